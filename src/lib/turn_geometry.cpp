#include "lib/turn_geometry.h"

#include <cmath>

#include "lib/great_circle.h"

float AVMturnRadius(float bank, float speed) {
  if (bank == 0.0f || speed == 0.0f) return static_cast<float>(kAvmNoDistance);
  const double v = speed;
  return static_cast<float>(v * v / (std::tan(bank * kDegToRad) * kGravityKnots2PerNm));
}

float AVMarcLength(float angle, float radius) { return static_cast<float>(angle * kPi / 180.0 * radius); }

float AVMarcRadius(float angle, float arc) {
  if (angle == 0.0f) return 0.0f;
  return static_cast<float>(arc / (angle * kPi / 180.0));
}

float AVMturnArcLength(float course1, float course2, float radius) {
  const double delta = AVMwrapLongitude(AVMnormCourse(course1) - AVMnormCourse(course2));
  return static_cast<float>(2.0 * kPi * radius * std::fabs(delta) / 360.0);
}

float AVMturnArc(float course1, float course2, float radius, char direction, float* lat, float* lon) {
  if (radius == 0.0f || radius == static_cast<float>(kAvmNoDistance)) return 0.0f;
  double delta = AVMwrapLongitude(static_cast<double>(course2) - course1);
  if (std::fabs(delta) < kAvmMinTurn) return 0.0f;
  if (direction == 'E') {
    direction = delta > 0.0 ? 'R' : 'L';
  } else if (delta > 0.0 && direction != 'R') {
    delta -= 360.0;
  } else if (delta < 0.0 && direction != 'L') {
    delta += 360.0;
  }
  if (lat && lon) {
    const double chord = std::fabs(2.0 * radius * std::sin(delta / 2.0 * kDegToRad));
    AVMgcMoveF(static_cast<float>(course1 + delta / 2.0), static_cast<float>(chord), lat, lon);
  }
  return static_cast<float>(2.0 * kPi * radius * std::fabs(delta) / 360.0);
}

void AVMturnMove(float course, float arc, float radius, char direction, float* lat, float* lon) {
  // A turn without radius goes nowhere (its angle would be infinite).
  if (radius == 0.0f) return;
  const double theta = 360.0 * arc / (2.0 * kPi * radius);
  // The chord of a turn runs along the course plus half the turn, whatever
  // its size; past a full circle the signed chord turns it round.
  double half = (direction == 'R' ? theta : -theta) / 2.0;
  double chord = 2.0 * radius * std::sin(theta / 2.0 * kDegToRad);
  if (chord < 0.0) chord = -chord, half += 180.0;
  AVMgcMoveF(static_cast<float>(AVMnormCourse(course + half)), static_cast<float>(chord), lat, lon);
}

bool AVMlegTransition(float lat1, float lon1, float course1, float lat2, float lon2, float course2,
                      float* radius, float* lat, float* lon) {
  const float missing = static_cast<float>(kAvmMissing);
  if (lat1 == missing || lon1 == missing || course1 == missing || lat2 == missing || lon2 == missing ||
      course2 == missing)
    return false;
  const double delta = AVMwrapLongitude(static_cast<double>(course2) - course1);
  const double h = std::fabs(delta) / 2.0;
  const double d = AVMgcDistance(lat1, lon1, lat2, lon2);
  const double beta = AVMgcBearing(lat1, lon1, lat2, lon2);
  const double F = std::fabs(AVMwrapLongitude(beta - course2));
  const double J = std::fabs(AVMwrapLongitude(180.0 - h));
  const double sJ = std::sin(J * kDegToRad);
  if (sJ == 0.0) return false;
  const double O = std::fabs(std::sin(F * kDegToRad) * d / sJ);
  const double sh = std::sin(h * kDegToRad);
  if (sh == 0.0) return false;
  const double r = O / (2.0 * sh);
  if (r == 0.0) return false;
  // The chord runs along course 1 plus half the turn. It meets the line
  // ahead only when point 1 lies on the side of the line the turn comes
  // from (left of it for a left turn); otherwise no turn joins the line.
  const double side = std::sin((course2 - beta) * kDegToRad);
  if ((delta > 0.0) != (side > 0.0)) return false;
  *radius = static_cast<float>(r);
  *lat = lat1;
  *lon = lon1;
  AVMgcMoveF(static_cast<float>(AVMnormCourse(course1 + delta / 2.0)), static_cast<float>(O), lat, lon);
  return true;
}

float AVMbankForCourseChange(float change) {
  const double d = std::fabs(AVMwrapLongitude(change));
  if (d < 3.0) return 1.5f;
  if (d < 30.0) return static_cast<float>(d / 2.0);
  if (d < 60.0) return static_cast<float>(15.0 + (d - 30.0) * 8.0 / 30.0);
  return 23.0f;
}
