/*
 * Flies the lateral route: it decides when steering engages, when a leg is finished and which leg
 * comes next, and reports the command and the waypoint data. Update runs in a fixed order:
 * engagement, path geometry, distance to go, then either a leg change or a steering command. The
 * path object does the geometry and steering from inputs copied to it, while the plan manager owns
 * the legs. A fly-by is left in two stages: turnInProgress keeps activeLeg on the old leg while
 * the path object already flies the next one, and the old leg is dropped when the turn is done.
 */
#include "fms/guidance/cfmlnav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/guidance/cfmseq.h"
#include "fms/guidance/path_math.h"
#include "fms/guidance/steering_constants.h"
#include "ndb/store.h"

using namespace path_math;

namespace {

constexpr uint16_t kRouteChangeLnavBit = 0x0008;
constexpr uint16_t kRequestAll = 0x00FF;

// These types fly a pattern instead of a line to their end, so the sequencing and distance code
// treats them apart.
bool IsHold(uint8_t type) { return type == 6 || type == 7 || type == 8; }
// A leg whose end is a fixed position lateral guidance can fly to.
bool FixValid(const FlightPlanLeg* leg) {
  return leg && leg->kind != kLegGap && leg->kind != kLegEnd && HasPoint(leg->pathLat, leg->pathLon);
}
// The course a leg ends on: a leg flown on its alternate course ends on that.
float CourseOut(const FlightPlanLeg* leg) {
  // The alternate course counts only when its flag is set and a course is stored; otherwise the
  // normal outbound course stands.
  return (leg->legFlags & kPathAlternate) && Has(leg->turnBlock[3]) ? leg->turnBlock[3] : leg->trueCourseOut;
}

}  // namespace

// A stored turn point wins over the anticipation distance. With an outbound course of 090 and an
// anticipation of 2 NM, the derived point lies 2 NM from the leg's end on bearing 270. An empty
// point means the leg has no turn to begin early.
Point CFMLNAV::TurnPointOf(const FlightPlanLeg* leg) const {
  if (!leg) return {};
  if (HasPoint(leg->turnEndLat, leg->turnEndLon)) return TurnPoint(leg);
  // Path construction keeps a plain fly-by's anticipation as a distance
  // before the fix: the turn begins there.
  if (HasLength(leg->pathValue3) && leg->pathValue3 > 0.0f && Has(leg->trueCourseOut) && Has(End(leg)))
    return Moved(End(leg), Wrap360(leg->trueCourseOut + 180.0f), leg->pathValue3);
  return {};
}

Point CFMLNAV::TurnStart(const FlightPlanLeg* leg, Point turn) const {
  // The turn begins a roll-in lead earlier, so the circle's bank is there
  // when the arc begins, and by a frame's distance, the frame the command
  // takes to act. The turn was built for a radius the bank limit may not fly
  // at the present speed; the wider circle that is flown is tangent to the
  // same two courses when it begins earlier by the difference of the
  // anticipations (not so a turn back, which begins where it is drawn).
  const FlightPlanLeg* next = Next(leg);
  const float from = CourseOut(leg);
  // Without both courses and a built radius on the next leg there is nothing to correct, and the
  // drawn point is used as it is.
  if (!next || !Has(next->trueCourseIn) || !Has(from) || !HasLength(next->pathValue1) ||
      !(next->pathValue1 > 0.0f))
    return turn;
  const bool back = (next->legFlags & kPathIntercept) != 0;
  const float bank = in.bankLimit > 0.0f ? in.bankLimit : kSteerDefaultBank;
  const float flown = AVMturnRadius(bank, std::fmax(in.trueAirspeed, in.groundSpeed));
  const float angle = std::fabs(Wrap180(next->trueCourseIn - from));
  // At 180 degrees the tangent below has no finite value, and at zero there is no turn. A turn
  // back skips the angle test because it does not use the tangent.
  if (!(flown > 0.0f) || (!back && (!(angle > 0.0f) || angle >= 180.0f))) return turn;
  // For a 90 degree turn built at 3 NM but flown at 4 NM, the start moves back by (4 - 3) * tan 45
  // = 1 NM. A built radius larger than the flown one gives no shift.
  const float wider =
      back ? 0.0f
           : std::fmax(0.0f, flown - next->pathValue1) * static_cast<float>(std::tan(angle / 2.0f * kRad));
  const float gs = std::fmax(0.0f, in.groundSpeed);
  // At 360 kt a frame of 0.5 s covers 360 * 0.5 / 3600 = 0.05 NM.
  const float frame = gs * std::fmax(0.0f, in.frameTime) / 3600.0f;
  const float radius = back ? next->pathValue1 : std::fmax(flown, next->pathValue1);
  // The lead grows with the bank the circle needs, atan(v² / (g r)) in degrees, and again with the
  // ground speed, as a steeper bank takes longer to reach.
  const float roll = static_cast<float>(std::atan(double(gs) * gs / (kGravityKnots2PerNm * radius)) * kDeg) *
                     gs * kSteerRollInLeadFactor;
  return Moved(turn, Wrap360(from + 180.0f), wider + frame + (std::isfinite(roll) ? roll : 0.0f));
}

// The leg's own radius is preferred. The fallback may return zero or the no-value marker, so
// callers have to test for both, as ShouldSequence does.
float CFMLNAV::TurnRadiusOf(const FlightPlanLeg* leg) const {
  if (!leg) return kFplNone1;
  if (HasLength(leg->pathValue1) && leg->pathValue1 > 0.0f) return leg->pathValue1;
  // Path construction keeps the radius of a fly-by on the leg after the fix.
  const FlightPlanLeg* next = Next(leg);
  return next ? next->pathValue1 : kFplNone1;
}

// Kind 1 is a full restart that keeps only the inputs and the message displays. Other kinds just
// bind the two objects, leaving the active leg and a running turn as they are.
int CFMLNAV::Init(int kind, CFPLMGR* manager, CFMPATH* pathObject) {
  mgr = manager;
  path = pathObject;
  if (kind == 1) {
    const FmcMessageCdus keep = cdus;
    const Inputs inputs = in;
    *this = CFMLNAV{};
    cdus = keep;
    in = inputs;
    // The assignment above wiped both pointers; they must be back before Reset, which clears the
    // path object's engagement.
    mgr = manager;
    path = pathObject;
    Reset();
  }
  return 1;
}

// Dropping the active leg makes the next UpdateEngagement search the route again.
// captureMessagePosted is left alone, so a message already shown can still be cleared.
void CFMLNAV::Reset() {
  activeLeg = nullptr;
  if (path) path->engaged = 0;
  turnInProgress = 0;
  lnavArmed = 0;
  out.lnavEngaged = 0;
  out.lnavSteeringCommand = 0;
}

// The flag lets the message go out once, although a failed capture comes back here on every frame
// it lasts.
void CFMLNAV::PostCaptureMessage() {
  if (captureMessagePosted) return;
  PostFmcMessageBoth(cdus, kFmcMsgNotOnInterceptPath);
  captureMessagePosted = 1;
}

// Clears the message only if this object posted it, and resets the flag so that a later failure
// can post again.
void CFMLNAV::ClearCaptureMessage() {
  if (captureMessagePosted) ClearFmcMessageBoth(cdus, kFmcMsgNotOnInterceptPath);
  captureMessagePosted = 0;
}

bool CFMLNAV::OffsetSet() const { return offsetDistance != kFplNone999; }

// turnInProgress travels with the flight data, so the copy has to be repeated after it changes and
// before the path object computes anything.
void CFMLNAV::CopyPathInputs() {
  if (!path) return;
  CFMPATH::Inputs& p = path->in;
  p.latitude = in.latitude;
  p.longitude = in.longitude;
  p.trueTrack = in.trueTrack;
  p.trueHeading = in.trueHeading;
  p.groundSpeed = in.groundSpeed;
  p.trueAirspeed = in.trueAirspeed;
  p.freeze = in.freeze;
  p.smoothing = in.smoothing;
  p.turnInProgress = turnInProgress;
  p.altitude = in.altitude;
  p.fccBankLimit = in.bankLimit;
}

void CFMLNAV::Refresh(FlightPlanLeg* leg) {
  CopyPathInputs();
  path->UpdateGeometry(leg);
}

void CFMLNAV::Update() {
  if (!path || !mgr) return;
  arrivalFixPassed = 0;
  // The request is latched here and cleared at the end of a frame that steers. A frame that
  // changes legs returns earlier and keeps it.
  if (in.armedLateralMode == kLnavModeCode) lnavArmed = 1;
  if (in.optionLevel >= 110) path->SetOptionFlag(1);
  CopyPathInputs();
  UpdateEngagement();
  // During a fly-by turn the path object is already on the next leg, so the geometry has to be
  // measured there. The active leg serves when no path leg is set.
  FlightPlanLeg* flown = path->PathLeg();
  Refresh(flown ? flown : activeLeg);
  UpdateDistanceToGo();
  // ShouldSequence also sets turnInProgress, which SequenceLeg reads, so the two must run in this
  // order. On this return the outputs keep the previous frame's values.
  if (ShouldSequence()) {
    activeLeg = SequenceLeg(activeLeg);
    return;
  }
  // The new offset is taken after the sequencing test, so that test and the distance to go used
  // the offset of the frame before.
  offsetDistance = in.offsetStartSet ? kFplNone999 : in.lateralOffset;
  CopyPathInputs();
  const float command =
      path->ComputeSteeringCommand(in.currentLateralCommand, in.frameTime, offsetDistance, in.bankLimit);
  if (path->engaged) {
    out.lnavEngaged = 1;
    // Below the minimum height LNAV still reports itself engaged but commands zero.
    out.lnavSteeringCommand = in.heightAboveGround >= kLnavMinSteeringHeight ? command : 0.0f;
  } else {
    out.lnavEngaged = 0;
    out.lnavSteeringCommand = 0;
  }
  WriteWaypointOutputs();
  lnavArmed = 0;
}

void CFMLNAV::Engage(FlightPlanLeg* leg) {
  ClearCaptureMessage();
  path->engaged = 1;
  path->SetPathLeg(leg);
}

// Works in three steps: find the active leg if it is unknown or the route changed, disengage if
// LNAV is neither armed nor flown, then test for capture when armed or for loss of the path when
// engaged.
void CFMLNAV::UpdateEngagement() {
  bool routeChanged = false;
  if (in.snapRestored) ClearCaptureMessage();
  FlightPlan* route = Route(0);
  if (route && (route->routeChange & kRouteChangeLnavBit)) {
    // Only LNAV's own bit is taken; the other bits stay set for whoever reads them.
    route->routeChange = static_cast<uint16_t>(route->routeChange & ~kRouteChangeLnavBit);
    ClearCaptureMessage();
    routeChanged = true;
  }
  // A changed route may no longer hold the old leg, so the pointer is replaced before anything
  // below uses it, and a running turn is given up.
  if (!activeLeg || routeChanged) {
    turnInProgress = 0;
    activeLeg = FindActiveLeg();
    Refresh(activeLeg);
  }
  if (!activeLeg || !(lnavArmed || in.engagedLateralMode == kLnavModeCode)) {
    path->engaged = 0;
    path->SetPathLeg(nullptr);
    return;
  }
  // An unknown outbound course counts as no error, so it can neither block a capture nor cause a
  // loss.
  const float trackError =
      Has(activeLeg->trueCourseOut) ? Wrap180(in.trueHeading - activeLeg->trueCourseOut) : 0.0f;

  if (lnavArmed && !path->engaged) {
    FlightPlanLeg* leg = activeLeg;
    // A leg of type 20 is not captured itself; the tests are made on the leg after it.
    if (leg->pathType == 20) leg = Next(leg);
    if (!leg || !Has(leg->trueCourseOut)) return;
    const FlightPlanLeg* prev = Prev(leg);
    // After a leg whose fix kind is '@', capture needs no test of cross-track or track error,
    // except for path type 2.
    if (prev && prev->fixKind == '@' && leg->pathType != 2) {
      Engage(leg);
      return;
    }
    const bool intercept = HasIntercept(leg);
    const float x = std::fabs(path->crossTrackError);
    // Inside the band LNAV captures at once in route mode 1, within the path's own capture limit,
    // or when the present track meets no intercept. Otherwise the intercept rules below decide.
    if (x <= kLnavCaptureBand && (in.routeMode == 1 || x <= path->captureCrossTrackLimit || !intercept)) {
      Engage(leg);
      return;
    }
    // Outside those cases an intercept is required, and the heading must also lie within the track
    // error limit of the leg's course.
    if (!intercept || std::fabs(trackError) > kLnavCaptureTrackError) {
      PostCaptureMessage();
      return;
    }
    Engage(leg);
    return;
  }

  const bool wasEngaged = path->engaged != 0;
  // After a route change the path object is pointed at the newly found leg, and the loss tests
  // wait for a later frame.
  if (wasEngaged && routeChanged) {
    path->SetPathLeg(activeLeg);
    return;
  }
  if (wasEngaged) {
    const FlightPlanLeg* first = route ? mgr->Head(route) : nullptr;
    // A direct leg counts as lost only if both the cross-track and the track error are beyond
    // their capture limits, so one large error alone does not disengage.
    const bool directLost = first && first->fixKind == '@' && Next(first) == activeLeg &&
                            activeLeg->pathType == 2 && std::fabs(path->crossTrackError) > kLnavCaptureBand &&
                            std::fabs(trackError) > kLnavCaptureTrackError;
    if (path->disengageRequest || directLost) path->engaged = 0;
    if (path->disengageRequest || !path->engaged)
      PostCaptureMessage();
    else if (captureMessagePosted)
      ClearCaptureMessage();
  }
}

// Tests whether the present track crosses the leg's line within kLnavInterceptDistance. For types
// 5 and 14 the line runs from the leg's start along the inbound course. For the others it runs
// back from the end, or from the offset point: a course of 090 is searched along 270, so a
// crossing beyond the end does not count.
bool CFMLNAV::HasIntercept(const FlightPlanLeg* leg) const {
  if (!leg) return false;
  Point p;
  float course;
  if (leg->pathType == 5 || leg->pathType == 14) {
    p = Start(leg);
    course = leg->trueCourseIn;
  } else {
    const bool offset = path->offsetDistance != kFplNone999 && path->offsetDistance != 0.0f;
    p = offset ? Point{path->offsetPointLat, path->offsetPointLon} : End(leg);
    course = Has(leg->trueCourseOut) ? Wrap360(leg->trueCourseOut + 180.0f) : kFplNone999;
  }
  if (!Has(p) || !Has(course)) return false;
  float d1 = 0;
  return AVMcourseIntersect(in.latitude, in.longitude, in.trueTrack, p.lat, p.lon, course, &d1, nullptr) &&
         d1 <= kLnavInterceptDistance;
}

// The search begins after the head, which is the leg already behind the aircraft, and skips legs
// with path type 0. Null means that nothing is left to fly.
FlightPlanLeg* CFMLNAV::FindActiveLeg() const {
  FlightPlan* route = Route(0);
  if (!route) return nullptr;
  for (FlightPlanLeg* leg = Next(mgr->Head(route)); leg && leg->kind != kLegEnd; leg = Next(leg))
    if (leg->pathType != 0) return leg;
  return nullptr;
}

bool CFMLNAV::PassedTurnPoint() const {
  const FlightPlanLeg* leg = activeLeg;
  if (!leg || !Has(leg->trueCourseOut)) return false;
  const float r = Wrap360(leg->trueCourseOut + 180.0f);
  const Point turn = TurnPointOf(leg);
  Point ref;
  if (!OffsetSet()) {
    // Before the turn the reference is the point where the turn should begin; once it is in
    // progress, the same test runs against the leg's end and so finishes the turn.
    ref = Has(turn) && !turnInProgress ? TurnStart(leg, turn) : End(leg);
  } else {
    ref = {path->offsetPointLat, path->offsetPointLon};
    // The offset point stands for the end of the leg, so it is moved back by the distance between
    // the turn point and the fix.
    if (!turnInProgress && Has(turn)) ref = Moved(ref, r, Distance(turn, End(leg)));
  }
  if (!Has(ref)) return false;
  // e is the aircraft's bearing from the reference, measured from the course back along the leg:
  // near zero is before the point, and beyond 90 degrees is past the line abeam it.
  const float e = Wrap180(AVMgcBearing(ref.lat, ref.lon, in.latitude, in.longitude) - r);
  if (std::fabs(e) > 90.0f) return true;
  const FlightPlanLeg* next = Next(leg);
  float t = 0;
  if (!(leg->legFlags & 0x001) && FixValid(next) && !IsHold(next->pathType) && Has(next->trueCourseIn))
    t = Wrap180(next->trueCourseIn - leg->trueCourseOut);
  // The inside of the turn is cut at the bisector. Going from course 090 to 180, t is 90 and
  // becomes (90 - 180) / 2 = -45, so an aircraft inside the corner counts as past once e drops
  // below -45. With no turn the limit is 90 degrees, the same as the test above.
  t = Wrap180(t - 180.0f) / 2.0f;
  return (t < 0 && e < t) || (t >= 0 && e > t);
}

// Decides whether the active leg, or the first stage of its turn, is finished. It must run once
// per frame, because several leg types compare this frame with values stored by the last one.
bool CFMLNAV::ShouldSequence() {
  FlightPlanLeg* leg = activeLeg;
  if (!leg || leg->kind == kLegEnd || !Next(leg) || in.onGround) return false;
  // The same number bounds the track angle error and, for some types, the cross-track error; it is
  // much tighter while LNAV is not the engaged mode.
  const float limit = in.engagedLateralMode == kLnavModeCode ? 21.0f : 3.0f;
  const uint8_t type = leg->pathType;
  // The stored values are emptied on other leg types, so the first frame of a new crossing test
  // only records a starting value and cannot trigger.
  if (type != 12 && type != 17 && type != 22) lastNavaidDistance = -1.0f;
  if (type != 15 && type != 19) lastRadialError = 0;
  if (!IsHold(type)) path->holdInboundLeg = holdInboundSeen = 0;
  const Point target = OffsetSet() ? Point{path->offsetPointLat, path->offsetPointLon} : End(leg);
  const float d = Has(target) ? AVMgcDistance(in.latitude, in.longitude, target.lat, target.lon) : kFplNone1;
  const float ae = std::fabs(path->trackAngleError);
  const float ax = std::fabs(path->crossTrackError);
  const bool valid = path->geometryValid != 0;
  const NdbProcLeg* q = CFPLMGR::ProcLegOf(leg);

  bool result = false;
  bool fromTurnPoint = false;
  // The turn point is tested only while the aircraft is reasonably on the path, or already
  // turning, when the errors may be large. fromTurnPoint records that a two-stage change is
  // possible.
  auto turnPoint = [&](bool pre) {
    if (pre) {
      result = PassedTurnPoint();
      fromTurnPoint = true;
    }
  };
  switch (type) {
    case 1:
      turnPoint((valid && ae < limit) || turnInProgress);
      break;
    case 2:
    case 3:
    case 10:
      turnPoint((valid && ae < 90.0f && ax < 25.0f) || turnInProgress);
      break;
    case 13:
    case 18:
      turnPoint((valid && ax < 7.0f && ae < 90.0f) || turnInProgress);
      break;
    case 4:
    case 11:
    case 16:
      // These legs end by altitude alone, 10 ft early: a leg to 5000 ft is done at 4990 ft or
      // above.
      result = leg->altitude - 10.0f <= in.altitude;
      break;
    case 5:
    case 14:
      // The leg ends on the frame in which the engaged mode changes away from LNAV, and only if
      // its flag 0x040 is set.
      result = lastFccLateralMode == kLnavModeCode && in.engagedLateralMode != kLnavModeCode &&
               (leg->legFlags & 0x040);
      break;
    case 6:
    case 7:
    case 8:
      if ((type == 7 || in.holdExitArmed)) {
        const FlightPlanLeg* flown = path->PathLeg();
        // On the first frame with the exit armed, the inbound memory is reloaded from the present
        // state, so an inbound leg flown before arming does not count.
        if (in.holdExitArmed && flown && !holdExitArmedLastFrame) {
          path->PrepareHoldExit(flown->pathLat, flown->pathLon);
          holdInboundSeen = path->holdInboundLeg;
        }
        // Unarmed, a one-circuit hold is left on the inbound after an
        // outbound leg of the pattern: an entry that ends inbound does not count.
        const bool circuit = in.holdExitArmed || path->holdCircuitInbound;
        turnPoint((ax < limit && d < 2.5f && holdInboundSeen && circuit) || turnInProgress);
      }
      break;
    case 9:
      result = valid && path->pathPhase == 3 && ae < limit;
      break;
    case 12:
    case 17:
    case 22: {
      const NdbRecord* nav = q ? NdbDatabase.Get(q->navaid) : nullptr;
      if (nav) {
        const float dn = AVMgcDistance(nav->latitude, nav->longitude, in.latitude, in.longitude);
        // The distance has to pass the leg's value between two frames, in either direction: 10.1
        // and then 9.9 ends a leg set to 10. A value of -1 marks that no earlier distance exists.
        result = lastNavaidDistance != -1.0f && ((lastNavaidDistance > q->distance && dn < q->distance) ||
                                                 (lastNavaidDistance < q->distance && dn > q->distance));
        lastNavaidDistance = dn;
      }
      break;
    }
    case 15:
    case 19: {
      const NdbRecord* nav = q ? NdbDatabase.Get(q->navaid) : nullptr;
      if (nav) {
        const float radial = Wrap360(q->navaidValue1 + leg->magVar);
        const float e =
            Wrap180(AVMgcBearing(nav->latitude, nav->longitude, in.latitude, in.longitude) - radial);
        // The error must change sign between frames. The 10 degree window rejects the other sign
        // change, on the opposite side of the navaid, where the error jumps between -180 and 180.
        result = std::fabs(e) < 10.0f && ((e > 0 && lastRadialError < 0) || (e < 0 && lastRadialError > 0));
        lastRadialError = e;
      }
      break;
    }
    case 20: {
      const FlightPlanLeg* next = Next(leg);
      // The leg is done when the aircraft has passed the line through its end at right angles to
      // the next leg's inbound course.
      result = valid && ax < limit && ae < 90.0f && FixValid(next) && Has(End(leg)) &&
               Has(next->trueCourseIn) &&
               std::fabs(Wrap180(AVMgcBearing(leg->pathLat, leg->pathLon, in.latitude, in.longitude) -
                                 Wrap360(next->trueCourseIn + 180.0f))) > 90.0f;
      break;
    }
    case 21: {
      const NdbRecord* fix = q ? NdbDatabase.Get(q->fix) : nullptr;
      // Without a fix there is no distance to measure, so the leg is left at once.
      result = !fix || AVMgcDistance(fix->latitude, fix->longitude, in.latitude, in.longitude) > q->distance;
      break;
    }
    default:
      break;
  }
  // The memories are updated after the switch, so the tests above still saw the previous frame's
  // values.
  lastFccLateralMode = static_cast<uint8_t>(in.engagedLateralMode);
  holdExitArmedLastFrame = in.holdExitArmed;
  if (path->holdInboundLeg) holdInboundSeen = 1;
  if (result) {
    const float radius = TurnRadiusOf(leg);
    const Point turn = TurnPointOf(leg);
    // A separate turn stage needs a radius and a turn point that differs from the leg's end. The
    // first pass then sets turnInProgress and the second clears it; without them the leg is left
    // in one step.
    const bool twoStage = !turnInProgress && fromTurnPoint && radius != 0.0f && radius != kFplNone1 &&
                          Has(turn) && (turn.lat != leg->pathLat || turn.lon != leg->pathLon);
    turnInProgress = twoStage ? 1 : 0;
  }
  return result;
}

// Acts on the decision of ShouldSequence. In the turn stage the path object moves to the next leg
// but the old one is returned and stays active; otherwise the route drops its first leg and the
// new active leg is returned.
FlightPlanLeg* CFMLNAV::SequenceLeg(FlightPlanLeg* leg) {
  if (!leg || leg->kind == kLegEnd) return leg;
  FlightPlanLeg* n = nullptr;
  if (!turnInProgress) {
    const FlightPlan* active = Route(0);
    if (active && !active->arrivalRunwayFix.IsNull() && leg->fix.value == active->arrivalRunwayFix.value)
      arrivalFixPassed = 1;
    // The copy of the route that is also active drops its first leg as well, so both keep the same
    // leg in second place.
    if (Route(1) && Route(1)->status == 1)
      DropFirstLeg(Route(1));
    else if (Route(2) && Route(2)->status == 1)
      DropFirstLeg(Route(2));
    n = DropFirstLeg(Route(0));
    // A route too short to drop a leg has nothing more to fly, so LNAV lets go of the path.
    if (!n) {
      path->SetPathLeg(nullptr);
      path->engaged = 0;
      return nullptr;
    }
  } else {
    n = Next(leg);
  }
  if (!n || n->kind == kLegGap || n->kind == kLegEnd) {
    path->SetPathLeg(nullptr);
    path->engaged = 0;
  } else if (path->engaged && FixValid(n) && n->pathType != 20) {
    path->SetPathLeg(n);
    CopyPathInputs();
    // The returned command is not used; Update leaves right after this, and the next frame
    // computes the one that is sent out.
    path->ComputeSteeringCommand(in.currentLateralCommand, in.frameTime, offsetDistance, in.bankLimit);
  } else {
    path->SetPathLeg(nullptr);
    path->engaged = 0;
  }
  // Keeping the old leg active during the turn lets PassedTurnPoint run once more, against the
  // leg's end.
  return turnInProgress ? leg : n;
}

// With legs A, B and C at the front, A is removed, B becomes the head and C is returned as the leg
// to fly. Fewer than three legs leave the plan untouched and give null.
FlightPlanLeg* CFMLNAV::DropFirstLeg(FlightPlan* plan) {
  if (!plan) return nullptr;
  FlightPlanLeg* first = mgr->Head(plan);
  FlightPlanLeg* second = Next(first);
  FlightPlanLeg* third = Next(second);
  if (!first || !second || !third) return nullptr;
  // The points on the dropped leg are emptied with the predictions' own markers.
  for (PlanPredictionEntry& e : plan->predictions)
    if (mgr->Leg(e.leg) == first) CFPLMGR::ResetPredictionEntry(&e);
  // The unlinking follows the loop because the loop still has to resolve prediction entries to
  // this leg.
  mgr->UnlinkLeg(plan, first);
  second->kind = kLegHead;
  second->prev = {};
  plan->startRequest = kRequestAll;
  mgr->Recount(plan);
  return third;
}

// Writes what is left of the active leg into its distance, then refreshes the totals of the route
// and of the other active route. Near the ground and on legs of type 20 the stored distance stays
// as it was.
void CFMLNAV::UpdateDistanceToGo() {
  FlightPlanLeg* leg = activeLeg;
  if (in.heightAboveGround < kLnavMinSteeringHeight || !leg || leg->kind == kLegEnd || leg->pathType == 20)
    return;
  const Point ac{static_cast<float>(in.latitude), static_cast<float>(in.longitude)};
  const float heading = in.trueHeading;
  // A turn from the heading or a course to a course; nothing without both.
  auto arc = [](float from, float to, float radius, char direction) {
    if (!Has(from) || !Has(to) || !(radius > 0.0f)) return 0.0f;
    const float a = AVMturnArc(from, to, radius, direction, nullptr, nullptr);
    return a > 0.0f && std::isfinite(a) ? a : 0.0f;
  };
  auto piece = [](float d) { return d > 0.0f && std::isfinite(d) ? d : 0.0f; };
  float sum = 0;
  const bool offset = OffsetSet() && path->offsetDistance != kFplNone999;
  Point target = Has(TurnPointOf(leg)) && !turnInProgress ? TurnPointOf(leg) : End(leg);
  if (offset) target = {path->offsetPointLat, path->offsetPointLon};
  const bool hold = IsHold(leg->pathType);
  if (leg->pathType == 9) {
    // Out on the leg's course to A, along the reversal course to B, the
    // turn back onto the course at the fix and on to it.
    const float reversal = Has(leg->turnBlock[1]) ? Wrap360(leg->turnBlock[1] + leg->magVar) : kFplNone999;
    const float turnRadius = HasLength(leg->pathValue1) && leg->pathValue1 > 0
                                 ? static_cast<float>(leg->pathValue1)
                                 : static_cast<float>(leg->pathValue2);
    const char letter =
        leg->turnLetter == 'L' || leg->turnLetter == 'R' ? static_cast<char>(leg->turnLetter) : 'E';
    const Point tp = TurnPoint(leg);
    const Point a = Moved(tp, leg->trueCourseIn, path->reversalRemaining);
    const Point b = Moved(tp, reversal, leg->turnBlock[0]);
    turnPointA[0] = a.lat;
    turnPointA[1] = a.lon;
    turnPointB[0] = b.lat;
    turnPointB[1] = b.lon;
    procTurnDistance = piece(Distance(tp, a));
    // Phase 0 counts as the first, so the whole reversal is included before it has begun.
    const uint8_t phase = path->reversalPhase ? path->reversalPhase : 1;
    // The pieces add up by phase: phase 1 counts everything, phase 2 leaves out the run to A, and
    // phase 3 keeps only the last turn and the way to the fix. In each phase the first remaining
    // piece starts at the aircraft and its heading.
    if (phase <= 1) sum += arc(heading, leg->trueCourseIn, turnRadius, 'E') + piece(Distance(ac, a));
    if (phase <= 2)
      sum += arc(phase < 2 ? leg->trueCourseIn : heading, reversal, turnRadius, 'E') +
             piece(Distance(phase < 2 ? a : ac, b));
    sum += arc(phase < 3 ? reversal : heading, leg->trueCourseOut, leg->pathValue2, letter);
    sum += piece(Distance(phase < 3 ? b : ac, End(leg)));
  } else if (hold) {
    const float r = path->holdTurnRadius;
    const char d =
        path->holdTurnDirection == 'L' || path->holdTurnDirection == 'R' ? path->holdTurnDirection : 'E';
    if (path->holdState == 2) {
      // The rest of the outbound leg, the turn back and the inbound leg.
      sum = arc(heading, Wrap360(path->holdInboundCourse + 180.0f), r, d) +
            piece(Distance(ac, Point{path->holdTurnPointLat, path->holdTurnPointLon})) +
            piece(path->holdLegDistance) + piece(r) * static_cast<float>(path_math::kPi);
    } else {
      // In the other hold states what remains is the turn onto the inbound course and the straight
      // way to the fix.
      sum = arc(heading, path->holdInboundCourse, r, d) + piece(Distance(ac, End(leg)));
    }
    // The predictions start again when the fix comes within 0.2 NM or leaves it.
    constexpr float kNear = 0.2f;
    FlightPlan* route = Route(0);
    // leg->distance still holds the last frame's value here, which is why this comes before it is
    // overwritten. Going from 0.25 to 0.15 NM asks for new predictions, while 0.15 to 0.10 does
    // not.
    if (route && (sum < kNear) != (leg->distance < kNear)) route->startRequest = kRequestAll;
  } else {
    // A leg ends where the turn back (or intercept) joining the next one
    // begins: while LNAV flies that turn before the leg is left, the leg has
    // nothing to go and the next one counts the rest of the turn, so the
    // distance to the fix does not grow as the aircraft turns away from it.
    FlightPlanLeg* next = Next(leg);
    if (turnInProgress && !offset && next && (next->legFlags & kPathIntercept) && path->PathLeg() == next) {
      const Point turn = TurnPointOf(next);
      const float rest = ToGoOnLeg(next, Has(turn) ? turn : End(next), false, false);
      if (rest > 0 && std::isfinite(rest)) next->distance = rest;
    } else {
      sum = ToGoOnLeg(leg, target, offset, turnInProgress != 0);
    }
  }
  leg->distance = sum > 0 && std::isfinite(sum) ? sum : 0.0f;
  FlightPlan* route = Route(0);
  // While a path is being built its leg distances are still changing, so the totals are left
  // alone.
  if (route && !route->pathBuilding)
    route->summaryBlock.distanceToEnd = route->distanceRemaining = mgr->DistanceToEnd(route, nullptr);
  // The other active route flies the same leg second.
  FlightPlan* other = Route(1) && Route(1)->status == 1   ? Route(1)
                      : Route(2) && Route(2)->status == 1 ? Route(2)
                                                          : nullptr;
  FlightPlanLeg* second = other ? Next(mgr->Head(other)) : nullptr;
  if (second && second->kind != kLegEnd) {
    second->distance = leg->distance;
    if (!other->pathBuilding)
      other->summaryBlock.distanceToEnd = other->distanceRemaining = mgr->DistanceToEnd(other, nullptr);
    if (hold) second->pathValue1 = path->holdTurnRadius;
  }
}

// Measures the way left on one leg, choosing between the rest of a turn back, the first half of a
// fly-by turn, and a turn onto the course plus the straight line to the target.
float CFMLNAV::ToGoOnLeg(const FlightPlanLeg* leg, Point target, bool offset, bool inTurn) const {
  const Point ac{static_cast<float>(in.latitude), static_cast<float>(in.longitude)};
  float sum = 0;
  const float course = CourseOut(leg);
  const float radius = HasLength(leg->pathValue1) && leg->pathValue1 > 0 ? leg->pathValue1 : 0.0f;
  // On a turn back, the rest of its pieces and on from their end (less
  // when they join beyond the fix); the short way round from the heading
  // would miss most of the first turn.
  Point turnEnd{};
  const float turnRest = (leg->legFlags & kPathIntercept) && !offset && path->PathLeg() == leg
                             ? path->TurnRemaining(&turnEnd.lat, &turnEnd.lon)
                             : -1.0f;
  const FlightPlanLeg* next = Next(leg);
  // A fly-by needs both courses and a radius, which is stored on the next leg; without them the
  // turn adds nothing.
  const bool flyBy = next && !(next->legFlags & kPathIntercept) && Has(next->trueCourseIn) &&
                     Has(leg->trueCourseOut) && HasLength(next->pathValue1) && next->pathValue1 > 0;
  const float turn = flyBy ? Wrap180(next->trueCourseIn - leg->trueCourseOut) : 0.0f;
  // A negative turnRest means that no turn back is being flown on this leg.
  if (turnRest >= 0.0f) {
    sum += turnRest;
    if (Has(target) && Has(turnEnd) && Has(leg->trueCourseOut))
      sum += static_cast<float>(Distance(turnEnd, target) *
                                std::cos((Bearing(turnEnd, target) - leg->trueCourseOut) * kRad));
  } else if (inTurn && flyBy && !offset && Has(TurnPointOf(leg))) {
    // Round a fly-by turn the leg ends at the turn's middle, as it does
    // before the turn: what is left of its first half (by the heading) and
    // any way still to fly to where it begins. The straight line to the fix
    // would count the corner the turn cuts.
    const Point start = TurnPointOf(leg);
    const float ahead =
        static_cast<float>(Distance(ac, start) * std::cos((Bearing(ac, start) - leg->trueCourseOut) * kRad));
    // The sign is turned round for a left turn so that progress is positive. The clamp keeps an
    // overshoot, or a heading still short of the course, from changing the sum.
    const float turned =
        std::clamp(Wrap180(in.trueHeading - leg->trueCourseOut) * (turn < 0.0f ? -1.0f : 1.0f), 0.0f,
                   0.5f * std::fabs(turn));
    // For a 90 degree turn of 2 NM radius the half arc is 1.57 NM; with 30 degrees turned, 1.05 NM
    // of it is flown and 0.52 NM is left.
    return std::max(ahead, 0.0f) +
           std::max(0.5f * TurnArc(turn, next->pathValue1) - TurnArc(turned, next->pathValue1), 0.0f);
  } else {
    // A heading more than 20 degrees off the course adds the arc needed to turn onto it; smaller
    // differences are ignored.
    if (Has(course) && std::fabs(Wrap180(in.trueHeading - course)) > 20.0f && radius > 0)
      sum += TurnArc(Wrap180(in.trueHeading - course), radius);
    if (Has(target)) sum += Distance(ac, target);
  }
  // Half the fly-by turn after the fix; a turn back (an intercept) begins
  // at the turn point and counts in the next leg.
  if (flyBy && !inTurn) sum += 0.5f * TurnArc(turn, next->pathValue1);
  return sum;
}

void CFMLNAV::WriteWaypointOutputs() {
  const FlightPlanLeg* leg = activeLeg;
  const NdbRecord* fix = leg ? mgr->FixOf(leg) : nullptr;
  if (leg && leg->kind != kLegEnd && fix) {
    const uint8_t t = leg->pathType;
    // These types publish no waypoint: the name is emptied, and distance and time get their
    // no-value markers.
    if (t == 4 || t == 6 || t == 11 || t == 16) {
      out.activeWaypointName[0] = 0;
      out.activeWaypointDistance = kFplNone1;
      out.activeWaypointTime = -1;
    } else {
      TextCopy(out.activeWaypointName, fix->ident);
      out.activeWaypointDistance = leg->distance;
      if (in.airframeVariant == 300) {
        out.activeLegCourses[0] = leg->magneticCourse;
        out.activeLegCourses[1] = leg->trueCourseOut;
      }
      // The leg's predicted clock time of arrival (s of day); its other
      // prediction values are distances and rates.
      const float eta = leg->predValues[1];
      out.activeWaypointTime = std::isfinite(eta) && eta >= 0 ? static_cast<int32_t>(eta) : -1;
    }
    const FlightPlanLeg* second = Next(mgr->Head(Route(0)));
    const FlightPlanLeg* after = Next(second);
    // The cross-track error is published only when the route has a leg after the second one and
    // that leg is not a gap.
    out.crossTrackValid = after && after->kind != kLegGap;
    out.crossTrackError = out.crossTrackValid ? static_cast<float>(path->crossTrackError) : kFplNone99999;
  } else {
    out.activeWaypointName[0] = 0;
    out.activeWaypointDistance = kFplNone1;
    out.activeWaypointTime = -1;
    out.crossTrackValid = 0;
    out.crossTrackError = kFplNone99999;
  }
}
