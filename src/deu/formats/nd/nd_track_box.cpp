// The readout box at the top of the compass, the ground speed, the heading
// pointer on the ring and the altitude range arc.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "deu/draw/text_engine.h"
#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_format.h"
#include "gfx/qsd.h"

namespace {

// The outline is built on the first call and reused afterwards.
const ShapeBuilder& ReadoutFlagBox() {
  static const ShapeBuilder s =
      ShapeBuilder().Pen(kNdPenYellow).Line({{-23, -13}, {23, -13}, {23, 12}, {-23, 12}}, true);
  return s;
}

// The arc keeps one radius per compass variant; a change of distance moves only its centre.
constexpr double kAltitudeArcRadiusCentred = 129.0, kAltitudeArcRadiusExpanded = 163.0;
// Degrees run anticlockwise from the right with 90 straight up the map, so the arc covers 40
// degrees to either side of ahead.
constexpr double kAltitudeArcStart = 50.0, kAltitudeArcEnd = 130.0;
// The spacing of the points a text box is tested against (design units).
constexpr double kAltitudeArcProbe = 2.0;
constexpr double kHeadingPointerHeight = 16.0, kHeadingPointerHalfWidth = 8.0;
// The readout box, open at its top, in the centred and the expanded compass.
constexpr QSD_POINT kReadoutBoxCentred[] = {{246, 52}, {246, 85}, {308, 85}, {308, 52}};
constexpr QSD_POINT kReadoutBoxExpanded[] = {{246, 3}, {246, 38}, {308, 38}, {308, 3}};

}  // namespace

void CDEUFMT_ND::DrawFlag(const ShapeBuilder& box, double x, double y, int slot, const char* text,
                          int flags) {
  QSDdrawShape(box.Data(), x, y, 0.0, 1.0);
  DrawLabel(x, y, slot, 0.0, kNdPenYellow, flags, text);
}

void CDEUFMT_ND::DrawTrackBox() {
  const NDInputs& in = inputs;
  const bool c = in.centred != 0;
  auto y = [c](double centred, double expanded) { return c ? centred : expanded; };

  QSDpenColor(kNdPenGreen);
  if (in.trackUp && !in.trackReference.IsFW())
    DrawLabel(207, y(62, 17), 2, 0.0, kNdPenGreen, 0, kNdTrackLabel);
  else if (in.headingUp && !in.headingReference.IsFW())
    DrawLabel(207, y(62, 17), 2, 0.0, kNdPenGreen, 0, kNdHeadingLabel);

  QSDpenColor(kNdPenWhite);
  QSDpoly(c ? kReadoutBoxCentred : kReadoutBoxExpanded, 4, 0);

  // The reference in use: the track's with track up, else the heading's with heading up.
  const CDWDOUBLE* ref = in.trackUp ? &in.trackReference : in.headingUp ? &in.headingReference : nullptr;
  const char* refLabel = in.trackUp ? kNdTrackLabel : kNdHeadingLabel;
  // A failed reference swaps the number for a yellow box with the label in it. With neither track
  // up nor heading up `ref` is null and the white box stays empty.
  if (ref && ref->IsFW()) {
    QSDdrawShape(ReadoutFlagBox().Data(), c ? 276 : 277, y(67, 20), 0.0, 1.0);
    DrawLabel(c ? 260 : 261, y(60, 13), 2, 0.0, kNdPenYellow, 0, refLabel);
  } else {
    QSDpenColor(kNdPenWhite);
    // A normal value gives the number, no computed data gives the dashes, and other states show
    // nothing.
    if (ref && ref->IsNO()) {
      if (ref->value > kNdReadoutLow && ref->value < kNdReadoutHigh)
        DrawLabel(255, y(58, 11), 3, 0.0, kNdPenWhite, 0, kNdReadoutFixed);
      else
        PrintLabel(255, y(58, 11), 3, 0.0, kNdPenWhite, 0, kNdReadoutFormat, ref->value);
    } else if (ref && ref->IsNCD()) {
      DrawLabel(255, y(58, 11), 3, 0.0, kNdPenWhite, 0, kNdDashes);
    }
  }

  const char* refText = in.refSourceFlag ? kNdRefTrue : kNdRefMagnetic;
  const int boxPen = in.refSourceFlag && in.refSourceAlert ? kNdPenAmber
                     : in.refSourceFlag                    ? kNdPenWhite
                                                           : kNdPenGreen;
  // The 4 after QSD_POLYLINE counts the x, y pairs that follow, so a change to the corners must
  // keep the two in step.
  if (refChanged) {
    // The box surrounds the text the same way in both variants.
    const double shape[] = {2,  0,  QSD_PEN, 0, double(boxPen), 0, QSD_POLYLINE, 0, 4, 1, -21, -13, 21, -13,
                            21, 13, -21,     13};
    QSDdrawShape(shape, 331, y(73, 26), 0.0, 1.0);
  }
  DrawLabel(315, y(64, 17), 2, 0.0, kNdPenGreen, 0, refText);

  const bool magneticValid =
      (in.headingUp && in.magneticHeading.IsNO()) || (in.trackUp && in.magneticTrack.IsNO());
  QSDpenColor(in.refAlertFlag1 ? kNdPenAmber : magneticValid ? kNdPenGreen : kNdPenWhite);
}

void CDEUFMT_ND::DrawGroundSpeed() {
  const NDInputs& in = inputs;
  DrawLabel(0, 18, 1, 0.0, kNdPenWhite, kDeuTextBottom, kNdGroundSpeedLabel);
  if (in.groundSpeed.IsNO())
    PrintLabel(20, 16.5, 2, 0.0, kNdPenWhite, kDeuTextBottom, kNdSpeedFormat, in.groundSpeed.value);
  else
    DrawLabel(20, 16.5, 2, 0.0, kNdPenWhite, kDeuTextBottom, kNdDashes);
}

// With heading up the heading is at the top of the ring, so the pointer stays at 0. With track up
// it stands off the top by the drift angle, and without a usable drift it is left out.
void CDEUFMT_ND::DrawHeadingPointer() {
  const NDInputs& in = inputs;
  double angle = 0.0;
  if (in.headingUp)
    angle = 0.0;
  else if (in.trackUp && in.driftAngle.IsNO())
    angle = in.driftAngle.value;
  else
    return;
  // The tip lies on the ring at (0, -r) and the base 16 units outside it; turning the shape about
  // the compass centre carries it along the ring.
  const double r = in.centred ? kNdRadiusCentred : kNdRadiusExpanded;
  const double h = kHeadingPointerHeight, w = kHeadingPointerHalfWidth;
  const double shape[] = {2,  0,      QSD_PEN, 0,      kNdPenWhite, 0, QSD_POLYLINE, 0, 3, 1,
                          -w, -r - h, w,       -r - h, 0,           -r};
  QSDdrawShape(shape, centre.x, centre.y, angle, 1.0);
}

// The outputs are written only when the result is true. The centre is set so that the arc's top
// lies the given distance ahead: with d = 100 units and r = 129 the centre is 29 units below the
// compass centre and the top 100 above it.
bool CDEUFMT_ND::AltitudeArc(QSD_POINT* centreOut, double* radius) const {
  const NDInputs& in = inputs;
  const CDWDOUBLE& distance = in.altitudeArcDistance;
  // A distance equal to the range, or one that is not a number, fails this test too.
  if (in.mode != kNdModeMap || !distance.IsNO() || !(in.rangeNm.value > distance.value)) return false;
  const double d = distance.value * unitsPerNm;
  const double r = in.centred ? kAltitudeArcRadiusCentred : kAltitudeArcRadiusExpanded;
  *centreOut = {centre.x, centre.y - d + r};
  *radius = r;
  return true;
}

bool CDEUFMT_ND::CrossesAltitudeArc(double left, double top, double right, double bottom) const {
  QSD_POINT c{};
  double r = 0.0;
  if (!AltitudeArc(&c, &r)) return false;
  // Points along the arc closer together than any text is high.
  const double step = kAltitudeArcProbe / r * 180.0 / std::numbers::pi;
  // At a radius of 129 a step is about 0.89 degrees. The half step of margin brings the last point
  // within half a step of the end, and the minimum holds it at 130 degrees.
  for (double a = kAltitudeArcStart; a <= kAltitudeArcEnd + step / 2.0; a += step) {
    const double t = std::min(a, kAltitudeArcEnd) * std::numbers::pi / 180.0;
    const double x = c.x + r * std::cos(t), y = c.y - r * std::sin(t);
    if (x >= left && x <= right && y >= top && y <= bottom) return true;
  }
  return false;
}

// Takes centre and radius from AltitudeArc as CrossesAltitudeArc does, so the arc drawn is the one
// text boxes are tested against.
void CDEUFMT_ND::DrawAltitudeRangeArc() {
  QSD_POINT at{};
  double r = 0.0;
  if (!AltitudeArc(&at, &r)) return;
  QSDpenColor(kNdPenGreen);
  const QSD_POINT radii{r, r};
  QSDarc(&at, &radii, kAltitudeArcStart, kAltitudeArcEnd);
}
