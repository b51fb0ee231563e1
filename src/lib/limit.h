#pragma once
// Bounding a value. Taken by value: the models' fields live in packed blocks
// and must not be bound to references. A range given the wrong way round
// (from options) bounds to its lower end rather than to nothing.

inline double SimLimit(double value, double lo, double hi) {
  if (value > hi) value = hi;
  if (value < lo) value = lo;
  return value;
}
