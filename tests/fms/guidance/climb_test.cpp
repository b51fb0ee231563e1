// The climb of a prediction pass over the aircraft's tables: leg by leg to
// the top of climb, level-offs at constraints, the units of the climb
// operations, and the shared operations where the model gives nothing.
#include <cmath>

#include "fms/guidance/cfmlegcalc.h"
#include "fms/guidance/cfmperf.h"
#include "fms/guidance/cfmpred.h"
#include "fms/guidance/legcalc_constants.h"
#include "lib/air_data.h"
#include "lib/perf.h"
#include "path_fixture.h"
#include "perf_model_fixture.h"

namespace {

class ClimbTest : public PathTest {
 protected:
  void SetUp() override {
    PathTest::SetUp();
    perf.Init(1, nullptr);
    calc.Bind(mgr.get());
    pred.Bind(mgr.get(), &calc, &perf);
    plan = Plan(1);
    const NdbRecord* a = At("XA", 46.0f, 7.0f);
    Head(plan, a);
    const NdbRecord* prev = a;
    for (int i = 0; i < 8; ++i) {
      const std::string name = "XL" + std::to_string(i);
      prev = AtFrom(name.c_str(), prev, 90.0f, 40.0f);
      legs.push_back(Direct(plan, prev));
    }
    seq.BuildRoute(plan);
    PlanPerfTargets& t = plan->perfTargets;
    t.climbCas = 290, t.climbMach = 0.78f;
    t.climbLimitSpeed = 250, t.climbLimitAltitude = 10000;
    t.climbRestrictionSpeed = -999, t.climbRestrictionAltitude = -10000;
    t.cruiseAltitude = 35000, t.cruiseMach = 0.78f, t.cruiseCas = -999;
    t.zeroFuelWeight = 120000, t.startFuel = 20000, t.planGrossWeight = 140000;
    pred.in.isaDeviation = 0;
    for (PlanPredictionEntry& e : pred.work) CFPLMGR::ResetPredictionEntry(&e);
  }
  void StartClimb(float altitude = 1500, float speed = 200) {
    pred.altitude = altitude, pred.speed = speed, pred.fuel = 20000;
    pred.legTime = 0, pred.legRate = -99999, pred.carriedDistance = 0;
    pred.cruiseAltitude = 35000;
    pred.currentLeg = legs[0];
  }
  // Runs the climb to its end; the number of steps.
  int Climb() {
    int state = 6, steps = 0;
    while (state != 4 && steps < 50) state = pred.ClimbStep(plan, state), ++steps;
    return steps;
  }

  PerfModelTables tables;
  CFMPERF perf;
  CFMLEGCALC calc;
  CFMPRED pred;
  FlightPlan* plan = nullptr;
  std::vector<FlightPlanLeg*> legs;
};

TEST_F(ClimbTest, ClimbsLegByLegToTheTopOfClimb) {
  StartClimb();
  const int steps = Climb();
  ASSERT_LT(steps, 50);
  const PlanPredictionEntry& top = pred.work[0];
  ASSERT_EQ(+top.kind, 4);
  EXPECT_NEAR(+top.altitude, 35000, 1);
  EXPECT_NE(+top.latitude, -999.0f);
  float lastAltitude = 0, lastFuel = 1e9f, distance = 0, time = 0;
  for (FlightPlanLeg* leg : legs) {
    distance += leg->distance;
    time += leg->predValues[2];
    EXPECT_GE(+leg->predAltitude, lastAltitude);
    EXPECT_LE(+leg->predValue, lastFuel);
    lastAltitude = leg->predAltitude, lastFuel = leg->predValue;
    if (mgr->Leg(top.leg) == leg) break;
  }
  distance -= top.distanceInLeg;
  // A light transport's climb to FL350: some 8-40 minutes and 40-260 NM,
  // a few thousand pounds of fuel.
  EXPECT_GT(time, 8 * 60);
  EXPECT_LT(time, 40 * 60);
  EXPECT_GT(distance, 40);
  EXPECT_LT(distance, 260);
  EXPECT_GT(20000 - +plan->summaryBlock.tocFuel, 1500);
  EXPECT_LT(20000 - +plan->summaryBlock.tocFuel, 10000);
}

TEST_F(ClimbTest, AConstraintOnALaterLegHoldsTheLevelAndReleasesAfterIt) {
  // At or below 10,000 ft at the fourth fix: the climb levels there and
  // flies level through the legs before it, then climbs on.
  FlightPlanLeg* constrained = legs[3];
  constrained->altState = 1, constrained->altConstraintType = 3, constrained->altitude = 10000;
  constrained->predStates[0] = 3, constrained->predStates[1] = 1;  // a climb constraint
  StartClimb(9000, 250);
  int state = 6;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    state = pred.ClimbStep(plan, state);
    ASSERT_EQ(state, 5);
    EXPECT_NEAR(+legs[i]->predAltitude, 10000, 1);
    EXPECT_GT(+legs[i]->predValues[2], 0) << "the level rest of the leg takes time";
  }
  EXPECT_NEAR(+legs[0]->lastPrediction, +legs[0]->distance - 1.5f, 1.5f)
      << "level-off early in the first leg";
  EXPECT_NEAR(+legs[1]->lastPrediction, +legs[1]->distance, 0.01f);
  state = pred.ClimbStep(plan, state);
  EXPECT_GT(+legs[4]->predAltitude, 10500);
}

TEST_F(ClimbTest, ClimbOperationsWorkInSecondsPoundsAndKnotsPerSecond) {
  // 2000 ft of climb: a minute or a few, a few NM, some hundred pounds.
  float distance = 0, time = 0;
  const float fuel = pred.ClimbSegment(20000, 22000, 290, 140000, 0, &distance, &time);
  EXPECT_GT(time, 15);
  EXPECT_LT(time, 400);
  EXPECT_NEAR(distance, time * AVMgroundSpeed(AVMcasToMach(290, 21000, 0), 0, 21000, 0, 0) / 3600, 0.2f);
  EXPECT_LT(distance, 40);
  EXPECT_NEAR(fuel, time / 3600 * pred.FuelFlowAt(21000, 290, 0), 0.5f);
  EXPECT_EQ(pred.ClimbSegment(-10000, 22000, 290, 140000, 0, &distance, &time), -1);
  // The acceleration is the model's at the aircraft's weight (not at the
  // temperature deviation), in kt/s, taken at the mean CAS.
  const float flow = pred.FuelFlowAt(15000, 290, 0);
  float a = 0;
  const float t = pred.ClimbTime(250, 290, 1000, flow, 15000, 140000, &a);
  const double expected = std::min(1.5, PERFratio(1000, flow, 15000, 140000, 270, 1.0));
  ASSERT_GT(expected, 0.05);
  EXPECT_NEAR(a, expected, 1e-4);
  EXPECT_NEAR(t, 40 / expected, 0.05);
  // Below the low altitude the acceleration is fixed.
  EXPECT_NEAR(pred.ClimbTime(160, 200, 2000, flow, 1000, 140000, &a), 40 / kPredLowAcceleration, 1e-3);
  // Speeds given as Mach numbers are changed at their CAS.
  const float m1 = AVMcasToMach(250, 15000, 0), m2 = AVMcasToMach(290, 15000, 0);
  EXPECT_NEAR(pred.ClimbTime(m1, m2, 1000, flow, 15000, 140000, &a), t, t * 0.01f);
}

TEST_F(ClimbTest, SpeedChangesWithoutAnAccelerationStayFinite) {
  pred.in.airDataAltitude = 20000, pred.in.groundSpeed = 350, pred.predWeight = 140000;
  const float altitude = pred.SpeedChangeAltitude(300, 20000, 250, -1500);
  const float distance = pred.SpeedChangeDistance(300, 20000, 250, -1500);
  EXPECT_GE(altitude, kPredMinChangeAltitude);
  EXPECT_LE(altitude, kPredMaxChangeAltitude);
  EXPECT_GT(distance, 0);
  EXPECT_LT(distance, 60);
  EXPECT_EQ(pred.SpeedChangeDistance(250, 20000, 250, -1500), 0);
  EXPECT_EQ(pred.SpeedChangeDistance(250, 20000, -999, -1500), 0);
  EXPECT_GT(pred.DecelerationDistance(plan, 250, 35000), 1);
  // No tables and level flight: no acceleration to divide by.
  const PerformanceModelRecord kept = PerformanceModelGlobals;
  PerformanceModelGlobals = PerformanceModelRecord{};
  const float d = pred.SpeedChangeDistance(300, 20000, 250, 0);
  const float h = pred.SpeedChangeAltitude(300, 20000, 250, 0);
  const float decel = pred.DecelerationDistance(plan, 250, 35000);
  PerformanceModelGlobals = kept;
  EXPECT_TRUE(std::isfinite(d));
  EXPECT_EQ(d, 0);
  EXPECT_EQ(h, kPredMaxChangeAltitude);
  EXPECT_EQ(decel, 0);
}

TEST_F(ClimbTest, ConstraintChecksMarkTheSideMissed) {
  struct Case {
    uint8_t type;
    float a, b, altitude;
    bool missed;
    uint32_t marks;
  } cases[] = {
      {2, 8000, 0, 7950, false, 0},   {2, 8000, 0, 7800, true, 1},     {3, 8000, 0, 8050, false, 0},
      {3, 8000, 0, 8200, true, 1},    {4, 9000, 7000, 9500, true, 1},  {4, 9000, 7000, 6500, true, 2},
      {4, 7000, 9000, 9500, true, 2}, {4, 7000, 9000, 8000, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.a << " " << c.altitude);
    FlightPlanLeg* leg = legs[2];
    leg->reserved119 = 0, leg->altState = 1, leg->altConstraintType = c.type;
    leg->altitude = c.a, leg->altitude2 = c.b;
    EXPECT_EQ(pred.CheckAltitudeConstraint(leg, c.altitude), c.missed);
    EXPECT_EQ(+leg->reserved119, c.marks);
  }
  legs[2]->altState = 2;
  EXPECT_FALSE(pred.CheckAltitudeConstraint(legs[2], 0));
}

TEST_F(ClimbTest, PredictionPointsWalkBackOverLegs) {
  PlanPredictionEntry point{};
  // 50 NM before the end of the third leg lies 10 NM before the end of the second.
  ASSERT_TRUE(pred.SetPredictionPoint(legs[2], +legs[2]->distance + 10, 20000, 280, -1, 0, 2, &point));
  EXPECT_EQ(mgr->Leg(point.leg), legs[1]);
  EXPECT_NEAR(+point.distanceInLeg, 10, 1e-3);
  EXPECT_NE(+point.latitude, -999.0f);
  EXPECT_EQ(+point.kind, 2);
  point.kind = 9;
  EXPECT_FALSE(pred.SetPredictionPoint(legs[2], 1000, 20000, 280, -1, 0, 2, &point));
  EXPECT_EQ(+point.kind, 0);
}

}  // namespace

namespace {

// The climb to FL350 against a plain 50 ft Euler integration of the same
// tables and speed schedule: 250 kt to 10,000 ft, 290 kt to the crossover,
// then Mach 0.78; the acceleration at 10,000 ft at half the climb rate.
TEST_F(ClimbTest, TheClimbAgreesWithAFineIntegrationOfTheSameTables) {
  StartClimb(1500, 250);
  ASSERT_LT(Climb(), 50);
  const PlanPredictionEntry& top = pred.work[0];
  ASSERT_EQ(top.kind, 4);
  const FlightPlanLeg* topLeg = mgr->Leg(top.leg);
  double time = 0, distance = 0;
  for (FlightPlanLeg* leg : legs) {
    distance += leg->distance;
    time += leg->predValues[2];
    if (leg == topLeg) break;
  }
  const float rest = top.distanceInLeg;
  distance -= rest;
  time -= calc.SegmentTimeFuel(0.78f, 35000, 140000, rest, nullptr, 0);

  double h = 1500, w = 140000, t = 0, d = 0;
  const auto climb = [&](double to, float speed) {
    for (; h < to; h += 50) {
      const float mach = LegCalcMach(speed, static_cast<float>(h), 0);
      const float flow = pred.FuelFlowAt(static_cast<float>(h), speed, 0);
      const double rate = std::max(300.0, PERFdragTable(h, w, mach, flow, 1, 0));
      const double gs =
          std::max(180.0f, AVMgroundSpeed(mach, static_cast<float>(rate), static_cast<float>(h), 0, 0));
      const double dt = std::min(50.0, to - h) / rate * 60;
      t += dt, d += gs * dt / 3600, w -= dt / 3600 * flow;
    }
    h = to;
  };
  climb(10000, 250);
  {
    const float flow = pred.FuelFlowAt(10000, 290, 0);
    const float mach = LegCalcMach(270, 10000, 0);
    const double rate = std::max(300.0, PERFdragTable(10000, w, mach, flow, 1, 0) * 0.5);
    const double a = std::min(1.5, PERFratio(rate, flow, 10000, w, 270, 1.0));
    const double dt = 40 / a;
    t += dt, d += std::max(180.0f, AVMgroundSpeed(mach, static_cast<float>(rate), 10000, 0, 0)) * dt / 3600;
    w -= dt / 3600 * flow;
    h += rate * dt / 60;
  }
  climb(AVMcrossoverAlt(290, 0.78f), 290);
  climb(35000, 0.78f);
  EXPECT_NEAR(time, t, t * 0.02);
  EXPECT_NEAR(distance, d, d * 0.02);
}

}  // namespace
