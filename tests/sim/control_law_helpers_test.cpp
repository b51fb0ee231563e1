// The thrust and control-law helpers: each law's cases, the shared state and
// its reset, and the monotonic tables that the inverse lookups need.
#include "lib/control_law_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "blocks/autoflight/csapfcc_output.h"
#include "lib/lfi.h"
#include "lib/perf.h"
#include "lib/performance_data.h"
#include "lib/performance_model.h"
#include "lib/physical_constants.h"

namespace {

// Checks the control-law helpers by calling them directly with numbers and comparing the results
// with values worked out by hand or from the same constants. Several laws carry lag or integrator
// state from call to call in ThrShared, so each test starts from a reset and some reset again
// between cases. Tests that need performance tables build them into PerformanceModelGlobals, and
// TearDown frees them. The last test reads the raw table data and needs no fixture.
class ControlLawTest : public ::testing::Test {
 protected:
  void SetUp() override { ThrShared.Reset(); }
  void TearDown() override {
    ThrShared.Reset();
    PerformanceModelRecord& g = PerformanceModelGlobals;
    // The record owns whatever a test built, and each kind of table has its own free function. A
    // test may have built none, or freed its table and nulled the slot, so null is skipped.
    if (g.fuelFlowTable) LFIfree(g.fuelFlowTable);
    if (g.thrustTable) LFIfree4D(g.thrustTable);
    g.fuelFlowTable = nullptr;
    g.thrustTable = nullptr;
    g.engineCount = 0;
    g.weightFactorOffset = g.weightFactorSlope = 0;
    g.referenceWeight = 0;
  }
};

TEST_F(ControlLawTest, PlainLawsGiveTheirValues) {
  // The 9 is the distance from the reference of 100 in the rows with 109 and 91.
  const double capture = std::sqrt(9.0 * kThrCaptureConstant);
  struct Case {
    const char* what;
    // A callable rather than a value, so that the law runs after the reset in the loop; a value
    // would be computed while the array is built, on state left by the rows before it.
    std::function<double()> law;
    // In the path-angle rows, kFeetPerNm / 60 turns knots into feet per minute, and the angle is
    // divided by the cosine of the bank: at 60 degrees the cosine is 0.5, so 3 degrees count as 6.
    // At 90 degrees that division has no usable result, and 0 is expected instead.
    double expected;
  } cases[] = {
      {"ramp: a difference under 5 is none", [] { return THRsignedRamp(1, 104, 100, 7, 0); }, 0.0},
      {"ramp: under 10 with x above 0.2 is halved", [] { return THRsignedRamp(1, 109, 100, 7, 0.3); },
       capture * 0.5},
      {"ramp: under 10 with x at 0.2 is whole", [] { return THRsignedRamp(1, 109, 100, 7, 0.2); }, capture},
      {"ramp: below the reference descends", [] { return THRsignedRamp(1, 91, 100, 7, 0); }, -capture},
      {"ramp: limited above", [] { return THRsignedRamp(1, 1e9, 0, 7, 0); }, 10000.0},
      {"ramp: limited below", [] { return THRsignedRamp(1, -1e9, 0, 7, 0); }, -10000.0},
      {"ramp: disabled gives the fallback", [] { return THRsignedRamp(0, 500, 0, 7, 0); }, 7.0},
      {"ramp: a disabled fallback is limited too", [] { return THRsignedRamp(0, 0, 0, 2e4, 0); }, 10000.0},
      {"lag step", [] { return THRlagStep(1, 10, 0, 0.1, 99); }, 10 * kThrLagRate * 0.1},
      {"lag step disabled", [] { return THRlagStep(0, 10, 0, 0.1, 99); }, 99.0},
      {"select limit set", [] { return THRselectLimit(1); }, 0.0},
      {"select limit clear", [] { return THRselectLimit(0); }, -180.0},
      {"path angle at 90 deg of bank", [] { return THRvsFromPathAngle(3, 90, 300); }, 0.0},
      {"path angle at -90 deg of bank", [] { return THRvsFromPathAngle(3, -90, 300); }, 0.0},
      {"path angle wings level", [] { return THRvsFromPathAngle(3, 0, 300); },
       std::sin(3 * kDegToRad) * 300 * (kFeetPerNm / 60.0)},
      {"path angle at 60 deg of bank doubles the angle", [] { return THRvsFromPathAngle(3, 60, 300); },
       std::sin(6 * kDegToRad) * 300 * (kFeetPerNm / 60.0)},
      {"heading term type 3", [] { return THRheadingErrorTerm(3, 0, 20, 0, 3, 0.1, 0, 0, 250); }, -999.0},
      {"heading term type -1", [] { return THRheadingErrorTerm(-1, 0, 20, 0, 3, 0.1, 0, 0, 250); }, -999.0},
      {"heading term type 0", [] { return THRheadingErrorTerm(0, 50, 20, 0, 3, 0.1, 0, 0, 250); }, 0.0},
      {"heading term: no bank, no command", [] { return THRheadingErrorTerm(1, 50, 0, 0, 3, 1, 0, 0, 250); },
       0.0},
      {"air data term disabled holds", [] { return THRairDataTerm(0, 10000, 5, 2, 250, 0, 0.5, 123); },
       123.0},
  };
  for (const Case& c : cases) {
    ThrShared.Reset();
    EXPECT_NEAR(c.law(), c.expected, 1e-9) << c.what;
  }
}

TEST_F(ControlLawTest, TheTurnRateCommandStartsFromZeroAfterTypeZero) {
  // A small error: the command is 0.3 per degree, lagged at 0.3 per second.
  EXPECT_NEAR(THRheadingErrorTerm(1, 10.5, 20, 0, 3, 1.0, 10, 0, 250), 0.5 * 0.3 * 0.3, 1e-12);
  // Type 2 takes its reference from the eighth argument, type 1 from the seventh, but both share
  // one lag state. The second call therefore goes on from 0.045 and reaches 0.0765.
  EXPECT_NEAR(THRheadingErrorTerm(2, 10.5, 20, 0, 3, 1.0, 0, 10, 250), 0.045 + (0.15 - 0.045) * 0.3, 1e-12);
  EXPECT_EQ(THRheadingErrorTerm(0, 0, 0, 0, 0, 0, 0, 0, 0), 0.0);
  // Without the clearing by type 0 the lag would go on from 0.0765 to about 0.0986.
  EXPECT_NEAR(THRheadingErrorTerm(1, 10.5, 20, 0, 3, 1.0, 10, 0, 250), 0.045, 1e-12);
}

TEST_F(ControlLawTest, TheTurnRateCommandTurnsTheShortWayWithinItsLimit) {
  // 350 to 10 degrees is 20 degrees to the left: e wraps to -20.
  double c = 0;
  // An error of -20 asks for -6, which the limit cuts to -1.5. Each call closes 0.3 of the
  // remaining gap, so after 200 calls nothing measurable is left of the start from zero.
  for (int i = 0; i < 200; ++i) c = THRheadingErrorTerm(1, 350, 25, 0, 1.5, 1.0, 10, 0, 250);
  EXPECT_NEAR(c, -1.5, 1e-3);  // the rate of a 25 degree bank at 250 kt (2 deg/s) is above the limit
  // A given direction wins over the error's sign, also with the bank's sign.
  ThrShared.Reset();
  for (int i = 0; i < 200; ++i) c = THRheadingErrorTerm(1, 350, -25, 1, 1.5, 1.0, 10, 0, 250);
  EXPECT_NEAR(c, 1.5, 1e-3);
}

TEST_F(ControlLawTest, TheIntegratorStaysWithinItsRange) {
  for (double error : {-5.0, -0.01, 0.0, 0.01, 0.2, 5.0}) {
    ThrShared.Reset();
    // Fifty steps with a constant error give the integrator time to run up against its limit; a
    // single step would not test the bounds.
    for (int i = 0; i < 50; ++i) {
      const double r = THRintegrate(1, error, 0.1);
      EXPECT_LE(r, 0.0) << error;
      EXPECT_GE(r, kThrDescentLimit) << error;
    }
    EXPECT_LE(std::fabs(ThrShared.integrator), kThrIntegratorLimit);
  }
  // Disabling also clears the integrator, which the last error of 5.0 has just been driving, so a
  // later engagement does not start from old state.
  EXPECT_EQ(THRintegrate(0, 1.0, 0.1), 0.0);
  EXPECT_EQ(ThrShared.integrator, 0.0);
}

TEST_F(ControlLawTest, TheAirDataTermLagsTowardTheClimbRateOfTheAngles) {
  // Mach 0.5 at sea level, 2 degrees between the angles: the state moves half
  // way from the held value each call.
  const double v = std::sin(2 * kDegToRad) * 0.5 * kSeaLevelSoundSpeedKnots * (kFeetPerNm / 60.0);
  // The disabled call returns its last argument and also stores it as the state. The enabled call
  // below starts from that 100 and ignores its own last argument of 0; v is about 1169 ft/min, so
  // the result is about 634.
  EXPECT_EQ(THRairDataTerm(0, 0, 0, 0, 0, 0, 0, 100), 100.0);
  EXPECT_NEAR(THRairDataTerm(1, 0, 5, 3, 0.5, 0, 0.5, 0), 100 + (v - 100) * 0.5, 1e-6);
}

TEST_F(ControlLawTest, ModeInGroupIsTheVnavFlagOrAPathMode) {
  CSAPFCCOutput fcc{};
  EXPECT_FALSE(THRfccModeInGroup(fcc));
  fcc.flag4 = 1;
  EXPECT_TRUE(THRfccModeInGroup(fcc));
  fcc.flag4 = 0;
  for (uint16_t mode : {5, 13, 14, 15}) {
    fcc.pitchMode = static_cast<int16_t>(mode);
    EXPECT_TRUE(THRfccModeInGroup(fcc)) << mode;
  }
  // These are the direct neighbours of the accepted modes, to catch a range drawn one too wide.
  for (uint16_t mode : {4, 6, 12, 16}) {
    fcc.pitchMode = static_cast<int16_t>(mode);
    EXPECT_FALSE(THRfccModeInGroup(fcc)) << mode;
  }
  // pitchMode still holds 16 from the loop, so only the armed mode carries a 5 here.
  fcc.armedPitchMode = 5;  // another code's value does not count
  EXPECT_FALSE(THRfccModeInGroup(fcc));
}

TEST_F(ControlLawTest, FuelFlowIsTheEngineDataInverseTimesTheEngineCount) {
  PerformanceModelRecord& g = PerformanceModelGlobals;
  g.fuelFlowTable = LFIinit(kEngineSource);
  ASSERT_NE(g.fuelFlowTable, nullptr);
  g.engineDataSet = 0;
  g.engineCount = 1;
  // N1 51.8 % at sea level is the point at 3020 lb/h.
  const double one = THRfuelFlowFromN1(51.8, 0, 0.3, 0);
  EXPECT_NEAR(one, 3020.0, 0.05);
  // The table holds the flow of one engine; the count is applied after the look-up, so the ratio
  // is exact to rounding.
  g.engineCount = 2;
  EXPECT_NEAR(THRfuelFlowFromN1(51.8, 0, 0.3, 0), 2 * one, 1e-9);
  EXPECT_EQ(THRthrustModel(51.8, 0, 0.3, 0), THRfuelFlowFromN1(51.8, 0, 0.3, 0));
  // Without the table there is no flow, and no message every frame.
  LFIfree(g.fuelFlowTable);
  // The null tells the helper that there is no table, and keeps TearDown from freeing it a second
  // time.
  g.fuelFlowTable = nullptr;
  EXPECT_EQ(THRfuelFlowFromN1(51.8, 0, 0.3, 0), 0.0);
}

TEST_F(ControlLawTest, SpeedTermsClimbOnlyBelowTheTargetAndDescendOnlyAbove) {
  PerformanceModelRecord& g = PerformanceModelGlobals;
  g.thrustTable = LFIinit4D(kThrust800Source);
  ASSERT_NE(g.thrustTable, nullptr);
  g.weightFactorOffset = 1.0;
  g.referenceWeight = 150000;
  for (double flow : {1000.0, 6000.0, 12000.0}) {
    // The first three speeds lie below, at and above the 250 passed as a target; 0.7 is equal to
    // the last argument, the Mach number target.
    for (double speed : {230.0, 250.0, 270.0, 0.7}) {
      // The call without a target gives the unclamped term. The altitude is 20000, so a target of
      // 30000 may only climb and one of 10000 may only descend; the wrong sign becomes 0.
      const double free = THRspeedErrorTerm(1, speed, kThrNoTarget, flow, 20000, 0, 150000, 1, 250, 0.7);
      const double below = THRspeedErrorTerm(1, speed, 30000, flow, 20000, 0, 150000, 1, 250, 0.7);
      const double above = THRspeedErrorTerm(1, speed, 10000, flow, 20000, 0, 150000, 1, 250, 0.7);
      EXPECT_GE(below, 0.0);
      EXPECT_LE(above, 0.0);
      EXPECT_EQ(below, std::fmax(free, 0.0));
      EXPECT_EQ(above, std::fmin(free, 0.0));
      // The speed correction never makes the table's value bigger.
      const double table = PERFdragTable(20000, 150000, speed, flow, 1, 0);
      EXPECT_LE(std::fabs(free), std::fabs(table) + 1e-9);
    }
  }
  EXPECT_EQ(THRspeedErrorTerm(0, 250, 30000, 6000, 20000, 0, 150000, 1, 250, 0.7), 0.0);

  // The caller owns this state and passes it to every call. The braces zero the filters and the
  // correction, so that only the gains and the limit are set here.
  THRaccelState state{};
  state.gain1 = 0.5;
  state.gain2 = 0.2;
  state.outputGain = 10;
  state.correctionGain = 1;
  state.correctionLimit = 300;
  // The speed stays 30 above the 250 on every call, which lets the correction build up towards its
  // limit of 300.
  for (int i = 0; i < 100; ++i) {
    const double r = THRaccelTerm(0, 280, 30000, 6000, 20000, 0.1, 0.1, &state, 250, 0.3, 150000, 1);
    EXPECT_GE(r, 0.0);
    EXPECT_LE(std::fabs(state.correction), 300.0);
  }
  // A step that differs from the comparison value restarts the observer.
  THRaccelTerm(0, 250, 30000, 6000, 20000, 0.5, 0.1, &state, 250, 0.3, 150000, 1);
  // The steps are 0.5 and 0.1 here; in the loop both were 0.1, so the filters ran on from call to
  // call.
  EXPECT_EQ(state.filter2, 0.0);
}

// The inverse look-ups (N1 for a lever position, fuel flow for an N1) need
// every curve of these tables to rise with x.
void ExpectEveryCurveRises(const LFIarray* table, const char* name) {
  // The first number is the count of curves. Each curve is its z, its number of points n, then n
  // pairs of x and y. With n = 3 the first curve has z at index 1, the points at 3 to 8, and the
  // next curve starts at 9.
  const int curves = static_cast<int>(table[0]);
  int at = 1;
  for (int c = 0; c < curves; ++c) {
    const float z = table[at];
    const int n = static_cast<int>(table[at + 1]);
    const float* pts = table + at + 2;
    // Starts at the second point, as each is compared with the one before. Equal neighbours fail
    // too: on a flat stretch one y would belong to many x, and the inverse look-up would have no
    // single answer.
    for (int i = 1; i < n; ++i) {
      EXPECT_GT(pts[2 * i], pts[2 * i - 2]) << name << " at " << z << ": x, point " << i;
      EXPECT_GT(pts[2 * i + 1], pts[2 * i - 1]) << name << " at " << z << ": y, point " << i;
    }
    at += 2 + 2 * n;
  }
}

TEST(ControlLawTables, TheTablesReadInverselyRiseMonotonically) {
  ExpectEveryCurveRises(kLeverSource, "lever table");
  ExpectEveryCurveRises(kEngineSource, "engine data");
}

}  // namespace
