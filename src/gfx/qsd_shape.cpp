// The shape-list interpreter.
#include <cmath>
#include <numbers>

#include "gfx/qsd_cast.h"
#include "gfx/qsd_state.h"

namespace {
constexpr int kMaxItemPoints = 500;

// Numbers of the list are read by truncation; values beyond int saturate.
int Int(double v) { return QSDtoInt32(v); }
}  // namespace

// Only one turn is added or taken off, which covers angles from -360 up to 720. A quarter turn
// takes (1, 0) to (0, -1), counter-clockwise when y grows downwards, as in the arcs.
void QSDrotatePair(double* x, double* y, double angle) {
  if (angle < 0) angle += 360.0;
  if (angle >= 360.0) angle -= 360.0;
  if (!x || !y || (*x == 0 && *y == 0) || angle == 0) return;
  const double a = angle * std::numbers::pi / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  const double nx = *x * c + *y * s;
  const double ny = -*x * s + *y * c;
  *x = nx;
  *y = ny;
}

void QSDdrawShape(const QSD_SHAPE* shape, double x, double y, double angle, double scale) {
  QSDdrawShapeXY(shape, x, y, angle, scale, scale);
}

// The list starts with its item count, and items begin at the third number. Each has two leading
// numbers, the first its operation, then its own data; p has to move on by exactly that much, as
// nothing marks where an item ends.
void QSDdrawShapeXY(const QSD_SHAPE* shape, double x, double y, double angle, double sx, double sy) {
  if (!shape) return;
  QSD_POINT buffer[kMaxItemPoints];
  const QSD_POINT at{x, y};
  // The turn as QSDrotatePair makes it, its sine and cosine taken once.
  double turn = angle;
  if (turn < 0) turn += 360.0;
  if (turn >= 360.0) turn -= 360.0;
  const double turnRad = turn * std::numbers::pi / 180.0;
  const double cosTurn = turn != 0 ? std::cos(turnRad) : 1.0, sinTurn = turn != 0 ? std::sin(turnRad) : 0.0;
  // Scales and turns a point of the shape; shifted only where the primitive does not shift it.
  auto place = [&](double px, double py, bool shift) {
    // Scaling comes before turning, so sx and sy act along the shape's own axes.
    QSD_POINT p{sx * px, sy * py};
    if (turn != 0 && (p.x != 0 || p.y != 0)) {
      const double nx = p.x * cosTurn + p.y * sinTurn;
      p.y = -p.x * sinTurn + p.y * cosTurn;
      p.x = nx;
    }
    if (shift) {
      p.x += x;
      p.y += y;
    }
    return p;
  };
  // Reads an item's n points into the buffer; an item beyond the buffer is skipped.
  auto points = [&](const double* p, int n) {
    // The caller still moves p past the points of a skipped item, so the items after it are read
    // correctly.
    if (n > kMaxItemPoints) return false;
    for (int i = 0; i < n; ++i) buffer[i] = place(p[2 * i], p[2 * i + 1], true);
    return true;
  };
  const int count = Int(shape[0]);
  const double* p = shape + 2;
  for (int item = 0; item < count; ++item) {
    const int op = Int(p[0]);
    p += 2;
    switch (op) {
      case QSD_PEN:
        QSDpenColor(Int(p[0]));
        p += 2;
        break;
      case QSD_SETTING:
        QSDunusedSetting(Int(p[0]));
        p += 1;
        break;
      case QSD_POLYLINE:
      case QSD_POLYLINE_CLOSED:
      case QSD_POLYFILL: {
        // A negative count is read as zero, which keeps p from moving backwards.
        const int n = Int(p[0]) > 0 ? Int(p[0]) : 0;
        const int closed = op == QSD_POLYLINE_CLOSED ? 1 : Int(p[1]);
        if (points(p + 2, n)) {
          if (op == QSD_POLYFILL)
            QSDpolyFill(buffer, n);
          else
            QSDpoly(buffer, n, closed);
        }
        // An open polyline of three points takes 2 + 2 + 6 = 10 numbers, the two leading ones
        // included.
        p += 2 + 2 * n;
        break;
      }
      case QSD_DASHLINE:
      case QSD_DASHLINE_CLOSED: {
        const int n = Int(p[0]) > 0 ? Int(p[0]) : 0;
        const int closed = op == QSD_DASHLINE_CLOSED ? 1 : Int(p[1]);
        // The dash lengths are passed on truncated and without sx or sy, since QSDdashedPoly
        // measures them in device units.
        if (points(p + 4, n)) QSDdashedPoly(buffer, n, closed, Int(p[2]), Int(p[3]));
        p += 4 + 2 * n;
        break;
      }
      case QSD_ELLIPSE:
      case QSD_ELLIPSE_FILLED:
      case QSD_ELLIPSE_DASHED: {
        // The centre is not shifted here because the calls below add the origin themselves;
        // shifting in both places would move it twice.
        const QSD_POINT c = place(p[0], p[1], false);
        // The radii are scaled but not turned, so an ellipse keeps its axes parallel to the page
        // at any angle.
        const QSD_POINT r{sx * p[2], sy * p[3]};
        if (op == QSD_ELLIPSE) {
          QSDcircleAt(&at, &c, &r);
          p += 4;
        } else if (op == QSD_ELLIPSE_FILLED) {
          QSDfilledEllipseAt(&at, &c, &r);
          p += 4;
        } else {
          QSDdashedEllipseAt(&at, &c, &r, p[4]);
          // Five numbers are used but six are passed over.
          p += 6;
        }
        break;
      }
      case QSD_ARC:
      case QSD_SECTOR:
      case QSD_ARC_DASHED: {
        const QSD_POINT c = place(p[0], p[1], true);
        const QSD_POINT r{sx * p[2], sy * p[3]};
        // The plain angle is added here, not the folded turn; the arc routines reduce whole turns
        // themselves.
        const double start = p[4] + angle;
        const double end = p[5] + angle;
        if (op == QSD_ARC) {
          QSDarc(&c, &r, start, end);
          p += 6;
        } else if (op == QSD_SECTOR) {
          QSDfilledArc(&c, &r, start, end);
          p += 6;
        } else {
          QSDdashedArc(&c, &r, start, end, p[6]);
          p += 8;
        }
        break;
      }
      default:
        break;
    }
  }
}
