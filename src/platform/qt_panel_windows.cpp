#include "platform/qt_panel_windows.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <memory>
#include <unordered_map>

#include "platform/qt_surface.h"

namespace {

struct Adopted {
  QPointer<QWidget> widget;
  void* userData = nullptr;
};

class QtPanelWindows : public PlatformPanelWindows {
 public:
  bool RegisterWindowClass(const char* className) override {
    // Qt has no window classes; the name only has to be a name.
    return className && *className;
  }

  bool IsWindow(void* window) override { return Widget(window) != nullptr; }

  bool IsVisible(void* window) override {
    QWidget* w = Widget(window);
    return w && w->isVisible();
  }

  bool ClientRectOnScreen(void* window, PlatformRect* rect) override {
    QWidget* w = Widget(window);
    if (!w || !rect) return false;
    const QPoint origin = w->mapToGlobal(QPoint(0, 0));
    *rect = {origin.x(), origin.y(), origin.x() + w->width(), origin.y() + w->height()};
    return true;
  }

  void* UserData(void* window) override {
    const Adopted* a = Find(window);
    return a ? a->userData : nullptr;
  }

  bool Destroy(void* window) override {
    auto it = m_adopted.find(window);
    if (it == m_adopted.end()) return false;
    QPointer<QWidget> w = it->second.widget;
    m_adopted.erase(it);
    if (!w) return false;
    // Hidden at once, deleted once control is back in the event loop: the
    // call may come from one of the window's own handlers.
    w->hide();
    w->deleteLater();
    return true;
  }

  PlatformSurface* WindowSurface(void* window) override {
    QWidget* w = Widget(window);
    if (!w) return nullptr;
    std::unique_ptr<QtImageSurface>& s = m_surfaces[window];
    if (!s) {
      s = std::make_unique<QtImageSurface>(w->width(), w->height(), window);
      // The image goes with its window; a new window may get the same address.
      QObject::connect(w, &QObject::destroyed, [this, window] { m_surfaces.erase(window); });
    } else {
      s->Resize(w->width(), w->height());
    }
    return s.get();
  }

  void RepaintNow(void* window, const PlatformRect& rect, bool erase) override {
    QWidget* w = Widget(window);
    if (!w || rect.Width() <= 0 || rect.Height() <= 0) return;
    // Qt paints the whole rectangle anew either way; the window's own paint
    // decides what an erased background is.
    (void)erase;
    w->repaint(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
  }

  void* CreateFont(const PlatformFontRequest& request) override { return new QFont(QtPanelFont(request)); }

  void ReleaseImage(void* image) override { delete static_cast<PlatformSurface*>(image); }
  void ReleaseFont(void* font) override { delete static_cast<QFont*>(font); }

  void Adopt(QWidget* w, void* userData) {
    if (!w) return;
    m_adopted[w] = Adopted{QPointer<QWidget>(w), userData};
    // A widget gone by other means must not leave its address behind: a new
    // widget may be made at the same address.
    QObject::connect(w, &QObject::destroyed, [this, key = static_cast<void*>(w)] { m_adopted.erase(key); });
  }

 private:
  const Adopted* Find(void* window) const {
    auto it = m_adopted.find(window);
    return (it != m_adopted.end() && it->second.widget) ? &it->second : nullptr;
  }

  // The widget a handle names, or null. A handle the library did not create
  // (the main window) is only compared with the application's widgets, never
  // followed, until it is known to be one of them.
  QWidget* Widget(void* window) const {
    if (!window || !qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    if (const Adopted* a = Find(window)) return a->widget.data();
    for (QWidget* w : QApplication::allWidgets()) {
      if (static_cast<void*>(w) == window) return w;
    }
    return nullptr;
  }

  std::unordered_map<void*, Adopted> m_adopted;
  std::unordered_map<void*, std::unique_ptr<QtImageSurface>> m_surfaces;
};

QtPanelWindows& QtPanels() {
  static QtPanelWindows panels;
  return panels;
}

PlatformPanelWindows* g_panels = nullptr;

}  // namespace

void QtAdoptPanelWindow(QWidget* window, void* userData) { QtPanels().Adopt(window, userData); }

PlatformPanelWindows& PlatformPanels() { return g_panels ? *g_panels : QtPanels(); }

PlatformPanelWindows* PlatformSetPanels(PlatformPanelWindows* panels) {
  PlatformPanelWindows* previous = &PlatformPanels();
  g_panels = panels;
  return previous;
}
