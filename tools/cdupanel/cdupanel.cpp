// Draws the pictures of the on-screen CDU panel as 8-bit palette bitmaps, or
// prints its panel file, for a keyboard layout (KEYBOARD_LAYOUT of
// options.dat, 0 when not given).
//
//   cdupanel [--layout <n>] <panel folder>   writes cdul.bmp, cdul_down.bmp and cdul_lit.bmp
//   cdupanel [--layout <n>] --panel-file     prints cdul.yrd (data/panels/cdul.yrd is this)
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>

#include "cdu_panel_layout.h"
#include "fms/function_keys.h"

namespace {

using cdupanel::Key;
using cdupanel::KeyKind;
using cdupanel::Lamp;
using cdupanel::Rect;

enum class Look { kUp, kPressed, kLit };

QColor Grey(int v) { return QColor(v, v, v); }
QRectF ToRectF(const Rect& r) { return QRectF(r.x, r.y, r.w, r.h); }

// The colours the pictures may use: a grey ramp for the bezel, keys and
// legends, and ramps up to each lit lamp colour.
QList<QRgb> Palette() {
  QList<QRgb> colours;
  for (int i = 0; i < 128; ++i) {
    const int v = i * 255 / 127;
    colours.append(qRgb(v, v, v));
  }
  QList<unsigned> lit;
  for (const Lamp& l : cdupanel::Lamps()) {
    if (!lit.contains(l.lit)) lit.append(l.lit);
  }
  for (unsigned c : lit) {
    for (int i = 1; i <= 32; ++i) {
      colours.append(qRgb(((c >> 16) & 0xff) * i / 32, ((c >> 8) & 0xff) * i / 32, (c & 0xff) * i / 32));
    }
  }
  return colours;
}

// Each pixel becomes the nearest palette entry.
QImage ToIndexed(const QImage& rgb) {
  const QList<QRgb> palette = Palette();
  QImage out(rgb.size(), QImage::Format_Indexed8);
  out.setColorTable(palette);
  QHash<QRgb, uchar> nearest;
  for (int y = 0; y < rgb.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* line = out.scanLine(y);
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb c = in[x] | 0xff000000u;
      auto found = nearest.constFind(c);
      if (found == nearest.constEnd()) {
        int best = 0;
        long bestDistance = -1;
        for (int i = 0; i < palette.size(); ++i) {
          const long dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]),
                     db = qBlue(c) - qBlue(palette[i]);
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
  f.setPixelSize(qRound(pixels));
  f.setBold(true);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

void DrawBezel(QPainter& p) {
  const int w = cdupanel::kPanelWidth, h = cdupanel::kPanelHeight;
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
  // The screen sits in a recessed black glass.
  const Rect s = cdupanel::kScreen;
  const QRectF glass(s.x - 8, s.y - 8, s.w + 16, s.h + 16);
  p.setPen(Qt::NoPen);
  p.setBrush(Grey(34));
  p.drawRoundedRect(glass.adjusted(-3, -3, 3, 3), 5, 5);
  p.setBrush(Grey(86));
  p.drawRoundedRect(glass.adjusted(-1, -1, 2, 2), 4, 4);
  p.setBrush(Grey(0));
  p.drawRoundedRect(glass, 3, 3);
}

void DrawLegend(QPainter& p, const QRectF& area, const QString& text, double pixels, const QColor& colour) {
  p.setFont(LegendFont(pixels));
  p.setPen(colour);
  p.drawText(area, Qt::AlignCenter, text);
}

void DrawKey(QPainter& p, const Key& k, bool pressed, bool exec) {
  const QRectF r = ToRectF(k.rect);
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
  const QColor ink = Grey(pressed ? 205 : 240);
  const QString legend = QString::fromStdString(k.legend);
  switch (k.kind) {
    case KeyKind::kLineSelect: {
      // A dash pointing at its screen line.
      const QPointF c = body.center();
      p.fillRect(QRectF(c.x() - 6, c.y() - 1, 12, 2), ink);
      break;
    }
    case KeyKind::kFunction:
      if (exec) {
        // The EXEC bar, dark here, sits above the legend.
        const Lamp& bar = cdupanel::Lamps()[0];
        const QRectF b = ToRectF(bar.rect).translated(pressed ? 1 : 0, pressed ? 1 : 0);
        p.fillRect(b, Grey(16));
        p.fillRect(b.adjusted(1, 1, -1, -1), Grey(46));
        DrawLegend(p, body.adjusted(0, 10, 0, 0), legend, 10, ink);
      } else {
        DrawLegend(p, body, legend, legend.contains('\n') ? 9.5 : 10.5, ink);
      }
      break;
    case KeyKind::kDigit:
    case KeyKind::kLetter: {
      // Words smaller than single characters; the full stop larger, to be seen.
      const double size = legend == "." ? 20 : legend == "+/-" ? 12 : legend.size() > 1 ? 10 : 14;
      DrawLegend(p, body, legend, size, ink);
      break;
    }
  }
}

void DrawLamp(QPainter& p, const Lamp& l, bool lit) {
  const QRectF r = ToRectF(l.rect);
  const QColor on = QColor::fromRgb(l.lit);
  if (l.legend.empty()) {  // the EXEC bar on its key
    p.fillRect(r, Grey(16));
    p.fillRect(r.adjusted(1, 1, -1, -1), lit ? on : Grey(46));
    return;
  }
  p.setPen(Qt::NoPen);
  p.setBrush(Grey(20));
  p.drawRoundedRect(r, 2, 2);
  p.setBrush(lit ? on : Grey(40));
  p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 1.5, 1.5);
  DrawLegend(p, r, QString::fromStdString(l.legend), 10.5, lit ? Grey(30) : Grey(96));
}

QImage DrawPanel(int layout, Look look) {
  QImage img(cdupanel::kPanelWidth, cdupanel::kPanelHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawBezel(p);
  for (const Key& k : cdupanel::Keys(layout)) DrawKey(p, k, look == Look::kPressed, k.name == "ExecuteK");
  const auto& lamps = cdupanel::Lamps();
  // The EXEC bar of a pressed key moves with the key; the lit picture shows it on the key up.
  for (size_t i = 0; i < lamps.size(); ++i) {
    if (i == 0 && look == Look::kPressed) continue;
    DrawLamp(p, lamps[i], look == Look::kLit);
  }
  p.end();
  return ToIndexed(img);
}

}  // namespace

int main(int argc, char** argv) {
  int layout = 0;
  int arg = 1;
  if (argc >= 3 && QByteArray(argv[1]) == "--layout") {
    bool ok = false;
    layout = QByteArray(argv[2]).toInt(&ok);
    if (!ok || layout < 0 || layout >= kKeyboardLayouts) {
      std::fprintf(stderr, "cdupanel: the keyboard layout is 0, 1 or 2, not %s\n", argv[2]);
      return 2;
    }
    arg = 3;
  }
  if (argc != arg + 1) {
    std::fprintf(
        stderr, "usage: cdupanel [--layout <0-2>] <panel folder> | cdupanel [--layout <0-2>] --panel-file\n");
    return 2;
  }
  if (QByteArray(argv[arg]) == "--panel-file") {
    std::fputs(cdupanel::PanelFileText(layout).c_str(), stdout);
    return 0;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[arg]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "cdupanel: cannot make the folder %s\n", argv[arg]);
    return 1;
  }
  const struct {
    const char* file;
    Look look;
  } pictures[] = {{cdupanel::kBackgroundBitmap, Look::kUp},
                  {cdupanel::kPressedBitmap, Look::kPressed},
                  {cdupanel::kLitBitmap, Look::kLit}};
  for (const auto& picture : pictures) {
    const QString path = folder + "/" + picture.file;
    if (!DrawPanel(layout, picture.look).save(path, "BMP")) {
      std::fprintf(stderr, "cdupanel: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
