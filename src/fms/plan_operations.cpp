// The plan operations' references of legs to their fixes, vias and
// procedure legs, their start, and the pilot waypoints the plans use.
#include <cstdio>

#include "fms/plan_operations.h"
#include "ndb/store.h"

// Translates between the 32-bit references kept in legs and the records they stand for, and uses
// the same references to find which pilot waypoints the plans still need. One number range serves
// three sources: the present-position fix, pilot slots and offsets into the navigation store.
// Usage is decided by comparing references while walking the legs, and the purges free what no
// walk finds. InitTerm has to attach the plans first; until then every point counts as used.
const NdbRecord* PlanOperations::Record(Ref32<NdbRecord> ref) const {
  // This value also lies above kPilotFixRefBase, so it must be tested before the pilot range.
  if (ref.value == kPositionFixRef) return positionFix;
  if (ref.value >= kPilotFixRefBase) {
    // Reference 0xFFFFFF05 is slot 5; a slot that is free or beyond the table gives null.
    const PilotWaypoint* w = PilotWaypointAt(ref.value - kPilotFixRefBase);
    return reinterpret_cast<const NdbRecord*>(w);
  }
  return NdbDatabase.Get(ref);
}

const NdbRecord* PlanOperations::FixOf(const FlightPlanLeg* leg) const {
  return leg ? Record(leg->fix) : nullptr;
}

Ref32<NdbRecord> PlanOperations::FixRef(const void* record) const {
  // The null test keeps a null record from matching an unset positionFix.
  if (record && record == positionFix) return Ref32<NdbRecord>{kPositionFixRef};
  const uint16_t slot = PilotWaypointSlot(record);
  if (slot != kPilotNoSlot) return Ref32<NdbRecord>{kPilotFixRefBase + slot};
  return Ref32<NdbRecord>{record ? NdbDatabase.arena.OffsetOf(record) : 0};
}

const uint8_t* PlanOperations::ViaOf(const FlightPlanLeg* leg) {
  return leg ? NdbDatabase.Get(leg->via) : nullptr;
}

Ref32<uint8_t> PlanOperations::ViaRef(const void* record) {
  return Ref32<uint8_t>{record ? NdbDatabase.arena.OffsetOf(record) : 0};
}

const NdbProcLeg* PlanOperations::ProcLegOf(const FlightPlanLeg* leg) {
  return leg ? NdbDatabase.Get(leg->procLeg) : nullptr;
}

int PlanOperations::InitTerm(int kind, double, FlightPlanSet* fmcPlans) {
  plans = fmcPlans;
  if (kind == 0) FreePilotWaypoints();
  return 1;
}

// --- the pilot waypoints the plans use ---

bool PlanOperations::IsWaypointUsed(const void* record) const {
  // Without plans nothing can be proved unused, so the answer keeps the purges from freeing
  // anything.
  if (!record || !plans) return true;
  const Ref32<NdbRecord> ref = FixRef(record);
  auto uses = [&](const FlightPlan* p) {
    size_t n = 0;
    // The walk ends at the end marker, and the count bounds it should the links form a loop.
    for (const FlightPlanLeg* l = Head(p); l && l->kind != kLegEnd && n < kFplWalkLimit; l = Next(l), ++n)
      if (l->fix == ref) return true;
    return false;
  };
  for (const FlightPlan& p : plans->plans)
    if (uses(&p)) return true;
  return buildingPlan && uses(buildingPlan);
}

void PlanOperations::PurgeTemporaryWaypoints() {
  for (size_t s = 0; s < kPilotWaypointSlots; ++s) {
    PilotWaypoint* w = PilotWaypointAt(s);
    // Freeing during the loop is fine because the other slots do not move.
    if (w && w->kind == kPilotTemporary && !IsWaypointUsed(w)) FreePilotWaypoint(w);
  }
}

void PlanOperations::PurgeUnusedWaypoints() {
  for (size_t s = 0; s < kPilotWaypointSlots; ++s) {
    PilotWaypoint* w = PilotWaypointAt(s);
    if (w && !IsWaypointUsed(w)) FreePilotWaypoint(w);
  }
}

void PlanOperations::MarkUsedWaypoints(int planIndex) {
  // An index outside the plans leaves plan null, and the loop then just clears all marks.
  const FlightPlan* plan = plans && planIndex >= 0 && planIndex < static_cast<int>(kFplPlanCount)
                               ? &plans->plans[planIndex]
                               : nullptr;
  for (size_t s = 0; s < kPilotWaypointSlots; ++s) {
    pilotTable.usedMarks[s] = 0;
    const PilotWaypoint* w = PilotWaypointAt(s);
    if (!w || !plan) continue;
    const Ref32<NdbRecord> ref = FixRef(w);
    size_t n = 0;
    // Unlike IsWaypointUsed, this walk does not stop at the end marker, so legs linked behind it
    // count as well.
    for (const FlightPlanLeg* l = Head(plan); l && n < kFplWalkLimit; l = Next(l), ++n)
      if (l->fix == ref) pilotTable.usedMarks[s] = 1;
  }
}

std::string PlanOperations::DumpLegs(const FlightPlan* plan) const {
  std::string out;
  char line[256];
  size_t n = 0;
  for (const FlightPlanLeg* l = Head(plan); l && n < kFplWalkLimit; l = Next(l), ++n) {
    const NdbRecord* fix = FixOf(l);
    // A leg without a fix prints an empty name, and a line too long for the buffer is cut.
    std::snprintf(line, sizeof line,
                  "%3zu kind %u path %u fix %-7.7s dist %.2f pred %.2f path %.4f %.4f alt %u %.0f %.0f\n", n,
                  l->kind, PathCode(l), fix ? fix->ident : "", static_cast<double>(l->distance),
                  static_cast<double>(l->predValues[2]), static_cast<double>(l->pathLat),
                  static_cast<double>(l->pathLon), l->altState, static_cast<double>(l->altitude),
                  static_cast<double>(l->altitude2));
    out += line;
  }
  return out;
}
