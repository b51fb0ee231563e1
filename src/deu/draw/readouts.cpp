/*
 * Draws a number as a row of digit drums by splitting it into five columns and writing a strip of
 * labels for each, shifted by the part of a step already rolled. Both readout calls reduce their
 * descriptor to one Layout and pass it to DrawReadout, which places the columns from the right and
 * hands each to DrawColumn, or the two low digits to a combined drum. Digits keep the sign of the
 * value; labels drop it.
 */
#include "deu/draw/readouts.h"

#include <cmath>
#include <cstdlib>

#include "gfx/qsd.h"

namespace {

constexpr int16_t kCurrentPen = -1;  // the zero symbol in the pen last selected

// A pen byte is read as unsigned, so a stored -1 becomes 255 and cannot be mistaken for
// kCurrentPen.
int Pen(int8_t pen) { return static_cast<uint8_t>(pen); }

void Label(CDEUTEXT& fonts, double x, double y, int slot, int pen, int label) {
  fonts.Printf(x, y, slot, 0.0, pen, kDeuTextCentred, "%d", label);
}

// The label of row i of a drum whose current digit is d: the strip wraps
// from 9 to 0 at both ends.
int RowLabel(int i, int d) {
  if (i == 11 && d == 9) return 1;
  if (i == 10 && (d == 8 || d == 9)) return 0;
  if (i == -1 && (d == 0 || d == 1)) return 9;
  if (i == -2 && d == 0) return 8;
  return std::abs(i);
}

// The common form of both descriptors, filled by position, so the member order matters. Its
// pointers refer to the caller's data and are used for one call only.
struct Layout {
  int16_t rollStyle;
  const int16_t* columnStyle;
  const QSD_SHAPE* zeroSymbol;
  int zeroSymbolPen;  // kCurrentPen: as it stands
  double width;
  const DEUReadoutColumn* columns;
  int digitPen;
  double columnGap;
};

// Row 0 at y holds d + 2, and the current digit stands two pitches lower. For d = 9 the rows read
// 1, 0, 9, 8, 7.
void DrawColumn(const Layout& r, double x, double y, int d, double pitch, int slot, int16_t style,
                CDEUTEXT& fonts) {
  if (style == kDeuColumnHidden) return;
  for (int row = 0; row < 5; ++row) {
    const int i = d + 2 - row;
    const double rowY = y + row * pitch;
    if (i == 0 && d == 0 && style == kDeuColumnBlankZero) continue;
    if (i == 0 && d == 0 && style == kDeuColumnZeroSymbol) {
      if (r.zeroSymbolPen != kCurrentPen) QSDpenColor(r.zeroSymbolPen);
      if (r.zeroSymbol) QSDdrawShape(r.zeroSymbol, x, rowY, 0.0, 1.0);
      continue;
    }
    Label(fonts, x, rowY, slot, r.digitPen, RowLabel(i, d));
  }
}

void DrawTens(double x, double y, int d, double pitch, int slot, int pen, double unitsX, CDEUTEXT& fonts) {
  for (int row = 0; row < 3; ++row) {
    const int i = d + 1 - row;
    const int label = i == 10 && d == 9 ? 0 : i == -1 && d == 0 ? 9 : std::abs(i);
    const double rowY = y + row * pitch;
    Label(fonts, x, rowY, slot, pen, label);
    fonts.Text(unitsX, rowY, slot, 0.0, pen, kDeuTextCentred, kDeuReadoutUnitsText);
  }
}

void DrawTwenties(double x, double y, double pitch, int slot, int pen, double unitsX, CDEUTEXT& fonts) {
  static const int kLabels[10] = {4, 2, 0, 8, 6, 4, 2, 0, 8, 6};
  for (int row = 0; row < 10; ++row) {
    const double rowY = y + (row - 2) * pitch;
    Label(fonts, x, rowY, slot, pen, kLabels[row]);
    fonts.Text(unitsX, rowY, slot, 0.0, pen, kDeuTextCentred, kDeuReadoutUnitsText);
  }
}

void DrawReadout(const Layout& r, double x, double y, double value, CDEUTEXT& fonts) {
  // NaN must leave here, since fmin and fmax would turn it into the upper limit and show that.
  if (std::isnan(value)) return;
  value = std::fmax(-kDeuReadoutLimit, std::fmin(kDeuReadoutLimit, value));
  double W[kDeuReadoutColumns], H[kDeuReadoutColumns], cx[kDeuReadoutColumns];
  for (int k = 0; k < kDeuReadoutColumns; ++k) {
    W[k] = fonts.FontWidth(r.columns[k].fontSlot);
    H[k] = fonts.FontHeight(r.columns[k].fontSlot) + r.columns[k].rowExtra;
  }
  cx[0] = x + r.width / 2 - W[0] / 2;
  for (int k = 1; k < kDeuReadoutColumns; ++k) cx[k] = cx[k - 1] - W[k - 1] / 2 - W[k] / 2 - r.columnGap;

  // The limit keeps this in range even for a 32-bit long. 12345.6 gives the digits 1, 2, 3, 4, 5
  // and frac 0.6; -123 gives -1, -2 and -3.
  const long n = static_cast<long>(value);  // toward zero
  const double frac = value - static_cast<double>(n);
  const int D4 = static_cast<int>(n / 10000);  // not reduced to one digit
  long rest = n - 10000L * D4;
  const int D3 = static_cast<int>(rest / 1000);
  rest -= 1000L * D3;
  const int D2 = static_cast<int>(rest / 100);
  rest -= 100L * D2;
  const int D1 = static_cast<int>(rest / 10);
  const int D0 = static_cast<int>(rest - 10L * D1);

  // The twenty-unit roll: 0 to 0.95 while the two low digits go from 80 to 99.
  const double q = D1 == 8 ? D0 * 0.05 : D1 == 9 ? 0.5 + D0 * 0.05 : 0.0;
  // The strip starts two rows above y so that the current digit sits on y. A roll of 0.5 moves it
  // half a row down and brings the next higher digit in from above.
  auto drum = [&](int k, int digit, double roll) {
    DrawColumn(r, cx[k], y - 2 * H[k] + roll * H[k], digit, H[k], r.columns[k].fontSlot, r.columnStyle[k],
               fonts);
  };
  if (r.columnStyle[4] != kDeuColumnHidden) drum(4, D4, D3 == 9 && D2 == 9 && D1 >= 8 ? q : 0.0);
  if (r.columnStyle[3] != kDeuColumnHidden) drum(3, D3, D2 == 9 && D1 >= 8 ? q : 0.0);
  if (r.rollStyle == kDeuRollTwenties)
    drum(2, D2, D1 >= 8 ? q : 0.0);
  else
    drum(2, D2, D1 == 9 && D0 == 9 ? frac : 0.0);

  const int tensSlot = r.columns[1].fontSlot;
  if (r.rollStyle == kDeuRollSeparate) {
    // The tens move only while the units pass from 9 to 0: at 59.25 both drums are a quarter row
    // on.
    drum(1, D1, D0 >= 9 ? frac : 0.0);
    drum(0, D0, frac);
  } else if (r.rollStyle == kDeuRollTwenties) {
    const double m = 10.0 * D1 + D0;
    // Row 7 of the strip, a 0, lies on y at m = 0, and every twenty units bring the next row down:
    // at 40, row 5 shows 4. Below zero m is negative, so subtracting it rolls the strip the same
    // way.
    const double y1 = value >= 0 ? y - 5 * H[1] + (m / 20.0) * H[1] : y - 5 * H[1] - (m / 20.0) * H[1];
    DrawTwenties(cx[1], y1, H[1], tensSlot, r.digitPen, cx[0], fonts);
  } else if (r.rollStyle == kDeuRollTens) {
    const double y1 = y - H[1] + ((D0 + frac) / kDeuReadoutTensDivisor) * H[1];
    DrawTens(cx[1], y1, 0, H[1], tensSlot, r.digitPen, cx[0], fonts);
  }
}

}  // namespace

void CDEUREADOUT::DEUdrawReadout(double x, double y, const DEUReadoutDesc& desc, double value,
                                 CDEUTEXT& fonts) {
  const Layout r{desc.rollStyle, desc.columnStyle, desc.zeroSymbol,    Pen(desc.zeroSymbolPen),
                 desc.width,     desc.columns,     Pen(desc.digitPen), desc.columnGap};
  DrawReadout(r, x, y, value, fonts);
}

void CDEUREADOUT::DEUreadoutColumn(double x, double y, int digit, double pitch, int slot,
                                   const DEUReadoutDesc& desc, int16_t style, CDEUTEXT& fonts) {
  const Layout r{desc.rollStyle, desc.columnStyle, desc.zeroSymbol,    Pen(desc.zeroSymbolPen),
                 desc.width,     desc.columns,     Pen(desc.digitPen), desc.columnGap};
  DrawColumn(r, x, y, digit, pitch, slot, style, fonts);
}

void CDEUREADOUT::DEUreadoutTens(double x, double y, int digit, double pitch, int slot, int pen,
                                 double unitsX, CDEUTEXT& fonts) {
  DrawTens(x, y, digit, pitch, slot, pen, unitsX, fonts);
}

void CDEUREADOUT::DEUreadoutTwenties(double x, double y, int /*digit*/, double pitch, int slot, int pen,
                                     double unitsX, CDEUTEXT& fonts) {
  DrawTwenties(x, y, pitch, slot, pen, unitsX, fonts);
}

// The rewritten style stays in desc, and a hidden thousands column becomes digits too. A caller
// that wants another style sets it again before the call.
void CDEUREADOUT::DEUdrawReadoutPlain(double x, double y, DEUReadoutPlainDesc& desc, double value,
                                      CDEUTEXT& fonts) {
  // The thousands column blanks its zero only below a thousand.
  desc.columnStyle[3] =
      desc.columnStyle[3] == kDeuColumnBlankZero && value < 999 ? kDeuColumnBlankZero : kDeuColumnDigits;
  const Layout r{desc.rollStyle, desc.columnStyle, desc.zeroSymbol,    kCurrentPen,
                 desc.width,     desc.columns,     Pen(desc.digitPen), desc.columnGap};
  DrawReadout(r, x, y, value, fonts);
}
