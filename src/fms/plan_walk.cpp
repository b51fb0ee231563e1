// Read-only walks over a plan, leg tests, distance sums and the per-leg
// prediction values.
#include <cstring>
#include <string_view>

#include "exec/fixed_text.h"
#include "fms/cfplmgr.h"
#include "lib/air_data.h"
#include "lib/great_circle.h"
#include "ndb/store.h"

namespace {

bool CountedKind(uint8_t kind) { return kind == 4 || kind == 5 || kind == 7 || kind == 8; }

bool IsMissed(const FlightPlanLeg* leg) {
  const NdbProcLeg* p = CFPLMGR::ProcLegOf(leg);
  return p && p->flags[2] == 'M';
}

bool IdentIs(const CFPLMGR& mgr, const FlightPlanLeg* leg, const char* ident) {
  const NdbRecord* fix = mgr.FixOf(leg);
  if (!fix || !ident) return false;
  const std::string_view name = TextView(fix->ident);
  return !name.empty() && name == std::string_view(ident);
}

bool HasPosition(const NdbRecord* r) {
  return r && r->latitude != kFplNone999 && r->longitude != kFplNone999;
}

}  // namespace

// --- legs and predictions ---

void CFPLMGR::ResetLegPrediction(FlightPlanLeg* leg) {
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

void CFPLMGR::ResetLegPredictionsFrom(FlightPlanLeg* leg) {
  for (size_t n = 0; leg && n < kFplWalkLimit; ++n, leg = Next(leg)) ResetLegPrediction(leg);
}

void CFPLMGR::SetLegPrediction(FlightPlanLeg* leg, float speed, float altitude) {
  if (!leg) return;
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

void CFPLMGR::ResetLegPath(FlightPlanLeg* leg) {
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

void CFPLMGR::ResetPredictionEntry(PlanPredictionEntry* e) {
  if (!e) return;
  e->leg = {};
  e->value4 = kFplNone1;
  e->value8 = e->value12 = kFplNone999;
  e->value16 = kFplNone10000;
  e->value20 = kFplNone999;
  e->value24 = kFplNone1;
  e->pointKind = 0;
  e->value29 = e->value33 = kFplNone1;
  if (e->entryLocked != 1) e->value37 = e->value41 = kFplNone999;
  e->value45 = kFplNone999;
  e->value49 = kFplNone99999;
}

float CFPLMGR::LegHeadwind(const FlightPlanLeg* leg) {
  if (!leg || leg->windSpeed == kFplNone999 || leg->windDirection == kFplNone999 ||
      leg->magneticCourse == kFplNone999)
    return 0.0f;
  return AVMspeedComponent(leg->windSpeed, leg->windDirection, leg->magneticCourse);
}

float CFPLMGR::LegGroundSpeed(const FlightPlanLeg* leg, float tempDeviation) {
  if (!leg || leg->speed == kFplNone999 || leg->altitude == kFplNone10000) return 0.0f;
  const float crosswind = leg->crosswind == kFplNone99999 ? 0.0f : leg->crosswind;
  return AVMgroundSpeed(leg->speed, crosswind, leg->altitude, tempDeviation, LegHeadwind(leg));
}

float CFPLMGR::LegStillAirGroundSpeed(const FlightPlanLeg* leg, float tempDeviation) {
  if (!leg || leg->speed == kFplNone999 || leg->altitude == kFplNone10000) return 0.0f;
  return AVMgroundSpeed(leg->speed, 0.0f, leg->altitude, tempDeviation, 0.0f);
}

float CFPLMGR::LegPathGradient(const FlightPlanLeg* leg) const {
  const FlightPlanLeg* prev = Prev(leg);
  if (!prev) return 0.0f;
  auto missing = [](float v) { return v == kFplNone99999 || v == kFplNone1 || v == 0.0f; };
  const float length = leg->predValues[2];
  if (missing(prev->predValue) || missing(leg->predValue) || missing(length)) return 0.0f;
  return (prev->predValue - leg->predValue) / (length * kPathGradientUnit);
}

int CFPLMGR::PredictionIndexOfLeg(const FlightPlan* plan, const FlightPlanLeg* leg, int offset) const {
  if (!plan || !leg) return -1;
  const Ref32<FlightPlanLeg> ref = RefOf(leg);
  if (!ref) return -1;
  for (int i = 0; i < static_cast<int>(kFplPredictionEntries); ++i) {
    const PlanPredictionEntry& e = plan->predictions[i];
    if (!(e.leg == ref) || !CountedKind(e.pointKind)) continue;
    const int j = i + offset;
    if (j < 0 || j >= 6 || !(plan->predictions[j].leg == ref)) return -1;
    return j;
  }
  return -1;
}

// --- walks and searches ---

FlightPlanLeg* CFPLMGR::NthLeg(const FlightPlan* plan, int n) const {
  if (n < 0) return nullptr;
  FlightPlanLeg* l = Head(plan);
  for (int i = 0; l && i < n; ++i) l = Next(l);
  return l;
}

FlightPlanLeg* CFPLMGR::FindEndLeg(const FlightPlan* plan) const {
  size_t n = 0;
  for (FlightPlanLeg* l = Head(plan); l && n < kFplWalkLimit; l = Next(l), ++n)
    if (l->kind == kLegEnd) return l;
  return nullptr;
}

uint16_t CFPLMGR::LegIndex(const FlightPlan* plan, const FlightPlanLeg* leg) const {
  uint16_t i = 0;
  for (const FlightPlanLeg* l = Head(plan); l && i < kFplWalkLimit; l = Next(l), ++i)
    if (l == leg) return i;
  return kFplNoIndex;
}

uint8_t CFPLMGR::CountLegs(const FlightPlan* plan) const {
  size_t n = 0;
  for (const FlightPlanLeg* l = Head(plan); l && l->kind != kLegEnd && n < kFplWalkLimit; l = Next(l)) ++n;
  // The cache is a byte: a longer plan reads as full rather than wrapping.
  return static_cast<uint8_t>(n > 255 ? 255 : n);
}

bool CFPLMGR::ContainsLeg(const FlightPlan* plan, const FlightPlanLeg* leg) const {
  size_t n = 0;
  for (const FlightPlanLeg* l = Head(plan); l && l->kind != kLegEnd && n < kFplWalkLimit; l = Next(l), ++n)
    if (l == leg) return true;
  return false;
}

bool CFPLMGR::SameFixes(const FlightPlan* a, const FlightPlan* b) const {
  if (!a || !b || a->legCountCache != b->legCountCache) return false;
  const FlightPlanLeg* x = Head(a);
  const FlightPlanLeg* y = Head(b);
  for (size_t n = 0; x && y && n < kFplWalkLimit; ++n, x = Next(x), y = Next(y))
    if (!(x->fix == y->fix)) return false;
  return true;
}

FlightPlanLeg* CFPLMGR::NextRealLeg(const FlightPlanLeg* leg) const {
  size_t n = 0;
  for (FlightPlanLeg* l = Next(leg); l && n < kFplWalkLimit; l = Next(l), ++n)
    if (l->kind != kLegGap && l->kind != kLegEnd) return l;
  return nullptr;
}

FlightPlanLeg* CFPLMGR::FindLegByIdentBeforeGap(FlightPlanLeg* leg, const char* ident) const {
  size_t n = 0;
  for (FlightPlanLeg* l = leg; l && l->kind != kLegGap && l->kind != kLegEnd && n < kFplWalkLimit;
       l = Next(l), ++n)
    if (IdentIs(*this, l, ident)) return l;
  return nullptr;
}

FlightPlanLeg* CFPLMGR::FindLegByName(FlightPlanLeg* leg, const char* ident) const {
  size_t n = 0;
  for (FlightPlanLeg* l = leg; l && l->kind != kLegEnd && n < kFplWalkLimit; l = Next(l), ++n)
    if (IdentIs(*this, l, ident)) return l;
  return nullptr;
}

FlightPlanLeg* CFPLMGR::FindLegByNameBeforeMissed(FlightPlanLeg* leg, const char* ident) const {
  size_t n = 0;
  for (FlightPlanLeg* l = leg; l && l->kind != kLegEnd && !IsMissed(l) && n < kFplWalkLimit; l = Next(l), ++n)
    if (IdentIs(*this, l, ident)) return l;
  return nullptr;
}

FlightPlanLeg* CFPLMGR::FindLegByFixBeforeGap(FlightPlanLeg* leg, const NdbRecord* fix) const {
  if (!fix) return nullptr;
  size_t n = 0;
  for (FlightPlanLeg* l = leg; l && l->kind != kLegGap && l->kind != kLegEnd && n < kFplWalkLimit;
       l = Next(l), ++n)
    if (FixOf(l) == fix) return l;
  return nullptr;
}

FlightPlanLeg* CFPLMGR::FindLegByFix(FlightPlanLeg* leg, const NdbRecord* fix) const {
  if (!fix) return nullptr;
  size_t n = 0;
  for (FlightPlanLeg* l = leg; l && l->kind != kLegEnd && n < kFplWalkLimit; l = Next(l), ++n)
    if (FixOf(l) == fix) return l;
  return nullptr;
}

FlightPlanLeg* CFPLMGR::NextHoldLeg(FlightPlanLeg* leg) const {
  size_t n = 0;
  for (FlightPlanLeg* l = leg; l && l->kind != kLegEnd && n < kFplWalkLimit; l = Next(l), ++n)
    if (IsHoldPath(l->pathType)) return l;
  return nullptr;
}

FlightPlanLeg* CFPLMGR::PrevHoldLeg(FlightPlanLeg* leg) const {
  size_t n = 0;
  for (FlightPlanLeg* l = leg; l && l->kind != kLegHead && n < kFplWalkLimit; l = Prev(l), ++n)
    if (IsHoldPath(l->pathType)) return l;
  return nullptr;
}

FlightPlanLeg* CFPLMGR::LastHoldLeg(const FlightPlan* plan) const {
  FlightPlanLeg* end = FindEndLeg(plan);
  return end ? PrevHoldLeg(Prev(end)) : nullptr;
}

FlightPlanLeg* CFPLMGR::NthHoldLeg(const FlightPlan* plan, int n) const {
  if (n < 1) return nullptr;
  int found = 0;
  size_t steps = 0;
  for (FlightPlanLeg* l = Next(Head(plan)); l && l->kind != kLegEnd && steps < kFplWalkLimit;
       l = Next(l), ++steps)
    if (IsHoldPath(l->pathType) && ++found == n) return l;
  return nullptr;
}

int CFPLMGR::CountHoldLegs(const FlightPlan* plan) const {
  int found = 0;
  size_t steps = 0;
  for (FlightPlanLeg* l = Next(Head(plan)); l && l->kind != kLegEnd && steps < kFplWalkLimit;
       l = Next(l), ++steps)
    found += IsHoldPath(l->pathType);
  return found;
}

FlightPlanLeg* CFPLMGR::NextTurnLeg(FlightPlanLeg* leg) const {
  size_t n = 0;
  for (FlightPlanLeg* l = leg; l && l->kind != kLegEnd && n < kFplWalkLimit; l = Next(l), ++n)
    if (l->pathType == kPathTurn9) return l;
  return nullptr;
}

bool CFPLMGR::IsBefore(const FlightPlanLeg* a, const FlightPlanLeg* b) const {
  if (!b) return false;
  size_t n = 0;
  for (const FlightPlanLeg* l = a; l && n < kFplWalkLimit; l = Next(l), ++n)
    if (l == b) return true;
  return false;
}

bool CFPLMGR::IsBeforeMissed(const FlightPlanLeg* a, const FlightPlanLeg* b) const {
  if (!b) return false;
  size_t n = 0;
  for (const FlightPlanLeg* l = a; l && n < kFplWalkLimit; ++n) {
    if (l == b) return true;
    l = Next(l);
    if (l && IsMissed(l)) return false;
  }
  return false;
}

bool CFPLMGR::SameFixRecord(const NdbRecord* a, char kindA, const NdbRecord* b, char kindB) {
  if (!a || !b) return false;
  if (kindA == 'L' && kindB == 'L') return a->latitude == b->latitude && a->longitude == b->longitude;
  return TextView(a->ident) == TextView(b->ident);
}

bool CFPLMGR::SameFix(const FlightPlanLeg* a, const FlightPlanLeg* b) const {
  if (!a || !b) return false;
  return SameFixRecord(FixOf(a), a->fixKind, FixOf(b), b->fixKind);
}

float CFPLMGR::DistanceToEnd(const FlightPlan* plan, const FlightPlanLeg* leg) const {
  if (!plan) return kFplNone1;
  if (!leg) leg = Next(Head(plan));
  float sum = 0.0f;
  const FlightPlanLeg* last = leg;
  size_t n = 0;
  for (const FlightPlanLeg* l = leg; l && l->viaKind != kViaMissed && n < kFplWalkLimit; l = Next(l), ++n) {
    if (l->distance == kFplNone1 || IsHoldPath(l->pathType) || l->pathType == kPathNotToEnd) continue;
    sum += l->distance;
    last = l;
  }
  if (!last) return sum;
  const uint32_t fix = last->fix.value;
  if (fix && (fix == plan->destination.value || fix == plan->arrivalRunway.value)) return sum;
  const NdbRecord* f = FixOf(last);
  const NdbAirport* dest = NdbDatabase.Get(plan->destination);
  if (HasPosition(f) && dest)
    sum += AVMgcDistance(f->latitude, f->longitude, dest->latitude, dest->longitude);
  return sum;
}

float CFPLMGR::DistanceBetween(const FlightPlanLeg* a, const FlightPlanLeg* b) const {
  if (!b || b->kind == kLegHead) return 0.0f;
  float sum = 0.0f;
  size_t n = 0;
  for (const FlightPlanLeg* l = a; l && n < kFplWalkLimit; l = Next(l), ++n) {
    if (l->distance != kFplNone1 && !IsHoldPath(l->pathType)) sum += l->distance;
    if (l == b) return sum;
    if (l->kind == kLegEnd) break;
  }
  return kFplNone1;
}

float CFPLMGR::SumBetween(const FlightPlanLeg* a, const FlightPlanLeg* b) const {
  if (!b || b->kind == kLegHead) return 0.0f;
  float sum = 0.0f;
  size_t n = 0;
  for (const FlightPlanLeg* l = a; l && n < kFplWalkLimit; l = Next(l), ++n) {
    if (l->predValues[2] != kFplNone1 && !IsHoldPath(l->pathType)) sum += l->predValues[2];
    if (l == b) return sum;
    if (l->kind == kLegEnd) break;
  }
  return kFplNone1;
}
