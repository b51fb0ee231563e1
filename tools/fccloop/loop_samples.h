// Picking from a closed-loop trace: the cases assert on parts of the flight.
#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "fcc_loop.h"

namespace loop_samples {

using Samples = std::vector<LoopSample>;
using Test = std::function<bool(const LoopSample&)>;

// Every sample that passes.
inline Samples Where(const Samples& t, const Test& test) {
  Samples out;
  std::copy_if(t.begin(), t.end(), std::back_inserter(out), test);
  return out;
}

// The samples from the first one that passes on.
inline Samples From(const Samples& t, const Test& test) {
  return Samples(std::find_if(t.begin(), t.end(), test), t.end());
}

// The index of the first sample that passes, or -1.
inline int First(const Samples& t, const Test& test) {
  auto it = std::find_if(t.begin(), t.end(), test);
  return it == t.end() ? -1 : static_cast<int>(it - t.begin());
}

inline double Max(const Samples& t, double LoopSample::*f) {
  double m = -1e30;
  for (const auto& s : t) m = std::max(m, s.*f);
  return m;
}

inline double Min(const Samples& t, double LoopSample::*f) {
  double m = 1e30;
  for (const auto& s : t) m = std::min(m, s.*f);
  return m;
}

}  // namespace loop_samples
