// Text in the built-in stroke glyphs.
#include <cmath>
#include <numbers>

#include "gfx/qsd_state.h"

namespace {
// Upper bound of one driver call. QSDtext sends the batch before a stroke that would pass it, and
// leaves out a single stroke or fill that needs more points than this.
constexpr int kBatchPoints = 500;  // 8000 bytes
constexpr int kBatchLines = 400;   // 1600 bytes

const QSD_SHAPE* Glyph(int index) { return QSD_GLYPHS[index]; }
}  // namespace

// Maps a character to its entry in QSD_GLYPHS, or to null when it has no glyph. The signed cast
// turns bytes above 127 negative, so they miss every range and end at null.
const QSD_SHAPE* QSDglyph(char c) {
  const signed char s = static_cast<signed char>(c);
  if (s == '0') return Glyph(g_qsd.glyphOptions & 1 ? 52 : 0);
  if (s >= '1' && s <= '9') return Glyph(s - '0');
  if (s == 'I') return Glyph(g_qsd.glyphOptions & 2 ? 64 : 18);
  // 'A' is 65 and gives 10, 'Z' is 90 and gives 35, directly after the digits. 'I' has to be
  // tested before this line, or its serif form could not be chosen.
  if (s >= 'A' && s <= 'Z') return Glyph(s - 55);
  switch (s) {
    case '-':
      return Glyph(36);
    case '/':
      return Glyph(37);
    case '.':
      return Glyph(38);
    case '%':
      return Glyph(39);
    case ':':
      return Glyph(40);
    case '@':
      return Glyph(g_qsd.atGlyph ? 67 : 41);
    case '~':
      return Glyph(42);
    case '{':
      return Glyph(43);
    case '_':
      return Glyph(44);
    case '}':
      return Glyph(45);
    case '*':
      return Glyph(46);
    case '\'':
      return Glyph(47);
    case '+':
      return Glyph(48);
    case '(':
      return Glyph(49);
    case ')':
      return Glyph(50);
    case 'c':
      return Glyph(51);
    case '>':
      return Glyph(53);
    case '<':
      return Glyph(54);
    case '[':
      return Glyph(55);
    case ']':
      return Glyph(56);
    case '^':
      return Glyph(57);
    case '!':
      return Glyph(58);
    case '"':
      return Glyph(59);
    case '=':
      return Glyph(60);
    case '#':
      return Glyph(g_qsd.hashGlyph ? 68 : 61);
    case 'b':
      return Glyph(62);
    case '?':
      return Glyph(63);
    case '$':
      return Glyph(65);
    case ';':
      return Glyph(66);
    case '|':
      return Glyph(69);
    case 'd':
      return Glyph(70);
    case 'e':
      return Glyph(71);
    default:
      return nullptr;
  }
}

double QSDtextWidth(double size) { return 12.0 * QSD_GLYPH_WIDTH_FACTOR * size * g_qsd.textScaleX; }
double QSDtextHeight(double size) { return 18.0 * 10.0 * size * g_qsd.textScaleY; }
// The gap after a character as a share of its width: at the default spacing of 0.5 each character
// moves the pen by one and a half widths.
double QSDtextPitch(double size) { return QSDtextWidth(size) * g_qsd.textSpacing; }

void QSDsetTextScale(double x, double y) {
  g_qsd.textScaleX = x;
  g_qsd.textScaleY = y;
}
void QSDsetTextSpacing(double spacing) { g_qsd.textSpacing = spacing; }
void QSDsetOrigin(double x, double y) {
  g_qsd.originX = x;
  g_qsd.originY = y;
}
void QSDsetSlashedZero() { g_qsd.glyphOptions |= 1; }
void QSDclearSlashedZero() { g_qsd.glyphOptions &= ~1; }
void QSDsetSerifI() { g_qsd.glyphOptions |= 2; }
void QSDclearSerifI() { g_qsd.glyphOptions &= ~2; }
void QSDsetAtGlyph(int value) { g_qsd.atGlyph = value ? 1 : 0; }
void QSDsetBoxGlyph(int value) { g_qsd.hashGlyph = value; }

void QSDtext(double x, double y, double size, double angle, const char* text) {
  const QSD_DRIVER& driver = QSDdriver();
  auto* batch = static_cast<QSD_POINT*>(QSDscratchAcquire(kBatchPoints * sizeof(QSD_POINT)));
  auto* counts = static_cast<int32_t*>(QSDscratchAcquire(kBatchLines * sizeof(int32_t)));
  // Without both blocks nothing is drawn; whichever one was obtained still has to go back.
  if (!batch || !counts) {
    QSDscratchRelease(batch);
    QSDscratchRelease(counts);
    return;
  }
  int used = 0;
  int lines = 0;

  const double Sx = QSDdeviceScaleX();
  const double Sy = QSDdeviceScaleY();
  double penX = (x + g_qsd.originX) * Sx;
  double penY = (y + g_qsd.originY) * Sy;
  // Glyph units to device units. Text scale and device scale are both in these factors, so place
  // only has to turn and shift.
  const double gx = g_qsd.textScaleX * size * QSD_GLYPH_WIDTH_FACTOR * Sx;
  const double gy = g_qsd.textScaleY * size * 10.0 * Sy;
  double advanceX = (QSDtextWidth(size) + QSDtextPitch(size)) * Sx;
  double advanceY = 0.0;
  // The pen has to follow the turned baseline, so the advance turns by the same angle as the glyph
  // points.
  if (angle != 0) QSDrotatePair(&advanceX, &advanceY, angle);
  const double a = angle * std::numbers::pi / 180.0;
  const double ca = std::cos(a);
  const double sa = std::sin(a);
  auto place = [&](double px, double py) {
    // At 90 degrees the glyph point (1, 0) lands at (0, -gx) from the pen.
    return QSD_POINT{gx * px * ca + gy * py * sa + penX, -gx * px * sa + gy * py * ca + penY};
  };

  for (const char* c = text; c && *c; ++c) {
    const QSD_SHAPE* glyph = QSDglyph(*c);
    // A character without a glyph has no items but still moves the pen, which leaves a blank of
    // normal width.
    const int items = glyph ? static_cast<int>(glyph[0]) : 0;
    const double* p = glyph ? glyph + 2 : nullptr;
    for (int item = 0; item < items; ++item) {
      const int op = static_cast<int>(p[0]);
      p += 2;
      if (op != QSD_POLYLINE && op != QSD_POLYFILL && op != QSD_POLYLINE_CLOSED) continue;
      const int n = static_cast<int>(p[0]);
      const bool closed = op == QSD_POLYLINE_CLOSED || (op == QSD_POLYLINE && static_cast<int>(p[1]) != 0);
      const double* pts = p + 2;
      // Steps over the point count, the closed flag and n pairs before the checks below can skip
      // the item, so p already stands at the next opcode.
      p += 2 + 2 * n;
      if (op == QSD_POLYFILL) {
        if (n > kBatchPoints) continue;
        QSD_POINT fill[kBatchPoints];
        for (int i = 0; i < n; ++i) fill[i] = place(pts[2 * i], pts[2 * i + 1]);
        driver.polyFill(fill, n);
        continue;
      }
      // Room for the return to the first point of a closed stroke and for the extra end point
      // added below.
      const int needed = n + (closed ? 1 : 0) + 1;
      if (n < 1 || needed > kBatchPoints) continue;
      // A text longer than the batch holds is drawn in more than one call.
      if (used + needed > kBatchPoints || lines == kBatchLines) {
        driver.polypolyline(batch, counts, lines);
        used = lines = 0;
      }
      QSD_POINT* out = batch + used;
      for (int i = 0; i < n; ++i) out[i] = place(pts[2 * i], pts[2 * i + 1]);
      int k = n;
      if (closed) out[k++] = out[0];
      // Every stroke ends with a step of one device unit to the right, so even a stroke of one
      // point has a length.
      out[k] = {out[k - 1].x + 1.0, out[k - 1].y};
      ++k;
      used += k;
      counts[lines++] = k;
    }
    penX += advanceX;
    penY += advanceY;
  }
  driver.polypolyline(batch, counts, lines);
  QSDscratchRelease(batch);
  QSDscratchRelease(counts);
}
