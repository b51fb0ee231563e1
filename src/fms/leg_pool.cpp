// The leg pool: taking, linking, unlinking and freeing legs.
#include <cstring>

#include "fms/cfplmgr.h"
#include "ndb/store.h"

FlightPlanLeg* CFPLMGR::Leg(Ref32<FlightPlanLeg> ref) const {
  return ResolveIndex(const_cast<FlightPlanLeg*>(legs), kFplPoolLegs, ref);
}

size_t CFPLMGR::IndexOf(const void* record) const {
  const auto* p = static_cast<const uint8_t*>(record);
  const auto* first = reinterpret_cast<const uint8_t*>(legs);
  if (!p || p < first || p >= first + sizeof legs) return kFplPoolLegs;
  const size_t offset = static_cast<size_t>(p - first);
  return offset % sizeof(FlightPlanLeg) ? kFplPoolLegs : offset / sizeof(FlightPlanLeg);
}

Ref32<FlightPlanLeg> CFPLMGR::RefOf(const FlightPlanLeg* leg) const {
  const size_t i = IndexOf(leg);
  return i < kFplPoolLegs ? Ref32<FlightPlanLeg>::FromIndex(i) : Ref32<FlightPlanLeg>{};
}

const NdbRecord* CFPLMGR::Record(Ref32<NdbRecord> ref) const {
  if (ref.value == kPositionFixRef) return positionFix;
  if (ref.value >= kPilotFixRefBase) {
    const PilotWaypoint* w = PilotWaypointAt(ref.value - kPilotFixRefBase);
    return reinterpret_cast<const NdbRecord*>(w);
  }
  return NdbDatabase.Get(ref);
}

const NdbRecord* CFPLMGR::FixOf(const FlightPlanLeg* leg) const { return leg ? Record(leg->fix) : nullptr; }

Ref32<NdbRecord> CFPLMGR::FixRef(const void* record) const {
  if (record && record == positionFix) return Ref32<NdbRecord>{kPositionFixRef};
  const uint16_t slot = PilotWaypointSlot(record);
  if (slot != kPilotNoSlot) return Ref32<NdbRecord>{kPilotFixRefBase + slot};
  return Ref32<NdbRecord>{record ? NdbDatabase.arena.OffsetOf(record) : 0};
}

const uint8_t* CFPLMGR::ViaOf(const FlightPlanLeg* leg) { return leg ? NdbDatabase.Get(leg->via) : nullptr; }

Ref32<uint8_t> CFPLMGR::ViaRef(const void* record) {
  return Ref32<uint8_t>{record ? NdbDatabase.arena.OffsetOf(record) : 0};
}

const NdbProcLeg* CFPLMGR::ProcLegOf(const FlightPlanLeg* leg) {
  return leg ? NdbDatabase.Get(leg->procLeg) : nullptr;
}

int CFPLMGR::InitTerm(int kind, double, FlightPlanSet* fmcPlans) {
  plans = fmcPlans;
  if (kind == 0) FreePilotWaypoints();
  return 1;
}

FlightPlanLeg* CFPLMGR::Init(uint16_t legs_, uint16_t plans_) {
  pilotTable.nameCounterA = 0;
  pilotTable.nameCounterB = 50;
  legCount = legs_ < kFplPoolLegs ? legs_ : kFplPoolLegs;
  planCount = plans_;
  for (FlightPlanLeg& l : legs) l = FlightPlanLeg{};
  return &legs[0];
}

size_t CFPLMGR::FreeLegCount() const {
  size_t n = 0;
  const size_t count = legCount < kFplPoolLegs ? legCount : kFplPoolLegs;
  for (size_t i = 0; i < count; ++i) n += legs[i].kind == kLegFree;
  return n;
}

void CFPLMGR::Zero(FlightPlanLeg* leg) { *leg = FlightPlanLeg{}; }

FlightPlanLeg* CFPLMGR::AllocLeg() {
  const size_t count = legCount < kFplPoolLegs ? legCount : kFplPoolLegs;
  for (size_t i = 0; i < count; ++i) {
    FlightPlanLeg* leg = &legs[i];
    if (leg->kind != kLegFree) continue;
    Zero(leg);
    leg->kind = kLegEnd;
    ResetLegPrediction(leg);
    ResetLegPath(leg);
    std::memset(leg->predStates2, 0, sizeof leg->predStates2);
    for (size_t k = 0; k < 8; ++k) leg->predValues2[k] = kFplNone999;
    return leg;
  }
  return nullptr;
}

void CFPLMGR::LinkBefore(FlightPlanLeg* leg, FlightPlanLeg* before) {
  FlightPlanLeg* prev = Prev(before);
  leg->next = RefOf(before);
  leg->prev = before->prev;
  if (prev) prev->next = RefOf(leg);
  before->prev = RefOf(leg);
}

FlightPlanLeg* CFPLMGR::InsertLegAfter(FlightPlanLeg* leg) {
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

FlightPlanLeg* CFPLMGR::InsertLegBefore(FlightPlanLeg* leg) {
  if (!leg) return nullptr;
  FlightPlanLeg* n = AllocLeg();
  if (!n) return nullptr;
  n->kind = kLegEnd;
  n->editFlags |= kLegEditInserted;
  LinkBefore(n, leg);
  return n;
}

void CFPLMGR::Unlink(FlightPlanLeg* leg) {
  FlightPlanLeg* prev = Prev(leg);
  FlightPlanLeg* next = Next(leg);
  if (prev) prev->next = leg->next;
  if (next) next->prev = leg->prev;
  Zero(leg);
}

FlightPlanLeg* CFPLMGR::FreeLeg(FlightPlan* plan, FlightPlanLeg* leg) {
  if (!leg) return nullptr;
  FlightPlanLeg* next = Next(leg);
  const bool wasHead = plan && Head(plan) == leg;
  Unlink(leg);
  if (wasHead) plan->head = RefOf(next);
  return next;
}

FlightPlanLeg* CFPLMGR::UnlinkLeg(FlightPlan* plan, FlightPlanLeg* leg) {
  if (!leg) return nullptr;
  const bool wasHead = plan && Head(plan) == leg;
  FlightPlanLeg* next = FreeLeg(plan, leg);
  if (wasHead && next) next->kind = kLegHead;
  return next;
}

FlightPlanLeg* CFPLMGR::DeleteLeg(FlightPlan* plan, FlightPlanLeg* leg) {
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

void CFPLMGR::FreeLegChain(FlightPlanLeg* leg) {
  for (size_t steps = 0; leg && steps < kFplWalkLimit; ++steps) {
    FlightPlanLeg* next = Next(leg);
    Zero(leg);
    leg = next;
  }
}
