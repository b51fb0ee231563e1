// The levers' and the throttle quadrant's pictures: each panel's face with
// its slot and detent legends, the throttle with its step buttons pressed,
// and the knobs the sliders move.
#include "lever_panels.h"
#include "painters.h"
#include "pictures.h"

namespace panelart {

namespace {

// The detent notches start 7 pixels from the track's centre, so a slot wider than 14 would run
// into them.
constexpr int kSlotWidth = 8;
// The slot's colour, behind the knobs too.
QColor SlotGrey() { return Grey(16); }

// The slot is centred on x and runs 6 pixels past both track ends, so the end positions don't sit
// on its rounded edge.
void DrawSlot(QPainter& p, int x, int top, int length) {
  const QRectF slot(x - kSlotWidth / 2.0, top - 6, kSlotWidth, length + 12);
  p.setPen(QPen(Grey(90), 1));
  p.setBrush(SlotGrey());
  p.drawRoundedRect(slot, 3, 3);
}

// The title band ends at row 15, just above the highest slot, the flaps', which starts at 22 - 6 =
// 16.
void DrawTitle(QPainter& p, int width, const QString& title) {
  DrawLegend(p, QRectF(0, 3, width, 12), title, 9, Grey(222));
}

QImage DrawLever(const levers::Lever& l) {
  QImage img(l.width, levers::kPanelHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawBezel(p, l.width, levers::kPanelHeight);
  DrawTitle(p, l.width, QString::fromStdString(l.title));
  DrawSlot(p, l.trackX, l.trackY, l.trackLength);
  for (const levers::Detent& d : l.detents) {
    const int y = levers::DetentY(l, d);
    // A notch across the slot at each detent, its legend beside it.
    p.setPen(QPen(Grey(170), 1));
    // The half pixel centres the one-pixel pen on a row, which keeps the line sharp under
    // antialiasing.
    p.drawLine(QPointF(l.trackX - 14, y + 0.5), QPointF(l.trackX - 7, y + 0.5));
    p.drawLine(QPointF(l.trackX + 7, y + 0.5), QPointF(l.trackX + 14, y + 0.5));
    // The legend column must stay clear of the moving knob as well as the notches. The gear's knob
    // reaches x 34 + 17 = 51 and its legends start at 52.
    DrawLegend(p, QRectF(l.legendX, y - 6, l.legendWidth, 12), QString::fromStdString(d.legend), 8,
               Grey(222));
  }
  p.end();
  return img;
}

// Draws the whole face with both step buttons up or both down. Everything else is the same in the
// two pictures, so one pressed picture serves both keys of the record.
QImage DrawThrottle(bool pressed) {
  using namespace levers::throttle;
  QImage img(kWidth, levers::kPanelHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawBezel(p, kWidth, levers::kPanelHeight);
  DrawSlot(p, kLeftX, kTrackY, kTrackLength);
  DrawSlot(p, kRightX, kTrackY, kTrackLength);
  // The grip's own slot, narrow, between the levers.
  p.setPen(QPen(Grey(80), 1));
  p.setBrush(Grey(36));
  p.drawRoundedRect(QRectF(kGripX - 2, kTrackY - 5, 4, kTrackLength + 10), 2, 2);
  const QColor ink = Grey(222);
  DrawLegend(p, QRectF(2, kTrackY - 6, 22, 12), "FULL", 7, ink);
  DrawLegend(p, QRectF(2, kTrackY + kTrackLength - 6, 22, 12), "IDLE", 7, ink);
  for (const Rect& b : {kUpButton, kDownButton}) {
    const QRectF body = DrawKeyBody(p, b, pressed);
    // The buttons are told apart by their top edge alone, 4 against 149; set at the same height,
    // both would read FWD.
    DrawLegend(p, body, b.y == kUpButton.y ? "FWD" : "AFT", 8, KeyInk(pressed));
  }
  p.end();
  return img;
}

void DrawLeverKnob(QPainter& p, const Rect& cell, const QColor& face) {
  // The rounded corners leave part of the cell uncovered, and it has to match the slot the knob
  // slides over.
  p.fillRect(ToRectF(cell), SlotGrey());
  const QRectF r = ToRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, face.lighter(140));
  g.setColorAt(1, face.darker(140));
  p.setPen(QPen(Grey(10), 1));
  p.setBrush(g);
  p.drawRoundedRect(r, 3, 3);
  p.setPen(QPen(Grey(20), 1));
  p.drawLine(QPointF(r.left() + 3, r.center().y()), QPointF(r.right() - 3, r.center().y()));
}

QImage DrawParts() {
  using namespace levers;
  // The size follows from the cells, which lie side by side: the grip's ends at 140 + 22 = 162,
  // and the gear's, the tallest, is 22 high. A larger or added knob needs a larger picture here.
  QImage img(162, 22, QImage::Format_RGB32);
  img.fill(SlotGrey());
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const std::vector<Lever>& all = Levers();
  DrawLeverKnob(p, all[0].knob, Grey(200));  // flaps: a light handle
  // The gear: a round wheel-like knob.
  const Rect g = all[1].knob;
  p.setPen(QPen(Grey(10), 1));
  p.setBrush(Grey(225));
  // The gear's cell gets its slot colour from the fill above. Within its 34 by 22 pixels the rim
  // is 25 by 21 and the hub an 11 by 11 circle, both about the cell's centre.
  p.drawEllipse(QRectF(g.x + 4.5, g.y + 0.5, g.w - 9, g.h - 1));
  p.setBrush(Grey(150));
  p.drawEllipse(QRectF(g.x + 11.5, g.y + 5.5, g.w - 23, g.h - 11));
  DrawLeverKnob(p, all[2].knob, Grey(120));  // speed brake
  DrawLeverKnob(p, throttle::kLeverKnob, Grey(70));
  DrawLeverKnob(p, throttle::kGripKnob, Grey(160));
  p.end();
  return img;
}

}  // namespace

std::vector<Picture> LeverPictures() {
  // The levers are painted in greys, so no extra colour is asked for, unlike the instructor panels
  // with their green lamp. The file names below are the ones the panel records refer to, taken
  // from the same table and constants.
  const QList<QRgb> palette = Palette({});
  std::vector<Picture> out;
  for (const levers::Lever& l : levers::Levers())
    out.push_back({QString::fromStdString(l.background), ToIndexed(DrawLever(l), palette)});
  out.push_back({levers::throttle::kBackgroundBitmap, ToIndexed(DrawThrottle(false), palette)});
  out.push_back({levers::kThrottlePressedBitmap, ToIndexed(DrawThrottle(true), palette)});
  out.push_back({levers::kPartsBitmap, ToIndexed(DrawParts(), palette)});
  return out;
}

}  // namespace panelart
