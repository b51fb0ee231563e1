#pragma once
// Float-to-integer conversion for coordinates, counts and angles that may come
// from a failed computation: NaN gives 0 and values beyond the 32-bit range
// saturate, so no conversion is undefined. Within range it truncates.
#include <cstdint>

inline int32_t QSDtoInt32(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}
