// Performance functions over the built-in tables.
#include "lib/perf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "lib/air_data.h"
#include "lib/performance_data.h"
#include "lib/performance_model.h"
#include "lib_report_capture.h"

namespace {

class PerfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PerformanceModelRecord& g = PerformanceModelGlobals;
    g = PerformanceModelRecord{};
    g.liftTable = LFIinit(kLiftSource);
    g.idleTable = LFIinit(kIdleSource);
    g.altitudeTable = LFIinit(kAltitudeSource);
    g.thrustTable = LFIinit4D(kThrust800Source);
    g.correctedN1Table = LFIinit(kEngineCorrectedInverseSource);
    g.correctedFuelFlowTable = LFIinit(kEngineCorrectedSource);
    g.liftReferenceArea = 100;
    g.referenceWeight = 180000;
    g.weightFactorSlope = 0.000003;
    g.weightFactorOffset = 1.0;
  }
  void TearDown() override {
    PerformanceModelRecord& g = PerformanceModelGlobals;
    for (LFItable* t :
         {g.liftTable, g.idleTable, g.altitudeTable, g.correctedN1Table, g.correctedFuelFlowTable})
      LFIfree(t);
    LFIfree4D(g.thrustTable);
    g = PerformanceModelRecord{};
  }
};

TEST_F(PerfTest, PitchAttitudeInLevelFlightIsTheAngleOfAttack) {
  const double aoa = PERFaoaFromLift(10000, 0, 150000, AVMgroundSpeed(250, 0, 10000, 0, 0), 0, 0);
  EXPECT_GT(aoa, 0.8);
  EXPECT_LT(aoa, 12);
  EXPECT_NEAR(PERFpitchAttitude(10000, 0, 150000, 250, 0, 0), aoa, 1e-4);
  // Climbing adds the path angle and needs a little less lift.
  const double climbing = PERFpitchAttitude(10000, 0, 150000, 250, 2000, 0);
  EXPECT_GT(climbing, aoa + 2);
  EXPECT_EQ(PERFaoaFromLift(10000, 0, 150000, 0, 0, 0), 0);
  EXPECT_EQ(PERFpitchAttitude(10000, 0, 150000, 0, 2000, 0), 0);
  // Extended flaps lift more at the same angle.
  EXPECT_LT(PERFaoaFromLift(2000, 1, 150000, 160, 0, 0), PERFaoaFromLift(2000, 0, 150000, 160, 0, 0));
}

TEST_F(PerfTest, SpeedThrustAndVerticalSpeedRoundTripThroughTheThrustTable) {
  struct Case {
    double altitude, vs, thrust;
  } cases[] = {
      {0, 0, 6000}, {5000, 1500, 9000}, {15000, -1000, 5000}, {33000, 0, 5000}, {40000, 500, 6000},
  };
  for (const auto& c : cases) {
    const double cas = PERFspeedTable(c.vs, c.thrust, c.altitude, 180000, 0);
    EXPECT_GT(cas, 150) << c.altitude;
    EXPECT_LT(cas, 450) << c.altitude;
    // The speed is the table's; a climb there keeps the share of it below
    // the best-climb speed.
    const double vs = c.vs > 0 ? c.vs * PERFclimbShare(AVMcasToMach(cas, c.altitude, 0), c.altitude) : c.vs;
    EXPECT_NEAR(PERFinverseTable(cas, c.altitude, vs, 180000, 0), c.thrust, c.thrust * 0.01) << c.altitude;
    EXPECT_NEAR(PERFdragTable(c.altitude, 180000, cas, c.thrust, 1.0, 0), vs, 60) << c.altitude;
  }
  // Mach in: the same as its calibrated airspeed.
  const double mach = AVMcasToMach(280, 20000, 0);
  EXPECT_NEAR(PERFinverseTable(mach, 20000, 0, 180000, 0), PERFinverseTable(280, 20000, 0, 180000, 0), 1);
  // More thrust at the same speed climbs faster.
  EXPECT_GT(PERFdragTable(10000, 180000, 280, 9000, 1, 0), PERFdragTable(10000, 180000, 280, 7000, 1, 0));
  // Level flight at sea level: 12,400 lb/h hold Mach 0.81.
  EXPECT_NEAR(PERFinverseTable(0.81, 0, 0, 180000, 0), 12400, 124);
}

// More thrust never means less climb: over the whole flight envelope of both
// airframes, at every weight, the vertical speed the thrust table allows at a
// speed rises (or stays) as the fuel flow rises, and so does the speed it
// gives for a vertical speed, up to 500 kt.
TEST_F(PerfTest, MoreFuelFlowNeverClimbsLessAnywhereInTheEnvelope) {
  PerformanceModelRecord& g = PerformanceModelGlobals;
  LFItable4D* const variants[] = {g.thrustTable, LFIinit4D(kThrust700Source)};
  ASSERT_NE(variants[1], nullptr);
  for (LFItable4D* table : variants) {
    g.thrustTable = table;
    int failures = 0;
    for (double altitude = 0; altitude <= 42000 && failures < 5; altitude += 1000) {
      for (double weight : {80000.0, 180000.0, 250000.0}) {
        for (double cas = 120; cas <= 360; cas += 20) {
          double previous = -1e9;
          for (double flow = 0; flow <= 30000; flow += 250) {
            const double vs = PERFdragTable(altitude, weight, cas, flow, 1.0, 0);
            if (!(vs >= previous - 0.5) && failures++ < 5)
              ADD_FAILURE() << "climb falls from " << previous << " to " << vs << " ft/min at " << flow
                            << " lb/h, " << cas << " kt, " << altitude << " ft, " << weight << " lb";
            previous = vs;
          }
        }
        for (double vs = -6000; vs <= 6000; vs += 1000) {
          double previous = -1e9;
          // Up to where the speeds leave any flight (the subsonic relations end).
          for (double flow = 0; flow <= 30000 && previous < 500; flow += 250) {
            const double cas = PERFspeedTable(vs, flow, altitude, weight, 0);
            if (!(cas >= previous - 0.01) && failures++ < 5)
              ADD_FAILURE() << "speed falls from " << previous << " to " << cas << " kt at " << flow
                            << " lb/h, " << vs << " ft/min, " << altitude << " ft, " << weight << " lb";
            previous = cas;
          }
        }
      }
    }
  }
  g.thrustTable = variants[0];
  LFIfree4D(variants[1]);
}

TEST_F(PerfTest, WeightFactorScalesTheThrustAxisWithinItsLimits) {
  struct Case {
    double weight, factor;
  } cases[] = {{180000, 1.0}, {200000, 1.06}, {-1e6, 0.5}, {1e7, 1.5}};
  for (const auto& c : cases) EXPECT_NEAR(PERFweightFactor(c.weight), c.factor, 1e-9) << c.weight;
  const double base = PERFinverseTable(280, 10000, 0, 180000, 0);
  EXPECT_NEAR(PERFinverseTable(280, 10000, 0, -1e6, 0), base * 0.5, 1e-3);
  EXPECT_NEAR(PERFinverseTable(280, 10000, 0, 1e7, 0), base * 1.5, 1e-3);
  EXPECT_NEAR(PERFspeedTable(0, base * 1.5, 10000, 1e7, 0), 280, 0.5);
}

TEST_F(PerfTest, VerticalSpeedIsLimitedEitherSide) {
  // A table whose vertical speeds run far past the limits.
  const float steep[] = {1, 0, 2, -500000, 2, 0, 0.9f, 1000, 0.1f, 500000, 2, 0, 0.1f, 1000, 0.9f};
  LFItable4D* table = LFIinit4D(steep);
  ASSERT_NE(table, nullptr);
  LFItable4D* saved = PerformanceModelGlobals.thrustTable;
  PerformanceModelGlobals.thrustTable = table;
  EXPECT_EQ(PERFdragTable(0, 180000, 0.15, 500, 1, 0), 10000);
  EXPECT_EQ(PERFdragTable(0, 180000, 0.85, 500, 1, 0), -10000);
  PerformanceModelGlobals.thrustTable = saved;
  LFIfree4D(table);
}

TEST_F(PerfTest, SpeedMultiplierActsOnTheCalibratedAirspeed) {
  const double mach = AVMcasToMach(300, 5000, 0);
  EXPECT_NEAR(PERFdragTable(5000, 180000, mach, 12000, 1.1, 0), PERFdragTable(5000, 180000, 330, 12000, 1, 0),
              1);
  // Below the best-climb speed the climb's share is the airspeed's own.
  const double share =
      PERFclimbShare(AVMcasToMach(200, 5000, 0), 5000) / PERFclimbShare(AVMcasToMach(220, 5000, 0), 5000);
  EXPECT_NEAR(PERFdragTable(5000, 180000, 200, 12000, 1.1, 0),
              PERFdragTable(5000, 180000, 220, 12000, 1, 0) * share, 1);
}

// Below the best-climb speed a thrust climbs less the slower it flies, as
// the drag polar the tables come from says: at the take-off thrust the
// climb at V2 + 20 is well short of the one at the best-climb speed, and
// the thrust and climb lookups agree with each other there.
TEST_F(PerfTest, TheClimbFallsBelowTheBestClimbSpeed) {
  const double takeoffFlow = 15400;
  const double atV2 = PERFdragTable(1400, 180000, 150, takeoffFlow, 1, 0);
  const double atV2Plus20 = PERFdragTable(1400, 180000, 170, takeoffFlow, 1, 0);
  const double atBest = PERFdragTable(1400, 180000, 290, takeoffFlow, 1, 0);
  EXPECT_LT(atV2, atV2Plus20);
  EXPECT_GT(atV2Plus20, 2500);
  EXPECT_LT(atV2Plus20, 4500);
  EXPECT_GT(atBest, atV2Plus20 * 1.4);
  EXPECT_NEAR(PERFinverseTable(170, 1400, atV2Plus20, 180000, 0), takeoffFlow, takeoffFlow * 0.01);
  // The share: whole from the best-climb speed up, never below the least.
  EXPECT_EQ(PERFclimbShare(0.6, 0), 1.0);
  EXPECT_EQ(PERFclimbShare(0.05, 0), kPerfLeastClimbShare);
  EXPECT_LT(PERFclimbShare(0.3, 0), PERFclimbShare(0.4, 0));
}

TEST_F(PerfTest, RatioIsTheExcessGradientInKnotsPerSecond) {
  const double vs = PERFdragTable(10000, 180000, 250, 8000, 1, 0);
  EXPECT_NEAR(PERFratio(vs, 8000, 10000, 180000, 250, 1), 0, 1e-9);
  // 1000 ft/min in excess at 250 kt: g x (1000/60) / (250 x 1.688) kt/s.
  EXPECT_NEAR(PERFratio(vs - 1000, 8000, 10000, 180000, 250, 1), 19.06 * (1000.0 / 60) / (250 * 1.6878),
              0.01);
  EXPECT_EQ(PERFratio(0, 8000, 10000, 180000, 0, 1), 0);
  EXPECT_EQ(PERFratio(0, 8000, -500, 180000, 250, 1), PERFratio(0, 8000, 0, 180000, 250, 1));
}

TEST_F(PerfTest, IdleN1ByAltitudeOrCorrectedByMach) {
  EXPECT_FLOAT_EQ(PERFidleN1(10000, 250, 0), 29.6f);
  LFItable* standard = PerformanceModelGlobals.idleTable;
  PerformanceModelGlobals.idleTable = LFIinit(kIdleCorrectedSource);
  PerformanceModelGlobals.correctedIdle = 1;
  // At sea level and rest the correction is 1.
  EXPECT_NEAR(PERFidleN1(0, 0, 0), 24.7, 1e-4);
  const double mach = 0.6;
  double thetaT = (15 - 0.0019812 * 17500 + 273.15) * (1 + 0.2 * mach * mach) / 288.15;
  EXPECT_NEAR(PERFidleN1(17500, mach, 0), 38.3 * std::sqrt(thetaT), 1e-3);
  LFIfree(PerformanceModelGlobals.idleTable);
  PerformanceModelGlobals.idleTable = standard;
}

TEST_F(PerfTest, FuelFlowAndN1RoundTrip) {
  for (double alt : {0.0, 15000.0, 37000.0}) {
    for (double n1 : {40.0, 70.0, 95.0}) {
      const double mach = alt > 0 ? 0.78 : 0.2;
      double ff = 0, back = 0;
      PERFfuelFlow(&ff, &n1, nullptr, nullptr, mach, alt, 0);
      EXPECT_GT(ff, 0);
      PERFfuelFlow(nullptr, nullptr, &back, &ff, mach, alt, 0);
      // The two tables blend between Mach curves along different axes.
      EXPECT_NEAR(back, n1, 0.05) << alt << " " << n1;
    }
  }
  double ff = 0, n1 = 60;
  PERFfuelFlow(&ff, &n1, nullptr, nullptr, 0, 0, 0);
  EXPECT_NEAR(ff, LFIgety(PerformanceModelGlobals.correctedFuelFlowTable, 60, 0), 0.01);
  PERFfuelFlow(nullptr, nullptr, nullptr, nullptr, 0, 0, 0);  // nothing asked, nothing done
  EXPECT_DOUBLE_EQ(PERFcorrectedToActual(50, 0, 0, 0), 50);
}

TEST_F(PerfTest, UnfilledTableSlotIsReportedAndReadsZero) {
  LibReportCapture capture;
  EXPECT_EQ(PERFtableFactor(10000, 0.7, 0), 0);
  LFItable4D* saved = std::exchange(PerformanceModelGlobals.thrustTable, nullptr);
  EXPECT_EQ(PERFinverseTable(250, 10000, 0, 180000, 0), 0);
  PerformanceModelGlobals.thrustTable = saved;
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"LFIgety Called with a NULL pointer",
                                                       "LFI4Dgety Called with a NULL pointer"}));
}

TEST_F(PerfTest, AltitudeFunctions) {
  EXPECT_FLOAT_EQ(PERFaltitudeValue(12000), 104);
  EXPECT_NEAR(PERFpressureAltitude(1000, 29.92126), 1000, 1e-6);
  EXPECT_NEAR(PERFindicatedAltitude(PERFpressureAltitude(1000, 29.42), 29.42), 1000, 1e-6);
  // One inch of mercury is about 900-1000 ft near sea level.
  EXPECT_NEAR(PERFpressureAltitude(0, 28.92), 937, 5);
  EXPECT_EQ(PERFaltitudeFromRatio(1000, 1, 0), -10000);
  EXPECT_EQ(PERFaltitudeFromRatio(1000, 0, 1), -10000);
  EXPECT_NEAR(PERFaltitudeFromRatio(1000, 1, 1), 1000, 1e-9);
  EXPECT_EQ(PERFdensityAltitude(5000, 5.094), 5000);
  // 15 degrees warmer at 5000 ft: about 120 ft of density altitude a degree.
  EXPECT_NEAR(PERFdensityAltitude(5000, 5.094 + 15), 6750, 60);
  EXPECT_NEAR(PERFdensityAltitude(0, 15.5), 0 + 60, 15);
}

}  // namespace
