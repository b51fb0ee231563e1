// Editing the shape of a leg list: laying an airway, removing a segment, a
// line or a route point, joining the two sides of a deletion and tidying
// discontinuities. None of these removes a plan's head or its end marker.
#include "fms/plan_operations.h"
#include "ndb/store.h"

namespace {

bool IsTurnCode(uint8_t c) { return c == kPathTurn9 || c == kPathTurn13 || c == kPathTurn18; }
bool IsRoutePoint(uint8_t c) { return c <= 3 || c == kPathTurn9 || c == kPathArc || c == kPathRoutePoint; }
bool InRange(uint8_t c, uint8_t low, uint8_t high) { return c >= low && c <= high; }

}  // namespace

FlightPlanLeg* PlanOperations::ExpandAirway(FlightPlanLeg* leg, const NdbAirway* airway, int from, int to) {
  if (!leg || !airway || !Prev(leg)) return nullptr;
  const int count = static_cast<int>(ViaFixCount(airway, 'R'));
  int start = from, steps = 0, step = 1;
  if (from < to) {
    steps = (to < count ? to : count) - from + 1;
  } else {
    start = from < count ? from : count;
    steps = start - to + 1;
    step = -1;
  }
  const Ref32<uint8_t> via = ViaRef(airway);
  for (int k = 0; k < steps && leg; ++k) {
    const int p = start + k * step;
    if (p < 1 || p > count) continue;
    char fixKind = 0;
    const NdbRecord* fix = ViaFix(airway, 'R', static_cast<uint32_t>(p), &fixKind);
    if (!fix) continue;
    if (fix == FixOf(leg)) {
      // The leg's own fix: the leg joins the airway instead of a copy.
      leg->kind = kLegSegment;
      leg->via = via;
      leg->viaKind = kViaAirway;
      leg = Next(leg);
      continue;
    }
    FlightPlanLeg* added = InsertLegBefore(leg);
    if (!added) return nullptr;
    added->kind = kLegSegment;
    added->via = via;
    added->viaKind = kViaAirway;
    added->fix = FixRef(fix);
    added->fixKind = fixKind;
  }
  return leg;
}

FlightPlanLeg* PlanOperations::UnlinkVia(FlightPlan* plan, const void* via) {
  FlightPlanLeg* first = FindViaLeg(plan, via);
  if (!first) return nullptr;
  FlightPlanLeg* last = SegmentLastLeg(first);
  if (!last) return nullptr;
  FlightPlanLeg* after = Next(last);
  if (after && after->viaKind == kViaAirway && FixIndexOnVia(ViaOf(after), 'R', FixOf(last))) {
    // The segment's last fix is where the airway after it starts: it stays.
    last->via = {};
    last->procLeg = {};
    last->viaKind = kViaNone;
    last->kind = kLegDirect;
    if (last == first) return first;
    last = Prev(last);
    if (!last) return first;
  }
  return JoinLegs(plan, first, last);
}

FlightPlanLeg* PlanOperations::UnlinkAirway(FlightPlan* plan, FlightPlanLeg* leg) {
  if (!plan || !leg || !leg->via) return nullptr;
  if (leg->viaKind == kViaApproach || leg->viaKind == kViaMissed) {
    FlightPlanLeg* result = nullptr;
    if (const NdbTransition* t = NdbDatabase.Get(plan->approachFinal)) result = UnlinkVia(plan, t);
    plan->approachFinal = {};
    if (const NdbTransition* t = NdbDatabase.Get(plan->approachTransition)) result = UnlinkVia(plan, t);
    plan->approachTransition = {};
    return result;
  }
  FlightPlanLeg* last = LineLastLeg(leg);
  if (!last) return nullptr;
  FlightPlanLeg* prev = Prev(leg);
  if (prev && prev->kind != kLegHead && prev->via == leg->via && prev->viaKind == leg->viaKind) {
    if (leg->viaKind == kViaAirway) {
      // The airway's entry fix stays as a plain point.
      prev->via = {};
      prev->viaKind = kViaNone;
      prev->kind = kLegDirect;
    } else {
      leg = prev;
    }
  }
  return JoinLegs(plan, leg, last);
}

FlightPlanLeg* PlanOperations::UnlinkViaKind(FlightPlan* plan, uint8_t viaKind) {
  FlightPlanLeg* first = FindViaKindLeg(plan, viaKind);
  return first ? JoinLegs(plan, first, LineLastLeg(first)) : nullptr;
}

FlightPlanLeg* PlanOperations::UnlinkTransitionType(FlightPlan* plan, char letter) {
  FlightPlanLeg* first = FindTransitionTypeLeg(plan, letter);
  return first ? JoinLegs(plan, first, SegmentLastLeg(first)) : nullptr;
}

FlightPlanLeg* PlanOperations::DeleteToNextPoint(FlightPlan* plan, FlightPlanLeg* leg) {
  if (!plan || !leg || leg->kind == kLegEnd) return leg;
  // A head leaves its successor as the new head, which must not be the end
  // marker itself.
  auto removable = [&](FlightPlanLeg* l) {
    if (!l || l->kind == kLegEnd) return false;
    if (l != Head(plan)) return true;
    FlightPlanLeg* next = Next(l);
    if (next && next->kind == kLegGap) next = Next(next);
    return next && next->kind != kLegEnd;
  };
  if (leg->kind == kLegGap) return DeleteLeg(plan, leg);
  FlightPlanLeg* prev = Prev(leg);
  if (prev && prev->kind == kLegSegment && IsTurnCode(PathCode(prev))) DeleteLeg(plan, prev);
  FlightPlanLeg* r = leg;
  for (size_t n = 0; n < kFplWalkLimit && removable(r); ++n) {
    r = DeleteLeg(plan, r);
    if (!r || IsRoutePoint(PathCode(r))) break;
  }
  return r;
}

FlightPlanLeg* PlanOperations::DeleteDirectsAndGaps(FlightPlan* plan, FlightPlanLeg* leg) {
  size_t n = 0;
  while (leg && (leg->kind == kLegDirect || leg->kind == kLegGap) && n++ < kFplWalkLimit)
    leg = FreeLeg(plan, leg);
  return leg;
}

FlightPlanLeg* PlanOperations::JoinLegs(FlightPlan* plan, FlightPlanLeg* first, FlightPlanLeg* last) {
  if (first && first->kind == kLegHead) first = Next(first);
  if (last && last->kind == kLegEnd) last = Prev(last);  // the end marker stays
  if (!plan || !first || !last || first->kind == kLegEnd || last->kind == kLegHead || !IsBefore(first, last))
    return nullptr;
  FlightPlanLeg* after = Next(last);
  FlightPlanLeg* result = after ? after : last;
  FlightPlanLeg* before = Prev(first);
  if (before && before->kind != kLegHead && after && SameFix(before, after) &&
      !InRange(PathCode(after), 6, 9) && !InRange(PathCode(before), 6, 8)) {
    // One leg stays for the fix both sides share: an airway keeps its own.
    if (before->viaKind == kViaAirway) {
      if (Next(after)) result = Next(after);
    } else {
      first = before;
    }
  }
  size_t n = 0;
  for (FlightPlanLeg* l = first; l && l != result && n < kFplWalkLimit; ++n) {
    FlightPlanLeg* next = Next(l);
    FreeLeg(plan, l);
    l = next;
  }
  FlightPlanLeg* prev = Prev(result);
  if (prev && prev->kind == kLegSegment && IsTurnCode(PathCode(prev))) result = DeleteLeg(plan, prev);
  if (!result) return nullptr;
  // No discontinuity right after the head, before the end marker or twice.
  if (result->kind == kLegGap) {
    FlightPlanLeg* p = Prev(result);
    FlightPlanLeg* next = Next(result);
    if (next && ((p && p->kind == kLegHead) || next->kind == kLegGap || next->kind == kLegEnd)) {
      FreeLeg(plan, result);
      result = next;
    }
  }
  if (result->kind == kLegHead) {
    FlightPlanLeg* next = Next(result);
    if (next && next->kind == kLegGap && Next(next)) FreeLeg(plan, next);
  }
  if (result->kind == kLegEnd) {
    FlightPlanLeg* p = Prev(result);
    if (p && p->kind == kLegGap) FreeLeg(plan, p);
  }
  result->editFlags |= kLegEditJoined;
  return result;
}

void PlanOperations::TidyDiscontinuities(FlightPlan* plan) {
  if (!plan) return;
  const void* destination = NdbDatabase.Get(plan->destination);
  FlightPlanLeg* x = Head(plan);
  for (size_t n = 0; x && n < 4 * kFplWalkLimit; ++n) {
    FlightPlanLeg* next = Next(x);
    if (x->kind == kLegGap) {
      FlightPlanLeg* prev = Prev(x);
      if (!next) {
        x->kind = kLegEnd;
        break;
      }
      bool remove = next->kind == kLegEnd || next->kind == kLegGap;
      if (!remove && prev && prev->kind == kLegHead && !(groundFlag && *groundFlag)) remove = true;
      if (!remove && prev && SameFix(prev, next)) {
        const bool destinationAfterHead =
            prev->kind == kLegHead && static_cast<const void*>(FixOf(next)) == destination;
        if (!destinationAfterHead) {
          // The fix repeats on both sides: one copy and the gap go.
          FreeLeg(plan, x);
          x = FreeLeg(plan, next);
          continue;
        }
      }
      if (remove) {
        x = FreeLeg(plan, x);
        continue;
      }
    } else if ((x->kind == kLegHead || x->kind == kLegSegment || x->kind == kLegDirect) && next &&
               next->kind == kLegDirect && SameFix(x, next) && !InRange(PathCode(next), 5, 9) &&
               !InRange(PathCode(x), 6, 8)) {
      FreeLeg(plan, next);
      continue;  // the same leg again, against its new successor
    }
    x = next;
  }
  Recount(plan);
  PurgeTemporaryWaypoints();
}

bool PlanOperations::RemoveDiscontinuities(FlightPlan* plan) {
  if (!plan) return false;
  bool found = false;
  FlightPlanLeg* l = Head(plan);
  for (size_t n = 0; l && n < kFplWalkLimit; ++n) {
    if (l->kind == kLegGap && l->via) {
      found = true;
      if (l->editFlags & 0x400000u) {
        l->via = {};
        l->viaKind = kViaNone;
      } else {
        l = FreeLeg(plan, l);
        continue;
      }
    }
    l = Next(l);
  }
  if (found) Recount(plan);
  return found;
}

bool PlanOperations::InsertLegCopyAfter(const FlightPlanLeg* copy, FlightPlanLeg* leg) {
  // A second end marker would end the list early.
  if (!copy || !leg || copy->kind == kLegEnd || copy->kind == kLegFree) return false;
  const FlightPlanLeg record = *copy;  // the copy may be a pool slot reused below
  FlightPlanLeg* added = InsertLegAfter(leg);
  if (!added) return false;
  const Ref32<FlightPlanLeg> prev = added->prev, next = added->next;
  *added = record;
  added->prev = prev;
  added->next = next;
  if (added->kind == kLegHead) added->kind = kLegDirect;
  return true;
}

void PlanOperations::CopyLegRange(const FlightPlan* plan, const FlightPlanLeg* first,
                                  const FlightPlanLeg* last, int flag, FlightPlanLeg* anchor, bool after) {
  if (!plan || !first || !anchor || flag == 0) return;
  if (!last) last = FindEndLeg(plan);
  if (!last || !IsBefore(first, last)) return;
  // The legs to copy are taken first, so an anchor inside the range does not
  // make the walk meet its own copies.
  const FlightPlanLeg* source[kFplPoolLegs];
  size_t count = 0;
  for (const FlightPlanLeg* l = first; l && count < kFplPoolLegs; l = Next(l)) {
    source[count++] = l;
    if (l == last) break;
  }
  for (size_t i = 0; i < count; ++i) {
    if (source[i]->kind == kLegEnd || source[i]->kind == kLegFree) continue;  // one end marker per plan
    const FlightPlanLeg record = *source[i];
    FlightPlanLeg* added = after ? InsertLegAfter(anchor) : InsertLegBefore(anchor);
    if (!added) return;
    const Ref32<FlightPlanLeg> prev = added->prev, next = added->next;
    *added = record;
    added->prev = prev;
    added->next = next;
    if (added->kind == kLegHead) added->kind = kLegDirect;
  }
}
