// The leg pool: taking, linking and freeing legs.
#include <gtest/gtest.h>

#include "plan_fixture.h"

namespace {

using LegPoolTest = PlanTest;

// Each of the four plans keeps a head and an end marker, so eight slots are gone before any route
// exists. CountLegs equals the index of the end marker, with the head as 0: 1 here, 4 once three
// legs are inserted.
TEST_F(LegPoolTest, NewPlanHoldsHeadAndEndMarker) {
  const FlightPlan* p = Plan(0);
  EXPECT_EQ(mgr->FreeLegCount(), kFplPoolLegs - 8);
  EXPECT_EQ(mgr->CountLegs(p), 1);
  EXPECT_EQ(mgr->NthLeg(p, 1), mgr->FindEndLeg(p));
  EXPECT_EQ(mgr->NthLeg(p, 2), nullptr);
  // The no-value marker differs from field to field, so a test for "no value" has to use the
  // marker of that field. The unary plus hands the macro a temporary instead of a reference to the
  // field, which a packed member could not bind to.
  EXPECT_EQ(+(p->arrivalValue1), -10000.0f);
  EXPECT_EQ(+(p->arrivalValue2), -999.0f);
  EXPECT_EQ(+(p->predTotals.groupA.count1), -1);
  EXPECT_EQ(+(p->predTotals.totalAfterD), -99999.0f);
  EXPECT_EQ(+(p->results[20]), -99999.0f);
  EXPECT_EQ(+(p->summary.value6), -99999.0f);
  ExpectSound();
}

// A taken leg comes as kLegEnd, so whoever takes one has to give it its real kind. Zero in
// targetValue is the exception among the markers checked here.
TEST_F(LegPoolTest, TakenLegCarriesItsNoValueMarkers) {
  const FlightPlanLeg* l = mgr->AllocLeg();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->kind, kLegEnd);
  EXPECT_EQ(+(l->distance), -1.0f);
  EXPECT_EQ(+(l->trueCourseIn), -999.0f);
  EXPECT_EQ(+(l->speed), -999.0f);
  EXPECT_EQ(+(l->altitude), -10000.0f);
  EXPECT_EQ(+(l->crosswind), -99999.0f);
  EXPECT_EQ(+(l->predValues2[7]), -999.0f);
  EXPECT_EQ(+(l->pathAngle), -999.0f);
  EXPECT_EQ(+(l->targetValue), 0.0f);
}

TEST_F(LegPoolTest, FullPoolRefusesAndAFreedSlotIsTakenNext) {
  std::vector<FlightPlanLeg*> taken;
  while (FlightPlanLeg* l = mgr->AllocLeg()) taken.push_back(l);
  EXPECT_EQ(taken.size(), kFplPoolLegs - 8);  // the four plans hold the rest
  EXPECT_EQ(mgr->AllocLeg(), nullptr);
  // An insertion needs a slot from the same pool, so it fails with null as well.
  EXPECT_EQ(mgr->InsertLegAfter(mgr->Head(Plan(0))), nullptr);

  FlightPlanLeg* freed = taken[100];
  // The leg was taken but not linked into a plan, hence no plan is passed.
  mgr->FreeLeg(nullptr, freed);
  EXPECT_EQ(freed->kind, kLegFree);
  // With exactly one slot free, the next take has to find it in the middle of the pool, and the
  // take after that fails again.
  EXPECT_EQ(mgr->AllocLeg(), freed);
  EXPECT_EQ(mgr->AllocLeg(), nullptr);
}

TEST_F(LegPoolTest, TheThreeHundredAndSixtyFirstTakeFails) {
  // Initialising the pool anew leaves no slot with a plan, so all kFplPoolLegs takes succeed, not
  // eight fewer.
  mgr->Init(kFplPoolLegs, kFplPlanCount);
  for (size_t i = 0; i < kFplPoolLegs; ++i) ASSERT_NE(mgr->AllocLeg(), nullptr) << i;
  EXPECT_EQ(mgr->AllocLeg(), nullptr);
}

TEST_F(LegPoolTest, InsertionsLinkBothWays) {
  FlightPlan* p = Plan(1);
  FlightPlanLeg* head = mgr->Head(p);
  // Fetched before the insertions, while it is the one leg after the head.
  FlightPlanLeg* end = mgr->FindEndLeg(p);
  // The legs are made out of order, b first, then a before it, then c before the end marker, to
  // give a, b, c.
  FlightPlanLeg* b = mgr->InsertLegAfter(head);
  FlightPlanLeg* a = mgr->InsertLegBefore(b);
  FlightPlanLeg* c = mgr->InsertLegBefore(end);
  for (FlightPlanLeg* l : {a, b, c}) {
    ASSERT_NE(l, nullptr);
    l->kind = kLegDirect;
    EXPECT_EQ(+(l->editFlags & kLegEditInserted), kLegEditInserted);
  }
  EXPECT_EQ(mgr->NthLeg(p, 1), a);
  EXPECT_EQ(mgr->NthLeg(p, 2), b);
  EXPECT_EQ(mgr->NthLeg(p, 3), c);
  EXPECT_EQ(mgr->LegIndex(p, end), 4);
  p->legCountCache = mgr->CountLegs(p);
  p->lineCountCache = mgr->CountRouteLines(p);
  EXPECT_EQ(p->legCountCache, 4);
  ExpectSound();
}

TEST_F(LegPoolTest, DeleteSkipsAFollowingDiscontinuityButKeepsIt) {
  FlightPlan* p = Plan(0);
  BuildRoute(p, "LSXA", {"ARVOS", "BELMA"}, "LSXB");
  FlightPlanLeg* arvos = mgr->NthLeg(p, 1);
  FlightPlanLeg* gap = mgr->InsertLegAfter(arvos);
  gap->kind = kLegGap;
  FlightPlanLeg* belma = mgr->Next(gap);

  // The result is the next leg with a route point, not the new neighbour: the gap still stands
  // between the head and BELMA.
  EXPECT_EQ(mgr->DeleteLeg(p, arvos), belma);
  EXPECT_EQ(mgr->NthLeg(p, 1), gap);
  EXPECT_EQ(mgr->Prev(gap), mgr->Head(p));
  p->legCountCache = mgr->CountLegs(p);
  p->lineCountCache = mgr->CountRouteLines(p);
  ExpectSound();
}

// DeleteLeg gives the plan a new head by turning the next leg's kind into kLegHead. A
// discontinuity may follow a deleted route leg, but not a new head.
TEST_F(LegPoolTest, DeletedHeadLeavesTheNextLegAsHead) {
  FlightPlan* p = Plan(0);
  BuildRoute(p, "LSXA", {"ARVOS", "BELMA"}, "LSXB");
  FlightPlanLeg* arvos = mgr->NthLeg(p, 1);
  EXPECT_EQ(mgr->DeleteLeg(p, mgr->Head(p)), arvos);
  EXPECT_EQ(mgr->Head(p), arvos);
  EXPECT_EQ(arvos->kind, kLegHead);

  // A discontinuity right after a deleted head goes with it.
  FlightPlanLeg* gap = mgr->InsertLegAfter(arvos);
  gap->kind = kLegGap;
  FlightPlanLeg* belma = mgr->Next(gap);
  EXPECT_EQ(mgr->DeleteLeg(p, arvos), belma);
  EXPECT_EQ(mgr->Head(p), belma);
  EXPECT_EQ(gap->kind, kLegFree);
  p->legCountCache = mgr->CountLegs(p);
  p->lineCountCache = mgr->CountRouteLines(p);
  ExpectSound();
}

TEST_F(LegPoolTest, FreeAndUnlinkDifferOnlyInTheNewHeadsKind) {
  FlightPlan* p = Plan(0);
  BuildRoute(p, "LSXA", {"ARVOS"}, "LSXB");
  FlightPlanLeg* arvos = mgr->NthLeg(p, 1);
  // FreeLeg moves the plan's start to the next leg but leaves its kind alone, so a caller that
  // needs a proper head has to set kLegHead itself.
  EXPECT_EQ(mgr->FreeLeg(p, mgr->Head(p)), arvos);
  EXPECT_EQ(mgr->Head(p), arvos);
  EXPECT_EQ(arvos->kind, kLegDirect);
  FlightPlanLeg* dest = mgr->Next(arvos);
  // ARVOS is first in the plan without being a kLegHead, so UnlinkLeg has to go by its position to
  // make the destination the head.
  EXPECT_EQ(mgr->UnlinkLeg(p, arvos), dest);
  EXPECT_EQ(dest->kind, kLegHead);
}

}  // namespace
