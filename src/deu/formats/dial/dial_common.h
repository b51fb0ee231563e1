#pragma once
// What the round-dial instruments share: the status test, dial and arc
// angles, character cells, and shapes and texts placed about a dial centre.
#include <cmath>
#include <cstdint>

#include "deu/draw/shape_builder.h"
#include "gfx/qsd.h"

namespace dial {

// A status of normal operation; only such a value is drawn.
inline bool Valid(int16_t status) { return status == 3; }
// A value drawn as a position or a number: valid and a number. An infinite
// value is pinned at its scale's end like any value beyond it.
inline bool Usable(int16_t status, double value) { return Valid(status) && !std::isnan(value); }

// Dial angles run clockwise from the top; the graphics layer's arcs run
// counter-clockwise from the right.
inline double ArcAngle(double dialAngle) { return 450.0 - dialAngle; }

// A drum row from y to y + height shows in a window from top to bottom; the
// drums draw no row that their clip window would hide whole.
inline bool RowShows(double y, double height, double top, double bottom) {
  return y + height > top && y < bottom;
}

// Sets the text scale so that text of the size fills a cell of that width
// and height.
void SetTextCell(double size, double width, double height);
// Text origin (0, 0) and text scale 1.
void ResetText();

// The shape at the centre, turned clockwise by the dial angle.
void ShapeAt(const ShapeBuilder& shape, QSD_POINT centre, double dialAngle = 0.0);
// Text whose origin lies at centre + offset; the origin stays set.
void TextAt(QSD_POINT centre, QSD_POINT offset, double size, const char* text);
// Text at the anchor turned clockwise by the dial angle about the centre,
// moved by the offset; the origin stays set.
void TurnedTextAt(QSD_POINT centre, QSD_POINT anchor, double dialAngle, QSD_POINT offset, double size,
                  const char* text);

}  // namespace dial
