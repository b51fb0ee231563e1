// The engines module under a test executive with the shared performance
// tables: start, idle and lever modes, fuel accounting and the deceleration
// roll.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "blocks/io/cshwthr_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/csenv_output.h"
#include "lib/performance_data.h"
#include "lib/performance_model.h"
#include "sim/cseng.h"
#include "sim/cslfi.h"
#include "snap/snap_file.h"
#include "snapshot_records.h"
#include "support/executive_harness.h"
#include "support/temp_dir.h"

namespace {

// Piecewise-linear value of the curve (x0, y0, x1, y1, ...) at x, for the
// expected values: written out here rather than read back through the
// module's own lookups.
double Interpolate(double x, double x0, double y0, double x1, double y1) {
  return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.onGround = 1;
    env.fuelQuantity = 20000.0;
    harness.SetSlot<kSlotCIOS>(ios.get());
    harness.SetSlot<kSlotCSENV>(&env);
    harness.SetSlot<kSlotCSAERO>(&aero);
    harness.SetSlot<kSlotCSHWTHR>(&thr);
    harness.SetSlot<kSlotCSENG>(&engines->output);
    ASSERT_EQ(harness.Initialise(), 1);
    // The environment fills these at start-up; here there is none.
    PerformanceModelGlobals.engineCount = 2;
    PerformanceModelGlobals.engineDataSet = 0;
  }
  void TearDown() override {
    harness.Terminate();
    PerformanceModelGlobals.engineCount = 0;
  }
  void Levers(double left, double right) {
    thr.leverPercent[0] = left;
    thr.leverPercent[1] = right;
  }
  const CSENGOutput& Out() const { return *ModuleData<kSlotCSENG>(); }

  ExecutiveHarness harness;
  std::unique_ptr<CIOSOutput> ios = std::make_unique<CIOSOutput>();
  CSENVOutput env{};
  CSAEROOutput aero{};
  CSHWTHROutput thr{};
  std::unique_ptr<CSLFI> tables = std::make_unique<CSLFI>();
  std::unique_ptr<CSENG> engines = std::make_unique<CSENG>();
};

// N1 20.2 % at sea level lies between the engine data's points
// (440 lb/h, 10.1 %) and (1300 lb/h, 31.2 %).
const double kIdleFlowSeaLevel = Interpolate(20.2, 10.1, 440.0, 31.2, 1300.0);

TEST_F(EngineTest, WithoutARunRequestTheEnginesStayOff) {
  Levers(80, 80);
  ASSERT_EQ(harness.RunFrames(5), 1);
  EXPECT_EQ(+Out().engineRunning, 0);
  EXPECT_EQ(+Out().totalFuelFlow, 0.0);
  EXPECT_EQ(+Out().fanSpeed[0], 0.0);
  EXPECT_EQ(+Out().runningAtIdle, 0);
  EXPECT_EQ(+Out().fuelQuantity, 20000.0);  // follows the environment even while off
}

TEST_F(EngineTest, ARunRequestOnTheGroundStartsAtIdleWhateverTheLevers) {
  Levers(60, 60);
  ios->engineCommand = 1;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_NEAR(+Out().fanSpeed[0], 20.2, 1e-4);  // the idle table at 0 ft
  EXPECT_NEAR(+Out().fanSpeed[1], 20.2, 1e-4);
  EXPECT_NEAR(+Out().fuelFlow[0], kIdleFlowSeaLevel, 0.05);
  EXPECT_NEAR(+Out().totalFuelFlow, 2 * kIdleFlowSeaLevel, 0.1);
  EXPECT_EQ(+Out().engineRunning, 1);
  EXPECT_EQ(+Out().runningAtIdle, 1);
  EXPECT_EQ(+Out().fanSpeed[2], 0.0);  // only two engines

  // Running now: the levers at 60 % give the N1 at which the sea-level lever
  // curve reads 60 (its point at N1 83.3).
  ios->engineCommand = 0;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_NEAR(+Out().fanSpeed[0], 83.3, 1e-3);
  EXPECT_EQ(+Out().runningAtIdle, 0);
}

TEST_F(EngineTest, TheLeverPositionIsTheTruncatedMeanOfBothLevers) {
  ios->engineCommand = 1;
  ASSERT_EQ(harness.RunFrames(1), 1);
  struct Case {
    double left, right, n1;
  } cases[] = {
      // 15 % lies between the sea-level points (20.2, 0) and (43.5, 20).
      {10, 20, Interpolate(15, 0, 20.2, 20, 43.5)},
      {1.9, 1.9, 20.2},  // mean 1.9 truncates to 1: idle
      {2, 2, Interpolate(2, 0, 20.2, 20, 43.5)},
  };
  for (const Case& c : cases) {
    Levers(c.left, c.right);
    ASSERT_EQ(harness.RunFrames(1), 1);
    EXPECT_NEAR(+Out().fanSpeed[0], c.n1, 1e-3) << c.left << " and " << c.right;
  }
}

TEST_F(EngineTest, FuelIsCountedUnlessFrozenAndNeverBeyondTheTanks) {
  ios->engineCommand = 1;
  ASSERT_EQ(harness.RunFrames(10), 1);
  const double used = +Out().totalFuelUsed;
  EXPECT_NEAR(used, 10 * 0.1 * 2 * kIdleFlowSeaLevel / 3600.0, 1e-3);
  EXPECT_NEAR(+Out().fuelUsed[0] + +Out().fuelUsed[1], used, 1e-9);

  ios->simSwitch557 = 1;  // fuel freeze
  const double engine1 = +Out().fuelUsed[0];
  ASSERT_EQ(harness.RunFrames(10), 1);
  EXPECT_EQ(+Out().totalFuelUsed, used);
  EXPECT_EQ(+Out().fuelUsed[0], engine1);
  EXPECT_EQ(+Out().engineRunning, 1);

  ios->simSwitch557 = 0;
  env.fuelQuantity = 0.0;  // empty tanks
  ASSERT_EQ(harness.RunFrames(5), 1);
  EXPECT_EQ(+Out().totalFuelUsed, used);

  env.fuelQuantity = 0.01;  // less than one frame's burn
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_NEAR(+Out().totalFuelUsed, used + 0.01, 1e-12);
}

TEST_F(EngineTest, TheLeverFollowerClosesHalfTheGapPerSecond) {
  ios->engineCommand = 1;
  env.onGround = 0;
  Levers(60, 60);
  ASSERT_EQ(harness.RunFrames(1), 1);  // in the air the lever rule applies at once
  EXPECT_NEAR(+Out().fanSpeed[0], 83.3, 1e-3);
  EXPECT_NEAR(+Out().leverFollow[0], 60.0 * 0.1 * 0.5, 1e-3);
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_NEAR(+Out().leverFollow[1], 3.0 + (60.0 - 3.0) * 0.05, 1e-3);
}

TEST_F(EngineTest, InTheLeverModeEachEngineBurnsAtLeastTheFloor) {
  engines->fuelFlowFactor = 1e-4;  // every flow far below the floor
  ios->engineCommand = 1;
  env.onGround = 0;
  Levers(50, 50);
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(+Out().fuelFlow[0], kEngineMinLeverFlow);
  EXPECT_EQ(+Out().fuelFlow[1], kEngineMinLeverFlow);
  // At idle there is no floor.
  Levers(0, 0);
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_LT(+Out().fuelFlow[0], 1.0);
}

TEST_F(EngineTest, TheDecelerationRollLatchesOnALandingRollAndClearsWhenStopped) {
  ios->engineCommand = 1;
  struct Step {
    uint8_t onGround;
    double cas, rate;
    uint8_t latch;
  } steps[] = {
      {1, 100, 1.0, 0},   // accelerating: no
      {1, 100, -1.0, 1},  // slowing between 60 and 120 kt on the ground
      {1, 50, -1.0, 1},   // stays set below 60
      {1, 4, -0.5, 0},    // stopped
      {0, 100, -1.0, 0},  // airborne: never sets
  };
  for (const Step& s : steps) {
    env.onGround = s.onGround;
    aero.calibratedAirspeed = s.cas;
    aero.airspeedRate = s.rate;
    ASSERT_EQ(harness.RunFrames(1), 1);
    EXPECT_EQ(+Out().decelerationRoll, s.latch) << s.cas << " kt";
  }
}

TEST_F(EngineTest, AFuelFlowFactorOfZeroOrLessCountsAsOne) {
  engines->fuelFlowFactor = -2.0;
  ASSERT_EQ(engines->Init(), 1);
  ios->engineCommand = 1;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_NEAR(+Out().fuelFlow[0], kIdleFlowSeaLevel, 0.05);
}

TEST_F(EngineTest, ASnapshotKeepsTheBlockAndTheMode) {
  TempDir dir{"engsnap"};
  SNAPsetScratchFolder(dir.Str().c_str());
  ios->engineCommand = 1;
  ASSERT_EQ(harness.RunFrames(4), 1);
  const CSENGOutput saved = Out();
  ASSERT_EQ(SNAPsaveFile("eng.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(RecordSizes((dir / "eng.snp").string()).at("CSENG"), 404u);

  Levers(70, 70);
  ASSERT_EQ(harness.RunFrames(3), 1);
  ASSERT_EQ(engines->mode, kEngineLever);
  ASSERT_EQ(SNAPloadFile("eng.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(engines->mode, kEngineIdle);
  EXPECT_EQ(std::memcmp(&saved, &Out(), sizeof saved), 0);
}

}  // namespace
