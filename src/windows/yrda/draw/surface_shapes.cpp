/*
 * Rasterises rectangles, lines and ellipses straight into a surface's pixel memory. Each shape
 * opens a Target, which adds the surface's origin and drops what falls outside, and ends by
 * reporting its bounding box through Touch. Coordinates are widened to 64 bits, so adding the
 * origin to extreme positions does not overflow.
 */
#include "windows/yrda/draw/surface_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/surface.h"

namespace {

// Put and Span take drawing coordinates and add the origin themselves, so callers must not add it
// first. The stride counts pixels, not bytes.
struct Target {
  PlatformPixels px;
  int64_t ox, oy;
  void Put(int64_t x, int64_t y, uint32_t c) const {
    x += ox;
    y += oy;
    if (x < 0 || y < 0 || x >= px.width || y >= px.height) return;
    px.bits[static_cast<size_t>(y) * static_cast<size_t>(px.stride) + static_cast<size_t>(x)] = c;
  }
  void Span(int64_t x0, int64_t x1, int64_t y, uint32_t c) const {  // x0 .. x1 - 1
    y += oy;
    if (y < 0 || y >= px.height) return;
    // A span that is empty or wholly beside the surface ends with a >= b and writes nothing.
    const int64_t a = std::max<int64_t>(x0 + ox, 0), b = std::min<int64_t>(x1 + ox, px.width);
    uint32_t* row = px.bits + static_cast<size_t>(y) * static_cast<size_t>(px.stride);
    for (int64_t x = a; x < b; ++x) row[x] = c;
  }
};

// False for a null surface or one without pixel memory; the shapes then return before Touch.
bool Open(PlatformSurface* dc, Target* t) {
  if (!dc) return false;
  t->px = dc->Pixels();
  t->ox = dc->originX;
  t->oy = dc->originY;
  return t->px.bits != nullptr;
}

void Touch(PlatformSurface* dc, int64_t l, int64_t t, int64_t r, int64_t b) {
  // The 64-bit sums may not fit the 32-bit rectangle, so they are held at its limits instead of
  // wrapping.
  const auto clampTo = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  };
  dc->Touched({clampTo(l + dc->originX), clampTo(t + dc->originY), clampTo(r + dc->originX),
               clampTo(b + dc->originY)});
}

}  // namespace

void YRDAshapeRect(PlatformSurface* dc, const PlatformRect& r, const uint32_t* pen, const uint32_t* fill) {
  Target t;
  if (!Open(dc, &t)) return;
  int64_t l = r.left, top = r.top, right = r.right, bottom = r.bottom;
  if (l > right) std::swap(l, right);
  if (top > bottom) std::swap(top, bottom);
  if (l == right || top == bottom) return;
  // Rows are cut before the loops so that a huge rectangle costs only its visible rows: with
  // origin 10 and height 100 they run from -10 to 89.
  const int64_t y0 = std::max<int64_t>(top, -t.oy), y1 = std::min<int64_t>(bottom, t.px.height - t.oy);
  if (fill) {
    for (int64_t y = y0; y < y1; ++y) t.Span(l, right, y, *fill);
  }
  // The outline comes after the fill because both cover the border pixels and the pen has to win
  // there.
  if (pen) {
    t.Span(l, right, top, *pen);
    t.Span(l, right, bottom - 1, *pen);
    for (int64_t y = y0; y < y1; ++y) {
      t.Put(l, y, *pen);
      t.Put(right - 1, y, *pen);
    }
  }
  Touch(dc, l, top, right, bottom);
}

void YRDAshapeLine(PlatformSurface* dc, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t pen) {
  Target t;
  if (!Open(dc, &t)) return;
  const int64_t dx = std::llabs(int64_t{x1} - x0), dy = -std::llabs(int64_t{y1} - y0);
  const int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // Bresenham's method, with dy held negative. Both tests below use the same e2, so one step can
  // move along both axes. From (0, 0) to (4, 2) it sets (0, 0), (1, 1), (2, 1) and (3, 2); equal
  // end points set nothing.
  int64_t err = dx + dy, x = x0, y = y0;
  const int64_t steps = std::max(dx, -dy);
  for (int64_t n = 0; n < steps; ++n) {
    t.Put(x, y, pen);
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  Touch(dc, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1);
}

namespace {

// The ellipse inscribed in r, its outline only in the columns from xMin to
// xMax - 1.
void Ellipse(PlatformSurface* dc, const PlatformRect& r, const uint32_t* pen, const uint32_t* fill,
             int64_t xMin, int64_t xMax) {
  Target t;
  if (!Open(dc, &t)) return;
  const double w = static_cast<double>(r.right) - r.left, h = static_cast<double>(r.bottom) - r.top;
  // Reversed corners draw nothing here, whereas YRDAshapeRect swaps them.
  if (w <= 0 || h <= 0) return;
  const double cx = r.left + w / 2, cy = r.top + h / 2, a = w / 2, b = h / 2;
  const int64_t y0 = std::max<int64_t>(r.top, -t.oy), y1 = std::min<int64_t>(r.bottom, t.px.height - t.oy);
  // Each row spans the pixels whose centres lie inside; the outline is the
  // row's two ends and, where the ellipse is flat, the part beyond the next
  // row's span.
  const auto half = [&](int64_t y) {
    // Half the ellipse's width at the row's centre; -1 marks a row whose centre is not inside.
    const double v = (y + 0.5 - cy) / b;
    return v * v >= 1 ? -1.0 : a * std::sqrt(1 - v * v);
  };
  const auto outline = [&](int64_t from, int64_t to, int64_t y) {
    t.Span(std::max(from, xMin), std::min(to, xMax), y, *pen);
  };
  for (int64_t y = y0; y < y1; ++y) {
    const double hw = half(y);
    if (hw < 0) continue;
    // For a 10 by 10 box, row 0 has hw 2.18 and spans columns 3 to 6, row 1 has hw 3.57 and spans
    // 1 to 8.
    const int64_t x0 = static_cast<int64_t>(std::ceil(cx - hw - 0.5)),
                  x1 = static_cast<int64_t>(std::floor(cx + hw - 0.5)) + 1;
    if (x1 <= x0) continue;
    if (fill) t.Span(x0, x1, y, *fill);
    if (pen) {
      // The narrower neighbour decides how far the outline reaches inwards. In the 10 by 10 box
      // row 1 gets columns 1 to 2 and 7 to 8, while row 0, with nothing above it, is outlined from
      // 3 to 6 without a gap.
      const double inner = std::min(std::max(half(y - 1), 0.0), std::max(half(y + 1), 0.0));
      const int64_t i0 = static_cast<int64_t>(std::ceil(cx - inner - 0.5)),
                    i1 = static_cast<int64_t>(std::floor(cx + inner - 0.5)) + 1;
      // At least one pixel is drawn at each end, which keeps steep sides closed where neighbouring
      // rows are equally wide.
      outline(x0, std::max(x0 + 1, std::min(i0, x1)), y);
      outline(std::min(x1 - 1, std::max(i1, x0)), x1, y);
    }
  }
  Touch(dc, r.left, r.top, r.right, r.bottom);
}

}  // namespace

void YRDAshapeEllipse(PlatformSurface* dc, const PlatformRect& r, const uint32_t* pen, const uint32_t* fill) {
  Ellipse(dc, r, pen, fill, INT64_MIN / 2, INT64_MAX / 2);
}

void YRDAshapeHalfEllipse(PlatformSurface* dc, const PlatformRect& r, uint32_t pen, int side) {
  // Both halves include this column: for 0 to 10 the left one ends with column 5 and the right one
  // starts there. A side of 0 takes the right half.
  const int64_t middle = (int64_t{r.left} + r.right) / 2;
  if (side < 0) {
    Ellipse(dc, r, &pen, nullptr, INT64_MIN / 2, middle + 1);
  } else {
    Ellipse(dc, r, &pen, nullptr, middle, INT64_MAX / 2);
  }
}
