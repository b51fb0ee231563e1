// Lines, polygons, dashes, arcs, ellipses, sectors and clip regions in
// drawing units, converted to device units for the driver.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "gfx/qsd_cast.h"
#include "gfx/qsd_state.h"

namespace {

// Index i stands for i * kStep degrees, so 200 steps make a turn. The 201 points go through
// Convert, so QSD_MAX_POINTS has to stay above this value or filled ellipses are refused.
constexpr int kEllipsePoints = 201;  // 1.8 degrees apart, the last equal to the first
constexpr double kStep = 1.8;

// Copies and converts into the client's conversion buffer; false when refused.
bool Convert(const QSD_POINT* points, int n) {
  // A count equal to QSD_MAX_POINTS is refused as well. Zero passes, and the driver is then called
  // with an empty list.
  if (!points || n < 0 || n >= QSD_MAX_POINTS) return false;
  // The next conversion overwrites g_qsd.convert, so callers hand it to the driver at once and
  // keep no pointer to it.
  QSDtoDevicePoints(points, g_qsd.convert, n);
  return true;
}

// The points of a sector: arc points from floor(start/1.8) to floor(end/1.8),
// then the centre. At most 201 arc points, so out holds 202. Angles that are
// not numbers give no points.
int SectorPoints(const QSD_POINT* centre, const QSD_POINT* radii, double start, double end, QSD_POINT* out) {
  if (!std::isfinite(start) || !std::isfinite(end)) return 0;
  // A start beyond the end means the sector crosses the zero angle. For 350 to 10 the start
  // becomes -10; taking off the turn of -360 gives 350 to 370, indices 194 to 205, so 12 arc
  // points and the centre.
  if (start > end) start -= 360.0;
  // Whole turns leave the points where they are (200 indices make a turn);
  // taking them off keeps the indices of huge angles small.
  const double turns = 360.0 * std::floor(start / 360.0);
  start -= turns;
  end -= turns;
  const double first = std::floor(start / kStep);
  // The cap of first + 200 allows one full turn with its closing point, however far apart the
  // angles are. The fixed arrays of the callers depend on it.
  const double last = std::min(std::floor(end / kStep), first + kEllipsePoints - 1);
  int n = 0;
  if (last >= first) {
    QSDellipsePoints(centre, radii, QSDtoInt32(first), QSDtoInt32(last), out);
    n = QSDtoInt32(last - first) + 1;
  }
  // With the centre last, closing the polygon draws both straight sides of the sector.
  out[n++] = *centre;
  return n;
}

QSD_POINT Shifted(const QSD_POINT* origin, const QSD_POINT* p) {
  return {origin->x + p->x, origin->y + p->y};
}
QSD_RECT Shifted(const QSD_POINT* origin, const QSD_RECT* r) {
  return {r->x0 + origin->x, r->y0 + origin->y, r->x1 + origin->x, r->y1 + origin->y};
}

void Segment(double x0, double y0, double x1, double y1) {
  const QSD_POINT p[2] = {{x0, y0}, {x1, y1}};
  QSDpoly(p, 2, 0);
}

}  // namespace

// ---- Lines and polygons -------------------------------------------------------

void QSDline(double x0, double y0, double x1, double y1) { Segment(x0, y0, x1, y1); }

// Takes device units and goes straight to the driver. Passing these coordinates through QSDpoly
// would scale them a second time.
void QSDdeviceLine(double x0, double y0, double x1, double y1) {
  const QSD_POINT p[2] = {{x0, y0}, {x1, y1}};
  QSDdriver().poly(p, 2, 0);
}

void QSDpoly(const QSD_POINT* points, int n, int closed) {
  if (Convert(points, n)) QSDdriver().poly(g_qsd.convert, n, closed);
}

void QSDpolyFill(const QSD_POINT* points, int n) {
  if (Convert(points, n)) QSDdriver().polyFill(g_qsd.convert, n);
}

namespace {
// The caller's points are const, so the shift is made in a scratch buffer. The buffer stays
// acquired while draw runs, because draw still reads it when converting into g_qsd.convert.
template <class Draw>
void DrawShiftedCopy(const QSD_POINT* origin, const QSD_POINT* points, int n, Draw draw) {
  // The count is tested before the size is computed; a negative n would turn into a huge unsigned
  // number of bytes.
  if (!points || n < 0 || n >= QSD_MAX_POINTS) return;
  auto* copy = static_cast<QSD_POINT*>(QSDscratchAcquire(static_cast<uint32_t>(n * sizeof(QSD_POINT))));
  if (!copy) return;
  for (int i = 0; i < n; ++i) copy[i] = Shifted(origin, &points[i]);
  draw(copy);
  QSDscratchRelease(copy);
}
}  // namespace

void QSDpolyAt(const QSD_POINT* origin, const QSD_POINT* points, int n, int closed) {
  DrawShiftedCopy(origin, points, n, [&](const QSD_POINT* p) { QSDpoly(p, n, closed); });
}

void QSDpolyFillAt(const QSD_POINT* origin, const QSD_POINT* points, int n) {
  DrawShiftedCopy(origin, points, n, [&](const QSD_POINT* p) { QSDpolyFill(p, n); });
}

// The corners go round the perimeter, and the closed flag supplies the fourth side.
void QSDrectangle(const QSD_RECT* r) {
  const QSD_POINT p[4] = {{r->x0, r->y0}, {r->x1, r->y0}, {r->x1, r->y1}, {r->x0, r->y1}};
  QSDpoly(p, 4, 1);
}

void QSDrectFill(const QSD_RECT* r) {
  int32_t d[4];
  QSDtoDeviceRect(r, d);
  QSDdriver().rectFill(d[0], d[1], d[2], d[3]);
}

void QSDrectangleAt(const QSD_POINT* origin, const QSD_RECT* r) {
  const QSD_RECT s = Shifted(origin, r);
  QSDrectangle(&s);
}

void QSDrectFillAt(const QSD_POINT* origin, const QSD_RECT* r) {
  const QSD_RECT s = Shifted(origin, r);
  QSDrectFill(&s);
}

// Both ends are converted first, so on and off are lengths in device units and do not grow with
// the scale. A device segment 100 long with on 6 and off 4 has a period of 10 and ten dashes: 0 to
// 6, 10 to 16, up to 90 to 96.
void QSDdashedLine(const QSD_RECT* segment, double on, double off) {
  // A period that is not positive would never advance along the segment.
  const double period = on + off;
  if (!(period > 0) || !std::isfinite(period)) return;
  QSD_POINT p0{segment->x0, segment->y0};
  QSD_POINT p1{segment->x1, segment->y1};
  QSDtoDevicePoint(&p0, &p0);
  QSDtoDevicePoint(&p1, &p1);
  const double dx = std::trunc(p1.x - p0.x);
  const double dy = std::trunc(p1.y - p0.y);
  // Ends that fall on the same device point draw nothing. Past this test one of dx and dy is at
  // least 1 in size, so length is at least 1 and the divisions by periods below are not by zero.
  if (dx == 0 && dy == 0) return;
  const double length = std::trunc(std::sqrt(dx * dx + dy * dy));
  // The number of dashes is known before drawing; one beyond the bound (or
  // not a number) cannot be drawn.
  const double dashes = std::ceil(length / period);
  if (!(dashes <= QSD_MAX_DASHES)) return;
  const double periods = length / period;
  const double stepX = dx / periods;
  const double stepY = dy / periods;
  // The dash is rounded once, so all dashes of the line have the same device extent; their starts
  // keep the fraction.
  const double dashX = QSDround(stepX * on / period);
  const double dashY = QSDround(stepY * on / period);
  for (int i = 0; i < static_cast<int>(dashes); ++i) {
    // Each start is computed from i instead of being added up, so rounding errors do not build up
    // along the line.
    const double x = p0.x + i * stepX;
    const double y = p0.y + i * stepY;
    QSDdeviceLine(x, y, x + dashX, y + dashY);
  }
}

void QSDdashedLineAt(const QSD_POINT* origin, const QSD_RECT* segment, double on, double off) {
  const QSD_RECT s = Shifted(origin, segment);
  QSDdashedLine(&s, on, off);
}

// The dash pattern starts anew at each vertex, since every edge is a separate QSDdashedLine. A
// closed polygon of one point gives an edge of no length, which draws nothing.
void QSDdashedPoly(const QSD_POINT* points, int n, int closed, double on, double off) {
  if (!points || n < 0 || n >= QSD_MAX_POINTS) return;
  for (int i = 0; i + 1 < n; ++i) {
    const QSD_RECT s{points[i].x, points[i].y, points[i + 1].x, points[i + 1].y};
    QSDdashedLine(&s, on, off);
  }
  if (closed && n > 0) {
    const QSD_RECT s{points[n - 1].x, points[n - 1].y, points[0].x, points[0].y};
    QSDdashedLine(&s, on, off);
  }
}

// Here the lengths are in drawing units, unlike in QSDdashedLine, and QSDline converts each dash.
// For a segment of 100 with long 10, short 2 and gap 4 the pattern is 20 and there are five
// periods. shortStart is 10 + (20 - 10 - 2) / 2 = 14, so the dashes are 0 to 10, 14 to 16, 20 to
// 30 and so on.
void QSDdashDotLine(const QSD_RECT* segment, double longDash, double shortDash, double gap) {
  const double dx = segment->x1 - segment->x0;
  const double dy = segment->y1 - segment->y0;
  if (dx == 0 && dy == 0) return;
  if (gap == 0 && (longDash == 0 || shortDash == 0)) return;
  const double exact = std::sqrt(dx * dx + dy * dy);
  if (!std::isfinite(exact)) return;
  const double length = std::trunc(exact);
  // Together with the test for a positive pattern this rules out a length of 0, so periods is
  // above zero where it divides.
  if (length < longDash + gap || length < shortDash + gap) return;
  const double pattern = longDash + gap + shortDash + gap;
  if (!(pattern > 0) || !std::isfinite(pattern)) return;
  const double periods = length / pattern;
  const double count = std::ceil(periods);  // two dashes each
  if (!(2 * count <= QSD_MAX_DASHES)) return;
  const double ux = dx / exact;
  const double uy = dy / exact;
  // The period is counted from the truncated length but laid out over the exact one. With 100.5
  // instead of 100 the five periods become 20.1 long; the dashes keep their length and the gaps
  // take up the rest.
  const double periodLength = exact / periods;
  const double shortStart = longDash + (periodLength - longDash - shortDash) / 2;
  for (int k = 0; k < static_cast<int>(count); ++k) {
    const double sx = segment->x0 + k * dx / periods;
    const double sy = segment->y0 + k * dy / periods;
    QSDline(sx, sy, sx + ux * longDash, sy + uy * longDash);
    QSDline(sx + ux * shortStart, sy + uy * shortStart, sx + ux * (shortStart + shortDash),
            sy + uy * (shortStart + shortDash));
  }
}

void QSDstyledDashes(const QSD_RECT* segment, const QSD_LINESTYLE* pattern, QSD_DASH_SINK sink,
                     void* context) {
  // A missing pattern, or one of fewer than two elements, gives the whole segment to the sink as
  // one solid piece, even when it has no length.
  if (!pattern || pattern[0] < 2) {
    sink(context, segment->x0, segment->y0, segment->x1, segment->y1);
    return;
  }
  // Runs of equal elements; each run is m drawing units long, and a period
  // (all runs) as many units as the pattern has elements.
  int runs[255];
  int runStart[255];
  int runCount = 0;
  const int n = pattern[0];
  for (int i = 1; i <= n; ++i) {
    // Elements are counted from 1 and run starts from 0. The five elements 1 1 0 1 0 give runs of
    // 2, 1, 1, 1 starting at 0, 2, 3, 4.
    if (i == 1 || pattern[i] != pattern[i - 1]) {
      runStart[runCount] = i - 1;
      runs[runCount++] = 0;
    }
    ++runs[runCount - 1];
  }
  // Walked from the end with the smaller x (the smaller y when vertical).
  const bool vertical = segment->x0 == segment->x1;
  // Because the walk does not depend on which end comes first, a segment drawn in either direction
  // gets its dashes in the same places.
  const bool forward = vertical ? segment->y0 <= segment->y1 : segment->x0 < segment->x1;
  const double ax = forward ? segment->x0 : segment->x1;
  const double ay = forward ? segment->y0 : segment->y1;
  const double dx = (forward ? segment->x1 : segment->x0) - ax;
  const double dy = (forward ? segment->y1 : segment->y0) - ay;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (!(length > 0) || !std::isfinite(length)) return;
  // Each run's place follows from its index, so the walk has a known count.
  const double total = std::ceil(length / n) * runCount;
  if (!(total <= QSD_MAX_DASHES)) return;
  const double ux = dx / length;
  const double uy = dy / length;
  // Only the first element decides what is ink; after that the parity of k does. With the runs
  // ink, gap, ink the second period begins at k = 3 and comes out as gap, ink, gap.
  const bool firstInk = pattern[1] != 0;
  for (int k = 0; k < static_cast<int>(total); ++k) {
    const int r = k % runCount;
    const int repeat = k / runCount;
    const double from = static_cast<double>(repeat) * n + runStart[r];
    // The last period may reach past the segment: runs that start beyond the end stop the walk,
    // and the one that crosses it is cut there.
    if (from >= length) break;
    const double to = std::min(from + runs[r], length);
    // The ink flips with every run, so an odd run count inverts every second period.
    if (firstInk != (k % 2 == 1)) sink(context, ax + from * ux, ay + from * uy, ax + to * ux, ay + to * uy);
  }
}

// The pieces arrive in drawing units and Segment converts each one, so the pattern's elements grow
// with the scale.
void QSDstyledLine(const QSD_RECT* segment, const QSD_LINESTYLE* pattern) {
  QSDstyledDashes(
      segment, pattern, [](void*, double x0, double y0, double x1, double y1) { Segment(x0, y0, x1, y1); },
      nullptr);
}

void QSDstyledLineByHandle(const QSD_RECT* segment, int32_t handle) {
  // A null line style from the driver ends up as a solid line.
  QSDstyledLine(segment, QSDdriver().getLineStyle(handle));
}

// ---- Arcs and ellipses ----------------------------------------------------------

void QSDarc(const QSD_POINT* centre, const QSD_POINT* radii, double start, double end) {
  // Equal angles mean an empty arc, not a full one. The dash-dot arcs rely on this when a piece
  // has no angle.
  if (start == end) return;
  // A full turn leaves here as 0 to 360 and skips the folding below, which would turn the 360 into
  // 0.
  if (std::fabs(end - start) >= 360.0) {
    start = 0.0;
    end = 360.0;
  } else {
    // Whole turns at once: the same as stepping 360 at a time, without a long loop.
    const double low = std::min(start, end);
    const double high = std::max(start, end);
    // The same number of turns is taken from both angles: 730 to 750 becomes 10 to 30.
    if (low >= 360.0) {
      const double turns = std::floor(low / 360.0) * 360.0;
      start -= turns;
      end -= turns;
    } else if (high <= 0.0) {
      // For -370 to -350 one turn is added, giving -10 to 10, and the folding below makes that 350
      // to 10. An arc across the zero angle thus reaches the driver with its start above its end.
      const double turns = (std::floor(-high / 360.0) + 1) * 360.0;
      start += turns;
      end += turns;
    }
    if (start >= 360.0) start -= 360.0;
    if (start < 0.0) start += 360.0;
    if (end >= 360.0) end -= 360.0;
    if (end < 0.0) end += 360.0;
  }
  QSD_POINT c;
  QSD_POINT r;
  QSDtoDevicePoint(centre, &c);
  // Radii can be converted like points because the conversion only scales and rounds and adds no
  // offset.
  QSDtoDevicePoint(radii, &r);
  QSDdriver().arc(&c, &r, start, end);
}

void QSDcircle(const QSD_POINT* centre, const QSD_POINT* radii) { QSDarc(centre, radii, 0.0, 360.0); }
void QSDellipse(const QSD_POINT* centre, const QSD_POINT* radii) { QSDcircle(centre, radii); }

void QSDcircleXYR(double x, double y, double r) {
  const QSD_POINT c{x, y};
  const QSD_POINT rr{r, r};
  QSDcircle(&c, &rr);
}

// Only the centre is shifted; the radii are sizes and stay as they are.
void QSDcircleAt(const QSD_POINT* origin, const QSD_POINT* centre, const QSD_POINT* radii) {
  const QSD_POINT c = Shifted(origin, centre);
  QSDcircle(&c, radii);
}
void QSDellipseAt(const QSD_POINT* origin, const QSD_POINT* centre, const QSD_POINT* radii) {
  QSDcircleAt(origin, centre, radii);
}

// A dash angle too small to move an angle of this size cannot be stepped
// through; such arcs draw nothing.
namespace {
// At an angle of 1e17 neighbouring doubles are 16 apart, so adding 1 gives the same angle back.
bool Steppable(double angle, double step) { return angle + step != angle && angle - step != angle; }

// The end of an arc drawn from start: an end before the start lies within
// the turn after it, however many turns before it was given.
double ArcEnd(double start, double end) {
  if (end >= start) return end;
  if (end + 360.0 >= start) return end + 360.0;
  const double back = std::fmod(start - end, 360.0);
  return back == 0.0 ? start : start + (360.0 - back);
}
}  // namespace

// The dash length becomes an angle by way of the x radius alone. When circumference / dash is 35,
// step is 360 / 36 = 10, and a full circle gets 18 dashes with 18 equal gaps.
void QSDdashedArc(const QSD_POINT* centre, const QSD_POINT* radii, double start, double end, double dash) {
  if (dash == 0) return;
  const double circumference = 2 * std::numbers::pi * radii->x;
  const double step = 360.0 / (circumference / dash + 1);
  if (!(step > 0) || !std::isfinite(step) || !std::isfinite(start) || !std::isfinite(end)) return;
  end = ArcEnd(start, end);
  if (!Steppable(start, step) || !Steppable(end, step)) return;
  // Every dash starts at start + 2iA, so the count is known before drawing.
  const double dashes = std::floor((end - start) / (2 * step)) + 1;
  if (!(dashes <= QSD_MAX_DASHES)) return;
  int i = 0;
  for (; i < static_cast<int>(dashes); ++i) {
    const double a = start + 2 * i * step;
    // Only whole dashes are drawn in the loop. For 0 to 45 with a step of 10 it draws those at 0
    // and 20 and stops at 40, and the remainder from 40 to 45 is drawn after it.
    if (!(a <= end - step)) break;
    QSDarc(centre, radii, a, a + step);
  }
  const double a = start + 2 * i * step;
  if (a < end) QSDarc(centre, radii, a, end);
}

void QSDdashedCircle(const QSD_POINT* centre, const QSD_POINT* radii, double dash) {
  QSDdashedArc(centre, radii, 0.0, 360.0, dash);
}

void QSDdashedEllipseAt(const QSD_POINT* origin, const QSD_POINT* centre, const QSD_POINT* radii,
                        double dash) {
  const QSD_POINT c = Shifted(origin, centre);
  QSDdashedCircle(&c, radii, dash);
}

void QSDdashDotArc(const QSD_POINT* centre, const QSD_POINT* radii, double start, double end, double longDash,
                   double shortDash, double gap) {
  if (longDash == 0) return;
  const double circumference = 2 * std::numbers::pi * radii->x;
  // Each length is turned into its share of 360 degrees. A gap or short dash of 0 divides to
  // infinity and so to an angle of 0, while a zero radius leaves a period that is not finite and
  // is refused below.
  const double steps[4] = {360.0 / (circumference / longDash), 360.0 / (circumference / gap),
                           360.0 / (circumference / shortDash), 360.0 / (circumference / gap)};
  const double period = steps[0] + steps[1] + steps[2] + steps[3];
  if (!(period > 0) || !std::isfinite(period) || !std::isfinite(start) || !std::isfinite(end)) return;
  end = ArcEnd(start, end);
  if (!Steppable(start, period) || !Steppable(end, period)) return;
  // Long dash, gap, short dash, gap; each piece's angle follows from its index.
  const double offsets[4] = {0, steps[0], steps[0] + steps[1], steps[0] + steps[1] + steps[2]};
  const double periods = std::floor((end - start) / period) + 1;
  if (!(2 * periods <= QSD_MAX_DASHES)) return;
  const int pieces = 4 * static_cast<int>(periods);
  for (int k = 0; k < pieces; ++k) {
    const int repeat = k / 4;
    const double a = start + repeat * period + offsets[k % 4];
    if (!(a <= end)) break;
    // Even pieces are dashes and odd ones gaps, which is why the limit above counts two per
    // period.
    if (k % 2 == 0) QSDarc(centre, radii, a, a + steps[k % 4]);
  }
}

void QSDellipsePoints(const QSD_POINT* centre, const QSD_POINT* radii, int first, int last, QSD_POINT* out) {
  for (int i = first; i <= last; ++i) {
    const double a = kStep * i * std::numbers::pi / 180.0;
    // The sine is subtracted, so with y growing downwards the angles run counter-clockwise: index
    // 50 is 90 degrees and lies at centre y minus the y radius. Storage starts at out[0] whatever
    // first is.
    out[i - first] = {centre->x + radii->x * std::cos(a), centre->y - radii->y * std::sin(a)};
  }
}

void QSDfilledEllipse(const QSD_POINT* centre, const QSD_POINT* radii) {
  QSD_POINT p[kEllipsePoints];
  QSDellipsePoints(centre, radii, 0, kEllipsePoints - 1, p);
  QSDpolyFill(p, kEllipsePoints);
}

void QSDfilledEllipseAt(const QSD_POINT* origin, const QSD_POINT* centre, const QSD_POINT* radii) {
  const QSD_POINT c = Shifted(origin, centre);
  QSDfilledEllipse(&c, radii);
}

void QSDfilledArc(const QSD_POINT* centre, const QSD_POINT* radii, double start, double end) {
  QSD_POINT p[kEllipsePoints + 1];
  if (const int n = SectorPoints(centre, radii, start, end, p)) QSDpolyFill(p, n);
}

void QSDsectorOutline(const QSD_POINT* centre, const QSD_POINT* radii, double start, double end) {
  QSD_POINT p[kEllipsePoints + 1];
  if (const int n = SectorPoints(centre, radii, start, end, p)) QSDpoly(p, n, 1);
}

// The box gives centre and radii, and the two other points give the directions of the sides. In a
// box from 0,0 to 100,100 the point 50,0 gives 180 - atan2(50, 0) in degrees = 90, the top, as
// QSDellipsePoints counts. A start above the end is left to SectorPoints.
void QSDpie(double x0, double y0, double x1, double y1, double xs, double ys, double xe, double ye) {
  const QSD_POINT radii{(x1 - x0) / 2, (y1 - y0) / 2};
  const QSD_POINT centre{x0 + radii.x, y0 + radii.y};
  const double toDeg = 180.0 / std::numbers::pi;
  const double start = 180.0 - std::atan2(centre.y - ys, centre.x - xs) * toDeg;
  const double end = 180.0 - std::atan2(centre.y - ye, centre.x - xe) * toDeg;
  QSDfilledArc(&centre, &radii, start, end);
}

// ---- Clip regions -------------------------------------------------------------

void QSDrgnStart() { QSDdriver().rgnStart(); }
void QSDrgnStop() { QSDdriver().rgnStop(); }

void QSDrectRgn(const QSD_RECT* r) {
  int32_t d[4];
  QSDtoDeviceRect(r, d);
  QSDdriver().rectRgn(d[0], d[1], d[2], d[3]);
}

void QSDrectRgnAt(const QSD_POINT* origin, const QSD_RECT* r) {
  const QSD_RECT s = Shifted(origin, r);
  QSDrectRgn(&s);
}

// Subtraction is a mode of the driver, so it is switched off again straight after the rectangle;
// otherwise the regions that follow would be sent in that mode too.
void QSDrectRgnSubtract(const QSD_RECT* r) {
  QSDdriver().rgnSubtract(1);
  QSDrectRgn(r);
  QSDdriver().rgnSubtract(0);
}

void QSDpolyRgn(const QSD_POINT* points, int n) {
  if (Convert(points, n)) QSDdriver().polyRgn(g_qsd.convert, n);
}

void QSDellipseRgn(const QSD_POINT* centre, const QSD_POINT* radii) {
  QSD_POINT p[kEllipsePoints];
  QSDellipsePoints(centre, radii, 0, kEllipsePoints - 1, p);
  QSDpolyRgn(p, kEllipsePoints);
}

void QSDsectorRgn(const QSD_POINT* centre, const QSD_POINT* radii, double start, double end) {
  QSD_POINT p[kEllipsePoints + 1];
  if (const int n = SectorPoints(centre, radii, start, end, p)) QSDpolyRgn(p, n);
}

// Six overlapping pieces make up the shape. For 0,0 to 100,60 with radii of 10 the ellipses are
// centred at 10 and 90 across and 10 and 50 down, tall is 0,10 to 100,50 and wide is 10,0 to
// 90,60. The pieces fit when each radius is at most half its side.
void QSDroundRectRgn(const QSD_RECT* r, const QSD_POINT* radii) {
  const double rx = radii->x;
  const double ry = radii->y;
  const QSD_POINT corners[4] = {
      {r->x0 + rx, r->y0 + ry}, {r->x0 + rx, r->y1 - ry}, {r->x1 - rx, r->y0 + ry}, {r->x1 - rx, r->y1 - ry}};
  for (const QSD_POINT& c : corners) QSDellipseRgn(&c, radii);
  const QSD_RECT tall{r->x0, r->y0 + ry, r->x1, r->y1 - ry};
  const QSD_RECT wide{r->x0 + rx, r->y0, r->x1 - rx, r->y1};
  QSDrectRgn(&tall);
  QSDrectRgn(&wide);
}

void QSDroundRectRgnAt(const QSD_POINT* origin, const QSD_RECT* r, const QSD_POINT* radii) {
  const QSD_RECT s = Shifted(origin, r);
  QSDroundRectRgn(&s, radii);
}
