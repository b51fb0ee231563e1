// Vertical guidance's altitude target, the capture region and the pitch-mode
// laws of the preflight, take-off, climb and cruise phases.
#include <algorithm>
#include <cmath>

#include "fms/guidance/cfmvnav.h"
#include "fms/guidance/vnav_constants.h"

// Chooses the altitude to fly to and turns it into a pitch mode, thrust mode and vertical speed.
// The target comes from the cruise altitude, a constraint, a hold or the MCP, and must be set
// before SelectVerticalMode runs the law for the phase. The laws share InCaptureRegion, whose
// latches feed back into the next target choice.
void CFMVNAV::SelectTargetAltitude() {
  altitudeTargetReason = 0;
  float target = targetAltitude;
  bool mcpCapture = false;
  const uint8_t p = flightPhase;
  // With cruise 35000, a constraint at 12000 and the MCP at 10000, the target falls to 12000 and
  // then, with capture annunciated, to 10000 for reason 1.
  if (p <= kVnavPhaseClimb) {
    target = cruiseAltitude != -10000.0f ? cruiseAltitude : kVnavNoClimbCruise;
    altitudeTargetReason = cruiseAltitude != -10000.0f ? 3 : 0;
    if (altitudeConstraintValid == 1) {
      altitudeTargetReason = 2;
      if (nextAltitudeConstraint < target) target = nextAltitudeConstraint;
    }
    mcpCapture = (mcpAltitude != -10000.0f && mcpAltitude < target) || finalLevelOff;
  } else if (p == kVnavPhaseCruise || (p == kVnavPhaseDescent && descentType == 2)) {
    if (cruiseAltitude != -10000.0f) {
      target = cruiseAltitude;
      altitudeTargetReason = 3;
    } else {
      target = mcpAltitude;
    }
    cruiseRelation = target > in.altitude + 50.0f ? 1 : target < in.altitude - 50.0f ? 2 : 0;
    mcpCapture = ((cruiseRelation == 1 && mcpAltitude < target) ||
                  (cruiseRelation == 2 && mcpAltitude > target) || finalLevelOff) &&
                 ((!capturingCruise && cruiseAltitude != mcpAltitude) || finalLevelOff);
  } else if (p == kVnavPhaseDescent || p == kVnavPhaseApproach) {
    // The highest candidate wins, so the descent stops at the first level it meets: end 1500,
    // constraint 4000 and hold 5000 give 5000. A type 3 constraint does not raise the target.
    target = EndOfDescentAltitude();
    if (target != -10000.0f) altitudeTargetReason = 2;
    if (altitudeConstraintValid == 1 && altitudeConstraintLeg &&
        altitudeConstraintLeg->altConstraintType != 3 && nextAltitudeConstraint > target) {
      target = nextAltitudeConstraint;
      altitudeTargetReason = 2;
    }
    if (holdAltitude != -10000.0f && holdAltitude > target) {
      target = holdAltitude;
      altitudeTargetReason = 4;
    }
    mcpCapture = (mcpAltitude != -10000.0f && target < mcpAltitude &&
                  in.altitude > mcpAltitude - kVnavCaptureMargin) ||
                 finalLevelOff;
  }
  if (mcpCapture && in.captureAnnunciation && mcpAltitude != -10000.0f) {
    target = mcpAltitude;
    altitudeTargetReason = 1;
    // levelOffAtMcp comes from an earlier capture test. Latching it here keeps mcpCapture true on
    // later frames, even when the comparisons above no longer hold.
    if (levelOffAtMcp) finalLevelOff = 1;
  }
  targetAltitude = target;
}

// The capture band grows with the square of the vertical speed, so twice the rate gives four times
// the band, within 20 to 1000 ft. As the aircraft levels the band shrinks below the remaining
// error; the latch holds the capture until the error is under 20 ft or beyond the release limit.
bool CFMVNAV::InCaptureRegion(float target, float verticalSpeed, float altitude) {
  const float e = std::fabs(target - altitude);
  const float band =
      std::clamp(static_cast<float>(verticalSpeed * verticalSpeed / kVnavCaptureDivisor), 20.0f, 1000.0f);
  if (e < 20.0f || e > kVnavCaptureRelease) captureLatched = 0;
  if (e >= band && !captureLatched) {
    capturingCruise = 0;
    return false;
  }
  capturingCruise = cruiseAltitude != -10000.0f && std::fabs(in.altitude - cruiseAltitude) <= 50.0f ? 1 : 0;
  if (!capturingCruise && in.mcpAltitude != -10000.0f && std::fabs(in.altitude - in.mcpAltitude) <= 50.0f)
    levelOffAtMcp = 1;
  if (e > 20.0f) captureLatched = 1;
  return true;
}

void CFMVNAV::SelectVerticalMode() {
  descentLateralOk = 0;
  // The lateral check of this frame's descent law decides it anew.
  descentPageStateOut = 0;
  out.vnavPathActive = 0;
  switch (flightPhase) {
    case kVnavPhaseNone:
    case kVnavPhasePreflight:
    case kVnavPhaseTakeoff:
      ClimbLaw();
      break;
    case kVnavPhaseClimb:
      ClimbOrLevelLaw();
      break;
    case kVnavPhaseCruise:
      CruiseLaw();
      break;
    case kVnavPhaseDescent:
    case kVnavPhaseApproach:
      DescentLaw();
      break;
    default:
      break;
  }
}

void CFMVNAV::Capture() {
  verticalSpeedCommand =
      laws ? laws->CaptureVerticalSpeed(in.verticalSpeed, targetAltitude, in.altitude) : 0.0f;
  pitchMode = kPitchModeCapture;
  thrustMode = kThrustModeSpeed;
}

// The flag is cleared after use, so a law set to reset by a capture passes it for one frame only.
void CFMVNAV::SpeedOnPitch(uint8_t* reset) {
  verticalSpeedCommand = static_cast<float>(THRaccelTerm(
      *reset, targetSpeed, targetAltitude, in.totalFuelFlow, in.altitude, in.frameTime, in.previousFrameTime,
      &pitchLawState, in.airDataCas, in.airDataMach, in.grossWeight, in.dragFactor));
  *reset = 0;
}

void CFMVNAV::ClimbLaw() {
  // Having overshot in capture mode, the aircraft stays in capture instead of going back to climb
  // thrust above its target.
  if (InCaptureRegion(targetAltitude, in.verticalSpeed, in.altitude) ||
      (pitchMode == kPitchModeCapture && in.altitude > targetAltitude)) {
    Capture();
    climbLawReset = 1;
    return;
  }
  SpeedOnPitch(&climbLawReset);
  pitchMode = kPitchModeSpeed;
  thrustMode = kThrustModeClimb;
}

void CFMVNAV::ClimbOrLevelLaw() {
  // Unlike ClimbLaw, this also captures within 250 ft whatever the vertical speed, and outside
  // that it can descend at idle from above the target.
  if (InCaptureRegion(targetAltitude, in.verticalSpeed, in.altitude) ||
      (pitchMode == kPitchModeCapture && in.altitude > targetAltitude) ||
      std::fabs(in.altitude - targetAltitude) < 250.0f) {
    Capture();
    levelLawReset = 1;
    return;
  }
  SpeedOnPitch(&levelLawReset);
  pitchMode = kPitchModeSpeed;
  thrustMode = in.altitude > targetAltitude ? kThrustModeIdle : kThrustModeClimb;
}

void CFMVNAV::CruiseLaw() {
  switch (cruiseRelation) {
    case 1:
      ClimbOrLevelLaw();
      break;
    case 2:
      CruiseDescentLaw();
      break;
    default:
      // Called for its latches alone; the result is ignored because level cruise captures either
      // way.
      InCaptureRegion(targetAltitude, in.verticalSpeed, in.altitude);
      Capture();
      break;
  }
}

void CFMVNAV::CruiseDescentLaw() {
  if (InCaptureRegion(targetAltitude, in.verticalSpeed, in.altitude)) {
    Capture();
  } else {
    verticalSpeedCommand = kVnavFallbackRate;
    pitchMode = kPitchModeFixedRate;
  }
  thrustMode = kThrustModeSpeed;
}
