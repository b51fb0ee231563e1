// Both flight-control computers flying the aircraft model from the trace
// tool's scripted starts; each case asserts on its trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "autoflight/fcc_constants.h"
#include "autoflight/fcc_tunables.h"
#include "blocks/autoflight/csapfcc_output.h"
#include "fcc_loop.h"
#include "lib/physical_constants.h"
#include "loop_samples.h"
#include "support/message_capture.h"

namespace {

using namespace loop_samples;

class ClosedLoop : public ::testing::Test {
 protected:
  void Fly(const char* name, double seconds = 0.0) { ASSERT_TRUE(FccLoopScenario(loop, name, seconds)); }
  MessageCapture messages;
  FccLoop loop;
};

TEST_F(ClosedLoop, VerticalSpeedHoldsTheSelectedRate) {
  Fly("vs");
  const Samples held = From(loop.trace, [](const LoopSample& s) { return s.time > 20.0; });
  ASSERT_FALSE(held.empty());
  for (const auto& s : held) {
    ASSERT_EQ(s.pitchMode, kPitchVs) << s.time;
    ASSERT_NEAR(s.verticalSpeed, 1500.0, 100.0) << s.time;
  }
}

TEST_F(ClosedLoop, AltitudeCaptureLevelsAtTheTargetWithoutOvershootAndHoldsIt) {
  Fly("altcap");
  const Samples& t = loop.trace;
  EXPECT_LE(Max(t, &LoopSample::altitude), 7000.0 + 100.0);
  const Samples captured = From(t, [](const LoopSample& s) { return s.pitchMode == kPitchAltCapture; });
  ASSERT_FALSE(captured.empty()) << "the capture never engaged";
  const Samples held = From(t, [](const LoopSample& s) { return s.pitchMode == kPitchAltHold; });
  ASSERT_FALSE(held.empty()) << "the hold never engaged";
  EXPECT_LT(held.front().time, t.back().time - 20.0);
  for (const auto& s : held) {
    ASSERT_EQ(s.pitchMode, kPitchAltHold) << s.time;
    ASSERT_NEAR(s.altitude, 7000.0, 50.0) << s.time;
  }
  EXPECT_NEAR(t.back().verticalSpeed, 0.0, 1.0);
  // The capture decelerates the climb at the profile's acceleration: from the
  // altitude where it engaged to within 50 ft in about the time that
  // constant acceleration takes, not a sag below the profile and a slow
  // creep up to the level.
  const double a = FccTunables{}.captureAcceleration * kFccGravityFeet;  // ft/s^2
  const double engagedAt = 7000.0 - captured.front().altitude;
  const double profile = std::sqrt(2.0 * engagedAt / a) - std::sqrt(2.0 * 50.0 / a);
  const Samples within = From(t, [](const LoopSample& s) { return s.altitude > 7000.0 - 50.0; });
  ASSERT_FALSE(within.empty());
  EXPECT_LT(within.front().time - captured.front().time, profile * 1.15)
      << "engaged " << engagedAt << " ft below at " << captured.front().verticalSpeed << " ft/min";
}

TEST_F(ClosedLoop, LevelChangeClimbHoldsTheTargetSpeed) {
  Fly("lvlchg");
  const Samples climb =
      From(loop.trace, [](const LoopSample& s) { return s.pitchMode == kPitchLevelChange; });
  ASSERT_GT(climb.size(), 200u);
  for (const auto& s : climb) {
    if (s.pitchMode != kPitchLevelChange) break;
    ASSERT_GT(s.verticalSpeed, 1000.0) << s.time;
    ASSERT_NEAR(s.cas, 250.0, 5.0) << s.time;
  }
}

TEST_F(ClosedLoop, HeadingSelectTurnsAtTheBankLimitAndRollsOutOnTheHeading) {
  Fly("hdg");
  const Samples& t = loop.trace;
  // 90 degrees to the right at the 25 degree limit, the bank reaching it.
  EXPECT_NEAR(Max(t, &LoopSample::bank), 25.0, 1.0);
  EXPECT_LT(Max(t, &LoopSample::heading) - 180.0, 3.0) << "overshoot";
  EXPECT_NEAR(t.back().heading, 180.0, 0.5);
  EXPECT_NEAR(t.back().bank, 0.0, 0.5);
  for (const auto& s : t) ASSERT_EQ(s.rollMode == kRollHdgSel || s.time < 1.0, true) << s.time;
}

// HDG SEL switched off just after it began a turn leaves the autopilot in
// CWS roll: it holds the heading it was engaged on (the bank still below the
// roll-out bound), the turn HDG SEL commanded no longer flown.
TEST_F(ClosedLoop, CwsRollHoldsTheHeadingItWasEngagedOn) {
  loop.Start(LoopStart{});
  loop.EngageAutopilot();
  loop.Set(&FccInputBlock::mcpHeading, 180.0);
  loop.Press(&FccInputBlock::headingKnobMoved);
  loop.Press(&FccInputBlock::hdgSelPress);
  while (loop.Last().turnRate < 1.0 && loop.time < 5.0) loop.Frames(1);
  ASSERT_EQ(loop.Last().rollMode, kRollHdgSel);
  ASSERT_GE(loop.Last().turnRate, 1.0) << "HDG SEL turns";
  loop.Press(&FccInputBlock::hdgSelPress);
  ASSERT_EQ(loop.Last().rollMode, kRollCws);
  ASSERT_LT(std::fabs(loop.Last().bank), kFccLocStableBank);
  const double engagedOn = loop.Last().heading;
  loop.Seconds(30.0);
  EXPECT_EQ(loop.Last().rollMode, kRollCws);
  EXPECT_NEAR(loop.Last().heading, engagedOn, 2.0);
  EXPECT_NEAR(loop.Last().turnRate, 0.0, 0.1);
  EXPECT_NEAR(loop.Last().bank, 0.0, 1.0);
}

TEST_F(ClosedLoop, LocaliserCapturedFromAThirtyDegreeInterceptStaysWithinADot) {
  Fly("loc");
  const Samples tracking = From(loop.trace, [](const LoopSample& s) { return s.rollMode == kRollLocVor; });
  ASSERT_FALSE(tracking.empty()) << "the localiser never captured";
  for (const auto& s : tracking) {
    ASSERT_EQ(s.rollMode, kRollLocVor) << s.time;
    ASSERT_LT(std::fabs(s.locDots), 1.0) << s.time;
  }
  EXPECT_LT(std::fabs(loop.Last().locDots), 0.1);
  EXPECT_NEAR(loop.Last().heading, 90.0, 1.0);
}

TEST_F(ClosedLoop, GlideslopeTrackedToTheFlareAndTheFlareTouchesDownGently) {
  Fly("app");
  const Samples& t = loop.trace;
  const Samples beam = From(t, [](const LoopSample& s) { return s.pitchMode == kPitchGlideslope; });
  ASSERT_FALSE(beam.empty()) << "the glideslope never captured";
  bool flared = false;
  double sinkAtTouchdown = 0.0;
  for (size_t i = 0; i < beam.size(); ++i) {
    const LoopSample& s = beam[i];
    if (s.pitchMode == kPitchFlare) flared = true;
    if (!flared && s.radioAltitude <= 1500.0 && s.time > beam.front().time + 10.0) {
      ASSERT_LT(std::fabs(s.gsDots), 0.5) << s.time;
    }
    if (i > 0 && s.radioAltitude == 0.0 && beam[i - 1].radioAltitude > 0.0)
      sinkAtTouchdown = -beam[i - 1].verticalSpeed;
  }
  EXPECT_TRUE(flared);
  EXPECT_GT(sinkAtTouchdown, 0.0) << "no touchdown";
  EXPECT_LT(sinkAtTouchdown / 60.0, 5.0) << "ft/s";
  EXPECT_LE(Min(t, &LoopSample::altitude), 0.0);
}

// The glideslope met from above (0.4 dots, level) captures within half a
// dot and descends onto the beam no faster than 1,500 ft/min: the command
// integrated from the deviation asked for a dive of nearly 3,000 ft/min.
TEST_F(ClosedLoop, GlideslopeCapturedFromAboveDescendsOntoTheBeamWithoutADive) {
  Fly("apphigh");
  const Samples& t = loop.trace;
  const Samples beam = From(t, [](const LoopSample& s) { return s.pitchMode == kPitchGlideslope; });
  ASSERT_FALSE(beam.empty()) << "the glideslope never captured";
  EXPECT_GT(beam.front().gsDots, 0.2) << "captured above the beam";
  EXPECT_LT(beam.front().gsDots, 0.5);
  double deepest = 0.0, at = 0.0;
  for (const LoopSample& s : beam)
    if (s.radioAltitude > 200.0 && s.verticalSpeed < deepest) deepest = s.verticalSpeed, at = s.time;
  EXPECT_GE(deepest, -1500.0) << "ft/min at " << at << " s";
  // And on the beam before 1,000 ft.
  for (const LoopSample& s : beam)
    if (s.radioAltitude <= 1000.0 && s.radioAltitude > 200.0) {
      ASSERT_LT(std::fabs(s.gsDots), 0.5) << s.time;
    }
}

// The aircraft flies the flare's vertical-speed command: the sink shrinks
// with height, and the wheels meet the runway within the touchdown zone
// of the flare's 50 ft (a constant 180 ft/min from there floats 3,200 ft).
TEST_F(ClosedLoop, TheFlareShrinksTheSinkWithHeightAndLandsInTheTouchdownZone) {
  Fly("app");
  const Samples& t = loop.trace;
  double flown = 0.0, sinkAt30 = 0.0, sinkAt10 = 0.0;
  bool flaring = false, landed = false;
  for (size_t i = 1; i < t.size() && !landed; ++i) {
    const LoopSample& s = t[i];
    flaring = flaring || s.pitchMode == kPitchFlare;
    if (!flaring) continue;
    flown += s.groundSpeed * kFeetPerNm / 3600.0 * (s.time - t[i - 1].time);
    if (s.radioAltitude <= 30.0 && sinkAt30 == 0.0) sinkAt30 = -s.verticalSpeed;
    if (s.radioAltitude <= 10.0 && sinkAt10 == 0.0) sinkAt10 = -s.verticalSpeed;
    landed = s.radioAltitude <= 0.0;
  }
  ASSERT_TRUE(landed) << "no flare to the runway";
  EXPECT_GT(sinkAt30, sinkAt10 + 100.0) << "ft/min";
  EXPECT_LT(flown, 2500.0) << "ft from the flare's start to the touchdown";
}

// The roll bar is the bank still to take: once the aircraft has rolled out
// on the selected heading it is centred.
TEST_F(ClosedLoop, TheRollBarCentresOnceTheTurnIsFlown) {
  Fly("hdg");
  EXPECT_NEAR(loop.Last().fdRoll, 0.0, 0.5);
  const Samples rolling = From(loop.trace, [](const LoopSample& s) { return s.time > 2.0; });
  ASSERT_FALSE(rolling.empty());
  EXPECT_GT(rolling.front().fdRoll, 5.0) << "the bar leads the roll into the turn";
}

}  // namespace
