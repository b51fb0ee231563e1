#pragma once
// Drawing pictures of the bitmap layer onto drawing surfaces: palettes with
// the current dim level, masked drawing, stretching and block copies.
#include <cstdint>

#include "windows/yrda/draw/bitmap_records.h"

class PlatformSurface;

// Drawing colours of a picture's pixel values, 0xffRRGGBB.
struct YRDA_PALETTE {
  uint32_t colours[256];
  uint8_t channel[256];  // a channel value as drawn (dimmed or not), for pictures deeper than 8 bits
  bool dims;             // the channel table is not the identity
};

// The colours a picture draws in at the library's current dim level: every
// colour times (100 - level) / 100, rounded, for palette pictures and for
// resampled copies of them; pictures read deeper than 8 bits keep their
// colours. A mask keeps its white, so what it lets through stays as drawn.
// 0 for a null record.
int32_t YRDAbmpSelectPalette(const YRDA_BITMAP* record, YRDA_PALETTE* palette, bool mask = false);

// Draws the rectangle (sx, sy, w, h) of the set's current picture at (x, y)
// of the surface (plus its origin): through the mask set's picture when it
// has one, as (target OR image) AND mask. Parts outside the surface or the
// picture are cut off, the source moving with the cut. 1 drawn, 0 nothing
// drawn.
int32_t YRDA_DrawBitmap(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                        const YRDA_BITMAPSET* set, PlatformSurface* dc);
// Stretches the source rectangle of the picture onto the destination
// rectangle, pixel for pixel from the nearest source pixel. 1, or 0 without
// a picture or surface.
int32_t YRDA_StretchBitmap(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy, int32_t sw,
                           int32_t sh, const YRDA_BITMAP* record, PlatformSurface* dc);
// Copies part of a panel's background (its bitmap set 0) to a surface. 1, or
// 0 with a message when the panel is not found or the surface is null.
int32_t YRDAbitblt(const char* panelName, PlatformSurface* dc, int32_t sx, int32_t sy, int32_t w, int32_t h,
                   int32_t x, int32_t y);
// Copies part of a set's picture to a surface: with YRDA_DrawBitmap in the
// device-independent drawing mode, else from the set's screen copy.
void YRDAblitBitmapSet(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                       YRDA_BITMAPSET* set, PlatformSurface* dc);
// The host's dimming flag for pictures deeper than 8 bits; kept, not used by
// the drawing.
void YRDAsetTrueColorHook(uint8_t flag);
