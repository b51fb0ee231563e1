// Vertical guidance's frame: the waiting test, the phase machine, the MCP
// altitude and the cruise altitude, the output gate and the published codes.
#include <cmath>

#include "blocks/fms/fmc_output.h"
#include "fms/guidance/cfmvnav.h"
#include "fms/guidance/vnav_constants.h"
#include "lib/air_data.h"

// Turns flight state, flight plan and MCP inputs into target altitude, speed, vertical speed and
// mode codes. Update stops early while predictions are pending; otherwise it tracks the altitudes,
// steps the phase, picks constraints and targets, runs the vertical law and gates the result into
// out. The cruise altitude is set before the phase is stepped, because the phase tests compare
// against it. Latches and timers carry over between frames, so the order of calls matters. An
// altitude of -10000 or a speed of -999 means none.
int CFMVNAV::Init(int kind, CFPLMGR* plans, VerticalProfile* vertical, CFMVSPD* vspd) {
  mgr = plans, profile = vertical, laws = vspd;
  if (kind != 1) return 1;
  outputLatch = 1.0f;
  climbLawReset = levelLawReset = descentLawReset = 0;
  overspeedTimer = overspeedLastCas = 0;
  filteredDistanceToEnd = distanceStep = 0;
  filteredEnd = nullptr;
  pitchLawState = THRaccelState{};
  pitchLawState.gain1 = 3.4, pitchLawState.gain2 = 40.0, pitchLawState.outputGain = 0.5;
  pitchLawState.correctionLimit = 1000.0, pitchLawState.correctionGain = 100.0;
  Reset();
  return 1;
}

// Drops targets, modes and published values but leaves the phase, the cruise and MCP altitudes and
// the output latch alone, so Update can call it in mid-flight when predictions are not ready.
void CFMVNAV::ClearTargets() {
  targetAltitude = -10000.0f;
  verticalSpeedCommand = 0;
  pitchMode = kPitchModeNone, thrustMode = kThrustModeNone;
  descentType = 0, cruiseRelation = 0;
  altitudeConstraintLeg = speedConstraintLeg = nullptr;
  constraintSpeed = -999.0f, nextAltitudeConstraint = -10000.0f;
  speedTargetReason = 0, altitudeConstraintValid = 0;
  speedRestriction = -999.0f;
  dragRequired = 0;
  constraintWaypointName[0] = 0;
  otherConstraintAltitude = -10000.0f;
  altitudeTargetReason = 0;
  capturingCruise = captureLatched = levelOffAtMcp = finalLevelOff = 0;
  speedWindowOpen = altitudeIntervened = earlyDescent = descentLateralOk = fallbackThrustHeld = 0;
  restrictionHeight = 0, restrictionAltitude = -10000.0f;
  targetSpeed = targetMach = speedBeforeLimits = -999.0f;
  holdSpeedUsed = 0;
  entryInUse = 0, entryIndex = -1;
  climbConstraintMargin = -10000.0f, climbConstraintDistance = -1.0f;
  pathOutsideBand = 0, pathDeviation = -99999.0f, pathGradient = -1.0f;
  nearConstraint = 0;
  speedExcessAlert = 0;
  holdAltitude = -10000.0f, holdDistance = -1.0f, holdTime = -1.0f;
  out.vnavValid = out.vnavVerticalSpeedValid = 0;
  out.vnavTargetSpeed = -999.0f;
  out.vnavVerticalSpeed = -99999.0f;
  out.vnavTargetAltitude = -10000.0f;
  out.vnavPathActive = 0;
  out.vnavWaitingForPredictions = 0;
}

void CFMVNAV::Reset() {
  ClearTargets();
  cruiseAltitude = cruiseAltitudeSaved = -10000.0f;
  mcpAltitude = mcpAltitudePrevious = mcpAltitudeRaw = -10000.0f;
  mcpSettleTimer = 0;
  takeoffSpeed = approachSpeedKept = climbSpeedKept = -999.0f;
  flightPhase = phaseAtFrameStart = kVnavPhasePreflight;
  mcpSpeedMode = 0;
  descentTargetExists = 0;
  constraintLevel_ = -10000.0f;
}

bool CFMVNAV::PredictionsPending() const {
  const FlightPlan* a = Active();
  if (!a) return false;
  if (a->pathBuilding || a->fullPassState || a->updatePassState || (a->routeChange & 0x0004) ||
      (a->pathChange & 0x0002))
    return true;
  for (int k = 1; k < 3; ++k) {
    const FlightPlan* p = in.routes[k];
    if (p && p->status == 1 && (p->pathBuilding || p->fullPassState)) return true;
  }
  return false;
}

void CFMVNAV::Update() {
  speedExcessAlert = 0, altitudeIntervened = 0;
  out.vnavWaitingForPredictions = 0;
  if (laws) laws->in.altitude = in.altitude, laws->in.routeMode = in.routeMode;
  // While waiting, the phase, the targets and the published values of the frame before stand, and
  // the MCP settle timer does not advance.
  if (PredictionsPending()) {
    out.vnavWaitingForPredictions = 1;
    return;
  }
  phaseAtFrameStart = flightPhase;
  TrackMcpAltitude();
  UpdatePhase();
  FlightPlan* a = Active();
  if (a && a->perfReady && a->predictionsValid) {
    FindConstraintLegs();
    AltitudeIntervention();
    SelectConstraintSpeed();
    NextAltitudeConstraint();
    SelectTargetAltitude();
    SelectTargetSpeed();
    UpdateDescentPath();
    UpdateClimbConstraintCheck();
    SelectVerticalMode();
    // OutputsAllowed also steps the latch and stores the vertical speed, so neither happens
    // without a target altitude. The drag test, which may post a message, runs only once the gate
    // has passed.
    if (targetAltitude != -10000.0f && OutputsAllowed() && CheckDragRequired() == 0) {
      // Up to the climb phase, at 400 ft above ground or lower, the targets are published without
      // a vertical speed, and PublishModes then reports no modes.
      if (in.heightAboveGround > 400.0f || flightPhase > kVnavPhaseClimb) {
        out.vnavVerticalSpeedValid = 1;
        out.vnavVerticalSpeed = verticalSpeedCommand;
      } else {
        out.vnavVerticalSpeedValid = 0;
        out.vnavVerticalSpeed = -99999.0f;
      }
      out.vnavTargetAltitude = targetAltitude;
      out.vnavTargetSpeed = targetSpeed;
      out.vnavValid = 1;
      targetMach =
          targetSpeed > 2.0f ? AVMcasToMach(targetSpeed, in.airDataAltitude, in.isaDeviation) : targetSpeed;
    } else {
      out.vnavVerticalSpeedValid = 0;
      out.vnavVerticalSpeed = -99999.0f;
      out.vnavTargetSpeed = -999.0f;
      out.vnavValid = 0;
      out.vnavTargetAltitude = -10000.0f;
      dragRequired = 0;
    }
  } else {
    const float cruise = cruiseAltitude, saved = cruiseAltitudeSaved;
    ClearTargets();
    cruiseAltitude = cruise, cruiseAltitudeSaved = saved;
  }
  PublishModes();
  if (a) {
    // Clears 0x0010 and sets 0x1000, keeping the other bits: 0x0014 becomes 0x1004. A frame that
    // returned early leaves both words as they were.
    a->routeChange = static_cast<uint16_t>((a->routeChange & ~0x0010) | 0x1000);
    a->predictionChange = static_cast<uint16_t>((a->predictionChange & ~0x0010) | 0x1000);
  }
}

FlightPlanLeg* CFMVNAV::EndOfDescentLeg() const {
  const FlightPlan* a = Active();
  if (!a || !mgr) return nullptr;
  FlightPlanLeg* l = mgr->Leg(a->predictions[8].leg);
  return l && l->kind != kLegEnd ? l : nullptr;
}

float CFMVNAV::EndOfDescentAltitude() const {
  const FlightPlan* a = Active();
  return a && EndOfDescentLeg() ? a->predictions[8].altitude : -10000.0f;
}

FlightPlanLeg* CFMVNAV::TopOfDescentLeg() const {
  const FlightPlan* a = Active();
  return a && mgr ? mgr->Leg(a->predictions[1].leg) : nullptr;
}

// The band is inclusive: for a cruise altitude of 35000, 34950 already counts. Page state 2 counts
// at any altitude.
bool CFMVNAV::CruiseLevelReached() const {
  return (cruiseAltitude != -10000.0f && std::fabs(in.altitude - cruiseAltitude) <= 50.0f) ||
         in.cruisePageState == 2;
}

// In the second test a low speed counts only after a higher one was stored: 31, then 29, completes
// the flight. previousCas is not updated on a true return, so the answer stays true while the
// speed stays down.
bool CFMVNAV::FlightComplete() {
  if (in.onGround && in.enginesRunning == 0) return true;
  if (in.calibratedAirspeed <= 30.0f && previousCas > 30.0f) return true;
  previousCas = in.calibratedAirspeed;
  return false;
}

// Within a case a later test overwrites an earlier one, so the order of the ifs is their priority.
// If a climb reaches cruise level on the frame the descent starts, the descent wins, and
// FlightComplete beats both.
void CFMVNAV::UpdatePhase() {
  mcpSpeedMode = 0;
  if (IsVnavSubMode(in.engagedVerticalMode)) mcpSpeedMode = EndOfDescentLeg() ? 2 : 1;
  descentTargetExists = EndOfDescentLeg() ? 1 : 0;
  const uint8_t before = flightPhase;
  const bool airborne = !in.onGround;
  uint8_t p = flightPhase;
  switch (flightPhase) {
    case kVnavPhaseNone:
      p = kVnavPhasePreflight;
      [[fallthrough]];
    case kVnavPhasePreflight:
      if (in.groundSpeed != -999.0f && in.groundSpeed > kVnavTakeoffGroundSpeed) p = kVnavPhaseTakeoff;
      break;
    case kVnavPhaseTakeoff:
      if (airborne && in.relayedFlap <= 1.0f) p = kVnavPhaseClimb;
      if (CruiseLevelReached()) p = kVnavPhaseCruise;
      if (DescentStarts()) p = kVnavPhaseDescent;
      if (FlightComplete()) p = kVnavPhaseComplete;
      break;
    case kVnavPhaseClimb:
      if (CruiseLevelReached()) p = kVnavPhaseCruise;
      if (DescentStarts()) p = kVnavPhaseDescent;
      if (FlightComplete()) p = kVnavPhaseComplete;
      break;
    case kVnavPhaseCruise:
      if (in.climbPageState == 2) p = kVnavPhaseClimb;
      if (CruiseDescentStarts()) p = kVnavPhaseDescent;
      if (FlightComplete()) p = kVnavPhaseComplete;
      break;
    case kVnavPhaseDescent:
      if (airborne && cruiseAltitude != -10000.0f && in.arrivalFixPassed) p = kVnavPhaseTakeoff;
      if (in.climbPageState == 2) p = kVnavPhaseClimb;
      if (CruiseLevelReached()) p = kVnavPhaseCruise;
      if (in.flapDetent >= 1) p = kVnavPhaseApproach;
      if (FlightComplete()) p = kVnavPhaseComplete;
      break;
    case kVnavPhaseApproach:
      // An engaged go-around is enough on its own. Passing the arrival fix also needs the height,
      // so passing it low does not restart the take-off phase.
      if (in.engagedVerticalMode == kPitchGoAround ||
          (airborne && cruiseAltitude != -10000.0f && in.arrivalFixPassed &&
           in.heightAboveGround > kVnavMissedApproachHeight))
        p = kVnavPhaseTakeoff;
      if (in.climbPageState == 2) p = kVnavPhaseClimb;
      if (CruiseLevelReached()) p = kVnavPhaseCruise;
      if (FlightComplete()) p = kVnavPhaseComplete;
      break;
    case kVnavPhaseComplete:
      if (in.phaseReset) p = kVnavPhasePreflight;
      if (in.groundSpeed != -999.0f && in.groundSpeed > kVnavTakeoffGroundSpeed) p = kVnavPhaseTakeoff;
      break;
    default:
      p = kVnavPhasePreflight;  // 5 and 6 never occur
      break;
  }
  flightPhase = p;
  // 0x00FF replaces the whole change word and includes 0x0002, a bit PredictionsPending tests, so
  // later calls wait until it is cleared. This frame runs on, its waiting test being past.
  if (flightPhase != before && Active()) Active()->pathChange = 0x00FF;
  out.vnavPhaseOut = flightPhase;
}

// Follows the MCP window with a delay: a new value restarts the timer and is adopted only after
// standing unchanged until the timer passes 1.0, so values dialled through are not flown to. Once
// levelOffAtMcp is set, the adopted altitude is frozen.
void CFMVNAV::TrackMcpAltitude() {
  mcpAltitudePrevious = mcpAltitude;
  if (in.mcpAltitude == mcpAltitudeRaw) {
    if (mcpSettleTimer > 1.0f && !levelOffAtMcp)
      mcpAltitude = in.mcpAltitude;
    else
      mcpSettleTimer += kVnavLatchStep;
  } else {
    mcpSettleTimer = 0;
  }
  mcpAltitudeRaw = in.mcpAltitude;
  cruiseAltitude =
      in.enteredCruiseAltitude == -10000 ? -10000.0f : static_cast<float>(in.enteredCruiseAltitude);

  // A missed approach without an entered cruise altitude climbs to one of
  // its own.
  const bool descending = flightPhase == kVnavPhaseDescent || flightPhase == kVnavPhaseApproach;
  const bool goAround = descending && in.engagedVerticalMode == kPitchGoAround;
  if (in.optionLevel >= 40 && in.enteredCruiseAltitude == -10000 && (in.arrivalFixPassed || goAround)) {
    FlightPlan* a = Active();
    if (goAround && mgr) {
      for (int k = 0; k < 3; ++k) {
        FlightPlan* p = in.routes[k];
        if (!p || (k > 0 && p->status != 1)) continue;
        size_t n = 0;
        for (FlightPlanLeg* l = Next(mgr->Head(p)); l && l->kind != kLegEnd && n < kFplPoolLegs;
             l = Next(l), ++n) {
          // Legs whose first predStates entry is 7 give up their altitude constraint. This has to
          // come before the search below, or the new cruise altitude could be taken from a
          // constraint just dropped.
          if (l->predStates[0] != 7 || l->altState != 1) continue;
          l->altitude = l->altitude2 = -10000.0f;
          l->altState = 0, l->altConstraintType = 1;
          if (l->speedState == 1) l->speed = -999.0f, l->speedState = 0;
        }
        p->perfChange = 0x00FF;
      }
    }
    // Finds the highest constraint from the active leg on, or from the list's head without one.
    // With 3000 on the legs and 5000 in the MCP, a go-around gives 5000, lifted to the floor above
    // the destination if that is higher. The default serves only when neither source has an
    // altitude.
    float highest = -10000.0f;
    if (a && mgr) {
      size_t n = 0;
      for (FlightPlanLeg* l = in.activeLeg ? in.activeLeg : mgr->Head(a);
           l && l->kind != kLegEnd && n < kFplPoolLegs; l = Next(l), ++n)
        if (l->altState == 1 && l->altitude > highest) highest = l->altitude;
    }
    float c = highest;
    if (goAround && mcpAltitude != -10000.0f && mcpAltitude > c) c = mcpAltitude;
    const float floor = in.destinationElevation + kVnavMissedApproachMargin;
    if (c != -10000.0f && c < floor) c = floor;
    if (c == -10000.0f) c = kVnavMissedApproachDefault;
    cruiseAltitude = c;
    missedApproachAltitude = static_cast<int32_t>(c);
    for (FlightPlan* p : in.routes)
      if (p) p->perfChange = 0x00FF;
  }
  out.vnavCruiseAltitude = cruiseAltitude;
  // From the descent on, the saved value keeps the last cruise altitude set earlier, even if the
  // current one changes or is removed.
  if (flightPhase < kVnavPhaseDescent && cruiseAltitude != -10000.0f) cruiseAltitudeSaved = cruiseAltitude;
}

// False withdraws the outputs for this frame. In the climb, arriving at the MCP altitude or
// starting to rise only starts the latch; the outputs stay up until it has run up.
bool CFMVNAV::OutputsAllowed() {
  // The vertical speed of the frame before, whatever the phase: entering
  // the climb already climbing is no rise through 50 ft/min.
  const float previousVs = previousVerticalSpeed;
  previousVerticalSpeed = in.verticalSpeed;
  // out still holds the target and capture state of the frame before, because Update writes them
  // later. A published capture at 10000 with 12000 now in the window therefore gives false.
  if (in.captureAnnunciation && in.altitudeHoldReversion && out.vnavTargetAltitude != -10000.0f &&
      out.vnavCaptureState != 0 && std::fabs(in.mcpAltitude - out.vnavTargetAltitude) > 50.0f)
    return false;
  if (in.captureAnnunciation) return true;
  if (flightPhase > kVnavPhaseCruise && descentType == 3) return false;
  // A latch at 1.0 is idle, so leaving the climb during a run-up cancels the drop that was due.
  if (flightPhase != kVnavPhaseClimb) {
    outputLatch = 1.0f;
    return true;
  }
  const bool levelAtMcp = std::fabs(in.altitude - mcpAltitude) <= 10.0f &&
                          (cruiseAltitude == -10000.0f || cruiseAltitude - 10.0f > mcpAltitude);
  if (outputLatch < 1.0f) {
    outputLatch += kVnavLatchStep;
    // The frame on which the latch runs up drops the outputs once.
    if (outputLatch < 1.0f - 1e-4f) return true;
    outputLatch = 1.0f;
    return false;
  }
  // Only the arrival at the MCP altitude starts the latch: held there, it
  // would drop the outputs again every time it ran up.
  const bool arrived = levelAtMcp && !levelSeen_;
  levelSeen_ = levelAtMcp;
  // Levelling at a climb constraint is VNAV's own level: the climb it
  // resumes from there is VNAV's too.
  if (altitudeConstraintValid == 1 && targetAltitude == nextAltitudeConstraint &&
      std::fabs(in.altitude - targetAltitude) <= 50.0f)
    constraintLevel_ = targetAltitude;
  // After levelling at 6000, a climb resumed at 6080 starts no latch, while one at 6150 can. The
  // stored level remains after leaving it, until another replaces it or Reset runs.
  const bool leavingConstraintLevel =
      constraintLevel_ != -10000.0f && std::fabs(in.altitude - constraintLevel_) <= 100.0f;
  // Likewise only the frame that rises through 50 ft/min: the vertical
  // speed is taken every frame (above), or a climb would restart the latch
  // at every run-up and drop the outputs every 1.1 s.
  const bool risingBelowMcp = previousVs < 50.0f && in.verticalSpeed >= 50.0f &&
                              in.altitude < mcpAltitude - 50.0f && !leavingConstraintLevel;
  if (arrived || risingBelowMcp) {
    outputLatch = 0;
    return true;
  }
  return true;
}

// Without FMC mode, valid targets and a valid vertical speed, the codes fall back to none, so a
// frame dropped by the gate also loses its modes.
void CFMVNAV::PublishModes() {
  VnavOutputs& o = out;
  if (!in.tmcFmcMode || !o.vnavValid || !o.vnavVerticalSpeedValid) {
    o.vnavThrustModeRequest = o.vnavPitchModeRequest = o.vnavCaptureState = 0;
    o.vnavAnnunciation = kVnavAnnNone;
    return;
  }
  const bool nearTarget = std::fabs(in.airDataAltitude - o.vnavTargetAltitude) <= 50.0f;
  o.vnavPitchModeRequest =
      pitchMode == kPitchModeSpeed ? kVnavPitchSpeed
      : (pitchMode == kPitchModeCapture || pitchMode == kPitchModePath || pitchMode == kPitchModeFixedRate)
          ? kVnavPitchPath
          : kVnavPitchNone;
  o.vnavCaptureState = kVnavCaptureNone;
  // Only a capture of the MCP altitude, marked by reason 1, gets a state; capturing a constraint
  // or the cruise altitude leaves it at none. OutputsAllowed reads the state on a later frame.
  if (pitchMode == kPitchModeCapture && in.captureAnnunciation && altitudeTargetReason == 1 &&
      descentType != 2)
    o.vnavCaptureState = nearTarget ? kVnavAtMcp : kVnavCapturingMcp;
  o.vnavThrustModeRequest = thrustMode == kThrustModeIdle    ? kVnavThrustIdle
                            : thrustMode == kThrustModeSpeed ? kVnavThrustSpeed
                            : thrustMode == kThrustModeClimb ? kVnavThrustClimb
                                                             : kVnavThrustNone;
  if (descentType == 2)
    o.vnavAnnunciation = kVnavAnnLevelFirst;
  else if (pitchMode == kPitchModeCapture)
    o.vnavAnnunciation = nearTarget ? kVnavAnnAltitudeHold : kVnavAnnAltitudeCapture;
  else if (pitchMode == kPitchModeFixedRate)
    o.vnavAnnunciation = kVnavAnnLevelFirst;
  else if (pitchMode == kPitchModePath)
    o.vnavAnnunciation = kVnavAnnPath;
  else if (pitchMode == kPitchModeSpeed && thrustMode == kThrustModeIdle)
    o.vnavAnnunciation = kVnavAnnSpeedIdle;
  else if (pitchMode == kPitchModeSpeed)
    o.vnavAnnunciation = kVnavAnnSpeed;
  else
    o.vnavAnnunciation = kVnavAnnNone;
}

// An unknown distance, returned as -1, gives false and so leaves drag required. With 12 to run and
// 8 needed to slow down the answer is true; with exactly 8 to run it is false.
bool CFMVNAV::LevelSlowdownAhead() const {
  const FlightPlan* a = Active();
  const FlightPlanLeg* leg = speedConstraintLeg;
  if (!a || !mgr || !pred || !leg || leg->speedState != 1) return false;
  const float along = mgr->DistanceBetween(Next(mgr->Head(a)), leg);
  if (along == -1.0f) return false;
  return along > pred->SpeedChangeDistance(constraintSpeed, in.altitude, in.calibratedAirspeed, 0.0f);
}

// The speed reason picks the altitude to test; with another reason it stays at -10000 and no drag
// is asked for. For a constraint at 6000, being too fast counts below 6050 ft. A nonzero result
// makes Update withdraw the outputs.
int32_t CFMVNAV::CheckDragRequired() {
  dragRequired = 0;
  if (flightPhase > 6 && IsVnavSubMode(in.engagedVerticalMode) && constraintSpeed != -999.0f &&
      in.calibratedAirspeed > constraintSpeed + kVnavDragMargin) {
    const FlightPlan* a = Active();
    float below = -10000.0f;
    if (speedTargetReason == 1 && altitudeConstraintValid) below = nextAltitudeConstraint;
    if (speedTargetReason == 2 && a) below = a->perfTargets.descentLimitAltitude;
    if (speedTargetReason == 3 && a) below = a->perfTargets.descentRestrictionAltitude;
    if (below != -10000.0f && in.altitude < below + 50.0f) dragRequired = 1;
    // A waypoint's speed still far enough ahead for a level slowdown at idle
    // needs no drag: levelled at its altitude before the slowdown began,
    // VNAV slows on its own, and dropping its outputs would lose VNAV.
    if (dragRequired && speedTargetReason == 1 && LevelSlowdownAhead()) dragRequired = 0;
  }
  if (dragRequired) {
    // Update clears dragRequired when it drops the outputs, so this separate flag is what keeps
    // the message from being posted again each frame.
    if (!dragMessagePosted) PostFmcMessageBoth(cdus, kFmcMsgDragRequired);
    dragMessagePosted = 1;
  } else {
    dragMessagePosted = 0;
  }
  return static_cast<int32_t>(dragRequired);
}
