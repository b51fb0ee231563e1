// The heading scale: the top of a large compass card whose centre lies below
// the display, with the index, track line, selected heading and the heading
// reference.
#include <algorithm>
#include <cmath>

#include "deu/draw/numeric_utilities.h"
#include "deu/draw/placed_shapes.h"
#include "deu/formats/pfd/pfd_format.h"
#include "deu/formats/pfd/pfd_heading.h"
#include "deu/formats/pfd/pfd_layout.h"
#include "lib/data_words.h"
#include "lib/physical_constants.h"

using namespace deudraw;
using namespace pfd;

namespace {

constexpr int kSlot1 = 1, kSlot2 = 2;
constexpr int kCentred = 0xa;
constexpr double kCx = 130.0, kCy = 360.93;
constexpr double kEdge = 103.09, kInner10 = 98.39, kInner5 = 100.79, kLabel = 91.09;
// Card degrees per degree of heading, and the marker's reach either side.
constexpr double kExpansion = 1.56, kMarkerLimit = 54.0;

constexpr QSD_POINT kIndex[] = {{0, 0}, {-4.9, -9.2}, {4.9, -9.2}};
constexpr ShapeItem kIndexShape[] = {PenItem(kPenWhite), OutlineItem(kIndex)};
constexpr QSD_POINT kMarker[] = {{-5.5, -108.09}, {-2, -108.09},  {0, -103.09},   {2, -108.09},
                                 {5.5, -108.09},  {5.5, -103.09}, {-5.5, -103.09}};
constexpr QSD_POINT kReferenceBox[] = {{-10, -5.5}, {10, -5.5}, {10, 5.5}, {-10, 5.5}};
constexpr QSD_POINT kFlagBox[] = {{-13, -7}, {13, -7}, {13, 7}, {-13, 7}};

bool Valid(const CDWDOUBLE& w) { return w.ssm == SSM_NO; }

// A point of the card turned by a (degrees, counter-clockwise on the screen)
// about the card's centre.
QSD_POINT Turned(double x, double y, double a) {
  const double r = a * kPi / 180.0, c = std::cos(r), s = std::sin(r);
  return {kCx + x * c + y * s, kCy - x * s + y * c};
}

void RadialLine(double inner, double outer, double a) {
  const QSD_POINT p0 = Turned(0, -outer, a), p1 = Turned(0, -inner, a);
  Line(p0.x, p0.y, p1.x, p1.y);
}

}  // namespace

int PfdHeadingScale::Draw() {
  const CDWDOUBLE& heading = pfd.inputs.heading;
  if (Valid(heading)) {
    DrawHeadingCard(heading.value);
    DrawHeadingReference();
    DrawTrack();
    DrawSelectedHeading();
    DrawAt(kCx, kCy - kEdge, kIndexShape);
  } else if (heading.ssm == SSM_NCD) {
    DrawHeadingCard(heading.value);
    DrawHeadingReference();
  } else {
    DrawHeadingFlag();
  }
  return 1;
}

int PfdHeadingScale::HeadingMark(double h, int i, double* cardAngle) {
  // Counted from the heading within one turn: a heading below 0 would count
  // its marks the wrong way round.
  h = std::fmod(h, 360.0);
  if (h < 0) h += 360.0;
  const double within = std::fmod(h, 5.0);
  int m = static_cast<int>(std::trunc(std::fabs(h) - within)) + i;
  while (m >= 360) m -= 360;
  while (m < 0) m += 360;
  *cardAngle = (within - i) * kExpansion;
  return m;
}

int PfdHeadingScale::DrawHeadingCard(double h) {
  QSDpenColor(kPenGrey);
  const QSD_POINT centre{kCx, kCy}, radii{kEdge, kEdge};
  QSDfilledEllipse(&centre, &radii);
  if (!std::isfinite(h)) return 1;
  const bool labels = Valid(pfd.inputs.heading);
  for (int i = -60; i < 60; ++i) {
    double a = 0.0;
    const int m = HeadingMark(h, i, &a);
    if (m % 10 == 0) {
      QSDpenColor(kPenWhite);
      RadialLine(kInner10, kEdge, a);
      if (!labels) continue;
      const bool large = m % 30 == 0;
      const QSD_POINT anchor = Turned(0, -(kLabel + (large ? 0.0 : 1.0)), a);
      pfd.text.Printf(anchor.x, anchor.y, large ? kSlot2 : kSlot1, a, kPenWhite, kCentred,
                      kHeadingLabelFormat, m / 10);
    } else if (m % 5 == 0) {
      QSDpenColor(kPenWhite);
      RadialLine(kInner5, kEdge, a);
    }
  }
  return 1;
}

int PfdHeadingScale::DrawHeadingReference() {
  const PFDInputs& in = pfd.inputs;
  const bool trueRef = in.headingTrue != 0, caution = trueRef && in.headingTrueCaution;
  const int pen = caution ? kPenYellow : kPenGreen;
  pfd.text.Text(161, 293.5, kSlot1, 0.0, pen, kCentred, trueRef ? kHeadingTrue : kHeadingMagnetic);
  QSDpenColor(caution ? kPenYellow : trueRef ? kPenWhite : kPenGreen);
  if (pfd.headingRefChanged) OutlineAt(161, 293, kReferenceBox);
  return 1;
}

int PfdHeadingScale::DrawTrack() {
  if (!Valid(pfd.inputs.track)) return 1;
  // The shorter way round: a track just past north from a heading just
  // before it stands beside the index, not a turn away.
  const double a = DEUangleDiff(pfd.inputs.heading.value, pfd.inputs.track.value) * kExpansion;
  QSDpenColor(kPenWhite);
  const QSD_POINT top = Turned(0, -kEdge, a), bottom = Turned(0, 71.91, a);
  Line(top.x, top.y, bottom.x, bottom.y);
  const QSD_POINT left = Turned(-2, -77.09, a), right = Turned(2, -77.09, a);
  Line(left.x, left.y, right.x, right.y);
  return 1;
}

int PfdHeadingScale::DrawSelectedHeading() {
  const CDWDOUBLE& selected = pfd.inputs.selectedHeading;
  if (!Valid(selected)) return 1;
  double d = pfd.inputs.heading.value - selected.value;
  if (std::fabs(d) > 180.0) d += selected.value >= 180.0 ? 360.0 : -360.0;
  const double a = std::clamp(d * kExpansion, -kMarkerLimit, kMarkerLimit);
  QSD_POINT marker[std::size(kMarker)];
  for (size_t i = 0; i < std::size(kMarker); ++i) marker[i] = Turned(kMarker[i].x, kMarker[i].y, a);
  QSDpenColor(kPenMagenta);
  QSDpoly(marker, static_cast<int>(std::size(marker)), 1);
  // Whole degrees, 360 read as 000.
  double shown = std::fmod(std::round(selected.value), 360.0);
  if (shown < 0) shown += 360.0;
  pfd.text.Printf(93, 289, kSlot2, 0.0, kPenMagenta, 0, kSelectedHeadingFormat, shown);
  pfd.text.Text(115, 291, kSlot1, 0.0, kPenMagenta, 0, kSelectedHeadingLabel);
  return 1;
}

int PfdHeadingScale::DrawHeadingFlag() {
  pfd.DrawFlagBox(135, 291, kFlagBox, 126, 287, 0, kHeadingFlag);
  return 1;
}
