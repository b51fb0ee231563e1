/*
 * Draws shapes, text and pictures with a QPainter, turning the platform's colours and rectangles
 * into Qt's. Pen and brush stay set in the painter from one call to the next, while text brings
 * its own font, colour and clip and leaves the painter as it was.
 */
#include "platform/qt_canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>

namespace {
QColor ToQt(PlatformColour c) { return QColor(c.r, c.g, c.b); }
QRect ToQt(const PlatformRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
}  // namespace

QtCanvas::QtCanvas(QPainter& painter) : m_painter(painter) {}

void QtCanvas::SetPen(const PlatformColour* colour, int width) {
  if (colour) {
    m_painter.setPen(QPen(ToQt(*colour), width));
  } else {
    m_painter.setPen(Qt::NoPen);
  }
}

void QtCanvas::SetBrush(const PlatformColour* colour) {
  m_painter.setBrush(colour ? QBrush(ToQt(*colour)) : QBrush(Qt::NoBrush));
}

// GDI-style rectangles exclude their right and bottom edges.
void QtCanvas::Rectangle(const PlatformRect& r) {
  // Qt's outline reaches one pixel past the given size: a box from 0 to 10 is passed as 9 wide and
  // covers pixels 0 to 9.
  m_painter.drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
}

void QtCanvas::Line(int x1, int y1, int x2, int y2) { m_painter.drawLine(x1, y1, x2, y2); }

void QtCanvas::Ellipse(const PlatformRect& box) {
  m_painter.drawEllipse(QRect(box.left, box.top, box.Width() - 1, box.Height() - 1));
}

void QtCanvas::Text(int x, int y, const char* text, const PlatformFont& font, PlatformColour colour,
                    const PlatformRect* clip) {
  QFont f(QString::fromLatin1(font.family ? font.family : "Arial"));
  f.setPixelSize(font.height > 0 ? font.height : 12);
  f.setWeight(static_cast<QFont::Weight>(font.weight));
  if (font.width > 0) {
    // Stretch the face so its average character width matches the request.
    const int natural = QFontMetrics(f).averageCharWidth();
    // If the face averages 6 pixels and 9 are asked for, the stretch is 150 percent.
    if (natural > 0) f.setStretch(qBound(1, font.width * 100 / natural, 4000));
  }
  m_painter.save();
  m_painter.setFont(f);
  m_painter.setPen(ToQt(colour));
  if (clip) m_painter.setClipRect(ToQt(*clip));
  // Qt places text by its baseline, so the ascent is added to make y the top of the text.
  m_painter.drawText(QPoint(x, y + QFontMetrics(f).ascent()), QString::fromLatin1(text ? text : ""));
  m_painter.restore();
}

// Returns false and draws nothing when the bytes are empty or cannot be decoded.
bool QtCanvas::Image(int x, int y, const std::vector<unsigned char>& bytes) {
  QImage image;
  if (bytes.empty() || !image.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) return false;
  m_painter.drawImage(QPoint(x, y), image);
  return true;
}
