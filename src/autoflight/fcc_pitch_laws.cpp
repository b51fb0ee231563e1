// The pitch-axis laws: flight path, altitude capture and hold, speed on
// pitch, go-around, VNAV path, glideslope, flare, the pitch command, the
// elevator servo and the wheel-steering pitch reference.
#include <algorithm>
#include <cmath>

#include "autoflight/csapfcc.h"
#include "autoflight/fcc_constants.h"
#include "lib/air_data.h"
#include "lib/control_law_helpers.h"
#include "lib/physical_constants.h"

namespace {

// A NaN passes straight through, since both comparisons with it are false, so callers must screen
// their input first, as FlightPathAngle does.
double Clamp(double x, double lo, double hi) { return std::min(std::max(x, lo), hi); }
float F(double x) { return static_cast<float>(x); }

}  // namespace

// The sine of the path angle is vertical speed over speed, both in knots: 700 ft/min at 140 kt is
// about 6.9 / 140, or 2.8 degrees. The ratio is clamped so that asin stays defined when the
// vertical speed exceeds the speed. A zero or non-finite input reads as level flight.
double CSAPFCC::FlightPathAngle(double verticalSpeed, double speed) {
  if (speed == 0.0 || !std::isfinite(speed) || !std::isfinite(verticalSpeed)) return 0.0;
  const double r = Clamp(verticalSpeed * kFeetPerMinuteToKnots / speed, -1.0, 1.0);
  return std::asin(r) / kDegToRad;
}

// Leaves its result in fpaTarget, fpaErrorLag and fpaErrorInteg, which PitchCommandLaw reads
// afterwards. On a reset the target is ignored and the filter is seeded with the present path
// angle, so the law starts without a step.
void CSAPFCC::FlightPathLaw(bool reset, double target) {
  const auto& g = kFlightPathGains;
  const bool fast = modes.altCaptureMode.engaged || modes.altHoldMode.engaged || modes.vnavMode.engaged;
  law.fpaTargetFilter.SetParams(F(g.rate), F(fast ? g.tauCapture : g.tauNormal));
  const double gt = FlightPathAngle(target, in.tas);
  const double gamma = FlightPathAngle(in.verticalSpeed, in.tas);
  if (reset) {
    law.fpaTarget = law.fpaTargetFilter.Reset(F(gamma));
    law.fpaRateElement.Reset(F(gamma));
    output.fpaRate = 0.0;
  } else {
    law.fpaTarget = law.fpaTargetFilter.Step(F(gt));
    output.fpaRate = law.fpaRateElement.Step(F(gamma));
  }
  const double e = law.fpaTarget - gamma;
  law.fpaErrorLag = e * g.lagGain;
  law.fpaErrorInteg = e * g.integGain;
}

// Capture lets the path target decay to level, while hold sets it to zero. In both, the error
// terms come from comparing the present vertical speed with a square-root profile of the altitude
// error.
void CSAPFCC::AltitudeLaw(bool reset, bool hold, double target) {
  const auto& g = kAltitudeGains;
  const double gamma = FlightPathAngle(in.verticalSpeed, in.tas);
  if (!hold) {
    if (reset) {
      law.altCaptureFpaIntegrator.ResetTo(F(gamma));
      law.fpaTarget = gamma;
      law.altCaptureRateElement.Reset(F(law.fpaTarget));
      output.fpaRate = 0.0;
    } else {
      // Integrating -0.2 times the target itself gives an exponential decay with a 5 s time
      // constant: a 3 degree target starts to fall at 0.6 deg/s. A positive gain would make it
      // grow instead.
      law.fpaTarget = law.altCaptureFpaIntegrator.Step(F(g.decayGain * law.fpaTarget));
      output.fpaRate = law.altCaptureRateElement.Step(F(gamma));
    }
  } else {
    law.fpaTarget = 0.0;
  }
  const double dh = target - in.pressureAltitude;
  // The tunable acceleration is a size: a value of 0 or below would fold
  // the profile away, so the built-in value stands in for it.
  double accel = in.tunables.captureAcceleration;
  // The negated comparison also catches NaN, which would pass a test for 0 or below.
  if (!(accel > 0.0)) accel = FccTunables{}.captureAcceleration;
  // The root is taken of the size and the sign put back after it. At 0.05 g, 100 ft below the
  // target gives the root of 100 x 0.05 x 64.348 x 3600, about 1076 ft/min of climb.
  const double v = std::copysign(std::sqrt(std::fabs(dh * accel * g.profileG * g.profileMinutes)), dh);
  double w = v * g.profileUnit;
  // Only w, the hold command, is shaped near the target: halved at 15 ft, zero at 3 ft. The direct
  // terms below use the unshaped v.
  if (std::fabs(dh) < g.halfBand) w *= 0.5;
  if (std::fabs(dh) < g.deadZone) w = 0.0;
  w *= FccTableAt(law.altProfileTable, F(std::fabs(dh)));
  const double ve = (v - in.verticalSpeed * g.feedback) * g.profileUnit;
  law.fpaErrorInteg = FlightPathAngle(ve, in.tas);
  law.fpaErrorLag = law.fpaErrorInteg;
  if (!hold) {
    law.fpaErrorLag *= g.captureLag;
    law.fpaErrorInteg *= g.captureInteg;
    return;
  }
  law.altHoldReentered = 0;
  // FlightPathLaw overwrites fpaTarget and both error terms computed above. The other branch keeps
  // those terms and scales them.
  if (in.verticalSpeed <= g.directBound) {
    law.altHoldReentered = law.altHoldDirect;
    // The path filter is not stepped while the direct terms are in use, so the first frame back
    // resets it. The latch is copied to altHoldReentered before it is cleared, which marks that
    // one frame.
    FlightPathLaw(reset || law.altHoldDirect, w * g.holdVsGain);
    law.altHoldDirect = 0;
  } else {
    law.fpaErrorLag *= g.holdLagGain;
    law.fpaErrorInteg *= g.holdIntegGain;
    law.altHoldDirect = 1;
  }
  if (std::fabs(w) < g.smallCommand) output.fpaRate = 0.0;
}

// Integrates a vertical-speed command from the speed error, then bounds it so that chasing speed
// cannot turn the aircraft away from the target altitude.
void CSAPFCC::SpeedOnPitchLaw(bool reset, double targetSpeed, double targetAlt) {
  const auto& g = kSpeedOnPitchGains;
  double target = targetSpeed;
  // The target comes in three forms: kFccFailed selects this computer's own target speed, a value
  // below 3 is a Mach number, and the rest is airspeed in knots.
  if (targetSpeed == kFccFailed) {
    target = speedIsMach ? AVMmachToCas(F(targetMach), F(in.altitude), F(in.isaDeviation)) : targetCas;
  } else if (targetSpeed < 3.0) {
    target = AVMmachToCas(F(targetSpeed), F(in.altitude), F(in.isaDeviation));
  }
  const double e = target - in.cas;
  if (std::fabs(e - law.prevSpeedError) > g.jumpBound) reset = true;
  // Stored before the reset branch, so a jump restarts the law for one frame only.
  law.prevSpeedError = e;
  if (reset) {
    law.speedLawVsCommand = in.verticalSpeed;
    law.speedRateElement.Reset(F(e));
  } else {
    const double r = law.speedRateElement.Step(F(e));
    // With a steady 5 kt too slow, u is -1.5, which lowers the command by 150 ft/min each second.
    // The limit of 4 caps this at 400.
    double u = Clamp(r * g.rateGain + e * g.errorGain, -g.unitLimit, g.unitLimit);
    // No further push while the error is already closing. At 10 kt slow and closing at 0.6 kt/s, u
    // is -3 + 2.7 = -0.3 and becomes 0.
    if (e > 0.0 && r < -g.recoveringRate && u < 0.0) u = 0.0;
    if (e < 0.0 && r > g.recoveringRate && u > 0.0) u = 0.0;
    u *= g.unit;
    double climbFloor = 0.0, descentCeiling = 0.0;
    if (!in.tmcArmed || in.engineOut) {
      if (std::fabs(e) > g.smallError)
        climbFloor = g.floorWithoutThrust, descentCeiling = -g.floorWithoutThrust;
    } else {
      climbFloor = FccTableAt(law.minClimbTable, F(in.altitude));
      descentCeiling = FccTableAt(law.maxDescentTable, F(in.altitude));
    }
    law.speedLawVsCommand = Clamp(law.speedLawVsCommand + u * dt, g.lowest, g.highest);
    // The bound is applied to the stored command itself, so the integration cannot wind up beyond
    // it.
    if (targetAlt < in.altitude)
      law.speedLawVsCommand = std::min(law.speedLawVsCommand, descentCeiling);
    else
      law.speedLawVsCommand = std::max(law.speedLawVsCommand, climbFloor);
  }
  FlightPathLaw(reset, law.speedLawVsCommand);
}

void CSAPFCC::GoAroundLaw(bool reset) {
  const auto& g = kGoAroundGains;
  law.goAroundPid.SetGains(F(g.kp), F(g.ki), F(g.kd));
  if (reset) {
    law.goAroundPid.Reset(F(in.verticalSpeed));
    law.goAroundPid.deriv.Reset(0.0f);  // the present input: no speed error yet
    law.goAroundSpeedLag.Reset(0.0f);
    law.goAroundAltitude = in.altitude;
    // The 1800 has no effect here, because a reset starts from the present path angle.
    FlightPathLaw(true, 1800.0);
    return;
  }
  const double base = in.engineOut ? 1000.0 : (fdOnlyBars ? 2000.0 : 1800.0);
  double e = 0.0;
  // Until the aircraft is 400 ft above the engagement altitude the error stays 0 and the lag is
  // not stepped.
  if (in.altitude > law.goAroundAltitude + g.ignoreBelow)
    e = law.goAroundSpeedLag.Step(F(in.cas - targetCas));
  e = Clamp(e, -g.errorLimit, g.errorLimit);
  double d = law.goAroundPid.Step(F(e));
  // The outer bounds must be tested first, or the inner ones would catch their values. A d of 2200
  // becomes 2500, 1600 becomes 1700, and anything from -600 to 1500 is unchanged.
  if (fdOnlyBars) {
    if (d < g.outerLow)
      d = g.outerLowValue;
    else if (d > g.outerHigh)
      d = g.outerHighValue;
    else if (d < g.innerLow)
      d = g.innerLowValue;
    else if (d > g.innerHigh)
      d = g.innerHighValue;
  }
  FlightPathLaw(false, std::max(base + d, g.floor));
}

// Shares speedRateElement with SpeedOnPitchLaw and prevDeviation with GlideslopeLaw, so a change
// between these laws needs a reset; otherwise the first rate mixes different quantities.
void CSAPFCC::PathLaw(bool reset, double deviation) {
  const auto& g = kPathGains;
  if (std::fabs(deviation - law.prevDeviation) > g.jumpBound) reset = true;
  law.prevDeviation = deviation;
  if (reset) {
    law.pathVsCommand = std::min(in.verticalSpeed, 0.0);
    law.speedRateElement.Reset(F(deviation));
    return;
  }
  const bool gs = modes.glideslopeMode.engaged;
  const double kp = gs ? g.kpGlideslope : g.kp;
  const double kd = gs ? g.kdGlideslope : g.kd;
  const double r = law.speedRateElement.Step(F(deviation));
  double u = Clamp(r * kd + deviation * kp, -g.unitLimit, g.unitLimit);
  // Between 100 and 300 ft the latch keeps its state, so the tighter limit does not switch on and
  // off around a single bound.
  if (std::fabs(deviation) > g.largeDeviation) law.largeDeviationLatch = 1;
  if (std::fabs(deviation) < g.latchClear) law.largeDeviationLatch = 0;
  if (law.largeDeviationLatch) u = Clamp(u, -g.largeUnitLimit, g.largeUnitLimit);
  if (deviation > 0.0 && r < -g.rateBound && u < 0.0) u = 0.0;
  if (deviation < 0.0 && r > g.rateBound && u > 0.0) u = 0.0;
  u *= kSpeedOnPitchGains.unit;
  law.pathVsCommand = Clamp(law.pathVsCommand + u * dt, g.lowest, 0.0);
  FlightPathLaw(false, law.pathVsCommand);
}

void CSAPFCC::GlideslopeLaw(bool reset, double kp, double ki, double kd, double deviation) {
  const auto& g = kGlideslopeGains;
  CPID& pid = law.glideslopePid;
  pid.SetGains(F(kp), F(ki), F(kd));
  // Replaced before the jump test, so losing the signal at more than 0.5 dots counts as a jump to
  // zero and restarts the law.
  if (!std::isfinite(deviation) || FccIsNoVs(deviation)) deviation = 0.0;
  if (!reset && std::fabs(deviation - law.prevDeviation) > g.jumpBound) reset = true;
  law.prevDeviation = deviation;
  double command = 0.0;
  if (!reset) {
    pid.SetLimits(F(g.trackLow), F(g.trackHigh));
    const double ra = in.radioAltitude;
    double k = g.onGroundGain;
    if (FccRadioHeightValid(ra) && ra > 0.0) k = FccTableAt(law.glideslopeGainTable, F(ra));
    // Until the deviation first comes within 0.2 dots the PID is fed zero. Once cleared, the
    // capture returns only with a reset.
    if (law.glideslopeCapture && std::fabs(deviation) < g.captureBound) law.glideslopeCapture = 0;
    const double x = law.glideslopeCapture ? 0.0 : deviation;
    command = pid.Step(F(x * k));
  } else {
    command = pid.Reset(F(in.pitchAngle));
    // The derivative starts from the input the PID sees next (no deviation
    // while the capture holds), not from the attitude it was reset to.
    pid.deriv.Reset(0.0f);
    output.fpaRate = 0.0;
    law.glideslopeCapture = 1;
  }
  output.pitchCommand = Clamp(command, g.lowest, g.highest);
}

void CSAPFCC::FlareLaw(bool reset) {
  const auto& g = kFlareGains;
  CPID& pid = law.flarePid;
  pid.SetGains(F(in.flapDetent <= g.flapBound ? g.kp : g.kpFlaps), F(g.ki), F(g.kd));
  const double ra = in.radioAltitude;
  // At 40 ft the height term is -5, balanced by a sink of about 714 ft/min. Sinking at 900 gives
  // -5 + 6.3 = 1.3, which pulls up.
  const double e = FccRadioHeightValid(ra) ? -(ra + 10.0) * 0.1 - in.verticalSpeed * g.sinkGain : 0.0;
  double command = output.pitchCommand;
  if (reset) {
    command = pid.Reset(F(in.pitchAngle));
    pid.deriv.Reset(F(g.kd * e));
    law.flareTouchdown = 0;
  } else {
    // Latched until the next reset, so a bounce does not restart the flare.
    if (in.onGround) law.flareTouchdown = 1;
    if (law.flareTouchdown)
      command = g.touchdownPitch;
    else if (FccRadioHeightValid(ra))  // without a height the command stays where it was
      command = pid.Step(F(e));
  }
  output.pitchCommand = Clamp(command, g.lowest, g.highest);
}

// The aircraft flies the vertical speed command, so the flare's sink must
// shrink with height there too: the sink at which the flare law's error is
// zero. That sink reaches nothing at the wheels' height of zero, a float
// that never lands, so it is held at the touchdown sink below; and it never
// steepens the descent the flare began with.
double CSAPFCC::FlareVerticalSpeed() const {
  const double touchdown = THRselectLimit(in.onGround);
  const double ra = in.radioAltitude;
  if (in.onGround || !FccRadioHeightValid(ra)) return touchdown;
  const double sink = -(ra + 10.0) * 0.1 / kFlareGains.sinkGain;
  // The max picks the shallower of the profile and the present sink: at 40 ft, -714 against -600
  // gives -600. The min then keeps the result at least as steep as the touchdown sink.
  return std::min(std::max(sink, in.verticalSpeed), touchdown);
}

// Needs the path or altitude law to have run first in the frame. The command is path target plus
// lagged error plus an integral that starts at pitch minus path target: 5 degrees of pitch on a 3
// degree path starts it at 2.
void CSAPFCC::PitchCommandLaw(bool reset) {
  const auto& g = kPitchCommandGains;
  const double upper = modes.goAroundMode.engaged ? g.highestGoAround : g.highest;
  const double a = reset ? law.fpaErrorLagFilter.Reset(F(law.fpaErrorLag))
                         : law.fpaErrorLagFilter.Step(F(law.fpaErrorLag));
  const double h = law.accelFilter.Step(F(in.normalAccel)) * g.accelGain;
  const double flap = in.flapDetent;
  CTABLE1D& table = flap < 3.605 ? law.flapTableA : (flap < 20.0 ? law.flapTableB : law.flapTableC);
  const double flapGain = FccTableAt(table, F(flap));
  double o = 0.0;
  if (reset)
    law.flapRateElement.Reset(F(flap));
  else
    o = Clamp(law.flapRateElement.Step(F(flap)) * flapGain, -g.flapRateLimit, g.flapRateLimit);
  double t = 0.0;
  if (reset)
    t = law.pitchIntegrator.ResetClamped(F(in.pitchAngle - law.fpaTarget));
  else
    t = law.pitchIntegrator.Step(F(law.fpaErrorInteg * g.integGain + o - h));
  // Stepped on a reset too, so the element holds the current input; the result is discarded in
  // that frame.
  const double d = law.fpaErrorRateElement.Step(F(law.fpaErrorLag));
  double command = fdOnlyBars ? in.pitchAngle + fdOnlyLagGain * a + fdOnlyRateGain * (reset ? 0.0 : d)
                              : a + law.fpaTarget + t;
  output.pitchCommand = Clamp(command, g.lowest, upper);
}

// Adding the roll rate to the bank leads it by one second. A steady 30 degree bank gives (1 -
// 0.866) x 10, about 1.3 degrees.
double CSAPFCC::TurnCompensation() const {
  return (1.0 - std::cos((in.bankAngle + in.rollRate) * kDegToRad)) * kPitchCommandGains.turnCompensation;
}

// Runs after the law that wrote pitchCommand and rate-limits it in place. A reset replaces that
// command with the present pitch.
void CSAPFCC::ElevatorServo(bool reset) {
  const auto& g = kPitchCommandGains;
  law.pitchCommandLimiter.SetRate(F(modes.goAroundMode.engaged ? g.rateGoAround : g.rate));
  double q = 0.0;
  if (reset) {
    output.pitchCommand = law.pitchCommandLimiter.Reset(F(in.pitchAngle));
    q = law.pitchRateLeadLag.Reset(F(in.pitchRate));
  } else {
    output.pitchCommand = law.pitchCommandLimiter.Step(F(output.pitchCommand));
    q = law.pitchRateLeadLag.Step(F(in.pitchRate));
  }
  const bool cws = modes.cwsPitchMode.engaged || output.apCws;
  const double target = cws ? law.cwsPitchRef : output.pitchCommand;
  // Subtracting the turn compensation acts like a higher target, giving more nose-up elevator in a
  // bank.
  const double e = (q + in.pitchAngle - target - TurnCompensation()) * g.elevatorGain *
                   FccTableAt(law.elevatorGainTable, F(in.cas));
  double c = 0.0;
  if (reset)
    law.elevatorLag.Reset(0.0f);
  else
    c = law.elevatorLag.Step(F(e));
  c = Clamp(c, -g.elevatorLimit, g.elevatorLimit);
  law.elevatorFader.Set(output.pitchServoOn && !in.iosFreeze ? 1 : 0);
  output.elevatorCommand = law.elevatorFader.Step(F(c));
}

// The reference follows the present pitch while the force exceeds the threshold, then stays at the
// last value once the force is released.
void CSAPFCC::CwsPitch(bool reset) {
  if (reset || std::fabs(in.wheelForceA) > kPitchCommandGains.columnThreshold)
    law.cwsPitchRef = law.cwsPitchIntegrator.ResetClamped(F(in.pitchAngle));
  law.cwsPitchRef = Clamp(law.cwsPitchRef, -10.0, 25.0);
}
