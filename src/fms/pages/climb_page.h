#pragma once
// Page 11, the climb: the cruise altitude, the climb speed mode and target
// speed, the speed limit and the pilot's speed restriction (each a speed
// below an altitude). The page keeps a working set, which the pilot edits,
// and an active set, which the predictions and the vertical guidance read
// for the active route; EXEC copies the working set onto the active one,
// erase copies it back. The values this page decides are here, once
// (docs/cdu-pages.md).
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/guidance_reads.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/page_manager.h"
#include "fms/page_services.h"
#include "fms/pages/page_key_table.h"

// Tags of page 11.
constexpr int kClimbTagTitle = 230;
constexpr int kClimbTagCruiseAltitude = 231;
constexpr int kClimbTagSpeedLabel = 232;
constexpr int kClimbTagSpeed = 233;
constexpr int kClimbTagRestrictionLabel = 156;
constexpr int kClimbTagRestriction = 237;
constexpr int kClimbTagEconPrompt = 245;
constexpr int kClimbTagMode5Prompt = 246;
constexpr int kClimbTagMode6Prompt = 564;
constexpr int kClimbTagErasePrompt = 247;
constexpr int kClimbTagNextPage = 769;
constexpr int kClimbTagConstraintLabel = 238;
constexpr int kClimbTagConstraint = 239;
constexpr int kClimbTagTargetLabel = 565;
constexpr int kClimbTagTargetTime = 566;
constexpr int kClimbTagTargetDistance = 612;
constexpr int kClimbTagShortfallLabel = 98;
constexpr int kClimbTagShortfallFix = 99;
constexpr int kClimbTagShortfall = 101;
constexpr int kClimbTagShortfallRate = 102;
constexpr int kClimbTagThrustLabel = 567;
constexpr int kClimbTagThrust = 568;
constexpr int kClimbTagCruiseAltitudeLabel = 569;
constexpr int kClimbTagSidePrompt = 244;

// Messages.
constexpr int kClimbMsgInvalidEntry = 11;
constexpr int kClimbMsgMaxAltitude = 34;
constexpr int kClimbMsgSelectedAltitude = 35;

// FindMatchingLeg: courses within this of each other are the same leg.
constexpr float kClimbCourseTolerance = 10.0f;  // deg
// The shortfall line shows above these.
constexpr float kClimbShortfallShown = 100.0f;      // ft
constexpr float kClimbShortfallRateShown = 100.0f;  // ft/min

// A speed value above it is an airspeed in knots, below it a Mach number.
constexpr float kMachAirspeedThreshold = 10.0f;
// Where the vertical guidance's target speed comes from.
enum : uint8_t {
  kSourceLegConstraint = 1,
  kSourceLimit = 2,
  kSourceRestriction = 3,
  kSourceMcp = 5,
  kSourceFlapLimit = 8
};
// The vertical guidance's hold: the speed of a holding pattern flown.
constexpr uint8_t kHoldSpeedFlown = 2;
// The side mode the climb and cruise pages share: flight on one engine,
// offered (5R), then the engine chosen by 4L (left) or 4R (right).
enum : uint8_t { kSideOff = 0, kSideOffered = 1, kSideLeft = 2, kSideRight = 3 };
// The speed line's highlighting of the speed the vertical guidance flies:
// 3 highlighted (or a pending value), 7 in the colour presentation.
constexpr uint8_t kSubPlain = 1, kSubHighlight = 3, kSubColour = 7;
// The side mode with an engine chosen (2 or 3).
constexpr bool SideChosen(uint8_t sideMode) { return sideMode == kSideLeft || sideMode == kSideRight; }
// The climb phase of the vertical guidance (the cruise phase is the page manager's).
constexpr int kPhaseClimb = 3;
// The default speed limit: 250 kt below 10000 ft.
constexpr float kClimbLimitAltitude = 10000.0f;  // ft
constexpr int32_t kClimbLimitSpeed = 250;        // kt

// Speed modes of the climb page.
enum : uint8_t {
  kClimbModeEcon = 2,
  kClimbModeSelected = 3,
  kClimbModeRate = 5,   // speed mode 5: the highest rate of climb
  kClimbModeAngle = 6,  // speed mode 6: the steepest climb
  kClimbModeTime = 7
};

// Modification flags.
enum : uint32_t {
  kClimbModCruiseAltitude = 1,
  kClimbModSpeed = 2,
  kClimbModMach = 4,
  kClimbModLimit = 8,
  kClimbModRestriction = 16,
  kClimbModLegSpeed = 32,     // a leg's speed constraint deleted
  kClimbModLegAltitude = 64,  // a leg's altitude constraint deleted
};

#pragma pack(push, 1)
// One set of the page's values; the two sets are copied whole.
struct ClimbValues {
  uint8_t titleKind = 1;
  int32_t cruiseAltitude = -10000;  // ft; -10000 none
  uint8_t cruiseAltitudeState = 0;  // 1 entered after the climb, 2 that entry executed
  uint8_t speedMode = kClimbModeEcon;
  float targetSpeed = -999.0f;  // kt; -999 none
  float targetMach = -999.0f;
  float econSpeed = -999.0f;  // kt
  float econMach = -999.0f;
  float selectedSpeed = -999.0f;  // kt
  float selectedMach = -999.0f;
  float timeSpeed = -999.0f;  // kt, of the time constraint
  float timeMach = -999.0f;
  float limitAltitude = kClimbLimitAltitude;  // ft; -10000 none
  int32_t limitSpeed = kClimbLimitSpeed;      // kt; -999 none
  float restrictionAltitude = -10000.0f;      // ft; -10000 none
  int32_t restrictionSpeed = -999;            // kt; -999 none
  uint32_t modified = 0;
  uint8_t editedRoute = 0;    // the route (1 or 2) whose edits the set holds; 0 none
  float modeSpeed = -999.0f;  // kt, of speed mode 5 or 6
  float modeMach = -999.0f;
  float sideSpeed = -999.0f;  // kt, of the side mode
  float sideMach = -999.0f;
  uint8_t sideMode = kSideOff;
};
#pragma pack(pop)
static_assert(sizeof(ClimbValues) == 77);

// One set of the page's values in a snapshot record, with the two values the
// page object keeps beside it.
void SnapClimbValues(ClimbValues& v, float& lastSelectedAltitude, int8_t& phaseBefore);

// The active set and the third set are records of their own in the page
// manager's snapshot; their page-object values are kept as they came.
class ClimbSetRecord final : public CduPage {
 public:
  ClimbValues* values = nullptr;
  float lastSelectedAltitude = -10000.0f;
  int8_t phaseBefore = 0;
  int Snap() override {
    if (values) SnapClimbValues(*values, lastSelectedAltitude, phaseBefore);
    return 1;
  }
};

class CPAGE11 : public CduPage, public CruiseAltitudeCopy, public PageSpeedSet {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  void Draw(const PageContext& c);
  // The speed restriction the page shows: the limit or the pilot's pair,
  // whichever lies lower, as one pair.
  static void ShownRestriction(const ClimbValues& v, int32_t* altitude, float* speed);
  // Leaves the time-constraint mode for the selected speed.
  void ClearLegTarget();
  // The leg of the shown route that stands for a leg of another route (the
  // vertical guidance's constraint leg): the same fix, about the same
  // course, with an entered altitude constraint; null none.
  FlightPlanLeg* FindMatchingLeg(const PageContext& c, const FlightPlanLeg* leg) const;

  void TakeCruiseAltitude(int32_t altitude) override;
  int32_t ActiveCruiseAltitude() const override { return active.cruiseAltitude; }
  uint8_t CruiseAltitudeState() const override { return working.cruiseAltitudeState; }
  CduPageSpeedSet SpeedSet(bool active) const override;

  // The working set's snapshot record (page_records.cpp).
  int Snap() override;

  ClimbValues working;
  ClimbValues active;
  // A third set of the layout that snapshots hold; nothing reads it.
  ClimbValues third;
  int8_t phaseBefore = 0;                  // flight phase of the previous frame
  float lastSelectedAltitude = -10000.0f;  // ft, the MCP's as seen in the previous idle frame
  static const PageKeyTable<CPAGE11> kLineKeys;

 private:
  void Reset(const PageContext& c);
  void PerFrame(const PageContext& c);
  void DrawTitle(const PageContext& c, const FlightPlan* plan);
  FlightPlan* Shown(const PageContext& c) const;
  void Changed(const PageContext& c, uint32_t bits);
  void EnterCruiseAltitude(const PageContext& c, int key);
  void EnterSpeed(const PageContext& c, int key);
  void EnterLimit(const PageContext& c, int key);
  void DeleteLimit(const PageContext& c, int key);
  void SelectEcon(const PageContext& c, int key);
  void SelectMode5(const PageContext& c, int key);
  void SelectMode6(const PageContext& c, int key);
  void SelectMode(const PageContext& c, uint8_t mode);
  void SelectRight(const PageContext& c, int key);
  void SelectSideMode(const PageContext& c, int key);
  // Leaves the required-time speed for a speed the pilot chose.
  void LeaveTimeMode(const PageContext& c);
  // The cruise page shows the side mode this page chose.
  void ShareSideMode(const PageContext& c);
  uint8_t CruiseSideMode(const PageContext& c) const;
  void DeleteConstraint(const PageContext& c, int key);
  void EraseOrTime(const PageContext& c, int key);
  bool ClimbOver(const PageContext& c) const;
  void DrawConstraint(const PageContext& c, const FlightPlan* plan);
  void DrawTarget(const PageContext& c, const FlightPlan* plan);
  void DrawShortfall(const PageContext& c);
  void DrawThrustLimit(const PageContext& c);
  void DrawSpeed(const PageContext& c);
  void DrawRestriction(const PageContext& c);
  void DrawSideMode(const PageContext& c);
};
