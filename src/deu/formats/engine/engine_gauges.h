#pragma once
// The engine formats' round-dial drawing: a radial tick, the percent and
// temperature scales, the value sector with its pointer, the reference
// marker, the command arc and the readout box, plus the numbers behind them
// as plain functions. Dial angles are degrees clockwise from 3 o'clock (a
// rising value turns clockwise on the screen); the graphics layer's angle of
// dial angle a is 360 - a.
#include <cstdint>

#include "gfx/qsd_types.h"

class CDEUTEXT;

// The pens both engine formats define, and the ones they keep.
constexpr int kEnginePenBlack = 0, kEnginePenGreen = 2, kEnginePenRed = 4, kEnginePenGrey = 8,
              kEnginePenCyan = 11, kEnginePenAmber = 12, kEnginePenMagenta = 13, kEnginePenWhite = 15;

// The value scalings of a dial: 2 degrees a percent, or 0.2 degree a degree.
constexpr int kEnginePercentScaling = 1, kEngineTempScaling = 2;

// A readout never shows more than this times its limit: 1 and the
// single-precision 0.05.
constexpr double kEngineReadoutFactor = 1.0 + static_cast<double>(0.05f);

// The percent scale's labels: value drawn and offset from the dial centre.
struct EngineScaleLabel {
  int value;
  double dx, dy;
};
constexpr int kEngineScaleLabels = 6;
extern const EngineScaleLabel kEnginePercentLabels[kEngineScaleLabels];

// A value that is no finite number is treated as missing.
bool EngineFinite(double v);
// v as an int, limited to lo..hi; a value that is no number gives fallback.
int EngineToInt(double v, int lo, int hi, int fallback = 0);

// Ticks of a percent scale ending at maxValue: one every 10 from 0, at most
// a full turn of them; 0 for a scale that is not drawn.
int EnginePercentTicks(double maxValue);
// Labels on those ticks: every second tick, at most the six of the table.
int EnginePercentLabelCount(double maxValue);

// The filled pieces of a value sector reaching dial angle theta, as
// graphics-angle (start, end) pairs: one up to 180 degrees, else two, so no
// piece spans more than half a turn. Returns the number of pieces.
int EngineSectorPieces(double theta, double pieces[2][2]);

// The readout of a percent dial: the value, or factor x limit above that.
double EngineReadoutValue(double value, double limit);
// The temperature a dial's sector shows: 0 to 1.05 x the red limit, whole.
int EngineTempShown(int value, int redline);
// The temperature readout's number: above 999 only the last three digits
// (*truncated set).
int EngineTempReadout(int value, bool* truncated);

// Sees every text the engine formats draw, as drawn (tests hand one in).
class EngineTextSink {
 public:
  virtual ~EngineTextSink() = default;
  virtual void Drawn(double x, double y, int slot, int pen, int flags, const char* s) = 0;
};

// The drawing primitives, all in the current view's design units.
class EngineGauges {
 public:
  explicit EngineGauges(CDEUTEXT& textSet) : text(textSet) {}

  // Every text of the engine formats goes out through these two.
  void Text(double x, double y, int slot, double angle, int pen, int flags, const char* s) const;
  void Printf(double x, double y, int slot, double angle, int pen, int flags, const char* format, ...) const
      __attribute__((format(printf, 8, 9)));

  // A radial line from the rim, length outward (negative inward) at theta.
  void DialTick(const QSD_POINT& centre, const QSD_POINT& radius, int length, double theta) const;
  void PercentScale(const QSD_POINT& centre, const QSD_POINT& radius, double maxValue) const;
  void TempScale(const QSD_POINT& centre, const QSD_POINT& radius, double redline, int redlineStatus,
                 double caution, int cautionStatus) const;
  // The sector is clipped to the dial, the pointer not; widthFromCaller
  // leaves the pointer's line width to the caller.
  void ValueSector(const QSD_POINT& centre, const QSD_POINT& radius, double value, int sectorPen,
                   int pointerPen, int scaling, bool widthFromCaller = false) const;
  void ReferenceMarker(const QSD_POINT& centre, int targetMode, double target, int targetStatus,
                       double rimRadius, int labelPen, bool labelShown) const;
  void CommandArc(const QSD_POINT& centre, const QSD_POINT& radius, double actual, double command) const;
  // An outlined box of half width w and half height h, centred at (x, y).
  void Box(double x, double y, double w, double h, int pen, bool filled = false) const;

  EngineTextSink* sink = nullptr;

 private:
  CDEUTEXT& text;
};

// The palette both engine formats define at every drawing, in colour or grey.
void EngineDefinePens(bool grey);
