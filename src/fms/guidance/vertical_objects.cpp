#include "fms/guidance/vertical_objects.h"

#include <algorithm>
#include <cstring>

#include "fms/csfmfmc.h"
#include "lib/air_data.h"
#include "ndb/store.h"

FmcVerticalObjects::FmcVerticalObjects(CSFMFMC& fmc, CFMPRED* pred) : fmc_(fmc), pred_(pred) {
  profile.Bind(&fmc.planManager);
  vspd.Init(1);
  vnav.Init(1, &fmc.planManager, &profile, &vspd);
  vnav.pred = pred;
  // The profile's records lie in the predictions' snapshot record.
  if (pred) pred->UseProfile(&profile);
  fmc.guidanceObjects.vertical = &verticalSlot_;
  fmc.guidanceObjects.verticalSpeed = &speedSlot_;
  fmc.verticalGuidance = this;
}

FmcVerticalObjects::~FmcVerticalObjects() {
  FmcGuidanceObjects& g = fmc_.guidanceObjects;
  if (g.vertical == &verticalSlot_) g.vertical = &NoGuidanceObject();
  if (g.verticalSpeed == &speedSlot_) g.verticalSpeed = &NoGuidanceObject();
  if (fmc_.verticalGuidance == this) fmc_.verticalGuidance = &fmc_.guidance;
  if (pred_) pred_->UseProfile(nullptr);
}

int FmcVerticalObjects::VerticalSlot::Init(int kind, CSFMFMC& fmc) {
  o_.vnav.cdus = FmcMessageCdus{&fmc.leftCdu, fmc.options.dualCdu ? &fmc.rightCdu : nullptr, nullptr};
  if (kind == 1) o_.profile.Reset();
  return o_.vnav.Init(kind, &fmc.planManager, &o_.profile, &o_.vspd);
}

int FmcVerticalObjects::VerticalSlot::Snap() { return o_.vnav.Snap(); }

Ref32<FlightPlanLeg> FmcVerticalObjects::ConstraintLeg() const {
  return fmc_.planManager.RefOf(vnav.altitudeConstraintLeg);
}
// In the descent, off the route beyond the lateral check's tolerance without
// LNAV: the path the descent was built on is not the one flown.
bool FmcVerticalObjects::DisplayFlag() const {
  const uint8_t phase = vnav.flightPhase;
  return (phase == kVnavPhaseDescent || phase == kVnavPhaseApproach) && vnav.descentLateralOk == 0;
}
Ref32<FlightPlanLeg> FmcVerticalObjects::SpeedConstraintLeg() const {
  return fmc_.planManager.RefOf(vnav.speedConstraintLeg);
}
// An MCP altitude intervention that moved the cruise altitude: the
// performance page takes CruiseAltitude over in the next frame.
bool FmcVerticalObjects::CruiseAltitudeRequest() const { return vnav.altitudeIntervened != 0; }

FmcSpeedTarget FmcVerticalObjects::SpeedTarget() const {
  const CFMVNAV& v = vnav;
  // The pages know one no-value marker for a speed.
  const auto speed = [](float s) { return s == -888.0f ? -999.0f : s; };
  FmcSpeedTarget t;
  t.source = v.speedTargetReason;
  t.limitSpeed = speed(v.constraintSpeed);
  t.targetSpeed = speed(v.targetSpeed);
  t.targetMach = speed(v.targetMach);
  t.holdState = v.holdSpeedUsed;
  // The target altitude is the constraint leg's own, not the cruise or the MCP altitude.
  t.altitudeFromConstraint = v.altitudeTargetReason == 2 && v.altitudeConstraintValid &&
                             v.altitudeConstraintLeg && v.targetAltitude == v.nextAltitudeConstraint;
  std::memcpy(t.fixName, v.constraintWaypointName, sizeof t.fixName);
  t.fixName[sizeof t.fixName - 1] = 0;
  t.mcpMachSelected = v.in.mcpSpeedIsMach;
  t.mcpSelectedSpeed = v.in.mcpSpeed == -999 ? -999.0f : static_cast<float>(v.in.mcpSpeed);
  t.mcpSelectedMach = speed(v.in.mcpMach);
  return t;
}

float FmcVerticalObjects::ConstraintShortfall() const {
  return vnav.climbConstraintMargin == -10000.0f ? -99999.0f : vnav.climbConstraintMargin;
}

// The climb rate that would make the constraint: the altitude still to
// climb to it over the time to its fix at the ground speed.
float FmcVerticalObjects::ConstraintShortfallRate() const {
  const FlightPlanLeg* leg = vnav.altitudeConstraintLeg;
  const float groundSpeed = vnav.in.groundSpeed;
  if (vnav.climbConstraintMargin == -10000.0f || !leg || leg->distance <= 0.0f || groundSpeed <= 0.0f)
    return -99999.0f;
  return (leg->altitude - vnav.in.altitude) * groundSpeed / (leg->distance * 60.0f);
}

FmcVerticalPath FmcVerticalObjects::Path() const {
  FmcVerticalPath p;
  // In the descent the crew sees the deviation guidance measures, whatever
  // pitch mode flies: an idle descent on speed drifts off its path, and a
  // capture or the path law works from the same value. Elsewhere the path
  // state is the pitch mode, which publishes none on speed.
  const bool descent = vnav.flightPhase == kVnavPhaseDescent || vnav.flightPhase == kVnavPhaseApproach;
  const bool measured = vnav.pathDeviation != -99999.0f;
  p.deviationFlag = descent
                        ? (measured ? 1 : 0)
                        : (vnav.pathOutsideBand || (vnav.pitchMode == kPitchModeCapture && measured) ? 1 : 0);
  p.deviation = vnav.pathDeviation;
  p.pathState = descent ? static_cast<uint8_t>(kPitchModePath) : vnav.pitchMode;
  p.pitchMode = vnav.pitchMode;
  p.cruiseTarget = vnav.altitudeTargetReason == 3 ? 1 : 0;
  return p;
}

FmcDescentGuidance FmcVerticalObjects::Descent() const {
  const CFMVNAV& v = vnav;
  FmcDescentGuidance g;
  static_cast<FmcSpeedTarget&>(g) = SpeedTarget();
  g.pathFlag = v.descentLateralOk;
  g.deviation = v.pathDeviation;
  g.constraintAltitude = v.otherConstraintAltitude;
  // The path keeps its hold point by its distance to the end of the
  // descent; the distance to go is what lies between it and the aircraft.
  if (v.holdAltitude != -10000.0f && v.holdDistance != -1.0f) {
    g.pointAltitude = v.holdAltitude;
    g.pointDistance = std::max(v.filteredDistanceToEnd - v.holdDistance, 0.0f);
    g.pointTime = v.holdTime;
  }
  return g;
}

void FmcVerticalObjects::ReadInputs() {
  const CSFMFMC& f = fmc_;
  CFMVNAV::Inputs& i = vnav.in;
  const FmcOutputBlock& o = f.output;
  i.previousFrameTime = i.frameTime;
  i.frameTime = f.frameTime;
  i.freeze = f.in.iosFreeze;
  i.clockTime = static_cast<float>(f.clockSeconds);
  i.mcpAltitude = f.in.fccSelectedAltitude;
  i.altitude = f.latched.envAltitude;
  i.latitude = f.in.latitude;
  i.longitude = f.in.longitude;
  i.groundSpeed = f.in.groundSpeed;
  i.calibratedAirspeed = f.in.calibratedAirspeed;
  i.verticalSpeed = f.in.verticalSpeed;
  i.heightAboveGround = f.latched.envHeight;
  i.onGround = f.onGround;
  i.airDataAltitude = f.in.adcAltitude;
  i.airDataCas = f.in.adcSpeed1;
  i.airDataMach = f.in.machNumber;
  i.isaDeviation = f.in.envIsaDeviation;
  i.engagedVerticalMode = f.in.fccPitchMode;
  const int32_t m = i.engagedVerticalMode;
  i.fccFmcMode = m == kPitchVnav || IsVnavSubMode(m) ? 1 : 0;
  i.tmcFmcMode = f.in.tmcArmed;
  i.flapDetent = f.in.flapHandle;
  i.relayedFlap = f.in.mcpSelectedValue;
  i.enginesRunning = f.in.enginesRunning;
  i.phaseReset = f.in.iosReset ? 1 : 0;
  i.optionLevel = f.options.programLevel;
  i.dualCdu = f.options.dualCdu;
  i.routeMode = f.routeMode;
  // The options (docs/fmc-fields.md).
  const FmcOptions& opt = f.options;
  i.captureAnnunciation = opt.optionByteA;
  i.altitudeHoldReversion = opt.optionFlagC;
  i.altitudeInterventionOption = opt.optionByteB;
  i.pathSegmentsOption = opt.optionFlagB;
  i.climbSpeedOption = opt.ClimbSpeedOption();
  i.additiveOption = opt.AdditiveOption();
  i.crossTrackTolerance = opt.CrossTrackTolerance();
  i.airframeVariant = opt.perfParamA;
  if (f.in.altitudeIntervention) interventionHeld_ = 1;
  i.interventionPush[0] = interventionHeld_;
  const CduPageServices& pages = f.pageManager.services;
  i.enteredCruiseAltitude = pages.PerfInit().cruiseAltitude;
  i.grossWeightEntry = pages.PerfInit().grossWeight;
  i.climbPageState = pages.ClimbAltitudeState();
  i.cruisePageState = pages.CruiseAltitudeState();
  // The descent page's active pair in force and economy pair, its speed mode
  // and descent mode, and the early descent EXEC made.
  const CduDescentEntries d = pages.DescentValues();
  i.descentPairs[0][0] = d.shownCas, i.descentPairs[0][1] = d.shownMach;
  i.descentPairs[1][0] = d.econCas, i.descentPairs[1][1] = d.econMach;
  i.descentMode = d.speedMode;
  // Before the page has a pair of its own, the descent speeds the predictions took.
  const PlanPerfTargets& targets = f.planSet.plans[0].perfTargets;
  if (d.shownCas == -999.0f && d.shownMach == -999.0f && d.econCas == -999.0f && d.econMach == -999.0f) {
    i.descentPairs[0][0] = targets.descentCas, i.descentPairs[0][1] = targets.descentMach;
    i.descentMode = 0;
  }
  i.descentPageState = d.descentMode;
  i.descentNow = d.descendNow;
  i.approachSpeedEntry = pages.ApproachSpeeds().entry;
  i.arrivalFixPassed = f.lateralGuidance->ArrivalFixPassed() ? 1 : 0;
  const NdbAirport* destination = NdbDatabase.Get(f.planSet.plans[0].destination);
  i.destinationElevation = destination ? destination->elevation : 0.0f;
  i.lnavEngaged = o.lnavEngaged;
  i.crossTrackValid = o.crossTrackValid;
  i.crossTrackError = o.crossTrackError;
  i.totalFuelFlow = f.in.totalFuelFlow;
  i.speedIntervention = f.in.speedIntervention;
  i.mcpSpeedIsMach = f.in.speedIsMach;
  i.mcpSpeed = f.in.mcpSpeed;
  i.mcpMach = f.in.mcpMach;
  // The limit speeds: the stall-warning computer's flap limits and the air
  // data's maximum operating speeds.
  i.flapLimitSpeed = f.in.flapLimitSpeed;
  i.flapLimitMach = f.in.flapLimitMach;
  i.maxOperatingSpeed = f.in.maxOperatingSpeed;
  i.maxOperatingMach = f.in.maxOperatingMach;
  i.grossWeight = f.grossWeight * 1000.0f;
  i.dragFactor = static_cast<float>(f.in.dragFactor);
  i.v2 = o.v2Entry;
  i.minSpeed = o.minSpeedA;
  int32_t s[kFmcReferenceSpeeds];  // a copy: the block is packed
  std::memcpy(s, static_cast<const void*>(o.perfSpeeds), sizeof s);
  const auto speed = [](int32_t v) { return v == -999 ? -999.0f : static_cast<float>(v); };
  i.approachRefSpeeds[0] = speed(s[1]);
  i.approachRefSpeeds[1] = speed(s[2]);
  // The manoeuvre speeds run from the most flaps to flaps up.
  static constexpr int kManeuver[7] = {13, 12, 11, 10, 9, 8, 7};  // up, 1, 2, 5, 10, 15, 25
  for (int k = 0; k < 7; ++k) i.flapManeuverSpeeds[k] = speed(s[kManeuver[k]]);
  const FlightPlanLeg* flown = f.planManager.Leg(f.lateralGuidance->FlownLeg());
  i.activeLeg = const_cast<FlightPlanLeg*>(flown);
  // Lateral guidance keeps the flown leg's distance to go in the leg itself.
  // Its published distance is last frame's on the frame it sequences (that
  // of the leg just left), which would put the aircraft at the new leg's end.
  i.activeLegToGo = flown ? flown->distance : -1.0f;
  i.pathLegIsHold = flown && IsHoldPath(flown->pathType) ? 1 : 0;
  const FlightPlanLeg* next = flown ? f.planManager.Next(flown) : nullptr;
  i.nextLegIsHold = next && IsHoldPath(next->pathType) ? 1 : 0;
  i.distanceToHoldFix = i.nextLegIsHold ? i.activeLegToGo : -1.0f;
  i.holdPageSpeed = f.pageValues.hold.speed;
  i.perfHoldingSpeed = f.performance->HoldingSpeed();
  for (int k = 0; k < 3; ++k) i.routes[k] = const_cast<FlightPlan*>(&f.planSet.plans[k]);
  // The phase speeds as the predictions took them from the climb, cruise
  // and descent pages' active entries; the cruise pair holds its Mach first.
  // Each page hands over the pair it chose, so the mode bytes select pair 0.
  i.climbPairs[0][0] = targets.climbCas, i.climbPairs[0][1] = targets.climbMach;
  i.cruisePairs[0][0] = targets.cruiseMach, i.cruisePairs[0][1] = targets.cruiseCas;
  i.climbMode = i.climbMode2 = i.cruiseMode = i.cruiseMode2 = 0;
  profile.in.flightPhase = vnav.flightPhase;
  profile.in.airDataAltitude = i.airDataAltitude;
  profile.in.isaDeviation = i.isaDeviation;
}

void FmcVerticalObjects::WriteOutputs() {
  FmcOutputBlock& o = fmc_.output;
  const VnavOutputs& r = vnav.out;
  o.vnavWaitingForPredictions = r.vnavWaitingForPredictions;
  o.vnavThrustModeRequest = r.vnavThrustModeRequest;
  o.vnavPitchModeRequest = r.vnavPitchModeRequest;
  o.vnavValid = r.vnavValid;
  o.vnavVerticalSpeedValid = r.vnavVerticalSpeedValid;
  o.vnavTargetSpeed = r.vnavTargetSpeed;
  o.vnavVerticalSpeed = r.vnavVerticalSpeed;
  o.vnavPhaseOut = r.vnavPhaseOut;
  o.vnavCaptureState = r.vnavCaptureState;
  o.vnavAnnunciation = r.vnavAnnunciation;
  o.vnavPathActive = static_cast<uint32_t>(r.vnavPathActive);
  o.vnavTargetAltitude = r.vnavTargetAltitude;
  o.vnavCruiseAltitude = r.vnavCruiseAltitude;
  fmc_.flightPhase = static_cast<int8_t>(vnav.flightPhase);
  // The predictions run before vertical guidance: they take these next frame.
  if (pred_) {
    pred_->in.holdAltitude = vnav.holdAltitude;
    pred_->in.nearConstraint = vnav.nearConstraint;
    pred_->in.cruiseAltitudeSaved = vnav.cruiseAltitudeSaved;
    pred_->in.descentType = vnav.descentType;
  }
}

void FmcVerticalObjects::TakeRestoredOutputs() {
  const FmcOutputBlock& o = fmc_.output;
  VnavOutputs& r = vnav.out;
  r.vnavWaitingForPredictions = o.vnavWaitingForPredictions;
  r.vnavThrustModeRequest = o.vnavThrustModeRequest;
  r.vnavPitchModeRequest = o.vnavPitchModeRequest;
  r.vnavValid = o.vnavValid;
  r.vnavVerticalSpeedValid = o.vnavVerticalSpeedValid;
  r.vnavTargetSpeed = o.vnavTargetSpeed;
  r.vnavVerticalSpeed = o.vnavVerticalSpeed;
  r.vnavPhaseOut = o.vnavPhaseOut;
  r.vnavCaptureState = o.vnavCaptureState;
  r.vnavAnnunciation = o.vnavAnnunciation;
  r.vnavPathActive = static_cast<int32_t>(o.vnavPathActive);
  r.vnavTargetAltitude = o.vnavTargetAltitude;
  r.vnavCruiseAltitude = o.vnavCruiseAltitude;
  // The FMC's phase is vertical guidance's, taken at the end of each frame;
  // the predictions read it before vertical guidance runs again.
  fmc_.flightPhase = fmc_.lastFlightPhase = static_cast<int8_t>(vnav.flightPhase);
}

void FmcVerticalObjects::Step() {
  ReadInputs();
  // New predictions of route 0 (bit 4 of its mask, which vertical guidance
  // clears once it has taken them): its profile and descent path follow.
  const FlightPlan& route0 = fmc_.planSet.plans[0];
  if ((route0.predictionChange & 0x0010) && !route0.fullPassState && !route0.updatePassState &&
      route0.predictionsValid) {
    profile.BuildProfilePoints(&route0);
    profile.BuildPathSegments();
  }
  vnav.Update();
  if (!vnav.out.vnavWaitingForPredictions) interventionHeld_ = 0;
  WriteOutputs();
  CduPageServices& pages = fmc_.pageManager.services;
  // A missed approach's cruise altitude becomes the entered one, which keeps
  // it while no other is entered.
  if (vnav.missedApproachAltitude != -10000) {
    pages.SetVnavAltitude(vnav.missedApproachAltitude);
    vnav.missedApproachAltitude = -10000;
  }
  // Far off the route the descent page flies the descent on speed until the
  // lateral check passes again.
  if (pages.descent) pages.descent->HoldSpeedDescent(vnav.descentPageStateOut == 2);
}
