// The mode control panel's pictures: the face with its legends, windows,
// knobs, buttons with lamp bars, lamps and switches; and the parts that the
// panel's elements show in their other states, cut from the panel drawn in
// those states so that they sit seamlessly on its face.
#include <QLinearGradient>

#include "mcp_panel.h"
#include "painters.h"
#include "pictures.h"

namespace panelart {

namespace {

using mcp::Button;
using mcp::Knob;

// What a drawing of the whole panel shows.
struct Look {
  bool pressed = false;  // every button pressed
  bool lit = false;      // every lamp lit
  // Raises all the switches together; each lever is cut out on its own afterwards.
  bool switchesUp = false;
  bool barDown = false;
  int bankState = 0;    // 0: at 30 deg
  bool covers = false;  // the plates and guards of the options
};

// Grey level of the text printed on the face.
constexpr int kLabelInk = 222;

// Paints one button with its legend centred on the body that DrawKeyBody() returns, so the text
// moves with the key when it is pressed. Legends of two lines get a smaller size to fit the same
// height.
void DrawButton(QPainter& p, const Button& b, bool pressed, bool lit) {
  const QRectF body = DrawKeyBody(p, b.rect, pressed);
  const QString legend = QString::fromStdString(b.legend);
  const double size = legend.contains('\n') ? 8.5 : 9.5;
  if (b.lamp.empty()) {
    DrawLegend(p, body, legend, size, KeyInk(pressed));
    return;
  }
  // Lowering the top of the area by 8 moves the centred text down by 4, away from the bar in the
  // button's upper part.
  DrawLegend(p, body.adjusted(0, 8, 0, 0), legend, size, KeyInk(pressed));
  // The lamp bar stays where it is: its element is drawn over the pressed look.
  if (!pressed) DrawLampBar(p, {b.rect.x + 8, b.rect.y + 4, b.rect.w - 16, 5}, mcp::kGreen, lit);
}

// The slot has the same 24-pixel width and height as the hotspot box in Record().
void DrawWheel(QPainter& p, const Knob& k) {
  const QRectF slot(k.cx - 12, k.cy - k.radius, 24, 2 * k.radius);
  p.setPen(Qt::NoPen);
  p.setBrush(Grey(16));
  p.drawRoundedRect(slot, 4, 4);
  // The wheel's rim shows through the slot, lit from above.
  QLinearGradient rim(slot.topLeft(), slot.bottomLeft());
  rim.setColorAt(0, Grey(40));
  rim.setColorAt(0.5, Grey(96));
  rim.setColorAt(1, Grey(36));
  p.setBrush(rim);
  const QRectF wheel = slot.adjusted(5, 3, -5, -3);
  p.drawRect(wheel);
  p.setPen(QPen(Grey(24), 1));
  // Ridges every 4 pixels, stopping short of the lower edge: a wheel from y = 33 to 91 gets them
  // at 36, 40 and so on to 88.
  for (double y = wheel.top() + 3; y < wheel.bottom() - 1; y += 4)
    p.drawLine(QPointF(wheel.left(), y), QPointF(wheel.right(), y));
}

// The recess stays and only the bar in it moves, by 7 pixels. With a height of 24 the bar is 13
// high and keeps a margin of 2 at the top when up and at the bottom when down.
void DrawDisengageBar(QPainter& p, bool down) {
  const Rect r = mcp::kDisengageBar;
  p.setPen(Qt::NoPen);
  p.setBrush(Grey(18));
  p.drawRoundedRect(ToRectF(r), 3, 3);
  const QRectF bar =
      down ? QRectF(r.x + 2, r.y + 9, r.w - 4, r.h - 11) : QRectF(r.x + 2, r.y + 2, r.w - 4, r.h - 11);
  QLinearGradient face(bar.topLeft(), bar.bottomLeft());
  face.setColorAt(0, Grey(down ? 70 : 120));
  face.setColorAt(1, Grey(down ? 56 : 86));
  p.setBrush(face);
  p.setPen(QPen(Grey(30), 1));
  p.drawRoundedRect(bar, 2, 2);
  // The lowered bar is darker, so its text changes from dark to light to stay readable.
  DrawLegend(p, bar, "DISENGAGE", 7.5, down ? Grey(190) : Grey(30));
}

void DrawPlate(QPainter& p, const Rect& r) {
  p.setPen(QPen(Grey(34), 1));
  p.setBrush(Grey(58));
  // The inset of half a pixel keeps the one-pixel outline inside the rectangle that is later cut
  // out.
  p.drawRoundedRect(ToRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(Grey(86));
  p.drawEllipse(QPointF(r.x + 5, r.y + r.h / 2.0), 2, 2);
  p.drawEllipse(QPointF(r.x + r.w - 5, r.y + r.h / 2.0), 2, 2);
}

// Painted without a fill, so the button below stays visible through the outline and the hatching.
void DrawGuard(QPainter& p, const Rect& r) {
  const QRectF g = ToRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Grey(170), 2));
  p.drawRoundedRect(g, 3, 3);
  p.setPen(QPen(Grey(150), 1));
  // Slanting lines at 45 degrees, begun one height left of the guard so that the lower left corner
  // is hatched too. Each end is cut to the frame by hand: for a frame from 996.5, 64.5 to 1039.5,
  // 93.5 the line with x = 973.5 runs from 996.5, 87.5 to 1002.5, 93.5.
  for (double x = g.left() - g.height(); x < g.right(); x += 6)
    p.drawLine(QPointF(std::max(x, g.left()), x < g.left() ? g.top() + (g.left() - x) : g.top()),
               QPointF(std::min(x + g.height(), g.right()),
                       x + g.height() > g.right() ? g.bottom() - (x + g.height() - g.right()) : g.bottom()));
}

// Draws the whole panel in one look. The new image holds no defined pixels until DrawBezel() fills
// all of it, so that must come first; the covers come last because they lie over finished buttons.
QImage DrawMcp(const Look& look) {
  QImage img(mcp::kPanelWidth, mcp::kPanelHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawBezel(p, mcp::kPanelWidth, mcp::kPanelHeight);
  for (const mcp::Label& l : mcp::Labels())
    DrawLegend(p, ToRectF(l.rect), QString::fromStdString(l.text), l.size, Grey(kLabelInk));
  for (int i = 0; i < mcp::kBankPositions; ++i)
    DrawLegend(p, ToRectF(mcp::BankLegend(i)), QString::number(mcp::kBankAngles[i]), 8, Grey(kLabelInk));
  // The glass stays empty here; the digits are elements cut from the parts picture.
  for (const mcp::Window& w : mcp::Windows()) DrawGlass(p, ToRectF(w.glass), 2);
  for (const Knob& k : mcp::Knobs()) {
    if (k.wheel) {
      DrawWheel(p, k);
    } else if (k.up == mcp::kBankKnobUp) {
      // Only this knob's pointer depends on the look, aimed at the legend of its state.
      DrawKnob(p, k.cx, k.cy, k.radius, mcp::BankPointerAngle(look.bankState));
    } else {
      DrawKnob(p, k.cx, k.cy, k.radius, 0);
    }
  }
  for (const Button& b : mcp::Buttons()) DrawButton(p, b, look.pressed, look.lit);
  for (const mcp::Lamp& l : mcp::Lamps())
    DrawLamp(p, l.rect, QString::fromStdString(l.legend), l.lit, look.lit);
  for (const mcp::Toggle& t : mcp::Toggles()) DrawToggle(p, t.slot, look.switchesUp);
  DrawDisengageBar(p, look.barDown);
  if (look.covers) {
    for (const mcp::Cover& c : mcp::Covers()) {
      if (c.plate) {
        DrawPlate(p, c.rect);
      } else {
        DrawGuard(p, c.rect);
      }
    }
  }
  // The painter has to release the image before it is handed back.
  p.end();
  return img;
}

// Copies the rectangle from of a whole-panel drawing to at in the parts picture.
void CopyPart(QPainter& parts, const QImage& panel, const Rect& from, const Rect& at) {
  parts.drawImage(QPoint(at.x, at.y), panel, QRect(from.x, from.y, from.w, from.h));
}

// Fills the parts picture at the places that Record() cuts from.
QImage DrawParts() {
  QImage img(mcp::kPartsWidth, mcp::kPartsHeight, QImage::Format_RGB32);
  // Gives the gaps between the parts a defined colour.
  img.fill(Qt::black);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (int s = 0; s < 15; ++s) DrawWindowGlyph(p, mcp::GlyphCell(s), mcp::kGlyphs[s]);
  Look up;
  // One drawing serves all three kinds of part, since switches, bar and covers do not overlap on
  // the panel.
  up.switchesUp = up.barDown = up.covers = true;
  const QImage on = DrawMcp(up);
  for (size_t i = 0; i < mcp::Toggles().size(); ++i)
    CopyPart(p, on, mcp::Toggles()[i].slot, mcp::TogglePart(static_cast<int>(i)));
  CopyPart(p, on, mcp::kDisengageBar, mcp::DisengagePart());
  for (size_t i = 0; i < mcp::Covers().size(); ++i)
    CopyPart(p, on, mcp::Covers()[i].rect, mcp::CoverPart(static_cast<int>(i)));
  // The pointer can show one angle per drawing, so each state needs its own; state 0 is in the
  // background picture.
  for (int s = 1; s < mcp::kBankPositions; ++s) {
    Look bank;
    bank.bankState = s;
    CopyPart(p, DrawMcp(bank), mcp::kBankKnob, mcp::BankPart(s));
  }
  p.end();
  return img;
}

}  // namespace

std::vector<Picture> McpPictures() {
  // One palette for all four pictures gives equal colours the same index, so a cut part matches
  // the face around it. Two colours make 128 + 2 * 32 = 192 entries, within the 256 of an 8-bit
  // image.
  const QList<QRgb> palette = Palette({mcp::kGreen, kWindowInk});
  Look pressed, lit;
  pressed.pressed = true;
  lit.lit = true;
  return {{mcp::kBackgroundBitmap, ToIndexed(DrawMcp(Look{}), palette)},
          {mcp::kPressedBitmap, ToIndexed(DrawMcp(pressed), palette)},
          {mcp::kLitBitmap, ToIndexed(DrawMcp(lit), palette)},
          {mcp::kPartsBitmap, ToIndexed(DrawParts(), palette)}};
}

}  // namespace panelart
