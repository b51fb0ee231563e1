/*
 * Finds out whether hardware OpenGL is available by making a throwaway context on an offscreen
 * surface and judging the format it really received. The window argument has no influence on the
 * answer.
 */
#include "platform/host_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>
#include <cstring>

#include "platform/gl_renderer.h"

int PlatformChooseGlPixelFormat(void* /*window*/) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 0;
  QSurfaceFormat want;
  want.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  want.setRedBufferSize(5);
  want.setGreenBufferSize(6);
  want.setBlueBufferSize(5);
  want.setDepthBufferSize(16);
  QOffscreenSurface surface;
  surface.setFormat(want);
  surface.create();
  QOpenGLContext context;
  context.setFormat(want);
  // The context must be current before GL_RENDERER can be read below.
  if (!context.create() || !context.makeCurrent(&surface)) return 0;
  const QSurfaceFormat got = context.format();
  const char* renderer = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
  const bool software = PlatformGlRendererIsSoftware(renderer);
  // The requested sizes are only wishes, so the granted ones are added up: 5 + 6 + 5 gives the
  // minimum of 16.
  const int colourBits = got.redBufferSize() + got.greenBufferSize() + got.blueBufferSize();
  const bool ok = got.swapBehavior() != QSurfaceFormat::SingleBuffer && colourBits >= 16 &&
                  got.depthBufferSize() >= 16 && !software;
  context.doneCurrent();
  return ok ? 1 : 0;
}
