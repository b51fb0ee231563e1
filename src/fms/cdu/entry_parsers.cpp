// Parsers that take scratchpad entries apart into numbers.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fms/cdu/cdu_markers.h"
#include "fms/cdu/cdu_texts.h"
#include "fms/cdu/entry_text.h"
#include "fms/cdu/smcdu.h"

using namespace cdu;

namespace {

// A Mach number written as a fraction ('.78' or '0.78'), in thousandths.
bool MachThousandths(const std::string& s, int* thousandths) {
  if (!(s[0] == '.' || (s.size() > 1 && s[0] == '0' && s[1] == '.'))) return false;
  // IsNumberText lets a '-' through, so it is ruled out separately. The result is written only on
  // success: ".785" gives 785 and "0.8" gives 800.
  if (!IsNumberText(s) || s.find('-') != std::string::npos) return false;
  *thousandths = static_cast<int>(std::lround(std::atof(s.c_str()) * 1000.0));
  return true;
}

}  // namespace

// The entry is cut at the first slash, and CopyOut cuts both parts to 24 characters, so each
// buffer needs 25 bytes. No input makes this return false; an empty text gives two empty parts.
bool SMcdu::SplitSlashEntry(const char* text, char* left, char* right) const {
  const std::string s = EntryString(text);
  const size_t slash = s.find('/');
  if (slash != std::string::npos) {
    CopyOut(left, s.substr(0, slash));
    CopyOut(right, s.substr(slash + 1));
    return true;
  }
  const bool toRight = Traits().partBySide && block.lineKey >= 7 && block.lineKey <= 12;
  CopyOut(left, toRight ? "" : s);
  CopyOut(right, toRight ? s : "");
  return true;
}

// Flight levels and short numbers are scaled to feet before the one range test at the end, so the
// limits are in feet whatever form was typed. The output is written only on success.
bool SMcdu::ParseAltitudeEntry(const char* text, int* altitude) const {
  const std::string s = EntryString(text);
  const size_t n = s.size();
  if (n > 5) return false;
  if (n < 3 && !Traits().partBySide && !Is(CduType::MessageRow)) return false;
  long feet;
  if (n >= 2 && s[0] == 'F' && s[1] == 'L') {
    const std::string digits = s.substr(2);
    // ConstraintsHigh takes "FL50" as 5000 ft, while the other types need the three digits of
    // "FL050".
    const bool countOk =
        Is(CduType::ConstraintsHigh) ? (digits.size() >= 1 && digits.size() <= 3) : digits.size() == 3;
    if (!countOk || !AllDigits(digits)) return false;
    feet = std::atol(digits.c_str()) * 100;
  } else if (Is(CduType::MessageRow)) {
    // In this branch a bare number is feet whatever its length, so "350" is 350 ft, and only a
    // leading 'F' makes it hundreds: "F350" is 35000 ft.
    if (n >= 2 && s[0] == 'F' && AllDigits(s.substr(1)))
      feet = std::atol(s.c_str() + 1) * 100;
    else if (AllDigits(s))
      feet = std::atol(s.c_str());
    else
      return false;
  } else if (n <= 3 && !Is(CduType::InsertCursor)) {
    // Up to three digits count as hundreds of feet, "350" being 35000 ft. InsertCursor skips this
    // and reads the same text as 350 ft.
    if (!AllDigits(s)) return false;
    feet = std::atol(s.c_str()) * 100;
  } else {
    // These two types refuse five-digit feet such as "12000"; "FL120" has five characters too but
    // was taken by the first branch.
    if (n == 5 && (Is(CduType::Narrow16) || Is(CduType::Narrow11))) return false;
    if (!AllDigits(s)) return false;
    feet = std::atol(s.c_str());
  }
  if (feet < minAltitude || feet > maxAltitude) return false;
  *altitude = static_cast<int>(feet);
  return true;
}

// The outputs are reset before parsing, so they change even when the entry is refused. The
// constraint is 1 for a plain altitude, 2 for 'A' or '+', 3 for 'B' or '-', 4 for a window, 6 for
// 'S', 7 for 'C', 8 for 'D', and 0 when there is none. In the types with suffix letters
// "250/FL100A" gives speed 250, altitude 10000 and constraint 2.
bool SMcdu::ParseSpeedAltitudeEntry(const char* text, float* speed, int* constraint, int* altitude,
                                    int* altitude2) const {
  const std::string s = EntryString(text);
  *speed = static_cast<float>(kCduNoPart);
  *constraint = 0;
  *altitude = kCduNoAltitude;
  *altitude2 = kCduNoAltitude;
  auto machOk = [](int th) { return th >= kMachMinThousandths && th <= kMachMaxThousandths; };

  // An empty text is refused on each path through here, so "250/" fails: a slash has to be
  // followed by an altitude. The constraint is stored only after the altitude has been accepted.
  auto parseAltitudes = [&](std::string a) -> bool {
    if (Is(CduType::MessageRow)) {
      const size_t letter = a.find_first_of("ABCD");
      int c = 1;
      if (letter != std::string::npos) {
        c = a[letter] == 'A' ? 2 : a[letter] == 'B' ? 3 : a[letter] == 'C' ? 7 : 8;
        a = a.substr(0, letter);
      }
      if (a.size() < 2 || !ParseAltitudeEntry(a.c_str(), altitude)) return false;
      *constraint = c;
      return true;
    }
    if (Traits().narrowScratchpad) {
      int c = 1;
      if (!a.empty() && (a[0] == '-' || a[0] == '+')) {
        c = a[0] == '-' ? 3 : 2;
        a = a.substr(1);
      }
      if (a.size() < 2 || !ParseAltitudeEntry(a.c_str(), altitude)) return false;
      *constraint = c;
      return true;
    }
    // A window: an 'A' altitude and a 'B' altitude in either order.
    const size_t first = a.find_first_of("AB");
    // A letter with text after it means a window; a letter at the very end is left to the
    // single-altitude code below. Where three digits are hundreds, "080A120B" and "120B080A" both
    // give 8000 and 12000.
    if (first != std::string::npos && first + 1 < a.size()) {
      const std::string p1 = a.substr(0, first + 1), p2 = a.substr(first + 1);
      if (p2.empty() || p2.back() == p1.back() || (p2.back() != 'A' && p2.back() != 'B')) return false;
      const std::string above = p1.back() == 'A' ? p1 : p2, below = p1.back() == 'A' ? p2 : p1;
      int lo, hi;
      const std::string a1 = above.substr(0, above.size() - 1), b1 = below.substr(0, below.size() - 1);
      if (a1.size() < 2 || b1.size() < 2) return false;
      if (!ParseAltitudeEntry(a1.c_str(), &lo) || !ParseAltitudeEntry(b1.c_str(), &hi) || hi < lo)
        return false;
      *altitude = lo;
      *altitude2 = hi;
      *constraint = 4;
      return true;
    }
    int c = 1;
    if (!a.empty() &&
        (a.back() == 'A' || a.back() == 'B' || (Is(CduType::EconomySpeeds) && a.back() == 'S'))) {
      c = a.back() == 'A' ? 2 : a.back() == 'B' ? 3 : 6;
      a.pop_back();
    }
    if (a.size() < 2 || !ParseAltitudeEntry(a.c_str(), altitude)) return false;
    *constraint = c;
    return true;
  };

  const size_t slash = s.find('/');
  if (slash != std::string::npos) {
    const std::string sp = s.substr(0, slash), alt = s.substr(slash + 1);
    if (!sp.empty()) {
      // The two words become the markers -100 and -200, which ValidateEntry turns into codes 1 and
      // 2.
      if (Is(CduType::EconomySpeeds) && (sp == "ECON" || sp == std::string("ECON ") + kEconSecondWord)) {
        *speed = -100.0f;
      } else if (Is(CduType::EconomySpeeds) && (sp == "LRC" || sp == std::string("LRC ") + kLrcSecondWord)) {
        *speed = -200.0f;
      } else {
        if (!IsNumberText(sp)) return false;
        const float v = static_cast<float>(std::atof(sp.c_str()));
        int th;
        const bool mach = MachThousandths(sp, &th);
        // For this type a number out of range does not refuse the entry: the speed becomes the
        // no-part value and the altitude is still parsed.
        if (Is(CduType::EconomySpeeds)) {
          *speed = (mach ? machOk(th) : (v >= minSpeed && v <= kType4SpeedMax))
                       ? v
                       : static_cast<float>(kCduNoPart);
        } else {
          // A leading zero is allowed only for a Mach number within the limits, so "078" is
          // refused. mach has to be tested first, as th is unset when MachThousandths fails.
          if ((Is(CduType::InsertCursor) || Is(CduType::ConstraintsHigh)) && sp[0] == '0' &&
              !(mach && machOk(th)))
            return false;
          *speed = v;
        }
      }
    }
    return parseAltitudes(alt);
  }
  // Without a slash the order decides: a lone letter, then up to three digits no greater than 499
  // as a speed, then a Mach fraction, and the rest as an altitude. "250" is speed 250, while "500"
  // goes on as an altitude of 500 ft.
  if (Is(CduType::MessageRow)) {
    if (s == "C" || s == "D") {
      *constraint = s == "C" ? 7 : 8;
      return true;
    }
    int th;
    if (s.size() <= 3 && AllDigits(s) && std::atoi(s.c_str()) <= 499) {
      *speed = static_cast<float>(std::atoi(s.c_str()));
      return true;
    }
    if (MachThousandths(s, &th) && machOk(th)) {
      *speed = static_cast<float>(th) / 1000.0f;
      return true;
    }
  }
  if (Traits().shortEntryIsSpeed && s.size() < 4) {
    if (!IsNumberText(s)) return false;
    int th;
    if (s[0] == '0' && !(MachThousandths(s, &th) && machOk(th))) return false;
    *speed = static_cast<float>(std::atof(s.c_str()));
    return true;
  }
  // In these types a longer text needs a slash, so an altitude alone is entered as "/FL100".
  if (Traits().narrowScratchpad) return false;
  return parseAltitudes(s);
}

namespace {

// A speed, a slash and an altitude, either part may be missing; a text without
// a slash is a speed alone when aloneIsSpeed says so, else an altitude.
bool ParseSpeedSlashAltitude(const SMcdu& c, const std::string& s, bool aloneIsSpeed, int* speed,
                             int* altitude) {
  *speed = kCduNoPart;
  *altitude = kCduNoAltitude;
  // Unlike ParseSpeedAltitudeEntry, this takes "250/" as a speed alone; only a lone "/" or an
  // empty text leaves both parts empty and is refused.
  std::string sp, alt;
  const size_t slash = s.find('/');
  if (slash != std::string::npos) {
    sp = s.substr(0, slash);
    alt = s.substr(slash + 1);
  } else {
    (aloneIsSpeed ? sp : alt) = s;
  }
  if (!sp.empty()) {
    if (!AllDigits(sp)) return false;
    *speed = std::atoi(sp.c_str());
  }
  if (!alt.empty() && !c.ParseAltitudeEntry(alt.c_str(), altitude)) return false;
  return !sp.empty() || !alt.empty();
}

}  // namespace

bool SMcdu::ParseSpeedAltitudePair(const char* text, int* speed, int* altitude) const {
  // Keys 1 to 6 make a lone number a speed, the others an altitude. In a type that reads hundreds,
  // "250" is speed 250 from key 2 and 25000 ft from key 8.
  return ParseSpeedSlashAltitude(*this, EntryString(text), block.lineKey >= 1 && block.lineKey <= 6, speed,
                                 altitude);
}

bool SMcdu::ParseSpeedOrAltitude(const char* text, int* speed, int* altitude) const {
  if (Traits().partBySide) return ParseSpeedAltitudePair(text, speed, altitude);
  const std::string s = EntryString(text);
  return ParseSpeedSlashAltitude(*this, s, Traits().shortEntryIsSpeed && s.size() < 4, speed, altitude);
}

// Each part is recognised by its form, so "280/.78" and ".78/280" give the same speed and Mach
// number. The flag records that the speed came after the slash, where the type has that rule.
bool SMcdu::ParseSpeedMach(const char* text, int* speed, float* mach, uint8_t* flag) const {
  const std::string s = EntryString(text);
  *speed = kCduNoPart;
  *mach = kCduNoReal;
  *flag = 0;
  if (s.empty() || s.size() > 8) return false;
  const size_t slash = s.find('/');
  const std::string a = slash == std::string::npos ? s : s.substr(0, slash);
  const std::string b = slash == std::string::npos ? std::string() : s.substr(slash + 1);
  // Without a decimal point the ranges decide. The first reading wins when both fit: "300/350" is
  // speed 300 and Mach 0.35, while "780/280" falls to the second and gives speed 280 and Mach
  // 0.78.
  if (Is(CduType::NarrowLongEntries) && a.size() == 3 && b.size() == 3 && AllDigits(a) && AllDigits(b)) {
    const int x = std::atoi(a.c_str()), y = std::atoi(b.c_str());
    if (x >= 80 && x <= 365 && y >= 100 && y <= 900) {
      *speed = x;
      *mach = static_cast<float>(y) / 1000.0f;
      return true;
    }
    if (y >= 80 && y <= 365 && x >= 100 && x <= 900) {
      *speed = y;
      *mach = static_cast<float>(x) / 1000.0f;
      return true;
    }
    return false;
  }
  auto part = [&](const std::string& p, bool afterSlash) -> bool {
    if (p.empty()) return true;
    int th;
    if (MachThousandths(p, &th)) {
      if (th < kMachMinThousandths || th > kMachMaxThousandths) return false;
      *mach = static_cast<float>(th) / 1000.0f;
      return true;
    }
    if (!AllDigits(p)) return false;
    const int v = std::atoi(p.c_str());
    // Above maxSpeed a bare number is taken as thousandths of Mach, so "780" is 0.78 if maxSpeed
    // lies below it. This has to come before the speed range test, which would refuse it.
    if (Is(CduType::NarrowLongEntries) && v > maxSpeed && v <= 990) {
      *mach = static_cast<float>(v) / 1000.0f;
      return true;
    }
    if (v < minSpeed || v > maxSpeed) return false;
    *speed = v;
    if (afterSlash && Traits().speedAfterSlash) *flag = 1;
    return true;
  };
  // An empty part passes, so the last test is what refuses a lone "/".
  return part(a, false) && part(b, true) && (*speed != kCduNoPart || *mach != kCduNoReal);
}

bool SMcdu::ParseCourseDistance(const char* text, int* course, float* distance) const {
  const std::string s = EntryString(text);
  *course = kCduNoPart;
  *distance = kCduNoReal;
  if (s.empty() || s.size() > 7) return false;
  const size_t slash = s.find('/');
  const std::string c = slash == std::string::npos ? s : s.substr(0, slash);
  const std::string d = slash == std::string::npos ? std::string() : s.substr(slash + 1);
  if (!c.empty()) {
    if (!AllDigits(c)) return false;
    const int v = std::atoi(c.c_str());
    // 0 and 360 are both accepted and kept as typed; AllDigits has already excluded negative
    // courses.
    if (v > 360) return false;
    *course = v;
  }
  if (!d.empty()) {
    if (!IsNumberText(d)) return false;
    *distance = static_cast<float>(std::atof(d.c_str()));
  }
  return !c.empty() || !d.empty();
}

bool SMcdu::ParseAltitudeCourseDistance(const char* text, int* altitude, int* course, int* distance) const {
  const std::string s = EntryString(text);
  *altitude = kCduNoAltitude;
  *course = kCduNoPart;
  *distance = kCduNoPart;
  if (s.size() < 3 || s.size() > 13) return false;
  const size_t s1 = s.find('/');
  if (s1 == std::string::npos) return ParseAltitudeEntry(s.c_str(), altitude);
  const size_t s2 = s.find('/', s1 + 1);
  // The distance is parsed first because a course is valid only together with one. A distance is
  // cut to whole units: "12.5" gives 12.
  auto courseDistance = [&](const std::string& c, const std::string& d) {
    if (!d.empty()) {
      if (!IsNumberText(d)) return false;
      *distance = std::atoi(d.c_str());
    }
    if (!c.empty()) {
      if (!AllDigits(c) || std::atoi(c.c_str()) > 360 || *distance == kCduNoPart) return false;
      *course = std::atoi(c.c_str());
    }
    return true;
  };
  // One slash is a course and distance without an altitude, in this one type only. With two,
  // "FL100/090/12" gives 10000, 90 and 12.
  if (s2 == std::string::npos) {
    if (!Is(CduType::NarrowLongEntries)) return false;
    return courseDistance(s.substr(0, s1), s.substr(s1 + 1));
  }
  const std::string a = s.substr(0, s1);
  if (!a.empty() && !ParseAltitudeEntry(a.c_str(), altitude)) return false;
  return courseDistance(s.substr(s1 + 1, s2 - s1 - 1), s.substr(s2 + 1));
}

// The number sits at the end and the head before it. Types with shortEntryIsSpeed separate them by
// a slash, "ABC/123"; the others take the three digits before the decimal point, so "ABC123.5"
// gives "ABC" and 123.5.
bool SMcdu::ParseValueWithTail(const char* text, char* head, float* value) const {
  const std::string s = EntryString(text);
  if (Traits().shortEntryIsSpeed) {
    if (s.size() < 3 || s.size() > 11) return false;
    const size_t slash = s.rfind('/');
    if (slash == std::string::npos || slash == 0) return false;
    const std::string number = s.substr(slash + 1);
    if (!IsNumberText(number)) return false;
    CopyOut(head, s.substr(0, slash));
    *value = static_cast<float>(std::atof(number.c_str()));
    return true;
  }
  if (s.size() < 4 || s.size() > 10) return false;
  const size_t dot = s.find('.');
  const size_t end = dot == std::string::npos ? s.size() : dot;
  // At least one character has to come before the three digits; this also keeps end - 3 from
  // wrapping below zero.
  if (end < 4) return false;
  const std::string number = s.substr(end - 3);
  if (!AllDigits(s.substr(end - 3, 3)) || !IsNumberText(number)) return false;
  CopyOut(head, s.substr(0, end - 3));
  *value = static_cast<float>(std::atof(number.c_str()));
  return true;
}

// The last slash cuts off the distance and ParseValueWithTail splits the rest: "ABC123/10" gives
// "ABC", bearing 123 and distance 10. value[0] is the bearing, value[1] the distance.
bool SMcdu::ParsePlaceBearingDistance(const char* text, char* place, float* value) const {
  const std::string s = EntryString(text);
  const size_t last = s.rfind('/');
  if (last == std::string::npos) return false;
  const int slashes = static_cast<int>(std::count(s.begin(), s.end(), '/'));
  const std::string d = s.substr(last + 1);
  std::string head = s.substr(0, last);
  float limit = kPlaceDistanceLimit;
  // Two slashes belong to the types whose ParseValueWithTail needs one of its own, as in
  // "ABC/123/10".
  if (Is(CduType::InsertCursor)) {
    if (s.size() < 1 || s.size() > 18 || slashes != 2) return false;
  } else if (Traits().narrowScratchpad) {
    if (s.size() < 7 || s.size() > 19 || slashes != 2) return false;
    limit = 1000.0f;
  } else {
    if (s.size() < 6 || s.size() > 16 || slashes != 1) return false;
  }
  if (head.size() < 4 || !IsNumberText(d)) return false;
  const float distance = static_cast<float>(std::atof(d.c_str()));
  if (distance < 0 || distance >= limit) return false;
  char name[25];
  float bearing;
  if (!ParseValueWithTail(head.c_str(), name, &bearing) || bearing < 0 || bearing > 360) return false;
  CopyOut(place, name);
  value[0] = bearing;
  value[1] = distance;
  return true;
}

bool SMcdu::ParseTwoValues(const char* text, char* firstHead, float* firstValue, char* secondHead,
                           float* secondValue) const {
  const std::string s = EntryString(text);
  const bool t19 = Is(CduType::InsertCursor);
  if (s.size() < (t19 ? 6u : 5u) || s.size() > (t19 ? 23u : 21u)) return false;
  size_t split = s.find('/');
  // For InsertCursor the first slash is inside the first pair, so "ABC/123/DEF/045" splits at the
  // second one.
  if (t19 && split != std::string::npos) split = s.find('/', split + 1);
  if (split == std::string::npos) return false;
  return ParseValueWithTail(s.substr(0, split).c_str(), firstHead, firstValue) &&
         ParseValueWithTail(s.substr(split + 1).c_str(), secondHead, secondValue);
}

bool SMcdu::ParseSignedValue(const char* text, char* head, float* value) const {
  const std::string s = EntryString(text);
  const bool t19 = Is(CduType::InsertCursor);
  if (s.size() < (t19 ? 4u : 3u) || s.size() > (t19 ? 13u : 12u)) return false;
  const size_t slash = s.rfind('/');
  if (slash == std::string::npos || slash == 0) return false;
  std::string h = s.substr(0, slash);
  // InsertCursor doubles the slash: "ABC//-5" leaves "ABC/" as the head, and the extra slash is
  // dropped.
  if (t19) {
    if (h.empty() || h.back() != '/') return false;
    h.pop_back();
  }
  std::string v = s.substr(slash + 1);
  // IsNumberText knows no '+', so the sign becomes a leading zero: "+5" is read as "05".
  if (!v.empty() && v[0] == '+') v[0] = '0';
  if (h.empty() || !IsNumberText(v)) return false;
  const float number = static_cast<float>(std::atof(v.c_str()));
  if (Traits().narrowScratchpad && number == 0.0f) return false;
  CopyOut(head, h);
  *value = number;
  return true;
}

bool SMcdu::ParseDateEntry(const char* text, int* day, int* month, int* year) const {
  std::string s = EntryString(text);
  if (s.size() < 5 || s.size() > 6 || !AllDigits(s)) return false;
  // "50124" becomes "050124", which is day 5, month 1, year 2024; the two year digits cover 2000
  // to 2099.
  if (s.size() == 5) s = "0" + s;
  const int d = std::atoi(s.substr(0, 2).c_str()), m = std::atoi(s.substr(2, 2).c_str());
  const int y = std::atoi(s.substr(4, 2).c_str());
  if (d < 1 || d > 31 || m < 1 || m > 12) return false;
  *day = d;
  *month = m;
  *year = y + 2000;
  return true;
}

bool SMcdu::ParseTimeEntry(const char* text, int* seconds) const {
  std::string s = EntryString(text);
  if (s.empty() || s.size() > 7) return false;
  // The 'Z' may be left out except in types 5 to 9 and above 19. "Z" alone leaves an empty text,
  // which AllDigits refuses.
  if (s.back() == 'Z')
    s.pop_back();
  else if ((cduType >= 5 && cduType <= 9) || cduType > 19)
    return false;
  if (!AllDigits(s)) return false;
  int h = 0, m = 0, sec = 0;
  const int n = static_cast<int>(s.size());
  if (Traits().inField) {
    // In-field times fill from the right, so "130" is 1:30. Here "12" is 12 minutes, while the
    // other branch reads it as 12 hours.
    if (HoursMinutesOnly(entrySubKind)) {
      m = n >= 2 ? std::atoi(s.substr(n - 2).c_str()) : std::atoi(s.c_str());
      h = n > 2 ? std::atoi(s.substr(0, n - 2).c_str()) : 0;
    } else {
      int end = n;
      // Pairs come off the right end and end moves left past each: "13005" gives 5 seconds, then
      // 30 minutes, then hour 1.
      if (n > 4) {
        sec = std::atoi(s.substr(end - 2).c_str());
        end -= 2;
      }
      if (n > 2) {
        m = std::atoi(s.substr(end - 2, 2).c_str());
        end -= 2;
      }
      h = std::atoi(s.substr(0, end).c_str());
    }
  } else if (Is(CduType::ClearDeletes) && n == 1) {
    h = (s[0] - '0') * 10;
  } else {
    // Scratchpad times fill from the left: "1230" is 12:30 and "12" is 12:00.
    h = std::atoi(s.substr(0, 2).c_str());
    if (n > 2) m = std::atoi(s.substr(2).c_str());
  }
  if (h >= kHourLimit || m >= kMinuteLimit || sec >= kSecondLimit) return false;
  *seconds = h * 3600 + m * 60 + sec;
  return true;
}
