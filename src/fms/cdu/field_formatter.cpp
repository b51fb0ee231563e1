// Formatting a field of the current page from its tag, and copying a shown
// field into the scratchpad. The kinds themselves are in format_*.cpp.
#include "fms/cdu/field_formatter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fms/cdu/cdu_markers.h"
#include "fms/cdu/sexagesimal.h"

using namespace cdu;

namespace {

using KindFormatter = void (CduFieldFormatter::*)(FieldFormat&);

// By format kind; kinds 0 and 1 draw nothing of their own.
constexpr KindFormatter kFormatters[kCduFormatKinds] = {
    nullptr,
    nullptr,
    &CduFieldFormatter::StaticText,
    &CduFieldFormatter::Text,
    &CduFieldFormatter::SmallInteger,
    &CduFieldFormatter::Integer,
    &CduFieldFormatter::LongInteger,
    &CduFieldFormatter::Real,
    &CduFieldFormatter::Latitude,
    &CduFieldFormatter::Longitude,
    &CduFieldFormatter::Position,
    &CduFieldFormatter::Altitude,
    &CduFieldFormatter::SpeedAltitude,
    &CduFieldFormatter::PlaceBearingDistance,
    &CduFieldFormatter::CodedText,
    &CduFieldFormatter::CodedText,
    &CduFieldFormatter::Temperature,
    &CduFieldFormatter::SpeedAltitudePair,
    &CduFieldFormatter::SpeedMach,
    &CduFieldFormatter::CourseDistance,
    &CduFieldFormatter::TwoTexts,
    &CduFieldFormatter::Time,
    &CduFieldFormatter::RealWithUnit,
    &CduFieldFormatter::Toggle,
    &CduFieldFormatter::Wind,
    &CduFieldFormatter::AltitudeDirectionValue,
    &CduFieldFormatter::Date,
};

}  // namespace

// The kind function works on x by reference: it writes x.text, may recolour x.attrs, and may
// replace x.mask or clear x.justify, which FormatTagField reads afterwards.
void CduFieldFormatter::Format(FieldFormat& x) {
  const int kind = x.f.formatKind[x.v];
  // The bound is tested before the table is read. A kind past its end or with a null entry leaves
  // the text empty, as FormatTagField zeroed it.
  if (kind < kCduFormatKinds && kFormatters[kind]) (this->*kFormatters[kind])(x);
}

// The part goes at the present end of the text, so the order of calls is the order on screen.
void CduFieldFormatter::Append(FieldFormat& x, const char* part, int code) const {
  const int at = static_cast<int>(std::strlen(x.text));
  int n = static_cast<int>(std::strlen(part));
  // The text holds at most 40 characters: with 38 present, a part of four adds two. At 40 or more,
  // n is no longer positive and nothing is written.
  if (at + n > 40) n = 40 - at;
  if (n <= 0) return;
  std::memcpy(x.text + at, part, n);
  x.text[at + n] = '\0';
  // attrs has one entry for each plane column, so the coloured run is cut at that edge separately
  // from the text.
  if (at < kCduPlaneColumns)
    c.FillAttributes(x.attrs + at, code, x.colour, std::min(at + n, kCduPlaneColumns) - at);
}

char CduFieldFormatter::NoValueFill() const { return c.Is(CduType::MaskedCells) ? '_' : '-'; }

// With markers false, a value equal to a marker prints as a number. The to-be-entered value gets
// its stars only where markedEntryFields is set; otherwise it falls through to the later branches.
void CduFieldFormatter::IntegerOnMask(FieldFormat& x, int value, bool markers) {
  if (markers && value == kCduNoValue) {
    SMcdu::FillMaskCharacters(x.mask, x.width, x.text, NoValueFill());
  } else if (markers && value == kCduToEnter && c.Traits().markedEntryFields) {
    SMcdu::FillMaskCharacters(x.mask, x.width, x.text, '*');
  } else if (markers && value == kCduBlank) {
    SMcdu::FillMaskCharacters(x.mask, x.width, x.text, ' ');
  } else {
    std::snprintf(x.text, 32, kIntegerFormat, value);
    SMcdu::AlignOnDecimalPoint(x.text, x.mask, x.width, x.f.flags[x.v]);
  }
  // This follows every branch, so marker fills get the static text as well as numbers.
  SMcdu::OverlayMaskText(x.text, x.staticText, x.width);
}

// Draws one field: the tag's entry picks the variant, the variant picks kind, colour and mask, and
// the formatted text goes to the screen as a row of cells. The entry begins with the variant byte,
// followed by the data bytes.
void SMcdu::FormatTagField(CduPageRecord* page, int index) {
  if (!page || index < 0 || index >= page->tagCount) return;
  CduTagRecord& f = page->tags[index];
  const uint8_t* entry = TagEntry(f.tag);
  if (!entry) return;
  const int v = entry[0];
  // The variant indexes all the per-variant arrays of the tag, so it is checked before any of them
  // is read.
  if (v > 5) return;
  uint8_t d[kCduTagDataSize];
  // The kind functions read this copy, so nothing the entry commands below do to the tag's entry
  // can change what is drawn in this call.
  std::memcpy(d, entry + 1, sizeof d);
  const int width = f.width;
  if (width == 0) return;
  const CduFormatKind kind = FormatKindOf(f.formatKind[v]);

  // Drawing can also move the open entry. This must come before formatting, because Latitude and
  // Longitude compare activeField with the field being drawn.
  if (Traits().inField) {
    if (f.entryMarker[v] == 0) {
      if (activeField == &f) StartFieldEntry(nullptr, 0);
    } else if (activeField != &f || activeVariant != v) {
      // Another field's entry ends with its text; this one starts empty.
      if (activeField) ScratchpadCommand(4, nullptr);
      // Reached only when the field or its variant differs from the active one. Redrawing the same
      // field in the same variant leaves the entry in progress alone.
      StartFieldEntry(&f, v);
      if (Is(CduType::MaskedZeros) || (Traits().markedEntryFields && kind == CduFormatKind::Toggle))
        SetEntryError(1);
    }
  }

  const bool entryField = Traits().markedEntryFields && f.entryMarker[v] != 0;
  // The parts are added, not or-ed, so the chosen colour must leave the large and highlight bits
  // clear. Flag 8 and an entry field both ask for the highlight, and noHighlight overrides both.
  const uint8_t base =
      static_cast<uint8_t>(ChosenColour(f.colour[v]) + (f.attributes[v] & kCduLarge) +
                           (((f.flags[v] & 8) || entryField) && !noHighlight ? kCduHighlight : 0));
  if (kind == CduFormatKind::Blank) {
    ScreenCommand(5, nullptr, nullptr, f.row, f.column, f.column + width);
    return;
  }
  // The zeroed text matters: RealWithUnit, for one, returns without writing when it has no value.
  char text[FieldFormat::kTextSize] = {};
  uint8_t attrs[kCduPlaneColumns];
  std::memset(attrs, base, sizeof attrs);
  // The mask is a pointer held in x, so Real can put another in its place without changing the
  // tag.
  FieldFormat x{f, v, d, text, attrs, width, f.colour[v], f.mask[v], f.staticText[v]};
  CduFieldFormatter(*this).Format(x);
  // Cuts a longer text to the field's width; the index needs a width below kTextSize.
  text[width] = '\0';
  // A real is laid out in an open free entry's width and justification.
  const bool free = kind == CduFormatKind::Real && freeEntryKind != 0;
  // A scratch width of 6 in a field of 10 gives 6, while 12 gives 10.
  const int justifyWidth = free ? std::min<int>(scratchWidth, width) : width;
  if (x.justify)
    ApplyJustification(text, attrs, free ? FreeEntryJustification() : f.justification[v], justifyWidth);
  // cells carries no terminator: positions after the text stay zero, and the full width is sent.
  char cells[kCduPlaneColumns] = {};
  std::copy_n(text, std::min(std::strlen(text), static_cast<size_t>(width)), cells);
  ScreenCommand(6, cells, attrs, f.row, f.column, f.column + width);
}

// The text comes either from the data bytes or from the cells now on screen, depending on the
// kind. Values that cannot be shown, and fields that yield no text, leave the scratchpad as it
// was.
void SMcdu::CopyFieldToScratchpad(const CduTagRecord& field, int variant) {
  if (variant < 0 || variant >= kCduVariants) return;
  const uint8_t* entry = TagEntry(field.tag);
  if (!entry) return;
  const uint8_t* d = entry + 1;
  // Built only for its I32 and F32 readers. Its text and attrs are null, so it must not be passed
  // to a kind function.
  const FieldFormat data{field, variant, d, nullptr, nullptr, 0, 0, "", ""};
  // An entry text copies as the kind it was validated as.
  int kind = field.formatKind[variant];
  const bool entryText = kind == KindByte(CduFormatKind::EntryText);
  // Data byte 8 holds the validated kind; zero keeps the field's own kind.
  if (entryText) kind = d[8] ? d[8] : kind;
  char text[64] = {};
  // The displayed cells of the field, skipping what drop() refuses.
  auto cells = [&](auto drop) {
    int n = 0;
    const int row = field.row < kCduPlaneRows ? field.row : -1;
    // A row outside the plane reads nothing. Otherwise reading stops at the field's end, the
    // plane's edge or 24 kept characters; dropped ones do not count.
    for (int i = 0; row >= 0 && i < field.width && field.column + i < kCduPlaneColumns && n < 24; ++i) {
      const int at = row * kCduPlaneColumns + field.column + i;
      const char ch = characters[at];
      if (!drop(ch, attributes[at])) text[n++] = ch;
    }
    text[n] = '\0';
  };
  auto dropLeadingSlash = [&] {
    // The length counted from the slash includes the terminator once shifted: "/250" moves four
    // bytes and becomes "250".
    if (text[0] == '/') std::memmove(text, text + 1, std::strlen(text));
  };
  // The labels mix format kinds and entry kinds, because an entry text puts an entry kind's number
  // into kind.
  switch (kind) {
    case KindByte(CduFormatKind::None):
    case KindByte(CduFormatKind::Blank):
      return;
    case KindByte(CduEntryKind::PlaceBearingDistance):
    case KindByte(CduEntryKind::TwoValues):
    case KindByte(CduEntryKind::SignedValue): {
      char place[8] = {};
      // The place takes bytes 18 to 23, the last six of the data.
      DataText(d, 18, 6, place);
      const float course = data.F32(10), distance = data.F32(14);
      if (!Showable(course, kShownNumberLimit) || !Showable(distance, kShownNumberLimit)) return;
      std::snprintf(text, sizeof text,
                    Is(CduType::ConstraintsHigh) ? kPlaceCopyFormatType3 : kPlaceCopyFormat, place, course,
                    distance);
      break;
    }
    case KindByte(CduFormatKind::SpeedAltitude):
      if (Is(CduType::InsertCursor)) {
        // Rebuilt from the data: the speed, the altitude, or both.
        char speed[16] = {}, alt[16] = {};
        const float sp = data.F32(4);
        const int al = data.I32(0);
        // A speed below 1 keeps three decimals: 0.78 gives "0.780", and 250 gives "250". Zero or
        // less counts as no speed.
        if (sp > 0 && Showable(sp, kShownSpeedLimit))
          std::snprintf(speed, sizeof speed, sp < 1.0f ? "%.3f" : "%.0f", sp);
        if (al != kCduNoAltitude && al != kCduNoValue) std::snprintf(alt, sizeof alt, "%d", al);
        // 250 and 10000 give "250/10000"; one value alone is copied without the slash.
        if (speed[0] && alt[0])
          std::snprintf(text, sizeof text, "%s/%s", speed, alt);
        else
          std::snprintf(text, sizeof text, "%s", speed[0] ? speed : alt);
      } else {
        // Only large characters are copied. If the speed part is dropped, the slash comes first
        // and is removed below.
        cells([](char ch, uint8_t a) {
          return ch == ' ' || ch == 0 || ch == '-' || ch == 5 || !(a & kCduLarge);
        });
        dropLeadingSlash();
      }
      break;
    case KindByte(CduFormatKind::Temperature):
      // Taken from the data, because the shown text also has the apostrophe and unit that
      // Temperature adds.
      std::snprintf(text, sizeof text, kIntegerFormat, data.I32(0));
      break;
    case KindByte(CduFormatKind::SpeedAltitudePair):
      cells([](char ch, uint8_t) { return ch == ' ' || ch == 0 || ch == '-' || ch == 5; });
      dropLeadingSlash();
      break;
    case KindByte(CduFormatKind::SpeedMach):
      cells([](char ch, uint8_t) { return ch == ' ' || ch == 0 || ch == '\'' || ch == 'M'; });
      break;
    default:
      // In a field that is not an entry text the same number is a format kind, so its cells are
      // copied instead.
      if (kind == KindByte(CduEntryKind::Position) && entryText) {
        const float lat = data.F32(10), lon = data.F32(14);
        if (!Showable(lat, kShownDegreesLimit) || !Showable(lon, kShownDegreesLimit)) return;
        const char ns = lat < 0 ? 'S' : 'N', ew = lon < 0 ? 'W' : 'E';
        if (Is(CduType::ClearDeletes)) {
          // Whole minutes and hundredths, from minutes rounded to hundredths.
          const Sexagesimal a = SplitSixty(std::fabs(lat), 2), o = SplitSixty(std::fabs(lon), 2);
          // Rounded, not cast: a product such as 1233.9999 would otherwise lose a hundredth. For
          // 47.5 and -8.25 the text is "N4730.00W00815.00".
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
        cells([](char ch, uint8_t) { return ch == ' ' || ch == 0 || ch == '\''; });
      }
      break;
  }
  // Returning here also leaves copiedValue unchanged.
  if (!text[0]) return;
  ScratchpadCommand(5, text);
  copiedValue = 1;
}
