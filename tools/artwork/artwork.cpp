// Draws the program's pictures: the loading-screen background, the window
// icon, the lesson cursor and the lesson pointers; with --lessons, also the
// pictures the sample lessons show (committed beside them in data/lessons).
// Usage: artwork <output folder> [--lessons <lesson folder>]
#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <string>

#include "lesson/lesson_startup.h"

namespace {

// A stylised primary flight display horizon with a CDU outline, in the
// system's own colours.
QImage LoadingPicture() {
  QImage img(1024, 768, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 768);
  sky.setColorAt(0, QColor(6, 22, 48));
  sky.setColorAt(0.55, QColor(28, 74, 128));
  sky.setColorAt(0.56, QColor(88, 62, 36));
  sky.setColorAt(1, QColor(40, 28, 16));
  p.fillRect(img.rect(), sky);
  // Pitch ladder.
  p.setPen(QPen(QColor(230, 230, 230), 2));
  for (int i = -3; i <= 3; ++i) {
    if (!i) continue;
    const int y = 430 - i * 40;
    const int w = (i % 2) ? 60 : 110;
    p.drawLine(300 - w, y, 300 + w, y);
  }
  p.setPen(QPen(QColor(255, 200, 0), 5));
  p.drawLine(180, 430, 260, 430);
  p.drawLine(340, 430, 420, 430);
  p.drawRect(295, 425, 10, 10);
  // CDU outline with its screen.
  p.setPen(QPen(QColor(150, 150, 150), 3));
  p.setBrush(QColor(35, 35, 38));
  p.drawRoundedRect(QRectF(620, 300, 340, 280), 12, 12);
  p.setBrush(QColor(5, 12, 8));
  p.drawRect(QRectF(650, 320, 280, 200));
  p.setPen(QColor(60, 220, 90));
  QFont f("DejaVu Sans Mono");
  f.setPixelSize(16);
  p.setFont(f);
  const char* rows[] = {"      IDENT      1/2", "MODEL", "TWIN JET", "NAV DATA", "TARVEN"};
  for (int i = 0; i < 5; ++i) p.drawText(660, 345 + i * 32, rows[i]);
  QFont title("DejaVu Sans");
  title.setPixelSize(64);
  title.setBold(true);
  p.setFont(title);
  p.setPen(QColor(235, 235, 235));
  p.drawText(60, 130, "TARVEN");
  return img;
}

QImage Icon() {
  QImage img(64, 64, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(28, 74, 128));
  p.setPen(QPen(QColor(230, 230, 230), 3));
  p.drawEllipse(4, 4, 56, 56);
  QPainterPath plane;
  plane.moveTo(32, 10);
  plane.lineTo(36, 28);
  plane.lineTo(54, 36);
  plane.lineTo(36, 36);
  plane.lineTo(35, 48);
  plane.lineTo(42, 54);
  plane.lineTo(22, 54);
  plane.lineTo(29, 48);
  plane.lineTo(28, 36);
  plane.lineTo(10, 36);
  plane.lineTo(28, 28);
  plane.closeSubpath();
  p.setBrush(QColor(255, 200, 0));
  p.setPen(Qt::NoPen);
  p.drawPath(plane);
  return img;
}

QImage Cursor() {
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(QColor(255, 200, 0));
  QPolygonF arrow({QPointF(1, 1), QPointF(1, 24), QPointF(7, 18), QPointF(12, 29), QPointF(16, 27),
                   QPointF(11, 16), QPointF(19, 16)});
  p.drawPolygon(arrow);
  return img;
}

// A lesson pointer: an arrow pointing north, south, east, west, north-east,
// north-west, south-east or south-west (the order of the pointer names),
// on a key colour in its corner that the window cuts away. Frame 2 is the
// arrow's second look when it blinks. Not antialiased: a blended edge
// would not match the key colour.
QImage Pointer(int direction, int frame) {
  static constexpr double kHeading[kPointerDirections] = {0, 180, 90, 270, 45, 315, 135, 225};
  QImage img(64, 64, QImage::Format_RGB32);
  img.fill(QColor(255, 0, 255));
  QPainter p(&img);
  p.translate(32, 32);
  p.rotate(kHeading[direction]);
  p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(frame == 0 ? QColor(255, 220, 0) : QColor(255, 120, 0));
  const QPolygonF arrow({QPointF(0, -28), QPointF(18, -6), QPointF(7, -6), QPointF(7, 28), QPointF(-7, 28),
                         QPointF(-7, -6), QPointF(-18, -6)});
  p.drawPolygon(arrow);
  return img;
}

// The sample lesson's callout under the mode control panel: an amber label
// with an arrow up to the speed window, on a magenta key colour the Graphics
// event makes transparent. Not antialiased at its edge, for the same reason.
QImage Callout() {
  QImage img(260, 84, QImage::Format_RGB32);
  img.fill(QColor(255, 0, 255));
  QPainter p(&img);
  p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(QColor(255, 200, 0));
  const QPolygonF shape({QPointF(2, 22), QPointF(40, 22), QPointF(56, 2), QPointF(72, 22), QPointF(257, 22),
                         QPointF(257, 81), QPointF(2, 81)});
  p.drawPolygon(shape);
  QFont f("DejaVu Sans");
  f.setPixelSize(18);
  f.setBold(true);
  p.setFont(f);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.drawText(QRect(8, 26, 244, 26), Qt::AlignCenter, "IAS/MACH: set V2 150");
  f.setBold(false);
  f.setPixelSize(15);
  p.setFont(f);
  p.drawText(QRect(8, 52, 244, 24), Qt::AlignCenter, "then LNAV and VNAV");
  return img;
}

// The sample lesson's note for the Bitmap event, which draws every pixel of
// its picture: the callout's words on an amber card with a black frame and
// no key colour.
QImage Note() {
  QImage img(260, 62, QImage::Format_RGB32);
  img.fill(QColor(255, 200, 0));
  QPainter p(&img);
  p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, 258, 60));
  QFont f("DejaVu Sans");
  f.setPixelSize(18);
  f.setBold(true);
  p.setFont(f);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.drawText(QRect(8, 5, 244, 26), Qt::AlignCenter, "IAS/MACH: set V2 150");
  f.setBold(false);
  f.setPixelSize(15);
  p.setFont(f);
  p.drawText(QRect(8, 31, 244, 24), Qt::AlignCenter, "then LNAV and VNAV");
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: artwork <output folder> [--lessons <lesson folder>]\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString out = QString::fromLocal8Bit(argv[1]);
  bool ok = LoadingPicture().save(out + "/bgndload.bmp", "BMP") &&
            Icon().save(out + "/xeq_icon.png", "PNG") && Cursor().save(out + "/lpe_cursor.png", "PNG");
  for (int d = 0; ok && d < kPointerDirections; ++d)
    for (int f = 0; ok && f < 2; ++f) ok = Pointer(d, f).save(out + "/" + kPointerPictureNames[d][f], "BMP");
  if (!ok) std::fprintf(stderr, "artwork: cannot write to %s\n", argv[1]);
  if (ok && argc >= 4 && std::string(argv[2]) == "--lessons") {
    const QString lessons = QString::fromLocal8Bit(argv[3]);
    ok = Callout().save(lessons + "/mcp-callout.bmp", "BMP") && Note().save(lessons + "/mcp-note.bmp", "BMP");
    if (!ok) std::fprintf(stderr, "artwork: cannot write to %s\n", argv[3]);
  }
  return ok ? 0 : 1;
}
