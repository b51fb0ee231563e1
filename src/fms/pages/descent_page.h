#pragma once
// Page 6, the descent: the descent speed (economy, selected or the speed of
// a required time), two speed restrictions (a speed below an altitude), the
// end point of the descent and the early descent. Like the climb and cruise
// pages it keeps a working set, which the pilot edits, and an active set,
// which the predictions and the vertical guidance read for the active
// route. The values this page decides are here, once (docs/cdu-pages.md).
#include <cstdint>

#include "exec/ref32.h"
#include "fms/cdu_page.h"
#include "fms/guidance_reads.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_services.h"
#include "fms/pages/climb_page.h"
#include "fms/pages/page_key_table.h"
#include "fms/target_leg_link.h"

struct NdbRecord;

// Tags of page 6.
constexpr int kDescentTagTitle = 131;
constexpr int kDescentTagEndAltitudeLabel = 132;
constexpr int kDescentTagEndAltitude = 133;
constexpr int kDescentTagSpeedLabel = 135;
constexpr int kDescentTagSpeed = 136;
constexpr int kDescentTagRestriction = 139;
constexpr int kDescentTagEconPrompt = 148;
constexpr int kDescentTagModePrompt = 147;
constexpr int kDescentTagLastPrompt = 149;
constexpr int kDescentTagConstraintLabel = 207;
constexpr int kDescentTagConstraint = 208;
constexpr int kDescentTagDeviationLabel = 209;
constexpr int kDescentTagDeviation = 210;
constexpr int kDescentTagRestrictionLabel = 211;
constexpr int kDescentTagSeparator = 212;
constexpr int kDescentTagPointLabel = 574;
constexpr int kDescentTagPointTime = 575;
constexpr int kDescentTagPointDistance = 620;
constexpr int kDescentTagEndPointLabel = 576;
constexpr int kDescentTagEndPoint = 577;
constexpr int kDescentTagVerticalLabel = 578;
constexpr int kDescentTagNeededRate = 579;
constexpr int kDescentTagPathAngle = 580;
constexpr int kDescentTagPresentRate = 581;
constexpr int kDescentTagPageNumber = 771;

// Messages.
constexpr int kDescentMsgInvalidEntry = 11;
constexpr int kDescentMsgNotInDatabase = 14;
constexpr int kDescentMsgTargetDeleted = 54;

// The descent phase of the vertical guidance starts here.
constexpr int kPhaseDescentStart = 7;
// Speeds below it are not taken as a restriction speed or shown as an
// airspeed in force.
constexpr float kDescentAirspeedFloor = 100.0f;  // kt
// The early descent is offered this close to the descent point (NM); a
// runway as end point lies this high above the runway (ft).
constexpr float kDescentNearPoint = 50.0f;
// The first restriction after a reset: 240 kt below 10000 ft.
constexpr float kDescentFirstRestrictionAltitude = 10000.0f;  // ft
constexpr int32_t kDescentFirstRestrictionSpeed = 240;        // kt
// The suffix letters of altitude constraints and of required times: at or
// above, at or below.
constexpr char kSuffixAbove = 'A';
constexpr char kSuffixBelow = 'B';

// Speed modes and descent modes.
enum : uint8_t { kDescentModeEcon = 2, kDescentModeSelected = 3, kDescentModeTime = 4 };
enum : uint8_t { kDescentPath = 1, kDescentSpeed = 2 };
// Modification bits (those of the climb page).
enum : uint32_t { kDescentModSpeed = 2, kDescentModMach = 4 };

#pragma pack(push, 1)
// One set of the page's values; the two sets are copied whole.
struct DescentValues {
  uint8_t titleKind = 1;       // 1 and 5 economy, 2 a speed, 3 a Mach number, 9 a required time
  float shownSpeed = -999.0f;  // kt, the pair in force; -999 none
  float shownMach = -999.0f;
  float econSpeed = -999.0f;  // kt
  float econMach = -999.0f;
  float selectedSpeed = 0.0f;  // kt; -999 where only the Mach was entered
  float selectedMach = 0.0f;
  float timeSpeed = -999.0f;  // kt, of the required time
  float timeMach = -999.0f;
  uint8_t speedMode = kDescentModeEcon;
  uint8_t descendNowArmed = 0;
  uint8_t descendNowExecuted = 0;                          // the vertical guidance starts the descent
  float firstAltitude = kDescentFirstRestrictionAltitude;  // ft; -10000 none
  int32_t firstSpeed = kDescentFirstRestrictionSpeed;      // kt; -999 none
  float secondAltitude = -10000.0f;                        // ft; -10000 none
  int32_t secondSpeed = -999;                              // kt; -999 none
  int32_t restrictionEntered = 0;
  int32_t secondSpeedCopy = -999;  // refreshed every frame
  uint32_t modified = 0;
  uint8_t descentMode = kDescentPath;
  uint8_t endPointSet = 0;
  int32_t endPointAltitude = 0;  // ft
  Ref32<NdbRecord> endPointFix;
  uint8_t editedRoute = 0;  // the route (1 or 2) whose edits the set holds; 0 none
};
#pragma pack(pop)
static_assert(sizeof(DescentValues) == 75);

// The smaller of two values that have a no-value marker: the smaller when
// both are valid, else the valid one, else the marker.
template <class T>
T SmallerValid(T a, T b, T none) {
  if (a == none) return b;
  if (b == none) return a;
  return a < b ? a : b;
}

class CPAGE06 : public CduPage, public LegTargetEntries, public DescentEntries {
 public:
  // What vertical guidance and the predictions read (page_services.h).
  CduDescentEntries Descent() const override;
  CduPageSpeedSet SpeedSet(bool fromActive) const override;
  void HoldSpeedDescent(bool hold) override;
  void HandleEvent(CduPageEvent event, const PageContext& c);
  void Draw(const PageContext& c);
  // Leaves the time-constraint mode for the selected speed of the time
  // constraint.
  void ClearLegTarget(const FlightPlanLeg* leg) override;
  // The restriction in force: the smaller valid altitude and the smaller
  // valid speed of the two restrictions.
  static void ShownRestriction(const DescentValues& v, int32_t* altitude, float* speed);

  // The working set's snapshot record.
  int Snap() override;

  DescentValues working;
  DescentValues active;
  // A third set of the layout that snapshots hold; nothing reads it.
  DescentValues third;
  int8_t phaseBefore = 0;  // flight phase of the previous frame
  // Vertical guidance holds the descent on speed (the pilot's mode was the
  // path); not in snapshots.
  uint8_t speedDescentHeld = 0;
  static const PageKeyTable<CPAGE06> kLineKeys;

 private:
  void Reset();
  void PerFrame(const PageContext& c);
  void ChooseShownPair(const PageContext& c);
  void DrawTitle(const PageContext& c, const FlightPlan* plan);
  void DrawSpeed(const PageContext& c, const FmcDescentGuidance& g);
  void DrawRestriction(const PageContext& c, const FmcDescentGuidance& g);
  void DrawConstraint(const PageContext& c, const FlightPlanLeg* next);
  void DrawNextPoint(const PageContext& c, const FlightPlanLeg* next);
  bool DrawNextPointValues(const PageContext& c, const FlightPlanLeg* next);
  void DrawEndPoint(const PageContext& c, const FlightPlanLeg* next);
  FlightPlan* Shown(const PageContext& c) const;
  void Changed(const PageContext& c, uint32_t bits);
  bool InDescent(const PageContext& c) const;
  bool EarlyDescentCase(const PageContext& c) const;
  FlightPlanLeg* FirstDescentLeg(const PageContext& c, const FlightPlan* plan) const;
  void ClearEarlyConstraints(const PageContext& c, FlightPlan* plan, const FlightPlanLeg* until);
  const FlightPlanLeg* NextConstraintLeg(const PageContext& c, const FlightPlan* plan) const;
  void TakeEndPoint(const PageContext& c, const NdbRecord* fix);
  bool OnRoute(const PageContext& c, const NdbRecord* fix) const;
  void EnterSpeed(const PageContext& c, int key);
  void EnterRestriction(const PageContext& c, int key);
  void DeleteRestriction(const PageContext& c, int key);
  void EnterEndPoint(const PageContext& c, int key);
  void DeleteEndPoint(const PageContext& c, int key);
  void SelectEcon(const PageContext& c, int key);
  void ToggleDescentMode(const PageContext& c, int key);
  void OpenForecast(const PageContext& c, int key);
  void EraseOrEarlyDescent(const PageContext& c, int key);
};

// One set of the page's values in a snapshot record.
void SnapDescentValues(DescentValues& v);

// The active set and the third set are records of their own in the page
// manager's snapshot.
class DescentSetRecord final : public CduPage {
 public:
  DescentValues* values = nullptr;
  int Snap() override {
    if (values) SnapDescentValues(*values);
    return 1;
  }
};
