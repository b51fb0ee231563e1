// The instructor station's panels' pictures: each panel's face, and its parts
// picture with every look of every button (normal, pressed, disabled per
// state); the runway list's face has its list area and title band.
#include "ios_panels.h"
#include "painters.h"
#include "pictures.h"

namespace panelart {

namespace {

constexpr unsigned kLampLit = 0x6BE36B;  // the lit bar: green

void DrawButton(QPainter& p, const Rect& r, const ios::Look& look, int column) {
  const bool pressed = column == 1;
  const QRectF body = DrawKeyBody(p, r, pressed);
  DrawLampBar(p, {r.x + 6, r.y + 4, r.w - 12, 4}, kLampLit, look.lit);
  const QColor ink = column == 2 ? Grey(120) : KeyInk(pressed);
  const QString legend = QString::fromUtf8(look.legend);
  const QRectF area = body.adjusted(2, 6, -2, 0);
  // A long legend (RESUME) takes a smaller size rather than losing its ends.
  const double size =
      FittingLegendSize(legend, legend.contains('\n') || legend.size() > 6 ? 9 : 10.5, area.width());
  DrawLegend(p, area, legend, size, ink);
}

QImage DrawFace(const ios::Panel& panel) {
  QImage img(panel.width, panel.height, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawBezel(p, panel.width, panel.height);
  if (std::string(panel.name) == "IOSBAR")
    DrawLegend(p, QRectF(0, 4, panel.width, 14), "INSTRUCTOR", 9, Grey(222));
  for (const ios::ListBox& l : panel.lists) DrawGlass(p, ToRectF(l.r).adjusted(-2, -2, 2, 2), 2);
  p.setFont(LegendFont(11));
  p.setPen(Grey(222));
  for (const ios::Label& l : panel.labels)
    p.drawText(ToRectF(l.r), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(l.text));
  // The edit fields sit in a recess.
  for (const ios::Edit& e : panel.edits)
    if (e.visible) p.fillRect(ToRectF(e.r).adjusted(-2, -2, 2, 2), Grey(30));
  // The buttons are drawn by their hotspots, so a hidden one leaves the face bare.
  for (const ios::Button& b : panel.buttons) p.fillRect(ToRectF(b.r), Grey(57));
  p.end();
  return img;
}

QImage DrawParts(const ios::Panel& panel) {
  QImage img(ios::PartsWidth(panel), ios::PartsHeight(panel), QImage::Format_RGB32);
  img.fill(Grey(50));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (size_t b = 0; b < panel.buttons.size(); ++b) {
    const ios::Button& button = panel.buttons[b];
    for (size_t s = 0; s < button.states.size(); ++s) {
      for (int column = 0; column < 3; ++column) {
        const Rect cell = ios::PartCell(panel, b, static_cast<int>(s), column);
        p.fillRect(ToRectF(cell), Grey(57));
        DrawButton(p, cell, button.states[s], column);
      }
    }
  }
  p.end();
  return img;
}

}  // namespace

std::vector<Picture> IosPictures() {
  const QList<QRgb> palette = Palette({kLampLit});
  std::vector<Picture> pictures;
  for (const ios::Panel& panel : ios::Panels()) {
    pictures.push_back({panel.background, ToIndexed(DrawFace(panel), palette)});
    pictures.push_back({panel.parts, ToIndexed(DrawParts(panel), palette)});
  }
  return pictures;
}

}  // namespace panelart
