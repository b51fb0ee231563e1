// The other joins of two legs: the intercept turn (code 2), the turn that
// starts at the fix and rolls out on the leg (code 3), the direct-to turn
// (code 4 and the runway start), vectors (code 5), and the open course from
// the present heading. A previous leg without a course gets no turn.
#include <cmath>
#include <initializer_list>

#include "fms/guidance/cfmseq.h"
#include "fms/guidance/path_constants.h"
#include "fms/guidance/path_math.h"
#include "ndb/store.h"

using namespace path_math;

namespace {

bool OneOf(uint8_t v, std::initializer_list<int> set) {
  for (int s : set)
    if (v == s) return true;
  return false;
}

// The turn angle taken the long way round when the given direction
// disagrees with its sign.
float LongWay(float T, char direction) {
  if (direction == 'L' && T > 0) return T - 360.0f;
  if (direction == 'R' && T < 0) return T + 360.0f;
  return T;
}

}  // namespace

void CFMSEQ::BuildInterceptTransition(FlightPlanLeg* leg) {
  FlightPlanLeg* prev = mgr && leg ? mgr->Prev(leg) : nullptr;
  if (!leg || !prev) return;
  // 1.
  const bool alternate = (prev->legFlags & kPathAlternate) && (prev->legFlags & kPathIntercept);
  const float Pc = alternate ? prev->turnBlock[3] : prev->trueCourseOut;
  // 2.
  if (OneOf(prev->pathType, {18, 13, 1, 10, 2}) && !(prev->legFlags & kPathAlternate))
    return BuildFlyByTurn(leg);
  if (OneOf(leg->pathType, {16, 17, 18, 19})) return BuildTurnThenLeg(leg);
  // 3.
  const bool courses = Has(Pc) && Has(leg->trueCourseIn);
  const float T = courses ? Wrap180(leg->trueCourseIn - Pc) : 0.0f;
  char direction = 0;
  if (alternate)
    direction = Opposite(static_cast<char>(prev->turnDirection));
  else if (const char given = ProcedureTurn(leg))
    direction = given;
  else
    direction = T > 0 ? 'R' : 'L';
  // 4.
  if (courses && std::fabs(T) >= kPathMinTurn && (!IsHoldPath(prev->pathType) || leg->pathType == 2)) {
    leg->turnDirection = static_cast<uint8_t>(direction);
    if (prev->pathType == 9) {
      // Out of a course reversal, at its own turn radius.
      leg->pathValue1 = prev->pathValue2;
      Point join = End(prev);
      const float arc = Turned(&join, Pc, leg->trueCourseIn, prev->pathValue2, 'E');
      EndFrom(leg, join.lat, join.lon);
      if (HasLength(leg->distance)) leg->distance += arc;
      return;
    }
    if (!(alternate && Has(TurnPoint(prev)))) SetTurnPoint(prev, End(prev));
    prev->pathValue3 = 0;
    const Point from = TurnPoint(prev);
    float radius = kFplNone1;
    Point join = from;
    if (leg->pathType == 22) {
      const NdbProcLeg* q = CFPLMGR::ProcLegOf(leg);
      const Point procFix = q ? PositionOf(NdbDatabase.Get(q->fix)) : NoPoint();
      EndFrom(leg, procFix.lat, procFix.lon);
      if (!Has(prev->trueCourseOut) ||
          !AVMlegTransition(from.lat, from.lon, prev->trueCourseOut, leg->pathLat, leg->pathLon,
                            leg->trueCourseIn, &radius, &join.lat, &join.lon) ||
          !(radius > 0.0f) || !std::isfinite(radius)) {
        join = from;
        radius = kFplNone1;
      }
    } else {
      const Point fix = PositionOf(FixOf(leg));
      if (!AVMlegTransition(from.lat, from.lon, Pc, fix.lat, fix.lon, leg->trueCourseIn, &radius, &join.lat,
                            &join.lon) ||
          !(radius > 0.0f) || !std::isfinite(radius)) {
        radius = PathTurnRadius(leg);
        join = from;
        if (HasLength(radius)) {
          radius += kPathRadiusMargin;
          Turned(&join, Pc, leg->trueCourseIn, radius, direction);
        }
      }
    }
    EndFrom(leg, join.lat, join.lon);
    if (HasLength(radius)) {
      leg->pathValue1 = std::fabs(radius);
      if (HasLength(leg->distance)) leg->distance += TurnArc(T, radius);
    } else {
      leg->pathValue1 = kFplNone1;
    }
    return;
  }
  // 5.
  leg->pathValue1 = kFplNone1;
  EndFrom(leg, prev->pathLat, prev->pathLon);
}

void CFMSEQ::BuildTurnThenLeg(FlightPlanLeg* leg) {
  FlightPlanLeg* prev = mgr && leg ? mgr->Prev(leg) : nullptr;
  if (!leg || !prev) return;
  const bool courses = Has(leg->trueCourseIn) && Has(prev->trueCourseOut);
  float T = courses ? Wrap180(leg->trueCourseIn - prev->trueCourseOut) : 0.0f;
  char direction;
  if (const char given = ProcedureTurn(leg)) {
    direction = given;
    T = LongWay(T, given);
  } else {
    direction = T > 0 ? 'R' : 'L';
  }
  // The turn starts where the previous path ends: its end, or the turn
  // point of a leg flown on an alternate course.
  if (!FlownToTurnPoint(prev)) {
    SetTurnPoint(prev, End(prev));
    prev->pathValue3 = 0;
  }
  if (!courses || std::fabs(T) < kPathMinTurn) {
    leg->pathValue1 = kFplNone1;
    EndFromPrevious(leg, prev);
    SetTurnPoint(leg, End(leg));
    return;
  }
  // The active leg keeps the radius it is being flown with.
  float R = leg->pathValue1;
  const bool active =
      leg == ActiveLegOf(Route(0)) ||
      (Route(1) && (Route(1)->status == 1 || Route(1)->status == 2) && leg == ActiveLegOf(Route(1))) ||
      (Route(2) && (Route(2)->status == 1 || Route(2)->status == 2) && leg == ActiveLegOf(Route(2)));
  if (!(active && HasLength(R) && R > 0.0f)) {
    R = PathTurnRadius(leg);
    if (HasLength(R)) R += kPathRadiusMargin;
  }
  if (!HasLength(R)) {
    leg->pathValue1 = kFplNone1;
    EndFromPrevious(leg, prev);
    SetTurnPoint(leg, End(leg));
    return;
  }
  leg->pathValue1 = std::fabs(R);
  leg->turnDirection = static_cast<uint8_t>(direction);
  Point end = TurnPoint(prev);
  const float arc = Turned(&end, prev->trueCourseOut, leg->trueCourseIn, leg->pathValue1, direction);
  EndFrom(leg, end.lat, end.lon);
  SetTurnPoint(leg, End(leg));
  if (HasLength(leg->distance)) leg->distance += arc;
}

void CFMSEQ::BuildDirectToTurn(FlightPlanLeg* leg) {
  FlightPlanLeg* prev = mgr && leg ? mgr->Prev(leg) : nullptr;
  if (!leg || !prev) return;
  // 1. From where the previous path ends.
  const Point base = FlownToTurnPoint(prev) ? TurnPoint(prev) : End(prev);
  SetLegCourses(leg, base.lat, base.lon);
  const bool courses = Has(leg->trueCourseIn) && Has(prev->trueCourseOut) && Has(base);
  float T = courses ? Wrap180(leg->trueCourseIn - prev->trueCourseOut) : 0.0f;
  char direction;
  if (const char given = ProcedureTurn(leg)) {
    direction = given;
    T = LongWay(T, given);
  } else {
    direction = T > 0 ? 'R' : 'L';
  }
  const NdbRecord* fix = FixOf(leg);
  // 2. A fix just after a climb, behind the airplane: kept on the climb's course.
  const FlightPlanLeg* next = mgr->Next(leg);
  if (courses && leg->pathType == 3 && next && !IsHoldPath(next->pathType) &&
      (prev->pathType == 11 || prev->pathType == 16) && fix && std::fabs(T) > 90.0f) {
    const float d = Distance(End(prev), PositionOf(fix));
    if (HasLength(d) && d < kPathShortFixDistance) {
      leg->legFlags |= kPathAlternate;
      leg->pathValue1 = kFplNone1;
      leg->trueCourseIn = prev->trueCourseIn;
      leg->trueCourseOut = prev->trueCourseOut;
      leg->turnBlock[3] = prev->trueCourseOut;
      leg->turnDirection = 0;
      EndFrom(leg, prev->pathLat, prev->pathLon);
      leg->distance = d;
      return;
    }
  }
  // 3. A turn towards the fix, rolling out on the course to it.
  if (courses && std::fabs(T) >= kPathMinTurn &&
      (prev->kind == kLegHead || std::fabs(T) <= kPathInterceptThreshold ||
       (prev->legFlags & kPathNoAnticipation))) {
    float R = leg->pathValue1;
    const bool keep = leg == in.lnavActiveLeg || (leg == ActiveLegOf(building) && !in.directEntry);
    if (!HasLength(R) || !(R > 0.0f) || !keep) R = PathTurnRadius(leg);
    if (HasLength(R) && R > 0.0f) {
      // The turn starts where the previous path ends and ends on the
      // tangent to the fix.
      if (!FlownToTurnPoint(prev)) {
        SetTurnPoint(prev, End(prev));
        prev->pathValue3 = 0;
      }
      const Point target = Has(End(leg)) ? End(leg) : PositionOf(fix);
      const float after =
          TurnCourse(base.lat, base.lon, target.lat, target.lon, prev->trueCourseOut, R, direction);
      T = LongWay(Wrap180(after - prev->trueCourseOut), direction);
      const float chord = static_cast<float>(std::fabs(std::sin(T / 2.0 * kRad) * 2.0 * R));
      const Point rollOut = Moved(base, Wrap360(prev->trueCourseOut + T / 2.0), chord);
      leg->pathValue1 = R;
      leg->turnDirection = static_cast<uint8_t>(direction);
      if (fix && Has(rollOut)) {
        float initial = 0, final = 0;
        AVMgcCourses(rollOut.lat, rollOut.lon, fix->latitude, fix->longitude, &initial, &final);
        leg->trueCourseIn = Wrap360(initial);
        leg->trueCourseOut = Wrap360(final);
        leg->magneticCourse = Has(leg->magVar) ? Wrap360(final - leg->magVar) : kFplNone999;
      }
      EndFrom(leg, rollOut.lat, rollOut.lon);
      if (HasLength(leg->distance)) leg->distance += TurnArc(T, R);
      return;
    }
  }
  // 4. No turn: a track from the previous path's end. It stays a direct leg where a
  // track after this previous leg would build nothing: the next build must
  // still move its start when the previous end moves (a climb flown now).
  leg->pathValue1 = kFplNone1;
  if (prev->pathType >= kPathTypeCount || transitionTable[prev->pathType][10] != 0) leg->pathType = 10;
  leg->turnDirection = 0;
  EndFromPrevious(leg, prev);
}

float CFMSEQ::TurnCourse(float startLat, float startLon, float targetLat, float targetLon, float startCourse,
                         float radius, char direction) const {
  const Point S{startLat, startLon}, G{targetLat, targetLon};
  if (!Has(S) || !Has(G) || !Has(startCourse) || !(radius > 0.0f) || !std::isfinite(radius))
    return startCourse;
  const float side = direction == 'R' ? 90.0f : -90.0f;
  const Point centre = Moved(S, Wrap360(startCourse + side), radius);
  const float dC = Distance(centre, G);
  if (!(dC > 0.0f)) return startCourse;
  // The tangent point lies acos(R / dC) from the line to the target, behind
  // it in the sense of the turn; the course there is square to the radius.
  const double tangent = Acos(radius / dC);
  const float toTarget = Bearing(centre, G);
  const double at = direction == 'R' ? toTarget - tangent : toTarget + tangent;
  return Wrap360(at + side);
}

void CFMSEQ::BuildDirectTransition(FlightPlanLeg* leg) {
  const FlightPlanLeg* prev = mgr && leg ? mgr->Prev(leg) : nullptr;
  if (!leg || !prev) return;
  if (leg->pathType == 3) return prev->pathType == 2 ? BuildFlyByTurn(leg) : BuildDirectToTurn(leg);
  if (OneOf(leg->pathType, {2, 10, 4, 5, 21, 22})) return BuildInterceptTransition(leg);
}

void CFMSEQ::BuildVectorLeg(FlightPlanLeg* leg) {
  const FlightPlanLeg* prev = mgr && leg ? mgr->Prev(leg) : nullptr;
  if (!leg || !prev) return;
  const NdbRecord* fix = FixOf(leg);
  const Point at = PositionOf(fix);
  if (leg->pathType == 2) {
    leg->pathValue1 = kFplNone1;
    leg->distance = kPathVectorLegDistance;
    SetEnd(leg, at);
    SetStart(leg, Moved(at, Has(leg->trueCourseIn) ? Wrap360(leg->trueCourseIn + 180.0) : kFplNone999,
                        kPathVectorLegBack));
    return;
  }
  const FlightPlanLeg* next = mgr->Next(leg);
  if (leg->pathType == 3 && next && FixOf(next) && fix && (prev->pathType == 5 || prev->pathType == 14)) {
    if (in.onGround) {
      const float bearing = Bearing(PositionOf(FixOf(next)), at);
      leg->trueCourseIn = leg->trueCourseOut = kFplNone999;
      leg->magVar = LegMagVar(leg);
      leg->magneticCourse = Has(bearing) ? Wrap360(bearing - leg->magVar) : kFplNone999;
      SetStart(leg, at);
      SetEnd(leg, at);
      leg->distance = Distance(at, Point{static_cast<float>(in.latitude), static_cast<float>(in.longitude)});
    } else {
      BuildHeadingToFix(leg);
    }
    leg->pathValue1 = kFplNone1;
    return;
  }
  leg->trueCourseIn = leg->trueCourseOut = leg->magneticCourse = kFplNone999;
  leg->pathValue1 = kFplNone1;
  leg->distance = kFplNone1;
  SetStart(leg, at);
  SetEnd(leg, at);
}

void CFMSEQ::BuildHeadingToFix(FlightPlanLeg* leg) {
  if (!leg) return;
  const NdbRecord* fix = FixOf(leg);
  const Point S = Moved(Point{static_cast<float>(in.latitude), static_cast<float>(in.longitude)},
                        in.trueHeading, kPathHeadingLead);
  leg->magVar = LegMagVar(leg);
  leg->pathValue1 = kFplNone1;
  leg->turnDirection = 'E';
  SetStart(leg, S);
  SetEnd(leg, PositionOf(fix));
  if (!fix || !Has(S) || !Has(PositionOf(fix))) {
    leg->trueCourseIn = leg->trueCourseOut = leg->magneticCourse = kFplNone999;
    leg->distance = kFplNone1;
    return;
  }
  float initial = 0, final = 0;
  leg->distance = AVMgcCourses(S.lat, S.lon, fix->latitude, fix->longitude, &initial, &final);
  leg->trueCourseIn = Wrap360(initial);
  leg->trueCourseOut = Wrap360(final);
  leg->magneticCourse = Wrap360(leg->trueCourseIn - leg->magVar);
}
