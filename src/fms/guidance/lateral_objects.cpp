/*
 * Ties the path builder and LNAV to one FMC. Construction puts this object's two slots and its
 * read interfaces into the FMC, and destruction hands them back. The lateral slot's Update runs
 * Step, which copies the FMC's values into LNAV, lets LNAV run on the shared path object,
 * publishes the results, then decides on a redraw and refills the hold image. That order matters,
 * because the later parts read what LNAV's update left in the path.
 */
#include "fms/guidance/lateral_objects.h"

#include <algorithm>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/guidance/steering_constants.h"
#include "ndb/store.h"

// The path is initialised before LNAV, which is given a pointer to it, and both are ready before
// the FMC can reach them through the slots.
FmcLateralObjects::FmcLateralObjects(CSFMFMC& fmc) : fmc_(fmc) {
  path.Init(1, &fmc.planManager);
  lnav.Init(1, &fmc.planManager, &path);
  fmc.guidanceObjects.path = &pathSlot_;
  fmc.guidanceObjects.lateral = &lateralSlot_;
  fmc.lateralGuidance = this;
  fmc.lateralPath = this;
}

// Each pointer is put back only if it still refers to this object, so whatever has since taken
// over a slot stays in place. The FMC must outlive this object, since its members are written
// here.
FmcLateralObjects::~FmcLateralObjects() {
  FmcGuidanceObjects& g = fmc_.guidanceObjects;
  if (g.path == &pathSlot_) g.path = &NoGuidanceObject();
  if (g.lateral == &lateralSlot_) g.lateral = &NoGuidanceObject();
  if (fmc_.lateralGuidance == this) fmc_.lateralGuidance = &fmc_.guidance;
  if (fmc_.lateralPath == this) fmc_.lateralPath = &fmc_.guidance;
}

int FmcLateralObjects::PathSlot::Init(int kind, CSFMFMC& fmc) { return o_.path.Init(kind, &fmc.planManager); }

int FmcLateralObjects::LateralSlot::Init(int kind, CSFMFMC& fmc) {
  // With a single CDU the second entry is null. The CDUs are set before Init runs.
  o_.lnav.cdus = FmcMessageCdus{&fmc.leftCdu, fmc.options.dualCdu ? &fmc.rightCdu : nullptr, nullptr};
  return o_.lnav.Init(kind, &fmc.planManager, &o_.path);
}

void FmcLateralObjects::ReadInputs() {
  const CSFMFMC& f = fmc_;
  CFMLNAV::Inputs& i = lnav.in;
  i.latitude = f.in.latitude;
  i.longitude = f.in.longitude;
  i.groundSpeed = f.in.groundSpeed;
  i.trueAirspeed = f.in.trueAirspeed;
  i.trueTrack = f.in.trueTrack;
  i.trueHeading = f.in.trueHeading;
  i.onGround = f.onGround;
  i.altitude = f.latched.envAltitude;
  i.heightAboveGround = f.latched.envHeight;
  i.armedLateralMode = static_cast<int16_t>(f.in.fccArmedRollMode);
  i.engagedLateralMode = static_cast<int16_t>(f.in.fccRollMode);
  i.bankLimit = f.in.fccBankLimit;
  i.currentLateralCommand = f.in.fccTurnRate;
  i.frameTime = f.frameTime;
  i.freeze = f.in.iosFreeze;
  i.smoothing = 0;
  i.snapRestored = f.in.snapRestored;
  i.holdExitArmed = f.pageValues.hold.exitState == kHoldExitArmed;
  i.lateralOffset = f.pageValues.offsetActive.offset;
  i.offsetStartSet = OffsetStartAhead();
  i.airframeVariant = f.options.perfParamA;
  i.optionLevel = f.options.programLevel;
  i.routeMode = f.routeMode;
  // LNAV gets pointers to the FMC's own plans, not copies, so whatever it writes through them
  // changes the FMC's routes. The cast is needed because f is a const reference.
  for (int k = 0; k < 3; ++k) i.routes[k] = const_cast<FlightPlan*>(&f.planSet.plans[k]);
}

// The offset begins at a fix of the active route not passed yet.
uint8_t FmcLateralObjects::OffsetStartAhead() const {
  const FmcOffsetDefinition& o = fmc_.pageValues.offsetActive;
  const std::string_view start = TextView(o.startName);
  if (start.empty() || o.offset == kFplNone999) return 0;
  const CFPLMGR& m = fmc_.planManager;
  const FlightPlanLeg* head = m.Head(&fmc_.planSet.plans[0]);
  size_t n = 0;
  // The count bounds the walk at the size of the leg pool, so links that form a loop cannot hang
  // the frame.
  for (const FlightPlanLeg* l = m.Next(head); l && l->kind != kLegEnd && n < kFplPoolLegs;
       l = m.Next(l), ++n) {
    const NdbRecord* fix = m.FixOf(l);
    if (fix && TextView(fix->ident) == start) return 1;
  }
  return 0;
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
  // The route image follows a change of the leg flown.
  const FlightPlanLeg* flown = path.PathLeg();
  turn_path::Piece arc;
  // Zero stands for no fly-by arc; otherwise the arc is known by the leg that owns it.
  const uint32_t turn = path.FlownFlyBy(flown, &arc) ? path.turnPath.owner.value : 0;
  // Compared before the last values are overwritten, and worked out afresh each step. If the
  // active leg goes from A to B, this frame asks for a redraw and the next does not, unless
  // something changes again.
  redraw_ = lnav.activeLeg != lastActive_ || flown != lastFlown_ || turn != lastTurn_;
  lastActive_ = lnav.activeLeg;
  lastFlown_ = flown;
  lastTurn_ = turn;
  FillHold();
}

void FmcLateralObjects::TakeRestoredLegs() {
  // These must be the same three values that Step compares; one left out would show up as a change
  // on the next frame.
  lastActive_ = lnav.activeLeg;
  lastFlown_ = path.PathLeg();
  turn_path::Piece arc;
  lastTurn_ = path.FlownFlyBy(lastFlown_, &arc) ? path.turnPath.owner.value : 0;
}

void FmcLateralObjects::FillHold() {
  FmcHoldPattern& h = hold_;
  const HoldPathRecord& r = path.pathRecords[0];
  // A cleared record counts as empty, and a longer one is cut to what the image can hold. The loop
  // below copies every slot regardless of this count, so entries past it may be stale.
  h.segmentCount =
      r.recordCleared ? uint8_t{0} : std::min<uint8_t>(r.segmentCount, uint8_t{kFmcHoldSegments});
  for (int k = 0; k < kFmcHoldSegments; ++k) {
    FmcHoldSegment& g = h.segments[k];
    g.lat1 = r.segStartLat[k];
    g.lon1 = r.segStartLon[k];
    g.lat2 = r.segEndLat[k];
    g.lon2 = r.segEndLon[k];
    g.turn = r.segIsArc[k];
    g.radius = r.segRadius[k];
    g.course = r.segStartCourse[k];
    g.turnLetter = static_cast<uint8_t>(r.segDirection[k]);
  }
  const FlightPlanLeg* flown = path.PathLeg();
  // Being on a hold leg is not enough: the path must also be engaged. Otherwise the course, turn
  // and length fields below get their unset values.
  const bool holding = path.engaged && flown && IsHoldPath(flown->pathType);
  // The sector of the hold flown, else that of the entry built ahead.
  h.entryKind = holding ? path.holdEntrySector : h.segmentCount ? path.lastHoldSector : uint8_t{0};
  // Entry flown (state 3), entry built ahead of the hold (state 2).
  h.entryFlags[0] = holding && !path.holdEntryDone;
  h.entryFlags[1] = !holding && h.segmentCount > 0;
  h.state = holding ? 3 : 0;
  h.inboundCourse = holding ? static_cast<float>(path.holdInboundCourse) : kFplNone999;
  h.course = holding ? static_cast<float>(path.commandedCourse) : kFplNone999;
  h.turnLetter = static_cast<uint8_t>(holding ? path.holdTurnDirection : 0);
  // A length of zero or less is passed on as unset, even while holding.
  h.legLength = holding && path.holdLegDistance > 0.0f ? static_cast<float>(path.holdLegDistance) : kFplNone1;
}

// The active leg belongs to a procedure with a recommended navaid.
bool FmcLateralObjects::ProcNavaidTuning() const {
  const FlightPlanLeg* leg = lnav.activeLeg;
  const NdbProcLeg* q = leg ? NdbDatabase.Get(leg->procLeg) : nullptr;
  return q && NdbDatabase.Get(q->navaid) != nullptr;
}
bool FmcLateralObjects::RedrawRequested() const { return redraw_; }
// The intercept is shown while LNAV steers toward the leg.
bool FmcLateralObjects::InterceptRequested() const { return path.engaged != 0; }
// The bank the steering flies, which the offset's turns take.
float FmcLateralObjects::OffsetTurnBank() const {
  // A limit of zero or less counts as not set and gives the default bank.
  return path.bankLimit > 0.0f ? static_cast<float>(path.bankLimit) : kSteerDefaultBank;
}
bool FmcLateralObjects::FlownFlyBy(const FlightPlanLeg* leg, FmcFlownTurn* out) const {
  // The leg flown, or its copy in the route the displays draw: the same
  // fix and end.
  const FlightPlanLeg* flown = path.PathLeg();
  // The coordinates are compared exactly, which suits a copy holding the same values; a leg whose
  // end was computed anew and differs slightly does not match.
  if (!leg || !flown ||
      !(leg == flown || (leg->fix == flown->fix && leg->pathType == flown->pathType &&
                         leg->pathLat == flown->pathLat && leg->pathLon == flown->pathLon)))
    return false;
  turn_path::Piece arc;
  // The path is asked about its own leg, since the caller's may be the copy. A null out gives
  // false even when there is an arc, and out is written only on success.
  if (!out || !path.FlownFlyBy(flown, &arc)) return false;
  *out = {arc.a.lat, arc.a.lon, arc.b.lat, arc.b.lon, arc.radius};
  return true;
}

// Passed through from the FMC's own guidance; no turn geometry is made here.
const FmcGuidanceServices* FmcLateralObjects::TurnGeometry() const { return fmc_.guidance.TurnGeometry(); }

// This is LNAV's active leg, whereas Step and FlownFlyBy take the flown leg from the path, so the
// two can differ.
Ref32<FlightPlanLeg> FmcLateralObjects::FlownLeg() const { return fmc_.planManager.RefOf(lnav.activeLeg); }

std::string_view FmcLateralObjects::ActiveWaypointIdent() const {
  // The view refers to LNAV's output, so a caller that needs the name beyond the next update must
  // copy it.
  return TextView(lnav.out.activeWaypointName);
}
