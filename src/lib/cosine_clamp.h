#pragma once
// The one bound that keeps a computed cosine or sine inside the domain of
// arccos and arcsin: rounding can carry it just past +-1.

constexpr double kAvmCosineClamp = 0.999999999999;

inline double AVMclampCosine(double c) {
  if (c > kAvmCosineClamp) return kAvmCosineClamp;
  if (c < -kAvmCosineClamp) return -kAvmCosineClamp;
  return c;
}
