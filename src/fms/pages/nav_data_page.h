#pragma once
// Page 20, the navigation data page: shows a record the pilot names (a
// waypoint, an airport or one of its runways, a VHF navaid or an ADF
// station) and defines new waypoints, airports and VHF navaids, which go
// into the pilot-waypoint table. It keeps the four navaid slots that page 39
// edits too, and the marks that sort the pilot records into the two groups
// of page 35. In its second mode (opened from the index page with the purge
// code word) the pilot enters a date and purges every record defined in
// that mode at once.
#include <cstdint>

#include "exec/ref32.h"
#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/page_services.h"
#include "fms/page_state.h"
#include "fms/pages/ident_pages.h"
#include "fms/pages/page_key_table.h"
#include "fms/pilot_waypoint.h"
#include "ndb/records.h"

class CSFMFMC;
constexpr int kNavaidSlots = 4;  // 1-2 DME stations, 3-4 VOR stations
// Records defined on this page count against the first 40 slots of the
// pilot-waypoint table.
constexpr int kDefinedRecordSlots = 40;
constexpr int kNavDataFirstMode = 1;
constexpr int kNavDataSecondMode = 2;
// Program levels at which the page changes: the navaid slots show below 50;
// above 40 it links to pages 35 and 39.
constexpr int kNavDataLinkLevel = 40;

// Tags of page 20.
constexpr int kNavTagTitle = 228;
constexpr int kNavTagIdentLabel = 241;    // 1L label: waypoint or runway
constexpr int kNavTagIdent = 365;         // 1L
constexpr int kNavTagNavaidLabel = 588;   // 1R label
constexpr int kNavTagNavaid = 240;        // 1R
constexpr int kNavTagAirportLabel = 582;  // 2L label
constexpr int kNavTagAirport = 586;       // 2L
constexpr int kNavTagClassLabel = 585;    // 2R label
constexpr int kNavTagClass = 584;         // 2R: class, or the defined-records prompt
constexpr int kNavTagPositionLabel = 583;
constexpr int kNavTagLatitude = 367;        // 3L
constexpr int kNavTagLongitude = 368;       // 3R, also the date and the route-files prompt
constexpr int kNavTagVarLabel = 393;        // 4L label: variation or frequency
constexpr int kNavTagVar = 395;             // 4L, also slot 1
constexpr int kNavTagElevationLabel = 394;  // 4R label
constexpr int kNavTagElevation = 396;       // 4R, also slot 2
constexpr int kNavTagRefLabel = 397;        // 5L label
constexpr int kNavTagRef = 379;             // 5L, also slot 3
constexpr int kNavTagBearingLabel = 398;    // 5R label
constexpr int kNavTagBearing = 380;         // 5R, also slot 4
constexpr int kNavTagSlotLabelDme = 782;    // labels of the slots
constexpr int kNavTagSlotLabelVor = 783;
constexpr int kNavTagPurgeLabel = 399;   // 6R label in the second mode
constexpr int kNavTagRightPrompt = 405;  // 6R
constexpr int kNavSlotTags[kNavaidSlots] = {kNavTagVar, kNavTagElevation, kNavTagRef, kNavTagBearing};

// Messages of page 20.
constexpr int kNavMsgInvalidEntry = 11;
constexpr int kNavMsgNotAllowed = 13;  // DELETE of a record a route uses, or of a database record
constexpr int kNavMsgNotInDatabase = 14;
constexpr int kNavMsgInvalidDelete = 16;
constexpr int kNavMsgTableFull = 19;  // no room among the defined records

// Texts the page draws.
constexpr const char* kNavRunwayPrefix = "RW";
constexpr const char* kNavVariationFormat = "%c%.1f";  // E2.5, W11.0
constexpr const char* kNavNoVariation = "---";
constexpr const char* kNavBearingDistanceFormat = "%03d'/%.0f";
constexpr const char* kNavRunwayLengthFormat = "%.0f/%.0fM";  // ft as stored, then metres
constexpr const char* kNavRouteFilesPrompt = "ROUTES>";
// Distances of a bearing/distance definition, NM.
constexpr float kNavMaxDistance = 999.0f;

// Page 20's fields of a CDU's page state. The state block keeps them under
// the numbers of its snapshot record; these name them.
inline uint8_t& NavMode(CduPageState& s) { return s.byte45; }
inline uint8_t& NavLastKey(CduPageState& s) { return s.byte55; }  // the line key whose search went to page 19
inline char (&NavPendingRunway(CduPageState& s))[8] { return s.text50; }
inline Ref32<NdbRecord>& NavShown(CduPageState& s) { return s.record51; }
inline Ref32<NdbRecord>& NavReference(CduPageState& s) { return s.record52; }
inline uint8_t& NavKind(CduPageState& s) { return s.byte53; }
inline uint8_t& NavDefining(CduPageState& s) { return s.byte54; }
inline Ref32<NdbRunway>& NavRunway(CduPageState& s) { return s.runway56; }
inline CduPageFix& NavDefinition(CduPageState& s) { return s.fix57; }

class CPAGE20 : public CduPage, public NavDataDate {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  CduPageDate SecondModeDate() const override { return date; }
  int Snap() override;

  // Occupied slots among the first kDefinedRecordSlots of the table.
  static int CountDefinedSlots(const CSFMFMC& fmc);
  // Gives every occupied slot without a mark the first group's mark.
  void MarkPilotRecords(const CSFMFMC& fmc);
  // Frees a pilot record that no route uses and every page reference to it;
  // false (nothing changed) for a record in use or a database record.
  bool DeletePilotRecord(CSFMFMC& fmc, const NdbRecord* record);
  // Frees every record of the second group that no route uses.
  void PurgeSecondModeRecords(CSFMFMC& fmc);
  // Drops every reference the pages keep to a pilot record about to be freed.
  void ForgetRecord(CSFMFMC& fmc, const NdbRecord* record);
  // The record of a navaid slot (0-3), or null.
  const NdbRecord* Slot(const CSFMFMC& fmc, int slot) const;

  Ref32<NdbRecord> navaidSlots[kNavaidSlots] = {};
  uint8_t slotMarks[kPilotWaypointSlots] = {};  // 0 none, 1 first group, 2 second group
  CduPageDate date;                             // of the second mode
  static const PageKeyTable<CPAGE20> kLineKeys;

 private:
  void Reset();
  void StartEmpty(const PageContext& c);
  void TakeChoice(const PageContext& c);
  void Draw(const PageContext& c);
  void DrawLabels(const PageContext& c);
  void DrawRecord(const PageContext& c);
  void DrawDefinition(const PageContext& c);
  void ClearDefinition(CduPageState& s);
  void StartDefinition(const PageContext& c, char kind, const char* name);
  void CreateDefinedRecord(const PageContext& c);
  void EnterRunway(const PageContext& c, const char* text);
  void CheckArmed(const PageContext& c);
  bool PlaceFromReference(const PageContext& c);
  // A search of the entry: its result, and the record it found when unique.
  int Search(const PageContext& c, const char* text, char* kind, const NdbRecord** record);
  void Show(const PageContext& c, const NdbRecord* record, char kind);
  void PutSlot(const PageContext& c, int slot, const NdbRecord* record);
  // The line keys (kLineKeys).
  void EnterIdent(const PageContext& c, int key);
  void EnterAirport(const PageContext& c, int key);
  void EnterNavaid(const PageContext& c, int key);
  void TypedPositionTaken(const PageContext& c, CduPageFix& d);
  void EnterLatitude(const PageContext& c, int key);
  void EnterLongitude(const PageContext& c, int key);
  void EnterFourthLeft(const PageContext& c, int key);
  void EnterFifthLeft(const PageContext& c, int key);
  void EnterFourthRight(const PageContext& c, int key);
  void EnterFifthRight(const PageContext& c, int key);
  void DeleteIdent(const PageContext& c, int key);
  void DeleteSlot(const PageContext& c, int key);
  void SelectIndex(const PageContext& c, int key);
  void SelectDefined(const PageContext& c, int key);
  void SelectRouteFiles(const PageContext& c, int key);
  void SelectRight6(const PageContext& c, int key);
};

// The page 20 object of an FMC, or null.
CPAGE20* NavDataPage(const CSFMFMC& fmc);
// The mode page 20 opens in for an entry at the index page's 1R: the second
// for the purge code word (NAV_DATA_PURGE_CODE) on the ground, else the first.
int NavDataModeFor(const CSFMFMC& fmc, const char* entry);
