/*
 * Provides the painting steps that the panels' pictures share, and the reduction of a finished
 * drawing to 8-bit colour. The painters work in the panel's pixels and set the pen, brush or font
 * they need without restoring the former ones, so a caller cannot count on its own settings
 * afterwards. Shapes are shaded as if lit from above. Palette() supplies the colour table against
 * which ToIndexed() then matches the pixels of a picture.
 */
#include "painters.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <cmath>

namespace panelart {

QColor Grey(int v) { return QColor(v, v, v); }
QRectF ToRectF(const Rect& r) { return QRectF(r.x, r.y, r.w, r.h); }

// Puts 128 greys first, then 32 steps from dark to full for each different lit colour, so that
// smoothed edges of lit shapes find close matches. ToIndexed() stores indices in one byte, which
// leaves room for four lit colours: 128 + 4 * 32 = 256.
QList<QRgb> Palette(const std::vector<unsigned>& litColours) {
  QList<QRgb> colours;
  for (int i = 0; i < 128; ++i) {
    const int v = i * 255 / 127;
    colours.append(qRgb(v, v, v));
  }
  QList<unsigned> lit;
  for (unsigned c : litColours) {
    // A repeated colour would only use up entries.
    if (!lit.contains(c)) lit.append(c);
  }
  for (unsigned c : lit) {
    for (int i = 1; i <= 32; ++i) {
      // The last step, i = 32, is the exact colour; step 16 of 0x52E05A is 41, 112, 45. Black is
      // left out because the greys contain it.
      colours.append(qRgb(((c >> 16) & 0xff) * i / 32, ((c >> 8) & 0xff) * i / 32, (c & 0xff) * i / 32));
    }
  }
  return colours;
}

// Replaces each pixel by the index of the nearest palette colour. The pixels are read as 32-bit
// values, so the image must be in such a format.
QImage ToIndexed(const QImage& rgb, const QList<QRgb>& palette) {
  QImage out(rgb.size(), QImage::Format_Indexed8);
  out.setColorTable(palette);
  // Remembers the match of each colour already met, so the search through the palette runs once
  // per distinct colour and not once per pixel.
  QHash<QRgb, uchar> nearest;
  for (int y = 0; y < rgb.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* line = out.scanLine(y);
    for (int x = 0; x < rgb.width(); ++x) {
      // Sets the top byte, so that pixels differing only there share one entry.
      const QRgb c = in[x] | 0xff000000u;
      auto found = nearest.constFind(c);
      if (found == nearest.constEnd()) {
        int best = 0;
        long bestDistance = -1;
        for (int i = 0; i < palette.size(); ++i) {
          const long dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]),
                     db = qBlue(c) - qBlue(palette[i]);
          // Weighted squared distance in which green counts most and blue least: a difference of
          // 10 costs 400 in green, 300 in red and 200 in blue. On a tie the earlier entry stays.
          const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
          if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
          }
        }
        found = nearest.insert(c, static_cast<uchar>(best));
      }
      line[x] = *found;
    }
  }
  return out;
}

QFont LegendFont(double pixels) {
  QFont f("Liberation Sans");
  // Pixel sizes are whole numbers, so 8.5 becomes 9 and 9.5 becomes 10.
  f.setPixelSize(qRound(pixels));
  f.setBold(true);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

// Lowers the size by half a pixel at a time until the widest line fits. The search ends at 6 even
// if the text is still too wide, and a size that starts at 6 or less comes back unchanged.
double FittingLegendSize(const QString& text, double pixels, double width) {
  const QStringList lines = text.split('\n');
  for (; pixels > 6; pixels -= 0.5) {
    const QFontMetricsF metrics(LegendFont(pixels));
    bool fits = true;
    for (const QString& line : lines) fits = fits && metrics.horizontalAdvance(line) <= width;
    if (fits) break;
  }
  return pixels;
}

void DrawLegend(QPainter& p, const QRectF& area, const QString& text, double pixels, const QColor& colour) {
  p.setFont(LegendFont(pixels));
  p.setPen(colour);
  p.drawText(area, Qt::AlignCenter, text);
}

// The first fill covers the full w by h, which callers rely on to give a new image its pixels.
void DrawBezel(QPainter& p, int w, int h) {
  QLinearGradient face(0, 0, 0, h);
  face.setColorAt(0, Grey(64));
  face.setColorAt(1, Grey(50));
  p.fillRect(0, 0, w, h, face);
  // Raised outer edge.
  p.fillRect(0, 0, w, 2, Grey(104));
  p.fillRect(0, 0, 2, h, Grey(92));
  p.fillRect(0, h - 2, w, 2, Grey(22));
  p.fillRect(w - 2, 0, 2, h, Grey(28));
  // Fasteners in the corners.
  for (const QPointF& c : {QPointF(9, 9), QPointF(w - 9, 9), QPointF(9, h - 9), QPointF(w - 9, h - 9)}) {
    p.setPen(QPen(Grey(30), 1));
    p.setBrush(Grey(84));
    p.drawEllipse(c, 4, 4);
    p.setPen(QPen(Grey(36), 1.5));
    p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
  }
}

// The frame reaches 3 pixels beyond the glass on each side, so neighbours must leave that room.
// The layers go from the outside in, each covering the middle of the one before.
void DrawGlass(QPainter& p, const QRectF& glass, double radius) {
  p.setPen(Qt::NoPen);
  p.setBrush(Grey(34));
  p.drawRoundedRect(glass.adjusted(-3, -3, 3, 3), radius + 2, radius + 2);
  p.setBrush(Grey(86));
  p.drawRoundedRect(glass.adjusted(-1, -1, 2, 2), radius + 1, radius + 1);
  p.setBrush(Grey(0));
  p.drawRoundedRect(glass, radius, radius);
}

// Stays inside the key's rectangle, because the pressed look is cut out by that rectangle. The
// returned body is where the legend belongs: for a key of 44 by 30 its centre moves from 21.5, 14
// to 22.5, 15 when pressed.
QRectF DrawKeyBody(QPainter& p, const Rect& k, bool pressed) {
  const QRectF r = ToRectF(k);
  // Up: a raised body with its shadow below it; pressed: sunk by a pixel.
  const QRectF body = pressed ? r.adjusted(1, 1, 0, -1) : r.adjusted(0, 0, -1, -2);
  p.setPen(Qt::NoPen);
  p.setBrush(Grey(14));
  p.drawRoundedRect(pressed ? r.adjusted(0, 0, 0, 0) : r.adjusted(1, 2, 0, 0), 3, 3);
  QLinearGradient face(body.topLeft(), body.bottomLeft());
  face.setColorAt(0, Grey(pressed ? 56 : 100));
  face.setColorAt(1, Grey(pressed ? 62 : 74));
  p.setBrush(face);
  p.setPen(QPen(Grey(pressed ? 26 : 30), 1));
  p.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  if (!pressed) {
    p.setPen(QPen(Grey(134), 1));
    p.drawLine(QPointF(body.left() + 3, body.top() + 1.5), QPointF(body.right() - 3, body.top() + 1.5));
  }
  return body;
}

QColor KeyInk(bool pressed) { return Grey(pressed ? 205 : 240); }

void DrawLamp(QPainter& p, const Rect& rect, const QString& legend, unsigned lit, bool on) {
  const QRectF r = ToRectF(rect);
  p.setPen(Qt::NoPen);
  p.setBrush(Grey(20));
  p.drawRoundedRect(r, 2, 2);
  p.setBrush(on ? QColor::fromRgb(lit) : Grey(40));
  p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 1.5, 1.5);
  // Dark text on the lit face, lighter text on the dark one.
  DrawLegend(p, r, legend, 10.5, on ? Grey(30) : Grey(96));
}

void DrawLampBar(QPainter& p, const Rect& rect, unsigned lit, bool on) {
  const QRectF r = ToRectF(rect);
  p.fillRect(r, Grey(16));
  p.fillRect(r.adjusted(1, 1, -1, -1), on ? QColor::fromRgb(lit) : Grey(46));
}

// The angle is in degrees clockwise from straight up. As y grows downwards, x takes the sine and y
// the negative cosine: 90 points right, -90 left.
void DrawKnob(QPainter& p, double cx, double cy, double radius, double angle) {
  // A shadow, a grip of ridges around the rim, a domed cap and its pointer.
  p.setPen(Qt::NoPen);
  p.setBrush(Grey(18));
  p.drawEllipse(QPointF(cx + 1, cy + 2), radius, radius);
  p.setBrush(Grey(46));
  p.drawEllipse(QPointF(cx, cy), radius, radius);
  p.setPen(QPen(Grey(28), 1.2));
  // Ties the number of ridges to the size, 28 for a radius of 18 and 22 for 14.
  const int ridges = static_cast<int>(radius * 1.6);
  for (int i = 0; i < ridges; ++i) {
    const double a = 2 * M_PI * i / ridges;
    p.drawLine(QPointF(cx + std::sin(a) * (radius - 3), cy - std::cos(a) * (radius - 3)),
               QPointF(cx + std::sin(a) * radius, cy - std::cos(a) * radius));
  }
  QRadialGradient cap(QPointF(cx - radius * 0.3, cy - radius * 0.3), radius);
  cap.setColorAt(0, Grey(104));
  cap.setColorAt(1, Grey(52));
  p.setPen(QPen(Grey(24), 1));
  p.setBrush(cap);
  p.drawEllipse(QPointF(cx, cy), radius - 4, radius - 4);
  const double a = angle * M_PI / 180.0;
  p.setPen(QPen(Grey(235), 2, Qt::SolidLine, Qt::RoundCap));
  // The pointer lies between radius - 12 and radius - 5, inside the cap. At a radius of 14 it runs
  // from 2 to 9; below 12 its inner end would cross the centre.
  p.drawLine(QPointF(cx + std::sin(a) * (radius - 12), cy - std::cos(a) * (radius - 12)),
             QPointF(cx + std::sin(a) * (radius - 5), cy - std::cos(a) * (radius - 5)));
}

void DrawToggle(QPainter& p, const Rect& slot, bool up) {
  const QRectF r = ToRectF(slot);
  const QPointF c = r.center();
  // A round collar in the panel, the lever from it to the top or the bottom.
  p.setPen(QPen(Grey(22), 1));
  p.setBrush(Grey(30));
  p.drawRoundedRect(r, 4, 4);
  p.setBrush(Grey(92));
  p.drawEllipse(c, r.width() * 0.32, r.width() * 0.32);
  // The tip stays 5 pixels inside the slot to leave room for the knob on it, which the cut-out
  // part must contain whole.
  const double tipY = up ? r.top() + 5 : r.bottom() - 5;
  p.setPen(QPen(Grey(170), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c, QPointF(c.x(), tipY));
  p.setPen(QPen(Grey(60), 1));
  p.setBrush(Grey(214));
  p.drawEllipse(QPointF(c.x(), tipY), 3.5, 3.5);
}

void DrawWindowGlyph(QPainter& p, const Rect& cell, char glyph) {
  // Filling comes before the test for a blank, so a blank cell is solid black like the glass and
  // covers the digit shown before it.
  p.fillRect(ToRectF(cell), Grey(0));
  if (glyph == ' ') return;
  QFont f("Liberation Mono");
  // The size follows the cell: a height of 22 gives 19.8, rounded to 20 pixels.
  f.setPixelSize(qRound(cell.h * 0.9));
  f.setBold(true);
  f.setHintingPreference(QFont::PreferFullHinting);
  p.setFont(f);
  p.setPen(QColor::fromRgb(kWindowInk));
  p.drawText(ToRectF(cell), Qt::AlignCenter, QString(QChar(glyph)));
}

}  // namespace panelart
