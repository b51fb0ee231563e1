#pragma once
// Views of virtual panels: a window showing part of a larger content picture
// (the panel's first bitmap set at its current size). The view is set,
// zoomed about a point of the window, and panned while the cursor rests near
// an edge of the screen or of the window.
#include <cstdint>

struct YRDA_PANEL;

// Pan steps grow toward the edge: kYrdaPanSpeed / distance pixels a call at
// a distance (1 at the edge) within kYrdaPanEdgeZone pixels.
constexpr int32_t kYrdaPanEdgeZone = 10;  // px
constexpr int32_t kYrdaPanSpeed = 250;
// Calls in one direction before the view moves (the sixth pans).
constexpr int32_t kYrdaPanDwell = 5;

// Stores the view origin and size and the scroll-bar flag; with scroll bars,
// sets their ranges (0 .. placed size - view size + 1) and positions.
void YRDAsetView(YRDA_PANEL* panel, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t scrollBars);
// Rescales the panel by the factors and moves the view so that the content
// point under (x, y) of the window stays there, within the content. Nothing
// for a panel without a bitmap set.
void YRDAzoomView(YRDA_PANEL* panel, float xFactor, float yFactor, int32_t x, int32_t y);
// One edge-panning step; true when the view moved. The step is left in the
// panel's pan steps (0 when it did not move).
bool YRDAedgePan(YRDA_PANEL* panel);
