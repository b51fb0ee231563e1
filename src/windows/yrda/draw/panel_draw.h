#pragma once
// Drawing panels into their windows: bitmap sets, parts of the background,
// filled rectangles, ellipses, the frame of a child panel, and the paint and
// redraw of a whole panel.
#include <cstdint>

#include "platform/canvas.h"
#include "windows/yrda/core/geometry.h"

struct YRDA_PANEL;
struct YRDA_BITMAPSET;
struct YRDA_RECT;
class PlatformSurface;

// Messages of opening and drawing.
constexpr const char* kYrdaMsgNewInvalid = "YRDAnew(): Invalid YRDA data";
constexpr const char* kYrdaMsgNewNoWindow = "YRDAnew(): unable to display bitmap";
constexpr const char* kYrdaMsgBmap = "YRDAbmap(): Unable to display a bitmap";

// Fills dim colours as bitmaps do: each channel times (100 - level) / 100,
// rounded half up.
constexpr int32_t kYrdaDimDivisor = 100;
constexpr int32_t kYrdaDimRounding = 50;

// Draws the set's current picture at (x, y) of the panel's window (its
// parent's when the panel is drawn there), with the frame of a child panel
// when frame is set. 1, or 0 (after the message) when the set holds no
// picture; 0 for a null set.
int32_t YRDAbmap(void* window, int32_t x, int32_t y, YRDA_BITMAPSET* set, YRDA_PANEL* panel, uint8_t frame);
// Draws the part (x, y, w, h) of the panel's background picture (its
// replacement when one is set) where it lies in the picture; with margin the
// part grown by 3 pixels around. 0 when there is nothing to draw.
int32_t YRDAdrawBitmapPart(void* window, int32_t x, int32_t y, int32_t w, int32_t h, YRDA_PANEL* panel,
                           uint8_t margin);
// Repaints a part of the panel from its background.
void YRDArestoreBackground(void* window, int32_t x, int32_t y, int32_t w, int32_t h, YRDA_PANEL* panel);
// Fills and outlines the rectangle in the colour of a colour code, dimmed by
// the panel's dim level. 1.
int32_t YRDAfillRect(YRDA_PANEL* panel, void* window, const YRDA_LTRB& rect, int32_t outline, int32_t code);
int32_t YRDAfillRectRecord(YRDA_PANEL* panel, void* window, const YRDA_RECT* rect);
// The ellipse inscribed in the rectangle: black inside unless the brush code
// is 255 or more, a white outline unless the pen code is. 1.
int32_t YRDAdrawEllipse(YRDA_PANEL* panel, void* window, const YRDA_LTRB& rect, int32_t brush, int32_t pen);
// The raised frame of a child panel with its close box (unless close boxes
// are off), around (x, y, w, h).
void YRDAdrawFrame(PlatformSurface* dc, int32_t x, int32_t y, int32_t w, int32_t h);
// Paints the panel: background, then everything on it.
void YRDApaintPanel(YRDA_PANEL* panel);
void YRDArepaint(YRDA_PANEL* panel);
// Redraws everything on the panel (children first) without its background.
void YRDAredrawPanel(YRDA_PANEL* panel);

// The surface drawing for a panel goes to, with its origin moved for the
// panel (view origin, place in the parent's window); Done puts it back.
struct YRDA_PANELDC {
  PlatformSurface* dc = nullptr;
  void* window = nullptr;
  int32_t savedX = 0, savedY = 0;
};
YRDA_PANELDC YRDApanelDC(YRDA_PANEL* panel, void* window);
void YRDApanelDCDone(const YRDA_PANELDC& dc);
