// The aircraft flying in its environment under a 10 Hz executive: the
// atmosphere at a repositioned point, turns, climbs and the position moved
// along the great circle.
#include <gtest/gtest.h>

#include <cmath>

#include "aircraft_fixture.h"

namespace {

class FlightTest : public AircraftTest {
 protected:
  // 10,000 ft, 250 kt, heading 090 at 0 N 0 E, standard day.
  void StartCruise() { StartAt(0.0, 0.0, 10000.0, 250.0, 90.0); }
};

TEST_F(FlightTest, RepositionGivesTheStandardAtmosphereThere) {
  StartCruise();
  // ISA at 10,000 ft: 69,681.7 Pa and -4.81 deg C (ICAO standard atmosphere
  // tables); the speeds follow from the airspeed at that altitude.
  EXPECT_NEAR(+Env().staticPressure, 69681.7, 1.0);
  EXPECT_NEAR(+Env().staticAirTemperature, -4.812, 0.001);
  EXPECT_NEAR(+Env().pressureRatio, 0.68770, 1e-5);
  EXPECT_NEAR(+Env().densityRatio, 0.73848, 1e-5);
  EXPECT_NEAR(+Env().airDensity, 0.90464, 1e-4);
  EXPECT_DOUBLE_EQ(+Env().seaLevelPressure, 101325.0);
  EXPECT_DOUBLE_EQ(+Env().seaLevelTemperature, 15.0);
  EXPECT_DOUBLE_EQ(+Env().altitude, 10000.0);
  EXPECT_EQ(+Env().onGround, 0);
  EXPECT_NEAR(+Aero().calibratedAirspeed, 250.0, 0.2);
  // 250 kt calibrated at 10,000 ft: Mach 0.4523 and 288.7 kt true from the
  // compressible pitot relation.
  EXPECT_NEAR(+Aero().machNumber, 0.4523, 0.001);
  EXPECT_NEAR(+Aero().trueAirspeed, 288.7, 0.5);
  EXPECT_DOUBLE_EQ(+Aero().trueHeading, 90.0);
  EXPECT_DOUBLE_EQ(+Aero().magneticHeading, 90.0);  // no variation grid loaded
  // Total temperature from the ram rise at that Mach number.
  const double mach = +Aero().machNumber;
  EXPECT_NEAR(+Env().totalAirTemperature, (1 + 0.2 * mach * mach) * 268.338 - 273.15, 0.01);
}

TEST_F(FlightTest, ACommandedTurnChangesTheHeadingEveryFrame) {
  StartCruise();
  fcc.turnRateOut = 3.0;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_NEAR(+Aero().trueHeading, 90.3, 1e-9);
  ASSERT_EQ(Frames(1), 1);
  EXPECT_NEAR(+Aero().trueHeading, 90.6, 1e-9);
  // The bank rolls toward that of a rate-3 turn at 287 kt, at most 5 deg/s.
  EXPECT_GT(+Aero().bankAngle, 0.0);
  EXPECT_LE(+Aero().rollRate, 5.0);
  EXPECT_NEAR(+Aero().turnRadius, +Aero().trueAirspeed / 3600.0 / (3.0 * M_PI / 180.0), 0.01);
  fcc.turnRateOut = -1.0;  // left turns count down
  ASSERT_EQ(Frames(10), 1);
  EXPECT_NEAR(+Aero().trueHeading, 89.6, 1e-9);
  EXPECT_LT(+Aero().turnRadius, 0.0);
}

TEST_F(FlightTest, HeadingWrapsThroughNorth) {
  StartAt(0.0, 0.0, 10000.0, 250.0, 359.9);
  fcc.turnRateOut = 1.0;
  ASSERT_EQ(Frames(2), 1);
  EXPECT_NEAR(+Aero().trueHeading, 0.1, 1e-9);
  EXPECT_NEAR(+Env().trueHeading, 0.1, 1e-9);
  fcc.turnRateOut = -1.0;
  ASSERT_EQ(Frames(3), 1);
  EXPECT_NEAR(+Aero().trueHeading, 359.8, 1e-9);
}

TEST_F(FlightTest, AClimbRampsToItsRateAndTheAltitudeFollows) {
  StartCruise();
  fcc.vsCommandOut = 1500.0;
  double altitude = +Env().altitude;
  // 500 ft/min per second while the error is 500 or more.
  for (int frame = 1; frame <= 20; ++frame) {
    ASSERT_EQ(Frames(1), 1);
    EXPECT_NEAR(+Aero().verticalSpeed, 50.0 * frame, 1e-9) << frame;
    EXPECT_NEAR(+Env().altitude - altitude, +Aero().verticalSpeed / 60.0 * 0.1, 1e-9) << frame;
    altitude = +Env().altitude;
  }
  // Then it closes on the command and lands on it.
  ASSERT_EQ(Frames(100), 1);
  EXPECT_DOUBLE_EQ(+Aero().verticalSpeed, 1500.0);
  altitude = +Env().altitude;
  ASSERT_EQ(Frames(600), 1);  // a minute
  EXPECT_NEAR(+Env().altitude - altitude, 1500.0, 1e-6);
  EXPECT_GT(+Aero().flightPathAngle, 0.0);
  EXPECT_GT(+Aero().pitchAttitude, 0.0);
}

// More thrust is more climb at every altitude: a climb from FL300 on climb
// thrust keeps its speed, and the aircraft stays in the air.
TEST_F(FlightTest, AClimbFromFL300OnClimbThrustKeepsItsSpeed) {
  StartAt(47.0, 8.0, 30000.0, 280.0, 90.0);
  eng.totalFuelFlow = 9000;
  eng.engineRunning = 1;
  fcc.vsCommandOut = 1500.0;
  for (int second = 1; second <= 120; ++second) {
    ASSERT_EQ(Frames(10), 1);
    ASSERT_GT(+Aero().calibratedAirspeed, 250.0) << second;
    ASSERT_GT(+Env().altitude, 30000.0) << second;
  }
  EXPECT_NEAR(+Env().altitude, 33000.0, 100.0);
  // Less thrust: the same climb now costs speed.
  eng.totalFuelFlow = 5000;
  const double cas = +Aero().calibratedAirspeed;
  ASSERT_EQ(Frames(100), 1);
  EXPECT_LT(+Aero().calibratedAirspeed, cas - 5.0);
}

TEST_F(FlightTest, AClimbStopsAtTheCeilingAndADescentAtTheGround) {
  StartAt(0.0, 0.0, 49990.0, 250.0, 90.0);
  fcc.vsCommandOut = 3000.0;
  ASSERT_EQ(Frames(100), 1);
  EXPECT_DOUBLE_EQ(+Env().altitude, 50000.0);
  Reposition(0.0, 0.0, 100.0, 150.0, 90.0);
  fcc.vsCommandOut = -3000.0;
  ASSERT_EQ(Frames(300), 1);
  EXPECT_DOUBLE_EQ(+Env().altitude, 0.0);
  EXPECT_DOUBLE_EQ(+Env().heightAboveGround, 0.0);
  EXPECT_EQ(+Env().onGround, 1);
}

}  // namespace
