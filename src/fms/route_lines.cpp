// Route lines and segments: the rows of the route page, counted over a plan.
#include "fms/cfplmgr.h"

FlightPlanLeg* CFPLMGR::NextLine(FlightPlanLeg* leg) const {
  if (!leg) return nullptr;
  FlightPlanLeg* last = leg;
  const FlightPlanLeg* prev = Prev(leg);
  if (leg->kind == kLegSegment && leg->via && prev && prev->kind != kLegGap) {
    size_t n = 0;
    for (FlightPlanLeg* next = Next(last); next && n < kFplWalkLimit; next = Next(last), ++n) {
      const bool same = leg->viaKind == kViaAirway ? next->via == leg->via && next->kind != kLegGap
                                                   : next->viaKind == leg->viaKind;
      if (!same) break;
      last = next;
    }
  }
  return Next(last);
}

FlightPlanLeg* CFPLMGR::NextSegment(FlightPlanLeg* leg) const {
  if (!leg) return nullptr;
  FlightPlanLeg* last = leg;
  if (leg->via) {
    size_t n = 0;
    for (FlightPlanLeg* next = Next(last); next && n < kFplWalkLimit; next = Next(last), ++n) {
      if (next->via == leg->via) {
        last = next;
        continue;
      }
      // A discontinuity inside a procedure belongs to its segment.
      const NdbProcLeg* p = ProcLegOf(last);
      FlightPlanLeg* after = Next(next);
      if (next->kind == kLegGap && p && (p->pathCode == 14 || p->pathCode == 5) && after &&
          after->via == leg->via) {
        last = after;
        continue;
      }
      break;
    }
  }
  return Next(last);
}

uint8_t CFPLMGR::CountRouteLines(const FlightPlan* plan) const {
  size_t lines = 0;
  FlightPlanLeg* l = Head(plan);
  for (; l && l->kind != kLegEnd && lines < kFplWalkLimit; ++lines)
    l = l->viaKind == kViaAirway ? NextSegment(l) : NextLine(l);
  return static_cast<uint8_t>(lines > 255 ? 255 : lines);
}
