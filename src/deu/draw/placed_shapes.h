#pragma once
// Polygons placed at a point and a clip-rectangle guard: the small drawing
// helpers the formats' instruments share.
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
