#include "platform/pixel_window.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <set>

#include "platform/font_faces.h"

namespace {

QFont FontOf(const PlatformTextFont& f) {
  QFont font = QApplication::font();
  if (!f.family.empty()) font.setFamily(QString::fromLocal8Bit(PlatformFontFace(f.family.c_str())));
  if (f.height > 0) font.setPixelSize(f.height);
  if (f.weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight, 100, 900)));
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  font.setStrikeOut(f.strikeOut);
  return font;
}

bool HaveGui() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

std::set<QWidget*>& Live() {
  static std::set<QWidget*> live;
  return live;
}

class PixelWindow : public QWidget {
 public:
  PixelWindow(QWidget* host, const PlatformRect& client, PlatformPixelWindowHooks hooks)
      : QWidget(host, host ? Qt::Widget : Qt::Tool | Qt::FramelessWindowHint), m_hooks(std::move(hooks)) {
    Live().insert(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    Place(client);
  }
  ~PixelWindow() override { Live().erase(this); }
  void Place(const PlatformRect& c) {
    setGeometry(c.left, c.top, std::max(1, c.Width()), std::max(1, c.Height()));
    raise();
    show();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    std::vector<uint32_t> pixels(static_cast<size_t>(width()) * height(), 0xC0C0C0);
    if (m_hooks.paint) m_hooks.paint(width(), height(), &pixels);
    const QImage image(reinterpret_cast<const uchar*>(pixels.data()), width(), height(), width() * 4,
                       QImage::Format_RGB32);
    QPainter(this).drawImage(0, 0, image);
  }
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
  PlatformPixelWindowHooks m_hooks;
};

PixelWindow* Find(void* window) {
  auto* w = static_cast<QWidget*>(window);
  return Live().count(w) ? static_cast<PixelWindow*>(w) : nullptr;
}

}  // namespace

void* PlatformPixelWindowOpen(void* host, const PlatformRect& client, PlatformPixelWindowHooks hooks) {
  if (!HaveGui()) return nullptr;
  return new PixelWindow(static_cast<QWidget*>(host), client, std::move(hooks));
}

void PlatformPixelWindowPlace(void* window, const PlatformRect& client) {
  if (PixelWindow* w = Find(window)) w->Place(client);
}

void PlatformPixelWindowRepaint(void* window) {
  if (PixelWindow* w = Find(window)) w->update();
}

bool PlatformPixelWindowShown(void* window) {
  PixelWindow* w = Find(window);
  return w && w->isVisible();
}

void PlatformPixelWindowClose(void* window) {
  if (PixelWindow* w = Find(window)) {
    Live().erase(w);
    w->hide();
    w->deleteLater();
  }
}

void PlatformDrawTextOnPixels(std::vector<uint32_t>* pixels, int32_t width, int32_t height, const char* text,
                              const PlatformRect& area, const PlatformTextFont& font, PlatformColour colour,
                              int32_t alignment) {
  if (!HaveGui() || !pixels || pixels->size() < static_cast<size_t>(width) * height || !text) return;
  QImage image(reinterpret_cast<uchar*>(pixels->data()), width, height, width * 4, QImage::Format_RGB32);
  QPainter p(&image);
  p.setFont(FontOf(font));
  p.setPen(QColor(colour.r, colour.g, colour.b));
  Qt::Alignment align = Qt::AlignTop;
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
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}
