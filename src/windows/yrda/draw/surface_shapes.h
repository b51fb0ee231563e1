#pragma once
// Filled rectangles, lines and ellipses drawn pixel by pixel into a drawing
// surface, at the surface's origin, cut to the surface. A rectangle covers
// left .. right - 1 and top .. bottom - 1; an outline is its outermost
// pixels.
#include <cstdint>

#include "platform/canvas.h"

class PlatformSurface;

// Colours are 0xffRRGGBB; null fill or pen draws none.
void YRDAshapeRect(PlatformSurface* dc, const PlatformRect& r, const uint32_t* pen, const uint32_t* fill);
// A one-pixel line from (x0, y0) to (x1, y1), the last point left out.
void YRDAshapeLine(PlatformSurface* dc, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t pen);
// The ellipse inscribed in r.
void YRDAshapeEllipse(PlatformSurface* dc, const PlatformRect& r, const uint32_t* pen, const uint32_t* fill);
// One half of the outline of the ellipse inscribed in r: the left half (side
// < 0) or the right half (side > 0), each with the middle column.
void YRDAshapeHalfEllipse(PlatformSurface* dc, const PlatformRect& r, uint32_t pen, int side);
