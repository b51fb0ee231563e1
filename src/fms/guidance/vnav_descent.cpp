// Vertical guidance's descent: the constraints ahead, the top of descent,
// the descent path and the deviation from it, MCP altitude interventions and
// the descent modes of phases 7 and 8.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "exec/fixed_text.h"
#include "fms/cfplmgr.h"
#include "fms/guidance/cfmseq.h"
#include "fms/guidance/cfmvnav.h"
#include "fms/guidance/legcalc_constants.h"
#include "fms/guidance/vnav_constants.h"
#include "fms/plan_operations.h"
#include "lib/air_data.h"
#include "lib/great_circle.h"
#include "ndb/records.h"

namespace {

bool HasAltitudeConstraint(const FlightPlanLeg* l) { return l && l->altState == 1; }
// The procedure leg's vertical constraint marker ('G' as its second code
// letter). Not the predictions' profile mark, which every leg up to the end
// of descent carries: a waypoint's predicted altitude is no constraint.
bool HasVerticalMarker(const FlightPlanLeg* l) {
  const NdbProcLeg* q = l ? CFPLMGR::ProcLegOf(l) : nullptr;
  return q && q->flags[kProcFlagRunway] == 'G';
}
float PredictedAngle(const FlightPlanLeg* l) { return l ? l->pathAngle : -1.0f; }
// A leg's path ends in the middle of the fly-by turn at its fix; the route
// runs on to the fix itself: the corner the turn cuts (its anticipation less
// half its arc), nothing without a plain fly-by.
float CornerToFix(const FlightPlanLeg* l, const FlightPlanLeg* next) {
  if (!l || !next || (next->legFlags & kPathIntercept) || !(l->pathValue3 > 0.0f) ||
      !(next->pathValue1 > 0.0f) || !(std::fabs(next->trueCourseIn) <= 360.0f) ||
      !(std::fabs(l->trueCourseOut) <= 360.0f))
    return 0.0f;
  const float turn = std::fabs(std::remainder(next->trueCourseIn - l->trueCourseOut, 360.0f));
  const float cut = l->pathValue3 - 0.5f * turn * std::numbers::pi_v<float> / 180.0f * next->pathValue1;
  return std::isfinite(cut) && cut > 0.0f ? cut : 0.0f;
}

}  // namespace

void CFMVNAV::ScanConstraintLegs() {
  altitudeConstraintLeg = speedConstraintLeg = nullptr;
  otherConstraintAltitude = -10000.0f;
  const FlightPlan* a = Active();
  if (!a || !mgr) return;
  const FlightPlanLeg* eod = EndOfDescentLeg();
  const bool descending = flightPhase == kVnavPhaseDescent || flightPhase == kVnavPhaseApproach;
  size_t n = 0;
  for (FlightPlanLeg* l = Next(mgr->Head(a)); l && l->kind != kLegEnd && n < kFplPoolLegs; l = Next(l), ++n) {
    if (altitudeConstraintLeg && speedConstraintLeg) break;
    const uint8_t phase = l->predStates[0];
    if (descending) {
      if (l->viaKind == kViaMissed) break;
      // A climb constraint still ahead (a descent begun before it) with a
      // lower limit (at, at or above, a window) is a floor of the descent.
      if ((phase == 7 && (HasAltitudeConstraint(l) || HasVerticalMarker(l))) ||
          (phase == 3 && HasAltitudeConstraint(l) && l->altConstraintType != 3)) {
        if (!altitudeConstraintLeg || l->altitude > altitudeConstraintLeg->altitude)
          altitudeConstraintLeg = l;
        else if (otherConstraintAltitude == -10000.0f || l->altitude > otherConstraintAltitude)
          otherConstraintAltitude = l->altitude;
      }
      if (phase == 7 && l->speedState == 1 && !speedConstraintLeg) speedConstraintLeg = l;
    } else if (flightPhase <= kVnavPhaseClimb) {
      if (phase == 4 || phase == 7) return;
      if (phase == 3 && HasAltitudeConstraint(l)) {
        const float value = l->altConstraintType == 4 ? l->altitude2 : l->altitude;
        const bool passed = l->altConstraintType == 2 && value + 100.0f < in.altitude;
        if (!passed && value != -10000.0f) {
          const float current = altitudeConstraintLeg ? (altitudeConstraintLeg->altConstraintType == 4
                                                             ? altitudeConstraintLeg->altitude2
                                                             : altitudeConstraintLeg->altitude)
                                                      : 0.0f;
          if (!altitudeConstraintLeg || value < current) {
            if (altitudeConstraintLeg &&
                (otherConstraintAltitude == -10000.0f || current < otherConstraintAltitude))
              otherConstraintAltitude = current;
            altitudeConstraintLeg = l;
          } else if (otherConstraintAltitude == -10000.0f || value < otherConstraintAltitude) {
            otherConstraintAltitude = value;
          }
        }
      }
      if (phase == 3 && l->speedState == 1 && !speedConstraintLeg) speedConstraintLeg = l;
    } else {
      break;
    }
    if (l == eod) break;
  }
}

int32_t CFMVNAV::PredictionEntryIndex() const {
  const FlightPlan* a = Active();
  const FlightPlanLeg* eod = EndOfDescentLeg();
  if (!a || !eod || !mgr) return -1;
  const FlightPlanLeg* r = nullptr;
  size_t n = 0;
  for (FlightPlanLeg* l = Next(mgr->Head(a)); l && l->kind != kLegEnd && l != eod && n < kFplPoolLegs;
       l = Next(l), ++n) {
    if (l->viaKind == kViaMissed) break;
    if (l->predStates[0] == 7 && (HasAltitudeConstraint(l) || HasVerticalMarker(l)) &&
        PredictedAngle(l) != -1.0f && PredictedAngle(l) != -999.0f) {
      r = l;
      break;
    }
  }
  for (int i = 2; i <= 8; ++i) {
    const PlanPredictionEntry& e = a->predictions[i];
    if (e.altitude < in.altitude - 50.0f && e.entryLocked && (!r || e.altitude > r->altitude)) return i;
  }
  return -1;
}

void CFMVNAV::FindConstraintLegs() {
  ScanConstraintLegs();
  if (flightPhase == kVnavPhaseDescent || flightPhase == kVnavPhaseApproach) {
    entryIndex = PredictionEntryIndex();
    entryInUse = entryIndex != -1 ? 1 : 0;
  } else {
    entryInUse = 0;
  }
}

FlightPlanLeg* CFMVNAV::FirstDescentConstraint() const {
  const FlightPlan* a = Active();
  if (!a || !mgr || (flightPhase != kVnavPhaseDescent && flightPhase != kVnavPhaseApproach)) return nullptr;
  size_t n = 0;
  for (FlightPlanLeg* l = Next(mgr->Head(a)); l && n < kFplPoolLegs; l = Next(l), ++n) {
    if (l->kind == kLegEnd || l->viaKind == kViaMissed) return nullptr;
    if (l->predStates[0] == 7 && (HasAltitudeConstraint(l) || HasVerticalMarker(l)) &&
        PredictedAngle(l) >= 0.0f)
      return l;
  }
  return nullptr;
}

void CFMVNAV::NextAltitudeConstraint() {
  altitudeConstraintValid = 0;
  nextAltitudeConstraint = -10000.0f;
  const FlightPlanLeg* l = altitudeConstraintLeg;
  if (!l) return;
  const float first = l->altitude, second = l->altitude2;  // the leg is packed
  if (flightPhase <= kVnavPhaseClimb && HasAltitudeConstraint(l)) {
    if (l->altConstraintType == 4) {
      nextAltitudeConstraint = std::max(first, second);
      altitudeConstraintValid = 1;
    } else if (l->altConstraintType != 2) {
      nextAltitudeConstraint = l->altitude;
      altitudeConstraintValid = 1;
    }
  } else if ((flightPhase == kVnavPhaseDescent || flightPhase == kVnavPhaseApproach) &&
             (HasAltitudeConstraint(l) || HasVerticalMarker(l))) {
    nextAltitudeConstraint = l->altConstraintType == 4 ? std::min(first, second) : first;
    altitudeConstraintValid = 1;
  }
}

bool CFMVNAV::TopOfDescentReached() const {
  const FlightPlanLeg* tod = TopOfDescentLeg();
  const FlightPlanLeg* active = in.activeLeg;
  const FlightPlan* a = Active();
  if (!tod || !active || !mgr || !a) return false;
  if (Prev(active) == tod) return true;
  if (active != tod) return false;
  if (in.activeLegToGo < 0.0f) return false;
  const float r = in.activeLegToGo - a->predictions[1].distanceInLeg;
  if (r < 0.2f) return true;
  // With the path's segments the descent starts once the aircraft is within
  // the first segment (its blend begins a little before the point) or past
  // the point, the distances measured from the aircraft. A segment still
  // ahead does not count: the descent would start as soon as the leg holding
  // the point became active.
  if (r < 15.0f && in.pathSegmentsOption && profile && profile->segmentCount > 0) {
    const DescentPathSegment& s = profile->segments[0];
    const float d = mgr->DistanceBetween(active, EndOfDescentLeg()) - ActiveLegFlown();
    const double b = s.distanceB != -1.0 ? s.distanceB : profile->profile[1].distanceToEnd;
    if (s.startDistance / kVnavFeetPerNm >= d - b || d < profile->profile[0].distanceToEnd) return true;
  }
  return false;
}

bool CFMVNAV::CruiseDescentStarts() {
  // Not while the MCP altitude is being turned: the descent's first choice
  // reads the settled one, and the cruise level it held until then counted
  // as at or below the MCP altitude, which drops the outputs (the autopilot
  // then holds the level). A second after the knob stops, the descent starts.
  const bool mcpSettled = in.mcpAltitude == mcpAltitude;
  if (EndOfDescentLeg() && (TopOfDescentReached() || !TopOfDescentLeg()) && mcpSpeedMode == 2 && mcpSettled) {
    descentType = 0;
    return true;
  }
  if (in.descentNow || earlyDescent) {
    descentType = 1;
    return true;
  }
  return false;
}

bool CFMVNAV::DescentStarts() {
  const FlightPlan* a = Active();
  if (!EndOfDescentLeg() || !a) return false;
  const float first = a->summaryBlock.tocDistance, second = a->summaryBlock.descDistance;
  const bool shortFlight = first != -1.0f && second != -1.0f && second < first;
  // Only the top of descent itself starts it here: a plan without one (no
  // predictions yet on the runway, or withdrawn at a sequencing in the
  // climb) must not; the cruise starts a descent without one.
  if (TopOfDescentReached() && in.engagedVerticalMode != kPitchGoAround) {
    if (!shortFlight) return true;
    if (pathOutsideBand && pathDeviation != -99999.0f && pathDeviation > 0.0f) return true;
  }
  return mcpSpeedMode == 0 &&
         (in.engagedVerticalMode == kPitchVs || in.engagedVerticalMode == kPitchLevelChange) &&
         mcpAltitude + 250.0f < in.altitude && mcpAltitude + 250.0f < mcpAltitudePrevious;
}

// A new idle point ahead with none behind it (a pass after a sequencing
// leaves the passed leg's points out, and the aircraft may still measure
// itself short of them): the line runs from where the path lay under the
// aircraft the frame before (the point then ahead, its line) to the new
// point, so the path does not move under the aircraft. With no path the
// frame before, or the distance retaken, or a line that would be no
// descent or steeper than the steep angle: the predictions' default angle.
float CFMVNAV::LineFromThePathUnderTheAircraft(const ProfilePoint& point, float heldGradient,
                                               bool retaken) const {
  const float fallback = PredPathGradient(kPredDefaultPathAngle);
  if (retaken || heldGradient == kVnavNoGradient || idlePointDistance == -1.0f) return fallback;
  const double before = filteredDistanceToEnd - distanceStep;
  const double pathBefore = idlePointAltitude + heldGradient * std::max(before - idlePointDistance, 0.0);
  const double run = filteredDistanceToEnd - point.distanceToEnd;
  if (run <= 0.0) return fallback;
  const double gradient = (pathBefore - point.altitude) / run;
  const double steepest = std::tan(kVnavSteepAngle * std::numbers::pi / 180.0) * kVnavFeetPerNm;
  return gradient > 0.0 && gradient <= steepest ? static_cast<float>(gradient) : fallback;
}

void CFMVNAV::UpdateDescentPath() {
  const auto clear = [&] {
    pathOutsideBand = 0;
    pathDeviation = -99999.0f;
    pathGradient = -1.0f;
    holdAltitude = -10000.0f, holdDistance = -1.0f, holdTime = -1.0f;
    nearConstraint = 0;
  };
  FlightPlan* a = Active();
  const FlightPlanLeg* eod = EndOfDescentLeg();
  if (flightPhase < 5 || !profile || profile->profile[0].kind == 0 || !in.activeLeg || !eod || !a || !mgr) {
    clear();
    return;
  }
  // 1. The rate-limited distance to the end of descent. The active leg's
  // distance to go steps by a turn's arc while the heading is far off the
  // course; the filter spreads such a step. The distance is taken as it is
  // when the crew changed the route, when it is measured to another end of
  // descent, or when the path was not measured the frame before. A new
  // prediction pass of the same route does not retake it: that would move
  // the aircraft along the path at once by what the filter had not yet
  // followed, and the deviation by that times the path's gradient.
  const float d = mgr->DistanceBetween(in.activeLeg, eod) - ActiveLegFlown();
  const bool retaken =
      (a->routeChange & 0x0010) || pathDeviation == -99999.0f || (filteredEnd && filteredEnd != eod);
  filteredEnd = eod;
  if (retaken) filteredDistanceToEnd = d;
  distanceStep = in.freeze ? 0.0f : d - filteredDistanceToEnd;
  if (std::fabs(distanceStep) < 2.0f && !retaken) {
    const float frameDistance =
        std::max(in.groundSpeed, 0.0f) * in.frameTime / 3600.0f * kVnavDistanceStepFactor;
    distanceStep = std::clamp(distanceStep, -frameDistance, frameDistance);
  }
  filteredDistanceToEnd += distanceStep;

  // 2. The profile point ahead of the aircraft.
  int k = 0;
  while (k < kProfilePoints - 1 && profile->profile[k].kind != 0 &&
         profile->profile[k].distanceToEnd > filteredDistanceToEnd - kVnavPointMargin)
    ++k;
  const ProfilePoint& point = profile->profile[k];
  if (k >= kProfilePoints - 1 || point.kind == 0) {
    clear();
    return;
  }
  const float heldGradient = pathGradient;
  pathGradient = static_cast<float>(point.gradient);
  const bool samePoint = std::fabs(point.altitude - idlePointAltitude) < kVnavSamePointAltitude &&
                         std::fabs(point.distanceToEnd - idlePointDistance) < kVnavSamePointDistance;
  // A leg of an idle descent carries no gradient of its own (-1): the path
  // is then the straight line from the point behind the aircraft to the one
  // ahead, as the predictions placed them. Once the leg holding the point
  // behind is passed that point leaves the profile: the line found while it
  // was there holds as long as the same point is ahead.
  if (pathGradient == kVnavNoGradient) {
    const double run = k > 0 ? profile->profile[k - 1].distanceToEnd - point.distanceToEnd : 0.0;
    if (run > 0.0)
      pathGradient = static_cast<float>((profile->profile[k - 1].altitude - point.altitude) / run);
    else if (samePoint && heldGradient != kVnavNoGradient)
      pathGradient = heldGradient;
    else
      pathGradient = LineFromThePathUnderTheAircraft(point, heldGradient, retaken);
  } else if (pathGradient != 0.0f) {
    // A sloped point's own angle need not meet the point behind it (a
    // level end placed short of where that angle would begin): the path
    // then joins the two points, as the aircraft leaving the level sees it,
    // instead of stepping by the difference when the point behind is passed.
    const double run = k > 0 ? profile->profile[k - 1].distanceToEnd - point.distanceToEnd : 0.0;
    if (run > 0.0) {
      const double behind = profile->profile[k - 1].altitude;
      if (std::fabs(point.altitude + pathGradient * run - behind) > kVnavJoinStep)
        pathGradient = static_cast<float>((behind - point.altitude) / run);
    } else if (samePoint && heldGradient != kVnavNoGradient && heldGradient != 0.0f) {
      pathGradient = heldGradient;
    }
  }
  idlePointAltitude = static_cast<float>(point.altitude);
  idlePointDistance = static_cast<float>(point.distanceToEnd);
  const float past = filteredDistanceToEnd - static_cast<float>(point.distanceToEnd);
  if (point.kind == 15) {
    holdAltitude = static_cast<float>(point.altitude);
    holdDistance = static_cast<float>(point.distanceToEnd);
    holdTime = in.clockTime + past / std::max(in.groundSpeed, 210.0f) * 3600.0f;
  } else {
    holdAltitude = -10000.0f, holdDistance = -1.0f, holdTime = -1.0f;
  }
  if (pathGradient == 0.0f) {
    pathDeviation = in.altitude - static_cast<float>(point.altitude);
    pathOutsideBand = 1;
  } else {
    float ratio = 0;
    pathDeviation = laws ? laws->VerticalDeviation(past, pathGradient, static_cast<float>(point.altitude),
                                                   in.altitude, &ratio)
                         : -99999.0f;
    if (in.pathSegmentsOption && profile->segmentCount > 0) {
      DescentPathSegment& s = profile->segments[0];
      const float fromB = s.DistanceFrom(filteredDistanceToEnd);
      if (fromB != -1.0f) {
        const double pathAltitude = s.AltitudeAt(fromB * kVnavFeetPerNm);
        if (pathAltitude != -10000.0) pathDeviation = in.airDataAltitude - static_cast<float>(pathAltitude);
        segmentFlag = 1;
        const double start = s.startDistance;
        if (fromB * kVnavFeetPerNm > start || fromB < 0.0f) segmentFlag = 0;
        // Past the first segment's end and below its end altitude: the next one takes over.
        if (fromB < 0.0f && in.airDataAltitude < s.altitudeB) {
          for (int i = 0; i + 1 < profile->segmentCount; ++i) profile->segments[i] = profile->segments[i + 1];
          profile->segments[profile->segmentCount - 1].Clear();
          --profile->segmentCount;
        }
      }
    }
    // 5. The path band lies below the path, about the level of the point
    // ahead: wider the farther from the point, each edge lowered by what the
    // path drops over that distance. On the path or above it, and far below
    // the point's level, the aircraft is outside it.
    const float run = std::max(past, 0.0f);
    const float drop = pathGradient == kVnavNoGradient ? 0.0f : pathGradient * run;
    const float below = -kVnavBandBelow * run - drop;
    const float above = kVnavBandAbove * run - drop;
    pathOutsideBand =
        pathDeviation != -99999.0f && (pathDeviation <= below || pathDeviation >= above) ? 1 : 0;
  }

  // 6. A path steeper than 7 degrees to the next constraint.
  const FlightPlanLeg* c = altitudeConstraintLeg;
  if (altitudeConstraintValid && c && in.altitude > nextAltitudeConstraint + 1000.0f &&
      (HasAltitudeConstraint(c) || HasVerticalMarker(c)) && PredictedAngle(c) != -1.0f) {
    const float height = in.altitude - nextAltitudeConstraint;
    const float distance = RouteDistanceToFix(c) * static_cast<float>(kVnavFeetPerNm);
    if (height != 0.0f && distance > 0.0f) {
      const float angle = std::atan(height / distance) * 180.0f / std::numbers::pi_v<float>;
      if (angle > kVnavSteepAngle) {
        if (!steepMessagePosted) {
          const NdbRecord* fix = mgr->FixOf(c);
          SetFmcMessageTextBoth(cdus, kFmcMsgSteepDescent,
                                SteepDescentText(fix ? TextView(fix->ident) : std::string_view()).c_str());
          PostFmcMessageBoth(cdus, kFmcMsgSteepDescent);
        }
        steepMessagePosted = 1;
      } else if (steepMessagePosted) {
        ClearFmcMessageBoth(cdus, kFmcMsgSteepDescent);
        steepMessagePosted = 0;
      }
    }
  }

  // 7. Near the governing constraint.
  const bool pointNear = point.kind == 14 && HasAltitudeConstraint(mgr->Leg(point.leg)) && past < 1.0f;
  const float toConstraint = c ? mgr->DistanceBetween(in.activeLeg, c) - ActiveLegFlown() : -1.0f;
  nearConstraint = pointNear || (c && toConstraint >= 0.0f && toConstraint < 1.0f) ? 1.0f : 0.0f;
}

float CFMVNAV::RouteDistanceToFix(const FlightPlanLeg* c) const {
  // On the fix's own leg: along its course to the fix, which a fly-by
  // turn's cut corner and the heading in the turn do not shorten.
  const NdbRecord* fix = mgr->FixOf(c);
  if (c == in.activeLeg && fix && std::fabs(c->trueCourseIn) <= 360.0f) {
    const double d = AVMgcDistance(in.latitude, in.longitude, fix->latitude, fix->longitude);
    const double b = AVMgcBearing(in.latitude, in.longitude, fix->latitude, fix->longitude);
    return static_cast<float>(d * std::cos((b - c->trueCourseIn) * std::numbers::pi / 180.0));
  }
  return mgr->DistanceBetween(in.activeLeg, c) - ActiveLegFlown() + CornerToFix(c, Next(c));
}

void CFMVNAV::UpdateClimbConstraintCheck() {
  const FlightPlanLeg* l = altitudeConstraintLeg;
  if (!in.fccFmcMode || !l || IsHoldPath(l->pathType) ||
      (flightPhase != kVnavPhaseTakeoff && flightPhase != kVnavPhaseClimb) || l->predStates[0] != 3 ||
      l->predAltitude == -10000.0f || l->altitude == -10000.0f) {
    climbConstraintMargin = -10000.0f;
    climbConstraintDistance = -1.0f;
    return;
  }
  climbConstraintMargin = l->altitude - l->predAltitude;
  if (l->predAltitude != in.altitude && l->distance > 3.0f)
    climbConstraintDistance = climbConstraintMargin * l->distance / (l->predAltitude - in.altitude);
}

void CFMVNAV::AltitudeIntervention() {
  if (flightPhase == kVnavPhaseDescent) earlyDescent = 0;
  const bool vnavMode =
      in.engagedVerticalMode == kPitchVnav || IsVnavSubMode(in.engagedVerticalMode) || in.fccFmcMode;
  if (!vnavMode || altitudeTargetReason != 1) levelOffAtMcp = 0;
  if ((flightPhase == kVnavPhaseCruise && cruiseRelation == 0) || in.interventionPush[1])
    levelOffAtMcp = finalLevelOff = 0;
  const bool first = in.interventionPush[0] != 0;
  if (!in.altitudeInterventionOption || (!first && !in.interventionPush[1])) return;
  finalLevelOff = 0;
  mcpAltitude = in.mcpAltitude;
  const bool climbing = flightPhase == kVnavPhaseClimb || cruiseRelation == 1;
  const bool descending = flightPhase == kVnavPhaseDescent || cruiseRelation == 2;
  if (levelOffAtMcp && ((climbing && mcpAltitude > in.altitude + 50.0f) ||
                        (descending && mcpAltitude < in.altitude - 50.0f))) {
    levelOffAtMcp = 0;
  } else if (first && flightPhase >= kVnavPhaseClimb && flightPhase <= 6 &&
             in.enteredCruiseAltitude != -10000 &&
             mcpAltitude > static_cast<float>(in.enteredCruiseAltitude)) {
    cruiseAltitude = mcpAltitude;
    altitudeIntervened = 1;
    levelOffAtMcp = 0;
  }
  if (!first || !mgr) return;
  FlightPlan* modified = in.routes[2] && in.routes[2]->status == 1 ? in.routes[2] : in.routes[1];
  if (flightPhase == kVnavPhaseClimb || flightPhase == kVnavPhaseDescent) {
    for (FlightPlan* p : {modified, Active()}) {
      if (!p) continue;
      size_t n = 0;
      for (FlightPlanLeg* l = Next(mgr->Head(p)); l && l->kind != kLegEnd && n < kFplPoolLegs;
           l = Next(l), ++n) {
        const float value = l->altState == 1 ? l->altitude : l->predAltitude;
        const bool before = flightPhase == kVnavPhaseClimb ? value < mcpAltitude : value > mcpAltitude;
        if (!before) break;
        if (l->altState != 1) continue;
        l->altitude = l->altitude2 = -10000.0f;
        l->altState = 0, l->altConstraintType = 1;
        l->speed = -999.0f, l->speedState = 0;
        p->perfChange = 0x00FF;
        break;
      }
    }
  } else if (flightPhase >= kVnavPhaseCruise && flightPhase <= 6 && in.activeLeg &&
             in.enteredCruiseAltitude != -10000 &&
             mcpAltitude < static_cast<float>(in.enteredCruiseAltitude)) {
    const FlightPlanLeg* tod = TopOfDescentLeg();
    const FlightPlan* a = Active();
    if (EndOfDescentLeg() && tod && a &&
        mgr->DistanceBetween(in.activeLeg, tod) - a->predictions[1].distanceInLeg < 50.0f) {
      earlyDescent = 1;
      return;
    }
    bool blocked = false;
    if (modified) {
      size_t n = 0;
      for (FlightPlanLeg* l = Next(mgr->Head(modified)); l && l->kind != kLegEnd && n < kFplPoolLegs;
           l = Next(l), ++n) {
        const float value = l->altState == 1 ? l->altitude : l->predAltitude;
        if (value < mcpAltitude) break;
        if (l->altState == 1) {
          blocked = true;
          break;
        }
      }
    }
    if (!blocked) {
      cruiseAltitude = mcpAltitude;
      altitudeIntervened = 1;
      levelOffAtMcp = 0;
    }
  }
}

void CFMVNAV::FlyThePath(float target, bool restartLaw) {
  const uint8_t restart = restartLaw ? 1 : 0;
  if (restart && laws) laws->pathTarget = -10000.0f;
  if (in.pathSegmentsOption && laws)
    verticalSpeedCommand =
        static_cast<float>(laws->RatePathLaw(restart, target, in.airDataAltitude, pathDeviation,
                                             in.verticalSpeed, in.frameTime, in.previousFrameTime));
  else if (laws) {
    // The path's own rate at the ground speed: the PI law joins it from level.
    laws->in.pathRate = pathGradient > 0.0f ? -pathGradient * std::max(in.groundSpeed, 0.0f) / 60.0f : 0.0f;
    verticalSpeedCommand = laws->PiPathLaw(target, pathDeviation, in.verticalSpeed, in.frameTime, 10.5f, 2500,
                                           -2500, 0.5f, 500, -3000);
  }
  pitchMode = kPitchModePath;
  out.vnavPathActive = 1;
  descentType = 5;
}

bool CFMVNAV::HoldsThePathWhileSlowing() const {
  // Speed on pitch slows by levelling off: on the way down to a constraint
  // with a floor (at, at or above, a window) the aircraft would fall above
  // the path and cross the fix high, and an approach would meet its
  // glideslope from above. With the flaps out, or with the pilot's slower
  // speed on the MCP, the path is held instead and the speed falls as the
  // thrust at idle lets it.
  const FlightPlanLeg* c = altitudeConstraintLeg;
  const bool slowing = flightPhase == kVnavPhaseApproach || (McpSpeedGoverns() && speedTargetReason == 5);
  return slowing && !in.pathLegIsHold && in.descentPageState != 2 && altitudeConstraintValid && c &&
         HasAltitudeConstraint(c) && c->altConstraintType != 3 && pathDeviation != -99999.0f &&
         pathGradient > 0.0f && pathDeviation < kVnavPathHoldAbove && in.altitude > nextAltitudeConstraint;
}

void CFMVNAV::DescentLaw() {
  const float t = AsCas(targetSpeed);
  // 1. The descent sub-state.
  const bool continuing = phaseAtFrameStart == kVnavPhaseDescent || phaseAtFrameStart == kVnavPhaseApproach;
  if (continuing) {
    if (descentType == 3 && in.altitude > mcpAltitude + 50.0f) descentType = 2;
    if (descentType == 1 &&
        (TopOfDescentReached() || !TopOfDescentLeg() ||
         (in.altitude < targetAltitude + kVnavCaptureMargin && targetAltitude < cruiseAltitudeSaved)))
      descentType = 5;
  } else {
    if (descentType != 1) descentType = mcpAltitude < in.altitude - 50.0f ? 2 : 3;
    speedWindowOpen = fallbackThrustHeld = 0;
  }
  // 2. Far off the route laterally the descent is flown on speed.
  const float tolerance = in.optionLevel <= 30 ? 5.0f : in.crossTrackTolerance;
  if (in.optionLevel <= 109 && !in.lnavEngaged && in.crossTrackValid &&
      std::fabs(in.crossTrackError) > tolerance) {
    descentLateralOk = 0;
    in.descentPageState = 2;
    descentPageStateOut = 2;
  } else {
    descentLateralOk = 1;
  }
  const auto fallback = [&] {
    verticalSpeedCommand = kVnavFallbackRate;
    pitchMode = kPitchModeFixedRate;
    thrustMode = kThrustModeSpeed;
    out.vnavPathActive = 1;
    speedWindowOpen = 0;
  };
  // 3. The mode.
  const FlightPlanLeg* c = altitudeConstraintLeg;
  if (descentType == 1 && in.descentPageState != 2) {
    fallback();
  } else if (descentType == 3 || InCaptureRegion(targetAltitude, in.verticalSpeed, in.altitude) ||
             (in.altitude < targetAltitude + kVnavCaptureMargin && c && HasAltitudeConstraint(c) &&
              c->altConstraintType != 3)) {
    Capture();
    // Levelled far above the target speed (a waypoint's speed taken up on
    // the way down to it), the slowdown is flown at idle.
    if (in.airDataCas > t + kVnavIdleSlowdownMargin && !McpSpeedGoverns()) thrustMode = kThrustModeIdle;
    if (descentType != 3) descentType = 6;
    descentLawReset = 1;
    speedWindowOpen = fallbackThrustHeld = 0;
  } else if (descentType == 2 && pathOutsideBand && pathDeviation < -5.0f) {
    verticalSpeedCommand = 0;
    pitchMode = kPitchModeCapture;
    if (in.speedIntervention == 0 &&
        (in.engagedVerticalMode == kPitchVnavPath || in.engagedVerticalMode == kPitchVnavSpeed))
      thrustMode = kThrustModeSpeed;
    else
      thrustMode = in.airDataCas > t - 10.0f ? kThrustModeIdle : kThrustModeSpeed;
    speedWindowOpen = fallbackThrustHeld = 0;
  } else if (HoldsThePathWhileSlowing()) {
    // Taken over from another law, the path law starts afresh.
    FlyThePath(nextAltitudeConstraint, pitchMode != kPitchModePath);
    thrustMode = kThrustModeSpeed;
    fallbackThrustHeld = speedWindowOpen = 0;
  } else if ((!FirstDescentConstraint() && !entryInUse) || !pathOutsideBand ||
             (McpSpeedGoverns() && flightPhase != kVnavPhaseApproach && speedTargetReason == 5) ||
             in.pathLegIsHold) {
    SpeedOnPitch(&descentLawReset);
    pitchMode = kPitchModeSpeed;
    thrustMode = kThrustModeIdle;
    descentType = 4;
    speedWindowOpen = fallbackThrustHeld = 0;
  } else {
    const float target = entryInUse && entryIndex > 0 && Active() ? Active()->predictions[entryIndex].altitude
                                                                  : nextAltitudeConstraint;
    const float floor = std::max(t - kVnavDragMargin, in.minSpeed);
    const float savedTarget = targetAltitude;
    if (in.descentPageState == 2) {
      targetAltitude = target;
      SpeedOnPitch(&descentLawReset);
      targetAltitude = savedTarget;
      pitchMode = kPitchModeSpeed;
      thrustMode = kThrustModeIdle;
      if (descentType != 1) descentType = 4;
      descentLateralOk = 1;
    } else if (in.optionLevel <= 30 || (in.calibratedAirspeed <= in.maxOperatingSpeed && !speedWindowOpen) ||
               in.maxOperatingSpeed == -999.0f) {
      const float limit = pitchMode == kPitchModeFixedRate ? kVnavFallbackRelease : kVnavFallbackDeviation;
      if (pathDeviation < limit) {
        fallback();
        descentType = 5;
      } else {
        // The PI law restarts when the fixed-rate descent hands over; the
        // rate law takes the same restart.
        FlyThePath(target, pitchMode == kPitchModeFixedRate);
        const bool shallowNear = nearConstraint != 0.0f && !entryInUse && c && PredictedAngle(c) >= 0.0f &&
                                 PredictedAngle(c) < kVnavShallowAngle;
        if (flightPhase == kVnavPhaseApproach || shallowNear) {
          thrustMode = kThrustModeSpeed;
        } else if (in.airDataCas < floor || fallbackThrustHeld) {
          thrustMode = kThrustModeSpeed;
          fallbackThrustHeld = 1;
        } else {
          thrustMode = kThrustModeIdle;
        }
        if (in.airDataCas >= t) fallbackThrustHeld = 0;
      }
    } else {
      speedWindowOpen = in.calibratedAirspeed < t + 5.0f ||
                                (in.calibratedAirspeed < in.maxOperatingSpeed - 1.0f && pathDeviation < 50.0f)
                            ? 0
                            : 1;
      targetAltitude = target;
      SpeedOnPitch(&descentLawReset);
      targetAltitude = savedTarget;
      pitchMode = kPitchModeSpeed;
      thrustMode = kThrustModeIdle;
      out.vnavPathActive = 1;
      descentType = 4;
      fallbackThrustHeld = 0;
      speedExcessAlert = 1;
    }
  }
  // The first segment is captured while the path descent flies it: the
  // profile then keeps it through rebuilds.
  if (profile && profile->segmentCount > 0)
    profile->segments[0].captured =
        pitchMode == kPitchModePath && in.pathSegmentsOption && segmentFlag ? 1 : 0;
  // 4. The overspeed watch.
  const float cas = in.calibratedAirspeed;
  if (cas > t + 10.0f) {
    if (!in.freeze) {
      overspeedTimer = cas > overspeedLastCas ? overspeedTimer + in.frameTime : 0.0f;
      if (overspeedTimer > 2.0f) {
        overspeedTimer = 3.0f;
        speedExcessAlert = 1;
      }
      overspeedLastCas = cas;
    }
  } else if (!in.freeze) {
    overspeedTimer = 0;
    overspeedLastCas = cas;
  }
  if (cas < t + 2.0f && !speedWindowOpen) speedExcessAlert = 0;
}
