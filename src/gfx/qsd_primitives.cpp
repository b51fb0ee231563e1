// Lines, polygons, dashes, arcs, ellipses, sectors and clip regions in
// drawing units, converted to device units for the driver.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "gfx/qsd_state.h"

namespace {

constexpr int kEllipsePoints = 201;  // 1.8 degrees apart, the last equal to the first
constexpr double kStep = 1.8;

// Copies and converts into the client's conversion buffer; false when refused.
bool Convert(const QSD_POINT* points, int n) {
  if (!points || n < 0 || n >= QSD_MAX_POINTS) return false;
  QSDtoDevicePoints(points, g_qsd.convert, n);
  return true;
}

// The points of a sector: arc points from floor(start/1.8) to floor(end/1.8),
// then the centre. At most 201 arc points, so out holds 202.
int SectorPoints(const QSD_POINT* centre, const QSD_POINT* radii, double start, double end, QSD_POINT* out) {
  if (start > end) start -= 360.0;
  const int first = static_cast<int>(std::floor(start / kStep));
  int last = static_cast<int>(std::floor(end / kStep));
  if (last > first + kEllipsePoints - 1) last = first + kEllipsePoints - 1;
  int n = 0;
  if (last >= first) {
    QSDellipsePoints(centre, radii, first, last, out);
    n = last - first + 1;
  }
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
template <class Draw>
void DrawShiftedCopy(const QSD_POINT* origin, const QSD_POINT* points, int n, Draw draw) {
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

void QSDdashedLine(const QSD_RECT* segment, double on, double off) {
  // A period that is not positive would never advance along the segment.
  if (!(on + off > 0)) return;
  QSD_POINT p0{segment->x0, segment->y0};
  QSD_POINT p1{segment->x1, segment->y1};
  QSDtoDevicePoint(&p0, &p0);
  QSDtoDevicePoint(&p1, &p1);
  const double dx = std::trunc(p1.x - p0.x);
  const double dy = std::trunc(p1.y - p0.y);
  if (dx == 0 && dy == 0) return;
  const double length = std::trunc(std::sqrt(dx * dx + dy * dy));
  const double periods = length / (on + off);
  const double stepX = dx / periods;
  const double stepY = dy / periods;
  const double dashX = QSDround(stepX * on / (on + off));
  const double dashY = QSDround(stepY * on / (on + off));
  double x = p0.x;
  double y = p0.y;
  for (double walked = 0; walked < length; walked += on + off) {
    QSDdeviceLine(x, y, x + dashX, y + dashY);
    x += stepX;
    y += stepY;
  }
}

void QSDdashedLineAt(const QSD_POINT* origin, const QSD_RECT* segment, double on, double off) {
  const QSD_RECT s = Shifted(origin, segment);
  QSDdashedLine(&s, on, off);
}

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

void QSDdashDotLine(const QSD_RECT* segment, double longDash, double shortDash, double gap) {
  const double dx = segment->x1 - segment->x0;
  const double dy = segment->y1 - segment->y0;
  if (dx == 0 && dy == 0) return;
  if (gap == 0 && (longDash == 0 || shortDash == 0)) return;
  const double exact = std::sqrt(dx * dx + dy * dy);
  const double length = std::trunc(exact);
  if (length < longDash + gap || length < shortDash + gap) return;
  const double pattern = longDash + gap + shortDash + gap;
  if (!(pattern > 0)) return;
  const double periods = length / pattern;
  const double ux = dx / exact;
  const double uy = dy / exact;
  const double periodLength = exact / periods;
  const double shortStart = longDash + (periodLength - longDash - shortDash) / 2;
  for (int k = 0; k < periods; ++k) {
    const double sx = segment->x0 + k * dx / periods;
    const double sy = segment->y0 + k * dy / periods;
    QSDline(sx, sy, sx + ux * longDash, sy + uy * longDash);
    QSDline(sx + ux * shortStart, sy + uy * shortStart, sx + ux * (shortStart + shortDash),
            sy + uy * (shortStart + shortDash));
  }
}

void QSDstyledLine(const QSD_RECT* segment, const QSD_LINESTYLE* pattern) {
  if (!pattern || pattern[0] < 2) {
    Segment(segment->x0, segment->y0, segment->x1, segment->y1);
    return;
  }
  // Runs of equal elements; each run is m drawing units long.
  int runs[255];
  int runCount = 0;
  const int n = pattern[0];
  for (int i = 1; i <= n; ++i) {
    if (i == 1 || pattern[i] != pattern[i - 1]) runs[runCount++] = 0;
    ++runs[runCount - 1];
  }
  bool ink = pattern[1] != 0;
  const bool vertical = segment->x0 == segment->x1;
  if (vertical) {
    const double x = segment->x0;
    double y = std::min(segment->y0, segment->y1);
    const double yEnd = std::max(segment->y0, segment->y1);
    for (int r = 0; y < yEnd; r = (r + 1) % runCount, ink = !ink) {
      const double next = std::min(y + runs[r], yEnd);
      if (ink) Segment(x, y, x, next);
      y = next;
    }
    return;
  }
  const bool forward = segment->x0 < segment->x1;
  const double xa = forward ? segment->x0 : segment->x1;
  const double ya = forward ? segment->y0 : segment->y1;
  const double xEnd = forward ? segment->x1 : segment->x0;
  const double slope = (segment->y1 - segment->y0) / (segment->x1 - segment->x0);
  const double perUnit = 1.0 / std::sqrt(1 + slope * slope);
  double x = xa;
  for (int r = 0; x < xEnd; r = (r + 1) % runCount, ink = !ink) {
    const double next = std::min(x + runs[r] * perUnit, xEnd);
    if (ink) Segment(x, ya + slope * (x - xa), next, ya + slope * (next - xa));
    x = next;
  }
}

void QSDstyledLineByHandle(const QSD_RECT* segment, int32_t handle) {
  QSDstyledLine(segment, QSDdriver().getLineStyle(handle));
}

// ---- Arcs and ellipses ----------------------------------------------------------

void QSDarc(const QSD_POINT* centre, const QSD_POINT* radii, double start, double end) {
  if (start == end) return;
  if (std::fabs(end - start) >= 360.0) {
    start = 0.0;
    end = 360.0;
  } else {
    // Whole turns at once: the same as stepping 360 at a time, without a long loop.
    const double low = std::min(start, end);
    const double high = std::max(start, end);
    if (low >= 360.0) {
      const double turns = std::floor(low / 360.0) * 360.0;
      start -= turns;
      end -= turns;
    } else if (high <= 0.0) {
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

void QSDcircleAt(const QSD_POINT* origin, const QSD_POINT* centre, const QSD_POINT* radii) {
  const QSD_POINT c = Shifted(origin, centre);
  QSDcircle(&c, radii);
}
void QSDellipseAt(const QSD_POINT* origin, const QSD_POINT* centre, const QSD_POINT* radii) {
  QSDcircleAt(origin, centre, radii);
}

void QSDdashedArc(const QSD_POINT* centre, const QSD_POINT* radii, double start, double end, double dash) {
  if (dash == 0) return;
  const double circumference = 2 * std::numbers::pi * radii->x;
  const double step = 360.0 / (circumference / dash + 1);
  if (!(step > 0) || !std::isfinite(step)) return;
  if (end < start) end += 360.0;
  double a = start;
  while (a <= end - step) {
    QSDarc(centre, radii, a, a + step);
    a += 2 * step;
  }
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
  const double steps[4] = {360.0 / (circumference / longDash), 360.0 / (circumference / gap),
                           360.0 / (circumference / shortDash), 360.0 / (circumference / gap)};
  const double period = steps[0] + steps[1] + steps[2] + steps[3];
  if (!(period > 0) || !std::isfinite(period)) return;
  if (end < start) end += 360.0;
  double a = start;
  for (int i = 0; a <= end; i = (i + 1) % 4) {
    if (i % 2 == 0) QSDarc(centre, radii, a, a + steps[i]);
    a += steps[i];
  }
}

void QSDellipsePoints(const QSD_POINT* centre, const QSD_POINT* radii, int first, int last, QSD_POINT* out) {
  for (int i = first; i <= last; ++i) {
    const double a = kStep * i * std::numbers::pi / 180.0;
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
  QSDpolyFill(p, SectorPoints(centre, radii, start, end, p));
}

void QSDsectorOutline(const QSD_POINT* centre, const QSD_POINT* radii, double start, double end) {
  QSD_POINT p[kEllipsePoints + 1];
  QSDpoly(p, SectorPoints(centre, radii, start, end, p), 1);
}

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
  QSDpolyRgn(p, SectorPoints(centre, radii, start, end, p));
}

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
