#include "gfx/drivers/image_lines.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace qsd {

QImage* ImageLines::Target(QPainter* painter) {
  if (!painter || !painter->device() || painter->device()->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(painter->device());
  const QImage::Format f = image->format();
  if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
    return nullptr;
  // Painting began on this image's own pixels; a shared image would be copied.
  if (!image->isDetached()) return nullptr;
  const QPen& pen = painter->pen();
  if (painter->hasClipping() || !painter->transform().isIdentity() || painter->opacity() != 1.0 ||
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
  if (!clip(-dx, x0 + 1.0) || !clip(dx, m_width - x0) || !clip(-dy, y0 + 1.0) || !clip(dy, m_height - y0)) return;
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
  for (int major = ax; major < bx; ++major, minor += inc) {
    const int m = static_cast<int>(minor >> 16);
    const int x = steep ? m : major;
    const int y = steep ? major : m;
    if (checked)
      Put(x, y);
    else
      m_bits[static_cast<size_t>(y) * m_stride + x] = m_colour;
  }
}

void ImageLines::Polyline(const QPointF* points, int n) {
  for (int k = 1; k < n; ++k) Line(points[k - 1].x(), points[k - 1].y(), points[k].x(), points[k].y());
}

}  // namespace qsd
