#pragma once
// Small helpers of path construction over the great-circle and turn
// functions of the support library: no-value tests, course wrapping and
// guarded inverse trigonometry that never yields a NaN.
#include <cmath>

#include "fms/flight_plan.h"
#include "lib/great_circle.h"
#include "lib/physical_constants.h"
#include "lib/turn_geometry.h"

namespace path_math {

// The path code's short names of the program's angle constants.
using ::kPi;
constexpr double kRad = kDegToRad;
constexpr double kDeg = kRadToDeg;

// A course, angle or position that holds a value.
inline bool Has(float v) { return v != kFplNone999 && std::isfinite(v); }
inline bool Has(double v) { return v != -999.0 && std::isfinite(v); }
// A distance or radius that holds a value (not -1, not -999).
inline bool HasLength(float v) { return v != kFplNone1 && v != kFplNone999 && std::isfinite(v); }
inline bool HasPoint(float lat, float lon) { return Has(lat) && Has(lon); }

inline float Wrap360(double v) {
  return std::isfinite(v) ? static_cast<float>(AVMnormCourse(v)) : kFplNone999;
}
inline float Wrap180(double v) { return std::isfinite(v) ? static_cast<float>(AVMwrapLongitude(v)) : 0.0f; }
// A course with its marker kept.
inline float WrapCourse(float v) { return Has(v) ? Wrap360(v) : kFplNone999; }

// arccos and arcsin of a ratio brought into -1..1, in degrees; the square
// root of a value not below 0.
inline double Acos(double ratio) {
  if (!std::isfinite(ratio)) return 0.0;
  return std::acos(ratio > 1.0 ? 1.0 : ratio < -1.0 ? -1.0 : ratio) * kDeg;
}
inline double Asin(double ratio) {
  if (!std::isfinite(ratio)) return 0.0;
  return std::asin(ratio > 1.0 ? 1.0 : ratio < -1.0 ? -1.0 : ratio) * kDeg;
}
inline double Sqrt(double v) { return std::isfinite(v) && v > 0.0 ? std::sqrt(v) : 0.0; }

// Arc length of a turn of angle (deg) at radius, NM.
inline float TurnArc(double angle, double radius) {
  const double a = std::fabs(angle) / 360.0 * 2.0 * kPi * radius;
  return std::isfinite(a) ? static_cast<float>(a) : 0.0f;
}

inline float Distance(float lat1, float lon1, float lat2, float lon2) {
  return AVMgcDistance(lat1, lon1, lat2, lon2);
}
inline float Bearing(float lat1, float lon1, float lat2, float lon2) {
  return AVMgcBearing(lat1, lon1, lat2, lon2);
}

// A position, deg.
struct Point {
  float lat = kFplNone999;
  float lon = kFplNone999;
};
inline bool Has(Point p) { return HasPoint(p.lat, p.lon); }
inline Point NoPoint() { return Point{}; }
inline float Distance(Point a, Point b) {
  return Has(a) && Has(b) ? Distance(a.lat, a.lon, b.lat, b.lon) : kFplNone1;
}
inline float Bearing(Point a, Point b) {
  return Has(a) && Has(b) ? Bearing(a.lat, a.lon, b.lat, b.lon) : kFplNone999;
}

// The point moved along the course by the distance; a missing course,
// point or distance leaves it where it is.
inline Point Moved(Point p, float course, float distance) {
  if (!Has(course) || !std::isfinite(distance) || !Has(p)) return p;
  AVMgcMoveF(Wrap360(course), distance, &p.lat, &p.lon);
  return p;
}

// A turn of the radius from course 1 to course 2 in the direction ('L',
// 'R', 'E' the shorter way): its length, and the point moved to its end.
// A missing point stays missing.
inline float Turned(Point* p, float course1, float course2, float radius, char direction) {
  if (!Has(course1) || !Has(course2) || !(radius > 0.0f) || !std::isfinite(radius)) return 0.0f;
  if (!Has(*p)) return AVMturnArc(course1, course2, radius, direction, nullptr, nullptr);
  return AVMturnArc(course1, course2, radius, direction, &p->lat, &p->lon);
}

// The points of a leg's path block (its fields are packed: no pointer to them).
inline Point Start(const FlightPlanLeg* l) { return {l->firstLat, l->firstLon}; }
inline Point End(const FlightPlanLeg* l) { return {l->pathLat, l->pathLon}; }
inline Point TurnPoint(const FlightPlanLeg* l) { return {l->turnEndLat, l->turnEndLon}; }
inline void SetStart(FlightPlanLeg* l, Point p) { l->firstLat = p.lat, l->firstLon = p.lon; }
inline void SetEnd(FlightPlanLeg* l, Point p) { l->pathLat = p.lat, l->pathLon = p.lon; }
inline void SetTurnPoint(FlightPlanLeg* l, Point p) { l->turnEndLat = p.lat, l->turnEndLon = p.lon; }
template <class R>
inline Point PositionOf(const R* record) {
  return record ? Point{record->latitude, record->longitude} : Point{};
}

inline char Opposite(char direction) { return direction == 'L' ? 'R' : 'L'; }

}  // namespace path_math
