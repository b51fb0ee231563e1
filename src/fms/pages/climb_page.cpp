// Page 11, the climb: entries, DELETE, the speed modes, EXEC and erase of
// the two sets, the per-frame follow-up and the drawing.
#include "fms/pages/climb_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fms/cdu/cdu_markers.h"
#include "fms/csfmfmc.h"
#include "fms/page_constants.h"
#include "fms/page_ids.h"
#include "fms/pages/perf_init_page.h"
#include "fms/pages/working_copy.h"

namespace {

constexpr uint16_t kChanged = 255;
constexpr int32_t kNoAltitude = -10000;
constexpr float kNoAltitudeF = -10000.0f;
constexpr int32_t kNoSpeed = -999;
constexpr float kNoValue = -999.0f;
constexpr int kTitleSize = 25;
// Integer Mach: thousandths, rounded to the nearest.
constexpr float kMachScale = 1000.0f;
constexpr float kRounding = 0.5f;

// Title forms by title kind.
constexpr const char* kTitleEcon = "ECON CLB";
constexpr const char* kTitleSpeed = "%dKT CLB";
constexpr const char* kTitleMach = "M.%03d CLB";
constexpr const char* kTitleSelected = "SEL SPD CLB";
constexpr const char* kTitleTime = "RTA CLB";
// Route state at the title's left.
constexpr const char* kStateActive = "ACT";
constexpr const char* kStatePending = "MOD";
constexpr int kStateColumn = 1;
constexpr int kStateColour = 4;

CPAGE02* PerfInit(const PageContext& c) { return c.fmc.pageManager.Find<CPAGE02>(); }

// The active route among routes 1 and 2: status 1 (or 2, modified).
int ActiveRoute(const CSFMFMC& fmc, bool unchangedOnly) {
  for (int k : {1, 2}) {
    const FlightPlan& p = fmc.planSet.plans[k];
    const bool unchanged = !(p.changeWord3 & 1) && !(p.changeWord4 & 1);
    if (p.status == 1 && (!unchangedOnly || unchanged)) return k;
  }
  return 0;
}

}  // namespace

// --- line keys ---

using Climb = CPAGE11;
constexpr PageKeyTable<CPAGE11> CPAGE11::kLineKeys = {
    page_keys::kClimb,
    {{.onEntry = &Climb::EnterCruiseAltitude},                          // 1L
     {.onEntry = &Climb::EnterSpeed},                                   // 2L
     {.onEntry = &Climb::EnterLimit, .onDelete = &Climb::DeleteLimit},  // 3L
     {.onSelect = &Climb::SelectEcon},                                  // 4L
     {},                                                                // 5L
     {},                                                                // 6L
     {},                                                                // 1R
     {},                                                                // 2R
     {},                                                                // 3R
     {},                                                                // 4R
     {},                                                                // 5R
     {.onSelect = &Climb::EraseOrTime}}};                               // 6R
static_assert(FollowsPlan(CPAGE11::kLineKeys));

// --- sets ---

void CPAGE11::Reset(const PageContext&) {
  working = ClimbValues{};
  active = working;
}

void CPAGE11::TakeCruiseAltitude(int32_t altitude) {
  working.cruiseAltitude = altitude;
  active.cruiseAltitude = altitude;
}

FlightPlan* CPAGE11::Shown(const PageContext& c) const {
  const int k = c.state.routeIndex;
  return k == 1 || k == 2 ? &c.fmc.planSet.plans[k] : nullptr;
}

void CPAGE11::Changed(const PageContext& c, uint32_t bits) {
  working.modified |= bits;
  if (FlightPlan* plan = Shown(c)) {
    plan->changeWord3 = kChanged;
    working.editedRoute = static_cast<uint8_t>(c.state.routeIndex);
  }
}

void PostOnBothCdus(const PageContext& c, int message, const char* text) {
  for (int i = 0; i < (c.fmc.options.dualCdu ? 2 : 1); ++i) {
    SMcdu& cdu = c.fmc.Engine(i);
    cdu.ClearFmcMessage(message);
    if (text) cdu.SetMessageText(message, text);
    cdu.PostFmcMessage(message);
  }
}

bool RefuseAboveMaxAltitude(const PageContext& c, int32_t altitude) {
  const int32_t most = c.fmc.performance->MaxAltitude();
  if (most == kNoAltitude || altitude <= most) return false;
  char text[kTitleSize];
  std::snprintf(text, sizeof text, "MAX ALT FL%03d", most / 100);
  PostOnBothCdus(c, kClimbMsgMaxAltitude, text);
  return true;
}

bool CPAGE11::ClimbOver(const PageContext& c) const {
  return c.fmc.flightPhase >= kPhaseCruise && working.cruiseAltitudeState == 0;
}

void CPAGE11::ShownRestriction(const ClimbValues& v, int32_t* altitude, float* speed) {
  const bool limit = v.limitAltitude != kNoAltitudeF && v.limitSpeed != kNoSpeed;
  const bool restriction = v.restrictionAltitude != kNoAltitudeF && v.restrictionSpeed != kNoSpeed;
  // Altitude and speed come from one pair, never one from each.
  const bool useLimit = limit && (!restriction || v.limitAltitude <= v.restrictionAltitude);
  if (useLimit) {
    *altitude = static_cast<int32_t>(v.limitAltitude);
    *speed = static_cast<float>(v.limitSpeed);
  } else if (restriction) {
    *altitude = static_cast<int32_t>(v.restrictionAltitude);
    *speed = static_cast<float>(v.restrictionSpeed);
  } else {
    *altitude = kNoAltitude;
    *speed = kNoValue;
  }
}

void CPAGE11::ClearLegTarget() {
  if (working.speedMode != kClimbModeTime) return;
  working.selectedSpeed = working.timeSpeed;
  working.selectedMach = working.timeMach;
  working.modified |= kClimbModSpeed | kClimbModMach;
  if (working.restrictionSpeed != kNoSpeed && working.restrictionSpeed > working.selectedSpeed) {
    working.restrictionAltitude = kNoAltitudeF;
    working.restrictionSpeed = kNoSpeed;
    working.modified |= kClimbModRestriction;
  }
  working.speedMode = kClimbModeSelected;
}

// --- events ---

void CPAGE11::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageInitialise:
    case kPageReset:
      Reset(c);
      break;
    case kPageIdle: {
      if (CPAGE02* perf = PerfInit(c)) working.cruiseAltitude = perf->cruiseAltitude;
      Draw(c);
      // The climb has just ended: the cruise page follows.
      if (phaseBefore == kPhaseClimb && c.fmc.flightPhase == kPhaseCruise && working.cruiseAltitudeState == 0)
        c.cdu.ShowPage(kCruisePage);
      break;
    }
    case kPageShown:
      Draw(c);
      break;
    case kPageFunctionKey:
      if (c.fmc.options.pageModeA == 0) {
        const int f = c.cdu.block.functionNumber;
        if (f == kFunctionNextPage) c.cdu.ShowPage(kCruisePage);
        if (f == kFunctionPrevPage) c.cdu.ShowPage(kDescentPage);
      }
      break;
    case kPageExec:
      ExecWorkingCopy(working, active);
      break;
    case kPageErase:
      EraseWorkingCopy(working, active);
      break;
    case kPagePerFrame:
      PerFrame(c);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

void CPAGE11::PerFrame(const PageContext& c) {
  ClimbValues& v = working;
  const FmcPageSpeeds speeds = c.fmc.performance->PageSpeeds();
  const int phase = c.fmc.flightPhase;
  if (v.speedMode == kClimbModeTime) {
    v.targetSpeed = v.timeSpeed;
    v.targetMach = v.timeMach;
  } else if (v.speedMode == kClimbModeSelected) {
    v.targetSpeed = v.selectedSpeed;
    v.targetMach = v.selectedMach;
  } else {
    v.econSpeed = speeds.climbSpeed;
    v.econMach = speeds.climbMach;
    v.targetSpeed = v.econSpeed;
    v.targetMach = v.econMach;
  }
  if (phase == kPhaseClimb) v.cruiseAltitudeState = 0;
  const float altitude = c.fmc.in.adcAltitude;
  if (v.restrictionAltitude != kNoAltitudeF && altitude > v.restrictionAltitude) {
    v.restrictionAltitude = kNoAltitudeF;
    v.restrictionSpeed = kNoSpeed;
  }
  if (phase == kPhaseCruise ||
      (phase < kPhaseCruise && v.limitAltitude != kNoAltitudeF && altitude > v.limitAltitude)) {
    v.limitAltitude = kNoAltitudeF;
    v.limitSpeed = kNoSpeed;
  } else if (phase > kPhaseCruise || (phase < kPhaseCruise && phaseBefore > kPhaseClimb)) {
    v.limitAltitude = kClimbLimitAltitude;
    v.limitSpeed = kClimbLimitSpeed;
  }
  if (phase > kPhaseClimb) v.speedMode = kClimbModeEcon;
  // The active set follows the working set only while the active route is
  // unchanged and the working set holds no edit of the other route.
  const int route = ActiveRoute(c.fmc, true);
  if (route != 0 && (v.editedRoute == 0 || v.editedRoute == route)) active = working;
  phaseBefore = static_cast<int8_t>(phase);
  c.fmc.pageValues.perfEntries.climbPhaseByte = active.speedMode;
}

// --- entries ---

void CPAGE11::EnterCruiseAltitude(const PageContext& c, int) {
  int32_t a;
  std::memcpy(&a, c.cdu.block.entryText, sizeof a);
  if (RefuseAboveMaxAltitude(c, a)) return;
  ClimbValues& v = working;
  v.cruiseAltitude = a;
  if (v.restrictionAltitude != kNoAltitudeF && static_cast<float>(a) < v.restrictionAltitude) {
    v.restrictionAltitude = kNoAltitudeF;
    v.restrictionSpeed = kNoSpeed;
  }
  if (c.fmc.flightPhase >= kPhaseCruise) v.cruiseAltitudeState = 1;
  if (CPAGE02* perf = PerfInit(c)) perf->cruiseAltitude = a;
  Changed(c, kClimbModCruiseAltitude);
  c.cdu.ClearScratchpad();
}

// "280/.78", "280" or "/.78".
void CPAGE11::EnterSpeed(const PageContext& c, int) {
  if (ClimbOver(c)) return;
  ClimbValues& v = working;
  if (v.speedMode == kClimbModeTime && c.fmc.flightPhase <= kPhaseClimb) {
    c.cdu.PostFmcMessage(kClimbMsgInvalidEntry);
    return;
  }
  int32_t s;
  float m;
  std::memcpy(&s, c.cdu.block.entryText, sizeof s);
  std::memcpy(&m, c.cdu.block.entryText + 4, sizeof m);
  // The entry marks a missing Mach number with the engine's no-real marker.
  if (m == kCduNoReal) m = kNoValue;
  if (s == kCduNoPart && m == kNoValue) {
    c.cdu.PostFmcMessage(kClimbMsgInvalidEntry);
    return;
  }
  const FmcPageSpeeds limits = c.fmc.performance->PageSpeeds();
  const auto capped = [](float x, float most) { return most != kNoValue ? std::min(x, most) : x; };
  uint32_t bits = 0;
  if (s != kNoSpeed) {
    v.selectedSpeed = capped(static_cast<float>(s), limits.airspeedLimit);
    v.selectedMach = m != kNoValue ? capped(m, limits.machLimit) : v.targetMach;
    bits = m != kNoValue ? kClimbModSpeed | kClimbModMach : kClimbModSpeed;
  } else {
    v.selectedMach = capped(m, limits.machLimit);
    v.selectedSpeed = kNoValue;
    bits = kClimbModMach;
  }
  if (v.restrictionSpeed != kNoSpeed && static_cast<float>(v.restrictionSpeed) > v.selectedSpeed) {
    v.restrictionAltitude = kNoAltitudeF;
    v.restrictionSpeed = kNoSpeed;
    bits |= kClimbModRestriction;
  }
  v.speedMode = kClimbModeSelected;
  v.targetSpeed = v.selectedSpeed;
  v.targetMach = v.selectedMach;
  Changed(c, bits);
  c.cdu.ClearScratchpad();
}

// "250/10000": the speed limit while it is in use, else the restriction.
// An entry any part of which cannot be taken is refused whole.
void CPAGE11::EnterLimit(const PageContext& c, int) {
  if (ClimbOver(c)) return;
  ClimbValues& v = working;
  int32_t a, s;
  std::memcpy(&a, c.cdu.block.entryText, sizeof a);
  std::memcpy(&s, c.cdu.block.entryText + 4, sizeof s);
  const bool speedGiven = s != kCduNoPart, altitudeGiven = a != kCduNoAltitude;
  const bool speedOk = !speedGiven || static_cast<float>(s) > kMachAirspeedThreshold;
  const bool altitudeOk = !altitudeGiven || v.cruiseAltitude == kNoAltitude || a < v.cruiseAltitude;
  if ((!speedGiven && !altitudeGiven) || !speedOk || !altitudeOk) {
    c.cdu.PostFmcMessage(kClimbMsgInvalidEntry);
    return;
  }
  const bool limitInUse = v.limitSpeed != kNoSpeed && v.limitAltitude != kNoAltitudeF;
  if (speedGiven) (limitInUse ? v.limitSpeed : v.restrictionSpeed) = s;
  if (altitudeGiven) (limitInUse ? v.limitAltitude : v.restrictionAltitude) = static_cast<float>(a);
  Changed(c, limitInUse ? kClimbModLimit : kClimbModRestriction);
  c.cdu.ClearScratchpad();
}

void CPAGE11::DeleteLimit(const PageContext& c, int) {
  if (ClimbOver(c)) return;
  ClimbValues& v = working;
  v.restrictionAltitude = v.limitAltitude = kNoAltitudeF;
  v.restrictionSpeed = v.limitSpeed = kNoSpeed;
  Changed(c, kClimbModLimit);
  c.cdu.ClearMessage10();
}

void CPAGE11::SelectEcon(const PageContext& c, int) {
  if (ClimbOver(c)) return;
  ClimbValues& v = working;
  const FmcPageSpeeds speeds = c.fmc.performance->PageSpeeds();
  v.econSpeed = speeds.climbSpeed;
  v.econMach = speeds.climbMach;
  v.speedMode = kClimbModeEcon;
  v.targetSpeed = v.econSpeed;
  v.targetMach = v.econMach;
  Changed(c, kClimbModSpeed | kClimbModMach);
}

void CPAGE11::EraseOrTime(const PageContext& c, int) {
  if (ClimbOver(c)) return;
  if (!c.fmc.pageManager.execModified) {
    c.cdu.ShowPage(kRequiredTimePage);
    return;
  }
  c.fmc.pageManager.Dispatch(kAllPages, kPageErase);
  working.modified = active.modified = 0;
}

// --- drawing ---

void CPAGE11::DrawTitle(const PageContext& c, const FlightPlan* plan) {
  const ClimbValues& v = working;
  char title[kTitleSize];
  if (v.speedMode == kClimbModeTime) {
    std::snprintf(title, sizeof title, "%s", kTitleTime);
  } else if (v.speedMode == kClimbModeSelected) {
    if (v.targetSpeed != kNoValue)
      std::snprintf(title, sizeof title, kTitleSpeed, static_cast<int>(v.targetSpeed + kRounding));
    else if (v.targetMach != kNoValue)
      std::snprintf(title, sizeof title, kTitleMach,
                    static_cast<int>((v.targetMach + kRounding / kMachScale) * kMachScale));
    else
      std::snprintf(title, sizeof title, "%s", kTitleSelected);
  } else {
    std::snprintf(title, sizeof title, "%s", kTitleEcon);
  }
  c.cdu.SetTag(kClimbTagTitle, 2, title, static_cast<int>(std::strlen(title)) + 1);
  const char* state = nullptr;
  if (v.modified)
    state = kStatePending;
  else if (plan && plan->status == 1)
    state = kStateActive;
  else if (plan && plan->status == 2)
    state = kStatePending;
  if (state)
    c.cdu.WriteText(state, kStateColumn, 0, kStateColour, true, std::strcmp(state, kStatePending) == 0);
  else
    c.cdu.ClearText(kStateColumn, 0, 3);
}

void CPAGE11::Draw(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const ClimbValues& v = working;
  const FlightPlan* plan = Shown(c);
  cdu.SetTag(kClimbTagNextPage, c.fmc.options.pageModeA == 0 ? 3 : 2, nullptr, 0);
  if (ClimbOver(c)) {
    cdu.SetTag(kClimbTagTitle, 3, nullptr, 0);
    cdu.ClearText(kStateColumn, 0, 3);
    cdu.SetTag(kClimbTagCruiseAltitude, 1, nullptr, 0);
    for (int tag : {kClimbTagSpeedLabel, kClimbTagSpeed, kClimbTagRestrictionLabel, kClimbTagRestriction,
                    kClimbTagEconPrompt, kClimbTagErasePrompt})
      cdu.SetTag(tag, 0, nullptr, 0);
    return;
  }
  if (v.cruiseAltitude == kNoAltitude)
    cdu.SetTag(kClimbTagCruiseAltitude, 1, nullptr, 0);
  else
    cdu.SetTag(kClimbTagCruiseAltitude, 2, &v.cruiseAltitude, sizeof v.cruiseAltitude);
  DrawTitle(c, plan);
  cdu.SetTag(kClimbTagErasePrompt, plan && plan->status == 2 ? 2 : 3, nullptr, 0);
  const CPAGE02* perf = PerfInit(c);
  if (c.fmc.flightPhase < kPhaseCruise && !(perf && perf->perfInitComplete) && v.cruiseAltitudeState == 0) {
    cdu.SetTag(kClimbTagSpeedLabel, 2, nullptr, 0);
    cdu.SetTag(kClimbTagSpeed, 1, nullptr, 0);
    cdu.SetTag(kClimbTagRestrictionLabel, 1, nullptr, 0);
    cdu.SetTag(kClimbTagRestriction, 1, nullptr, 0);
    cdu.SetTag(kClimbTagEconPrompt, 1, nullptr, 0);
    return;
  }
  // Speed line: the target pair; a value the pilot selected is pending until EXEC.
  uint8_t speed[11] = {};
  const int32_t s = v.targetSpeed != kNoValue ? static_cast<int32_t>(v.targetSpeed) : kNoSpeed;
  std::memcpy(speed, &s, 4);
  std::memcpy(speed + 4, &v.targetMach, 4);
  speed[8] = (v.modified & kClimbModSpeed) ? 3 : 1;
  speed[9] = (v.modified & kClimbModMach) ? 3 : 1;
  cdu.SetTag(kClimbTagSpeedLabel, 2, nullptr, 0);
  cdu.SetTag(kClimbTagSpeed, 2, speed, sizeof speed);
  // Restriction line: one speed/altitude pair.
  uint8_t record[16] = {};
  int32_t altitude;
  float limit;
  ShownRestriction(v, &altitude, &limit);
  const int32_t none = kNoAltitude;
  std::memcpy(record, &altitude, 4);
  std::memcpy(record + 4, &limit, 4);
  record[9] = 1;
  record[10] = record[11] = (v.modified & (kClimbModLimit | kClimbModRestriction)) ? 3 : 1;
  std::memcpy(record + 12, &none, 4);
  cdu.SetTag(kClimbTagRestrictionLabel, 2, nullptr, 0);
  cdu.SetTag(kClimbTagRestriction, altitude != kNoAltitude ? 3 : 2, record, sizeof record);
  cdu.SetTag(kClimbTagEconPrompt, v.speedMode == kClimbModeEcon ? 1 : 2, nullptr, 0);
}
