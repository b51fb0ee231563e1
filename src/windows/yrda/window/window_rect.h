#pragma once
// Where a panel's window is, relative to the library's parent window.
#include <cstdint>

// Fills x, y (the window's client corner minus the parent window's), width
// and height (its client size) of the named panel under the top panel. A
// panel without an existing window gives width and height -3000 and leaves x
// and y. The view origin and the factors are copied to the outputs that are
// given. 0, or 1 when the name is not found (outputs untouched).
int32_t YRDAgetPanelWindowRect(const char* name, int32_t* x, int32_t* y, int32_t* width, int32_t* height,
                               int32_t* viewX = nullptr, int32_t* viewY = nullptr, double* xFactor = nullptr,
                               double* yFactor = nullptr);

constexpr int32_t kYrdaNoWindowSize = -3000;

// The named panel's factors as floats (outputs that are given); its window,
// or null when the name is not found (outputs untouched) or it has none.
void* YRDAgetPanelScale(const char* name, float* xFactor, float* yFactor);

struct YRDA_PANEL;
// The same for a panel record: false, with the outputs untouched, when the
// panel has no existing window.
bool YRDApanelWindowRect(const YRDA_PANEL* panel, int32_t* x, int32_t* y, int32_t* width, int32_t* height);

struct YRDA_LTRB;
// Convert both corners of the rectangle between a window's client pixels and
// screen pixels. False, with the rectangle untouched, when the window does
// not exist.
bool YRDAclientToScreenRect(void* window, YRDA_LTRB* rect);
bool YRDAscreenToClientRect(void* window, YRDA_LTRB* rect);
