#include "deu/draw/polar.h"
#include "lib/physical_constants.h"

#include <cmath>
#include <numbers>

namespace {

// Directions closer than this (degrees, modulo a full turn) are the same
// direction: the sums of a reference and a course carry rounding.
constexpr double kSameDirection = 1e-9;

}  // namespace

void NDpolarPoint(double angle, double distance, double scale, double cx, double cy, QSD_POINT* out) {
  double a = std::fmod(angle, 360.0);
  if (a < 0.0) a += 360.0;
  a *= kDegToRad;
  if (distance > 0.0 && scale > 0.0) {
    out->x = cx + std::sin(a) * distance * scale;
    out->y = cy - std::cos(a) * distance * scale;
  } else {
    out->x = cx;
    out->y = cy;
  }
}

bool NDsideOffset(double x1, double y1, double x2, double y2, double course1, double course2,
                  double reference, char side, double angles[2], QSD_POINT* centre, double* radius) {
  QSD_POINT from{};
  if (side == 'L' || side == 'l') {
    angles[0] = reference - course1;
    angles[1] = reference - course2;
    from = {x1, y1};
  } else if (side == 'R' || side == 'r') {
    angles[0] = 180.0 + reference - course2;
    angles[1] = 180.0 + reference - course1;
    from = {x2, y2};
  } else {
    return false;
  }
  // Courses 0 and 360 are one direction: taken as a turn they would make an
  // arc of a radius near 1e17 through the whole picture.
  if (std::fabs(std::remainder(angles[0] - angles[1], 360.0)) < kSameDirection) return false;
  const double t0 = angles[0] * kDegToRad, t1 = angles[1] * kDegToRad;
  const double chord = std::hypot(x2 - x1, y2 - y1);
  const double r = std::fabs((chord / 2.0) / std::sin((t0 - t1) / 2.0));
  centre->x = from.x - std::cos(t0) * r;
  centre->y = from.y + std::sin(t0) * r;
  *radius = r;
  return r >= 1.0;
}
