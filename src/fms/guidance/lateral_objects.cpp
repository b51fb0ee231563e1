#include "fms/guidance/lateral_objects.h"

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/guidance/steering_constants.h"

FmcLateralObjects::FmcLateralObjects(CSFMFMC& fmc) : fmc_(fmc) {
  path.Init(1, &fmc.planManager);
  lnav.Init(1, &fmc.planManager, &path);
  fmc.guidanceObjects.path = &pathSlot_;
  fmc.guidanceObjects.lateral = &lateralSlot_;
  fmc.lateralGuidance = this;
  fmc.lateralPath = this;
}

FmcLateralObjects::~FmcLateralObjects() {
  FmcGuidanceObjects& g = fmc_.guidanceObjects;
  if (g.path == &pathSlot_) g.path = &NoGuidanceObject();
  if (g.lateral == &lateralSlot_) g.lateral = &NoGuidanceObject();
  if (fmc_.lateralGuidance == this) fmc_.lateralGuidance = &fmc_.guidance;
  if (fmc_.lateralPath == this) fmc_.lateralPath = &fmc_.guidance;
}

int FmcLateralObjects::PathSlot::Init(int kind, CSFMFMC& fmc) { return o_.path.Init(kind, &fmc.planManager); }

int FmcLateralObjects::LateralSlot::Init(int kind, CSFMFMC& fmc) {
  o_.lnav.cdus = FmcMessageCdus{&fmc.leftCdu, fmc.options.dualCdu ? &fmc.rightCdu : nullptr, nullptr};
  return o_.lnav.Init(kind, &fmc.planManager, &o_.path);
}

void FmcLateralObjects::ReadInputs() {
  const CSFMFMC& f = fmc_;
  CFMLNAV::Inputs& i = lnav.in;
  i.latitude = f.in.latitude;
  i.longitude = f.in.longitude;
  i.groundSpeed = f.in.aeroValues[1];
  i.trueAirspeed = f.in.aeroValues[5];
  i.trueTrack = f.in.aeroValues[6];
  i.trueHeading = f.in.aeroValues[7];
  i.onGround = f.onGround;
  i.altitude = f.latched.envAltitude;
  i.heightAboveGround = f.latched.envHeight;
  i.armedLateralMode = static_cast<int16_t>(f.in.fccModeWords[2]);
  i.engagedLateralMode = static_cast<int16_t>(f.in.fccModeWords[3]);
  i.bankLimit = f.in.fccValues[0];
  i.currentLateralCommand = f.in.fccValues[3];
  i.frameTime = f.frameTime;
  i.freeze = f.in.iosFreeze;
  i.smoothing = 0;
  i.snapRestored = f.in.snapRestored;
  i.holdExitArmed = 0;
  i.lateralOffset = f.pageValues.offsetActive.offset;
  i.offsetStartSet = 0;
  i.airframeVariant = f.options.perfParamA;
  i.optionLevel = f.options.programLevel;
  i.routeMode = 1;
  for (int k = 0; k < 3; ++k) i.routes[k] = const_cast<FlightPlan*>(&f.planSet.plans[k]);
}

void FmcLateralObjects::Step() {
  ReadInputs();
  lnav.Update();
  FmcOutputBlock& o = fmc_.output;
  const CFMLNAV::Outputs& r = lnav.out;
  o.lnavEngaged = r.lnavEngaged;
  o.lnavSteeringCommand = r.lnavSteeringCommand;
  TextCopy(o.activeWaypointName, r.activeWaypointName);
  o.activeWaypointDistance = r.activeWaypointDistance;
  o.activeWaypointTime = r.activeWaypointTime;
  o.activeLegCourses[0] = r.activeLegCourses[0];
  o.activeLegCourses[1] = r.activeLegCourses[1];
  o.crossTrackValid = r.crossTrackValid;
  o.crossTrackError = r.crossTrackError;
}

// What lateral guidance does not compute yet keeps the stand-in's values.
bool FmcLateralObjects::ProcNavaidTuning() const { return fmc_.guidance.ProcNavaidTuning(); }
bool FmcLateralObjects::RedrawRequested() const { return fmc_.guidance.RedrawRequested(); }
bool FmcLateralObjects::InterceptRequested() const { return fmc_.guidance.InterceptRequested(); }
float FmcLateralObjects::OffsetTurnBank() const { return fmc_.guidance.OffsetTurnBank(); }
const FmcHoldPattern& FmcLateralObjects::Hold() const { return fmc_.guidance.Hold(); }
const FmcGuidanceServices* FmcLateralObjects::TurnGeometry() const { return fmc_.guidance.TurnGeometry(); }

Ref32<FlightPlanLeg> FmcLateralObjects::FlownLeg() const { return fmc_.planManager.RefOf(lnav.activeLeg); }

std::string_view FmcLateralObjects::ActiveWaypointIdent() const {
  return TextView(lnav.out.activeWaypointName);
}
