#include "gfx/drivers/image_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace qsd {

QImage* ImageLines::Target(QPainter* painter, bool clipAside) {
  if (!painter || !painter->device() || painter->device()->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(painter->device());
  const QImage::Format f = image->format();
  if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
    return nullptr;
  // Painting began on this image's own pixels; a shared image would be copied.
  if (!image->isDetached()) return nullptr;
  const QPen& pen = painter->pen();
  if ((painter->hasClipping() && !clipAside) || painter->testRenderHint(QPainter::Antialiasing) ||
      !painter->transform().isIdentity() || painter->opacity() != 1.0 ||
      painter->compositionMode() != QPainter::CompositionMode_SourceOver || pen.style() != Qt::SolidLine ||
      !pen.isCosmetic() || pen.widthF() > 1.0 || pen.capStyle() != Qt::FlatCap ||
      pen.color().alpha() != 255 || pen.brush().style() != Qt::SolidPattern)
    return nullptr;
  return image;
}

ImageLines::ImageLines(QImage* image, QRgb colour)
    : m_bits(reinterpret_cast<uint32_t*>(image->bits())),
      m_stride(static_cast<size_t>(image->bytesPerLine()) / 4),
      m_width(image->width()),
      m_height(image->height()),
      m_colour(0xFF000000u | colour) {}

void ImageLines::Point(double x, double y) {
  if (std::fabs(x) < 1e9 && std::fabs(y) < 1e9)
    Put(static_cast<int>(std::floor(x + 0.5)), static_cast<int>(std::floor(y + 0.5)));
}

void ImageLines::Line(double x0, double y0, double x1, double y1) {
  if (x0 == x1 && y0 == y1) {
    Point(x0, y0);
    return;
  }
  const auto round = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
  // A line over the image (as a text's are) is stepped through as it is;
  // of any other only the part over the image and a pixel around it.
  const double right = m_width - 1.0, bottom = m_height - 1.0;
  const bool inside = x0 >= 0.0 && y0 >= 0.0 && x1 >= 0.0 && y1 >= 0.0 && x0 <= right && x1 <= right &&
                      y0 <= bottom && y1 <= bottom;
  if (inside) {
    Step(round(x0), round(y0), round(x1), round(y1), false);
    return;
  }
  double t0 = 0.0, t1 = 1.0;
  const double dx = x1 - x0, dy = y1 - y0;
  auto clip = [&](double p, double q) {
    if (p == 0.0) return q >= 0.0;
    const double t = q / p;
    if (p < 0.0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
    return true;
  };
  if (!clip(-dx, x0 + 1.0) || !clip(dx, m_width - x0) || !clip(-dy, y0 + 1.0) || !clip(dy, m_height - y0))
    return;
  Step(round(x0 + t0 * dx), round(y0 + t0 * dy), round(x0 + t1 * dx), round(y0 + t1 * dy), true);
}

void ImageLines::Step(int ax, int ay, int bx, int by, bool checked) {
  const bool steep = std::abs(by - ay) > std::abs(bx - ax);
  if (steep) {
    std::swap(ax, ay);
    std::swap(bx, by);
  }
  if (ax == bx) return;
  if (ax > bx) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  // The minor axis in 16.16 fixed point, half a step in when it rises.
  const int64_t inc = (static_cast<int64_t>(by - ay) * 65536) / (bx - ax);
  int64_t minor = static_cast<int64_t>(ay) * 65536 + (inc > 0 ? inc / 2 : 0);
  if (checked) {
    for (int major = ax; major < bx; ++major, minor += inc) {
      const int m = static_cast<int>(minor >> 16);
      steep ? Put(m, major) : Put(major, m);
    }
  } else if (steep) {
    for (int major = ax; major < bx; ++major, minor += inc)
      m_bits[static_cast<size_t>(major) * m_stride + static_cast<size_t>(minor >> 16)] = m_colour;
  } else {
    for (int major = ax; major < bx; ++major, minor += inc)
      m_bits[static_cast<size_t>(minor >> 16) * m_stride + major] = m_colour;
  }
}

void ImageLines::Polyline(const QPointF* points, int n) {
  const double right = m_width - 1.0, bottom = m_height - 1.0;
  bool inside = true;
  for (int k = 0; k < n && inside; ++k)
    inside =
        points[k].x() >= 0.0 && points[k].y() >= 0.0 && points[k].x() <= right && points[k].y() <= bottom;
  if (!inside) {
    for (int k = 1; k < n; ++k) Line(points[k - 1].x(), points[k - 1].y(), points[k].x(), points[k].y());
    return;
  }
  // Over the image (as a text's strokes are): each point rounded once, the
  // same pixels as Line gives segment by segment.
  const auto round = [](double v) { return static_cast<int>(v + 0.5); };  // v >= 0
  int ax = n > 0 ? round(points[0].x()) : 0, ay = n > 0 ? round(points[0].y()) : 0;
  for (int k = 1; k < n; ++k) {
    const int bx = round(points[k].x()), by = round(points[k].y());
    if (points[k].x() == points[k - 1].x() && points[k].y() == points[k - 1].y())
      m_bits[static_cast<size_t>(ay) * m_stride + ax] = m_colour;
    else
      Step(ax, ay, bx, by, false);
    ax = bx, ay = by;
  }
}

bool ImageLines::EngineDrawable(const QLineF* lines, int n) const {
  const double right = m_width - 1.0, bottom = m_height - 1.0;
  auto on = [&](const QPointF& p) {
    return p.x() >= 0.0 && p.y() >= 0.0 && p.x() <= right && p.y() <= bottom;
  };
  for (int i = 0; i < n; ++i) {
    const QLineF& l = lines[i];
    // The engine draws a line of (nearly) equal ends as a point.
    if (!on(l.p1()) || !on(l.p2()) || (std::fabs(l.dx()) < 1e-6 && std::fabs(l.dy()) < 1e-6)) return false;
  }
  return true;
}

bool ImageLines::EnginePathDrawable(const QPointF* points, int n, bool closed) const {
  const double right = m_width - 1.0, bottom = m_height - 1.0;
  for (int i = 0; i < n; ++i) {
    const QPointF& p = points[i];
    if (!(p.x() >= 0.0 && p.y() >= 0.0 && p.x() <= right && p.y() <= bottom)) return false;
    // Equal points in a row are left to the engine.
    const QPointF& before = points[i > 0 ? i - 1 : n - 1];
    if ((i > 0 || closed) && std::fabs(p.x() - before.x()) < 1e-6 && std::fabs(p.y() - before.y()) < 1e-6)
      return false;
  }
  return true;
}

namespace {
// Direction of a line, and the one it turns back on.
enum : int { kDown = 1, kUp = 2, kRight = 4, kLeft = 8, kVertical = 3, kHorizontal = 12 };

// 16.16 fixed-point quotient, as the engine takes it.
int FixedDiv(int x, int y) {
  return std::abs(x) > 0x7fff ? static_cast<int>(static_cast<int64_t>(x) * 65536 / y) : x * 65536 / y;
}

// One line as the engine steps it: along the major axis a from a to as
// (exclusive), the minor axis b in 16.16 fixed point, its first and last
// pixels in drawing order.
struct Run {
  bool vertical = false;
  bool swapped = false;
  int dir = 0;
  int a = 0, as = 0;
  int b = 0, inc = 0;
  int firstX = 0, firstY = 0, lastX = 0, lastY = 0;
};

// Sets up the run of a line from (x1, y1) to (x2, y2) in 26.6 fixed point;
// false when it inks nothing. With `join`, half a pixel more at the end
// where the line turns back on the direction `lastDir`, unless at its start
// the line before ends on the next pixel (lastX, lastY).
// Without `ends` the first and last pixels are left unset (a line that
// joins nothing needs neither).
[[gnu::always_inline]] inline bool Setup(int x1, int y1, int x2, int y2, int lastDir, bool join, Run* r,
                                         int lastX = -1, int lastY = -1, bool ends = true) {
  r->vertical = std::abs(x2 - x1) < std::abs(y2 - y1);
  int a1 = r->vertical ? y1 : x1, a2 = r->vertical ? y2 : x2;
  int b1 = r->vertical ? x1 : y1, b2 = r->vertical ? x2 : y2;
  if (a1 == a2) return false;
  r->swapped = a1 > a2;
  if (r->swapped) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  r->dir = r->vertical ? (r->swapped ? kUp : kDown) : (r->swapped ? kLeft : kRight);
  r->inc = FixedDiv(b2 - b1, a2 - a1);
  r->b = b1 * (1 << 10);
  const bool turnBack = join && (lastDir ^ (r->vertical ? kVertical : kHorizontal)) == r->dir;
  if (turnBack) {
    if (r->swapped) {
      a2 += 32;
    } else {
      a1 -= 32;
      r->b -= r->inc >> 1;
    }
  }
  r->a = (a1 + 32) >> 6;
  r->as = (a2 + 32) >> 6;
  if (turnBack && !r->swapped && (r->vertical ? lastY : lastX) == r->a + 1) ++r->a;
  if (r->a == r->as) return false;
  r->b += ((r->a * (1 << 6)) + (r->inc > 0 ? 32 : 0) - a1) * r->inc >> 6;
  if (!ends) return true;
  const int firstB = r->b >> 16, lastB = (r->b + (r->as - 1 - r->a) * r->inc) >> 16;
  r->firstX = r->vertical ? firstB : r->a, r->firstY = r->vertical ? r->a : firstB;
  r->lastX = r->vertical ? lastB : r->as - 1, r->lastY = r->vertical ? r->as - 1 : lastB;
  if (r->swapped) {
    std::swap(r->firstX, r->lastX);
    std::swap(r->firstY, r->lastY);
  }
  return true;
}

int Fixed(double v) { return static_cast<int>(v * 64.0); }
}  // namespace

// The engine's state between the lines of one path: the direction and last
// pixel of the line before, for the half pixel at a turn back and for the
// pixel a corner would drop or draw twice.
struct ImageLines::Stroker {
  int lastDir = 0;
  bool lastAligned = false;
  int lastX = -1, lastY = -1;  // none while negative
};

bool ImageLines::Stroke(Stroker& s, double x1, double y1, double x2, double y2) {
  const int fx1 = Fixed(x1), fy1 = Fixed(y1), fx2 = Fixed(x2), fy2 = Fixed(y2);
  Run r;
  if (!Setup(fx1, fy1, fx2, fy2, s.lastDir, true, &r, s.lastX, s.lastY))
    return (fx1 == fx2 && fy1 == fy2) || std::fabs(x2 - x1) + std::fabs(y2 - y1) >= 1.0;
  const bool aligned = std::abs(r.inc) < (1 << 14);
  if (s.lastX >= 0) {
    const int dx = std::abs(s.lastX - r.firstX), dy = std::abs(s.lastY - r.firstY);
    int grow = 0;  // pixels added (+1) or taken (-1) at the joining end
    if (dx == 0 && dy == 0)
      grow = -1;
    else if (s.lastDir != r.dir && ((aligned && s.lastAligned && dx != 0 && dy != 0) || dx > 1 || dy > 1))
      grow = 1;
    if (r.swapped) {
      r.as += grow;
    } else {
      r.a -= grow;
      r.b -= grow * r.inc;
    }
    // Running on the same way with a step across the minor axis: the line
    // moves half a step along.
    if (grow == 0 && s.lastDir == r.dir && dx <= 1 && dy > 1) {
      r.b += r.inc >> 1;
      const int lastB = r.swapped ? r.b >> 16 : (r.b + (r.as - r.a - 1) * r.inc) >> 16;
      (r.vertical ? r.lastX : r.lastY) = lastB;
    }
  }
  s.lastDir = r.dir;
  s.lastAligned = aligned;
  s.lastX = r.lastX, s.lastY = r.lastY;
  Ink(r.vertical, r.a, r.as, r.b, r.inc);
  return true;
}

inline void ImageLines::Ink(bool vertical, int a, int as, int b, int inc) {
  // At least the first pixel, as the engine's loop tests at its end: a line
  // left empty by taking its first pixel off inks the one after.
  as = std::max(as, a + 1);
  // The minor axis moves one way, so its first and last pixels bound it; a
  // line wholly on the image (a text's nearly always is) goes unchecked.
  const int firstB = b >> 16, lastB = (b + (as - 1 - a) * inc) >> 16;
  const int minorSize = vertical ? m_width : m_height, majorSize = vertical ? m_height : m_width;
  if (a < 0 || as > majorSize || std::min(firstB, lastB) < 0 || std::max(firstB, lastB) >= minorSize) {
    for (; a < as; ++a, b += inc) vertical ? Put(b >> 16, a) : Put(a, b >> 16);
  } else if (vertical) {
    for (; a < as; ++a, b += inc) m_bits[static_cast<size_t>(a) * m_stride + (b >> 16)] = m_colour;
  } else {
    for (; a < as; ++a, b += inc) m_bits[static_cast<size_t>(b >> 16) * m_stride + a] = m_colour;
  }
}

void ImageLines::EngineLines(const QLineF* lines, int n) {
  // Each line stands alone but for its direction, which carries from line to
  // line within the one call: Stroke without a line before to join.
  int lastDir = 0;
  for (int i = 0; i < n; ++i) {
    const QLineF& l = lines[i];
    Run r;
    if (!Setup(Fixed(l.x1()), Fixed(l.y1()), Fixed(l.x2()), Fixed(l.y2()), lastDir, true, &r, -1, -1, false))
      continue;
    lastDir = r.dir;
    Ink(r.vertical, r.a, r.as, r.b, r.inc);
  }
}

void ImageLines::EngineStrokes(const QPointF* points, const int32_t* counts, int polylines, bool clear) {
  int lastDir = 0;
  for (int i = 0; i < polylines; ++i) {
    const int n = std::max(counts[i], 0);
    const QPointF* p = points;
    points += n;
    if (n < 2) continue;
    int x1 = Fixed(p[0].x()), y1 = Fixed(p[0].y());
    for (int k = 1; k < n; ++k) {
      const int x2 = Fixed(p[k].x()), y2 = Fixed(p[k].y());
      const int dx = x2 - x1, dy = y2 - y1;
      if (clear && (dx == 0) != (dy == 0)) {
        // Level or upright (a text's strokes mostly are, and each ends in a
        // level tail): Setup with no slope, one row or column.
        const bool vertical = dx == 0;
        const bool swapped = (vertical ? dy : dx) < 0;
        const int dir = vertical ? (swapped ? kUp : kDown) : (swapped ? kLeft : kRight);
        const bool turnBack = (lastDir ^ (vertical ? kVertical : kHorizontal)) == dir;
        int a1 = vertical ? std::min(y1, y2) : std::min(x1, x2),
            a2 = vertical ? std::max(y1, y2) : std::max(x1, x2);
        if (turnBack) (swapped ? a2 : a1) += swapped ? 32 : -32;
        const int a = (a1 + 32) >> 6, as = (a2 + 32) >> 6;
        x1 = x2, y1 = y2;
        if (a == as) continue;
        lastDir = dir;
        if (vertical) {
          uint32_t* at = m_bits + static_cast<size_t>(a) * m_stride + (x2 >> 6);
          for (int m = a; m < as; ++m, at += m_stride) *at = m_colour;
        } else {
          std::fill(m_bits + static_cast<size_t>(y2 >> 6) * m_stride + a,
                    m_bits + static_cast<size_t>(y2 >> 6) * m_stride + as, m_colour);
        }
        continue;
      }
      Run r;
      if (Setup(x1, y1, x2, y2, lastDir, true, &r, -1, -1, false)) {
        lastDir = r.dir;
        if (!clear) {
          Ink(r.vertical, r.a, r.as, r.b, r.inc);
        } else if (r.vertical) {
          uint32_t* at = m_bits + static_cast<size_t>(r.a) * m_stride;
          for (int a = r.a, b = r.b; a < r.as; ++a, b += r.inc, at += m_stride) at[b >> 16] = m_colour;
        } else {
          uint32_t* const row = m_bits + r.a;
          for (int a = 0, b = r.b; a < r.as - r.a; ++a, b += r.inc)
            row[static_cast<size_t>(b >> 16) * m_stride + a] = m_colour;
        }
      }
      x1 = x2, y1 = y2;
    }
  }
}

void ImageLines::EnginePolyline(const QPointF* points, int n, bool closed) {
  if (n < 2) return;
  Stroker s;
  closed = closed || points[0] == points[n - 1];
  if (closed) {
    // The first line joins the last as the line before it.
    Run r;
    const QPointF& from = points[n - 1];
    if (Setup(Fixed(from.x()), Fixed(from.y()), Fixed(points[0].x()), Fixed(points[0].y()), 0, false, &r)) {
      s.lastDir = r.dir;
      s.lastAligned = std::abs(r.inc) < (1 << 14);
      s.lastX = r.lastX, s.lastY = r.lastY;
    }
  }
  // A line too short to ink leaves the next one starting where it started.
  QPointF at = points[0];
  for (int i = 1; i < n; ++i) {
    const bool moved = Stroke(s, at.x(), at.y(), points[i].x(), points[i].y());
    if (moved || i == 1 || i == n - 1) at = points[i];
  }
  if (closed && points[0] != points[n - 1]) Stroke(s, at.x(), at.y(), points[0].x(), points[0].y());
}

}  // namespace qsd
