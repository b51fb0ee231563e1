// Clock times of arrival and summaries of a published plan: legs timed from
// the departure time, a hold flown to an exit time, ground refreshes, and
// the endurance at a leg.
#include "fms/guidance/cfmlegcalc.h"
#include "fms/guidance/cfmperf.h"
#include "fms/guidance/cfmpred.h"
#include "path_fixture.h"
#include "perf_model_fixture.h"

namespace {

class LegTimesTest : public PathTest {
 protected:
  void SetUp() override {
    PathTest::SetUp();
    perf.Init(1, nullptr);
    calc.Bind(mgr.get());
    pred.Bind(mgr.get(), &calc, &perf);
    plan = Plan(1);
    pred.UseRoutes(Plan(0), plan, Plan(2));
    const NdbRecord* a = At("XA", 46.0f, 7.0f);
    Head(plan, a);
    const NdbRecord* prev = a;
    for (int i = 0; i < 5; ++i) {
      const std::string name = "XT" + std::to_string(i);
      prev = AtFrom(name.c_str(), prev, 90.0f, 40.0f);
      legs.push_back(Direct(plan, prev));
    }
    seq.BuildRoute(plan);
    // Published: 600 s and 1000 lb a leg from 20,000 lb.
    float fob = 20000;
    for (FlightPlanLeg* leg : legs) {
      fob -= 1000;
      leg->predValue = fob;
      leg->predValues[2] = 600;
      leg->predAltitude = 20000;
      leg->speed = 280;
    }
    plan->perfTargets.zeroFuelWeight = 120000;
    plan->perfTargets.startFuel = 20000;
    plan->predictionsValid = 1;
    plan->summaryBlock.departureTime = 36000;
    pred.in.onGround = 1, pred.in.frameTime = 1.0f, pred.in.clockSeconds = 30000;
  }
  float Fuel(int i) const { return legs[i]->predValue; }
  float Arrival(int i) const { return legs[i]->predValues[1]; }

  PerfModelTables tables;
  CFMPERF perf;
  CFMLEGCALC calc;
  CFMPRED pred;
  FlightPlan* plan = nullptr;
  std::vector<FlightPlanLeg*> legs;
};

TEST_F(LegTimesTest, LegsAreTimedFromTheDepartureTime) {
  plan->predictionChange = 0x00FF;
  pred.UpdateLegTimes(plan);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Arrival(i), 36000 + 600 * (i + 1)) << i;
  EXPECT_EQ(Fuel(4), 15000);
}

TEST_F(LegTimesTest, AHoldToAnExitTimeTakesItsFuelOnceAndMovesLaterTimes) {
  FlightPlanLeg* hold = legs[2];
  hold->pathType = kPathHold8;
  hold->targetFlag = 1;
  hold->targetValue = 36000 + 1200 + 1800;  // 30 minutes after reaching it
  plan->predictionChange = 0x00FF;
  pred.UpdateLegTimes(plan);
  const float holdFuel = 17000 - Fuel(2);
  EXPECT_GT(holdFuel, 500) << "half an hour of holding";
  EXPECT_LT(holdFuel, 6000);
  EXPECT_EQ(Fuel(1), 18000);
  EXPECT_NEAR(Fuel(4), 15000 - holdFuel, 0.5f);
  EXPECT_EQ(Arrival(2), 36000 + 3000 + 600);
  EXPECT_EQ(Arrival(4), 36000 + 3000 + 3 * 600);
  // Ground refreshes move the clock times but take no more fuel.
  plan->predictionChange = 0;
  for (int frame = 0; frame < 60; ++frame) {
    pred.in.clockSeconds += 1;
    pred.UpdateLegTimes(plan);
  }
  EXPECT_NEAR(Fuel(4), 15000 - holdFuel, 0.5f);
  EXPECT_NEAR(Fuel(2), 17000 - holdFuel, 0.5f);
}

TEST_F(LegTimesTest, AHoldAcrossMidnightTakesTheFuelOfItsTime) {
  FlightPlanLeg* hold = legs[2];
  hold->pathType = kPathHold8, hold->targetFlag = 1;
  legs[1]->predValues[1] = 36000, hold->targetValue = 36000 + 1800;
  const float halfHour = pred.HoldFuel(plan, hold);
  ASSERT_GT(halfHour, 500);
  // Reached at 23:50, left at 00:20.
  legs[1]->predValues[1] = 86400 - 600, hold->targetValue = 1200;
  EXPECT_NEAR(pred.HoldFuel(plan, hold), halfHour, 0.5f);
  // An exit time already past when the hold is reached: no holding.
  hold->targetValue = 86400 - 900;
  EXPECT_EQ(pred.HoldFuel(plan, hold), 0);
}

TEST_F(LegTimesTest, WithoutADepartureTimeTheTimesFollowTheClockOnTheGround) {
  plan->summaryBlock.departureTime = -1;
  plan->predictionChange = 0x00FF;
  pred.UpdateLegTimes(plan);
  EXPECT_EQ(Arrival(0), 30600);
  plan->predictionChange = 0;
  for (int frame = 0; frame < 30; ++frame) {
    pred.in.clockSeconds += 1;
    pred.UpdateLegTimes(plan);
  }
  EXPECT_GT(Arrival(0), 30600 + 10);
  EXPECT_LE(Arrival(0), 30630);
}

TEST_F(LegTimesTest, SummariesAndEndurance) {
  plan->predictionChange = 0x00FF;
  pred.UpdateLegTimes(plan);
  pred.Summarize(plan);
  const PlanSummaryBlock& s = plan->summaryBlock;
  EXPECT_EQ(+s.destFuel, 15000);
  EXPECT_EQ(+s.fuelUsed, 5000);
  EXPECT_EQ(+s.destTime, 3000);
  EXPECT_EQ(+s.destWeight, 135000);
  EXPECT_EQ(+s.tocDistance, -1) << "no top of climb";
  // Endurance at a leg: the destination fuel less the reserves at the
  // holding fuel flow; reserves above it leave 0.
  const float endurance = pred.FuelTimeAtLeg(plan, legs[3]);
  EXPECT_GT(endurance, 3600);
  EXPECT_LT(endurance, 6 * 3600);
  // Before the leg has a fuel the FMC's gross-weight entry (thousands of
  // pounds) gives the weight: 135 is 135,000 lb, about the weight above.
  legs[2]->predValue = -99999;
  pred.in.grossWeightEntry = 135;
  EXPECT_NEAR(pred.FuelTimeAtLeg(plan, legs[3]), endurance, endurance * 0.02f);
  legs[2]->predValue = 16000;
  pred.in.reserves = 20;
  EXPECT_EQ(pred.FuelTimeAtLeg(plan, legs[3]), 0);
  plan->summaryBlock.destFuel = -99999;
  EXPECT_EQ(pred.FuelTimeAtLeg(plan, legs[3]), -1);
}

}  // namespace
