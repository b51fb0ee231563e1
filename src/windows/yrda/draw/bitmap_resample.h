#pragma once
// Resampling a bitmap set's current picture in memory into its scaled copy.
#include <cstdint>

#include "windows/yrda/draw/bitmap_records.h"

// Makes the set's scaled copy (its resampled entry): the rectangle (sx, sy,
// sw, sh) of the current picture resampled to W x H, bilinearly. Palette
// pictures come out 8 bits deep with the source's palette, deeper ones keep
// their depth. The previous scaled copy is freed (a current picture showing
// it shows the new one). 1, or 0 (with a message when memory runs out).
int32_t YRDAbmpScaleBitmapInMemory(int32_t W, int32_t H, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                                   YRDA_BITMAPSET* set);
// The pixels of an 8-bit copy from a palette source: each the palette colour
// nearest to the blend of the four source pixels around its position.
int32_t YRDAbmpResample8(const YRDA_BITMAP& source, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                         YRDA_BITMAP* copy);
