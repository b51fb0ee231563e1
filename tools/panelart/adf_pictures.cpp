// The ADF control panel's pictures: the face with both receivers' windows,
// knobs, switches and legends; the same with both TEST buttons pressed; and
// the parts its elements show (lit flags, switch positions).
#include "adf_panel.h"
#include "painters.h"
#include "pictures.h"

namespace panelart {

namespace {

const char* kModeLegends[3] = {"OFF", "ANT", "ADF"};  // top to bottom
const char* kToneLegends[3] = {"L", "OFF", "R"};      // left to right

// A selector's positions: dark boxes with their legends, one lit (or none).
void DrawPositions(QPainter& p, const QRectF& area, const char* const* legends, int count, bool across,
                   int lit) {
  // Each legend gets an equal slice of the area along one axis. A lit of -1 matches no index, so
  // no box is lit.
  for (int i = 0; i < count; ++i) {
    const QRectF r =
        across ? QRectF(area.x() + i * area.width() / count, area.y(), area.width() / count, area.height())
               : QRectF(area.x(), area.y() + i * area.height() / count, area.width(), area.height() / count);
    // The inset leaves a gap of 3 pixels between neighbours, where whatever was painted beneath
    // shows.
    const QRectF box = r.adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(Grey(lit == i ? 10 : 24), 1));
    p.setBrush(lit == i ? QColor::fromRgb(adf::kSelectInk) : Grey(36));
    p.drawRoundedRect(box, 2, 2);
    DrawLegend(p, box, legends[i], 9, lit == i ? Grey(20) : Grey(200));
  }
}

// The two pictures must differ only at the TEST keys, so pressed reaches just the key body and its
// legend. Lamps are dark and no position is lit, because the elements lay their parts over these
// places.
QImage DrawAdf(bool pressed) {
  using namespace adf;
  QImage img(kPanelWidth, kPanelHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawBezel(p, kPanelWidth, kPanelHeight);
  const QColor ink = Grey(222);
  p.setPen(QPen(Grey(30), 1));
  // The half pixel puts the line on the centre of a pixel column; on a whole coordinate
  // antialiasing would smear it over two.
  p.drawLine(QPointF(kHalf + 0.5, 10), QPointF(kHalf + 0.5, 116));
  for (int side = 0; side < 2; ++side) {
    const int x0 = side * kHalf;
    DrawLegend(p, QRectF(x0 + kGlass.x, 8, kGlass.w, 14), side == 0 ? "ADF 1  kHz" : "ADF 2  kHz", 9, ink);
    DrawGlass(p, QRectF(x0 + kGlass.x, kGlass.y, kGlass.w, kGlass.h), 2);
    DrawLamp(p, {x0 + kAdfFlag.x, kAdfFlag.y, kAdfFlag.w, kAdfFlag.h}, "ADF", kFlagInk, false);
    DrawLamp(p, {x0 + kAntFlag.x, kAntFlag.y, kAntFlag.w, kAntFlag.h}, "ANT", kFlagInk, false);
    DrawPositions(p, QRectF(x0 + kModeBox.x, kModeBox.y, kModeBox.w, kModeBox.h), kModeLegends, 3, false, -1);
    const QRectF test =
        DrawKeyBody(p, {x0 + kTestButton.x, kTestButton.y, kTestButton.w, kTestButton.h}, pressed);
    DrawLegend(p, test, "TEST", 9, KeyInk(pressed));
    const char* steps[3] = {"100", "10", ".5"};
    for (int k = 0; k < 3; ++k) {
      DrawKnob(p, x0 + kKnobX[k], kKnobY, kKnobRadius[k], 0);
      // The label hangs under its own knob's edge, so the three start at y 114, 111 and 108.
      DrawLegend(p, QRectF(x0 + kKnobX[k] - 20, kKnobY + kKnobRadius[k] + 1, 40, 10), steps[k], 7, ink);
    }
  }
  DrawLegend(p, QRectF(kToneBox.x - 44, kToneBox.y, 42, kToneBox.h), "TONE", 9, ink);
  DrawPositions(p, ToRectF(kToneBox), kToneLegends, 3, true, -1);
  p.end();
  return img;
}

QImage DrawParts() {
  using namespace adf;
  QImage img(kPartsWidth, kPartsHeight, QImage::Format_RGB32);
  // A new QImage holds undefined pixels and the cells leave gaps (the two flags cover 68 of the
  // top band's 360 pixels), so the whole picture is filled first.
  img.fill(Grey(50));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawLamp(p, FlagCell(0), "ADF", kFlagInk, true);
  DrawLamp(p, FlagCell(1), "ANT", kFlagInk, true);
  // Mode element states 0 ADF, 1 ANT, 2 OFF; tone states 0 OFF, 1 L, 2 R.
  const int modeLit[3] = {2, 1, 0};
  // Both tables turn an element state into a legend index: mode state 0 (ADF) lights index 2, the
  // bottom box; tone state 0 (OFF) lights index 1, the middle one.
  const int toneLit[3] = {1, 0, 2};
  for (int s = 0; s < 3; ++s) {
    const Rect m = ModeCell(s);
    p.fillRect(ToRectF(m), Grey(57));
    DrawPositions(p, ToRectF(m), kModeLegends, 3, false, modeLit[s]);
    const Rect t = ToneCell(s);
    p.fillRect(ToRectF(t), Grey(52));
    DrawPositions(p, ToRectF(t), kToneLegends, 3, true, toneLit[s]);
  }
  p.end();
  return img;
}

}  // namespace

std::vector<Picture> AdfPictures() {
  // One palette, made with both ink colours, serves all three pictures, so a piece cut from one
  // matches the others.
  const QList<QRgb> palette = Palette({adf::kFlagInk, adf::kSelectInk});
  return {{adf::kBackgroundBitmap, ToIndexed(DrawAdf(false), palette)},
          {adf::kPressedBitmap, ToIndexed(DrawAdf(true), palette)},
          {adf::kPartsBitmap, ToIndexed(DrawParts(), palette)}};
}

}  // namespace panelart
