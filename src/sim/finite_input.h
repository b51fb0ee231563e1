#pragma once
// What the input stages copy from other modules' blocks. A value that is no
// number or is infinite never enters a model: the input keeps its last good
// value, so one bad frame of another module cannot spread through the
// aircraft into its table lookups and published blocks.
#include <cmath>
#include <limits>

inline void SimTake(double& input, double value) {
  if (std::isfinite(value)) input = value;
}

inline void SimTake(float& input, double value) {
  if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max())
    input = static_cast<float>(value);
}

// The same for a field of a packed record, which cannot be bound to a
// reference: value when it is a number, else last.
inline double SimFinite(double value, double last) { return std::isfinite(value) ? value : last; }
