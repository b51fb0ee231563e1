// The leg pool: taking, linking, unlinking and freeing legs, and resetting
// a slot's prediction and path values.
#include <cstring>

#include "fms/leg_pool.h"

// The const_cast lets the const lookups Next, Prev and Head hand out legs that callers may change.
FlightPlanLeg* LegPool::Leg(Ref32<FlightPlanLeg> ref) const {
  return ResolveIndex(const_cast<FlightPlanLeg*>(legs), kFplPoolLegs, ref);
}

// Works on byte addresses: the range is checked before the subtraction, and a pointer into the
// middle of a slot is refused. An offset of two leg sizes gives 2; one byte more gives
// kFplPoolLegs.
size_t LegPool::IndexOf(const void* record) const {
  const auto* p = static_cast<const uint8_t*>(record);
  const auto* first = reinterpret_cast<const uint8_t*>(legs);
  if (!p || p < first || p >= first + sizeof legs) return kFplPoolLegs;
  const size_t offset = static_cast<size_t>(p - first);
  return offset % sizeof(FlightPlanLeg) ? kFplPoolLegs : offset / sizeof(FlightPlanLeg);
}

// A null or foreign pointer gives an empty reference, so callers can store "no leg" without a test
// of their own, as FreeLeg does for the head when the last leg goes.
Ref32<FlightPlanLeg> LegPool::RefOf(const FlightPlanLeg* leg) const {
  const size_t i = IndexOf(leg);
  return i < kFplPoolLegs ? Ref32<FlightPlanLeg>::FromIndex(i) : Ref32<FlightPlanLeg>{};
}

// legCount is a public field, so it is capped here and in AllocLeg before it bounds an array walk.
size_t LegPool::FreeLegCount() const {
  size_t n = 0;
  const size_t count = legCount < kFplPoolLegs ? legCount : kFplPoolLegs;
  for (size_t i = 0; i < count; ++i) n += legs[i].kind == kLegFree;
  return n;
}

void LegPool::Zero(FlightPlanLeg* leg) { *leg = FlightPlanLeg{}; }

// Takes the lowest free slot, or returns null when the pool is full. The new leg belongs to no
// list until the caller links it.
FlightPlanLeg* LegPool::AllocLeg() {
  const size_t count = legCount < kFplPoolLegs ? legCount : kFplPoolLegs;
  for (size_t i = 0; i < count; ++i) {
    FlightPlanLeg* leg = &legs[i];
    if (leg->kind != kLegFree) continue;
    // Zeroing comes first so that no state byte is 1; ResetLegPrediction would otherwise keep the
    // values guarded by it.
    Zero(leg);
    // A kind other than kLegFree is what marks the slot as taken; without it the next call would
    // hand out the same slot.
    leg->kind = kLegEnd;
    ResetLegPrediction(leg);
    ResetLegPath(leg);
    std::memset(leg->predStates2, 0, sizeof leg->predStates2);
    for (size_t k = 0; k < 8; ++k) leg->predValues2[k] = kFplNone999;
    return leg;
  }
  return nullptr;
}

// Takes over before->prev before overwriting it. No plan head is touched: when before is a plan's
// first leg, moving the head is up to the caller.
void LegPool::LinkBefore(FlightPlanLeg* leg, FlightPlanLeg* before) {
  FlightPlanLeg* prev = Prev(before);
  leg->next = RefOf(before);
  leg->prev = before->prev;
  if (prev) prev->next = RefOf(leg);
  before->prev = RefOf(leg);
}

// The slot is taken before any link changes, so a full pool returns null and leaves the list as it
// was.
FlightPlanLeg* LegPool::InsertLegAfter(FlightPlanLeg* leg) {
  if (!leg) return nullptr;
  FlightPlanLeg* n = AllocLeg();
  if (!n) return nullptr;
  n->kind = kLegEnd;
  n->editFlags |= kLegEditInserted;
  FlightPlanLeg* next = Next(leg);
  n->prev = RefOf(leg);
  n->next = leg->next;
  if (next) next->prev = RefOf(n);
  leg->next = RefOf(n);
  return n;
}

FlightPlanLeg* LegPool::InsertLegBefore(FlightPlanLeg* leg) {
  if (!leg) return nullptr;
  FlightPlanLeg* n = AllocLeg();
  if (!n) return nullptr;
  n->kind = kLegEnd;
  n->editFlags |= kLegEditInserted;
  LinkBefore(n, leg);
  return n;
}

// Joins the two neighbours, then frees the slot. Zero must come last because it wipes the links
// copied here. The plan's head is left to the caller.
void LegPool::Unlink(FlightPlanLeg* leg) {
  FlightPlanLeg* prev = Prev(leg);
  FlightPlanLeg* next = Next(leg);
  if (prev) prev->next = leg->next;
  if (next) next->prev = leg->prev;
  Zero(leg);
}

FlightPlanLeg* LegPool::FreeLeg(FlightPlan* plan, FlightPlanLeg* leg) {
  if (!leg) return nullptr;
  // The successor and the head test are read before Unlink zeroes the leg's links.
  FlightPlanLeg* next = Next(leg);
  const bool wasHead = plan && Head(plan) == leg;
  Unlink(leg);
  if (wasHead) plan->head = RefOf(next);
  return next;
}

// Like FreeLeg, but a successor that becomes the head also gets the head's kind.
FlightPlanLeg* LegPool::UnlinkLeg(FlightPlan* plan, FlightPlanLeg* leg) {
  if (!leg) return nullptr;
  const bool wasHead = plan && Head(plan) == leg;
  FlightPlanLeg* next = FreeLeg(plan, leg);
  if (wasHead && next) next->kind = kLegHead;
  return next;
}

// Returns the leg to go on with, past a gap if a leg follows it. With A, gap, B, deleting A
// returns B; the gap stays in the list unless A was the head.
FlightPlanLeg* LegPool::DeleteLeg(FlightPlan* plan, FlightPlanLeg* leg) {
  if (!leg) return nullptr;
  const bool wasHead = plan && Head(plan) == leg;
  FlightPlanLeg* next = Next(leg);
  FlightPlanLeg* result = next;
  if (next && next->kind == kLegGap && Next(next)) result = Next(next);
  Unlink(leg);
  if (wasHead) {
    // A discontinuity cannot stand before the head: it goes with the old head.
    if (result != next && next) Unlink(next);
    plan->head = RefOf(result);
    if (result) {
      result->prev = {};
      result->kind = kLegHead;
    }
  }
  return result;
}

void LegPool::FreeLegChain(FlightPlanLeg* leg) {
  for (size_t steps = 0; leg && steps < kFplWalkLimit; ++steps) {
    // Read before Zero wipes the link. References to the chain's first leg from outside it are not
    // cleared.
    FlightPlanLeg* next = Next(leg);
    Zero(leg);
    leg = next;
  }
}

FlightPlanLeg* LegPool::InitPool(uint16_t legs_, uint16_t plans_) {
  // A count above the array is cut to kFplPoolLegs; the loop below clears every slot whatever the
  // count.
  legCount = legs_ < kFplPoolLegs ? legs_ : kFplPoolLegs;
  planCount = plans_;
  for (FlightPlanLeg& l : legs) l = FlightPlanLeg{};
  return &legs[0];
}

size_t LegPool::ListLength(const FlightPlan* plan) const {
  size_t n = 0;
  // A list that loops back on itself ends the count at kFplWalkLimit, one more than the pool can
  // hold.
  for (const FlightPlanLeg* l = Head(plan); l && n < kFplWalkLimit; l = Next(l)) ++n;
  return n;
}

// --- a slot's values ---

void LegPool::ResetLegPrediction(FlightPlanLeg* leg) {
  if (!leg) return;
  leg->predFlag = 0;
  for (size_t i = 0; i < 3; ++i) leg->predValues[i] = kFplNone1;
  leg->crosswind = kFplNone99999;
  leg->predAltitude = kFplNone10000;
  if (leg->valuesLocked != 1) {
    leg->windDerived[0] = kFplNone10000;
    leg->windDerived[1] = kFplNone99999;
  }
  leg->windDirection = kFplNone999;
  leg->windSpeed = kFplNone999;
  leg->predValue = kFplNone99999;
  leg->lastPrediction = kFplNone1;
  // State 1 protects a value from this reset; the 2 that SetLegPrediction writes does not, so
  // predicted speeds and altitudes are cleared here.
  if (leg->predStates[1] != 1) leg->predStates[0] = leg->predStates[1] = 0;
  if (leg->angleState != 1) {
    leg->angleState = 0;
    leg->pathAngle = kFplNone999;
  }
  if (leg->speedState != 1) {
    leg->speedState = 0;
    leg->speed = kFplNone999;
  }
  if (leg->altState != 1) {
    leg->altState = 0;
    leg->altitude = kFplNone10000;
    leg->altitude2 = kFplNone10000;
    leg->altConstraintType = 0;
  }
}

void LegPool::ResetLegPredictionsFrom(FlightPlanLeg* leg) {
  for (size_t n = 0; leg && n < kFplWalkLimit; ++n, leg = Next(leg)) ResetLegPrediction(leg);
}

void LegPool::SetLegPrediction(FlightPlanLeg* leg, float speed, float altitude) {
  if (!leg) return;
  // predAltitude takes the prediction even when altState is 1. With altitude 5000 in state 1 and a
  // prediction of 7000, predAltitude becomes 7000 and altitude stays 5000.
  leg->predAltitude = altitude;
  if (leg->altState != 1) {
    leg->altitude = altitude;
    leg->altState = 2;
  }
  if (leg->speedState != 1) {
    leg->speed = speed;
    leg->speedState = 2;
  }
}

// Puts back the markers that FixToFixPaths::Track tests, so the leg is taken as a great circle
// until its path is written again.
void LegPool::ResetLegPath(FlightPlanLeg* leg) {
  if (!leg) return;
  leg->pathState = 0;
  leg->legFlags = 0;
  leg->pathType = 0;
  leg->trueCourseIn = leg->trueCourseOut = leg->magneticCourse = leg->magVar = kFplNone999;
  leg->distance = kFplNone1;
  leg->turnDirection = 0;
  leg->pathValue1 = leg->pathValue2 = kFplNone1;
  leg->firstLat = leg->firstLon = leg->pathLat = leg->pathLon = leg->turnEndLat = leg->turnEndLon =
      kFplNone999;
  leg->pathValue3 = leg->holdValue = kFplNone1;
}

void LegPool::ResetPredictionEntry(PlanPredictionEntry* e) {
  if (!e) return;
  e->leg = {};
  e->value4 = kFplNone1;
  e->value8 = e->value12 = kFplNone999;
  e->value16 = kFplNone10000;
  e->value20 = kFplNone999;
  e->value24 = kFplNone1;
  e->pointKind = 0;
  e->value29 = e->value33 = kFplNone1;
  // A locked entry keeps these two values; all the others are reset regardless.
  if (e->entryLocked != 1) e->value37 = e->value41 = kFplNone999;
  e->value45 = kFplNone999;
  e->value49 = kFplNone99999;
}
