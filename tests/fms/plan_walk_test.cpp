// Walks, leg tests and distance sums over small plans of the sample database.
#include <gtest/gtest.h>

#include "lib/great_circle.h"
#include "plan_fixture.h"

namespace {

// Lays one small route into plan 0 and checks the manager's read functions against it: index and
// search, hold and turn legs, distance sums, order, route lines and speeds. Index 0 is the head
// with the origin, 1 to 4 are the fixes and 5 is the end marker. Leg i is 10 times i long, so a
// wrong sum shows which leg was missed. L looks a leg up afresh on each call, so an index means
// another leg once something is inserted before it.
class PlanWalkTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    // LSXA - ARVOS(10) - BELMA(20) - CIRON(30) - LSXB(40)
    BuildRoute(Plan(0), "LSXA", {"ARVOS", "BELMA", "CIRON"}, "LSXB");
    for (int i = 1; i <= 4; ++i) mgr->NthLeg(Plan(0), i)->distance = 10.0f * i;
  }
  FlightPlanLeg* L(int i) { return mgr->NthLeg(Plan(0), i); }
};

// The end marker has a place in the list but is no counted leg: the head and four fixes give 5,
// and ContainsLeg refuses the marker. Searches run forward from the leg they are given, so BELMA
// at index 2 is not found from index 3.
TEST_F(PlanWalkTest, IndexCountAndSearch) {
  const FlightPlan* p = Plan(0);
  EXPECT_EQ(mgr->CountLegs(p), 5);
  EXPECT_EQ(mgr->LegIndex(p, L(3)), 3);
  EXPECT_EQ(mgr->LegIndex(p, mgr->Head(Plan(1))), kFplNoIndex);
  EXPECT_EQ(mgr->NthLeg(p, 6), nullptr);
  EXPECT_EQ(mgr->NthLeg(p, -1), nullptr);
  EXPECT_TRUE(mgr->ContainsLeg(p, L(4)));
  EXPECT_FALSE(mgr->ContainsLeg(p, mgr->FindEndLeg(p)));
  EXPECT_EQ(mgr->FindLegByName(L(0), "BELMA"), L(2));
  EXPECT_EQ(mgr->FindLegByName(L(3), "BELMA"), nullptr);
  EXPECT_EQ(mgr->FindLegByFix(L(0), Waypoint("CIRON")), L(3));

  // The gap takes index 2 and pushes BELMA to 3. The BeforeGap searches stop at it, while the
  // plain search and NextRealLeg pass over it.
  FlightPlanLeg* gap = mgr->InsertLegAfter(L(1));
  gap->kind = kLegGap;
  EXPECT_EQ(mgr->FindLegByIdentBeforeGap(L(0), "BELMA"), nullptr);
  EXPECT_EQ(mgr->FindLegByFixBeforeGap(L(0), Waypoint("BELMA")), nullptr);
  EXPECT_EQ(mgr->FindLegByName(L(0), "BELMA"), L(3));
  EXPECT_EQ(mgr->NextRealLeg(L(1)), L(3));
}

TEST_F(PlanWalkTest, HoldAndTurnLegs) {
  L(1)->pathType = kPathHold7;
  L(3)->pathType = kPathHold8;
  L(2)->pathType = kPathTurn9;
  EXPECT_EQ(mgr->CountHoldLegs(Plan(0)), 2);
  // Hold legs are numbered from 1, so the second is L(3) and a third does not exist.
  EXPECT_EQ(mgr->NthHoldLeg(Plan(0), 2), L(3));
  EXPECT_EQ(mgr->NthHoldLeg(Plan(0), 3), nullptr);
  EXPECT_EQ(mgr->LastHoldLeg(Plan(0)), L(3));
  EXPECT_EQ(mgr->NextHoldLeg(L(2)), L(3));
  EXPECT_EQ(mgr->PrevHoldLeg(L(2)), L(1));
  EXPECT_EQ(mgr->NextTurnLeg(L(0)), L(2));
}

TEST_F(PlanWalkTest, DistanceBetweenLegs) {
  struct Case {
    int from, to;
    float expected;
  };
  // Both end legs count: 1 to 3 is 10 + 20 + 30 = 60. A target behind the start gives -1, but a
  // head as target gives 0.
  for (const Case& c : {Case{1, 1, 10}, Case{1, 3, 60}, Case{2, 4, 90}, Case{3, 1, -1}, Case{2, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to));
    EXPECT_FLOAT_EQ(mgr->DistanceBetween(L(c.from), L(c.to)), c.expected);
  }
  L(2)->pathType = kPathHold6;  // holds are left out
  EXPECT_FLOAT_EQ(mgr->DistanceBetween(L(1), L(3)), 40);
  EXPECT_FLOAT_EQ(mgr->DistanceBetween(L(2), L(2)), 0);
  EXPECT_FLOAT_EQ(mgr->DistanceBetween(L(1), mgr->Head(Plan(1))), 0);
  EXPECT_FLOAT_EQ(mgr->DistanceBetween(L(1), mgr->FindEndLeg(Plan(1))), -1);

  L(1)->predValues[2] = 11;
  L(2)->predValues[2] = 22;
  EXPECT_FLOAT_EQ(mgr->SumBetween(L(1), L(3)), 11);  // L(2) holds; L(3) has none
}

TEST_F(PlanWalkTest, DistanceToTheEndOfTheRoute) {
  const FlightPlan* p = Plan(0);
  EXPECT_FLOAT_EQ(mgr->DistanceToEnd(p, nullptr), 100);  // the last counted leg is the destination
  // The starting leg's own distance is included: 30 + 40 = 70.
  EXPECT_FLOAT_EQ(mgr->DistanceToEnd(p, L(3)), 70);
  EXPECT_FLOAT_EQ(mgr->DistanceToEnd(nullptr, nullptr), -1);

  // From a leg short of the destination the direct distance is added.
  L(4)->distance = -1;
  const NdbRecord* ciron = Waypoint("CIRON");
  const NdbAirport* lsxb = Airport("LSXB");
  const float direct = AVMgcDistance(ciron->latitude, ciron->longitude, lsxb->latitude, lsxb->longitude);
  EXPECT_FLOAT_EQ(mgr->DistanceToEnd(p, nullptr), 60 + direct);

  // The missed approach never counts.
  L(4)->distance = 40;
  L(3)->viaKind = kViaMissed;
  const NdbRecord* belma = Waypoint("BELMA");
  // The walk stops at the missed approach leg, so neither its 30 nor the 40 behind it counts. What
  // remains is 10 + 20, and the direct distance runs from BELMA, the last leg counted.
  EXPECT_FLOAT_EQ(mgr->DistanceToEnd(p, nullptr),
                  30 + AVMgcDistance(belma->latitude, belma->longitude, lsxb->latitude, lsxb->longitude));
}

TEST_F(PlanWalkTest, OrderAndFixTests) {
  EXPECT_TRUE(mgr->IsBefore(L(1), L(1)));
  EXPECT_TRUE(mgr->IsBefore(L(1), L(4)));
  EXPECT_FALSE(mgr->IsBefore(L(4), L(1)));
  EXPECT_FALSE(mgr->IsBefore(L(1), nullptr));

  // This leg belongs to no plan but takes a pool slot, so ExpectSound would report a fault after
  // this point.
  FlightPlanLeg* copy = mgr->AllocLeg();
  copy->fix = L(2)->fix;
  copy->fixKind = kNdbWaypoint;
  EXPECT_TRUE(mgr->SameFix(L(2), copy));
  EXPECT_FALSE(mgr->SameFix(L(2), L(3)));

  NdbRecord a{'L', "N47W008", 47.0f, 8.0f};
  NdbRecord b{'L', "LL01", 47.0f, 8.0f};
  // The same kind and position are enough, although the identifiers differ.
  EXPECT_TRUE(CFPLMGR::SameFixRecord(&a, 'L', &b, 'L'));
  EXPECT_FALSE(CFPLMGR::SameFixRecord(&a, 'L', &b, 'E'));
  EXPECT_FALSE(CFPLMGR::SameFixRecord(&a, 'L', nullptr, 'L'));
}

TEST_F(PlanWalkTest, RouteLinesCountAnAirwayOnce) {
  EXPECT_EQ(mgr->CountRouteLines(Plan(0)), 5);
  uint8_t airway = 0;
  const Ref32<uint8_t> via{NdbDatabase.arena.OffsetOf(&airway) + 1};  // any non-null record
  // Consecutive legs with the same airway reference share one line, so 5 becomes 4.
  for (int i : {2, 3}) {
    L(i)->kind = kLegSegment;
    L(i)->viaKind = kViaAirway;
    L(i)->via = via;
  }
  EXPECT_EQ(mgr->CountRouteLines(Plan(0)), 4);
}

TEST_F(PlanWalkTest, GroundSpeedAndGradientNeedTheirValues) {
  FlightPlanLeg* l = L(2);
  EXPECT_EQ(CFPLMGR::LegGroundSpeed(l, 0), 0.0f);
  EXPECT_EQ(CFPLMGR::LegHeadwind(l), 0.0f);
  l->speed = 300;
  l->altitude = 20000;
  EXPECT_GT(CFPLMGR::LegGroundSpeed(l, 0), 300.0f);  // true airspeed above the calibrated
  EXPECT_EQ(CFPLMGR::LegGroundSpeed(l, 0), CFPLMGR::LegStillAirGroundSpeed(l, 0));
  EXPECT_EQ(mgr->LegPathGradient(l), 0.0f);
  L(1)->predValue = 20000;
  l->predValue = 19000;
  l->predValues[2] = 10;
  // The drop is taken from the previous leg's value to this one's, 20000 - 19000 = 1000, over this
  // leg's 10; a descent comes out positive.
  EXPECT_FLOAT_EQ(mgr->LegPathGradient(l), 1000.0f / (10 * kPathGradientUnit));
}

}  // namespace
