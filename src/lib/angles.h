#pragma once
// Angles of the aircraft models: courses into 0 .. 360, differences into
// -180 .. 180, and degree/radian conversion.
#include <cmath>

#include "lib/physical_constants.h"

// x brought into 0 <= x < 360, however far outside it lies.
inline double SimWrap360(double x) {
  if (x >= 0.0 && x < 360.0) return x;
  x = std::fmod(x, 360.0);
  if (x < 0.0) x += 360.0;
  return x >= 360.0 ? 0.0 : x;
}

// x brought into -180 < x <= 180.
inline double SimWrap180(double x) {
  x = SimWrap360(x);
  return x > 180.0 ? x - 360.0 : x;
}
