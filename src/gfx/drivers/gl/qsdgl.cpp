// The OpenGL flavour: every view draws with QPainter's OpenGL engine into a
// framebuffer object of the driver's own context; the finished frame is read
// back for the view's widget.
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>

#include "gfx/drivers/painter_driver.h"
#include "platform/gl_renderer.h"

namespace {

// The driver's own context, made on first use. GL objects are released while
// the application still exists, when it is destroyed (a post routine). Neither
// the context nor the driver is a static object, so nothing GL runs in the
// process's exit handlers.
struct GlContext {
  QOffscreenSurface* surface = nullptr;
  QOpenGLContext* context = nullptr;
};
GlContext g_gl;
bool g_closed = false;  // released: no context any more

void ReleaseGl();

bool Ready() {
  if (g_gl.context) return g_gl.context->makeCurrent(g_gl.surface);
  if (g_closed || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  auto surface = std::make_unique<QOffscreenSurface>();
  surface->create();
  auto context = std::make_unique<QOpenGLContext>();
  if (!context->create() || !context->makeCurrent(surface.get())) return false;
  g_gl.surface = surface.release();
  g_gl.context = context.release();
  qAddPostRoutine(&ReleaseGl);
  return true;
}

class FramebufferSurface : public qsd::Surface {
 public:
  FramebufferSurface(int32_t w, int32_t h) : m_size(w, h) {}
  ~FramebufferSurface() override {
    if (m_painter.isActive()) m_painter.end();
    if (!Ready()) {
      (void)m_device.release();  // no context to free them in
      (void)m_fbo.release();
    }
  }
  QPainter* Begin() override {
    if (!Ready()) return nullptr;
    if (!m_fbo) {
      m_fbo =
          std::make_unique<QOpenGLFramebufferObject>(m_size, QOpenGLFramebufferObject::CombinedDepthStencil);
      m_device = std::make_unique<QOpenGLPaintDevice>(m_size);
    }
    if (!m_fbo->isValid() || !m_fbo->bind()) return nullptr;
    return m_painter.begin(m_device.get()) ? &m_painter : nullptr;
  }
  QImage End() override {
    if (m_painter.isActive()) m_painter.end();
    if (!m_fbo || !Ready()) return QImage();
    QImage frame = m_fbo->toImage();  // turned to rows from the top
    m_fbo->release();
    return frame;
  }

 private:
  QSize m_size;
  std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
  std::unique_ptr<QOpenGLPaintDevice> m_device;
  QPainter m_painter;
};

class GlDriver : public qsd::PainterDriver {
 protected:
  std::unique_ptr<qsd::Surface> MakeSurface(int32_t w, int32_t h) override {
    return std::make_unique<FramebufferSurface>(w, h);
  }
  void Prepare() override { Ready(); }
};

GlDriver* g_driver = nullptr;

GlDriver& Driver() {
  if (!g_driver) g_driver = new GlDriver;
  return *g_driver;
}

void ReleaseGl() {
  if (g_driver) g_driver->DropSurfaces();
  if (g_gl.context) g_gl.context->doneCurrent();
  delete g_gl.context;
  delete g_gl.surface;
  g_gl = {};
  g_closed = true;
}

}  // namespace

#define QSD_PREFIX QGL
QSD_DRIVER_OPS(QSD_PAINTER_EXPORT)

// Viewport form: the same views.
extern "C" __attribute__((visibility("default"))) void QGLcreateViewport(void* window, const char* name,
                                                                         int32_t x, int32_t y, int32_t w,
                                                                         int32_t h) {
  Driver().createView(window, name, x, y, w, h);
}
extern "C" __attribute__((visibility("default"))) int32_t QGLsetViewport(const char* name, double a,
                                                                         double b) {
  return Driver().setView(name, a, b);
}
extern "C" __attribute__((visibility("default"))) void QGLdrawViewport() { Driver().drawView(); }

// Capability test: a pixel-format number (1) when an OpenGL context with a
// hardware renderer can draw here, else 0. A software renderer draws this
// flavour several times slower than the raster flavour, so it is refused as
// the platform's pixel-format choice refuses it, and mode 0 falls back.
extern "C" __attribute__((visibility("default"))) int32_t QGLoglTest(void*, void*) {
  if (!Ready()) return 0;
  const auto* renderer = reinterpret_cast<const char*>(g_gl.context->functions()->glGetString(GL_RENDERER));
  return PlatformGlRendererIsSoftware(renderer) ? 0 : 1;
}
