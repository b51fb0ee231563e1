#pragma once
// The time-constraint speed of the climb, cruise and descent pages: which of
// them fly the speed of a required time, decided once here from where the
// predictions expect the target leg, and the way back to the economy speed.
#include <cstdint>

#include "fms/page_context.h"

struct FlightPlan;
struct FlightPlanLeg;

// The pages that fly the time constraint of a target leg the predictions
// expect in that flight phase: a target in the climb sets the climb page, a
// target in the cruise the climb and cruise pages, a target in the descent
// all three.
struct TimeConstraintPages {
  bool climb, cruise, descent;
};
constexpr TimeConstraintPages TimeConstraintPagesFor(uint8_t predictedPhase) {
  return {predictedPhase >= 3, predictedPhase >= 4, predictedPhase >= 7};
}

// Puts the pages of the plan's target leg into their time-constraint mode.
void MarkTimeConstraintPages(const PageContext& c, const FlightPlan* plan);
// True while any of the three pages is in its time-constraint mode.
bool AnyTimeConstraintPage(const PageContext& c);
// Leaving the time constraint on one page leaves it on all: the required-time
// page remembers the target leg, the climb, cruise and descent pages go back
// to their economy speeds, the plan's target is cancelled, and the message that
// cancelling posts is withdrawn again (the pilot asked for it).
void LeaveTimeConstraint(const PageContext& c, FlightPlan* plan);
// The speed a page flies in its time-constraint mode: the route's required-time
// speed, the page's economy speed on the ground, else none.
struct TimeSpeed {
  float speed, mach;
};
TimeSpeed TimeConstraintSpeed(const PageContext& c, const FlightPlan* plan, float econSpeed, float econMach);
