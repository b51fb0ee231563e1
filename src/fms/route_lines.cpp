// Route lines and segments: the rows of the route page, counted over a plan.
#include "fms/plan_operations.h"

// Groups a plan's legs into lines and segments by walking the leg list. NextLine and NextSegment
// return the first leg after a group, and the last-leg methods step back one leg from there.
// CountRouteLines strides over the plan with both, and Recount stores its result. The searches
// start behind the head and stop at the end leg. Every loop is bounded by kFplWalkLimit, so a
// chain that closes on itself cannot hang the frame.
FlightPlanLeg* PlanOperations::NextLine(FlightPlanLeg* leg) const {
  if (!leg) return nullptr;
  FlightPlanLeg* last = leg;
  const FlightPlanLeg* prev = Prev(leg);
  // Legs are gathered only from a segment leg with a via whose predecessor exists and is not a
  // gap. Otherwise the leg is a line of its own, as is the first leg after a discontinuity.
  if (leg->kind == kLegSegment && leg->via && prev && prev->kind != kLegGap) {
    size_t n = 0;
    for (FlightPlanLeg* next = Next(last); next && n < kFplWalkLimit; next = Next(last), ++n) {
      // An airway line needs the same via and ends at a gap. Other kinds compare viaKind alone, so
      // neighbouring legs with different vias of one kind share a line.
      const bool same = leg->viaKind == kViaAirway ? next->via == leg->via && next->kind != kLegGap
                                                   : next->viaKind == leg->viaKind;
      if (!same) break;
      last = next;
    }
  }
  return Next(last);
}

FlightPlanLeg* PlanOperations::NextSegment(FlightPlanLeg* leg) const {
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
      // For legs A, gap, B with A and B on the same via and A's path code 14 or 5, the walk jumps
      // from A to B and goes on. With a different via after the gap, the segment ends at A.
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

uint8_t PlanOperations::CountRouteLines(const FlightPlan* plan) const {
  size_t lines = 0;
  FlightPlanLeg* l = Head(plan);
  // The head counts as the first line. Airways go through NextSegment because NextLine would make
  // an airway leg that follows a gap a line by itself.
  for (; l && l->kind != kLegEnd && lines < kFplWalkLimit; ++lines)
    l = l->viaKind == kViaAirway ? NextSegment(l) : NextLine(l);
  // Clamped because the cast alone would turn 256 lines into 0.
  return static_cast<uint8_t>(lines > 255 ? 255 : lines);
}

FlightPlanLeg* PlanOperations::LineLastLeg(FlightPlanLeg* leg) const {
  FlightPlanLeg* next = NextLine(leg);
  // Null also comes back when the group runs to the end of the list, since there is no following
  // leg to step back from.
  return next ? Prev(next) : nullptr;
}

FlightPlanLeg* PlanOperations::SegmentLastLeg(FlightPlanLeg* leg) const {
  FlightPlanLeg* next = NextSegment(leg);
  return next ? Prev(next) : nullptr;
}

FlightPlanLeg* PlanOperations::SegmentFirstLeg(FlightPlanLeg* leg) const {
  if (!leg) return nullptr;
  // The walk back remembers the earliest leg that has a fix and passes over those without one; if
  // none has a fix, the given leg is returned.
  FlightPlanLeg* first = leg->fix ? leg : nullptr;
  size_t n = 0;
  for (FlightPlanLeg* p = Prev(leg); p && n < kFplWalkLimit; p = Prev(p), ++n) {
    const bool same = leg->viaKind == kViaAirway ? p->via == leg->via && !p->via.IsNull()
                                                 : !p->via.IsNull() && p->viaKind == leg->viaKind;
    if (!same) break;
    if (p->fix) first = p;
  }
  return first ? first : leg;
}

FlightPlanLeg* PlanOperations::NthLineLeg(const FlightPlan* plan, int n) const {
  FlightPlanLeg* l = Head(plan);
  // Counts from zero: 0 or a negative n gives the head, and an n beyond the last line gives null.
  for (int i = 0; l && i < n && i < static_cast<int>(kFplWalkLimit); ++i) l = NextLine(l);
  return l;
}

FlightPlanLeg* PlanOperations::FindViaLeg(const FlightPlan* plan, const void* via) const {
  const Ref32<uint8_t> ref = ViaRef(via);
  // Without this test a null reference would match the first leg that has no via.
  if (!ref) return nullptr;
  size_t n = 0;
  for (FlightPlanLeg* l = Next(Head(plan)); l && l->kind != kLegEnd && n < kFplWalkLimit; l = Next(l), ++n)
    if (l->via == ref) return l;
  return nullptr;
}

FlightPlanLeg* PlanOperations::LastViaLeg(const FlightPlan* plan, const void* via) const {
  const Ref32<uint8_t> ref = ViaRef(via);
  if (!ref) return nullptr;
  FlightPlanLeg* last = nullptr;
  size_t n = 0;
  for (FlightPlanLeg* l = Next(Head(plan)); l && l->kind != kLegEnd && n < kFplWalkLimit; l = Next(l), ++n)
    if (l->via == ref) last = l;
  return last;
}

FlightPlanLeg* PlanOperations::FindViaKindLeg(const FlightPlan* plan, uint8_t viaKind) const {
  size_t n = 0;
  for (FlightPlanLeg* l = Next(Head(plan)); l && l->kind != kLegEnd && n < kFplWalkLimit; l = Next(l), ++n)
    if (l->viaKind == viaKind) return l;
  return nullptr;
}

FlightPlanLeg* PlanOperations::FindTransitionTypeLeg(const FlightPlan* plan, char letter) const {
  size_t n = 0;
  for (FlightPlanLeg* l = Next(Head(plan)); l && l->kind != kLegEnd && n < kFplWalkLimit; l = Next(l), ++n) {
    // 'R' selects by viaKind and never looks at a record. For other letters the record's leading
    // tag byte must be checked before the cast, since a via can refer to other record types.
    if (letter == 'R') {
      if (l->viaKind == kViaAirway) return l;
      continue;
    }
    const uint8_t* via = ViaOf(l);
    if (via && *via == kNdbTransition && reinterpret_cast<const NdbTransition*>(via)->type == letter)
      return l;
  }
  return nullptr;
}

FlightPlanLeg* PlanOperations::LastViaKindLeg(const FlightPlan* plan, uint8_t viaKind) const {
  FlightPlanLeg* last = nullptr;
  size_t n = 0;
  for (FlightPlanLeg* l = Next(Head(plan)); l && l->kind != kLegEnd && n < kFplWalkLimit; l = Next(l), ++n)
    if (l->viaKind == viaKind) last = l;
  return last;
}

void PlanOperations::Recount(FlightPlan* plan) const {
  if (!plan) return;
  plan->legCountCache = CountLegs(plan);
  plan->lineCountCache = CountRouteLines(plan);
}

uint8_t PlanOperations::PathCode(const FlightPlanLeg* leg) {
  if (!leg) return 0;
  // The leg's own path type wins; zero means unset and falls back to the procedure leg's code.
  if (leg->pathType) return leg->pathType;
  const NdbProcLeg* p = ProcLegOf(leg);
  return p ? p->pathCode : 0;
}
