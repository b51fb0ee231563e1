// Engine format 2's engine page: six rows, engine 1 left, engine 2 right,
// labelled in the middle column.
#include <algorithm>

#include "deu/formats/engine/engine_format2.h"
#include "deu/formats/engine/engine_texts.h"
#include "gfx/qsd.h"

namespace {

// Draws the engine page from top to bottom as paired indications around a column of labels at x
// 137: dials, flow readouts, two rows of limit bars, quantity boxes and small-range bars. The row
// methods read the record copy and rely on file-level helpers for positions and scaling.
// DrawBarScale serves both the high-limit and the small-range rows, mirrored for engine 2. Pen and
// line width are drawing state that carries over between calls, so the order of the pen calls
// matters.
constexpr QSD_POINT kDialRadius{31.0, 31.0};
constexpr QSD_POINT kDialCentre[2] = {{84.0, 34.0}, {189.0, 34.0}};
// The row-1 boxes lie this far right of their dial centres and the row-3
// scale lines this far outboard of x 132 and 142.
constexpr double kOffset = 26.0;
constexpr double kBoxOffset = 50.0;  // rows 3, 4 and 6: readout box from the bar origin
constexpr double kDigitsDx = 10.0;   // the digits' right end from the box centre
constexpr double kFlow0TextDx = 20.0;
constexpr double kFlowTextDx = 23.0;
constexpr double kMiddle = 137.0;

void Label(const EngineGauges& gauges, double y, const char* s) {
  gauges.Text(kMiddle, y, 1, 0.0, kEnginePenCyan, 6, s);
}

// For the bar origins 132 and 142 this gives readout boxes at x 82 and 192, both outboard of the
// bars.
double BoxX(int engine, double left, double right) {
  return engine == 0 ? left - kBoxOffset : right + kBoxOffset;
}

// Heights on a bar, whole design units; an overlarge product stays on the page.
int Height(double v, double factor) { return EngineToInt(v * factor, -1000, 1000); }

}  // namespace

double EngineFlowReadout(double value, int presentation) {
  return presentation == 2 ? value / 1000.0 / 1000.0 : value / 1000.0;
}

bool EngineLowBarY(int value, int floor, double* y) {
  // A floor of 100 would divide by zero below. On false, y is left untouched.
  if (floor >= 100) return false;
  // The 40-unit line covers floor to 100. With a floor of 20, k is 0.5 and a value of 60 gives 156
  // - 20 = 136; a value under the floor rests at 156.
  const double k = 40.0 / (100.0 - floor);
  double s = std::max(value, floor);
  // Values over 100 run past the line's top at 116, and this cap bounds how far: with a floor of
  // 20 the highest pointer is at 78.5.
  if (s >= 175.0) s = 175.0;
  *y = 156.0 - k * (s - floor);
  return true;
}

void CDEUFMT_ENGINE2::DrawLimitMark(const QSD_POINT& centre, const QSD_POINT& radius, double limit,
                                    int status) {
  if (!EngineFinite(limit)) return;
  // The limit arc uses the caller's pen at two degrees a percent: a limit of 100 draws from 160 to
  // 360 degrees. The clamp holds it to one turn.
  QSDarc(&centre, &radius, 360.0 - std::clamp(2.0 * limit, -360.0, 360.0), 0.0);
  // Just the low byte counts, so a status of 0x103 passes as 3.
  if ((status & 0xff) != 3) return;
  QSDpenColor(kEnginePenRed);
  gauges.DialTick(centre, radius, 8, 2.0 * limit);
}

void CDEUFMT_ENGINE2::DrawDialRow() {
  Label(gauges, 64.0, kEngine2DialLabels[0]);
  gauges.Text(140.0, 68.0, 1, 0.0, kEnginePenCyan, 6, kEngine2DialLabels[1]);
  for (int e = 0; e < 2; ++e) {
    const DeuN2Group<4> g = inputs.n2[e];
    const QSD_POINT& p = kDialCentre[e];
    const int scalePen = g.n2Pens[0], pointerPen = g.n2Pens[1], sectorPen = g.n2Pens[2],
              readoutPen = g.n2Pens[3];
    const double v = EngineReadoutValue(g.n2Value, g.n2Limit);
    // The wider line is meant for the value sector alone; the width goes back to 1 so that the
    // limit arc and later rows are not thickened.
    QSDsetLineWidth(2.0);
    gauges.ValueSector(p, kDialRadius, v, sectorPen, pointerPen, kEnginePercentScaling, true);
    QSDsetLineWidth(1.0);
    QSDpenColor(scalePen);
    DrawLimitMark(p, kDialRadius, g.n2Limit, g.n2LimitStatus);
    gauges.Box(p.x + kOffset, p.y - 14.0, 26.0, 9.0, readoutPen);
    if (EngineFinite(v))
      gauges.Printf(p.x + 50.0, p.y - 14.0, 3, 0.0, readoutPen, 9, kEnginePercentFormat, v);
  }
}

void CDEUFMT_ENGINE2::DrawReadoutRow() {
  const DeuFuelFlowFields f = inputs.secondary.fuel;
  const int mode = f.fuelFlowMode;
  if (mode == 2) {
    Label(gauges, 85.0, kEngine2FlowLabels[2]);
    Label(gauges, 95.0, kEngine2FlowLabel2);
  } else {
    Label(gauges, 90.0, kEngine2FlowLabels[mode == 0 ? 0 : 1]);
  }
  const int pen = inputs.n2[1].n2Pens[3];
  // The half width grows with the digits' offset, 22 with 20 and 25 with 23, so the text ends 2
  // units inside the box.
  const double half = mode == 0 ? 22.0 : 25.0;
  const double boxX[2] = {80.0, 192.0};
  for (double x : boxX) gauges.Box(x, 86.0, half, 9.0, pen);
  const double values[2] = {f.fuelFlow1, f.fuelFlow2};
  const int statuses[2] = {f.fuelFlow1Status, f.fuelFlow2Status};
  for (int e = 0; e < 2; ++e) {
    // The box is already drawn, so an engine without a valid flow shows an empty one.
    if (statuses[e] != 3 || !EngineFinite(values[e])) continue;
    gauges.Printf(boxX[e] + (mode == 0 ? kFlow0TextDx : kFlowTextDx), 86.0, 3, 0.0, kEnginePenWhite, 9,
                  mode == 0 ? kEngine2Flow0Format : kEngine2FlowFormat, EngineFlowReadout(values[e], mode));
  }
}

void CDEUFMT_ENGINE2::DrawLowLimitBars() {
  Label(gauges, 136.0, kEngine2LowLabels[0]);
  Label(gauges, 145.0, kEngine2LowLabels[1]);
  for (int e = 0; e < 2; ++e) {
    const DeuOilGauge g = inputs.secondary.oilPressure[e];
    const double side = e == 0 ? 1.0 : -1.0;  // the marks point inboard
    const QSD_POINT at{e == 0 ? 132.0 - kOffset : 142.0 + kOffset, 156.0};
    const QSD_POINT line[2] = {{0.0, -40.0}, {0.0, 0.0}};
    QSDpenColor(kEnginePenWhite);
    QSDpolyAt(&at, line, 2, 0);
    // Same bound as in EngineLowBarY: a red limit of 100 or more leaves no range to scale the band
    // by.
    if (g.redLimit < 100) {
      // Height of the amber limit above the red one, negative because y grows downward. Red 10 and
      // amber 28 give -40 / 90 * 18 = -8. The max below bounds the band when the two limits lie
      // far apart.
      const double c = -40.0 / (100.0 - g.redLimit) * (static_cast<double>(g.amberLimit) - g.redLimit);
      const QSD_POINT band[3] = {{5.0 * side, std::max(c, -1000.0)}, {0.0, std::max(c, -1000.0)}, {0.0, 0.0}};
      QSDpenColor(kEnginePenAmber);
      QSDpolyAt(&at, band, 3, 0);
    }
    // The red limit is the zero of this scale, so its mark sits at the foot of the line whatever
    // its value.
    const QSD_POINT red[2] = {{-3.0 * side, 0.0}, {7.0 * side, 0.0}};
    QSDpenColor(kEnginePenRed);
    QSDpolyAt(&at, red, 2, 0);
    double y = 0.0;
    if (g.status == 3 && EngineLowBarY(g.value, g.redLimit, &y)) {
      // The tips stand 4 units inboard of the scale lines at x 106 and 168.
      const QSD_POINT tip{e == 0 ? 110.0 : 164.0, y};
      const QSD_POINT pointer[3] = {{0.0, 0.0}, {7.0 * side, -3.0}, {7.0 * side, 3.0}};
      QSDpenColor(g.pen);
      QSDpolyFillAt(&tip, pointer, 3);
    }
    const double bx = BoxX(e, 132.0, 142.0);
    gauges.Box(bx, 136.0, 12.0, 7.0, g.pen2);
    if (g.status == 3) gauges.Printf(bx + kDigitsDx, 136.0, 2, 0.0, g.pen2, 9, kEngine2IntFormat, g.value);
  }
}

// Draws a 40-unit bar around origin, with x offsets negated when mirrored. The factor is design
// units per value unit, and the values must already be shifted so that 0 is the bar's foot. A red
// of exactly -1.0 means no red mark.
void CDEUFMT_ENGINE2::DrawBarScale(const QSD_POINT& origin, double red, double amber, int amberPen,
                                   double factor, double value, int status, int pointerPen, bool mirrored) {
  const double m = mirrored ? -1.0 : 1.0;
  auto line = [&](double x0, double y0, double x1, double y1) {
    const QSD_POINT points[2] = {{m * x0, y0}, {m * x1, y1}};
    QSDpolyAt(&origin, points, 2, 0);
  };
  QSDpenColor(kEnginePenWhite);
  line(-27.0, -20.0, -27.0, 20.0);
  // Without a finite factor no mark can be placed, so just the white line remains.
  if (!EngineFinite(factor)) return;
  if (red != -1.0) {
    QSDpenColor(kEnginePenRed);
    line(-30.0, 20.0 - Height(red, factor), -20.0, 20.0 - Height(red, factor));
  }
  QSDpenColor(amberPen);
  line(-27.0, 20.0 - Height(amber, factor), -22.0, 20.0 - Height(amber, factor));
  if (status != 3 || !EngineFinite(value)) return;
  // Whole units, held to 1000 either way by Height, so the pointer moves in steps of one unit.
  const double n = Height(value, factor);
  const QSD_POINT pointer[3] = {{m * -22.0, 20.0 - n}, {m * -14.0, 17.0 - n}, {m * -14.0, 23.0 - n}};
  QSDpenColor(pointerPen);
  QSDpolyFillAt(&origin, pointer, 3);
}

void CDEUFMT_ENGINE2::DrawHighLimitBars() {
  Label(gauges, 204.0, kEngine2HighLabels[0]);
  Label(gauges, 213.0, kEngine2HighLabels[1]);
  for (int e = 0; e < 2; ++e) {
    const DeuOilGauge g = inputs.secondary.oilTemp[e];
    const QSD_POINT origin{e == 0 ? 132.0 : 142.0, 203.0};
    // The scale starts at -50, so red, amber and value are all shifted by 50. A red limit of 155
    // gives a top of 205; a value of 100 becomes 150 * 40 / 205, about 29 units up, at y 194.
    const double top = static_cast<double>(g.redLimit) + 50.0;
    // Keeps 40.0 / top finite and positive. It also means a real red limit cannot equal the -1.0
    // that hides the mark.
    if (top > 0.0) {
      DrawBarScale(origin, top, g.amberLimit + 50.0, kEnginePenAmber, 40.0 / top, g.value + 50.0, g.status,
                   g.pen, e == 1);
    } else {
      // No range below the limit: the bare scale line.
      DrawBarScale(origin, -1.0, 0.0, kEnginePenWhite, 0.0, 0.0, 0, g.pen, e == 1);
    }
    const double bx = BoxX(e, 132.0, 142.0);
    gauges.Box(bx, 203.0, 12.0, 7.0, g.pen2);
    if (g.status == 3) gauges.Printf(bx + kDigitsDx, 203.0, 2, 0.0, g.pen2, 9, kEngine2IntFormat, g.value);
  }
}

void CDEUFMT_ENGINE2::DrawThresholdBoxes() {
  Label(gauges, 247.0, kEngine2BoxLabel);
  constexpr double kBoxX[2] = {89.0, 179.0};
  for (int e = 0; e < 2; ++e) {
    const DeuOilQty q = inputs.secondary.oilQty[e];
    const double x = kBoxX[e];
    const bool alert = q.oilQtyLowFlag != 0;
    // The alert fill goes down first because the digits then turn black.
    gauges.Box(x, 241.0, 9.0, 7.0, kEnginePenWhite, alert);
    gauges.Printf(x + 7.0, 241.0, 2, 0.0, alert ? kEnginePenBlack : kEnginePenWhite, 9, kEngine2IntFormat,
                  q.oilQty);
    if (alert)
      gauges.Text(e == 0 ? x - 16.0 : x + 16.0, 241.0, 1, 0.0, kEnginePenWhite, e == 0 ? 9 : 8,
                  kEngine2BoxSide);
  }
}

void CDEUFMT_ENGINE2::DrawSmallRangeBars() {
  Label(gauges, 295.0, kEngine2SmallLabel);
  for (int e = 0; e < 2; ++e) {
    const DeuVibration v = inputs.secondary.vibration[e];
    const QSD_POINT origin{e == 0 ? 132.0 : 142.0, 290.0};
    // NaN fails this test and becomes 0, so the pointer rests at the foot while the digits below
    // stay blank.
    double s = v.vibration > 0.0 ? v.vibration : 0.0;
    if (s >= 5.0) s = 5.0;
    // At 8 units a step, the cap of 5 reaches exactly the 40-unit top. A limit of 4 is marked 32
    // units up, at y 278.
    DrawBarScale(origin, -1.0, v.vibrationLimit, kEnginePenWhite, 8.0, static_cast<float>(s),
                 v.vibrationStatus, kEnginePenWhite, e == 1);
    const double bx = BoxX(e, 132.0, 142.0);
    const bool alert = v.vibrationHigh != 0;
    gauges.Box(bx, 290.0, 12.0, 7.0, kEnginePenWhite, alert);
    if (v.vibrationStatus == 3 && EngineFinite(v.vibration))
      gauges.Printf(bx + kDigitsDx, 290.0, 2, 0.0, alert ? kEnginePenBlack : kEnginePenWhite, 9,
                    kEngine2SmallFormat, v.vibration);
  }
}
