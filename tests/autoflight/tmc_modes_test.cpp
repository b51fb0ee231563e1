// The thrust-management computer's frame, arming, engagement and modes.
#include <gtest/gtest.h>

#include <cstring>

#include "blocks/io/cshwthr_output.h"
#include "blocks/sim/csnvlrra_output.h"
#include "exec/config_file.h"
#include "tmc_fixture.h"

namespace {

TEST_F(TmcTest, UnpoweredPanelClearsEveryFlagButTheModeCode) {
  tmc->in.pitchMode = 6;
  Arm();
  Press(&TmcInputs::n1Press);
  ASSERT_EQ(Out().modeCode, kTmcModeThrust);
  tmc->in.panelPower = 0;
  Frames(3);
  const CSAPTMCOutput& o = Out();
  for (uint8_t f : {o.powered, o.flag1, o.engaged, o.armedOnly, o.armedOnlyEntry, o.flag6, o.servoActive,
                    o.n1LimitAlternate, o.disconnectWarning, o.lowSpeedProtection, o.lowSpeedProtectionAlert})
    EXPECT_EQ(f, 0);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&o);
  for (size_t b : {8, 9, 10, 11, 12, 13, 14, 15, 42, 43}) EXPECT_EQ(bytes[b], 0) << b;
}

TEST_F(TmcTest, OddKindsAndAZeroFrameTimeKeepWorking) {
  EXPECT_EQ(tmc->Run(3, 0.1), 1);
  EXPECT_EQ(tmc->Run(XEQ_RUN, 0.0), 1);
  EXPECT_DOUBLE_EQ(tmc->dt, 0.1);
  EXPECT_DOUBLE_EQ(tmc->invDt, 10.0);
}

TEST_F(TmcTest, ArmsInTheFirstFrameButEngagesOnlyAfterIt) {
  tmc->in.armSwitch = 1;
  Frames(1);
  EXPECT_EQ(Out().flag1, 1);
  EXPECT_EQ(Out().engaged, 0);
  Frames(1);
  EXPECT_EQ(Out().engaged, 1);
  EXPECT_EQ(Out().armedOnly, 1);
  tmc->in.armSwitch = 0;
  Frames(1);
  EXPECT_EQ(Out().flag1, 0);
  EXPECT_EQ(Out().modeCode, kTmcModeNone);
}

TEST_F(TmcTest, SpeedPressTogglesTheSpeedLatchEachFrame) {
  Arm();
  tmc->in.pitchMode = 3;
  tmc->in.speedPress = 1;
  Frames(1);
  EXPECT_EQ(Out().modeCode, kTmcModeSpeed);
  EXPECT_EQ(Out().speedModeActive, 1);
  Frames(1);
  EXPECT_EQ(tmc->speedLatch, 0);
}

TEST_F(TmcTest, TakeoffThrustThenHoldAtTheDefaultHoldSpeed) {
  TmcInputs& i = tmc->in;
  i.onGround = 1;
  i.pitchMode = 1;
  i.groundSpeed = 0.0;
  i.airspeed = 0.0;
  i.altitude = 0.0;
  i.radioAltitude = 0.0;
  i.lever1 = i.lever2 = 0.0;
  i.n1Engine1 = i.n1Engine2 = 22.0;
  Arm();
  Press(&TmcInputs::togaPress);
  EXPECT_EQ(Out().modeCode, kTmcModeThrust);
  EXPECT_DOUBLE_EQ(Out().n1Limit, 95.0);
  EXPECT_GT(Out().leverRateCommand, 0.0);
  EXPECT_EQ(Out().servoActive, 1);
  // Nothing holds at the first roll.
  for (double gs : {5.0, 40.0, 83.0}) {
    i.groundSpeed = gs;
    Frames(1);
    EXPECT_EQ(Out().modeCode, kTmcModeThrust) << gs;
  }
  i.groundSpeed = 85.0;
  Frames(1);
  EXPECT_EQ(Out().modeCode, kTmcModeHold);
  EXPECT_EQ(Out().servoActive, 0);
  EXPECT_DOUBLE_EQ(Out().leverRateCommand, 0.0);
}

TEST_F(TmcTest, HoldSpeedTunableKeepsASoundDefault) {
  struct Case {
    const char* value;
    double expected;
  };
  for (const Case c : {Case{"", 84.0}, Case{"0", 84.0}, Case{"-5", 84.0}, Case{"70", 70.0}}) {
    OptionsDat.SetValue("AUTOTHROTTLE", "HOLD_SPEED", c.value);
    TmcTunables t;
    TmcReadTunables(OptionsDat, &t);
    EXPECT_DOUBLE_EQ(t.holdSpeed, c.expected) << c.value;
  }
  OptionsDat.SetValue("AUTOTHROTTLE", "HOLD_SPEED", "");
}

TEST_F(TmcTest, FlareRetardSetsAsTheRadioAltitudeCrossesAndDrivesTheLeversToIdle) {
  TmcInputs& i = tmc->in;
  i.pitchMode = 9;
  i.altitude = 200.0;
  i.targetAltitudeInt = 0;
  i.radioAltitude = 60.0;
  i.lever1 = i.lever2 = 12.0;
  Arm();
  Press(&TmcInputs::speedPress);  // not wanted in this mode: stays out of speed
  i.radioAltitude = 28.0;
  Frames(1);
  EXPECT_EQ(tmc->retardLatch, 0);
  i.radioAltitude = 27.0;
  Frames(1);
  EXPECT_EQ(Out().modeCode, kTmcModeRetard);
  EXPECT_NEAR(Out().leverRateCommand, -4.0, 1e-9);  // 12 deg in 3 s
  // The levers run down to idle at that rate.
  for (int k = 0; k < 40; ++k) {
    i.lever1 = i.lever2 = std::max(0.0, i.lever1 + Out().leverRateCommand * 0.1);
    Frames(1);
  }
  EXPECT_DOUBLE_EQ(i.lever1, 0.0);
  EXPECT_EQ(tmc->leversAtIdle, 1);
}

// LVL CHG with the selected altitude below retards the levers, whether the
// aircraft was level or climbing on the thrust latch (an N1 climb, then
// VNAV's speed climb on it): the latch of the climb must not keep the
// climb thrust on the way down.
TEST_F(TmcTest, LevelChangeDownRetardsAfterALevelOrAClimbOnThrust) {
  for (const bool climbing : {false, true}) {
    SCOPED_TRACE(climbing ? "from a climb on thrust" : "from a level");
    SetUp();
    frames = 0;
    TmcInputs& i = tmc->in;
    Arm();
    if (climbing) {
      i.pitchMode = 6;
      Press(&TmcInputs::n1Press);
      ASSERT_EQ(Out().modeCode, kTmcModeThrust);
      i.pitchMode = 14;
      Frames(5);
      ASSERT_EQ(Out().modeCode, kTmcModeThrust);
    } else {
      i.pitchMode = 2;
      Press(&TmcInputs::speedPress);
      ASSERT_EQ(Out().modeCode, kTmcModeSpeed);
    }
    i.targetAltitudeInt = 3000;
    i.pitchMode = 6;
    Frames(1);
    EXPECT_EQ(Out().modeCode, kTmcModeRetard);
    EXPECT_LT(Out().leverRateCommand, 0.0);
  }
}

// The levers count as at idle once they stop although driven back (held at
// their stop), not while they follow a backward command: SPEED pulling
// them back for a few seconds after a level-off must not block the retard
// of a level change down.
TEST_F(TmcTest, LeversFollowingABackwardCommandAreNotAtIdleUntilTheyStop) {
  for (const bool follow : {true, false}) {
    SCOPED_TRACE(follow ? "levers following" : "levers held");
    SetUp();
    frames = 0;
    TmcInputs& i = tmc->in;
    i.lever1 = i.lever2 = 40.0;
    i.airspeed = 270.0;  // fast: SPEED drives the levers back
    i.targetAltitudeInt = 5000;
    Arm();
    i.pitchMode = 2;
    Press(&TmcInputs::speedPress);
    ASSERT_EQ(Out().modeCode, kTmcModeSpeed);
    for (int k = 0; k < 40; ++k) {
      ASSERT_LT(Out().leverRateCommand, 0.0) << "frame " << k;
      if (follow) i.lever1 = i.lever2 = i.lever1 + Out().leverRateCommand * 0.1;
      Frames(1);
    }
    ASSERT_GT(i.lever1, 10.0);
    EXPECT_EQ(tmc->leversAtIdle, follow ? 0 : 1);
    // LVL CHG down: a retard while the levers still have a way to go.
    i.targetAltitudeInt = 3000;
    i.pitchMode = 6;
    Frames(1);
    EXPECT_EQ(Out().modeCode, follow ? kTmcModeRetard : kTmcModeNone);
  }
}

TEST_F(TmcTest, LowSpeedProtectionForcesTheSpeedModeAndAlerts) {
  TmcInputs& i = tmc->in;
  Arm();
  i.airspeed = 110.0;
  i.acceleration = -6.0;  // trend 98 kt
  Frames(1);
  EXPECT_EQ(Out().lowSpeedProtection, 1);
  EXPECT_EQ(Out().lowSpeedProtectionAlert, 1);
  Frames(1);
  EXPECT_EQ(Out().modeCode, kTmcModeSpeed);
  Press(&TmcInputs::speedPress);
  EXPECT_EQ(tmc->speedLatch, 1);  // the protection keeps it
  i.airspeed = 160.0;
  i.acceleration = 0.0;
  Frames(1);
  EXPECT_EQ(Out().lowSpeedProtection, 0);
  EXPECT_EQ(Out().lowSpeedProtectionAlert, 0);
}

TEST_F(TmcTest, GoAroundOnlyLowAndNotWhenTheAltimeterIsAboveRange) {
  TmcInputs& i = tmc->in;
  Arm();
  Press(&TmcInputs::togaPress);  // 5000 ft, altimeter above its range
  EXPECT_EQ(tmc->goAroundLatch, 0);
  i.radioAltitude = 1500.0;
  i.altitude = 1500.0;
  Press(&TmcInputs::togaPress);
  EXPECT_EQ(Out().modeCode, kTmcModeGoAround);
  // Below 400 ft the go-around cannot be retarded.
  i.pitchMode = 9;
  i.radioAltitude = 300.0;
  Frames(1);
  i.radioAltitude = 20.0;
  Frames(1);
  EXPECT_EQ(tmc->retardLatch, 0);
}

TEST_F(TmcTest, LeverSplitDisarms) {
  TmcInputs& i = tmc->in;
  i.armedPitchMode = 2;
  Arm();
  i.lever1 = 45.0;
  Frames(1);
  EXPECT_EQ(Out().flag1, 0);
  i.lever1 = 30.0;
  Frames(1);
  EXPECT_EQ(Out().flag1, 1);
}

TEST_F(TmcTest, ConfirmedGroundDisengagesOnceWithoutWarning) {
  TmcInputs& i = tmc->in;
  Arm();
  i.onGround = 1;
  int disengagedFrames = 0;
  bool flashed = false;
  for (int k = 0; k < 40; ++k) {
    Frames(1);
    disengagedFrames += !Out().engaged;
    flashed = flashed || Out().disconnectWarning;
  }
  EXPECT_EQ(disengagedFrames, 1);
  EXPECT_FALSE(flashed);
  // Without the FMC's ground arming the confirmed ground keeps it disengaged.
  i.fmcGroundArm = 0;
  Frames(1);
  EXPECT_EQ(Out().engaged, 0);
}

TEST_F(TmcTest, DisconnectWarningFlashesWhenDisarmedInTheAirUntilPressed) {
  Arm();
  tmc->in.armSwitch = 0;
  int on = 0;
  for (int k = 0; k < 20; ++k) {
    Frames(1);
    on += Out().disconnectWarning;
  }
  EXPECT_GT(on, 0);
  EXPECT_LT(on, 20);  // it flashes, it is not steady
  Press(&TmcInputs::disconnectPress);
  Frames(10);
  EXPECT_EQ(Out().disconnectWarning, 0);
  EXPECT_EQ(tmc->disconnectLatch, 0);
}

}  // namespace

namespace {

TEST_F(TmcTest, InputStageGivesOnePressPerHoldAndReadsAnAltimeterAboveRangeAsHigh) {
  CSNVLRRAOutput lrra{};
  lrra.radioAltitude = kLrraAboveRange;
  CSHWTHROutput thr{};
  thr.switchA[0] = 1;
  thr.leverAngle[0] = 12.0;
  harness.SetSlot<kSlotCSNVLRRA1>(&lrra);
  harness.SetSlot<kSlotCSHWTHR>(&thr);
  tmc->ReadInputs();
  EXPECT_EQ(tmc->in.firstFrame, 1);
  EXPECT_EQ(tmc->in.togaPress, 1);
  EXPECT_DOUBLE_EQ(tmc->in.lever1, 12.0);
  EXPECT_GT(tmc->in.radioAltitude, 5000.0);
  tmc->ReadInputs();
  EXPECT_EQ(tmc->in.firstFrame, 0);
  EXPECT_EQ(tmc->in.togaPress, 0);
  EXPECT_EQ(tmc->in.airDataValid, 0);  // no air-data computer
}

}  // namespace
