#pragma once
// Polygons placed at a point, shape lists of them held as data, and a
// clip-rectangle guard: the small drawing helpers the formats' instruments
// share.
#include <cstdint>
#include <iterator>

#include "gfx/qsd.h"

namespace deudraw {

template <size_t N>
void FillAt(double x, double y, const QSD_POINT (&points)[N]) {
  const QSD_POINT origin{x, y};
  QSDpolyFillAt(&origin, points, static_cast<int>(N));
}

template <size_t N>
void OutlineAt(double x, double y, const QSD_POINT (&points)[N], bool closed = true) {
  const QSD_POINT origin{x, y};
  QSDpolyAt(&origin, points, static_cast<int>(N), closed ? 1 : 0);
}

inline void Line(double x0, double y0, double x1, double y1) { QSDline(x0, y0, x1, y1); }

// One item of a placed shape list: a pen or line width to take, or a line,
// outline, fill, filled rectangle or circle relative to the list's
// reference point.
// A list is a constexpr array of items, drawn in order by DrawAt with the
// same graphics calls the items name (a segment is one QSDline).
struct ShapeItem {
  enum Kind : uint8_t { kPen, kWidth, kSegment, kOutline, kOpenOutline, kFill, kRectFill, kCircle };
  Kind kind = kPen;
  double value = 0.0;      // the pen, the width or the radius
  QSD_POINT from{}, to{};  // a segment's ends; a circle's centre in from
  QSD_RECT rect{};
  const QSD_POINT* points = nullptr;
  int count = 0;
};

constexpr ShapeItem PenItem(int pen) { return {ShapeItem::kPen, static_cast<double>(pen)}; }
constexpr ShapeItem WidthItem(double width) { return {ShapeItem::kWidth, width}; }
constexpr ShapeItem SegmentItem(QSD_POINT from, QSD_POINT to) { return {ShapeItem::kSegment, 0.0, from, to}; }
constexpr ShapeItem RectFillItem(QSD_RECT rect) { return {ShapeItem::kRectFill, 0.0, {}, {}, rect}; }
constexpr ShapeItem CircleItem(QSD_POINT centre, double radius) {
  return {ShapeItem::kCircle, radius, centre};
}
template <size_t N>
constexpr ShapeItem OutlineItem(const QSD_POINT (&points)[N], bool closed = true) {
  return {
      closed ? ShapeItem::kOutline : ShapeItem::kOpenOutline, 0.0, {}, {}, {}, points, static_cast<int>(N)};
}
template <size_t N>
constexpr ShapeItem FillItem(const QSD_POINT (&points)[N]) {
  return {ShapeItem::kFill, 0.0, {}, {}, {}, points, static_cast<int>(N)};
}

// Draws the items of a list at (x, y).
void DrawAt(double x, double y, const ShapeItem* items, int count);
template <size_t N>
void DrawAt(double x, double y, const ShapeItem (&items)[N]) {
  DrawAt(x, y, items, static_cast<int>(N));
}

// Drawing is clipped to the rectangle until the guard ends.
class ClipRect {
 public:
  ClipRect(double x0, double y0, double x1, double y1) {
    const QSD_RECT r{x0, y0, x1, y1};
    QSDrgnStart();
    QSDrectRgn(&r);
  }
  ~ClipRect() { QSDrgnStop(); }
  ClipRect(const ClipRect&) = delete;
  ClipRect& operator=(const ClipRect&) = delete;
};

}  // namespace deudraw
