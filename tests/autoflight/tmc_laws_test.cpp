// The thrust-management computer's thrust and speed laws.
#include <gtest/gtest.h>

#include <cmath>

#include "lib/control_law_helpers.h"
#include "tmc_fixture.h"

namespace {

// The error is divided by the step, rounded and scaled back: 7.0 with step 2 is 3.5, rounds to 4
// and gives 8. A zero or negative step returns the error unchanged, so there is no division by
// zero to make the result infinite or NaN.
TEST(TmcQuantize, RoundsHalfAwayFromZeroAndRefusesAZeroStep) {
  struct Case {
    double error, step, expected;
  };
  for (const Case c : {Case{2.4, 1.0, 2.0}, Case{2.5, 1.0, 3.0}, Case{-2.5, 1.0, -3.0}, Case{-0.4, 1.0, 0.0},
                       Case{7.0, 2.0, 8.0}, Case{3.3, 0.0, 3.3}, Case{-3.3, -1.0, -3.3}}) {
    const double q = TmcQuantize(c.error, c.step);
    EXPECT_TRUE(std::isfinite(q));
    EXPECT_DOUBLE_EQ(q, c.expected) << c.error << " step " << c.step;
  }
}

TEST(TmcLever, TargetStaysWithinTheLeverTravel) {
  // The grid goes beyond normal flight, up to Mach 1.2 and 130 % N1, to show that the result is
  // held to 0 to 60.65 deg.
  for (double mach : {0.0, 0.2, 0.5, 0.85, 1.2})
    for (double alt : {-1000.0, 0.0, 15000.0, 40000.0})
      for (double n1 : {0.0, 20.0, 60.0, 100.0, 130.0}) {
        const double lever = TmcLeverForCorrectedN1(n1, alt, mach);
        EXPECT_GE(lever, 0.0);
        EXPECT_LE(lever, 60.65);
      }
  // More N1 needs more lever.
  EXPECT_LT(TmcLeverForCorrectedN1(50.0, 0.0, 0.0), TmcLeverForCorrectedN1(80.0, 0.0, 0.0));
}

TEST_F(TmcTest, FixedRateRetardRates) {
  struct Case {
    int pitchMode;
    double lever, airspeed, expected;
  };
  // With the flare mode the rate brings the levers to 0 in 3 s (limited to
  // 8 deg/s); otherwise it follows the speed error.
  for (const Case c :
       {Case{9, 12.0, 250.0, -4.0}, Case{9, 30.0, 250.0, -8.0}, Case{9, 0.4, 250.0, -1.0 / 3.0},
        Case{6, 20.0, 247.0, -3.4}, Case{6, 20.0, 225.0, -2.0}}) {
    // Each case needs a new computer, since latches would carry over. The count goes back to 0 so
    // that the first-frame flag is given again, and the input reference is taken only after SetUp
    // has replaced the object.
    SetUp();
    frames = 0;
    TmcInputs& i = tmc->in;
    i.altitude = 200.0;
    i.targetAltitudeInt = 0;
    i.lever1 = i.lever2 = c.lever;
    i.airspeed = c.airspeed;
    i.pitchMode = c.pitchMode;
    tmc->speedError = 250.0 - c.airspeed;
    Arm();
    // The retard sets as the radio altitude crosses its threshold, so 40 and 20 ft need a frame
    // each. In the flare 30 deg would give -10 and is limited to -8, while 0.4 deg gives -1/3, the
    // rate of a 1 deg lever.
    if (c.pitchMode == 9) {
      i.radioAltitude = 40.0;
      Frames(1);
      i.radioAltitude = 20.0;
    }
    Frames(1);
    EXPECT_NEAR(Out().leverRateCommand, c.expected, 1e-9) << c.pitchMode << " " << c.lever;
  }
}

TEST_F(TmcTest, SpeedLawAStaysWithinItsRateLimit) {
  TmcInputs& i = tmc->in;
  Arm();
  i.pitchMode = 3;
  Press(&TmcInputs::speedPress);
  // Speed errors from 100 kt slow to 80 kt fast, each with deceleration and acceleration in a 30
  // deg bank, push the law towards its limit from both sides.
  for (double airspeed : {150.0, 240.0, 250.0, 262.0, 330.0})
    for (double accel : {-5.0, 0.0, 5.0}) {
      i.airspeed = airspeed;
      i.acceleration = accel;
      i.roll = 30.0;
      i.climbTerm = 1.0;
      i.weightReference = 100000.0;
      Frames(3);
      EXPECT_LE(std::fabs(Out().leverRateCommand), 6.5);
      EXPECT_EQ(Out().servoActive, 1);
    }
}

TEST_F(TmcTest, SpeedLawBStartsAtZeroAndRunsWithTheLongFrameSetInFastTime) {
  tmc->tunables.speedLawB = 1;
  TmcInputs& i = tmc->in;
  i.airspeed = 240.0;
  Arm();
  i.pitchMode = 3;
  Press(&TmcInputs::speedPress);
  // The frame that engages the law commands nothing although the aircraft is 10 kt slow; the
  // levers start to move one frame later.
  EXPECT_DOUBLE_EQ(Out().leverRateCommand, 0.0);
  Frames(1);
  EXPECT_GT(Out().leverRateCommand, 0.0);
  // A 0.5 s step in place of 0.1 s selects the long-frame constants checked below.
  ASSERT_EQ(tmc->Run(XEQ_RUN, 0.5), 1);
  EXPECT_FLOAT_EQ(tmc->lawBLeadLag.lead, 1.1f);
  EXPECT_DOUBLE_EQ(tmc->lawBGain2, 6.0);
}

TEST_F(TmcTest, ThrustModeAsksForLimitThrustAndStopsTheLeversAtTheLimit) {
  TmcInputs& i = tmc->in;
  // The target of 10000 ft is above the aircraft, so this pitch mode asks for climb thrust and not
  // for a retard.
  i.pitchMode = 6;
  Arm();
  Press(&TmcInputs::n1Press);
  ASSERT_EQ(Out().modeCode, kTmcModeThrust);
  EXPECT_EQ(Out().servoActive, 1);
  EXPECT_DOUBLE_EQ(Out().thrustCommand, THRthrustModel(95.0, i.altitude, i.mach, i.isaDeviation));
  EXPECT_GT(Out().leverRateCommand, 0.0);
  i.fmcN1LimitValid = 0;
  i.fmcAltN1Limit = 80.0;
  Frames(1);
  EXPECT_EQ(Out().n1LimitAlternate, 1);
  EXPECT_DOUBLE_EQ(Out().n1Limit, 80.0);
  // Only one engine is brought to the 80 % limit and the other stays at 60 %: one engine at the
  // limit is enough to stop the levers going forward.
  i.n1Engine1 = 80.0;
  Frames(1);
  EXPECT_LE(Out().leverRateCommand, 0.0);
}

}  // namespace
