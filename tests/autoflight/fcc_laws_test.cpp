// The control laws one by one on hand-set inputs: the reset flag, the signs,
// the tables' ends, the flight-director bars and the trim requests.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "autoflight/fcc_mode_fixture.h"
#include "blocks/sim/csnvlrra_output.h"
#include "lib/control_law_helpers.h"

namespace {

using I = FccInputBlock;
using Laws = FccModeTest;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A field of a packed block, by value (the checks take references).
template <typename T>
T V(T x) {
  return x;
}

// Level change flies the speed the computer synchronises, shows and hands to
// the thrust computer, not the panel's when they differ.
TEST_F(Laws, LevelChangeFliesTheComputersOwnSpeedTarget) {
  Set(&I::mcpSpeed, 250.0);
  a.targetCas = 230.0;
  a.speedIsMach = 0;
  EXPECT_DOUBLE_EQ(a.LevelChangeSpeed(), 230.0);
  // Its limits still apply: the floor and the flap limit less the margin.
  a.targetCas = 80.0;
  EXPECT_DOUBLE_EQ(a.LevelChangeSpeed(), 100.0);
  a.targetCas = 300.0;
  a.flapLimitSpeed = 210.0;
  EXPECT_DOUBLE_EQ(a.LevelChangeSpeed(), 205.0);
}

// A PID restarted on the present attitude must not see that attitude as its
// previous input: the first step would be a derivative kick of -pitch/dt.
TEST_F(Laws, GlideslopeRestartHoldsTheAttitudeWithoutAKick) {
  Set(&I::pitchAngle, 2.5);
  Set(&I::radioAltitude, 1200.0);
  const auto& g = kGlideslopeGains;
  a.GlideslopeLaw(true, g.kp, g.ki, g.kd, 1.0);
  EXPECT_DOUBLE_EQ(V(a.output.pitchCommand), 2.5);
  for (int k = 0; k < 5; ++k) {
    a.GlideslopeLaw(false, g.kp, g.ki, g.kd, 1.0);  // the capture holds: no deviation yet
    EXPECT_NEAR(V(a.output.pitchCommand), 2.5, 0.01) << k;
  }
  // Inside the capture bound it tracks: above the beam lowers the nose.
  a.GlideslopeLaw(false, g.kp, g.ki, g.kd, 0.1);
  a.GlideslopeLaw(false, g.kp, g.ki, g.kd, 0.1);
  EXPECT_LT(V(a.output.pitchCommand), 2.5);
}

TEST_F(Laws, FlareWithoutARadioHeightKeepsItsCommand) {
  Set(&I::pitchAngle, 2.0);
  Set(&I::radioAltitude, 40.0);
  a.FlareLaw(true);
  for (double marker : {kLrraNoData, kLrraAboveRange, kNaN}) {
    Set(&I::radioAltitude, marker);
    a.FlareLaw(false);
    EXPECT_DOUBLE_EQ(V(a.output.pitchCommand), 2.0) << marker;
  }
  // With a height it flares, and after touchdown it lowers the nose.
  Set(&I::radioAltitude, 20.0);
  Set(&I::verticalSpeed, -700.0);
  a.FlareLaw(false);
  EXPECT_GT(V(a.output.pitchCommand), 2.0);
  Set<uint8_t>(&I::onGround, 1);
  a.FlareLaw(false);
  EXPECT_DOUBLE_EQ(V(a.output.pitchCommand), -5.0);
}

// The flare's vertical-speed command, which the aircraft flies: shrinking
// with height, never steeper than the descent it began with, held at the
// touchdown sink below (the radio altitude reads -10 ft on the wheels) and
// without a radio height, nothing on the ground.
TEST_F(Laws, TheFlareSinkShrinksWithHeightDownToTheTouchdownSink) {
  struct Case {
    double radioAltitude, verticalSpeed;
    uint8_t onGround;
  };
  const auto command = [&](const Case& c) {
    Set(&I::radioAltitude, c.radioAltitude);
    Set(&I::verticalSpeed, c.verticalSpeed);
    Set(&I::onGround, c.onGround);
    return a.FlareVerticalSpeed();
  };
  const double at48 = command({48.0, -750.0, 0}), at20 = command({20.0, -750.0, 0}),
               at5 = command({5.0, -750.0, 0});
  EXPECT_DOUBLE_EQ(at48, -750.0) << "the flare never steepens the descent";
  EXPECT_GT(at20, -750.0);
  EXPECT_GT(at5, at20);
  EXPECT_DOUBLE_EQ(command({20.0, -300.0, 0}), -300.0);
  for (const Case& c : {Case{-7.0, -300.0, 0}, Case{-10.0, -180.0, 0}, Case{kLrraNoData, -700.0, 0}})
    EXPECT_DOUBLE_EQ(command(c), -180.0) << c.radioAltitude;
  EXPECT_DOUBLE_EQ(command({-7.0, -150.0, 1}), 0.0);
}

// The tables stop at their end values: no law reads a line carried on past
// its last breakpoint.
TEST_F(Laws, SpeedOnPitchFloorsStopAtTheirTableEnds) {
  struct Case {
    double altitude, targetAltitude;
    bool climb;
  };
  for (const Case& c :
       {Case{41000.0, 0.0, false}, Case{40000.0, 50000.0, true}, Case{5000.0, 50000.0, true}}) {
    Set(&I::altitude, c.altitude);
    Set(&I::cas, 250.0);
    Set(&I::verticalSpeed, 0.0);
    Set<uint8_t>(&I::tmcArmed, 1);
    a.SpeedOnPitchLaw(true, 250.0, c.targetAltitude);
    a.SpeedOnPitchLaw(false, 250.0, c.targetAltitude);
    if (c.climb)
      EXPECT_GE(a.law.speedLawVsCommand, c.altitude < 10000.0 ? 1000.0 : 60.0) << c.altitude;
    else
      EXPECT_LE(a.law.speedLawVsCommand, -60.0) << "a commanded descent climbs at " << c.altitude;
  }
  EXPECT_FLOAT_EQ(FccTableAt(a.law.altProfileTable, 1000.0f), 1.0f);
  EXPECT_FLOAT_EQ(FccTableAt(a.law.altProfileTable, 0.0f), 0.25f);
  EXPECT_FLOAT_EQ(FccTableAt(a.law.minClimbTable, 45000.0f), 60.0f);
  EXPECT_FLOAT_EQ(FccTableAt(a.law.altProfileTable, static_cast<float>(kNaN)), 0.25f);
}

// The helpers' program-wide state: each computer keeps its own and steps it
// once a frame, so a second computer does not double the first one's rates.
TEST_F(Laws, EachComputerStepsItsOwnHelperState) {
  ThrShared.Reset();
  a.in.cmdOwnPress = 1;
  Frames(1);
  Set(&I::mcpHeading, 180.0);
  Press(&I::headingKnobMoved);
  Press(&I::hdgSelPress);
  b.in.cmdOwnPress = 1;  // the second autopilot too
  Frames(1);
  Frames(20);
  EXPECT_GT(V(a.output.turnRateOut), 0.0);
  EXPECT_EQ(ThrShared.turnRateCommand, 0.0) << "the shared state moved";
  // Both computers saw the same frames: the same command.
  const double rate = a.output.turnRateOut;
  EXPECT_NEAR(rate, V(b.output.turnRateOut), 1e-9);
}

// Signs: a positive error moves the aircraft toward its target.
TEST_F(Laws, ErrorsMoveTheAircraftTowardTheTarget) {
  static_assert(kAltitudeGains.decayGain < 0.0);
  static_assert(kSpeedOnPitchGains.errorGain < 0.0 && kSpeedOnPitchGains.rateGain < 0.0);
  static_assert(kTrimGains.speedScale < 0.0);
  // Capture: the path angle of the capture moment decays toward level.
  Set(&I::verticalSpeed, 1500.0);
  a.modes.altCaptureMode.engaged = 1;
  a.AltitudeLaw(true, false, 5500.0);
  const double start = a.law.fpaTarget;
  for (int k = 0; k < 20; ++k) a.AltitudeLaw(false, false, 5500.0);
  EXPECT_GT(start, 0.0);
  EXPECT_LT(a.law.fpaTarget, start);
  // Climbing faster than the profile allows at 500 ft to go: less climb.
  EXPECT_LT(a.law.fpaErrorLag, 0.0);
  Set(&I::verticalSpeed, 0.0);
  a.AltitudeLaw(false, false, 5500.0);
  EXPECT_GT(a.law.fpaErrorLag, 0.0) << "below the target the profile asks to climb";
  a.AltitudeLaw(false, false, 4500.0);
  EXPECT_LT(a.law.fpaErrorLag, 0.0);
  // A capture acceleration of 0 would flatten the profile: the built-in one stands in.
  a.in.tunables.captureAcceleration = 0.0;
  Set(&I::verticalSpeed, 0.0);
  a.AltitudeLaw(false, false, 5500.0);
  EXPECT_GT(a.law.fpaErrorLag, 0.0);
  // Speed on pitch: slow lowers the vertical-speed command, fast raises it.
  for (double cas : {240.0, 260.0}) {
    Set(&I::cas, cas);
    Set(&I::verticalSpeed, 1000.0);
    a.SpeedOnPitchLaw(true, 250.0, 50000.0);
    for (int k = 0; k < 10; ++k) a.SpeedOnPitchLaw(false, 250.0, 50000.0);
    if (cas < 250.0)
      EXPECT_LT(a.law.speedLawVsCommand, 1000.0);
    else
      EXPECT_GT(a.law.speedLawVsCommand, 1000.0);
  }
}

// With the reset flag a law starts from the present state, without a step.
TEST_F(Laws, ResetStartsFromThePresentStateWithoutAStep) {
  Set(&I::verticalSpeed, 1200.0);
  Set(&I::pitchAngle, 4.0);
  Set(&I::pitchRate, 0.5);
  a.FlightPathLaw(true, 3000.0);
  EXPECT_EQ(V(a.output.fpaRate), 0.0);
  EXPECT_NEAR(a.law.fpaTarget, CSAPFCC::FlightPathAngle(1200.0, 270.0), 1e-5);
  EXPECT_NEAR(a.law.fpaErrorLag, 0.0, 1e-5);
  a.PitchCommandLaw(true);
  EXPECT_NEAR(V(a.output.pitchCommand), 4.0, 1e-6);
  a.ElevatorServo(true);
  EXPECT_EQ(V(a.output.elevatorCommand), 0.0);
  EXPECT_NEAR(V(a.output.pitchCommand), 4.0, 1e-6);
  // The next frames move off it gently, at most the command's rate limit.
  a.FlightPathLaw(false, 3000.0);
  a.PitchCommandLaw(false);
  a.ElevatorServo(false);
  EXPECT_NEAR(V(a.output.pitchCommand), 4.0, kPitchCommandGains.rate * a.dt + 1e-6);
}

TEST_F(Laws, ConversionsAndHeadingErrors) {
  EXPECT_EQ(CSAPFCC::FlightPathAngle(1000.0, 0.0), 0.0);
  EXPECT_EQ(CSAPFCC::FlightPathAngle(kNaN, 250.0), 0.0);
  EXPECT_DOUBLE_EQ(CSAPFCC::FlightPathAngle(1e7, 100.0), 90.0);
  EXPECT_EQ(a.BankToTurnRate(0.0), 0.0);
  EXPECT_EQ(a.BankToTurnRate(-999.0), -999.0);
  EXPECT_GT(a.BankToTurnRate(25.0), 0.0);
  a.law.turnRateCommand = 50.0;
  a.TurnRateToBank();
  EXPECT_DOUBLE_EQ(V(a.output.bankCommand), 30.0);
  // Round trip within the limit.
  a.law.turnRateCommand = a.BankToTurnRate(20.0);
  a.TurnRateToBank();
  EXPECT_NEAR(V(a.output.bankCommand), 20.0, 1e-6);

  a.output.bankLimit = 25.0;
  struct Case {
    double heading, target;
    uint8_t side;
    double sign;
  };
  for (const Case& c : {Case{90.0, 91.0, 0, 1.0}, Case{90.0, 89.0, 0, -1.0}, Case{0.0, 181.0, 0, -1.0},
                        Case{90.0, 60.0, 2, 1.0}, Case{90.0, 120.0, 1, -1.0}}) {
    Set(&I::heading, c.heading);
    a.targetHeading = c.target;
    a.turnDirection = c.side;
    a.HeadingLaw(true, -999.0);
    EXPECT_EQ(std::signbit(V(a.output.bankCommand)), c.sign < 0.0) << c.heading << " to " << c.target;
    EXPECT_LE(std::fabs(V(a.output.bankCommand)), 25.0);
  }
}

TEST_F(Laws, CourseCaptureNeverBanksAgainstTheCourseTerm) {
  a.output.bankLimit = 25.0;
  a.modes.locMode.engaged = 1;
  // Right of a course of 090 heading 060 to close: the offset asks for a left
  // bank, the course error for a right one; the guard holds 0 until they agree.
  const double bank = a.CourseLaw(true, 90.0, 3.0, 10.0, 25.0, 2000.0, 180.0, 60.0, true);
  EXPECT_EQ(bank, 0.0);
  const double later = a.CourseLaw(false, 90.0, 0.0, 10.0, 25.0, 2000.0, 180.0, 80.0, true);
  EXPECT_GT(later, 0.0);
}

TEST_F(Laws, FlightDirectorBarsOutOfViewWithTheDirectorOff) {
  Set<uint8_t>(&I::fdSwitch, 0);
  Frames(3);
  EXPECT_EQ(V(a.output.fdPitchBar), kFccBarOutOfView);
  EXPECT_EQ(V(a.output.fdRollBar), kFccBarOutOfView);
}

// The pitch bar is the attitude to fly and the roll bar the bank still to
// take: both centre once the aircraft holds the commands.
TEST_F(Laws, FlightDirectorBarsCentreWhenTheAircraftFliesThem) {
  Press(&I::vsPress);
  Set(&I::mcpVerticalSpeed, 1000.0);
  Press(&I::vsKnobMoved);
  Set(&I::mcpHeading, 120.0);
  Press(&I::headingKnobMoved);
  Press(&I::hdgSelPress);
  ASSERT_EQ(Pitch(), kPitchVs);
  ASSERT_EQ(Roll(), kRollHdgSel);
  for (int k = 0; k < 200; ++k) {
    // The aircraft flies the bars' attitude.
    for (CSAPFCC* f : {&a, &b}) {
      f->in.pitchAngle = a.output.fdPitchBar;
      f->in.bankAngle = a.output.bankCommand;
    }
    Frames(1);
  }
  EXPECT_NEAR(V(a.output.fdPitchBar), a.in.pitchAngle, 0.2);
  EXPECT_NEAR(V(a.output.fdRollBar), 0.0, 0.5);
  EXPECT_NE(V(a.output.bankCommand), 0.0);
}

// Low on a dual approach the trim offset stands as the error; it must last
// 3 s before the request.
TEST_F(Laws, AutoTrimNeedsTheErrorForThreeSeconds) {
  Set(&I::ilsFrequency, 109.5);
  Set<uint8_t>(&I::locValid, 1);
  Set(&I::locCourse, 90.0);
  Set(&I::ilsDistance, 10.0);
  Set(&I::locBearingOffset, 0.0);
  Set<uint8_t>(&I::gsValid, 1);
  Set(&I::radioAltitude, 1400.0);
  Press(&I::appPress);
  a.in.cmdOwnPress = b.in.cmdOwnPress = 1;
  Frames(1);
  Set(&I::locDeviation, 0.1);
  Set(&I::gsDeviation, 0.1);
  Frames(2);
  ASSERT_TRUE(a.output.apEngaged && b.output.apEngaged);
  ASSERT_EQ(Pitch(), kPitchGlideslope);
  Frames(5);
  EXPECT_EQ(a.autoTrimCmdA + a.autoTrimCmdB, 0.0) << "no error above 400 ft";
  EXPECT_EQ(V(a.output.autoTrimActive), 1);
  Set(&I::radioAltitude, 300.0);
  for (int k = 0; k < 40 && !a.dualApproach; ++k) Frames(1);
  ASSERT_TRUE(a.dualApproach);
  Frames(25);
  EXPECT_EQ(a.autoTrimCmdA + a.autoTrimCmdB, 0.0) << "before 3 s";
  Frames(10);
  EXPECT_EQ(a.autoTrimCmdA, 1.0);
  EXPECT_EQ(b.autoTrimCmdA, 1.0) << "each computer times its own";
}

TEST_F(Laws, SpeedTrimWaitsAfterLiftOffAndStopsInAFreeze) {
  Set(&I::flapDetent, 5.0);
  Set(&I::engineN1A, 80.0);
  Set(&I::engineN1B, 80.0);
  Set(&I::cas, 150.0);
  Set<uint8_t>(&I::onGround, 1);
  Frames(5);
  Set<uint8_t>(&I::onGround, 0);
  Frames(50);  // 5 s airborne: still disabled, the reference follows
  Set(&I::cas, 170.0);
  Frames(10);
  EXPECT_EQ(a.speedTrimCmdA + a.speedTrimCmdB, 0.0);
  Set(&I::cas, 150.0);
  Frames(60);
  Set(&I::cas, 190.0);  // faster: nose-up trim
  Frames(10);
  EXPECT_EQ(a.speedTrimCmdB, 1.0);
  EXPECT_TRUE(V(a.output.trimRequestB));
  Set<uint8_t>(&I::iosFreeze, 1);
  Frames(1);
  EXPECT_FALSE(V(a.output.trimRequestA));
  EXPECT_FALSE(V(a.output.trimRequestB));
}

// The roll servo: the follower starts on the present bank, the command is
// limited before the gain (-19.5 .. 20) and fades in with the servo; it drops
// with the servo at once.
TEST_F(Laws, AileronServoLimitsBeforeTheGainAndFadesInWithTheServo) {
  const auto& g = kRollServoGains;
  a.output.bankLimit = 30.0;
  a.output.rollServoOn = 1;
  struct Case {
    double bankCommand, bank, limit;
  };
  for (const Case& c : {Case{90.0, -30.0, g.highest}, Case{-90.0, 30.0, g.lowest}}) {
    a.output.bankCommand = c.bankCommand;
    Set(&I::bankAngle, c.bank);
    a.law.aileronFader.Set(0);
    a.AileronServo(true);
    EXPECT_NEAR(V(a.output.aileronCommand), 0.0, 1e-6) << "reset: the follower on the bank, the fader at 0";
    // The follower and the fader move it there step by step, never past it.
    double last = 0.0;
    for (int k = 0; k < 60; ++k) {
      a.AileronServo(false);
      const double now = std::fabs(V(a.output.aileronCommand));
      ASSERT_GE(now, last) << k;
      ASSERT_LE(now, std::fabs(c.limit * g.aileronGain) + 1e-6) << k;
      if (k == 0) {
        EXPECT_GT(now, 0.0);
      }
      last = now;
    }
    EXPECT_NEAR(V(a.output.aileronCommand), c.limit * g.aileronGain, 1e-6) << c.bankCommand;
  }
  a.output.rollServoOn = 0;
  a.AileronServo(false);
  EXPECT_EQ(V(a.output.aileronCommand), 0.0);
}

// Wheel steering: force inside the dead band moves nothing; released at or
// above the roll-out bound the bank is held (at most 30), released below it
// the computer rolls out and holds the heading of the release.
TEST_F(Laws, CwsRollHoldsTheBankOrRollsOutOnTheHeadingOfTheRelease) {
  const auto& g = kRollServoGains;
  Set(&I::bankAngle, 0.0);
  a.CwsRoll(true);
  Set(&I::wheelForceB, 3.0);  // deflected, but inside the dead band
  a.law.cwsWheelActive = 1;
  for (int k = 0; k < 10; ++k) a.CwsRoll(false);
  EXPECT_DOUBLE_EQ(a.law.cwsBankRef, 0.0);
  Set(&I::wheelForceB, 40.0);  // flown hard: the reference stops at 60
  for (int k = 0; k < 400; ++k) a.CwsRoll(false);
  EXPECT_DOUBLE_EQ(a.law.cwsBankRef, g.cwsLimit);

  struct Case {
    double bankAtRelease;
    bool holdsBank;
  };
  for (const Case& c : {Case{45.0, true}, Case{g.rollOutBank + 0.5, true}, Case{g.rollOutBank - 0.5, false},
                        Case{-(g.rollOutBank - 0.5), false}}) {
    // Flown to the bank by the wheel, then let go.
    Set(&I::heading, 90.0);
    Set(&I::bankAngle, c.bankAtRelease);
    a.law.cwsWheelActive = 1;
    a.law.cwsBankRef = c.bankAtRelease;
    a.law.cwsRollIntegrator.ResetClamped(static_cast<float>(c.bankAtRelease));
    Set(&I::wheelForceB, 0.0);
    a.CwsRoll(false);
    if (c.holdsBank) {
      EXPECT_TRUE(a.law.cwsWheelActive) << c.bankAtRelease;
      EXPECT_DOUBLE_EQ(a.law.cwsBankRef, std::min(c.bankAtRelease, g.releasedLimit)) << c.bankAtRelease;
    } else {
      EXPECT_FALSE(a.law.cwsWheelActive) << c.bankAtRelease;
      EXPECT_DOUBLE_EQ(a.law.cwsHeadingRef, 90.0) << c.bankAtRelease;
      // The heading drifts on; the law turns back to the heading of the release.
      Set(&I::heading, 95.0);
      Set(&I::bankAngle, 0.0);
      for (int k = 0; k < 20; ++k) a.CwsRoll(false);
      EXPECT_LT(a.law.cwsBankRef, 0.0) << c.bankAtRelease;
      EXPECT_GE(a.law.cwsBankRef, -g.releasedLimit);
    }
  }
}

}  // namespace
