/*
 * Places one string around a reference point by alignment flags and draws it as glyphs, symbols
 * and boxes. DEUprintText formats into a fixed buffer and hands over to DEUdrawText, which makes a
 * bounded copy and sends it on as a row or a column. Both layouts measure the characters, turn the
 * offset from origin to reference point by the text angle, then draw filled box, text and outline
 * in that order. A row takes symbol characters out of the string first and draws them last, while
 * a column draws them as it goes. The symbols carry no pen, so the text pen must be selected
 * before them.
 */
#include "deu/draw/text_engine.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "gfx/qsd.h"

namespace {

// Measure fills these by position, so the field order must match its initialiser.
struct Metrics {
  double h;  // character height
  double w;  // character width
  double g;  // gap between characters
};

Metrics Measure(double size) { return {QSDtextHeight(size), QSDtextWidth(size), QSDtextPitch(size)}; }

int TextPen(int pens) { return pens & 0xFF; }
// The second byte is read as signed, so 0xFF gives -1, while the text pen stays within 0 to 255.
int BoxPen(int pens) { return static_cast<int8_t>(static_cast<uint8_t>((pens >> 8) & 0xFF)); }

// A shape list of one pen item and one four-corner item, built on the stack.
void DrawQuad(int opcode, int closed, int pen, const QSD_POINT (&corners)[4], double x, double y,
              double angle) {
  // The pen travels inside the shape, so a filled box leaves the box pen behind and callers select
  // the text pen again before drawing text.
  const QSD_SHAPE shape[] = {2,
                             0,
                             QSD_PEN,
                             0,
                             static_cast<double>(pen),
                             0,
                             static_cast<double>(opcode),
                             0,
                             4,
                             static_cast<double>(closed),
                             corners[0].x,
                             corners[0].y,
                             corners[1].x,
                             corners[1].y,
                             corners[2].x,
                             corners[2].y,
                             corners[3].x,
                             corners[3].y};
  QSDdrawShape(shape, x, y, angle, 1.0);
}

void DrawUnderline(int pen, double x0, double x1, double y, const QSD_POINT& at, double angle) {
  const QSD_SHAPE shape[] = {2,  0, QSD_PEN, 0, static_cast<double>(pen), 0, QSD_POLYLINE, 0, 2, 0,
                             x0, y, x1,      y};
  QSDdrawShape(shape, at.x, at.y, angle, 1.0);
}

// The symbols, in the cell's own coordinates (top-left corner at the
// origin), drawn in the pen last selected: the text pen.
void DrawDegreeRing(const Metrics& m, double x, double y, double angle) {
  const double r = kDeuDegreeRingFraction * m.h;
  // Centre depth equals radius, so the ring touches the cell's top line: with h = 20, r is 4 and
  // the ring spans y 0 to 8.
  const QSD_SHAPE shape[] = {1, 0, QSD_ELLIPSE, 0, m.w / 2, r, r, r};
  QSDdrawShape(shape, x, y, angle, 1.0);
}

void DrawDelta(const Metrics& m, double x, double y, double angle) {
  // The fourth point repeats the first, which closes the triangle without the closed flag.
  const QSD_SHAPE shape[] = {1, 0, QSD_POLYLINE, 0, 4, 0, 0, m.h, m.w / 2, 0, m.w, m.h, 0, m.h};
  QSDdrawShape(shape, x, y, angle, 1.0);
}

// A small diamond in the gap before the cell, hanging from the cell's bottom line.
void DrawDecimalPoint(const Metrics& m, double x, double y, double angle) {
  // With h = 20, w = 10 and g = 2, the diamond runs from x -4 to -1 and from y 20 to 23, left of
  // the cell and below its bottom line.
  const double right = -m.g / 2;
  const double b = kDeuDecimalWidthFraction * m.w;
  const double a = kDeuDecimalDepthFraction * m.h;
  const QSD_SHAPE shape[] = {
      1,         0,       QSD_POLYLINE,  0,          4, 1, right, m.h + a, right - b / 2, m.h,
      right - b, m.h + a, right - b / 2, m.h + 2 * a};
  QSDdrawShape(shape, x, y, angle, 1.0);
}

// Turns an offset about the origin by the text angle, so that separately placed cells stay in line
// with glyphs and shapes drawn at that angle.
QSD_POINT Turned(double x, double y, double angle) {
  QSD_POINT p{x, y};
  if (angle != 0) QSDrotatePoint(&p, angle);
  return p;
}

// Edits text in place, so it needs a writable string of at most kDeuTextChars characters.
void DrawHorizontal(double x, double y, double size, double angle, int pens, int flags, char* text) {
  const Metrics m = Measure(size);
  // Marks per index of the string as it stands while scanning: the symbol
  // drawn in (or, for the decimal point, before) that cell.
  char marks[kDeuTextChars + 1];
  const size_t given = std::strlen(text);  // marks go no further
  std::memset(marks, ' ', given + 1);
  const bool dotIsDecimal = (flags & kDeuTextDecimalDot) != 0;
  // "12p5" becomes "125" with the mark at index 2, which puts the diamond between 2 and 5. After a
  // final 'p' is removed, the next index still holds the old terminator, so the scan ends there.
  for (size_t j = 0; text[j] != '\0'; ++j) {
    const char c = text[j];
    if (c == kDeuDegreeChar || c == kDeuDeltaChar) {
      // The blank keeps the symbol's cell, so the later characters don't move.
      text[j] = ' ';
      marks[j] = c;
    } else if (c == kDeuDecimalChar || (c == '.' && dotIsDecimal)) {
      // The character that moves into place j is not looked at again.
      std::memmove(text + j, text + j + 1, std::strlen(text + j + 1) + 1);
      marks[j] = kDeuDecimalChar;
    }
  }
  // Measured only after the scan, because removed decimal points must not add to the width.
  const size_t n = std::strlen(text);
  const double L = static_cast<double>(n) * m.w + (static_cast<double>(n) - 1.0) * m.g;
  const bool boxed = (flags & (kDeuTextBackground | kDeuTextOutline)) != 0;
  double dx, dy;
  // dx and dy run from the text origin to the reference point. With a box, the end cases move by
  // one gap so that the box edge, not the text edge, lands on x or y; the centre needs no change
  // because the box extends equally on both sides.
  if (flags & kDeuTextCentreX)
    dx = L / 2;
  else if (flags & kDeuTextRight)
    dx = boxed ? L + m.g : L;
  else
    dx = boxed ? -m.g : 0.0;
  if (flags & kDeuTextCentreY)
    dy = m.h / 2;
  else if (flags & kDeuTextBottom)
    dy = boxed ? m.h + m.g : m.h;
  else
    dy = boxed ? -m.g : 0.0;
  const QSD_POINT offset = Turned(dx, dy, angle);
  const QSD_POINT origin{x - offset.x, y - offset.y};
  const QSD_POINT box[4] = {{-m.g, -m.g}, {L + m.g, -m.g}, {L + m.g, m.h + m.g}, {-m.g, m.h + m.g}};
  // The fill comes first, or it would cover the text.
  if (flags & kDeuTextBackground) DrawQuad(QSD_POLYFILL, 0, BoxPen(pens), box, origin.x, origin.y, angle);
  QSDpenColor(TextPen(pens));
  QSDtext(origin.x, origin.y, size, angle, text);
  if (flags & kDeuTextOutline)
    DrawQuad(QSD_POLYLINE, 1, TextPen(pens), box, origin.x, origin.y, angle);
  else if (flags & kDeuTextUnderline)
    DrawUnderline(TextPen(pens), -m.g, L + m.g, m.h + m.g, origin, angle);
  // Runs to the original length, not n: "12p" leaves two characters but its mark sits at index 2,
  // past the last cell.
  for (size_t j = 0; j < given; ++j) {
    if (marks[j] == ' ') continue;
    const QSD_POINT cell = Turned(static_cast<double>(j) * (m.w + m.g), 0.0, angle);
    const double cx = origin.x + cell.x, cy = origin.y + cell.y;
    // Only the decimal point is shifted, by a fixed 2.0 in y that neither scales with size nor
    // turns with the angle.
    if (marks[j] == kDeuDegreeChar)
      DrawDegreeRing(m, cx, cy, angle);
    else if (marks[j] == kDeuDeltaChar)
      DrawDelta(m, cx, cy, angle);
    else
      DrawDecimalPoint(m, cx, cy - 2.0, angle);
  }
}

void DrawVertical(double x, double y, double size, double angle, int pens, int flags, const char* text) {
  const Metrics m = Measure(size);
  const double n = static_cast<double>(std::strlen(text));
  // The last row has no gap after it: three rows with h = 20 and g = 2 give 64, and the box bottom
  // below lies one gap further, at 66.
  const double T = n * m.h + (n - 1.0) * m.g;
  const bool boxed = (flags & (kDeuTextBackground | kDeuTextOutline)) != 0;
  double dx, dy;
  if (flags & kDeuTextCentreX)
    dx = boxed ? m.w / 2 + m.g : m.w / 2;
  else if (flags & kDeuTextRight)
    dx = boxed ? m.w + m.g : m.w;
  else
    dx = boxed ? -m.g : 0.0;
  if (flags & kDeuTextCentreY)
    dy = T / 2;
  else if (flags & kDeuTextBottom)
    dy = boxed ? n * m.h + n * m.g : T;
  else
    dy = boxed ? -m.g : 0.0;
  const QSD_POINT offset = Turned(dx, dy, angle);
  const QSD_POINT origin{x - offset.x, y - offset.y};
  const double bottom = n * m.h + n * m.g;
  const QSD_POINT box[4] = {{-m.g, -m.g}, {m.w + m.g, -m.g}, {m.w + m.g, bottom}, {-m.g, bottom}};
  if (flags & kDeuTextBackground) DrawQuad(QSD_POLYFILL, 0, BoxPen(pens), box, origin.x, origin.y, angle);
  QSDpenColor(TextPen(pens));
  DEUdrawTextVertical(origin.x, origin.y, size, angle, pens, text);
  if (flags & kDeuTextOutline) DrawQuad(QSD_POLYLINE, 1, TextPen(pens), box, origin.x, origin.y, angle);
}

}  // namespace

// Null or empty text returns before any drawing or pen change. The copy is needed because the
// horizontal layout rewrites its string.
void DEUdrawText(double x, double y, double size, double angle, int pens, int flags, const char* text) {
  if (!text || !*text) return;
  // The working copy: a longer text is cut to its first characters.
  char buffer[kDeuTextChars + 1];
  // The bounded length stops the read at kDeuTextChars, leaving room for the terminator.
  const size_t n = strnlen(text, kDeuTextChars);
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  if (flags & kDeuTextVertical)
    DrawVertical(x, y, size, angle, pens, flags, buffer);
  else
    DrawHorizontal(x, y, size, angle, pens, flags, buffer);
}

void DEUprintText(double x, double y, double size, double angle, int pens, int flags, const char* format,
                  ...) {
  char buffer[kDeuTextChars + 1];
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(buffer, sizeof buffer, format ? format : "", args);
  va_end(args);
  // After a formatting error the buffer's content can't be relied on, so it is emptied and nothing
  // is drawn. A result longer than the buffer is not an error: vsnprintf has already cut and
  // terminated it.
  if (written < 0) buffer[0] = '\0';
  DEUdrawText(x, y, size, angle, pens, flags, buffer);
}

// Selects the text pen itself, so it also works when called directly, without DrawVertical.
void DEUdrawTextVertical(double x, double y, double size, double angle, int pens, const char* text) {
  if (!text) return;
  const Metrics m = Measure(size);
  QSDpenColor(TextPen(pens));
  const double pitch = m.h + m.g;
  int row = 0;
  for (size_t i = 0; i < kDeuTextChars && text[i] != '\0'; ++i) {
    const char c = text[i];
    // The decimal point takes no row: it sits with the row before it.
    const double r = c == kDeuDecimalChar ? row - 1 : row;
    // For "1p5", '1' takes row 0, 'p' is drawn at row 0 as well, and '5' follows in row 1.
    if (c != kDeuDecimalChar) ++row;
    const QSD_POINT at = Turned(0.0, r * pitch, angle);
    const double px = x + at.x, py = y + at.y;
    if (c == kDeuDeltaChar) {
      DrawDelta(m, px, py, angle);
    } else if (c == kDeuDegreeChar) {
      DrawDegreeRing(m, px, py, angle);
    } else if (c == kDeuDecimalChar) {
      DrawDecimalPoint(m, px, py, angle);
    } else {
      // QSDtext is given a string, so each character is wrapped with its own terminator.
      const char glyph[2] = {c, '\0'};
      QSDtext(px, py, size, angle, glyph);
    }
  }
}
