// The per-frame performance update.
#include <gtest/gtest.h>

#include <cmath>

#include "perf_fixture.h"

namespace {

using PerfUpdate = PerfTest;

// Runs the performance update frame by frame: each test sets up a take-off, overwrites entries in
// perf.in, steps Frames and reads the results from perf and perf.out. State carries over between
// frames, so the number and order of the Frames calls matter: manoeuvre speeds, the crossing flag,
// the minimum-speed latch and the descent Mach all draw on an earlier frame. A missing speed, Mach
// number or trim reads -999, a missing altitude -10000. Where an expected value comes from perf's
// own table functions, the test checks which arguments the update uses, not the table's contents.
TEST_F(PerfUpdate, WithoutAGrossWeightTheSpeedsAreAbsentButTheFixedOnesStay) {
  EnterTakeoff();
  perf.in.grossWeight = kPerfNoWeight;
  // The second frame matters because the manoeuvre speeds read the flap-40 speed of the frame
  // before; by then that speed is already absent.
  Frames(2);
  for (int32_t v : {perf.vref15, perf.vref30, perf.vref40, perf.takeoffV1, perf.takeoffVr, perf.takeoffV2,
                    perf.econClimbCas, perf.econCruiseCas, perf.lrcCas, perf.econDescentCas,
                    perf.weightSpeedA, perf.weightSpeedB, perf.fixedClimbCas, perf.fixedCruiseCasC})
    EXPECT_EQ(v, -999);
  for (float v : {perf.econClimbMach, perf.econCruiseMach, perf.lrcMach, perf.fixedCruiseMach,
                  perf.climbMachA, perf.climbMachB, perf.minSpeedBase, perf.out.takeoffTrim})
    EXPECT_EQ(v, -999.0f);
  for (int32_t v : {perf.fixedAltitude, perf.fixedAltitudeCopy, perf.maxAltitude, perf.optimumAltitude,
                    perf.tripAltitude})
    EXPECT_EQ(v, -10000);
  // Index 5 is left out because the update never writes that element, as the marker in the next
  // test shows.
  for (int i : {0, 1, 2, 3, 4, 6, 7}) EXPECT_EQ(perf.flapManeuverSpeed[i], -999) << i;
  // These two are constants that need no weight, unlike fixedCruiseCasC, which is -999 here and
  // 290 once a weight is entered.
  EXPECT_EQ(perf.fixedCruiseCasA, 275);
  EXPECT_EQ(perf.fixedCruiseCasB, 290);
}

TEST_F(PerfUpdate, WithAGrossWeightTheFixedAndReferenceSpeeds) {
  EnterTakeoff(130.0f);
  Frames();
  EXPECT_EQ(perf.fixedCruiseCasC, 290);
  EXPECT_EQ(perf.fixedClimbCas, 210);
  EXPECT_FLOAT_EQ(perf.fixedCruiseMach, 0.67f);
  EXPECT_EQ(perf.fixedAltitude, 27100);
  EXPECT_EQ(perf.fixedAltitudeCopy, 27100);
  EXPECT_FLOAT_EQ(perf.climbMachA, 0.72f);
  EXPECT_FLOAT_EQ(perf.climbMachB, 0.74f);
  EXPECT_EQ(perf.vref40, 134);
  // The manoeuvre speeds follow the flap-40 speed of the frame before.
  EXPECT_EQ(perf.flapManeuverSpeed[7], -999);
  // A marker value: finding it unchanged after the next frame proves that the update leaves this
  // element alone.
  perf.flapManeuverSpeed[5] = 12345;
  Frames();
  // Offsets from the flap-40 speed of 134: 134 + 50 = 184, then +40, +30, +30, +20, the untouched
  // marker, +10 and +70.
  const int32_t expected[8] = {184, 174, 164, 164, 154, 12345, 144, 204};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(perf.flapManeuverSpeed[i], expected[i]) << i;
  // The weight entry of 130 counts in thousands, so the lookup is given 130000.
  EXPECT_EQ(perf.holdingSpeed, perf.InverseLookup(130000.0f, 0.0f));
  EXPECT_FLOAT_EQ(perf.out.bankLimitDefault, 25.0f);
}

TEST_F(PerfUpdate, TheEconClimbSpeedStaysBelowTheLimitSpeed) {
  EnterTakeoff(179.0f);
  perf.in.costIndex = 500;  // the table's 335 kt
  perf.in.maxOperatingSpeed = kPerfNoSpeed;
  Frames();
  EXPECT_EQ(perf.limitCas, 340);
  EXPECT_EQ(perf.econClimbCas, 335);
  // The econ climb speed is held 5 kt under the limit: 300.4 becomes a limit of 300, so the
  // table's 335 drops to 295. With the limit at 340, 335 just fits.
  perf.in.maxOperatingSpeed = 300.4f;
  Frames();
  EXPECT_EQ(perf.limitCas, 300);
  EXPECT_EQ(perf.econClimbCas, 295);
  // An entry above 340 does not raise the limit; 340 also stands in when there is no entry.
  perf.in.maxOperatingSpeed = 380.0f;
  Frames();
  EXPECT_EQ(perf.limitCas, 340);
}

TEST_F(PerfUpdate, TheCruiseSpeedsSplitIntoAirspeedsAndMachNumbers) {
  EnterTakeoff();
  // High up the speeds come out as Mach numbers and the airspeed fields go absent; at 9000 it is
  // the other way round.
  perf.in.cruiseAltitude = 37000;
  Frames();
  EXPECT_EQ(perf.econCruiseCas, -999);
  EXPECT_GT(perf.econCruiseMach, 0.6f);
  EXPECT_EQ(perf.lrcCas, -999);
  EXPECT_GT(perf.lrcMach, 0.6f);
  EXPECT_FLOAT_EQ(perf.econDescentMach, perf.EconDescentMach(130, 37000, 100));
  const float descentMach = perf.econDescentMach;
  perf.in.cruiseAltitude = 9000;
  Frames();
  EXPECT_GE(perf.econCruiseCas, 210);
  EXPECT_EQ(perf.econCruiseMach, -999.0f);
  EXPECT_GE(perf.lrcCas, 210);
  EXPECT_EQ(perf.econDescentMach, descentMach);  // kept while the cruise speed is a CAS
  perf.in.cruiseAltitudeSaved = 31000;           // the descent starts from the saved level
  Frames();
  EXPECT_EQ(perf.econDescentCas, static_cast<int32_t>(perf.EconDescentCas(130, 31000, 100)));
}

// The take-off speeds with a wind of the given speed straight down the
// runway (negative: a tailwind).
struct WindCase {
  float wind, sameAs;
};

TEST_F(PerfUpdate, TheTakeoffWindCountsUpTo40HeadAnd15Tail) {
  EnterTakeoff(150.0f, 5);
  perf.in.runwayHeading = 90;
  auto v1With = [this](float wind) {
    // The wind speed is a magnitude, so the sign goes into the direction: 90 blows against a
    // take-off on heading 90, 270 from behind.
    perf.in.windDirection = wind >= 0 ? 90.0f : 270.0f;
    perf.in.windSpeed = std::fabs(wind);
    Frames();
    return perf.takeoffV1;
  };
  const WindCase cases[] = {{60, 40}, {40.5f, 40}, {-30, -15}, {-15.5f, -15}};
  for (const WindCase& c : cases) EXPECT_EQ(v1With(c.wind), v1With(c.sameAs)) << c.wind;
  // Without this check, an update that ignored the wind would pass the comparisons above.
  EXPECT_NE(v1With(10), v1With(-10));
  perf.in.windSpeed = kPerfNoCourse;  // no wind entry: still air
  Frames();
  EXPECT_EQ(perf.takeoffV1, v1With(0));
}

TEST_F(PerfUpdate, V1NeverAboveVr) {
  EnterTakeoff();
  perf.in.runwayHeading = 0;
  perf.in.windDirection = 0;
  perf.in.windSpeed = 40;
  perf.in.runwaySlope = 2;  // uphill and headwind raise V1 most
  for (float w : {88.0f, 120.0f, 150.0f, 185.0f}) {
    for (int flap : {1, 5, 10, 15, 25}) {
      for (int oat : {-60, 15, 60}) {
        for (uint8_t derate : {0, 1, 2, 7}) {
          perf.in.grossWeight = w;
          perf.in.takeoffFlap = flap;
          perf.in.takeoffOat = oat;
          perf.in.vspeedDerate = derate;
          perf.in.aircraftAltitude = 8000;
          Frames();
          EXPECT_LE(perf.takeoffV1, perf.takeoffVr) << w << " " << flap << " " << oat;
          // Two absent speeds of -999 would satisfy V1 <= Vr, so this bound makes sure that real
          // speeds were computed.
          EXPECT_GT(perf.takeoffV1, 80);
          EXPECT_GE(perf.takeoffV2, perf.takeoffVr);
        }
      }
    }
  }
  perf.in.takeoffFlap = kPerfNoFlap;
  Frames();
  EXPECT_EQ(perf.takeoffV1, -999);
  EXPECT_EQ(perf.takeoffVr, -999);
  EXPECT_EQ(perf.takeoffV2, -999);
}

TEST_F(PerfUpdate, TheRunwaySlopeByItsSense) {
  EnterTakeoff(150.0f);
  perf.in.runwaySlope = 2;
  auto v1With = [this](uint8_t sense) {
    perf.in.runwaySlopeSense = sense;
    Frames();
    return perf.takeoffV1;
  };
  const int32_t up = v1With(0), down = v1With(1), none = v1With(2);
  // With no slope entered, sense 0 must give the same V1 as sense 2, which ignores the slope of 2
  // still entered above.
  perf.in.runwaySlope = kPerfNoCourse;
  EXPECT_EQ(v1With(0), none);
  EXPECT_GT(up, none);
  EXPECT_LT(down, none);
}

TEST_F(PerfUpdate, TheCrossingFlagIsSetForOneFrameOnTheWayUp) {
  struct Height {
    float agl;
    uint8_t crossed;
  };
  perf.in.thrustReductionEnabled = 1;
  perf.in.thrustReductionHeight = 1000;
  // The flag needs the last height at or below 1000 and this one above it: 1000 to 1100 sets it,
  // 1100 to 1500 does not. Dropping to 800 arms it again, so 1001 sets it once more.
  const Height climbAndBack[] = {{0, 0},   {500, 0},  {1000, 0}, {1100, 1}, {1500, 0},
                                 {900, 0}, {1000, 0}, {800, 0},  {1001, 1}, {1200, 0}};
  for (const Height& h : climbAndBack) {
    perf.in.heightAboveGround = h.agl;
    Frames();
    EXPECT_EQ(perf.out.reductionCrossed, h.crossed) << h.agl;
  }
  // The acceleration height counts alike; a reduction height without its
  // entry flag does not.
  perf.in.thrustReductionEnabled = 0;
  perf.in.accelerationHeight = 3000;
  const Height accel[] = {{2500, 0}, {3500, 1}, {3600, 0}};
  for (const Height& h : accel) {
    perf.in.heightAboveGround = h.agl;
    Frames();
    EXPECT_EQ(perf.out.reductionCrossed, h.crossed) << h.agl;
  }
  // With this height gone too, only the disabled reduction height of 1000 lies between 0 and 1500,
  // so the climb must not set the flag.
  perf.in.accelerationHeight = kPerfNoAltitude;
  perf.in.heightAboveGround = 0;
  Frames();
  perf.in.heightAboveGround = 1500;
  Frames();
  EXPECT_EQ(perf.out.reductionCrossed, 0);
}

TEST_F(PerfUpdate, MinimumSpeedsArePublishedOnceTheFlapsLeaveTheTakeoffSetting) {
  EnterTakeoff(130.0f);
  perf.in.flapDetent = 5;
  perf.in.flapValueB = 5;
  perf.in.flapValueBLow = 0;
  Frames();
  EXPECT_EQ(perf.minSpeedLatch, 1);
  EXPECT_EQ(perf.out.minSpeedA, -999.0f);
  EXPECT_EQ(perf.out.minSpeedB, -999.0f);
  EXPECT_FLOAT_EQ(perf.minSpeedBase, perf.Table(kTableMinSpeed, 5, 130, 0));
  EXPECT_FLOAT_EQ(perf.minSpeedScaled, perf.minSpeedBase * kPerfMinSpeedScale);

  perf.in.onGround = 0;
  perf.in.heightAboveGroundCopy = 60;  // still low: the latch holds
  Frames();
  EXPECT_EQ(perf.minSpeedLatch, 1);
  // The test brackets the opening height between 60 and 150 without fixing it. The frame that
  // opens the latch stores flap 5, and the outputs are checked one frame later.
  perf.in.heightAboveGroundCopy = 150;  // opens, keeping the take-off flap
  Frames();
  EXPECT_EQ(perf.minSpeedLatch, 0);
  EXPECT_EQ(perf.minSpeedLatchValue, 5);
  Frames();
  EXPECT_EQ(perf.out.minSpeedA, -999.0f);  // still the take-off flap
  EXPECT_FLOAT_EQ(perf.out.minSpeedB, perf.minSpeedScaled);
  // Leaving the stored flap 5 is what releases minSpeedA; minSpeedB was already out with the latch
  // open.
  perf.in.flapDetent = 1;
  perf.in.flapValueB = 1;
  Frames();
  EXPECT_FLOAT_EQ(perf.out.minSpeedA, perf.Table(kTableMinSpeed, 1, 130, 0) * kPerfMinSpeedAirborneScale);
  perf.in.flapDetent = 0;  // flaps up: none
  Frames();
  EXPECT_EQ(perf.out.minSpeedA, -999.0f);
  // Landing flaps read the landing range with the gear down.
  perf.in.flapDetent = 30;
  perf.in.flapValueB = 30;
  perf.in.landingRange = 1;
  Frames();
  EXPECT_FLOAT_EQ(perf.minSpeedBase, perf.Table(kTableMinSpeed, 30, 130, 1));
  // heightAboveGroundCopy is still 150, so being on the ground is enough to close the latch.
  perf.in.onGround = 1;  // landed: the latch closes
  Frames();
  EXPECT_EQ(perf.minSpeedLatch, 1);
  EXPECT_EQ(perf.out.minSpeedA, -999.0f);
}

TEST_F(PerfUpdate, TheTakeoffTrimReadsTheNearerFlapSheet) {
  EnterTakeoff(140.0f);
  perf.in.takeoffCg = 18;
  auto trimAt = [this](int flap) {
    perf.in.takeoffFlap = flap;
    Frames();
    return perf.out.takeoffTrim;
  };
  const float flap5 = trimAt(5), flap15 = trimAt(15);
  EXPECT_FLOAT_EQ(flap5, perf.Table(kTableTakeoffTrim, 18, 140, 5));
  EXPECT_LT(flap15, flap5);
  // Flap settings beyond the sheets use the end sheet: 1 reads as 5 and 25 as 15. Halfway between,
  // 10 gives the mean of both.
  EXPECT_FLOAT_EQ(trimAt(1), flap5);
  EXPECT_FLOAT_EQ(trimAt(25), flap15);  // not the flap-10 value between the sheets
  EXPECT_FLOAT_EQ(trimAt(10), (flap5 + flap15) / 2);
  perf.in.takeoffCg = kPerfNoCourse;
  EXPECT_EQ(trimAt(5), -999.0f);
}

TEST_F(PerfUpdate, EntriesFarOutsideTheTablesGiveNumbersNotFaults) {
  EnterTakeoff(1.0e9f);
  // This still fits a signed 32-bit integer, but doubling it would not.
  perf.in.costIndex = 2000000000;
  perf.in.cruiseAltitude = 2000000000;
  perf.in.takeoffOat = 100000;
  perf.in.takeoffTemperature = -90000;
  perf.in.aircraftAltitude = 1.0e9f;
  perf.in.totalAirTemp = perf.in.staticAirTemp = 1.0e6f;
  perf.in.maxOperatingSpeed = 1.0e9f;
  perf.in.windSpeed = 1.0e9f;
  perf.in.windDirection = perf.in.runwayHeading = 0;
  perf.in.selectedMach = 50;
  perf.in.planTotalDistance = perf.in.planLegDistance = 1.0e9f;
  perf.in.modelGrossWeight = 1.0e12f;
  perf.in.onGround = 0;
  // Several frames, so that results of one extreme frame are also fed into the next.
  Frames(3);
  EXPECT_LE(perf.takeoffV1, perf.takeoffVr);
  EXPECT_LE(perf.limitCas, 340);
  EXPECT_LE(perf.tripAltitude, 37000);
  EXPECT_LE(perf.maxAltitude, 41000);
}

}  // namespace
