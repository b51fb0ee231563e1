// The leg calculations over the aircraft's tables: the units of altitude
// and speed changes, level segments and fuel, the Mach/CAS boundary, and
// points along a built leg.
#include <cmath>

#include "fms/guidance/cfmlegcalc.h"
#include "fms/guidance/legcalc_constants.h"
#include "lib/air_data.h"
#include "lib/great_circle.h"
#include "path_fixture.h"
#include "perf_model_fixture.h"

namespace {

class LegCalcTest : public PathTest {
 protected:
  void SetUp() override {
    PathTest::SetUp();
    calc.Bind(mgr.get());
  }
  PerfModelTables tables;
  CFMLEGCALC calc;
};

TEST_F(LegCalcTest, AnAltitudeChangeTakesMinutesAndMilesNotHours) {
  // A 2000 ft idle descent at 280 kt near 11000 ft and a 2000 ft climb at
  // climb thrust: times in seconds, distances in NM at the ground speed.
  float time = 0, rate = 0;
  const float distance = calc.AltitudeChange(12000, 10000, 280, 140000, &time, &rate, 0, 0, -10000);
  ASSERT_LT(rate, 0) << "idle descends";
  EXPECT_NEAR(time, 2000.0f / std::fabs(rate) * 60.0f, 0.01f);
  EXPECT_GT(time, 20);
  EXPECT_LT(time, 600);
  const float tas = AVMgroundSpeed(AVMcasToMach(280, 11000, 0), 0, 11000, 0, 0);
  EXPECT_GT(distance / time * 3600, tas * 0.97f) << "ground speed in kt";
  EXPECT_LE(distance / time * 3600, tas + 0.01f);
  // Upwards the time and distance come out negative.
  float upTime = 0;
  const float up = calc.AltitudeChange(10000, 12000, 280, 140000, &upTime, nullptr, 0, 0, -10000);
  EXPECT_NEAR(up, -distance, 1e-3f);
  EXPECT_NEAR(upTime, -time, 1e-3f);
  // A headwind shortens the distance by wind x time.
  const float windy = calc.AltitudeChange(12000, 10000, 280, 140000, nullptr, nullptr, 0, 40, -10000);
  EXPECT_NEAR(windy, distance - 40 * time / 3600, 0.01f);
}

TEST_F(LegCalcTest, LevelSegmentsAndFuelUseSecondsAndPoundsPerHour) {
  float fuel = 0;
  // 250 kt at 10000 ft is about 290 kt true: 100 NM in about 20 minutes.
  const float time = calc.SegmentTimeFuel(250, 10000, 140000, 100, &fuel, 0);
  const float tas = AVMgroundSpeed(AVMcasToMach(250, 10000, 0), 0, 10000, 0, 0);
  EXPECT_NEAR(time, 100 / tas * 3600, 0.5f);
  EXPECT_GT(fuel, 500);
  EXPECT_LT(fuel, 5000);
  // A ground speed under 180 kt counts as 180 kt: a 150 kt tailwind case
  // and an airspeed of exactly 2.0, which is a CAS (not Mach 2).
  EXPECT_NEAR(calc.SegmentTimeFuelWind(250, 10000, 140000, 30, nullptr, 0, tas - 150), 600.0f, 0.5f);
  EXPECT_NEAR(calc.SegmentTimeFuel(2.0f, 0, 140000, 10, nullptr, 0), 200.0f, 0.5f);
  // Fuel over a time is the hourly flow times the hours, for all engines.
  const double flow = calc.EngineFuelFlow(20000, 60, 0.6, 0);
  ASSERT_GT(flow, 100);
  EXPECT_NEAR(calc.SegmentFuel(19000, 21000, 60, 90, 0.6f, 0), flow * 90 / 3600 * 2, flow * 1e-4);
}

TEST_F(LegCalcTest, SpeedChangesAreSecondsOfDeceleration) {
  float altitudeChange = 0, time = 0, rate = 0;
  const float distance = calc.SpeedChange(300, 250, 10000, 140000, &altitudeChange, &time, &rate, 0, 0);
  EXPECT_GT(time, 10);
  EXPECT_LT(time, 300);
  EXPECT_GT(distance, 0.5f);
  EXPECT_LT(distance, 30);
  EXPECT_NEAR(altitudeChange, std::fabs(rate) / 60 * time, 0.1f);
  // The same change given as Mach numbers at altitude is read as the same
  // airspeeds: the acceleration is taken at a CAS, not at 0.8 kt.
  const float casA = 280, casB = 250;
  const float machA = AVMcasToMach(casA, 30000, 0), machB = AVMcasToMach(casB, 30000, 0);
  float machTime = 0, casTime = 0;
  calc.SpeedChange(machA, machB, 30000, 140000, nullptr, &machTime, nullptr, 0, 0);
  calc.SpeedChange(casA, casB, 30000, 140000, nullptr, &casTime, nullptr, 0, 0);
  EXPECT_NEAR(machTime, casTime, casTime * 0.02f);
  EXPECT_LT(machTime, 600);
  // Equal speeds: no time beyond the settling allowance.
  calc.SpeedChange(250, 250, 10000, 140000, nullptr, &time, nullptr, 0, 0);
  EXPECT_NEAR(time, kLegCalcSpeedChangeAllowance, 1e-3);
}

TEST_F(LegCalcTest, WithoutTablesNothingDividesByZero) {
  const PerformanceModelRecord kept = PerformanceModelGlobals;
  PerformanceModelGlobals = PerformanceModelRecord{};
  float time = -5, rate = -5, change = -5;
  EXPECT_EQ(calc.SpeedChange(300, 250, 10000, 140000, &change, &time, &rate, 0, 0), 0.0f);
  EXPECT_EQ(time, 0.0f);
  EXPECT_EQ(change, 0.0f);
  EXPECT_EQ(calc.AltitudeChange(12000, 10000, 280, 140000, &time, &rate, 0, 0, -10000), 0.0f);
  EXPECT_EQ(time, 0.0f);
  PerformanceModelGlobals = kept;
}

TEST_F(LegCalcTest, PointsAlongAStraightLegLieOnItsPath) {
  FlightPlan* p = Plan(1);
  const NdbRecord* a = At("XA", 46.0f, 7.0f);
  const NdbRecord* b = AtFrom("XB", a, 90.0f, 40.0f);
  const NdbRecord* c = AtFrom("XC", b, 90.0f, 40.0f);
  Head(p, a);
  Direct(p, b);
  FlightPlanLeg* leg = Direct(p, c);
  seq.BuildRoute(p);
  ASSERT_NEAR(leg->distance, 40.0f, 0.5f);
  float lat = 0, lon = 0;
  struct Case {
    float d;
    uint8_t result;
    float fromC;  // NM from XC, -1: no position
  } cases[] = {
      {0.0f, 1, 0.0f},
      {10.0f, 1, 10.0f},
      {30.0f, 1, 30.0f},
      {leg->distance, 1, leg->distance},  // at the start: the start point, not an empty success
      {leg->distance + 0.5f, 0, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.d);
    EXPECT_EQ(calc.PointOnLeg(leg, k.d, &lat, &lon), k.result);
    if (k.fromC < 0) {
      EXPECT_EQ(lat, -999.0f);
      EXPECT_EQ(lon, -999.0f);
    } else {
      EXPECT_NEAR(AVMgcDistance(lat, lon, c->latitude, c->longitude), k.fromC, 0.2f);
    }
  }
  EXPECT_EQ(calc.PointOnLeg(nullptr, 1, &lat, &lon), 0);
  EXPECT_EQ(calc.PointOnLeg(mgr->FindEndLeg(p), 0, &lat, &lon), 0);
}

}  // namespace
