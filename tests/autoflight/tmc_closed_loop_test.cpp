// The thrust-management computer in the closed loop with both flight-control
// computers, the engines and the aircraft model, from the trace tool's
// scripted cases; each case asserts on its trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "autoflight/csapfcc_output.h"
#include "autoflight/csaptmc_output.h"
#include "fcc_loop.h"
#include "loop_samples.h"
#include "support/message_capture.h"

namespace {

using namespace loop_samples;

class ThrustLoop : public ::testing::Test {
 protected:
  void Fly(const char* name) {
    ASSERT_TRUE(FccLoopScenario(loop, name, 0.0));
    if (HasFailure()) loop.WriteCsv(std::string("tmc-") + name + ".csv");
  }
  MessageCapture messages;
  FccLoop loop;
};

// SPEED holds 250 kt within 3 kt in altitude hold and through a descent at
// 1000 ft/min, the levers moving back for the descent.
TEST_F(ThrustLoop, SpeedModeHolds250KnotsLevelAndThroughADescent) {
  Fly("spd");
  const Samples level =
      Where(loop.trace, [](const LoopSample& s) { return s.time > 20.0 && s.pitchMode == kPitchAltHold; });
  const Samples descent = Where(
      loop.trace, [](const LoopSample& s) { return s.pitchMode == kPitchVs && s.verticalSpeed < -900.0; });
  ASSERT_GT(level.size(), 1000u);
  ASSERT_GT(descent.size(), 1000u);
  for (const Samples* part : {&level, &descent}) {
    for (const auto& s : *part) {
      ASSERT_EQ(s.thrustMode, kTmcModeSpeed) << s.time;
      ASSERT_NEAR(s.cas, 250.0, 3.0) << s.time;
    }
  }
  EXPECT_LT(Max(descent, &LoopSample::lever), Min(level, &LoopSample::lever));
}

// TO/GA on the runway: THRUST to the N1 limit of 88 %, then HOLD at the hold
// speed with the levers left where they are.
TEST_F(ThrustLoop, TakeoffThrustSetsTheLimitAndHoldsAtTheHoldSpeed) {
  Fly("takeoff");
  const Samples& t = loop.trace;
  const int thrust = First(t, [](const LoopSample& s) { return s.thrustMode == kTmcModeThrust; });
  const int hold = First(t, [](const LoopSample& s) { return s.thrustMode == kTmcModeHold; });
  ASSERT_GE(thrust, 0);
  ASSERT_GT(hold, thrust);
  const Samples roll(t.begin() + thrust, t.begin() + hold);
  EXPECT_NEAR(Max(roll, &LoopSample::n1), 88.0, 1.0) << "the N1 limit";
  EXPECT_LT(Max(roll, &LoopSample::groundSpeed), 84.0 + 1.0);
  EXPECT_GE(t[hold].groundSpeed, 84.0);
  for (auto it = t.begin() + hold; it != t.end(); ++it) {
    ASSERT_EQ(it->thrustMode, kTmcModeHold) << it->time;
    ASSERT_DOUBLE_EQ(it->lever, t[hold].lever) << it->time;
  }
}

// The flare's RETARD takes the levers to idle before the wheels touch.
TEST_F(ThrustLoop, RetardInTheFlareBringsTheLeversToIdle) {
  Fly("land");
  const Samples& t = loop.trace;
  const int retard = First(t, [](const LoopSample& s) { return s.thrustMode == kTmcModeRetard; });
  const int touchdown = First(t, [](const LoopSample& s) { return s.radioAltitude <= 0.0; });
  ASSERT_GE(retard, 0);
  ASSERT_GT(touchdown, retard);
  EXPECT_EQ(t[retard].pitchMode, kPitchFlare);
  EXPECT_LE(t[retard].radioAltitude, 27.0);
  EXPECT_GT(t[retard - 1].lever, 10.0) << "in SPEED before";
  EXPECT_LE(t[touchdown].lever, 0.5);
  EXPECT_LT(t[touchdown].time - t[retard].time, 10.0);
}

// TO/GA on the approach: go-around thrust, the levers forward to the N1
// limit or the lever stop, and a climb.
TEST_F(ThrustLoop, GoAroundThrustAdvancesTheLevers) {
  Fly("goaround");
  const Samples& t = loop.trace;
  const int ga = First(t, [](const LoopSample& s) { return s.thrustMode == kTmcModeGoAround; });
  ASSERT_GE(ga, 0);
  EXPECT_LT(t[ga].radioAltitude, 850.0);
  const Samples after = Where(t, [&](const LoopSample& s) { return s.time > t[ga].time + 10.0; });
  ASSERT_FALSE(after.empty());
  for (const auto& s : after) {
    ASSERT_EQ(s.thrustMode, kTmcModeGoAround) << s.time;
    ASSERT_GT(s.n1, 88.0) << s.time;
    ASSERT_LE(s.n1, 95.0) << s.time;
    ASSERT_GT(s.verticalSpeed, 1000.0) << s.time;
  }
}

// VNAV with the FMC's speed: FMC SPEED follows its target from 250 to 270 kt.
TEST_F(ThrustLoop, FmcSpeedFollowsTheFmcsTarget) {
  Fly("fmcspd");
  const Samples& t = loop.trace;
  const int vnav = First(t, [](const LoopSample& s) { return s.pitchMode == kPitchVnavPath; });
  ASSERT_GE(vnav, 0);
  const double changed = t[vnav].time + 60.0;
  for (auto it = t.begin() + vnav + 1; it != t.end(); ++it) {
    ASSERT_EQ(it->thrustMode, kTmcModeFmcSpeed) << it->time;
    if (it->time < changed) {
      ASSERT_NEAR(it->cas, 250.0, 3.0) << it->time;
    }
    if (it->time > changed + 60.0) {
      ASSERT_NEAR(it->cas, 270.0, 3.0) << it->time;
    }
  }
  EXPECT_GT(Max(t, &LoopSample::lever), 14.0) << "forward for the new target";
}

}  // namespace
