// Format kinds of times of day and dates.
#include <cstdio>
#include <cstring>

#include "fms/cdu/cdu_markers.h"
#include "fms/cdu/field_formatter.h"
#include "fms/cdu/sexagesimal.h"

using namespace cdu;

namespace {

// Hours of sub-kinds 10 and 11 padded with a blank, not a zero.
constexpr const char* kHoursPlusMinutes = "%2d+%02d";
constexpr const char* kHoursColonMinutes = "%2d:%02d";

// What a time without value shows, by sub-kind.
const char* TimePlaceholder(int sub, bool cells) {
  // The cells argument matters for sub-kind 8 alone, where underscores mark the places to fill.
  switch (sub) {
    case 8:
      return cells ? "__:__:__" : "  :  :  ";
    case 1:
      return "--+--";
    case 6:
      return "--:--";
    case 10:
      return " -+--";
    case 11:
      return " -:--";
    case 12:
      return "--:--.--";
    default:
      return kNoValueText;
  }
}

}  // namespace

// Sub-kinds 4, 5 and 7 show decimal minutes from the rounded split, the others whole units from h,
// m and s.
void CduFieldFormatter::Time(FieldFormat& x) {
  const float value = x.F32(0);
  const int sub = x.I32(4);
  // This is stored before the early return, so a time without value still tells the entry side
  // which sub-kind it has.
  c.entrySubKind = sub;
  // Writing the limit as a negated "less than" also sends NaN to the placeholder, since a
  // comparison with NaN is false.
  if (value == kCduNoTime || !(value < kShownSecondsLimit)) {
    std::strcpy(x.text, TimePlaceholder(sub, c.Is(CduType::MaskedCells)));
    return;
  }
  const double total = value < 0 ? 0.0 : value;
  // Each step subtracts what the larger units took and truncates: 3725 s gives 1 h, 2 min and 5 s.
  int h = static_cast<int>(total / 3600.0);
  int m = static_cast<int>((total - h * 3600.0) / 60.0);
  const int s = static_cast<int>(total - h * 3600.0 - m * 60.0);
  if (sub == 13 && s >= 30) ++m;  // minutes rounded up from 30 seconds
  // Rounding up can give 60 minutes, so the carry has to come before the day wrap: sub-kind 13
  // turns 23:59:45 into 23:60, then 24:00, then 00:00.
  if (m >= 60) {
    m -= 60;
    ++h;
  }
  h %= 24;
  // Decimal minutes are rounded before the hours are split off.
  const Sexagesimal hm = SplitSixty(total / 3600.0, 1);
  // The hour comes from the rounded split, not from h. At 3599 s the minutes are 59.98, which one
  // decimal would print as 60.0 beside hour 0.
  const int hd = static_cast<int>(hm.whole % 24);
  char* text = x.text;
  switch (sub) {
    case 4:
      std::snprintf(text, 32, "%02d%04.1f%s", hd, hm.minutes, kZuluSuffix);
      break;
    case 7:
      std::snprintf(text, 32, "%02d%04.1f", hd, hm.minutes);
      break;
    case 5:
      std::snprintf(text, 32, "%02d+%03.1f", hd, hm.minutes);
      break;
    case 1:
      std::snprintf(text, 32, "%02d+%02d", h, m);
      break;
    case 2:
      // These types drop the zero hour when there are minutes to show: 5 minutes past midnight
      // gives blanks and the minutes, while midnight itself stays "0000".
      if (h == 0 && m != 0 && c.Is(CduType::NarrowLongEntries))
        std::snprintf(text, 32, "  %2d", m);
      else if (h == 0 && m != 0 && (c.Is(CduType::Narrow16) || c.Is(CduType::Narrow11)))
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
      // The Z in the plain attribute.
      std::snprintf(text, 32, "%02d%02dZ", h, m);
      const int last = static_cast<int>(std::strlen(text)) - 1;
      if (last < kCduPlaneColumns) c.FillAttributes(x.attrs + last, 2, x.colour, 1);
      break;
    }
  }
}

// Styles 0 and 1 write the text; another style leaves x.text as it was.
void CduFieldFormatter::Date(FieldFormat& x) {
  x.justify = false;
  const int day = x.I32(0), month = x.I32(4), year = x.I32(8), style = x.I32(12);
  // The no-value and blank markers are handled before the numeric format. The double modulo keeps
  // two digits for negative values too: 2024 gives 24 and -1 gives 99. A month outside 1 to 12 is
  // printed as a number instead of indexing monthTexts.
  auto two = [&](int value, char* out, bool asMonth, const char* none) {
    if (value == kCduNoValue)
      std::strcpy(out, none);
    else if (value == kCduBlank)
      std::strcpy(out, kDateBlankText);
    else if (asMonth && value >= 1 && value <= 12)
      std::strcpy(out, c.monthTexts[value]);
    else
      std::snprintf(out, 8, "%02d", ((value % 100) + 100) % 100);
  };
  char a[8], b[8], y[8];
  if (style == 0) {
    two(day, a, false, "--");
    two(month, b, true, "--");
    two(year, y, false, "--");
    std::snprintf(x.text, 32, "%s-%s-%s", a, b, y);
  } else if (style == 1) {
    two(day, a, false, "__");
    two(month, b, false, "__");
    two(year, y, false, "__");
    std::snprintf(x.text, 32, "D%s M%s Y%s", a, b, y);
  }
}
