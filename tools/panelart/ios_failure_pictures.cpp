// The failure list's line pictures: an item's lamp (grey inactive, red
// active, amber armed) and a group's box (plus closed, minus open).
#include "ios/ios_failures.h"
#include "ios_panels.h"
#include "painters.h"
#include "pictures.h"

namespace panelart {

namespace {

constexpr unsigned kRed = 0xE03C32, kAmber = 0xF0A028, kOff = 0x6E6E6E;
constexpr int kWidth = 18, kHeight = 14;

// Groups get a box, other kinds a lamp; a kind that is neither active nor armed falls through to
// grey.
QImage Draw(int kind) {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  img.fill(QColor(255, 255, 255));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  if (kind == kPictureGroupClosed || kind == kPictureGroupOpen) {
    p.setPen(QPen(QColor(40, 40, 40), 1));
    // The half-pixel offsets put the one-pixel outline on whole pixels. The box is centred on (9,
    // 7), where the strokes of the plus cross.
    p.drawRect(QRectF(4.5, 2.5, 9, 9));
    p.drawLine(QPointF(6.5, 7), QPointF(11.5, 7));
    // The closed box is the open one with an upright stroke added, so the two line up when a group
    // is toggled.
    if (kind == kPictureGroupClosed) p.drawLine(QPointF(9, 4.5), QPointF(9, 9.5));
  } else {
    const unsigned rgb = kind == kPictureActive ? kRed : kind == kPictureArmed ? kAmber : kOff;
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    p.drawEllipse(QRectF(4, 2, 10, 10));
  }
  p.end();
  return img;
}

}  // namespace

std::vector<Picture> IosFailurePictures() {
  const QList<QRgb> palette = Palette({kRed, kAmber, kOff});
  std::vector<Picture> pictures;
  // Taking names and kinds from the panel's own list gives each picture it refers to a file.
  for (const ios::LinePicture& l : ios::FailureLinePictures())
    pictures.push_back({l.file, ToIndexed(Draw(l.kind), palette)});
  return pictures;
}

}  // namespace panelart
