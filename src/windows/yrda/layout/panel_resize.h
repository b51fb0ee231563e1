#pragma once
// Resizing and moving panels by name, in pixels or in fractions of the panel
// area (the library's screen size).
#include <cstdint>

struct YRDA_PANEL;

// A fraction given as this is unspecified: it takes the other fraction's
// value (docs/panels.md).
constexpr float kYrdaUnspecifiedFraction = -1.0f;

// Sizes the named panel (under the top panel) to width x height at its
// placed top-left corner. The panel, or null when the name is not found or
// the width or height is negative (nothing changes).
YRDA_PANEL* YRDAresizePanel(const char* name, int32_t width, int32_t height);
// Moves the named panel's top-left corner to (x, y), keeping its placed
// size. The panel, or null when the name is not found.
YRDA_PANEL* YRDAmovePanel(const char* name, int32_t x, int32_t y);

// Sizes the named panel to the fractions of the panel area's width and
// height at its top-left corner; both unspecified re-apply its placed
// rectangle. The panel, or null when the name is not found or a fraction is
// negative (other than the marker) or not a number.
YRDA_PANEL* YRDAresizeToScreenFraction(const char* name, float widthFraction, float heightFraction);
// Moves the named panel's top-left corner to the fractions of the panel
// area, keeping its size; both unspecified re-apply its placed rectangle. The
// panel, or null when the name is not found or a fraction is not a number.
YRDA_PANEL* YRDAmoveToScreenFraction(const char* name, float xFraction, float yFraction);
// YRDAplacePanel of the named panel at the corner of YRDAmoveToScreenFraction
// and the size of YRDAresizeToScreenFraction, except that one unspecified
// size fraction gives a square (the other fraction of the other dimension)
// and both unspecified keep the placed size. The panel, or null as above.
YRDA_PANEL* YRDAplaceAtScreenFraction(const char* name, float xFraction, float yFraction, float widthFraction,
                                      float heightFraction);
