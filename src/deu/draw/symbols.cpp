/*
 * Draws the parts of the formats' instruments, from dial arcs, needles and linear scales to boxes,
 * the horizon and its pitch ladder, and moves a position over the globe. Many functions build a
 * shape list about the origin and let QSDdrawShape place and turn it; the rest compute screen
 * points and call the graphics layer directly. Dial values become angles through a breakpoint
 * table. The horizon and the ladder share AttitudeStep and PitchOffset. Screen y grows downward,
 * and a false result comes before anything is drawn or written.
 */
#include "deu/draw/symbols.h"

#include <cmath>
#include <numbers>

#include "deu/draw/numeric_utilities.h"
#include "gfx/qsd.h"
#include "lib/physical_constants.h"

namespace {

int Pen(int8_t pen) { return static_cast<uint8_t>(pen); }

double AngleOf(double value, const float* values, const float* angles, int32_t n) {
  return DEUlookupFloat(static_cast<float>(value), values, angles, n);
}

void Segment(double x0, double y0, double x1, double y1) {
  const QSD_POINT p[2] = {{x0, y0}, {x1, y1}};
  QSDpoly(p, 2, 0);
}

QSD_POINT Turn(QSD_POINT p, double angle) {
  if (angle != 0) QSDrotatePoint(&p, angle);
  return p;
}

bool Finite(double v) { return std::isfinite(v); }

bool LinearScale(double x, double y, double tickLength, double scaleLength, bool horizontal, bool reversed,
                 const float* scaleValues, int32_t scaleCount, const float* tickValues, int32_t tickCount,
                 double pointerValue, bool showPointer, int pen, double readoutSize) {
  // Only the first and last scale values count; those between have no effect. They must differ, or
  // there would be no range to spread over the length.
  if (!scaleValues || scaleCount < 2 || scaleValues[0] == scaleValues[scaleCount - 1]) return false;
  // Positions along the scale: the first value at one end, the last at the other.
  const float xs[2] = {scaleValues[0], scaleValues[scaleCount - 1]};
  // For a scale of 0 to 100 with length 200, 0 lies at +100, 50 at 0 and 100 at -100. On a
  // vertical scale this puts the first value at the bottom.
  const float ys[2] = {static_cast<float>(scaleLength / 2), static_cast<float>(-scaleLength / 2)};
  const bool ascending = xs[0] < xs[1];
  const float* lx = ascending ? xs : nullptr;
  // The look-up needs ascending breakpoints, so a scale running from 100 to 0 swaps both arrays.
  // Its first value, 100, still lands at +scaleLength / 2.
  const float descendingX[2] = {xs[1], xs[0]};
  const float descendingY[2] = {ys[1], ys[0]};
  auto along = [&](double v) {
    return ascending ? DEUlookupFloat(static_cast<float>(v), lx, ys, 2)
                     : DEUlookupFloat(static_cast<float>(v), descendingX, descendingY, 2);
  };
  // A horizontal scale subtracts the amount, which puts the first value on the left; reversed adds
  // it and mirrors the scale. On a vertical scale reversed changes only the side of the ticks.
  auto place = [&](double amount) {
    if (!horizontal) return QSD_POINT{x, y + amount};
    return QSD_POINT{reversed ? x + amount : x - amount, y};
  };

  QSDpenColor(15);
  const double half = kDeuScaleBaseFraction * scaleLength;
  if (horizontal)
    Segment(x - half, y, x + half, y);
  else
    Segment(x, y - half, x, y + half);

  const double tickTurn = horizontal ? (reversed ? 90.0 : 270.0) : (reversed ? 0.0 : 180.0);
  // A shape list by hand: item count and a zero, then per item an opcode, a zero and its data.
  // This one is an open two-point line reaching tickLength to the left, which the half turn of a
  // plain vertical scale moves to the right.
  const QSD_SHAPE tick[] = {1, 0, QSD_POLYLINE, 0, 2, 0, -tickLength, 0, 0, 0};
  for (int32_t i = 0; tickValues && i < tickCount; ++i) {
    const QSD_POINT at = place(along(tickValues[i]));
    QSDdrawShape(tick, at.x, at.y, tickTurn, 1.0);
  }

  if (showPointer) {
    // A flag pointing at the value, sized for four characters of the readout.
    const double h = QSDtextHeight(kDeuScaleTextSize);
    const double w = QSDtextWidth(kDeuScaleTextSize);
    const double g = QSDtextPitch(kDeuScaleTextSize);
    // With text height 10, width 8 and pitch 2, a is 5, b is 7 and W is 42.
    const double a = h / 2, b = h / 2 + g, W = 4 * w + 5 * g;
    // A value off the scale is held at the nearer end, while the readout below still prints the
    // value itself.
    const QSD_POINT at = place(along(pointerValue));
    QSD_POINT flag[7];
    QSD_POINT middle;
    // The tip lies on the scale point. With the numbers above, a horizontal scale gets its box
    // from 5 to 19 below the tip and the text 12 below; a vertical one has the box from 5 to 47 to
    // the left and the text 26 to the left.
    if (horizontal) {
      flag[0] = {0, 0};
      flag[1] = {a, a};
      flag[2] = {W / 2, a};
      flag[3] = {W / 2, a + 2 * b};
      flag[4] = {-W / 2, a + 2 * b};
      flag[5] = {-W / 2, a};
      flag[6] = {-a, a};
      middle = {at.x, at.y + a + b};
    } else {
      flag[0] = {0, 0};
      flag[1] = {-a, -a};
      flag[2] = {-a, -b};
      flag[3] = {-a - W, -b};
      flag[4] = {-a - W, b};
      flag[5] = {-a, b};
      flag[6] = {-a, a};
      middle = {at.x - a - W / 2, at.y};
    }
    QSDpenColor(pen);
    QSDpolyAt(&at, flag, 7, 1);
    // The text drops the sign, though the flag was placed by the signed value. The flag's size
    // follows kDeuScaleTextSize whatever readoutSize is.
    DEUprintText(middle.x, middle.y, readoutSize, 0.0, pen, kDeuTextCentred, "%.0f", std::fabs(pointerValue));
  }
  return true;
}

// The attitude step shared by the horizon and the ladder: the pitch and roll
// as drawn.
void AttitudeStep(double& pitch, double& roll, bool holdHorizon) {
  pitch = std::fmod(pitch, 180.0);
  roll = std::fmod(roll, 180.0);
  const double before = pitch;
  // A pitch magnitude above the low limit and up to the high one is drawn at the low limit with
  // its sign kept, so the horizon stands still across that band.
  if (holdHorizon && std::fabs(pitch) > kDeuHorizonBandLow && std::fabs(pitch) <= kDeuHorizonBandHigh)
    pitch = pitch < 0 ? -kDeuHorizonBandLow : kDeuHorizonBandLow;
  const double low = holdHorizon ? before : pitch;
  // Past the vertical the same attitude is expressed from the other side: without the hold, pitch
  // 100 and roll 10 become pitch 80 and roll -170.
  if (pitch > 90.0 || low < -90.0) {
    pitch = pitch > 90.0 ? 180.0 - pitch : -180.0 - pitch;
    roll = roll > 0 ? roll - 180.0 : roll + 180.0;
  }
  if (roll > 180.0) roll -= 360.0;
  if (roll < -180.0) roll += 360.0;
}

// How far the horizon lies from the centre, on the screen. Pitch 10 at scale 4 gives (0, 40),
// which is downward, at roll 0, and (40, 0) at roll 90.
QSD_POINT PitchOffset(double pitch, double roll, double pitchScale) {
  const double r = roll * kDegToRad;
  return {std::sin(r) * pitch * pitchScale, std::cos(r) * pitch * pitchScale};
}

}  // namespace

// bandCount pens go with bandCount - 1 limits: three bands run from startAngle to the first limit,
// on to the second, then to endAngle. A single band needs no limits. Each arc starts where the
// previous one ended, so the bands meet.
bool DEUdrawBandedArc(double cx, double cy, double r, double startAngle, double endAngle, const float* values,
                      const float* angles, int32_t tableCount, const float* bandLimits, const int* bandPens,
                      int32_t bandCount) {
  if (bandCount < 1 || !bandPens || (bandCount > 1 && !bandLimits)) return false;
  const QSD_POINT centre{cx, cy}, radii{r, r};
  double previous = startAngle;
  for (int32_t i = 0; i + 1 < bandCount; ++i) {
    const double a = AngleOf(bandLimits[i], values, angles, tableCount);
    QSDpenColor(bandPens[i]);
    QSDarc(&centre, &radii, a, previous);
    previous = a;
  }
  QSDpenColor(bandPens[bandCount - 1]);
  QSDarc(&centre, &radii, endAngle, previous);
  return true;
}

bool DEUdrawDialTick(double cx, double cy, double r, double inner, double outer, double value,
                     const float* values, const float* angles, int32_t tableCount, int pen) {
  // Before the turn the tick lies along +x, from inner short of the circle to outer beyond it.
  const QSD_SHAPE shape[] = {2,         0, QSD_PEN,   0, static_cast<double>(pen), 0, QSD_POLYLINE, 0, 2, 0,
                             r - inner, 0, r + outer, 0};
  QSDdrawShape(shape, cx, cy, AngleOf(value, values, angles, tableCount), 1.0);
  return true;
}

// The point lies on the circle at r and the two base corners at r + depth, so a positive depth
// puts the pointer outside, facing in. Variant 0 is an outline closed by repeating its first
// corner, 1 is filled, and 2 leaves the base open. The angle is negated, unlike that of
// DEUdrawNeedle.
bool DEUdrawDialPointer(double cx, double cy, double r, double depth, double width, double angle, int pen,
                        int variant) {
  const double p = static_cast<double>(pen);
  const double tipX = r + depth;
  switch (variant) {
    case 0: {
      const QSD_SHAPE shape[] = {2, 0,    QSD_PEN,    0, p, 0,    QSD_POLYLINE, 0,    4,
                                 0, tipX, -width / 2, r, 0, tipX, width / 2,    tipX, -width / 2};
      QSDdrawShape(shape, cx, cy, -angle, 1.0);
      return true;
    }
    case 1: {
      const QSD_SHAPE shape[] = {2, 0, QSD_PEN, 0,          p, 0, QSD_POLYFILL, 0,
                                 3, 0, tipX,    -width / 2, r, 0, tipX,         width / 2};
      QSDdrawShape(shape, cx, cy, -angle, 1.0);
      return true;
    }
    case 2: {
      const QSD_SHAPE shape[] = {2, 0, QSD_PEN, 0,          p, 0, QSD_POLYLINE, 0,
                                 3, 0, tipX,    -width / 2, r, 0, tipX,         width / 2};
      QSDdrawShape(shape, cx, cy, -angle, 1.0);
      return true;
    }
    default:
      return false;
  }
}

bool DEUdrawDialDot(double cx, double cy, double r, double radius, double angle, int pen) {
  // An outlined circle centred on the dial's circle, at (r, 0) before the turn.
  const QSD_SHAPE shape[] = {2, 0, QSD_PEN, 0,     static_cast<double>(pen), 0, QSD_ELLIPSE, 0,
                             r, 0, radius,  radius};
  QSDdrawShape(shape, cx, cy, -angle, 1.0);
  return true;
}

bool DEUdrawNeedle(double cx, double cy, double r, double width, double headLength, double tail, double angle,
                   int pen) {
  // Seven points run from one tail corner round the head to the other, and the tail end stays
  // open. With r 100, headLength 20, tail 10 and width 4, the shaft runs from -10 to 80, 2 to each
  // side, and the head narrows from 4 * k to each side down to the tip at 100.
  const double k = kDeuNeedleHeadFactor, neck = r - headLength;
  const QSD_SHAPE shape[] = {2,
                             0,
                             QSD_PEN,
                             0,
                             static_cast<double>(pen),
                             0,
                             QSD_POLYLINE,
                             0,
                             7,
                             0,
                             -tail,
                             -width / 2,
                             neck,
                             -width / 2,
                             neck,
                             -width * k,
                             r,
                             0,
                             neck,
                             width * k,
                             neck,
                             width / 2,
                             -tail,
                             width / 2};
  QSDdrawShape(shape, cx, cy, angle, 1.0);
  return true;
}

bool DEUhatchRect(const QSD_RECT& rect, int pen, double offset, double gap) {
  const double h = rect.y1 - rect.y0;
  // The negated comparisons make NaN fail too. gap has to stay below the limit, or the step would
  // not be positive and x would never reach the right edge.
  if (!(h > 0) || !(gap < kDeuHatchGapLimit) || !Finite(h) || !Finite(offset) || !Finite(gap)) return false;
  // The spacing grows with the height of the rectangle and shrinks as gap rises.
  const double step = (kDeuHatchGapLimit - gap) * h;
  QSDrgnStart();
  QSDrectRgn(&rect);
  QSDpenColor(pen);
  // Each line rises to the right by h over a width of h, so the hatching has to begin left of the
  // rectangle to cover its upper left. With offset 1 the first line ends exactly in the top left
  // corner.
  double x = rect.x0 - offset * h;
  // The count limit bounds the work when the step is tiny against the width.
  for (int lines = 0; x < rect.x1 && lines < kDeuHatchMaxLines; ++lines, x += step)
    Segment(x, rect.y1, x + h, rect.y0);
  // Ends the clip begun above; a return placed between the two would leave later drawing clipped.
  QSDrgnStop();
  return true;
}

bool DEUfillBarV(double cx, double y1, double y2, double halfWidth, int pen) {
  // y1 and y2 reach the fill in the order given.
  const QSD_RECT r{cx - halfWidth, y1, cx + halfWidth, y2};
  QSDpenColor(pen);
  QSDrectFill(&r);
  return true;
}

bool DEUfillBarH(double x1, double x2, double cy, double halfHeight, int pen) {
  const QSD_RECT r{x1, cy - halfHeight, x2, cy + halfHeight};
  QSDpenColor(pen);
  QSDrectFill(&r);
  return true;
}

bool DEUdrawLinearScale(double x, double y, double tickLength, double scaleLength, bool horizontal,
                        bool reversed, double /*spare*/, const float* scaleValues, int32_t scaleCount,
                        const float* tickValues, int32_t tickCount, double pointerValue, bool showPointer,
                        int pen) {
  return LinearScale(x, y, tickLength, scaleLength, horizontal, reversed, scaleValues, scaleCount, tickValues,
                     tickCount, pointerValue, showPointer, pen, kDeuScaleTextSize);
}

// Differs from DEUdrawLinearScale only in the size of the readout's digits; the flag around them
// stays as large.
bool DEUdrawLinearScaleSmall(double x, double y, double tickLength, double scaleLength, bool horizontal,
                             bool reversed, double /*spare*/, const float* scaleValues, int32_t scaleCount,
                             const float* tickValues, int32_t tickCount, double pointerValue,
                             bool showPointer, int pen) {
  return LinearScale(x, y, tickLength, scaleLength, horizontal, reversed, scaleValues, scaleCount, tickValues,
                     tickCount, pointerValue, showPointer, pen, kDeuScaleSmallTextSize);
}

bool DEUdrawBox(double cx, double cy, double w, double h, int pen) {
  const double l = -w / 2, t = -h / 2, r = w / 2, b = h / 2;
  // Four items in drawing order: pen 0 and the filled box, then the given pen and the closed
  // outline, which the fill would cover if it came later. The leading 4 has to match the number of
  // items.
  const QSD_SHAPE shape[] = {4,
                             0,
                             QSD_PEN,
                             0,
                             0,
                             0,
                             QSD_POLYFILL,
                             0,
                             4,
                             0,
                             l,
                             t,
                             r,
                             t,
                             r,
                             b,
                             l,
                             b,
                             QSD_PEN,
                             0,
                             static_cast<double>(pen),
                             0,
                             QSD_POLYLINE,
                             0,
                             4,
                             1,
                             l,
                             t,
                             r,
                             t,
                             r,
                             b,
                             l,
                             b};
  QSDdrawShape(shape, cx, cy, 0.0, 1.0);
  return true;
}

bool DEUdrawTabBoxByState(double x, double y, double w, double h, double tabHalfWidth, double tabLength,
                          bool alternate, bool caution, bool active) {
  // When inactive both pens are 5 whatever the other flags say. Active with both caution and
  // alternate gives outline 3 and tab 4.
  const int outline = active && caution ? 3 : active ? 15 : 5;
  const int tab = active && alternate ? 4 : outline;
  return DEUdrawTabBox(x, y, w, h, tabHalfWidth, tabLength, outline, tab);
}

bool DEUdrawTabBox(double x, double y, double w, double h, double tabHalfWidth, double tabLength,
                   int outlinePen, int tabPen) {
  if (!(w > 0) || !(h > 0) || !Finite(w) || !Finite(h)) return false;
  constexpr double k = 0.333;
  const double a = (0.5 - k) * w;                  // how far each cap bulges
  // The radius of an arc with chord h and height a. For w = 60 and h = 40, a is about 10, R about
  // 25 and theta about 53 degrees. Each circle touches its outer edge of the box, so the centres
  // lie about 5 to either side of x.
  const double R = (4 * a * a + h * h) / (8 * a);  // the caps' radius
  // fmin keeps rounding from lifting the ratio above 1, where asin gives NaN.
  const double theta = std::asin(std::fmin(1.0, h / (2 * R))) / kDegToRad;
  const double top = y - h / 2, bottom = y + h / 2;
  const QSD_POINT leftCentre{x - w / 2 + R, y}, rightCentre{x + w / 2 - R, y}, radii{R, R};

  QSDpenColor(0);
  const QSD_RECT middle{x - k * w, top, x + k * w, bottom};
  QSDrectFill(&middle);
  // In the example above the whole circle would stand 5 above and 5 below the box; the clip cuts
  // it to the box's height.
  const QSD_RECT leftClip{x - w / 2, top, x + k * w, bottom};
  QSDrgnStart();
  QSDrectRgn(&leftClip);
  QSDfilledEllipse(&leftCentre, &radii);
  QSDrgnStop();
  const QSD_RECT rightClip{x - k * w, top, x + w / 2, bottom};
  QSDrgnStart();
  QSDrectRgn(&rightClip);
  QSDfilledEllipse(&rightCentre, &radii);
  QSDrgnStop();

  QSDpenColor(tabPen);
  // The tab hangs from the bottom edge with its upper side open. The outline follows it, so the
  // bottom line is drawn over the tab's ends.
  const QSD_POINT tab[4] = {{x - tabHalfWidth, bottom},
                            {x - tabHalfWidth / 2, bottom + tabLength},
                            {x + tabHalfWidth / 2, bottom + tabLength},
                            {x + tabHalfWidth, bottom}};
  QSDpoly(tab, 4, 0);

  QSDpenColor(outlinePen);
  // The straight edges cover only k * w to each side of x; the two arcs, theta to either side of
  // the horizontal, close the ends.
  Segment(x - k * w, top, x + k * w, top);
  Segment(x - k * w, bottom, x + k * w, bottom);
  QSDarc(&leftCentre, &radii, 180.0 - theta, 180.0 + theta);
  QSDarc(&rightCentre, &radii, -theta, theta);
  return true;
}

bool DEUdrawLabelPill(double x, double y, double w, double h, const char* text, int pen, bool crossLine) {
  // e is half the straight part: w = 60 and h = 20 give e = 20 and caps of radius 10.
  const double e = w / 2 - h / 2, r = h / 2;
  const double p = static_cast<double>(pen);
  // Interior in the background pen; then the outline: the long edges and the
  // outer half of each cap. Edges and the cross line are two-point lines (a
  // two-point filled polygon has no inside to fill).
  const QSD_SHAPE shape[] = {9,
                             0,
                             QSD_PEN,
                             0,
                             0,
                             0,
                             QSD_POLYFILL,
                             0,
                             4,
                             0,
                             -e,
                             -r,
                             e,
                             -r,
                             e,
                             r,
                             -e,
                             r,
                             QSD_ELLIPSE_FILLED,
                             0,
                             -e,
                             0,
                             r,
                             r,
                             QSD_ELLIPSE_FILLED,
                             0,
                             e,
                             0,
                             r,
                             r,
                             QSD_PEN,
                             0,
                             p,
                             0,
                             QSD_POLYLINE,
                             0,
                             2,
                             0,
                             -e,
                             -r,
                             e,
                             -r,
                             QSD_POLYLINE,
                             0,
                             2,
                             0,
                             -e,
                             r,
                             e,
                             r,
                             QSD_ARC,
                             0,
                             -e,
                             0,
                             r,
                             r,
                             90,
                             270,
                             QSD_ARC,
                             0,
                             e,
                             0,
                             r,
                             r,
                             -90,
                             90};
  QSDdrawShape(shape, x, y, 0.0, 1.0);
  // The text has to follow the shape, whose fill would cover it. Its pen is 15 whatever the
  // outline's pen is.
  DEUdrawText(x, y, kDeuScaleTextSize, 0.0, 15, kDeuTextCentred, text);
  if (crossLine) {
    const double c = kDeuPillCrossFraction * h;
    const QSD_SHAPE cross[] = {2, 0, QSD_PEN, 0, 2, 0, QSD_POLYLINE, 0, 2, 0, -e, c, e, c};
    QSDdrawShape(cross, x, y, 0.0, 1.0);
  }
  return true;
}

bool DEUdrawHorizon(const QSD_POINT& centre, const DEUAttitudeGeom& geom, double pitch, double roll) {
  // fmod turns an infinite angle into NaN, which would then reach every corner.
  if (!Finite(pitch) || !Finite(roll)) return false;
  AttitudeStep(pitch, roll, true);
  const QSD_POINT offset = PitchOffset(pitch, roll, geom.pitchScale);
  const double half = 2.0 * geom.halfSize, span = kDeuHorizonSpan * geom.pitchScale;
  // Corners are turned about the origin first and shifted afterwards; shifting first would swing
  // the pitch offset and the centre round as well.
  auto fill = [&](double y0, double y1, int pen) {
    QSD_POINT p[4] = {{-half, y0}, {half, y0}, {half, y1}, {-half, y1}};
    for (QSD_POINT& q : p) {
      q = Turn(q, roll);
      q.x += offset.x + centre.x;
      q.y += offset.y + centre.y;
    }
    QSDpenColor(pen);
    QSDpolyFill(p, 4);
  };
  // y from 0 to span lies below the horizon, y from -span to 0 above it.
  fill(0, span, Pen(geom.groundPen));
  fill(-span, 0, Pen(geom.skyPen));
  return true;
}

bool DEUdrawPitchLadder(const QSD_POINT& centre, const DEUAttitudeGeom& geom, double pitch, double roll,
                        QSD_RECT* horizonLine, CDEUTEXT& fonts) {
  if (!Finite(pitch) || !Finite(roll)) return false;
  AttitudeStep(pitch, roll, false);
  const QSD_POINT offset = PitchOffset(pitch, roll, geom.pitchScale);
  const double half = 2.0 * geom.halfSize;
  QSD_POINT a = Turn({half, 0}, roll), b = Turn({-half, 0}, roll);
  QSD_RECT line{a.x + offset.x + centre.x, a.y + offset.y + centre.y, b.x + offset.x + centre.x,
                b.y + offset.y + centre.y};
  // The caller gets the ends in screen coordinates, already turned and shifted, if it passes a
  // place for them.
  if (horizonLine) *horizonLine = line;
  QSDpenColor(Pen(geom.horizonPen));
  QSDstyledLine(&line, nullptr);

  const double step = geom.ladderStyle == 2 ? 5.0 : 2.5;
  // Style 2 gives 83 marks from 205 to -205, the others 163 from 202.5 to -202.5. These multiples
  // of 2.5 are exact in a double, so the == tests below are reliable.
  const double first = geom.ladderStyle == 2 ? 205.0 : 202.5;
  const int marks = static_cast<int>(2 * first / step);
  for (int i = 0; i <= marks; ++i) {
    const double mark = first - i * step;
    const double magnitude = std::fabs(mark);
    // Mark 0 is the horizon line already drawn.
    if (magnitude == 0.0 || magnitude == 180.0) continue;
    const bool ten = std::fmod(magnitude, 10.0) == 0.0;
    const bool five = std::fmod(magnitude, 5.0) == 0.0;
    const double length = ten    ? geom.markWidth
                          : five ? geom.markWidth / 2
                                 : geom.markWidth * kDeuLadderShortFraction;
    // Pitch goes in before the turn here, so PitchOffset must not be added again. At pitch 10 the
    // mark -10 falls on the centre; positive marks lie below the horizon.
    const double my = (mark + pitch) * geom.pitchScale;
    const QSD_POINT l = Turn({-length / 2, my}, roll), r = Turn({length / 2, my}, roll);
    QSDpenColor(Pen(geom.ladderPen));
    Segment(l.x + centre.x, l.y + centre.y, r.x + centre.x, r.y + centre.y);
    // Labels give the angle from the nearer horizon: 80 and 100 both read 80, and 200 reads 20.
    if (ten && magnitude <= 200.0) {
      // Beyond the vertical the ladder counts back down.
      const int label = static_cast<int>(magnitude <= 90.0 ? magnitude : std::fabs(180.0 - magnitude));
      // The label points turn with the mark and the text takes the same roll, so the numbers stay
      // beside its ends.
      const QSD_POINT ll = Turn({-length / 2 - kDeuLadderLabelGap, my}, roll);
      const QSD_POINT rl = Turn({length / 2 + kDeuLadderLabelGap, my}, roll);
      fonts.Printf(ll.x + centre.x, ll.y + centre.y, 2, roll, 15, kDeuTextRight | kDeuTextCentreY, "%d",
                   label);
      fonts.Printf(rl.x + centre.x, rl.y + centre.y, 2, roll, 15, kDeuTextCentreY, "%d", label);
    }
  }
  return true;
}

// Moves a position in degrees along a great circle, using the spherical triangle of start, end and
// north pole. A zero distance counts as no move: it returns false and leaves the position as it
// was.
bool DEUmovePoint(double course, double distance, double* lat, double* lon) {
  if (!lat || !lon) return false;
  if (distance == 0.0 || !Finite(course) || !Finite(distance)) return false;
  course = std::fmod(course, 360.0);
  if (course < 0) course += 360.0;
  // Rounding can push a cosine just past 1 or -1, where acos gives NaN.
  auto acosClamped = [](double v) { return v > 1.0 ? 0.0 : v < -1.0 ? std::numbers::pi : std::acos(v); };
  // c1 and c2 are the angles from the north pole to start and end. From latitude 0 and longitude 0
  // on course 90 for 60 NM, d is 1 degree, c2 is 90 and the longitude changes by 1.
  const double c1 = (90.0 - *lat) * kDegToRad;
  const double d = distance / 60.0 * kDegToRad;  // one NM is one minute of arc
  const double c2 =
      acosClamped(std::cos(c1) * std::cos(d) + std::sin(c1) * std::sin(d) * std::cos(course * kDegToRad));
  const double below = std::sin(c1) * std::sin(c2);
  // From or to a pole the longitude stays as it was.
  double change = 0.0;
  if (std::fabs(below) > 1e-12)
    change = acosClamped((std::cos(d) - std::cos(c1) * std::cos(c2)) / below) / kDegToRad;
  // acos gives only 0 to 180 degrees, so the course decides between east and west. It was brought
  // into 0 to 360 for this test: -90 became 270, which is west.
  if (course > 180.0) change = -change;
  double longitude = *lon + change;
  // Wraps across the date line: 179.5 plus 1 becomes -179.5, and 180 itself becomes -180.
  longitude = std::fmod(longitude + 180.0, 360.0);
  if (longitude < 0) longitude += 360.0;
  *lat = 90.0 - c2 / kDegToRad;
  *lon = longitude - 180.0;
  return true;
}
