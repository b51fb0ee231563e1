// Temperature entries and their display text.
#include "fms/pages/temperature_entry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The number of a temperature text: the whole text must be one decimal
// number (blanks before it allowed); a text without digits, or with
// anything after the number, is no temperature.
bool ReadDegrees(const char* text, int32_t* value) {
  bool digits = false;
  for (const char* p = text; *p; ++p) {
    if (*p >= '0' && *p <= '9')
      digits = true;
    else if (!std::strchr(" +-.E", *p))
      return false;  // no hex, no "INF" or "NAN"
  }
  if (!digits) return false;
  char* end = nullptr;
  const float number = std::strtof(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(number)) return false;
  const float whole = std::trunc(number);
  if (whole < -2147483648.0f || whole >= 2147483648.0f) return false;
  *value = static_cast<int32_t>(whole);
  return true;
}

}  // namespace

bool ParseTemperatureEntry(char* text, int32_t* value, char* unit) {
  if (!text || !value || !unit) return false;
  const int length = static_cast<int>(std::strlen(text));
  if (length == 0) return false;
  char letter = kUnitCelsius;
  if (text[length - 1] == kUnitFahrenheit) {
    if (length > kTemperatureLengthF) return false;
    text[length - 1] = '\0';
    letter = kUnitFahrenheit;
  } else {
    const bool suffix = text[length - 1] == kUnitCelsius;
    if (suffix) text[length - 1] = '\0';
    if (length > (suffix ? kTemperatureLengthC : kTemperatureLengthPlain)) return false;
  }
  int32_t degrees = 0;
  if (!ReadDegrees(text, &degrees)) return false;
  *value = degrees;
  *unit = letter;
  return true;
}

void FormatTemperature(float value, char unit, char* out) {
  if (!out) return;
  const float whole = std::isfinite(value) ? std::trunc(value) : 0.0f;
  const int degrees = whole < -1e6f ? -1000000 : whole > 1e6f ? 1000000 : static_cast<int>(whole);
  std::snprintf(out, kTemperatureTextSize,
                degrees < 0 ? kTemperatureBelowZeroFormat : kTemperatureAboveZeroFormat, degrees, unit);
}

double CelsiusFromFahrenheit(double fahrenheit) { return (fahrenheit - 32.0) * 5.0 / 9.0; }

double FahrenheitFromCelsius(double celsius) { return celsius * 9.0 / 5.0 + 32.0; }
