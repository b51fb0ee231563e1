// The display units' picture: the bezel, the screen's glass and a placeholder
// that the display electronics' drawing covers.
#include "du_panel.h"
#include "painters.h"
#include "pictures.h"

namespace panelart {

std::vector<Picture> DuPictures() {
  QImage img(du::kPanelWidth, du::kPanelHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawBezel(p, du::kPanelWidth, du::kPanelHeight);
  const QRectF screen = ToRectF(du::kScreen);
  DrawGlass(p, screen, 4);
  p.setPen(QPen(Grey(70), 1, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(screen.adjusted(20, 20, -20, -20));
  DrawLegend(p, screen, "DISPLAY UNIT\nNO FORMAT", 16, Grey(150));
  p.end();
  return {{du::kBackgroundBitmap, ToIndexed(img, Palette({}))}};
}

}  // namespace panelart
