// Format kinds of plain numbers: small integer, integer, long integer, real,
// temperature, real with unit and the two-state toggle.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fms/cdu/cdu_markers.h"
#include "fms/cdu/field_formatter.h"

using namespace cdu;

namespace {

// Decimals of a real: those of its mask, or the default without a mask.
int MaskDecimals(const char* mask) {
  const char* dot = std::strchr(mask, '.');
  // A mask without a point, such as "nnn", asks for a whole number; only an empty mask takes the
  // default.
  if (!dot) return mask[0] ? 0 : kRealDecimals;
  int n = 0;
  // Counting stops at the first other character: "nn.nn" gives 2 and "nn.n'" gives 1.
  for (const char* p = dot + 1; *p == 'n' || *p == '0'; ++p) ++n;
  return n;
}

}  // namespace

// The byte is signed, so 0xFE shows as -2. Markers are off, so each byte value prints as a number.
void CduFieldFormatter::SmallInteger(FieldFormat& x) { IntegerOnMask(x, static_cast<int8_t>(x.d[0]), false); }

void CduFieldFormatter::Integer(FieldFormat& x) {
  const int value = x.I32(0);
  // Without a value there is no sign to take, so that case goes to the mask fill even during a
  // slash entry.
  if (c.SlashEntryOn(x.f) && value != kCduNoValue) {
    // The toggle's character, its blanks and the magnitude; the sign sets it.
    c.toggleState[0] = value < 0 ? 1 : 2;
    // With two blanks, -5 gives the slash character, two blanks and "5". llabs works in 64 bits,
    // so the lowest 32-bit value has a magnitude too.
    std::snprintf(x.text, 32, "%c%*s%lld", c.SlashCharacter(), c.slashBlanks, "", std::llabs(value));
    return;
  }
  IntegerOnMask(x, value, true);
}

// Unlike Integer, this kind knows no markers and no slash entry: whatever the data holds is
// printed as a number.
void CduFieldFormatter::LongInteger(FieldFormat& x) {
  std::snprintf(x.text, 32, "%ld", static_cast<long>(x.I32(0)));
  SMcdu::AlignOnDecimalPoint(x.text, x.mask, x.width, x.f.flags[x.v]);
  SMcdu::OverlayMaskText(x.text, x.staticText, x.width);
}

void CduFieldFormatter::Real(FieldFormat& x) {
  // An open free entry lends its mask.
  if (c.freeEntryKind != 0) x.mask = c.freeEntryMask;
  const float value = x.F32(0);
  const bool marked = c.Traits().markedEntryFields;
  // NaN and infinity are drawn as a missing value. The markers are tested before the slash entry,
  // so they never set the toggle state.
  if (value == kCduNoValue || !std::isfinite(value)) {
    SMcdu::FillMaskCharacters(x.mask, x.width, x.text, NoValueFill());
  } else if (marked && value == kCduBlank) {
    SMcdu::FillMaskCharacters(x.mask, x.width, x.text, ' ');
  } else if (marked && value == kCduToEnter) {
    SMcdu::FillMaskCharacters(x.mask, x.width, x.text, '*');
  } else if (c.SlashEntryOn(x.f)) {
    c.toggleState[0] = value < 0 ? 1 : 2;
    std::snprintf(x.text, 32, "%c%*s%.*f", c.SlashCharacter(), c.slashBlanks, "", MaskDecimals(x.mask),
                  std::fabs(value));
    return;
  } else {
    char number[FieldFormat::kTextSize];
    // The number is aligned in its own buffer because a labelled entry composes the field's text
    // from it.
    std::snprintf(number, 32, "%.*f", MaskDecimals(x.mask), value);
    SMcdu::AlignOnDecimalPoint(number, x.mask, x.width, x.f.flags[x.v]);
    if (c.labelledEntry)
      c.ComposeLabelledText(number, x.text);
    else
      std::strcpy(x.text, number);
  }
  SMcdu::OverlayMaskText(x.text, x.staticText, x.width);
}

// The mask plays no part here. A zero unit byte prints the number with an apostrophe only, as in
// "-5'".
void CduFieldFormatter::Temperature(FieldFormat& x) {
  const char unit = static_cast<char>(x.d[4]);
  if (unit == 0)
    std::snprintf(x.text, 32, "%d'", x.I32(0));
  else
    std::snprintf(x.text, 32, kTemperatureFormat, x.I32(0), unit);
}

void CduFieldFormatter::RealWithUnit(FieldFormat& x) {
  const float value = x.F32(0);
  // The text stays empty, so no unit stands alone.
  if (value == kCduNoValue || !std::isfinite(value)) return;
  const char* unit = x.d[4] == 2 ? kUnitOneCell : kUnitTwoCells;
  // A width of 6 and a unit of two characters leave room for 4, so "12.34" turns into four fill
  // characters followed by the unit.
  const int room = x.width - static_cast<int>(std::strlen(unit));
  char number[FieldFormat::kTextSize];
  std::snprintf(number, sizeof number, "%.*f", MaskDecimals(x.mask), value);
  if (static_cast<int>(std::strlen(number)) > room) {
    // Cut digits would show another number.
    std::memset(x.text, kOverflowFill, room > 0 ? room : 0);
    x.text[room > 0 ? room : 0] = '\0';
  } else {
    std::strcpy(x.text, number);
  }
  const int at = static_cast<int>(std::strlen(x.text));
  std::strcat(x.text, unit);
  const int n = static_cast<int>(std::strlen(unit));
  // at is the unit's place before justification; FormatTagField then passes text and attributes to
  // ApplyJustification together.
  if (at + n <= kCduPlaneColumns) c.FillAttributes(x.attrs + at, 2, x.colour, n);
}

// The data is packed: a 16-bit number at byte 0 and the 32-bit side at byte 2.
void CduFieldFormatter::Toggle(FieldFormat& x) {
  x.justify = false;
  const int number = x.I16(0);
  const int toggle = x.I32(2);
  if (!c.Traits().markedEntryFields) {
    std::snprintf(x.text, 32, kToggleFormat, number);
    return;
  }
  // Returns before the toggle state and scratchpad are touched.
  if (number == kCduNoValue16) {
    std::strcpy(x.text, kToggleNoValueText);
    return;
  }
  // 45 with side 2 shows "R045"; a side other than 1 or 2 leaves a blank in the letter's cell.
  std::snprintf(x.text, 32, "%c%03d", toggle == 1 ? 'L' : toggle == 2 ? 'R' : ' ', number);
  // The number is also the entry being made, with the side chosen so far.
  c.toggleState[2] = toggle;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", number);
  // Each drawing of a value replaces the scratchpad text. FormatTagField starts the field's entry
  // before formatting, so the number is set after that start.
  c.SetScratchpad(digits);
}
