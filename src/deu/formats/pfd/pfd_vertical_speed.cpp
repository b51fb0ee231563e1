// The vertical speed indicator: a non-linear scale right of the altitude
// tape, a needle from a pivot beyond the right edge, a readout for rates of
// some size, the selected rate and the advisory bands.
#include "deu/formats/pfd/pfd_vertical_speed.h"

#include <algorithm>
#include <cmath>

#include "deu/draw/placed_shapes.h"
#include "deu/formats/pfd/pfd_format.h"
#include "deu/formats/pfd/pfd_layout.h"
#include "lib/data_words.h"

using namespace deudraw;
using namespace pfd;

namespace {

// Maps a rate in ft/min to a height on a scale that is linear only between breakpoints, and draws
// everything from that one mapping. Draw picks among three states by the rate's status: full
// indicator, bare background for SSM_NCD, or flag alone. The background must come first because it
// is filled over the whole area. ToY clamps to the scale's ends, so the needle, selected rate and
// bands share the same limits; only the readout works from the rounded rate itself.
constexpr int kSlot1 = 1;
constexpr double kX = 283, kY = 145;
constexpr double kLimit = 6000.0;

constexpr QSD_POINT kBackground[5][4] = {{{-8, -76}, {4, -76}, {16, -27}, {-8, -27}},
                                         {{-8, -27}, {16, -27}, {16, -21}, {0, -21}},
                                         {{0, -21}, {16, -21}, {16, 21}, {0, 21}},
                                         {{0, 21}, {16, 21}, {16, 27}, {-8, 27}},
                                         {{-8, 27}, {16, 27}, {4, 76}, {-8, 76}}};
constexpr QSD_POINT kFlagBox[] = {{-6, -26}, {6, -26}, {6, 26}, {-6, 26}};
constexpr ShapeItem kBackgroundShape[] = {PenItem(kPenGrey),        FillItem(kBackground[0]),
                                          FillItem(kBackground[1]), FillItem(kBackground[2]),
                                          FillItem(kBackground[3]), FillItem(kBackground[4])};
// The scale's ticks from its left edge, and the selected rate's two lines.
constexpr ShapeItem kZeroTick[] = {SegmentItem({0, 0}, {8, 0})};
constexpr ShapeItem kTick[] = {SegmentItem({0, 0}, {3, 0})};
constexpr ShapeItem kSelectedMarks[] = {PenItem(kPenMagenta), SegmentItem({0, -2}, {6, -2}),
                                        SegmentItem({0, 2}, {6, 2})};

// Breakpoints (ft/min) and the scale's value there (design units).
constexpr double kBreaks[] = {0, 500, 1000, 1500, 2000, 4000, 6000};
// Each entry is the height of one segment between neighbouring breakpoints, not a running total,
// so this array needs one entry fewer than kBreaks. The first, 13, covers 0 to 500 ft/min.
constexpr double kRises[] = {13.0, kVsRise500, kVsRise1000, kVsRise1500, kVsRise2000, kVsRise4000};

bool Valid(const CDWDOUBLE& w) { return w.ssm == SSM_NO; }

// Adds up whole segments below the rate and a linear share of the one it falls in. 250 gives 13 *
// 250 / 500 = 6.5; 750 gives 13 plus half of kVsRise500. Rates beyond 6000 count as 6000 and take
// the full sum.
double Magnitude(double rate) {
  const double r = std::min(std::fabs(rate), kLimit);
  double g = 0.0;
  for (size_t i = 0; i + 1 < std::size(kBreaks); ++i) {
    const double lo = kBreaks[i], hi = kBreaks[i + 1];
    if (r >= hi) {
      g += kRises[i];
      continue;
    }
    g += kRises[i] * (r - lo) / (hi - lo);
    break;
  }
  return g;
}

void Background() { DrawAt(kX, kY, kBackgroundShape); }

}  // namespace

double PfdVerticalSpeed::ToY(double rate) {
  // A NaN would pass through Magnitude into the drawing coordinates; here it becomes the zero
  // position.
  if (std::isnan(rate)) return 0.0;
  const double g = Magnitude(rate);
  return rate > 0 ? -g : g;
}

int PfdVerticalSpeed::Draw() {
  const CDWDOUBLE& vs = pfd.inputs.verticalSpeed;
  if (Valid(vs)) {
    Background();
    DrawScale();
    DrawNeedle();
    DrawReadout();
    if (Valid(pfd.inputs.selectedVerticalSpeed)) DrawSelected();
    DrawBands();
  } else if (vs.ssm == SSM_NCD) {
    Background();
  } else {
    DrawFlag();
  }
  return 1;
}

int PfdVerticalSpeed::DrawScale() {
  // The tick shapes carry no pen of their own, unlike the background and selected marks, so white
  // has to be set here.
  QSDpenColor(kPenWhite);
  constexpr double kMarks[] = {6000, 4000, 2000, 1500, 1000, 500, 0, -500, -1000, -1500, -2000, -4000, -6000};
  for (double m : kMarks) {
    const double y = kY + ToY(m);
    if (m == 0)
      DrawAt(kX, kY, kZeroTick);
    else
      DrawAt(kX, y, kTick);
    const double size = std::fabs(m);
    // Exact comparison works because the sizes come from the whole-number table above; both signs
    // share a label.
    const char* label = size == 1000   ? kVsLabels[0]
                        : size == 2000 ? kVsLabels[1]
                        : size == 6000 ? kVsLabels[2]
                                       : nullptr;
    if (label) pfd.text.Text(kX - kVsLabelOffset, y - 3, kSlot1, 0.0, kPenWhite, 0, label);
  }
  return 1;
}

int PfdVerticalSpeed::DrawNeedle() {
  // In the scale's pen; the pivot lies beyond the format's right edge.
  QSDpenColor(kPenWhite);
  const double f = ToY(pfd.inputs.verticalSpeed.value);
  // The right end stays fixed around y 145, the scale's zero, and only the left end moves by f, so
  // the needle tilts.
  const QSD_POINT needle[] = {{287, 144 + f}, {303, 144}, {303, 146}, {287, 146 + f}};
  QSDpolyFill(needle, 4);
  return 1;
}

double PfdVerticalSpeed::Rounded(double rate) {
  const double s = rate < 0 ? -1.0 : 1.0;
  // Dividing by the signed step makes the quotient positive, so trunc rounds both directions
  // alike: -1225 gives -1250 / -50 = 25, hence -1250, while 1224 gives 24.98, cut to 24, hence
  // 1200.
  return std::trunc((rate + 25.0 * s) / (50.0 * s)) * 50.0 * s;
}

int PfdVerticalSpeed::DrawReadout() {
  const double r = Rounded(pfd.inputs.verticalSpeed.value);
  double y;
  // Tests the rounded rate, so the decision matches the number shown. Descents are printed below
  // the scale and climbs above it, without a sign, as the position tells the direction.
  if (r < -(kVsReadoutShown - 1))
    y = 229;
  else if (r >= kVsReadoutShown)
    y = 49;
  else
    return 1;
  if (std::fabs(r) >= kVsOffScale)
    pfd.text.Text(277, y, kSlot1, 0.0, kPenWhite, 0, kVsOffScaleText);
  else
    pfd.text.Printf(277, y, kSlot1, 0.0, kPenWhite, 0, kVsReadoutFormat, std::fabs(r));
  return 1;
}

int PfdVerticalSpeed::DrawSelected() {
  const double y = kY + ToY(pfd.inputs.selectedVerticalSpeed.value);
  DrawAt(kX, y, kSelectedMarks);
  return 1;
}

int PfdVerticalSpeed::DrawBands() {
  const PFDInputs& in = pfd.inputs;
  constexpr double x = 287;
  // The red bands run from just beyond the scale's ends to their limits; as ToY clamps, a limit
  // past 6000 still leaves a stub as long as the margin.
  const double top = kY + ToY(kLimit) - kVsBandMargin;
  const double bottom = kY + ToY(-kLimit) + kVsBandMargin;
  QSDsetLineWidth(2);
  QSDpenColor(kPenRed);
  if (Valid(in.vsBandUpperRed)) Line(x, top, x, kY + ToY(in.vsBandUpperRed.value));
  if (Valid(in.vsBandLowerRed)) Line(x, kY + ToY(in.vsBandLowerRed.value), x, bottom);
  QSDsetLineWidth(1);
  QSDsetLineWidth(4);
  // Needs both ends, in either order, and being drawn after the red it covers it where they
  // overlap.
  if (Valid(in.vsBandGreenA) && Valid(in.vsBandGreenB)) {
    QSDpenColor(kPenGreen);
    Line(x, kY + ToY(in.vsBandGreenA.value), x, kY + ToY(in.vsBandGreenB.value));
  }
  // Line width is shared drawing state; leaving it at 4 would thicken lines drawn afterwards.
  QSDsetLineWidth(1);
  return 1;
}

int PfdVerticalSpeed::DrawFlag() {
  pfd.DrawFlagBox(290, 146, kFlagBox, 288, 125, 0x800, kVsFlag);
  return 1;
}
