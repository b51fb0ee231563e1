// The shared display data: the reference-speed table, the flap manoeuvre
// bugs by lever position, the speed bugs on the ground and in the air, and
// the phase timers that run once per run.
#include <gtest/gtest.h>

#include "deu/deu_shared_data.h"
#include "deu_fixture.h"
#include "lib/lfi.h"

namespace {

// Runs the tests on a started unit with the kilogram conversion off and a weight of 132.3, for
// which the 700 curve gives a flaps 40 speed of 133.0, the base of the expected values below.
class DeuSharedTest : public DeuTest {
 protected:
  void SetUp() override {
    DeuTest::SetUp();
    Start();
    unit->options.flag[kDeuFlagFmcWeightKg] = 0;
    fmc->pageValueOut = 132.3f;
  }
  DeuSharedData& S() { return unit->shared; }
};

TEST(DeuSpeedTable, TheFlaps40SpeedComesFromTheVariantsCurve) {
  LFItable4D* table = DEUbuildSpeedTable();
  ASSERT_NE(table, nullptr);
  // Variants 700 and 750 read one curve, 800 and 950 another; nearly the same weight gives 133 on
  // the first and 135 on the second.
  EXPECT_NEAR(DEUflaps40Speed(table, 132.3, 700), 133.0, 0.01);
  EXPECT_NEAR(DEUflaps40Speed(table, 132.3, 750), 133.0, 0.01);
  EXPECT_NEAR(DEUflaps40Speed(table, 132.0, 800), 135.0, 0.01);
  EXPECT_NEAR(DEUflaps40Speed(table, 132.0, 950), 135.0, 0.01);
  EXPECT_NEAR(DEUflaps40Speed(table, 137.815, 700), 136.0, 0.01);  // halfway between two points
  // The test built this table itself, so it also has to free it.
  LFIfree4D(table);
}

TEST_F(DeuSharedTest, EveryFlapSpeedIsTheFlaps40SpeedPlusItsIncrement) {
  Frames(1);
  // The increments are shifted by one against flapSpeed: entry 0 belongs to lowAltitudeSpeed, so
  // flapSpeed[0] uses increment 1 and flapSpeed[5] uses increment 6.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(S().speedBugs.flapSpeed[i], 133.0 + kDeuFlapIncrement[i + 1], 0.01);
  EXPECT_NEAR(S().speedBugs.lowAltitudeSpeed, 133.0 + kDeuFlapIncrement[0], 0.01);
}

TEST_F(DeuSharedTest, AWeightInKilogramsIsConvertedOnceBeforeTheTableLookup) {
  unit->options.flag[kDeuFlagFmcWeightKg] = 1;
  // Dividing here means a single conversion brings back 132.3; converting twice or not at all
  // would miss both checks below.
  fmc->pageValueOut = static_cast<float>(132.3 / kDeuKgToLb);
  Frames(1);
  EXPECT_NEAR(S().speedBugs.grossWeight, 132.3, 0.01);
  EXPECT_NEAR(S().speedBugs.flapSpeed[0], 133.0 + kDeuFlapIncrement[1], 0.05);
}

TEST_F(DeuSharedTest, TheFlapBugsFollowTheLeverAndTheTakeoffFlaps) {
  struct Case {
    int32_t lever;
    bool takeoff;
    int kind1, kind2;
  };
  // A kind is a 1-based index into flapSpeed, and 0 means no bug. Lever 15 outside takeoff gives
  // kinds 5 and 3, so the bugs stand at flapSpeed[4] and flapSpeed[2]; levers 0 and 30 give none,
  // and both speeds read -999.
  const Case cases[] = {{25, true, 6, 5}, {25, false, 6, 5}, {15, true, 3, 0}, {15, false, 5, 3},
                        {10, true, 3, 0}, {10, false, 4, 1}, {5, true, 0, 1},  {5, false, 3, 1},
                        {2, true, 0, 1},  {2, false, 2, 1},  {1, true, 0, 1},  {1, false, 0, 1},
                        {0, false, 0, 0}, {30, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lever " << c.lever << (c.takeoff ? " takeoff" : ""));
    unit->in.flapLever = c.lever;
    S().prevFlapLever = c.lever;
    S().takeoffFlaps = c.takeoff;
    unit->in.envFlags[1] = 0;
    const DeuSharedInputs x{&unit->in, &unit->options, unit->speedTable, 0, 0, 0, 0};
    S().speedBugs.grossWeight = 132.3f;
    // Called directly instead of through a frame, so that it works on the lever, takeoff state and
    // weight set by hand above.
    DEUflapSpeeds(&S(), x);
    EXPECT_EQ(+S().flapBug1Kind, c.kind1);
    EXPECT_EQ(+S().flapBug2Kind, c.kind2);
    EXPECT_EQ(+S().flapBug1Speed, c.kind1 ? S().speedBugs.flapSpeed[c.kind1 - 1] : -999.0);
    EXPECT_EQ(+S().flapBug2Speed, c.kind2 ? S().speedBugs.flapSpeed[c.kind2 - 1] : -999.0);
  }
}

TEST_F(DeuSharedTest, AWeightMarkerLeavesNoBugsAndTheReferenceSpeedIsGoneOnTheGround) {
  fmc->pageValueOut = -88888.0f;
  flap.handle = 25;
  fmc->v1Entry = 140;
  fmc->v2Entry = 150;
  fmc->rotationSpeed = 135;
  Frames(1);
  // With a valid weight, lever 25 would give kinds 6 and 5; without one there is no flap speed to
  // place a bug at.
  EXPECT_EQ(+S().flapBug1Kind, 0);
  EXPECT_EQ(+S().speedBugs.lowAltitudeSpeed, -888.0f);
  EXPECT_EQ(+S().speedBugs.takeoffSpeed1, -888.0f);  // in the air
  // Air and ground swap what is shown: in the air the reference speed of 135 stands and the
  // takeoff speeds read -888, on the ground it is the other way round.
  EXPECT_EQ(+S().speedBugs.referenceSpeed, 135.0f);
  env.onGround = 1;
  Frames(1);
  EXPECT_EQ(+S().speedBugs.referenceSpeed, -888.0f);
  EXPECT_EQ(+S().speedBugs.takeoffSpeed1, 140.0f);
  EXPECT_EQ(+S().speedBugs.takeoffSpeed2, 150.0f);
}

TEST_F(DeuSharedTest, TheTakeoffPhaseStartsOnlyOnceARun) {
  adc[0].calibratedAirspeed = 50.0;
  lrra[0].radioAltitude = 0.0;
  Frames(1);
  EXPECT_EQ(+S().takeoffActive, 0);
  adc[0].calibratedAirspeed = 120.0;
  Frames(1);
  EXPECT_EQ(+S().takeoffActive, 1);
  // The frame that starts the phase leaves the timer at 0.0; the next three add 0.1 s each, giving
  // 0.3. When the phase ends the timer goes back to -1.
  EXPECT_EQ(+S().takeoffTimer, 0.0);
  Frames(3);
  EXPECT_NEAR(S().takeoffTimer, 0.3, 1e-9);
  lrra[0].radioAltitude = 2000.0;
  Frames(1);
  EXPECT_EQ(+S().takeoffActive, 0);
  EXPECT_EQ(+S().takeoffTimer, -1.0);
  adc[0].calibratedAirspeed = 50.0;
  Frames(1);
  // The same rise from 50 to 120 near the ground that started the phase before; the latch, still
  // set, now blocks it.
  adc[0].calibratedAirspeed = 120.0;
  lrra[0].radioAltitude = 0.0;
  Frames(2);
  EXPECT_EQ(+S().takeoffActive, 0);
  EXPECT_EQ(+S().takeoffLatched, 1);
}

TEST_F(DeuSharedTest, TheHeadingMonitorConfirmsANewStatusAfterItsTime) {
  Frames(1);
  EXPECT_EQ(+S().headingStatus, 2);
  const int confirm = static_cast<int>(kDeuConfirmTime / 0.1);
  // The cast drops any fraction of a frame, so one more frame is run to be sure the confirmation
  // time has passed.
  Frames(confirm + 1);
  EXPECT_EQ(+S().headingPrev, 2);
  EXPECT_EQ(+S().headingChanging, 0);
  iru[0].magneticHeading = -999.0f;
  iru[0].trueHeading = -999.0f;
  Frames(1);
  EXPECT_EQ(+S().headingStatus, 0);
  EXPECT_EQ(+S().headingPrev, 0);  // a lost heading is taken at once
  // Losing the heading took effect in one frame, but its return is a new status that must first be
  // confirmed, so headingChanging goes to 1.
  iru[0].magneticHeading = 90.0f;
  Frames(1);
  EXPECT_EQ(+S().headingChanging, 1);
}

}  // namespace
