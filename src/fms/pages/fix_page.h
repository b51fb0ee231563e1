#pragma once
// Page 18, the fix page: a reference fix with up to three radials or
// distances from it and an abeam point, each shown where it crosses the
// active route with the time, distance to go and altitude there. Two fix
// entries (fix pages 1 and 2); each CDU shows one, and every entry is
// published to the displays as a fix point whenever it changes.
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/page_state.h"
#include "fms/page_values.h"
#include "fms/pages/page_key_table.h"

class CSFMFMC;
struct NdbRecord;
constexpr int kFixEntries = 2;
constexpr int kFixLines = 3;  // radial/distance lines; the fourth line record is the abeam line
constexpr int kFixAbeam = 3;

// Tags of page 18.
constexpr int kFixTagIdent = 180;
constexpr int kFixTagFromFix = 181;  // radial and distance of the aircraft from the fix
constexpr int kFixTagTitle = 182;
constexpr int kFixTagLine = 185;  // three, then the abeam line's
constexpr int kFixTagAbeam = 189;
constexpr int kFixTagTime = 190;      // three, then 193 abeam
constexpr int kFixTagToGo = 195;      // three, then 198 abeam
constexpr int kFixTagAltitude = 200;  // three, then 203 abeam

// Messages of page 18.
constexpr int kFixMsgInvalidEntry = 11;
constexpr int kFixMsgNotInDatabase = 14;
constexpr int kFixMsgInvalidDelete = 16;

// A distance of this many NM and more must be whole.
constexpr float kFixWholeDistance = 100.0f;
// The time at a crossing, hours and minutes (the line has no room for
// tenths of a minute).
constexpr const char* kFixTimeFormat = "%02d%02dZ";
// A place/bearing/distance copied into the scratchpad.
constexpr const char* kFixPlaceFormat = "%s%03d/%.1f";
constexpr const char* kFixPlaceFormatWhole = "%s%03d/%.0f";
// Symbol codes of a fix for the displays.
constexpr uint8_t kFixSymbolWaypoint = 5;
constexpr uint8_t kFixSymbolRunway = 7;

// Page 18's field of a CDU's page state: the entry shown (0 or 1).
inline uint8_t& FixPageIndex(CduPageState& s) { return s.byte59; }

class CPAGE18 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  // Empties an entry's lines (the abeam request stays) and publishes both.
  void ClearEntry(CSFMFMC& fmc, int entry);
  // Makes a record the fix of an entry.
  static void AdoptFix(FmcFixPageEntry& e, const NdbRecord* record, char kind);
  // The radial of a point from the fix (deg magnetic at the fix, 0-360).
  static float RadialFrom(float fixLat, float fixLon, float lat, float lon);

  int Snap() override;
  uint8_t changed[kFixEntries] = {};   // the entry waits to be published
  FmcFixPageEntry* entries = nullptr;  // the FMC's fix entries, wired by the page table
  static const PageKeyTable<CPAGE18> kLineKeys;

 private:
  void Reset(CSFMFMC& fmc);
  void Draw(const PageContext& c);
  void EnterFix(const PageContext& c, int key);
  void EnterLine(const PageContext& c, int key);
  void SelectLine(const PageContext& c, int key);
  void SelectAbeam(const PageContext& c, int key);
  void Delete(const PageContext& c, int key);
  void UseFix(const PageContext& c, const NdbRecord* record, char kind);
};
