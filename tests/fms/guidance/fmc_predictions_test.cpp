// The predictions in the FMC: what they read of its fields and of the
// performance pages each frame, so that a plan's performance targets are
// complete once the crew has entered the weights, the fuel, the cost index
// and the cruise altitude.
#include <gtest/gtest.h>

#include "exec/config_file.h"
#include "fmc_fixture.h"
#include "fms/guidance/cfmperf.h"
#include "fms/guidance/fmc_performance.h"
#include "fms/guidance/prediction_objects.h"
#include "fms/guidance/vertical_profile.h"
#include "ndb/nav_links.h"
#include "snap/snap_file.h"
#include "support/temp_dir.h"

extern ConfigFile OptionsDat;

namespace {

class PerfInitEntriesPage : public PerfInitEntries {
 public:
  CduPerfInitEntries Entries() const override { return entries; }
  CduPerfInitEntries entries;
};

// A speed page (climb or cruise) with its two sets.
class SpeedPage : public PageSpeedSet {
 public:
  CduPageSpeedSet SpeedSet(bool fromActive) const override { return fromActive ? active : working; }
  CduPageSpeedSet active, working;
};

class StepPage : public StepAltitudeSource {
 public:
  int32_t ActiveStepAltitude() const override { return step; }
  int32_t step = -10000;
};

class ApproachPage : public ApproachSpeedSource {
 public:
  CduApproachSpeeds ApproachSpeeds() const override { return speeds; }
  CduApproachSpeeds speeds;
};

class FmcPredictionsTest : public FmcTest {
 protected:
  void SetUp() override {
    FmcTest::SetUp();
    OptionsDat.SetValue(kFmcOptionsSection, "AIRFRAME_VARIANT", "800");
    env.sensorAltitude = 0;
    env.staticAirTemperature = env.totalAirTemperature = 15;
    env.grossWeight = 140000;
    fmc->pageManager.services.perfInitEntries = &perfInit;
    performance = std::make_unique<FmcPerformance>(*fmc);
    objects = std::make_unique<FmcPredictionObjects>(*fmc, &performance->Object());
    performance->Init(1, *fmc);
    objects->predictions.Init(1, *fmc);
  }
  void TearDown() override {
    objects.reset();
    performance.reset();
    OptionsDat.SetValue(kFmcOptionsSection, "AIRFRAME_VARIANT", "");
    FmcTest::TearDown();
  }

  PerfInitEntriesPage perfInit;
  std::unique_ptr<FmcPerformance> performance;
  std::unique_ptr<FmcPredictionObjects> objects;
};

TEST_F(FmcPredictionsTest, ThePerformancePagesCompleteTheTargetsOfRouteZero) {
  CFMPRED& pred = objects->predictions;
  FlightPlan& route0 = fmc->planSet.plans[0];
  pred.ReadInputs(*fmc);
  EXPECT_EQ(pred.CapturePerfTargets(&route0), 0) << "nothing entered";
  perfInit.entries.grossWeight = 140, perfInit.entries.costIndex = 50,
  perfInit.entries.cruiseAltitude = 35000;
  perfInit.entries.fuel = 20, perfInit.entries.zeroFuelWeight = 120;
  performance->Update();
  pred.ReadInputs(*fmc);
  const PredInputs& in = pred.in;
  EXPECT_EQ(in.costIndex, 50);
  EXPECT_EQ(in.grossWeightEntry, 140);
  EXPECT_EQ(in.cruiseAltitudeEntry, 35000);
  EXPECT_EQ(in.activeSets.climb.limitSpeed, 250);
  ASSERT_EQ(pred.CapturePerfTargets(&route0), 1);
  const PlanPerfTargets& t = route0.perfTargets;
  EXPECT_EQ(+t.startFuel, 20000);
  EXPECT_EQ(+t.zeroFuelWeight, 120000);
  EXPECT_EQ(+t.cruiseAltitude, 35000);
  // The econ speeds of the performance object are what the pages fly.
  const CFMPERF& perf = performance->Object();
  EXPECT_EQ(+t.climbCas, static_cast<float>(perf.econClimbCas));
  EXPECT_EQ(+t.descentMach, perf.econDescentMach);
  EXPECT_GT(+t.climbCas, 200);
}

// The climb and cruise pages' sets reach the predictions: the active set
// for route 0, the working set for the others; a page without a target
// speed leaves the economy values. The cruise page's step altitude and the
// vertical guidance's direction reach the step advice; the time error and
// the step's fuel change are read back through the FMC.
TEST_F(FmcPredictionsTest, ThePagesSetsAndTheStepAltitudeReachThePredictions) {
  SpeedPage climb, cruise;
  StepPage step;
  fmc->pageManager.services.climbSpeeds = &climb;
  fmc->pageManager.services.cruiseSpeeds = &cruise;
  fmc->pageManager.services.stepAltitude = &step;
  fmc->verticalGuidance = &fmc->guidance;
  perfInit.entries.grossWeight = 140, perfInit.entries.costIndex = 50,
  perfInit.entries.cruiseAltitude = 35000;
  performance->Update();
  climb.active.cas = 280, climb.active.mach = 0.74f, climb.active.limitSpeed = 240;
  climb.active.limitAltitude = 8000;
  climb.working.cas = 300, climb.working.mach = 0.78f;
  cruise.working.mach = 0.80f;
  step.step = 39000;
  fmc->guidance.vnavVerticalDirection = 1;
  CFMPRED& pred = objects->predictions;
  pred.ReadInputs(*fmc);
  const PredInputs& in = pred.in;
  EXPECT_FLOAT_EQ(in.activeSets.climb.cas, 280.0f);
  EXPECT_EQ(in.activeSets.climb.limitSpeed, 240);
  EXPECT_FLOAT_EQ(in.activeSets.climb.limitAltitude, 8000.0f);
  EXPECT_FLOAT_EQ(in.currentSets.climb.cas, 300.0f);
  EXPECT_FLOAT_EQ(in.currentSets.cruise.mach, 0.80f);
  EXPECT_FLOAT_EQ(in.activeSets.cruise.cas, static_cast<float>(performance->Object().econCruiseCas));
  EXPECT_EQ(in.stepToAltitude, 39000);
  EXPECT_EQ(in.cruiseRelation, 1);
  EXPECT_EQ(fmc->predictionReads, &pred);
  pred.rta.timeError = -42, pred.stepSaving = 1.5f;
  EXPECT_FLOAT_EQ(fmc->predictionReads->TimeError(), -42.0f);
  EXPECT_FLOAT_EQ(fmc->predictionReads->StepFuelChange(), 1.5f);
  objects.reset();
  EXPECT_EQ(fmc->predictionReads, &fmc->guidance);
}

// The approach page's chosen speed and wind correction reach the
// predictions, which fly the route's runway leg at them.
TEST_F(FmcPredictionsTest, TheApproachPagesChosenSpeedReachesThePredictions) {
  ApproachPage approach;
  approach.speeds = {{149, 140, 136}, {1, 3, 1}, 5};
  fmc->pageManager.services.approachSpeeds = &approach;
  CFMPRED& pred = objects->predictions;
  pred.ReadInputs(*fmc);
  const PredInputs& in = pred.in;
  EXPECT_EQ(in.approachSpeeds[0], 149);
  EXPECT_EQ(in.approachSpeeds[1], 140);
  EXPECT_EQ(in.approachSpeeds[2], 136);
  EXPECT_EQ(in.approachSelect[0], 1);
  EXPECT_EQ(in.approachSelect[1], 3);
  EXPECT_EQ(in.approachAdditive, 5);
  // Nothing chosen: nothing selected for the predictions either.
  approach.speeds.selected[1] = 1;
  pred.ReadInputs(*fmc);
  EXPECT_EQ(in.approachSelect[1], 1);
}

// The endurance the hold page shows: the destination fuel less the
// reserves of the performance initialisation, at the engines' fuel flow
// without a leg; none without a fuel flow.
TEST_F(FmcPredictionsTest, TheReservesAndTheEnginesFuelFlowGiveTheEndurance) {
  CFMPRED& pred = objects->predictions;
  FlightPlan& route0 = fmc->planSet.plans[0];
  route0.summaryBlock.destFuel = 9000;
  perfInit.entries.reserves = 3.0f;
  struct Case {
    float fuelFlow;  // lb/h, both engines
    float seconds;
  } cases[] = {{4000, 6000.0f / 4000 * 3600}, {6000, 3600}, {0, -1}};
  for (const Case& c : cases) {
    fmc->in.totalFuelFlow = c.fuelFlow;
    pred.ReadInputs(*fmc);
    EXPECT_NEAR(fmc->predictionReads->FuelTimeAtLeg(&route0, nullptr), c.seconds, 0.5f) << c.fuelFlow;
  }
  // Reserves above the fuel leave none.
  perfInit.entries.reserves = 12.0f;
  fmc->in.totalFuelFlow = 4000;
  pred.ReadInputs(*fmc);
  EXPECT_EQ(fmc->predictionReads->FuelTimeAtLeg(&route0, nullptr), 0.0f);
}

// The FMC's snapshot holds the predictions' working state: a pass restored
// in the middle goes on where it was, on the same legs and plan.
TEST_F(FmcPredictionsTest, ASnapshotOfTheFmcRestoresThePassInProgress) {
  TempDir dir("fmcpred");
  SNAPuseNavLinks();
  SNAPsetScratchFolder(dir.Str().c_str());
  StartUp();
  CFMPRED& pred = objects->predictions;
  FlightPlan* plan = &fmc->planSet.plans[1];
  FlightPlanLeg* end = fmc->planManager.FindEndLeg(plan);
  auto set = [&](float v) {
    pred.fuel = v, pred.altitudeLimit = v + 1, pred.rta.latestTime = v + 2, pred.altSegment[2] = v + 3;
    pred.work[3].altitude = v + 4, pred.refreshTimer[2] = v + 5;
    pred.stepAdviceTimer = static_cast<int32_t>(v), pred.message54Latch = 1, pred.descentPointIndex = 5;
    pred.meetPathAltitude = v + 6, pred.topTime = v + 7, pred.topFuel = v + 8;
    pred.meetSearch = v > 100, pred.meetLevels = v > 100 ? 3 : 0;
  };
  // Route 0's vertical profile is saved in the predictions' record.
  auto profile = std::make_unique<VerticalProfile>();
  pred.UseProfile(profile.get());
  auto setProfile = [&](double v) {
    profile->profile[3].altitude = v, profile->spare.kind = static_cast<int32_t>(v);
    profile->segments[99].altitudeB = v, profile->segmentCount = static_cast<int32_t>(v);
  };
  setProfile(12);
  set(1000);
  pred.currentLeg = end, pred.speedLimitLeg = fmc->planManager.Head(plan), pred.pendingPlan = plan;
  pred.work[3].leg = fmc->planManager.RefOf(end);
  ASSERT_EQ(SNAPsaveFile("a.snp", dir.Str().c_str()), 0);
  set(5);
  setProfile(3);
  pred.message54Latch = 0, pred.descentPointIndex = 7;
  pred.currentLeg = pred.speedLimitLeg = nullptr, pred.pendingPlan = nullptr, pred.work[3].leg = {};
  ASSERT_EQ(SNAPloadFile("a.snp", dir.Str().c_str()), 0) << ::testing::PrintToString(messages.Texts());
  EXPECT_EQ(pred.fuel, 1000);
  EXPECT_EQ(pred.altitudeLimit, 1001);
  EXPECT_EQ(pred.rta.latestTime, 1002);
  EXPECT_EQ(pred.altSegment[2], 1003);
  EXPECT_EQ(+pred.work[3].altitude, 1004);
  EXPECT_EQ(pred.refreshTimer[2], 1005);
  EXPECT_EQ(pred.stepAdviceTimer, 1000);
  EXPECT_EQ(pred.message54Latch, 1);
  EXPECT_EQ(pred.descentPointIndex, 5);
  // A search for the level a short route allows, and the top of climb found
  // along a leg, go on from where they were.
  EXPECT_EQ(pred.meetPathAltitude, 1006);
  EXPECT_EQ(pred.topTime, 1007);
  EXPECT_EQ(pred.topFuel, 1008);
  EXPECT_EQ(pred.meetSearch, 1);
  EXPECT_EQ(pred.meetLevels, 3);
  EXPECT_EQ(pred.currentLeg, end);
  EXPECT_EQ(pred.speedLimitLeg, fmc->planManager.Head(plan));
  EXPECT_EQ(pred.pendingPlan, plan);
  EXPECT_EQ(fmc->planManager.Leg(pred.work[3].leg), end);
  EXPECT_EQ(+profile->profile[3].altitude, 12);
  EXPECT_EQ(+profile->spare.kind, 12);
  EXPECT_EQ(+profile->segments[99].altitudeB, 12);
  EXPECT_EQ(profile->segmentCount, 12);
  pred.UseProfile(nullptr);
  SNAPsetScratchFolder(nullptr);
}

}  // namespace
