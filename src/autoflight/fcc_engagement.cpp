// Engagement of the autopilot in command and in wheel steering, the flight
// director, the dual approach and the choice of the master computer.
#include <cmath>

#include "autoflight/csapfcc.h"
#include "autoflight/fcc_constants.h"

namespace {

// The other computer as this one sees it; all clear without one.
struct Other {
  bool apEngaged = false, apEngagedNow = false, apDisengagedNow = false, apCws = false, fdOn = false,
       master = false;
  // Takes the flags by value, so a method works with one picture of the other computer even if
  // that one changes during the call.
  explicit Other(const FccLink* link) {
    if (!link) return;
    const CSAPFCCOutput& o = link->Published();
    apEngaged = o.apEngaged;
    apEngagedNow = o.apEngagedNow;
    apDisengagedNow = o.apDisengagedNow;
    apCws = o.apCws;
    fdOn = o.fdOn;
    master = o.master;
  }
};

}  // namespace

// Settles command and wheel steering in order of priority: forced drop, wheel steering, hand-over,
// approach and go-around events, then the own button. The lambda lets a step end the choice early
// while the edge flags and the dual-state reset after it still run. The references write straight
// into the output block.
void CSAPFCC::EngagementStep() {
  const Other other(otherFcc);
  uint8_t& apEngaged = output.apEngaged;
  uint8_t& apCws = output.apCws;
  const double ra = in.radioAltitude;
  const ModeRecord& approach = modes.approachMode;
  const ModeRecord& goAround = modes.goAroundMode;

  // Steps that end the choice go on to the bookkeeping below.
  [&] {
    // Wheel force disconnects only in dual state 3, as left by the previous step, and only with
    // the override option off.
    const bool wheelDrop =
        !in.tunables.forceOverrideOption && apEngaged && dualState == 3 &&
        (std::fabs(in.wheelForceA) >= kFccWheelForceDrop || std::fabs(in.wheelForceB) >= kFccWheelForceDrop);
    if (!in.powered || in.apDisengageBar || wheelDrop || sensorsInvalid || !in.irusValid || !in.adcValid ||
        in.firstFrame || lowSpeedConfirmed) {
      apEngaged = 0;
      apCws = 0;
      return;
    }

    // The button toggles wheel steering. Taking it drops this autopilot out of command and is
    // refused while the other is in command. It is given up again when either computer takes
    // command or the other one takes wheel steering.
    if (!apCws && in.cwsOwnPress && !other.apEngaged) {
      apEngaged = 0;
      apCws = 1;
    } else if (apCws && (in.cwsOwnPress || apEngaged || other.apEngaged || other.apCws)) {
      apCws = 0;
    }

    // Ends the hand-over begun below: past the delay this computer leaves command. Clearing
    // cmdMemory keeps the approach and go-around branches from bringing it back.
    if (stopwatch > kFccHandOverDelay && other.apEngaged) {
      apEngaged = 0;
      cmdMemory = 0;
      stopwatch = kFccStopwatchStopped;
      return;
    }
    // Outside an approach only one autopilot is to stay in command. When the other engages, it is
    // told to take over this one's mode state and the stopwatch starts, so both overlap until the
    // delay has passed.
    if (other.apEngagedNow && apEngaged && !approach.ArmedOrEngaged()) {
      stopwatch = 0.0;
      if (other.apEngaged && otherFcc) otherFcc->CopyModeState(*this);
      return;
    }

    // The engage button has no effect on the ground; such a press takes this path as if the button
    // were untouched.
    if (!in.cmdOwnPress || in.onGround) {
      if (goAround.engagedNow) {
        // With both in command a go-around keeps both and restarts the dual state. A lone
        // autopilot drops out.
        if (apEngaged && other.apEngaged) {
          dualState = 0;
        } else {
          apEngaged = 0;
          cmdMemory = 0;
        }
      } else if (goAround.disengagedNow || (!goAround.engaged && approach.disarmedNow)) {
        // When the go-around or approach ends, cmdMemory decides who stays. The autopilot that
        // engaged alone has it set and remains; one that joined later with it clear drops out.
        apEngaged = cmdMemory;
      } else if (approach.ArmedOrEngaged()) {
        if (in.onGround && approach.armedNow) {
          apEngaged = 0;
          cmdMemory = 0;
        } else if (FccRadioAtOrBelow(ra, kFccDualStateHeight) && modes.locMode.engaged &&
                   modes.glideslopeMode.engaged &&
                   std::fabs(in.locDeviation / kFccLocDeviationScale) < kFccDualLocDots) {
          if ((dualState == 1 || dualState == 2) && apEngaged && other.apEngaged)
            dualState = 3;
          else if ((dualState == 1 && apEngaged && !other.apEngaged) || (other.apEngaged && !apEngaged))
            dualState = 2;
        }
        // Low in a dual approach, losing the other autopilot takes this one out as well, instead
        // of continuing on one channel.
        if (apEngaged && other.apDisengagedNow && dualApproach && FccRadioAtOrBelow(ra, kFccLowHeight))
          apEngaged = 0;
        // Comes after the step up to 3, so a pair just formed spends at least one step in state 1,
        // even when already below the dual-state height.
        if (apEngaged && other.apEngaged && dualState == 0) dualState = 1;
      }
      return;
    }

    // The own engage button, airborne.
    if (apEngaged) {
      apEngaged = 0;
    } else if (approach.ArmedOrEngaged()) {
      // On an approach the second autopilot joins only high enough: above
      // the engage height, or above the radio altimeter's range.
      if (FccRadioAboveRange(ra) || (FccRadioHeightValid(ra) && ra > kFccApproachEngageHeight)) {
        apEngaged = 1;
        // An autopilot joining one already in command leaves cmdMemory as it was, which lets the
        // branch above tell the first from the second.
        if (!other.apEngaged) cmdMemory = 1;
      }
    } else {
      apEngaged = 1;
      cmdMemory = 1;
    }
  }();

  if (!apEngaged || !other.apEngaged) dualState = 0;
  // These flags last one step, since prevCmd is brought up to date right after. The other computer
  // reads them to start the hand-over or drop out low down.
  output.apEngagedNow = apEngaged && !prevCmd;
  output.apDisengagedNow = prevCmd && !apEngaged;
  output.apCwsNow = apCws && !prevCws;
  prevCmd = apEngaged;
  prevCws = apCws;
  // The hand-over runs only while both are in command: a disengagement
  // inside the delay stops it, so the next engagement starts a fresh one.
  if (stopwatch != kFccStopwatchStopped && (!apEngaged || !other.apEngaged)) stopwatch = kFccStopwatchStopped;
}

void CSAPFCC::FlightDirectorStep() {
  const Other other(otherFcc);
  const uint8_t fdNow = in.powered && in.fdSwitch;
  fdWasOn = output.fdOn;
  // Compares with last frame's switch state, so it must stand before fdOn is overwritten.
  output.fdOffNow = output.fdOn && !fdNow;
  output.fdOn = fdNow;
  guidanceActive_ = output.fdOn || output.apEngaged || other.apEngaged || other.fdOn;
  apActive_ = output.apEngaged || other.apEngaged;
  fdOnlyBars = (output.fdOn || other.fdOn) && !output.apEngaged && !other.apEngaged;
}

void CSAPFCC::SingleChannelAndDualApproach() {
  const Other other(otherFcc);
  const ModeRecord& approach = modes.approachMode;
  // Because of the else, the flag changes at most once per call. If the other autopilot drops out
  // of a dual approach, it is set here and the hold test at the end of the method clears
  // dualApproach in the same call.
  if (!singleChannel && apActive_ && !in.onGround &&
      ((!dualApproach && approach.ArmedOrEngaged()) || (dualApproach && !other.apEngaged))) {
    singleChannel = 1;
  } else if (singleChannel && (dualApproach || !apActive_ || in.onGround || !approach.ArmedOrEngaged())) {
    singleChannel = 0;
  }

  dualApproachNow = 0;
  const double ra = in.radioAltitude;
  if (!dualApproach) {
    if (output.apEngaged && other.apEngaged && guidanceActive_ && modes.locMode.engaged &&
        modes.glideslopeMode.engaged) {
      // The confirm timer is stepped only with both autopilots in command and localizer and
      // glideslope engaged. The height must also lie strictly between the two limits when the
      // confirmation is there.
      const bool confirmed = approachConfirmTimer.Step(approachArmed ? 1 : 0);
      if (confirmed && !in.engineOut && !sensorsInvalid && FccRadioHeightValid(ra) &&
          ra > kFccDualApproachLow && ra < kFccDualApproachHigh) {
        dualApproach = 1;
        dualApproachNow = 1;
      }
    }
  } else {
    // Staying in is judged differently from entering: there is no height window, and flare may
    // take over from glideslope, so the dual approach can carry on down to touchdown. Ground
    // contact ends it.
    dualApproach = guidanceActive_ && output.apEngaged && other.apEngaged && !in.onGround &&
                   modes.locMode.engaged && !in.engineOut && !sensorsInvalid &&
                   (modes.glideslopeMode.engaged || modes.flareMode.engaged) &&
                   (!singleChannel || other.apEngaged);
  }
}

void CSAPFCC::PublishCodes() {
  PublishPitchCodes();
  PublishRollCodes();
  output.apStatusCode = output.apEngaged ? kApStatusEngaged : (output.fdOn ? kApStatusFdOn : 0);
  output.apChannelCode = output.apEngaged ? (output.side == 0 ? kApChannelSide0 : kApChannelSide1) : 0;
  output.singleChannel = singleChannel;
  output.dualApproach = dualApproach;
}

void CSAPFCC::ResolveMaster() {
  const Other other(otherFcc);
  uint8_t& master = output.master;
  const bool fdOn = output.fdOn, apEngaged = output.apEngaged;
  const bool nearGroundModes = FccRadioBelow(in.radioAltitude, kFccLowHeight) &&
                               (modes.goAroundMode.engaged || modes.takeoffMode.engaged);
  // With flight directors alone, on localizer and glideslope or low in take-off or go-around, each
  // computer makes itself master, so both may be at once and each side shows its own guidance.
  // masterMemory is left untouched here, and the first step after the hold restores it.
  if (fdOn && !apEngaged && !other.apEngaged &&
      ((modes.locMode.engaged && modes.glideslopeMode.engaged) || nearGroundModes)) {
    masterHold = 1;
    master = 1;
    return;
  }
  if (fdOn || other.fdOn) {
    if (masterHold)
      master = masterMemory;
    else if (!apEngaged && !other.apEngaged)
      master = fdOn && !other.master;
    else
      master = apEngaged && (!other.apEngaged || !other.master);
  } else {
    // Without a flight director the autopilot in command still flies.
    master = apEngaged && (!other.apEngaged || !other.master);
  }
  masterHold = 0;
  masterMemory = master;
}
