// Read-only walks over a plan, leg tests, distance sums and the per-leg
// prediction values.
#include <cstring>
#include <string_view>

#include "exec/fixed_text.h"
#include "fms/plan_operations.h"
#include "lib/air_data.h"
#include "lib/great_circle.h"
#include "ndb/store.h"

namespace {

bool CountedKind(uint8_t kind) { return kind == 4 || kind == 5 || kind == 7 || kind == 8; }

// Goes by the flag of the procedure leg, so a plan leg not made from one does not count as missed.
// HasMissedApproach goes by the via kind instead.
bool IsMissed(const FlightPlanLeg* leg) {
  const NdbProcLeg* p = PlanOperations::ProcLegOf(leg);
  return p && p->flags[2] == 'M';
}

// Compares the whole ident, not a prefix. A fix with an empty ident matches nothing, not even an
// empty search text.
bool IdentIs(const PlanOperations& mgr, const FlightPlanLeg* leg, const char* ident) {
  const NdbRecord* fix = mgr.FixOf(leg);
  if (!fix || !ident) return false;
  const std::string_view name = TextView(fix->ident);
  return !name.empty() && name == std::string_view(ident);
}

}  // namespace

// --- legs and predictions ---

int PlanOperations::PredictionIndexOfLeg(const FlightPlan* plan, const FlightPlanLeg* leg, int offset) const {
  // Returns an index into the plan's predictions, or -1 when the leg has no fitting entry.
  if (!plan || !leg) return -1;
  const Ref32<FlightPlanLeg> ref = RefOf(leg);
  if (!ref) return -1;
  for (int i = 0; i < static_cast<int>(kFplPredictionEntries); ++i) {
    const PlanPredictionEntry& e = plan->predictions[i];
    // The first entry that belongs to the leg and has a counted point kind is the base for the
    // offset; other entries of the same leg are passed over.
    if (!(e.leg == ref) || !CountedKind(e.pointKind)) continue;
    const int j = i + offset;
    // The entry at the offset must belong to the same leg. With the base at 2 and offset 1, entry
    // 3 is returned if it names this leg, otherwise -1. A negative offset is held to the same
    // bounds.
    if (j < 0 || j >= 6 || !(plan->predictions[j].leg == ref)) return -1;
    return j;
  }
  return -1;
}

// --- walks and searches ---

FlightPlanLeg* PlanOperations::NthLeg(const FlightPlan* plan, int n) const {
  // Counts from the head, so 0 gives the head itself; an n beyond the chain gives null.
  if (n < 0) return nullptr;
  FlightPlanLeg* l = Head(plan);
  for (int i = 0; l && i < n; ++i) l = Next(l);
  return l;
}

// Returns null if no end marker turns up within kFplWalkLimit steps. The limit, used by the other
// walks too, makes the search finish even if the links formed a ring.
FlightPlanLeg* PlanOperations::FindEndLeg(const FlightPlan* plan) const {
  size_t n = 0;
  for (FlightPlanLeg* l = Head(plan); l && n < kFplWalkLimit; l = Next(l), ++n)
    if (l->kind == kLegEnd) return l;
  return nullptr;
}

// The head has index 0, and the end marker has an index as well, though ContainsLeg does not find
// it.
uint16_t PlanOperations::LegIndex(const FlightPlan* plan, const FlightPlanLeg* leg) const {
  uint16_t i = 0;
  for (const FlightPlanLeg* l = Head(plan); l && i < kFplWalkLimit; l = Next(l), ++i)
    if (l == leg) return i;
  return kFplNoIndex;
}

// The head is counted and the end marker is not: head, two legs and end give 3.
uint8_t PlanOperations::CountLegs(const FlightPlan* plan) const {
  size_t n = 0;
  for (const FlightPlanLeg* l = Head(plan); l && l->kind != kLegEnd && n < kFplWalkLimit; l = Next(l)) ++n;
  // The cache is a byte: a longer plan reads as full rather than wrapping.
  return static_cast<uint8_t>(n > 255 ? 255 : n);
}

// Stops at the end marker, so the marker itself and anything linked behind it count as not
// contained.
bool PlanOperations::ContainsLeg(const FlightPlan* plan, const FlightPlanLeg* leg) const {
  size_t n = 0;
  for (const FlightPlanLeg* l = Head(plan); l && l->kind != kLegEnd && n < kFplWalkLimit; l = Next(l), ++n)
    if (l == leg) return true;
  return false;
}

// The loop ends with the shorter chain, so differing lengths are caught by the cached counts
// alone; both caches must be up to date. Fix references are compared, but not leg kinds, vias or
// constraints.
bool PlanOperations::SameFixes(const FlightPlan* a, const FlightPlan* b) const {
  if (!a || !b || a->legCountCache != b->legCountCache) return false;
  const FlightPlanLeg* x = Head(a);
  const FlightPlanLeg* y = Head(b);
  for (size_t n = 0; x && y && n < kFplWalkLimit; ++n, x = Next(x), y = Next(y))
    if (!(x->fix == y->fix)) return false;
  return true;
}

// Starts behind the given leg, so that leg is not a possible result.
FlightPlanLeg* PlanOperations::NextRealLeg(const FlightPlanLeg* leg) const {
  size_t n = 0;
  for (FlightPlanLeg* l = Next(leg); l && n < kFplWalkLimit; l = Next(l), ++n)
    if (l->kind != kLegGap && l->kind != kLegEnd) return l;
  return nullptr;
}

// The given leg is tested first. Starting on a gap finds nothing, because the gap ends the walk
// before any ident is compared.
FlightPlanLeg* PlanOperations::FindLegByIdentBeforeGap(FlightPlanLeg* leg, const char* ident) const {
  size_t n = 0;
  for (FlightPlanLeg* l = leg; l && l->kind != kLegGap && l->kind != kLegEnd && n < kFplWalkLimit;
       l = Next(l), ++n)
    if (IdentIs(*this, l, ident)) return l;
  return nullptr;
}

// Unlike FindLegByIdentBeforeGap this search crosses gaps and stops at the end marker.
FlightPlanLeg* PlanOperations::FindLegByName(FlightPlanLeg* leg, const char* ident) const {
  size_t n = 0;
  for (FlightPlanLeg* l = leg; l && l->kind != kLegEnd && n < kFplWalkLimit; l = Next(l), ++n)
    if (IdentIs(*this, l, ident)) return l;
  return nullptr;
}

// The missed test comes before the ident test, so a missed approach leg with the wanted name is
// not returned, not even when it is the starting leg.
FlightPlanLeg* PlanOperations::FindLegByNameBeforeMissed(FlightPlanLeg* leg, const char* ident) const {
  size_t n = 0;
  for (FlightPlanLeg* l = leg; l && l->kind != kLegEnd && !IsMissed(l) && n < kFplWalkLimit; l = Next(l), ++n)
    if (IdentIs(*this, l, ident)) return l;
  return nullptr;
}

// Compares record pointers rather than idents, so two fixes with the same name stay apart.
FlightPlanLeg* PlanOperations::FindLegByFixBeforeGap(FlightPlanLeg* leg, const NdbRecord* fix) const {
  if (!fix) return nullptr;
  size_t n = 0;
  for (FlightPlanLeg* l = leg; l && l->kind != kLegGap && l->kind != kLegEnd && n < kFplWalkLimit;
       l = Next(l), ++n)
    if (FixOf(l) == fix) return l;
  return nullptr;
}

// Crosses gaps. ClearArrival and InsertProcedure use it to find the leg of the arrival runway fix.
FlightPlanLeg* PlanOperations::FindLegByFix(FlightPlanLeg* leg, const NdbRecord* fix) const {
  if (!fix) return nullptr;
  size_t n = 0;
  for (FlightPlanLeg* l = leg; l && l->kind != kLegEnd && n < kFplWalkLimit; l = Next(l), ++n)
    if (FixOf(l) == fix) return l;
  return nullptr;
}

// The given leg counts, so to go on from a hold already found, pass the leg behind it.
FlightPlanLeg* PlanOperations::NextHoldLeg(FlightPlanLeg* leg) const {
  size_t n = 0;
  for (FlightPlanLeg* l = leg; l && l->kind != kLegEnd && n < kFplWalkLimit; l = Next(l), ++n)
    if (IsHoldPath(l->pathType)) return l;
  return nullptr;
}

// Walks backwards from the given leg, which counts too, and stops at the head without testing it.
FlightPlanLeg* PlanOperations::PrevHoldLeg(FlightPlanLeg* leg) const {
  size_t n = 0;
  for (FlightPlanLeg* l = leg; l && l->kind != kLegHead && n < kFplWalkLimit; l = Prev(l), ++n)
    if (IsHoldPath(l->pathType)) return l;
  return nullptr;
}

FlightPlanLeg* PlanOperations::LastHoldLeg(const FlightPlan* plan) const {
  FlightPlanLeg* end = FindEndLeg(plan);
  return end ? PrevHoldLeg(Prev(end)) : nullptr;
}

// Counts from 1, starting behind the head. The count rises only on hold legs: with holds at the
// third and sixth leg, n = 2 returns the sixth.
FlightPlanLeg* PlanOperations::NthHoldLeg(const FlightPlan* plan, int n) const {
  if (n < 1) return nullptr;
  int found = 0;
  size_t steps = 0;
  for (FlightPlanLeg* l = Next(Head(plan)); l && l->kind != kLegEnd && steps < kFplWalkLimit;
       l = Next(l), ++steps)
    if (IsHoldPath(l->pathType) && ++found == n) return l;
  return nullptr;
}

// Covers the same range as NthHoldLeg, so any n from 1 to this count finds a leg there.
int PlanOperations::CountHoldLegs(const FlightPlan* plan) const {
  int found = 0;
  size_t steps = 0;
  for (FlightPlanLeg* l = Next(Head(plan)); l && l->kind != kLegEnd && steps < kFplWalkLimit;
       l = Next(l), ++steps)
    found += IsHoldPath(l->pathType);
  return found;
}

FlightPlanLeg* PlanOperations::NextTurnLeg(FlightPlanLeg* leg) const {
  size_t n = 0;
  for (FlightPlanLeg* l = leg; l && l->kind != kLegEnd && n < kFplWalkLimit; l = Next(l), ++n)
    if (l->pathType == kPathTurn9) return l;
  return nullptr;
}

// A leg counts as before itself: with a equal to b the first step already returns true.
bool PlanOperations::IsBefore(const FlightPlanLeg* a, const FlightPlanLeg* b) const {
  if (!b) return false;
  size_t n = 0;
  for (const FlightPlanLeg* l = a; l && n < kFplWalkLimit; l = Next(l), ++n)
    if (l == b) return true;
  return false;
}

// The target is compared before the next leg is tested for missed, so a itself may be a missed
// approach leg. A later b that is one is not reached.
bool PlanOperations::IsBeforeMissed(const FlightPlanLeg* a, const FlightPlanLeg* b) const {
  if (!b) return false;
  size_t n = 0;
  for (const FlightPlanLeg* l = a; l && n < kFplWalkLimit; ++n) {
    if (l == b) return true;
    l = Next(l);
    if (l && IsMissed(l)) return false;
  }
  return false;
}

// Two fixes of kind 'L' are the same when their coordinates are exactly equal, whatever their
// names. In any other pairing, including 'L' with another kind, the idents decide and the position
// is ignored.
bool PlanOperations::SameFixRecord(const NdbRecord* a, char kindA, const NdbRecord* b, char kindB) {
  if (!a || !b) return false;
  if (kindA == 'L' && kindB == 'L') return a->latitude == b->latitude && a->longitude == b->longitude;
  return TextView(a->ident) == TextView(b->ident);
}

bool PlanOperations::SameFix(const FlightPlanLeg* a, const FlightPlanLeg* b) const {
  if (!a || !b) return false;
  return SameFixRecord(FixOf(a), a->fixKind, FixOf(b), b->fixKind);
}

bool PlanOperations::HasMissedApproach(const FlightPlan* plan) const {
  size_t n = 0;
  for (const FlightPlanLeg* l = Head(plan); l && n < kFplWalkLimit; l = Next(l), ++n)
    if (l->viaKind == kViaMissed) return true;
  return false;
}

// Looks at the procedure leg behind each plan leg; legs without one are passed over. The first
// match before the end marker wins.
FlightPlanLeg* PlanOperations::FindRunwayFlagLeg(const FlightPlan* plan) const {
  size_t n = 0;
  for (FlightPlanLeg* l = Head(plan); l && l->kind != kLegEnd && n < kFplWalkLimit; l = Next(l), ++n) {
    const NdbProcLeg* p = ProcLegOf(l);
    if (p && p->flags[kProcFlagRunway] == 'F') return l;
  }
  return nullptr;
}
