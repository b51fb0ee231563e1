// Format kinds of positions: latitude, longitude and the two together, with
// the position texts of every format code.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fms/cdu/cdu_markers.h"
#include "fms/cdu/field_formatter.h"
#include "fms/cdu/sexagesimal.h"

using namespace cdu;

namespace {

// One position format: where the hemisphere letter goes and how many
// decimals its minutes show.
struct PositionFormat {
  // Takes two doubles and a char, in the order letterLast selects.
  const char* format;
  // Must agree with the format string, since the variable arguments are not converted to fit it.
  bool letterLast;
  // Must equal the minutes' precision in the format. Otherwise printing rounds a second time:
  // 59.96 minutes kept to hundredths would print as 60.0 with one decimal.
  int decimals;
};

// Degrees and minutes of a position with its hemisphere letter first or last.
void PrintPosition(char* text, const PositionFormat& f, char letter, float value) {
  // The sign is dropped here; the hemisphere letter alone carries it.
  const Sexagesimal dm = SplitSixty(std::fabs(value), f.decimals);
  // The formats print degrees with %f, so the whole number has to be passed as a double.
  const double degrees = static_cast<double>(dm.whole);
  // Either branch writes up to 24 bytes, so the caller's buffer must hold that many.
  if (f.letterLast)
    std::snprintf(text, 24, f.format, degrees, dm.minutes, letter);
  else
    std::snprintf(text, 24, f.format, letter, degrees, dm.minutes);
}

// For 47.5 north, code 2 gives "N4730.0", code 13 "N4730" and the default "N47'30.0". Codes not
// listed, 7 and 8 among them, take the default.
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

// Degrees take three places here. The codes do not mirror LatitudeFormat throughout: code 4 puts
// the letter first here but last there.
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
      // Degrees are padded with blanks, not zeros: 8.25 west gives "  8'15.00|W".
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

// Each text is as long as a value printed with the same code, so the layout holds when the value
// is missing: code 13 has five characters either way. The remaining codes show nothing.
const char* NoLatitudeText(int code) {
  switch (code) {
    case 10:
      return "N  -- --.-";
    case 11:
      return "__'__.__|~";
    case 12:
      return "N  -- --.--";
    case 13:
      return "N----";
    case 14:
      return "N -- --.--";
    default:
      return "";
  }
}

const char* NoLongitudeText(int code) {
  switch (code) {
    case 10:
      return "W --- --.-";
    case 11:
      return "___'__.__|~";
    case 12:
      return "W --- --.--";
    case 13:
      return "W-----";
    case 14:
      return "W--- --.--";
    default:
      return "";
  }
}

// Position codes joining their two parts with '/', with nothing, or else a blank.
bool JoinedBySlash(int code) { return code == 2 || code == 3 || code == 4 || code == 6; }
bool JoinedDirectly(int code) { return code == 7 || code == 9; }
// Code 8: the tenths digit takes the place of the point, in small characters.
constexpr int kTenthsInPlaceOfPoint = 8;

}  // namespace

// text needs at least 24 bytes. Zero counts as north.
void SMcdu::FormatLatitude(int code, float value, char* text) {
  if (value == kCduNoValue || !Showable(value, kShownDegreesLimit)) {
    std::strcpy(text, NoLatitudeText(code));
    // Matches the text just written: 1 goes with the N, and 0 with code 11, which shows no letter.
    // A shown value leaves hemisphere alone.
    hemisphere[0] = code == 11 ? 0 : 1;
    return;
  }
  PrintPosition(text, LatitudeFormat(code), value >= 0 ? 'N' : 'S', value);
}

void SMcdu::FormatLongitude(int code, float value, char* text) {
  if (value == kCduNoValue || !Showable(value, kShownDegreesLimit)) {
    std::strcpy(text, NoLongitudeText(code));
    // A missing longitude defaults to west, hence -1, in line with the W in the texts.
    hemisphere[1] = code == 11 ? 0 : -1;
    return;
  }
  PrintPosition(text, LongitudeFormat(code), value >= 0 ? 'E' : 'W', value);
}

void CduFieldFormatter::Latitude(FieldFormat& x) {
  c.FormatLatitude(x.d[8], x.F32(0), x.text);
  // The code is kept only for the field with the open entry, which FormatTagField settles before
  // formatting.
  if (c.activeField == &x.f) c.latitudeDigits = x.d[8];
}

void CduFieldFormatter::Longitude(FieldFormat& x) {
  c.FormatLongitude(x.d[8], x.F32(4), x.text);
  if (c.activeField == &x.f) c.longitudeDigits = x.d[8];
}

// The data holds latitude at byte 0, longitude at byte 4 and the shared code at byte 8, the same
// places Latitude and Longitude read.
void CduFieldFormatter::Position(FieldFormat& x) {
  const int code = x.d[8];
  char lat[32], lon[32];
  c.FormatLatitude(code, x.F32(0), lat);
  c.FormatLongitude(code, x.F32(4), lon);
  if (code == kTenthsInPlaceOfPoint) {
    for (char* part : {lat, lon}) {
      char* dot = std::strchr(part, '.');
      // "N47'30.5" becomes "N47'305"; the move takes the terminator along. This happens before
      // joining, so each part loses its own point. A missing value has an empty text here and no
      // point to find.
      if (dot && dot[1]) std::memmove(dot, dot + 1, std::strlen(dot));
    }
  }
  const char* join = JoinedBySlash(code) ? "/" : JoinedDirectly(code) ? "" : " ";
  std::snprintf(x.text, FieldFormat::kTextSize, "%s%s%s", lat, join, lon);
  if (code == kTenthsInPlaceOfPoint) {
    // The latitude comes first in the joined text, so its last index is valid there too: 6 for
    // "N47'305". An empty part gives -1, which the loop skips.
    const int latTenth = static_cast<int>(std::strlen(lat)) - 1;
    const int lonTenth = static_cast<int>(std::strlen(x.text)) - 1;
    // Only the size bit is cleared; colour and highlight stay.
    for (int at : {latTenth, lonTenth})
      if (at >= 0 && at < kCduPlaneColumns) x.attrs[at] &= static_cast<uint8_t>(~kCduLarge);
  }
}
