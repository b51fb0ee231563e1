// Entry validation against a line key's entry record, and the
// in-field drawing of an entry through its field's mask.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exec/fixed_text.h"
#include "fms/cdu/cdu_markers.h"
#include "fms/cdu/entry_text.h"
#include "fms/cdu/smcdu.h"

using namespace cdu;

namespace {

bool OnlyOf(const std::string& s, const char* allowed) {
  for (char c : s)
    if (!IsDigit(c) && !std::strchr(allowed, c)) return false;
  return true;
}

// A whole decimal number within [lo, hi]: an optional leading '-', then
// digits only. "-" alone, "250-" and values that would wrap are no number.
bool WholeNumber(const std::string& s, long long lo, long long hi, long long& out) {
  size_t i = s.size() && s[0] == '-' ? 1 : 0;
  // Eighteen digits always fit a long long, so the sum below cannot overflow before the range
  // test. This line also refuses "" and "-".
  if (i == s.size() || s.size() - i > 18) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (!IsDigit(s[i])) return false;
    v = v * 10 + (s[i] - '0');
  }
  if (s[0] == '-') v = -v;
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// A decimal number: an optional leading '-', digits and at most one '.', at
// least one digit.
bool DecimalNumber(const std::string& s, double& out) {
  // Stricter than IsNumberText: "1-2" and "1.2.3" fail, while ".5" and "5." pass. out is written
  // only on success.
  size_t i = s.size() && s[0] == '-' ? 1 : 0;
  bool digit = false, point = false;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i]))
      digit = true;
    else if (s[i] == '.' && !point)
      point = true;
    else
      return false;
  }
  if (!digit) return false;
  out = std::strtod(s.c_str(), nullptr);
  return true;
}

bool Unset(double v) { return v == kCduNoValue; }

// A zeroed record (in-field entry) has no range and no step either.
bool RangeHolds(const CduLineKeyRecord& r, double value) {
  const bool noRange = (Unset(r.minimum) && Unset(r.maximum)) || (r.minimum == 0 && r.maximum == 0);
  if (!noRange) {
    if (!Unset(r.minimum) && value < r.minimum) return false;
    if (!Unset(r.maximum) && value > r.maximum) return false;
  }
  if (Unset(r.step) || r.step == 0) return true;
  // Steps are counted from the minimum if there is one: with minimum 5 and step 10, 15 holds and
  // 20 fails at 1.5 steps. The tolerance is needed for decimal steps, as 0.3 / 0.1 comes out
  // slightly below 3.
  const double base = Unset(r.minimum) ? 0.0 : r.minimum;
  const double steps = (value - base) / r.step;
  // Steps count as whole within this tolerance.
  return std::fabs(steps - std::round(steps)) < 1e-6;
}

// Mandatory length: 'a' and 'n' positions and every '.' or '/' directly
// followed by one; maximum length: the whole mask.
bool LengthHolds(const char* mask, size_t length) {
  const size_t m = strnlen(mask, sizeof(CduLineKeyRecord::mask));
  if (m == 0) return true;
  // "nnn.n" has five mandatory places, so it takes exactly five characters. Other mask characters
  // only raise the maximum.
  size_t mandatory = 0;
  for (size_t i = 0; i < m; ++i) {
    const char c = mask[i], next = i + 1 < m ? mask[i + 1] : '\0';
    if (c == 'a' || c == 'n' || (c == '.' && next == 'n') || (c == '/' && (next == 'n' || next == 'a')))
      ++mandatory;
  }
  return length >= mandatory && length <= m;
}

template <typename T>
void Put(uint8_t* record, int at, T value) {
  // memcpy is needed because values land on offsets such as 6, 10 and 14, where a direct write
  // through a float pointer would be misaligned.
  std::memcpy(record + at, &value, sizeof value);
}

// Takes up to limit + 1 bytes with the terminator, so a limit of 9 at offset 0 ends just before a
// number at offset 10.
void PutText(uint8_t* record, int at, const char* text, int limit) {
  const size_t n = strnlen(text, limit);
  std::memcpy(record + at, text, n);
  record[at + n] = 0;
}

}  // namespace

// Returns 0 for a refused entry, 99 for a number outside the record's range or step, and otherwise
// the kind of the accepted value. value is written only in the last case and may be null to test
// an entry alone. The byte layout differs by kind, so a reader of value needs the returned kind
// too.
uint8_t SMcdu::ValidateEntry(const CduLineKeyRecord* record, const char* text, uint8_t* value) {
  if (!record) return 0;
  char working[kCduValueRecordSize] = {};
  TextCopy(working, text ? text : "");
  // The typed text is kept before any test, so entryRaw is also set for a refused entry.
  TextCopy(block.entryRaw, working);
  const std::string s(working);
  const CduLineKeyRecord& r = *record;
  // Only the text, integer and Real kinds look at this; the other kinds have length rules of their
  // own or none.
  const bool lengthOk = LengthHolds(r.mask, s.size());
  // Everything is built here first; the caller's record takes kCduValueRecordSize bytes.
  uint8_t v[64] = {};
  // The kind is returned as the record has it, except under AnyOf, which replaces it by the form
  // it recognised.
  uint8_t result = r.entryKind;
  const CduEntryKind kind = EntryKindOf(r.entryKind);

  switch (EntryKindOf(r.entryKind)) {
    case CduEntryKind::Text:
    case CduEntryKind::NumericText:
    case CduEntryKind::Letters:
      if (!lengthOk) return 0;
      if (kind == CduEntryKind::NumericText && (s.empty() || !OnlyOf(s, ".-"))) return 0;
      if (kind == CduEntryKind::Letters) {
        if (s.empty()) return 0;
        for (char c : s)
          if (c < 'A' || c > 'Z') return 0;
      }
      PutText(v, 0, working, 24);
      break;
    case CduEntryKind::SmallInteger:
    case CduEntryKind::Integer:
    case CduEntryKind::LongInteger: {
      // Kind 4 is stored as a signed byte, kinds 5 and 6 as an int.
      const bool small = kind == CduEntryKind::SmallInteger;
      long long n;
      // These bounds make the casts below lossless. A number too large for its storage is refused
      // with 0, one that fits but breaks the record's range gives 99: for SmallInteger with
      // maximum 100 and a three-place mask, "200" gives 0 and "120" gives 99.
      if (!lengthOk || !WholeNumber(s, small ? INT8_MIN : INT32_MIN, small ? INT8_MAX : INT32_MAX, n))
        return 0;
      if (!RangeHolds(r, static_cast<double>(n))) return 99;
      if (small)
        v[0] = static_cast<uint8_t>(static_cast<int8_t>(n));
      else
        Put<int32_t>(v, 0, static_cast<int32_t>(n));
      break;
    }
    case CduEntryKind::Real:
    case CduEntryKind::RealAnyLength: {
      // A Real is freed from the mask's length by this option; RealAnyLength ignores the length
      // anyway.
      const bool option4 = entryOption[3] != 0;
      if (kind == CduEntryKind::Real && !option4 && !lengthOk) return 0;
      double n;
      if (!DecimalNumber(s, n)) return 0;
      if (!RangeHolds(r, n)) return 99;
      Put<float>(v, 0, static_cast<float>(n));
      break;
    }
    case CduEntryKind::Latitude: {
      float lat;
      if (!ParseLatitude(working, &lat)) return 0;
      Put<float>(v, 0, lat);
      break;
    }
    case CduEntryKind::Longitude: {
      float lon;
      if (!ParseLongitude(working, &lon)) return 0;
      Put<float>(v, 4, lon);
      break;
    }
    case CduEntryKind::LatLong: {
      float lat, lon;
      if (!ParseLatLongEntry(working, &lat, &lon)) return 0;
      Put<float>(v, 0, lat);
      Put<float>(v, 4, lon);
      break;
    }
    case CduEntryKind::Altitude: {
      int alt;
      if (!ParseAltitudeEntry(working, &alt)) return 0;
      // The record made here carries only the limits, with the step unset, so altitudes are not
      // held to a step. An altitude outside minAltitude and maxAltitude was already refused with 0
      // by the parser.
      if (!RangeHolds(CduLineKeyRecord{{}, 0, 0, {}, r.maximum, r.minimum, kCduNoValue}, alt)) return 99;
      Put<int32_t>(v, 0, alt);
      break;
    }
    case CduEntryKind::SpeedAltitude: {
      float speed;
      int constraint, alt, alt2;
      if (!ParseSpeedAltitudeEntry(working, &speed, &constraint, &alt, &alt2)) return 0;
      // ParseSpeedAltitudeEntry marks the speed words as -100 and -200. Here they become codes 1
      // and 2 in byte 8, and the speed field gets the no-part value so that no marker is stored as
      // a speed.
      uint8_t code = 0;
      if (speed == -100.0f)
        code = 1;
      else if (speed == -200.0f)
        code = 2;
      Put<int32_t>(v, 0, alt);
      Put<float>(v, 4, code ? static_cast<float>(kCduNoPart) : speed);
      v[8] = code;
      v[9] = static_cast<uint8_t>(constraint);
      Put<int32_t>(v, 12, alt2);
      break;
    }
    case CduEntryKind::PlaceBearingDistance: {
      char place[25] = {};
      float bearingDistance[2];
      if (!ParsePlaceBearingDistance(working, place, bearingDistance)) return 0;
      PutText(v, 0, place, 9);
      Put<float>(v, 10, bearingDistance[0]);
      Put<float>(v, 14, bearingDistance[1]);
      break;
    }
    case CduEntryKind::Position: {
      float lat = kCduNoValue, lon = kCduNoValue;
      if (!ParsePositionEntry(working, &lat, &lon)) return 0;
      Put<float>(v, 10, lat);
      Put<float>(v, 14, lon);
      break;
    }
    case CduEntryKind::AnyOf: {
      const size_t most = Is(CduType::InsertCursor) ? 23 : 21;
      if (s.empty() || s.size() > most) return 0;
      float lat = kCduNoValue, lon = kCduNoValue, parsed[2];
      char a[25] = {}, b[25] = {};
      // The forms are tried in a fixed order and the first that parses wins; plain text comes last
      // because it takes whatever is short enough. A failed parser may have written to a or
      // parsed, but each later one overwrites what it uses.
      if (ParsePositionEntry(working, &lat, &lon)) {
        Put<float>(v, 10, lat);
        Put<float>(v, 14, lon);
        result = KindByte(CduEntryKind::Position);
      } else if (ParsePlaceBearingDistance(working, a, parsed)) {
        // Under AnyOf the place goes to byte 18, not to 0 as in the kind's own case; the two
        // numbers stay at 10 and 14.
        PutText(v, 18, a, 6);
        Put<float>(v, 10, parsed[0]);
        Put<float>(v, 14, parsed[1]);
        result = KindByte(CduEntryKind::PlaceBearingDistance);
      } else if (ParseTwoValues(working, a, &parsed[0], b, &parsed[1])) {
        // Five characters and a terminator fill bytes 0 to 5, the number 6 to 9, and the second
        // pair repeats this from 10.
        PutText(v, 0, a, 5);
        Put<float>(v, 6, parsed[0]);
        PutText(v, 10, b, 5);
        Put<float>(v, 16, parsed[1]);
        result = KindByte(CduEntryKind::TwoValues);
      } else if (ParseSignedValue(working, a, &parsed[0])) {
        PutText(v, 0, a, 5);
        Put<float>(v, 6, parsed[0]);
        result = KindByte(CduEntryKind::SignedValue);
      } else if (s.size() < 22) {
        // InsertCursor entries of 22 or 23 characters are accepted only in one of the parsed
        // forms, never as plain text.
        PutText(v, 0, working, 21);
        result = KindByte(CduEntryKind::AnyOf);
      } else {
        return 0;
      }
      break;
    }
    case CduEntryKind::Temperature: {
      std::string d = s;
      char unit = 'C';
      bool fahrenheit = false;
      if (!d.empty() && d.back() == 'F') {
        if (d.size() > 5) return 0;
        d.pop_back();
        fahrenheit = true;
      } else {
        // These two types demand the letter 'C'; in the others a trailing 'C' stays in the text
        // and WholeNumber refuses it. The length test below counts the 'C', so "-10C" just fits.
        if (Is(CduType::NarrowLongEntries) || Is(CduType::CodedTexts)) {
          if (d.empty() || d.back() != 'C') return 0;
          d.pop_back();
        }
        if (s.size() > 4) return 0;
      }
      long long n;
      if (!WholeNumber(d, INT32_MIN / 2, INT32_MAX / 2, n)) return 0;
      if (fahrenheit) {
        // "50F" stays 50 with unit 'F' or becomes 10 with unit 'C'. The range is tested after
        // this, so its limits apply to the stored number, whichever unit that has.
        if (Traits().keepsFahrenheit)
          unit = 'F';
        else
          n = std::lround((n - 32) * 5.0 / 9.0);
      }
      if (!RangeHolds(r, static_cast<double>(n))) return 99;
      Put<int32_t>(v, 0, static_cast<int32_t>(n));
      v[4] = static_cast<uint8_t>(unit);
      break;
    }
    case CduEntryKind::SpeedOrAltitude: {
      int speed, alt;
      if (!ParseSpeedOrAltitude(working, &speed, &alt)) return 0;
      Put<int32_t>(v, 0, alt);
      Put<int32_t>(v, 4, speed);
      break;
    }
    case CduEntryKind::SpeedMach: {
      int speed;
      float mach;
      uint8_t flag = 0;
      if (!ParseSpeedMach(working, &speed, &mach, &flag)) return 0;
      Put<int32_t>(v, 0, speed);
      Put<float>(v, 4, mach);
      v[10] = flag;
      break;
    }
    case CduEntryKind::CourseDistance:
    case CduEntryKind::CourseOptionalDistance: {
      int course;
      float distance;
      if (!ParseCourseDistance(working, &course, &distance)) return 0;
      // A missing distance is exempt from the range, since its marker is not a number that was
      // entered.
      const bool missing = distance == kCduNoReal;
      if (!missing && !RangeHolds(r, distance)) return 99;
      Put<int32_t>(v, 0, course);
      // The two kinds differ in storage: a float, or a whole number cut toward zero, 12.7 becoming
      // 12, with the int marker for a missing one.
      if (kind == CduEntryKind::CourseDistance)
        Put<float>(v, 4, distance);
      else
        Put<int32_t>(v, 4, missing ? kCduNoPart : static_cast<int32_t>(distance));
      break;
    }
    case CduEntryKind::TwoTexts: {
      char a[25] = {}, b[25] = {};
      if (!SplitSlashEntry(working, a, b)) return 0;
      PutText(v, 0, a, 9);
      PutText(v, 10, b, 9);
      break;
    }
    case CduEntryKind::Time: {
      int seconds;
      if (!ParseTimeEntry(working, &seconds)) return 0;
      Put<int32_t>(v, 0, seconds);
      break;
    }
    case CduEntryKind::Toggle: {
      long long n;
      if (s.size() > 3 || !WholeNumber(s, INT16_MIN, INT16_MAX, n)) return 0;
      Put<int16_t>(v, 0, static_cast<int16_t>(n));
      // The side is stored with the number; ApplyEntryMask draws the same toggleState[2] as 'L' or
      // 'R'.
      Put<int32_t>(v, 2, toggleState[2]);
      break;
    }
    case CduEntryKind::AltitudeCourseDistance: {
      int alt, course, distance;
      if (!ParseAltitudeCourseDistance(working, &alt, &course, &distance)) return 0;
      Put<int32_t>(v, 0, alt);
      Put<int32_t>(v, 4, course);
      Put<int32_t>(v, 8, distance);
      break;
    }
    case CduEntryKind::Date: {
      int day, month, year;
      if (!ParseDateEntry(working, &day, &month, &year)) return 0;
      Put<int32_t>(v, 0, day);
      Put<int32_t>(v, 4, month);
      Put<int32_t>(v, 8, year);
      break;
    }
    default:
      return 0;
  }
  // v starts zeroed, so bytes a kind leaves unused reach the caller as 0. kCduValueRecordSize must
  // not exceed the 64 bytes of v.
  if (value) std::memcpy(value, v, kCduValueRecordSize);
  return result;
}

// Draws the typed text in three stages: the kind's format, then justification to the scratchpad
// width, then '_' filling for MaskedCells. Toggle and Date return before the last two. output
// needs 40 bytes; the result is the length of the text in it, or 0 when no entry can be drawn.
int SMcdu::ApplyEntryMask(char* output) {
  output[0] = '\0';
  if (!scratchShown || (!activeField && !freeEntryKind)) return 0;
  // A variant outside the arrays falls back to 0, so the two field lookups below stay in bounds.
  const int v = activeVariant >= 0 && activeVariant < kCduVariants ? activeVariant : 0;
  const CduFormatKind kind = EntryKind();
  const int justification = activeField ? activeField->justification[v] : FreeEntryJustification();
  const char* mask = activeField ? activeField->mask[v] : freeEntryMask;
  const std::string text(scratchText);
  const int n = static_cast<int>(text.size());
  char masked[32] = {};
  const char toggleChar = SlashCharacter();
  auto slashForm = [&] {
    FormatEntryMask(mask, kind, masked);
    std::snprintf(output, 40, "%c%*s%s", toggleChar, slashBlanks, "", masked);
  };
  int cells = 0;  // type 14: the kind's cell count
  switch (kind) {
    case CduFormatKind::Text:
      if (slashToggleOn)
        std::snprintf(output, 40, "%c", toggleChar);
      else
        TextCopy(output, 40, text);
      break;
    case CduFormatKind::Integer:
      if (slashToggleOn) {
        slashForm();
      } else if (!Is(CduType::MaskedZeros)) {
        TextCopy(output, 40, text);
      } else if (signOption && signToggle[0]) {
        // A lone digit gets a zero before it: "5" with the toggle at 1 is drawn "+05".
        std::snprintf(output, 40, "%c%s%s", signToggle[0] == 1 ? '+' : '-', n == 1 ? "0" : "", text.c_str());
      } else {
        FormatEntryMask(mask, kind, output);
      }
      break;
    case CduFormatKind::Real:
      if (slashToggleOn) {
        slashForm();
      } else if (labelledEntry) {
        FormatEntryMask(mask, kind, masked);
        ComposeLabelledText(masked, output);
      } else if (Is(CduType::MaskedZeros) && signOption && signToggle[1]) {
        // An empty entry stays empty, so that no sign is drawn before anything is typed.
        if (text.empty()) {
          TextCopy(output, 40, text);
        } else {
          FormatEntryMask("n.n", kind, masked);
          std::snprintf(output, 40, "%c%s", signToggle[1] == 1 ? '+' : '-', masked);
        }
      } else {
        FormatEntryMask(mask, kind, output);
      }
      break;
    case CduFormatKind::Latitude:
    case CduFormatKind::Longitude: {
      const bool lat = kind == CduFormatKind::Latitude;
      const int h = hemisphere[lat ? 0 : 1];
      if (Is(CduType::MaskedCells)) {
        // Eight places of nn'nn.nn and the hemisphere letter make 9; the longitude has one more
        // degree digit. '~' is drawn while the hemisphere is neither 1 nor -1.
        cells = lat ? 9 : 10;
        if (text.empty()) break;
        FormatEntryMask(lat ? "nn'nn.nn|" : "nnn'nn.nn|", kind, masked);
        std::snprintf(output, 40, "%s%c", masked,
                      h == 1    ? (lat ? 'N' : 'E')
                      : h == -1 ? (lat ? 'S' : 'W')
                                : '~');
        break;
      }
      const int selector = lat ? latitudeDigits : longitudeDigits;
      const char* form;
      if (lat)
        form = selector == 13   ? "nnnn"
               : selector == 14 ? " nn nn.nn"
               : selector == 12 ? "  nn nn.nn"
                                : "  nn nn.n";
      else
        form = selector == 13   ? "nnnnn"
               : selector == 14 ? "nnn nn.nn"
               : selector == 12 ? " nnn nn.nn"
                                : " nnn nn.n";
      FormatEntryMask(form, kind, masked);
      std::snprintf(output, 40, "%c%s", h == 1 ? (lat ? 'N' : 'E') : (lat ? 'S' : 'W'), masked);
      break;
    }
    case CduFormatKind::Time: {
      if (Is(CduType::MaskedCells)) {
        FormatEntryMask("nn:nn:nn", kind, output);
        cells = 8;
        break;
      }
      const int sub = entrySubKind;
      // Digits move in from the right as they are typed, as ParseTimeEntry reads them in a field:
      // with ':' as separator "5" gives "  : 5" and "130" gives " 1:30".
      const char* s2 = n > 2 ? text.c_str() + n - 2 : text.c_str();
      const std::string head = n > 2 ? text.substr(0, n - 2) : std::string();
      if (HoursMinutesOnly(sub)) {
        const char sep = (sub == 1 || sub == 10) ? '+' : ':';
        if (n == 0)
          std::snprintf(output, 40, "  %c  ", sep);
        else if (n <= 2)
          std::snprintf(output, 40, "  %c%2s", sep, s2);
        else if (n <= 4)
          std::snprintf(output, 40, "%2s%c%2s", head.c_str(), sep, s2);
        break;
      }
      const char last = sub == 12 ? '.' : ':';
      // "13005" splits into top "1", mid "30" and s2 "05", drawn " 1:30:05", or with '.' before
      // the seconds when sub is 12.
      const std::string mid = n > 4 ? text.substr(n - 4, 2) : (n > 2 ? text.substr(0, n - 2) : std::string());
      const std::string top = n > 4 ? text.substr(0, n - 4) : std::string();
      if (n == 0)
        std::snprintf(output, 40, "  :  %c  ", last);
      else if (n <= 2)
        std::snprintf(output, 40, "  :  %c%2s", last, s2);
      else if (n <= 4)
        std::snprintf(output, 40, "  :%2s%c%2s", mid.c_str(), last, s2);
      else if (n <= 6)
        std::snprintf(output, 40, "%2s:%2s%c%2s", top.c_str(), mid.c_str(), last, s2);
      break;
    }
    case CduFormatKind::Toggle: {
      // With no digit typed, the number held in toggleNumber is shown after the side. After an
      // error in marked fields the digits get leading zeros, "7" becoming "007".
      const char side = toggleState[2] == 1 ? 'L' : toggleState[2] == 2 ? 'R' : ' ';
      if (text.empty())
        std::snprintf(output, 40, "%c%3d", side, toggleNumber);
      else if (Traits().markedEntryFields && entryError)
        std::snprintf(output, 40, "%c%03d", side, std::atoi(text.c_str()));
      else
        std::snprintf(output, 40, "%c%3.3s", side, text.c_str());
      return static_cast<int>(std::strlen(output));
    }
    case CduFormatKind::Date:
      FormatEntryMask(Is(CduType::MaskedCells) ? "Dnn Mnn Ynn" : " nn-nn-nn", kind, output);
      return static_cast<int>(std::strlen(output));
    default:
      TextCopy(output, 40, text);
      break;
  }
  const int width = scratchWidth;
  if (width > 0) ApplyJustification(output, nullptr, justification, width);
  if (Is(CduType::MaskedCells) && cells > 0) {
    int len = static_cast<int>(strnlen(output, 32));
    if (len == 0) {
      std::memset(output, '_', cells);
      output[cells] = '\0';
    } else if (len >= cells) {
      // Text that already fills the cells only has its blanks turned into '_'. Shorter text is
      // padded on the right instead: five characters in the 8 cells of a time get three more.
      for (int i = 0; i < len; ++i)
        if (output[i] == ' ') output[i] = '_';
    } else {
      while (len < cells) output[len++] = '_';
      output[len] = '\0';
    }
  }
  return static_cast<int>(std::strlen(output));
}
