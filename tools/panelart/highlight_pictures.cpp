// The highlight styles panel's pictures: the face with the title, each
// style's blank sample button and its caption; and the same with every
// button lit, for the looks of styles 1, 11 and 16.
#include "highlight_panel.h"
#include "painters.h"
#include "pictures.h"

namespace panelart {

namespace {

constexpr unsigned kButtonLit = 0x9CD8F0;  // pale blue

QImage DrawHighlightPanel(bool lit) {
  QImage img(hilite::kPanelWidth, hilite::kPanelHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawBezel(p, hilite::kPanelWidth, hilite::kPanelHeight);
  const QColor ink = Grey(222);
  DrawLegend(p, QRectF(0, 8, hilite::kPanelWidth, 20), "HIGHLIGHT STYLES", 13, ink);
  for (int style = 1; style <= hilite::kStyles; ++style) {
    const Rect b = hilite::Button(style);
    // Blank faces: the drawn symbols and texts of the styles stand alone.
    if (lit) {
      DrawLamp(p, b, "", kButtonLit, true);
    } else {
      DrawKeyBody(p, b, false);
    }
    const Rect c = hilite::Caption(style);
    DrawLegend(p, ToRectF(c), hilite::StyleCaption(style), 10, ink);
  }
  p.end();
  return img;
}

}  // namespace

std::vector<Picture> HighlightPictures() {
  const QList<QRgb> palette = Palette({kButtonLit});
  return {{hilite::kBackgroundBitmap, ToIndexed(DrawHighlightPanel(false), palette)},
          {hilite::kLitBitmap, ToIndexed(DrawHighlightPanel(true), palette)}};
}

}  // namespace panelart
