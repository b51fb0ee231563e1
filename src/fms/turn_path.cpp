/*
 * Builds the arcs and straights that join one leg's course to the next. Arc makes a single turn;
 * FlyBy returns one such arc, TurnBackToTurnPoint an arc and a straight, and TurnBack an arc, a
 * straight and a second arc onto the course. The three builders check their courses and points
 * first and return false with the output untouched when these don't serve, so read the pieces only
 * after true.
 */
#include "fms/turn_path.h"

#include <cmath>

#include "fms/route_update.h"
#include "lib/turn_geometry.h"

using namespace path_math;

namespace turn_path {

// The end point starts as a copy of the start because AVMturnMove moves it in place along the arc.
// The sign turns the course change into the angle flown: from 350 to 020 it is 30 degrees to the
// right, but 330 to the left.
Piece Arc(Point start, float from, float to, float radius, char direction) {
  Piece p;
  p.arc = true;
  p.a = p.b = start;
  p.startCourse = from;
  p.course = to;
  p.radius = radius;
  p.sign = direction == 'L' ? -1.0f : 1.0f;
  p.centre = Moved(start, Wrap360(from + p.sign * 90.0f), radius);
  p.angle = Wrap360(p.sign * (to - from));
  p.length = AVMturnArc(from, to, radius, direction, nullptr, nullptr);
  AVMturnMove(from, p.length, radius, direction, &p.b.lat, &p.b.lon);
  return p;
}

bool TurnBack(const FlightPlanLeg& prev, const FlightPlanLeg& leg, float radius, Pieces* out) {
  if (!out || !Has(prev.trueCourseOut) || !Has(leg.trueCourseIn) || !(radius > 0.0f)) return false;
  const bool left = leg.turnDirection == 'L';
  const char letter = left ? 'L' : 'R';
  const Point start = Has(TurnPoint(&prev)) ? TurnPoint(&prev) : End(&prev);
  if (!Has(start)) return false;
  // The heading lies on the side the first turn comes from, so the roll-out goes the other way:
  // for a left turn onto course 090 it is 045, leaving 45 degrees to the right.
  const float heading = Wrap360(leg.trueCourseIn + (left ? -kInterceptAngle : kInterceptAngle));
  const Piece off = Arc(start, prev.trueCourseOut, heading, radius, letter);
  const Point turn = off.b;

  // Where the heading meets the leg's course: its inbound course through
  // the previous fix, else its outbound course back from its own fix.
  float along = -1.0f, other = -1.0f;
  Point line = End(&prev);
  float lineCourse = leg.trueCourseIn;
  bool met = Has(line) &&
             AVMcourseIntersect(turn.lat, turn.lon, heading, line.lat, line.lon, lineCourse, &along, &other);
  // With this second line the remaining turn is measured from the outbound course, so it can
  // differ from 45 degrees and the course limit below matters.
  if (!met && Has(leg.trueCourseOut) && Has(End(&leg))) {
    line = End(&leg);
    lineCourse = leg.trueCourseOut;
    met = AVMcourseIntersect(turn.lat, turn.lon, heading, line.lat, line.lon, Wrap360(lineCourse + 180.0f),
                             &along, &other);
  }
  if (!met || along > kInterceptDistanceLimit) return false;
  const float remaining = std::fabs(Wrap180(lineCourse - heading));
  if (remaining > kInterceptCourseLimit) return false;
  // The roll-out starts radius times tan(half the turn) before the intersection: 45 degrees at 2
  // NM gives about 0.83 NM. Capping it at the distance along keeps the straight from getting a
  // negative length.
  const float lead =
      std::fmin(static_cast<float>(std::fabs(std::tan(remaining / 2.0 * kRad))) * radius, along);
  const Point leadPoint = Moved(turn, heading, along - lead);

  Piece onto = Arc(leadPoint, heading, lineCourse, radius, Opposite(letter));
  float tangentRadius = 0;
  Point tangent = leadPoint;
  // Replaces just the end point; centre, angle and length stay those of the computed arc.
  if (AVMlegTransition(leadPoint.lat, leadPoint.lon, heading, line.lat, line.lon, lineCourse, &tangentRadius,
                       &tangent.lat, &tangent.lon))
    onto.b = tangent;

  Piece straight;
  straight.a = turn;
  straight.b = leadPoint;
  straight.startCourse = straight.course = heading;
  straight.length = along - lead;

  out->count = 3;
  out->piece[0] = off;
  out->piece[1] = straight;
  out->piece[2] = onto;
  return true;
}

bool TurnBackToTurnPoint(const FlightPlanLeg& prev, const FlightPlanLeg& leg, Pieces* out) {
  const float heading = leg.turnBlock[3];
  const Point start = Has(TurnPoint(&prev)) ? TurnPoint(&prev) : End(&prev);
  // The radius comes from the leg's own pathValue1, so it must be present and positive before Arc
  // uses it.
  if (!out || !Has(prev.trueCourseOut) || !Has(heading) || !Has(start) || !Has(TurnPoint(&leg)) ||
      !(leg.pathValue1 > 0.0f) || !HasLength(leg.pathValue1))
    return false;
  const Piece off =
      Arc(start, prev.trueCourseOut, heading, leg.pathValue1, leg.turnDirection == 'L' ? 'L' : 'R');
  Piece straight;
  straight.a = off.b;
  straight.b = TurnPoint(&leg);
  straight.startCourse = straight.course = heading;
  straight.length = Distance(straight.a, straight.b);
  out->count = 2;
  out->piece[0] = off;
  out->piece[1] = straight;
  return true;
}

bool FlyBy(const FlightPlanLeg& prev, const FlightPlanLeg& leg, float radius, float anticipation,
           Pieces* out) {
  const bool alternate = (prev.legFlags & 0x080) && Has(prev.turnBlock[3]) && Has(TurnPoint(&prev));
  const float from = alternate ? prev.turnBlock[3] : prev.trueCourseOut;
  if (!out || !Has(from) || !Has(leg.trueCourseIn) || !(radius > 0.0f) || !Has(End(&prev))) return false;
  // The signed change picks the shorter side when the leg gives no direction: 350 to 020 is +30,
  // so right. A given direction wins even if it is the longer way round.
  const float turn = Wrap180(leg.trueCourseIn - from);
  if (turn == 0.0f) return false;
  // A negative anticipation counts as zero, so the arc can't start past the reference point.
  const Point start =
      Moved(alternate ? TurnPoint(&prev) : End(&prev), Wrap360(from + 180.0f), std::fmax(0.0f, anticipation));
  const char given =
      leg.turnDirection == 'L' || leg.turnDirection == 'R' ? static_cast<char>(leg.turnDirection) : 0;
  out->count = 1;
  out->piece[0] = Arc(start, from, leg.trueCourseIn, radius, given ? given : turn > 0 ? 'R' : 'L');
  return true;
}

}  // namespace turn_path
