/*
 * Shows left-button events on the program's widgets to one hook before the widgets get them, and
 * plays recorded clicks back. A filter on the application object turns a Qt event into a
 * PlatformWindowMouse, and the hook's answer decides whether the event goes on. Played-back
 * presses and releases pass through that same filter, but a numbered button is clicked directly
 * and bypasses it.
 */
#include "platform/window_mouse.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "platform/dialog.h"
#include "platform/qt_panel_windows.h"

namespace {

PlatformWindowMouseHook g_hook = nullptr;

// Dialog items are named by their number.
int32_t ControlOf(const QWidget* w) {
  bool ok = false;
  // An object name of "12" gives 12; "okButton", "0" and "-3" all give 0.
  const int id = w->objectName().toInt(&ok);
  return ok && id > 0 ? id : 0;
}

std::string TextOf(const QWidget* w) {
  QString t;
  if (auto* b = qobject_cast<const QAbstractButton*>(w))
    t = b->text();
  else if (auto* l = qobject_cast<const QLabel*>(w))
    t = l->text();
  else if (auto* g = qobject_cast<const QGroupBox*>(w))
    t = g->title();
  else if (w->isWindow())
    t = w->windowTitle();
  // Drops the mnemonic marker, so "&Save" is reported as "Save".
  t.remove(QLatin1Char('&'));
  return t.toLatin1().toStdString();
}

class WindowMouseFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
      return false;
    auto* e = static_cast<QMouseEvent*>(event);
    if (!g_hook || !watched->isWidgetType() || e->button() != Qt::LeftButton) return false;
    // An event a widget ignores goes on to its parents: one look per event.
    const Seen seen{type, e->timestamp(), e->globalPosition().toPoint()};
    // The parent's copy has the same type, time and screen point, so the hook sees only the
    // innermost widget.
    if (seen == m_last) return false;
    m_last = seen;
    auto* w = static_cast<QWidget*>(watched);
    PlatformWindowMouse m;
    m.message = type == QEvent::MouseButtonPress ? 513 : type == QEvent::MouseButtonRelease ? 514 : 515;
    m.x = seen.at.x(), m.y = seen.at.y();
    const QPoint client = e->position().toPoint();
    m.clientX = client.x(), m.clientY = client.y();
    m.window = w;
    m.timeMs = static_cast<int32_t>(e->timestamp());
    m.control = ControlOf(w);
    m.text = TextOf(w);
    m.onPanel = QtIsPanelWindow(w);
    m.modal = QApplication::activeModalWidget() != nullptr;
    m.dialog = dynamic_cast<const PlatformDialog*>(w->window());
    return g_hook(m);
  }

 private:
  struct Seen {
    QEvent::Type type = QEvent::None;
    quint64 time = 0;
    QPoint at;
    bool operator==(const Seen&) const = default;
  };
  Seen m_last;
};

// Becomes null when the application object deletes its child, so a later application can get a new
// filter.
QPointer<WindowMouseFilter> g_filter;

}  // namespace

void PlatformSetWindowMouseHook(PlatformWindowMouseHook hook) {
  g_hook = hook;
  // Taking the hook away leaves the filter installed but idle. Without an application the hook is
  // only stored, and a later call installs the filter.
  if (!hook || g_filter || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  g_filter = new WindowMouseFilter;
  g_filter->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(g_filter);
}

void PlatformWindowClick(int32_t x, int32_t y, int32_t message) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  if (message != 513 && message != 514) return;
  const QPoint at(x, y);
  QWidget* w = QApplication::widgetAt(at);
  if (!w || !w->isVisible()) return;
  if (auto* b = qobject_cast<QAbstractButton*>(w); b && ControlOf(b) > 0) {
    // click() performs press and release in one, so the up that follows has nothing left to do.
    if (message == 513 && b->isEnabled()) b->click();
    return;
  }
  const bool down = message == 513;
  // The buttons argument is the state after the event: left held after a press, none after a
  // release.
  QMouseEvent e(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, w->mapFromGlobal(at),
                w->window()->mapFromGlobal(at), at, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
