#pragma once
// Whether a value of the FMC carries a value or its no-value marker.
#include <cmath>
#include <cstdint>

#include "fms/guidance/perf_constants.h"

inline bool PerfWeightPresent(float w) { return w > 0.0f; }
inline bool PerfAltitudePresent(float a) { return a > kPerfNoAltitude + 0.5f; }
inline bool PerfCostIndexPresent(float ci) { return ci > kPerfNoCostIndex + 0.5f; }
inline bool PerfTemperaturePresent(float t) { return t > kPerfNoTemperature + 0.5f; }
// Speeds: -999 none, -888 not available; every real one is positive.
inline bool PerfSpeedPresent(float v) { return v > 0.0f; }
// Courses, wind, runway slope and centre of gravity: -999 none.
inline bool PerfCoursePresent(float v) { return v > kPerfNoCourse + 0.5f; }

// A value truncated toward zero into an integer field, held inside the
// field's range (a lookup far outside its table can give any size).
inline int32_t PerfToInt(double v) {
  if (!(v == v)) return 0;
  if (v > 2.0e9) return 2000000000;
  if (v < -2.0e9) return -2000000000;
  return static_cast<int32_t>(std::trunc(v));
}
