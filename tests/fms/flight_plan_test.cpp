// Whole-plan operations: copy, reverse, append and clear, with the plan
// invariants checked after every operation.
#include <gtest/gtest.h>

#include "plan_fixture.h"

namespace {

using S = std::vector<std::string>;

class FlightPlanTest : public PlanTest {
 protected:
  // Takes legs until only n slots are free.
  void FillPoolTo(size_t n) {
    while (mgr->FreeLegCount() > n) {
      FlightPlanLeg* l = mgr->InsertLegBefore(mgr->FindEndLeg(Plan(3)));
      ASSERT_NE(l, nullptr);
      l->kind = kLegGap;
    }
    Plan(3)->legCountCache = mgr->CountLegs(Plan(3));
    Plan(3)->lineCountCache = mgr->CountRouteLines(Plan(3));
  }
};

TEST_F(FlightPlanTest, CopyGivesAnEqualPlanOnItsOwnLegs) {
  BuildRoute(Plan(1), "LSXA", {"ARVOS", "BELMA", "CIRON"}, "LSXB");
  Plan(1)->routeChange = 255;
  Plan(1)->mapChange3 = 0x20;
  Plan(1)->flags140 = 1;
  ASSERT_TRUE(mgr->CopyPlan(Plan(1), Plan(2)));
  ExpectSound();
  EXPECT_EQ(Idents(Plan(2)), (S{"LSXA", "ARVOS", "BELMA", "CIRON", "LSXB", "END"}));
  EXPECT_EQ(+Plan(2)->destination.value, +Plan(1)->destination.value);
  EXPECT_EQ(+Plan(2)->routeChange, 0);
  EXPECT_EQ(+Plan(2)->mapChange3, 0);
  EXPECT_EQ(Plan(2)->flags140, 0);
  for (int i = 0; i < 6; ++i) EXPECT_NE(mgr->NthLeg(Plan(1), i), mgr->NthLeg(Plan(2), i));
  EXPECT_TRUE(mgr->SameFixes(Plan(1), Plan(2)));

  // Copying over a longer plan frees its old legs first.
  BuildRoute(Plan(0), "LSXB", {"DUFEX", "EMRAK", "ARVOS", "BELMA", "CIRON"}, "LSXC");
  ASSERT_TRUE(mgr->CopyPlan(Plan(2), Plan(0)));
  ExpectSound();
  EXPECT_EQ(Idents(Plan(0)), Idents(Plan(1)));
}

TEST_F(FlightPlanTest, TheRouteNameFollowsWholePlanCopies) {
  BuildRoute(Plan(1), "LSXA", {"ARVOS", "BELMA"}, "LSXB");
  mgr->SetRouteName(Plan(1), "XAXB01LONGER");  // kept to 10 characters
  EXPECT_STREQ(mgr->RouteName(Plan(1)), "XAXB01LONG");
  ASSERT_TRUE(mgr->CopyPlan(Plan(1), Plan(3)));
  ASSERT_TRUE(mgr->CopyPlan(Plan(1), Plan(0)));
  EXPECT_STREQ(mgr->RouteName(Plan(3)), "XAXB01LONG");
  EXPECT_STREQ(mgr->RouteName(Plan(0)), "XAXB01LONG");
  // A copy from an unnamed plan leaves the destination unnamed.
  ASSERT_TRUE(mgr->CopyPlan(Plan(2), Plan(0)));
  EXPECT_STREQ(mgr->RouteName(Plan(0)), "");
  // Reversing a plan and setting one up give no name.
  mgr->SetRouteName(Plan(2), "OLD");
  ASSERT_TRUE(mgr->ReverseRoute(Plan(1), Plan(2)));
  EXPECT_STREQ(mgr->RouteName(Plan(2)), "");
  EXPECT_STREQ(mgr->RouteName(Plan(1)), "XAXB01LONG");
  mgr->InitPlan(Plan(3));
  EXPECT_STREQ(mgr->RouteName(Plan(3)), "");
  // A copy that does not fit changes neither the legs nor the name.
  mgr->SetRouteName(Plan(0), "KEPT");
  FillPoolTo(0);
  EXPECT_FALSE(mgr->CopyPlan(Plan(1), Plan(0)));
  EXPECT_STREQ(mgr->RouteName(Plan(0)), "KEPT");
  // A plan outside the FMC's four has none and takes none.
  FlightPlan loose{};
  mgr->SetRouteName(&loose, "X");
  EXPECT_STREQ(mgr->RouteName(&loose), "");
}

TEST_F(FlightPlanTest, CopiedPredictionEntriesPointIntoTheCopy) {
  BuildRoute(Plan(1), "LSXA", {"ARVOS", "BELMA"}, "LSXB");
  Plan(1)->predictions[0].leg = mgr->RefOf(mgr->NthLeg(Plan(1), 2));
  Plan(1)->predictions[0].pointKind = 4;
  Plan(1)->predictions[1].leg = mgr->RefOf(mgr->NthLeg(Plan(0), 0));  // not a leg of the source
  Plan(1)->summary.leg = mgr->RefOf(mgr->NthLeg(Plan(1), 1));
  ASSERT_TRUE(mgr->CopyPlan(Plan(1), Plan(2)));
  EXPECT_EQ(mgr->Leg(Plan(2)->predictions[0].leg), mgr->NthLeg(Plan(2), 2));
  EXPECT_TRUE(Plan(2)->predictions[1].leg.IsNull());
  EXPECT_EQ(mgr->Leg(Plan(2)->summary.leg), mgr->NthLeg(Plan(2), 1));
  mgr->CountLegPredictions(Plan(2));
  EXPECT_EQ(mgr->NthLeg(Plan(2), 2)->predictionRefs, 1);
  EXPECT_EQ(mgr->PredictionIndexOfLeg(Plan(2), mgr->NthLeg(Plan(2), 2), 0), 0);
  EXPECT_EQ(mgr->PredictionIndexOfLeg(Plan(2), mgr->NthLeg(Plan(2), 2), 1), -1);
}

TEST_F(FlightPlanTest, ReverseSwapsEndsAndOrder) {
  BuildRoute(Plan(1), "LSXA", {"ARVOS", "BELMA", "CIRON"}, "LSXB");
  ASSERT_TRUE(mgr->ReverseRoute(Plan(1), Plan(2)));
  ExpectSound();
  EXPECT_EQ(Idents(Plan(2)), (S{"LSXB", "CIRON", "BELMA", "ARVOS", "END"}));
  EXPECT_EQ(+Plan(2)->origin.value, +Plan(1)->destination.value);
  EXPECT_EQ(+Plan(2)->destination.value, +Plan(1)->origin.value);
  EXPECT_EQ(mgr->Head(Plan(2))->fixKind, 'A');
  EXPECT_EQ(Plan(2)->legCountCache, 4);

  // Without the destination as its last leg the last leg is copied too.
  mgr->DeleteLeg(Plan(1), mgr->NthLeg(Plan(1), 4));
  ASSERT_TRUE(mgr->ReverseRoute(Plan(1), Plan(2)));
  EXPECT_EQ(Idents(Plan(2)), (S{"LSXB", "CIRON", "BELMA", "ARVOS", "END"}));
  EXPECT_FALSE(mgr->ReverseRoute(Plan(2), Plan(2)));
  EXPECT_FALSE(mgr->ReverseRoute(nullptr, Plan(2)));
}

TEST_F(FlightPlanTest, AppendCopiesTheLegsBetweenHeadAndEnd) {
  BuildRoute(Plan(1), "LSXA", {"ARVOS"}, "LSXB");
  BuildRoute(Plan(2), "LSXB", {"DUFEX", "EMRAK"}, "LSXC");
  ASSERT_TRUE(mgr->AppendRoute(Plan(2), Plan(1), nullptr));
  ExpectSound();
  EXPECT_EQ(Idents(Plan(1)), (S{"LSXA", "ARVOS", "LSXB", "DUFEX", "EMRAK", "LSXC", "END"}));

  // A plan appended to itself doubles once, in front of the given leg.
  ASSERT_TRUE(mgr->AppendRoute(Plan(2), Plan(2), mgr->NthLeg(Plan(2), 1)));
  ExpectSound();
  EXPECT_EQ(Idents(Plan(2)), (S{"LSXB", "DUFEX", "EMRAK", "LSXC", "DUFEX", "EMRAK", "LSXC", "END"}));

  // In front of a middle leg the copies land among the legs being copied:
  // each original leg is still copied once, never a copy of a copy.
  BuildRoute(Plan(3), "LSXA", {"ARVOS", "BELMA"}, "LSXB");
  ASSERT_TRUE(mgr->AppendRoute(Plan(3), Plan(3), mgr->NthLeg(Plan(3), 2)));
  ExpectSound();
  EXPECT_EQ(Idents(Plan(3)), (S{"LSXA", "ARVOS", "ARVOS", "BELMA", "LSXB", "BELMA", "LSXB", "END"}));
  // Not in front of the head, nor of a leg of another plan.
  const S before = Idents(Plan(3));
  EXPECT_FALSE(mgr->AppendRoute(Plan(2), Plan(3), mgr->Head(Plan(3))));
  EXPECT_FALSE(mgr->AppendRoute(Plan(2), Plan(3), mgr->NthLeg(Plan(1), 1)));
  EXPECT_EQ(Idents(Plan(3)), before);
  ExpectSound();
}

TEST_F(FlightPlanTest, CopiesIntoAFullPoolFailAndChangeNothing) {
  BuildRoute(Plan(1), "LSXA", {"ARVOS", "BELMA", "CIRON"}, "LSXB");
  BuildRoute(Plan(2), "LSXB", {"DUFEX"}, "LSXC");
  FillPoolTo(1);
  EXPECT_FALSE(mgr->CopyPlan(Plan(1), Plan(2)));  // 6 legs into 1 free and 4 to free
  EXPECT_FALSE(mgr->AppendRoute(Plan(1), Plan(2), nullptr));
  EXPECT_TRUE(mgr->ReverseRoute(Plan(1), Plan(2)));  // 5 legs into 1 free and 4 to free
  ExpectSound();

  FillPoolTo(0);
  const S before = Idents(Plan(2));
  EXPECT_FALSE(mgr->ReverseRoute(Plan(1), Plan(0)));
  EXPECT_FALSE(mgr->CopyPlan(Plan(1), Plan(2)));
  EXPECT_EQ(Idents(Plan(2)), before);
  EXPECT_EQ(mgr->CountLegs(Plan(0)), 1);
  ExpectSound();

  FlightPlan* empty = Plan(0);
  mgr->InitPlan(empty);  // frees two, takes two
  ExpectSound();
  EXPECT_TRUE(mgr->CopyPlan(Plan(0), Plan(2)));  // a two-leg copy over a four-leg plan fits
  ExpectSound();
}

TEST_F(FlightPlanTest, ClearsTouchEveryLegAndThePlanWords) {
  BuildRoute(Plan(0), "LSXA", {"ARVOS", "BELMA"}, "LSXB");
  Plan(0)->changeFlags = 7;
  Plan(0)->word15 = 9;
  Plan(0)->arrivalChanged = 1;
  for (int i = 0; i < 4; ++i) {
    FlightPlanLeg* l = mgr->NthLeg(Plan(0), i);
    l->editFlags = 0xFF;
    l->targetFlag = 2;
    l->targetValue = 3600;
    l->predictionRefs = 3;
  }
  mgr->ClearLegFlags(Plan(0));
  mgr->ClearLegTargets(Plan(0));
  mgr->ClearLegMarks(Plan(0));
  for (int i = 0; i < 4; ++i) {
    const FlightPlanLeg* l = mgr->NthLeg(Plan(0), i);
    EXPECT_EQ(+l->editFlags, 0u);
    EXPECT_EQ(l->targetFlag, 0);
    EXPECT_EQ(+l->targetValue, -1.0f);
    EXPECT_EQ(l->predictionRefs, 0);
  }
  EXPECT_EQ(+Plan(0)->changeFlags, 0u);
  EXPECT_EQ(+Plan(0)->word15, 0u);
  EXPECT_EQ(+Plan(0)->arrivalChanged, 0u);

  mgr->ResetLegList(Plan(0));
  ExpectSound();
  EXPECT_EQ(Idents(Plan(0)), (S{"?", "END"}));
  EXPECT_FALSE(Plan(0)->destination.IsNull());  // the rest of the plan stays
}

TEST_F(FlightPlanTest, LegPredictionsCopyOnlyFromAnActiveSource) {
  BuildRoute(Plan(0), "LSXA", {"ARVOS"}, "LSXB");
  ASSERT_TRUE(mgr->CopyPlan(Plan(0), Plan(3)));
  mgr->NthLeg(Plan(0), 1)->predAltitude = 12000;
  mgr->NthLeg(Plan(0), 1)->windSpeed = 40;
  mgr->CopyLegPredictions(Plan(3), Plan(0));
  EXPECT_EQ(+mgr->NthLeg(Plan(3), 1)->predAltitude, -10000.0f);
  Plan(0)->status = 1;
  mgr->CopyLegPredictions(Plan(3), Plan(0));
  EXPECT_EQ(+mgr->NthLeg(Plan(3), 1)->predAltitude, 12000.0f);
  EXPECT_EQ(+mgr->NthLeg(Plan(3), 1)->windSpeed, 40.0f);
  ExpectSound();
}

// Points made along one plan land on the other's legs at the same places
// when both hold the same legs; otherwise nothing changes.
TEST_F(FlightPlanTest, PointsMapOntoTheLegsOfAPlanWithTheSameLegs) {
  BuildRoute(Plan(0), "LSXA", {"ARVOS", "BELMA", "CIRON"}, "LSXB");
  struct Case {
    const char* what;
    std::vector<std::string> fixes;  // Plan(1)'s between the airports
    bool mapped;
  } cases[] = {
      {"the same legs", {"ARVOS", "BELMA", "CIRON"}, true},
      {"a fix of its own", {"ARVOS", "DUFEX", "CIRON"}, false},
      {"a leg fewer", {"ARVOS", "BELMA"}, false},
      {"a leg more", {"ARVOS", "BELMA", "CIRON", "DUFEX"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mgr->InitPlan(Plan(1));
    BuildRoute(Plan(1), "LSXA", c.fixes, "LSXB");
    PlanPredictionEntry points[3] = {};
    points[0].leg = mgr->RefOf(mgr->NthLeg(Plan(0), 2));
    points[2].leg = mgr->RefOf(mgr->FindEndLeg(Plan(0)));
    const PlanPredictionEntry before[3] = {points[0], points[1], points[2]};
    EXPECT_EQ(mgr->MapPointLegs(Plan(0), Plan(1), points, 3), c.mapped);
    if (c.mapped) {
      EXPECT_EQ(mgr->Leg(points[0].leg), mgr->NthLeg(Plan(1), 2));
      EXPECT_EQ(mgr->Leg(points[2].leg), mgr->FindEndLeg(Plan(1)));
    } else {
      for (int k : {0, 2}) EXPECT_EQ(points[k].leg, before[k].leg);
    }
    EXPECT_TRUE(points[1].leg.IsNull()) << "an empty point stays empty";
  }
  // A point on a leg route 0 does not hold maps nowhere.
  PlanPredictionEntry stray = {};
  stray.leg = mgr->RefOf(mgr->Head(Plan(2)));
  mgr->InitPlan(Plan(1));
  BuildRoute(Plan(1), "LSXA", {"ARVOS", "BELMA", "CIRON"}, "LSXB");
  EXPECT_FALSE(mgr->MapPointLegs(Plan(0), Plan(1), &stray, 1));
  ExpectSound();
}

TEST_F(FlightPlanTest, PredictionResetKeepsWhatIsEntered) {
  FlightPlanLeg* l = mgr->AllocLeg();
  CFPLMGR::SetLegPrediction(l, 280, 11000);
  EXPECT_EQ(l->speedState, 2);
  EXPECT_EQ(l->altState, 2);
  EXPECT_EQ(+l->predAltitude, 11000.0f);
  l->speedState = 1;  // the pilot's constraint
  l->speed = 250;
  l->valuesLocked = 1;
  l->windDerived[0] = 5;
  CFPLMGR::ResetLegPrediction(l);
  EXPECT_EQ(+l->speed, 250.0f);
  EXPECT_EQ(+l->altitude, -10000.0f);
  EXPECT_EQ(l->altState, 0);
  EXPECT_EQ(+l->windDerived[0], 5.0f);
  EXPECT_EQ(+l->predValue, -99999.0f);
}

}  // namespace
