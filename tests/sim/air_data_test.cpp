// The pitot-static systems and air-data computers: altitudes, airspeeds and
// limits in the standard atmosphere, failures, start-up and temperatures.
#include <gtest/gtest.h>

#include <cmath>

#include "air_data_fixture.h"
#include "lib/air_data.h"

namespace {

TEST_F(AirDataTest, AltitudesAndAirspeedsComeBackFromThePressures) {
  FlyAt(10000, 250);
  ASSERT_EQ(harness.Initialise(), 1);
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_NEAR(+Adc(1).pressureAltitude, 10000.0, 0.1);
  EXPECT_NEAR(+Adc(2).pressureAltitude, 10000.0, 0.1);
  EXPECT_EQ(+Adc(1).baroAltitude, +Adc(1).pressureAltitude);  // setting 29.92
  EXPECT_EQ(+Adc(1).altitude, +Adc(1).baroAltitude);          // the same bytes under the older name
  EXPECT_EQ(+Adc(1).verticalSpeed, 0.0);                      // first frame
  EXPECT_EQ(+Adc(1).operating, 1);
  EXPECT_EQ(+Adc(1).failed, 0);
  // The airspeeds come back from the pressures.
  EXPECT_NEAR(+Adc(1).trueAirspeed, 250.0, 1.0);
  EXPECT_NEAR(+Adc(1).machNumber, 250.0 / 638.3, 2e-3);
  EXPECT_NEAR(+Adc(1).calibratedAirspeed, AVMtasToCas(250, 10000, 0, 0), 1.0);
  EXPECT_EQ(+Adc(1).calibratedAirspeed2, +Adc(1).calibratedAirspeed);
  EXPECT_EQ(+Adc(1).calibratedAirspeedValid, 1);
  EXPECT_NEAR(+Adc(1).staticPressureScaled, env.staticPressure / 100.0, 1e-9);
}

// On a warm or cold day the computers take density and the speed of sound
// from the measured air temperature: their Mach, true and calibrated airspeed
// match the compressible-flow relations for the air the aircraft is in.
TEST_F(AirDataTest, AirspeedsAreRightOnAnyDay) {
  struct Case {
    double altitude, tas, deviation;
  } cases[] = {{5000, 250, 20}, {5000, 250, -20}, {25000, 450, 15}, {25000, 450, -15}, {39000, 470, 10}};
  ASSERT_EQ(harness.Initialise(), 1);
  for (const Case& c : cases) {
    FlyAt(c.altitude, c.tas, c.deviation);
    ASSERT_EQ(harness.RunFrames(1), 1);
    // Independent reference: the speed of sound of the air, the impact
    // pressure of the Mach number at the static pressure, and the calibrated
    // airspeed that gives that impact pressure at sea level.
    const double kelvin = env.staticAirTemperature + 273.15;
    const double sound = std::sqrt(1.4 * 287.05287 * kelvin) * 3600.0 / 1852.0;  // kt
    const double mach = c.tas / sound;
    const double impact = env.staticPressure * (std::pow(1.0 + 0.2 * mach * mach, 3.5) - 1.0);
    const double cas =
        340.3 * std::sqrt(5.0 * (std::pow(impact / 101325.0 + 1.0, 2.0 / 7.0) - 1.0)) * 3600.0 / 1852.0;
    for (int unit : {1, 2}) {
      EXPECT_NEAR(+Adc(unit).machNumber, mach, 1e-3) << c.altitude << " " << c.deviation;
      EXPECT_NEAR(+Adc(unit).trueAirspeed, c.tas, 0.5) << c.altitude << " " << c.deviation;
      EXPECT_NEAR(+Adc(unit).calibratedAirspeed, cas, 0.5) << c.altitude << " " << c.deviation;
    }
  }
}

TEST_F(AirDataTest, ComputerTwoStaysOnTheStandardSetting) {
  FlyAt(5000, 200);
  ecp.baroSetting = 30.42f;
  ASSERT_EQ(harness.Initialise(), 1);
  ASSERT_EQ(harness.RunFrames(1), 1);
  // Half an inch of mercury is some 540 ft of air at this height.
  EXPECT_NEAR(+Adc(1).baroAltitude - +Adc(1).pressureAltitude, 540, 10);
  EXPECT_NEAR(+Adc(1).baroSettingInHg, 30.42, 1e-5);
  EXPECT_NEAR(+Adc(1).baroSettingHpa, 30.42 * 33.86389, 1e-3);
  EXPECT_EQ(+Adc(2).baroAltitude, +Adc(2).pressureAltitude);
  EXPECT_EQ(+Adc(2).baroSettingInHg, 29.92);
  // Own and cross: computer 1 setting 1 first, computer 2 setting 2 first.
  EXPECT_EQ(+Adc(1).ownBaroAltitude, +Adc(1).baroAltitude);
  EXPECT_EQ(+Adc(1).crossBaroAltitude, +Adc(1).baroAltitude2);
  EXPECT_EQ(+Adc(2).ownBaroAltitude, +Adc(2).baroAltitude2);
  EXPECT_EQ(+Adc(1).ownBaroAltitudeValid, 1);

  ecp.baroSetting = 0.0f;  // no setting: no altitude for it
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(+Adc(1).baroAltitude, -10000.0);
  EXPECT_EQ(+Adc(1).ownBaroAltitudeValid, 0);
  EXPECT_EQ(+Adc(1).maxOperatingSpeed, 340.0);
  EXPECT_NEAR(+Adc(1).pressureAltitude, +Adc(2).pressureAltitude, 1e-9);
}

TEST_F(AirDataTest, TheLimitIsTheSpeedBelowTheCrossoverAndTheMachAbove) {
  const float crossover = AVMcrossoverAlt(340, 0.82f);
  ASSERT_NEAR(crossover, 25968, 10);
  FlyAt(crossover - 1000, 400);
  ASSERT_EQ(harness.Initialise(), 1);
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(+Adc(1).maxOperatingSpeed, 340.0);
  EXPECT_LT(+Adc(1).maxOperatingMach, 0.82);

  FlyAt(crossover + 2000, 400);
  ASSERT_EQ(harness.RunFrames(1), 1);
  const double above = AVMmachToCas(0.82f, static_cast<float>(+Adc(1).baroAltitude), 0);
  EXPECT_EQ(+Adc(1).maxOperatingSpeed, above);
  EXPECT_LT(above, 340.0);
  EXPECT_NEAR(+Adc(1).maxOperatingMach, 0.82, 1e-4);
  EXPECT_EQ(+Adc(1).overspeed, 0);

  FlyAt(35000, 560);  // beyond Mach 0.82
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(+Adc(1).overspeed, 1);
}

TEST_F(AirDataTest, AFailedComputerPublishesNoValuesAndLeavesTheOtherWorking) {
  AddItem(0, "ADC 1 FAIL");
  AddItem(1, "adc 2 fail");  // names are found without regard to case
  FlyAt(10000, 250);
  ASSERT_EQ(harness.Initialise(), 1);
  for (int failing : {2, 1}) {
    ios->itemTable[0].state = failing == 1 ? 1 : 0;
    ios->itemTable[1].state = failing == 2 ? 1 : 0;
    ASSERT_EQ(harness.RunFrames(1), 1);
    const CSNVADCOutput& bad = Adc(failing);
    const CSNVADCOutput& good = Adc(3 - failing);
    EXPECT_EQ(+bad.operating, 0) << failing;
    EXPECT_EQ(+bad.failed, 1);
    EXPECT_EQ(+bad.pressureAltitude, -10000.0);
    EXPECT_EQ(+bad.ownBaroAltitude, -10000.0);
    EXPECT_EQ(+bad.calibratedAirspeed, -999.0);
    EXPECT_EQ(+bad.calibratedAirspeed2, -999.0);
    EXPECT_EQ(+bad.calibratedAirspeedValid, 0);
    EXPECT_EQ(+bad.verticalSpeed, -99999.0);
    EXPECT_EQ(+bad.isaDeviation, -99999.0);
    EXPECT_EQ(+bad.referenceSpeed, 0.0);
    EXPECT_EQ(+bad.spareValueC, -999.0);
    EXPECT_EQ(+good.operating, 1) << failing;
    EXPECT_EQ(+good.failed, 0);
    EXPECT_NEAR(+good.pressureAltitude, 10000.0, 0.1);
    EXPECT_GT(+good.calibratedAirspeed, 0.0);
  }
  ios->itemTable[0].state = ios->itemTable[1].state = 0;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(+Adc(1).operating, 1);
  EXPECT_EQ(+Adc(2).operating, 1);
  EXPECT_NEAR(+Adc(1).pressureAltitude, 10000.0, 0.1);
}

TEST_F(AirDataTest, AnItemMissingFromTheTableIsNeverActive) {
  // A full table whose last record, number 999, is active: 999 is also the
  // lookup's "not found".
  ios->itemCount = kIosNamedItems;
  ios->itemTable[999].number = 999;
  ios->itemTable[999].state = 1;
  FlyAt(10000, 250);
  ASSERT_EQ(harness.Initialise(), 1);
  ASSERT_EQ(harness.RunFrames(2), 1);
  EXPECT_EQ(adc1->failureItem, 999);
  EXPECT_EQ(+Adc(1).operating, 1);
  EXPECT_EQ(+Adc(2).operating, 1);
}

TEST_F(AirDataTest, VerticalSpeedIsTheChangeOfPressureAltitude) {
  FlyAt(10000, 250);
  ASSERT_EQ(harness.Initialise(), 1);
  ASSERT_EQ(harness.RunFrames(1), 1);
  FlyAt(10010, 250);  // 10 ft in 0.1 s
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_NEAR(+Adc(1).verticalSpeed, 6000, 60);
}

TEST_F(AirDataTest, WithoutStaticPressureTheAerodynamicsSpeedsPassThrough) {
  FlyAt(10000, 250);
  aero.calibratedAirspeed = 211.0;
  aero.machNumber = 0.39;
  env.staticPressure = -999.0;
  ASSERT_EQ(harness.Initialise(), 1);
  // After the initialise pass the systems read -999 until their first step.
  EXPECT_EQ(+left->output.staticPressure, -999.0);
  EXPECT_EQ(+right->output.pitotPressure, -999.0);
  ASSERT_EQ(harness.RunFrames(2), 1);
  EXPECT_EQ(+Adc(1).calibratedAirspeed, 211.0);
  EXPECT_EQ(+Adc(1).machNumber, 0.39);
  EXPECT_EQ(+Adc(1).trueAirspeed, 250.0);
  EXPECT_EQ(+Adc(1).maxOperatingSpeed, 340.0);
  EXPECT_EQ(+Adc(1).pressureAltitude, -10000.0);
  EXPECT_EQ(+Adc(1).baroAltitude, -10000.0);
  EXPECT_EQ(+Adc(1).verticalSpeed, 0.0);
}

TEST_F(AirDataTest, AtRestThePitotReadsTheStaticAndTrueAirspeedIsZero) {
  FlyAt(2000, 150);
  env.dynamicPressure = 1.0;
  ASSERT_EQ(harness.Initialise(), 1);
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(+left->output.pitotPressure, +left->output.staticPressure);
  EXPECT_EQ(+Adc(1).trueAirspeed, 0.0);
  EXPECT_GT(+Adc(1).calibratedAirspeed, 100.0);  // from the aerodynamics true airspeed
  EXPECT_GT(+Adc(1).machNumber, 0.2);
}

// The computers read the pressure with the standard atmosphere's own law, in
// the troposphere, at the tropopause and above it.
TEST_F(AirDataTest, PressureAltitudeIsTheStandardAtmospheresAtEveryLevel) {
  ASSERT_EQ(harness.Initialise(), 1);
  for (double altitude : {0.0, 10000.0, 30000.0, kIsaTropopauseFeet, 37089.0, 45000.0}) {
    FlyAt(altitude, 450);
    ASSERT_EQ(harness.RunFrames(1), 1);
    EXPECT_NEAR(+Adc(1).pressureAltitude, altitude, 0.5) << altitude;
    EXPECT_NEAR(+Adc(2).baroAltitude, altitude, 0.5) << altitude;
  }
}

TEST_F(AirDataTest, IndicatedTotalTemperatureSettlesAndStaysUnderTheGroundLimit) {
  FlyAt(0, 0);
  env.onGround = 1;
  env.totalAirTemperature = env.staticAirTemperature = 70.0;
  ASSERT_EQ(harness.Initialise(), 1);
  ASSERT_EQ(harness.RunFrames(3), 1);
  EXPECT_EQ(+Adc(1).totalAirTemperature, 60.0);
  EXPECT_EQ(+Adc(1).staticAirTemperature, 60.0);
  EXPECT_EQ(+Adc(1).referenceSpeed, -999.0);  // on the ground

  // In the air it falls at the cooling rate to the air's and then reads it.
  FlyAt(0, 200);
  const double tat = env.totalAirTemperature;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_NEAR(+Adc(1).totalAirTemperature, 60.0 - kAdcTatCoolingRate * 0.1, 1e-9);
  ASSERT_EQ(harness.RunFrames(2000), 1);
  EXPECT_NEAR(+Adc(1).totalAirTemperature, tat, 1e-4);
  EXPECT_NEAR(+Adc(1).staticAirTemperature, 15.0, 1e-4);
  EXPECT_EQ(+Adc(1).isaDeviation, 0.0);
  EXPECT_NEAR(+Adc(1).referenceSpeed, 130.0, 1e-9);  // 150,000 lb
}

}  // namespace
