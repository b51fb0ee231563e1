#pragma once
// The value fields of the instructor pages and the numbers behind them: the
// station's rounding, the mass unit factor, the sea-level pressure's three
// units (one value, three views, converted here alone), the number a field's
// text reads as, and the print formats the settings may change.
#include <cstdint>
#include <string>

constexpr double kIosKgToLb = 2.205;
constexpr double kIosInHgToHpa = 33.86389;
constexpr double kIosHpaToInHg = 0.02952998;
constexpr double kIosInHgToPa = 3386.389;
constexpr double kIosPaToInHg = 0.0002953;

// Halves up (x + 0.5 cut toward zero).
double IosRound(double v);
// Halves away from zero.
double IosSignedRound(double v);
// A value shown in a whole-number field: rounded half up and held within the
// int32 range; 0 for a value that is no number.
int64_t IosFieldInteger(double v);

enum class IosPressureUnit { kInHg, kHpa, kPa };
struct IosPressure {
  double inHg, hPa, pa;
};
// The three views of a pressure typed in one unit: the typed value is kept
// as typed, the other two derived through inches of mercury, hPa and Pa
// rounded half up.
IosPressure IosPressureFrom(IosPressureUnit unit, double value);

// A field's text as a number: a text that begins with a digit, or "-" and a
// digit, reads as a real number when it holds a ".", else as an integer
// (saturated at the int32 limits); any other text is 0.
double IosFieldNumber(const std::string& text);
// The leading integer of a text (blanks, a sign, digits), saturated; 0 when
// there are no digits.
int32_t IosLeadingInt(const std::string& text);
// The leading real number of a text in the C locale; 0 when there is none.
double IosLeadingReal(const std::string& text);
// A text the pages take as a number while it is typed: after leading blanks
// only digits, ".", "-" and "+", a sign only first, at most one ".". Empty
// and blank texts are numbers.
bool IosIsNumberText(const std::string& text);

// The station's print formats (settings FORMAT_*): each one printf
// conversion of its kind, checked when read.
struct IosFormats {
  std::string integer = "%d";     // weather integers, and the fields the commit rewrites
  std::string mass = "%d";        // masses
  std::string inHg = "%.2f";      // the inHg field
  std::string pressure = "%.0f";  // the hPa and Pa fields, and the real-number entries
  std::string entry = "%.0f";     // the hPa and Pa editors' entries
};
// True for a format with exactly one conversion of the kind ('d' an int,
// 'f' a double: f, e or g), flags, a width and a precision of at most two
// digits each, and "%%" anywhere; at most 31 characters.
bool IosFormatValid(const std::string& format, char kind);
std::string IosPrintInt(const std::string& format, int64_t v);
std::string IosPrintReal(const std::string& format, double v);
