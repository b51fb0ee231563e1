#pragma once
// Draw regions by name: rectangles of a panel into which a client draws its
// own picture. Panels are found under the top panel (or the given root) and
// regions by their name, letter case ignored; the first match wins.
#include <cstdint>

struct YRDA_PANEL;
struct YRDA_DRAWREGION;
struct YRDA_LTRB;
struct YRDA_POINT;

// Copies the region's current rectangle (panel pixels at the panel's present
// scale); offset, when given, receives (0, 0). 1, or 0 when the panel or the
// region is not found (the outputs are then left alone).
int32_t YRDAdrawRegionGetRect(const char* panelName, const char* regionName, YRDA_LTRB* rect,
                              YRDA_POINT* offset = nullptr);
// Overwrites the region's current rectangle; its design rectangle stays, so
// the panel's next rescale replaces it. 1, or 0 when not found.
int32_t YRDAdrawRegionSetRect(const char* panelName, const char* regionName, const YRDA_LTRB& rect);
// Index of the region in its panel's array; -1 for a null root or when the
// panel or the region is not found.
int32_t YRDAdrawRegionIndex(YRDA_PANEL* root, const char* panelName, const char* regionName);
// The region record; null for a null root or when nothing is found.
YRDA_DRAWREGION* YRDAfindDrawRegion(YRDA_PANEL* root, const char* panelName, const char* regionName);
