// N1 limits of the thrust modes and the thrust-limit mode.
#include <gtest/gtest.h>

#include "lib/air_data.h"
#include "lib/lfi.h"
#include "lib/perf.h"
#include "lib/performance_data.h"
#include "perf_fixture.h"

namespace {

using ThrustLimits = PerfTest;

TEST_F(ThrustLimits, FallbacksWithoutTheirInputs) {
  perf.in.aircraftAltitude = kPerfNoAltitude;
  perf.in.totalAirTemp = kPerfNoTemperature;
  perf.in.staticAirTemp = kPerfNoTemperature;
  Frames();
  for (int e = 0; e < 2; ++e) {
    EXPECT_FLOAT_EQ(perf.out.climbN1[e], 89.8f);
    EXPECT_FLOAT_EQ(perf.out.continuousN1[e], 99.8f);
    EXPECT_FLOAT_EQ(perf.out.cruiseN1[e], 89.8f);
    EXPECT_EQ(perf.out.takeoffN1[e], -999.0f);  // no take-off temperature
    EXPECT_EQ(perf.out.goAroundN1[e], -999.0f);
    EXPECT_FLOAT_EQ(perf.out.spareN1[e], 93.8f);
  }
  EXPECT_EQ(perf.AssumedTempTakeoffN1(0, 50, kPerfNoTemperature, 22, nullptr, 1, 5), -999.0f);
  EXPECT_EQ(perf.AssumedTempTakeoffN1(kPerfNoAltitude, 50, 15, 22, nullptr, 1, 5), -999.0f);
  EXPECT_EQ(perf.ClimbN1At(kPerfNoAltitude, 280, 0), -999.0f);
  EXPECT_EQ(perf.ClimbN1At(10000, kPerfNoSpeed, 0), -999.0f);
}

TEST_F(ThrustLimits, TheResetValues) {
  for (int e = 0; e < 2; ++e) {
    EXPECT_FLOAT_EQ(perf.out.climbN1[e], 89.8f);
    EXPECT_FLOAT_EQ(perf.out.climbN1Derate1[e], 89.8f * kPerfClimbDerate1.factor);
    EXPECT_FLOAT_EQ(perf.out.climbN1Derate2[e], 89.8f * kPerfClimbDerate2.factor);
    EXPECT_FLOAT_EQ(perf.out.cruiseN1[e], 83.8f);
    EXPECT_FLOAT_EQ(perf.out.continuousN1[e], 99.8f);
    EXPECT_FLOAT_EQ(perf.out.goAroundN1[e], 101.6f);
    EXPECT_FLOAT_EQ(perf.out.weightN1[e], 87.3f);
  }
  EXPECT_EQ(perf.out.thrustModeSelected, 10);
  EXPECT_EQ(perf.out.climbSubMode, 7);
  perf.in.optionLevel = 80;
  perf.Reset();
  EXPECT_EQ(perf.out.thrustModeSelected, 1);
}

TEST_F(ThrustLimits, TakeoffN1WithAndWithoutATakeoffTemperature) {
  Frames(2);  // on the ground in automatic: take-off, computed from the second frame
  EXPECT_EQ(perf.out.thrustModeActive, 1);
  // The active limit is the take-off N1 at the outside air temperature, but
  // without an entered temperature the take-off values read -999.
  EXPECT_FLOAT_EQ(perf.out.activeN1Limit[0], perf.Table(kTableTakeoffN1, 0, 15, 22));
  EXPECT_EQ(perf.out.takeoffN1[0], -999.0f);
  EXPECT_EQ(perf.out.goAroundN1[1], -999.0f);
  perf.in.takeoffTemperature = 30;
  Frames();
  EXPECT_FLOAT_EQ(perf.out.takeoffN1[0], perf.Table(kTableTakeoffN1, 0, 30, 22));
  EXPECT_FLOAT_EQ(perf.out.takeoffN1Plain[1], perf.out.takeoffN1[1]);
  EXPECT_FLOAT_EQ(perf.out.fixedDerateN1[0], perf.Table(kTableTakeoffN1, 0, 30, 22));
  EXPECT_GT(perf.out.goAroundN1[0], 0.0f);
}

TEST_F(ThrustLimits, AnAssumedTemperatureWithinItsLimitsNeverRaisesTheN1) {
  const float oat = 15, full = perf.Table(kTableTakeoffN1, 2000, oat, 22);
  const float lowest = perf.Table(kTableMinAssumedTemp, 2000, 0);
  const float highest = perf.Table(kTableMaxAssumedTemp, 2000, oat, 22);
  uint8_t flag = 9;
  // Below the minimum it counts as the minimum, above the maximum as the
  // maximum.
  EXPECT_FLOAT_EQ(perf.AssumedTempTakeoffN1(2000, -40, oat, 22, &flag, 1, 5),
                  perf.AssumedTempTakeoffN1(2000, lowest, oat, 22, nullptr, 1, 5));
  EXPECT_FLOAT_EQ(perf.AssumedTempTakeoffN1(2000, 99, oat, 22, &flag, 1, 5),
                  perf.AssumedTempTakeoffN1(2000, highest, oat, 22, nullptr, 1, 5));
  for (float assumed = -40; assumed <= 99; assumed += 7) {
    const float n = perf.AssumedTempTakeoffN1(2000, assumed, oat, 22, &flag, 1, 5);
    EXPECT_LE(n, full) << assumed;
    EXPECT_EQ(flag, n < full ? 1 : 0) << assumed;
  }
  EXPECT_LT(perf.AssumedTempTakeoffN1(2000, 50, oat, 22, &flag, 1, 5), full - 5.0f);
  EXPECT_EQ(flag, 1);

  // In the update: Fahrenheit converted, the flags of the three ratings set.
  perf.in.takeoffTemperature = 15;
  perf.in.assumedTemperature = 122;  // 50 C
  perf.in.assumedTempUnit = 'F';
  Frames(2);
  EXPECT_FLOAT_EQ(perf.assumedTempC, 50.0f);
  EXPECT_FLOAT_EQ(perf.out.takeoffN1[0], perf.AssumedTempTakeoffN1(0, 50, 15, 22, nullptr, 1, 5));
  EXPECT_EQ(perf.out.assumedTempActive[0], 1);
  EXPECT_EQ(perf.out.assumedTempActive[1], 1);
  EXPECT_EQ(perf.out.assumedTempActive[2], 1);
}

TEST_F(ThrustLimits, ContinuousNeverBelowClimb) {
  for (float alt = 0; alt <= 41000; alt += 4100) {
    for (float tat = -50; tat <= 50; tat += 10) {
      for (int bleed = 0; bleed <= 5; ++bleed) {
        EXPECT_GE(perf.ContinuousN1(alt, tat, bleed, 5), perf.ClimbN1(alt, tat, bleed, 5))
            << alt << " " << tat;
      }
    }
  }
  EXPECT_FLOAT_EQ(perf.ClimbN1(0, 15, 0, 4), perf.Table(kTableClimbN1, 0, 15, 22) + 0.5f - 1.9f);
}

TEST_F(ThrustLimits, TheClimbDeratesWashOutWithAltitude) {
  const float climb = 90.0f;
  EXPECT_FLOAT_EQ(perf.ClimbDerate1(5000, climb), climb * kPerfClimbDerate1.factor);
  EXPECT_FLOAT_EQ(perf.ClimbDerate1(10000, climb), climb * kPerfClimbDerate1.factor);
  EXPECT_FLOAT_EQ(perf.ClimbDerate1(12500, climb), climb - climb * kPerfClimbDerate1.reduction * 0.5f);
  EXPECT_FLOAT_EQ(perf.ClimbDerate1(15000, climb), climb);
  EXPECT_FLOAT_EQ(perf.ClimbDerate2(30000, climb), climb);
  EXPECT_LT(perf.ClimbDerate2(8000, climb), perf.ClimbDerate1(8000, climb));
}

TEST_F(ThrustLimits, ClimbN1AtCountsTheDaysTemperature) {
  const float alt = 20000, isa = 15;
  const float mach = AVMcasToMach(280, alt, isa);
  double temperature = 0;
  IsaAtmosphere(alt, isa, &temperature, nullptr, nullptr, nullptr);
  const float tat = static_cast<float>((1 + 0.2 * mach * mach) * (temperature + 273.15) - 273.15);
  EXPECT_FLOAT_EQ(perf.ClimbN1At(alt, 280, isa), perf.ClimbN1(alt, tat, 1, 5));
  EXPECT_NE(perf.ClimbN1At(alt, 280, isa), perf.ClimbN1At(alt, 280, 0));
  EXPECT_FLOAT_EQ(perf.ClimbN1At(alt, 0.6f, kPerfNoTemperature), perf.ClimbN1At(alt, 0.6f, 0));
  // Before take-off the selected climb derate applies.
  const float plain = perf.ClimbN1At(5000, 250, 0);
  perf.out.thrustModeActive = 1;
  perf.out.climbSubMode = 8;
  EXPECT_FLOAT_EQ(perf.ClimbN1At(5000, 250, 0), perf.ClimbDerate1(5000, plain));
  perf.out.climbSubMode = 9;
  EXPECT_FLOAT_EQ(perf.ClimbN1At(5000, 250, 0), perf.ClimbDerate2(5000, plain));
  perf.out.thrustModeActive = 8;
  EXPECT_FLOAT_EQ(perf.ClimbN1At(5000, 250, 0), plain);
}

TEST_F(ThrustLimits, GoAroundN1DropsWhenGoAroundModeBegins) {
  perf.in.takeoffTemperature = 15;
  Frames();
  const float full = perf.out.goAroundN1[0];
  perf.in.fccModeCode = 10;
  Frames();
  EXPECT_FLOAT_EQ(perf.goAroundFactor, 0.95f);
  EXPECT_LT(perf.out.goAroundN1[0], full);
  perf.in.instructorFlag = 1;
  Frames();
  EXPECT_FLOAT_EQ(perf.out.goAroundN1[0], full);
}

// Above the go-around table's highest field (8,000 ft in set A, 10,000 ft
// in set B) the limit stays the one of that field in the cold of altitude:
// the extended end segment read 102 % at FL120 and 135 % at FL350.
TEST_F(ThrustLimits, GoAroundN1AtAltitudeStaysTheHighestFieldsLimit) {
  struct Case {
    int airframe;
    float top;  // ft
  } cases[] = {{500, 8000}, {800, 10000}};
  for (const Case& c : cases) {
    Start(c.airframe);
    perf.in.takeoffTemperature = 15;
    for (float altitude : {12000.0f, 20000.0f, 35000.0f}) {
      SCOPED_TRACE(testing::Message() << c.airframe << ", " << altitude << " ft");
      const float sat = 15.0f - 1.98f * altitude / 1000.0f;
      perf.in.aircraftAltitude = altitude;
      perf.in.staticAirTemp = sat, perf.in.totalAirTemp = sat + 20;
      Frames();
      const float bleed = perf.Table(kTableGoAroundBleed, perf.in.totalAirTemp, perf.in.bleedConfigA[0]) +
                          perf.Table(kTableGoAroundBleed, perf.in.totalAirTemp, perf.in.bleedConfigB[0]);
      EXPECT_NEAR(perf.out.goAroundN1[0], perf.Table(kTableGoAroundN1, c.top, sat, 22) + bleed, 0.01f);
      EXPECT_LE(perf.out.goAroundN1[0], 101.3f + bleed);
    }
  }
}

// The limits an instructor reads on the thrust-limit page rank take-off,
// go-around, continuous, climb at every temperature and altitude of the
// tables, for each table set, engine and shared rating, on days up to
// ISA + 35 C (the continuous table at the speeds of a take-off and climb-out).
TEST_F(ThrustLimits, TakeoffAtLeastGoAroundAtLeastContinuousAtLeastClimb) {
  struct Aircraft {
    int airframe, engine;
    double rating;
  };
  const Aircraft kAircraft[] = {{500, 300, 20}, {500, 300, 22}, {500, 700, 22}, {800, 300, 20},
                                {800, 300, 22}, {800, 700, 20}, {800, 700, 22}, {800, 700, 24}};
  for (const Aircraft& a : kAircraft) {
    Start(a.airframe, a.engine, a.rating);
    const float r = static_cast<float>(a.rating);
    for (float pa = 0; pa <= 8000; pa += 1000) {
      const float hottest = 15.0f - 1.98f * pa / 1000.0f + 35.0f;
      for (float t = -50; t <= 45 && t <= hottest; t += 5) {
        const float takeoff = perf.Table(kTableTakeoffN1, pa, t, r);
        const float goAround = perf.Table(kTableGoAroundN1, pa, t, r);
        const float climb = perf.Table(kTableClimbN1, pa, t, r);
        for (float cas : {160.0f, 200.0f, 250.0f}) {
          const float continuous = perf.Table(kTableContinuousN1, t, cas, pa);
          SCOPED_TRACE(testing::Message() << a.airframe << "/" << a.engine << " rating " << r << ", " << pa
                                          << " ft, " << t << " C, " << cas << " kt");
          EXPECT_GE(takeoff + 1e-3f, goAround);
          EXPECT_GE(goAround + 1e-3f, continuous);
          EXPECT_GE(continuous + 1e-3f, climb);
        }
      }
    }
  }
}

// At a low field the 22,000 lb take-off N1 is one the engines give before the
// levers reach their stop, on every day up to ISA + 35 C: the autothrottle
// sets the take-off N1 instead of running the levers to full travel.
TEST_F(ThrustLimits, TakeoffN1WithinTheLeversFullTravelAtLowFields) {
  LFItable* lever = LFIinit(kLeverSource);
  ASSERT_NE(lever, nullptr);
  for (int engine : {300, 700}) {
    Start(500, engine, 22);
    for (float pa = 0; pa <= 2000; pa += 250) {
      const float fullTravel = LFIgetx(lever, 100.0f, pa);
      const float hottest = 15.0f - 1.98f * pa / 1000.0f + 35.0f;
      for (float t = -50; t <= hottest; t += 1) {
        EXPECT_LE(perf.Table(kTableTakeoffN1, pa, t, 22), fullTravel)
            << "engine " << engine << ", " << pa << " ft, " << t << " C";
      }
    }
  }
  LFIfree(lever);
}

// The econ climb ends no faster than the econ cruise at its altitude wherever
// the cruise is flown as a Mach number.
TEST_F(ThrustLimits, EconClimbMachNeverAboveEconCruiseMach) {
  for (int airframe : {500, 800}) {
    Start(airframe);
    for (float weight : {100.0f, 130.0f, 150.0f, 179.0f}) {
      for (float ci : {0.0f, 50.0f, 100.0f, 200.0f, 500.0f}) {
        for (float h = 25000; h <= 45000; h += 1000) {
          const float cruise = perf.Table(kTableEconCruise, h, ci, weight);
          if (cruise < 0.6f) continue;
          EXPECT_LE(perf.Table(kTableEconClimbMach, h, ci, weight), cruise + 0.0005f)
              << airframe << " " << weight << " " << ci << " " << h;
        }
      }
    }
  }
}

}  // namespace
