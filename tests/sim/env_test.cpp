// The environment module: weights and fuel, winds, position and altitude,
// ground state, atmosphere and the performance-model scalars.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "env_fixture.h"
#include "lib/great_circle.h"
#include "lib/performance_model.h"

namespace {

TEST_F(EnvTest, WeightRequestsSetTheMassesWithinTheirLimits) {
  struct Case {
    const char* what;
    int request;  // 1 gross weight, 2 zero-fuel weight, 3 fuel
    double value;
    double zeroFuelWeight, fuel;
  } cases[] = {
      {"gross weight less the fuel", 1, 150000.0, 130000.0, 20000.0},
      {"zero-fuel weight below its limit", 2, 50000.0, 60000.0, 20000.0},
      {"zero-fuel weight rounded half away", 2, 100000.5, 100001.0, 20000.0},
      {"zero-fuel weight above its limit", 2, 400000.0, 300000.0, 20000.0},
      {"fuel rounded", 3, 12345.4, 60000.0, 12345.0},
      {"no fuel at all", 3, 0.0, 60000.0, 0.0},
      {"fuel above its limit", 3, 250000.0, 60000.0, 200000.0},
      {"a gross weight of 0 is no request", 1, 0.0, 60000.0, 20000.0},
      {"negative fuel is no request", 3, -5.0, 60000.0, 20000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    env = std::make_unique<CSENV>();
    harness.SetSlot<kSlotCSENV>(&env->output);
    std::memset(static_cast<void*>(ios.get()), 0, sizeof(CIOSOutput));
    Start();
    ios->massValue1Set = c.request == 1;
    ios->massValue2Set = c.request == 2;
    ios->massValue3Set = c.request == 3;
    ios->massValue1 = ios->massValue2 = ios->massValue3 = c.value;
    ASSERT_EQ(Frames(1), 1);
    EXPECT_DOUBLE_EQ(+Out().zeroFuelWeight, c.zeroFuelWeight);
    EXPECT_DOUBLE_EQ(+Out().fuelQuantity, c.fuel);
    EXPECT_DOUBLE_EQ(+Out().grossWeight, c.zeroFuelWeight + c.fuel);
    EXPECT_DOUBLE_EQ(+Out().minGrossWeight, 60000.0);
    EXPECT_DOUBLE_EQ(+Out().maxGrossWeight, 500000.0);
  }
}

TEST_F(EnvTest, FuelBurnsOnlyWhileTheEnginesRunAndNothingFreezesIt) {
  Start();
  eng.totalFuelFlow = 3600.0;  // lb/h: 0.1 lb a frame
  ASSERT_EQ(Frames(10), 1);
  EXPECT_DOUBLE_EQ(+Out().fuelQuantity, 20000.0);  // engines not running
  eng.engineRunning = 1;
  ASSERT_EQ(Frames(10), 1);
  EXPECT_NEAR(+Out().fuelQuantity, 19999.0, 1e-9);
  for (uint8_t CIOSOutput::*freeze :
       {&CIOSOutput::simSwitch557, &CIOSOutput::freeze, &CIOSOutput::simSwitch560}) {
    ios.get()->*freeze = 1;
    ASSERT_EQ(Frames(10), 1);
    EXPECT_NEAR(+Out().fuelQuantity, 19999.0, 1e-9);
    ios.get()->*freeze = 0;
  }
  // Never below the least fuel.
  eng.totalFuelFlow = 1e9;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_DOUBLE_EQ(+Out().fuelQuantity, 0.0);
  EXPECT_DOUBLE_EQ(+Out().grossWeight, 60000.0);
}

TEST_F(EnvTest, WindTurnsFromTheSurfaceToTheLayerTheShorterWay) {
  struct Case {
    int d0, s0, d1, s1;
    double altitude;
    double speed, direction;
  } cases[] = {
      {270, 10, 90, 30, 5000, 20, 180},  // d = 180 is not wrapped
      {350, 10, 10, 30, 5000, 20, 0},    // d = -20: through north
      {10, 30, 350, 10, 2500, 25, 5},
      {270, 10, 90, 30, 12000, 30, 90},  // above the layer: the layer's wind
      {270, 10, 90, 30, 0, 10, 270},     // at the surface
  };
  Start();
  aero.calibratedAirspeed = 250;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.altitude);
    ios->weatherTableA[1] = 10000;
    ios->weatherTableB[0] = c.d0;
    ios->weatherTableC[0] = c.s0;
    ios->weatherTableB[1] = c.d1;
    ios->weatherTableC[1] = c.s1;
    Reposition(kEnvNoPosition, kEnvNoPosition, c.altitude);
    EXPECT_DOUBLE_EQ(+Out().windSpeed, c.speed);
    EXPECT_DOUBLE_EQ(+Out().windDirection, c.direction);
  }
  ios->weatherTableA[1] = 0;  // no layer altitude: no wind
  ASSERT_EQ(Frames(1), 1);
  EXPECT_DOUBLE_EQ(+Out().windSpeed, 0.0);
  EXPECT_DOUBLE_EQ(+Out().windDirection, 0.0);
}

TEST_F(EnvTest, GroundSpeedDueEastOnTheEquatorMovesTheLongitude) {
  aero.trueTrack = 90.0;
  Start();
  aero.calibratedAirspeed = 250;
  aero.groundSpeed = 360.0;
  ASSERT_EQ(Frames(3600), 1);  // 360 s
  EXPECT_NEAR(+Out().longitude, 0.6, 1e-5);
  EXPECT_NEAR(+Out().latitude, 0.0, 1e-9);
  const double lon = +Out().longitude;
  ios->simSwitch555 = 1;  // position freeze
  ASSERT_EQ(Frames(10), 1);
  EXPECT_EQ(+Out().longitude, lon);
}

TEST_F(EnvTest, TheMoveFollowsTheMeanCourseOfTheTrackRate) {
  Start();
  aero.calibratedAirspeed = 250;
  aero.groundSpeed = 3600.0;  // 0.1 nm a frame
  aero.rollRate = 5.0;        // a bank rate is no track rate
  struct Step {
    double track, course;
  } steps[] = {
      {90.0, 90.0},    // a jump from north at once: no turn
      {90.0, 90.0},    // straight
      {90.3, 90.45},   // 3 deg/s: half a frame's turn on
      {90.0, 89.85},   // back at 3 deg/s
      {359.9, 359.9},  // a jump: no turn
      {0.1, 0.2},      // through north at 2 deg/s
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.track);
    double lat = +Out().latitude, lon = +Out().longitude;
    aero.trueTrack = step.track;
    ASSERT_EQ(Frames(1), 1);
    AVMgcMove(static_cast<float>(step.course), 0.1f, &lat, &lon);
    EXPECT_NEAR(+Out().latitude, lat, 1e-12);
    EXPECT_NEAR(+Out().longitude, lon, 1e-12);
  }
}

TEST_F(EnvTest, AltitudeSitsOnTheGroundBelowOneKnot) {
  Start();
  aero.verticalSpeed = 3000.0;
  ASSERT_EQ(Frames(10), 1);
  EXPECT_DOUBLE_EQ(+Out().altitude, 0.0);
  EXPECT_EQ(+Out().onGround, 1);
  aero.calibratedAirspeed = 150;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_DOUBLE_EQ(+Out().altitude, 5.0);
  EXPECT_EQ(+Out().onGround, 0);
  EXPECT_EQ(+Out().liftoffEvent, 1);
  ASSERT_EQ(Frames(1), 1);
  EXPECT_EQ(+Out().liftoffEvent, 0);
  aero.verticalSpeed = -6000.0;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_EQ(+Out().onGround, 1);
  EXPECT_EQ(+Out().touchdownEvent, 1);
  EXPECT_DOUBLE_EQ(+Out().heightAboveGround, 0.0);
  ASSERT_EQ(Frames(1), 1);
  EXPECT_EQ(+Out().touchdownEvent, 0);
  // Altitude freeze holds it.
  aero.verticalSpeed = 600.0;
  ios->simSwitch559 = 1;
  ASSERT_EQ(Frames(5), 1);
  EXPECT_DOUBLE_EQ(+Out().altitude, 0.0);
}

// The ground stops an aircraft in the air only where it reaches it: slow
// or not, the altitude never moves by more than the frame's vertical speed.
TEST_F(EnvTest, TheGroundNeverPullsAnAirborneAircraftDown) {
  Start();
  Airborne(10000.0);
  aero.calibratedAirspeed = 0.5;
  aero.verticalSpeed = -600.0;
  for (int frame = 1; frame <= 10; ++frame) {
    ASSERT_EQ(Frames(1), 1);
    EXPECT_NEAR(Out().altitude, 10000.0 - 1.0 * frame, 1e-9) << frame;
    EXPECT_EQ(+Out().onGround, 0) << frame;
  }
  // Standing on the ground the aircraft sits on it.
  aero.verticalSpeed = 0.0;
  Reposition(kEnvNoPosition, kEnvNoPosition, kEnvNoAltitude, 0.0);
  ASSERT_EQ(Frames(1), 1);
  EXPECT_DOUBLE_EQ(+Out().altitude, 0.0);
  EXPECT_EQ(+Out().onGround, 1);
}

TEST_F(EnvTest, ARepositionToAStandstillPutsTheAircraftOnTheGround) {
  Start();
  Airborne(3000.0);
  ASSERT_EQ(Frames(1), 1);
  EXPECT_EQ(+Out().onGround, 0);
  ios->reposition = 1;
  ios->repositionSpeed = 0.0;
  ios->repositionLatitude = 10.0;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_EQ(+Out().onGround, 1);
  EXPECT_EQ(+Out().touchdownEvent, 1);
  EXPECT_DOUBLE_EQ(+Out().latitude, 10.0);
  ASSERT_EQ(Frames(1), 1);  // still held: the event was the first frame's
  EXPECT_EQ(+Out().touchdownEvent, 0);
}

TEST_F(EnvTest, TheAtmosphereWithTheInstructorsDeviationAndPressure) {
  Start();
  aero.calibratedAirspeed = 250;
  struct Case {
    double altitude;
    int32_t deviation;
    double temperature, pressure;  // deg C, Pa
  } cases[] = {
      {0, 0, 15.0, 101325.0},
      {10000, 0, -4.812, 69681.7},
      {36089.24, 0, -56.5, 22632.1},
      {45000, 0, -56.5, 14747.6},
      {45000, 10, -46.5, 14747.6},  // above the tropopause: its temperature
                                    // plus the deviation
      {5000, -20, -14.906, 84307.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.altitude);
    ios->weatherInt = c.deviation;
    Reposition(kEnvNoPosition, kEnvNoPosition, c.altitude);
    EXPECT_NEAR(+Out().staticAirTemperature, c.temperature, 0.001);
    EXPECT_NEAR(+Out().staticPressure, c.pressure, 1.0);
    EXPECT_DOUBLE_EQ(+Out().isaDeviation, c.deviation);
    EXPECT_NEAR(+Out().airDensity, +Out().staticPressure / ((c.temperature + 273.15) * 287.05287), 1e-9);
  }
  // Warm air at the same pressure is thinner.
  ios->weatherInt = 0;
  Reposition(kEnvNoPosition, kEnvNoPosition, 10000);
  const double standard = +Out().densityRatio;
  ios->weatherInt = 20;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_LT(+Out().densityRatio, standard);
  EXPECT_NEAR(+Out().densityRatio * 1.225, +Out().airDensity, 1e-4);
  // A sea-level setting of 30.00 inHg adds 0.08 inHg everywhere.
  ios->weatherInt = 0;
  ios->pressureInHg = 30.004;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_NEAR(+Out().staticPressure, 69681.7 + 0.08 * 3386.389, 1.0);
  EXPECT_NEAR(+Out().seaLevelPressure, 101325.0 + 0.08 * 3386.389, 1e-6);
  // A block that publishes no setting yet is the standard, not a vacuum.
  ios->pressureInHg = 0;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_NEAR(+Out().staticPressure, 69681.7, 1.0);
}

TEST_F(EnvTest, StartUpPublishesThePerformanceModelScalars) {
  PerformanceModelGlobals = PerformanceModelRecord{};
  Start();
  const PerformanceModelRecord& g = PerformanceModelGlobals;
  EXPECT_EQ(g.engineCount, 2);
  EXPECT_EQ(g.engineDataSet, 0);
  EXPECT_EQ(g.ready, 1);
  EXPECT_DOUBLE_EQ(g.accelerationLimit, 1.5);
  EXPECT_DOUBLE_EQ(g.liftReferenceArea, 100.0);
  EXPECT_DOUBLE_EQ(g.weightFactorSlope, static_cast<double>(0.000003f));  // through single precision
  EXPECT_DOUBLE_EQ(g.referenceWeight, 180000.0);
  EXPECT_DOUBLE_EQ(+Out().fuelQuantity, 20000.0);
  EXPECT_DOUBLE_EQ(+Out().zeroFuelWeight, 60000.0);
  EXPECT_DOUBLE_EQ(+Out().seaLevelSoundSpeed, 340.3);
  EXPECT_EQ(+Out().onGround, 1);
  PerformanceModelGlobals = PerformanceModelRecord{};
}

}  // namespace
