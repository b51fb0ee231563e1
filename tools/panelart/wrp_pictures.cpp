// The weather-radar control panel's pictures: the face with both halves'
// mode buttons, knobs and dark lamps and the TEST button; the same with every
// button pressed; and the same with both lamps lit.
#include "painters.h"
#include "pictures.h"
#include "wrp_panel.h"

namespace panelart {

namespace {

constexpr unsigned kUncalibratedLit = 0xF2B03A;  // amber

// Draws the whole face each time; pressed applies to every button and lit to both lamps, so the
// pictures differ only in those parts and share their positions with the panel record.
QImage DrawWrp(bool pressed, bool lit) {
  QImage img(wrp::kPanelWidth, wrp::kPanelHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawBezel(p, wrp::kPanelWidth, wrp::kPanelHeight);
  const QColor ink = Grey(222);
  p.setPen(QPen(Grey(90), 1));
  // The line between the halves ends at y 170, above the TEST button, which starts at 182 and sits
  // across the middle.
  p.drawLine(QPointF(wrp::kHalfWidth, 14), QPointF(wrp::kHalfWidth, 170));
  for (int half = 0; half < 2; ++half) {
    const int x0 = half * wrp::kHalfWidth;
    DrawLegend(p, QRectF(x0 + 10, 12, 160, 16), half ? "RADAR 2" : "RADAR 1", 10, ink);
    for (int i = 0; i < wrp::kModeButtons; ++i) {
      // The legend goes into the rectangle that DrawKeyBody returns, not into the button's own, so
      // it follows the body as drawn.
      const QRectF body = DrawKeyBody(p, wrp::ModeButton(half, i), pressed);
      DrawLegend(p, body, wrp::kModeLegends[i], 8, KeyInk(pressed));
    }
    DrawKnob(p, wrp::GainKnobX(half), wrp::kKnobY, wrp::kKnobRadius, 0);
    DrawKnob(p, wrp::TiltKnobX(half), wrp::kKnobY, wrp::kKnobRadius, 0);
    DrawLegend(p, QRectF(wrp::GainKnobX(half) - 30, 72, 60, 12), "GAIN", 8, ink);
    DrawLegend(p, QRectF(wrp::TiltKnobX(half) - 30, 72, 60, 12), "TILT", 8, ink);
    DrawLegend(p, QRectF(wrp::GainKnobX(half) - 34, 142, 68, 12), "- MAX +", 7, ink);
    DrawLegend(p, QRectF(wrp::TiltKnobX(half) - 34, 142, 68, 12), "DN   UP", 7, ink);
    DrawLamp(p, wrp::UncalibratedLamp(half), "UNCAL", kUncalibratedLit, lit);
  }
  const QRectF test = DrawKeyBody(p, wrp::kTestButton, pressed);
  DrawLegend(p, test, "TEST", 8, KeyInk(pressed));
  // Painting must end before the image is handed back, because the painter would otherwise still
  // be active on it at the return.
  p.end();
  return img;
}

}  // namespace

std::vector<Picture> WrpPictures() {
  // One palette serves all three pictures, with the lit lamp's colour given to it even for those
  // whose lamps are dark.
  const QList<QRgb> palette = Palette({kUncalibratedLit});
  return {{wrp::kBackgroundBitmap, ToIndexed(DrawWrp(false, false), palette)},
          {wrp::kPressedBitmap, ToIndexed(DrawWrp(true, false), palette)},
          {wrp::kLitBitmap, ToIndexed(DrawWrp(false, true), palette)}};
}

}  // namespace panelart
