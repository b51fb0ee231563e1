// The heading scale: the top of a large compass card whose centre lies below
// the display, with the index, track line, selected heading and the heading
// reference.
#include <algorithm>
#include <cmath>

#include "deu/draw/numeric_utilities.h"
#include "deu/draw/placed_shapes.h"
#include "deu/formats/pfd/pfd_format.h"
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

int CDEUFMT_PFD::DrawHeadingScale() {
  const CDWDOUBLE& heading = inputs.heading;
  if (Valid(heading)) {
    DrawHeadingCard(heading.value);
    DrawHeadingReference();
    DrawTrack();
    DrawSelectedHeading();
    QSDpenColor(kPenWhite);
    OutlineAt(kCx, kCy - kEdge, kIndex);
  } else if (heading.ssm == SSM_NCD) {
    DrawHeadingCard(heading.value);
    DrawHeadingReference();
  } else {
    DrawHeadingFlag();
  }
  return 1;
}

int CDEUFMT_PFD::HeadingMark(double h, int i, double* cardAngle) {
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

int CDEUFMT_PFD::DrawHeadingCard(double h) {
  QSDpenColor(kPenGrey);
  const QSD_POINT centre{kCx, kCy}, radii{kEdge, kEdge};
  QSDfilledEllipse(&centre, &radii);
  if (!std::isfinite(h)) return 1;
  const bool labels = Valid(inputs.heading);
  for (int i = -60; i < 60; ++i) {
    double a = 0.0;
    const int m = HeadingMark(h, i, &a);
    if (m % 10 == 0) {
      QSDpenColor(kPenWhite);
      RadialLine(kInner10, kEdge, a);
      if (!labels) continue;
      const bool large = m % 30 == 0;
      const QSD_POINT anchor = Turned(0, -(kLabel + (large ? 0.0 : 1.0)), a);
      text.Printf(anchor.x, anchor.y, large ? kSlot2 : kSlot1, a, kPenWhite, kCentred, kHeadingLabelFormat,
                  m / 10);
    } else if (m % 5 == 0) {
      QSDpenColor(kPenWhite);
      RadialLine(kInner5, kEdge, a);
    }
  }
  return 1;
}

int CDEUFMT_PFD::DrawHeadingReference() {
  const PFDInputs& in = inputs;
  const bool trueRef = in.headingTrue != 0, caution = trueRef && in.headingTrueCaution;
  const int pen = caution ? kPenYellow : kPenGreen;
  text.Text(161, 293.5, kSlot1, 0.0, pen, kCentred, trueRef ? kHeadingTrue : kHeadingMagnetic);
  QSDpenColor(caution ? kPenYellow : trueRef ? kPenWhite : kPenGreen);
  if (headingRefChanged) OutlineAt(161, 293, kReferenceBox);
  return 1;
}

int CDEUFMT_PFD::DrawTrack() {
  if (!Valid(inputs.track)) return 1;
  // The shorter way round: a track just past north from a heading just
  // before it stands beside the index, not a turn away.
  const double a = DEUangleDiff(inputs.heading.value, inputs.track.value) * kExpansion;
  QSDpenColor(kPenWhite);
  const QSD_POINT top = Turned(0, -kEdge, a), bottom = Turned(0, 71.91, a);
  Line(top.x, top.y, bottom.x, bottom.y);
  const QSD_POINT left = Turned(-2, -77.09, a), right = Turned(2, -77.09, a);
  Line(left.x, left.y, right.x, right.y);
  return 1;
}

int CDEUFMT_PFD::DrawSelectedHeading() {
  const CDWDOUBLE& selected = inputs.selectedHeading;
  if (!Valid(selected)) return 1;
  double d = inputs.heading.value - selected.value;
  if (std::fabs(d) > 180.0) d += selected.value >= 180.0 ? 360.0 : -360.0;
  const double a = std::clamp(d * kExpansion, -kMarkerLimit, kMarkerLimit);
  QSD_POINT marker[std::size(kMarker)];
  for (size_t i = 0; i < std::size(kMarker); ++i) marker[i] = Turned(kMarker[i].x, kMarker[i].y, a);
  QSDpenColor(kPenMagenta);
  QSDpoly(marker, static_cast<int>(std::size(marker)), 1);
  // Whole degrees, 360 read as 000.
  double shown = std::fmod(std::round(selected.value), 360.0);
  if (shown < 0) shown += 360.0;
  text.Printf(93, 289, kSlot2, 0.0, kPenMagenta, 0, kSelectedHeadingFormat, shown);
  text.Text(115, 291, kSlot1, 0.0, kPenMagenta, 0, kSelectedHeadingLabel);
  return 1;
}

int CDEUFMT_PFD::DrawHeadingFlag() {
  DrawFlagBox(135, 291, kFlagBox, 126, 287, 0, kHeadingFlag);
  return 1;
}
