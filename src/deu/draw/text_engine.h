#pragma once
// The text engine of the display formats: one string in the graphics layer's
// built-in stroke glyphs, placed by alignment flags around a reference point,
// with optional boxes, turned by a text angle, with a few characters drawn as
// symbols of their own.
#include <cstddef>

// Text flags.
constexpr int kDeuTextRight = 0x1;          // x is the right end
constexpr int kDeuTextCentreX = 0x2;        // x is the middle; wins over right
constexpr int kDeuTextBottom = 0x4;         // y is the bottom
constexpr int kDeuTextCentreY = 0x8;        // y is the middle; wins over bottom
constexpr int kDeuTextBackground = 0x100;   // filled box in the box pen, under the text
constexpr int kDeuTextOutline = 0x200;      // outline box in the text pen
constexpr int kDeuTextUnderline = 0x400;    // horizontal text only; not with the outline box
constexpr int kDeuTextVertical = 0x800;     // a column of characters, top to bottom
constexpr int kDeuTextDecimalDot = 0x1000;  // "." drawn as the compact decimal point
constexpr int kDeuTextCentred = kDeuTextCentreX | kDeuTextCentreY;

// Characters with a meaning of their own: a degree ring, a delta triangle
// and the compact decimal point (which takes no cell).
constexpr char kDeuDegreeChar = '\'';
constexpr char kDeuDeltaChar = 'd';
constexpr char kDeuDecimalChar = 'p';

// The longest string drawn; formatted text is built in a buffer one longer
// and a longer text is cut, never written past.
constexpr size_t kDeuTextChars = 511;

// The symbols' proportions: the degree ring's centre depth and radius as a
// fraction of the character height; the decimal point's width as a fraction
// of the character width and the depth of its side corners below the cell's
// bottom line as a fraction of the character height (its bottom corner hangs
// twice as deep).
constexpr double kDeuDegreeRingFraction = 0.2;
constexpr double kDeuDecimalWidthFraction = 0.3;
constexpr double kDeuDecimalDepthFraction = 0.075;

// pens: low byte the text pen, second byte the box pen.
void DEUdrawText(double x, double y, double size, double angle, int pens, int flags, const char* text);
// Formats with printf conventions, then DEUdrawText; the text scale and
// spacing stay as they stand. Outside text goes in through "%s", never as
// the format.
void DEUprintText(double x, double y, double size, double angle, int pens, int flags, const char* format, ...)
    __attribute__((format(printf, 7, 8)));
// The column drawer of vertical text, one character a row from (x, y).
void DEUdrawTextVertical(double x, double y, double size, double angle, int pens, const char* text);
