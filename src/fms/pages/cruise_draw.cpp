// Page 5, the cruise: entries, DELETE, the speed modes, EXEC and erase of
// the two sets, the per-frame follow-up and the drawing.
#include "fms/pages/cruise_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/cdu/cdu_markers.h"
#include "fms/csfmfmc.h"
#include "fms/page_constants.h"
#include "fms/page_ids.h"
#include "fms/pages/digit_entry.h"
#include "fms/pages/flight_phase_pages.h"
#include "fms/pages/page_tags.h"
#include "fms/pages/perf_init_page.h"
#include "fms/pages/time_constraint.h"
#include "fms/pages/working_copy.h"
#include "ndb/store.h"

namespace {

constexpr int32_t kNoSpeed = -999;
constexpr int kTextSize = 25;
constexpr float kRounding = 0.5f;           // a speed in the title, to the nearest knot
constexpr int kPhaseLevelCruiseBefore = 5;  // below it the cruise altitude follows the FMC's

constexpr const char* kTitleEcon = "ECON CRZ";
constexpr const char* kTitleSpeed = "%dKT CRZ";
constexpr const char* kTitleMach = "M.%03d CRZ";
constexpr const char* kTitleTime = "RTA CRZ";
constexpr const char* kTitleLongRange = "LRC CRZ";
constexpr const char* kTitleClimbRate = "MAX RATE CLB";
constexpr const char* kTitleClimbAngle = "MAX ANGLE CLB";
constexpr const char* kTitleClimbing = "CRZ CLB";
constexpr const char* kTitleDescending = "CRZ DES";
constexpr const char* kTitleSide = "ENG OUT CRZ";
// While the guidance flies a holding speed: the speed, then HOLD.
constexpr const char* kLineSpeed = "%d";
constexpr const char* kLineHold = "/HOLD";
constexpr int kLineSpeedColumn = 1;
constexpr int kLineWordColumn = 4;
constexpr int kLineRow = 5;
constexpr int kLineClearWidth = 10;
// The turbulence N1 pair.
constexpr int kTurbulenceRating = 11;
constexpr const char* kTurbulenceForm = "%.1f/%.1f";
// The maximum altitude and the step's fuel change.
constexpr const char* kMaxAltitudeForm = "MAX FL%03d";
constexpr const char* kStepChangeForm = "%.1f%%";
// The engine prompts of the side mode; while climbing to a new level 4L
// stays the economy speed.
constexpr const char* kPromptLeft = "<ENG OUT L";
constexpr const char* kPromptRight = "ENG OUT R>";
constexpr const char* kClimbingEcon = "<ECON";
// Fuel at the destination: as predicted, with the step flown, or on the
// modified route; a dash while the step's fuel is not known.
constexpr const char* kFuelPlain = "%.1f";
constexpr const char* kFuelStep = "%.1f W/STEP";
constexpr const char* kFuelModified = "%.1f MOD";
constexpr const char* kFuelUnknown = "--.-";
constexpr int kDestIdentSize = 9;
// The colour of the texts the page writes into the screen.
constexpr int kTextColour = 4;

CPAGE11* Climb(const PageContext& c) { return c.fmc.pageManager.Find<CPAGE11>(); }

bool Present(float distance) { return distance != kFplNone1; }

// Each part of a wind entry: up to this many digits.
constexpr size_t kWindDigits = 3;

}  // namespace

// --- line keys ---

using Cruise = CPAGE05;
constexpr PageKeyTable<CPAGE05> CPAGE05::kLineKeys = {
    page_keys::kCruise,
    {{.onEntry = &Cruise::EnterCruiseAltitude},                                       // 1L
     {.onEntry = &Cruise::EnterSpeed},                                                // 2L
     {.onEntry = &Cruise::EnterRestriction, .onDelete = &Cruise::DeleteRestriction},  // 3L
     {.onSelect = &Cruise::SelectLeft},                                               // 4L
     {.onSelect = &Cruise::SelectEcon},                                               // 5L
     {.onSelect = &Cruise::SelectMode5},                                              // 6L
     {.onEntry = &Cruise::EnterStep, .onDelete = &Cruise::DeleteStep},                // 1R
     {},                                                                              // 2R
     {.onEntry = &Cruise::EnterWind, .onDelete = &Cruise::DeleteWind},                // 3R
     {.onSelect = &Cruise::SelectRight},                                              // 4R
     {.onSelect = &Cruise::SelectSideMode},                                           // 5R
     {.onSelect = &Cruise::EraseOrTime}}};                                            // 6R
static_assert(FollowsPlan(CPAGE05::kLineKeys));

// --- sets ---

void CPAGE05::Reset(const PageContext& c) {
  working = CruiseValues{};
  if (const CPAGE02* perf = PerfInitPage(c)) {
    working.enteredWind[0] = perf->cruiseWind[0];
    working.enteredWind[1] = perf->cruiseWind[1];
  }
  active = working;
}

void CPAGE05::TakeCruiseAltitude(int32_t altitude) {
  working.cruiseAltitude = altitude;
  active.cruiseAltitude = altitude;
}

CduPageSpeedSet CPAGE05::SpeedSet(bool fromActive) const {
  const CruiseValues& v = fromActive ? active : working;
  CduPageSpeedSet s;
  s.cas = v.targetSpeed, s.mach = v.targetMach;
  return s;
}

FlightPlan* CPAGE05::Shown(const PageContext& c) const { return ShownRoute(c); }

void CPAGE05::Changed(const PageContext& c, uint32_t bits) { NoteWorkingEdit(c, working, bits); }

bool CPAGE05::CruiseOver(const PageContext& c) const {
  return c.fmc.flightPhase >= kPhaseDescent && working.cruiseAltitudeState == 0;
}

void CPAGE05::ClearLegTarget() {
  if (working.speedMode != kCruiseModeTime) return;
  working.selectedSpeed = working.timeSpeed;
  working.selectedMach = working.timeMach;
  working.modified |= kClimbModSpeed;
  working.speedMode = kCruiseModeSelected;
}

// --- events ---

void CPAGE05::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageInitialise:
    case kPageReset:
      Reset(c);
      break;
    case kPageIdle:
      TellSelectedAltitude(c, &lastSelectedAltitude);
      Draw(c);
      // The cruise has just ended: the descent page follows.
      if (phaseBefore == kPhaseCruise && c.fmc.flightPhase == kPhaseDescent &&
          working.cruiseAltitudeState == 0)
        c.cdu.ShowPage(kDescentPage);
      break;
    case kPageShown:
      Draw(c);
      break;
    case kPageFunctionKey:
      StepFlightPhasePages(c, kDescentPage, kClimbPage);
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
      // Told on both CDUs, so withdrawn from both.
      c.fmc.ClearOnEveryCdu(kClimbMsgSelectedAltitude);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

void CPAGE05::PerFrame(const PageContext& c) {
  CruiseValues& v = working;
  const int phase = c.fmc.flightPhase;
  const uint8_t direction = c.fmc.verticalGuidance->VerticalDirection();
  KeepSelectedAltitudeUnlessShown(c, kCruisePage, &lastSelectedAltitude);
  if (phaseBefore < kPhaseLevelCruiseBefore)
    if (const CPAGE02* perf = PerfInitPage(c)) v.cruiseAltitude = perf->cruiseAltitude;
  const FmcPageSpeeds speeds = c.fmc.performance->PageSpeeds();
  const FmcSpeedTarget g = c.fmc.verticalGuidance->SpeedTarget();
  if (v.speedMode == kCruiseModeTime) {
    const TimeSpeed s = TimeConstraintSpeed(c, Shown(c), speeds.cruiseSpeed, speeds.cruiseMach);
    v.timeSpeed = s.speed;
    v.timeMach = s.mach;
  }
  if (phase == kPhaseCruise && g.source == kSourceMcp && g.limitSpeed != kNoValue) {
    // The guidance flies the MCP speed: the page shows it.
    const bool mach = g.mcpMachSelected || g.targetSpeed < kMachAirspeedThreshold;
    v.targetSpeed = mach ? kNoValue : g.targetSpeed;
    v.targetMach = mach ? g.targetMach : kNoValue;
  } else if (SideChosen(v.sideMode)) {
    const FmcSideModeValues side = c.fmc.performance->SideMode();
    v.targetSpeed = v.targetMach = kNoValue;
    if (direction == 1)
      v.targetSpeed = side.cruiseClimbSpeed;
    else if (direction == 2)
      v.targetSpeed = side.cruiseDescentSpeed;
    else if (side.maxAltitude != kNoAltitude && static_cast<float>(side.maxAltitude) < c.fmc.in.adcAltitude)
      v.targetSpeed = side.cruiseHighSpeed;
    else
      v.targetMach = side.cruiseMach;
  } else if (v.speedMode == kCruiseModeEcon) {
    v.econSpeed = speeds.cruiseSpeed;
    v.econMach = speeds.cruiseMach;
    v.targetSpeed = v.econSpeed;
    v.targetMach = v.econMach;
  } else if (v.speedMode == kCruiseModeLongRange) {
    v.mode5Speed = speeds.cruiseMode5Speed;
    v.mode5Mach = speeds.cruiseMode5Mach;
    v.targetSpeed = v.mode5Speed;
    v.targetMach = v.mode5Mach;
  } else if (v.speedMode == kCruiseModeClimbRate || v.speedMode == kCruiseModeClimbAngle) {
    // The climb to a new cruise level flies its own pair, not the selected one.
    v.targetSpeed = v.climbModeSpeed;
    v.targetMach = v.climbModeMach;
  } else if (v.speedMode == kCruiseModeTime) {
    // The cruise flies the time constraint by Mach only.
    v.targetMach = v.timeMach;
    v.targetSpeed = kNoValue;
  } else {
    v.targetSpeed = v.selectedSpeed;
    v.targetMach = v.selectedMach;
  }
  if (phase == kPhaseCruise) v.cruiseAltitudeState = 0;
  // The descent starts with 240 kt below 10000 ft, once: the pilot's
  // entries and DELETE stand after that.
  if (direction == 2 && directionBefore != 2) {
    v.restrictionAltitude = kDescentRestrictionAltitude;
    v.restrictionSpeed = kDescentRestrictionSpeed;
  } else if (direction == 1) {
    const CPAGE11* climb = Climb(c);
    const float climbRestriction = climb ? climb->working.restrictionAltitude : kNoAltitudeF;
    if (c.fmc.in.adcAltitude < climbRestriction) {
      v.restrictionAltitude = kNoAltitudeF;
      v.restrictionSpeed = kNoSpeed;
    }
  }
  if (phase > kPhaseCruise) v.speedMode = kCruiseModeEcon;
  if (v.stepAltitude != kNoAltitude && v.stepAltitude == v.cruiseAltitude &&
      (phase != kPhaseCruise || direction != 0)) {
    v.stepAltitude = kNoAltitude;
    v.stepState = kStepNone;
    ForgetStepPoint(c);
  }
  FollowWorkingCopy(c.fmc, working, active);
  phaseBefore = static_cast<int8_t>(phase);
  directionBefore = direction;
  FmcPerformanceEntries& out = c.fmc.pageValues.perfEntries;
  out.cruisePageMode = active.speedMode;
  const bool selected = active.speedMode == kCruiseModeSelected;
  const float cas = active.selectedSpeed, mach = active.selectedMach;
  out.selectedCas = selected ? cas : kNoValue;
  out.selectedMach = selected ? mach : kNoValue;
}

// --- entries ---

void CPAGE05::EnterCruiseAltitude(const PageContext& c, int) {
  int32_t a;
  std::memcpy(&a, c.cdu.block.entryText, sizeof a);
  AdviseAboveMaxAltitude(c, a);
  CruiseValues& v = working;
  v.cruiseAltitude = a;
  if (v.speedMode != kCruiseModeEcon && v.speedMode != kCruiseModeSelected && v.speedMode != kCruiseModeTime)
    v.speedMode = kCruiseModeEcon;
  if (c.fmc.flightPhase >= kPhaseDescent) v.cruiseAltitudeState = 1;
  if (CPAGE02* perf = PerfInitPage(c)) perf->cruiseAltitude = a;
  if (CPAGE11* climb = Climb(c)) climb->working.cruiseAltitude = a;
  c.fmc.ClearOnEveryCdu(kClimbMsgSelectedAltitude);
  Changed(c, kClimbModCruiseAltitude);
  c.cdu.ClearScratchpad();
}

// ".78" a Mach number, "280" an airspeed.
void CPAGE05::EnterSpeed(const PageContext& c, int) {
  if (CruiseOver(c)) return;
  CruiseValues& v = working;
  float x;
  std::memcpy(&x, c.cdu.block.entryText, sizeof x);
  const bool mach = x < kMachAirspeedThreshold;
  const bool ok =
      v.speedMode != kCruiseModeTime && (mach ? x >= kCruiseLowestMach && x <= kCruiseHighestMach
                                              : x >= kCruiseLowestSpeed && x <= kCruiseHighestSpeed);
  if (!ok) {
    c.cdu.PostFmcMessage(kClimbMsgInvalidEntry);
    return;
  }
  const FmcPageSpeeds limits = c.fmc.performance->PageSpeeds();
  const auto capped = [](float value, float most) {
    return most != kNoValue ? std::min(value, most) : value;
  };
  if (mach) {
    v.selectedMach = capped(x, limits.machLimit);
    v.selectedSpeed = kNoValue;
    Changed(c, kClimbModMach);
  } else {
    v.selectedSpeed = capped(x, limits.airspeedLimit);
    v.selectedMach = kNoValue;
    Changed(c, kClimbModSpeed);
  }
  v.speedMode = kCruiseModeSelected;
  v.targetSpeed = v.selectedSpeed;
  v.targetMach = v.selectedMach;
  c.cdu.ClearScratchpad();
}

// Only while the vertical guidance climbs or descends to its target
// altitude; an entry with a part that cannot be taken is refused whole.
void CPAGE05::EnterRestriction(const PageContext& c, int) {
  if (CruiseOver(c)) return;
  CruiseValues& v = working;
  const uint8_t direction = c.fmc.verticalGuidance->VerticalDirection();
  int32_t a, s;
  std::memcpy(&a, c.cdu.block.entryText, sizeof a);
  std::memcpy(&s, c.cdu.block.entryText + 4, sizeof s);
  const bool speedGiven = s != kCduNoPart, altitudeGiven = a != kCduNoAltitude;
  const bool altitudeOk = !altitudeGiven || (v.cruiseAltitude != kNoAltitude && a < v.cruiseAltitude);
  const bool speedOk = !speedGiven || (static_cast<float>(s) > kMachAirspeedThreshold &&
                                       (v.restrictionAltitude != kNoAltitudeF || altitudeGiven));
  if ((direction != 1 && direction != 2) || (!speedGiven && !altitudeGiven) || !speedOk || !altitudeOk) {
    c.cdu.PostFmcMessage(kClimbMsgInvalidEntry);
    return;
  }
  if (speedGiven) v.restrictionSpeed = s;
  if (altitudeGiven) v.restrictionAltitude = static_cast<float>(a);
  Changed(c, kClimbModRestriction);
  c.cdu.ClearScratchpad();
}

void CPAGE05::DeleteRestriction(const PageContext& c, int) {
  const uint8_t direction = c.fmc.verticalGuidance->VerticalDirection();
  if (CruiseOver(c) || (direction != 1 && direction != 2)) return;
  working.restrictionAltitude = kNoAltitudeF;
  working.restrictionSpeed = kNoSpeed;
  Changed(c, kClimbModRestriction);
  c.cdu.ClearMessage10();
}

void CPAGE05::EnterStep(const PageContext& c, int) {
  if (CruiseOver(c)) return;
  int32_t a;
  std::memcpy(&a, c.cdu.block.entryText, sizeof a);
  // No step once the top of descent is near on the route shown.
  const FlightPlan* plan = Shown(c);
  const float toDescent = plan ? plan->summaryBlock.descDistance : kFplNone1;
  if (working.cruiseAltitude == kNoAltitude || a <= working.cruiseAltitude || a > kCruiseStepHighest ||
      (Present(toDescent) && toDescent < kCruiseStepNearest)) {
    c.cdu.PostFmcMessage(kClimbMsgInvalidEntry);
    return;
  }
  working.stepAltitude = a;
  working.stepState = kStepEntered;
  ForgetStepPoint(c);
  c.cdu.ClearScratchpad();
}

void CPAGE05::DeleteStep(const PageContext& c, int) {
  if (CruiseOver(c)) return;
  working.stepAltitude = kNoAltitude;
  working.stepState = kStepNone;
  ForgetStepPoint(c);
  c.cdu.ClearMessage10();
}

void CPAGE05::ForgetStepPoint(const PageContext& c) {
  c.fmc.planSet.plans[0].summaryBlock.stepDistance = kFplNone1;
}

// "270/45": direction and speed.
void CPAGE05::EnterWind(const PageContext& c, int) {
  if (CruiseOver(c)) return;
  char direction[kTextSize] = {}, speed[kTextSize] = {};
  const char* entry = c.cdu.block.entryText;
  int32_t d, s;
  const bool ok = std::strchr(entry, '/') && c.cdu.SplitSlashEntry(entry, direction, speed) &&
                  ReadDigits(direction, kWindDigits, kCruiseWindDirectionMost, &d) &&
                  ReadDigits(speed, kWindDigits, kCruiseWindSpeedMost, &s);
  if (!ok) {
    c.cdu.PostFmcMessage(kClimbMsgInvalidEntry);
    return;
  }
  working.enteredWind[0] = d;
  working.enteredWind[1] = s;
  working.windState = 1;
  Changed(c, 0);
  c.cdu.ClearScratchpad();
}

void CPAGE05::DeleteWind(const PageContext& c, int) {
  if (CruiseOver(c)) return;
  working.windState = 0;
  Changed(c, 0);
  c.cdu.ClearMessage10();
}

void CPAGE05::LeaveTimeMode(const PageContext& c) {
  if (working.speedMode == kCruiseModeTime) LeaveTimeConstraint(c, Shown(c));
}

void CPAGE05::ShareSideMode(const PageContext& c) {
  if (CPAGE11* climb = Climb(c)) climb->working.sideMode = working.sideMode;
}

// While climbing to a new cruise level 5L and 6L choose the climb's speed
// modes; level, the economy speed and the long-range speed. Each leaves the
// required time and the side mode.
void CPAGE05::SelectClimbMode(const PageContext& c, uint8_t mode) {
  LeaveTimeMode(c);
  const FmcPageSpeeds speeds = c.fmc.performance->PageSpeeds();
  working.climbModeSpeed = speeds.cruiseClimbSpeed;
  working.climbModeMach = kNoValue;
  working.speedMode = mode;
  working.sideMode = kSideOff;
  working.targetSpeed = working.climbModeSpeed;
  working.targetMach = working.climbModeMach;
  Changed(c, kClimbModSpeed | kClimbModMach);
}

void CPAGE05::SelectMode5(const PageContext& c, int) {
  if (CruiseOver(c)) return;
  if (c.fmc.verticalGuidance->VerticalDirection() == 1) {
    SelectClimbMode(c, kCruiseModeClimbAngle);
  } else if (working.speedMode != kCruiseModeLongRange) {
    LeaveTimeMode(c);
    const FmcPageSpeeds speeds = c.fmc.performance->PageSpeeds();
    working.mode5Speed = speeds.cruiseMode5Speed;
    working.mode5Mach = speeds.cruiseMode5Mach;
    working.speedMode = kCruiseModeLongRange;
    working.sideMode = kSideOff;
    working.targetSpeed = working.mode5Speed;
    working.targetMach = working.mode5Mach;
    Changed(c, kClimbModSpeed | kClimbModMach);
  }
  ShareSideMode(c);
}

// 5L (4L while climbing to a new level): the economy speed.
void CPAGE05::SelectEcon(const PageContext& c, int) {
  if (CruiseOver(c)) return;
  if (c.fmc.verticalGuidance->VerticalDirection() == 1) {
    SelectClimbMode(c, kCruiseModeClimbRate);
  } else if (working.speedMode != kCruiseModeEcon) {
    LeaveTimeMode(c);
    working.sideMode = kSideOff;
    TakeEconomy(c);
  }
  ShareSideMode(c);
}

// The economy speed as the cruise's target.
void CPAGE05::TakeEconomy(const PageContext& c) {
  const FmcPageSpeeds speeds = c.fmc.performance->PageSpeeds();
  working.econSpeed = speeds.cruiseSpeed;
  working.econMach = speeds.cruiseMach;
  working.speedMode = kCruiseModeEcon;
  working.targetSpeed = working.econSpeed;
  working.targetMach = working.econMach;
  Changed(c, kClimbModSpeed | kClimbModMach);
}

// 4L: in the side mode the left engine; while climbing to a new level
// without it, the economy speed.
void CPAGE05::SelectLeft(const PageContext& c, int) {
  if (CruiseOver(c)) return;
  CruiseValues& v = working;
  if (v.sideMode != kSideOff) {
    v.sideMode = kSideLeft;
    v.sideMach = c.fmc.performance->SideMode().cruiseMach;
    v.sideSpeed = kNoValue;
    v.modified |= kClimbModSpeed | kClimbModMach;
  } else if (c.fmc.verticalGuidance->VerticalDirection() == 1) {
    TakeEconomy(c);
  }
  ShareSideMode(c);
}

// 4R: in the side mode the right engine.
void CPAGE05::SelectRight(const PageContext& c, int) {
  if (CruiseOver(c)) return;
  CruiseValues& v = working;
  if (v.sideMode != kSideOff) {
    v.sideMode = kSideRight;
    v.sideMach = c.fmc.performance->SideMode().cruiseMach;
    v.sideSpeed = kNoValue;
    v.modified |= kClimbModSpeed | kClimbModMach;
  }
  ShareSideMode(c);
}

// 5R: the side mode, in the air with a cruise altitude.
void CPAGE05::SelectSideMode(const PageContext& c, int) {
  if (CruiseOver(c)) return;
  if (working.cruiseAltitude != kNoAltitude && !c.fmc.onGround && working.sideMode == kSideOff)
    working.sideMode = kSideOffered;
  ShareSideMode(c);
}

void CPAGE05::EraseOrTime(const PageContext& c, int) {
  if (CruiseOver(c)) return;
  if (LeaveSideModeOrErase(c, &working.sideMode)) ShareSideMode(c);
}

// --- drawing ---

void CPAGE05::DrawTitle(const PageContext& c, const FlightPlan* plan) {
  const CruiseValues& v = working;
  const uint8_t direction = c.fmc.verticalGuidance->VerticalDirection();
  const bool cruising = c.fmc.flightPhase == kPhaseCruise;
  char title[kTextSize];
  if (SideChosen(v.sideMode))
    std::snprintf(title, sizeof title, "%s", kTitleSide);
  else if (v.speedMode == kCruiseModeTime)
    std::snprintf(title, sizeof title, "%s", kTitleTime);
  else if (v.speedMode == kCruiseModeClimbRate || v.speedMode == kCruiseModeClimbAngle)
    std::snprintf(title, sizeof title, "%s",
                  v.speedMode == kCruiseModeClimbRate ? kTitleClimbRate : kTitleClimbAngle);
  else if (cruising && (direction == 1 || direction == 2))
    std::snprintf(title, sizeof title, "%s", direction == 1 ? kTitleClimbing : kTitleDescending);
  else if (v.speedMode == kCruiseModeLongRange)
    std::snprintf(title, sizeof title, "%s", kTitleLongRange);
  else if (v.speedMode == kCruiseModeSelected && v.targetMach != kNoValue)
    std::snprintf(title, sizeof title, kTitleMach, MachThousandths(v.targetMach));
  else if (v.speedMode == kCruiseModeSelected && v.targetSpeed != kNoValue)
    std::snprintf(title, sizeof title, kTitleSpeed, static_cast<int>(v.targetSpeed + kRounding));
  else
    std::snprintf(title, sizeof title, "%s", kTitleEcon);
  SetTagText(c.cdu, kCruiseTagTitle, 2, title);
  DrawRouteState(c, plan, v.modified || SideChosen(v.sideMode));
}

// The step state follows the active route's predictions: the step point
// predicted; gone when the top of descent is missing or near.
void CPAGE05::AdvanceStepState(const PageContext& c) {
  const FlightPlan& route = c.fmc.planSet.plans[0];
  const PlanSummaryBlock& s = route.summaryBlock;
  if (working.stepState == kStepEntered && Present(s.stepDistance)) working.stepState = kStepPredicted;
  if (working.stepState == kStepPredicted && route.predictionsValid &&
      (!Present(s.descDistance) || s.descDistance < kCruiseStepNearest))
    working.stepState = kStepNone;
}

// 1R the step altitude; 2R the step point, or the top of descent without a step.
void CPAGE05::DrawStep(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const CruiseValues& v = working;
  const FlightPlan& route = c.fmc.planSet.plans[0];
  const PlanSummaryBlock& s = route.summaryBlock;
  const bool predicted = route.predictionsValid != 0;
  const float toDescent = s.descDistance;
  stepBeyondCruise_ = false;
  if (SideChosen(v.sideMode)) {
    // The maximum altitude with all engines, beside the side mode's own.
    const int32_t most = c.fmc.performance->MaxAltitude();
    cdu.SetTag(kCruiseTagStepLabel, 3, nullptr, 0);
    cdu.SetTag(kCruiseTagStep, 3, &most, sizeof most);
    for (int tag : {kCruiseTagStepPointLabel, kCruiseTagStepPointTime, kCruiseTagStepPointDistance})
      cdu.SetTag(tag, 1, nullptr, 0);
    return;
  }
  AdvanceStepState(c);
  if ((v.stepState == kStepEntered || (v.stepState == kStepPredicted && predicted)) &&
      v.stepAltitude != kNoAltitude) {
    cdu.SetTag(kCruiseTagStepLabel, 2, nullptr, 0);
    cdu.SetTag(kCruiseTagStep, 3, &v.stepAltitude, sizeof v.stepAltitude);
  } else if ((Present(toDescent) && toDescent < kCruiseStepNearest) ||
             (v.stepState == kStepPredicted && predicted)) {
    cdu.SetTag(kCruiseTagStepLabel, 1, nullptr, 0);
    cdu.SetTag(kCruiseTagStep, 1, nullptr, 0);
  } else {
    cdu.SetTag(kCruiseTagStepLabel, 2, nullptr, 0);
    cdu.SetTag(kCruiseTagStep, 2, nullptr, 0);
  }
  for (int tag : {kCruiseTagStepPointLabel, kCruiseTagStepPointTime, kCruiseTagStepPointDistance})
    cdu.SetTag(tag, 1, nullptr, 0);
  const bool inCruise = c.fmc.flightPhase > kPhaseClimb;
  if (v.stepState == kStepPredicted && s.stepEta != -1 && Present(s.stepDistance) && inCruise && predicted &&
      toDescent > kCruiseStepNearest) {
    cdu.SetTag(kCruiseTagStepPointLabel, 2, nullptr, 0);
    if (toDescent < s.stepDistance + kCruiseStepBeforeDescent) {
      cdu.SetTag(kCruiseTagStepPointDistance, 5, nullptr, 0);
      stepBeyondCruise_ = true;
    } else if (static_cast<float>(c.fmc.clock.secondsOfDay) <
               static_cast<float>(s.stepEta) - kCruiseStepNowMargin) {
      SetTagTime(cdu, kCruiseTagStepPointTime, static_cast<float>(s.stepEta));
      const float distance = s.stepDistance;
      cdu.SetTag(kCruiseTagStepPointDistance, 2, &distance, sizeof distance);
    } else {
      cdu.SetTag(kCruiseTagStepPointDistance, 4, nullptr, 0);
    }
  } else if (v.stepState == kStepNone && inCruise && s.descArrival != -1 && Present(toDescent)) {
    cdu.SetTag(kCruiseTagStepPointLabel, 3, nullptr, 0);
    SetTagTime(cdu, kCruiseTagStepPointTime, static_cast<float>(s.descArrival));
    cdu.SetTag(kCruiseTagStepPointDistance, 2, &toDescent, sizeof toDescent);
  }
}

// The destination of the active route and the fuel predicted there.
void CPAGE05::DrawDestination(const PageContext& c, const FlightPlan* plan) {
  SMcdu& cdu = c.cdu;
  if (working.sideMode != kSideOff) {
    cdu.SetTag(kCruiseTagDestLabel, 4, nullptr, 0);
    cdu.SetTag(kCruiseTagDestIdent, 4, nullptr, 0);
    const bool chosen = working.sideMode == kSideLeft && c.fmc.options.programLevel < 100;
    SetTagText(cdu, kCruiseTagDestFuel, chosen ? 3 : 2, kPromptLeft);
    return;
  }
  const FlightPlan& route = c.fmc.planSet.plans[0];
  const PlanSummaryBlock& s = route.summaryBlock;
  const NdbAirport* destination = NdbDatabase.Get(route.destination);
  if (!destination) {
    cdu.SetTag(kCruiseTagDestLabel, 2, nullptr, 0);
    cdu.SetTag(kCruiseTagDestIdent, 1, nullptr, 0);
    cdu.SetTag(kCruiseTagDestFuel, 1, nullptr, 0);
    return;
  }
  char ident[kDestIdentSize] = {};
  TextCopy(ident, TextView(destination->ident));
  cdu.SetTag(kCruiseTagDestLabel, 2, nullptr, 0);
  SetTagText(cdu, kCruiseTagDestIdent, 2, ident);
  if (c.fmc.verticalGuidance->VerticalDirection() == 1) {
    SetTagText(cdu, kCruiseTagDestFuel, 2, kClimbingEcon);
    return;
  }
  float fuel = s.destFuel == kFplNone99999 ? 0.0f : s.destFuel * kCruiseFuelScale;
  if (c.fmc.options.UnitsOption()) {
    // Rounded by the magnitude, so that a negative value keeps its sign.
    const float kg = fuel * kCruiseKgPerLb;
    fuel =
        std::copysign(std::floor((std::fabs(kg) + kCruiseFuelRounding * kCruiseFuelStep) / kCruiseFuelStep) *
                          kCruiseFuelStep,
                      kg);
  }
  const uint8_t step = working.stepState;
  char text[kTextSize];
  if (fuel > 0 && route.predictionsValid) {
    if (plan && plan->status == 2)
      std::snprintf(text, sizeof text, kFuelModified, static_cast<double>(fuel));
    else if (step != kStepNone && (stepBeyondCruise_ || !Present(s.descDistance) || step == kStepEntered))
      std::snprintf(text, sizeof text, "%s", kFuelUnknown);
    else if (step != kStepNone)
      std::snprintf(text, sizeof text, kFuelStep,
                    static_cast<double>(fuel + fuel * c.fmc.predictionReads->StepFuelChange() *
                                                   kCruiseStepChangeScale));
    else
      std::snprintf(text, sizeof text, kFuelPlain, static_cast<double>(fuel));
    SetTagText(cdu, kCruiseTagDestFuel, 4, text);
  } else if (step == kStepPredicted) {
    SetTagText(cdu, kCruiseTagDestFuel, 4, kFuelUnknown);
  } else {
    cdu.SetTag(kCruiseTagDestFuel, 1, nullptr, 0);
  }
}

// 2L: the target speed, one value; while the guidance flies the MCP speed
// that speed, while it flies a holding speed that speed with HOLD.
void CPAGE05::DrawSpeed(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const CruiseValues& v = working;
  const FmcSpeedTarget g = c.fmc.verticalGuidance->SpeedTarget();
  const bool cruising = c.fmc.flightPhase == kPhaseCruise;
  const bool colour = c.fmc.options.LegStateOption();
  cdu.SetTag(kCruiseTagSpeedLabel, 2, nullptr, 0);
  if (g.source == kSourceMcp && g.targetSpeed != 0 && g.targetSpeed != kNoValue && cruising) {
    char text[kTextSize];
    FormatMcpSpeed(g, text, sizeof text);
    SetTagText(cdu, kCruiseTagSpeed, 4, text);
    return;
  }
  if (cruising && g.holdState == kHoldSpeedFlown) {
    cdu.SetTag(kCruiseTagSpeed, 5, nullptr, 0);
    char text[kTextSize];
    std::snprintf(text, sizeof text, kLineSpeed, static_cast<int>(g.targetSpeed));
    cdu.ClearText(kLineSpeedColumn, kLineRow, kLineClearWidth);
    cdu.WriteText(text, kLineSpeedColumn, kLineRow, colour ? 3 : kTextColour, true, !colour);
    cdu.WriteText(kLineHold, kLineWordColumn, kLineRow, kTextColour, true, false);
    return;
  }
  uint8_t speed[11] = {};
  const int32_t s = v.targetSpeed != kNoValue ? static_cast<int32_t>(v.targetSpeed) : kNoSpeed;
  const float m = s != kNoSpeed ? kNoValue : v.targetMach;
  std::memcpy(speed, &s, 4);
  std::memcpy(speed + 4, &m, 4);
  speed[8] = (v.modified & kClimbModSpeed) ? kSubHighlight : kSubPlain;
  speed[9] = (v.modified & kClimbModMach) ? kSubHighlight : kSubPlain;
  // The speed flown in level cruise is highlighted, in the colour presentation by colour.
  const bool flown = cruising && g.holdState == 0;
  const auto mark = [&](uint8_t* sub, uint32_t bit) {
    if ((v.modified & bit) && colour)
      *sub = kSubHighlight;
    else if (flown && !(v.modified & bit))
      *sub = colour ? kSubColour : kSubHighlight;
  };
  if (s != kNoSpeed)
    mark(&speed[8], kClimbModSpeed);
  else if (m != kNoValue)
    mark(&speed[9], kClimbModMach);
  cdu.SetTag(kCruiseTagSpeed, 2, speed, sizeof speed);
}

// 3L: the side mode's N1; in economy or long-range cruise the turbulence
// N1; the restriction while climbing or descending to the target altitude;
// the time error in the required-time mode.
void CPAGE05::DrawRestriction(const PageContext& c, uint8_t direction) {
  SMcdu& cdu = c.cdu;
  const CruiseValues& v = working;
  const FmcThrustLimits t = c.fmc.performance->ThrustLimits();
  char text[kTextSize];
  if (SideChosen(v.sideMode)) {
    cdu.SetTag(kCruiseTagRestrictionLabel, 5, nullptr, 0);
    if (FormatSideN1(c, text, sizeof text))
      SetTagText(cdu, kCruiseTagRestriction, 4, text);
    else
      cdu.SetTag(kCruiseTagRestriction, 1, nullptr, 0);
    return;
  }
  const bool level = direction != 1 && direction != 2;
  const bool plainTitle = v.speedMode == kCruiseModeEcon || v.speedMode == kCruiseModeLongRange;
  if (level && plainTitle && c.fmc.flightPhase == kPhaseCruise) {
    const float* pair = t.Pair(kTurbulenceRating);
    if (pair[0] == kNoValue || pair[1] == kNoValue) {
      // No turbulence N1 from the performance computations: the line stays empty.
      cdu.SetTag(kCruiseTagRestrictionLabel, 1, nullptr, 0);
      cdu.SetTag(kCruiseTagRestriction, 1, nullptr, 0);
    } else {
      std::snprintf(text, sizeof text, kTurbulenceForm, static_cast<double>(pair[0]),
                    static_cast<double>(pair[1]));
      cdu.SetTag(kCruiseTagRestrictionLabel, 4, nullptr, 0);
      SetTagText(cdu, kCruiseTagRestriction, 5, text);
    }
    return;
  }
  if (!level) {
    cdu.SetTag(kCruiseTagRestrictionLabel, 2, nullptr, 0);
    if (v.restrictionAltitude == kNoAltitudeF) {
      cdu.SetTag(kCruiseTagRestriction, 2, nullptr, 0);
    } else {
      uint8_t record[16] = {};
      const int32_t altitude = static_cast<int32_t>(v.restrictionAltitude), none = kNoAltitude;
      const float limit = v.restrictionSpeed != kNoSpeed ? static_cast<float>(v.restrictionSpeed) : kNoValue;
      std::memcpy(record, &altitude, 4);
      std::memcpy(record + 4, &limit, 4);
      record[9] = 1;
      record[10] = record[11] = (v.modified & kClimbModRestriction) ? kSubHighlight : kSubPlain;
      std::memcpy(record + 12, &none, 4);
      cdu.SetTag(kCruiseTagRestriction, 3, record, sizeof record);
    }
  } else if (v.speedMode == kCruiseModeTime) {
    FormatTimeError(c.fmc.predictionReads->TimeError(), text, sizeof text);
    cdu.SetTag(kCruiseTagRestrictionLabel, 3, nullptr, 0);
    SetTagText(cdu, kCruiseTagRestriction, 4, text);
  } else {
    cdu.SetTag(kCruiseTagRestrictionLabel, 1, nullptr, 0);
    cdu.SetTag(kCruiseTagRestriction, 1, nullptr, 0);
  }
}

// The altitude advisory and the maximum altitude; in the side mode the
// side mode's maximum altitude instead.
void CPAGE05::DrawAltitudes(const PageContext& c, uint8_t direction) {
  SMcdu& cdu = c.cdu;
  const uint8_t side = working.sideMode;
  if (side != kSideOff) {
    const int32_t most = c.fmc.performance->SideMode().maxAltitude;
    cdu.SetTag(kCruiseTagSideAltitudeLabel, 3, nullptr, 0);
    if (most == kNoAltitude)
      cdu.SetTag(kCruiseTagSideAltitude, 1, nullptr, 0);
    else
      cdu.SetTag(kCruiseTagSideAltitude, 3, &most, sizeof most);
  } else {
    cdu.SetTag(kCruiseTagSideAltitudeLabel, 1, nullptr, 0);
    cdu.SetTag(kCruiseTagSideAltitude, 1, nullptr, 0);
  }
  if (SideChosen(side) || direction == 1) {
    for (int tag : {kCruiseTagAdvisoryLabel, kCruiseTagAdvisory, kCruiseTagMaxAltitude})
      cdu.SetTag(tag, 1, nullptr, 0);
    return;
  }
  const int32_t advisory = c.fmc.performance->AltitudeAdvisory();
  const int variant = advisory != kNoAltitude ? 2 : 1;
  cdu.SetTag(kCruiseTagAdvisoryLabel, variant, nullptr, 0);
  cdu.SetTag(kCruiseTagAdvisory, variant, &advisory, sizeof advisory);
  const int32_t most = c.fmc.performance->MaxAltitude();
  if (most == kNoAltitude) {
    cdu.SetTag(kCruiseTagMaxAltitude, 1, nullptr, 0);
  } else {
    char text[kTextSize];
    std::snprintf(text, sizeof text, kMaxAltitudeForm,
                  static_cast<int>(static_cast<float>(most) * kCruiseMaxAltitudeScale));
    SetTagText(cdu, kCruiseTagMaxAltitude, 2, text);
  }
}

// 4R: in the side mode the right engine; else, once the step point is
// predicted, the fuel the step saves (or costs).
void CPAGE05::DrawStepChange(const PageContext& c, const FlightPlan* plan, uint8_t direction) {
  SMcdu& cdu = c.cdu;
  const CruiseValues& v = working;
  if (v.sideMode != kSideOff) {
    cdu.SetTag(kCruiseTagStepChangeLabel, 4, nullptr, 0);
    cdu.SetTag(kCruiseTagStepChangeState, 1, nullptr, 0);
    const bool chosen = v.sideMode == kSideRight && c.fmc.options.programLevel < 100;
    SetTagText(cdu, kCruiseTagStepChange, chosen ? 3 : 2, kPromptRight);
    return;
  }
  const FlightPlan& route = c.fmc.planSet.plans[0];
  if (v.stepState == kStepPredicted && direction != 1 && !stepBeyondCruise_ &&
      v.stepAltitude != kNoAltitude && route.predictionsValid) {
    const float change = c.fmc.predictionReads->StepFuelChange();
    cdu.SetTag(kCruiseTagStepChangeLabel, change < 0 ? 3 : 2, nullptr, 0);
    char text[kTextSize];
    std::snprintf(text, sizeof text, kStepChangeForm, static_cast<double>(std::fabs(change)));
    SetTagText(cdu, kCruiseTagStepChange, 2, text);
    cdu.SetTag(kCruiseTagStepChangeState, plan && plan->status == 2 ? 3 : 2, nullptr, 0);
    return;
  }
  for (int tag : {kCruiseTagStepChangeLabel, kCruiseTagStepChange, kCruiseTagStepChangeState})
    cdu.SetTag(tag, 1, nullptr, 0);
}

// 3R: the entered wind, else the measured one; in the side mode above its
// maximum altitude the side mode's value instead.
void CPAGE05::DrawWind(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const CruiseValues& v = working;
  if (SideChosen(v.sideMode)) {
    const FmcSideModeValues side = c.fmc.performance->SideMode();
    if (side.maxAltitude != kNoAltitude && static_cast<float>(side.maxAltitude) < c.fmc.in.adcAltitude) {
      cdu.SetTag(kCruiseTagWindLabel, 4, nullptr, 0);
      if (side.highValue == kNoAltitude)
        cdu.SetTag(kCruiseTagWind, 1, nullptr, 0);
      else
        cdu.SetTag(kCruiseTagWind, 4, &side.highValue, sizeof side.highValue);
    } else {
      cdu.SetTag(kCruiseTagWindLabel, 0, nullptr, 0);
      cdu.SetTag(kCruiseTagWind, 1, nullptr, 0);
    }
    return;
  }
  int32_t wind[2] = {v.enteredWind[0], v.enteredWind[1]};
  bool shown = v.windState == 1;
  int label = 3;
  if (!shown) {
    // The measured wind, while the inertial unit gives both values.
    const float direction = c.fmc.in.iruWindDirection, speed = c.fmc.in.iruWindSpeed;
    const auto present = [](float x) {
      return std::find(std::begin(kCruiseWindNone), std::end(kCruiseWindNone), x) ==
             std::end(kCruiseWindNone);
    };
    shown = present(direction) && present(speed);
    wind[0] = static_cast<int32_t>(direction), wind[1] = static_cast<int32_t>(speed);
    label = 2;
  }
  cdu.SetTag(kCruiseTagWindLabel, label, nullptr, 0);
  if (shown) {
    uint8_t data[10];
    std::memcpy(data, &wind[0], 4);
    std::memcpy(data + 4, &wind[1], 4);
    data[8] = data[9] = 1;
    cdu.SetTag(kCruiseTagWind, 3, data, sizeof data);
  } else {
    cdu.SetTag(kCruiseTagWind, 2, nullptr, 0);
  }
}

void CPAGE05::Draw(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const CruiseValues& v = working;
  const FlightPlan* plan = Shown(c);
  DrawFlightPhasePageNumber(c, kCruiseTagNextPage);
  if (CruiseOver(c)) {
    DrawPhaseOver(c, kCruiseTagTitle, kCruiseTagCruiseAltitude,
                  {kCruiseTagSpeedLabel,          kCruiseTagSpeed,         kCruiseTagRestrictionLabel,
                   kCruiseTagRestriction,         kCruiseTagStepLabel,     kCruiseTagStep,
                   kCruiseTagWindLabel,           kCruiseTagWind,          kCruiseTagMaxAltitude,
                   kCruiseTagEconPrompt,          kCruiseTagMode5Prompt,   kCruiseTagErasePrompt,
                   kCruiseTagStepPointLabel,      kCruiseTagStepPointTime, kCruiseTagStepPointDistance,
                   kCruiseTagDestLabel,           kCruiseTagDestIdent,     kCruiseTagDestFuel,
                   kCruiseTagCruiseAltitudeLabel, kCruiseTagAdvisoryLabel, kCruiseTagAdvisory,
                   kCruiseTagStepChangeLabel,     kCruiseTagStepChange,    kCruiseTagStepChangeState,
                   kCruiseTagSideAltitudeLabel,   kCruiseTagSideAltitude,  kCruiseTagSidePrompt});
    return;
  }
  const uint8_t direction = c.fmc.verticalGuidance->VerticalDirection();
  // Only the cruise altitude held level is the one the guidance flies.
  const bool flown =
      c.fmc.verticalGuidance->SpeedTarget().altitudeFromConstraint != 1 && c.fmc.flightPhase == kPhaseCruise;
  DrawCruiseAltitude(c, kCruiseTagCruiseAltitude, v.cruiseAltitude, v.modified & kClimbModCruiseAltitude,
                     flown);
  cdu.SetTag(kCruiseTagCruiseAltitudeLabel, v.sideMode != kSideOff ? 4 : direction == 1 ? 3 : 2, nullptr, 0);
  DrawTitle(c, plan);
  cdu.SetTag(kCruiseTagErasePrompt, (plan && plan->status == 2) || v.sideMode != kSideOff ? 2 : 3, nullptr,
             0);
  cdu.SetTag(kCruiseTagSidePrompt,
             c.fmc.onGround           ? 1
             : direction == 2         ? 3
             : v.sideMode == kSideOff ? 2
                                      : 1,
             nullptr, 0);
  DrawAltitudes(c, direction);
  DrawWind(c);
  DrawStep(c);
  DrawDestination(c, plan);
  DrawStepChange(c, plan, direction);
  if (c.fmc.flightPhase < kPhaseDescent && !PerfInitComplete(c) && v.cruiseAltitudeState == 0) {
    cdu.SetTag(kCruiseTagSpeedLabel, 2, nullptr, 0);
    cdu.SetTag(kCruiseTagSpeed, 1, nullptr, 0);
    cdu.SetTag(kCruiseTagRestrictionLabel, 1, nullptr, 0);
    cdu.SetTag(kCruiseTagRestriction, 1, nullptr, 0);
    cdu.SetTag(kCruiseTagEconPrompt, 1, nullptr, 0);
    cdu.SetTag(kCruiseTagMode5Prompt, 2, nullptr, 0);
    for (int tag : {kCruiseTagStepPointLabel, kCruiseTagStepPointTime, kCruiseTagStepPointDistance,
                    kCruiseTagAdvisoryLabel, kCruiseTagAdvisory, kCruiseTagMaxAltitude,
                    kCruiseTagStepChangeLabel, kCruiseTagStepChange, kCruiseTagStepChangeState,
                    kCruiseTagSideAltitudeLabel, kCruiseTagSideAltitude})
      cdu.SetTag(tag, 1, nullptr, 0);
    return;
  }
  DrawSpeed(c);
  DrawRestriction(c, direction);
  // 5L and 6L: the climb's modes while climbing to a new level, else the
  // economy and long-range speeds.
  if (direction == 1) {
    cdu.SetTag(kCruiseTagEconPrompt, 3, nullptr, 0);
    cdu.SetTag(kCruiseTagMode5Prompt, v.speedMode == kCruiseModeClimbRate ? 4 : 3, nullptr, 0);
  } else {
    cdu.SetTag(kCruiseTagEconPrompt, v.speedMode == kCruiseModeEcon ? 1 : 2, nullptr, 0);
    cdu.SetTag(kCruiseTagMode5Prompt, v.speedMode == kCruiseModeLongRange ? 1 : 2, nullptr, 0);
  }
}
