/*
 * Walks a shape list in order and issues one graphics call per item, with positions taken relative
 * to (x, y). A pen or width item draws nothing itself and only sets the state for the items after
 * it, so the order of the list matters. A count of zero or less draws nothing.
 */
#include "deu/draw/placed_shapes.h"

namespace deudraw {

void DrawAt(double x, double y, const ShapeItem* items, int count) {
  const QSD_POINT origin{x, y};
  for (int i = 0; i < count; ++i) {
    const ShapeItem& item = items[i];
    switch (item.kind) {
      case ShapeItem::kPen:
        QSDpenColor(static_cast<int32_t>(item.value));
        break;
      case ShapeItem::kWidth:
        QSDsetLineWidth(item.value);
        break;
      case ShapeItem::kSegment:
        QSDline(x + item.from.x, y + item.from.y, x + item.to.x, y + item.to.y);
        break;
      case ShapeItem::kOutline:
      case ShapeItem::kOpenOutline:
        QSDpolyAt(&origin, item.points, item.count, item.kind == ShapeItem::kOutline ? 1 : 0);
        break;
      case ShapeItem::kFill:
        QSDpolyFillAt(&origin, item.points, item.count);
        break;
      case ShapeItem::kRectFill:
        QSDrectFillAt(&origin, &item.rect);
        break;
      case ShapeItem::kCircle:
        QSDcircleXYR(x + item.from.x, y + item.from.y, item.value);
        break;
    }
  }
}

}  // namespace deudraw
