// A plan's prediction pass frame by frame: started by a path change, it
// runs to idle in a bounded number of frames and publishes the top of
// climb; plans that are not ready are withdrawn; one route's pass holds
// the others back.
#include "fms/guidance/cfmlegcalc.h"
#include "fms/guidance/cfmperf.h"
#include "fms/guidance/cfmpred.h"
#include "path_fixture.h"
#include "perf_model_fixture.h"
#include "pred_entries.h"

namespace {

class PassTest : public PathTest {
 protected:
  void SetUp() override {
    PathTest::SetUp();
    perf.Init(1, nullptr);
    calc.Bind(mgr.get());
    pred.Bind(mgr.get(), &calc, &perf);
    pred.UseRoutes(Plan(0), Plan(1), Plan(2));
    pred.Reset();
    for (int k = 0; k < 3; ++k) Lay(Plan(k));
    PredInputs& i = pred.in;
    i.costIndex = 50, i.trueAirspeed = 0, i.totalAirTemp = 15, i.onGround = 1, i.latitude = 46;
    i.flightPhase = 1, i.aircraftAltitude = 1000, i.calibratedAirspeed = 0, i.airDataAltitude = 1000;
    EnterPerformancePages(i);
  }
  void Lay(FlightPlan* plan) {
    const NdbRecord* a = At("XA", 46.0f, 7.0f);
    Head(plan, a);
    const NdbRecord* prev = a;
    for (int i = 0; i < 10; ++i) {
      const std::string name = "XP" + std::to_string(i);
      prev = AtFrom(name.c_str(), prev, 90.0f, 40.0f);
      Direct(plan, prev);
    }
    seq.BuildRoute(plan);
    plan->origin = NdbDatabase.arena.RefOf(Airport("LSXA"));
    plan->destination = NdbDatabase.arena.RefOf(Airport("LSXB"));
    ASSERT_TRUE(plan->origin);
    ASSERT_GT(plan->legCountCache, 1);
    PlanPerfTargets& t = plan->perfTargets;
    t.climbCas = 290, t.climbMach = 0.78f, t.climbLimitSpeed = 250, t.climbLimitAltitude = 10000;
    t.climbRestrictionSpeed = -999, t.climbRestrictionAltitude = -10000;
    t.cruiseAltitude = 35000, t.cruiseMach = 0.78f, t.cruiseCas = -999;
    t.zeroFuelWeight = 120000, t.startFuel = 20000, t.planGrossWeight = 140000;
    plan->perfReady = 1;
    plan->pathChange = 0;
  }
  // Steps frames until no route is busy; the number of frames.
  int StepUntilIdle(int limit = 200) {
    int frames = 0;
    auto busy = [&] {
      for (int k = 0; k < 3; ++k)
        if (Plan(k)->fullPassState || Plan(k)->updatePassState) return true;
      return false;
    };
    do {
      pred.Update();
      ++frames;
    } while (busy() && frames < limit);
    return frames;
  }
  PerfModelTables tables;
  CFMPERF perf;
  CFMLEGCALC calc;
  CFMPRED pred;
};

TEST_F(PassTest, APathChangeRunsAFullPassToPublishedPredictions) {
  FlightPlan* p = Plan(1);
  p->pathChange = 0x00FF;
  const int frames = StepUntilIdle();
  EXPECT_LT(frames, 40);
  EXPECT_EQ(p->predictionsValid, 1);
  EXPECT_EQ(p->predictions[0].kind, 4) << "top of climb";
  EXPECT_NEAR(+p->predictions[0].altitude, 35000, 1);
  EXPECT_EQ(p->pathChange & 0x0002, 0);
  EXPECT_NE(p->pathChange & 0x0200, 0);
  EXPECT_NE(p->startRequest & 0x0200, 0);
  // Fuel on board goes down and times accumulate leg by leg up to the top.
  float lastFuel = 1e9f;
  const FlightPlanLeg* top = mgr->Leg(p->predictions[0].leg);
  for (FlightPlanLeg* leg = mgr->Next(mgr->Head(p)); leg; leg = mgr->Next(leg)) {
    const float fob = leg->predValue;
    EXPECT_LE(fob, lastFuel);
    EXPECT_GT(+leg->predValues[2], 0);
    lastFuel = fob;
    if (leg == top) break;
  }
  EXPECT_LT(lastFuel, 20000);
}

TEST_F(PassTest, APlanThatIsNotReadyIsWithdrawn) {
  FlightPlan* p = Plan(1);
  p->pathChange = 0x00FF;
  StepUntilIdle();
  ASSERT_EQ(p->predictionsValid, 1);
  p->destination = Ref32<NdbAirport>{};
  pred.Update();
  EXPECT_EQ(p->predictionsValid, 0);
  EXPECT_EQ(p->predictions[0].kind, 0);
  EXPECT_EQ(p->fullPassState, 0);
}

// Predictions missing a precondition wait for it: a route keyed while the
// inertial units align has no position yet, and gets its predictions once
// the position comes, as do predictions withdrawn for a while.
TEST_F(PassTest, APlanGetsItsPredictionsOnceItIsReady) {
  FlightPlan* p = Plan(1);
  const struct {
    const char* name;
    bool validFirst;  // predictions made before the precondition went
  } cases[] = {{"a change while not ready", false}, {"withdrawn while not ready", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pred.in.latitude = 46;
    p->pathChange = 0x00FF;
    if (c.validFirst) {
      StepUntilIdle();
      ASSERT_EQ(p->predictionsValid, 1);
    }
    pred.in.latitude = -999;  // no position
    if (!c.validFirst) p->pathChange = 0x00FF;
    for (int i = 0; i < 5; ++i) pred.Update();
    EXPECT_EQ(p->predictionsValid, 0);
    pred.in.latitude = 46;
    StepUntilIdle();
    EXPECT_EQ(p->predictionsValid, 1);
    EXPECT_EQ(p->predictions[0].kind, 4) << "top of climb";
  }
}

TEST_F(PassTest, OneRoutesPassHoldsTheOthersBack) {
  Plan(1)->pathChange = 0x00FF;
  pred.Update();
  ASSERT_NE(Plan(1)->fullPassState, 0);
  Plan(0)->pathChange = 0x00FF;
  Plan(2)->pathChange = 0x00FF;
  pred.Update();
  EXPECT_EQ(Plan(0)->fullPassState, 0);
  EXPECT_EQ(Plan(2)->fullPassState, 0);
  StepUntilIdle();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Plan(k)->predictionsValid, 1) << k;
}

TEST_F(PassTest, TheRollUsesTheDefaultRotationSpeedWithoutOne) {
  float v = 0, t = 0, d = 0;
  pred.TakeoffRoll(&v, &t, &d);
  EXPECT_EQ(v, 126.0f);
  EXPECT_GT(t, 10);
  EXPECT_NEAR(d, v / 2 * t / 3600, 1e-4);
}

// A pass made in the take-off roll counts the fuel of the roll still
// ahead, not of a roll from standstill again: the fuel on board
// already went down by what the roll so far burned.
TEST_F(PassTest, APassMadeInTheTakeoffRollCountsOnlyTheRollAhead) {
  FlightPlan* p = Plan(0);
  const auto firstLeg = [&] { return mgr->Next(mgr->Head(p)); };
  p->pathChange = 0x00FF;
  StepUntilIdle();
  ASSERT_EQ(p->predictionsValid, 1);
  const float standingFuel = firstLeg()->predValue;
  float v = 0, t = 0, d = 0;
  pred.TakeoffRoll(&v, &t, &d);
  pred.in.calibratedAirspeed = v / 2;
  p->pathChange = 0x00FF;
  StepUntilIdle();
  ASSERT_EQ(p->predictionsValid, 1);
  // Half the roll at take-off thrust less from the same fuel on board (the
  // climb after it a little heavier).
  const float half = calc.SegmentFuel(1050, 1050, 100, t / 2, v, 0);
  EXPECT_GT(half, 10);
  EXPECT_NEAR(firstLeg()->predValue - standingFuel, half, half * 0.1f);
}

}  // namespace
