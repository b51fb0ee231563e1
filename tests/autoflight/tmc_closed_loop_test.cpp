// The thrust-management computer in the closed loop with both flight-control
// computers, the engines and the aircraft model, from the trace tool's
// scripted cases; each case asserts on its trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/autoflight/csaptmc_output.h"
#include "fcc_loop.h"
#include "lib/air_data.h"
#include "lib/control_law_helpers.h"
#include "lib/perf.h"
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

// TO/GA on the approach: the go-around thrust starts from climb thrust, the
// N1 at which the clean tables climb at 1500 ft/min at the target speed, not
// from the N1 limit; from there it moves by 1 % per 3 s at most, never past
// the limit, until the aircraft climbs away.
TEST_F(ThrustLoop, GoAroundStartsFromClimbThrustAndStepsToAClimb) {
  Fly("goaround");
  const Samples& t = loop.trace;
  const int ga = First(t, [](const LoopSample& s) { return s.thrustMode == kTmcModeGoAround; });
  ASSERT_GE(ga, 0);
  EXPECT_LT(t[ga].radioAltitude, 850.0);
  const LoopSample& start = t[ga];
  // Climb thrust from the forward tables: the N1 whose fuel flow climbs the
  // clean aircraft at 1500 ft/min at the target speed (the levers go to the
  // limit all the same: only the thrust asked of the engines follows it).
  const double mach =
      AVMcasToMach(static_cast<float>(start.targetSpeed), static_cast<float>(start.altitude), 0.0f);
  auto climbAt = [&](double n1) {
    return PERFdragTable(start.altitude, FccLoop::kGrossWeight, start.targetSpeed,
                         THRthrustModel(n1, start.altitude, mach, 0.0), 1.0, 0.0);
  };
  double lo = 20.0, hi = 110.0;
  for (int k = 0; k < 60; ++k) (climbAt(0.5 * (lo + hi)) < 1500.0 ? lo : hi) = 0.5 * (lo + hi);
  EXPECT_NEAR(start.n1Target, std::max(0.5 * (lo + hi), 65.0), 0.2) << start.targetSpeed << " kt";
  EXPECT_LT(start.n1Target, 88.0 - 3.0) << "not the N1 limit";
  double base = start.n1Target, lastStep = start.time;
  for (auto it = t.begin() + ga + 1; it != t.end(); ++it) {
    ASSERT_EQ(it->thrustMode, kTmcModeGoAround) << it->time;
    ASSERT_LE(it->n1Target, 88.0 + 1e-9) << it->time;
    ASSERT_GE(it->n1Target, 65.0) << it->time;
    if (std::fabs(it->n1Target - base) > 1e-9) {
      ASSERT_LE(std::fabs(it->n1Target - base), 1.0 + 1e-6) << it->time;
      ASSERT_GE(it->time - lastStep, 3.0 - 1e-6) << it->time;
      base = it->n1Target;
      lastStep = it->time;
    }
  }
  const Samples late = Where(t, [&](const LoopSample& s) { return s.time > start.time + 20.0; });
  ASSERT_FALSE(late.empty());
  EXPECT_GT(Min(late, &LoopSample::verticalSpeed), 500.0);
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
