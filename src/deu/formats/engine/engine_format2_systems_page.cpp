// Engine format 2's systems page: the two-column table, the wheel block and
// the control-surface scales.
#include <algorithm>

#include "deu/formats/engine/engine_format2.h"
#include "deu/formats/engine/engine_texts.h"
#include "gfx/qsd.h"

namespace {

// Draws the systems page: a two-column table, a block of wheel outlines with readouts, and scales
// with moving pointers. The EngineTwoSidedY, EngineOneSidedY and EngineHorizontalX functions turn
// a systemValue entry into a position, and the file-level helpers draw the scale and its pointer
// there. Their factors and clamps match the drawn line lengths, so a change to one needs the
// other. Table and wheel entries are gated by their status, while a scale pointer is drawn even
// for a value that is no number.
constexpr double kColumnX[2] = {156.0, 217.0};
constexpr double kSuffixDx = 12.0;
constexpr double kWheelLeftDx = -30.0, kWheelRightDx = 50.0;  // readouts from their wheel pair's centre
constexpr double kUpLabelDy[2] = {12.0, 20.0};                // the one-sided scales' two label lines
constexpr double kHorizontalLabelDy = 20.0;
constexpr double kWheelPairX[2] = {95.0, 245.0};
constexpr double kWheelBarX[4] = {70.0, 120.0, 220.0, 270.0};

// The ends are offsets from at, and the line takes the pen set by the caller.
void Line(const QSD_POINT& at, double x0, double y0, double x1, double y1) {
  const QSD_POINT points[2] = {{x0, y0}, {x1, y1}};
  QSDpolyAt(&at, points, 2, 0);
}

// The tip is at x, y and the base lies dx away, so a negative dx puts the body to the left and
// points it right.
void Pointer(double x, double y, double dx) {
  const QSD_POINT at{x, y};
  const QSD_POINT p[3] = {{0.0, 0.0}, {dx, -3.0}, {dx, 3.0}};
  QSDpenColor(kEnginePenWhite);
  QSDpolyFillAt(&at, p, 3);
}

void TwoSidedScale(double x) {
  const QSD_POINT at{x, CDEUFMT_ENGINE2::kScaleY};
  QSDpenColor(kEnginePenWhite);
  // The half length 36.5 is the pointer's full travel either way: 1.46 * 25 and 1.825 * 20.
  Line(at, 0.0, -36.5, 0.0, 36.5);
  for (double y : {-36.5, 36.5, 0.0}) Line(at, -3.0, y, 3.0, y);
}

void OneSidedScale(double x) {
  const QSD_POINT at{x, CDEUFMT_ENGINE2::kScaleY};
  QSDpenColor(kEnginePenWhite);
  Line(at, 0.0, 0.0, 0.0, -34.0);
  for (double y : {-34.0, 0.0}) Line(at, -3.0, y, 3.0, y);
}

// A number that is none puts the pointer on the zero mark.
double Finite(double v) { return EngineFinite(v) ? v : 0.0; }

}  // namespace

double EngineTwoSidedY(double v) {
  v = Finite(v);
  // The two factors let unequal ranges fill equal halves. Positive values move down: 10 gives 215
  // + 14.6 = 229.6, and -20 gives 178.5.
  const double f = v > 0.0 ? 1.46 : 1.825;
  return CDEUFMT_ENGINE2::kScaleY + f * std::clamp(v, -20.0, 25.0);
}

double EngineOneSidedY(double v) {
  // Full travel is 0.68 * 50 = 34, the height of the top tick; 25 gives y 198. Negative values
  // rest on the zero mark.
  return CDEUFMT_ENGINE2::kScaleY - 0.68 * std::clamp(Finite(v), 0.0, 50.0);
}

// An input of 35 gives 206, the right end of the 36-unit half line.
double EngineHorizontalX(double v) { return 170.0 + 36.0 / 35.0 * std::clamp(Finite(v), -35.0, 35.0); }

void CDEUFMT_ENGINE2::DrawTableFrame() {
  const QSD_POINT at{170.0, 32.0};
  // The outline starts and ends 29 units either side of centre on its top edge, leaving a gap for
  // the title at y 5.
  const QSD_POINT frame[6] = {{-29, -27}, {-82, -27}, {-82, 27}, {82, 27}, {82, -27}, {29, -27}};
  QSDpenColor(kEnginePenCyan);
  QSDpolyAt(&at, frame, 6, 0);
  gauges.Text(170.0, 5.0, 1, 0.0, kEnginePenCyan, 10, kEngine2TableTitle);
  gauges.Text(95.0, 36.0, 1, 0.0, kEnginePenCyan, 4, kEngine2TableRows[0]);
  gauges.Text(95.0, 52.0, 1, 0.0, kEnginePenCyan, 4, kEngine2TableRows[1]);
  for (int c = 0; c < 2; ++c)
    gauges.Text(kColumnX[c], 21.0, 1, 0.0, kEnginePenCyan, 6, kEngine2TableColumns[c]);
}

void CDEUFMT_ENGINE2::DrawTableValues() {
  for (int c = 0; c < 2; ++c) {
    const DeuSystemGroup g = inputs.system[c];
    // Quantity and pressure have separate statuses, so one can be blank while the other shows; the
    // suffix goes with the quantity.
    if (g.quantityStatus == 3) {
      gauges.Printf(kColumnX[c], 36.0, 2, 0.0, kEnginePenWhite, 6, kEngine2IntFormat, g.quantity);
      if (g.lowQuantity)
        gauges.Text(kColumnX[c] + kSuffixDx, 36.0, 2, 0.0, kEnginePenWhite, 4, kEngine2TableSuffix);
    }
    if (g.pressureStatus == 3)
      gauges.Printf(kColumnX[c], 52.0, 2, 0.0, kEnginePenWhite, 6, kEngine2IntFormat, g.pressure);
  }
}

void CDEUFMT_ENGINE2::DrawWheelBlock() {
  const QSD_POINT rule{170.0, 91.0};
  QSDpenColor(kEnginePenCyan);
  Line(rule, -32.0, 0.0, -67.0, 0.0);
  Line(rule, 32.0, 0.0, 67.0, 0.0);
  const double titleX[3] = {95.0, 170.0, 245.0};
  for (int i = 0; i < 3; ++i)
    gauges.Text(titleX[i], 91.0, 1, 0.0, kEnginePenCyan, 10, kEngine2WheelTitles[i]);
  QSDpenColor(kEnginePenWhite);
  for (double x : kWheelPairX) {
    const QSD_POINT at{x, 120.0};
    Line(at, -4.0, 0.0, 4.0, 0.0);
    // The two sides mirror one wheel. Its edges at 4 and 23 match the arcs, centred at 13.5 with
    // radius 9.5, so the outline closes.
    for (double side : {-1.0, 1.0}) {
      Line(at, 23.0 * side, -11.0, 23.0 * side, 11.0);
      Line(at, 4.0 * side, -11.0, 4.0 * side, 11.0);
      const QSD_POINT radii{9.5, 6.5};
      const QSD_POINT top{x + 13.5 * side, 109.0}, bottom{x + 13.5 * side, 131.0};
      QSDarc(&top, &radii, 0.0, 180.0);
      QSDarc(&bottom, &radii, 180.0, 360.0);
    }
  }
  for (int i = 0; i < 4; ++i) {
    const DeuPairedValue w = inputs.paired[i];
    // A zero status hides the bar and the readout; here, unlike in the table, other codes pass.
    if (w.status == 0) continue;
    const bool filled = w.highlight != 0;
    // The bar comes before the finite test, so it stays when the number cannot be printed.
    gauges.Box(kWheelBarX[i], 120.0, 2.0, 11.0, filled ? w.pen : kEnginePenWhite, filled);
    if (!EngineFinite(w.value)) continue;
    // Entries 0 and 1 belong to the left pair, 2 and 3 to the right; entry 3 prints at 245 + 50 =
    // 295.
    const double x = kWheelPairX[i / 2] + (i % 2 == 0 ? kWheelLeftDx : kWheelRightDx);
    gauges.Printf(x, 120.0, 2, 0.0, kEnginePenWhite, 9, kEngine2WheelFormat, w.value);
  }
}

void CDEUFMT_ENGINE2::DrawSideScales() {
  gauges.Text(kLeftSideX, 266.0, 1, 0.0, kEnginePenCyan, 6, kEngine2SideLabel);
  gauges.Text(kRightSideX, 266.0, 1, 0.0, kEnginePenCyan, 6, kEngine2SideLabel);
  TwoSidedScale(kLeftSideX);
  TwoSidedScale(kRightSideX);
  // The 3-unit shift puts the tip at the end of the tick marks, with the body outboard.
  Pointer(kLeftSideX - 3.0, EngineTwoSidedY(inputs.systemValue[0]), -6.0);
  Pointer(kRightSideX + 3.0, EngineTwoSidedY(inputs.systemValue[1]), 6.0);
}

void CDEUFMT_ENGINE2::DrawUpScales() {
  for (double x : {85.0, 255.0})
    for (int l = 0; l < 2; ++l)
      gauges.Text(x, kScaleY + kUpLabelDy[l], 1, 0.0, kEnginePenCyan, 6, kEngine2UpLabels[l]);
  OneSidedScale(85.0);
  OneSidedScale(255.0);
  Pointer(85.0 - 3.0, EngineOneSidedY(inputs.systemValue[2]), -6.0);
  Pointer(255.0 + 3.0, EngineOneSidedY(inputs.systemValue[3]), 6.0);
}

void CDEUFMT_ENGINE2::DrawCentreScale() {
  gauges.Text(170.0, 266.0, 1, 0.0, kEnginePenCyan, 6, kEngine2CentreLabel);
  TwoSidedScale(170.0);
  // Two values share this scale, one pointer on either side, so equal values do not hide each
  // other.
  Pointer(170.0 - 3.0, EngineTwoSidedY(inputs.systemValue[4]), -6.0);
  Pointer(170.0 + 3.0, EngineTwoSidedY(inputs.systemValue[5]), 6.0);
}

void CDEUFMT_ENGINE2::DrawHorizontalScale() {
  gauges.Text(170.0, kHorizontalY + kHorizontalLabelDy, 1, 0.0, kEnginePenCyan, 6, kEngine2HorizontalLabel);
  const QSD_POINT at{170.0, kHorizontalY};
  QSDpenColor(kEnginePenWhite);
  Line(at, -36.0, 0.0, 36.0, 0.0);
  for (double x : {-36.0, 36.0, 0.0}) Line(at, x, -3.0, x, 3.0);
  // The triangle hangs below the line with its tip up, in the white pen set above; Pointer draws
  // just sideways ones.
  const QSD_POINT tip{EngineHorizontalX(inputs.systemValue[6]), kHorizontalY + 3.0};
  const QSD_POINT p[3] = {{0.0, 0.0}, {3.0, 6.0}, {-3.0, 6.0}};
  QSDpolyFillAt(&tip, p, 3);
}
