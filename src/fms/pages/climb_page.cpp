// Page 11, the climb: entries, DELETE, the speed modes, EXEC and erase of
// the two sets and the per-frame follow-up (climb_draw.cpp draws it).
#include "fms/pages/climb_page.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "fms/cdu/cdu_markers.h"
#include "fms/csfmfmc.h"
#include "fms/page_constants.h"
#include "fms/page_ids.h"
#include "fms/pages/cruise_page.h"
#include "fms/pages/flight_phase_pages.h"
#include "fms/pages/perf_init_page.h"
#include "fms/pages/time_constraint.h"
#include "fms/pages/working_copy.h"

namespace {

// Folds the difference onto the shorter way round, so the result lies between 0 and 180 degrees.
// Courses 350 and 10 differ by 340, which becomes 20.
float CourseDifference(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

}  // namespace

// --- line keys ---

using Climb = CPAGE11;
// The entries are positional: 1L to 6L, then 1R to 6R. The two empty ones hold the places of 2R
// and 3R; dropping one would move every later handler to the wrong key.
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
  // Both sets get the same defaults, so no edit is pending afterwards. phaseBefore and
  // lastSelectedAltitude keep their values.
  working = ClimbValues{};
  active = working;
}

// Writes both sets and sets no modified bits, so an altitude handed in this way does not appear as
// an edit waiting for EXEC.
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

// Looks in the shown route for the counterpart of a leg that may belong to another route, so it
// compares fix and inbound course, not leg pointers. The course tells apart two passes over the
// same fix. The search starts behind the head, and only a leg with altState 1 qualifies. Returns
// null when nothing matches.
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

// Locks most line keys from cruise onwards. EnterCruiseAltitude stays open: in cruise or later it
// sets the state to 1, which unlocks the others, and PerFrame puts it back to 0 during a climb.
bool CPAGE11::ClimbOver(const PageContext& c) const {
  return c.fmc.flightPhase >= kPhaseCruise && working.cruiseAltitudeState == 0;
}

void CPAGE11::ShownRestriction(const ClimbValues& v, int32_t* altitude, float* speed) {
  ShownSpeedPair(v.limitAltitude, v.limitSpeed, v.restrictionAltitude, v.restrictionSpeed, altitude, speed);
}

// Turns the speed last computed for the required time into a selected speed, so the target does
// not jump when the time mode ends. Does nothing in the other modes.
void CPAGE11::ClearLegTarget() {
  if (working.speedMode != kClimbModeTime) return;
  working.selectedSpeed = working.timeSpeed;
  working.selectedMach = working.timeMach;
  working.modified |= kClimbModSpeed | kClimbModMach;
  // A restriction faster than the new speed no longer restricts anything: 250 is dropped against a
  // selected 240, but kept against 250 or more.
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
      // The perf page's altitude overwrites the working one on each idle event, which is why
      // EnterCruiseAltitude also writes to that page.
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

// Refreshes the working set from the guidance and performance values, then lets the active set
// follow. The target comes from the first source that applies: MCP speed, side mode, then the
// speed mode.
void CPAGE11::PerFrame(const PageContext& c) {
  ClimbValues& v = working;
  KeepSelectedAltitudeUnlessShown(c, kClimbPage, &lastSelectedAltitude);
  const FmcPageSpeeds speeds = c.fmc.performance->PageSpeeds();
  const int phase = c.fmc.flightPhase;
  // Computed even while the MCP or side mode supplies the target, so that ClearLegTarget finds a
  // current speed to take over.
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
  // The restriction ends once the aircraft is above it: one at 6000 still stands at exactly 6000
  // and goes at 6001.
  if (v.restrictionAltitude != kNoAltitudeF && altitude > v.restrictionAltitude) {
    v.restrictionAltitude = kNoAltitudeF;
    v.restrictionSpeed = kNoSpeed;
  }
  // The limit is removed in cruise or once passed in the climb. The default returns after cruise,
  // or when the phase falls back from cruise or later to an earlier one. In an ordinary climb
  // below the limit neither branch runs, so an entered or deleted limit stays as the crew left it.
  if (phase == kPhaseCruise ||
      (phase < kPhaseCruise && v.limitAltitude != kNoAltitudeF && altitude > v.limitAltitude)) {
    v.limitAltitude = kNoAltitudeF;
    v.limitSpeed = kNoSpeed;
  } else if (phase > kPhaseCruise || (phase < kPhaseCruise && phaseBefore > kPhaseClimb)) {
    v.limitAltitude = kClimbLimitAltitude;
    v.limitSpeed = kClimbLimitSpeed;
  }
  // Comes after the target was chosen, so on the first frame past the climb the target still
  // follows the old mode, and economy takes effect on the next.
  if (phase > kPhaseClimb) v.speedMode = kClimbModeEcon;
  FollowWorkingCopy(c.fmc, working, active);
  // Must stay behind the limit handling above, which compares this frame's phase with the previous
  // one.
  phaseBefore = static_cast<int8_t>(phase);
  // Taken from the active set, so a mode that exists only in the working set is not reported here.
  c.fmc.pageValues.perfEntries.climbPhaseByte = active.speedMode;
}

// --- entries ---

void CPAGE11::EnterCruiseAltitude(const PageContext& c, int) {
  int32_t a;
  // The entry arrives already converted: the first four bytes of the text buffer hold a binary
  // integer, not digits.
  std::memcpy(&a, c.cdu.block.entryText, sizeof a);
  AdviseAboveMaxAltitude(c, a);
  ClimbValues& v = working;
  v.cruiseAltitude = a;
  // A restriction above the new cruise altitude could never be reached. With cruise at 5000 one at
  // 6000 is dropped, while one at exactly 5000 stays.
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
  // Up to the end of the climb the required time dictates the speed, so a typed one is refused
  // until another mode is chosen.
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
  // A limit that is not available leaves the entry as typed; otherwise 360 against a limit of 340
  // becomes 340.
  const auto capped = [](float x, float most) { return most != kNoValue ? std::min(x, most) : x; };
  uint32_t bits = 0;
  if (s != kNoSpeed) {
    v.selectedSpeed = capped(static_cast<float>(s), limits.airspeedLimit);
    // A speed entered alone keeps the Mach number now shown: "280" over a target of .78 selects
    // 280/.78, and only the speed bit is marked.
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
  // Set at once, so a redraw before the next PerFrame already shows the entry.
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
  // The altitude comes first in the buffer and the speed second, although the crew types them the
  // other way round.
  std::memcpy(&a, c.cdu.block.entryText, sizeof a);
  std::memcpy(&s, c.cdu.block.entryText + 4, sizeof s);
  const bool speedGiven = s != kCduNoPart, altitudeGiven = a != kCduNoAltitude;
  const bool speedOk = !speedGiven || static_cast<float>(s) > kMachAirspeedThreshold;
  // The altitude must lie strictly below cruise: with cruise at 10000, an entry of 10000 is
  // refused. Without a cruise altitude any altitude passes.
  const bool altitudeOk = !altitudeGiven || v.cruiseAltitude == kNoAltitude || a < v.cruiseAltitude;
  if ((!speedGiven && !altitudeGiven) || !speedOk || !altitudeOk) {
    c.cdu.PostFmcMessage(kClimbMsgInvalidEntry);
    return;
  }
  // Decided once, before anything is written, so both parts go to the same pair. A part not given
  // keeps its old value: 8000 alone turns 250/10000 into 250/8000.
  const bool limitInUse = v.limitSpeed != kNoSpeed && v.limitAltitude != kNoAltitudeF;
  if (speedGiven) (limitInUse ? v.limitSpeed : v.restrictionSpeed) = s;
  if (altitudeGiven) (limitInUse ? v.limitAltitude : v.restrictionAltitude) = static_cast<float>(a);
  Changed(c, limitInUse ? kClimbModLimit : kClimbModRestriction);
  c.cdu.ClearScratchpad();
}

// Clears both pairs, whichever is in use; otherwise removing the limit would bring a stored
// restriction into its place.
void CPAGE11::DeleteLimit(const PageContext& c, int) {
  if (ClimbOver(c)) return;
  ClimbValues& v = working;
  v.restrictionAltitude = v.limitAltitude = kNoAltitudeF;
  v.restrictionSpeed = v.limitSpeed = kNoSpeed;
  Changed(c, kClimbModLimit);
  c.cdu.ClearMessage10();
}

// Call this before changing speedMode, because it acts only while the time mode is still set.
void CPAGE11::LeaveTimeMode(const PageContext& c) {
  if (working.speedMode == kClimbModeTime) LeaveTimeConstraint(c, Shown(c));
}

// The cruise page's copy wins when that page exists. A handler that changes the local side mode
// therefore has to call ShareSideMode, or PerFrame goes on using the old value.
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
  // With the side mode on, the key only picks the engine and leaves speedMode alone.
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
  // PerFrame tests the side mode before the speed mode, so leaving it on could hide the mode just
  // selected.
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
    // Must be off before the call, since SelectEcon would otherwise take its side-mode branch and
    // choose the left engine. SelectEcon also shares the new state, hence the early return.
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
  // The guidance leg serves only as a pattern; the edit goes to its match in the shown route. From
  // cruise onwards, or without a fix, there is nothing to delete.
  FlightPlanLeg* leg =
      c.fmc.flightPhase < kPhaseCruise && vnav && mgr.FixOf(vnav) ? FindMatchingLeg(c, vnav) : nullptr;
  if (leg) {
    // The speed is cleared only if it was entered too. The altitude check below holds for any leg
    // found, as FindMatchingLeg requires altState 1.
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
      // Marks the plan as changed and records which route was edited, so the leg change is tied to
      // the working set.
      plan->changeWord4 = kChanged;
      working.editedRoute = static_cast<uint8_t>(c.state.routeIndex);
    }
  }
  c.cdu.ClearMessage10();
}

void CPAGE11::EraseOrTime(const PageContext& c, int) {
  if (ClimbOver(c)) return;
  // The helper may change the side mode through the pointer; its result tells whether the cruise
  // page needs the new value.
  if (LeaveSideModeOrErase(c, &working.sideMode)) ShareSideMode(c);
}
