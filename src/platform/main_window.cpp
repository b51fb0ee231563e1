/*
 * Runs the main window on Qt: it holds the QApplication, turns Qt's events into
 * PlatformMainWindowEvents calls and drives the frames by a timer. PlatformInitGui comes first,
 * then PlatformCreateMainWindow and PlatformRunEventLoop; PlatformShutdownGui comes after the
 * window object is gone, since its destructor still uses qApp. Function keys and Esc pass through
 * a filter on the whole application, other keys through the main widget's own handlers. The global
 * state is the application, the set of swallowed keys and the count of frame holds.
 */
#include "platform/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <set>

#include "platform/message_box.h"
#include "platform/qt_canvas.h"
#include "platform/qt_panel_windows.h"

namespace {

std::unique_ptr<QApplication> g_app;
int g_frameHolds = 0;
// QApplication keeps a reference to the argument count and uses the argument array, so both must
// outlive it and cannot be locals of PlatformInitGui.
int g_argc = 0;
char** g_argv = nullptr;

int KeyOf(int qtKey) {
  // Qt numbers the function keys in sequence, so F5 gives 1 + 4 = 5.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return PLATFORM_KEY_F1 + (qtKey - Qt::Key_F1);
  if (qtKey == Qt::Key_Escape) return PLATFORM_KEY_ESCAPE;
  return PLATFORM_KEY_OTHER;
}

class MainWidget;

std::set<int>& SwallowedKeys() {
  static std::set<int> keys;
  return keys;
}

bool Swallowed(QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  const int k = KeyOf(static_cast<QKeyEvent*>(event)->key());
  // PLATFORM_KEY_OTHER stands for many different keys, so it is not swallowed even if it was put
  // in the set.
  return k != PLATFORM_KEY_OTHER && SwallowedKeys().count(k) != 0;
}

// Drops the swallowed keys before any window or other filter sees them.
class KeySwallowFilter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override { return Swallowed(event); }
};
KeySwallowFilter* g_swallowFilter = nullptr;

// Called both at start-up and whenever the set changes, because either may come first; it installs
// once an application exists and the set has a key. The filter then stays, letting everything
// through if the set empties again.
void InstallSwallowFilter() {
  if (g_swallowFilter || !QCoreApplication::instance() || SwallowedKeys().empty()) return;
  g_swallowFilter = new KeySwallowFilter;
  g_swallowFilter->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(g_swallowFilter);
  // The application owns the filter and deletes it; clearing the pointer lets a later application
  // get a new one.
  QObject::connect(g_swallowFilter, &QObject::destroyed, [] { g_swallowFilter = nullptr; });
}

// Sends F1-F12 and Esc to the main window whichever window has the focus.
class FunctionKeyFilter : public QObject {
 public:
  explicit FunctionKeyFilter(PlatformMainWindowEvents* events) : m_events(events) {}
  // Tests the swallowed keys itself as well, because Qt calls the filter installed last first and
  // this one may run before KeySwallowFilter.
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A modal dialog or message box keeps its own keys (Esc closes it).
    if (Swallowed(event)) return true;
    if (QApplication::activeModalWidget()) return false;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      auto* key = static_cast<QKeyEvent*>(event);
      const int k = KeyOf(key->key());
      // Qt passes a key to the native window object and then to a widget, and an application
      // filter sees both; counting the widget alone avoids reporting one press twice.
      if (k != PLATFORM_KEY_OTHER && watched->isWidgetType()) {
        if (event->type() == QEvent::KeyPress) {
          if (!key->isAutoRepeat()) m_events->OnKeyDown(k);
        } else if (!key->isAutoRepeat()) {
          m_events->OnKeyUp(k);
        }
        // Auto-repeats are consumed too, though not reported: a key held down gives one OnKeyDown
        // and one OnKeyUp.
        return true;
      }
    }
    return false;
  }

 private:
  PlatformMainWindowEvents* m_events;
};

class MainWidget : public QWidget {
 public:
  explicit MainWidget(PlatformMainWindowEvents* events) : m_events(events) {
    // Promises Qt that painting covers the whole widget, so the background is not erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    m_timer.setTimerType(Qt::PreciseTimer);
    // Each tick is a frame: a box raised in it must not stop the frames.
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      // The timer keeps ticking during a hold; only the frames are left out, so they resume
      // without a restart.
      if (PlatformFramesHeld()) return;
      PlatformFrameScope frame;
      m_events->OnTimer();
    });
  }

  QTimer m_timer;
  QString m_overlay;
  // Set when the owner is finished with the window: a close is then accepted without asking
  // OnClose.
  bool m_destroyed = false;

 protected:
  // The order gives the layers: the program's picture, the top panel over it, and the overlay line
  // last so that nothing covers it.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QtCanvas canvas(painter);
    m_events->OnPaint(canvas);
    // The top panel draws into this window once it has drawn.
    if (const QImage* top = QtTopPanelImage(this)) painter.drawImage(0, 0, *top);
    if (!m_overlay.isEmpty()) {
      painter.setPen(Qt::white);
      // The strip is the font height plus 2 px above and below: height 16 and ascent 12 give a
      // strip of 20 with the baseline at 14.
      painter.fillRect(QRect(0, 0, width(), QFontMetrics(font()).height() + 4), Qt::black);
      painter.drawText(QPoint(2, 2 + QFontMetrics(font()).ascent()), m_overlay);
    }
  }
  void closeEvent(QCloseEvent* event) override {
    if (m_destroyed || m_events->OnClose()) {
      event->accept();
    } else {
      event->ignore();
    }
  }
  void resizeEvent(QResizeEvent*) override { m_events->OnResize(); }
  void wheelEvent(QWheelEvent* event) override { m_events->OnWheel(event->angleDelta().y()); }
  void keyPressEvent(QKeyEvent* event) override {
    const int k = KeyOf(event->key());
    // F1 to F12 and Esc are reported by the filter; reporting them here as well could count them
    // twice.
    if (k == PLATFORM_KEY_OTHER) m_events->OnKeyDown(k);
    // Panel key bindings work wherever the focus is.
    QtForwardPanelKey(this, event->key(), event->modifiers() & Qt::KeypadModifier, true);
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    // Qt sends a release for each auto-repeat; only the real one may end a panel key. Repeated
    // presses are passed on.
    if (!event->isAutoRepeat())
      QtForwardPanelKey(this, event->key(), event->modifiers() & Qt::KeypadModifier, false);
  }

 private:
  PlatformMainWindowEvents* m_events;
};

class QtMainWindow : public PlatformMainWindow {
 public:
  QtMainWindow(const PlatformWindowOptions& o, PlatformMainWindowEvents* events)
      : m_events(events), m_widget(new MainWidget(events)), m_filter(events) {
    // The flags are set before the window is first shown, since changing them on a visible widget
    // hides it. Without frameControls only the title remains, with no system menu or buttons.
    Qt::WindowFlags flags = o.captionBar ? Qt::Window : (Qt::Window | Qt::FramelessWindowHint);
    if (o.captionBar && !o.frameControls) {
      flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    }
    m_widget->setWindowFlags(flags);
    m_widget->setWindowTitle(QString::fromLatin1(o.title.c_str()));
    if (!o.iconFile.empty()) m_widget->setWindowIcon(QIcon(QString::fromLocal8Bit(o.iconFile.c_str())));
    m_widget->setGeometry(0, 0, o.width > 0 ? o.width : 1024, o.height > 0 ? o.height : 768);
    // Installed on the application rather than the widget, so keys are caught whichever window has
    // the focus.
    qApp->installEventFilter(&m_filter);
    if (o.maximise) {
      m_widget->showMaximized();
    } else {
      m_widget->show();
    }
  }
  // Releasing the object is not the window's destruction by the user: the
  // events are not told (a start-up that failed must not run a shutdown).
  ~QtMainWindow() override {
    // The filter is a member of this object, so it must leave the application before it is
    // destroyed.
    qApp->removeEventFilter(&m_filter);
    if (m_widget) {
      m_widget->m_timer.stop();
      m_widget->m_destroyed = true;
    }
    delete m_widget;
  }

  void* Handle() override { return m_destroyed ? nullptr : m_widget; }
  void SetTitle(const std::string& title) override {
    if (m_widget) m_widget->setWindowTitle(QString::fromLatin1(title.c_str()));
  }
  std::string Title() const override {
    return m_widget ? m_widget->windowTitle().toStdString() : std::string();
  }
  // Paints now. Before the event loop runs (during start-up) the window is
  // not mapped yet, so pending window-system events are taken first; user
  // input waits for the loop.
  void Repaint() override {
    if (!m_widget || m_destroyed) return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_widget->repaint();
  }
  void StartTimer(int ms) override {
    if (m_widget) m_widget->m_timer.start(ms);
  }
  void StopTimer() override {
    if (m_widget) m_widget->m_timer.stop();
  }
  PlatformRect ClientRect() const override {
    if (!m_widget) return {};
    return {0, 0, m_widget->width(), m_widget->height()};
  }
  // Either pointer may be null. The values are negative when the cursor is left of or above the
  // window.
  void CursorPos(int* x, int* y) const override {
    const QPoint p = m_widget ? m_widget->mapFromGlobal(QCursor::pos()) : QPoint();
    if (x) *x = p.x();
    if (y) *y = p.y();
  }
  void SetOverlayText(const std::string& text) override {
    if (!m_widget) return;
    // Text made only of spaces becomes empty and so hides the line.
    m_widget->m_overlay = QString::fromLatin1(text.c_str()).trimmed();
    m_widget->update();
  }
  // Hides the window for good; the widget itself is deleted with this object,
  // never from inside one of its own event handlers.
  void Destroy() override {
    if (m_destroyed || !m_widget) return;
    // Set before OnDestroy is called, so a second Destroy, even from within that handler, returns
    // at once and the event is sent a single time.
    m_destroyed = true;
    m_widget->m_timer.stop();
    m_widget->m_destroyed = true;
    m_widget->hide();
    m_events->OnDestroy();
  }
  bool Exists() const override { return m_widget && !m_destroyed; }

 private:
  PlatformMainWindowEvents* m_events;
  MainWidget* m_widget;
  bool m_destroyed = false;
  FunctionKeyFilter m_filter;
};

}  // namespace

bool PlatformInitGui(int argc, char** argv) {
  if (g_app) return true;
  g_argc = argc;
  g_argv = argv;
  // QApplication ends the process when it finds no display, so the environment is checked first
  // and the caller gets false instead.
  if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
      !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    return false;
  }
  g_app = std::make_unique<QApplication>(g_argc, g_argv);
  PlatformPrepareMessageBoxes();
  InstallSwallowFilter();
  return true;
}

// May be called before PlatformInitGui: the key is remembered and the filter installed once the
// application exists.
void PlatformSwallowKey(int key, bool swallow) {
  if (swallow) {
    SwallowedKeys().insert(key);
  } else {
    SwallowedKeys().erase(key);
  }
  InstallSwallowFilter();
}

void PlatformShutdownGui() {
  // Done while the application still exists, as widgets must not outlive it.
  PlatformCloseFrameBoxes();
  g_app.reset();
}

std::unique_ptr<PlatformMainWindow> PlatformCreateMainWindow(const PlatformWindowOptions& options,
                                                             PlatformMainWindowEvents* events) {
  if (!g_app || !events) return nullptr;
  return std::make_unique<QtMainWindow>(options, events);
}

int PlatformRunEventLoop() { return g_app ? QApplication::exec() : 0; }

// In a frame the job is queued and runs after this call has returned, so whatever it captures must
// still be alive then. Otherwise it has finished on return.
void PlatformRunAfterFrame(std::function<void()> job) {
  if (!job) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (!PlatformInFrame() || !qobject_cast<QApplication*>(app)) {
    job();
    return;
  }
  QMetaObject::invokeMethod(app, std::move(job), Qt::QueuedConnection);
}

// A count rather than a flag lets holds nest: with two alive, ending one leaves 1 and the frames
// stay held.
PlatformFrameHold::PlatformFrameHold() { ++g_frameHolds; }
PlatformFrameHold::~PlatformFrameHold() { --g_frameHolds; }
bool PlatformFramesHeld() { return g_frameHolds > 0; }

void PlatformPostQuit(int exitCode) {
  // Queued, so a quit posted before the loop runs still ends it at once.
  if (g_app)
    QMetaObject::invokeMethod(
        g_app.get(), [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

PlatformRect PlatformPrimaryScreenRect() {
  QScreen* s = g_app ? QGuiApplication::primaryScreen() : nullptr;
  if (!s) return {0, 0, 1024, 768};
  const QRect r = s->geometry();
  // Right and bottom lie one past the last pixel, unlike QRect::right(): a screen 1920 wide at 0
  // gives 1920, not 1919.
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Left and top can be negative: a screen 1280 wide to the left of a primary one of 1920 gives
// -1280 to 1920.
PlatformRect PlatformVirtualScreenRect() {
  QScreen* s = g_app ? QGuiApplication::primaryScreen() : nullptr;
  if (!s) return {0, 0, 1024, 768};
  const QRect r = s->virtualGeometry();
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

int PlatformScreenDepth() {
  QScreen* s = g_app ? QGuiApplication::primaryScreen() : nullptr;
  // Without a GUI or a screen the size, depth and font queries return fixed values, so callers
  // need no special case.
  return s ? s->depth() : 24;
}

int PlatformCaptionHeight() {
  if (!g_app) return 0;
  QStyle* st = QApplication::style();
  return st->pixelMetric(QStyle::PM_TitleBarHeight) + st->pixelMetric(QStyle::PM_DefaultFrameWidth);
}

int PlatformSystemFontHeight() {
  if (!g_app) return 16;
  return QFontMetrics(QApplication::font()).height();
}
