#pragma once
// The format kinds of field variants, the entry kinds of line keys, and
// their names in the page source (docs/formats/cdu-pages.md).
#include <cstdint>
#include <string_view>

// How a field variant shows its tag's 24 data bytes.
enum class CduFormatKind : uint8_t {
  None = 0,  // draws nothing
  Blank = 1,
  StaticText = 2,
  Text = 3,
  SmallInteger = 4,
  Integer = 5,
  LongInteger = 6,
  Real = 7,
  Latitude = 8,
  Longitude = 9,
  Position = 10,
  Altitude = 11,
  SpeedAltitude = 12,
  PlaceBearingDistance = 13,
  CodedText = 14,
  EntryText = 15,  // a text whose copy follows the kind its entry was validated as
  Temperature = 16,
  SpeedAltitudePair = 17,
  SpeedMach = 18,
  CourseDistance = 19,
  TwoTexts = 20,
  Time = 21,
  RealWithUnit = 22,
  Toggle = 23,
  Wind = 24,
  AltitudeDirectionValue = 25,
  Date = 26,
};
constexpr int kCduFormatKinds = 27;

// What a line key accepts as an entry; also the validation's result code.
enum class CduEntryKind : uint8_t {
  None = 0,  // the key takes no entry
  Text = 1,
  NumericText = 2,
  Letters = 3,
  SmallInteger = 4,
  Integer = 5,
  LongInteger = 6,
  Real = 7,
  Latitude = 8,
  Longitude = 9,
  LatLong = 10,
  Altitude = 11,
  SpeedAltitude = 12,
  PlaceBearingDistance = 13,
  Position = 14,
  AnyOf = 15,
  Temperature = 16,
  SpeedOrAltitude = 17,
  SpeedMach = 18,
  CourseDistance = 19,
  TwoTexts = 20,
  Time = 21,
  RealAnyLength = 22,
  Toggle = 23,
  CourseOptionalDistance = 24,
  AltitudeCourseDistance = 25,
  Date = 26,
  // Result codes of an any-of entry besides 13, 14 and 15.
  TwoValues = 27,
  SignedValue = 28,
};
constexpr int kCduEntryKinds = 27;  // 0-26 name a line key's kind

// Names in the page source, by number.
constexpr std::string_view kCduFormatKindNames[kCduFormatKinds] = {
    "none",           "blank",
    "static-text",    "text",
    "small-integer",  "integer",
    "long-integer",   "real",
    "latitude",       "longitude",
    "position",       "altitude",
    "speed-altitude", "place-bearing-distance",
    "coded-text",     "entry-text",
    "temperature",    "speed-altitude-pair",
    "speed-mach",     "course-distance",
    "two-texts",      "time",
    "real-with-unit", "toggle",
    "wind",           "altitude-direction-value",
    "date",
};
constexpr std::string_view kCduEntryKindNames[kCduEntryKinds] = {
    "none",
    "text",
    "numeric-text",
    "letters",
    "small-integer",
    "integer",
    "long-integer",
    "real",
    "latitude",
    "longitude",
    "lat-long",
    "altitude",
    "speed-altitude",
    "place-bearing-distance",
    "position",
    "any-of",
    "temperature",
    "speed-or-altitude",
    "speed-mach",
    "course-distance",
    "two-texts",
    "time",
    "real-any-length",
    "toggle",
    "course-optional-distance",
    "altitude-course-distance",
    "date",
};

// Time sub-kinds 1, 6, 10 and 11 hold hours and minutes only.
constexpr bool HoursMinutesOnly(int timeSubKind) {
  return timeSubKind == 1 || timeSubKind == 6 || timeSubKind == 10 || timeSubKind == 11;
}

inline CduFormatKind FormatKindOf(uint8_t byte) { return static_cast<CduFormatKind>(byte); }
inline CduEntryKind EntryKindOf(uint8_t byte) { return static_cast<CduEntryKind>(byte); }
constexpr uint8_t KindByte(CduFormatKind k) { return static_cast<uint8_t>(k); }
constexpr uint8_t KindByte(CduEntryKind k) { return static_cast<uint8_t>(k); }
