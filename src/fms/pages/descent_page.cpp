// Page 6, the descent: entries, DELETE, the speed and descent modes, the
// early descent, EXEC and erase of the two sets, the per-frame follow-up
// and the snapshot (descent_draw.cpp draws it).
#include "fms/pages/descent_page.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/cdu/cdu_markers.h"
#include "fms/csfmfmc.h"
#include "fms/page_constants.h"
#include "fms/page_ids.h"
#include "fms/pages/climb_page.h"
#include "fms/pages/cruise_page.h"
#include "fms/pages/flight_phase_pages.h"
#include "fms/pages/ident_lookup.h"
#include "fms/pages/perf_init_page.h"
#include "fms/pages/required_time_page.h"
#include "fms/pages/speed_records.h"
#include "fms/pages/time_constraint.h"
#include "fms/pages/working_copy.h"
#include "lib/great_circle.h"
#include "lib/physical_constants.h"
#include "ndb/finders.h"
#include "ndb/store.h"
#include "snap/snap_transfer.h"

namespace {

// Marks a missing descent distance. EarlyDescentCase has to test for it separately, because -1
// would otherwise pass its upper bound as a very short distance.
constexpr float kNoDistance = -1.0f;

// The exact float comparison works because this page stores the constant itself as its empty value
// and does not compute it.
bool Valid(float v) { return v != kNoValue; }

}  // namespace

// --- line keys ---

using Des = CPAGE06;
// The position in the list decides the key: 1L to 6L first, then 1R to 6R. A key without a
// function keeps its empty entry, since removing one would shift the handlers after it to other
// keys.
constexpr PageKeyTable<CPAGE06> CPAGE06::kLineKeys = {
    page_keys::kDescent,
    {{},                                                                        // 1L
     {.onEntry = &Des::EnterSpeed},                                             // 2L
     {.onEntry = &Des::EnterRestriction, .onDelete = &Des::DeleteRestriction},  // 3L
     {},                                                                        // 4L
     {.onSelect = &Des::SelectEcon},                                            // 5L
     {.onSelect = &Des::OpenForecast},                                          // 6L
     {},                                                                        // 1R
     {},                                                                        // 2R
     {.onEntry = &Des::EnterEndPoint, .onDelete = &Des::DeleteEndPoint},        // 3R
     {},                                                                        // 4R
     {.onSelect = &Des::ToggleDescentMode},                                     // 5R
     {.onSelect = &Des::EraseOrEarlyDescent}}};                                 // 6R
// A mismatch between the handlers and the key plan stops the build here instead of showing up as a
// dead key.
static_assert(FollowsPlan(CPAGE06::kLineKeys));

// --- sets ---

void CPAGE06::Reset() {
  working = DescentValues{};
  active = working;
  // Left at 1, this flag would make the next HoldSpeedDescent(false) switch the freshly reset sets
  // to a path descent.
  speedDescentHeld = 0;
}

FlightPlan* CPAGE06::Shown(const PageContext& c) const { return ShownRoute(c); }

// The handlers write the working set first and then call this. The bits name a changed speed or
// Mach; entries that touch neither pass 0.
void CPAGE06::Changed(const PageContext& c, uint32_t bits) { NoteWorkingEdit(c, working, bits); }

// Relies on the phases being numbered in flight order, so phases numbered after the start of the
// descent count as descent too.
bool CPAGE06::InDescent(const PageContext& c) const { return c.fmc.flightPhase >= kPhaseDescentStart; }

// Static and given its set, so that SnapDescentValues can work out the same pair without a page
// object.
void CPAGE06::ShownRestriction(const DescentValues& v, int32_t* altitude, float* speed) {
  ShownSpeedPair(v.firstAltitude, v.firstSpeed, v.secondAltitude, v.secondSpeed, altitude, speed);
}

// Leaves the time mode by turning the time pair, which ChooseShownPair refreshes, into the
// selected pair; in other modes it does nothing. No page context is passed in, so the modified
// bits are set directly instead of through Changed.
void CPAGE06::ClearLegTarget(const FlightPlanLeg*) {
  DescentValues& v = working;
  if (v.speedMode != kDescentModeTime) return;
  v.selectedSpeed = v.timeSpeed;
  v.selectedMach = v.timeMach;
  v.modified |= kDescentModSpeed | kDescentModMach;
  // The second restriction may not exceed the speed just taken over: with a time speed of 270, a
  // restriction of 280 is dropped and one of 250 stays.
  if (v.secondSpeed != kNoSpeed && static_cast<float>(v.secondSpeed) > v.selectedSpeed) {
    v.secondAltitude = kNoAltitudeF;
    v.secondSpeed = kNoSpeed;
  }
  v.speedMode = kDescentModeSelected;
}

bool CPAGE06::OnRoute(const PageContext& c, const NdbRecord* fix) const {
  const FlightPlan* plan = Shown(c);
  CFPLMGR& m = c.fmc.planManager;
  // The plan and the fix are tested first, so the leg search runs only when both exist. A null fix
  // counts as not on the route.
  return plan && fix && m.FindLegByFix(m.Head(plan), fix);
}

// Stores the fix and whether there is one, but not the altitude, which the caller must have put
// into the working set already. The caller also reports the change.
void CPAGE06::TakeEndPoint(const PageContext& c, const NdbRecord* fix) {
  working.endPointFix = c.fmc.planManager.FixRef(fix);
  working.endPointSet = fix ? 1 : 0;
}

// --- events ---

void CPAGE06::HandleEvent(CduPageEvent event, const PageContext& c) {
  CduPageState& s = c.state;
  switch (event) {
    case kPageInitialise:
    case kPageReset:
      Reset();
      break;
    case kPageShown:
      // Second half of an entry that matched several fixes: EnterEndPoint stored the altitude and
      // the return page, and the selection page leaves the chosen fix here. The return page is
      // compared so that a choice made for another page is not taken.
      if (!s.identResult[0].IsNull() && s.identReturnPage == kDescentPage) {
        const NdbRecord* fix = c.fmc.planManager.Record(s.identResult[0]);
        if (OnRoute(c, fix)) {
          TakeEndPoint(c, fix);
          Changed(c, 0);
        } else {
          c.cdu.PostFmcMessage(kDescentMsgInvalidEntry);
        }
        // Cleared after a refusal as well, otherwise the same choice would be handled again the
        // next time the page is shown.
        s.identResult[0] = {};
        s.identReturnPage = 0;
      }
      Draw(c);
      break;
    case kPageIdle:
      Draw(c);
      break;
    case kPageFunctionKey:
      StepFlightPhasePages(c, kClimbPage, kCruisePage);
      break;
    case kPageExec:
      // The armed early descent becomes an executed one before the sets are handled, so
      // ExecWorkingCopy already sees the new flags.
      if (working.descendNowArmed) {
        working.descendNowExecuted = 1;
        working.descendNowArmed = 0;
      }
      ExecWorkingCopy(working, active);
      break;
    case kPageErase:
      EraseWorkingCopy(working, active);
      break;
    case kPagePerFrame:
      PerFrame(c);
      break;
    default:
      // Events without a case of their own, the line keys among them, are looked up in the key
      // table.
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

CduDescentEntries CPAGE06::Descent() const {
  CduDescentEntries d;
  d.shownCas = active.shownSpeed, d.shownMach = active.shownMach;
  d.econCas = active.econSpeed, d.econMach = active.econMach;
  d.speedMode = active.speedMode;
  d.descentMode = active.descentMode;
  // Read from the working set, unlike the values above, because EXEC raises the flag there and
  // PerFrame clears it there once the descent has begun.
  d.descendNow = working.descendNowExecuted;
  return d;
}

// The pair in force with the first restriction as the speed limit and the
// second as the restriction.
CduPageSpeedSet CPAGE06::SpeedSet(bool fromActive) const {
  const DescentValues& v = fromActive ? active : working;
  CduPageSpeedSet s;
  s.cas = v.shownSpeed, s.mach = v.shownMach;
  s.limitSpeed = v.firstSpeed, s.limitAltitude = v.firstAltitude;
  s.restrictionSpeed = v.secondSpeed, s.restrictionAltitude = v.secondAltitude;
  return s;
}

// Forces a speed descent for as long as the caller holds it, then returns to the path. The flag
// remembers that a path descent was interrupted. A repeated hold finds the working mode already at
// speed and takes the second branch, which leaves the flag set; a release without the flag changes
// nothing.
void CPAGE06::HoldSpeedDescent(bool hold) {
  if (hold && working.descentMode == kDescentPath) {
    working.descentMode = active.descentMode = kDescentSpeed;
    speedDescentHeld = 1;
  } else if (hold) {
    active.descentMode = kDescentSpeed;
  } else if (speedDescentHeld) {
    working.descentMode = active.descentMode = kDescentPath;
    speedDescentHeld = 0;
  }
}

// Decides each frame which speed and Mach the page shows. The order of the branches is the
// priority: guidance with source 5 in the descent, then the selected pair in the descent, the time
// pair, the selected pair before the descent, and last the econ pair. The time and econ branches
// also store their pair for later use.
void CPAGE06::ChooseShownPair(const PageContext& c) {
  DescentValues& v = working;
  const FmcDescentGuidance g = c.fmc.verticalGuidance->Descent();
  const FmcPageSpeeds speeds = c.fmc.performance->PageSpeeds();
  // Both start empty, so a branch that sets one of them leaves the other blank and not at last
  // frame's value.
  v.shownSpeed = v.shownMach = kNoValue;
  const bool descent = InDescent(c);
  if (descent && g.source == 5 && Valid(g.limitSpeed)) {
    // One of the two is shown here: the airspeed if Mach is not selected and the target reaches
    // the airspeed floor, otherwise the Mach.
    if (!g.mcpMachSelected && g.targetSpeed >= kDescentAirspeedFloor)
      v.shownSpeed = g.targetSpeed;
    else
      v.shownMach = g.targetMach;
  } else if (descent && v.speedMode == kDescentModeSelected) {
    const float limit = g.limitSpeed, target = g.targetSpeed;
    // Without a valid limit the selected pair is shown as it was entered.
    if (!Valid(limit) ||
        (target > kMachAirspeedThreshold && Valid(v.selectedSpeed) && v.selectedSpeed <= limit) ||
        (Valid(target) && Valid(v.selectedMach) && v.selectedMach <= limit)) {
      v.shownSpeed = v.selectedSpeed;
      v.shownMach = v.selectedMach;
    } else {
      v.shownSpeed = limit;
    }
  } else if (v.speedMode == kDescentModeTime) {
    // An active route goes before the one the CDU has selected. A number other than 1 or 2 gives
    // no plan, and the branches below then do without a route target.
    const int route = ActiveRoute(c.fmc);
    const int k = route ? route : c.state.routeIndex;
    const FlightPlan* plan = k == 1 || k == 2 ? &c.fmc.planSet.plans[k] : nullptr;
    // The airspeed target alone decides whether the route has a time solution; the Mach is taken
    // along with it.
    if (plan && Valid(plan->summary.targetCas)) {
      v.timeSpeed = v.shownSpeed = plan->summary.targetCas;
      v.timeMach = v.shownMach = plan->summary.targetMach;
    } else if (c.fmc.onGround) {
      // On the ground the computed descent speeds stand in until the route has a target. In the
      // air there is no substitute, and both the time pair and the shown pair stay empty.
      v.timeSpeed = v.shownSpeed = speeds.descentSpeed;
      v.timeMach = v.shownMach = speeds.descentMach;
    } else {
      v.timeSpeed = v.timeMach = kNoValue;
    }
  } else if (v.speedMode == kDescentModeSelected) {
    // A part that was not entered falls back to econ: after "280" alone the page shows 280 with
    // the econ Mach.
    v.shownSpeed = Valid(v.selectedSpeed) ? v.selectedSpeed : v.econSpeed;
    v.shownMach = Valid(v.selectedMach) ? v.selectedMach : v.econMach;
  } else {
    // Stored as well as shown, because the selected mode falls back on these values.
    v.econSpeed = v.shownSpeed = speeds.descentSpeed;
    v.econMach = v.shownMach = speeds.descentMach;
  }
}

void CPAGE06::PerFrame(const PageContext& c) {
  DescentValues& v = working;
  const int phase = c.fmc.flightPhase;
  ChooseShownPair(c);
  v.secondSpeedCopy = v.secondSpeed;
  // The descent has begun with no cruise altitude entered in it: the cruise
  // altitude is over.
  CPAGE05* cruise = c.fmc.pageManager.Find<CPAGE05>();
  // phaseBefore still holds the previous frame's phase here, so this runs once, in the frame where
  // cruise turns into descent. The assignment to phaseBefore further down must stay after this
  // test.
  if (phaseBefore == kPhaseCruise && phase == kPhaseDescentStart && cruise &&
      cruise->working.cruiseAltitudeState == 0) {
    if (CPAGE02* perf = PerfInitPage(c)) perf->cruiseAltitude = kNoAltitude;
    cruise->working.cruiseAltitude = cruise->active.cruiseAltitude = kNoAltitude;
  }
  FollowWorkingCopy(c.fmc, working, active);
  // The early descent request has served its purpose once the descent phase is reached; until then
  // Descent() keeps reporting it.
  if (phase >= kPhaseDescentStart) v.descendNowExecuted = 0;
  phaseBefore = static_cast<int8_t>(phase);
  // The performance computations fly the first restriction.
  FmcPerformanceEntries& e = c.fmc.pageValues.perfEntries;
  e.speedRestrictionAltitude = v.firstAltitude;
  e.speedRestrictionSpeed = v.firstSpeed;
}

// --- entries ---

// "280/.78", "280" or "/.78". In the descent an entry above the speed the
// vertical guidance limits to is refused; an entry with a part that cannot
// be taken is refused whole.
void CPAGE06::EnterSpeed(const PageContext& c, int) {
  DescentValues& v = working;
  const FmcDescentGuidance g = c.fmc.verticalGuidance->Descent();
  const bool descent = InDescent(c);
  int32_t s;
  float m;
  // The entry arrives already parsed: four bytes of whole-number airspeed, then four bytes of
  // Mach. memcpy avoids reading a character buffer through pointers of other types.
  std::memcpy(&s, c.cdu.block.entryText, sizeof s);
  std::memcpy(&m, c.cdu.block.entryText + 4, sizeof m);
  // The CDU's mark for a missing Mach becomes the page's own, so that the value can be tested and
  // stored like the other speeds.
  if (m == kCduNoReal) m = kNoValue;
  const bool speedGiven = s != kCduNoPart, machGiven = m != kNoValue;
  const float limit = g.limitSpeed;
  // The guidance has one limit field for both units, and its size tells which it is: above the
  // threshold an airspeed, below it a Mach number.
  const bool limitSpeed = Valid(limit) && limit > kMachAirspeedThreshold;
  const bool limitMach = Valid(limit) && limit < kMachAirspeedThreshold;
  const bool free = !descent || !Valid(limit);
  // A part is compared with the limit only if both have the same unit. In the descent with a limit
  // of 280, "300" is refused and "270" taken, while "/.78" passes because an airspeed limit says
  // nothing about Mach.
  const bool speedOk = speedGiven && (free || limitMach || static_cast<float>(s) <= limit);
  const bool machOk = machGiven && (free || limitSpeed || m <= limit);
  // In the descent no speed is taken while the guidance has source 5 or a hold state other than 0.
  const bool allowed = !descent || (g.source != 5 && g.holdState == 0);
  uint32_t bits = 0;
  // Both parts must pass when both are given. In the two cases below a single part empties the
  // other one, so an old Mach cannot linger beside a new airspeed.
  if (allowed && speedGiven && machGiven && speedOk && machOk) {
    v.selectedSpeed = static_cast<float>(s);
    v.selectedMach = m;
    bits = kDescentModSpeed | kDescentModMach;
  } else if (allowed && speedGiven && !machGiven && speedOk) {
    v.selectedSpeed = static_cast<float>(s);
    v.selectedMach = kNoValue;
    bits = kDescentModSpeed;
  } else if (allowed && machGiven && !speedGiven && machOk) {
    v.selectedMach = m;
    v.selectedSpeed = kNoValue;
    bits = kDescentModMach;
  } else {
    // Nothing has been stored at this point, so a refused entry leaves the previous speeds and the
    // mode as they were.
    c.cdu.PostFmcMessage(kDescentMsgInvalidEntry);
    return;
  }
  // A second restriction faster than the selected speed goes.
  if (v.secondSpeed != kNoSpeed && static_cast<float>(v.secondSpeed) > v.selectedSpeed) {
    v.secondAltitude = kNoAltitudeF;
    v.secondSpeed = kNoSpeed;
  }
  // An accepted entry ends the econ or time mode.
  v.speedMode = kDescentModeSelected;
  Changed(c, bits);
  c.cdu.ClearScratchpad();
}

// "240/10000", "240" or "/8000": the first restriction.
void CPAGE06::EnterRestriction(const PageContext& c, int) {
  DescentValues& v = working;
  int32_t a, s;
  // The altitude comes first in the block although the pilot types the speed first.
  std::memcpy(&a, c.cdu.block.entryText, sizeof a);
  std::memcpy(&s, c.cdu.block.entryText + 4, sizeof s);
  const bool speedGiven = s != kCduNoPart, altitudeGiven = a != kCduNoAltitude;
  // The speed must lie above the airspeed floor, not on it, and cannot be entered in the time
  // mode. An altitude alone is still accepted there.
  const bool speedOk =
      !speedGiven || (static_cast<float>(s) > kDescentAirspeedFloor && v.speedMode != kDescentModeTime);
  if ((!speedGiven && !altitudeGiven) || !speedOk) {
    c.cdu.PostFmcMessage(kDescentMsgInvalidEntry);
    return;
  }
  // A part left out keeps its stored value: "/8000" after "240/10000" gives 240 at 8000.
  if (speedGiven) v.firstSpeed = s;
  if (altitudeGiven) v.firstAltitude = static_cast<float>(a);
  v.restrictionEntered = 1;
  Changed(c, 0);
  c.cdu.ClearScratchpad();
}

void CPAGE06::DeleteRestriction(const PageContext& c, int) {
  DescentValues& v = working;
  // DELETE removes both restrictions, although the entry on this key writes only the first.
  v.firstAltitude = v.secondAltitude = kNoAltitudeF;
  v.firstSpeed = v.secondSpeed = kNoSpeed;
  v.restrictionEntered = 0;
  Changed(c, 0);
  c.cdu.ClearMessage10();
}

// "ABC/5000" (a fix and the altitude to reach it at) or, at program level
// 120, a runway of the destination ("28L", the altitude optional).
void CPAGE06::EnterEndPoint(const PageContext& c, int) {
  CduPageState& s = c.state;
  // One byte longer than the ten copied and zero-filled, so the strings are terminated even when a
  // field is full.
  char name[11] = {}, after[11] = {};
  std::memcpy(name, c.cdu.block.entryText, 10);
  std::memcpy(after, c.cdu.block.entryText + 10, 10);
  const auto refuse = [&](int message) { c.cdu.PostFmcMessage(message); };
  if (!name[0]) return refuse(kDescentMsgInvalidEntry);
  bool haveAltitude = false;
  int32_t altitude = 0;
  if (after[0]) {
    char* end = nullptr;
    const double value = std::strtod(after, &end);
    // Refuses text without a number, characters after it, and values outside -2000 to 60000:
    // "5000" passes, "5000A" and "60001" do not. The range test is written as a negation so that a
    // NaN, for which both comparisons are false, is refused too.
    if (end == after || *end != 0 || !(value >= -2000 && value <= 60000))
      return refuse(kDescentMsgInvalidEntry);
    altitude = static_cast<int32_t>(value);
    haveAltitude = true;
  }
  const FlightPlan* plan = Shown(c);
  const NdbAirport* airport = plan ? NdbDatabase.Get(plan->destination) : nullptr;
  // The runway reading is tried first. If no runway of the destination matches, the name goes on
  // to the fix search below.
  if (c.fmc.pageManager.optionFlags[1] && airport) {
    char ident[9] = {}, region[4] = {};
    TextCopy(ident, TextView(airport->ident));
    // strnlen bounds the read to the field's three characters, which need not be followed by a
    // zero.
    TextCopy(region, sizeof region, std::string_view(airport->region, strnlen(airport->region, 3)));
    if (const NdbRunway* runway = NDBfindRunway(name, ident, region)) {
      // Without an altitude the end point lies kDescentNearPoint above the runway elevation.
      // EarlyDescentCase uses the same constant as its distance bound, so changing it moves both.
      working.endPointAltitude =
          haveAltitude ? altitude : static_cast<int32_t>(runway->elevation + kDescentNearPoint);
      TakeEndPoint(c, reinterpret_cast<const NdbRecord*>(runway));
      Changed(c, 0);
      c.cdu.ClearScratchpad();
      return;
    }
  }
  // The altitude is optional for a runway only, so this test has to come after the runway search.
  if (!haveAltitude) return refuse(kDescentMsgInvalidEntry);
  CPAGE19* lookup = IdentLookup(c.fmc);
  char kind = 0;
  const NdbRecord* record = nullptr;
  // Without the lookup page the result counts as no request, which the default case refuses.
  const int result = lookup ? lookup->FindIdentCandidates(c, name, kIdentAnyKind, nullptr, 0, &kind, &record)
                            : kIdentNoRequest;
  switch (result) {
    case kIdentUnique:
      s.identResult[0] = {};
      // The path to the end point follows the route.
      if (!OnRoute(c, record)) return refuse(kDescentMsgInvalidEntry);
      working.endPointAltitude = altitude;
      TakeEndPoint(c, record);
      Changed(c, 0);
      c.cdu.ClearScratchpad();
      return;
    case kIdentNotFound:
      return refuse(kDescentMsgNotInDatabase);
    case kIdentSeveral:
      // The altitude waits with the entry for the choice on page 19.
      working.endPointAltitude = altitude;
      // Tells the kPageShown event that the choice belongs to this page; without it the chosen fix
      // would be ignored on return.
      s.identReturnPage = kDescentPage;
      c.cdu.ClearScratchpad();
      c.cdu.ShowPage(kSelectPage);
      return;
    default:
      return refuse(kDescentMsgInvalidEntry);
  }
}

void CPAGE06::DeleteEndPoint(const PageContext& c, int) {
  // The altitude stays in the set; endPointSet says whether there is an end point.
  working.endPointSet = 0;
  working.endPointFix = {};
  Changed(c, 0);
  c.cdu.ClearMessage10();
}

// --- line keys without an entry ---

void CPAGE06::SelectEcon(const PageContext& c, int) {
  DescentValues& v = working;
  // In any other mode there is nothing to leave, and no change is recorded.
  if (v.speedMode != kDescentModeSelected && v.speedMode != kDescentModeTime) return;
  LeaveTimeConstraint(c, Shown(c));
  const FmcPageSpeeds speeds = c.fmc.performance->PageSpeeds();
  v.econSpeed = speeds.descentSpeed;
  v.econMach = speeds.descentMach;
  v.speedMode = kDescentModeEcon;
  Changed(c, kDescentModSpeed | kDescentModMach);
}

void CPAGE06::ToggleDescentMode(const PageContext& c, int) {
  DescentValues& v = working;
  // Otherwise a later release in HoldSpeedDescent would overwrite this choice with the path mode.
  speedDescentHeld = 0;  // the pilot's choice from now on
  if (v.descentMode == kDescentSpeed) {
    // In the descent a path can be chosen only while the guidance reports one; before the descent
    // it is free. The way back to a speed descent has no condition.
    if (!InDescent(c) || c.fmc.verticalGuidance->Descent().pathFlag) {
      v.descentMode = kDescentPath;
      Changed(c, 0);
    }
  } else {
    v.descentMode = kDescentSpeed;
    Changed(c, 0);
  }
}

void CPAGE06::OpenForecast(const PageContext& c, int) { c.cdu.ShowPage(kDescentForecastPage); }

// True in cruise when the active plan's descent distance is known and below the near-point bound,
// its predictions hold the legs needed, and no early descent is armed yet. The last test keeps a
// second press from clearing constraints again.
bool CPAGE06::EarlyDescentCase(const PageContext& c) const {
  const FlightPlan& plan = c.fmc.planSet.plans[0];
  const CFPLMGR& m = c.fmc.planManager;
  const FlightPlanLeg* end = m.Leg(plan.predictions[8].leg);
  const float distance = plan.summaryBlock.descDistance;
  return end && end->kind != kLegEnd && !plan.predictions[1].leg.IsNull() && distance != kNoDistance &&
         distance < kDescentNearPoint && c.fmc.flightPhase == kPhaseCruise && !working.descendNowArmed;
}

// Searches from the leg after the head and stops at the route's end leg. The count bounds the walk
// by the size of the leg pool, so a badly linked list cannot loop forever. Returns null if no leg
// qualifies.
FlightPlanLeg* CPAGE06::FirstDescentLeg(const PageContext& c, const FlightPlan* plan) const {
  const CFPLMGR& m = c.fmc.planManager;
  FlightPlanLeg* l = m.Next(m.Head(plan));
  for (int n = 0; l && l->kind != kLegEnd && n < static_cast<int>(kFplPoolLegs); l = m.Next(l), ++n)
    if (l->predStates[0] > 6) return l;
  return nullptr;
}

// Before an early descent: the constraints of the legs before the descent
// would hold the aircraft up.
void CPAGE06::ClearEarlyConstraints(const PageContext& c, FlightPlan* plan, const FlightPlanLeg* until) {
  const CFPLMGR& m = c.fmc.planManager;
  FlightPlanLeg* l = m.Head(plan);
  // Unlike FirstDescentLeg this walk includes the head. The leg passed as until keeps its
  // constraints.
  for (int n = 0; l && l != until && n < static_cast<int>(kFplPoolLegs); l = m.Next(l), ++n) {
    if (l->speedState != 0) {
      l->speed = kNoValue;
      l->speedState = 0;
      plan->changeWord4 = kChanged;
    }
    if (l->altState != 0) {
      l->altitude = l->altitude2 = kNoAltitudeF;
      l->altState = 0;
      l->altConstraintType = 1;
      plan->changeWord4 = kChanged;
    }
    // Set for each leg visited, whereas changeWord4 is set only when a constraint was really
    // removed.
    plan->changeWord3 = kChanged;
  }
}

void CPAGE06::EraseOrEarlyDescent(const PageContext& c, int) {
  // The order of the tests decides what the key does. A pending change goes first: the erase event
  // is dispatched to all pages, so their changes are dropped together with this one's.
  if (c.fmc.pageManager.execModified) {
    c.fmc.pageManager.Dispatch(kAllPages, kPageErase);
    return;
  }
  if (working.speedMode == kDescentModeTime) {
    c.cdu.ShowPage(kRequiredTimePage);
    return;
  }
  FlightPlan* plan = Shown(c);
  if (EarlyDescentCase(c)) {
    // The first descent leg is found before anything is changed. If there is none, the key does
    // nothing and the required time page is not opened either.
    if (FlightPlanLeg* first = plan ? FirstDescentLeg(c, plan) : nullptr) {
      ClearEarlyConstraints(c, plan, first);
      working.descendNowArmed = 1;
      plan->routeChange = kChanged;
    }
    return;
  }
  // A path descent without a path from the guidance leaves this key without effect.
  if (working.descentMode == kDescentPath && !c.fmc.verticalGuidance->Descent().pathFlag) return;
  c.cdu.ShowPage(kRequiredTimePage);
}

// The next descent constraint: before the end of the cruise, the first leg
// that ends the route, starts the missed approach or carries a descent
// altitude constraint; then the vertical guidance's constraint leg.
const FlightPlanLeg* CPAGE06::NextConstraintLeg(const PageContext& c, const FlightPlan* plan) const {
  const CFPLMGR& m = c.fmc.planManager;
  const FlightPlanLeg* guided = m.Leg(c.fmc.verticalGuidance->ConstraintLeg());
  const FlightPlanLeg* first = m.Next(m.Head(plan));
  // From the cruise on the guidance's leg is used if it has one; without it the search below
  // applies in these phases too.
  if (c.fmc.flightPhase >= kPhaseCruise && guided) {
    if (m.IsBefore(first, guided)) return guided;
    // Guidance works on the active plan: its leg's counterpart in the route shown.
    const CPAGE11* climb = c.fmc.pageManager.Find<CPAGE11>();
    // Null here means that the route shown has no counterpart of the guidance's leg, or that the
    // climb page which does the matching is missing.
    return climb ? climb->FindMatchingLeg(c, guided) : nullptr;
  }
  int n = 0;
  for (const FlightPlanLeg* l = first; l && n < static_cast<int>(kFplPoolLegs); l = m.Next(l), ++n) {
    if (l->kind == kLegEnd) return l;
    const NdbProcLeg* proc = CFPLMGR::ProcLegOf(l);
    if (proc && proc->flags[2] == 'M') return l;
    // A constraint, not the altitude the predictions put on the leg.
    if (l->predStates[0] == kPhaseDescentStart && l->altState == 1 && l->viaKind != 1 && l->viaKind != 5)
      return l;
  }
  return nullptr;
}

// --- snapshots ---

int CPAGE06::Snap() {
  SnapDescentValues(working);
  return 1;
}

// The sequence of transfers is the snapshot's layout. Adding, removing or moving one, or changing
// a field's size, shifts what follows and makes existing snapshots unreadable.
void SnapDescentValues(DescentValues& v) {
#define DES_SNAP(field, kind) SNAPtransfer(static_cast<void*>(&v.field), kind, sizeof v.field)
  // Members the page has no use for keep their places; the two tag records
  // are written as the page would draw them and drawn anew after a restore.
  uint8_t spareByte = 0, spareByte2 = 0;
  float spareFloat = kNoAltitudeF;
  SpeedRecord speed = {};
  // The record holds whole knots, so the fraction is cut off: 279.6 becomes 279. The empty value
  // is translated, not cast.
  const int32_t shownSpeed = v.shownSpeed != kNoValue ? static_cast<int32_t>(v.shownSpeed) : kNoSpeed;
  // The records are plain byte arrays, so the values are placed by offset: speed at 0 and Mach at
  // 4, and in the restriction below altitude at 0, speed at 4 and a second, empty altitude at 12.
  std::memcpy(speed, &shownSpeed, 4);
  std::memcpy(speed + 4, &v.shownMach, 4);
  speed[8] = speed[9] = speed[10] = 1;
  ConstraintRecord restriction = {};
  int32_t altitude;
  float restrictionSpeed;
  CPAGE06::ShownRestriction(v, &altitude, &restrictionSpeed);
  const int32_t noAltitude = kNoAltitude;
  std::memcpy(restriction, &altitude, 4);
  std::memcpy(restriction + 4, &restrictionSpeed, 4);
  restriction[9] = restriction[10] = restriction[11] = 1;
  std::memcpy(restriction + 12, &noAltitude, 4);

  DES_SNAP(shownSpeed, SNAP_FLOAT);
  SNAPtransfer(&spareByte, SNAP_BYTES, 1);
  DES_SNAP(titleKind, SNAP_BYTES);
  DES_SNAP(descendNowExecuted, SNAP_BYTES);
  DES_SNAP(descendNowArmed, SNAP_BYTES);
  SNAPtransfer(&spareFloat, SNAP_FLOAT, 4);
  DES_SNAP(econSpeed, SNAP_FLOAT);
  DES_SNAP(econMach, SNAP_FLOAT);
  DES_SNAP(shownMach, SNAP_FLOAT);
  DES_SNAP(modified, SNAP_WORD32);
  DES_SNAP(descentMode, SNAP_BYTES);
  DES_SNAP(timeSpeed, SNAP_FLOAT);
  DES_SNAP(timeMach, SNAP_FLOAT);
  // These two are local copies, so whatever a restore reads into them is dropped when the function
  // returns.
  SnapConstraintRecord(restriction);
  SnapSpeedRecord(speed);
  DES_SNAP(selectedSpeed, SNAP_FLOAT);
  DES_SNAP(selectedMach, SNAP_FLOAT);
  DES_SNAP(speedMode, SNAP_BYTES);
  DES_SNAP(secondAltitude, SNAP_FLOAT);
  DES_SNAP(secondSpeed, SNAP_INT32);
  DES_SNAP(secondSpeedCopy, SNAP_INT32);
  DES_SNAP(restrictionEntered, SNAP_INT32);
  DES_SNAP(firstAltitude, SNAP_FLOAT);
  DES_SNAP(firstSpeed, SNAP_INT32);
  SNAPtransfer(&spareByte2, SNAP_BYTES, 1);
  DES_SNAP(endPointAltitude, SNAP_WORD32);
  SNAPtransfer(static_cast<void*>(&v.endPointFix), SNAP_LINK, '_');
  DES_SNAP(endPointSet, SNAP_BYTES);
#undef DES_SNAP
}
