// Standard atmosphere and air-data conversions against the published
// standard-atmosphere table and the subsonic compressible-flow relations.
#include "lib/air_data.h"

#include <gtest/gtest.h>

#include "lib/perf.h"

namespace {

// These tests check the standard-atmosphere functions and the airspeed conversions built around
// them. The atmosphere is compared with a table of rounded reference values and then with its own
// inverse. The speed functions are checked at known points, by converting there and back, and with
// markers such as -999 in place of real inputs. Exact comparisons are kept for limits, markers and
// identities, while computed values get a tolerance. The table is constant, so the tests can run
// in any order.
struct IsaRow {
  double altitude, temperature, theta, delta, sigma;
};

// International standard atmosphere (temperature deg C; ratios to sea level).
const IsaRow kIsaTable[] = {
    {0, 15.00, 1.0000, 1.0000, 1.0000},      {5000, 5.09, 0.9656, 0.8321, 0.8617},
    {10000, -4.81, 0.9312, 0.6877, 0.7385},  {15000, -14.72, 0.8969, 0.5643, 0.6292},
    {20000, -24.62, 0.8625, 0.4595, 0.5328}, {25000, -34.53, 0.8281, 0.3711, 0.4481},
    {30000, -44.44, 0.7937, 0.2970, 0.3741}, {35000, -54.34, 0.7594, 0.2353, 0.3099},
    {36089, -56.50, 0.7519, 0.2234, 0.2971}, {40000, -56.50, 0.7519, 0.1851, 0.2462},
    {45000, -56.50, 0.7519, 0.1455, 0.1936}, {50000, -56.50, 0.7519, 0.1145, 0.1522},
};

TEST(IsaAtmosphere, MatchesTheStandardTable) {
  for (const IsaRow& r : kIsaTable) {
    double t, theta, delta, sigma;
    IsaAtmosphere(r.altitude, 0, &t, &theta, &delta, &sigma);
    // The tolerances are one unit in the last printed place: two decimals for temperature, four
    // for the ratios.
    EXPECT_NEAR(t, r.temperature, 0.01) << r.altitude;
    EXPECT_NEAR(theta, r.theta, 0.0001) << r.altitude;
    EXPECT_NEAR(delta, r.delta, 0.0001) << r.altitude;
    EXPECT_NEAR(sigma, r.sigma, 0.0001) << r.altitude;
  }
}

// Its pressure law turned round gives the altitude back, through the
// tropopause; no pressure has no altitude.
TEST(IsaAtmosphere, PressureAltitudeTurnsThePressureLawRound) {
  // The range covers both sides of 36089 ft, so the inverse has to choose the right layer as well
  // as the right formula.
  for (double altitude = -1000; altitude <= 60000; altitude += 500) {
    double delta = 0;
    IsaAtmosphere(altitude, 0, nullptr, nullptr, &delta, nullptr);
    EXPECT_NEAR(IsaPressureAltitude(delta), altitude, 1e-6) << altitude;
  }
  EXPECT_EQ(IsaPressureAltitude(0.0), kIsaNoAltitude);
  EXPECT_EQ(IsaPressureAltitude(-1.0), kIsaNoAltitude);
}

TEST(IsaAtmosphere, DeviationIsLimitedAndItsMarkersCountAsStandard) {
  double t1, th1, d1, s1, t2, th2, d2, s2;
  // Deviations of 80 and 50 must give the same air, so the limit lies no higher than 50.
  IsaAtmosphere(10000, 80, &t1, &th1, &d1, &s1);
  IsaAtmosphere(10000, 50, &t2, &th2, &d2, &s2);
  EXPECT_EQ(t1, t2);
  EXPECT_EQ(s1, s2);
  // An altitude of -10000 and a deviation of -99999 are markers, not values: the result is plain
  // sea level, 15 degrees and ratios of 1. A real altitude of -1000 is still computed, as the
  // round trip above needs.
  IsaAtmosphere(-10000, -99999, &t1, &th1, &d1, &s1);
  EXPECT_EQ(t1, 15);
  EXPECT_EQ(th1, 1);
  EXPECT_EQ(d1, 1);
  EXPECT_EQ(s1, 1);
  // Above the tropopause the temperature is -56.5 plus the deviation.
  IsaAtmosphere(41000, 10, &t1, nullptr, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(t1, -46.5);
  IsaAtmosphere(0, 0, nullptr, nullptr, nullptr, nullptr);  // no outputs asked for
}

TEST(IsaAtmosphere, WarmerAirAtThePressureIsThinner) {
  double dCold, sCold, dHot, sHot;
  IsaAtmosphere(8000, -15, nullptr, nullptr, &dCold, &sCold);
  IsaAtmosphere(8000, 15, nullptr, nullptr, &dHot, &sHot);
  // Pressure depends on altitude alone, so the ratios match exactly. Density is pressure over
  // temperature and falls as the deviation rises.
  EXPECT_EQ(dCold, dHot);
  EXPECT_GT(sCold, sHot);
}

TEST(AirData, SeaLevelSpeedsAreMachTimesTheSpeedOfSound) {
  // 300 / 661.4786 = 0.4535, the sea-level speed of sound being 661.4786 kt.
  EXPECT_NEAR(AVMcasToMach(300, 0, 0), 0.4535, 0.0001);
  EXPECT_NEAR(AVMmachToCas(0.6f, 0, 0), 0.6 * 661.4786, 0.01);
  EXPECT_EQ(AVMcasToMach(0, 0, 0), 0);
  EXPECT_EQ(AVMcasToMach(-5, 0, 0), 0);
  EXPECT_EQ(AVMmachToCas(0, 0, 0), 0);
  EXPECT_EQ(AVMcasToMach(kAvmMaxCas, 0, 0), static_cast<float>(kAvmMaxCasMach));
  EXPECT_EQ(AVMmachToCas(kAvmMaxMach, 0, 0), static_cast<float>(kAvmMaxCas));
}

TEST(AirData, MachAtAltitudeMatchesTheCompressibleFlowRelation) {
  // Mach 0.80 at 30000 ft is about 304 kt calibrated.
  EXPECT_NEAR(AVMmachToCas(0.80f, 30000, 0), 304.0, 1.0);
  // True airspeed at Mach 0.8 and 35000 ft is about 461 kt.
  EXPECT_NEAR(AVMgroundSpeed(0.8f, 0, 35000, 0, 0), 461.2, 0.3);
}

TEST(AirData, ConversionsRoundTripAtEveryAltitudeAndDeviation) {
  for (float alt : {0.0f, 8000.0f, 25000.0f, 36089.0f, 41000.0f}) {
    for (float dev : {-20.0f, 0.0f, 15.0f}) {
      for (float cas : {120.0f, 250.0f, 340.0f}) {
        const float mach = AVMcasToMach(cas, alt, dev);
        EXPECT_NEAR(AVMmachToCas(mach, alt, dev), cas, 0.01) << alt << " " << dev << " " << cas;
        // With no cross rate or headwind the ground speed is the true airspeed. The first argument
        // is a calibrated speed here and Mach 0.8 in the test above.
        const float tas = AVMgroundSpeed(cas, 0, alt, dev, 0);
        EXPECT_NEAR(AVMtasToMach(tas, alt, dev), mach, 1e-5);
        // Taking 10 off the speed and passing 10 as the last argument must cancel out.
        EXPECT_NEAR(AVMtasToCas(tas - 10, alt, dev, 10), cas, 0.01);
        EXPECT_NEAR(AVMtasSumToMach(tas - 10, alt, dev, 10), mach, 1e-5);
      }
    }
  }
  EXPECT_EQ(AVMtasToMach(-1, 0, 0), -999);
}

TEST(AirData, CrossoverAltitude) {
  const float alt = AVMcrossoverAlt(340, 0.82f);
  EXPECT_NEAR(alt, 25970, 20);
  EXPECT_NEAR(AVMcasToMach(340, alt, 0), 0.82, 0.0005);
  // Above the tropopause through the isothermal layer.
  const float high = AVMcrossoverAlt(250, 0.84f);
  EXPECT_GT(high, 36089);
  EXPECT_NEAR(AVMcasToMach(250, high, 0), 0.84, 0.0005);
  // Mach 300 / 661.4786 is what 300 kt gives at sea level, so the two meet at 0 ft.
  EXPECT_NEAR(AVMcrossoverAlt(300, 300 / 661.4786f), 0, 1);
  struct Case {
    float cas, mach, alt;
  } cases[] = {{300, 0, 0}, {0, 0.8f, 0}, {-999, 0.8f, -10000}, {300, -999, -10000}};
  // A zero speed or Mach gives 0, while -999 in either place gives the -10000 altitude marker.
  for (const auto& c : cases) EXPECT_EQ(AVMcrossoverAlt(c.cas, c.mach), c.alt) << c.cas << " " << c.mach;
}

TEST(AirData, GroundSpeedResolvesTheCrossRateAndHeadwind) {
  const float tas = AVMgroundSpeed(250, 0, 10000, 0, 0);
  EXPECT_NEAR(AVMgroundSpeed(250, 0, 10000, 0, 30), tas - 30, 0.01);
  // A headwind of -999 counts as no wind.
  EXPECT_NEAR(AVMgroundSpeed(250, 0, 10000, 0, -999), tas, 0.01);
  // A cross rate at least as large as the TAS leaves nothing along track.
  const float rate = static_cast<float>(tas / kFeetPerMinuteToKnots) * 1.5f;
  // The cross rate is 1.5 times the airspeed, so the along-track part stops at 0 and only the 20
  // kt headwind remains. The sign of the rate makes no difference.
  EXPECT_NEAR(AVMgroundSpeed(250, rate, 10000, 0, 20), -20, 0.01);
  EXPECT_NEAR(AVMgroundSpeed(250, -rate, 10000, 0, 20), -20, 0.01);
  EXPECT_EQ(AVMgroundSpeed(0, 500, 10000, 0, 5), -5);
}

TEST(AirData, ComponentsAndTimes) {
  // The angle between 10 and 70 is 60 degrees either way round, and 100 cos 60 = 50.
  EXPECT_NEAR(AVMspeedComponent(100, 10, 70), 50, 1e-4);
  EXPECT_NEAR(AVMspeedComponent(100, 70, 10), 50, 1e-4);
  EXPECT_EQ(AVMspeedComponent(-999, 10, 70), -999);
  EXPECT_EQ(AVMspeedComponent(100, -999, 70), -999);
  // 120 / 240 of an hour is 1800 seconds; a zero speed gives -1 instead of a division by zero.
  EXPECT_EQ(AVMtravelTime(120, 240), 1800);
  EXPECT_EQ(AVMtravelTime(120, 0), -1);
  struct Case {
    float t;
    int h, m, s;
  } cases[] = {{90061, 1, 1, 1}, {-1, 0, 0, 0}, {3599, 0, 59, 59}, {7322, 2, 2, 2}};
  for (const auto& c : cases) {
    // The -5 start values show that each output is written, even for a negative time. 90061 s is a
    // day plus 1:01:01, and the day is dropped.
    int h = -5, m = -5, s = -5;
    AVMsplitTime(c.t, &h, &m, &s);
    EXPECT_EQ(h, c.h) << c.t;
    EXPECT_EQ(m, c.m) << c.t;
    EXPECT_EQ(s, c.s) << c.t;
  }
}

}  // namespace
