// The vertical-speed laws of vertical guidance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fms/guidance/cfmvspd.h"

namespace {

// The capture decelerates at the flight-control computers' capture
// acceleration, 0.015 g: v^2 = 2 a dh, in (ft/min)^2 per ft.
TEST(CaptureVerticalSpeed, DeadBandAndLimits) {
  CFMVSPD v;
  const float profile = 2.0f * 0.015f * 32.174f * 3600.0f;
  struct Case {
    float target, altitude, expected;
  } cases[] = {
      {10000, 9996, 0},                              // inside 5 ft
      {10000, 10004, 0},                             //
      {10000, 9000, std::sqrt(1000.0f * profile)},   // climbing to it: 1,864 ft/min
      {9000, 10000, -std::sqrt(1000.0f * profile)},  //
      {10000, 9800, std::sqrt(200.0f * profile)},    // 834 ft/min at 200 ft
      {40000, 0, 6000},                              // never more than 6000 either way
      {0, 40000, -6000},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(v.CaptureVerticalSpeed(0, c.target, c.altitude), c.expected, 0.5)
        << c.target << " " << c.altitude;
}

TEST(PiPathLaw, NeverClimbsAndRestartsOnANewTarget) {
  CFMVSPD v;
  v.in.altitude = 20000;
  // Far below the path: the law wants up, but never commands a climb.
  EXPECT_EQ(v.PiPathLaw(10000, -400, -1500, 0.1f, 10.5f, 2500, -2500, 0.5f, 500, -3000), 0.0f);
  // A new target restarts the integrator at the vertical speed flown.
  v.PiPathLaw(8000, 0, -1800, 0.1f, 10.5f, 2500, -2500, 0.5f, 500, -3000);
  EXPECT_FLOAT_EQ(v.pathIntegrator, -1800.0f);
  EXPECT_FLOAT_EQ(v.pathTarget, 8000);
  // Level with the route mode set and no path rate: the integrator starts
  // at -4000 (then its limit).
  v.in.routeMode = 1;
  v.PiPathLaw(7000, 0, 0, 0.1f, 10.5f, 2500, -2500, 0.5f, 500, -3000);
  EXPECT_FLOAT_EQ(v.pathIntegrator, -3000.0f);
  // Within 20 ft of the target, or no target: 0 and a clear integrator.
  v.in.altitude = 7010;
  EXPECT_EQ(v.PiPathLaw(7000, 100, -500, 0.1f, 10.5f, 2500, -2500, 0.5f, 500, -3000), 0.0f);
  EXPECT_EQ(v.pathIntegrator, 0.0f);
  EXPECT_EQ(v.PiPathLaw(-10000, 100, -500, 0.1f, 10.5f, 2500, -2500, 0.5f, 500, -3000), 0.0f);
  // Above the path the command is the proportional part plus the integral.
  v.in.altitude = 20000;
  v.PiPathLaw(9000, 0, -2000, 0.1f, 10.5f, 2500, -2500, 0.5f, 500, -3000);
  const float out = v.PiPathLaw(9000, 1000, -2000, 0.1f, 10.5f, 2500, -2500, 0.5f, 500, -3000);
  EXPECT_FLOAT_EQ(out, -2500.0f + (-2000.0f - 400.0f * 0.5f * 0.1f));
}

// Level 130 ft below a path that descends 1,136 ft/min (3 degrees at
// 210 kt), the aircraft flying the command with a 2-s lag: it waits level
// for the path, then follows it without passing far above or below it and
// no steeper than the path. Started at -4000 ft/min it dived from level
// below the path and never met it.
TEST(PiPathLaw, JoinsAPathFromLevelWithoutDivingOrOvershooting) {
  CFMVSPD v;
  v.in.routeMode = 1;
  v.in.pathRate = -1136.0f;
  const float dt = 0.1f;
  double altitude = 5000, vs = 0, path = 5130;
  double highest = -1e9, lowest = 1e9, steepest = 0, leftLevel = -1;
  bool joined = false;
  for (int i = 0; i < 900 && altitude > 3700; ++i) {
    v.in.altitude = static_cast<float>(altitude);
    const float deviation = static_cast<float>(altitude - path);
    const float command =
        v.PiPathLaw(3490, deviation, static_cast<float>(vs), dt, 10.5f, 2500, -2500, 0.5f, 500, -3000);
    if (deviation >= 0.0f) joined = true;
    if (joined) highest = std::max(highest, static_cast<double>(deviation));
    if (joined) lowest = std::min(lowest, static_cast<double>(deviation));
    if (leftLevel < 0 && altitude < 4990) leftLevel = path - altitude;
    vs += (command - vs) * dt / 2.0;
    altitude += vs * dt / 60.0;
    path += v.in.pathRate * dt / 60.0;
    steepest = std::min(steepest, vs);
  }
  ASSERT_TRUE(joined) << "the path was never met";
  EXPECT_LT(leftLevel, 60.0) << "left the level far below the path";
  EXPECT_LT(highest, 30.0);
  EXPECT_GT(lowest, -30.0);
  EXPECT_GT(steepest, 1.1 * v.in.pathRate);
}

// Held below the path while the command stays at its limit (no climb), the
// integral does not wind up: on the path the law flies the path's rate at
// once instead of holding level until well above it.
TEST(PiPathLaw, BelowThePathTheIntegralDoesNotWindUp) {
  CFMVSPD v;
  v.in.routeMode = 1;
  v.in.pathRate = -1000.0f;
  v.in.altitude = 6000;
  float steepest = 0;
  for (int i = 0; i < 600; ++i)
    steepest = std::min(steepest, v.PiPathLaw(3000, -300, 0, 0.1f, 10.5f, 2500, -2500, 0.5f, 500, -3000));
  EXPECT_EQ(steepest, 0.0f) << "a descent commanded 300 ft below the path";
  EXPECT_NEAR(v.PiPathLaw(3000, 0, 0, 0.1f, 10.5f, 2500, -2500, 0.5f, 500, -3000), -1000.0f, 1.0f);
}

TEST(RatePathLaw, ResetsAndIntegratesWithinItsLimits) {
  VspdShared.Reset();
  CFMVSPD v;
  // A reset gives the initial vertical speed.
  EXPECT_DOUBLE_EQ(v.RatePathLaw(1, 5000, 8000, 100, -1200, 0.1, 0.1), -1200);
  // A jump of the deviation by more than 10 ft forces one.
  EXPECT_DOUBLE_EQ(v.RatePathLaw(0, 5000, 8000, 150, -900, 0.1, 0.1), -900);
  // Above the path, steady: the command steepens by at most 32 x 60 ft/min per s.
  const double out = v.RatePathLaw(0, 5000, 8000, 150, -900, 0.1, 0.1);
  EXPECT_NEAR(out, -900 - 12 * 60 * 0.1, 1e-6);
  // Never a climb, never below -4500.
  for (int i = 0; i < 2000; ++i) v.RatePathLaw(0, 5000, 8000, 150, -900, 0.1, 0.1);
  EXPECT_DOUBLE_EQ(v.rateLawOutput, -4500);
  VspdShared.Reset();
  CFMVSPD w;
  w.RatePathLaw(1, 5000, 8000, -150, -500, 0.1, 0.1);
  for (int i = 0; i < 2000; ++i) w.RatePathLaw(0, 5000, 8000, -150, -500, 0.1, 0.1);
  EXPECT_DOUBLE_EQ(w.rateLawOutput, 0);
}

TEST(RatePathLaw, AFrameTimeChangeRestartsTheSharedRateElement) {
  VspdShared.Reset();
  CFMVSPD v;
  v.RatePathLaw(1, 5000, 8000, 100, -1000, 0.1, 0.1);
  EXPECT_DOUBLE_EQ(VspdShared.frameTime, 0.1);
  EXPECT_FLOAT_EQ(VspdShared.element.inverseDt, 10.0f);
  v.RatePathLaw(0, 5000, 8000, 100, -1000, 0.2, 0.1);
  EXPECT_DOUBLE_EQ(VspdShared.frameTime, 0.2);
  EXPECT_FLOAT_EQ(VspdShared.element.inverseDt, 5.0f);
}

TEST(VerticalDeviation, AboveASlopedProfile) {
  CFMVSPD v;
  float ratio = 0;
  // 10 NM before a point at 7000 ft on a 300 ft/NM profile the path is at
  // 10000 ft: 600 ft above it is 2 NM of the profile.
  EXPECT_FLOAT_EQ(v.VerticalDeviation(10, 300, 7000, 10600, &ratio), 600.0f);
  EXPECT_FLOAT_EQ(ratio, 2.0f);
  // Past the point the profile stays at its altitude.
  EXPECT_FLOAT_EQ(v.VerticalDeviation(-0.5f, 300, 7000, 6900, &ratio), -100.0f);
  EXPECT_FLOAT_EQ(v.VerticalDeviation(-1, 300, 7000, 10600, &ratio), -99999.0f);
  EXPECT_FLOAT_EQ(ratio, -1.0f);
}

}  // namespace
