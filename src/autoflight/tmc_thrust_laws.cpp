// The thrust-management computer's thrust laws: N1 limit, the dispatch, the
// N1 lever laws, the retard laws, the go-around law and the levers-at-idle flag.
#include <algorithm>
#include <cmath>

#include "autoflight/csaptmc.h"
#include "autoflight/tmc_constants.h"
#include "lib/air_data.h"
#include "lib/control_law_helpers.h"
#include "lib/perf.h"

namespace {

// Corrected N1 (percent) at the resolver angles 55, 60, 70 .. 130, by Mach
// slice and altitude curve.
struct N1Curve {
  double altitude;  // ft
  double n1[9];
};
struct N1Slice {
  double mach;
  N1Curve curves[3];
};
constexpr double kResolver[9] = {55, 60, 70, 80, 90, 100, 110, 120, 130};
// The slices do not share altitudes: the first two end at 20000 ft, the others at 35000 ft. Each
// N1 row must rise from left to right, because ResolverOnCurve searches it in that order.
constexpr N1Slice kSlices[5] = {
    {0.0,
     {{0, {22.7, 24.7, 41.1, 61.0, 72.8, 81.0, 87.9, 94.7, 96.8}},
      {10000, {24.42, 28.03, 46.49, 66.65, 78.32, 86.96, 94.02, 100.34, 102.61}},
      {20000, {27.1, 32.32, 52.84, 73.27, 84.81, 93.89, 101.11, 106.94, 109.39}}}},
    {0.15,
     {{0, {23.05, 24.74, 41.71, 60.56, 73.04, 80.92, 87.5, 94.49, 96.58}},
      {10000, {24.76, 28.07, 47.09, 66.22, 78.56, 86.88, 93.62, 100.13, 102.4}},
      {20000, {27.45, 32.37, 53.45, 72.84, 85.05, 93.81, 100.71, 106.73, 109.18}}}},
    {0.3,
     {{0, {30.78, 33.71, 41.9, 62.07, 72.47, 80.56, 87.18, 94.44, 96.01}},
      {20000, {32.76, 38.92, 51.23, 71.93, 82.07, 91.03, 97.97, 104.27, 106.19}},
      {35000, {37.63, 46.2, 61.6, 82.71, 92.65, 102.27, 109.44, 115.02, 117.2}}}},
    {0.6,
     {{0, {31.23, 34.72, 41.77, 59.85, 70.97, 78.8, 85.57, 91.47, 93.31}},
      {20000, {33.59, 39.07, 50.02, 70.41, 79.56, 88.09, 94.85, 101.71, 103.37}},
      {35000, {38.46, 45.17, 58.85, 79.8, 90.11, 98.42, 105.29, 111.06, 112.06}}}},
    {0.85,
     {{0, {43.78, 44.65, 46.0, 53.33, 68.45, 77.52, 82.36, 87.96, 89.06}},
      {20000, {46.47, 47.44, 49.39, 66.53, 77.11, 85.78, 92.23, 98.78, 100.8}},
      {35000, {48.41, 50.41, 54.52, 77.27, 85.96, 93.9, 101.63, 107.85, 109.68}}}},
};

double Lerp(double a, double b, double f) { return a + (b - a) * f; }

// Where x falls between a and b, held to 0 .. 1.
double Fraction(double x, double a, double b) {
  // Equal ends return 0 rather than dividing by zero.
  return b == a ? 0.0 : std::clamp((x - a) / (b - a), 0.0, 1.0);
}

// Reads the curve backwards, from N1 to resolver angle, holding the end angles outside it. On the
// first curve 51.05 lies halfway between 41.1 and 61.0, which gives 75.
double ResolverOnCurve(const N1Curve& c, double n1) {
  if (n1 <= c.n1[0]) return kResolver[0];
  for (int i = 1; i < 9; ++i)
    if (n1 <= c.n1[i]) return Lerp(kResolver[i - 1], kResolver[i], Fraction(n1, c.n1[i - 1], c.n1[i]));
  return kResolver[8];
}

double ResolverInSlice(const N1Slice& s, double n1, double altitude) {
  // Stops at 1 so that curve i + 1 exists; higher altitudes are then held at the top curve by
  // Fraction.
  int i = 0;
  while (i < 1 && altitude > s.curves[i + 1].altitude) ++i;
  return Lerp(ResolverOnCurve(s.curves[i], n1), ResolverOnCurve(s.curves[i + 1], n1),
              Fraction(altitude, s.curves[i].altitude, s.curves[i + 1].altitude));
}

}  // namespace

// Finds the resolver angle in the two Mach slices around the given Mach and blends them. Below the
// first slice and above the last, the end slice applies.
double TmcLeverForCorrectedN1(double correctedN1, double altitude, double mach) {
  int i = 0;
  while (i < 3 && mach > kSlices[i + 1].mach) ++i;
  const double resolver = Lerp(ResolverInSlice(kSlices[i], correctedN1, altitude),
                               ResolverInSlice(kSlices[i + 1], correctedN1, altitude),
                               Fraction(mach, kSlices[i].mach, kSlices[i + 1].mach));
  // Resolver 55 is the idle stop (lever 0), 130 the full stop (lever 70).
  const double lever = resolver <= 55.0 ? 0.0 : (resolver - 55.0) * 70.0 / 75.0;
  // The cap lies just below resolver 120, so larger angles give no further lever travel. A
  // resolver angle of 90 gives a lever of about 32.7.
  return std::clamp(lever, 0.0, 60.65);
}

double TmcGoAroundFlapCorrection(double flapLever) {
  // N1 (percent) by flap lever (deg): less thrust the more flap is out.
  static const float kPairs[] = {0, -3, 2, -3, 5, -4, 10, -5, 15, -7, 25, -9, 30, -10, 40, -10};
  // Built once, on the first call. The pairs are static too, so the pointer handed to the table
  // stays valid.
  static CTABLE1D table = [] {
    CTABLE1D t;
    t.InitExternal(8, kPairs);
    return t;
  }();
  return table.Lookup(static_cast<float>(std::clamp(flapLever, 0.0, 40.0)));
}

double CSAPTMC::MeanN1() const {
  // An engine at 20 or less is left out of the mean, so 90 and 10 give 90 and not 50. With both
  // that low, engine 2 is returned.
  if (in.n1Engine1 > 20.0 && in.n1Engine2 > 20.0) return (in.n1Engine1 + in.n1Engine2) * 0.5;
  return in.n1Engine1 > 20.0 ? in.n1Engine1 : in.n1Engine2;
}

double CSAPTMC::TargetSpeed() const {
  double t = in.speedIsMach ? AVMmachToCas(static_cast<float>(in.targetMach), static_cast<float>(in.altitude),
                                           static_cast<float>(in.isaDeviation))
                            : static_cast<double>(in.targetSpeedInt);
  // The raise for low-speed protection comes before the clamp, so the target still cannot exceed
  // swHighSpeed.
  if (lowSpeedLatch) t += kTmcIdleLeverAngle;
  // std::clamp needs its lower bound not above its upper one; the inner min ensures that and lets
  // swHighSpeed win.
  return std::clamp(t, std::min(in.swLowSpeedRef, in.swHighSpeed), in.swHighSpeed);
}

// Runs after ModeLogic and uses its mode flags. One law at most runs per frame: it sets the lever
// rate, and the common end of the branch bounds the thrust demand. The order of the tests is the
// priority, with speed mode ahead of the level change and go-around last.
void CSAPTMC::ThrustLaws() {
  Output& o = output;
  if (in.fmcN1LimitValid) {
    o.n1Limit = in.fmcN1Limit;
    o.n1LimitAlternate = 0;
  } else {
    o.n1Limit = in.fmcAltN1Limit;
    o.n1LimitAlternate = 1;
  }
  const double idleN1 = PERFidleN1(in.altitude, in.mach, in.isaDeviation);
  const double idleThrust = THRthrustModel(idleN1, in.altitude, in.mach, in.isaDeviation);
  const double limitThrust = THRthrustModel(o.n1Limit, in.altitude, in.mach, in.isaDeviation);

  // The armed-only flag follows last frame's modes, so it is still set in the
  // frame a mode begins; that frame carries the mode's restart and must run.
  const bool anyMode = speedMode || retardMode || thrustMode || goAroundFlag || holdFlag;
  if (!o.flag1 || (o.armedOnly && !anyMode) || holdLatch) {
    o.servoActive = 0;
    thrustDemand = 0.0;
    o.thrustCommand = 0.0;
    o.leverRateCommand = 0.0;
  } else {
    if (speedMode) {
      // Mach is scaled by 1000 so that one bound serves both units: 0.78 to 0.79 counts as 10.
      // Changing from 280 to Mach 0.78 counts as 500, so switching units also looks like a new
      // target.
      const double raw = in.speedIsMach ? in.targetMach * 1000.0 : in.targetSpeedInt;
      if (tunables.speedLawB) {
        const bool restart =
            std::fabs(raw - lastRawTarget) > kTmcTargetChangeBound || speedModeEntry || retuneFlag;
        SpeedLawB(restart, TargetSpeed());
      } else {
        SpeedLawA(speedModeEntry, TargetSpeed());
      }
      lastRawTarget = raw;
      // In speed mode the N1 target follows the engines, so the thrust demand reports what they
      // give now.
      n1Target = MeanN1();
      thrustDemand = THRthrustModel(n1Target, in.altitude, in.mach, in.isaDeviation);
    } else if (in.pitchMode == kPitchLevelChange && in.altitude < in.targetAltitudeInt) {
      n1Target = o.n1Limit;
      thrustDemand = limitThrust;
      ThrustModeLeverLaw(mode6Entry);
    } else if (in.pitchMode == kPitchLevelChange) {
      if (tunables.speedLawB)
        N1DecayRetard(1.0);
      else
        FixedRateRetard(false);
    } else if (thrustMode) {
      n1Target = o.n1Limit;
      thrustDemand = limitThrust;
      ThrustModeLeverLaw(thrustNow);
    } else if (retardMode) {
      if (tunables.speedLawB)
        N1DecayRetard(0.2);
      else
        FixedRateRetard(retardModeEntry);
    } else if (goAroundFlag) {
      if (tunables.speedLawB) {
        // Law B takes over only once the levers are far enough forward; until then they advance at
        // a fixed rate.
        if (MeanLever() >= kTmcGoAroundLeverBound)
          SpeedLawB(goAroundNow, TargetSpeed());
        else
          o.leverRateCommand = 14.0;
      } else {
        GoAroundLaw(goAroundNow);
      }
    }
    // The inner min keeps the bounds in order when the limit thrust lies below idle thrust; the
    // limit then wins.
    thrustDemand = std::clamp(thrustDemand, std::min(idleThrust, limitThrust), limitThrust);
    o.thrustCommand = thrustDemand;
    o.servoActive = 1;
  }

  // Levers at idle: at the idle angle, or at rest at their stop: driven back
  // but lagging the command by more than the rest bound. Levers that follow
  // a backward command are still on their way.
  const double rate = leverRate.Step(static_cast<float>(MeanLever()));
  // With a command of -8, levers moving at -8 differ by 0 and are following it, while stopped
  // levers differ by 8.
  const uint8_t atRest =
      leverRestTimer.Step(o.leverRateCommand < 0.0 && rate - o.leverRateCommand > kTmcRestBound);
  // ModeLogic reads this on its next pass, where it ends a retard outside flare.
  leversAtIdle = !(MeanLever() > kTmcIdleLeverBound && !atRest);
  leversAtIdleEdge = leversAtIdle && !prevLeversAtIdle;
  // Cleared after the dispatch, so a retune restarts law B for one pass only.
  retuneFlag = 0;
}

void CSAPTMC::N1ToLeverLaw(double n1) {
  const double g = std::sqrt((1.0 + kTmcTotalTempC1 * in.mach * in.mach) *
                             std::max(0.0, 1.0 - kTmcTotalTempC2 * in.pressureAltitude));
  // g is zero when the pressure altitude is so high that the inner max cuts in; the N1 is then
  // used uncorrected.
  const double corrected = g == 0.0 ? n1 : n1 / g;
  const double lever = TmcLeverForCorrectedN1(corrected, in.altitude, in.mach);
  double cmd = (lever - in.lever1) * kTmcLeverGain;
  // Never negative, so above the N1 limit this law stops advancing the levers but does not pull
  // them back for that reason.
  const double headroom = std::max(0.0, (output.n1Limit - MeanN1()) * kTmcHeadroomGain1);
  cmd = std::min(cmd, headroom);
  output.leverRateCommand = std::clamp(cmd, -14.0, 14.0);
}

void CSAPTMC::ThrustModeLeverLaw(bool restart) {
  const double n1Error = n1Target - MeanN1();
  double rate, headroom;
  if (!goAroundFlag && in.pitchMode != kPitchTakeoff) {
    rate = n1Error * tunables.n1ErrorGain;
    headroom = (output.n1Limit - MeanN1()) * kTmcHeadroomGain1;
  } else {
    // Takeoff and go-around ask for the full rate and leave it to the headroom to slow the levers
    // near the limit.
    rate = 17.0;
    headroom = (output.n1Limit - MeanN1()) * kTmcHeadroomGain2;
  }
  rate = std::min(rate, std::max(headroom, 0.0));
  const double v = goAroundFlag || in.pitchMode == kPitchTakeoff ? 17.0 : 6.5;
  if (in.pitchMode == kPitchLevelChange || in.verticalPath) {
    const double targetAltitude = in.verticalPath ? in.fmcTargetAltitude : in.targetAltitudeInt;
    // The start altitude is kept until a restart or a new target, so span is the whole climb and
    // not what remains of it.
    if (restart || targetAltitude != lastTargetAltitude) climbStartAltitude = in.altitude;
    lastTargetAltitude = targetAltitude;
    const double span = targetAltitude - climbStartAltitude;
    // A short climb gets a slower lever advance, though this cap is never below 2.
    rate = std::min(rate, std::max(span * kTmcClimbGain, 2.0));
    // Holds the climb rate to the size of the step: with a span of 1000 and a vertical speed of
    // 1500 the cap is 0.
    rate = std::min(rate, std::max((std::max(span, 0.0) - in.verticalSpeed) * kTmcVerticalSpeedGain, 0.0));
    const double target = TargetSpeed();
    // Close to the target or above it, acceleration limits the advance: 0.1 allows 3.0, while 0.3
    // leaves only the 0.2 minimum.
    if (target < in.airspeed + 10.0) rate = std::min(rate, std::max((0.25 - in.acceleration) * 20.0, 0.2));
    if (target >= in.airspeed && in.acceleration < 0.0)
      rate = std::max(rate, std::max((0.25 - in.acceleration) * kTmcSecondAccelGain, 0.0));
    // Comes last so that it also bounds the raise made for a deceleration.
    rate = std::min(rate, 3.0);
  }
  // One engine at the limit is enough to stop a forward command, whatever the mean says.
  if ((in.n1Engine1 >= output.n1Limit || in.n1Engine2 >= output.n1Limit) && rate > 0.0) rate = 0.0;
  output.leverRateCommand = std::clamp(rate, -v, v);
}

void CSAPTMC::FixedRateRetard(bool restart) {
  if (in.onGround) {
    output.leverRateCommand = -8.0;
  } else if (in.pitchMode == kPitchFlare) {
    if (restart) {
      const double m = MeanLever();
      // Fixed on entry so that the levers reach zero in about three seconds: 15 gives -5. From 24
      // upwards the rate is held at -8.
      retardRate = std::clamp(m > 0.5 ? -m / 3.0 : -1.0 / 3.0, -8.0, 8.0);
    }
    output.leverRateCommand = retardRate;
  } else {
    // Slower the larger the speed error in either direction: no error gives -4, 5 gives -3, and 10
    // or more gives -2.
    output.leverRateCommand = std::min(std::fabs(speedError), 10.0) * 0.2 - 4.0;
  }
  n1Target = MeanN1();
  thrustDemand = 0.0;  // the clamp of the dispatch makes it idle thrust
}

void CSAPTMC::N1DecayRetard(double rate) {
  const double idleN1 = PERFidleN1(in.altitude, in.mach, in.isaDeviation);
  double r = rate;
  if (in.pitchMode == kPitchLevelChange) {
    // prevMode6 is still last frame's value, so the decay starts from the actual N1 in the first
    // frame of the level change only.
    if (!prevMode6) n1Target = MeanN1();
    r = kTmcMode6DecayFactor;
  } else {
    if (retardModeEntry) n1Target = MeanN1();
    const double target = TargetSpeed();
    r = in.airspeed - target > kTmcRetardOverspeedBound ? 0.4 : 0.2;
    // On a VNAV path at or below the target speed, a small vertical speed slows the decay further.
    if (in.verticalPath && in.fmcIdleRequest && in.pitchMode == kPitchVnavPath && !(in.airspeed > target))
      r = std::min(r, std::fabs(in.verticalSpeed) * kTmcVerticalSpeedFactor);
  }
  // Covers a share of the remaining distance to idle each frame: with r 0.4, dt 0.05, idle 30 and
  // a target of 80, the next target is 79.
  n1Target += r * (idleN1 - n1Target) * dt;
  thrustDemand = THRthrustModel(n1Target, in.altitude, in.mach, in.isaDeviation);
  // On the ground or in flare the levers are driven back at full rate instead of following the
  // decaying N1.
  if (retardMode && (in.onGround || in.pitchMode == kPitchFlare))
    output.leverRateCommand = -17.0;
  else
    N1ToLeverLaw(n1Target);
}

double CSAPTMC::GoAroundClimbN1() {
  // Climb thrust: what the clean tables need for 1500 ft/min at the target.
  const double thrust = PERFinverseTable(TargetSpeed(), in.pressureAltitude, kTmcGoAroundClimbRate,
                                         in.weightReference, in.isaDeviation);
  double n1 = THRn1ForThrust(thrust, in.pressureAltitude, in.mach, in.isaDeviation);
  if (tunables.speedLawB) n1 += TmcGoAroundFlapCorrection(in.flapLever);
  return n1;
}

void CSAPTMC::GoAroundLaw(bool restart) {
  const double n1Limit = output.n1Limit;
  // A flap lever movement of more than 0.5 recomputes the base N1, discarding the steps made so
  // far.
  if (restart || goAroundRestart || std::fabs(in.flapLever - goAroundFlapLever) > 0.5) {
    goAroundBase = GoAroundClimbN1();
    goAroundLag.Reset(0.0f);
    goAroundRestart = 0;
  }
  goAroundFlapLever = in.flapLever;
  const double trend = in.airspeed + kTmcTrendGain * goAroundLag.Step(static_cast<float>(in.acceleration));
  // Each adjustment feeds the pulse, and no other is made while the pulse is on, so N1 changes by
  // one percent at a time.
  if (!goAroundPulse.Step(0)) {
    const double vs = in.verticalSpeed;
    // Thrust is reduced only with the airspeed above swLowSpeedRef, however fast the climb.
    if ((vs > kTmcGoAroundLower1 || (vs > kTmcGoAroundLower2 && in.targetSpeedInt < trend)) &&
        in.swLowSpeedRef < in.airspeed) {
      goAroundPulse.Step(1);
      goAroundBase -= 1.0;
    } else if (vs < kTmcGoAroundRaise1 || (vs < kTmcGoAroundRaise2 && in.targetSpeedInt > trend) ||
               trend < in.swLowSpeedRef) {
      goAroundPulse.Step(1);
      goAroundBase = std::min(goAroundBase + 1.0, n1Limit);
    }
  }
  goAroundBase = std::min(goAroundBase, n1Limit);
  // The floor of 65 comes after the limit and can exceed it; the clamp in ThrustLaws still bounds
  // the thrust demand.
  n1Target = std::max(goAroundBase, 65.0);
  ThrustModeLeverLaw(restart);
  thrustDemand = THRthrustModel(n1Target, in.altitude, in.mach, in.isaDeviation);
}
