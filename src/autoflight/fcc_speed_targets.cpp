// The limit speeds, the speed, heading, vertical-speed and altitude targets,
// and the speed-protection latches that open the mode logic.
#include <algorithm>
#include <cmath>

#include "autoflight/csapfcc.h"
#include "autoflight/fcc_constants.h"
#include "lib/air_data.h"

namespace {

// Half a unit away from zero, then truncated to whole units.
double RoundTo(double v, double unit) {
  const double half = v < 0.0 ? -unit / 2.0 : unit / 2.0;
  return std::trunc((v + half) / unit) * unit;
}

// A speed limit that is a marker or not above zero is no limit.
bool IsSpeed(double v) { return !FccIsNoValue(v) && v > 0.0; }

}  // namespace

double CSAPFCC::MachToCas(double mach) const {
  return static_cast<double>(AVMmachToCas(static_cast<float>(mach), static_cast<float>(in.altitude),
                                          static_cast<float>(in.isaDeviation)));
}

double CSAPFCC::SpeedTargetAsCas() const { return speedIsMach ? MachToCas(targetMach) : targetCas; }

// The target of one unit taken from the present speed; a failed sensor
// leaves the target as it was.
void CSAPFCC::SyncTarget(bool mach) {
  if (mach) {
    if (!FccIsNoValue(in.mach)) targetMach = RoundTo(in.mach, kFccMachStep);
  } else if (!FccIsNoValue(in.cas)) {
    targetCas = RoundTo(in.cas, 1.0);
  }
  displayCas = targetCas;
  displayMach = targetMach;
}

// Two laws stepping the one speed-on-pitch law toward different speeds
// reset it every frame (their errors differ by more than its jump bound),
// which froze the climb at the vertical speed of the moment while the
// aircraft slowed: the instructor's take-off gives the pitch up to the
// first vertical mode of the computer's own.
bool CSAPFCC::InstructorTakeoffFlown() const {
  const FccModes& m = modes;
  const bool ownVerticalLaw = m.vsMode.engaged || m.goAroundMode.engaged || m.levelChangeMode.engaged ||
                              m.flareMode.engaged || m.glideslopeMode.engaged || m.altHoldMode.engaged ||
                              m.altCaptureMode.engaged ||
                              (m.vnavMode.engaged && in.fmcVerticalValid && in.fmcVnavValid);
  return in.iosTakeoffFlag && !m.takeoffMode.engaged && !ownVerticalLaw;
}

void CSAPFCC::UpdateLimitSpeeds() {
  const double detent = std::clamp(in.flapDetent, 0.0, 40.0);
  const int variant = in.tunables.airframeVariant;
  // Without the table the go-around target has no flap speed to take (0).
  flapTableSpeed = flapSpeedTable ? static_cast<double>(LFIgety(flapSpeedTable, static_cast<float>(detent),
                                                                static_cast<float>(variant)))
                                  : 0.0;
  if (variant == kFccFallbackVariant) {
    flapLimitSpeed = kFccNoFlapLimit;
    for (int i = 0; i < kFccFlapLimitCount; ++i) {
      if (in.flapDetent == kFccFlapLimitDetent[i]) {
        flapLimitSpeed = kFccFlapLimitSpeed[i];
        break;
      }
    }
  } else {
    // The placard of the flap setting: a lever between two placarded
    // detents takes the limit of the larger flap; flaps up have none. The
    // stall-warning reference speed is a minimum speed, never a limit.
    flapLimitSpeed = kFccNoFlapLimit;
    if (in.flapDetent > kFccFlapsUpDetent)
      for (int i = 0; i < kFccFlapLimitCount && kFccFlapLimitDetent[i] >= in.flapDetent; ++i)
        flapLimitSpeed = kFccFlapLimitSpeed[i];
  }
}

void CSAPFCC::UpdateSpeedTargets() {
  const FccModes& m = modes;
  uint8_t& autoSpeed = output.autoSpeedActive;

  // 1. Limits.
  const double maxCas =
      IsSpeed(in.maxOperatingSpeed) ? std::min(kFccMaxCasLimit, in.maxOperatingSpeed) : kFccMaxCasLimit;
  const double mmo = FccIsNoValue(in.maxOperatingMach) || in.maxOperatingMach < kFccMmoFloor
                         ? kFccMmoFloor
                         : in.maxOperatingMach;
  const double maxMach = std::min(kFccMaxMachLimit, mmo);
  const double minMach = fmcSpeedActive ? kFccMinMachFmc : kFccMinMach;

  // 2. The FMC's speed.
  fmcSpeedOn = fmcSpeedOff = 0;
  if (!fmcSpeedActive && !in.onGround && in.fmcVnavValid && m.vnavMode.engagedNow) {
    fmcSpeedActive = fmcSpeedOn = 1;
  } else if (fmcSpeedActive && (!in.fmcVnavValid || in.iosResetFlag || !m.vnavMode.engaged)) {
    fmcSpeedActive = 0;
    fmcSpeedOff = 1;
  }

  // 3. Knots or Mach.
  speedUnitChangedNow = 0;
  const uint8_t wasMach = speedIsMach;
  if (fmcSpeedActive) {
    if (IsSpeed(in.fmcTargetSpeed)) speedIsMach = in.fmcTargetSpeed <= kFccMachBound;
  } else if (!speedIsMach && in.altitude >= kFccChangeoverAltitude && prevAltitude < kFccChangeoverAltitude &&
             !FccIsNoAltitude(in.altitude)) {
    speedIsMach = 1;
  } else if (speedIsMach && in.altitude <= kFccChangeoverAltitude && prevAltitude > kFccChangeoverAltitude &&
             !FccIsNoAltitude(in.altitude)) {
    speedIsMach = 0;
  } else if (in.coPress) {
    if (speedIsMach) {
      speedIsMach = 0;
    } else if (!FccIsNoValue(in.cas) && !FccIsNoAltitude(in.altitude)) {
      const double mach = AVMcasToMach(static_cast<float>(in.cas), static_cast<float>(in.altitude),
                                       static_cast<float>(in.isaDeviation));
      if (mach >= kFccMinMach && mach <= kFccChangeoverMachHigh) speedIsMach = 1;
    }
  }
  if (speedIsMach != wasMach) speedUnitChangedNow = 1;

  if (fmcSpeedActive) {
    // 4. With the FMC's speed.
    if (fmcSpeedOn) autoSpeed = 1;
    if (in.spdIntvPress) autoSpeed = !autoSpeed;
    double& target = speedIsMach ? targetMach : targetCas;
    if (!autoSpeed)
      target = speedIsMach ? in.mcpMach : in.mcpSpeed;
    else if (IsSpeed(in.fmcTargetSpeed))
      target = in.fmcTargetSpeed;
    targetCas = std::min(targetCas, flapLimitSpeed - kFccTargetMargin);
    if (IsSpeed(in.maxOperatingSpeed)) targetCas = std::min(targetCas, in.maxOperatingSpeed);
    if (IsSpeed(in.maxOperatingMach)) targetMach = std::min(targetMach, in.maxOperatingMach);
    displayCas = targetCas;
    displayMach = targetMach;
  } else {
    // 5. Otherwise.
    if (autoSpeed &&
        (fmcSpeedOff || m.levelChangeMode.engagedNow || m.vsMode.engagedNow || m.altHoldMode.engagedNow ||
         m.altCaptureMode.engagedNow || m.goAroundMode.disengagedNow || !guidanceActive_)) {
      autoSpeed = 0;
      if (m.goAroundMode.disengagedNow && !FccIsNoValue(in.cas)) targetCas = in.cas;
      displayCas = targetCas;
    }
    if (m.goAroundMode.engagedNow) autoSpeed = 1;

    const bool otherApEngagedNow = otherFcc && otherFcc->Published().apEngagedNow;
    takeoffLatchedNow = 0;
    if (in.onGround && !m.takeoffMode.engaged) takeoffClimbLatched = 0;
    // Without the take-off mode (the flight directors off) the instructor's
    // take-off latches its climb too: N1 at the speed it flies, which the
    // target then shows, a knob turn at the knob's speed (below).
    const bool instructorLatch =
        !in.onGround && !takeoffClimbLatched && InstructorTakeoffFlown() && (in.n1Press || in.speedKnobMoved);
    if (instructorLatch) takeoffClimbLatched = takeoffLatchedNow = 1;
    if (instructorLatch && !in.speedKnobMoved) {
      targetCas = displayCas = RoundTo(std::max(takeoffSpeedRef, targetCas) + kFccTakeoffSpeedAdd, 1.0);
      displayMach = targetMach;
    } else if (instructorLatch) {
      targetMach = displayMach = in.mcpMach;
      targetCas = displayCas = in.mcpSpeed;
    } else if (!in.onGround && !takeoffClimbLatched && m.takeoffMode.engaged &&
               (output.apEngagedNow || otherApEngagedNow || in.n1Press || in.speedKnobMoved)) {
      double t = RoundTo(takeoffSpeedRef + kFccTakeoffSpeedAdd, 1.0);
      if (t < kFccMinCas && !FccIsNoValue(in.cas)) t = std::max(t, RoundTo(in.cas, 1.0));
      targetCas = displayCas = t;
      displayMach = targetMach;
      takeoffClimbLatched = takeoffLatchedNow = 1;
      takeoffSpeedPhase = 1;
    } else if (m.levelChangeMode.engagedNow && !prevTmcSpeedActive) {
      SyncTarget(speedIsMach);
    } else if (m.goAroundMode.engaged && autoSpeed) {
      goAroundSpeedDelay.Step(1);
      if (m.goAroundMode.engagedNow) goAroundSpeed = targetCas;
      if (in.engineOut)
        targetCas = goAroundSpeed;
      else if (IsSpeed(flapTableSpeed))
        targetCas = flapTableSpeed;
      displayCas = targetCas;
      displayMach = targetMach;
    } else if (!in.speedKnobMoved || autoSpeed) {
      if (speedUnitChangedNow) SyncTarget(speedIsMach);
      if (fmcSpeedOff) {
        SyncTarget(true);
        SyncTarget(false);
      }
      displayCas = targetCas;
      displayMach = targetMach;
    } else {
      targetMach = displayMach = in.mcpMach;
      targetCas = displayCas = in.mcpSpeed;
    }
    if (m.goAroundMode.engaged && autoSpeed && in.engineOut) autoSpeed = 0;
  }
  prevTmcSpeedActive = in.tmcSpeedActive;

  // 7. Limits, the flap and gear limits last.
  targetMach = std::clamp(targetMach, minMach, maxMach);
  displayMach = std::clamp(displayMach, minMach, maxMach);
  for (double* cas : {&targetCas, &displayCas}) {
    if (!(*cas >= kFccMinCas)) *cas = kFccMinCas;
    if (*cas > maxCas) *cas = maxCas;
  }
  targetCas = std::min(targetCas, flapLimitSpeed - kFccTargetMargin);
  if (!in.gearLeverUp) targetCas = std::min(targetCas, in.gearLimitSpeed - kFccTargetMargin);
  if (targetCas < kFccMinCas) targetCas = kFccMinCas;

  // 8. Heading: the turn side is kept until the heading is within the deadband.
  if (in.headingKnobMoved && std::isfinite(in.mcpHeading)) targetHeading = FccWrap360(in.mcpHeading);
  const double present = FccIsNoValue(in.heading) ? in.headingStandby : in.heading;
  if (!FccIsNoValue(present)) {
    const double d = FccWrap180(targetHeading - RoundTo(present, 1.0));
    const bool crossed = (d > 0.0) != (prevHeadingDifference > 0.0) && std::fabs(d) < kFccHeadingCrossBand &&
                         std::fabs(prevHeadingDifference) < kFccHeadingCrossBand;
    if (std::fabs(d) <= kFccHeadingDeadband || crossed) {
      turnDirection = 0;
      turnSign = 0;
    }
    if (std::fabs(d) > kFccHeadingDeadband && turnDirection == 0) {
      turnDirection = d > 0.0 ? 2 : 1;
      turnSign = d > 0.0 ? 1 : -1;
    }
    prevHeadingDifference = d;
  }

  // 9. Vertical speed.
  if (m.vsMode.engaged) {
    output.vsWindowOpen = 1;
    if (in.vsKnobMoved) targetVerticalSpeed = in.mcpVerticalSpeed;
  } else {
    output.vsWindowOpen = 0;
  }

  // 10. Altitude.
  altKnobSettled = altKnobSettleTimer.Step(in.altKnobMoved ? 0 : 1);
  if (in.altKnobMoved) targetAltitude = in.mcpAltitude;
}

namespace {

// The low-speed threshold: the minimum manoeuvre speed, or with flaps the
// FMC's speed-trim reference, plus a margin; 0 (none) without a speed.
double LowSpeedThreshold(const FccInputBlock& in) {
  const double base = in.flapDetent > kFccLowSpeedFlapDetent ? in.fmcSpeedTrimRef : in.swcMinManeuverSpeed;
  return IsSpeed(base) ? base + kFccLowSpeedMargin : 0.0;
}

}  // namespace

void CSAPFCC::SpeedProtection() {
  const FccModes& m = modes;
  const bool casValid = !FccIsNoValue(in.cas);
  const bool machValid = !FccIsNoValue(in.mach);
  const double target = SpeedTargetAsCas();
  const bool otherFdOn = otherFcc && otherFcc->Published().fdOn;
  const bool guided = output.fdOn || otherFdOn || output.apEngaged;

  // 1. Low speed in V/S.
  const bool slow = m.vsMode.engaged && in.tunables.lowSpeedProtectionOption && casValid &&
                    std::isfinite(target) && in.cas < target - kFccLowSpeedBelowTarget &&
                    in.normalAccel < kFccLowSpeedAccelLimit;
  if (lowSpeedArmDelay.Step(slow ? 1 : 0)) lowSpeedLatch = 1;
  if (in.speedKnobMoved || m.levelChangeMode.disengagedNow) lowSpeedLatch = 0;

  // 2. Confirmed: still slow and not climbing away.
  lowSpeedConfirmed =
      lowSpeedConfirmDelay.Step(lowSpeedLatch2 && in.verticalSpeed < kFccLowSpeedClimbLimit &&
                                in.normalAccel < kFccLowSpeedAccelLimit && targetAltitude > in.altitude);

  // 3. Below the threshold in V/S; a failed airspeed is never slow.
  const double threshold = LowSpeedThreshold(in);
  if (!lowSpeedLatch2) {
    if (m.vsMode.engaged && threshold > 0.0 && casValid && in.cas < threshold) lowSpeedLatch2 = 1;
  } else if (threshold <= 0.0 ||
             (threshold + kFccLowSpeedRecovery < targetCas && casValid && in.cas > threshold) ||
             !m.vsMode.engaged || lowSpeedConfirmed) {
    lowSpeedLatch2 = 0;
  }

  // 4. Maximum operating speed.
  const double vmo = in.maxOperatingSpeed, mmo = in.maxOperatingMach;
  const bool vmoValid = IsSpeed(vmo), mmoValid = IsSpeed(mmo);
  const bool casAbove = vmoValid && casValid && in.cas > vmo - kFccVmoSetMargin;
  const bool machAbove = mmoValid && machValid && in.mach > mmo - kFccMachMargin;
  const auto casBelow = [&](double margin) { return !vmoValid || !casValid || in.cas < vmo - margin; };
  const auto machBelow = [&](double margin) { return !mmoValid || !machValid || in.mach < mmo - margin; };
  if (casAbove || machAbove)
    vmoMmoLatch = 1;
  else if (casBelow(kFccVmoResetMargin) && machBelow(kFccMachResetMargin))
    vmoMmoLatch = 0;

  // 5. Overspeed protection.
  const bool over = (vmoValid && casValid && in.cas > vmo) || (mmoValid && machValid && in.mach > mmo);
  if (!overspeedLatch) {
    if (over && in.tmcArmed && in.tmcSpeedActive && guided && !m.cwsPitchMode.engaged &&
        !m.levelChangeMode.engaged && !vnavSpeedSub)
      overspeedLatch = 1;
  } else if (casBelow(kFccOverspeedResetMargin) && machBelow(kFccMachMargin)) {
    overspeedLatch = 0;
  }
  overspeedActive = overspeedLatch && (!in.tmcArmed || in.leversForward);

  // 6. Gear.
  if (!in.gearLeverUp && casValid && in.cas >= in.gearLimitSpeed - kFccTargetMargin)
    gearSpeedLatch = 1;
  else if (in.gearLeverUp || !casValid || in.cas < in.gearLimitSpeed - kFccGearResetMargin)
    gearSpeedLatch = 0;

  // 7. Flaps.
  if (casValid && in.cas > flapLimitSpeed - kFccFlapMargin)
    flapSpeedLatch = 1;
  else if (!casValid || in.cas < flapLimitSpeed - kFccFlapResetMargin)
    flapSpeedLatch = 0;

  // 8. Flap overspeed protection.
  if (!flapOverspeedLatch) {
    if (casValid && in.cas > flapLimitSpeed - kFccFlapMargin && in.tmcArmed && !in.tmcSpeedActive && guided &&
        !m.cwsPitchMode.engaged && !m.levelChangeMode.engaged && !vnavSpeedSub && !m.glideslopeMode.engaged &&
        !m.goAroundMode.engaged && !(m.takeoffMode.engaged && fdOnlyBars))
      flapOverspeedLatch = 1;
  } else if (!casValid || in.cas < flapLimitSpeed - kFccFlapOverspeedResetMargin || in.flapsUp) {
    flapOverspeedLatch = 0;
  }

  // 9. Published.
  output.lowSpeedWarning = lowSpeedLatch || lowSpeedLatch2;
  output.overspeedWarning = vmoMmoLatch || gearSpeedLatch || flapSpeedLatch;
  output.overspeedProtection = (overspeedLatch || flapOverspeedLatch) && !overspeedActive;
}
