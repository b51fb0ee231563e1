// The speed and altitude lookups of the performance object.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "lib/air_data.h"
#include "perf_fixture.h"

namespace {

TEST(PerfRounding, HalfAwayFromZeroToTheStep) {
  struct Case {
    float v, step, expected;
  } cases[] = {
      {147.9f, 1, 148},
      {147.5f, 1, 148},
      {147.49f, 1, 147},
      {-2.5f, 1, -3},
      {-2.4f, 1, -2},
      {0.8125f, 0.001f, 0.813f},
      {0.7854f, 0.001f, 0.785f},
      {-0.0005f, 0.001f, -0.001f},
      {0.82f, 0.001f, 0.82f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(PerfRound(c.v, c.step), c.expected) << c.v << " step " << c.step;
  EXPECT_EQ(PerfRoundAltitude(35349.9f), 35300);
  EXPECT_EQ(PerfRoundAltitude(35350.0f), 35400);
  EXPECT_EQ(PerfRoundAltitude(41000.0f), 41000);
}

TEST(PerfRounding, VariantBins) {
  const int cases[][2] = {{0, 300},   {599, 300}, {600, 300}, {650, 300}, {699, 300},
                          {700, 700}, {799, 700}, {800, 800}, {950, 800}};
  for (const auto& c : cases) EXPECT_EQ(VariantBin(c[0]), c[1]) << c[0];
}

using PerfLookups = PerfTest;

TEST_F(PerfLookups, FlapReferenceSpeedsByBinAndWithoutWeight) {
  int32_t v15 = 0, v30 = 0, v40 = 0;
  perf.FlapRefSpeeds(130.0f, &v15, &v30, &v40);  // 147.9, 140.9, 133.7 on the 800's sheet
  EXPECT_EQ(v15, 148);
  EXPECT_EQ(v30, 141);
  EXPECT_EQ(v40, 134);
  perf.FlapRefSpeeds(kPerfNoWeight, &v15, &v30, &v40);
  EXPECT_EQ(v15, -999);
  EXPECT_EQ(v30, -999);
  EXPECT_EQ(v40, -999);
  Start(700);
  perf.FlapRefSpeeds(132.3f, &v15, &v30, &v40);
  EXPECT_EQ(v15, 140);
  EXPECT_EQ(v30, 135);
  EXPECT_EQ(v40, 133);
  Start(0);  // bin 300; the heaviest point holds its speed
  perf.FlapRefSpeeds(150.0f, &v15, &v30, &v40);
  EXPECT_EQ(v15, 164);
  EXPECT_EQ(v40, 152);
}

TEST_F(PerfLookups, EconSpeedsStayInTheirLimits) {
  for (int airframe : {0, 800}) {
    Start(airframe);
    for (float w : {90.0f, 130.0f, 180.0f}) {
      for (float ci : {0.0f, 100.0f, 500.0f}) {
        for (float alt = 5000; alt <= 45000; alt += 4000) {
          EXPECT_LE(perf.EconClimbMach(w, alt, ci), kPerfMaxMach);
          EXPECT_LE(perf.EconDescentMach(w, alt, ci), kPerfMaxMach);
          EXPECT_LE(perf.EconClimbCas(w, alt, ci, 300.0f), 295.0f);
          const float cruise = perf.EconCruiseSpeed(w, ci, alt);
          if (cruise > kPerfSpeedKindThreshold) {
            EXPECT_GE(cruise, 210.0f);
            EXPECT_LE(cruise, 340.0f);
          } else {
            EXPECT_LE(cruise, kPerfMaxMach);
            EXPECT_GE(cruise, kPerfCruiseMachThreshold);
          }
        }
      }
    }
  }
  // High up the econ cruise is a Mach number from the table at (altitude,
  // cost index, weight); low down a CAS.
  EXPECT_FLOAT_EQ(perf.EconCruiseSpeed(130, 100, 35000),
                  PerfRound(perf.Table(kTableEconCruise, 35000, 100, 130), kPerfMachStep));
  EXPECT_GT(perf.EconCruiseSpeed(130, 100, 9000), kPerfSpeedKindThreshold);
  EXPECT_GT(perf.LongRangeCruiseSpeed(130, 10000), kPerfSpeedKindThreshold);
  EXPECT_LT(perf.LongRangeCruiseSpeed(130, 37000), kPerfSpeedKindThreshold);
}

// The econ cruise never slows with altitude, through the band where it
// passes from an airspeed to a Mach number: a cruise or a step climb from
// FL250 to FL290 keeps at least the Mach of the level below.
TEST_F(PerfLookups, TheEconCruiseNeverSlowsWithAltitude) {
  // The lookup's speed as a Mach number; an airspeed rounds to 1 kt.
  const auto mach = [&](float w, float ci, float alt) {
    const float v = perf.EconCruiseSpeed(w, ci, alt);
    return v > kPerfSpeedKindThreshold ? AVMcasToMach(v, alt, 0.0f) : v;
  };
  constexpr float kKnotAsMach = 0.0025f;
  struct Case {
    int airframe;
    float weight, costIndex, fl250, fl290;  // Mach
  };
  const Case cases[] = {
      {0, 100, 80, 0.748f, 0.748f},    {0, 100, 40, 0.713f, 0.713f},    {0, 125, 0, 0.631f, 0.654f},
      {800, 100, 100, 0.762f, 0.762f}, {800, 130, 150, 0.696f, 0.698f}, {800, 179, 50, 0.725f, 0.784f},
  };
  for (const Case& c : cases) {
    Start(c.airframe);
    SCOPED_TRACE(std::to_string(c.airframe) + " " + std::to_string(c.weight) + " " +
                 std::to_string(c.costIndex));
    EXPECT_FLOAT_EQ(perf.EconCruiseSpeed(c.weight, c.costIndex, 25000), c.fl250);
    EXPECT_FLOAT_EQ(perf.EconCruiseSpeed(c.weight, c.costIndex, 29000), c.fl290);
    float below = 0.0f;
    for (float alt = 9000; alt <= 45000; alt += 500) {
      const float m = mach(c.weight, c.costIndex, alt);
      EXPECT_GE(m, below - kKnotAsMach) << alt;
      below = m;
    }
  }
}

TEST_F(PerfLookups, TheRestrictionSpeedAppliesAtAndBelowItsAltitude) {
  perf.in.speedRestrictionAltitude = 10000;
  perf.in.speedRestrictionSpeed = 250;
  EXPECT_EQ(perf.EconCruiseSpeed(130, 100, 10000), 250.0f);
  EXPECT_EQ(perf.EconCruiseSpeed(130, 100, 8000), 250.0f);
  EXPECT_NE(perf.EconCruiseSpeed(130, 100, 10100), 250.0f);
  perf.in.speedRestrictionSpeed = kPerfNoSpeedInt;  // half a restriction is none
  EXPECT_NE(perf.EconCruiseSpeed(130, 100, 8000), 250.0f);
}

TEST_F(PerfLookups, AnAbsentInputGivesTheMarker) {
  EXPECT_EQ(perf.EconClimbCas(kPerfNoWeight, 35000, 100, 340), -999.0f);
  EXPECT_EQ(perf.EconClimbCas(130, kPerfNoAltitude, 100, 340), -999.0f);
  EXPECT_EQ(perf.EconClimbMach(130, 35000, -999), -999.0f);
  EXPECT_EQ(perf.EconDescentCas(130, kPerfNoAltitude, 100), -999.0f);
  EXPECT_EQ(perf.EconCruiseSpeed(130, -999, 35000), -999.0f);
  EXPECT_EQ(perf.LongRangeCruiseSpeed(kPerfNoWeight, 35000), -999.0f);
  EXPECT_EQ(perf.ClimbSpeedByWeight(kPerfNoWeight), -999.0f);
  EXPECT_EQ(perf.ClimbSpeedTable(kPerfNoWeight), -999.0f);
  EXPECT_EQ(perf.WeightLinearValue(kPerfNoWeight), -999.0f);
  EXPECT_EQ(perf.InverseLookup(kPerfNoWeight, 20000), -999.0f);
  EXPECT_EQ(perf.InverseLookup(130000, kPerfNoAltitude), -999.0f);
  EXPECT_EQ(perf.MaxAltitude(0, kPerfNoWeight, 35000, 100), -10000);
  EXPECT_EQ(perf.MaxAltitude(0, 130, kPerfNoAltitude, 100), -10000);
  EXPECT_EQ(perf.OptimumAltitude(0, 130, 35000, -999), -10000);
}

TEST_F(PerfLookups, WeightSpeedsAndTheWeightN1) {
  Start(0);  // set A: the climb-speed table
  EXPECT_FLOAT_EQ(perf.ClimbSpeedTable(125), 230);
  EXPECT_FLOAT_EQ(perf.ClimbSpeedTable(300), 300);  // limited
  EXPECT_FLOAT_EQ(perf.ClimbSpeedByWeight(100), kPerfClimbSpeedBaseA);
  EXPECT_FLOAT_EQ(perf.WeightLinearValue(1), 60);  // limited
  EXPECT_FLOAT_EQ(perf.WeightLinearValue(400), 90);
  Start(800);  // set B: weight + 100
  EXPECT_FLOAT_EQ(perf.ClimbSpeedTable(130), 230);
  EXPECT_FLOAT_EQ(perf.ClimbSpeedByWeight(100), kPerfClimbSpeedBaseB);
  Start(750);
  EXPECT_FLOAT_EQ(perf.ClimbSpeedByWeight(100), kPerfClimbSpeedBase700);
  EXPECT_FLOAT_EQ(perf.ClimbSpeedByWeight(1000), 300);
}

TEST_F(PerfLookups, TheHeaviestWeightForAnAltitude) {
  EXPECT_EQ(perf.MaxWeightForAltitude(45000), perf.MaxWeightForAltitude(41000));
  EXPECT_EQ(perf.MaxWeightForAltitude(20000), perf.MaxWeightForAltitude(31200));
  float previous = 1e9f;
  for (float alt = 31200; alt <= 41000; alt += 400) {
    const float w = perf.MaxWeightForAltitude(alt);
    EXPECT_GE(w, 90000.0f);
    EXPECT_LE(w, 180000.0f);
    EXPECT_LE(w, previous) << alt;
    previous = w;
    // The found weight reaches the altitude; 1,000 lb more does not.
    if (w > 90000.0f && w < 180000.0f) {
      EXPECT_LE(alt, perf.Table(kTableMaxAltitude, 0, w * 0.001f, 800));
      EXPECT_GT(alt, perf.Table(kTableMaxAltitude, 0, w * 0.001f + 1, 800));
    }
  }
  // Warmer air: a lower ceiling, so less weight for the same altitude.
  const float standardDay = perf.MaxWeightForAltitude(37000);
  perf.in.isaDeviationEntry = 20;
  EXPECT_LT(perf.MaxWeightForAltitude(37000), standardDay);
}

TEST_F(PerfLookups, MaximumAndOptimumAltitudesByPhase) {
  // Climb phase: the table maximum altitude, and 37,000 ft less 100 ft per
  // degree beyond ISA + 10.
  perf.in.climbPhaseByte = 2;
  EXPECT_EQ(perf.MaxAltitude(20, 170, 35000, 100), 33500);  // 800's sheet: 32,900 + 600
  EXPECT_EQ(perf.MaxAltitude(-99999, 100, 35000, 100), 41000);
  EXPECT_EQ(perf.OptimumAltitude(20, 130, 35000, 100), 36000);
  EXPECT_EQ(perf.OptimumAltitude(0, 130, 35000, 100), 37000);
  // Cruise without a selected speed: no Mach, no altitude.
  perf.in.climbPhaseByte = 0;
  EXPECT_EQ(perf.MaxAltitude(0, 130, 35000, 100), -10000);
  EXPECT_EQ(perf.OptimumAltitude(0, 130, 35000, 100), -10000);
  perf.in.selectedMach = 0.78f;
  const int32_t byMach = perf.MaxAltitude(0, 130, 35000, 100);
  EXPECT_EQ(byMach, PerfRoundAltitude(perf.Table(kTableMaxAltMach, 0.78f, 130, 800)));
  perf.in.selectedMach = 0.95f;  // limited to 0.8
  EXPECT_EQ(perf.MaxAltitude(0, 130, 35000, 100),
            PerfRoundAltitude(perf.Table(kTableMaxAltMach, 0.8f, 130, 800)));
  perf.in.selectedMach = kPerfNoSpeed;
  perf.in.selectedCas = 280;  // a selected CAS counts at the altitude
  EXPECT_EQ(perf.OptimumAltitude(0, 130, 35000, 100),
            std::min(37000,
                     PerfRoundAltitude(perf.Table(kTableOptAltMach, AVMcasToMach(280, 35000, 0), 130, 800))));
  // Cruise phase 2, or no cruise altitude: by cost index.
  perf.in.cruisePhaseByte = 2;
  EXPECT_EQ(perf.OptimumAltitude(0, 170, 35000, 0),
            PerfRoundAltitude(perf.Table(kTableOptAltCostIndex, 0, 170, 800)));
  perf.in.cruisePhaseByte = 0;
  EXPECT_EQ(perf.OptimumAltitude(0, 170, kPerfNoAltitude, 0),
            PerfRoundAltitude(perf.Table(kTableOptAltCostIndex, 0, 170, 800)));
}

TEST_F(PerfLookups, EachVariantBinReadsItsOwnMachAltitudeSheet) {
  int32_t maximum[3], optimum[3];
  const int airframes[3] = {0, 700, 800};
  for (int i = 0; i < 3; ++i) {
    Start(airframes[i]);
    perf.in.selectedMach = 0.7f;
    maximum[i] = perf.MaxAltitude(0, 150, 35000, 100);
    optimum[i] = perf.OptimumAltitude(0, 150, 35000, 100);
  }
  EXPECT_NE(maximum[0], maximum[1]);
  EXPECT_NE(maximum[1], maximum[2]);  // the 800 is not read on the 700's sheet
  EXPECT_NE(optimum[1], optimum[2]);
}

TEST_F(PerfLookups, TripAltitudeFromTheTripTableOrTheOptimum) {
  perf.in.costIndex = 50;
  perf.in.onGround = 1;
  perf.in.planTotalDistance = 70;  // 50 nm after the allowance
  EXPECT_EQ(perf.TripAltitude(77.175f, 33000), 13000);
  perf.in.planTotalDistance = 120;
  EXPECT_EQ(perf.TripAltitude(77.175f, 33000), 24000);
  perf.in.planTotalDistance = 2000;  // a long trip flies the optimum
  EXPECT_EQ(perf.TripAltitude(77.175f, 33000), 33000);
  EXPECT_EQ(perf.TripAltitude(77.175f, kPerfNoAltitudeInt), 37000);
  // In the air the legs still to fly count.
  perf.in.onGround = 0;
  perf.in.planLegDistance = 70;
  EXPECT_EQ(perf.TripAltitude(77.175f, 33000), 13000);
  perf.in.planLegDistance = 25;  // 5 nm: too short
  EXPECT_EQ(perf.TripAltitude(77.175f, 33000), -10000);
  perf.in.planTotalDistance = 5;
  EXPECT_EQ(perf.TripAltitude(77.175f, 33000), -10000);
  perf.in.planTotalDistance = 2000;
  perf.in.costIndex = kPerfNoCostIndex;
  EXPECT_EQ(perf.TripAltitude(77.175f, 33000), -10000);
}

TEST_F(PerfLookups, HoldingSpeedFromTheModelWeightInPounds) {
  EXPECT_FLOAT_EQ(perf.InverseLookup(130000, 20000), perf.Table(kTableHoldingSpeed, 130, 20000));
  EXPECT_GT(perf.InverseLookup(170000, 20000), perf.InverseLookup(100000, 20000));
}

}  // namespace
