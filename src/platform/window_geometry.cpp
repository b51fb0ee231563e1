/*
 * Converts points between a widget's client area and the screen, and measures and places windows,
 * for callers holding only an untyped handle. Live first looks the handle up among the
 * application's current widgets, so a stale or null one ends in false, an empty rectangle or no
 * change.
 */
#include "platform/window_geometry.h"

#include <QApplication>
#include <QPoint>
#include <QWidget>

namespace {

// The widget a handle names, or null when it names none alive.
QWidget* Live(void* window) {
  // Without a QApplication there is no widget list to search, so no handle can match.
  if (!window || !qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (w == window) return w;
  return nullptr;
}

}  // namespace

bool PlatformWindowExists(void* window) { return Live(window) != nullptr; }

bool PlatformWindowShown(void* window) {
  const QWidget* w = Live(window);
  return w && w->isVisible();
}

void PlatformClientToScreen(void* window, int32_t* x, int32_t* y) {
  const QWidget* w = Live(window);
  if (!w) return;
  const QPoint p = w->mapToGlobal(QPoint(*x, *y));
  *x = p.x(), *y = p.y();
}

void PlatformScreenToClient(void* window, int32_t* x, int32_t* y) {
  const QWidget* w = Live(window);
  if (!w) return;
  const QPoint p = w->mapFromGlobal(QPoint(*x, *y));
  *x = p.x(), *y = p.y();
}

PlatformRect PlatformClientRect(void* window) {
  const QWidget* w = Live(window);
  if (!w) return {};
  return {0, 0, w->width(), w->height()};
}

void PlatformMoveWindowClient(void* window, int32_t x, int32_t y, int32_t width, int32_t height,
                              bool repaint) {
  QWidget* w = Live(window);
  if (!w) return;
  // setGeometry places the client area; the frame, if any, goes around it.
  w->setGeometry(x, y, width, height);
  w->raise();
  // repaint() paints before it returns, where update() would only queue the work.
  if (repaint) w->repaint();
}
