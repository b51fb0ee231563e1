// Start values of the laws' elements and the clamped table reader.
#include <initializer_list>

#include "autoflight/fcc_laws.h"

// Holding x within the outer breakpoints prevents extrapolation: headingGainTable read at 700 kt
// gives its 600 kt value, 3.8. A table with fewer than two points reads 0.
float FccTableAt(CTABLE1D& table, float x) {
  if (table.count < 2) return 0.0f;
  const float lo = table.x[0];
  const float hi = table.x[table.count - 1];
  if (x != x) x = lo;  // a NaN input reads the first breakpoint
  return table.Eval(x < lo ? lo : (x > hi ? hi : x));
}

namespace {

// Takes x and y in turn; the caller must pass whole pairs, at most kTableMaxPoints of them, and
// unused places stay zero. The x values must ascend, because FccTableAt takes the first and last
// as the range.
void Points(CTABLE1D& t, std::initializer_list<float> xy) {
  float p[2 * kTableMaxPoints] = {};
  int n = 0;
  for (float v : xy) p[n++] = v;
  t.Init(n / 2, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14],
         p[15], p[16], p[17], p[18], p[19], p[20], p[21], p[22], p[23], p[24], p[25], p[26], p[27], p[28],
         p[29]);
}

}  // namespace

// Assigning a fresh FccLawState first clears what an earlier run left behind; the element set-up
// has to follow it or would be wiped. dt is handed to the elements here, so they must be stepped
// at that interval.
void FccLawState::Init(float dt, double rollRateTau, double elevatorTau, double leadTau, double lagTau,
                       double headingIntegLimit) {
  *this = FccLawState{};
  const auto& fp = kFlightPathGains;
  fpaTargetFilter.Init(static_cast<float>(fp.rate), static_cast<float>(fp.tauNormal), dt);
  fpaRateElement.Init(dt);
  altCaptureFpaIntegrator.Init(dt);
  altCaptureRateElement.Init(dt);
  Points(altProfileTable, {0, 0.25f, 200, 0.8f, 210, 1.0f});
  speedRateElement.Init(static_cast<float>(kSpeedOnPitchGains.rateTau), dt);
  Points(minClimbTable, {0, 1000, 10000, 1000, 35000, 60});
  Points(maxDescentTable, {0, -500, 35000, -60});
  const auto& ga = kGoAroundGains;
  goAroundPid.Init(dt, static_cast<float>(ga.kp), static_cast<float>(ga.ki), static_cast<float>(ga.kd),
                   static_cast<float>(ga.integLow), static_cast<float>(ga.integHigh));
  goAroundSpeedLag.Init(static_cast<float>(ga.speedTau), dt);
  const auto& gs = kGlideslopeGains;
  glideslopePid.Init(dt, static_cast<float>(gs.kp), static_cast<float>(gs.ki), static_cast<float>(gs.kd),
                     -10.0f, 20.0f);
  Points(glideslopeGainTable, {-1, 0.01f, 50, 0.1f, 150, 0.75f, 600, 1.5f, 1000, 3.0f, 1001, 3.0f});
  const auto& fl = kFlareGains;
  flarePid.Init(dt, static_cast<float>(fl.kp), static_cast<float>(fl.ki), static_cast<float>(fl.kd),
                static_cast<float>(fl.integLow), static_cast<float>(fl.integHigh));
  fpaErrorLagFilter.Init(2.0f, dt);
  accelFilter.Init(0.5f, dt);
  elevatorLag.Init(static_cast<float>(elevatorTau), dt);
  flapRateElement.Init(dt);
  fpaErrorRateElement.Init(dt);
  pitchIntegrator.Init(dt, -10.0f, 25.0f);
  cwsPitchIntegrator.Init(dt, -10.0f, 25.0f);
  pitchCommandLimiter.Init(static_cast<float>(kPitchCommandGains.rate), dt);
  pitchRateLeadLag.Init(dt, static_cast<float>(leadTau), static_cast<float>(lagTau));
  elevatorFader.Init(static_cast<float>(kPitchCommandGains.faderRate), dt, 0);
  // Thirty breakpoints exceed the fifteen that Points can pass, so the range is split: A up to
  // 3.6, B from 3.61 to 19, C from 20. Pairs 0.01 apart form steps: A holds -1.5 at 1.0 but -1.0
  // at 1.01. Outside its span a table read through FccTableAt returns its end value, so the right
  // table must be picked first.
  Points(flapTableA, {0,    -1.5f, 1.0f,  -1.5f, 1.01f, -1.0f, 1.5f,  -1.0f, 1.51f, 0,
                      2.0f, 0,     2.01f, -0.8f, 3.0f,  -0.8f, 3.01f, 0,     3.6f,  0});
  Points(flapTableB, {3.61f, -0.7f, 4.5f,   -0.7f, 4.51f, 0,     5.0f,   0,     5.01f, -0.6f,
                      10.0f, -0.6f, 10.01f, -0.4f, 15.0f, -0.4f, 15.01f, -0.7f, 19.0f, -0.7f});
  Points(flapTableC, {20, 0, 25,     0,     25.01f, -0.6f, 27,     -0.6f, 27.01f, 0,
                      30, 0, 30.01f, -0.6f, 33,     -0.6f, 33.01f, 0,     40,     0});
  Points(elevatorGainTable, {0, 2.0f, 130, 2.0f, 200, 1.5f, 250, 1.0f, 340, 1.0f});
  const auto limit = static_cast<float>(headingIntegLimit);
  headingIntegrator.Init(dt, -limit, limit);
  headingIntegrator.ResetClamped(0.0f);
  headingRateElement.Init(dt);
  // The gain rises with airspeed because the same turn rate needs more bank when flying faster. Up
  // to 150 kt it is 0.5, so a 20 degree error enters HeadingLaw's sums as 10.
  Points(headingGainTable, {0, 0.5f, 150, 0.5f, 500, 3.8f, 600, 3.8f});
  // Both course tables weight the lateral offset more at low gainAltitude: 130 at 0 against 80
  // from 1500 up here, and 100 against 37.5 from 500 up for the flight director.
  Points(courseTableAp, {0, 130, 800, 90, 1500, 80, 40000, 80});
  Points(courseTableFd, {0, 100, 500, 37.5f, 1000, 37.5f, 40000, 37.5f});
  const auto& rs = kRollServoGains;
  rollRateFilter.Init(static_cast<float>(rollRateTau), dt);
  bankFollower.Init(static_cast<float>(rs.followerLimit), dt);
  aileronFader.Init(4.0f, dt, 0);
  wheelDeadband.Init(3.5f);
  // These limits bound the bank that wheel force can build up, since CwsBankRef takes the
  // integrator's output as its reference.
  cwsRollIntegrator.Init(dt, -60.0f, 60.0f);
  cwsRollIntegrator.ResetClamped(0.0f);
  pitchBarLimiter.Init(static_cast<float>(kDirectorGains.rate), dt);
  rollBarLimiter.Init(static_cast<float>(kDirectorGains.rate), dt);
  autoTrimTimer.Init(static_cast<float>(kTrimGains.confirm), 0.0f, dt);
  // The delay sits in the second argument here, with zero in the first, the reverse of the two
  // trim timers; keep the positions when changing values.
  groundTimer.Init(0.0f, static_cast<float>(kTrimGains.groundDelay), dt);
  speedTrimTimer.Init(static_cast<float>(kTrimGains.speedDelay), 0.0f, dt);
}
