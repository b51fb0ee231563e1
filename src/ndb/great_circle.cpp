/*
 * Computes distances and moves positions on a sphere with the law of cosines, in degrees and
 * nautical miles. Both work on colatitudes, 90 minus latitude, so that the pole forms the
 * triangle's third corner.
 */
#include "ndb/great_circle.h"

#include <cmath>

namespace {
constexpr double kPi = 3.141592654;
constexpr double kNmPerRadian = 3437.747;
constexpr double kDeg = kPi / 180.0;

// Corrects by one turn only, so a must be within a turn of the range: 190 becomes -170, and 180
// becomes -180.
template <class T>
T Wrap180(T a) {
  if (a >= 180) a -= 360;
  if (a < -180) a += 360;
  return a;
}

template <class T>
void Move(T course, T distance, T& latitude, T& longitude) {
  if (distance == 0) return;
  if (course < 0) course += 360;
  if (course >= 360) course -= 360;
  // acos gives only 0 to 180 degrees, so the course decides between east and west.
  const T side = course <= 180 ? T(1) : T(-1);
  const T d = distance / T(kNmPerRadian);
  const T a = (T(90) - latitude) * T(kDeg);
  const T cosB2 = std::cos(d) * std::cos(a) + std::sin(d) * std::sin(a) * std::cos(course * T(kDeg));
  // Rounding can carry the cosine just past 1, where acos gives NaN; the clamp prevents that.
  const T b2 = cosB2 > 1 ? T(0) : (cosB2 < -1 ? T(kPi) : std::acos(cosB2));
  latitude = T(90) - b2 / T(kDeg);
  const T den = std::sin(a) * std::sin(b2);
  T dl = 0;  // at a pole the longitude stays
  if (den != 0) {
    const T c = (std::cos(d) - std::cos(a) * std::cos(b2)) / den;
    dl = c > 1 ? T(0) : (c < -1 ? T(kPi) : std::acos(c));
  }
  longitude = Wrap180(longitude + side * dl / T(kDeg));
}
}  // namespace

float NdbGcDistance(double lat1, double lon1, double lat2, double lon2) {
  const double dl = Wrap180(lon1 - lon2) * kDeg;
  const double a = (90.0 - lat1) * kDeg;
  const double b = (90.0 - lat2) * kDeg;
  const double cd = 0.5 * (std::cos(a - b) - std::cos(a + b)) * std::cos(dl) + 0.5 * (std::cos(a - b) + std::cos(a + b));
  const double d = cd > 1 ? 0.0 : (cd < -1 ? kPi : std::acos(cd));
  return static_cast<float>(d * kNmPerRadian);
}

void NdbGcMove(float course, float distance, double& latitude, double& longitude) {
  Move<double>(course, distance, latitude, longitude);
}

void NdbGcMoveF(float course, float distance, float& latitude, float& longitude) {
  Move<float>(course, distance, latitude, longitude);
}
