// The fly-by transition (code 1): the anticipated turn onto the leg, or a
// two-turn intercept of its course, with what is done when the intercept
// cannot reach the fix before the leg ends.
#include <cmath>

#include "fms/guidance/cfmseq.h"
#include "fms/guidance/path_constants.h"
#include "fms/guidance/path_math.h"

using namespace path_math;

void CFMSEQ::BuildFlyByTurn(FlightPlanLeg* leg) {
  FlightPlanLeg* prev = mgr && leg ? mgr->Prev(leg) : nullptr;
  if (!leg || !prev) return;
  // 1. The previous leg ends on an alternate course that is not this one.
  if ((prev->legFlags & kPathAlternate) && (prev->legFlags & kPathIntercept) &&
      prev->turnBlock[3] != leg->trueCourseOut)
    return BuildInterceptTransition(leg);
  // 2.
  const float R = TransitionTurn(prev, leg);
  const bool courses = Has(leg->trueCourseIn) && Has(prev->trueCourseOut);
  const float T = courses ? Wrap180(leg->trueCourseIn - prev->trueCourseOut) : 0.0f;
  const NdbProcLeg* q = CFPLMGR::ProcLegOf(leg);
  const char given = ProcedureTurn(leg);
  if (given && q->pathCode != 9)
    leg->turnDirection = static_cast<uint8_t>(given);
  else
    leg->turnDirection = courses ? (T > 0 ? 'R' : 'L') : 0;
  // 3.
  if (HasLength(R) && HasLength(prev->pathValue3) && HasLength(prev->distance)) {
    prev->distance -= std::fabs(prev->pathValue3);
    if (prev->distance < 0) prev->distance = 0;
  }
  // 4. No turn.
  if (!HasLength(R)) {
    leg->pathValue1 = kFplNone1;
    EndFromPrevious(leg, prev);
    return;
  }
  // 5.
  leg->pathValue1 = std::fabs(R);
  const char direction = static_cast<char>(leg->turnDirection);

  // 6. A two-turn intercept of the leg's course.
  if (leg->legFlags & kPathIntercept) {
    InterceptGeometry g;
    const int result =
        InterceptTurns(prev, leg, leg->pathValue1, direction, prev->pathLat, prev->pathLon, &g);
    if (result == 0) {
      leg->legFlags &= ~kPathIntercept;
      leg->pathValue1 = kFplNone1;
      EndFromPrevious(leg, prev);
      return;
    }
    leg->turnBlock[0] = g.firstTurn;
    leg->turnBlock[1] = g.straight;
    leg->turnBlock[2] = g.secondTurn;
    leg->turnBlock[3] = g.course;
    const Point p3{g.p3Lat, g.p3Lon};
    EndFrom(leg, p3.lat, p3.lon);
    const float d1 = Distance(End(prev), End(leg));
    const float d2 = Distance(End(prev), p3);
    // LNAV leaves the previous leg where the first turn begins, at its turn
    // point: the leg counts the whole turn and the previous leg none of it.
    if (result != 2 && d1 >= d2) {
      leg->distance += g.firstTurn + g.straight + g.secondTurn;
      return;
    }
    // The intercept overshoots the fix.
    FlightPlanLeg* next = mgr->Next(leg);
    if (next && next->pathType == 1) {
      leg->legFlags &= ~(kPathIntercept | kPathAlternate);
      leg->pathType = 3;
      return BuildDirectToTurn(leg);
    }
    if (next && next->kind != kLegGap && next->kind != kLegEnd && leg->kind != kLegHead &&
        !IsHoldPath(leg->pathType)) {
      // Join the next leg's course instead, on an alternate course.
      SetLegCourses(next, leg->pathLat, leg->pathLon);
      InterceptGeometry n;
      const int r2 = InterceptTurns(prev, next, leg->pathValue1, direction, leg->pathLat, leg->pathLon, &n);
      // The next leg is built after this one: until then its fix is where
      // it ends.
      const NdbRecord* nextFix = FixOf(next);
      const Point nextEnd = Has(End(next)) ? End(next) : nextFix ? PositionOf(nextFix) : Point{};
      if (r2 == 1 && Has(nextEnd) &&
          Distance(End(prev), nextEnd) >= Distance(End(prev), Point{n.p3Lat, n.p3Lon})) {
        leg->legFlags |= kPathAlternate;
        leg->distance = n.firstTurn + n.straight;
        leg->turnBlock[3] = n.course;
        SetStart(leg, Point{n.p1Lat, n.p1Lon});
        SetTurnPoint(leg, Point{n.p2Lat, n.p2Lon});
        leg->turnBlock[1] = n.straight;
        return;
      }
      // No alternate course: the turn back still flies its turns and its
      // straight to the course beyond the fix. They are counted in this leg
      // (less the piece beyond the fix, which the next leg counts), not a
      // distance measured back from that point, and the leg is drawn from
      // the end of its first turn.
      const float beyond = Distance(End(leg), p3);
      leg->distance = std::fmax(0.0f, g.firstTurn + g.straight + g.secondTurn - beyond);
      SetStart(leg, Point{g.p1Lat, g.p1Lon});
      return;
    }
    if (in.optionLevel < kPathAlternateCourseLevel || IsHoldPath(leg->pathType)) {
      InsertDiscontinuity(leg);
      return;
    }
    leg->legFlags |= kPathAlternate;
    leg->distance += g.firstTurn;
    leg->turnBlock[3] = g.course;
    SetStart(leg, Point{g.p1Lat, g.p1Lon});
    SetTurnPoint(leg, Point{g.p1Lat, g.p1Lon});
    leg->holdValue = 0;
    return;
  }

  // 7. A plain fly-by: the leg starts where the turn rolls out.
  const Point S =
      prev->pathType == 1 && Has(Start(leg))
          ? Start(leg)
          : Moved(End(prev), leg->trueCourseIn, HasLength(prev->pathValue3) ? prev->pathValue3 : 0.0f);
  EndFrom(leg, S.lat, S.lon);
  const float arc = TurnArc(T, leg->pathValue1);
  if (HasLength(leg->distance)) leg->distance += arc * 0.5f;
  if (HasLength(prev->distance)) prev->distance += arc * 0.5f;
  if (TurnOvershoots(leg, leg->pathLat, leg->pathLon)) {
    SetTurnPoint(leg, S);
    leg->pathValue3 = 0;
    leg->distance = arc * 0.5f;
  }
}

int CFMSEQ::InterceptTurns(const FlightPlanLeg* prev, const FlightPlanLeg* leg, float radius, char direction,
                           float refLat, float refLon, InterceptGeometry* out) const {
  if (!prev || !leg || !out || !Has(leg->trueCourseIn) || !Has(prev->trueCourseOut) || !(radius > 0.0f))
    return 0;
  // 1.
  const Point p0 = Has(TurnPoint(prev)) ? TurnPoint(prev) : End(prev);
  const Point q{refLat, refLon};
  if (!Has(p0) || !Has(q)) return 0;
  // 2.
  const float C = Wrap360(direction == 'R' ? leg->trueCourseIn + kPathInterceptAngle
                                           : leg->trueCourseIn - kPathInterceptAngle);
  const float D2 = Wrap180(leg->trueCourseIn - C);
  // 3. The turn onto the intercept course.
  Point p1 = p0;
  const float t1 = Turned(&p1, prev->trueCourseOut, C, radius, direction);
  // 4. Where the intercept course meets the leg's course line.
  float along = 0, fromP1 = 0;
  if (!AVMcourseIntersect(q.lat, q.lon, leg->trueCourseIn, p1.lat, p1.lon, C, &along, &fromP1) ||
      !std::isfinite(fromP1)) {
    const NdbRecord* fix = FixOf(leg);
    if (!fix) return 0;
    return Distance(q, PositionOf(fix)) < Distance(q, p1) ? 2 : 0;
  }
  // 5.
  const float lead = static_cast<float>(std::fabs(std::tan(D2 / 2.0 * kRad) * radius));
  float straight = fromP1 - lead;
  if (!(straight > 0.0f)) straight = 0.0f;
  const Point p2 = Moved(p1, C, straight);
  // 6. The turn onto the leg's course.
  Point p3 = p2;
  const float t2 = Turned(&p3, C, leg->trueCourseIn, radius, Opposite(direction));
  // 7.
  out->firstTurn = t1;
  out->straight = straight;
  out->secondTurn = t2;
  out->p1Lat = p1.lat, out->p1Lon = p1.lon;
  out->p2Lat = p2.lat, out->p2Lon = p2.lon;
  out->p3Lat = p3.lat, out->p3Lon = p3.lon;
  out->course = C;
  return 1;
}

bool CFMSEQ::TurnOvershoots(FlightPlanLeg* leg, float lat, float lon) {
  const FlightPlanLeg* prev = mgr && leg ? mgr->Prev(leg) : nullptr;
  if (!prev) return false;
  const float turn = prev->pathValue3;
  if (HasLength(turn) && turn != 0.0f && turn > Distance(End(prev), Point{lat, lon})) {
    leg->legFlags |= kPathAlternate;
    leg->turnBlock[3] = leg->trueCourseOut;
    return true;
  }
  leg->legFlags &= ~kPathAlternate;
  return false;
}

void CFMSEQ::InsertDiscontinuity(FlightPlanLeg* leg) {
  FlightPlan* plan = building;
  if (!leg || !mgr || !plan) return;
  leg->legFlags &= ~kPathIntercept;
  FlightPlanLeg* gap = mgr->InsertLegBefore(leg);
  if (!gap) return;  // the pool is full: the leg keeps its intercept drawn short
  gap->kind = kLegGap;
  mgr->TidyDiscontinuities(plan);
  mgr->Recount(plan);
  SetPathChangeWord(plan, 0x00FF);
}
