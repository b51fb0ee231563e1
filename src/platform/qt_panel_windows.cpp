#include "platform/qt_panel_windows.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <unordered_map>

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

  void ReleaseImage(void* image) override { delete static_cast<QImage*>(image); }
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
