/*
 * Places text and shapes about a dial centre by setting the graphics layer's text scale and
 * origin, which persist until ResetText.
 */
#include "deu/formats/dial/dial_common.h"

namespace dial {

// Scale 1 comes first so that the size is measured unscaled: a measured width of 3 for a 4.5 cell
// gives 1.5.
void SetTextCell(double size, double width, double height) {
  QSDsetTextScale(1.0, 1.0);
  QSDsetTextScale(width / QSDtextWidth(size), height / QSDtextHeight(size));
}

void ResetText() {
  QSDsetOrigin(0.0, 0.0);
  QSDsetTextScale(1.0, 1.0);
}

void ShapeAt(const ShapeBuilder& shape, QSD_POINT centre, double dialAngle) {
  QSDdrawShape(shape.Data(), centre.x, centre.y, -dialAngle, 1.0);
}

void TextAt(QSD_POINT centre, QSD_POINT offset, double size, const char* text) {
  QSDsetOrigin(offset.x, offset.y);
  QSDtext(centre.x, centre.y, size, 0.0, text);
}

// Only the anchor turns; the text stays upright.
void TurnedTextAt(QSD_POINT centre, QSD_POINT anchor, double dialAngle, QSD_POINT offset, double size,
                  const char* text) {
  QSDrotatePoint(&anchor, -dialAngle);
  QSDsetOrigin(anchor.x + offset.x, anchor.y + offset.y);
  QSDtext(centre.x, centre.y, size, 0.0, text);
}

}  // namespace dial
