// The GDI-like flavour: every view draws with QPainter into a raster image.
#include "gfx/drivers/painter_driver.h"

namespace {

class ImageSurface : public qsd::Surface {
 public:
  ImageSurface(int32_t w, int32_t h) : m_image(w, h, QImage::Format_RGB32) { m_image.fill(Qt::black); }
  QPainter* Begin() override { return m_painter.begin(&m_image) ? &m_painter : nullptr; }
  QImage End() override {
    if (m_painter.isActive()) m_painter.end();
    return m_image;
  }

 private:
  QImage m_image;
  QPainter m_painter;
};

class GdiDriver : public qsd::PainterDriver {
 protected:
  std::unique_ptr<qsd::Surface> MakeSurface(int32_t w, int32_t h) override {
    return std::make_unique<ImageSurface>(w, h);
  }
};

GdiDriver& Driver() {
  static GdiDriver driver;
  return driver;
}

}  // namespace

#define QSD_PREFIX QGDI
QSD_DRIVER_OPS(QSD_PAINTER_EXPORT)
