// The GDI-like flavour: every view draws with QPainter into raster images.
#include "gfx/drivers/painter_driver.h"

namespace {

// Double-buffered: a frame is drawn into the image not on show while the
// view (and its widget) keep the last finished one. Once a new frame is shown
// nothing else holds the older image, so painting into it copies nothing; it
// still holds the frame before last, which the next frame draws over.
class ImageSurface : public qsd::Surface {
 public:
  ImageSurface(int32_t w, int32_t h) {
    for (QImage& image : m_images) {
      image = QImage(w, h, QImage::Format_RGB32);
      image.fill(Qt::black);
    }
  }
  QPainter* Begin() override { return m_painter.begin(&m_images[m_back]) ? &m_painter : nullptr; }
  QImage End() override {
    if (m_painter.isActive()) m_painter.end();
    const QImage finished = m_images[m_back];
    m_back = 1 - m_back;
    return finished;
  }

 private:
  QImage m_images[2];
  int m_back = 0;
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
