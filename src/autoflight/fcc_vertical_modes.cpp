// The pitch modes: the FMC altitude logic and the capture window, V/S, level
// change, altitude capture and hold, VNAV and its sub-modes, take-off,
// glideslope, wheel steering in pitch, flare and go-around. Each clears its
// own one-frame flags first; a mode that reads a later mode's flags sees the
// previous frame's (UpdateModes gives the order).
#include <cmath>

#include "autoflight/csapfcc.h"
#include "autoflight/fcc_constants.h"
#include "blocks/fms/fmc_output.h"

namespace {

// Sets the latch and its one-frame flag together. The mode methods clear the flag at the start of
// their next pass, which is what limits it to one frame.
void Engage(ModeRecord& r) { r.engaged = r.engagedNow = 1; }
// Take-off, glideslope and flare do not use this on exit: they clear engaged directly and leave
// disengagedNow untouched.
void Disengage(ModeRecord& r) {
  r.engaged = 0;
  r.disengagedNow = 1;
}

}  // namespace

// Works out two permissions from the selected altitude, the FMC's target and the present altitude.
// fmcCaptureAllowance_ lets AltCaptureMode capture out of VNAV; altCaptureInhibit stops VNAV from
// arming and makes AltHoldMode take over from an engaged VNAV.
void CSAPFCC::FmcAltitudeLogic() {
  const double d = targetAltitude - in.altitude;
  const bool noFmcAltitude = FccIsNoAltitude(in.fmcTargetAltitude);
  // Zero makes both tests on u fail, so without an FMC altitude the allowance can come only from
  // being within the band of the selected altitude.
  const double u = noFmcAltitude ? 0.0 : targetAltitude - in.fmcTargetAltitude;
  const double band = kFccFmcAltitudeBand;
  // The first two cases are a selected altitude that stops the aircraft short of the FMC target.
  // Flying at 10000 with 15000 selected and an FMC target of 20000, d is 5000 and u is -5000,
  // which allows capture in phases up to 3 if the band is below 5000.
  fmcCaptureAllowance_ = altKnobSettled && targetAltitude != in.fmcReferenceAltitude &&
                         ((d > band && u < -band && in.fmcPhaseCode <= 3) || (d < -band && u > band) ||
                          (std::fabs(d) < band && in.fmcPhaseCode <= 3));
  // Stepped here, outside the branches, so that the timer advances on every call although only one
  // branch reads it.
  const bool recentlyChanged =
      targetAltitudeChangeTimer.Step(std::fabs(prevTargetAltitude - targetAltitude) > kFccAltitudeChangeBand);

  if (in.fmcAltitudeFlag || noFmcAltitude) {
    altCaptureInhibit = 0;
  } else if ((altKnobSettled && in.fmcTargetAltitude != prevFmcTargetAltitude) ||
             std::fabs(targetAltitude - in.fmcTargetAltitude) > band) {
    const double ahead = in.fmcTargetAltitude - in.altitude;
    // The inhibit looks at where the FMC target lies relative to the aircraft, on the side of the
    // selected altitude. If neither entry condition holds on a later pass, the last branch clears
    // it again.
    altCaptureInhibit = (targetAltitude > in.altitude && ahead < kFccFmcClimbBand) ||
                        (targetAltitude < in.altitude && ahead > kFccFmcDescentBand);
    if (in.fmcLimitsValid && in.fmcPhaseCode == 8 && in.verticalSpeed < 500.0 &&
        (d >= kFccInhibitClearBand || recentlyChanged))
      altCaptureInhibit = 0;
  } else {
    altCaptureInhibit = 0;
  }
  // Stored last, because the comparison above needs the previous pass's value to notice a new FMC
  // target.
  prevFmcTargetAltitude = in.fmcTargetAltitude;
}

void CSAPFCC::CaptureWindow() {
  const double vs = FccIsNoVs(in.verticalSpeed) ? 0.0 : in.verticalSpeed;
  const double a = in.tunables.captureAcceleration;
  // This is the stopping distance v²/2a, with the rate converted from feet per minute. At the
  // default 0.015 g, 3000 ft/min is 50 ft/s and needs about 2590 ft before the limits apply; half
  // the rate needs a quarter of that. A missing vertical speed counts as zero and so gives the
  // smallest window.
  double w = a > 0.0 ? vs * vs / (2.0 * a * kFccGravityFeet * kFccMinutesToSeconds2) : kFccCaptureWindowMax;
  if (w < kFccCaptureWindowMin) w = kFccCaptureWindowMin;
  if (w > kFccCaptureWindowMax) w = kFccCaptureWindowMax;
  captureWindow = w;
}

void CSAPFCC::VnavArming() {
  ModeRecord& v = modes.vnavMode;
  v.armedNow = 0;
  // On the ground the FMC's vertical speed is not valid until 400 ft, but its
  // VNAV outputs are: VNAV arms there for the climb-out.
  const bool fmcValid = in.fmcVerticalValid || (in.onGround && in.fmcVnavValid);
  // altCaptureInhibit blocks arming but is not part of the test that keeps VNAV armed, so an
  // inhibit that appears later does not disarm it.
  if (fmcValid && in.vnavPress && !v.ArmedOrEngaged() && !modes.glideslopeMode.engaged && in.tmcArmed &&
      guidanceActive_ && !altCaptureInhibit && in.fmcRunning) {
    v.armed = v.armedNow = 1;
  } else if (v.armed) {
    // A second press disarms. VnavEngagement leaves armed set when it engages, and the engaged
    // test here clears it on the next pass.
    v.armed = !v.engaged && !modes.approachMode.engaged && !modes.glideslopeMode.engaged && !in.vnavPress &&
              !modes.goAroundMode.engagedNow && in.tmcArmed && guidanceActive_ && in.fmcRunning;
  }
}

// Uses vs.value as a timer: zero is idle, a knob movement during altitude hold starts it, and V/S
// counts as armed once it reaches kFccVsArmDelay. Moving the knob again before then restarts the
// count.
void CSAPFCC::VsArming() {
  ModeRecord& vs = modes.vsMode;
  const double s = in.altitude >= 0.0 ? 1000.0 : -1000.0;
  // Rounds to the nearest thousand feet, with s carrying the sign so that trunc also works below
  // zero: 10400 gives 10000, 10600 gives 11000 and -1600 gives -2000. V/S arms only if the
  // selected altitude is far enough from that level.
  const double rounded = std::trunc((in.altitude + s / 2.0) / s) * s;
  const bool away = std::fabs(targetAltitude - rounded) > kFccVsArmBand;
  if (!vs.ArmedOrEngaged() && guidanceActive_ && modes.altHoldMode.engaged && in.altKnobMoved && away)
    vs.value = kFccVsArmStart;
  else if (vs.armed &&
           (vs.engaged || !modes.altHoldMode.engaged || in.iosResetFlag || !guidanceActive_ || !away))
    vs.value = 0.0;
  // The cap keeps the value exactly at the delay, so the comparison below stays true until the
  // timer is reset.
  if (vs.value > 0.0) vs.value = std::fmin(vs.value + dt, kFccVsArmDelay);
  vs.armed = vs.value >= kFccVsArmDelay;
}

void CSAPFCC::VsMode() {
  ModeRecord& vs = modes.vsMode;
  const FccModes& m = modes;
  vs.engagedNow = vs.disengagedNow = 0;
  const bool vsValid = !FccIsNoVs(in.verticalSpeed);
  const bool pre = !vs.engaged && vsValid && guidanceActive_ && !m.glideslopeMode.engaged &&
                   std::fabs(targetAltitude - in.altitude) > kFccVsEngageBand;
  // Besides the button, turning the altitude knob during a capture, whether the capture mode's own
  // or VNAV's, drops to V/S, because the altitude being captured is no longer the selected one.
  const bool trigger = in.vsPress || (in.altKnobMoved && m.altCaptureMode.engaged) ||
                       (in.altKnobMoved && m.vnavMode.engaged && in.fmcLevelState == kVnavCapturingMcp) ||
                       (vs.armed && in.vsKnobMoved);
  if (pre && trigger) {
    const bool level = m.altHoldMode.engaged ||
                       ((m.takeoffMode.engaged || m.goAroundMode.engaged) && in.verticalSpeed < 0.0);
    // Starts from the present rate so that engagement brings no jump; trunc drops the fraction
    // toward zero in climb and descent alike. From altitude hold, or when sinking in take-off or
    // go-around, it starts at zero so that a descent is not taken as the target.
    targetVerticalSpeed = level ? 0.0 : std::trunc(in.verticalSpeed * kFccVsScale) * 100.0;
    Engage(vs);
  } else if (vs.engaged) {
    // Tests the capture's engagedNow and not engaged: V/S can be engaged out of a running capture
    // whose record is still set, and the plain latch could drop V/S again. AltCaptureMode gives
    // way in turn on vsMode.engagedNow.
    const bool keep = vsValid && !in.vsPress && !m.takeoffMode.engaged && !m.levelChangeMode.engaged &&
                      !m.altHoldMode.engaged && !m.vnavMode.engaged && !m.glideslopeMode.engaged &&
                      !m.cwsPitchMode.engaged && !m.altCaptureMode.engagedNow && !m.goAroundMode.engagedNow &&
                      guidanceActive_;
    if (!keep) Disengage(vs);
  }
}

void CSAPFCC::TakeoffMode() {
  ModeRecord& to = modes.takeoffMode;
  const FccModes& m = modes;
  const bool otherFdOn = otherFcc && otherFcc->Published().fdOn;
  const bool otherFdOffNow = otherFcc && otherFcc->Published().fdOffNow;
  const double ra = in.radioAltitude;
  to.engagedNow = 0;
  // Two ways in on the ground: both flight directors on with almost no vertical speed, or enough
  // airspeed before airborneTimer has run out. The gear lever test belongs to the first.
  const bool a = output.fdOn && otherFdOn && std::fabs(in.verticalSpeed) < kFccTakeoffLevelRate &&
                 !FccIsNoVs(in.verticalSpeed) && in.gearLeverCode != 1;
  const bool b = !FccIsNoValue(in.cas) && in.cas > kFccTakeoffAirspeed &&
                 (FccRadioBelow(ra, kFccGoAroundHeight) || ra == kLrraNoData) && !airborneTimer.output;
  if (!to.engaged) {
    // onGroundTimer separates the two uses of the same button: take-off needs its output set, and
    // GoAroundMode needs it clear.
    if (in.togaPress && onGroundTimer.output && (a || b)) Engage(to);
  } else if (in.iosReposition || (output.fdOffNow && !otherFdOn) || (!output.fdOn && otherFdOffNow) ||
             (FccRadioOutside(ra, kFccLowHeight, kFccRadioFloor) &&
              (m.vsMode.engaged || m.levelChangeMode.engaged || m.altCaptureMode.engaged ||
               m.altHoldMode.engaged || m.cwsPitchMode.engaged || m.vnavMode.engaged))) {
    to.engaged = 0;
  }
}

void CSAPFCC::LevelChangeMode() {
  ModeRecord& lc = modes.levelChangeMode;
  const FccModes& m = modes;
  const double ra = in.radioAltitude;
  const bool otherApEngagedNow = otherFcc && otherFcc->Published().apEngagedNow;
  lc.engagedNow = lc.disengagedNow = 0;
  // During an altitude capture, level change may engage only if the selected altitude is at least
  // captureWindow away, as after a new selection; otherwise the capture would be broken off just
  // before its level.
  const bool pre =
      !lc.engaged && !m.glideslopeMode.engaged && guidanceActive_ &&
      (!FccRadioHeightValid(ra) || ra > kFccLowHeight || ra <= kFccRadioFloor || !m.goAroundMode.engaged) &&
      (!m.altCaptureMode.engaged || std::fabs(targetAltitude - in.altitude) >= captureWindow);
  // Apart from the button, the speed protection latches and an autopilot engaging during take-off
  // or go-around bring this mode in. Overspeed is ignored while an altitude is being captured or
  // held, or while VNAV is in its speed sub-mode.
  const bool trigger =
      in.lvlChgPress || lowSpeedLatch ||
      (overspeedActive && !vnavSpeedSub && !(m.vnavMode.engaged && in.fmcLevelState != kVnavCaptureNone) &&
       !m.altCaptureMode.engaged && !m.altHoldMode.engaged) ||
      (lowSpeedLatch2 && !vnavSpeedSub) ||
      ((output.apEngagedNow || otherApEngagedNow) && (m.takeoffMode.engaged || m.goAroundMode.engaged) &&
       FccRadioOutside(ra, kFccLowHeight, kFccRadioFloor));
  if (pre && trigger) {
    Engage(lc);
  } else if (lc.engaged) {
    // Pitch modes replace one another through these keep tests: the newcomer sets its latch, and
    // the older mode sees it on its own next turn and drops. Each mode therefore has to run once
    // per frame, or the newcomer would still find the old latch and drop itself.
    const bool keep = !in.lvlChgPress && !m.takeoffMode.engaged && !m.vsMode.engaged &&
                      !m.altCaptureMode.engaged && !m.altHoldMode.engaged && !m.vnavMode.engaged &&
                      !m.flareMode.engaged && !m.glideslopeMode.engaged && !m.cwsPitchMode.engaged &&
                      !m.goAroundMode.engagedNow && guidanceActive_ && !lowSpeedConfirmed;
    if (!keep) Disengage(lc);
  }
}

void CSAPFCC::AltCaptureMode() {
  ModeRecord& ac = modes.altCaptureMode;
  const FccModes& m = modes;
  const double ra = in.radioAltitude;
  ac.engagedNow = ac.disengagedNow = 0;
  const double d = targetAltitude - in.altitude;
  const bool vsValid = !FccIsNoVs(in.verticalSpeed);
  // The first two cases need the aircraft to be closing on the selected altitude, with the sign of
  // the vertical speed matching that of d. Wheel steering instead captures in either direction,
  // within a fixed band, once the wheel is released.
  const bool capture =
      (d > 0.0 && d <= captureWindow && vsValid && in.verticalSpeed > kFccCaptureMinRate) ||
      (d < 0.0 && d >= -captureWindow && vsValid && in.verticalSpeed < -kFccCaptureMinRate) ||
      (m.cwsPitchMode.engaged && std::fabs(d) <= kFccCwsCaptureBand &&
       std::fabs(in.wheelForceA) < kFccWheelRelease);
  // altKnobSettled prevents a capture of an altitude the knob is merely passing through.
  const bool enable = !ac.engaged && !m.glideslopeMode.engaged && !m.altHoldMode.engaged && guidanceActive_ &&
                      (!FccRadioHeightValid(ra) || ra > kFccApproachEngageHeight || ra <= kFccRadioFloor ||
                       (!m.goAroundMode.engaged && !m.takeoffMode.engaged)) &&
                      altKnobSettled;
  bool engage = false;
  if (capture && enable) {
    // Under VNAV with valid FMC vertical data, the capture is left to the FMC unless
    // vnavCaptureOption is off and FmcAltitudeLogic has given its allowance. Without valid data,
    // capture is allowed outright.
    if (m.vsMode.engaged || m.takeoffMode.engaged || m.goAroundMode.engaged || m.levelChangeMode.engaged ||
        m.cwsPitchMode.engaged)
      engage = true;
    else if (m.vnavMode.engaged)
      engage = !in.fmcVerticalValid || (!in.tunables.vnavCaptureOption && fmcCaptureAllowance_);
  }
  if (engage) {
    // Converts the selected altitude to the pressure-altitude scale: with a pressure altitude of
    // 10200, an altitude of 10000 and 11000 selected, the target is 11200. AltHoldMode takes over
    // this value and compares it with pressure altitude, so the scale must not change.
    altCaptureTarget = (in.pressureAltitude - in.altitude) + targetAltitude;
    Engage(ac);
  } else if (ac.engaged) {
    const bool keep = !m.takeoffMode.engaged && !m.levelChangeMode.engaged && !m.altHoldMode.engaged &&
                      !m.cwsPitchMode.engaged && !m.vnavMode.engaged && !m.glideslopeMode.engaged &&
                      !m.vsMode.engagedNow && !m.goAroundMode.engagedNow && guidanceActive_;
    if (!keep) Disengage(ac);
  }
}

void CSAPFCC::AltHoldMode() {
  ModeRecord& ah = modes.altHoldMode;
  const FccModes& m = modes;
  const double ra = in.radioAltitude;
  ah.engagedNow = ah.disengagedNow = 0;
  const double d = targetAltitude - in.altitude;
  const double vs = in.verticalSpeed;
  // Capture is complete when the aircraft is near the level and still moving toward it, but
  // slowly. A rate away from the level does not count.
  const bool complete = std::fabs(d) < kFccAltHoldCompleteBand && !FccIsNoVs(vs) &&
                        ((d > 0.0 && vs > 0.0 && vs < kFccAltHoldCompleteRate) ||
                         (d < 0.0 && vs > -kFccAltHoldCompleteRate && vs < 0.0));
  // VNAV has no test of its own for lost vertical data or for the inhibit; this mode engages
  // instead, and VnavEngagement then drops VNAV because altitude hold is engaged.
  const bool handOver = m.vnavMode.engaged && (altCaptureInhibit || !in.fmcVerticalValid);
  altTargetNotReached = std::fabs(output.targetAltitudeInt - in.altitude) >= kFccAltNotReachedBand;
  // The same radio-altitude floor as every other mode.
  const bool heightOk =
      !m.goAroundMode.engaged || !FccRadioHeightValid(ra) || ra > kFccLowHeight || ra <= kFccRadioFloor;
  if (!ah.engaged && guidanceActive_ && heightOk &&
      (in.altHoldPress || handOver || (m.altCaptureMode.engaged && complete))) {
    // Handed over by VNAV holding or capturing its level close by (the
    // FMC's descent began there with the selected altitude not below), it
    // keeps that level, as VNAV's own hold after its capture does.
    const bool vnavLevel = handOver && law.prevVnavSubMode == kVnavAnnAltitudeHold &&
                           std::fabs(altHoldTarget - in.pressureAltitude) <= kFccVnavLevelBand;
    const bool vnavCapture = handOver && law.prevVnavSubMode == kVnavAnnAltitudeCapture &&
                             std::fabs(altCaptureTarget - in.pressureAltitude) <= kFccVnavLevelBand;
    // A finished capture and a VNAV capture both pass on their target, so the hold aims at the
    // level itself and not at the height where the modes changed. When vnavLevel is true no branch
    // runs and the existing altHoldTarget stands. Otherwise the present pressure altitude is held.
    if (m.altCaptureMode.engaged && complete) {
      altHoldTarget = altCaptureTarget;
    } else if (vnavCapture) {
      altHoldTarget = altCaptureTarget;
    } else if (!vnavLevel) {
      altHoldTarget = in.pressureAltitude;
    }
    Engage(ah);
  } else if (ah.engaged) {
    // A second press releases the hold only while the aircraft is away from the published target
    // altitude; at that altitude the press has no effect.
    const bool keep = !(in.altHoldPress && altTargetNotReached) && !m.takeoffMode.engaged &&
                      !m.vsMode.engaged && !m.levelChangeMode.engaged && !m.altCaptureMode.engaged &&
                      !m.vnavMode.engaged && !m.glideslopeMode.engaged && !m.cwsPitchMode.engaged &&
                      !m.goAroundMode.engagedNow && guidanceActive_;
    if (!keep) Disengage(ah);
  }
}

void CSAPFCC::VnavEngagement() {
  ModeRecord& v = modes.vnavMode;
  const FccModes& m = modes;
  v.engagedNow = v.disengagedNow = 0;
  const bool lowGoAround = FccRadioAtOrBelow(in.radioAltitude, kFccLowHeight) && m.goAroundMode.engaged;
  // Arming is allowed on the ground but engagement is not, so a VNAV armed before take-off waits
  // here until the aircraft is airborne and the vertical data and tmcReduction are set.
  if (!v.engaged && v.armed && in.fmcVerticalValid && in.tmcReduction && in.fmcRunning && in.tmcArmed &&
      !in.onGround && !lowGoAround) {
    Engage(v);
  } else if (v.engaged) {
    const bool keep = !in.vnavPress && !m.takeoffMode.engaged && !m.vsMode.engaged &&
                      !m.levelChangeMode.engaged && !m.altCaptureMode.engaged && !m.altHoldMode.engaged &&
                      !m.approachMode.engaged && !m.glideslopeMode.engaged && !m.cwsPitchMode.engaged &&
                      !m.goAroundMode.engagedNow && in.fmcRunning && in.tmcArmed && guidanceActive_;
    if (!keep) Disengage(v);
  }
}

void CSAPFCC::GlideslopeMode() {
  ModeRecord& gs = modes.glideslopeMode;
  ModeRecord& app = modes.approachMode;
  const FccModes& m = modes;
  gs.armedNow = gs.engagedNow = 0;
  // Glideslope arming follows the approach mode: it arms when approach is armed and drops when
  // approach is disarmed before the beam is reached.
  if (!gs.ArmedOrEngaged() && app.armed) {
    gs.armed = gs.armedNow = 1;
  } else if (gs.armed && (gs.engaged || !app.armed)) {
    gs.armed = 0;
  }
  const double dev = output.glideslopeDeviation;
  const double bearing = in.locBearingOffset;
  if (!gs.engaged) {
    // The localizer must already be engaged, so the glideslope cannot be captured first.
    if (gs.armed && !FccIsNoVs(dev) && std::fabs(dev) < kFccGsEngageDeviation && in.gsValid &&
        m.locMode.engaged) {
      Engage(gs);
      gs.armed = 0;
      // Clearing the approach arming too keeps the glideslope from arming itself again as soon as
      // it disengages.
      app.armed = 0;
    }
  } else if ((!in.gsValid && FccRadioHighOrNone(in.radioAltitude, kFccGsValidityHeight)) ||
             !guidanceActive_ || FccIsNoValue(bearing) || std::fabs(bearing) >= kFccGsBearingLimit ||
             m.cwsPitchMode.engaged || m.goAroundMode.engaged || app.disarmedNow ||
             (!m.locMode.engaged && (m.levelChangeMode.engaged || m.vsMode.engaged)) || in.iosReposition) {
    gs.engaged = 0;
  }
}

void CSAPFCC::CwsPitchMode() {
  ModeRecord& cws = modes.cwsPitchMode;
  const FccModes& m = modes;
  cws.engagedNow = cws.disengagedNow = 0;
  const bool apCws = output.apCws;
  const bool otherNow = otherFcc && otherFcc->Published().apCwsNow;
  const bool otherCws = otherFcc && otherFcc->Modes().cwsPitchMode.engaged && otherFcc->Published().master;
  const bool noOtherMode = !m.levelChangeMode.engaged && !m.vsMode.engaged && !m.takeoffMode.engaged &&
                           !m.vnavMode.engaged && !m.goAroundMode.engaged && !m.altHoldMode.engaged &&
                           !m.altCaptureMode.engaged && !m.glideslopeMode.engaged && !m.flareMode.engaged;
  if (!cws.engaged) {
    // Steering in pitch needs an active autopilot or its CWS state; without either, no other
    // condition can engage it.
    if (!(apCws || apActive_)) return;
    const double force = std::fabs(in.wheelForceA);
    // Wheel force overrides an engaged mode only when dualState is 0 or 1 and the autopilot is
    // engaged. Flare has its own threshold.
    const bool wheel =
        dualState <= 1 && output.apEngaged &&
        ((m.flareMode.engaged && force >= kFccFlareWheelForce) || force >= kFccWheelForceEngage);
    if (noOtherMode || output.apCwsNow || otherNow || otherCws || wheel) Engage(cws);
  } else if (!noOtherMode || !(apActive_ || apCws) || in.cwsOwnPress || in.cwsOtherPress) {
    Disengage(cws);
  }
}

void CSAPFCC::FlareArming() {
  ModeRecord& f = modes.flareMode;
  const double ra = in.radioAltitude;
  if (!f.armed) {
    // Arming needs dualState 2 or 3, but only 0 disarms below, so an armed flare survives a change
    // to 1.
    if ((dualState == 3 || dualState == 2) && !f.engaged && !in.onGround && FccRadioHeightValid(ra) &&
        ra < kFccFlareArmHeight && ra > kFccRadioFloor && approachArmed && dualApproach)
      f.armed = 1;
  } else if (f.engaged || modes.goAroundMode.engagedNow || !guidanceActive_ || dualState == 0) {
    f.armed = 0;
  }
}

void CSAPFCC::FlareEngagement() {
  ModeRecord& f = modes.flareMode;
  const double ra = in.radioAltitude;
  if (!f.engaged) {
    // The glideslope must be engaged at this moment but may be lost later without ending the
    // flare. Both can be engaged together; PublishPitchCodes tests flare first.
    if (f.armed && modes.glideslopeMode.engaged && FccRadioHeightValid(ra) && ra > kFccRadioFloor &&
        ra < kFccFlareHeight)
      f.engaged = 1;
  } else if (modes.goAroundMode.engaged || !guidanceActive_ || in.onGround) {
    f.engaged = 0;
  }
}

void CSAPFCC::GoAroundMode() {
  ModeRecord& ga = modes.goAroundMode;
  const FccModes& m = modes;
  const double ra = in.radioAltitude;
  ga.engagedNow = ga.disengagedNow = 0;
  if (!ga.engaged) {
    if (!onGroundTimer.output && in.togaPress && !in.onGround &&
        (FccRadioBelow(ra, kFccGoAroundHeight) || ra == kLrraNoData))
      Engage(ga);
  } else if ((FccRadioOutside(ra, kFccLowHeight, kFccRadioFloor) &&
              (m.vnavMode.engaged || m.vsMode.engaged || m.levelChangeMode.engaged ||
               m.cwsPitchMode.engaged || m.altCaptureMode.engaged || m.altHoldMode.engaged)) ||
             (FccRadioAtOrBelow(ra, kFccLowHeight) && !guidanceActive_)) {
    Disengage(ga);
  }
}

// Copies the FMC's sub-mode into flags while VNAV is engaged and clears them otherwise, so no
// stale sub-mode reaches LevelChangeMode or the published code.
void CSAPFCC::VnavSubModeFlags() {
  if (modes.vnavMode.engaged) {
    vnavPathSub = in.fmcVnavMode == kVnavPitchPath;
    vnavSpeedSub = in.fmcVnavMode == kVnavPitchSpeed;
    vnavLevelSub = in.tunables.vnavLevelCodeOption &&
                   (in.fmcLevelState == kVnavCapturingMcp || in.fmcLevelState == kVnavAtMcp);
  } else {
    vnavPathSub = vnavSpeedSub = vnavLevelSub = 0;
  }
}

void CSAPFCC::PublishPitchCodes() {
  const FccModes& m = modes;
  FccArmedPitchMode armed = kArmedPitchNone;
  // The order is a priority, since several modes can be armed at once but one code is published.
  // An armed flare on a single channel is passed over and lets VNAV show.
  if (m.glideslopeMode.armed)
    armed = kArmedPitchGlideslope;
  else if (m.vsMode.armed)
    armed = kArmedPitchVs;
  else if (m.flareMode.armed && !singleChannel)
    armed = kArmedPitchFlare;
  else if (m.vnavMode.armed)
    armed = kArmedPitchVnav;
  output.armedPitchMode = armed;

  const bool vnav = m.vnavMode.engaged;
  FccPitchMode code = kPitchNone;
  // The order settles frames in which two latches are set, such as a mode change in progress.
  // Within VNAV the specific states come before the plain code: with the level option on,
  // capturing and holding both show as VNAV level; with it off, they show as altitude capture and
  // altitude hold.
  if (m.takeoffMode.engaged)
    code = kPitchTakeoff;
  else if (m.altHoldMode.engaged)
    code = kPitchAltHold;
  else if (m.altCaptureMode.engaged)
    code = kPitchAltCapture;
  else if (m.vsMode.engaged)
    code = kPitchVs;
  else if (vnavLevelSub)
    code = kPitchVnavLevel;
  else if (vnav && in.fmcLevelState == kVnavCapturingMcp)
    code = kPitchAltCapture;
  else if (vnav && in.fmcLevelState == kVnavAtMcp)
    code = kPitchAltHold;
  else if (vnavPathSub || (vnavSpeedSub && in.fmcPathFlag != 0))
    code = kPitchVnavPath;
  else if (vnavSpeedSub)
    code = kPitchVnavSpeed;
  else if (vnav)
    code = kPitchVnav;
  else if (m.flareMode.engaged && !singleChannel)
    code = kPitchFlare;
  else if (m.glideslopeMode.engaged)
    code = kPitchGlideslope;
  else if (m.goAroundMode.engaged)
    code = kPitchGoAround;
  else if (m.levelChangeMode.engaged)
    code = kPitchLevelChange;
  else if (m.cwsPitchMode.engaged)
    code = kPitchCws;
  output.pitchMode = code;

  verticalModeChanged = output.pitchMode != prevPitchMode;
  // Code changes are not announced while VNAV is engaged, where sub-modes change by themselves;
  // verticalModeChanged still records them. The previous code is updated afterwards, or no change
  // would be seen.
  output.pitchModeChangedNow = verticalModeChanged && !vnav;
  prevPitchMode = output.pitchMode;
}
