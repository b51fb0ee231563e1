#pragma once
// Input values made safe to draw with.
#include <cmath>

// v held to -limit..limit; a value that is not a number reads as 0.
inline double AttDialLimit(double v, double limit) {
  if (std::isnan(v)) return 0.0;
  return v > limit ? limit : v < -limit ? -limit : v;
}

// An angle brought into -180..180 (a value that is not finite reads as 0).
inline double AttDialWrap(double a) { return std::isfinite(a) ? std::remainder(a, 360.0) : 0.0; }
