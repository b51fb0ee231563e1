#pragma once
// Page 5, the cruise: the cruise altitude (shared with the climb page), the
// cruise speed mode and target speed, a step altitude, a speed restriction
// that applies while the vertical guidance climbs or descends to its target
// altitude, the wind and the maximum altitude. Like the climb page it keeps
// a working set and an active set with EXEC and erase. The values this page
// decides are here, once (docs/cdu-pages.md).
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_services.h"
#include "fms/pages/climb_page.h"
#include "fms/pages/page_key_table.h"

// Tags of page 5.
constexpr int kCruiseTagTitle = 105;
constexpr int kCruiseTagCruiseAltitude = 106;
constexpr int kCruiseTagSpeedLabel = 107;
constexpr int kCruiseTagSpeed = 108;
constexpr int kCruiseTagRestrictionLabel = 570;
constexpr int kCruiseTagRestriction = 572;
constexpr int kCruiseTagStepLabel = 120;
constexpr int kCruiseTagStep = 121;
constexpr int kCruiseTagWindLabel = 127;
constexpr int kCruiseTagWind = 128;
constexpr int kCruiseTagMaxAltitude = 573;
constexpr int kCruiseTagEconPrompt = 116;
constexpr int kCruiseTagMode5Prompt = 130;
constexpr int kCruiseTagErasePrompt = 117;
constexpr int kCruiseTagNextPage = 770;
constexpr int kCruiseTagStepPointLabel = 122;
constexpr int kCruiseTagStepPointTime = 126;
constexpr int kCruiseTagStepPointDistance = 619;
constexpr int kCruiseTagDestLabel = 113;
constexpr int kCruiseTagDestIdent = 220;
constexpr int kCruiseTagDestFuel = 115;
constexpr int kCruiseTagCruiseAltitudeLabel = 571;
constexpr int kCruiseTagAdvisoryLabel = 206;
constexpr int kCruiseTagAdvisory = 119;
constexpr int kCruiseTagStepChangeLabel = 109;
constexpr int kCruiseTagStepChange = 111;
constexpr int kCruiseTagStepChangeState = 112;
constexpr int kCruiseTagSideAltitudeLabel = 218;
constexpr int kCruiseTagSideAltitude = 219;
constexpr int kCruiseTagSidePrompt = 129;

constexpr int kPhaseDescent = 7;
// The highest step altitude the page takes.
constexpr int32_t kCruiseStepHighest = 41000;  // ft
// The restriction the descent starts with: 240 kt below 10000 ft.
constexpr float kDescentRestrictionAltitude = 10000.0f;  // ft
constexpr int32_t kDescentRestrictionSpeed = 240;        // kt
// Speeds and Mach numbers the speed line takes.
constexpr float kCruiseLowestMach = 0.40f;
constexpr float kCruiseHighestMach = 0.99f;
constexpr float kCruiseLowestSpeed = 100.0f;   // kt
constexpr float kCruiseHighestSpeed = 399.0f;  // kt
// The step point and the top of descent are told only this far out (NM);
// the step point within this of the top of descent is none.
constexpr float kCruiseStepNearest = 100.0f;
constexpr float kCruiseStepBeforeDescent = 50.0f;
// The step point is "now" from this long before its time (s).
constexpr float kCruiseStepNowMargin = 60.0f;
// Fuel at the destination: lb to thousands of lb; with the metric option
// to thousands of kg, rounded to the nearest step.
constexpr float kCruiseFuelScale = 0.001f;
constexpr float kCruiseKgPerLb = 0.45359237f;
constexpr float kCruiseFuelStep = 0.1f;
constexpr float kCruiseFuelRounding = 0.5f;  // of a step
// The step's fuel change is a percentage.
constexpr float kCruiseStepChangeScale = 0.01f;
// The maximum altitude is shown in hundreds of feet.
constexpr float kCruiseMaxAltitudeScale = 0.01f;
// The measured wind is absent while either value is one of these.
constexpr float kCruiseWindNone[] = {0.0f, -999.0f, -888.0f, -99999.0f};
// Wind: direction (deg) and speed (kt) up to these.
constexpr int32_t kCruiseWindDirectionMost = 360;
constexpr int32_t kCruiseWindSpeedMost = 250;

enum : uint8_t {
  kCruiseModeEcon = 2,
  kCruiseModeSelected = 3,
  kCruiseModeLongRange = 5,   // speed mode 5
  kCruiseModeClimbRate = 6,   // while climbing to a new cruise level: the climb's modes 5
  kCruiseModeClimbAngle = 7,  // and 6
  kCruiseModeTime = 8
};
// The step altitude: 1 entered, 2 its step point predicted.
enum : uint8_t { kStepNone = 0, kStepEntered = 1, kStepPredicted = 2 };

#pragma pack(push, 1)
struct CruiseValues {
  int32_t cruiseAltitude = -10000;  // ft; -10000 none
  uint8_t cruiseAltitudeState = 0;  // 1 entered in the descent, 2 that entry executed
  uint8_t speedMode = kCruiseModeEcon;
  float targetMach = -999.0f;
  float targetSpeed = -999.0f;  // kt
  float econSpeed = -999.0f;    // kt
  float econMach = -999.0f;
  float selectedSpeed = -999.0f;  // kt
  float selectedMach = -999.0f;
  float timeSpeed = -999.0f;  // kt
  float timeMach = -999.0f;
  int32_t stepAltitude = -10000;          // ft; -10000 none
  uint8_t stepState = 0;                  // 1 entered
  uint8_t windState = 0;                  // 1 the entered wind is shown
  float restrictionAltitude = -10000.0f;  // ft; -10000 none
  int32_t restrictionSpeed = -999;        // kt; -999 none
  uint32_t modified = 0;                  // the climb page's bits 1, 2, 4 and 16
  int32_t enteredWind[2] = {-999, -999};  // deg, kt
  uint8_t editedRoute = 0;
  float mode5Speed = -999.0f;  // kt
  float mode5Mach = -999.0f;
  float climbModeSpeed = -999.0f;  // kt, of modes 6 and 7
  float climbModeMach = -999.0f;
  float sideSpeed = -999.0f;  // kt, of the side mode
  float sideMach = -999.0f;
  uint8_t sideMode = kSideOff;  // the climb page's, shared
};
#pragma pack(pop)
static_assert(sizeof(CruiseValues) == 90);

class CPAGE05 : public CduPage, public CruiseAltitudeCopy, public StepAltitudeSource, public PageSpeedSet {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  void Draw(const PageContext& c);
  void ClearLegTarget();
  void TakeCruiseAltitude(int32_t altitude) override;
  int32_t ActiveCruiseAltitude() const override { return active.cruiseAltitude; }
  uint8_t CruiseAltitudeState() const override { return working.cruiseAltitudeState; }
  int32_t ActiveStepAltitude() const override { return active.stepAltitude; }
  CduPageSpeedSet SpeedSet(bool active) const override;

  // The working set's snapshot record (page_records.cpp).
  int Snap() override;

  CruiseValues working;
  CruiseValues active;
  // A third set of the layout that snapshots hold; nothing reads it.
  CruiseValues third;
  int8_t phaseBefore = 0;
  uint8_t directionBefore = 0;             // the vertical direction of the previous frame
  float lastSelectedAltitude = -10000.0f;  // ft, the MCP's as seen last
  static const PageKeyTable<CPAGE05> kLineKeys;

 private:
  void Reset(const PageContext& c);
  void PerFrame(const PageContext& c);
  void DrawTitle(const PageContext& c, const FlightPlan* plan);
  FlightPlan* Shown(const PageContext& c) const;
  void Changed(const PageContext& c, uint32_t bits);
  bool CruiseOver(const PageContext& c) const;
  void EnterCruiseAltitude(const PageContext& c, int key);
  void EnterSpeed(const PageContext& c, int key);
  void EnterRestriction(const PageContext& c, int key);
  void DeleteRestriction(const PageContext& c, int key);
  void EnterStep(const PageContext& c, int key);
  void DeleteStep(const PageContext& c, int key);
  void EnterWind(const PageContext& c, int key);
  void DeleteWind(const PageContext& c, int key);
  void SelectEcon(const PageContext& c, int key);
  void SelectMode5(const PageContext& c, int key);
  void SelectClimbMode(const PageContext& c, uint8_t mode);
  void SelectLeft(const PageContext& c, int key);
  void SelectRight(const PageContext& c, int key);
  void SelectSideMode(const PageContext& c, int key);
  void LeaveTimeMode(const PageContext& c);
  void TakeEconomy(const PageContext& c);
  // The climb page shows the side mode this page chose.
  void ShareSideMode(const PageContext& c);
  void EraseOrTime(const PageContext& c, int key);
  // The step point is gone: the active route's predictions plan it anew.
  void ForgetStepPoint(const PageContext& c);
  void AdvanceStepState(const PageContext& c);
  void DrawStep(const PageContext& c);
  void DrawDestination(const PageContext& c, const FlightPlan* plan);
  void DrawSpeed(const PageContext& c);
  void DrawRestriction(const PageContext& c, uint8_t direction);
  void DrawAltitudes(const PageContext& c, uint8_t direction);
  void DrawStepChange(const PageContext& c, const FlightPlan* plan, uint8_t direction);
  void DrawWind(const PageContext& c);
  bool stepBeyondCruise_ = false;  // the step point lies too near the top of descent
};

// One set of the page's values in a snapshot record, with the values the
// page object keeps beside it.
void SnapCruiseValues(CruiseValues& v, float& lastSelectedAltitude, int8_t& phaseBefore,
                      uint8_t& directionBefore);

// The active set and the third set are records of their own in the page
// manager's snapshot; their page-object values are kept as they came.
class CruiseSetRecord final : public CduPage {
 public:
  CruiseValues* values = nullptr;
  float lastSelectedAltitude = -10000.0f;
  int8_t phaseBefore = 0;
  uint8_t directionBefore = 0;
  int Snap() override {
    if (values) SnapCruiseValues(*values, lastSelectedAltitude, phaseBefore, directionBefore);
    return 1;
  }
};
