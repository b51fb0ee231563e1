#pragma once
// Fitting a bitmap set to a panel's scale factors: the nearest member, and a
// resampled picture when no member is close enough.
#include <cstdint>

#include "windows/yrda/draw/bitmap_records.h"

class PlatformSurface;

// Size differences (px, each direction) below which a rescale keeps the set
// as it is.
constexpr double kYrdaFitTolerance = 1.0;
// Members nearer than this (px) to the wanted size are drawn without resampling.
constexpr double kYrdaFitNearEnough = 2.0;

// Brings the set to the factors: the member nearest to the wanted size
// becomes current; with rescale set the set is drawn at the scaled size, and
// resampled (once per pair of factors) when no member is near enough.
void YRDAbmpFitScale(YRDA_BITMAPSET* set, double xFactor, double yFactor, uint8_t rescale);
// Captures the pixels of a surface into slot as a new 16-bit picture (five
// bits per channel); the result is its pixel rows, null when there is no
// surface or memory runs out (slot then unchanged). dc is not used.
void* YRDAbmpCaptureDib(PlatformSurface* dc, YRDA_BITMAP* slot, PlatformSurface* bitmap);
