// Turns a data tag's 24 bytes into the text and attributes of its field.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "fms/cdu/cdu_markers.h"
#include "fms/cdu/cdu_texts.h"
#include "fms/cdu/sexagesimal.h"
#include "fms/cdu/smcdu.h"

using namespace cdu;

namespace {

int32_t I32(const uint8_t* d, int at) {
  int32_t v;
  std::memcpy(&v, d + at, 4);
  return v;
}
float F32(const uint8_t* d, int at) {
  float v;
  std::memcpy(&v, d + at, 4);
  return v;
}
int16_t I16(const uint8_t* d, int at) {
  int16_t v;
  std::memcpy(&v, d + at, 2);
  return v;
}
// A text of the tag data, never past the 24 bytes.
void DataText(const uint8_t* d, int at, int limit, char* out) {
  int n = 0;
  while (n < limit && at + n < kCduTagDataSize && d[at + n]) {
    out[n] = static_cast<char>(d[at + n]);
    ++n;
  }
  out[n] = '\0';
}
int MaskDecimals(const char* mask) {
  const char* dot = std::strchr(mask, '.');
  if (!dot) return mask[0] ? 0 : kRealDecimals;
  int n = 0;
  for (const char* p = dot + 1; *p == 'n' || *p == '0'; ++p) ++n;
  return n;
}
// Appends src and colours its cells with a data attribute code.
void Append(const SMcdu& c, char* text, uint8_t* attrs, const char* src, int code, int colour) {
  const int at = static_cast<int>(std::strlen(text));
  int n = static_cast<int>(std::strlen(src));
  if (at + n > 40) n = 40 - at;
  if (n <= 0) return;
  std::memcpy(text + at, src, n);
  text[at + n] = '\0';
  if (attrs && at < kCduPlaneColumns)
    c.FillAttributes(attrs + at, code, colour, (at + n > kCduPlaneColumns ? kCduPlaneColumns : at + n) - at);
}
// One position format: where the hemisphere letter goes and how many
// decimals its minutes show.
struct PositionFormat {
  const char* format;
  bool letterLast;
  int decimals;
};

// Degrees and minutes of a position with its hemisphere letter first or last.
void PrintPosition(char* text, const PositionFormat& f, char letter, float value) {
  const Sexagesimal dm = SplitSixty(std::fabs(value), f.decimals);
  const double degrees = static_cast<double>(dm.whole);
  if (f.letterLast)
    std::snprintf(text, 24, f.format, degrees, dm.minutes, letter);
  else
    std::snprintf(text, 24, f.format, letter, degrees, dm.minutes);
}

PositionFormat LatitudeFormat(int code) {
  switch (code) {
    case 2:
      return {"%c%02.0f%04.1f", false, 1};
    case 3:
      return {"%02.0f'%04.1f%c", true, 1};
    case 4:
    case 6:
      return {"%02.0f%04.1f%c", true, 1};
    case 5:
    case 9:
      return {"%c%02.0f'%05.2f", false, 2};
    case 10:
      return {"%c  %02.0f %04.1f", false, 1};
    case 11:
      return {"%02.0f'%05.2f|%c", true, 2};
    case 12:
      return {"%c  %02.0f %05.2f", false, 2};
    case 13:
      return {"%c%02.0f%02.0f", false, 0};
    case 14:
      return {"%c %02.0f %05.2f", false, 2};
    default:
      return {"%c%02.0f'%04.1f", false, 1};
  }
}

PositionFormat LongitudeFormat(int code) {
  switch (code) {
    case 2:
      return {"%c%03.0f%04.1f", false, 1};
    case 3:
      return {"%03.0f'%04.1f%c", true, 1};
    case 4:
      return {"%c%03.0f'%04.1f", false, 1};
    case 5:
    case 9:
      return {"%c%03.0f'%05.2f", false, 2};
    case 6:
      return {"%03.0f%04.1f%c", true, 1};
    case 10:
      return {"%c %03.0f %04.1f", false, 1};
    case 11:
      return {"%3.0f'%05.2f|%c", true, 2};
    case 12:
      return {"%c %03.0f %05.2f", false, 2};
    case 13:
      return {"%c%03.0f%02.0f", false, 0};
    case 14:
      return {"%c%03.0f %05.2f", false, 2};
    default:
      return {"%c%03.0f'%04.1f", false, 1};
  }
}

// Values a field can show: finite, and small enough to convert to int.
bool Showable(float v, double limit) { return std::isfinite(v) && std::fabs(v) < limit; }
bool ShownAltitude(long long feet) { return feet > -kShownAltitudeLimit && feet < kShownAltitudeLimit; }

bool IsType(int t, std::initializer_list<int> types) {
  for (int x : types)
    if (x == t) return true;
  return false;
}

}  // namespace

void SMcdu::FormatLatitude(int code, float value, char* text) {
  if (value == kCduNoValue || !Showable(value, kShownDegreesLimit)) {
    const char* t = code == 10   ? "N  -- --.-"
                    : code == 11 ? "__'__.__|~"
                    : code == 12 ? "N  -- --.--"
                    : code == 13 ? "N----"
                    : code == 14 ? "N -- --.--"
                                 : "";
    std::strcpy(text, t);
    hemisphere[0] = code == 11 ? 0 : 1;
    return;
  }
  PrintPosition(text, LatitudeFormat(code), value >= 0 ? 'N' : 'S', value);
}

void SMcdu::FormatLongitude(int code, float value, char* text) {
  if (value == kCduNoValue || !Showable(value, kShownDegreesLimit)) {
    const char* t = code == 10   ? "W --- --.-"
                    : code == 11 ? "___'__.__|~"
                    : code == 12 ? "W --- --.--"
                    : code == 13 ? "W-----"
                    : code == 14 ? "W--- --.--"
                                 : "";
    std::strcpy(text, t);
    hemisphere[1] = code == 11 ? 0 : -1;
    return;
  }
  PrintPosition(text, LongitudeFormat(code), value >= 0 ? 'E' : 'W', value);
}

void SMcdu::FormatTagField(CduPageRecord* page, int index) {
  if (!page || index < 0 || index >= page->tagCount) return;
  const CduTagRecord& f = page->tags[index];
  const uint8_t* entry = TagEntry(f.tag);
  if (!entry) return;
  const int v = entry[0];
  if (v > 5) return;
  uint8_t d[kCduTagDataSize];
  std::memcpy(d, entry + 1, sizeof d);
  const int width = f.width;
  if (width == 0) return;

  if (cduType == 17 || cduType == 12 || cduType == 14 || cduType == 13) {
    CduTagRecord* field = &page->tags[index];
    if (field->entryMarker[v] == 0) {
      if (activeField == field) StartFieldEntry(nullptr, 0);
    } else if (activeField != field || activeVariant != v) {
      // Another field's entry ends with its text; this one starts empty.
      if (activeField) ScratchpadCommand(4, nullptr);
      StartFieldEntry(field, v);
      if (cduType == 13 || ((cduType == 17 || cduType == 12) && field->formatKind[v] == 23)) SetEntryError(1);
    }
  }

  const bool entryField = (cduType == 17 || cduType == 12) && f.entryMarker[v] != 0;
  const uint8_t base =
      static_cast<uint8_t>(ChosenColour(f.colour[v]) + (f.attributes[v] & kCduLarge) +
                           (((f.flags[v] & 8) || entryField) && !noHighlight ? kCduHighlight : 0));
  if (f.formatKind[v] == 1) {
    ScreenCommand(5, nullptr, nullptr, f.row, f.column, f.column + width);
    return;
  }
  char text[64] = {};
  uint8_t attrs[kCduPlaneColumns];
  std::memset(attrs, base, sizeof attrs);
  const bool justify = FormatKind(f, v, d, text, attrs, base) != 0;
  text[width] = '\0';
  // A real is laid out in an open free entry's width and justification.
  const bool free = f.formatKind[v] == 7 && freeEntryKind != 0;
  const int justifyWidth = free ? std::min<int>(scratchWidth, width) : width;
  if (justify)
    ApplyJustification(text, attrs, free ? FreeEntryJustification() : f.justification[v], justifyWidth);
  char cells[kCduPlaneColumns] = {};
  std::memcpy(cells, text, std::strlen(text) < static_cast<size_t>(width) ? std::strlen(text) : width);
  ScreenCommand(6, cells, attrs, f.row, f.column, f.column + width);
}

// Makes the text of one variant; returns 0 for kinds that are not justified.
// Hours of sub-kinds 10 and 11 padded with a blank, not a zero.
static const char* const kHoursPlusMinutes = "%2d+%02d";
static const char* const kHoursColonMinutes = "%2d:%02d";

int SMcdu::FormatKind(const CduTagRecord& f, int v, const uint8_t* d, char* text, uint8_t* attrs,
                      uint8_t base) {
  const int width = f.width;
  const char* mask = f.mask[v];
  const char* staticText = f.staticText[v];
  const int colour = f.colour[v];
  const int t = cduType;
  char buf[64] = {};
  auto integerField = [&](int value, bool markers) {
    if (markers && value == kCduNoValue) {
      FillMaskCharacters(mask, width, text, t == 14 ? '_' : '-');
    } else if (markers && value == kCduToEnter && (t == 17 || t == 12)) {
      FillMaskCharacters(mask, width, text, '*');
    } else if (markers && value == kCduBlank) {
      FillMaskCharacters(mask, width, text, ' ');
    } else {
      std::snprintf(text, 32, kIntegerFormat, value);
      AlignOnDecimalPoint(text, mask, width, f.flags[v]);
    }
    OverlayMaskText(text, staticText, width);
  };
  auto altitudeText = [&](int alt, char* out, bool levelAtTransition) {
    if (!ShownAltitude(alt)) {
      std::strcpy(out, kNoAltitudeText);
      return;
    }
    const bool level = alt > transitionAltitude || (levelAtTransition && alt == transitionAltitude);
    if (level)
      std::snprintf(out, 16, IsType(t, {15, 0, 1}) ? kLevelFormat : "FL%03d", (alt + 50) / 100);
    else if (t == 19)
      std::snprintf(out, 16, "%04d", alt);
    else if (IsType(t, {10, 16, 4, 0, 1, 2, 3, 18, 11}))
      std::snprintf(out, 16, kIntegerFormat, alt);
    else if (t == 15)
      std::snprintf(out, 16, "%5d", alt);
    else
      std::snprintf(out, 16, kFeetFormat, alt);
  };

  switch (f.formatKind[v]) {
    case 2:
      std::snprintf(text, 26, "%.*s", width, staticText);
      LowerToSmallFont(text, attrs, width);
      return 1;
    case 3:
      if (SlashEntryOn(f)) {
        text[0] = SlashCharacter();
        text[1] = '\0';
        return 1;
      }
      DataText(d, 0, width, text);
      LowerToSmallFont(text, attrs, width);
      return 1;
    case 4:
      integerField(static_cast<int8_t>(d[0]), false);
      return 1;
    case 5:
      if (SlashEntryOn(f) && I32(d, 0) != kCduNoValue) {
        const int value = I32(d, 0);
        toggleState[0] = value < 0 ? 1 : 2;
        std::snprintf(text, 32, "%c%*s%lld", SlashCharacter(), slashBlanks, "", std::llabs(value));
        return 1;
      }
      integerField(I32(d, 0), true);
      return 1;
    case 6:
      std::snprintf(text, 32, "%ld", static_cast<long>(I32(d, 0)));
      AlignOnDecimalPoint(text, mask, width, f.flags[v]);
      OverlayMaskText(text, staticText, width);
      return 1;
    case 7: {
      // An open free entry lends its mask.
      if (freeEntryKind != 0) mask = freeEntryMask;
      const float value = F32(d, 0);
      if (value == kCduNoValue || std::isnan(value) || std::isinf(value)) {
        FillMaskCharacters(mask, width, text, t == 14 ? '_' : '-');
      } else if ((t == 17 || t == 12) && value == kCduBlank) {
        FillMaskCharacters(mask, width, text, ' ');
      } else if ((t == 17 || t == 12) && value == kCduToEnter) {
        FillMaskCharacters(mask, width, text, '*');
      } else if (SlashEntryOn(f)) {
        toggleState[0] = value < 0 ? 1 : 2;
        std::snprintf(text, 32, "%c%*s%.*f", SlashCharacter(), slashBlanks, "", MaskDecimals(mask),
                      std::fabs(value));
        return 1;
      } else {
        std::snprintf(buf, 32, "%.*f", MaskDecimals(mask), value);
        AlignOnDecimalPoint(buf, mask, width, f.flags[v]);
        if (labelledEntry)
          ComposeLabelledText(buf, text);
        else
          std::strcpy(text, buf);
      }
      OverlayMaskText(text, staticText, width);
      return 1;
    }
    case 8:
      FormatLatitude(d[8], F32(d, 0), text);
      if (activeField == &f) latitudeDigits = d[8];
      return 1;
    case 9:
      FormatLongitude(d[8], F32(d, 4), text);
      if (activeField == &f) longitudeDigits = d[8];
      return 1;
    case 10: {
      const int code = d[8];
      char lat[32], lon[32];
      FormatLatitude(code, F32(d, 0), lat);
      FormatLongitude(code, F32(d, 4), lon);
      if (code == 8) {
        // The tenths digit takes the place of the point, in small characters.
        for (char* part : {lat, lon}) {
          char* dot = std::strchr(part, '.');
          if (dot && dot[1]) std::memmove(dot, dot + 1, std::strlen(dot));
        }
      }
      const char* join = IsType(code, {2, 3, 4, 6}) ? "/" : IsType(code, {7, 9}) ? "" : " ";
      std::snprintf(text, 64, "%s%s%s", lat, join, lon);
      if (code == 8) {
        const int latTenth = static_cast<int>(std::strlen(lat)) - 1;
        const int lonTenth = static_cast<int>(std::strlen(text)) - 1;
        if (latTenth >= 0 && latTenth < kCduPlaneColumns) attrs[latTenth] &= static_cast<uint8_t>(~kCduLarge);
        if (lonTenth >= 0 && lonTenth < kCduPlaneColumns) attrs[lonTenth] &= static_cast<uint8_t>(~kCduLarge);
      }
      return 1;
    }
    case 11:
      altitudeText(I32(d, 0), text, t == 15);
      return 1;
    case 12: {
      const float speed = F32(d, 4);
      const int speedCode = d[11], altCode = d[10], constraint = d[9];
      char sp[24] = {}, al[24] = {}, al2[24] = {};
      if (t == 4 && d[8] == 1)
        std::strcpy(sp, "ECON");
      else if (t == 4 && d[8] == 2)
        std::strcpy(sp, "LRC");
      else if (speedCode == 9)
        std::strcpy(sp, kSpeedCode9Text);
      else if (speedCode == 6)
        std::strcpy(sp, " \" ");
      else if (speedCode == 0)
        std::strcpy(sp, t == 15 ? " ---" : kSpeedCode0Text);
      else if (!Showable(speed, kShownSpeedLimit))
        std::strcpy(sp, kNoValueText);
      else if (speed < kMachUpperSpeed && (t != 15 || speed >= kType15MachLower)) {
        std::snprintf(sp, sizeof sp, formatOption[0] ? "%0.3f" : kShortMachFormat, speed);
        if (sp[0] == '0') std::memmove(sp, sp + 1, std::strlen(sp));
      } else if (speed < kDegreeSpeedUpper) {
        std::snprintf(sp, sizeof sp, "%1.1f'", speed);
      } else {
        std::snprintf(sp, sizeof sp, kKnotsFormat, static_cast<int>(speed));
      }
      auto altPart = [&](int alt, char* out) {
        if (altCode == 9) {
          std::strcpy(out, kAltitudeCode9Text);
          return;
        }
        if (altCode == 6) {
          std::strcpy(out, "  \"  ");
          return;
        }
        if (altCode == 0) {
          std::strcpy(out, kAltitudeCode0Texts[formatOption[1] ? 1 : 0]);
          return;
        }
        if (!ShownAltitude(alt)) {
          std::strcpy(out, kNoAltitudeText);
          return;
        }
        const long r = alt + ((t == 1 && alt > 0) ? 9 : 5);
        if (alt > transitionAltitude) {
          if (t == 3)
            std::snprintf(out, 16, alt < 10000 ? " FL%2ld" : "FL%3ld", r / 100);
          else
            std::snprintf(out, 16, "FL%03ld", r / 100);
        } else if (t == 19) {
          std::snprintf(out, 16, "%04ld", r);
        } else if (IsType(t, {10, 16, 4, 2, 1, 0, 3, 18, 11})) {
          if (formatOption2[1])
            std::snprintf(out, 16, kIntegerFormat, static_cast<int>(r));
          else
            std::snprintf(out, 16, "%ld", r);
        } else {
          std::snprintf(out, 16, kFeetFormat, static_cast<int>(r));
        }
        const size_t n = std::strlen(out);
        if (out[0] != 'F' && n) out[n - 1] = '0';
      };
      altPart(I32(d, 0), al);
      const char* suffix = constraint == 2   ? kSuffixAbove
                           : constraint == 3 ? kSuffixBelow
                           : constraint == 6 ? kSuffixSpeed
                                             : "";
      Append(*this, text, attrs, sp, speedCode, colour);
      if (IsType(t, {10, 16, 11})) {
        const bool noAlt = std::strcmp(al, kNoAltitudeText) == 0;
        const char* gap = constraint == 2                           ? "+"
                          : (constraint == 3 || (t != 10 && noAlt)) ? "-"
                          : constraint == 4                         ? "W"
                                                                    : " ";
        std::snprintf(buf, sizeof buf, "/%s%s", gap, al);
        Append(*this, text, attrs, buf, altCode, colour);
      } else if (constraint == 4 && IsType(t, {2, 1, 0, 3, 4, 15})) {
        altPart(I32(d, 12), al2);
        std::snprintf(buf, sizeof buf, "/%s%s%s%s", al, kSuffixAbove, al2, kSuffixBelow);
        Append(*this, text, attrs, buf, altCode, colour);
      } else {
        std::snprintf(buf, sizeof buf, "/%s%s", al, suffix);
        Append(*this, text, attrs, buf, altCode, colour);
      }
      text[constraint == 4 ? 17 : 11] = '\0';
      return 1;
    }
    case 13:
      if (IsType(t, {0, 4, 1})) {
        char place[8];
        DataText(d, 18, 6, place);
        const float course = F32(d, 10), dist = F32(d, 14);
        char c[8] = "", ds[12] = "";
        if (course != kCduNoValue && Showable(course, kShownNumberLimit))
          std::snprintf(c, sizeof c, "%03d", static_cast<int>(course));
        if (dist != kCduNoValue && Showable(dist, kShownNumberLimit))
          std::snprintf(ds, sizeof ds, "%d", static_cast<int>(dist));
        std::snprintf(buf, sizeof buf, "%s %s/%s", place, c, ds);
        Append(*this, text, attrs, buf, d[9], colour);
        LowerToSmallFont(text, attrs, width);
        return 1;
      }
      [[fallthrough]];
    case 14:
    case 15:
      DataText(d, 0, width, buf);
      if (IsType(t, {0, 4, 1}))
        Append(*this, text, attrs, buf, d[9], colour);
      else
        std::strcpy(text, buf);
      LowerToSmallFont(text, attrs, width);
      return 1;
    case 16:
      if (d[4] == 0)
        std::snprintf(text, 32, "%d'", I32(d, 0));
      else
        std::snprintf(text, 32, kTemperatureFormat, I32(d, 0), d[4]);
      return 1;
    case 17: {
      const int alt = I32(d, 0), speed = I32(d, 4);
      const long long a = std::llabs(static_cast<long long>(alt));
      const long long s = std::llabs(static_cast<long long>(speed));
      const bool noSpeed = d[9] == 0 || s >= kShownSpeedLimit;
      const bool noAltitude = d[8] == 0 || alt == kCduNoAltitude || !ShownAltitude(a);
      const int sp = noSpeed ? 0 : static_cast<int>(s);
      const long al = noAltitude ? 0 : static_cast<long>(a);
      if (alt > transitionAltitude)
        std::snprintf(text, 32, "%3d/FL%03ld", sp, al / 100);
      else if (t == 19)
        std::snprintf(text, 32, "%3d/%04ld", sp, al);
      else if (IsType(t, {15, 1, 3, 2, 4, 0}))
        std::snprintf(text, 32, "%3d/%5ld", sp, al);
      else
        std::snprintf(text, 32, "%3d/%05ld", sp, al);
      if (noSpeed) std::memcpy(text, t == 15 ? "   /" : "---/", 4);
      if (noAltitude) std::snprintf(text + 4, 28, "%s", kNoAltitudeText);
      FillAttributes(attrs, d[9], colour, 4);
      FillAttributes(attrs + 4, d[8], colour, width > 4 ? width - 4 : 0);
      return 1;
    }
    case 18: {
      const int speed = I32(d, 0);
      const float mach = F32(d, 4);
      const bool hasSpeed = speed != kCduNoValue && speed > 0;
      const bool hasMach = mach != kCduNoValue && mach > 0;
      char sp[16] = {}, mc[16] = {};
      std::snprintf(sp, sizeof sp, "%03d", speed);
      std::snprintf(mc, sizeof mc, formatOption[0] ? "%.3f" : "%.2f", mach);
      if (mc[0] == '0') std::memmove(mc, mc + 1, std::strlen(mc));
      if (hasSpeed && hasMach) {
        const bool machFirst = d[10] == 1;
        Append(*this, text, attrs, machFirst ? mc : sp, machFirst ? d[9] : d[8], colour);
        Append(*this, text, attrs, "/", machFirst ? d[9] : d[8], colour);
        Append(*this, text, attrs, machFirst ? sp : mc, machFirst ? d[8] : d[9], colour);
      } else if (hasMach) {
        Append(*this, text, attrs, mc, d[9], colour);
        if (t == 19) Append(*this, text, attrs, "M", d[9], colour);
      } else if (hasSpeed) {
        Append(*this, text, attrs, sp, d[8], colour);
      }
      return 1;
    }
    case 19: {
      const int course = I32(d, 0);
      const float dist = F32(d, 4);
      char c[16], ds[16];
      if (course == kCduNoValue || d[8] == 0)
        std::strcpy(c, kNoValueText);
      else
        std::snprintf(c, sizeof c, IsType(t, {10, 16, 11}) ? kCourseFormat : "%03d", course);
      if (dist == kCduNoValue || d[9] == 0 || !Showable(dist, kShownNumberLimit))
        std::strcpy(ds, kNoValueText);
      else if ((t == 0 || t == 1) && dist < kLargeDistance)
        std::snprintf(ds, sizeof ds, kShortDistanceFormat, dist);
      else
        std::snprintf(ds, sizeof ds, "%d", static_cast<int>(dist));
      Append(*this, text, attrs, c, d[8], colour);
      Append(*this, text, attrs, "/", d[9], colour);
      Append(*this, text, attrs, ds, d[9], colour);
      return 1;
    }
    case 20: {
      char a[12], b[12];
      DataText(d, 0, 9, a);
      DataText(d, 10, 9, b);
      if (!a[0] || d[20] == 0)
        std::strcpy(buf, "-/");
      else
        std::snprintf(buf, sizeof buf, "%s/", a);
      Append(*this, text, attrs, buf, d[20], colour);
      Append(*this, text, attrs, (!b[0] || d[21] == 0) ? kNoValueText : b, d[21], colour);
      AlignOnSlash(text, mask, width);
      return 1;
    }
    case 21: {
      const float value = F32(d, 0);
      const int sub = I32(d, 4);
      entrySubKind = sub;
      if (value == kCduNoTime || !(value < kShownSecondsLimit)) {
        const char* p = sub == 8    ? (t == 14 ? "__:__:__" : "  :  :  ")
                        : sub == 1  ? "--+--"
                        : sub == 6  ? "--:--"
                        : sub == 10 ? " -+--"
                        : sub == 11 ? " -:--"
                        : sub == 12 ? "--:--.--"
                                    : kNoValueText;
        std::strcpy(text, p);
        return 1;
      }
      const double total = value < 0 ? 0.0 : value;
      int h = static_cast<int>(total / 3600.0);
      int m = static_cast<int>((total - h * 3600.0) / 60.0);
      const double secs = total - h * 3600.0 - m * 60.0;
      int s = static_cast<int>(secs);
      if (sub == 13 && s >= 30) ++m;
      if (m >= 60) {
        m -= 60;
        ++h;
      }
      h %= 24;
      // Decimal minutes are rounded before the hours are split off.
      const Sexagesimal hm = SplitSixty(total / 3600.0, 1);
      const double decMin = hm.minutes;
      if (sub == 4 || sub == 5 || sub == 7) h = static_cast<int>(hm.whole % 24);
      switch (sub) {
        case 4:
          std::snprintf(text, 32, "%02d%04.1f%s", h, decMin, kZuluSuffix);
          break;
        case 7:
          std::snprintf(text, 32, "%02d%04.1f", h, decMin);
          break;
        case 5:
          std::snprintf(text, 32, "%02d+%03.1f", h, decMin);
          break;
        case 1:
          std::snprintf(text, 32, "%02d+%02d", h, m);
          break;
        case 2:
          if (h == 0 && m != 0 && t == 10)
            std::snprintf(text, 32, "  %2d", m);
          else if (h == 0 && m != 0 && (t == 16 || t == 11))
            std::snprintf(text, 32, "  %02d", m);
          else
            std::snprintf(text, 32, "%02d%02d", h, m);
          break;
        case 3:
          std::snprintf(text, 32, "%02d%02d", h, m);
          break;
        case 6:
          std::snprintf(text, 32, kHoursMinutesFormat, h, m);
          break;
        case 8:
          std::snprintf(text, 32, kHoursMinutesSecondsFormat, h, m, s);
          break;
        case 9:
          std::snprintf(text, 32, "%02d%02d:%02dZ", h, m, s);
          break;
        case 10:
          std::snprintf(text, 32, kHoursPlusMinutes, h, m);
          break;
        case 11:
          std::snprintf(text, 32, kHoursColonMinutes, h, m);
          break;
        case 12:
          std::snprintf(text, 32, "%02d:%02d.%02d", h, m, s);
          break;
        case 13:
          std::snprintf(text, 32, "%02d%02dZ", h, m);
          break;
        case 14:
          std::snprintf(text, 32, "%02d%02d%02dZ", h, m, s);
          break;
        default: {
          std::snprintf(text, 32, "%02d%02dZ", h, m);
          const int last = static_cast<int>(std::strlen(text)) - 1;
          if (last < kCduPlaneColumns) FillAttributes(attrs + last, 2, colour, 1);
          break;
        }
      }
      return 1;
    }
    case 22: {
      const float value = F32(d, 0);
      if (value == kCduNoValue || !std::isfinite(value)) return 1;
      const char* unit = d[4] == 2 ? kUnitOneCell : kUnitTwoCells;
      const int room = width - static_cast<int>(std::strlen(unit));
      std::snprintf(buf, sizeof buf, "%.*f", MaskDecimals(mask), value);
      if (static_cast<int>(std::strlen(buf)) > room) {
        // Cut digits would show another number.
        std::memset(text, kOverflowFill, room > 0 ? room : 0);
        text[room > 0 ? room : 0] = '\0';
      } else {
        std::strcpy(text, buf);
      }
      const int at = static_cast<int>(std::strlen(text));
      std::strcat(text, unit);
      const int n = static_cast<int>(std::strlen(unit));
      if (at + n <= kCduPlaneColumns) FillAttributes(attrs + at, 2, colour, n);
      return 1;
    }
    case 23: {
      const int number = I16(d, 0);
      const int toggle = I32(d, 2);
      if (t == 17 || t == 12) {
        if (number == kCduNoValue16) {
          std::strcpy(text, kToggleNoValueText);
        } else {
          std::snprintf(text, 32, "%c%03d", toggle == 1 ? 'L' : toggle == 2 ? 'R' : ' ', number);
          toggleState[2] = toggle;
          std::snprintf(buf, sizeof buf, "%03d", number);
          SetScratchpad(buf);
        }
      } else {
        std::snprintf(text, 32, kToggleFormat, number);
      }
      return 0;
    }
    case 24: {
      const int dir = I32(d, 0), speed = I32(d, 4);
      if (dir == kCduNoValue || d[8] == 0)
        std::strcpy(buf, "---'/");
      else if (dir == kHeadWind)
        std::strcpy(buf, "  HD/");
      else if (dir == kTailWind)
        std::strcpy(buf, "TAIL");
      else if (dir == kReservedZero && t == 3)
        std::strcpy(buf, "000'/");
      else
        std::snprintf(buf, sizeof buf, "%03d'/", dir);
      Append(*this, text, attrs, buf, d[8], colour);
      if (speed == kCduNoValue || d[9] == 0)
        std::strcpy(buf, kNoValueText);
      else
        std::snprintf(buf, sizeof buf, IsType(t, {16, 11}) ? "%03d" : kWindSpeedFormat, speed);
      Append(*this, text, attrs, buf, d[9], colour);
      return 1;
    }
    case 25: {
      const int alt = I32(d, 0), dir = I32(d, 4), value = I32(d, 8);
      char a[24], b[24], c[24];
      if (d[12] == 5)
        std::strcpy(a, "[   ]");
      else if (alt == kCduNoAltitude || d[12] == 0)
        std::strcpy(a, kNoAltitudeText);
      else if (alt > transitionAltitude)
        std::snprintf(a, sizeof a, "FL%03d", alt / 100);
      else if (t == 19)
        std::snprintf(a, sizeof a, "%04d", alt);
      else if (IsType(t, {10, 16, 11}))
        std::snprintf(a, sizeof a, kIntegerFormat, alt);
      else
        std::snprintf(a, sizeof a, kFeetFormat, alt);
      if (d[13] == 5)
        std::strcpy(b, "/[ ]'");
      else if (dir == kCduNoValue || d[13] == 0)
        std::strcpy(b, "/---'");
      else if (dir == kHeadWind)
        std::strcpy(b, "/  HD");
      else if (dir == kTailWind)
        std::strcpy(b, "/TAIL");
      else
        std::snprintf(b, sizeof b, "/%03d'", dir);
      if (d[14] == 5)
        std::strcpy(c, "/[ ]");
      else if (value == kCduNoValue || d[14] == 0)
        std::strcpy(c, "/---");
      else
        std::snprintf(c, sizeof c, "/%d", value);
      Append(*this, text, attrs, a, d[12], colour);
      Append(*this, text, attrs, b, d[13], colour);
      Append(*this, text, attrs, c, d[14], colour);
      return 1;
    }
    case 26: {
      const int day = I32(d, 0), month = I32(d, 4), year = I32(d, 8), style = I32(d, 12);
      auto two = [&](int value, char* out, bool asMonth, const char* none) {
        if (value == kCduNoValue)
          std::strcpy(out, none);
        else if (value == kCduBlank)
          std::strcpy(out, kDateBlankText);
        else if (asMonth && value >= 1 && value <= 12)
          std::strcpy(out, monthTexts[value]);
        else
          std::snprintf(out, 8, "%02d", ((value % 100) + 100) % 100);
      };
      char a[8], b[8], c[8];
      if (style == 0) {
        two(day, a, false, "--");
        two(month, b, true, "--");
        two(year, c, false, "--");
        std::snprintf(text, 32, "%s-%s-%s", a, b, c);
      } else if (style == 1) {
        two(day, a, false, "__");
        two(month, b, false, "__");
        two(year, c, false, "__");
        std::snprintf(text, 32, "D%s M%s Y%s", a, b, c);
      }
      return 0;
    }
    default:
      (void)base;
      return 1;
  }
}

void SMcdu::CopyFieldToScratchpad(const CduTagRecord& field, int variant) {
  if (variant < 0 || variant >= kCduVariants) return;
  const uint8_t* entry = TagEntry(field.tag);
  if (!entry) return;
  const uint8_t* d = entry + 1;
  const int t = cduType;
  int kind = field.formatKind[variant];
  const bool subKind = kind == 15;
  if (subKind) kind = d[8] ? d[8] : 15;
  char text[64] = {};
  // The displayed cells of the field, skipping what drop() refuses.
  auto cells = [&](auto drop) {
    int n = 0;
    const int row = field.row < kCduPlaneRows ? field.row : -1;
    for (int i = 0; row >= 0 && i < field.width && field.column + i < kCduPlaneColumns && n < 24; ++i) {
      const int at = row * kCduPlaneColumns + field.column + i;
      const char c = characters[at];
      if (!drop(c, attributes[at])) text[n++] = c;
    }
    text[n] = '\0';
  };
  auto dropLeadingSlash = [&] {
    if (text[0] == '/') std::memmove(text, text + 1, std::strlen(text));
  };
  switch (kind) {
    case 0:
    case 1:
      return;
    case 13:
    case 27:
    case 28: {
      char place[8] = {};
      DataText(d, 18, 6, place);
      if (!Showable(F32(d, 10), kShownNumberLimit) || !Showable(F32(d, 14), kShownNumberLimit)) return;
      std::snprintf(text, sizeof text, t == 3 ? kPlaceCopyFormatType3 : kPlaceCopyFormat, place, F32(d, 10),
                    F32(d, 14));
      break;
    }
    case 12:
      if (t == 19) {
        char speed[16] = {}, alt[16] = {};
        const float sp = F32(d, 4);
        const int al = I32(d, 0);
        if (sp > 0 && Showable(sp, kShownSpeedLimit))
          std::snprintf(speed, sizeof speed, sp < 1.0f ? "%.3f" : "%.0f", sp);
        if (al != kCduNoAltitude && al != kCduNoValue) std::snprintf(alt, sizeof alt, "%d", al);
        if (speed[0] && alt[0])
          std::snprintf(text, sizeof text, "%s/%s", speed, alt);
        else
          std::snprintf(text, sizeof text, "%s", speed[0] ? speed : alt);
      } else {
        cells([](char c, uint8_t a) { return c == ' ' || c == 0 || c == '-' || c == 5 || !(a & kCduLarge); });
        dropLeadingSlash();
      }
      break;
    case 16:
      std::snprintf(text, sizeof text, kIntegerFormat, I32(d, 0));
      break;
    case 17:
      cells([](char c, uint8_t) { return c == ' ' || c == 0 || c == '-' || c == 5; });
      dropLeadingSlash();
      break;
    case 18:
      cells([](char c, uint8_t) { return c == ' ' || c == 0 || c == '\'' || c == 'M'; });
      break;
    default:
      if (kind == 14 && subKind) {
        const float lat = F32(d, 10), lon = F32(d, 14);
        if (!Showable(lat, kShownDegreesLimit) || !Showable(lon, kShownDegreesLimit)) return;
        const char ns = lat < 0 ? 'S' : 'N', ew = lon < 0 ? 'W' : 'E';
        if (t == 15) {
          // Whole minutes and hundredths, from minutes rounded to hundredths.
          const Sexagesimal a = SplitSixty(std::fabs(lat), 2), o = SplitSixty(std::fabs(lon), 2);
          const long long ah = std::llround(a.minutes * 100), oh = std::llround(o.minutes * 100);
          std::snprintf(text, sizeof text, "%c%02lld%02lld.%02lld%c%03lld%02lld.%02lld", ns, a.whole,
                        ah / 100, ah % 100, ew, o.whole, oh / 100, oh % 100);
        } else {
          const Sexagesimal a = SplitSixty(std::fabs(lat), 1), o = SplitSixty(std::fabs(lon), 1);
          std::snprintf(text, sizeof text, "%c%02lld%04.1f%c%03lld%04.1f", ns, a.whole, a.minutes, ew,
                        o.whole, o.minutes);
        }
      } else {
        // Type 18 copies blanks and apostrophes as blanks and then drops every
        // blank: the same text.
        cells([](char c, uint8_t) { return c == ' ' || c == 0 || c == '\''; });
      }
      break;
  }
  if (!text[0]) return;
  ScratchpadCommand(5, text);
  copiedValue = 1;
}
