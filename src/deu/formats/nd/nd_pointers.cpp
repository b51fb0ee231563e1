// Symbols turning about the compass centre: the selected-heading marker and
// line, the VOR's TO/FROM indication, the own-aircraft symbols, the two
// bearing pointers, and the wind readout and arrow.
#include <cstring>
#include <string>

#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_format.h"
#include "deu/formats/nd/nd_labels.h"
#include "deu/formats/nd/nd_symbol_constants.h"
#include "gfx/qsd.h"

namespace {

// Dashes and gaps of the selected-heading line, device pixels.
constexpr double kHeadingLineDash = 4.0, kHeadingLineGap = 16.0;
constexpr QSD_POINT kToFromText{392, 478};
constexpr QSD_POINT kWindText{1, 22}, kWindArrow{31, 69};

// Copies up to the first zero byte or all N characters, so a label that fills its array without a
// terminator is read no further than the array's end.
template <size_t N>
std::string Field(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

// Both sizes are built once, on the first call. Up is negative y: the marker's base lies on the
// compass circle at -r and its top 10 units outside, so turning it about the compass centre slides
// it round the rim.
const ShapeBuilder& HeadingMarker(bool centred) {
  const auto make = [](double r) {
    return ShapeBuilder()
        .Pen(kNdPenMagenta)
        .Line({{-11, -r - 10}, {-4, -r - 10}, {0, -r}, {4, -r - 10}, {11, -r - 10}, {11, -r}, {-11, -r}},
              true);
  };
  static const ShapeBuilder shapes[2] = {make(kNdRadiusExpanded), make(kNdRadiusCentred)};
  return shapes[centred ? 1 : 0];
}

// The result refers to one static shape that each call refills, so it must be drawn before the
// next call. The four bodies hold no pen, hence the pen goes in ahead of the body. Index 0 is
// pointer 1. Both pointers reach the same tip: 386 + 13 = 399 expanded, 197 + 13 = 210 centred.
const ShapeBuilder& BearingPointer(int pointer, bool centred, int pen) {
  // Pointer 1: a single line with an arrow head and a tail mark.
  const auto one = [](double bar, double tip, double shaftEnd, double tailFrom, double tailTo, double mark) {
    return ShapeBuilder()
        .Line({{-10, bar}, {10, bar}})
        .Line({{0, tip}, {0, shaftEnd}})
        .Line({{-5, tip + 4}, {0, tip}, {5, tip + 4}})
        .Line({{0, tailFrom}, {0, tailTo}})
        .Line({{-10, mark + 4}, {0, mark}, {10, mark + 4}});
  };
  // Pointer 2: a double line, drawn as an outline.
  const auto two = [](double r, double bar) {
    return ShapeBuilder()
        .Line({{0, -r},
               {0, -r - 13},
               {5, -r - 8},
               {5, bar},
               {13, bar},
               {13, bar + 7},
               {-13, bar + 7},
               {-13, bar},
               {-5, bar},
               {-5, -r - 8},
               {0, -r - 13}})
        .Line({{0, r},
               {0, r + 7},
               {-10, r + 14},
               {-10, r + 4},
               {-5, r},
               {-5, -bar},
               {0, -bar - 3},
               {5, -bar},
               {5, r},
               {10, r + 4},
               {10, r + 14},
               {0, r + 7}});
  };
  static const ShapeBuilder bodies[2][2] = {
      {one(-363, -399, -361, 357, 396, 389), one(-174, -210, -172, 168, 207, 200)},
      {two(386, -363), two(197, -174)}};
  static ShapeBuilder drawn;
  drawn.Clear().Pen(pen).Append(bodies[pointer][centred ? 1 : 0]);
  return drawn;
}

}  // namespace

// False when neither reference is selected. ReferenceHeading reads a value without looking at its
// status, so its callers here ask this first.
bool CDEUFMT_ND::ReferenceUsable() const {
  const NDInputs& in = inputs;
  return (in.headingUp && in.headingReference.IsNO()) || (in.trackUp && in.trackReference.IsNO());
}

double CDEUFMT_ND::ReferenceHeading() const {
  return inputs.headingUp ? inputs.headingReference.value : inputs.trackReference.value;
}

void CDEUFMT_ND::DrawSelectedHeading() {
  const NDInputs& in = inputs;
  if (!ReferenceUsable() || in.selectedHeadingStatus != SSM_NO) return;
  // The angle is not wrapped: reference 10 with selection 350 gives -340, the same direction as
  // 20, which stands left of the top.
  const double angle = ReferenceHeading() - in.selectedHeading;
  QSDdrawShape(HeadingMarker(in.centred).Data(), centre.x, centre.y, angle, 1.0);
  if (!in.headingLineVisible) return;
  const double r = in.centred ? kNdRadiusCentred : kNdRadiusExpanded;
  // Both ends are turned while still relative to the compass and the centre is added afterwards;
  // adding it first would swing the line about the screen's origin.
  QSD_POINT from{0, 0}, to{0, -r};
  QSDrotatePoint(&from, angle);
  QSDrotatePoint(&to, angle);
  const QSD_RECT line{from.x + centre.x, from.y + centre.y, to.x + centre.x, to.y + centre.y};
  QSDpenColor(kNdPenMagenta);
  QSDdashedLine(&line, kHeadingLineDash, kHeadingLineGap);
}

// The text shows in both layouts, the triangle in the centred one alone. navDeviation serves here
// as a validity gate: its value is not read.
void CDEUFMT_ND::DrawToFromIndicator() {
  const NDInputs& in = inputs;
  if (!ReferenceUsable() || !in.selectedCourse.IsNO() || !in.navDeviation.IsNO()) return;
  if (in.centred) {
    static const ShapeBuilder to =
        ShapeBuilder().Pen(kNdPenWhite).Line({{0, -56}, {16, -39}, {-16, -39}}, true);
    static const ShapeBuilder from =
        ShapeBuilder().Pen(kNdPenWhite).Line({{0, 56}, {-16, 39}, {16, 39}}, true);
    // The tip of the TO triangle is at -56 and that of the FROM triangle at +56, so once turned to
    // the selected course they point along it and against it.
    QSDdrawShape((in.vorTo ? to : from).Data(), centre.x, centre.y,
                 ReferenceHeading() - in.selectedCourse.value, 1.0);
  }
  QSDpenColor(kNdPenWhite);
  DrawLabel(kToFromText.x, kToFromText.y, 2, 0.0, kNdPenWhite, 0, in.vorTo ? kNdToText : kNdFromText);
}

void CDEUFMT_ND::DrawArcAircraftSymbol() {
  static const ShapeBuilder s = ShapeBuilder().Pen(kNdPenWhite).Line({{0, 0}, {15, 39}, {-15, 39}}, true);
  QSDdrawShape(s.Data(), centre.x, centre.y, 0.0, 1.0);
}

void CDEUFMT_ND::DrawRoseAircraftSymbol() {
  static const ShapeBuilder s = ShapeBuilder()
                                    .Pen(kNdPenWhite)
                                    .Line({{-10, -39}, {-10, 39}, {-20, 39}})
                                    .Line({{-36, 0}, {-10, 0}})
                                    .Line({{10, -39}, {10, 39}, {20, 39}})
                                    .Line({{36, 0}, {10, 0}});
  QSDdrawShape(s.Data(), centre.x, centre.y, 0.0, 1.0);
}

void CDEUFMT_ND::DrawBearingPointers() {
  const NDInputs& in = inputs;
  struct Pointer {
    std::string label;
    const CDWDOUBLE& bearing;
    uint8_t adfMode;
    int side;
  };
  const Pointer pointers[2] = {{Field(in.bearing1Label), in.bearing1Bearing, in.adf1Mode, 1},
                               {Field(in.bearing2Label), in.bearing2Bearing, in.adf2Mode, 2}};
  for (int i = 0; i < 2; ++i) {
    const Pointer& p = pointers[i];
    // An invalid bearing drops its own pointer and leaves the other to be drawn.
    if (!p.bearing.IsNO()) continue;
    // An ADF pointer carries the ADF label of its side; its mode byte hides it.
    const bool adf = p.label == NDpointerLabel(true, p.side);
    if (adf && p.adfMode) continue;
    const ShapeBuilder& shape = BearingPointer(i, in.centred, adf ? kNdPenCyan : kNdPenGreen);
    QSDdrawShape(shape.Data(), centre.x, centre.y, mapUpTrack - p.bearing.value, 1.0);
  }
}

// Text and arrow need a usable reference, both wind values and windShown. Otherwise the no-data
// text appears if either value is NCD, whatever the reference or windShown say. Valid wind that
// may not be shown, or a failure without an NCD, draws nothing.
void CDEUFMT_ND::DrawWind() {
  const NDInputs& in = inputs;
  const bool data = in.windSpeed.IsNO() && in.windDirection.IsNO();
  if (ReferenceUsable() && data && in.windShown) {
    PrintLabel(kWindText.x, kWindText.y, 1, 0.0, kNdPenWhite, 0, kNdWindFormat, in.windDirection.value,
               in.windSpeed.value);
    // The arrow points where the wind blows to, on the compass as it reads:
    // the direction stands at reference - direction whichever reference is
    // up (taking the drift off the direction as well would turn a track-up
    // arrow twice by it).
    static const ShapeBuilder arrow =
        ShapeBuilder().Pen(kNdPenWhite).Line({{0, -26}, {0, 26}}).Line({{-5, -21}, {0, -26}, {5, -21}});
    // Wind direction is where the wind comes from, hence the half turn. With reference 90 and wind
    // from 270 the angle is 90 - 270 + 180 = 0: a tailwind, arrow straight up.
    QSDdrawShape(arrow.Data(), kWindArrow.x, kWindArrow.y,
                 ReferenceHeading() - in.windDirection.value + 180.0, 1.0);
  } else if (in.windSpeed.IsNCD() || in.windDirection.IsNCD()) {
    DrawLabel(kWindText.x, kWindText.y, 1, 0.0, kNdPenWhite, 0, kNdWindNoData);
  }
}
