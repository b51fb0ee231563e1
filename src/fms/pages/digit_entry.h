#pragma once
// A whole number a page takes as digits alone (a wind direction, a forecast
// temperature, a takeoff value).
#include <cstddef>
#include <cstdint>

// The text is 1 to `digits` digits, no sign, and its value is at most `most`.
bool ReadDigits(const char* text, size_t digits, int32_t most, int32_t* value);
