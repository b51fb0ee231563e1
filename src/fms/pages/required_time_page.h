#pragma once
// Page 16, the required time: the pilot picks a waypoint of the route and
// the time of day to pass it. The leg becomes the route's target leg, the
// predictions compute the speed and the window of times that can be met,
// and the climb, cruise and descent pages fly that speed. The page keeps the
// previous target so that it can be made the target again. The values this
// page decides are here, once (docs/cdu-pages.md).
#include <cstdint>

#include "exec/ref32.h"
#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/pages/page_key_table.h"
#include "fms/target_leg_link.h"

class CPAGE05;
class CPAGE11;

// Tags of page 16.
constexpr int kRtaTagPageSet = 1064;
constexpr int kRtaTagWaypoint = 560;
constexpr int kRtaTagWaypointLabel = 1030;
constexpr int kRtaTagState = 1049;
constexpr int kRtaTagSpeedLabel = 1022;
constexpr int kRtaTagSpeed = 1024;
constexpr int kRtaTagRestriction = 1027;
constexpr int kRtaTagErrorLabel = 1025;
constexpr int kRtaTagError = 1026;
constexpr int kRtaTagDistance = 1031;
constexpr int kRtaTagEarliest = 1033;
constexpr int kRtaTagLatest = 1034;
constexpr int kRtaTagRequired = 1023;
constexpr int kRtaTagClock = 1029;
constexpr int kRtaTagPredicted = 1032;
constexpr int kRtaTagPerfNumber = 1028;
constexpr int kRtaTagLeftPrompt = 1050;
constexpr int kRtaTagRecallPrompt = 559;

// Messages.
constexpr int kRtaMsgInvalidEntry = 11;
constexpr int kRtaMsgNotInDatabase = 14;
constexpr int kRtaMsgTargetDeleted = 54;
constexpr int kRtaMsgUnattainable = 55;

// Time entries: "1230", "123045", "1230.5" (tenths of a minute), each with
// an optional suffix: A (at or after) gives mark 2, B (at or before) mark 3,
// Z (the time is UTC, as every time here) or none mark 1.
constexpr char kRtaTenthsSeparator = '.';
constexpr char kRtaSuffixUtc = 'Z';
// The third right line key copies the cost index when given this word.
constexpr const char* kRtaPerfKeyword = "CI";
// The time error reads "ON TIME" within this many seconds, and 59:59
// beyond an hour.
constexpr float kRtaOnTime = 6.0f;     // s
constexpr float kRtaErrorMost = 3599;  // s
// Added to every time shown so that it shows rounded to the second.
constexpr float kRtaTimeRounding = 0.5f;  // s
// The speed of the required time shows rounded to these steps.
constexpr float kRtaSpeedStep = 1.0f;  // kt
constexpr float kRtaMachStep = 0.001f;
constexpr float kRtaRoundingFraction = 0.5f;

// A time entry: accepted with its mark (1-3) and seconds of the day.
struct RtaTimeEntry {
  bool accepted = false;
  uint8_t mark = 0;
  float seconds = -1;
};
RtaTimeEntry ParseRequiredTime(const char* text);
// Whether a required time lies inside the window of times that can be met
// (earliest to latest, seconds of the day), read round the clock: a window
// that runs past midnight holds the times on both sides of it. False without
// a window.
bool TimeInWindow(float required, float earliest, float latest);
// A speed or Mach number rounded to a step, half steps away from zero.
float RoundToStep(float value, float step);

class CPAGE16 : public CduPage, public LegTargetEntries {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  void Draw(const PageContext& c);
  // The page's values of a withdrawn target go; the remembered leg stays.
  void ClearLegTarget(const FlightPlanLeg* leg) override;
  // Remembers the plan's target leg (the climb, cruise and descent pages,
  // before they cancel it) and takes its mark.
  void LinkLeg(const PageContext& c, FlightPlan* plan);
  // The climb and cruise pages as the predictions tell them of a withdrawn
  // target.
  void LinkPages(CPAGE11* climb, CPAGE05* cruise);
  LegTargetEntries* ClimbEntries() { return &climbEntries_; }
  LegTargetEntries* CruiseEntries() { return &cruiseEntries_; }
  int Snap() override;

  uint8_t mark = 0;                 // of the last time entry
  float enteredTime = -1;           // s of day, of the last time entry
  Ref32<FlightPlanLeg> remembered;  // the previous target leg
  float timeError = -99999;         // s
  float targetSpeed = -999;         // kt
  float targetMach = -999;
  float groundPrediction = -1;  // s of day, the departure time on the ground
  float distance = -1;          // NM to the target
  float earliest = -1;          // s of day
  float latest = -1;            // s of day
  float clock = -1;             // s of day
  int32_t perfNumber = -999;    // the cost index, copied on request
  int32_t linkState = 0;        // 0 idle, 1 new target, 2 its time came, 3 waiting for it again
  uint8_t restriction[16] = {};
  uint8_t unattainablePosted = 0;
  static const PageKeyTable<CPAGE16> kLineKeys;

 private:
  struct ClimbEntries final : LegTargetEntries {
    CPAGE11* page = nullptr;
    void ClearLegTarget(const FlightPlanLeg* leg) override;
  } climbEntries_;
  struct CruiseEntries final : LegTargetEntries {
    CPAGE05* page = nullptr;
    void ClearLegTarget(const FlightPlanLeg* leg) override;
  } cruiseEntries_;

  void Reset();
  FlightPlan* Shown(const PageContext& c) const;
  FlightPlan* FrameRoute(const PageContext& c) const;
  FlightPlanLeg* Target(const PageContext& c, const FlightPlan* plan) const;
  void SetTarget(const PageContext& c, FlightPlan* plan, FlightPlanLeg* leg);
  void MakeTarget(const PageContext& c, FlightPlan* plan, FlightPlanLeg* leg);
  void TakeChosenFix(const PageContext& c);
  void PerFrame(const PageContext& c);
  void RefreshTarget(const PageContext& c, const FlightPlan* plan);
  float DistanceToLeg(const PageContext& c, const FlightPlan* plan, const FlightPlanLeg* leg) const;
  void DrawTimeError(const PageContext& c, const FlightPlan* plan);
  void EnterWaypoint(const PageContext& c, int key);
  void DeleteWaypoint(const PageContext& c, int key);
  void EnterTime(const PageContext& c, int key);
  void EnterPerfNumber(const PageContext& c, int key);
  void EraseOrLimits(const PageContext& c, int key);
  void Recall(const PageContext& c, int key);
};
