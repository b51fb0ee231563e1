// Page 11, the climb: entries, DELETE, the speed modes, EXEC and erase of
// the two sets, the per-frame follow-up and the drawing.
#include "fms/pages/climb_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/cdu/cdu_markers.h"
#include "fms/csfmfmc.h"
#include "fms/page_constants.h"
#include "fms/page_ids.h"
#include "fms/pages/cruise_page.h"
#include "fms/pages/flight_phase_pages.h"
#include "fms/pages/page_tags.h"
#include "fms/pages/perf_init_page.h"
#include "fms/pages/time_constraint.h"
#include "fms/pages/working_copy.h"

namespace {

constexpr int32_t kNoSpeed = -999;
constexpr int kTitleSize = 25;
// A speed in the title: knots, rounded to the nearest.
constexpr float kRounding = 0.5f;

// Title forms by title kind.
constexpr const char* kTitleEcon = "ECON CLB";
constexpr const char* kTitleSpeed = "%dKT CLB";
constexpr const char* kTitleMach = "M.%03d CLB";
constexpr const char* kTitleSelected = "SEL SPD CLB";
constexpr const char* kTitleTime = "RTA CLB";
constexpr const char* kTitleRate = "MAX RATE CLB";
constexpr const char* kTitleAngle = "MAX ANGLE CLB";
constexpr const char* kTitleSide = "ENG OUT CLB";
// The MCP speed while the guidance flies it.
constexpr const char* kMcpSpeedForm = "MCP %d";
constexpr const char* kMcpMachForm = "MCP .%03d";
// The restriction line while the guidance flies a holding speed or a leg's
// speed constraint: the speed, then what it comes from.
constexpr const char* kLineSpeed = "%d";
constexpr const char* kLineHold = "/HOLD";
constexpr const char* kLineConstraint = "/%s";
constexpr const char* kLineConstraintNone = "/CONSTR";
constexpr int kLineSpeedColumn = 1;
constexpr int kLineWordColumn = 4;
constexpr int kLineRow = 7;
constexpr int kLineClearWidth = 12;
// The side mode's N1: the continuous rating's, in percent.
constexpr int kSideN1Rating = 5;
constexpr const char* kSideN1Form = "%d%%";
// The constraint line: a fix, or a hold at the fix.
constexpr const char* kConstraintFix = "%s";
constexpr const char* kConstraintHold = "HOLD %s";
// Constraint kinds 2 and 4 (at or above, window) and 3 (at or below).
constexpr const char* kSuffixAbove = "A";
constexpr const char* kSuffixBelow = "B";
// The target line: the constraint's fix, or the top of climb at the cruise altitude.
constexpr const char* kTargetFix = "AT %s";
constexpr const char* kTargetTop = "TO %s";
constexpr const char* kTargetTimeError = "TIME ERROR";
// Where the time error is written (1-based: the 2R data line).
constexpr int kTimeErrorColumn = 11;
constexpr int kTimeErrorRow = 5;
constexpr int kTimeErrorWidth = 14;
// A variant above the page file's five: the engine draws nothing there.
constexpr int kFieldNotDrawn = 6;
// Time error texts.
constexpr const char* kTimeErrorNone = "-----";
constexpr const char* kTimeErrorOnTime = "ON TIME";
constexpr const char* kTimeErrorEarly = "%02d:%02d EARLY";
constexpr const char* kTimeErrorLate = "%02d:%02d LATE";
// Thrust-limit line: the rating's label and its N1 pair.
constexpr const char* kThrustClimb = "CLB N1";
constexpr const char* kThrustClimb1 = "CLB-1 N1";
constexpr const char* kThrustClimb2 = "CLB-2 N1";
constexpr const char* kThrustPair = "%.1f/%.1f";
enum : uint8_t { kRatingClimb = 7, kRatingClimb1 = 8, kRatingClimb2 = 9 };
// The colour of the texts the page writes into the screen.
constexpr int kTextColour = 4;

float CourseDifference(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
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
     {.onSelect = &Climb::SelectMode5},                                 // 5L
     {.onSelect = &Climb::SelectMode6},                                 // 6L
     {.onDelete = &Climb::DeleteConstraint},                            // 1R
     {},                                                                // 2R
     {},                                                                // 3R
     {.onSelect = &Climb::SelectRight},                                 // 4R
     {.onSelect = &Climb::SelectSideMode},                              // 5R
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

CduPageSpeedSet CPAGE11::SpeedSet(bool fromActive) const {
  const ClimbValues& v = fromActive ? active : working;
  CduPageSpeedSet s;
  s.cas = v.targetSpeed, s.mach = v.targetMach;
  s.limitSpeed = v.limitSpeed, s.limitAltitude = v.limitAltitude;
  s.restrictionSpeed = v.restrictionSpeed, s.restrictionAltitude = v.restrictionAltitude;
  return s;
}

FlightPlan* CPAGE11::Shown(const PageContext& c) const { return ShownRoute(c); }

void CPAGE11::Changed(const PageContext& c, uint32_t bits) { NoteWorkingEdit(c, working, bits); }

void PostOnBothCdus(const PageContext& c, int message, const char* text) {
  for (int i = 0; i < (c.fmc.options.dualCdu ? 2 : 1); ++i) {
    SMcdu& cdu = c.fmc.Engine(i);
    cdu.ClearFmcMessage(message);
    if (text) cdu.SetMessageText(message, text);
    cdu.PostFmcMessage(message);
  }
}

void FormatAltitude(const PageContext& c, int32_t feet, char* text, int size) {
  if (feet > c.cdu.transitionAltitude)
    std::snprintf(text, static_cast<size_t>(size), "FL%03d", (feet + kFlightLevelRounding) / 100);
  else
    std::snprintf(text, static_cast<size_t>(size), "%d", feet);
}

void KeepSelectedAltitudeUnlessShown(const PageContext& c, int page, float* lastSelected) {
  const CPAGEMGR& pages = c.fmc.pageManager;
  if (pages.leftState.currentPageId != page &&
      !(c.fmc.options.dualCdu && pages.rightState.currentPageId == page))
    *lastSelected = c.fmc.in.mcpSelectedAltitude;
}

bool FormatSideN1(const PageContext& c, char* text, int size) {
  const float n1 = c.fmc.performance->ThrustLimits().Pair(kSideN1Rating)[0];
  if (n1 == kNoValue) return false;
  std::snprintf(text, static_cast<size_t>(size), kSideN1Form, static_cast<int>(n1));
  return true;
}

bool LeaveSideModeOrErase(const PageContext& c, uint8_t* sideMode) {
  if (*sideMode != kSideOff) {
    *sideMode = kSideOff;
  } else if (!c.fmc.pageManager.execModified) {
    c.cdu.ShowPage(kRequiredTimePage);
    return false;
  } else {
    c.fmc.pageManager.Dispatch(kAllPages, kPageErase);
  }
  if (CPAGE11* climb = c.fmc.pageManager.Find<CPAGE11>())
    climb->working.modified = climb->active.modified = 0;
  if (CPAGE05* cruise = c.fmc.pageManager.Find<CPAGE05>())
    cruise->working.modified = cruise->active.modified = 0;
  return true;
}

void TellSelectedAltitude(const PageContext& c, float* lastSelected) {
  const float selected = c.fmc.in.mcpSelectedAltitude;
  const int32_t cruise = c.fmc.pageManager.services.PerfInit().cruiseAltitude;
  if (c.fmc.in.vnavEngaged && selected != *lastSelected && c.fmc.flightPhase == kPhaseCruise &&
      selected != kNoAltitudeF) {
    c.fmc.ClearOnEveryCdu(kClimbMsgSelectedAltitude);
    const float cruiseFeet = static_cast<float>(cruise);
    if (cruise != kNoAltitude && cruiseFeet != selected && cruiseFeet - kSelectedAltitudeBand <= selected) {
      char text[kTitleSize];
      FormatAltitude(c, static_cast<int32_t>(selected), text, sizeof text);
      PostOnBothCdus(c, kClimbMsgSelectedAltitude, text);
    }
  }
  *lastSelected = selected;
}

void FormatTimeError(float e, char* text, int size) {
  const size_t n = static_cast<size_t>(size);
  if (e == -99999.0f) {
    std::snprintf(text, n, "%s", kTimeErrorNone);
  } else if (std::fabs(e) < kTimeErrorDeadBand) {
    std::snprintf(text, n, "%s", kTimeErrorOnTime);
  } else {
    const float a = std::min(std::fabs(e), kTimeErrorLimit);
    const int minutes = static_cast<int>(a / 60.0f);
    const int seconds = static_cast<int>(a - 60.0f * static_cast<float>(minutes));
    std::snprintf(text, n, e < 0 ? kTimeErrorEarly : kTimeErrorLate, minutes, seconds);
  }
}

FlightPlanLeg* CPAGE11::FindMatchingLeg(const PageContext& c, const FlightPlanLeg* leg) const {
  const CFPLMGR& mgr = c.fmc.planManager;
  const FlightPlan* plan = Shown(c);
  FlightPlanLeg* head = mgr.Head(plan);
  if (!leg || !head || !mgr.Next(head)) return nullptr;
  const NdbRecord* fix = mgr.FixOf(leg);
  if (!fix) return nullptr;
  for (FlightPlanLeg* l = mgr.Next(head); l && l->kind != kLegEnd; l = mgr.Next(l))
    if (mgr.FixOf(l) == fix && l->altState == 1 &&
        CourseDifference(l->trueCourseIn, leg->trueCourseIn) <= kClimbCourseTolerance)
      return l;
  return nullptr;
}

bool CPAGE11::ClimbOver(const PageContext& c) const {
  return c.fmc.flightPhase >= kPhaseCruise && working.cruiseAltitudeState == 0;
}

void ShownSpeedPair(float altitude1, int32_t speed1, float altitude2, int32_t speed2, int32_t* altitude,
                    float* speed) {
  const bool first = altitude1 != kNoAltitudeF && speed1 != kNoSpeed;
  const bool second = altitude2 != kNoAltitudeF && speed2 != kNoSpeed;
  // Altitude and speed come from one pair, never one from each.
  if (first && (!second || altitude1 <= altitude2)) {
    *altitude = static_cast<int32_t>(altitude1);
    *speed = static_cast<float>(speed1);
  } else if (second) {
    *altitude = static_cast<int32_t>(altitude2);
    *speed = static_cast<float>(speed2);
  } else {
    *altitude = kNoAltitude;
    *speed = kNoValue;
  }
}

void CPAGE11::ShownRestriction(const ClimbValues& v, int32_t* altitude, float* speed) {
  ShownSpeedPair(v.limitAltitude, v.limitSpeed, v.restrictionAltitude, v.restrictionSpeed, altitude, speed);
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
      TellSelectedAltitude(c, &lastSelectedAltitude);
      if (CPAGE02* perf = PerfInitPage(c)) working.cruiseAltitude = perf->cruiseAltitude;
      ShareSideMode(c);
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
      StepFlightPhasePages(c, kCruisePage, kDescentPage);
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
    case kPageLeft:
      c.fmc.ClearOnEveryCdu(kClimbMsgSelectedAltitude);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

void CPAGE11::PerFrame(const PageContext& c) {
  ClimbValues& v = working;
  KeepSelectedAltitudeUnlessShown(c, kClimbPage, &lastSelectedAltitude);
  const FmcPageSpeeds speeds = c.fmc.performance->PageSpeeds();
  const int phase = c.fmc.flightPhase;
  if (v.speedMode == kClimbModeTime) {
    const TimeSpeed s = TimeConstraintSpeed(c, Shown(c), speeds.climbSpeed, speeds.climbMach);
    v.timeSpeed = s.speed;
    v.timeMach = s.mach;
  }
  const FmcSpeedTarget g = c.fmc.verticalGuidance->SpeedTarget();
  if (phase <= kPhaseClimb && g.source == kSourceMcp && g.targetSpeed != kNoValue) {
    // The guidance flies the MCP speed: the page shows it.
    const bool mach = g.mcpMachSelected || g.targetSpeed < kMachAirspeedThreshold;
    v.targetSpeed = mach ? kNoValue : g.targetSpeed;
    v.targetMach = mach ? g.targetMach : kNoValue;
  } else if (SideChosen(CruiseSideMode(c))) {
    v.targetSpeed = c.fmc.performance->SideMode().climbSpeed;
    v.targetMach = kNoValue;
  } else if (v.speedMode == kClimbModeTime) {
    v.targetSpeed = v.timeSpeed;
    v.targetMach = v.timeMach;
  } else if (v.speedMode == kClimbModeSelected) {
    v.targetSpeed = v.selectedSpeed;
    v.targetMach = v.selectedMach;
  } else if (v.speedMode == kClimbModeRate || v.speedMode == kClimbModeAngle) {
    const bool rate = v.speedMode == kClimbModeRate;
    v.modeSpeed = rate ? speeds.climbMode5Speed : speeds.climbMode6Speed;
    v.modeMach = rate ? speeds.climbMode5Mach : speeds.climbMode6Mach;
    v.targetSpeed = v.modeSpeed;
    v.targetMach = v.modeMach;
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
  FollowWorkingCopy(c.fmc, working, active);
  phaseBefore = static_cast<int8_t>(phase);
  c.fmc.pageValues.perfEntries.climbPhaseByte = active.speedMode;
}

// --- entries ---

void CPAGE11::EnterCruiseAltitude(const PageContext& c, int) {
  int32_t a;
  std::memcpy(&a, c.cdu.block.entryText, sizeof a);
  AdviseAboveMaxAltitude(c, a);
  ClimbValues& v = working;
  v.cruiseAltitude = a;
  if (v.restrictionAltitude != kNoAltitudeF && static_cast<float>(a) < v.restrictionAltitude) {
    v.restrictionAltitude = kNoAltitudeF;
    v.restrictionSpeed = kNoSpeed;
  }
  if (c.fmc.flightPhase >= kPhaseCruise) v.cruiseAltitudeState = 1;
  if (CPAGE02* perf = PerfInitPage(c)) perf->cruiseAltitude = a;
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

void CPAGE11::LeaveTimeMode(const PageContext& c) {
  if (working.speedMode == kClimbModeTime) LeaveTimeConstraint(c, Shown(c));
}

uint8_t CPAGE11::CruiseSideMode(const PageContext& c) const {
  const CPAGE05* cruise = c.fmc.pageManager.Find<CPAGE05>();
  return cruise ? cruise->working.sideMode : working.sideMode;
}

void CPAGE11::ShareSideMode(const PageContext& c) {
  if (CPAGE05* cruise = c.fmc.pageManager.Find<CPAGE05>()) cruise->working.sideMode = working.sideMode;
}

// 4L: the economy speed, leaving the required time; in the side mode the
// left engine.
void CPAGE11::SelectEcon(const PageContext& c, int) {
  if (ClimbOver(c)) return;
  LeaveTimeMode(c);
  ClimbValues& v = working;
  if (v.sideMode != kSideOff) {
    v.sideMode = kSideLeft;
    v.sideMach = kNoValue;
    v.sideSpeed = c.fmc.performance->SideMode().climbSpeed;
    v.modified |= kClimbModSpeed | kClimbModMach;
  } else {
    const FmcPageSpeeds speeds = c.fmc.performance->PageSpeeds();
    v.econSpeed = speeds.climbSpeed;
    v.econMach = speeds.climbMach;
    v.speedMode = kClimbModeEcon;
    v.targetSpeed = v.econSpeed;
    v.targetMach = v.econMach;
    Changed(c, kClimbModSpeed | kClimbModMach);
  }
  ShareSideMode(c);
}

void CPAGE11::SelectMode5(const PageContext& c, int) { SelectMode(c, kClimbModeRate); }
void CPAGE11::SelectMode6(const PageContext& c, int) { SelectMode(c, kClimbModeAngle); }

void CPAGE11::SelectMode(const PageContext& c, uint8_t mode) {
  if (ClimbOver(c) || working.speedMode == mode) return;
  LeaveTimeMode(c);
  ClimbValues& v = working;
  const FmcPageSpeeds speeds = c.fmc.performance->PageSpeeds();
  const bool rate = mode == kClimbModeRate;
  v.modeSpeed = rate ? speeds.climbMode5Speed : speeds.climbMode6Speed;
  v.modeMach = rate ? speeds.climbMode5Mach : speeds.climbMode6Mach;
  v.speedMode = mode;
  v.sideMode = kSideOff;
  v.targetSpeed = v.modeSpeed;
  v.targetMach = v.modeMach;
  Changed(c, kClimbModSpeed | kClimbModMach);
  ShareSideMode(c);
}

// 4R: in the side mode the right engine.
void CPAGE11::SelectRight(const PageContext& c, int) {
  if (ClimbOver(c)) return;
  ClimbValues& v = working;
  if (v.sideMode != kSideOff) {
    v.sideMode = kSideRight;
    v.sideMach = kNoValue;
    v.sideSpeed = c.fmc.performance->SideMode().climbSpeed;
    v.modified |= kClimbModSpeed | kClimbModMach;
  }
  ShareSideMode(c);
}

// 5R: the side mode is offered in the air once there is a cruise altitude;
// pressed again it goes back to the economy speed.
void CPAGE11::SelectSideMode(const PageContext& c, int) {
  if (ClimbOver(c)) return;
  ClimbValues& v = working;
  if (v.cruiseAltitude == kNoAltitude || c.fmc.onGround) {
    ShareSideMode(c);
    return;
  }
  if (v.sideMode == kSideOff) {
    v.sideMode = kSideOffered;
  } else {
    v.sideMode = kSideOff;
    SelectEcon(c, 0);
    return;
  }
  ShareSideMode(c);
}

// DELETE of the constraint the vertical guidance works to: the entered
// speed and altitude constraints of the matching leg of the shown route.
void CPAGE11::DeleteConstraint(const PageContext& c, int) {
  if (ClimbOver(c)) return;
  const CFPLMGR& mgr = c.fmc.planManager;
  const FlightPlanLeg* vnav = mgr.Leg(c.fmc.verticalGuidance->ConstraintLeg());
  FlightPlanLeg* leg =
      c.fmc.flightPhase < kPhaseCruise && vnav && mgr.FixOf(vnav) ? FindMatchingLeg(c, vnav) : nullptr;
  if (leg) {
    if (leg->speedState == 1) {
      leg->speed = kNoValue;
      leg->speedState = 0;
      working.modified |= kClimbModLegSpeed;
    }
    if (leg->altState == 1) {
      leg->altitude = leg->altitude2 = kNoAltitudeF;
      leg->altState = 0;
      leg->altConstraintType = 1;
      working.modified |= kClimbModLegAltitude;
    }
    if (FlightPlan* plan = Shown(c)) {
      plan->changeWord4 = kChanged;
      working.editedRoute = static_cast<uint8_t>(c.state.routeIndex);
    }
  }
  c.cdu.ClearMessage10();
}

void CPAGE11::EraseOrTime(const PageContext& c, int) {
  if (ClimbOver(c)) return;
  if (LeaveSideModeOrErase(c, &working.sideMode)) ShareSideMode(c);
}

// --- drawing ---

void CPAGE11::DrawTitle(const PageContext& c, const FlightPlan* plan) {
  const ClimbValues& v = working;
  char title[kTitleSize];
  if (SideChosen(v.sideMode)) {
    std::snprintf(title, sizeof title, "%s", kTitleSide);
  } else if (v.speedMode == kClimbModeTime) {
    std::snprintf(title, sizeof title, "%s", kTitleTime);
  } else if (v.speedMode == kClimbModeRate || v.speedMode == kClimbModeAngle) {
    std::snprintf(title, sizeof title, "%s", v.speedMode == kClimbModeRate ? kTitleRate : kTitleAngle);
  } else if (v.speedMode == kClimbModeSelected) {
    if (v.targetSpeed != kNoValue)
      std::snprintf(title, sizeof title, kTitleSpeed, static_cast<int>(v.targetSpeed + kRounding));
    else if (v.targetMach != kNoValue)
      std::snprintf(title, sizeof title, kTitleMach, MachThousandths(v.targetMach));
    else
      std::snprintf(title, sizeof title, "%s", kTitleSelected);
  } else {
    std::snprintf(title, sizeof title, "%s", kTitleEcon);
  }
  SetTagText(c.cdu, kClimbTagTitle, 2, title);
  DrawRouteState(c, plan, v.modified || SideChosen(v.sideMode));
}

void FormatMcpSpeed(const FmcSpeedTarget& t, char* text, int size) {
  if (t.mcpMachSelected)
    std::snprintf(text, static_cast<size_t>(size), kMcpMachForm, MachThousandths(t.mcpSelectedMach));
  else
    std::snprintf(text, static_cast<size_t>(size), kMcpSpeedForm, static_cast<int>(t.mcpSelectedSpeed));
}

// 2L: the target pair; while the guidance flies the MCP speed that speed.
// The part of the pair the guidance flies is highlighted, unless a pending
// selection marks it already.
void CPAGE11::DrawSpeed(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const ClimbValues& v = working;
  const FmcSpeedTarget g = c.fmc.verticalGuidance->SpeedTarget();
  cdu.SetTag(kClimbTagSpeedLabel, 2, nullptr, 0);
  const bool flown = g.targetSpeed != 0 && g.targetSpeed != kNoValue;
  if (g.source == kSourceMcp && flown) {
    char text[kTitleSize];
    FormatMcpSpeed(g, text, sizeof text);
    SetTagText(cdu, kClimbTagSpeed, 4, text);
    return;
  }
  uint8_t speed[11] = {};
  const int32_t s = v.targetSpeed != kNoValue ? static_cast<int32_t>(v.targetSpeed) : kNoSpeed;
  std::memcpy(speed, &s, 4);
  std::memcpy(speed + 4, &v.targetMach, 4);
  speed[8] = (v.modified & kClimbModSpeed) ? kSubHighlight : kSubPlain;
  speed[9] = (v.modified & kClimbModMach) ? kSubHighlight : kSubPlain;
  const bool colour = c.fmc.options.LegStateOption();
  const bool ownSpeed = g.source != kSourceLegConstraint && g.source != kSourceLimit &&
                        g.source != kSourceRestriction && g.source != kSourceFlapLimit;
  if (flown && ownSpeed && g.holdState == 0) {
    const auto mark = [&](uint8_t* sub, uint32_t bit) {
      if (!(v.modified & bit))
        *sub = colour ? kSubColour : kSubHighlight;
      else
        *sub = colour ? kSubHighlight : kSubPlain;
    };
    if (s != kNoSpeed && g.targetSpeed > kMachAirspeedThreshold) mark(&speed[8], kClimbModSpeed);
    if (v.targetMach != kNoValue && g.targetSpeed < kMachAirspeedThreshold) mark(&speed[9], kClimbModMach);
  }
  cdu.SetTag(kClimbTagSpeed, 2, speed, sizeof speed);
}

// 3L: the speed restriction in force; while the guidance flies a holding
// speed or a leg's speed constraint in the climb, that speed and where it
// comes from.
void CPAGE11::DrawRestriction(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const ClimbValues& v = working;
  if (v.sideMode != kSideOff) {
    cdu.SetTag(kClimbTagRestrictionLabel, 1, nullptr, 0);
    cdu.SetTag(kClimbTagRestriction, 1, nullptr, 0);
    return;
  }
  cdu.SetTag(kClimbTagRestrictionLabel, 2, nullptr, 0);
  const FmcSpeedTarget g = c.fmc.verticalGuidance->SpeedTarget();
  const bool colour = c.fmc.options.LegStateOption();
  const bool climbing = c.fmc.flightPhase == kPhaseClimb;
  if (climbing && (g.holdState == kHoldSpeedFlown || g.source == kSourceLegConstraint)) {
    const bool hold = g.holdState == kHoldSpeedFlown;
    cdu.SetTag(kClimbTagRestriction, 4, nullptr, 0);
    char text[kTitleSize];
    std::snprintf(text, sizeof text, kLineSpeed, static_cast<int>(hold ? g.targetSpeed : g.limitSpeed));
    cdu.ClearText(kLineSpeedColumn, kLineRow, kLineClearWidth);
    // The speed flown is highlighted; in the colour presentation by colour.
    const bool marked = hold || g.holdState == 0;
    const int colourCode = marked && colour ? 3 : kTextColour;
    cdu.WriteText(text, kLineSpeedColumn, kLineRow, colourCode, true, marked && !colour);
    char word[kTitleSize];
    if (hold)
      std::snprintf(word, sizeof word, "%s", kLineHold);
    else if (g.fixName[0])
      std::snprintf(word, sizeof word, kLineConstraint, g.fixName);
    else
      std::snprintf(word, sizeof word, "%s", kLineConstraintNone);
    cdu.WriteText(word, kLineWordColumn, kLineRow, kTextColour, true, false);
    return;
  }
  uint8_t record[16] = {};
  int32_t altitude;
  float limit;
  ShownRestriction(v, &altitude, &limit);
  const int32_t none = kNoAltitude;
  std::memcpy(record, &altitude, 4);
  std::memcpy(record + 4, &limit, 4);
  record[9] = 1;
  record[10] = record[11] =
      (v.modified & (kClimbModLimit | kClimbModRestriction)) ? kSubHighlight : kSubPlain;
  // The limit or restriction the guidance flies is highlighted.
  if (climbing && g.holdState == 0 && (g.source == kSourceLimit || g.source == kSourceRestriction))
    record[11] = colour ? kSubColour : kSubHighlight;
  std::memcpy(record + 12, &none, 4);
  cdu.SetTag(kClimbTagRestriction, altitude != kNoAltitude ? 3 : 2, record, sizeof record);
}

// 1R: the constraint of the leg the vertical guidance works to.
void CPAGE11::DrawConstraint(const PageContext& c, const FlightPlan* plan) {
  SMcdu& cdu = c.cdu;
  const CFPLMGR& mgr = c.fmc.planManager;
  const FlightPlanLeg* leg = FindMatchingLeg(c, mgr.Leg(c.fmc.verticalGuidance->ConstraintLeg()));
  const NdbRecord* fix = leg ? mgr.FixOf(leg) : nullptr;
  if (!fix || c.fmc.flightPhase >= kPhaseCruise) {
    cdu.SetTag(kClimbTagConstraintLabel, 1, nullptr, 0);
    cdu.SetTag(kClimbTagConstraint, 1, nullptr, 0);
    return;
  }
  char ident[sizeof fix->ident + 1] = {};
  TextCopy(ident, TextView(fix->ident));
  char label[kTitleSize];
  std::snprintf(label, sizeof label, IsHoldPath(leg->pathType) ? kConstraintHold : kConstraintFix, ident);
  SetTagText(cdu, kClimbTagConstraintLabel, 2, label);
  // A constraint changed on the first leg waits for EXEC: highlighted.
  const FlightPlanLeg* first = mgr.Next(mgr.Head(plan));
  const bool onFirst = first && mgr.FixOf(first) == fix;
  const uint32_t pending = onFirst ? first->editFlags & (kLegEditSpeed | kLegEditAltitude) : 0;
  const FmcSpeedTarget g = c.fmc.verticalGuidance->SpeedTarget();
  if (leg->speedState == 1) {
    uint8_t record[16] = {};
    const int32_t altitude = static_cast<int32_t>(leg->altitude),
                  second = static_cast<int32_t>(leg->altitude2);
    const float speed = leg->speed;
    std::memcpy(record, &altitude, 4);
    std::memcpy(record + 4, &speed, 4);
    record[9] = leg->altConstraintType;
    record[10] = (pending & kLegEditAltitude) ? kSubHighlight : kSubPlain;
    record[11] = (pending & kLegEditSpeed) ? kSubHighlight : kSubPlain;
    // In the colour presentation the constraint the guidance flies is coloured.
    if (c.fmc.options.LegStateOption()) {
      if (onFirst) {
        record[10] = (pending & kLegEditAltitude) ? kSubHighlight : kSubColour;
        record[11] = (pending & kLegEditSpeed) ? kSubHighlight : kSubColour;
      } else {
        record[10] = g.altitudeFromConstraint == 1 ? kSubColour : kSubPlain;
        record[11] = g.source == kSourceLegConstraint && g.holdState == 0 ? kSubColour : kSubPlain;
      }
    }
    std::memcpy(record + 12, &second, 4);
    cdu.SetTag(kClimbTagConstraint, 2, record, sizeof record);
    return;
  }
  const uint8_t kind = leg->altConstraintType;
  if (kind == 0) {
    cdu.SetTag(kClimbTagConstraint, 1, nullptr, 0);
    return;
  }
  char text[kTitleSize], second[kTitleSize] = {};
  FormatAltitude(c, static_cast<int32_t>(leg->altitude), text, sizeof text);
  if (kind == 2 || kind == 4) std::strncat(text, kSuffixAbove, sizeof text - std::strlen(text) - 1);
  if (kind == 3) std::strncat(text, kSuffixBelow, sizeof text - std::strlen(text) - 1);
  if (kind == 4) {
    FormatAltitude(c, static_cast<int32_t>(leg->altitude2), second, sizeof second);
    std::strncat(text, second, sizeof text - std::strlen(text) - 1);
  }
  SetTagText(cdu, kClimbTagConstraint, pending ? 4 : g.altitudeFromConstraint == 1 ? 5 : 3, text);
}

// 2R: the time error of the time constraint; else the time and distance
// to the constraint's fix, or to the top of climb.
void CPAGE11::DrawTarget(const PageContext& c, const FlightPlan* plan) {
  SMcdu& cdu = c.cdu;
  if (working.speedMode == kClimbModeTime) {
    // The two fields are left undrawn: the text written over them stays.
    cdu.SetTag(kClimbTagTargetTime, kFieldNotDrawn, nullptr, 0);
    cdu.SetTag(kClimbTagTargetDistance, kFieldNotDrawn, nullptr, 0);
    char text[kTitleSize];
    FormatTimeError(c.fmc.predictionReads->TimeError(), text, sizeof text);
    cdu.ClearText(kTimeErrorColumn, kTimeErrorRow, kTimeErrorWidth);
    cdu.WriteText(text, kTimeErrorColumn, kTimeErrorRow, kTextColour, true, false);
    SetTagText(cdu, kClimbTagTargetLabel, 2, kTargetTimeError);
    return;
  }
  const CFPLMGR& mgr = c.fmc.planManager;
  const FlightPlanLeg* leg = FindMatchingLeg(c, mgr.Leg(c.fmc.verticalGuidance->ConstraintLeg()));
  const NdbRecord* fix = leg ? mgr.FixOf(leg) : nullptr;
  const PlanSummaryBlock* s = plan ? &plan->summaryBlock : nullptr;
  char label[kTitleSize];
  if (c.fmc.flightPhase >= kPhaseCruise) {
    for (int tag : {kClimbTagTargetLabel, kClimbTagTargetTime, kClimbTagTargetDistance})
      cdu.SetTag(tag, 1, nullptr, 0);
  } else if (fix && leg->predValues[1] > 0 && leg->distance > 0) {
    char ident[sizeof fix->ident + 1] = {};
    TextCopy(ident, TextView(fix->ident));
    std::snprintf(label, sizeof label, kTargetFix, ident);
    SetTagText(cdu, kClimbTagTargetLabel, 2, label);
    SetTagTime(cdu, kClimbTagTargetTime, leg->predValues[1]);
    const float distance = leg->distance;
    cdu.SetTag(kClimbTagTargetDistance, 2, &distance, sizeof distance);
  } else if (s && s->tocArrival >= 1 && s->tocDistance > 0 && working.cruiseAltitude != kNoAltitude) {
    char altitude[12];
    FormatAltitude(c, working.cruiseAltitude, altitude, sizeof altitude);
    std::snprintf(label, sizeof label, kTargetTop, altitude);
    SetTagText(cdu, kClimbTagTargetLabel, 2, label);
    SetTagTime(cdu, kClimbTagTargetTime, static_cast<float>(s->tocArrival));
    const float distance = s->tocDistance;
    cdu.SetTag(kClimbTagTargetDistance, 2, &distance, sizeof distance);
  } else {
    for (int tag : {kClimbTagTargetLabel, kClimbTagTargetTime, kClimbTagTargetDistance})
      cdu.SetTag(tag, 1, nullptr, 0);
  }
}

// 3R: the constraint the climb cannot make, by how much and at what rate.
void CPAGE11::DrawShortfall(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const CFPLMGR& mgr = c.fmc.planManager;
  const FlightPlanLeg* leg = mgr.Leg(c.fmc.verticalGuidance->ConstraintLeg());
  const NdbRecord* fix = leg ? mgr.FixOf(leg) : nullptr;
  const float shortfall = c.fmc.verticalGuidance->ConstraintShortfall();
  const float rate = c.fmc.verticalGuidance->ConstraintShortfallRate();
  if (!fix || rate <= kClimbShortfallRateShown || shortfall <= kClimbShortfallShown ||
      c.fmc.flightPhase >= kPhaseCruise) {
    for (int tag :
         {kClimbTagShortfallLabel, kClimbTagShortfallFix, kClimbTagShortfall, kClimbTagShortfallRate})
      cdu.SetTag(tag, 1, nullptr, 0);
    return;
  }
  char ident[sizeof fix->ident + 1] = {};
  TextCopy(ident, TextView(fix->ident));
  cdu.SetTag(kClimbTagShortfallLabel, 2, nullptr, 0);
  SetTagText(cdu, kClimbTagShortfallFix, 2, ident);
  cdu.SetTag(kClimbTagShortfall, 2, &shortfall, sizeof shortfall);
  cdu.SetTag(kClimbTagShortfallRate, 2, &rate, sizeof rate);
}

// 4R: the climb thrust limit in force: a derate selected as the thrust
// rating, else the selected climb rating, with its N1 pair.
void CPAGE11::DrawThrustLimit(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const FmcThrustLimits t = c.fmc.performance->ThrustLimits();
  const auto valid = [](const float* pair) { return pair[0] != kNoValue && pair[1] != kNoValue; };
  const char* label = nullptr;
  const float* pair = nullptr;
  if ((t.selected == kRatingClimb1 || t.selected == kRatingClimb2) && valid(t.inForce)) {
    label = t.selected == kRatingClimb1 ? kThrustClimb1 : kThrustClimb2;
    pair = t.inForce;
  } else if (t.climb >= kRatingClimb && t.climb <= kRatingClimb2 && valid(t.Pair(t.climb))) {
    label = t.climb == kRatingClimb ? kThrustClimb : t.climb == kRatingClimb1 ? kThrustClimb1 : kThrustClimb2;
    pair = t.Pair(t.climb);
  }
  if (!label) {
    cdu.SetTag(kClimbTagThrustLabel, 1, nullptr, 0);
    cdu.SetTag(kClimbTagThrust, 1, nullptr, 0);
    return;
  }
  char text[kTitleSize];
  std::snprintf(text, sizeof text, kThrustPair, static_cast<double>(pair[0]), static_cast<double>(pair[1]));
  SetTagText(cdu, kClimbTagThrustLabel, 2, label);
  SetTagText(cdu, kClimbTagThrust, 2, text);
}

// The side mode's lines: the engine prompts at 4L and 4R, the side mode's
// maximum altitude at 1R and its N1 at 2R.
void CPAGE11::DrawSideMode(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const uint8_t side = working.sideMode;
  const bool older = c.fmc.options.programLevel < 100;
  cdu.SetTag(kClimbTagEconPrompt, side == kSideLeft ? (older ? 5 : 4) : 4, nullptr, 0);
  const int right = side == kSideRight && older ? 4 : 3;
  cdu.SetTag(kClimbTagThrustLabel, right, nullptr, 0);
  cdu.SetTag(kClimbTagThrust, right, nullptr, 0);
  cdu.SetTag(kClimbTagConstraintLabel, 3, nullptr, 0);
  const int32_t most = c.fmc.performance->SideMode().maxAltitude;
  if (most == kNoAltitude) {
    cdu.SetTag(kClimbTagConstraint, 1, nullptr, 0);
  } else {
    char text[kTitleSize];
    FormatAltitude(c, most, text, sizeof text);
    SetTagText(cdu, kClimbTagConstraint, 3, text);
  }
  cdu.SetTag(kClimbTagTargetLabel, 3, nullptr, 0);
  cdu.SetTag(kClimbTagTargetTime, 1, nullptr, 0);
  char n1[kTitleSize];
  if (FormatSideN1(c, n1, sizeof n1))
    SetTagText(cdu, kClimbTagTargetDistance, 3, n1);
  else
    cdu.SetTag(kClimbTagTargetDistance, 1, nullptr, 0);
  for (int tag : {kClimbTagShortfallLabel, kClimbTagShortfallFix, kClimbTagShortfall, kClimbTagShortfallRate})
    cdu.SetTag(tag, 1, nullptr, 0);
}

void CPAGE11::Draw(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const ClimbValues& v = working;
  const FlightPlan* plan = Shown(c);
  DrawFlightPhasePageNumber(c, kClimbTagNextPage);
  if (ClimbOver(c)) {
    DrawPhaseOver(c, kClimbTagTitle, kClimbTagCruiseAltitude,
                  {kClimbTagSpeedLabel,       kClimbTagSpeed,
                   kClimbTagRestrictionLabel, kClimbTagRestriction,
                   kClimbTagConstraintLabel,  kClimbTagConstraint,
                   kClimbTagEconPrompt,       kClimbTagMode5Prompt,
                   kClimbTagMode6Prompt,      kClimbTagErasePrompt,
                   kClimbTagTargetLabel,      kClimbTagTargetTime,
                   kClimbTagTargetDistance,   kClimbTagShortfallLabel,
                   kClimbTagShortfallFix,     kClimbTagShortfall,
                   kClimbTagShortfallRate,    kClimbTagThrustLabel,
                   kClimbTagThrust,           kClimbTagCruiseAltitudeLabel,
                   kClimbTagSidePrompt});
    return;
  }
  // The guidance climbs to the cruise altitude unless a constraint holds it lower.
  DrawCruiseAltitude(c, kClimbTagCruiseAltitude, v.cruiseAltitude, v.modified & kClimbModCruiseAltitude,
                     c.fmc.verticalGuidance->SpeedTarget().altitudeFromConstraint != 1);
  cdu.SetTag(kClimbTagCruiseAltitudeLabel, v.sideMode == kSideOff ? 2 : 3, nullptr, 0);
  DrawTitle(c, plan);
  cdu.SetTag(kClimbTagErasePrompt, (plan && plan->status == 2) || v.sideMode != kSideOff ? 2 : 3, nullptr, 0);
  cdu.SetTag(kClimbTagSidePrompt, v.sideMode != kSideOff ? 4 : c.fmc.onGround ? 1 : 2, nullptr, 0);
  if (c.fmc.flightPhase < kPhaseCruise && !PerfInitComplete(c) && v.cruiseAltitudeState == 0) {
    cdu.SetTag(kClimbTagSpeedLabel, 2, nullptr, 0);
    cdu.SetTag(kClimbTagSpeed, 1, nullptr, 0);
    cdu.SetTag(kClimbTagRestrictionLabel, 1, nullptr, 0);
    cdu.SetTag(kClimbTagRestriction, 1, nullptr, 0);
    cdu.SetTag(kClimbTagEconPrompt, 1, nullptr, 0);
    for (int tag : {kClimbTagMode5Prompt, kClimbTagMode6Prompt}) cdu.SetTag(tag, 2, nullptr, 0);
    for (int tag : {kClimbTagConstraintLabel, kClimbTagConstraint, kClimbTagTargetLabel, kClimbTagTargetTime,
                    kClimbTagTargetDistance, kClimbTagShortfallLabel, kClimbTagShortfallFix,
                    kClimbTagShortfall, kClimbTagShortfallRate})
      cdu.SetTag(tag, 1, nullptr, 0);
    DrawThrustLimit(c);
    return;
  }
  DrawSpeed(c);
  DrawRestriction(c);
  cdu.SetTag(kClimbTagMode5Prompt, v.speedMode == kClimbModeRate ? 1 : 2, nullptr, 0);
  cdu.SetTag(kClimbTagMode6Prompt, v.speedMode == kClimbModeAngle ? 1 : 2, nullptr, 0);
  if (v.sideMode != kSideOff) {
    DrawSideMode(c);
    return;
  }
  cdu.SetTag(kClimbTagEconPrompt, v.speedMode == kClimbModeEcon ? 1 : 2, nullptr, 0);
  DrawConstraint(c, plan);
  DrawTarget(c, plan);
  DrawShortfall(c);
  DrawThrustLimit(c);
}
