/*
 * Holds the small calculations behind the displays: rounding to steps, moving shape lists,
 * converting and comparing angles, table lookup, clamping and blinking. The functions keep no
 * state, so their results depend on the arguments alone, and several guard against NaN or overflow
 * before converting to integers. CDEUBLINK is the exception: it carries its remaining time and
 * last input from one Update to the next.
 */
#include "deu/draw/numeric_utilities.h"

#include <cmath>
#include <limits>

namespace {

// Whole steps in |value|, truncated; a quotient beyond what a double holds
// exactly is already whole.
double WholeSteps(double magnitude, double step) { return std::trunc(magnitude / step); }

// Truncation goes towards zero, so a negative value needs one more step to get below itself: -23
// in steps of 10 gives -30. The step must be positive.
double RoundDown(double value, double step) {
  if (value < 0) return -(WholeSteps(-value, step) + 1.0) * step;
  return WholeSteps(value, step) * step;
}

double RoundUp(double value, double step) {
  if (value < 0) return -WholeSteps(-value, step) * step;
  return (WholeSteps(value, step) + 1.0) * step;
}

// Counts and opcodes of a shape list: the nearest integer, halves away from zero.
long Whole(double v) {
  // Written as a negated comparison so that NaN also ends here.
  if (!(std::fabs(v) < 1e9)) return -1;  // no count or opcode is this large
  return static_cast<long>(v >= 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5));
}

}  // namespace

double DEUroundToStep(double value, double step, int16_t mode) {
  switch (mode) {
    case kDeuRoundUp:
      return RoundUp(value, step);
    case kDeuRoundDown:
      return RoundDown(value, step);
    default: {
      const double down = RoundDown(value, step);
      const double up = RoundUp(value, step);
      // A tie goes to the lower step: 25 in steps of 10 gives 20, and -25 gives -30.
      return value - down <= up - value ? down : up;
    }
  }
}

// Shifts the points of a shape list in place. The list opens with a pair whose first number is the
// item count, and each item opens with a pair holding its opcode. Nothing bounds the walk except
// these counts, so the list must be well formed. An unknown opcode returns false, with the items
// before it already moved.
bool DEUtranslateShape(QSD_SHAPE* shape, double dx, double dy) {
  if (!shape) return false;
  const long count = Whole(shape[0]);
  if (count < 1) return false;
  double* p = shape + 2;
  auto move = [&](double* point) {
    point[0] += dx;
    point[1] += dy;
  };
  for (long item = 0; item < count; ++item) {
    const long op = Whole(p[0]);
    p += 2;
    switch (op) {
      case QSD_PEN:
      case QSD_SETTING:
        p += 2;
        break;
      case QSD_POLYLINE:
      case QSD_POLYFILL:
      case QSD_POLYLINE_CLOSED:
      case QSD_DASHLINE:
      case QSD_DASHLINE_CLOSED: {
        const long n = Whole(p[0]);
        p += 2;
        // Dashed lines carry one more pair between the count and the points.
        if (op == QSD_DASHLINE || op == QSD_DASHLINE_CLOSED) p += 2;
        for (long i = 0; i < n; ++i, p += 2) move(p);
        break;
      }
      case QSD_ELLIPSE:
      case QSD_ELLIPSE_FILLED:
        // Only the first pair is a position; the numbers after it are stepped over unchanged.
        move(p);
        p += 4;
        break;
      case QSD_ELLIPSE_DASHED:
      case QSD_ARC:
      case QSD_SECTOR:
        move(p);
        p += 6;
        break;
      case QSD_ARC_DASHED:
        move(p);
        p += 8;
        break;
      default:
        return false;
    }
  }
  return true;
}

// One degree is 182 in the upper 16 bits. 182 * 360 / 65536 would truncate to 0, while 182 * 3605
// / 655360 is just above 1. The shift keeps the sign, so results run from -180 to 180.
int32_t DEUbinAngleToDeg(int32_t angle) {
  // 360.5 degrees per 65536: an angle a hair below a whole degree counts as it.
  return static_cast<int32_t>((angle >> 16) * 3605 / 655360);
}

int32_t DEUdegToBinAngle(double degrees) {
  constexpr double kTurn = 4294967296.0;
  double product = degrees * (2147483648.0 / 180.0);
  if (!std::isfinite(product)) return 0;
  product = std::trunc(product >= 0 ? product + 0.5 : product - 0.5);
  // The low 32 bits: whole turns drop out.
  product = std::fmod(product, kTurn);
  // Brings the value into the range of uint32_t before the cast. 270 degrees becomes 3221225472,
  // which as a signed number is the angle of -90 degrees.
  if (product < 0) product += kTurn;
  return static_cast<int32_t>(static_cast<uint32_t>(product));
}

int32_t DEUwholeDegrees(double degrees) { return DEUbinAngleToDeg(DEUdegToBinAngle(degrees)); }

// Takes the short way round: 350 and 10 give -20. One turn at most is corrected, so the inputs
// should lie within the same turn or so.
double DEUangleDiff(double a, double b) {
  const double d = a - b;
  if (d > 180.0) return d - 360.0;
  if (d < -180.0) return d + 360.0;
  return d;
}

double DEUcourseDeviation(double a, double b, double* out, bool* from) {
  double d = DEUangleDiff(a, b);
  bool reciprocal = false;
  if (std::fabs(d) > 90.0) {
    // Measures against the reciprocal course instead: a difference of 100 becomes 80, and -100
    // becomes -80. The result is then 16 or -16 after the division by 5, with the flag set.
    d = d > 0 ? 180.0 - d : -180.0 - d;
    reciprocal = true;
  }
  d /= 5.0;
  if (out) *out = d;
  if (from) *from = reciprocal;
  return d;
}

CDWDOUBLE DEUcourseDeviationDW(const CDWDOUBLE& a, const CDWDOUBLE& b, CDWDOUBLE* out, CDWBOOL* from) {
  CDWDOUBLE deviation;
  CDWBOOL reciprocal;
  if (a.IsValid() && b.IsValid()) {
    bool f = false;
    deviation.value = DEUcourseDeviation(a.value, b.value, nullptr, &f);
    deviation.ssm = SSM_NO;
    reciprocal = CDWBOOL(f, SSM_NO);
  } else {
    deviation.value = 0.0;
    reciprocal = CDWBOOL(false, SSM_NCD);
  }
  if (out) *out = deviation;
  if (from) *from = reciprocal;
  return deviation;
}

// Rounds halves away from zero, so -2.5 gives -3. The limits are checked in double, which holds
// them exactly, because casting a value out of range is undefined.
int32_t DEUroundFloat(float value) {
  if (std::isnan(value)) return 0;
  const double v = value < 0 ? static_cast<double>(value) - 0.5 : static_cast<double>(value) + 0.5;
  if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

// Interpolates linearly between the points around x and holds the end values outside the table.
// The xs must ascend.
int16_t DEUlookupShort(int16_t x, const int16_t* xs, const int16_t* ys, int32_t n) {
  if (n < 1 || !xs || !ys) return 0;
  if (x <= xs[0]) return ys[0];
  if (x >= xs[n - 1]) return ys[n - 1];
  int32_t i = 1;
  while (i < n - 1 && !(x < xs[i])) ++i;
  // Products of two 16-bit spans need more than 32 bits.
  const int64_t d = static_cast<int64_t>(xs[i]) - xs[i - 1];
  if (d <= 0) return ys[i - 1];
  // Rounded to the nearest, halves away from zero: on a falling segment too.
  const int64_t product = (static_cast<int64_t>(x) - xs[i - 1]) * (static_cast<int64_t>(ys[i]) - ys[i - 1]);
  // With x halfway along a span of 10 on which y falls by 5, the product is -25 and the step (-25
  // - 5) / 10 = -3.
  const int64_t step = (product >= 0 ? product + d / 2 : product - d / 2) / d;
  return static_cast<int16_t>(static_cast<uint16_t>(ys[i - 1] + step));
}

float DEUlookupFloat(float x, const float* xs, const float* ys, int32_t n) {
  if (n < 1 || !xs || !ys) return 0.0f;
  // A NaN input fails this comparison and takes the first value.
  if (!(x > xs[0])) return ys[0];
  if (x >= xs[n - 1]) return ys[n - 1];
  int32_t i = 1;
  while (i < n - 1 && !(x < xs[i])) ++i;
  const float d = xs[i] - xs[i - 1];
  if (!(d > 0)) return ys[i - 1];
  return ys[i - 1] + (x - xs[i - 1]) * (ys[i] - ys[i - 1]) / d;
}

int16_t DEUclampShort(int16_t v, int16_t lo, int16_t hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

double DEUclampDouble(double v, double lo, double hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

CDEUBLINK::CDEUBLINK(int32_t duration_, int32_t onTime_, int32_t period_, int32_t remaining_) {
  Set(duration_, onTime_, period_, remaining_);
}

bool CDEUBLINK::Set(int32_t duration_, int32_t onTime_, int32_t period_, int32_t remaining_) {
  duration = duration_;
  onTime = onTime_;
  period = period_;
  remaining = remaining_ < 0 ? 0 : remaining_;
  // Starting with time left counts as an input already on, so the next Update carries on instead
  // of starting a new cycle.
  lastInput = output = remaining > 0;
  return true;
}

bool CDEUBLINK::Stop() {
  remaining = 0;
  lastInput = false;
  return true;
}

bool CDEUBLINK::Restart() {
  remaining = duration < 0 ? period : duration;
  return true;
}

// The output is decided first and the elapsed time taken off afterwards. With duration 1000,
// period 500, on-time 300 and updates of 200, the output is on, on, off, on, off and then steady.
// A negative duration blinks without end, and a false input clears the output and the time left.
bool CDEUBLINK::Update(int32_t elapsed, bool input) {
  const int32_t cycle = duration < 0 ? period : duration;
  if (input && !lastInput) remaining = cycle;
  if (!input) {
    output = false;
    remaining = 0;
  } else if (remaining == 0) {
    output = true;  // the blinking has run out: steady on
  } else {
    if (period < 1) return false;  // no period to blink in
    output = (static_cast<int64_t>(cycle) - remaining) % period < onTime;
  }
  int64_t left = static_cast<int64_t>(remaining) - elapsed;
  if (left < 0) {
    if (duration < 0 && period >= 1) {
      // Endless blinking wraps around; a long elapsed time in one step.
      left %= period;
      // The remainder of a negative number is negative or zero: -700 with a period of 500 leaves
      // -200, which becomes 300.
      if (left < 0) left += period;
    } else {
      left = 0;
    }
  }
  remaining = static_cast<int32_t>(left);
  lastInput = input;
  return output;
}
