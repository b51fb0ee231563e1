/*
 * Puts up Qt widgets whose contents the caller paints into a pixel buffer, and passes pointer,
 * timer and placement events back through the caller's hooks. Opening constructs a widget that
 * enters itself in a shared list of live windows, then places and shows itself. The other window
 * functions take the opaque handle and look it up in that list before touching the widget, so a
 * handle that is no longer listed has no effect. Painting is pulled: a repaint request only
 * schedules a paint event, and that event calls the paint hook.
 */
#include "platform/pixel_window.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "platform/qt_live_windows.h"
#include "platform/qt_text_font.h"

namespace {

// Widgets need a QApplication; with no application object, or only a QCoreApplication, the cast
// gives null and callers back out.
bool HaveGui() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

class PixelWindow;
QtLiveWindows<PixelWindow>& Live() {
  static QtLiveWindows<PixelWindow> live;
  return live;
}

class PixelWindow : public QWidget {
 public:
  // Unframed windows become children of the host, or frameless tool windows when there is none.
  // Place already shows the window here, while the timer stays idle until Timer starts it.
  PixelWindow(QWidget* host, const PlatformRect& client, PlatformPixelWindowHooks hooks, bool framed = false)
      // A framed window has no parent: a dialog modal to a window owned by
      // the host would block it too.
      : QWidget(framed ? nullptr : host, framed ? Qt::Tool | Qt::WindowStaysOnTopHint
                                         : host ? Qt::Widget
                                                : Qt::Tool | Qt::FramelessWindowHint),
        m_hooks(std::move(hooks)),
        m_host(host),
        m_framed(framed) {
    Live().Add(this);
    // Closing also deletes the widget, and its destructor then takes it off the live list.
    setAttribute(Qt::WA_DeleteOnClose);
    // Without tracking, Qt reports moves only while a button is held, and the move hook would miss
    // plain hovering.
    setMouseTracking(true);
    Place(client);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
      if (m_hooks.tick) m_hooks.tick();
    });
  }
  ~PixelWindow() override { Live().Remove(this); }
  void Timer(int32_t periodMs) {
    if (periodMs > 0)
      m_timer.start(periodMs);
    else
      m_timer.stop();
  }
  void Cursor(int shape) {
    static const Qt::CursorShape kShapes[6] = {Qt::ArrowCursor,   Qt::SizeAllCursor,   Qt::SizeHorCursor,
                                               Qt::SizeVerCursor, Qt::SizeFDiagCursor, Qt::SizeBDiagCursor};
    // A shape outside 0 to 5, such as -1 or 6, falls back to the arrow.
    setCursor(kShapes[shape >= 0 && shape < 6 ? shape : 0]);
  }
  void Band(const PlatformRect* frame) {
    if (!frame) {
      if (m_band) m_band->hide();
      return;
    }
    if (!m_band) m_band = new QRubberBand(QRubberBand::Rectangle, this);
    // A QRect built from two points includes both: corners (10, 10) and (20, 20) give a band 11
    // pixels wide. Normalizing accepts corners given in reverse order.
    m_band->setGeometry(
        QRect(QPoint(frame->left, frame->top), QPoint(frame->right, frame->bottom)).normalized());
    m_band->show();
  }
  void Place(const PlatformRect& c) {
    QPoint at(c.left, c.top);
    // A framed window is a window of its own: its place is on the screen.
    if (m_framed && m_host) at = m_host->mapToGlobal(at);
    // Keeps move and resize events raised inside setGeometry from reaching the placed hook as if
    // the user had caused them.
    m_placing = true;
    // An empty rectangle still yields a 1 x 1 window.
    setGeometry(at.x(), at.y(), std::max(1, c.Width()), std::max(1, c.Height()));
    m_placing = false;
    raise();
    show();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Starts as light grey, which is what shows where the hook paints nothing.
    std::vector<uint32_t> pixels(static_cast<size_t>(width()) * height(), 0xC0C0C0);
    if (m_hooks.paint) m_hooks.paint(width(), height(), &pixels);
    // The image wraps the vector without copying, so the hook must leave at least width x height
    // entries in it.
    const QImage image(reinterpret_cast<const uchar*>(pixels.data()), width(), height(), width() * 4,
                       QImage::Format_RGB32);
    QPainter(this).drawImage(0, 0, image);
  }
  void moveEvent(QMoveEvent*) override { Placed(); }
  void resizeEvent(QResizeEvent*) override { Placed(); }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (m_hooks.move) m_hooks.move(e->position().toPoint().x(), e->position().toPoint().y());
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (m_hooks.press) m_hooks.press(e->position().toPoint().x(), e->position().toPoint().y());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The hook may close this window.
    if (m_hooks.release) m_hooks.release(e->position().toPoint().x(), e->position().toPoint().y());
  }

 private:
  // Reverses the mapping in Place. With the host's client origin at screen (100, 50), a 200 x 100
  // client area at screen (130, 90) is reported as {30, 40, 230, 140}.
  void Placed() {
    if (!m_framed || m_placing || !m_hooks.placed) return;
    QPoint at = mapToGlobal(QPoint(0, 0));
    if (m_host) at = m_host->mapFromGlobal(at);
    m_hooks.placed({at.x(), at.y(), at.x() + width(), at.y() + height()});
  }

  PlatformPixelWindowHooks m_hooks;
  QWidget* m_host = nullptr;
  bool m_framed = false, m_placing = false;
  QRubberBand* m_band = nullptr;
  QTimer m_timer;
};

PixelWindow* Find(void* window) { return Live().Find(window); }

}  // namespace

void* PlatformPixelWindowOpen(void* host, const PlatformRect& client, PlatformPixelWindowHooks hooks) {
  if (!HaveGui()) return nullptr;
  return new PixelWindow(static_cast<QWidget*>(host), client, std::move(hooks));
}

void* PlatformPixelWindowOpenFramed(void* host, const PlatformRect& client, const char* caption,
                                    PlatformPixelWindowHooks hooks) {
  if (!HaveGui()) return nullptr;
  auto* w = new PixelWindow(static_cast<QWidget*>(host), client, std::move(hooks), true);
  w->setWindowTitle(QString::fromLocal8Bit(caption ? caption : ""));
  return w;
}

void PlatformPixelWindowCursor(void* window, int shape) {
  if (PixelWindow* w = Find(window)) w->Cursor(shape);
}

void PlatformPixelWindowBand(void* window, const PlatformRect* frame) {
  if (PixelWindow* w = Find(window)) w->Band(frame);
}

void PlatformPixelWindowPlace(void* window, const PlatformRect& client) {
  if (PixelWindow* w = Find(window)) w->Place(client);
}

void PlatformPixelWindowRepaint(void* window) {
  if (PixelWindow* w = Find(window)) w->update();
}

bool PlatformPixelWindowShown(void* window) { return Live().Shown(window); }

void PlatformPixelWindowTimer(void* window, int32_t periodMs) {
  if (PixelWindow* w = Find(window)) w->Timer(periodMs);
}

void PlatformPixelWindowClose(void* window) { Live().Close(window); }

void PlatformDrawTextOnPixels(std::vector<uint32_t>* pixels, int32_t width, int32_t height, const char* text,
                              const PlatformRect& area, const PlatformTextFont& font, PlatformColour colour,
                              int32_t alignment) {
  if (!HaveGui() || !pixels || pixels->size() < static_cast<size_t>(width) * height || !text) return;
  // The image shares the caller's buffer, so the painter's output lands there directly; the size
  // check above keeps it within bounds.
  QImage image(reinterpret_cast<uchar*>(pixels->data()), width, height, width * 4, QImage::Format_RGB32);
  QPainter p(&image);
  p.setFont(QtTextFont(font));
  p.setPen(QColor(colour.r, colour.g, colour.b));
  Qt::Alignment align = Qt::AlignTop;
  // Any alignment other than 0 or 2 is centred.
  align |= alignment == 0 ? Qt::AlignLeft : alignment == 2 ? Qt::AlignRight : Qt::AlignHCenter;
  QString s = QString::fromLocal8Bit(text);
  s.remove(QLatin1Char('\r'));
  p.drawText(QRect(area.left, area.top, std::max(0, area.Width()), std::max(0, area.Height())),
             static_cast<int>(align), s);
}

void PlatformPixelWindowClick(void* window, int32_t x, int32_t y) {
  PixelWindow* w = Find(window);
  if (!w) return;
  const QPointF local(x, y);
  const QPointF global = w->mapToGlobal(local);
  // The last button argument is the state after the event: left held for the press, none for the
  // release. sendEvent delivers each before returning, so the hooks have run when this function
  // ends.
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}
