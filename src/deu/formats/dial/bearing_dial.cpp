/*
 * Draws a ring with fixed marks and then, as far as the heading's status allows, a compass rose,
 * two distance readouts and two pointers. ChooseBearingPointer and FormatDme decide what to show
 * without drawing; DrawPointer and DrawDme put their results on the view. The shapes are built
 * once and shared by every dial, so a pointer's colour and turn are supplied at each draw. Text
 * scale and origin are graphics-layer state, set at the start and reset at the end.
 */
#include "deu/formats/dial/bearing_dial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "deu/draw/shape_builder.h"
#include "deu/formats/dial/dial_common.h"
#include "deu/formats/dial/dial_constants.h"
#include "gfx/qsd.h"

using namespace dial;

namespace {

constexpr double kTextSize = 0.06;
constexpr double kParked = 90.0;
constexpr QSD_POINT kSource1Origin{-54, 42}, kSource2Origin{34, 42};
constexpr QSD_POINT kDme1Origin{-54, -60}, kDme1LabelOrigin{-54, -50};
constexpr QSD_POINT kDme2Origin{34, -60}, kDme2LabelOrigin{34, -50};

// The pointers name no pen, unlike the marks, because DrawPointer sets the source's colour just
// before drawing them. Unturned, both point to the top, which is negative y.
struct Shapes {
  ShapeBuilder marks, pointer1, pointer2;
  Shapes() {
    marks.Pen(kPenWhite)
        .Line({{-55, 0}, {-52, 0}})
        .Line({{-39, -39}, {-37, -37}})
        .Line({{37, -37}, {39, -39}})
        .Line({{52, 0}, {55, 0}})
        .Fill({{-2, -55}, {2, -55}, {0, -52}});
    // Dashes 4 long with gaps of 2, the gap across the centre 4.
    for (double y = 48; y > 0; y -= 6) pointer1.Line({{0, y}, {0, y - 4}});
    for (double y = -2; y > -44; y -= 6) pointer1.Line({{0, y}, {0, y - 4}});
    pointer1.Fill({{-4, -44}, {0, -48}, {4, -44}});
    pointer2.Line({{0, 48}, {0, 38}})
        .Line({{-2, 38}, {-2, -44}, {2, -44}, {2, 38}, {-2, 38}})
        .Line({{-4, -44}, {0, -48}, {4, -44}, {-4, -44}});
  }
};

const Shapes& DialShapes() {
  static const Shapes shapes;
  return shapes;
}

// Stricter than Usable: infinity is refused too, since a direction has no scale end to be pinned
// at.
bool Finite(int16_t status, double value) { return Valid(status) && std::isfinite(value); }

void DrawDme(QSD_POINT c, double nm, int16_t status, QSD_POINT origin, QSD_POINT labelOrigin,
             const char* label) {
  char text[16];
  // Status 3 with a number shows the distance; status 1, or status 3 with NaN, shows dashes;
  // otherwise the label is left out as well.
  if (Usable(status, nm))
    FormatDme(nm, text);
  else if (status == 1 || Valid(status))
    std::snprintf(text, sizeof text, "%s", kDmeNoData);
  else
    return;
  QSDpenColor(kPenWhite);
  TextAt(c, origin, kTextSize, text);
  TextAt(c, labelOrigin, kTextSize, label);
}

void DrawPointer(const BearingDialInputs& in, int pointer) {
  const BearingPointer p = ChooseBearingPointer(in, pointer);
  QSDpenColor(p.pen);
  TextAt(in.centre, pointer == 1 ? kSource1Origin : kSource2Origin, kTextSize, p.label);
  if (p.drawn)
    QSDdrawShape((pointer == 1 ? DialShapes().pointer1 : DialShapes().pointer2).Data(), in.centre.x,
                 in.centre.y, p.rotation, 1.0);
}

}  // namespace

BearingPointer ChooseBearingPointer(const BearingDialInputs& in, int pointer) {
  const bool first = pointer == 1;
  const bool adf = first ? in.bearing1IsAdf : in.bearing2IsAdf;
  const bool vor = first ? in.bearing1IsVor : in.bearing2IsVor;
  BearingPointer p;
  double bearing;
  int16_t status;
  // ADF wins when both source flags are set.
  if (adf) {
    p.pen = kPenCyan;
    p.label = first ? kAdf1Label : kAdf2Label;
    bearing = first ? in.adfBearing1 : in.adfBearing2;
    status = first ? in.adfBearing1Status : in.adfBearing2Status;
  } else if (vor) {
    p.pen = kPenGreen;
    p.label = first ? kVor1Label : kVor2Label;
    bearing = first ? in.vorBearing1 : in.vorBearing2;
    status = first ? in.vorBearing1Status : in.vorBearing2Status;
  } else {
    p.pen = kPenWhite;
    p.label = kPointerOffLabel;
    return p;
  }
  // Set before the bearing is checked, so a selected source without one still shows a parked
  // pointer. Heading 90 and bearing 120 give -30, that is 30 degrees clockwise from the top.
  p.drawn = true;
  // An infinite bearing has no direction: parked like an invalid one.
  p.rotation = Finite(status, bearing) && std::isfinite(in.heading) ? in.heading - bearing : kParked;
  return p;
}

void FormatDme(double nm, char (&out)[16]) {
  // NaN is replaced first because std::clamp would hand it back. 12.34 gives "12.3", 250.4 gives
  // "250" and 20000 gives "9999".
  const double d = std::isnan(nm) ? 0.0 : std::clamp(nm, 0.0, kDmeMax);
  std::snprintf(out, sizeof out, d < kDmeThreshold ? kDmeShortFormat : kDmeLongFormat, d);
}

int DrawBearingDial(const BearingDialInputs& in) {
  SetTextCell(kBearingReferenceSize, kCellWidth, kCellHeight);
  QSDpenColor(kPenWhite);
  const QSD_POINT radii{52, 52};
  QSDcircle(&in.centre, &radii);
  ShapeAt(DialShapes().marks, in.centre);
  QSDsetTextMode(1);
  const QSD_ROSE rose{kRoseStyle, in.centre.x, in.centre.y, 52.0, 360, kPenWhite, 8.0, 4.0, kTextSize};
  // Status 1 leaves a rose at 0 without readouts or pointers; a failed or non-finite heading
  // leaves only the ring and marks.
  if (in.headingStatus == 1) {
    QSDsetTextMode(0);
    QSDcompassRose(&rose, 0.0);
  } else if (Finite(in.headingStatus, in.heading)) {
    QSDcompassRose(&rose, in.heading);
    DrawDme(in.centre, in.dme1, in.dme1Status, kDme1Origin, kDme1LabelOrigin, kDme1Label);
    DrawDme(in.centre, in.dme2, in.dme2Status, kDme2Origin, kDme2LabelOrigin, kDme2Label);
    DrawPointer(in, 1);
    DrawPointer(in, 2);
  }
  QSDsetTextMode(1);
  ResetText();
  return 1;
}
