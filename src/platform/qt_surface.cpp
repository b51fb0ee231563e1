/*
 * Makes Qt fonts from the library's font requests and provides the image surfaces that it draws
 * on. A surface wraps a 32-bit QImage that can be written through raw pixels or drawn on with
 * text. Measuring and drawing split the text into lines and step by the font's height in the same
 * way, so a measured box fits what is drawn. Without a GUI application text measures as empty and
 * is not drawn.
 */
#include "platform/qt_surface.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/font_faces.h"

namespace {

constexpr int kDefaultCellHeight = 16;  // px, a drawing without a font of its own

bool HaveGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QStringList Lines(const char* text) {
  QString t = QtPanelText(text);
  // The pair must go first: otherwise its two characters would each become a line break and leave
  // an empty line between.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t.split(QLatin1Char('\n'));
}

QFont FontOf(void* font) { return font ? *static_cast<QFont*>(font) : QtDefaultPanelFont(); }

// Pixel size (the em) of a face whose ascent plus descent is cell pixels.
int EmForCell(const QFont& font, int cell) {
  if (!HaveGui()) return cell;
  QFont probe(font);
  // Measures at 100 pixels and scales: if ascent plus descent come to 125 there, a cell of 16
  // needs 1600 / 125 = 12.8, rounded to 13.
  probe.setPixelSize(100);
  const QFontMetricsF m(probe);
  const double total = m.ascent() + m.descent();
  if (total <= 0) return cell;
  return std::max(1, static_cast<int>(std::lround(cell * 100.0 / total)));
}

}  // namespace

QFont QtPanelFont(const PlatformFontRequest& request) {
  QFont f(QString::fromLatin1(PlatformFontFace(request.face)));
  f.setStyleStrategy(QFont::PreferDefault);
  // A negative height is the em itself, so -12 gives 12 pixels; a positive one is the whole cell,
  // and zero takes the default cell.
  if (request.height < 0) {
    f.setPixelSize(std::max(1, -request.height));
  } else {
    f.setPixelSize(EmForCell(f, request.height > 0 ? request.height : kDefaultCellHeight));
  }
  f.setWeight(static_cast<QFont::Weight>(std::clamp(request.weight > 0 ? request.weight : 400, 100, 900)));
  f.setItalic(request.italic);
  f.setUnderline(request.underline);
  if (request.width > 0 && HaveGui()) {
    // Measured after size, weight and slant are set, since they change the natural width. A wanted
    // width of 6 against a natural 8 gives a stretch of 75 percent.
    const int natural = QFontMetrics(f).averageCharWidth();
    if (natural > 0) f.setStretch(std::clamp(request.width * 100 / natural, 1, 4000));
  }
  return f;
}

QFont QtDefaultPanelFont() {
  PlatformFontRequest r;
  r.height = kDefaultCellHeight;
  return QtPanelFont(r);
}

QtImageSurface::QtImageSurface(int32_t width, int32_t height, void* window)
    : m_image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32), m_window(window) {
  m_image.fill(Qt::black);
}

void QtImageSurface::Touched(const PlatformRect&) {
  if (m_window) static_cast<QWidget*>(m_window)->update();
}

PlatformPixels QtImageSurface::Pixels() {
  // The pointer holds only until Resize replaces the image. The last value is the row step in
  // pixels, not bytes.
  return {reinterpret_cast<uint32_t*>(m_image.bits()), m_image.width(), m_image.height(),
          static_cast<int32_t>(m_image.bytesPerLine() / 4)};
}

PlatformRect QtImageSurface::MeasureText(void* font, const char* text, int32_t x, int32_t y) {
  if (!HaveGui()) return {x, y, x, y};
  const QFontMetrics m(FontOf(font));
  const QStringList lines = Lines(text);
  int width = 0;
  for (const QString& line : lines) width = std::max(width, m.horizontalAdvance(line));
  const bool empty = lines.size() == 1 && lines.front().isEmpty();
  return {x, y, x + width, y + (empty ? 0 : static_cast<int32_t>(lines.size()) * m.height())};
}

void QtImageSurface::DrawText(void* font, const char* text, const PlatformRect& box, PlatformColour colour,
                              const PlatformRect* clip) {
  if (!HaveGui()) return;
  const QFont f = FontOf(font);
  const QFontMetrics m(f);
  QPainter p(&m_image);
  p.translate(originX, originY);
  p.setFont(f);
  p.setPen(QColor(colour.r, colour.g, colour.b));
  // Set after the translation, so the clip counts from the same origin as the box.
  if (clip) p.setClipRect(QRect(clip->left, clip->top, clip->Width(), clip->Height()));
  // Qt places text by its baseline, so the ascent is added to the top.
  int y = box.top + m.ascent();
  for (const QString& line : Lines(text)) {
    p.drawText(QPoint(box.left, y), line);
    y += m.height();
  }
}

void QtImageSurface::Resize(int32_t width, int32_t height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == m_image.width() && height == m_image.height()) return;
  QImage next(width, height, QImage::Format_RGB32);
  next.fill(Qt::black);
  QPainter p(&next);
  p.drawImage(QPoint(0, 0), m_image);
  // The painter must let go of the new image before it is handed over.
  p.end();
  m_image = next;
}

PlatformSurface* PlatformCreateImageSurface(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return nullptr;
  return new QtImageSurface(width, height);
}
