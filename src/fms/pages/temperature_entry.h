#pragma once
// Temperatures on the CDU pages: whole degrees with a unit letter, read from
// a scratchpad entry, written for display, and converted between the units.
#include <cstdint>

constexpr char kUnitCelsius = 'C';
constexpr char kUnitFahrenheit = 'F';
// Longest entry with the letter F, with the letter C and without a letter.
constexpr int kTemperatureLengthF = 5;
constexpr int kTemperatureLengthC = 4;
constexpr int kTemperatureLengthPlain = 4;
// Display forms: below zero, and zero and above; both end in the unit suffix
// (the engine's degree mark, then the unit letter).
constexpr const char* kTemperatureBelowZeroFormat = "%d'%c";
constexpr const char* kTemperatureAboveZeroFormat = "+%d'%c";
constexpr int kTemperatureTextSize = 16;  // buffer FormatTemperature writes into

// Reads an entry: a number of degrees, an optional C or F after it (none is
// Celsius). The text is the caller's and loses its unit letter. False, with
// value and unit untouched, for a text too long or holding no number.
bool ParseTemperatureEntry(char* text, int32_t* value, char* unit);

// The display text of a temperature, truncated to whole degrees, into out
// (kTemperatureTextSize bytes).
void FormatTemperature(float value, char unit, char* out);

double CelsiusFromFahrenheit(double fahrenheit);
double FahrenheitFromCelsius(double celsius);
