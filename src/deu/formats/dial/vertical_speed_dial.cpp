/*
 * Draws a vertical speed scale whose ticks and pointer both get their angle from
 * VerticalSpeedAngle, so they agree on the non-linear scale. The face is drawn whatever the
 * status; only the pointer needs a usable rate. Labels go straight to QSDtext, so the text origin
 * must already be (0, 0) on entry.
 */
#include "deu/formats/dial/vertical_speed_dial.h"

#include <algorithm>
#include <cmath>

#include "deu/draw/shape_builder.h"
#include "deu/formats/dial/dial_common.h"
#include "deu/formats/dial/dial_constants.h"
#include "gfx/qsd.h"

using namespace dial;

namespace {

constexpr double kSmall = 0.06, kLarge = 0.08;

struct Label {
  const char* text;
  QSD_POINT anchor;
  double size;
};
// Descent side bottom right to left, the zero, then the climb side and the
// shared "6".
const Label kLabels[] = {{"4", {29, 17}, kLarge},   {"2", {5, 33}, kLarge},
                         {"1", {-21, 31}, kLarge},  {kVs500Label, {-33, 18}, kSmall},
                         {"0", {-42, -4}, kLarge},  {kVs500Label, {-33, -24}, kSmall},
                         {"1", {-21, -39}, kLarge}, {"2", {5, -41}, kLarge},
                         {"4", {29, -25}, kLarge},  {"6", {44, -4}, kLarge}};

// The shapes lie to the left of the centre, at 9 o'clock, so a rate of zero needs no turn.
struct Shapes {
  ShapeBuilder thousand, odd500, hundred, hub, pointer;
  Shapes() {
    thousand.Pen(kPenWhite).Line({{-51, 0}, {-44, 0}});
    odd500.Pen(kPenWhite).Line({{-46, 0}, {-44, 0}});
    hundred.Pen(kPenWhite).Line({{-48, 0}, {-44, 0}});
    hub.Pen(kPenWhite).Line({{-36, 0}, {-2, 0}}).Ellipse({0, 0}, {2, 2});
    pointer.Pen(kPenWhite).Fill({{-41, 0}, {-35, -2}, {-2, -2}, {-2, 2}, {-35, 2}, {-41, 0}});
  }
};

const Shapes& DialShapes() {
  static const Shapes shapes;
  return shapes;
}

// Thousands and zero get the longest tick (7), hundreds below 1000 one of 4, and odd five-hundreds
// one of 2. Zero must be kept out of the hundreds test, being below 1000 too.
void Tick(const VerticalSpeedDialInputs& in, int rate) {
  const Shapes& s = DialShapes();
  const int m = rate < 0 ? -rate : rate;
  const ShapeBuilder& shape = m == 500             ? s.odd500
                              : m < 1000 && m != 0 ? s.hundred
                              : m % 1000 == 0      ? s.thousand
                                                   : s.odd500;
  ShapeAt(shape, in.centre, VerticalSpeedAngle(rate));
}

}  // namespace

double VerticalSpeedAngle(double v) {
  // NaN would pass through the clamp, and converting it to int below is undefined.
  if (std::isnan(v)) return 0.0;
  v = std::clamp(v, -kVsLimit, kVsLimit);
  const double m = std::fabs(v);
  // Segment k (0-based) holds 500 k < m <= 500 (k + 1); 0 falls in the first.
  const int k = m <= 0.0 ? 0 : std::min(static_cast<int>(std::ceil(m / kVsSegment)) - 1, kVsSegments - 1);
  // Sums the full segments below, then adds a linear share of segment k. For 1250, k is 2, the
  // start is 34 + 29 = 63, and half of 25 makes 75.5 degrees; 6500 reaches 186.
  double start = 0.0;
  for (int i = 0; i < k; ++i) start += kVsSpans[i];
  const double angle = start + (m - kVsSegment * k) / kVsSegment * kVsSpans[k];
  return v < 0 ? -angle : angle;
}

int DrawVerticalSpeed(const VerticalSpeedDialInputs& in) {
  SetTextCell(kVerticalSpeedReferenceSize, kCellWidth, kCellHeight);
  QSDpenColor(kPenWhite);
  const QSD_POINT radii{52, 52};
  QSDcircle(&in.centre, &radii);
  QSDpenColor(kPenWhite);
  // Ticks stop at 5500 on both sides: 6000 lies at 180 degrees either way, where the shared "6"
  // stands.
  for (int r = -5500; r <= -1000; r += 500) Tick(in, r);
  for (int r = -900; r <= -100; r += 100) Tick(in, r);
  Tick(in, 0);
  for (int r = 100; r <= 900; r += 100) Tick(in, r);
  for (int r = 1000; r <= 5500; r += 500) Tick(in, r);
  for (const Label& l : kLabels)
    QSDtext(in.centre.x + l.anchor.x, in.centre.y + l.anchor.y, l.size, 0.0, l.text);
  ShapeAt(DialShapes().hub, in.centre);
  if (Usable(in.verticalSpeedStatus, in.verticalSpeed))
    ShapeAt(DialShapes().pointer, in.centre, VerticalSpeedAngle(in.verticalSpeed));
  QSDsetTextScale(1.0, 1.0);
  return 1;
}
