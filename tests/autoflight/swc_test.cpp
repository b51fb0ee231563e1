// The stall-warning computers: tables, the stick-shaker angle and warning,
// the speed references, the shared valid timer and snapshots.
#include <gtest/gtest.h>

#include <utility>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "autoflight/fcc_tunables.h"
#include "autoflight/swc_constants.h"
#include "build_paths.h"
#include "lib/air_data.h"
#include "lib/lfi.h"
#include "lib/perf.h"
#include "lib/performance_data.h"
#include "lib/performance_model.h"
#include "lib/physical_constants.h"
#include "sim/cslfi.h"
#include "snap/snap_transfer.h"
#include "swc_fixture.h"

namespace {

using Swc = SwcTest;

// One lookup: x is the first table input, z the second (0 in the rows that give no second input),
// and y the expected answer.
struct TableCase {
  int variant;
  int slot;
  float x, z, y;
};

TEST_F(Swc, EachTableAnswersAtItsBreakpointsBetweenThemAndBeyondBothEnds) {
  Start(600);
  // The end rows follow from the neighbouring breakpoints. Stall alpha is 14.3 at flap 0 and 23.5
  // at flap 1, so -1 extends that slope to 14.3 - 9.2 = 5.1. From 23.5 at flap 30 to 22.2 at flap
  // 40 it loses 0.13 per degree, so 50 gives 20.9.
  const TableCase cases[] = {
      {600, kSwcStallAlphaTable, 10.0f, 0, 23.0f},   // breakpoint
      {600, kSwcStallAlphaTable, 12.5f, 0, 22.95f},  // between flap 10 and 15
      {600, kSwcStallAlphaTable, -1.0f, 0, 5.1f},    // below: first segment extended
      {600, kSwcStallAlphaTable, 50.0f, 0, 20.9f},   // above: last segment extended
      {600, kSwcMachReductionTable, 0.45f, 0, 1.2f},
      {600, kSwcMachReductionTable, 1.2f, 0, 10.5f},
      {600, kSwcSpeedBrakeTable, 3.4f, 0, 0.3f},
      {600, kSwcSpeedBrakeTable, 6.7f, 0, 0.15f},
      {600, kSwcSpeedBrakeTable, 12.0f, 0, 0.0f},
      {600, kSwcMachFactorTable, 0.3f, 0, 1.48f},
      {600, kSwcMinSpeedTable, 7.5f, 0, 97.5f},
      {600, kSwcMinSpeedTable, 40.0f, 0, 90.0f},
      {600, kSwcThrustEffectTable, 1.3f, 0, 6.7f},
      {600, kSwcThrustEffectTable, 1.3f, 30, 13.6f},
      {600, kSwcThrustEffectTable, 0.76f, 40, 2.91f},
      {600, kSwcVaneTable, 9.0f, 0, 10.0f},
      {600, kSwcVaneCorrectionTable, 13.0f, 5, -1.8f},
      {600, kSwcVaneCorrectionTable, 20.0f, 0, -3.9f},
      {600, kSwcManoeuvreMarginTable, 1.0f, 0, 1.44f},
      {600, kSwcFlapLiftTable, 0.0f, 0, 0.542f},
      {600, kSwcFlapLiftTable, 34.0f, 40, 2.562f},
      {600, kSwcFlapLiftTable, 20.0f, 20, (1.637f + 2.273f) / 2},
      {600, kSwcCleanLiftTable, 10.0f, 0.35f, 0.964f},
      {600, kSwcCleanLiftTable, 10.0f, 0.66f, 1.034f},
      {600, kSwcCleanLiftTable, 30.0f, 0.80f, 1.873f},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot) + " x " + std::to_string(c.x));
    EXPECT_NEAR(swc1->Table(c.slot, c.x, c.z), c.y, 1e-4f);
  }
  // The clean lift is flat within a band and steps between bands.
  EXPECT_FLOAT_EQ(swc1->Table(kSwcCleanLiftTable, 10.0f, 0.40f),
                  swc1->Table(kSwcCleanLiftTable, 10.0f, 0.36f));
  // 0.35 and 0.36 are the two edges of a step. The value at 0.355 must lie strictly between them,
  // so the step is a short ramp and not a jump.
  const float low = swc1->Table(kSwcCleanLiftTable, 10.0f, 0.35f);
  const float high = swc1->Table(kSwcCleanLiftTable, 10.0f, 0.36f);
  const float mid = swc1->Table(kSwcCleanLiftTable, 10.0f, 0.355f);
  EXPECT_LT(low, mid);
  EXPECT_LT(mid, high);
}

TEST_F(Swc, EveryVariantAndTheDefaultHasEveryTableAndNoLookupRaisesABox) {
  // Code 0 stands for an emptied key and must give the default variant. The other codes, 123
  // included, must be kept as given. The order matters at the end: 123 runs last, so the 13.3
  // checked after the loop is read with that code.
  for (int code : {0, 300, 600, 700, 800, 900, 123}) {
    SCOPED_TRACE(code);
    swc2.reset();
    swc1.reset();
    harness.Terminate();
    // New computers for each code, so no state carries over from the previous variant. Their
    // output blocks are new objects too, which is why both slots are set again before Initialise.
    swc1 = std::make_unique<CSSWC>("CSSWC@cSSWC1", 0);
    swc2 = std::make_unique<CSSWC>("CSSWC@cSSWC2", 1);
    harness.SetSlot<kSlotCSSWC1>(&swc1->output);
    harness.SetSlot<kSlotCSSWC2>(&swc2->output);
    OptionsDat.SetValue("STALL_WARNING", "VARIANT", code ? std::to_string(code).c_str() : "");
    ASSERT_EQ(harness.Initialise(), 1);
    ASSERT_EQ(harness.RunFrames(20), 1);
    for (int slot = 1; slot <= kSwcLastTable; ++slot) EXPECT_NE(swc1->TableIn(slot), nullptr) << slot;
    EXPECT_EQ(swc1->variant, code ? code : kDefaultAirframeVariant);
    EXPECT_GT(A().shakerAlpha, 10.0f);
  }
  EXPECT_TRUE(boxes.Messages().empty());
  // Variants without data of their own take their sisters' tables.
  EXPECT_FLOAT_EQ(swc1->Table(kSwcStallAlphaTable, 0.0f), 13.3f);
}

// The shipped options name the airframe once, in PERFORMANCE: the
// stall-warning computers fly the one the flight-control computers and the
// performance tables fly, and show its flap reference speeds (800: 162 kt at
// flaps 30), not those of a default of their own.
TEST_F(Swc, TheShippedAircraftIsTheOneAirframeOfTheRestOfTheTrainer) {
  // The options are global, so the test's own are moved aside and the sample file is loaded in
  // their place. They can go back right after Start because the variant has been taken by then.
  ConfigFile saved = std::move(OptionsDat);
  OptionsDat = ConfigFile("options.dat");
  ASSERT_EQ(OptionsDat.Load(TARVEN_SAMPLE_DATA), 0);
  FccTunables fcc;
  FccReadTunables(OptionsDat, &fcc);
  Start(0);
  OptionsDat = std::move(saved);
  EXPECT_EQ(swc1->variant, fcc.airframeVariant);
  EXPECT_EQ(swc1->variant, 800);
  flp.handle = 30;
  ASSERT_EQ(Frames(100), 1);
  EXPECT_FLOAT_EQ(A().referenceSpeed, 162.0f);
}

// The expected angle is written as a sum, so each part can be traced: 1.48 is the Mach factor
// table at Mach 0.3, and the second number is the stall alpha for the flap setting.
struct ShakerCase {
  int flap;
  float speedBrake;
  float expected;  // deg at Mach 0.3, engines at idle
};

TEST_F(Swc, TheShakerAngleFollowsTheFlapSettingAndTheSpeedBrake) {
  Start(600);
  const ShakerCase cases[] = {
      {0, 0, 1.48f + 14.3f},  {1, 0, 1.48f + 23.5f},  {5, 0, 1.48f + 22.5f}, {15, 0, 1.48f + 22.9f},
      {30, 0, 1.48f + 23.5f}, {40, 0, 1.48f + 22.2f}, {0, 10, 14.3f},
  };
  // A single frame per case is enough because the angle follows the handle and the lever without
  // lag. In the last case the lever at 10 takes away the whole 1.48 and leaves the bare 14.3.
  for (const ShakerCase& c : cases) {
    SCOPED_TRACE(c.flap);
    flp.handle = c.flap;
    sbk.leverPosition = c.speedBrake;
    ASSERT_EQ(Frames(1), 1);
    EXPECT_NEAR(A().shakerAlpha, c.expected, 1e-4f);
    EXPECT_NEAR(swc2->output.shakerAlpha, c.expected, 1e-4f);
  }
}

TEST_F(Swc, TheWarningSetsAboveTheShakerAngleAndNeedsTheAirLatch) {
  Start(600);
  // 15.78 is 1.48 + 14.3. The 14.0 deg set next is below it, yet the warning sets, because the
  // comparison uses the converted vane reading of 18.25 and not the aircraft's angle of attack.
  ASSERT_NEAR(A().shakerAlpha, 15.78f, 1e-4f);
  aero.angleOfAttack = 14.0;  // the vane reads 18.25 deg
  ASSERT_EQ(Frames(2), 1);
  EXPECT_TRUE(A().stallWarning);
  aero.angleOfAttack = 10.0;  // 11.5 deg
  ASSERT_EQ(Frames(2), 1);
  EXPECT_FALSE(A().stallWarning);
  // Slowing below the air bound keeps the latch until the ground bound.
  aero.angleOfAttack = 14.0;
  // Only the first air-data computer is slowed, as the checks read the first stall-warning
  // computer.
  adc1.calibratedAirspeed = 50.0;
  ASSERT_EQ(Frames(2), 1);
  EXPECT_TRUE(A().stallWarning) << "between the ground and air bounds the latch holds";
  // The angle of attack stays at 14 from here on, so each change of the warning comes from the
  // latch alone.
  adc1.calibratedAirspeed = 30.0;
  ASSERT_EQ(Frames(2), 1);
  EXPECT_FALSE(A().stallWarning);
  adc1.calibratedAirspeed = 50.0;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_FALSE(A().stallWarning) << "the latch sets again only at the air bound";
  adc1.calibratedAirspeed = 200.0;
  ASSERT_EQ(Frames(2), 1);
  EXPECT_TRUE(A().stallWarning);
}

TEST_F(Swc, OnTheGroundTheShakerAndMinimumSpeedsShowNotComputed) {
  // The ground conditions are set before Start, so the computers never run a frame in the air and
  // the latch has had no chance to set.
  env.onGround = 1;
  env.heightAboveGround = -10.0;  // with the height offset, a zero height argument denominator
  gear.gearUp = 0;
  adc1.calibratedAirspeed = 0.0;
  Start(600);
  EXPECT_FLOAT_EQ(A().shakerSpeed, kSwcNotValid);
  EXPECT_FLOAT_EQ(A().minManeuverSpeed, kSwcNotValid);
  EXPECT_FLOAT_EQ(A().referenceSpeed, kSwcNotValid);
  EXPECT_TRUE(std::isfinite(swc1->sensedAlpha));
  // The take-off run: the latch waits for the gear lever to come up.
  adc1.calibratedAirspeed = 150.0;
  // Ground flag and gear are left as they were: a high angle at take-off speed must not give a
  // warning by itself.
  aero.angleOfAttack = 20.0;
  ASSERT_EQ(Frames(2), 1);
  EXPECT_FALSE(A().stallWarning);
}

TEST_F(Swc, MaximumSpeedTakesThePlacardAtOnceAndRisesAsTheFlapsRetract) {
  Start(600);
  float last = 0.0f;
  // The limit must rise strictly within one frame per step. The return to flap 40 afterwards has
  // to bring it down to 155 in one frame as well.
  for (int flap : {40, 30, 25, 15, 10, 5}) {
    flp.handle = flap;
    ASSERT_EQ(Frames(1), 1);
    SCOPED_TRACE(flap);
    EXPECT_GT(A().maxSpeed, last);
    last = A().maxSpeed;
  }
  flp.handle = 40;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_FLOAT_EQ(A().maxSpeed, 155.0f);
  // Flaps up with the gear down: the schedule, reached at 25 kt/s.
  flp.handle = 0;
  // At 25 kt/s a 0.1 s frame adds 2.5 kt. The way from 155 to 320 is 165 kt, or 66 frames, so the
  // 80 frames below reach the schedule with some to spare.
  gear.gearUp = 0;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_FLOAT_EQ(A().maxSpeed, 155.0f + 2.5f);
  ASSERT_EQ(Frames(80), 1);
  EXPECT_FLOAT_EQ(A().maxSpeed, 320.0f);
}

TEST_F(Swc, TheReferenceSpeedRisesAsTheFlapsRetractAndTheMinimumSpeedFallsWithWeight) {
  fmc->fmcRunning = 1;
  fmc->pageValueOut = 140.0f;
  Start(700);
  float last = 0.0f;
  for (int flap : {30, 15, 5}) {
    flp.handle = flap;
    ASSERT_EQ(Frames(20), 1);
    SCOPED_TRACE(flap);
    EXPECT_GT(A().referenceSpeed, last);
    last = A().referenceSpeed;
  }
  EXPECT_FLOAT_EQ(A().referenceSpeed, 195.0f);
  flp.handle = 0;
  ASSERT_EQ(Frames(20), 1);
  // Copied by value because A() refers to the live output block, which the next frames overwrite.
  const float heavy = A().minManeuverSpeed;
  const float heavyReference = A().fmcReferenceSpeed;
  // Weight and FMC speed drop together: one drives the minimum manoeuvre speed, the other the FMC
  // reference speed compared below.
  env.grossWeight = 110000.0;
  fmc->pageValueOut = 110.0f;
  ASSERT_EQ(Frames(20), 1);
  EXPECT_GT(heavy, 0.0f);
  EXPECT_LT(A().minManeuverSpeed, heavy);
  EXPECT_LT(A().fmcReferenceSpeed, heavyReference);
}

// At a cruise level the aircraft's angle of attack comes from its own lift
// relation: as it speeds up, the stick-shaker speed stays where it is and
// the minimum manoeuvre speed stays below the airspeed.
TEST_F(Swc, AtACruiseLevelTheShakerSpeedStaysPutAsTheAircraftSpeedsUp) {
  // The lift relation lives in a global record shared with other tests, so it is saved whole here
  // and put back at the end.
  PerformanceModelRecord& g = PerformanceModelGlobals;
  const PerformanceModelRecord saved = g;
  g.liftTable = LFIinit(kLiftSource);
  g.liftReferenceArea = 100.0;
  fmc->fmcRunning = 1;
  fmc->pageValueOut = 113.0f;
  env.grossWeight = 113000.0;
  Start(700);
  // Sets one consistent flight condition, so that Mach, both airspeeds, pressure and angle of
  // attack agree. In the standard atmosphere at 35000 ft theta is about 0.759, so Mach 0.77 gives
  // roughly 661.5 x 0.871 x 0.77 = 444 kt true. It then runs 900 frames, 90 s or nine times the 10
  // s lag, and returns the calibrated airspeed.
  const auto fly = [&](double altitude, double mach) {
    double theta = 0, delta = 0;
    IsaAtmosphere(altitude, 0, nullptr, &theta, &delta, nullptr);
    const double tas = mach * kSeaLevelSoundSpeedKnots * std::sqrt(theta);
    const double cas = AVMmachToCas(static_cast<float>(mach), static_cast<float>(altitude), 0.0f);
    env.sensorAltitude = altitude;
    aero.machNumber = mach;
    aero.angleOfAttack = PERFaoaFromLift(altitude, 0, env.grossWeight, tas, 0, 0);
    for (CSNVADCOutput* a : {&adc1, &adc2}) {
      a->pressureAltitude = altitude;
      a->calibratedAirspeed = cas;
      a->trueAirspeed = tas;
      a->staticPressureScaled = 29.92 * delta;
    }
    // The shaker speed's angle-of-attack lag runs 10 s.
    EXPECT_EQ(Frames(900), 1);
    return cas;
  };
  for (double altitude : {31000.0, 35000.0}) {
    SCOPED_TRACE(altitude);
    const double slow = fly(altitude, 0.77);
    const float slowShaker = A().shakerSpeed;
    EXPECT_LT(A().minManeuverSpeed, slow);
    const double fast = fly(altitude, 0.84);
    // A shaker speed that moved with the airspeed would shift by the full gain. From Mach 0.77 to
    // 0.84 at 35000 ft that is roughly 26 kt, so about 6.5 kt of movement is allowed.
    EXPECT_LT(std::fabs(A().shakerSpeed - slowShaker), (fast - slow) / 4)
        << slowShaker << " " << A().shakerSpeed;
    // Compared with the slower airspeed on purpose, which is stricter than comparing with the
    // present one.
    EXPECT_LT(A().minManeuverSpeed, slow);
  }
  // The table is freed first, because restoring the record overwrites the only pointer to it.
  LFIfree(g.liftTable);
  g = saved;
}

TEST_F(Swc, InvalidAirDataGivesTheMarkers) {
  fmc->pageValueOut = 140.0f;
  Start(600);
  ASSERT_GT(A().fmcReferenceSpeed, 0.0f);
  // Both air-data computers fail together, so no valid source is left.
  for (CSNVADCOutput* a : {&adc1, &adc2}) {
    a->operating = 0;
    a->calibratedAirspeed = -999.0;
    a->trueAirspeed = -999.0;
    a->staticPressureScaled = -999.0;
  }
  ASSERT_EQ(Frames(1), 1);
  EXPECT_FLOAT_EQ(A().fmcReferenceSpeed, kSwcNotValid);
  EXPECT_FLOAT_EQ(A().referenceSpeed, kSwcNotValid);
  EXPECT_TRUE(swc1->in.airDataInvalid);
  // The -999 marker must not reach the calculations as a pressure; the standard sea-level value
  // takes its place.
  EXPECT_FLOAT_EQ(swc1->in.staticPressure, 29.92f);
}

TEST_F(Swc, BothComputersStepTheOneValidTimer) {
  Start(600);
  EXPECT_TRUE(A().valid);
  EXPECT_TRUE(swc2->output.valid);
  // Power off in both, stepped by hand: the 0.5 s off-delay runs twice per frame.
  auto frame = [this] {
    for (CSSWC* s : {swc1.get(), swc2.get()}) {
      s->in.power = 0;
      ASSERT_EQ(s->Run(XEQ_RUN, 0.1), 1);
    }
  };
  // Each hand-made frame steps both computers by 0.1 s, so the shared timer gains 0.2 s. After two
  // frames it is at 0.4 s, still within the 0.5 s delay; after four it is at 0.8 s and has run
  // out. With a timer each, four frames would give only 0.4 s and both would still be valid.
  frame();
  frame();
  EXPECT_TRUE(A().valid);
  EXPECT_TRUE(swc2->output.valid);
  frame();
  frame();
  EXPECT_FALSE(A().valid) << "0.25 s of frames while both run";
  EXPECT_FALSE(swc2->output.valid);
  EXPECT_FLOAT_EQ(A().speedLimitA, kSwcNoData);
  EXPECT_FALSE(A().stallWarning);
  EXPECT_TRUE(A().notReady);
}

TEST_F(Swc, NotReadyUntilTheUnitIsOperationalAndOtherKindsStillPublish) {
  OptionsDat.SetValue("STALL_WARNING", "VARIANT", "600");
  // Initialised directly and not through Start, whose 70 frames would run past the short not-ready
  // period. The unit is valid but not ready after one frame, and ready after four.
  ASSERT_EQ(harness.Initialise(), 1);
  ASSERT_EQ(Frames(1), 1);
  EXPECT_TRUE(A().notReady);
  EXPECT_TRUE(A().valid);
  ASSERT_EQ(Frames(3), 1);
  EXPECT_FALSE(A().notReady);
  // A kind other than XEQ_RUN must still return 1 and leave the limits published.
  EXPECT_EQ(swc1->Run(3, 0.1), 1);
  EXPECT_FLOAT_EQ(A().machLimitA, 0.82f);
}

TEST_F(Swc, ASnapshotRestoresTheComputerAsItWas) {
  Start(600);
  flp.handle = 15;
  ASSERT_EQ(Frames(5), 1);
  std::vector<uint8_t> image;
  ASSERT_TRUE(SNAPsaveToMemory([this] { swc1->Snap(); }, &image));
  // A copy, since A() would follow the block as it changes. The two speeds next to it are members
  // outside the output block and need saving on their own.
  const CSSWCOutput before = A();
  const float maxSpeed = swc1->maxSpeed, margin = swc1->marginSpeed;
  flp.handle = 0;
  aero.angleOfAttack = 10.0;
  ASSERT_EQ(Frames(30), 1);
  // Makes sure the 30 frames really changed the output; otherwise the comparison after the restore
  // would prove nothing.
  ASSERT_NE(std::memcmp(&before, &A(), sizeof before), 0);
  ASSERT_TRUE(SNAPrestoreFromMemory(image, [this] { swc1->Snap(); }));
  EXPECT_EQ(std::memcmp(&before, &A(), sizeof before), 0);
  EXPECT_FLOAT_EQ(swc1->maxSpeed, maxSpeed);
  EXPECT_FLOAT_EQ(swc1->marginSpeed, margin);
  // Saving again must give the same bytes, which also covers the snapshot fields that are not
  // compared by name above.
  std::vector<uint8_t> again;
  ASSERT_TRUE(SNAPsaveToMemory([this] { swc1->Snap(); }, &again));
  EXPECT_EQ(again, image);
}

}  // namespace
