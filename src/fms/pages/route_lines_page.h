#pragma once
// Page 9, route pages 2 and up, and the route-line operations pages 8 and 9
// share: numbering, drawing, the via and fix entries with route editing's
// cascade, DELETE and the copy of a line into the scratchpad.
#include <cstddef>
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/pages/page_key_table.h"
#include "ndb/records.h"

class CSFMFMC;
struct CduPageState;
struct FlightPlan;
struct FlightPlanLeg;

// Fix-column data: the name (8 bytes), the format byte, the highlight code.
constexpr int kFixDataName = 8;
constexpr uint8_t kFixFormatText = 15;
constexpr uint8_t kFixFormatLatLon = 14;
// Entry kinds of the fix column (the engine's validation results).
constexpr uint8_t kEntryPlaceBearing = 13;
constexpr uint8_t kEntryPosition = 14;
constexpr uint8_t kEntryCopied = 15;  // an identifier, or a copied fix
constexpr uint8_t kEntryTwoValues = 27;
constexpr uint8_t kEntryAlongTrack = 28;
// ClassifyFixEntry's results.
constexpr int kFixNotFound = 0;
constexpr int kFixInvalid = 1;
constexpr int kFixSeveral = 2;
constexpr int kFixNoLookup = 3;
constexpr int kFixFound = 4;
// EnterFix's "refused" result.
constexpr int kFixRefused = 200;

class CPAGE09 : public CduPage {
 public:
  int Snap() override;
  void HandleEvent(CduPageEvent event, const PageContext& c);
  // Draws display lines from..4 starting at leg.
  void DrawRouteLines(const PageContext& c, int from, FlightPlanLeg* leg);
  void EnterRouteLine(const PageContext& c);
  void DeleteRouteLine(const PageContext& c);
  int EnterVia(const PageContext& c, FlightPlanLeg* line, const char* name);
  int EnterFix(const PageContext& c, FlightPlanLeg* line, uint8_t entryKind);
  // The fix-entry resolution the route and leg pages share. Classify looks
  // the entry's identifier(s) up and keeps the entry as the pending one
  // (kFixNotFound..kFixFound); Resolve makes the fix of an entry of that
  // kind: a chosen record, or a pilot waypoint (latitude/longitude,
  // place/bearing/distance, two bearings, along-track, or where the route
  // crosses a latitude or a longitude entered alone). An along-track point
  // ahead of the fix moves *line to the leg after it; a crossing moves it to
  // the leg the point goes in front of, and sets *crossing: the point lies on
  // the route there and goes in without a discontinuity. Null: no fix.
  int ClassifyFixEntry(const PageContext& c, const char* entry, uint8_t entryKind, FlightPlanLeg* line);
  const NdbRecord* ResolveFix(const PageContext& c, const char* entry, uint8_t entryKind,
                              FlightPlanLeg** line, char* kind, bool* crossing = nullptr);
  // The fix column of a leg into out (at least 19 bytes); its length
  // without the last byte (18 lat/lon, 10 otherwise), 0 without a fix.
  int FormatFix(const PageContext& c, const FlightPlanLeg* leg, uint8_t* out) const;
  // The via text of a line's first leg into out; the line's last leg.
  FlightPlanLeg* ViaName(const PageContext& c, FlightPlanLeg* leg, char* out, size_t size) const;
  // The first leg of route line n on the route page of the call's CDU, or null.
  FlightPlanLeg* LineLeg(const PageContext& c, int displayLine) const;

  uint8_t neutralKey = 0;
  static const PageKeyTable<CPAGE09> kLineKeys;

 private:
  void Draw(const PageContext& c);
  void Shown(const PageContext& c);
  // The line keys (kLineKeys).
  void EnterLine(const PageContext& c, int key);
  void EnterRightSix(const PageContext& c, int key);
  void SelectLeftSix(const PageContext& c, int key);
  void CopyLine(const PageContext& c, int key);
  void SelectRightSix(const PageContext& c, int key);
  void DeleteLine(const PageContext& c, int key);
  uint8_t HighlightCode(const PageContext& c, const FlightPlanLeg* leg) const;
  FlightPlan* Route(const PageContext& c) const;
};

// The route-lines object of an FMC, or null.
CPAGE09* RouteLines(CSFMFMC& fmc);
