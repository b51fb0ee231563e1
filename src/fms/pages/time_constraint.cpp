// The time-constraint speed of the climb, cruise and descent pages.
#include "fms/pages/time_constraint.h"
#include "fms/page_constants.h"

#include "fms/csfmfmc.h"
#include "fms/pages/climb_page.h"
#include "fms/pages/cruise_page.h"
#include "fms/pages/descent_page.h"
#include "fms/pages/required_time_page.h"

namespace {
// Moves the climb, cruise and descent pages into and out of flying a required time. Marking
// chooses the pages by the phase predicted for the target leg; leaving gives them back their
// economy speeds and cancels the target. Each page's speedMode holds the state that the other
// functions test, and a page the manager does not find is skipped.
constexpr uint8_t kClimbTitleTime = 8;
constexpr uint8_t kDescentTitleTime = 9;
}  // namespace

void MarkTimeConstraintPages(const PageContext& c, const FlightPlan* plan) {
  // Done before the target is looked up, so the message is withdrawn even without a plan.
  // Resetting the latch makes this happen once for each time it is set.
  if (c.fmc.targetLegs && c.fmc.targetLegs->ClearedMessageLatch()) {
    c.fmc.ClearOnEveryCdu(kRtaMsgTargetDeleted);
    c.fmc.targetLegs->ClearedMessageLatch() = 0;
  }
  const FlightPlanLeg* target = plan ? c.fmc.planManager.Leg(plan->summary.targetLeg) : nullptr;
  if (!target) return;
  // A state of 4 marks climb and cruise but not descent. Pages left out keep their current mode,
  // as nothing here resets one.
  const TimeConstraintPages pages = TimeConstraintPagesFor(target->predStates[0]);
  CPAGEMGR& m = c.fmc.pageManager;
  if (CPAGE11* climb = m.Find<CPAGE11>(); climb && pages.climb) {
    climb->working.titleKind = kClimbTitleTime;
    climb->working.speedMode = kClimbModeTime;
  }
  if (CPAGE05* cruise = m.Find<CPAGE05>(); cruise && pages.cruise)
    cruise->working.speedMode = kCruiseModeTime;
  if (CPAGE06* descent = m.Find<CPAGE06>(); descent && pages.descent) {
    descent->working.titleKind = kDescentTitleTime;
    descent->working.speedMode = kDescentModeTime;
  }
}

bool AnyTimeConstraintPage(const PageContext& c) {
  CPAGEMGR& m = c.fmc.pageManager;
  const CPAGE11* climb = m.Find<CPAGE11>();
  const CPAGE05* cruise = m.Find<CPAGE05>();
  const CPAGE06* descent = m.Find<CPAGE06>();
  return (climb && climb->working.speedMode == kClimbModeTime) ||
         (cruise && cruise->working.speedMode == kCruiseModeTime) ||
         (descent && descent->working.speedMode == kDescentModeTime);
}

void LeaveTimeConstraint(const PageContext& c, FlightPlan* plan) {
  CPAGEMGR& m = c.fmc.pageManager;
  // Has to come before ClearTargetLeg below, while the plan still names the target leg that this
  // page is to remember.
  if (CPAGE16* rta = m.Find<CPAGE16>()) rta->LinkLeg(c, plan);
  const FmcPageSpeeds speeds = c.fmc.performance->PageSpeeds();
  // Only a page in time mode gets the economy speeds, so a speed chosen in another mode survives.
  if (CPAGE11* climb = m.Find<CPAGE11>(); climb && climb->working.speedMode == kClimbModeTime) {
    climb->working.econSpeed = speeds.climbSpeed;
    climb->working.econMach = speeds.climbMach;
    climb->working.modified |= kClimbModSpeed | kClimbModMach;
    climb->working.speedMode = kClimbModeEcon;
    if (plan) plan->changeWord3 = kChanged;
  }
  if (CPAGE05* cruise = m.Find<CPAGE05>(); cruise && cruise->working.speedMode == kCruiseModeTime) {
    cruise->working.econSpeed = speeds.cruiseSpeed;
    cruise->working.econMach = speeds.cruiseMach;
    cruise->working.modified |= kClimbModSpeed | kClimbModMach;
    cruise->working.speedMode = kCruiseModeEcon;
    if (plan) plan->changeWord3 = kChanged;
  }
  if (CPAGE06* descent = m.Find<CPAGE06>(); descent && descent->working.speedMode == kDescentModeTime) {
    descent->working.econSpeed = speeds.descentSpeed;
    descent->working.econMach = speeds.descentMach;
    descent->working.modified |= kDescentModSpeed | kDescentModMach;
    descent->working.speedMode = kDescentModeEcon;
    if (plan) plan->changeWord3 = kChanged;
  }
  if (plan && c.fmc.targetLegs) {
    c.fmc.targetLegs->ClearTargetLeg(plan, c.fmc.planManager.Leg(plan->summary.targetLeg));
    // Cancelling can set the latch itself, so it is checked again here and the message goes within
    // the same call.
    if (c.fmc.targetLegs->ClearedMessageLatch()) {
      c.fmc.ClearOnEveryCdu(kRtaMsgTargetDeleted);
      c.fmc.targetLegs->ClearedMessageLatch() = 0;
    }
  }
}

TimeSpeed TimeConstraintSpeed(const PageContext& c, const FlightPlan* plan, float econSpeed, float econMach) {
  // Only the CAS is tested for presence; the Mach is passed on with it as it is.
  if (plan && plan->summary.targetCas != kNoValue) return {plan->summary.targetCas, plan->summary.targetMach};
  if (c.fmc.onGround) return {econSpeed, econMach};
  return {kNoValue, kNoValue};
}
