// The latitude and longitude parsers and the position entries built on them.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "fms/cdu/entry_text.h"
#include "fms/cdu/smcdu.h"

using namespace cdu;

namespace {

// The minutes after the degrees of a position: two digits, then optionally a
// point and up to `allowed` decimals; none at all is whole degrees.
// decimalRequired: the decimal-minutes option, minutes always carry '.' and a digit.
bool AddMinutes(const std::string& m, size_t allowed, bool decimalRequired, double& degrees) {
  // Whole degrees pass even when decimals are required, because this test comes first.
  if (m.empty()) return true;
  if (m.size() < 2 || !IsDigit(m[0]) || !IsDigit(m[1])) return false;
  if (decimalRequired && m.size() < 4) return false;
  // "30.5" has one decimal. "30." has none and is refused below, as a point must be followed by a
  // digit.
  const size_t decimals = m.size() > 2 ? m.size() - 3 : 0;
  if (m.size() > 2 && (m[2] != '.' || decimals < 1 || decimals > allowed || !AllDigits(m.substr(3))))
    return false;
  const double minutes = std::atof(m.c_str());
  if (minutes >= 60.0) return false;
  // degrees changes only on success: 47 with "30.5" becomes 47 + 30.5 / 60, about 47.508.
  degrees += minutes / 60.0;
  return true;
}

// In-field entries are only digits: the hemisphere letter comes from its
// toggle and blanks of the mask become zeros.
std::string RebuildPosition(const SMcdu& c, const std::string& digits, char letter, const char* mask) {
  char laid[32] = {};
  // The Latitude kind is passed for longitudes too; the mask given by the caller makes the
  // difference.
  c.LayIntoMask(digits.c_str(), mask, CduFormatKind::Latitude, laid);
  std::string s(1, letter);
  for (const char* p = laid; *p; ++p) s += (*p == ' ' || *p == '_') ? '0' : *p;
  return s;
}

}  // namespace

// Typed entries carry their own letter, while in-field digits are first rebuilt into the same
// form, so one set of checks serves both. *latitude is written only on success.
bool SMcdu::ParseLatitude(const char* text, float* latitude) const {
  std::string s = EntryString(text);
  if (s.empty()) return false;
  if (Traits().inField) {
    s = RebuildPosition(*this, s, hemisphere[0] == 1 ? 'N' : 'S',
                        Traits().maskedEntry || latitudeDigits == 12 || latitudeDigits == 14 ? "nnnn.nn"
                        : latitudeDigits == 13                                               ? "nnnn"
                                                                                             : "nnnn.n");
  } else {
    // Three characters are "N47", seven are "N4730.5" and eight leave room for "N4730.55". How
    // many decimals are accepted is still decided by AddMinutes.
    const size_t maxLen = Is(CduType::ClearDeletes) || Is(CduType::MessageRow) ? 8 : 7;
    if (s.size() < 3 || s.size() > maxLen) return false;
  }
  // Moves a trailing letter to the front, so "4730.5N" becomes "N4730.5". A letter that does not
  // follow a digit stays where it is.
  if (Traits().narrowScratchpad && s.size() >= 2 && (s.back() == 'N' || s.back() == 'S') &&
      IsDigit(s[s.size() - 2]))
    s = s.back() + s.substr(0, s.size() - 1);
  if ((s[0] != 'N' && s[0] != 'S') || !IsDigit(s[1]) || !IsDigit(s[2])) return false;
  double value = (s[1] - '0') * 10 + (s[2] - '0');
  if (!AddMinutes(s.substr(3), Traits().twoMinuteDecimals || latitudeDigits == 14 ? 2 : 1, formatOption2[0],
                  value))
    return false;
  // Tested after the minutes are added: N9000.0 passes and N9000.1 does not.
  if (value > 90.0) return false;
  *latitude = static_cast<float>(s[0] == 'S' ? -value : value);
  return true;
}

bool SMcdu::ParseLongitude(const char* text, float* longitude) const {
  std::string s = EntryString(text);
  if (s.empty()) return false;
  if (Traits().inField) {
    s = RebuildPosition(*this, s, hemisphere[1] == 1 ? 'E' : 'W',
                        Traits().maskedEntry || longitudeDigits == 12 || longitudeDigits == 14 ? "nnnnn.nn"
                        : longitudeDigits == 13                                                ? "nnnnn"
                                                                                               : "nnnnn.n");
  } else {
    // A minimum of 4 rules out the two-digit form such as "E12" for this type.
    const size_t minLen = Is(CduType::ConstraintsHigh) ? 4 : 3;
    const size_t maxLen = Is(CduType::ClearDeletes) || Is(CduType::MessageRow) ? 9 : 8;
    if (s.size() < minLen || s.size() > maxLen) return false;
  }
  if (Traits().narrowScratchpad && s.size() >= 2 && (s.back() == 'E' || s.back() == 'W') &&
      IsDigit(s[s.size() - 2]))
    s = s.back() + s.substr(0, s.size() - 1);
  if ((s[0] != 'E' && s[0] != 'W') || !IsDigit(s[1]) || !IsDigit(s[2])) return false;
  double value;
  size_t at;
  // Exactly three characters mean two-digit degrees, so "E12" is 12. Anything longer needs three
  // degree digits: "W12230.5" gives 122 + 30.5 / 60, stored as about -122.508.
  if (s.size() == 3) {
    value = (s[1] - '0') * 10 + (s[2] - '0');
    at = 3;
  } else {
    if (!IsDigit(s[3])) return false;
    value = (s[1] - '0') * 100 + (s[2] - '0') * 10 + (s[3] - '0');
    at = 4;
  }
  if (!AddMinutes(s.substr(at), Traits().twoMinuteDecimals || longitudeDigits == 14 ? 2 : 1, formatOption2[0],
                  value))
    return false;
  if (value > 180.0) return false;
  *longitude = static_cast<float>(s[0] == 'W' ? -value : value);
  return true;
}

bool SMcdu::ParseLatLongEntry(const char* text, float* latitude, float* longitude) const {
  std::string s = EntryString(text);
  if (Is(CduType::MessageRow)) s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  std::string a, b;
  // When the letter ends the entry it cannot mark where the longitude starts, so the slash splits
  // it: "4730.5N/12230.5W".
  if ((Is(CduType::Narrow16) || Is(CduType::Narrow11)) && !s.empty() &&
      (s.back() == 'E' || s.back() == 'W')) {
    const size_t slash = s.find('/');
    if (slash == std::string::npos) return false;
    a = s.substr(0, slash);
    b = s.substr(slash + 1);
  } else {
    // Otherwise the first E or W starts the longitude, so "N4730.5W12230.5" needs no separator. A
    // letter at the very front means there is no latitude.
    const size_t letter = s.find_first_of("EW");
    if (letter == std::string::npos || letter == 0) return false;
    a = s.substr(0, letter);
    b = s.substr(letter);
    if (Is(CduType::NarrowLongEntries)) {
      // This type requires the slash before the letter, as in "N4730.5/W12230.5", and it is
      // dropped before parsing. a cannot be empty here because letter is above 0.
      if (a.back() != '/') return false;
      a.pop_back();
    }
  }
  // Parsing into locals keeps both outputs untouched unless both halves are valid.
  float lat, lon;
  if (!ParseLatitude(a.c_str(), &lat) || !ParseLongitude(b.c_str(), &lon)) return false;
  *latitude = lat;
  *longitude = lon;
  return true;
}

// Tries the pair first, then each half alone. A single half writes only its own output and the
// result does not say which, so callers should preset both values.
bool SMcdu::ParsePositionEntry(const char* text, float* latitude, float* longitude) const {
  return ParseLatLongEntry(text, latitude, longitude) || ParseLatitude(text, latitude) ||
         ParseLongitude(text, longitude);
}
