#pragma once
// Degrees and minutes (or hours and minutes) of a value shown with a fixed
// number of decimals of its minutes.
#include <cmath>

namespace cdu {

struct Sexagesimal {
  long long whole;  // degrees or hours
  double minutes;   // already rounded to the shown decimals, below 60
};

// Rounds first and splits afterwards, so 47.99999 degrees with one decimal is
// 48 and 0.0, never 47 and 60.0. magnitude must be finite and not negative.
inline Sexagesimal SplitSixty(double magnitude, int decimals) {
  const double scale = decimals <= 0 ? 1.0 : decimals == 1 ? 10.0 : 100.0;
  const long long units = std::llround(magnitude * 60.0 * scale);
  const long long perWhole = static_cast<long long>(60.0 * scale);
  return {units / perWhole, static_cast<double>(units % perWhole) / scale};
}

}  // namespace cdu
