// The aerodynamics module against test-owned environment, engine, autoflight,
// lever, FMC and instructor blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/io/cshwflp_output.h"
#include "blocks/io/cshwgear_output.h"
#include "blocks/io/cshwsbk_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csenv_output.h"
#include "lib/performance_model.h"
#include "sim/csaero.h"
#include "sim/cslfi.h"
#include "support/executive_harness.h"
#include "support/message_capture.h"

namespace {

class AeroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ios->repositionHeading = ios->repositionSpeed = kAeroNoValue;
    env.grossWeight = 150000;
    env.temperatureRatio = 1;
    env.onGround = 1;
    gear.gearUpValue = 1;
    harness.SetSlot<kSlotCIOS>(ios.get());
    harness.SetSlot<kSlotCSENV>(&env);
    harness.SetSlot<kSlotCSENG>(&eng);
    harness.SetSlot<kSlotCSAPFCC1>(&fcc1);
    harness.SetSlot<kSlotCSAPFCC2>(&fcc2);
    harness.SetSlot<kSlotCSHWGEAR>(&gear);
    harness.SetSlot<kSlotCSHWFLP>(&flap);
    harness.SetSlot<kSlotCSHWSBK>(&sbk);
    harness.SetSlot<kSlotCSFMFMC>(fmc.get());
    ASSERT_EQ(harness.Initialise(), 1);
  }
  void TearDown() override { harness.Terminate(); }

  void Reposition(double cas, double heading = kAeroNoValue) {
    ios->reposition = 1;
    ios->repositionSpeed = cas;
    ios->repositionHeading = heading;
    ASSERT_EQ(harness.RunFrames(1), 1);
    ios->reposition = 0;
  }
  int Frames(int n) { return harness.RunFrames(n); }
  const CSAEROOutput& Out() const { return aero->output; }

  MessageCapture messages;
  ExecutiveHarness harness;
  std::unique_ptr<CIOSOutput> ios = std::make_unique<CIOSOutput>();
  std::unique_ptr<FmcOutputBlock> fmc = std::make_unique<FmcOutputBlock>();
  CSENVOutput env{};
  CSENGOutput eng{};
  CSAPFCCOutput fcc1{}, fcc2{};
  CSHWGEAROutput gear{};
  CSHWFLPOutput flap{};
  CSHWSBKOutput sbk{};
  std::unique_ptr<CSLFI> tables = std::make_unique<CSLFI>();
  std::unique_ptr<CSAERO> aero = std::make_unique<CSAERO>();
};

TEST_F(AeroTest, OnTheGroundTheClimbWaitsForTheRotationSpeed) {
  fcc1.vsCommandOut = 2000;
  Reposition(130.0);  // table: 141 kt at 150,000 lb
  ASSERT_EQ(Frames(1), 1);
  EXPECT_DOUBLE_EQ(+Out().verticalSpeed, 0.0);
  Reposition(141.0);
  EXPECT_DOUBLE_EQ(+Out().verticalSpeed, 0.0);  // the reposition frame moves nothing
  ASSERT_EQ(Frames(1), 1);
  EXPECT_DOUBLE_EQ(+Out().verticalSpeed, 50.0);  // 500 ft/min per second
  // The FMC's rotation speed wins when it has one.
  fmc->rotationSpeed = 150;
  Reposition(145.0);
  env.onGround = 1;
  fcc1.vsCommandOut = 2000;
  const double vs = +Out().verticalSpeed;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_LT(+Out().verticalSpeed, vs);  // below 150 kt the target is 0
}

// Without the FMC's speed the aircraft takes its table's, and outside the
// table's weights its end speeds, never a speed drawn on past them.
TEST_F(AeroTest, TheRotationSpeedTableHoldsItsEndsOutsideItsWeights) {
  const struct {
    double weight, speed;
  } cases[] = {{60000, 103}, {80000, 103}, {90000, 103}, {150000, 141}, {180000, 156}, {220000, 156}};
  fmc->rotationSpeed = -999;
  for (const auto& c : cases) {
    env.grossWeight = c.weight;
    ASSERT_EQ(Frames(1), 1);
    EXPECT_NEAR(aero->in.rotationSpeed, c.speed, 1e-3) << c.weight << " lb";
  }
  fmc->rotationSpeed = 145;  // the crew's VR, whatever the weight
  ASSERT_EQ(Frames(1), 1);
  EXPECT_DOUBLE_EQ(aero->in.rotationSpeed, 145.0);
}

TEST_F(AeroTest, WithoutATurnTheBankLevelsAtTheRollGain) {
  env.onGround = 0;
  Reposition(250.0, 90.0);
  fcc1.turnRateOut = 3.0;
  ASSERT_EQ(Frames(50), 1);
  const double bank = +Out().bankAngle;
  ASSERT_GT(bank, 10.0);
  fcc1.turnRateOut = 0.0;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_DOUBLE_EQ(+Out().turnRadius, 0.0);
  // 0.2 of the error a second, no faster than 5 deg/s.
  EXPECT_DOUBLE_EQ(+Out().rollRate, std::max(-bank * 0.2, -5.0));
  EXPECT_NEAR(+Out().bankAngle, bank + +Out().rollRate * 0.1, 1e-12);
  ASSERT_EQ(Frames(600), 1);
  EXPECT_NEAR(+Out().bankAngle, 0.0, 0.01);
  // A bank never beyond 30 degrees however tight the turn.
  fcc1.turnRateOut = 20.0;
  ASSERT_EQ(Frames(300), 1);
  EXPECT_DOUBLE_EQ(+Out().bankAngle, 30.0);
}

TEST_F(AeroTest, BrakesStopTheAircraftAndRaiseTheStoppedEventOnce) {
  Reposition(20.0);
  int stopped = 0;
  double previous = +Out().calibratedAirspeed;
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(Frames(1), 1);
    if (+Out().calibratedAirspeed > 0) {
      EXPECT_NEAR(previous - +Out().calibratedAirspeed, 0.8, 1e-9);
    }
    previous = +Out().calibratedAirspeed;
    stopped += +Out().stoppedEvent;
  }
  EXPECT_DOUBLE_EQ(+Out().calibratedAirspeed, 0.0);
  EXPECT_EQ(stopped, 1);
}

TEST_F(AeroTest, ReleasedBrakesAndThrustRollTheAircraftPastTheRotationSpeed) {
  eng.totalFuelFlow = 8000;
  ios->aeroCommandB = 1;  // either release flag lets the brakes off
  Reposition(0.0);
  ASSERT_EQ(Frames(1), 1);
  EXPECT_NEAR(+Out().airspeedRate, 400.0 / (141.0 + 1.0), 1e-6);
  // Past the rotation speed the thrust term never turns into braking.
  Reposition(143.0);
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(Frames(1), 1);
    EXPECT_GE(+Out().airspeedRate, 0.0) << i;
  }
  EXPECT_NEAR(+Out().calibratedAirspeed, 150.0, 1e-9);  // 7 kt/s for a second
  // At idle there is no thrust: the ground deceleration.
  eng.runningAtIdle = 1;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_NEAR(+Out().airspeedRate, -8.0, 1e-9);
}

TEST_F(AeroTest, ARepositionToAStandstillZeroesTheMotion) {
  env.onGround = 0;
  Reposition(250.0, 180.0);
  fcc1.vsCommandOut = -1500;
  fcc1.turnRateOut = 2;
  ASSERT_EQ(Frames(30), 1);
  ASSERT_NE(+Out().bankAngle, 0.0);
  Reposition(0.0);
  EXPECT_DOUBLE_EQ(+Out().calibratedAirspeed, 0.0);
  EXPECT_DOUBLE_EQ(+Out().verticalSpeed, 0.0);
  EXPECT_DOUBLE_EQ(+Out().pitchAttitude, 0.0);
  EXPECT_DOUBLE_EQ(+Out().bankAngle, 0.0);
  EXPECT_DOUBLE_EQ(+Out().groundSpeed, 0.0);
  EXPECT_DOUBLE_EQ(+Out().trueAirspeed, 0.0);
  EXPECT_DOUBLE_EQ(+Out().machNumber, 0.0);
  // A heading given magnetic is published true with the variation.
  env.magneticVariation = 10;
  Reposition(kAeroNoValue, 355.0);
  EXPECT_DOUBLE_EQ(+Out().trueHeading, 5.0);
  EXPECT_DOUBLE_EQ(+Out().magneticHeading, 355.0);
}

TEST_F(AeroTest, TheSecondComputerFliesOnlyWhenItAloneIsEngaged) {
  env.onGround = 0;
  Reposition(250.0, 90.0);
  fcc1.turnRateOut = 1.0;
  fcc2.turnRateOut = -1.0;
  struct Case {
    uint8_t engaged1, engaged2;
    double heading;
  } cases[] = {{0, 0, 90.1}, {1, 0, 90.2}, {1, 1, 90.3}, {0, 1, 90.2}};
  for (const Case& c : cases) {
    fcc1.engagedB = c.engaged1;
    fcc2.engagedB = c.engaged2;
    ASSERT_EQ(Frames(1), 1);
    EXPECT_NEAR(+Out().trueHeading, c.heading, 1e-9);
  }
}

TEST_F(AeroTest, DriftTakesTheTrackDownwind) {
  env.onGround = 0;
  env.windSpeed = 30;
  env.windDirection = 0;  // from the north
  Reposition(250.0, 90.0);
  ASSERT_EQ(Frames(2), 1);
  const double drift = +Out().trueTrack - +Out().trueHeading;
  EXPECT_GT(drift, 0.0);  // pushed south of east
  // The triangle of airspeed, wind and ground speed (the ground speed of the
  // frame before, as the step takes it).
  const double h = +Out().trueAirspeed, gs = +Out().groundSpeed;
  EXPECT_NEAR(std::cos(drift * M_PI / 180.0), (h * h + gs * gs - 900.0) / (2 * h * gs), 1e-4);
}

// The ground speed and track are the airspeed and the wind added as vectors,
// whichever way the wind blows: head, tail, across and quartering.
TEST_F(AeroTest, TheWindTriangleClosesForAnyWind) {
  env.onGround = 0;
  const struct {
    double speed, from;  // kt, deg true
  } winds[] = {{40, 90}, {40, 270}, {100, 0}, {100, 180}, {60, 45}, {80, 300}};
  for (const auto& w : winds) {
    env.windSpeed = w.speed;
    env.windDirection = w.from;
    Reposition(250.0, 90.0);
    ASSERT_EQ(Frames(5), 1);
    // Air and wind vectors, north and east components; the wind blows from
    // its direction.
    const double heading = +Out().trueHeading * M_PI / 180.0, from = w.from * M_PI / 180.0;
    const double tas = std::cos(+Out().flightPathAngle * M_PI / 180.0) * +Out().trueAirspeed;
    const double north = tas * std::cos(heading) - w.speed * std::cos(from);
    const double east = tas * std::sin(heading) - w.speed * std::sin(from);
    const double track = std::fmod(std::atan2(east, north) * 180.0 / M_PI + 360.0, 360.0);
    EXPECT_NEAR(+Out().groundSpeed, std::hypot(north, east), 0.05) << w.speed << " kt from " << w.from;
    EXPECT_NEAR(+Out().trueTrack, track, 0.02) << w.speed << " kt from " << w.from;
  }
}

TEST_F(AeroTest, DragAddsGearFlapsAndSpeedBrake) {
  env.onGround = 0;
  gear.gearUpValue = 0;  // gear down
  flap.leverFraction = 1;
  sbk.leverPosition = 5;
  Reposition(200.0, 90.0);
  ASSERT_EQ(Frames(1), 1);
  EXPECT_DOUBLE_EQ(+Out().dragFactor, 1.0 + 0.05 + 0.05 + 0.5 * 0.04);
}

// At idle on a 3 degree path at 145 kt and 117,300 lb, gear down and
// landing flaps, the aircraft loses speed as an airliner does, well faster
// than the clean aircraft, and the speed brake takes more.
TEST_F(AeroTest, IdleOnAThreeDegreePathWithLandingFlapsLosesSpeed) {
  PerformanceModelGlobals.liftReferenceArea = 100;  // the environment's at start-up
  env.onGround = 0;
  env.grossWeight = 117300;
  env.altitude = 3000;
  eng.totalFuelFlow = 1000;  // both engines at idle
  const auto rate = [&](double gearUp, double flaps, double speedBrake) {
    gear.gearUpValue = gearUp;
    flap.leverFraction = flaps;
    sbk.leverPosition = speedBrake;
    fcc1.vsCommandOut = -770;  // 3 degrees at 145 kt
    Reposition(145.0, 340.0);
    Frames(20);
    return +Out().airspeedRate;
  };
  const double clean = rate(1, 0, 0);
  const double landing = rate(0, 0.75, 0);
  const double brake = rate(0, 0.75, 8);
  EXPECT_LT(landing, clean - 0.5);
  EXPECT_LT(landing, -0.5);
  EXPECT_GT(landing, -2.0);
  EXPECT_LT(brake, landing - 0.2);
  EXPECT_GT(brake, -3.0);
}

TEST_F(AeroTest, PitchStaysWithinItsLimits) {
  env.onGround = 0;
  aero->options.noseDownLimit = 10;
  Reposition(150.0, 90.0);
  fcc1.vsCommandOut = -100000;
  ASSERT_EQ(Frames(300), 1);
  EXPECT_DOUBLE_EQ(+Out().pitchAttitude, -10.0);
  fcc1.vsCommandOut = 100000;
  ASSERT_EQ(Frames(600), 1);
  EXPECT_LE(+Out().pitchAttitude, 60.0);
  EXPECT_LE(std::fabs(+Out().pitchRate), 5.0);
}

TEST_F(AeroTest, TotalFreezeHoldsEveryModelButNotTheReposition) {
  env.onGround = 0;
  Reposition(250.0, 90.0);
  fcc1.turnRateOut = 3;
  fcc1.vsCommandOut = 1000;
  ios->freeze = 1;
  ASSERT_EQ(Frames(10), 1);
  EXPECT_DOUBLE_EQ(+Out().trueHeading, 90.0);
  EXPECT_DOUBLE_EQ(+Out().verticalSpeed, 0.0);
  Reposition(200.0, 100.0);
  EXPECT_DOUBLE_EQ(+Out().calibratedAirspeed, 200.0);
  EXPECT_DOUBLE_EQ(+Out().trueHeading, 100.0);
}

TEST_F(AeroTest, AfterTouchdownTheAircraftStaysDownUntilItStops) {
  env.onGround = 1;
  env.touchdownEvent = 1;
  eng.totalFuelFlow = 8000;
  ios->aeroCommandA = 1;
  Reposition(170.0, 90.0);
  ASSERT_EQ(Frames(1), 1);
  env.touchdownEvent = 0;
  fcc1.vsCommandOut = 2000;
  ASSERT_EQ(Frames(10), 1);
  EXPECT_DOUBLE_EQ(+Out().verticalSpeed, 0.0);
}

}  // namespace
