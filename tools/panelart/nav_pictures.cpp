// The navigation control panels' picture: the face with its legends, the two
// windows, the TFR and TEST buttons and the two tuning knobs; and the same
// with the buttons pressed.
#include "mcp_panel.h"
#include "nav_panel.h"
#include "painters.h"
#include "pictures.h"

namespace panelart {

namespace {

QImage DrawNav(bool pressed) {
  QImage img(nav::kPanelWidth, nav::kPanelHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawBezel(p, nav::kPanelWidth, nav::kPanelHeight);
  const QColor ink = Grey(222);
  DrawLegend(p, QRectF(nav::kActiveGlass.x, 12, nav::kActiveGlass.w, 14), "ACTIVE", 9, ink);
  DrawLegend(p, QRectF(nav::kStandbyGlass.x, 12, nav::kStandbyGlass.w, 14), "STANDBY", 9, ink);
  DrawLegend(p, QRectF(14, 76, 120, 28), "NAV", 16, ink);
  DrawGlass(p, ToRectF(nav::kActiveGlass), 2);
  DrawGlass(p, ToRectF(nav::kStandbyGlass), 2);
  const QRectF tfr = DrawKeyBody(p, nav::kTransferButton, pressed);
  DrawLegend(p, tfr, "TFR", 9, KeyInk(pressed));
  const QRectF test = DrawKeyBody(p, nav::kTestButton, pressed);
  DrawLegend(p, test, "TEST", 9, KeyInk(pressed));
  DrawKnob(p, nav::kOuterX, nav::kOuterY, nav::kOuterRadius, 0);
  DrawKnob(p, nav::kInnerX, nav::kInnerY, nav::kInnerRadius, 0);
  DrawLegend(p, QRectF(nav::kOuterX - 30, 108, 60, 10), "MHz", 7, ink);
  DrawLegend(p, QRectF(nav::kInnerX - 30, 108, 60, 10), ".05", 7, ink);
  p.end();
  return img;
}

}  // namespace

std::vector<Picture> NavPictures() {
  const QList<QRgb> palette = Palette({kWindowInk});
  return {{nav::kBackgroundBitmap, ToIndexed(DrawNav(false), palette)},
          {nav::kPressedBitmap, ToIndexed(DrawNav(true), palette)}};
}

}  // namespace panelart
