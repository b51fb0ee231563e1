#pragma once
// The curved pieces of the path by which a leg is joined to the one before:
// the arc of a fly-by turn, or the turn back of a leg that intercepts its
// course (a turn onto the intercept heading, the straight on it and the turn
// onto the course). The route images draw them; lateral guidance flies them
// and measures the cross-track from them.
#include "fms/flight_plan.h"
#include "fms/guidance/path_math.h"

namespace turn_path {

// An arc about a centre, or a straight from a to b.
struct Piece {
  bool arc = false;
  path_math::Point a, b;    // where it begins and ends
  float startCourse = 0;    // deg true, at a
  float course = 0;         // deg true, at b (a straight's course)
  path_math::Point centre;  // an arc's
  float radius = 0;         // NM
  float sign = 1;           // +1 right turn, -1 left
  float angle = 0;          // deg, turned along an arc, 0..360
  float length = 0;         // NM
};

struct Pieces {
  int count = 0;
  Piece piece[3];
};

// The arc from the point on the first course to the second course, of the
// radius, turned in the direction ('L', 'R').
Piece Arc(path_math::Point start, float from, float to, float radius, char direction);

// The turn back of a leg that intercepts its course: it begins where the
// previous leg's turn begins (its end without one), turns in the leg's
// direction onto the course the intercept angle off the leg's course, and
// rolls out on the leg's course line through the previous leg's end (else
// back from the leg's own end) with a turn of the same radius. False when
// the courses or the start are missing, or the heading does not meet the
// line within the intercept limits.
bool TurnBack(const FlightPlanLeg& prev, const FlightPlanLeg& leg, float radius, Pieces* out);

// The turn back whose join lies beyond the leg's fix, flown on the
// intercept heading the leg keeps as its alternate course: the turn onto it
// from where the previous leg's turn begins, and the straight on it to the
// leg's turn point, where the next leg's turn begins.
bool TurnBackToTurnPoint(const FlightPlanLeg& prev, const FlightPlanLeg& leg, Pieces* out);

// The arc of the fly-by turn from the previous leg onto the leg, of the
// radius, tangent to both courses: it begins the anticipation distance
// before the previous leg's end, or before the previous leg's turn point
// when that leg ends on its alternate course. False without courses or a
// turn.
bool FlyBy(const FlightPlanLeg& prev, const FlightPlanLeg& leg, float radius, float anticipation,
           Pieces* out);

}  // namespace turn_path
