// Turn anticipation at the join of two legs: the fly-by turn that starts
// before the fix, the turn into and out of an arc, and the intercept that
// replaces anticipation after a fly-over fix or a very large turn.
#include <cmath>

#include "fms/guidance/cfmseq.h"
#include "fms/guidance/path_constants.h"
#include "fms/guidance/path_math.h"
#include "ndb/store.h"

using namespace path_math;

namespace {

bool HasPosition(const NdbRecord* r) { return r && HasPoint(r->latitude, r->longitude); }

// The join of a turn circle of radius R with an arc of radius t around its
// navaid: the angle D at the navaid (deg), the offset Bo along the course
// line and the bearing v from the navaid to the join point.
struct ArcJoin {
  double angle = 0;
  double offset = 0;
  double bearing = 0;
};

// Perpendicular foot of the navaid on the course line through p: along
// distance a0, bearing b0 from the navaid to the foot, distance p.
struct Abeam {
  float along = 0;
  float bearing = 0;
  float distance = 0;
  bool ok = false;
};

Abeam AbeamOf(Point from, float course, Point navaid) {
  Abeam a;
  a.ok = AVMabeamPoint(from.lat, from.lon, course, navaid.lat, navaid.lon, &a.along, &a.bearing, &a.distance);
  if (!std::isfinite(a.along)) a.along = 0;
  if (!std::isfinite(a.bearing)) a.bearing = 0;
  if (!std::isfinite(a.distance)) a.distance = 0;
  return a;
}

// The circle inside the arc, joined from the course line. Ratios are kept
// inside -1..1 and square roots off negative values (a course line that
// passes outside the arc); an arc no wider than the turn takes the
// 45-degree join.
ArcJoin JoinInside(double T, double t, double p, double R, double s, double b0) {
  ArcJoin j;
  const double inner = t - R;
  if (inner > 0.0 && std::fabs(T) <= 90.0 && p > R) {
    j.angle = Acos((p - R) / inner);
    j.offset = Sqrt(inner * inner - (p - R) * (p - R));
    j.bearing = b0 + s * j.angle;
  } else if (inner > 0.0 && std::fabs(T) <= 90.0) {
    j.angle = Asin((R - p) / inner);
    j.offset = Sqrt(inner * inner - (R - p) * (R - p));
    j.bearing = b0 + s * (90.0 + j.angle);
  } else if (inner > 0.0 && inner >= p + R) {
    j.angle = Asin((p + R) / inner);
    j.offset = Sqrt(inner * inner - (p + R) * (p + R));
    j.bearing = b0 - s * (90.0 - j.angle);
  } else {
    j.angle = 45.0;
    j.offset = t * std::sin(45.0 * kRad);
    j.bearing = b0 - s * 45.0;
  }
  return j;
}

// The circle outside the arc (the course line leads away from the navaid).
ArcJoin JoinOutside(double T, double t, double p, double R, double s, double b0) {
  ArcJoin j;
  const double outer = t + R;
  if (std::fabs(T) <= 90.0) {
    j.angle = Acos((p + R) / outer);
    j.offset = Sqrt(outer * outer - (p + R) * (p + R));
    j.bearing = b0 - s * j.angle;
  } else if (p >= R) {
    j.angle = Acos((p - R) / outer);
    j.offset = Sqrt(outer * outer - (p - R) * (p - R));
    j.bearing = b0 + s * j.angle;
  } else {
    j.angle = Acos((R - p) / outer);
    j.offset = Sqrt(outer * outer - (R - p) * (R - p));
    j.bearing = b0 + 180.0 + s * -j.angle;
  }
  return j;
}

// Leaving an arc for the course line: the mirror of the join; an arc no
// wider than the turn is left on its tangent.
ArcJoin ExitInside(double T, double t, double p, double R, double s, double b0) {
  ArcJoin j;
  const double inner = t - R;
  if (inner > 0.0 && std::fabs(T) < 90.0 && p > R) {
    j.angle = Acos((p - R) / inner);
    j.offset = Sqrt(inner * inner - (p - R) * (p - R));
    j.bearing = b0 - s * j.angle;
  } else if (inner > 0.0 && std::fabs(T) < 90.0) {
    j.angle = Asin((R - p) / inner);
    j.offset = Sqrt(inner * inner - (R - p) * (R - p));
    j.bearing = b0 - s * (90.0 + j.angle);
  } else if (inner > 0.0 && inner >= p + R) {
    j.angle = Asin((p + R) / inner);
    j.offset = Sqrt(inner * inner - (p + R) * (p + R));
    j.bearing = b0 + s * (90.0 - j.angle);
  } else {
    j.angle = 0;
    j.offset = 0;
    j.bearing = b0 + s * 90.0;
  }
  return j;
}

ArcJoin ExitOutside(double T, double t, double p, double R, double s, double b0) {
  ArcJoin j;
  const double outer = t + R;
  if (std::fabs(T) <= 90.0) {
    j.angle = Acos((p + R) / outer);
    j.offset = Sqrt(outer * outer - (p + R) * (p + R));
    j.bearing = b0 + s * j.angle;
  } else if (p >= R) {
    j.angle = Acos((p - R) / outer);
    j.offset = Sqrt(outer * outer - (p - R) * (p - R));
    j.bearing = b0 - s * j.angle;
  } else {
    j.angle = Acos((R - p) / outer);
    j.offset = Sqrt(outer * outer - (R - p) * (R - p));
    j.bearing = b0 + 180.0 + s * j.angle;
  }
  return j;
}

}  // namespace

float CFMSEQ::TransitionTurn(FlightPlanLeg* prev, FlightPlanLeg* leg) {
  // 1.
  if (!prev || !leg || !FixOf(prev)) return kFplNone1;
  if (!FixOf(leg) || !Has(leg->trueCourseIn) || !Has(prev->trueCourseOut)) {
    SetTurnPoint(prev, End(prev));
    return kFplNone1;
  }
  // 2.
  const float T = Wrap180(leg->trueCourseIn - prev->trueCourseOut);
  if (leg->pathType == 1) leg->arcTurnLetter = T > 0 ? 'R' : 'L';
  // 3. No anticipation: a small turn, or a fly-over end (with an intercept
  // after it when the turn is large).
  if (std::fabs(T) < kPathMinTurn || (prev->legFlags & kPathNoAnticipation)) {
    float result = kFplNone1;
    if ((prev->legFlags & kPathNoAnticipation) && std::fabs(T) > kPathFlyOverInterceptTurn) {
      leg->legFlags |= kPathIntercept;
      result = PathTurnRadius(leg);
      if (IsHoldPath(prev->pathType)) {
        const FlightPlanLeg* beforeHold = mgr->Prev(prev);
        const bool route1 = building && building == Route(1);
        const bool exiting = beforeHold && beforeHold->kind == kLegHead &&
                             in.holdExitState == (route1 ? kPathHoldExitRoute1 : kPathHoldExitRoute0);
        if (!exiting && prev->kind != kLegHead) {
          leg->legFlags &= ~kPathIntercept;
          result = kFplNone1;
        }
      }
      if (!HasLength(result)) leg->legFlags &= ~kPathIntercept;
    }
    if (!(prev->legFlags & kPathAlternate)) {
      SetTurnPoint(prev, End(prev));
      prev->pathValue3 = 0;
    }
    return result;
  }
  // 4.
  float A = std::fabs(T);
  if (A > kPathInterceptThreshold) {
    A = 90.0f;
    leg->legFlags |= kPathIntercept;
  }
  float R = PathTurnRadius(leg);
  if (!HasLength(R)) return kFplNone1;

  // 5. Into an arc: a turn circle tangent to the previous course line and
  // to the arc around the navaid.
  const NdbProcLeg* q = CFPLMGR::ProcLegOf(leg);
  const NdbRecord* navaid = q ? NdbDatabase.Get(q->navaid) : nullptr;
  if (leg->pathType == 1 && HasPosition(navaid) && Has(End(prev))) {
    const Point centre = PositionOf(navaid);
    float t = q->navaidValue2;
    if (!(t > 0.0f) || !std::isfinite(t)) t = Distance(centre, PositionOf(FixOf(prev)));
    const double s = q->turn == 'L' ? -1.0 : 1.0;
    if (R > kPathArcJoinLimit) R -= kPathArcJoinReduction;
    const float u = Wrap360(prev->trueCourseOut + 180.0);
    Abeam ab = AbeamOf(End(prev), u, centre);
    ArcJoin j;
    if (ab.ok) {
      j = JoinInside(T, t, ab.distance, R, s, ab.bearing);
    } else {
      ab = AbeamOf(End(prev), prev->trueCourseOut, centre);
      j = JoinOutside(T, t, ab.distance, R, s, ab.bearing);
    }
    const float v = Wrap360(j.bearing);
    SetStart(leg, Moved(centre, v, t));
    leg->trueCourseIn = Wrap360(v + s * 90.0);
    prev->pathValue3 = static_cast<float>(std::fabs(ab.along - j.offset));
    SetTurnPoint(prev, Moved(End(prev), u, prev->pathValue3));
    leg->distance = TurnArc(Wrap180(leg->trueCourseIn - prev->trueCourseOut), R) / 2.0f;
    return R;
  }

  // 6. Out of an arc onto the course line.
  const NdbProcLeg* pq = CFPLMGR::ProcLegOf(prev);
  const NdbRecord* prevNavaid = pq ? NdbDatabase.Get(pq->navaid) : nullptr;
  if (prev->pathType == 1 && prev->kind != kLegHead && HasPosition(prevNavaid) && Has(End(prev))) {
    const Point centre = PositionOf(prevNavaid);
    float t = pq->navaidValue2;
    if (!(t > 0.0f) || !std::isfinite(t)) t = prev->pathValue2;
    if (!(t > 0.0f) || !std::isfinite(t)) t = Distance(centre, PositionOf(FixOf(prev)));
    const double s = pq->turn == 'L' ? -1.0 : 1.0;
    if (R > kPathArcJoinLimit) R -= kPathArcExitReduction;
    Abeam ab = AbeamOf(End(prev), leg->trueCourseIn, centre);
    ArcJoin j;
    if (ab.ok) {
      j = ExitInside(T, t, ab.distance, R, s, ab.bearing);
    } else {
      ab = AbeamOf(End(prev), Wrap360(leg->trueCourseIn + 180.0), centre);
      j = ExitOutside(T, t, ab.distance, R, s, ab.bearing);
    }
    const float v = Wrap360(j.bearing);
    const float oldFinal = prev->trueCourseOut;
    SetTurnPoint(prev, Moved(centre, v, t));
    prev->trueCourseOut = Wrap360(v + s * 90.0);
    prev->pathValue3 = HasLength(prev->pathValue2)
                           ? TurnArc(Wrap180(oldFinal - prev->trueCourseOut), prev->pathValue2)
                           : 0.0f;
    SetStart(leg, Moved(End(prev), leg->trueCourseIn, static_cast<float>(std::fabs(j.offset - ab.along))));
    return R;
  }

  // 7. An ordinary fly-by, no longer than the previous leg.
  R += std::fabs(T) < 90.0f ? kPathRadiusMargin : kPathWideTurnMargin;
  float D = static_cast<float>(std::fabs(std::tan(A / 2.0 * kRad) * R));
  const FlightPlanLeg* before = mgr->Prev(prev);
  if (before && Has(End(before)) && Has(End(prev)) && Has(Start(prev))) {
    float available = Distance(End(before), End(prev)) - Distance(End(before), Start(prev));
    if (!(available > 0.0f)) available = 0.0f;
    if (available < D) D = available;
  }
  prev->pathValue3 = D;
  SetTurnPoint(prev, Moved(End(prev), Wrap360(prev->trueCourseOut + 180.0), D));
  return R;
}
