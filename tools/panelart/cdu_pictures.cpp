// The CDU's pictures: bezel and screen glass, keys with their legends, the
// annunciators and the EXEC bar.
#include "cdu_panel.h"
#include "painters.h"
#include "pictures.h"

namespace panelart {

namespace {

using cdu::Key;
using cdu::KeyKind;
using cdu::Lamp;

enum class Look { kUp, kPressed, kLit };

void DrawKey(QPainter& p, const Key& k, bool pressed, bool exec) {
  const QRectF body = DrawKeyBody(p, k.rect, pressed);
  const QColor ink = KeyInk(pressed);
  const QString legend = QString::fromStdString(k.legend);
  switch (k.kind) {
    case KeyKind::kLineSelect: {
      // A dash pointing at its screen line.
      const QPointF c = body.center();
      p.fillRect(QRectF(c.x() - 6, c.y() - 1, 12, 2), ink);
      break;
    }
    case KeyKind::kFunction:
      if (exec) {
        // The EXEC bar, dark here, sits above the legend.
        Rect bar = cdu::Lamps()[0].rect;
        if (pressed) bar = {bar.x + 1, bar.y + 1, bar.w, bar.h};
        DrawLampBar(p, bar, 0, false);
        DrawLegend(p, body.adjusted(0, 10, 0, 0), legend, 10, ink);
      } else {
        DrawLegend(p, body, legend, legend.contains('\n') ? 9.5 : 10.5, ink);
      }
      break;
    case KeyKind::kDigit:
    case KeyKind::kLetter: {
      // Words smaller than single characters; the full stop larger, to be seen.
      const double size = legend == "." ? 20 : legend == "+/-" ? 12 : legend.size() > 1 ? 10 : 14;
      DrawLegend(p, body, legend, size, ink);
      break;
    }
  }
}

void DrawCduLamp(QPainter& p, const Lamp& l, bool lit) {
  if (l.legend.empty()) {  // the EXEC bar on its key
    DrawLampBar(p, l.rect, l.lit, lit);
    return;
  }
  DrawLamp(p, l.rect, QString::fromStdString(l.legend), l.lit, lit);
}

QImage DrawCdu(int layout, Look look) {
  QImage img(cdu::kPanelWidth, cdu::kPanelHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawBezel(p, cdu::kPanelWidth, cdu::kPanelHeight);
  // The screen sits in a recessed black glass.
  const Rect s = cdu::kScreen;
  DrawGlass(p, QRectF(s.x - 8, s.y - 8, s.w + 16, s.h + 16), 3);
  for (const Key& k : cdu::Keys(layout)) DrawKey(p, k, look == Look::kPressed, k.name == "ExecuteK");
  const auto& lamps = cdu::Lamps();
  // The EXEC bar of a pressed key moves with the key; the lit picture shows it on the key up.
  for (size_t i = 0; i < lamps.size(); ++i) {
    if (i == 0 && look == Look::kPressed) continue;
    DrawCduLamp(p, lamps[i], look == Look::kLit);
  }
  p.end();
  std::vector<unsigned> lit;
  for (const Lamp& l : lamps) lit.push_back(l.lit);
  return ToIndexed(img, Palette(lit));
}

}  // namespace

std::vector<Picture> CduPictures(int layout) {
  return {{cdu::kBackgroundBitmap, DrawCdu(layout, Look::kUp)},
          {cdu::kPressedBitmap, DrawCdu(layout, Look::kPressed)},
          {cdu::kLitBitmap, DrawCdu(layout, Look::kLit)}};
}

}  // namespace panelart
