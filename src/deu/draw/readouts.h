#pragma once
// Rolling-digit readouts: a number shown the way a drum counter shows it,
// each digit column a strip of digits scrolling through the readout's
// window. The caller clips to the window; the drums draw their rows above
// and below the current digit without clipping of their own.
#include <cstdint>

#include "deu/draw/text_set.h"
#include "gfx/qsd_types.h"

constexpr int kDeuReadoutColumns = 5;  // units, tens, hundreds, thousands, ten-thousands

// Roll styles.
constexpr int16_t kDeuRollTens = 0;      // the two low digits as one drum in steps of ten
constexpr int16_t kDeuRollTwenties = 1;  // the two low digits as one drum in steps of twenty
constexpr int16_t kDeuRollSeparate = 2;  // a drum per digit, the units rolling continuously

// Column styles.
constexpr int16_t kDeuColumnZeroSymbol = 0;  // digits, the zero symbol in place of a current zero
constexpr int16_t kDeuColumnDigits = 1;      // every digit
constexpr int16_t kDeuColumnBlankZero = 2;   // digits, a current zero left blank
constexpr int16_t kDeuColumnHidden = 3;      // the column is not drawn

// The text completing each label of the two combined low-order drums to a
// two-digit number ("2" and this make "20").
constexpr const char* kDeuReadoutUnitsText = "0";
// The combined tens drum moves one row per this many units of its last digit.
constexpr double kDeuReadoutTensDivisor = 10.0;

struct DEUReadoutColumn {
  int32_t fontSlot;  // slot of the format's text set
  double rowExtra;   // added to the slot's character height: the row pitch
};

struct DEUReadoutDesc {
  int16_t rollStyle;
  int16_t columnStyle[kDeuReadoutColumns];  // units first
  const QSD_SHAPE* zeroSymbol;
  int8_t zeroSymbolPen;
  double width;                                  // the units column ends at x + width / 2
  double height;                                 // of the window, for the caller's clip
  DEUReadoutColumn columns[kDeuReadoutColumns];  // units first
  int8_t digitPen;
  double columnGap;
};

// The same without a pen of its own for the zero symbol: it is drawn in the
// pen last selected.
struct DEUReadoutPlainDesc {
  int16_t rollStyle;
  int16_t columnStyle[kDeuReadoutColumns];
  const QSD_SHAPE* zeroSymbol;
  double width;
  double height;
  DEUReadoutColumn columns[kDeuReadoutColumns];
  int8_t digitPen;
  double columnGap;
};

// The scratch text set a readout is drawn through; the digits are written
// with the format's text set (fonts).
class CDEUREADOUT : public CDEUTEXT {
 public:
  // x: the readout's centre; y: the line the current digits are centred on.
  void DEUdrawReadout(double x, double y, const DEUReadoutDesc& desc, double value, CDEUTEXT& fonts);
  // One digit drum: five rows, digit + 2 at y down to digit - 2.
  void DEUreadoutColumn(double x, double y, int digit, double pitch, int slot, const DEUReadoutDesc& desc,
                        int16_t style, CDEUTEXT& fonts);
  // The combined low-order drums; the units text is written at unitsX.
  void DEUreadoutTens(double x, double y, int digit, double pitch, int slot, int pen, double unitsX,
                      CDEUTEXT& fonts);
  void DEUreadoutTwenties(double x, double y, int digit, double pitch, int slot, int pen, double unitsX,
                          CDEUTEXT& fonts);
  // The readout over a record without a zero-symbol pen (the symbol takes
  // the pen last selected); the thousands column's style in the record is
  // rewritten on every call: a blank zero stays while the value is below
  // 999, anything else becomes all digits.
  void DEUdrawReadoutPlain(double x, double y, DEUReadoutPlainDesc& desc, double value, CDEUTEXT& fonts);
};

// Readout values beyond this magnitude are held at it.
constexpr double kDeuReadoutLimit = 999999999.0;
