// The target leg of a plan: the required speed, the window of achievable
// times and the error against it, across midnight and with the limits of
// the pages; withdrawing the target posts message 54 once.
#include <cmath>

#include "fms/cdu/smcdu.h"
#include "fms/guidance/cfmlegcalc.h"
#include "fms/guidance/cfmpred.h"
#include "fms/guidance/fmc_messages.h"
#include "lib/air_data.h"
#include "path_fixture.h"

namespace {

class TargetLegTest : public PathTest {
 protected:
  void SetUp() override {
    PathTest::SetUp();
    calc.Bind(mgr.get());
    pred.Bind(mgr.get(), &calc, nullptr);
    pred.UseRoutes(Plan(0), Plan(1), Plan(2));
    plan = Plan(1);
    const NdbRecord* a = At("XA", 46.0f, 7.0f);
    Head(plan, a);
    const NdbRecord* prev = a;
    for (int i = 0; i < 4; ++i) {
      const std::string name = "XT" + std::to_string(i);
      prev = AtFrom(name.c_str(), prev, 90.0f, 50.0f);
      legs.push_back(Direct(plan, prev));
    }
    seq.BuildRoute(plan);
    plan->perfTargets.cruiseAltitude = 35000;
    // Predicted cruise legs: 50 NM at Mach 0.78, about 7 minutes each.
    float clock = 36000;
    for (FlightPlanLeg* leg : legs) {
      leg->predStates[0] = 4, leg->predAltitude = 35000, leg->speed = 0.78f, leg->speedState = 2;
      leg->crosswind = 0, leg->windDerived[0] = 0;
      leg->predValues[2] = 420, clock += 420, leg->predValues[1] = clock;
    }
    pred.in.onGround = 0, pred.in.clockSeconds = 36000;
  }
  FlightPlanLeg* Target() const { return mgr->Leg(plan->summary.targetLeg); }

  CFMLEGCALC calc;
  CFMPRED pred;
  FlightPlan* plan = nullptr;
  std::vector<FlightPlanLeg*> legs;
};

TEST_F(TargetLegTest, SettingATargetMakesTheLegTheTargetAndAnEmptyLegFindsTheMarkedOne) {
  pred.SetTargetLeg(plan, legs[2], 37500, 1);
  EXPECT_EQ(Target(), legs[2]);
  EXPECT_EQ(+legs[2]->targetFlag, 1);
  EXPECT_EQ(+legs[2]->targetValue, 37500);
  // Without a time the leg's predicted time of arrival is taken.
  pred.SetTargetLeg(plan, legs[1], -1, 2);
  EXPECT_EQ(+legs[1]->targetValue, +legs[1]->predValues[1]);
  // Without a leg: the first marked leg of the plan.
  legs[1]->targetFlag = 0;
  pred.SetTargetLeg(plan, nullptr, -1, 0);
  EXPECT_EQ(Target(), legs[2]);
}

TEST_F(TargetLegTest, TheRequiredSpeedMeetsTheTimeWithinThePageLimits) {
  // 150 NM in 1200 s: 450 kt true, inside the default limits.
  pred.SetTargetLeg(plan, legs[2], 36000 + 1200, 1);
  const float cas = plan->summary.targetCas;
  EXPECT_NEAR(cas, AVMtasToCas(450, 35000, 0, 0), 0.5f);
  EXPECT_NEAR(+plan->summary.targetMach, AVMcasToMach(cas, 35000, 0), 1e-3f);
  EXPECT_NEAR(pred.rta.targetDistance, 150, 0.5f);
  struct Case {
    const char* what;
    float time;       // s of day
    float limits[4];  // lower CAS, lower Mach, upper CAS, upper Mach
    float cas, mach;
  } cases[] = {
      {"slower than the lower CAS: raised to it", 36000 + 3000, {250, -999, -999, -999}, 250, -1},
      {"faster than the upper Mach: limited", 36000 + 700, {-999, -999, -999, 0.80f}, 340, 0.80f},
      {"a time already past: the lower limits", 36000 - 600, {-999, -999, -999, -999}, 210, -1},
      {"a time equal to the clock: the lower limits, finite", 36000, {-999, -999, -999, -999}, 210, -1},
      {"just after midnight from before it: a short time left", 300, {-999, -999, -999, -999}, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 4; ++i) pred.in.speedLimits[1][i] = c.limits[i];
    pred.in.clockSeconds = c.time == 300 ? 86400 - 900 : 36000;
    legs[2]->targetValue = c.time;
    pred.RequiredSpeed(plan);
    EXPECT_TRUE(std::isfinite(+plan->summary.targetCas));
    EXPECT_TRUE(std::isfinite(+plan->summary.targetMach));
    if (c.cas > 0) {
      EXPECT_NEAR(+plan->summary.targetCas, c.cas, 0.5f);
    }
    if (c.mach > 0) {
      EXPECT_NEAR(+plan->summary.targetMach, c.mach, 1e-3f);
    }
    if (c.time == 300) {
      EXPECT_NEAR(+plan->summary.targetCas, AVMtasToCas(450, 35000, 0, 0), 0.5f)
          << "1200 s for 150 NM, not a day";
    }
  }
}

TEST_F(TargetLegTest, OnTheGroundTheTargetSpeedsAreTheEconClimbSpeeds) {
  pred.in.onGround = 1, pred.in.econClimbCas = 295, pred.in.econClimbMach = 0.79f;
  pred.SetTargetLeg(plan, legs[2], 36000 + 1200, 1);
  EXPECT_EQ(+plan->summary.targetCas, 295);
  EXPECT_EQ(+plan->summary.targetMach, 0.79f);
}

TEST_F(TargetLegTest, AShortTargetLegKeepsWhatWasComputed) {
  pred.SetTargetLeg(plan, legs[2], 36000 + 1200, 1);
  const float cas = plan->summary.targetCas;
  legs[2]->predValues[2] = 60;
  legs[2]->targetValue = 36000 + 3000;
  pred.UpdateTargetLeg(plan, 0);
  EXPECT_EQ(+plan->summary.targetCas, cas);
}

TEST_F(TargetLegTest, TheWindowAndItsErrorAcrossMidnight) {
  pred.SetTargetLeg(plan, legs[2], 36000 + 1200, 1);
  ASSERT_EQ(pred.ArrivalWindow(plan), 1);
  // In flight: the window is around the arrival; cruise legs only, no margin.
  EXPECT_LT(pred.rta.earliestTime, pred.rta.latestTime);
  EXPECT_EQ(pred.rta.predictedTime, 36000 + 1200);
  // On the ground the window is one of departure times. A window from
  // 23:50 to 00:10 holds every time between, however often it is asked.
  pred.in.onGround = 1;
  pred.rta.earliestTime = 86400 - 600, pred.rta.latestTime = 600;
  const struct {
    int32_t clock;
    float error;
  } cases[] = {{86400 - 300, 0}, {100, 0}, {100, 0}, {86400 - 900, -300}, {900, 300}, {43000, 42400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clock);
    pred.in.clockSeconds = c.clock;
    pred.TargetTimeError(plan);
    EXPECT_EQ(pred.rta.timeError, c.error);
    EXPECT_EQ(pred.rta.latestTime, 600) << "the window itself stays within the day";
  }
}

TEST_F(TargetLegTest, NoWindowFromAGroundSpeedOfNothing) {
  pred.SetTargetLeg(plan, legs[2], 36000 + 1200, 1);
  // A headwind as strong as the slowest speed: no time can be given.
  for (FlightPlanLeg* leg : legs) leg->windDerived[0] = 2000;
  EXPECT_EQ(pred.ArrivalWindow(plan), 0);
  EXPECT_EQ(pred.rta.earliestTime, -1);
  EXPECT_EQ(pred.rta.latestTime, -1);
}

TEST_F(TargetLegTest, InFlightTheErrorIsTheArrivalAgainstTheTimeAndSmallErrorsAreOnTime) {
  pred.SetTargetLeg(plan, legs[2], 0, 1);
  struct {
    float arrival, required, error;
  } cases[] = {{37000, 37100, 0}, {37000, 37300, -300}, {86300, 200, -300}, {200, 86300, 300}};
  for (const auto& c : cases) {
    legs[2]->predValues[1] = c.arrival, legs[2]->targetValue = c.required;
    pred.TargetTimeError(plan);
    EXPECT_EQ(pred.rta.timeError, c.error) << c.arrival << " " << c.required;
  }
}

class RecordingPage : public LegTargetEntries {
 public:
  void ClearLegTarget(const FlightPlanLeg* leg) override { cleared.push_back(leg); }
  std::vector<const FlightPlanLeg*> cleared;
};

TEST_F(TargetLegTest, ARemovedTargetIsWithdrawnWithMessage54Once) {
  RecordingPage climb, rta;
  pred.legTargetPages[0] = &climb, pred.legTargetPages[3] = &rta;
  pred.SetTargetLeg(plan, legs[2], 37500, 1);
  mgr->DeleteLeg(plan, legs[2]);
  pred.UpdateTargetLeg(plan, 0);
  EXPECT_EQ(Target(), nullptr);
  EXPECT_EQ(+plan->summary.targetCas, -999);
  ASSERT_EQ(climb.cleared.size(), 1u);
  EXPECT_EQ(rta.cleared.size(), 1u);
  EXPECT_EQ(pred.message54Latch, 1);
  // A second withdrawal before the climb page clears the latch: no post.
  pred.SetTargetLeg(plan, legs[3], 37900, 1);
  pred.ClearTargetLeg(plan, legs[3]);
  EXPECT_EQ(pred.message54Latch, 1);
  EXPECT_EQ(+legs[3]->targetFlag, 0);
  EXPECT_EQ(+legs[3]->targetValue, -1);
  // A leg that is not the target leaves the target alone.
  pred.SetTargetLeg(plan, legs[3], 37900, 1);
  pred.ClearTargetLeg(plan, legs[1]);
  EXPECT_EQ(Target(), legs[3]);
}

}  // namespace
