/*
 * Draws the round engine dials through the QSD layer and works out the tick counts, sector angles
 * and readout numbers behind them. A value becomes a dial angle of two degrees a percent or a
 * fifth of a degree per degree of temperature. Printf formats and passes on to Text, which tells
 * the optional sink before the text set draws. Ticks use whatever pen is current, so the order of
 * pen changes and drawing matters.
 */
#include "deu/formats/engine/engine_gauges.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "deu/draw/text_set.h"
#include "deu/formats/engine/engine_texts.h"
#include "gfx/qsd.h"

// Values are in tens of percent: entry 1 shows 2 beside the 20 percent tick, at dial angle 40.
const EngineScaleLabel kEnginePercentLabels[kEngineScaleLabels] = {{0, 18, -5},  {2, 13, 8},  {4, 2, 14},
                                                                   {6, -12, 12}, {8, -21, 3}, {10, -18, -11}};

namespace {

constexpr double kLabelDrop = 3.0;    // labels hang this far below their table positions
constexpr double kMarkerReach = 8.0;  // the marker's slanted strokes end this far beyond the rim
constexpr double kMarkerLabelDx = 20.0;
// A scale that would go round more than once draws one turn of ticks.
constexpr int kMaxTicks = 19;

// The angle is negated because dial angles run clockwise and the graphics layer's run the other
// way. The result is an offset from the dial centre.
QSD_POINT Rotated(double x, double y, double theta) {
  QSD_POINT p{x, y};
  QSDrotatePoint(&p, -theta);
  return p;
}

}  // namespace

bool EngineFinite(double v) { return std::isfinite(v); }

// NaN must be caught first, since it fails both comparisons and would reach the cast. The limits
// also come before the cast, because converting an out-of-range double to int is undefined.
int EngineToInt(double v, int lo, int hi, int fallback) {
  if (std::isnan(v)) return fallback;
  if (v <= lo) return lo;
  if (v >= hi) return hi;
  return static_cast<int>(v);
}

// The negated test also turns NaN away. A maximum of 110 gives 12 ticks, 0 to 110; from 180 up the
// count stays at 19.
int EnginePercentTicks(double maxValue) {
  if (!(maxValue > 0.0)) return 0;
  return std::min(EngineToInt(maxValue / 10.0, 0, kMaxTicks) + 1, kMaxTicks);
}

// Rounds up because tick 0 carries a label: a maximum of 50 has 6 ticks and 3 labels, at 0, 20 and
// 40.
int EnginePercentLabelCount(double maxValue) {
  return std::min((EnginePercentTicks(maxValue) + 1) / 2, kEngineScaleLabels);
}

// For theta 120 the one piece is (240, 0); for theta 240 the pieces are (180, 0) and (120, 180).
int EngineSectorPieces(double theta, double pieces[2][2]) {
  if (theta <= 180.0) {
    pieces[0][0] = 360.0 - theta;
    pieces[0][1] = 0.0;
    return 1;
  }
  pieces[0][0] = 180.0;
  pieces[0][1] = 0.0;
  pieces[1][0] = 360.0 - theta;
  pieces[1][1] = 180.0;
  return 2;
}

double EngineReadoutValue(double value, double limit) {
  const double top = limit * kEngineReadoutFactor;
  return value > top ? top : value;
}

// With a red limit of 950 the cap is just over 997.5, so 1100 shows as 997. The floor at 0 comes
// last and holds for a negative limit too.
int EngineTempShown(int value, int redline) {
  const double top = redline * kEngineReadoutFactor;
  double v = value;
  if (v > top) v = top;
  if (v < 0.0) v = 0.0;
  return static_cast<int>(v);
}

int EngineTempReadout(int value, bool* truncated) {
  *truncated = value > 999;
  // 1034 gives 34, which kEngineTempTruncFormat pads to 034.
  return *truncated ? value - (value / 1000) * 1000 : value;
}

void EngineGauges::Text(double x, double y, int slot, double angle, int pen, int flags, const char* s) const {
  if (sink) sink->Drawn(x, y, slot, pen, flags, s);
  text.Text(x, y, slot, angle, pen, flags, s);
}

void EngineGauges::Printf(double x, double y, int slot, double angle, int pen, int flags, const char* format,
                          ...) const {
  // Holds 63 characters and the terminator; vsnprintf cuts longer text.
  char line[64];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  Text(x, y, slot, angle, pen, flags, line);
}

void EngineGauges::DialTick(const QSD_POINT& centre, const QSD_POINT& radius, int length,
                            double theta) const {
  if (!EngineFinite(theta)) return;
  // The tick is laid along the x axis and both ends are turned. Just radius.x is read, so the dial
  // is taken as a circle.
  const QSD_POINT line[2] = {Rotated(radius.x, 0.0, theta), Rotated(radius.x + length, 0.0, theta)};
  QSDpolyAt(&centre, line, 2, 0);
}

void EngineGauges::PercentScale(const QSD_POINT& centre, const QSD_POINT& radius, double maxValue) const {
  const int ticks = EnginePercentTicks(maxValue);
  if (ticks == 0) return;
  // A maximum of 110 ends at dial angle 220, so the arc runs from graphics angle 140 to 0; the cap
  // stops it at one full turn.
  const double end = std::min(2.0 * maxValue, 360.0);
  QSDarc(&centre, &radius, 360.0 - end, 0.0);
  const int labels = EnginePercentLabelCount(maxValue);
  for (int i = 0; i < ticks; ++i) {
    DialTick(centre, radius, -4, 2.0 * 10.0 * i);
    // Odd ticks stay bare; tick 4, at 40 percent, takes table entry 2.
    if (i % 2 != 0 || i / 2 >= labels) continue;
    const EngineScaleLabel& l = kEnginePercentLabels[i / 2];
    Printf(centre.x + l.dx, centre.y + l.dy + kLabelDrop, 1, 0.0, kEnginePenWhite, 6, kEngineLabelFormat,
           l.value);
  }
  QSDpenColor(kEnginePenRed);
  DialTick(centre, radius, 8, end);
}

void EngineGauges::TempScale(const QSD_POINT& centre, const QSD_POINT& radius, double redline,
                             int redlineStatus, double caution, int cautionStatus) const {
  if (!(redline > 0.0) || !EngineFinite(redline) || !EngineFinite(caution)) return;
  const bool cautionShown = (cautionStatus & 0xff) == 3;
  if (cautionShown) {
    QSDpenColor(kEnginePenAmber);
    // With caution 900 and red limit 950 this arc runs from 170 to 190. The white arc drawn next
    // starts at 180 and covers the 10 degrees of overlap.
    QSDarc(&centre, &radius, 360.0 - redline / 5.0, 360.0 - caution / 5.0 + 10.0);
  }
  QSDpenColor(kEnginePenWhite);
  QSDarc(&centre, &radius, 360.0 - caution / 5.0, 0.0);
  if (cautionShown) {
    QSDpenColor(kEnginePenAmber);
    DialTick(centre, radius, 4, caution / 5.0);
  }
  if ((redlineStatus & 0xff) == 3) {
    QSDpenColor(kEnginePenRed);
    DialTick(centre, radius, 8, redline / 5.0);
  }
}

void EngineGauges::ValueSector(const QSD_POINT& centre, const QSD_POINT& radius, double value, int sectorPen,
                               int pointerPen, int scaling, bool widthFromCaller) const {
  if (!(value >= 0.0) || !EngineFinite(value)) return;
  // 600 degrees becomes 60 and then theta 120, the same angle as 60 percent.
  const double v = scaling == kEngineTempScaling ? value / 10.0 : value;
  const double theta = 2.0 * v;
  QSDrgnStart();
  QSDellipseRgn(&centre, &radius);
  QSDpenColor(sectorPen & 0xff);
  double pieces[2][2];
  const int n = EngineSectorPieces(theta, pieces);
  for (int i = 0; i < n; ++i) QSDfilledArc(&centre, &radius, pieces[i][0], pieces[i][1]);
  // Clipping has to end before the pointer is drawn, or the dial's region would cut it too.
  QSDrgnStop();
  const QSD_POINT line[2] = {Rotated(0.0, 0.0, theta), Rotated(radius.x, 0.0, theta)};
  if (!widthFromCaller) QSDsetLineWidth(2.0);
  QSDpenColor(pointerPen & 0xff);
  QSDpolyAt(&centre, line, 2, 0);
  if (!widthFromCaller) QSDsetLineWidth(1.0);
}

void EngineGauges::ReferenceMarker(const QSD_POINT& centre, int targetMode, double target, int targetStatus,
                                   double rimRadius, int labelPen, bool labelShown) const {
  const bool valid = targetStatus == 3 && EngineFinite(target);
  const double lx = centre.x + kMarkerLabelDx, ly = centre.y - 30.0;
  // The fixed label wins over the number. A valid target in mode 0 prints nothing, and a missing
  // one prints dashes.
  if (labelShown)
    Printf(lx, ly, 2, 0.0, labelPen, 10, "%s", kEngineMarkerLabel);
  else if (valid && targetMode != 0)
    Printf(lx, ly, 2, 0.0, kEnginePenGreen, 10, kEngineTargetFormat, target);
  else if (!valid)
    Printf(lx, ly, 2, 0.0, kEnginePenGreen, 10, kEngineNoTargetFormat, 0);
  // A target of 95 sits at 190 degrees; without a valid target the marker rests at 210, where 105
  // would be.
  const double angle = valid ? std::clamp(2.0 * target, -720.0, 720.0) : 210.0;
  const double r = rimRadius;
  // The leading 4 counts the pen entry and three strokes: a stub from the rim to r + 3, then two
  // strokes spreading from its end.
  const double shape[] = {4,
                          0,
                          QSD_PEN,
                          0,
                          kEnginePenGreen,
                          0,
                          50,
                          0,
                          2,
                          0,
                          r,
                          0,
                          r + 3,
                          0,
                          50,
                          0,
                          2,
                          0,
                          r + 3,
                          0,
                          r + kMarkerReach,
                          -3,
                          50,
                          0,
                          2,
                          0,
                          r + 3,
                          0,
                          r + kMarkerReach,
                          3};
  QSDpenColor(kEnginePenGreen);
  QSDdrawShape(shape, centre.x, centre.y, -angle, 1.0);
}

void EngineGauges::CommandArc(const QSD_POINT& centre, const QSD_POINT& radius, double actual,
                              double command) const {
  if (!EngineFinite(actual) || !EngineFinite(command)) return;
  QSDpenColor(kEnginePenWhite);
  DialTick(centre, radius, 4, 2.0 * actual);
  DialTick(centre, radius, 4, 2.0 * command);
  if (command > 0.5) {
    const QSD_POINT outer{radius.x + 4.0, radius.x + 4.0};
    // Actual 60 and command 80 give 240 and 200. Ordering them makes the arc span the gap between
    // the ticks, whichever value is larger.
    const double a = 360.0 - 2.0 * actual, c = 360.0 - 2.0 * command;
    QSDarc(&centre, &outer, std::min(a, c), std::max(a, c));
  }
}

void EngineGauges::Box(double x, double y, double w, double h, int pen, bool filled) const {
  const QSD_POINT at{x, y};
  const QSD_POINT box[4] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
  QSDpenColor(pen);
  if (filled)
    QSDpolyFillAt(&at, box, 4);
  else
    QSDpolyAt(&at, box, 4, 1);
}

void EngineDefinePens(bool grey) {
  struct Pen {
    int index, r, g, b, grey;
  };
  // The last column is 0.3 red + 0.6 green + 0.1 blue, cut to a whole number: pen 12 gives 64.8 +
  // 93.6 + 4.6 = 163. Change it along with a colour.
  static constexpr Pen kPens[] = {{2, 0, 255, 0, 153},     {3, 1, 96, 247, 82},     {4, 255, 0, 0, 76},
                                  {5, 255, 62, 139, 127},  {6, 105, 44, 0, 57},     {10, 0, 128, 0, 76},
                                  {13, 255, 62, 139, 127}, {14, 237, 219, 20, 204}, {11, 3, 178, 247, 132},
                                  {8, 80, 80, 80, 80},     {12, 216, 156, 46, 163}};
  // A new pen of the graphics layer is black: the background and the
  // foreground are set here, the same in both sets.
  QSDcreatePen(kEnginePenBlack, 0, 0, 0);
  QSDcreatePen(kEnginePenWhite, 255, 255, 255);
  for (const Pen& p : kPens) {
    if (grey)
      QSDcreatePen(p.index, p.grey, p.grey, p.grey);
    else
      QSDcreatePen(p.index, p.r, p.g, p.b);
  }
}
