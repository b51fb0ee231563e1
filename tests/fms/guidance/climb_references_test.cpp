// The climb against a reference of the tests' own: a plain 50 ft Euler
// integration over the performance tables the test loads, flying the climb
// CAS to its crossover and the climb Mach above it. The top of climb, the
// time and the fuel there, for two weights and two cost indices from two
// starting levels, and for one straight route cut into few and many legs.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fms/guidance/cfmlegcalc.h"
#include "fms/guidance/cfmperf.h"
#include "fms/guidance/cfmpred.h"
#include "fms/guidance/perf_tables.h"
#include "lib/air_data.h"
#include "lib/perf.h"
#include "path_fixture.h"
#include "perf_model_fixture.h"

namespace {

constexpr float kCruise = 35000;  // ft

struct Reference {
  double distance = 0, time = 0, fuel = 0;  // NM, s, lb burned
};

class ClimbReferenceTest : public PathTest {
 protected:
  void SetUp() override {
    PathTest::SetUp();
    perf.Init(1, nullptr);
    calc.Bind(mgr.get());
    pred.Bind(mgr.get(), &calc, &perf);
    pred.in.isaDeviation = 0;
    plan = Plan(1);
  }
  // A straight route east of `count` legs over `length` NM.
  void Lay(int count, float length) {
    const NdbRecord* prev = At("XA", 46.0f, 7.0f);
    legs.clear();
    Head(plan, prev);
    for (int i = 0; i < count; ++i) {
      const std::string name = "XL" + std::to_string(i);
      prev = AtFrom(name.c_str(), prev, 90.0f, length / static_cast<float>(count));
      legs.push_back(Direct(plan, prev));
    }
    seq.BuildRoute(plan);
  }
  // The econ climb speeds of the loaded tables at a weight (lb) and cost index.
  void Targets(float weight, float costIndex) {
    PlanPerfTargets& t = plan->perfTargets;
    t.climbCas = perf.EconClimbCas(weight / 1000, kCruise, costIndex, 400);
    t.climbMach = perf.EconClimbMach(weight / 1000, kCruise, costIndex);
    t.climbLimitSpeed = 250, t.climbLimitAltitude = 10000;
    t.climbRestrictionSpeed = -999, t.climbRestrictionAltitude = -10000;
    t.cruiseAltitude = kCruise, t.cruiseMach = t.climbMach, t.cruiseCas = -999;
    t.zeroFuelWeight = weight - 20000, t.startFuel = 20000, t.planGrossWeight = weight;
  }
  // The climb from `altitude`, already at the climb CAS, to its end.
  void Climb(float altitude) {
    const PlanPerfTargets& t = plan->perfTargets;
    for (PlanPredictionEntry& e : pred.work) CFPLMGR::ResetPredictionEntry(&e);
    pred.altitude = altitude, pred.speed = t.climbCas, pred.fuel = t.startFuel;
    pred.legTime = 0, pred.legRate = -99999, pred.carriedDistance = 0;
    pred.cruiseAltitude = kCruise;
    pred.currentLeg = legs[0];
    int state = 6;
    for (int steps = 0; state != 4 && steps < 200; ++steps) state = pred.ClimbStep(plan, state);
  }
  // The top of climb as the pass gives it: distance from the route's start,
  // the time there and the fuel burned to it.
  Reference Predicted() const {
    Reference r;
    const PlanPredictionEntry& top = pred.work[0];
    const FlightPlanLeg* topLeg = mgr->Leg(top.leg);
    for (FlightPlanLeg* leg : legs) {
      r.distance += leg->distance;
      if (leg == topLeg) break;
      r.time += leg->predValues[2];
    }
    r.distance -= top.distanceInLeg;
    r.time += top.time;
    r.fuel = plan->perfTargets.startFuel - plan->summaryBlock.tocFuel;
    return r;
  }
  // The reference: 50 ft steps at the climb CAS, then at the climb Mach
  // once the Mach's CAS is the lower.
  Reference Integrated(float altitude) const {
    const PlanPerfTargets& t = plan->perfTargets;
    Reference r;
    double w = t.planGrossWeight;
    for (double h = altitude; h < kCruise; h += 50) {
      const float hf = static_cast<float>(h);
      const float machOfCas = AVMcasToMach(t.climbCas, hf, 0);
      const float climbMach = t.climbMach;
      const float mach = std::min(machOfCas, climbMach);
      const float flow = pred.FuelFlowAt(hf, mach, 0);
      const double rate = std::max(300.0, PERFdragTable(h, w, mach, flow, 1, 0));
      const double gs = std::max(180.0f, AVMgroundSpeed(mach, static_cast<float>(rate), hf, 0, 0));
      const double dt = std::min(50.0, kCruise - h) / rate * 60;
      r.time += dt, r.distance += gs * dt / 3600, r.fuel += dt / 3600 * flow;
      w -= dt / 3600 * flow;
    }
    return r;
  }

  PerfModelTables tables;
  CFMPERF perf;
  CFMLEGCALC calc;
  CFMPRED pred;
  FlightPlan* plan = nullptr;
  std::vector<FlightPlanLeg*> legs;
};

TEST_F(ClimbReferenceTest, TheTopOfClimbItsTimeAndFuelAgreeWithTheReference) {
  plan = Plan(1);
  Lay(8, 400);  // 50 NM legs
  struct Case {
    float weight;  // lb
    float costIndex;
    float from;  // ft
  } cases[] = {{120000, 30, 12000}, {120000, 150, 12000}, {165000, 30, 12000}, {165000, 150, 12000},
               {120000, 30, 27000}, {120000, 150, 27000}, {165000, 30, 27000}, {165000, 150, 27000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.weight << " lb, cost index " << c.costIndex << ", from " << c.from);
    Targets(c.weight, c.costIndex);
    ASSERT_GT(+plan->perfTargets.climbCas, 200);
    ASSERT_GT(+plan->perfTargets.climbMach, 0.5f);
    Climb(c.from);
    ASSERT_EQ(+pred.work[0].kind, 4);
    const Reference want = Integrated(c.from);
    const Reference got = Predicted();
    EXPECT_NEAR(got.distance, want.distance, std::max(2.0, want.distance * 0.03));
    EXPECT_NEAR(got.time, want.time, std::max(15.0, want.time * 0.03));
    EXPECT_NEAR(got.fuel, want.fuel, std::max(30.0, want.fuel * 0.03));
    // Above the crossover the legs publish the climb Mach.
    for (FlightPlanLeg* leg : legs) {
      if (leg->predAltitude >
          AVMcrossoverAlt(plan->perfTargets.climbCas, plan->perfTargets.climbMach) + 500) {
        EXPECT_NEAR(+leg->speed, +plan->perfTargets.climbMach, 0.001f) << "at " << +leg->predAltitude;
      }
      if (mgr->Leg(pred.work[0].leg) == leg) break;
    }
  }
}

TEST_F(ClimbReferenceTest, HowAStraightRouteIsCutDoesNotMoveTheTopOfClimb) {
  // The same 360 NM east in 12 legs (route 1) and in 60 (route 2).
  std::vector<FlightPlanLeg*> cuts[2];
  for (int k = 0; k < 2; ++k) {
    plan = Plan(k + 1);
    legs.clear();
    Lay(k == 0 ? 12 : 60, 360);
    cuts[k] = legs;
  }
  struct Case {
    float weight, costIndex;
  } cases[] = {{120000, 30}, {165000, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.weight << " lb, cost index " << c.costIndex);
    Reference cut[2];
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(testing::Message() << cuts[k].size() << " legs");
      plan = Plan(k + 1);
      legs = cuts[k];
      Targets(c.weight, c.costIndex);
      Climb(12000);
      ASSERT_EQ(+pred.work[0].kind, 4);
      cut[k] = Predicted();
    }
    const Reference want = Integrated(12000);
    for (const Reference& r : cut) {
      EXPECT_NEAR(r.distance, want.distance, want.distance * 0.03);
      EXPECT_NEAR(r.time, want.time, want.time * 0.03);
    }
    EXPECT_NEAR(cut[0].distance, cut[1].distance, want.distance * 0.02);
  }
}

TEST_F(ClimbReferenceTest, AClimbSpeedConstraintBelowTheCleanMinimumIsFlownAtTheMinimum) {
  plan = Plan(1);
  Lay(8, 400);
  Targets(140000, 30);
  FlightPlanLeg* constrained = legs[5];
  constrained->speedState = 1, constrained->speed = 80;
  constrained->altState = 1, constrained->altConstraintType = 1, constrained->altitude = 30000;
  constrained->predStates[0] = 3, constrained->predStates[1] = 1;
  Climb(12000);
  // The clean minimum of the loaded tables, at a weight below any the climb
  // reaches: no predicted speed is slower.
  const float floor = perf.Table(kTableMinSpeed, 0.0f, (140000 - 10000) * 0.001f);
  ASSERT_GT(floor, 100);
  for (FlightPlanLeg* leg : legs) {
    if (leg == constrained) break;
    SCOPED_TRACE(testing::Message() << "at " << +leg->predAltitude);
    EXPECT_GE(LegCalcCas(leg->speed, leg->predAltitude, 0), floor - 0.5f);
  }
  EXPECT_NE(constrained->reserved119 & 1u, 0u) << "the constraint is marked as not met";
}

}  // namespace
