#pragma once
// The marker values of tag data, entry values and page files: one name each.
#include <cstdint>

// Tag data and entry values: no value, a blank field, a value still to be
// entered (integers, and the same numbers as reals), and no altitude or time.
// The page files store kCduNoValue for a line key without a maximum, minimum
// or step. -999999 is exact as a float and as a double, so the one integer
// compares with values of every width.
constexpr int32_t kCduNoValue = -999999;
constexpr int32_t kCduBlank = -999998;
constexpr int32_t kCduToEnter = -999997;
// A 16-bit number (the toggle number of kind 23) holds the low half.
constexpr int16_t kCduNoValue16 = static_cast<int16_t>(kCduNoValue & 0xFFFF);
constexpr int32_t kCduNoAltitude = -10000;  // ft
constexpr float kCduNoTime = -1.0f;         // s

// What the entry parsers put where a part of an entry is absent: speeds,
// courses and distances, and reals.
constexpr int32_t kCduNoPart = -999;
constexpr float kCduNoReal = -1.0f;
