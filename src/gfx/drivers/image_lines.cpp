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
      !pen.isCosmetic() || pen.widthF() > 1.0 || pen.color().alpha() != 255 ||
      pen.brush().style() != Qt::SolidPattern)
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

namespace {
// Direction of a line, and the one it turns back on.
enum : int { kDown = 1, kUp = 2, kRight = 4, kLeft = 8, kVertical = 3, kHorizontal = 12 };

// 16.16 fixed-point quotient, as the engine takes it.
int FixedDiv(int x, int y) {
  return std::abs(x) > 0x7fff ? static_cast<int>(static_cast<int64_t>(x) * 65536 / y) : x * 65536 / y;
}
}  // namespace

void ImageLines::EngineLines(const QLineF* lines, int n) {
  int lastDir = 0;  // carried from line to line within the one call
  for (int i = 0; i < n; ++i) {
    const QLineF& l = lines[i];
    int x1 = static_cast<int>(l.x1() * 64.0), y1 = static_cast<int>(l.y1() * 64.0);
    int x2 = static_cast<int>(l.x2() * 64.0), y2 = static_cast<int>(l.y2() * 64.0);
    const bool vertical = std::abs(x2 - x1) < std::abs(y2 - y1);
    // Stepped along the major axis a (minor b), in increasing a.
    int& a1 = vertical ? y1 : x1;
    int& a2 = vertical ? y2 : x2;
    int& b1 = vertical ? x1 : y1;
    int& b2 = vertical ? x2 : y2;
    if (a1 == a2) continue;
    int dir = vertical ? kDown : kRight;
    bool swapped = false;
    if (a1 > a2) {
      swapped = true;
      std::swap(a1, a2);
      std::swap(b1, b2);
      dir = vertical ? kUp : kLeft;
    }
    const int inc = FixedDiv(b2 - b1, a2 - a1);
    int b = b1 * (1 << 10);
    if ((lastDir ^ (vertical ? kVertical : kHorizontal)) == dir) {
      if (swapped) {
        a2 += 32;
      } else {
        a1 -= 32;
        b -= inc >> 1;
      }
    }
    int a = (a1 + 32) >> 6;
    const int as = (a2 + 32) >> 6;
    if (a == as) continue;
    b += ((a * (1 << 6)) + (inc > 0 ? 32 : 0) - a1) * inc >> 6;
    lastDir = dir;
    // The minor axis moves one way, so its first and last pixels bound it;
    // a line wholly on the image (a text's nearly always is) goes unchecked.
    const int firstB = b >> 16, lastB = (b + (as - 1 - a) * inc) >> 16;
    const int minorSize = vertical ? m_width : m_height, majorSize = vertical ? m_height : m_width;
    if (a < 0 || as > majorSize || std::min(firstB, lastB) < 0 || std::max(firstB, lastB) >= minorSize) {
      do {
        vertical ? Put(b >> 16, a) : Put(a, b >> 16);
        b += inc;
      } while (++a < as);
    } else if (vertical) {
      for (; a < as; ++a, b += inc) m_bits[static_cast<size_t>(a) * m_stride + (b >> 16)] = m_colour;
    } else {
      for (; a < as; ++a, b += inc) m_bits[static_cast<size_t>(b >> 16) * m_stride + a] = m_colour;
    }
  }
}

}  // namespace qsd
