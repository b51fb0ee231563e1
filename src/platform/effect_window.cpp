/*
 * Shows pictures in child widgets laid over a host widget, and decodes picture files into the
 * pixel arrays those widgets draw. Callers hold a window as an untyped pointer, which is looked up
 * in a set of live windows before it is used, so a call on a closed window does nothing or returns
 * false. One spec carries picture, place, opacity and callbacks; opening and updating both apply
 * it whole. Timer ticks and mouse events go back through the callbacks of the spec applied last.
 */
#include "platform/effect_window.h"

#include <algorithm>
#include <set>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kFrame = 2;

// Holds the address of each open window. The destructor removes it too, so a window deleted along
// with its host also stops being found.
std::set<QWidget*>& Live() {
  static std::set<QWidget*> live;
  return live;
}

class EffectWindow : public QWidget {
 public:
  EffectWindow(QWidget* host, const PlatformEffectSpec& spec) : QWidget(host) {
    Live().insert(this);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
      auto tick = m_spec.tick;  // the handler may close or update this window
      if (tick) tick();
    });
    Apply(spec);
  }
  ~EffectWindow() override { Live().erase(this); }

  void Apply(const PlatformEffectSpec& spec) {
    // Compared before m_spec is overwritten below. Restarting an unchanged timer on each update
    // would keep putting off its next tick.
    const bool retime = spec.tickMs != m_spec.tickMs || !m_timer.isActive();
    // Images are compared by pointer, so new pixels written into the same image object are not
    // picked up. The deep copy is needed because a QImage built on foreign memory does not own it.
    if (spec.image != m_spec.image) {
      m_picture = spec.image
                      ? QImage(reinterpret_cast<const uchar*>(spec.image->pixels.data()), spec.image->width,
                               spec.image->height, spec.image->width * 4, QImage::Format_ARGB32)
                            .copy()
                      : QImage();
    }
    m_spec = spec;
    const int edge = spec.frame ? kFrame : 0;
    const int w = std::max(1, spec.client.Width()), h = std::max(1, spec.client.Height());
    // The frame lies outside the client area: left 10 and width 100 with a frame give a widget at
    // 8, 104 wide.
    setGeometry(spec.client.left - edge, spec.client.top - edge, w + 2 * edge, h + 2 * edge);
    if (spec.tickMs <= 0) {
      m_timer.stop();
    } else if (retime) {
      m_timer.start(spec.tickMs);
    }
    // Only a hidden window is raised, so an update leaves the stacking order of visible ones
    // alone.
    if (!isVisible()) {
      raise();
      show();
    }
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int edge = m_spec.frame ? kFrame : 0;
    if (m_spec.frame) {
      p.setPen(Qt::white);
      p.drawRect(0, 0, width() - 1, height() - 1);
      p.setPen(Qt::darkGray);
      p.drawRect(1, 1, width() - 3, height() - 3);
    }
    if (m_picture.isNull() || m_spec.opacity <= 0) return;
    p.setClipRect(edge, edge, width() - 2 * edge, height() - 2 * edge);
    p.setOpacity(std::min(255, m_spec.opacity) / 255.0);
    p.drawImage(edge + m_spec.imageX, edge + m_spec.imageY, m_picture);
  }
  void mousePressEvent(QMouseEvent* e) override { Send(PlatformOverlayMouse::kPress, e); }
  void mouseMoveEvent(QMouseEvent* e) override { Send(PlatformOverlayMouse::kMove, e); }
  void mouseReleaseEvent(QMouseEvent* e) override { Send(PlatformOverlayMouse::kRelease, e); }

 private:
  void Send(PlatformOverlayMouse what, QMouseEvent* e) {
    if (!m_spec.mouse) return;
    // Move events carry no button of their own, so the left-button test applies to press and
    // release only.
    if (what != PlatformOverlayMouse::kMove && e->button() != Qt::LeftButton) return;
    // The event's position is relative to this widget; adding pos() turns it into host
    // coordinates.
    const QPoint at = e->position().toPoint() + pos();
    // Called through a copy, since the handler may replace m_spec while it runs.
    auto mouse = m_spec.mouse;
    mouse(what, at.x(), at.y());
  }

  PlatformEffectSpec m_spec;
  QImage m_picture;
  QTimer m_timer;
};

EffectWindow* Find(void* window) {
  auto* w = static_cast<QWidget*>(window);
  return Live().count(w) ? static_cast<EffectWindow*>(w) : nullptr;
}

bool HaveGui() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

bool PlatformDecodeFrames(const std::vector<unsigned char>& bytes, std::vector<PlatformArgbImage>* frames) {
  frames->clear();
  if (bytes.empty()) return false;
  QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QImage image;
  while (reader.read(&image)) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    PlatformArgbImage f;
    f.width = argb.width(), f.height = argb.height();
    f.pixels.resize(static_cast<size_t>(f.width) * f.height);
    for (int y = 0; y < f.height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(argb.constScanLine(y));
      std::copy(row, row + f.width, f.pixels.begin() + static_cast<ptrdiff_t>(y) * f.width);
    }
    frames->push_back(std::move(f));
    // A still format ends after one picture; an animated one goes on until a read fails.
    if (!reader.supportsAnimation()) break;
  }
  return !frames->empty();
}

void* PlatformEffectOpen(const PlatformEffectSpec& spec) {
  if (!HaveGui() || !spec.host) return nullptr;
  return new EffectWindow(static_cast<QWidget*>(spec.host), spec);
}

bool PlatformEffectUpdate(void* window, const PlatformEffectSpec& spec) {
  EffectWindow* w = Find(window);
  if (!w) return false;
  w->Apply(spec);
  return true;
}

bool PlatformEffectShown(void* window) {
  const EffectWindow* w = Find(window);
  return w && w->isVisible();
}

void PlatformEffectClose(void* window) {
  if (EffectWindow* w = Find(window)) {
    // The handle goes dead at once, while deletion waits for the event loop because the call may
    // come from this window's own tick or mouse handler.
    Live().erase(w);
    w->hide();
    w->deleteLater();
  }
}

void PlatformEffectRaiseAll() {
  for (QWidget* w : Live()) w->raise();
}

bool PlatformHostSize(void* host, int32_t* width, int32_t* height) {
  if (!HaveGui() || !host) return false;
  const auto* w = static_cast<QWidget*>(host);
  *width = w->width(), *height = w->height();
  return true;
}
