#pragma once
// Small numeric helpers of the display formats: rounding to a scale step,
// moving a shape list, binary angles, angle differences, table look-ups,
// clamps and a blink timer.
#include <cstdint>

#include "gfx/qsd_types.h"
#include "lib/data_words.h"

// Rounding modes of DEUroundToStep.
constexpr int16_t kDeuRoundUp = 0;
constexpr int16_t kDeuRoundDown = 1;
constexpr int16_t kDeuRoundNearest = 2;

// The multiple of step above (mode 0), below (1) or nearest to (2) value;
// step > 0. Up moves a multiple at or above zero one step further up, down
// moves a negative multiple one step further down; a tie of the nearest mode
// goes down. The altitude scale asks for its first and last ticks this way.
double DEUroundToStep(double value, double step, int16_t mode);

// Adds (dx, dy) in place to every point and centre of a shape list. False
// for an empty list or at the first opcode it does not know (where it stops).
bool DEUtranslateShape(QSD_SHAPE* shape, double dx, double dy);

// A binary angle is a 32-bit integer of which 2^32 is one turn.
int32_t DEUbinAngleToDeg(int32_t angle);
int32_t DEUdegToBinAngle(double degrees);
int32_t DEUwholeDegrees(double degrees);

// a - b brought into -180..180 (both ends kept).
double DEUangleDiff(double a, double b);
// The deviation of a from b, in units of 5 degrees; beyond 90 degrees it is
// taken from the reciprocal with its sign reversed and from is set.
double DEUcourseDeviation(double a, double b, double* out, bool* from);
CDWDOUBLE DEUcourseDeviationDW(const CDWDOUBLE& a, const CDWDOUBLE& b, CDWDOUBLE* out, CDWBOOL* from);

// Half away from zero; beyond the int32 range the nearest end, NaN 0.
int32_t DEUroundFloat(float value);
// Piecewise-linear look-ups over n ascending breakpoints, held at the ends.
// An empty table gives 0.
int16_t DEUlookupShort(int16_t x, const int16_t* xs, const int16_t* ys, int32_t n);
float DEUlookupFloat(float x, const float* xs, const float* ys, int32_t n);
// lo below lo, hi above hi (lo wins when lo > hi).
int16_t DEUclampShort(int16_t v, int16_t lo, int16_t hi);
double DEUclampDouble(double v, double lo, double hi);

// A blink timer: after the input turns on, the output is on for the first
// onTime of every period, for duration (negative: as long as the input
// stays on), then steady on. Times in one unit of the caller's choice, the
// unit of the elapsed time given to Update.
class CDEUBLINK {
 public:
  CDEUBLINK(int32_t duration, int32_t onTime, int32_t period, int32_t remaining);
  bool Set(int32_t duration, int32_t onTime, int32_t period, int32_t remaining);
  bool Stop();
  bool Restart();
  bool Update(int32_t elapsed, bool input);

  int32_t duration;
  int32_t onTime;
  int32_t period;
  bool lastInput;
  bool output;
  int32_t remaining;  // time left in the blinking phase
};
