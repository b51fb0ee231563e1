// The thrust-management computer's mode logic: arming, engagement, the mode
// latches, the low-speed protection and the disconnect warning.
#include <cmath>

#include "autoflight/csaptmc.h"
#include "autoflight/tmc_constants.h"
#include "lib/air_data.h"

namespace {

bool IsOneOf(int v, std::initializer_list<int> codes) {
  for (int c : codes)
    if (v == c) return true;
  return false;
}

}  // namespace

// Compares this frame's inputs with the previous frame's. It must run before ModeLogic, which uses
// leverSplit, mode6Entry and verticalPathEntry. prevMode6 and prevVerticalPath are deliberately
// not stored here: N1DecayRetard still needs prevMode6 as last frame's value later in the frame.
void CSAPTMC::InputEdges() {
  armRise = in.armSwitch && !prevArmSwitch;
  armFall = !in.armSwitch && prevArmSwitch;
  prevArmSwitch = in.armSwitch;
  // A lever split counts only in flare or with flare armed; in other pitch modes the levers may
  // differ by more than the bound without disarming the system.
  leverSplit = (in.armedPitchMode == kArmedPitchFlare || in.pitchMode == kPitchFlare) &&
               std::fabs(in.lever1 - in.lever2) > kTmcLeverSplitBound;
  mode6Entry = in.pitchMode == kPitchLevelChange && !prevMode6;
  verticalPathEntry = in.verticalPath && !prevVerticalPath;
}

// Latches are updated in the order hold, retard, thrust, speed, go-around. Each block therefore
// sees this frame's value of the latches before it and last frame's value of those after it, and
// the mode flags stay last frame's until they are rebuilt near the end. Moving a block changes
// which mode wins a conflict.
void CSAPTMC::ModeLogic() {
  Output& o = output;
  const bool ground = in.onGround != 0;

  // Low-speed protection.
  const bool accelKnown = in.acceleration != kTmcNoAirData;
  // Only a deceleration counts in the trend: airspeed 130 with acceleration -3 gives 124, while +3
  // leaves 130.
  const double a = in.acceleration > 0.0 ? 0.0 : in.acceleration;
  const double trend = in.airspeed + 2.0 * a;
  if (!lowSpeedLatch) {
    if (!ground && accelKnown && !in.lowSpeedHold && o.flag1 && !thrustMode && in.pitchMode != kPitchFlare &&
        !(in.pitchMode == kPitchTakeoff && holdLatch) && trend < kTmcLowSpeedTrendBound) {
      lowSpeedLatch = 1;
      // No alert is raised if last frame's mode was already speed. Once raised, it stays until the
      // latch drops.
      if (o.modeCode != kTmcModeSpeed) o.lowSpeedProtectionAlert = 1;
    }
  } else if (trend >= in.swLowSpeedRef || thrustMode || in.lowSpeedHold || !o.flag1) {
    lowSpeedLatch = 0;
  }
  if (!lowSpeedLatch) o.lowSpeedProtectionAlert = 0;
  o.lowSpeedProtection = lowSpeedLatch;

  // Disconnect-warning latch.
  if (o.flag1 && !in.onGround2) {
    // Runs ahead of the arming step, so flag1 is still last frame's value. The latch thus stays
    // set through a disarm in the air, which is what lets the warning start.
    disconnectLatch = 1;
  } else if (disconnectLatch && (in.disconnectPress || in.onGround2 || in.reposition || switchDisconnect)) {
    disconnectLatch = 0;
    switchDisconnect = 0;
  }

  // Arming.
  if (!o.flag1) {
    if (in.armSwitch && !leverSplit) {
      o.flag1 = 1;
      disengageTimer.Init(1.5f, 0.0f, static_cast<float>(dt));
    }
  } else if (!in.armSwitch || leverSplit) {
    o.flag1 = 0;
  }

  // Engagement.
  const uint8_t groundConfirmed = groundTimer.Step(in.onGround);
  const uint8_t groundConfirmedNow = groundEdge.Update(groundConfirmed);
  bool invalidData = false;
  // While hold or retard is latched, missing data does not count towards a disengagement. Speed
  // and Mach gaps matter only with the speed latch set, and a missing Mach only when the target is
  // a Mach number.
  if (!holdLatch && !retardLatch) {
    invalidData = (in.fmcGroundArm && in.airDataCheck1 == kTmcNoAirData) ||
                  in.altitude == kTmcNoRadioAltitude || (in.airDataCheck2 == kTmcNoAirData && !ground) ||
                  (speedLatch && ((in.speedIsMach && in.mach == kTmcNoAirData) ||
                                  in.targetMach == kTmcNoAirData || in.airspeed == kTmcNoAirData));
  }
  const uint8_t invalidConfirmed = disengageTimer.Step(invalidData);
  const bool disengage = groundConfirmedNow || leverSplit || (!in.fmcGroundArm && groundConfirmed) ||
                         invalidConfirmed || !in.airDataValid || !in.inertialValid || in.firstFrame;
  // Mutes the warning at once in DisconnectWarningStep and makes the latch above drop on a later
  // pass.
  if (groundConfirmedNow) switchDisconnect = 1;
  // Recomputed each frame and separate from flag1: a disengagement leaves the system armed, and
  // engaged returns when its causes are gone.
  o.engaged = o.flag1 && !disengage;

  // Armed-only.
  o.armedOnlyEntry = 0;
  // These flags are last frame's, so armedOnly remains set during the frame in which a mode
  // begins; ThrustLaws allows for that.
  const bool anyMode = thrustMode || speedMode || retardMode || goAroundFlag || holdFlag;
  if (!o.armedOnly) {
    if (o.flag1 && !anyMode) o.armedOnly = o.armedOnlyEntry = 1;
  } else if (!o.flag1 || anyMode) {
    o.armedOnly = 0;
  }

  if (!o.flag1) {
    thrustLatch = speedLatch = holdLatch = retardLatch = goAroundLatch = 0;
    thrustNow = speedNow = 0;
  } else {
    // Hold.
    if (!holdLatch) {
      // Hold latches only in the frame where the ground speed crosses holdSpeed. With holdSpeed at
      // 80, going from 79 to 81 latches it, but arming at 100 does not.
      if (!goAroundLatch && ground && in.groundSpeed > tunables.holdSpeed &&
          !(prevGroundSpeed > tunables.holdSpeed))
        holdLatch = 1;
    } else if (in.radioAltitude > kTmcHoldReleaseRadioAltitude) {
      holdLatch = 0;
    }

    // Retard.
    const bool speedHold = leversAtIdle && in.pitchMode != kPitchFlare;
    // A level change down ends any climb on thrust: the thrust latch of an
    // N1 climb (kept through VNAV's speed climb) must not keep the climb
    // thrust on the way down.
    const bool levelChangeDown = mode6Entry && in.targetAltitudeInt < in.altitude;
    if (!retardLatch) {
      // A level change down may latch retard over a set thrust latch. The thrust block below then
      // drops that latch in the same frame; otherwise the release test would end the retard one
      // frame later.
      if ((!thrustLatch || levelChangeDown) && !holdLatch &&
          (!goAroundLatch || in.radioAltitude >= kTmcLowRadioAltitude) && !speedHold &&
          ((in.pitchMode == kPitchFlare && in.radioAltitude <= kTmcRetardRadioAltitude &&
            prevRadioAltitude > kTmcRetardRadioAltitude) ||
           levelChangeDown || (in.verticalPath && in.fmcIdleRequest && !fmcRetardDone)))
        retardLatch = 1;
    } else if (thrustLatch || speedLatch || goAroundLatch || speedHold ||
               IsOneOf(in.pitchMode, {kPitchAltHold, kPitchAltCapture, kPitchVs}) || holdLatch ||
               (in.verticalPath && !in.fmcIdleRequest)) {
      retardLatch = 0;
      // Remembers that the levers reached idle for this FMC request, so the request, still
      // present, does not latch retard again.
      if (!fmcRetardDone && leversAtIdle && in.verticalPath && in.pitchMode == kPitchVnavPath &&
          in.fmcIdleRequest)
        fmcRetardDone = 1;
    }
    // A Mach target is converted to calibrated airspeed so that it can be compared with the
    // airspeed below.
    const double target =
        in.speedIsMach ? AVMmachToCas(static_cast<float>(in.targetMach), static_cast<float>(in.altitude),
                                      static_cast<float>(in.isaDeviation))
                       : in.targetSpeedInt;
    if (fmcRetardDone &&
        (!in.verticalPath || !in.fmcIdleRequest || target + kTmcRetardSpeedMargin < in.airspeed))
      fmcRetardDone = 0;

    // Thrust.
    thrustNow = 0;
    // goAroundConfirmed comes from last frame's timer step, so a go-around must have lasted a
    // while before it can change to thrust mode.
    const bool thrustAllowed =
        ((in.pitchMode == kPitchLevelChange || (in.pitchMode == kPitchTakeoff && !ground)) &&
         !in.fmcThrustInhibit) ||
        (in.pitchMode == kPitchTakeoff && ground) || (goAroundLatch && goAroundConfirmed);
    if (!thrustLatch) {
      if (in.targetAltitudeInt > in.altitude && thrustAllowed && !holdLatch &&
          (in.fccThrustRequest || in.n1Press || in.fmcThrustRequest ||
           (in.pitchMode == kPitchTakeoff && ground && in.togaPress) || (goAroundLatch && in.togaPress)))
        thrustLatch = thrustNow = 1;
    } else if (in.n1Press || holdLatch || speedLatch || verticalPathEntry || retardLatch || goAroundLatch ||
               IsOneOf(in.pitchMode, {kPitchAltHold, kPitchAltCapture, kPitchVs})) {
      // A thrust latch set out of a go-around survives this test because thrustNow clears
      // goAroundLatch further down in the same frame.
      thrustLatch = 0;
    }

    fmcSpeed = in.fmcSpeedRequest && in.verticalPath;

    // Speed.
    speedNow = 0;
    const bool wanted =
        IsOneOf(in.pitchMode, {kPitchCws, kPitchAltCapture, kPitchAltHold, kPitchGlideslope, kPitchVs}) ||
        (goAroundLatch && in.radioAltitude > kTmcLowRadioAltitude) || fmcSpeed;
    // Thrust, retard and ground block a normal speed engagement, but the low-speed and overspeed
    // protections bypass this and also keep the latch from being released.
    const bool blocked = thrustLatch || retardLatch || ground;
    if (!speedLatch) {
      if (lowSpeedLatch || in.overspeedProtection ||
          (!blocked && wanted &&
           (in.speedPress || in.fccThrustRequest || (!prevSpeedPress && o.armedOnlyEntry))))
        speedLatch = speedNow = 1;
    } else if (!lowSpeedLatch && !in.overspeedProtection &&
               (in.speedPress || holdLatch || in.pitchMode == kPitchLevelChange || thrustLatch ||
                retardLatch || verticalPathEntry || goAroundLatch || fmcSpeed)) {
      // An FMC speed request drops the latch without ending speed mode, because speedModeNow below
      // also accepts fmcSpeed.
      speedLatch = 0;
    }

    // Go-around.
    goAroundNow = 0;
    if (!goAroundLatch) {
      // Without radio altitude the pressure altitude decides whether the aircraft is low enough.
      if (!ground && in.togaPress && !thrustLatch &&
          (in.radioAltitude < kTmcGoAroundRadioAltitude ||
           (in.radioAltitude == kTmcNoRadioAltitude && in.altitude < kTmcGoAroundPressureAltitude)))
        goAroundLatch = goAroundNow = goAroundRestart = 1;
    } else if (speedNow || thrustNow || retardLatch) {
      goAroundLatch = 0;
    }
  }
  goAroundConfirmed = goAroundTimer.Step(goAroundLatch);

  // Mode flags.
  const uint8_t speedModeNow = speedLatch || fmcSpeed;
  speedModeEntry = speedModeNow && !speedMode;
  speedMode = speedModeNow;
  retardModeEntry = retardLatch && !retardMode;
  retardMode = retardLatch;
  // VNAV speed gives thrust mode without the latch, even when disarmed; hence the mode code and
  // ThrustLaws test flag1 first.
  thrustMode = in.targetAltitudeInt > in.altitude &&
               (thrustLatch || (in.pitchMode == kPitchVnavSpeed && !retardLatch && !holdLatch));
  holdFlag = holdLatch;
  goAroundFlag = goAroundLatch;

  // Reduction.
  if (prevGroundSpeed < kTmcReductionSpeed && !(in.groundSpeed < kTmcReductionSpeed)) reduction = 0;
  // Comes after the ground-speed reset, so being above the radio altitude wins if both apply.
  if (tunables.reductionOption && in.radioAltitude > kTmcLowRadioAltitude) reduction = 1;
  o.flag6 = reduction;

  // Mode code.
  if (!o.flag1)
    o.modeCode = kTmcModeNone;
  else if (holdFlag)
    o.modeCode = kTmcModeHold;
  else if (thrustMode)
    o.modeCode = kTmcModeThrust;
  else if (speedLatch)
    o.modeCode = kTmcModeSpeed;
  else if (retardMode)
    o.modeCode = kTmcModeRetard;
  else if (goAroundFlag)
    o.modeCode = kTmcModeGoAround;
  else if (fmcSpeed)
    o.modeCode = in.autoSpeedActive ? kTmcModeFmcSpeed : kTmcModeSpeed;
  else
    o.modeCode = kTmcModeNone;

  // Must stay below the hold and reduction tests, which look for a crossing since the last frame.
  prevGroundSpeed = in.groundSpeed;
  prevSpeedPress = in.speedPress;
  o.speedModeActive = fmcSpeed || speedLatch;
}

// Stepped once per call so that the flashes keep their length; an unpowered
// computer shows no warning.
void CSAPTMC::DisconnectWarningStep() {
  // The latch is also set while armed in the air, so flag1 must be off before it flashes.
  const uint8_t flash = disconnectFlasher.Update(disconnectLatch && !output.flag1 && !switchDisconnect);
  output.disconnectWarning = flash && output.powered;
}
