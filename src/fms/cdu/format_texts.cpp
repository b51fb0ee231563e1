// Format kinds of texts: static text, text, place/bearing/distance, texts
// with an attribute code, course/distance and two texts.
#include <cstdio>
#include <cstring>

#include "fms/cdu/cdu_markers.h"
#include "fms/cdu/cdu_texts.h"
#include "fms/cdu/field_formatter.h"

using namespace cdu;

namespace {

// Boxes are drawn after the small letters are lowered, so the glyph stays.
void DrawBoxes(char* text, int width) {
  // The loop ends at the width or the terminator, whichever comes first.
  for (int i = 0; i < width && text[i]; ++i)
    if (text[i] == kBoxText) text[i] = kBoxGlyph;
}

}  // namespace

// The precision limits how much of staticText is read, so it need not be terminated within the
// field's width. The buffer size cuts the result at 25 characters.
void CduFieldFormatter::StaticText(FieldFormat& x) {
  std::snprintf(x.text, 26, "%.*s", x.width, x.staticText);
  SMcdu::LowerToSmallFont(x.text, x.attrs, x.width);
  DrawBoxes(x.text, x.width);
}

// While a slash entry is on for this field, the toggle's character is shown and the record is not
// read.
void CduFieldFormatter::Text(FieldFormat& x) {
  if (c.SlashEntryOn(x.f)) {
    x.text[0] = c.SlashCharacter();
    x.text[1] = '\0';
    return;
  }
  DataText(x.d, 0, x.width, x.text);
  SMcdu::LowerToSmallFont(x.text, x.attrs, x.width);
  DrawBoxes(x.text, x.width);
}

// Types without coded texts treat the record as plain text and go through CodedText. The others
// take the code from d[9], two floats from 10 and 14 and the place from 18.
void CduFieldFormatter::PlaceBearingDistance(FieldFormat& x) {
  if (!c.Traits().codedTexts) {
    CodedText(x);
    return;
  }
  char place[8];
  DataText(x.d, 18, 6, place);
  const float course = x.F32(10), distance = x.F32(14);
  // A missing number leaves its part empty while the separators stay: place ABC gives "ABC 045/12"
  // with both values and "ABC /" with neither.
  char courseText[8] = "", distanceText[12] = "";
  if (course != kCduNoValue && Showable(course, kShownNumberLimit))
    std::snprintf(courseText, sizeof courseText, "%03d", static_cast<int>(course));
  if (distance != kCduNoValue && Showable(distance, kShownNumberLimit))
    std::snprintf(distanceText, sizeof distanceText, "%d", static_cast<int>(distance));
  char whole[FieldFormat::kTextSize];
  std::snprintf(whole, sizeof whole, "%s %s/%s", place, courseText, distanceText);
  Append(x, whole, x.d[9]);
  SMcdu::LowerToSmallFont(x.text, x.attrs, x.width);
}

void CduFieldFormatter::CodedText(FieldFormat& x) {
  char text[FieldFormat::kTextSize];
  DataText(x.d, 0, x.width, text);
  // Byte 9 is used as an attribute code just for the types with coded texts; for the rest the text
  // is copied without one.
  if (c.Traits().codedTexts)
    Append(x, text, x.d[9]);
  else
    std::strcpy(x.text, text);
  SMcdu::LowerToSmallFont(x.text, x.attrs, x.width);
}

// The slash takes the distance's code, so it changes attribute together with the number behind it.
void CduFieldFormatter::CourseDistance(FieldFormat& x) {
  const int course = x.I32(0);
  const float distance = x.F32(4);
  char courseText[16], distanceText[16];
  if (course == kCduNoValue || x.d[8] == 0)
    std::strcpy(courseText, kNoValueText);
  else
    std::snprintf(courseText, sizeof courseText, c.Traits().narrowScratchpad ? kCourseFormat : "%03d",
                  course);
  if (distance == kCduNoValue || x.d[9] == 0 || !Showable(distance, kShownNumberLimit))
    std::strcpy(distanceText, kNoValueText);
  else if (c.Traits().partBySide && distance < kLargeDistance)
    std::snprintf(distanceText, sizeof distanceText, kShortDistanceFormat, distance);
  else
    std::snprintf(distanceText, sizeof distanceText, "%d", static_cast<int>(distance));
  Append(x, courseText, x.d[8]);
  Append(x, "/", x.d[9]);
  Append(x, distanceText, x.d[9]);
}

// The texts sit at 0 and 10, with their states in bytes 20 and 21. A zero state hides a text even
// if it has characters.
void CduFieldFormatter::TwoTexts(FieldFormat& x) {
  char first[12], second[12], part[FieldFormat::kTextSize];
  DataText(x.d, 0, 9, first);
  DataText(x.d, 10, 9, second);
  if (!first[0] || x.d[20] == 0)
    std::strcpy(part, "-/");
  else
    std::snprintf(part, sizeof part, "%s/", first);
  Append(x, part, x.d[20]);
  Append(x, (!second[0] || x.d[21] == 0) ? kNoValueText : second, x.d[21]);
  // Alignment works on the assembled line, so both parts must be appended before it.
  SMcdu::AlignOnSlash(x.text, x.mask, x.width);
}
