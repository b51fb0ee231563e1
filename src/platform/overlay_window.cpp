/*
 * Lays child widgets over a host window, each painted from a spec as an outline, a picture or a
 * centred message. Opening and updating both go through Apply, which stores the spec, loads the
 * picture, sets the timer, places the widget and then cuts its shape, since the shape depends on
 * picture and size. Callers hold an opaque pointer that is looked up among the live windows before
 * use. Ticks and mouse events return to them through handlers in the spec. Separate helpers
 * measure pictures and grab the host's pixels.
 */
#include "platform/overlay_window.h"

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QBitmap>
#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include "platform/qt_live_windows.h"

namespace {

// Width of the thin frame around a framed window's client area.
constexpr int kFrame = 2;

// Declared ahead because the registry names the class, and the class enters itself there.
class OverlayWindow;
QtLiveWindows<OverlayWindow>& Live() {
  static QtLiveWindows<OverlayWindow> live;
  return live;
}

QColor ColourOf(PlatformColour c) { return QColor(c.r, c.g, c.b); }

QByteArray BytesOf(const std::vector<unsigned char>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

class OverlayWindow : public QWidget {
 public:
  OverlayWindow(QWidget* host, const PlatformOverlaySpec& spec) : QWidget(host) {
    Live().Add(this);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
      // Called through a copy, since an update from inside the handler replaces the stored one
      // while it runs.
      auto tick = m_spec.tick;  // the handler may close or update this window
      if (tick) tick();
    });
    Apply(spec);
  }
  ~OverlayWindow() override { Live().Remove(this); }

  // A closed window ticks no more while it waits to be destroyed.
  void StopTicks() {
    m_timer.stop();
    m_spec.tick = nullptr;
  }

  void Apply(const PlatformOverlaySpec& spec) {
    // Compared before m_spec is overwritten. A running timer with the same interval is left alone:
    // restarting it at each update would put off the tick, for ever if updates come faster than
    // the interval.
    const bool retime = spec.tickMs != m_spec.tickMs || !m_timer.isActive();
    m_spec = spec;
    LoadPicture();
    if (spec.tickMs <= 0) {
      m_timer.stop();
    } else if (retime) {
      m_timer.start(spec.tickMs);
    }
    const int edge = spec.frame ? kFrame : 0;
    const int w = std::max(1, spec.client.Width()), h = std::max(1, spec.client.Height());
    // The spec gives the client area in host coordinates and the frame goes around it: 100 by 50
    // at (10, 20) becomes 104 by 54 at (8, 18).
    setGeometry(spec.client.left - edge, spec.client.top - edge, w + 2 * edge, h + 2 * edge);
    // Must follow setGeometry, because the mask is built at the widget's current size.
    Shape();
    // With nothing to show, the mouse reaches whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents, Empty());
    raise();
    show();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (m_spec.outline) {
      p.drawImage(0, 0, OutlineImage());
      return;
    }
    const int edge = m_spec.frame ? kFrame : 0;
    if (m_spec.frame) {
      p.fillRect(rect(), QColor(192, 192, 192));
      p.setPen(Qt::white);
      p.drawLine(0, 0, width() - 1, 0);
      p.drawLine(0, 0, 0, height() - 1);
      p.setPen(Qt::darkGray);
      p.drawLine(0, height() - 1, width() - 1, height() - 1);
      p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
    const QRect client(edge, edge, width() - 2 * edge, height() - 2 * edge);
    if (Empty()) return;
    if (!m_picture.isNull()) {
      // Drawn at its own size: a smaller client area shows its top-left part.
      p.setClipRect(client);
      p.drawImage(edge, edge, m_picture);
    } else {
      p.fillRect(client, Qt::white);
      p.setPen(Qt::black);
      p.drawText(client, Qt::AlignCenter | Qt::TextWordWrap, QString::fromLocal8Bit(m_spec.message.c_str()));
    }
  }
  void mousePressEvent(QMouseEvent* e) override { Send(PlatformOverlayMouse::kPress, e); }
  void mouseMoveEvent(QMouseEvent* e) override { Send(PlatformOverlayMouse::kMove, e); }
  void mouseReleaseEvent(QMouseEvent* e) override { Send(PlatformOverlayMouse::kRelease, e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { Send(PlatformOverlayMouse::kDoubleClick, e); }

 private:
  // A still picture is read whole; the frames of one that plays are read by
  // a movie as they are asked for, and kept for the next time round.
  void LoadPicture() {
    // A frame number above 0 counts as playing even without ticks, so a caller may step through
    // the frames by its own updates.
    const bool plays = m_spec.tickMs > 0 || m_spec.pictureFrame > 0;
    if (!plays || m_spec.picture.empty()) {
      m_movie.reset();
      m_picture = QImage();
      if (!m_spec.picture.empty())
        m_picture.loadFromData(m_spec.picture.data(), static_cast<int>(m_spec.picture.size()));
      return;
    }
    const QByteArray bytes = BytesOf(m_spec.picture);
    // The same bytes keep the movie and its cached frames, so an update that only changes the
    // frame number does not decode from the start.
    if (!m_movie || bytes != m_bytes) {
      // The movie goes before the buffer it reads, and the buffer is closed because setBuffer is
      // refused on an open one.
      m_movie.reset();
      m_buffer.close();
      m_bytes = bytes;
      m_buffer.setBuffer(&m_bytes);
      m_buffer.open(QIODevice::ReadOnly);
      m_movie = std::make_unique<QMovie>(&m_buffer);
      m_movie->setCacheMode(QMovie::CacheAll);
    }
    m_movie->jumpToFrame(m_spec.pictureFrame);
    m_picture = m_movie->currentImage();
  }

  // A shaped window with nothing to show shows nothing.
  bool Empty() const { return m_spec.shapeFromCorner && m_picture.isNull() && m_spec.message.empty(); }

  // The frame on the inverted colour, which is then cut out.
  QImage OutlineImage() const {
    const PlatformColour c = m_spec.outlineColour;
    // Inverting changes each channel, so the key can never equal the line colour: (255, 0, 0)
    // gives (0, 255, 255).
    const QColor key(c.r ^ 255, c.g ^ 255, c.b ^ 255);
    QImage image(size(), QImage::Format_RGB32);
    image.fill(key);
    // Antialiasing stays off: blended pixels would match neither colour and escape the cut.
    QPainter p(&image);
    const int line = std::max(1, m_spec.lineWidth);
    const int half = line / 2;
    QPen pen(ColourOf(c), line);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(key);
    // The stroke lies half on each side of the rectangle's edge, so the edge is moved inwards by
    // half the line, 2 for a width of 5.
    p.drawRect(QRect(QPoint(half, half), QPoint(width() - 1 - half, height() - 1 - half)));
    return image;
  }

  void Shape() {
    if (m_spec.outline) {
      const QImage image = OutlineImage();
      const PlatformColour c = m_spec.outlineColour;
      const QRgb key = qRgb(c.r ^ 255, c.g ^ 255, c.b ^ 255);
      setMask(QBitmap::fromImage(image.createMaskFromColor(key, Qt::MaskInColor)));
      return;
    }
    if (m_spec.shapeFromCorner && m_picture.width() > 1 && m_picture.height() > 1) {
      const int edge = m_spec.frame ? kFrame : 0;
      QImage shape(size(), QImage::Format_RGB32);
      // The colour to cut is read at (1, 1), hence the test for more than one pixel each way. It
      // is cut wherever it occurs in the picture, and the fill also removes all that the picture
      // does not cover.
      const QRgb key = m_picture.pixel(1, 1);
      shape.fill(key);
      QPainter p(&shape);
      p.drawImage(edge, edge, m_picture);
      p.end();
      setMask(QBitmap::fromImage(shape.createMaskFromColor(key, Qt::MaskInColor)));
      return;
    }
    // Drops the mask an earlier spec may have left.
    clearMask();
  }

  void Send(PlatformOverlayMouse what, QMouseEvent* e) {
    if (!m_spec.mouse) return;
    // A move event names no button, so the test for the left one applies to the other kinds only.
    if (what != PlatformOverlayMouse::kMove && e->button() != Qt::LeftButton) return;
    // From widget to host coordinates: (5, 5) in a window at (8, 18) is reported as (13, 23).
    const QPoint at = e->position().toPoint() + pos();
    // The handler may close or update this window.
    auto mouse = m_spec.mouse;
    mouse(what, at.x(), at.y());
  }

  PlatformOverlaySpec m_spec;
  QImage m_picture;
  QByteArray m_bytes;  // what the movie reads
  // The order of bytes, buffer and movie matters: destruction runs in reverse and ends each reader
  // before what it reads.
  QBuffer m_buffer;
  std::unique_ptr<QMovie> m_movie;
  QTimer m_timer;
};

OverlayWindow* Find(void* window) { return Live().Find(window); }

bool HaveGui() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

bool PlatformPictureSize(const std::vector<unsigned char>& bytes, int32_t* width, int32_t* height) {
  QImage image;
  // On failure the outputs stay untouched; either of them may be null.
  if (bytes.empty() || !image.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) return false;
  if (width) *width = image.width();
  if (height) *height = image.height();
  return true;
}

int32_t PlatformPictureFrames(const std::vector<unsigned char>& bytes) {
  if (!PlatformPictureSize(bytes, nullptr, nullptr)) return 0;
  QByteArray data = BytesOf(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  const QMovie movie(&buffer);
  // A readable picture counts as at least one frame, even where the movie reports 0.
  return std::max(1, movie.frameCount());
}

void* PlatformOverlayOpen(const PlatformOverlaySpec& spec) {
  if (!HaveGui() || !spec.host) return nullptr;
  // The host owns the window as its child; destroyed with it, the window takes itself off the live
  // list.
  return new OverlayWindow(static_cast<QWidget*>(spec.host), spec);
}

bool PlatformOverlayUpdate(void* window, const PlatformOverlaySpec& spec) {
  OverlayWindow* w = Find(window);
  if (!w) return false;
  w->Apply(spec);
  return true;
}

bool PlatformOverlayShown(void* window) { return Live().Shown(window); }

void PlatformOverlayRaiseAll() {
  for (OverlayWindow* w : Live().All()) w->raise();
}

void PlatformOverlayClose(void* window) {
  if (OverlayWindow* w = Find(window)) w->StopTicks();
  Live().Close(window);
}

std::vector<uint32_t> PlatformGrabHost(void* host, int32_t* width, int32_t* height) {
  if (!HaveGui() || !host) return {};
  // Lets pending updates reach the widgets before the grab; handlers of other events may run here
  // too.
  QApplication::processEvents();
  const QImage image = static_cast<QWidget*>(host)->grab().toImage().convertToFormat(QImage::Format_RGB32);
  std::vector<uint32_t> pixels(static_cast<size_t>(image.width()) * image.height());
  // Rows follow one another from the top without padding, pixel (x, y) at y * width + x. The mask
  // clears the alpha byte, leaving 0x00RRGGBB.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      pixels[static_cast<size_t>(y) * image.width() + x] = image.pixel(x, y) & 0xFFFFFFu;
  if (width) *width = image.width();
  if (height) *height = image.height();
  return pixels;
}
