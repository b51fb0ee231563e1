// The EFIS control panel's pictures: the face with its knobs, selectors,
// buttons and pointer switches; every button pressed; and the parts its
// elements show in each state, cut from the panel drawn in that state.
#include "ecp_panel.h"
#include "painters.h"
#include "pictures.h"

namespace panelart {

namespace {

// What a drawing of the whole panel shows.
struct Look {
  // With the defaults the drawing is the background bitmap; DrawParts changes one element's field
  // at a time.
  bool pressed = false;
  // Each value is a position index: mode and range index the legends of their knob, mins and baro
  // pick legend 0 or 1 of their pair.
  int mode = 2, range = 0, mins = 0, baro = 0;  // element states
  int left = 0, right = 0;                      // 0 OFF, 1 ADF, 2 VOR
  bool inop = false;
};

constexpr int kLabelInk = 222;

// Paints both halves on each call; a state other than 0 or 1 would leave neither lit.
void DrawPair(QPainter& p, const ecp::Pair& pair, int state) {
  for (int i = 0; i < 2; ++i) {
    const bool on = i == state;
    const QRectF r = ToRectF(pair.rect[i]);
    p.fillRect(r, Grey(on ? 40 : 34));
    DrawLegend(p, r, QString::fromStdString(pair.legend[i]), 8,
               on ? QColor::fromRgb(ecp::kSelectedInk) : Grey(110));
    if (on)
      p.fillRect(QRectF(r.left() + 4, r.bottom() - 2, r.width() - 8, 1.5),
                 QColor::fromRgb(ecp::kSelectedInk));
  }
}

// The switch is drawn in its slot, but the inoperative flag lies in a rectangle of its own, which
// InopFlag derives from the switch.
void DrawPointerSwitch(QPainter& p, const ecp::PointerSwitch& s, int state, bool inop) {
  const QRectF r = ToRectF(s.slot);
  p.setPen(QPen(Grey(22), 1));
  p.setBrush(Grey(30));
  p.drawRoundedRect(r, 4, 4);
  const double third = r.height() / 3;
  // These run from top to bottom, which is not the order of the state numbers: row 0 is state 2,
  // row 1 is state 0 and row 2 is state 1.
  const char* legends[3] = {"VOR", "OFF", "ADF"};
  for (int i = 0; i < 3; ++i) {
    // The 18 pixels on the left are kept for the collar and lever, whose tip ends at 15 plus half
    // the pen's width.
    const QRectF area(r.left() + 18, r.top() + i * third, r.width() - 18, third);
    DrawLegend(p, area, QString(legends[i]) + (i == 1 ? "" : " " + QString::fromStdString(s.label)), 7,
               Grey(kLabelInk));
  }
  // The lever from its collar to the position: VOR up, OFF level, ADF down.
  const QPointF c(r.left() + 10, r.center().y());
  p.setBrush(Grey(92));
  p.setPen(QPen(Grey(22), 1));
  p.drawEllipse(c, 6, 6);
  // The tip ends in the middle of its third. In a slot 60 high, state 2 gives top + 10, state 1
  // top + 50, and 0 the centre at top + 30.
  const double tipY = state == 2 ? r.top() + third / 2 : state == 1 ? r.bottom() - third / 2 : c.y();
  const QPointF tip(r.left() + 15, tipY);
  p.setPen(QPen(Grey(200), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c, tip);
  const QRectF flag = ToRectF(ecp::InopFlag(s));
  // Filled even when the flag is off, so the dark window is part of the face.
  p.fillRect(flag, Grey(30));
  if (inop) DrawLegend(p, flag, "ADF INOP", 7, QColor::fromRgb(ecp::kInopInk));
}

QImage DrawEcp(const Look& look) {
  QImage img(ecp::kPanelWidth, ecp::kPanelHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawBezel(p, ecp::kPanelWidth, ecp::kPanelHeight);
  DrawLegend(p, QRectF(110, 4, 200, 10), "MODE          RANGE", 7, Grey(kLabelInk));
  for (const ecp::Knob& k : ecp::Knobs()) {
    const int n = static_cast<int>(k.legends.size());
    for (int i = 0; i < n; ++i)
      DrawLegend(p, ToRectF(ecp::KnobLegend(k, i)), QString::fromStdString(k.legends[i]), 7, Grey(kLabelInk));
    // A knob with neither element gets state 0, since Look has no field for it.
    const int state = k.element == ecp::kModeElement    ? look.mode
                      : k.element == ecp::kRangeElement ? look.range
                                                        : 0;
    // A knob without legends has no positions to take an angle from, so KnobAngle is not asked.
    DrawKnob(p, k.cx, k.cy, k.radius, n ? ecp::KnobAngle(k, state) : 0);
  }
  const auto& pairs = ecp::Pairs();
  // The order in Pairs() matters: entry 0 follows mins and entry 1 baro, and DrawParts relies on
  // the same order. The switches below are tied to left and right in the same way.
  DrawPair(p, pairs[0], look.mins);
  DrawPair(p, pairs[1], look.baro);
  for (const ecp::Button& b : ecp::Buttons()) {
    const QRectF body = DrawKeyBody(p, b.rect, look.pressed);
    DrawLegend(p, body, QString::fromStdString(b.legend), 7.5, KeyInk(look.pressed));
  }
  const auto& switches = ecp::Switches();
  DrawPointerSwitch(p, switches[0], look.left, look.inop);
  DrawPointerSwitch(p, switches[1], look.right, look.inop);
  // The painter has to let go of the image before the image is handed on.
  p.end();
  return img;
}

void CopyPart(QPainter& parts, const QImage& panel, const Rect& from, const Rect& at) {
  parts.drawImage(QPoint(at.x, at.y), panel, QRect(from.x, from.y, from.w, from.h));
}

// The rows in the order the panel file numbers them: the stepped knobs,
// the pairs, the switches, the inoperative flags.
QImage DrawParts() {
  QImage img(ecp::kPartsWidth, ecp::kPartsHeight, QImage::Format_RGB32);
  // A new QImage has undefined pixels, and the cells do not fill the picture, so the unused area
  // needs a definite colour.
  img.fill(Qt::black);
  QPainter p(&img);
  int row = 0;
  for (const ecp::Knob& k : ecp::Knobs()) {
    // Skipped without advancing row, so a freely turning knob leaves no gap in the numbering.
    if (k.element.empty()) continue;
    for (int s = 0; s < static_cast<int>(k.legends.size()); ++s) {
      Look look;
      (k.element == ecp::kModeElement ? look.mode : look.range) = s;
      CopyPart(p, DrawEcp(look), ecp::KnobBox(k), ecp::PartCell(row, s, ecp::KnobBox(k)));
    }
    ++row;
  }
  for (size_t i = 0; i < ecp::Pairs().size(); ++i) {
    const ecp::Pair& pair = ecp::Pairs()[i];
    // Spans both halves and the gap between them: x 100 and 134, each 30 wide, give a width of 64.
    // The halves must lie left to right at the same y and height, as both come from the first.
    const Rect both{pair.rect[0].x, pair.rect[0].y, pair.rect[1].x + pair.rect[1].w - pair.rect[0].x,
                    pair.rect[0].h};
    for (int s = 0; s < 2; ++s) {
      Look look;
      (i == 0 ? look.mins : look.baro) = s;
      CopyPart(p, DrawEcp(look), both, ecp::PartCell(row, s, both));
    }
    ++row;
  }
  for (size_t i = 0; i < ecp::Switches().size(); ++i) {
    const ecp::PointerSwitch& sw = ecp::Switches()[i];
    for (int s = 0; s < 3; ++s) {
      Look look;
      (i == 0 ? look.left : look.right) = s;
      CopyPart(p, DrawEcp(look), sw.slot, ecp::PartCell(row, s, sw.slot));
    }
    ++row;
  }
  Look inop;
  inop.inop = true;
  // One drawing serves both flags, because inop lights them together.
  const QImage flagged = DrawEcp(inop);
  for (const ecp::PointerSwitch& sw : ecp::Switches()) {
    const Rect flag = ecp::InopFlag(sw);
    // The flag goes into cell 1 of its row; cell 0, the unlit state, keeps the black fill.
    CopyPart(p, flagged, flag, ecp::PartCell(row++, 1, flag));
  }
  p.end();
  return img;
}

}  // namespace

std::vector<Picture> EcpPictures() {
  // One palette serves the three bitmaps, so a part pasted over the face uses the same colour
  // table.
  const QList<QRgb> palette = Palette({ecp::kSelectedInk, ecp::kInopInk});
  Look pressed;
  pressed.pressed = true;
  return {{ecp::kBackgroundBitmap, ToIndexed(DrawEcp(Look{}), palette)},
          {ecp::kPressedBitmap, ToIndexed(DrawEcp(pressed), palette)},
          {ecp::kPartsBitmap, ToIndexed(DrawParts(), palette)}};
}

}  // namespace panelart
