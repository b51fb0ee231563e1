// Page 5, the cruise: entries, DELETE, the speed modes, EXEC and erase of
// the two sets and the per-frame follow-up (cruise_draw.cpp draws it).
#include "fms/pages/cruise_page.h"

#include <algorithm>
#include <cstring>

#include "fms/cdu/cdu_markers.h"
#include "fms/csfmfmc.h"
#include "fms/page_constants.h"
#include "fms/page_ids.h"
#include "fms/pages/digit_entry.h"
#include "fms/pages/flight_phase_pages.h"
#include "fms/pages/perf_init_page.h"
#include "fms/pages/time_constraint.h"
#include "fms/pages/working_copy.h"

namespace {

// Handles the cruise page's events over two sets of values, working and active. Line keys reach
// their handlers through kLineKeys; a handler checks the entry, writes the working set and shares
// some values with the climb and performance pages. EXEC and erase then settle the two sets
// against each other. PerFrame derives the target speed from the speed mode, keeps the restriction
// and the step altitude in line with the flight, and publishes the active set's mode and selected
// speed. It also stores the phase and vertical direction, against which the next frame and the
// idle event look for changes.
constexpr int kTextSize = 25;
constexpr int kPhaseLevelCruiseBefore = 5;  // below it the cruise altitude follows the FMC's

CPAGE11* Climb(const PageContext& c) { return c.fmc.pageManager.Find<CPAGE11>(); }

bool Present(float distance) { return distance != kFplNone1; }

// Each part of a wind entry: up to this many digits.
constexpr size_t kWindDigits = 3;

}  // namespace

// --- line keys ---

using Cruise = CPAGE05;
// The six left keys come first, then the six right ones. 2R stays as an empty place so that the
// keys after it keep their positions.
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
  // Both sets end up equal, with no modified bits pending. The wind is carried over from the
  // performance page, but windState stays 0, so it does not count as entered here.
  working = CruiseValues{};
  if (const CPAGE02* perf = PerfInitPage(c)) {
    working.enteredWind[0] = perf->cruiseWind[0];
    working.enteredWind[1] = perf->cruiseWind[1];
  }
  active = working;
}

// Writes both sets and leaves the modified bits alone, so the altitude is in the active set
// without an EXEC.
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

// Closes most of the line keys from the descent on. A cruise altitude entered then sets the state
// to 1 and opens them again: phase 7 with state 0 is over, phase 7 with state 1 is not.
bool CPAGE05::CruiseOver(const PageContext& c) const {
  return c.fmc.flightPhase >= kPhaseDescent && working.cruiseAltitudeState == 0;
}

// Turns the time mode into the selected mode at the speed last computed for the time constraint,
// so the target does not jump. The bit is set directly because there is no page context here to
// pass to Changed.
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

// The order matters: the target speed first, then restriction and step, then the working copy's
// follow-up, and last the values published from the active set. The MCP speed goes before the side
// mode, and the side mode before the speed mode.
void CPAGE05::PerFrame(const PageContext& c) {
  CruiseValues& v = working;
  const int phase = c.fmc.flightPhase;
  const uint8_t direction = c.fmc.verticalGuidance->VerticalDirection();
  KeepSelectedAltitudeUnlessShown(c, kCruisePage, &lastSelectedAltitude);
  // Tests the phase of the previous frame, so the altitude is copied one last time in the first
  // frame of phase 5.
  if (phaseBefore < kPhaseLevelCruiseBefore)
    if (const CPAGE02* perf = PerfInitPage(c)) v.cruiseAltitude = perf->cruiseAltitude;
  const FmcPageSpeeds speeds = c.fmc.performance->PageSpeeds();
  const FmcSpeedTarget g = c.fmc.verticalGuidance->SpeedTarget();
  // Computed even when the MCP or the side mode decides the target below, so that ClearLegTarget
  // finds a current pair.
  if (v.speedMode == kCruiseModeTime) {
    const TimeSpeed s = TimeConstraintSpeed(c, Shown(c), speeds.cruiseSpeed, speeds.cruiseMach);
    v.timeSpeed = s.speed;
    v.timeMach = s.mach;
  }
  if (phase == kPhaseCruise && g.source == kSourceMcp && g.limitSpeed != kNoValue) {
    // The guidance flies the MCP speed: the page shows it.
    const bool mach = g.mcpMachSelected || g.targetSpeed < kMachAirspeedThreshold;
    // One of the pair is always cleared, so the page never holds an airspeed and a Mach number as
    // targets together.
    v.targetSpeed = mach ? kNoValue : g.targetSpeed;
    v.targetMach = mach ? g.targetMach : kNoValue;
  } else if (SideChosen(v.sideMode)) {
    const FmcSideModeValues side = c.fmc.performance->SideMode();
    // Both are cleared first because each branch below sets just one. In level flight with a
    // maximum altitude of 25000 ft, an aircraft at 25200 ft gets the high speed and one at 24900
    // ft the Mach number.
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
    // Read anew in each frame, so the target follows the performance calculation for as long as
    // this mode stands.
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
  // Back in the cruise, an altitude entered during the descent has done its work. With the state
  // at 0 the next descent closes the keys again.
  if (phase == kPhaseCruise) v.cruiseAltitudeState = 0;
  // The descent starts with 240 kt below 10000 ft, once: the pilot's
  // entries and DELETE stand after that.
  if (direction == 2 && directionBefore != 2) {
    v.restrictionAltitude = kDescentRestrictionAltitude;
    v.restrictionSpeed = kDescentRestrictionSpeed;
  } else if (direction == 1) {
    // Without a climb page the limit is the "none" altitude, far below any flight, so nothing is
    // cleared. With a climb restriction at 10000 ft, the cruise restriction is cleared in each
    // climbing frame at 8000 ft and stays at 12000 ft.
    const CPAGE11* climb = Climb(c);
    const float climbRestriction = climb ? climb->working.restrictionAltitude : kNoAltitudeF;
    if (c.fmc.in.adcAltitude < climbRestriction) {
      v.restrictionAltitude = kNoAltitudeF;
      v.restrictionSpeed = kNoSpeed;
    }
  }
  // Comes after the target was chosen, so the economy speed becomes the target from the next
  // frame.
  if (phase > kPhaseCruise) v.speedMode = kCruiseModeEcon;
  // A step equal to the cruise altitude is kept in level cruise and dropped once the aircraft
  // moves towards it. With a step to 39000 ft, entering 39000 as cruise altitude removes the step
  // when the climb begins.
  if (v.stepAltitude != kNoAltitude && v.stepAltitude == v.cruiseAltitude &&
      (phase != kPhaseCruise || direction != 0)) {
    v.stepAltitude = kNoAltitude;
    v.stepState = kStepNone;
    ForgetStepPoint(c);
  }
  // Stands after the changes to the working set and before the active set is read below.
  FollowWorkingCopy(c.fmc, working, active);
  // Stored this late because the restriction code above and the idle event's test for the end of
  // the cruise compare with the previous frame.
  phaseBefore = static_cast<int8_t>(phase);
  directionBefore = direction;
  FmcPerformanceEntries& out = c.fmc.pageValues.perfEntries;
  out.cruisePageMode = active.speedMode;
  // Taken from the active set, so a speed still waiting for EXEC is not published. In the other
  // modes both selected values go out as kNoValue.
  const bool selected = active.speedMode == kCruiseModeSelected;
  const float cas = active.selectedSpeed, mach = active.selectedMach;
  out.selectedCas = selected ? cas : kNoValue;
  out.selectedMach = selected ? mach : kNoValue;
}

// --- entries ---

void CPAGE05::EnterCruiseAltitude(const PageContext& c, int) {
  int32_t a;
  // The entry block holds the altitude as a binary integer here, not as digits; memcpy reads it
  // whatever the alignment of the text buffer.
  std::memcpy(&a, c.cdu.block.entryText, sizeof a);
  AdviseAboveMaxAltitude(c, a);
  CruiseValues& v = working;
  v.cruiseAltitude = a;
  // Long range and the two climb modes do not outlive a new cruise altitude: mode 7 falls back to
  // 2, while 3 and 8 stay.
  if (v.speedMode != kCruiseModeEcon && v.speedMode != kCruiseModeSelected && v.speedMode != kCruiseModeTime)
    v.speedMode = kCruiseModeEcon;
  if (c.fmc.flightPhase >= kPhaseDescent) v.cruiseAltitudeState = 1;
  // The performance page must have it too, or PerFrame would copy the old altitude back before the
  // cruise.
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
  // A Mach number must lie in .40 to .99 and an airspeed in 100 to 399 kt, so .78 and 280 pass
  // while .35 and 420 are refused. In the time mode any entry is refused, since the constraint
  // sets the speed.
  const bool ok =
      v.speedMode != kCruiseModeTime && (mach ? x >= kCruiseLowestMach && x <= kCruiseHighestMach
                                              : x >= kCruiseLowestSpeed && x <= kCruiseHighestSpeed);
  if (!ok) {
    c.cdu.PostFmcMessage(kClimbMsgInvalidEntry);
    return;
  }
  const FmcPageSpeeds limits = c.fmc.performance->PageSpeeds();
  // An entry over the limit is lowered, not refused: 350 against a limit of 340 becomes 340. A
  // missing limit must be tested first, as its marker is not a speed to compare with.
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
  // Set at once so that the target is right before the next frame; PerFrame decides it again from
  // then on.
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
  // The two parts lie side by side as binary integers, the altitude in the first four bytes and
  // the speed in the next four.
  std::memcpy(&s, c.cdu.block.entryText + 4, sizeof s);
  const bool speedGiven = s != kCduNoPart, altitudeGiven = a != kCduNoAltitude;
  // An altitude must lie below a known cruise altitude: with 35000 ft set, 10000 passes and 36000
  // does not. A speed alone needs a restriction altitude that already stands.
  const bool altitudeOk = !altitudeGiven || (v.cruiseAltitude != kNoAltitude && a < v.cruiseAltitude);
  const bool speedOk = !speedGiven || (static_cast<float>(s) > kMachAirspeedThreshold &&
                                       (v.restrictionAltitude != kNoAltitudeF || altitudeGiven));
  if ((direction != 1 && direction != 2) || (!speedGiven && !altitudeGiven) || !speedOk || !altitudeOk) {
    c.cdu.PostFmcMessage(kClimbMsgInvalidEntry);
    return;
  }
  // A part left out keeps its earlier value, so a speed alone changes the speed at the standing
  // altitude.
  if (speedGiven) v.restrictionSpeed = s;
  if (altitudeGiven) v.restrictionAltitude = static_cast<float>(a);
  Changed(c, kClimbModRestriction);
  c.cdu.ClearScratchpad();
}

// Clears altitude and speed together. Outside a climb or descent the key does nothing and posts no
// message, unlike an entry.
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
  // The step must go up from the cruise altitude and not beyond 41000 ft. From 35000 ft, 37000 is
  // taken, 35000 and 43000 are refused, and so is 37000 with the top of descent 80 NM away. An
  // unknown distance does not block the entry.
  if (working.cruiseAltitude == kNoAltitude || a <= working.cruiseAltitude || a > kCruiseStepHighest ||
      (Present(toDescent) && toDescent < kCruiseStepNearest)) {
    c.cdu.PostFmcMessage(kClimbMsgInvalidEntry);
    return;
  }
  working.stepAltitude = a;
  working.stepState = kStepEntered;
  // The old point belonged to the previous step altitude and must not be shown for the new one.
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
  // Writes to plan 0 whichever route the page shows.
  c.fmc.planSet.plans[0].summaryBlock.stepDistance = kFplNone1;
}

// "270/45": direction and speed.
void CPAGE05::EnterWind(const PageContext& c, int) {
  if (CruiseOver(c)) return;
  char direction[kTextSize] = {}, speed[kTextSize] = {};
  const char* entry = c.cdu.block.entryText;
  int32_t d, s;
  // The slash is tested before the split, and d and s are used only after the whole chain has
  // passed. "270/45" gives 270 and 45; "361/45" and "270/260" are over their limits and refused.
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

// Withdraws the wind by its state alone; the entered numbers stay in the working set.
void CPAGE05::DeleteWind(const PageContext& c, int) {
  if (CruiseOver(c)) return;
  working.windState = 0;
  Changed(c, 0);
  c.cdu.ClearMessage10();
}

// Must run before the new speed mode is written, because it tests the old one.
void CPAGE05::LeaveTimeMode(const PageContext& c) {
  if (working.speedMode == kCruiseModeTime) LeaveTimeConstraint(c, Shown(c));
}

// The handlers for 4L to 6L, 4R and 5R end with this even if nothing changed, which keeps the
// climb page's working set equal.
void CPAGE05::ShareSideMode(const PageContext& c) {
  if (CPAGE11* climb = Climb(c)) climb->working.sideMode = working.sideMode;
}

// While climbing to a new cruise level 5L and 6L choose the climb's speed
// modes; level, the economy speed and the long-range speed. Each leaves the
// required time and the side mode.
void CPAGE05::SelectClimbMode(const PageContext& c, uint8_t mode) {
  LeaveTimeMode(c);
  const FmcPageSpeeds speeds = c.fmc.performance->PageSpeeds();
  // Both climb modes take the same airspeed and no Mach number. The pair is read once, at the key
  // press; PerFrame does not refresh it.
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
  // The same key means two things: in a climb it picks the climb angle mode, otherwise long range.
  // A second press in long range changes no speed.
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
    // TakeEconomy does not touch the side mode, so it is cleared here; SelectLeft calls it only
    // with the side mode already off.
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
  // Holds for an offered side mode as well as for the right engine, so 4L can also switch sides.
  // The Mach number stored is the cruise one; PerFrame works out the actual target.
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
  // This only offers the side mode; 4L or 4R then chooses the engine. A side already chosen is not
  // reset by another press.
  if (working.cruiseAltitude != kNoAltitude && !c.fmc.onGround && working.sideMode == kSideOff)
    working.sideMode = kSideOffered;
  ShareSideMode(c);
}

void CPAGE05::EraseOrTime(const PageContext& c, int) {
  if (CruiseOver(c)) return;
  // The helper gets a pointer to the side mode because it may change it; the climb page is told
  // only when it returns true.
  if (LeaveSideModeOrErase(c, &working.sideMode)) ShareSideMode(c);
}
