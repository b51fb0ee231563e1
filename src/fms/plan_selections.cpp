// A plan's departure and arrival selections against its legs: keeping the
// selections honest, clearing a departure or an arrival, cutting the route
// from a leg on, and the runway legs at either end.
#include "fms/plan_operations.h"
#include "ndb/store.h"

namespace {

// A leg without a via is refused before the values are compared, so an unset via does not count as
// a match for an unset selection. The two reference types differ, which is why the raw values are
// compared.
template <class T>
bool Is(Ref32<uint8_t> via, Ref32<T> selection) {
  return !via.IsNull() && via.value == selection.value;
}

}  // namespace

// Collects evidence from the legs behind the head in one pass, then empties the selections for
// which no leg was found. A plan with no such legs therefore loses all seven. The legs themselves
// are not changed.
void PlanOperations::MarkSelectedProcedures(FlightPlan* plan) {
  if (!plan) return;
  bool departure = false, depEnroute = false, arrival = false, arrEnroute = false, approach = false,
       approachTransition = false, arrivalRunway = false;
  size_t n = 0;
  for (const FlightPlanLeg* l = Next(Head(plan)); l && n < kFplWalkLimit; l = Next(l), ++n) {
    const uint8_t k = l->viaKind;
    if (Is(l->via, plan->departure) || k == kViaDeparture) departure = true;
    // A leg of the enroute transition also vouches for the departure, so the departure survives
    // when this transition is its one part left in the route.
    if (Is(l->via, plan->depEnrouteTransition)) depEnroute = departure = true;
    if (Is(l->via, plan->arrival) || k == kViaArrival) arrival = true;
    if (Is(l->via, plan->arrivalEnrouteTransition)) arrEnroute = arrival = true;
    if (Is(l->via, plan->approach) || k == kViaApproach || k == kViaApproachTransition || k == kViaMissed)
      approach = true;
    if (Is(l->via, plan->approachTransition) || k == kViaApproachTransition)
      approachTransition = approach = true;
    // The runway needs a leg whose fix is that very runway record; a via or via kind does not keep
    // it.
    if (l->fixKind == kNdbRunway && !l->fix.IsNull() && l->fix.value == plan->arrivalRunway.value)
      arrivalRunway = true;
  }
  // Emptying waits until the walk is over, because each test above still compares against the
  // selection it may clear.
  if (!departure) plan->departure = {};
  if (!depEnroute) plan->depEnrouteTransition = {};
  if (!arrival) plan->arrival = {};
  if (!arrEnroute) plan->arrivalEnrouteTransition = {};
  if (!approach) plan->approach = {};
  if (!approachTransition) plan->approachTransition = {};
  if (!arrivalRunway) plan->arrivalRunway = {};
}

// Removes the departure runway's leg, then unlinks the legs of the three departure parts. Each
// reference is emptied after its use, as it is the key by which the legs are found.
void PlanOperations::ClearDeparture(FlightPlan* plan) {
  if (!plan) return;
  FlightPlanLeg* first = Next(Head(plan));
  // Runs before depRunway is emptied below. The leg goes only if it stands directly behind the
  // head and has this runway as its fix; a runway leg further on stays.
  if (plan->depRunway && first && first->fix.value == plan->depRunway.value) DeleteToNextPoint(plan, first);
  plan->depRunway = {};
  plan->departure = {};
  for (Ref32<NdbTransition>* part :
       {&plan->depRunwayTransition, &plan->depCommonRoute, &plan->depEnrouteTransition}) {
    if (const NdbTransition* t = NdbDatabase.Get(*part)) UnlinkVia(plan, t);
    *part = {};
  }
}

// Takes the arrival and approach out of the selections and the legs, and returns the end leg, or
// null for a null plan. The three approach references are handled here too, unlike in
// ClearArrivalSelections.
FlightPlanLeg* PlanOperations::ClearArrival(FlightPlan* plan) {
  if (!plan) return nullptr;
  // The leg after the head keeps its via through the clearing: the part it
  // belongs to is flown now and must not be unlinked under the aircraft.
  FlightPlanLeg* first = Next(Head(plan));
  Ref32<uint8_t> setAside{};
  const bool flown = (plan->status == 1 || plan->status == 2) && first;
  if (flown) {
    setAside = first->via;
    first->via = {};
    // Tested while the part references are still filled. If the leg kept belongs to one of these
    // parts, the directs and gaps behind it are swept here, as unlinkPart does behind the legs it
    // takes out.
    if (Is(setAside, plan->arrivalRunwayTransition) || Is(setAside, plan->arrivalCommonRoute) ||
        Is(setAside, plan->arrivalEnrouteTransition) || Is(setAside, plan->approachFinal) ||
        Is(setAside, plan->approachTransition))
      DeleteDirectsAndGaps(plan, Next(first));
  }
  plan->arrival = {};
  plan->approach = {};
  plan->arrivalRunway = {};
  // Resolves the part before emptying its reference, and sweeps directs and gaps from the leg
  // behind the one UnlinkVia hands back. With null handed back there is no place to sweep from.
  auto unlinkPart = [&](Ref32<NdbTransition>* part) {
    if (const NdbTransition* t = NdbDatabase.Get(*part)) {
      if (FlightPlanLeg* r = UnlinkVia(plan, t)) DeleteDirectsAndGaps(plan, Next(r));
    }
    *part = {};
  };
  unlinkPart(&plan->arrivalRunwayTransition);
  unlinkPart(&plan->arrivalCommonRoute);
  unlinkPart(&plan->arrivalEnrouteTransition);
  if (plan->arrivalRunwayFix) {
    // The reference is read as a plain record, since FindLegByFix compares record pointers. The
    // search starts behind the head and takes the first match.
    FlightPlanLeg* l = FindLegByFix(Next(Head(plan)), Record(Ref32<NdbRecord>{plan->arrivalRunwayFix.value}));
    if (l && l->kind != kLegHead) DeleteLeg(plan, l);
    plan->arrivalRunwayFix = {};
  }
  unlinkPart(&plan->approachFinal);
  unlinkPart(&plan->approachTransition);
  FlightPlanLeg* end = FindEndLeg(plan);
  FlightPlanLeg* last = Prev(end);
  // With the parts gone, the destination airport may be left as the last leg before the end. It is
  // deleted only when its record is the plan's destination; the head test covers a route that is
  // already empty.
  if (last && last->kind != kLegHead && last->fixKind == kNdbAirport && !last->fix.IsNull() &&
      last->fix.value == plan->destination.value)
    DeleteLeg(plan, last);
  plan->arrivalValue1 = kFplNone10000;
  plan->arrivalValue2 = kFplNone999;
  // Only a via set aside comes back: the first leg of an inactive route
  // (the SID's, after the runway) keeps its own.
  if (FlightPlanLeg* f = Next(Head(plan)); flown && f == first) f->via = setAside;
  return FindEndLeg(plan);
}

// Narrower than ClearArrival: the approach, its final part and its transition keep their
// selections, and the first leg gets no special treatment whatever the plan's status.
void PlanOperations::ClearArrivalSelections(FlightPlan* plan) {
  if (!plan) return;
  plan->arrival = {};
  plan->arrivalRunway = {};
  for (Ref32<NdbTransition>* part :
       {&plan->arrivalRunwayTransition, &plan->arrivalCommonRoute, &plan->arrivalEnrouteTransition}) {
    if (const NdbTransition* t = NdbDatabase.Get(*part)) {
      if (FlightPlanLeg* r = UnlinkVia(plan, t)) DeleteDirectsAndGaps(plan, Next(r));
    }
    *part = {};
  }
  if (plan->arrivalRunwayFix) {
    FlightPlanLeg* l = FindLegByFix(Next(Head(plan)), Record(Ref32<NdbRecord>{plan->arrivalRunwayFix.value}));
    if (l && l->kind != kLegHead) DeleteLeg(plan, l);
    plan->arrivalRunwayFix = {};
  }
}

// Empties nine references and leaves the legs alone, so legs of the arrival still in the plan lose
// their selection. The plan must not be null; DeleteRouteFrom checks it before calling.
void PlanOperations::ForgetArrival(FlightPlan* plan) {
  plan->arrivalRunway = {};
  plan->arrivalRunwayTransition = {};
  plan->arrival = {};
  plan->arrivalRunwayFix = {};
  plan->arrivalCommonRoute = {};
  plan->arrivalEnrouteTransition = {};
  plan->approach = {};
  plan->approachFinal = {};
  plan->approachTransition = {};
}

// Deletes from the given leg towards the end marker, which itself stays. The arrival selections go
// first, even when leg is null and nothing is cut.
void PlanOperations::DeleteRouteFrom(FlightPlan* plan, FlightPlanLeg* leg, bool keepDestination) {
  if (!plan) return;
  ForgetArrival(plan);
  const void* airport = NdbDatabase.Get(plan->arrivalAirport);
  for (size_t n = 0; leg && leg->kind != kLegEnd && n < kFplWalkLimit; ++n) {
    FlightPlanLeg* next = DeleteToNextPoint(plan, leg);
    if (next == leg) break;  // nothing could be deleted
    leg = next;
    // Checked on the leg reached after a deletion. It stops the cut when that leg is the arrival
    // airport and the end marker follows directly, so an airport passed earlier in the route does
    // not stop it.
    if (keepDestination && leg && Next(leg) && Next(leg)->kind == kLegEnd && airport &&
        static_cast<const void*>(FixOf(leg)) == airport)
      break;
  }
}

// Returns 2 without a runway or an end leg, 1 when no leg could be had, and otherwise the result
// of MakeRunwayLeg.
int PlanOperations::AddDestinationRunway(FlightPlan* plan, const NdbRunway* runway) {
  FlightPlanLeg* end = FindEndLeg(plan);
  if (!end || !runway) return 2;
  FlightPlanLeg* leg = InsertLegBefore(end);
  if (!leg) return 1;
  FlightPlanLeg* prev = Prev(leg);
  // A gap is asked for unless one already stands in front, which keeps two gaps from following
  // each other.
  return MakeRunwayLeg(plan, leg, runway, prev && prev->kind != kLegGap);
}

// Uses the same result codes as AddDestinationRunway. The end leg is looked up just to reject a
// plan without one; the new leg goes directly behind the head.
int PlanOperations::AddDepartureRunway(FlightPlan* plan, const NdbRunway* runway) {
  FlightPlanLeg* head = Head(plan);
  if (!head || !FindEndLeg(plan) || !runway) return 2;
  FlightPlanLeg* leg = InsertLegAfter(head);
  if (!leg) return 1;
  FlightPlanLeg* next = Next(leg);
  return MakeRunwayLeg(plan, leg, runway, !next || next->kind != kLegGap);
}

int PlanOperations::MakeRunwayLeg(FlightPlan* plan, FlightPlanLeg* leg, const NdbRunway* runway,
                                  bool gapBefore) {
  if (gapBefore) {
    FlightPlanLeg* gap = InsertLegBefore(leg);
    if (!gap) {
      // The runway leg is already linked at this point, so it has to be freed again or a blank leg
      // would stay in the route.
      FreeLeg(plan, leg);
      return 1;
    }
    gap->kind = kLegGap;
  }
  leg->kind = kLegDirect;
  leg->fixKind = kNdbRunway;
  leg->fix = FixRef(runway);
  Recount(plan);
  return 0;
}
