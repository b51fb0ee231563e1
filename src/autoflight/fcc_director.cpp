// The flight-director bars and the two trim requests.
#include <algorithm>
#include <cmath>

#include "autoflight/csapfcc.h"
#include "autoflight/fcc_constants.h"
#include "lib/perf.h"
#include "lib/physical_constants.h"

namespace {

double Clamp(double x, double lo, double hi) { return std::min(std::max(x, lo), hi); }
float F(double x) { return static_cast<float>(x); }
// Either marker, or a value that is not finite, means there is no earlier bar position to move
// from. The bar code then starts from a fresh position instead of filtering from the marker.
bool OutOfView(double bar) { return bar == kFccBarOutOfView || bar == kFccBarCleared || !std::isfinite(bar); }

}  // namespace

// The FMC validity flags count only while the mode that uses them is engaged, so a lost LNAV
// signal does not hide the bars in heading select. Both bars ask this.
bool CSAPFCC::FlightDirectorUnavailable() const {
  return sensorsInvalid || !in.adcValid || !in.irusValid ||
         (!in.fmcVerticalValid && modes.vnavMode.engaged) || (!in.fmcLnavValid && modes.lnavMode.engaged) ||
         modes.flareMode.engaged || in.firstFrame;
}

// Works out a wanted pitch, turns it into the pitch bar, then does the same for bank. The bars in
// the output block are also the filter state: last frame's value is where this frame's movement
// starts.
void CSAPFCC::FlightDirectorCommands() {
  const auto& g = kDirectorGains;
  const FccModes& m = modes;
  const bool takeoff = m.takeoffMode.engaged;
  if (!output.fdOn && !in.iosTakeoffFlag && !takeoff) {
    output.fdPitchBar = output.fdRollBar = kFccBarOutOfView;
    return;
  }
  const bool air = !in.onGround;
  const auto pitchFor = [&](double vs) {
    return PERFpitchAttitude(in.altitude, in.flapPosition, in.weightReference, in.cas, vs, in.isaDeviation);
  };
  const double rotation = in.tunables.fdRotationSpeed;
  double pt = in.pitchAngle;
  if (takeoff) {
    // On the ground the target is -10 until the rotation speed and 15 from there on. Once airborne
    // it is the attitude that gives the commanded vertical speed, capped at takeoffVsLimit.
    pt = air ? pitchFor(std::min(law.vsCommand, g.takeoffVsLimit)) : (in.cas >= rotation ? 15.0 : -10.0);
  } else if (m.vsMode.engaged) {
    pt = air ? pitchFor(targetVerticalSpeed) : Clamp(targetVerticalSpeed * g.groundFactor, -10.0, 10.0);
  } else if (m.levelChangeMode.engaged || m.goAroundMode.engaged) {
    pt = pitchFor(law.vsCommand);
  }
  if (!takeoff) pt = std::min(pt, g.maxPitch);
  const CSAPFCCOutput* other = otherFcc ? &otherFcc->Published() : nullptr;
  // A computer that is not master shows the commands of the one that is, so the bars on both sides
  // follow the same guidance.
  const bool useOther = other && !output.master && other->master;
  // With the lag option off, the airborne target from the modes above is replaced by the published
  // pitch command. The mode targets then matter only on the ground.
  if (!in.tunables.fdLagBars && air) {
    const double command = useOther ? double{other->pitchCommand} : double{output.pitchCommand};
    pt = std::min(command, g.maxPitch);
  }
  if (!std::isfinite(pt)) pt = in.pitchAngle;

  // Pitch bar.
  if (output.pitchMode == kPitchNone || FlightDirectorUnavailable() || m.cwsPitchMode.engaged) {
    output.fdPitchBar = kFccBarOutOfView;
  } else {
    if (fdOnlyBars) {
      // Keeps the bar near the present attitude: at 5 degrees of pitch the target stays within -5
      // to 20, and a stall margin of 8 lowers the top to 13.
      pt = Clamp(pt, in.pitchAngle - 10.0, in.pitchAngle + 15.0);
      if (in.swcPitchMargin > 0.0) pt = std::min(pt, in.pitchAngle + in.swcPitchMargin);
    }
    // At rotation the bar jumps from its nose-down position straight to 15. The test for a
    // negative bar keeps this from repeating once the bar is up.
    if (pt >= 14.0 && takeoff && !air && in.cas >= rotation && output.fdPitchBar < 0.0) {
      output.fdPitchBar = 15.0;
      law.pitchBarLimiter.Reset(F(in.pitchAngle));
    }
    if (in.tunables.fdLagBars) {
      if (OutOfView(output.fdPitchBar)) output.fdPitchBar = air ? in.pitchAngle : -12.5;
      const double k = fdOnlyBars && takeoff && !air ? 0.75 : 0.5;
      // A first-order lag: with k 0.5, dt 0.05, the bar at 0 and a target of 10, it moves 0.25
      // this frame.
      output.fdPitchBar = Clamp(output.fdPitchBar + (pt - output.fdPitchBar) * k * dt, -35.0, 35.0);
    } else {
      if (OutOfView(output.fdPitchBar)) law.pitchBarLimiter.Reset(F(in.pitchAngle));
      output.fdPitchBar = law.pitchBarLimiter.Step(F(pt));
    }
  }

  // Roll bar.
  const bool trackHoldEither =
      m.trackHoldMode.engaged || (otherFcc && otherFcc->Modes().trackHoldMode.engaged);
  if (m.wingsLevelMode.engaged) {
    output.fdRollBar = 0.0;
    return;
  }
  if ((!trackHoldEither && output.rollMode == kRollNone) || FlightDirectorUnavailable() ||
      m.cwsRollMode.engaged) {
    output.fdRollBar = kFccBarOutOfView;
    return;
  }
  const double rate = law.turnRateCommand;
  double phi = 0.0;
  if (rate != 0.0 && in.tas != 0.0) {
    // Knots over 3600 give miles per second, and dividing by the turn rate in radians gives the
    // radius in nautical miles. The next line takes the coordinated-turn bank from it: 360 knots
    // at 1 degree per second gives about 5.7 miles and 18 degrees. The guard above avoids zero
    // over zero at zero airspeed.
    const double radius = in.tas / 3600.0 / (rate * kDegToRad);
    phi = std::atan(in.tas * in.tas / (radius * kGravityKnots2PerNm)) / kDegToRad;
  }
  if (!in.tunables.fdLagBars)
    phi =
        useOther && other->rollMode != kRollLocVor ? double{other->bankCommand} : double{output.bankCommand};
  phi = Clamp(std::isfinite(phi) ? phi : 0.0, -output.bankLimit, output.bankLimit);
  double e = (phi - in.bankAngle) * g.rollBarGain;
  if (fdOnlyBars) e = Clamp(e, -g.rollBarLimit, g.rollBarLimit);
  if (!air && m.hdgSelMode.engaged) {
    double h = targetHeading - in.heading;
    // Takes the short way round: target 10 and heading 350 give -340, which becomes 20 to the
    // right.
    if (h > 180.0) h -= 360.0;
    if (h < -180.0) h += 360.0;
    e = Clamp(h, -output.bankLimit, output.bankLimit);
  }
  if (in.tunables.fdLagBars) {
    output.fdRollBar =
        OutOfView(output.fdRollBar) ? e : output.fdRollBar + (e - output.fdRollBar) * g.rollBarGain * dt;
  } else {
    if (OutOfView(output.fdRollBar)) law.rollBarLimiter.Reset(0.0f);
    output.fdRollBar = law.rollBarLimiter.Step(F(e));
  }
}

void CSAPFCC::AutoTrim() {
  const auto& g = kTrimGains;
  if (!output.apEngaged) {
    autoTrimCmdA = autoTrimCmdB = 0.0;
    output.autoTrimActive = 0;
    law.autoTrimTimer.Set(0);
    return;
  }
  output.autoTrimActive = 1;
  // The commands still hold last frame's values here, which selects the starting threshold or the
  // one for keeping on. They must not be cleared before this line.
  const double threshold = autoTrimCmdA == 0.0 && autoTrimCmdB == 0.0 ? g.threshold : g.hysteresis;
  const double offset =
      dualApproach && FccRadioBelow(in.radioAltitude, g.dualHeight) && !modes.goAroundMode.engaged
          ? g.dualOffset
          : 0.0;
  const double error = offset - g.trimReference;
  // The timer is stepped before the flare test, so it keeps following the error while flare holds
  // the commands at zero.
  const bool trigger = law.autoTrimTimer.Step(std::fabs(error) > threshold ? 1 : 0);
  autoTrimCmdA = autoTrimCmdB = 0.0;
  if (modes.flareMode.engaged || !trigger) return;
  if (error > 0.0)
    autoTrimCmdB = 1.0;
  else if (error < 0.0)
    autoTrimCmdA = 1.0;
}

void CSAPFCC::SpeedTrim() {
  const auto& g = kTrimGains;
  output.speedTrimFail = !in.ownIruValid || in.failureItem2Active;
  const bool enabled = !law.groundTimer.Step(in.onGround ? 1 : 0);
  const double w = Clamp(((in.engineN1A + in.engineN1B) / g.n1Divisor - g.n1Base) * g.n1Scale, 0.0, 1.0);
  const double t = Clamp((in.cas - g.speedBase) * g.speedScale, -3.0, 0.0);
  // While disabled, the reference follows the speed term, so the difference starts from zero when
  // speed trim becomes enabled. With a reference of -3, a term of -1 and a weight of 0.5, v is 1.0
  // and calls for command A once it is past the deadband and confirmed.
  if (!enabled) law.speedTrimSpeedRef = F(t);
  const double v = in.cas >= in.fmcSpeedTrimRef ? (t - law.speedTrimSpeedRef) * w : 0.0;
  const bool c = law.speedTrimTimer.Step(std::fabs(v) > g.deadband ? 1 : 0);
  const bool otherAp = otherFcc && otherFcc->Published().apEngaged;
  speedTrimCmdA = speedTrimCmdB = 0.0;
  if (!output.apEngaged && !otherAp && c && enabled && in.ownIruValid && in.flapDetent > 0.5) {
    if (v > 0.0) speedTrimCmdA = 1.0;
    if (v < 0.0) speedTrimCmdB = 1.0;
  }
}
