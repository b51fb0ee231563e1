// The speed tape: scale, pointer with its rolling readout, trend arrow,
// selected speed, the readout below the tape, speed band, disagreement alert
// and the failure flags.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "deu/draw/placed_shapes.h"
#include "deu/formats/pfd/pfd_format.h"
#include "deu/formats/pfd/pfd_layout.h"
#include "deu/formats/pfd/pfd_speed_tape.h"
#include "lib/data_words.h"

using namespace deudraw;
using namespace pfd;

namespace {

// Draws the tape in layers around one fixed point, (kSpeedX, kSpeedY), which stands for the
// displayed speed; the scale moves past it. Draw first checks the airspeed: if it is not valid,
// only flags appear, since no mark could be placed. Otherwise the scale's background goes down
// first, then the reference marks and trend, then the pointer over them, and the readouts and
// selected speed last. Marks get their height from SpeedToY or the same formula, so they agree
// within a frame.
constexpr int kSlot0 = 0, kSlot1 = 1, kSlot2 = 2, kSlot3 = 3;
constexpr int kFlagsVertical = 0x800, kFlagsRight = 0x1;

constexpr QSD_POINT kTapeBackground[] = {{-31, -110}, {7, -110}, {7, 110}, {-31, 110}};
constexpr QSD_POINT kPointerBox[] = {{-34, -14}, {-6, -14}, {-6, 14}, {-34, 14}};
constexpr QSD_POINT kPointerTip[] = {{-6, -5}, {0, 0}, {-6, 5}};
constexpr QSD_POINT kPointerOutline[] = {{-34, -14}, {-6, -14}, {-6, -5}, {0, 0},
                                         {-6, 5},    {-6, 14},  {-34, 14}};
// The pointer: a black box and tip under their white outline.
constexpr ShapeItem kPointer[] = {PenItem(kPenBackground), FillItem(kPointerBox), FillItem(kPointerTip),
                                  PenItem(kPenWhite), OutlineItem(kPointerOutline)};
// A tick of the scale, from the reference point's x.
constexpr ShapeItem kTick[] = {PenItem(kPenWhite), SegmentItem({0, 0}, {8, 0})};
// The tip lies 5 units from the base, and DrawSpeedTrend shortens its line by the same 5; change
// both together.
constexpr QSD_POINT kArrowDown[] = {{-3, 0}, {3, 0}, {0, 5}};
constexpr QSD_POINT kArrowUp[] = {{-3, 0}, {0, -5}, {3, 0}};
constexpr QSD_POINT kSelectedMarker[] = {{0, 0}, {8, -4}, {19, -4}, {19, 4}, {8, 4}};
constexpr QSD_POINT kChangeBox[] = {{-19, -7}, {19, -7}, {19, 7}, {-19, 7}};
constexpr QSD_POINT kSpeedFlagBox[] = {{-6, -20}, {6, -20}, {6, 20}, {-6, 20}};

// The window of the tape and its marks.
constexpr double kTapeTop = kSpeedY - 110.0, kTapeBottom = kSpeedY + 110.0;
// Bound in knots under which a speed may be converted to int for the scale's marks and the
// selected-speed number.
constexpr double kSpeedMarksLimit = 100000.0;

const DEUReadoutDesc kSpeedReadout = {
    kDeuRollSeparate,
    {kDeuColumnDigits, kDeuColumnDigits, kDeuColumnBlankZero, kDeuColumnHidden, kDeuColumnHidden},
    nullptr,
    0,
    28.0,
    34.0,
    {{kSlot3, 2.0}, {kSlot3, 9.0}, {kSlot3, 9.0}, {kSlot3, 5.0}, {kSlot3, 2.0}},
    static_cast<int8_t>(kPenWhite),
    2.8};

bool Valid(const CDWDOUBLE& w) { return w.ssm == SSM_NO; }

// A formatted value without its first character (the Mach numbers' leading zero).
void PrintWithoutFirst(CDEUTEXT& text, double x, double y, int slot, int pen, const char* format,
                       double value) {
  char buffer[8];
  // Longer output is cut to seven characters and a zero byte. The first character is dropped by
  // position, so 0.785 printed as "0.785" appears as ".785"; the empty check keeps buffer + 1
  // inside the text.
  std::snprintf(buffer, sizeof buffer, format, value);
  if (buffer[0] != '\0') text.Text(x, y, slot, 0.0, pen, 0, buffer + 1);
}

}  // namespace

double PfdSpeedTape::DisplayedSpeed(double airspeed) { return std::max(airspeed, kSpeedFloor); }

double PfdSpeedTape::SpeedToY(double speed) const {
  // Screen y grows downward, so a speed 10 knots above the displayed one lies 10 * kSpeedScale
  // above kSpeedY. The floored airspeed is used here too, which keeps the marks still while the
  // airspeed is under the floor.
  return kSpeedY + (DisplayedSpeed(pfd.inputs.airspeed.value) - speed) * kSpeedScale;
}

int PfdSpeedTape::Draw() {
  const PFDInputs& in = pfd.inputs;
  if (!Valid(in.airspeed)) {
    DrawSpeedFlag();
    DrawVSpeedFlag();
    DrawSpeedLimitFlag();
    DrawSelectedSpeedFlag();
    return 1;
  }
  DrawSpeedScale(in.airspeed.value);
  DrawSpeedReferences();
  DrawSpeedTrend();
  // Drawn after the scale, references and trend so that its black box covers whatever runs beneath
  // it.
  DrawSpeedPointer(in.airspeed.value);
  if (Valid(in.mach))
    DrawMach();
  else if (in.optionSpeedReadout && (in.groundSpeed.ssm == SSM_NO || in.groundSpeed.ssm == SSM_NCD))
    DrawGroundSpeed();
  if (pfd.speedReadoutChanged && in.optionSpeedReadout) {
    QSDpenColor(kPenWhite);
    OutlineAt(23, 264, kChangeBox);
  }
  if (in.optionSpeedBand) DrawSpeedBand();
  if (Valid(in.selectedSpeed) || in.selectedMachStatus == SSM_NO)
    DrawSelectedSpeed();
  else
    DrawSelectedSpeedFlag();
  DrawSpeedDisagree();
  return 1;
}

int PfdSpeedTape::DrawSpeedScale(double airspeed) {
  // With the airspeed as first argument, std::max hands a NaN through unchanged, and the negated
  // comparison below then catches it before the conversion to int.
  const double v = std::max(airspeed, kSpeedFloor);
  QSDpenColor(kPenGrey);
  FillAt(kSpeedX, kSpeedY, kTapeBackground);
  // A speed no aircraft flies (or no number at all) has no marks to count.
  if (!(v < kSpeedMarksLimit)) return 1;
  ClipRect clip(4, kTapeTop, 58, kTapeBottom);
  const auto n = static_cast<int>(std::trunc(v - kSpeedRange));
  // Starts on a multiple of ten below the window: if v - kSpeedRange is 87.6, n is 87 and the
  // first s is 87 - 7 - 10 = 70. The extra ten lets a mark that is only partly in view slide in
  // under the clip.
  for (int s = n - n % 10 - 10; s < v + kSpeedMarkReach; s += 10) {
    // The lowest mark is therefore 50, and the lowest number, on multiples of 20, is 60.
    if (s <= 40) continue;
    const double y = SpeedToY(s);
    DrawAt(kSpeedX, y, kTick);
    if (s % 20 == 0)
      pfd.text.Printf(kSpeedX - kSpeedLabelOffset, y - 3, kSlot2, 0.0, kPenWhite, 0, kScaleLabelFormat, s);
  }
  return 1;
}

int PfdSpeedTape::DrawSpeedPointer(double airspeed) {
  DrawAt(kSpeedX, kSpeedY, kPointer);
  // The readout must follow the pointer, whose filled box would otherwise hide the digits.
  return DrawSpeedReadout(airspeed);
}

int PfdSpeedTape::DrawSpeedReadout(double airspeed) {
  const double value = std::clamp(airspeed, kSpeedFloor, kSpeedReadoutTop);
  // The 26 by 26 clip is slightly smaller than the 28 by 28 pointer box, so rolling digits are cut
  // off at its edge.
  ClipRect clip(2, 133, 28, 159);
  pfd.readout.DEUdrawReadout(13, kSpeedY, kSpeedReadout, value, pfd.text);
  return 1;
}

int PfdSpeedTape::DrawSpeedTrend() {
  const PFDInputs& in = pfd.inputs;
  if (!Valid(in.airspeed) || !Valid(in.speedTrend)) return 1;
  const double trend = in.speedTrend.value;
  double length = -trend * kSpeedScale;
  // Takes 5 units off the line for the arrowhead, so the tip, not the line's end, marks the trend.
  // For -20 knots the line ends at 20 * kSpeedScale - 5 below the reference and the tip at 20 *
  // kSpeedScale.
  length = trend < 0 ? length - 5 : length + 5;
  QSDpenColor(kPenGreen);
  Line(kSpeedX, kSpeedY, kSpeedX, kSpeedY + length);
  if (trend < 0)
    OutlineAt(kSpeedX, kSpeedY + length, kArrowDown);
  else
    OutlineAt(kSpeedX, kSpeedY + length, kArrowUp);
  return 1;
}

int PfdSpeedTape::DrawSelectedSpeed() {
  const PFDInputs& in = pfd.inputs;
  // Marks "nothing selected"; an input of exactly -1 is treated the same way and draws neither
  // number nor marker.
  constexpr double kNoValue = -1.0;
  double selected = kNoValue;
  if (Valid(in.selectedSpeed)) {
    selected = in.selectedSpeed.value;
    // Whole knots; a value beyond any speed is not printed.
    if (selected != kNoValue && std::fabs(selected) < kSpeedMarksLimit)
      pfd.text.Printf(-8, 15, kSlot3, 0.0, kPenMagenta, 0, kSelectedSpeedFormat, static_cast<int>(selected));
  } else if (in.selectedMachStatus == SSM_NO) {
    // The Mach number is what gets printed, but the marker needs a place on a scale in knots, so
    // its equivalent airspeed is used for that.
    selected = in.selectedMachAsCas;
    if (selected != kNoValue)
      PrintWithoutFirst(pfd.text, 11, 15, kSlot3, kPenMagenta, kMachFormat, in.selectedMach);
  }
  if (selected == kNoValue) return 1;
  // The marker stands on the scale as drawn: the same displayed speed as the
  // ticks, so it never parts from the mark of its own speed.
  const double v = DisplayedSpeed(pfd.inputs.airspeed.value);
  ClipRect clip(4, kTapeTop, 58, kTapeBottom);
  double y = SpeedToY(selected);
  // Out of range, the marker parks on the nearer edge, the top when the selection is faster. It
  // reaches 4 units either side of its point, so the clip leaves its inner half visible.
  if (std::fabs(v - selected) > kSpeedRange) y = v <= selected ? kTapeTop : kTapeBottom;
  QSDpenColor(kPenMagenta);
  OutlineAt(kSpeedX, y, kSelectedMarker);
  return 1;
}

int PfdSpeedTape::DrawSelectedSpeedFlag() {
  pfd.text.Text(10, 21, kSlot1, 0.0, kPenYellow, 0, kSelectedSpeedFlag);
  return 1;
}

int PfdSpeedTape::DrawSpeedFlag() {
  pfd.DrawFlagBox(27, 148, kSpeedFlagBox, 25, 132, kFlagsVertical, kSpeedFlag);
  return 1;
}

int PfdSpeedTape::DrawVSpeedFlag() {
  // Unlike the other flags, this one has its own enabling input, so callers may call it without
  // checking.
  if (!pfd.inputs.vSpeedFlag) return 1;
  pfd.text.Text(45, 84, kSlot2, 0.0, kPenYellow, 0, kVSpeedFlag1);
  pfd.text.Text(48, 104, kSlot2, 0.0, kPenYellow, kFlagsVertical, kVSpeedFlag2);
  return 1;
}

int PfdSpeedTape::DrawSpeedLimitFlag() {
  pfd.text.Text(44, 62, kSlot0, 0.0, kPenYellow, 0, kSpeedFlag);
  pfd.text.Text(44, 71, kSlot0, 0.0, kPenYellow, 0, kSpeedLimitFlag);
  return 1;
}

int PfdSpeedTape::DrawGroundSpeed() {
  const PFDInputs& in = pfd.inputs;
  QSDpenColor(kPenWhite);
  pfd.text.Text(8, 262, kSlot1, 0.0, kPenWhite, 0, kGroundSpeedLabel);
  if (in.groundSpeed.ssm == SSM_NCD)
    pfd.text.Text(39, 260, kSlot2, 0.0, kPenWhite, kFlagsRight, kGroundSpeedNoData);
  else
    pfd.text.Printf(39, 260, kSlot2, 0.0, kPenWhite, kFlagsRight, kGroundSpeedFormat, in.groundSpeed.value);
  return 1;
}

int PfdSpeedTape::DrawMach() {
  PrintWithoutFirst(pfd.text, 9, 260, kSlot2, kPenWhite, kMachFormat, pfd.inputs.mach.value);
  return 1;
}

int PfdSpeedTape::DrawSpeedDisagree() {
  if (!pfd.inputs.airspeedDisagree) return 1;
  pfd.text.Text(5, 230, kSlot0, 0.0, kPenYellow, 0, kDisagree1);
  pfd.text.Text(5, 240, kSlot0, 0.0, kPenYellow, 0, kDisagree2);
  return 1;
}

int PfdSpeedTape::DrawSpeedBand() {
  const PFDInputs& in = pfd.inputs;
  if (!Valid(in.speedBandA) || !Valid(in.speedBandB)) return 1;
  // On the scale as drawn, like the selected-speed marker.
  const double v = DisplayedSpeed(pfd.inputs.airspeed.value);
  // Same formula as SpeedToY, kept relative to kSpeedY: a positive offset is a speed below the
  // displayed one. The two ends may come in either order, and the clip trims a band that runs past
  // the tape.
  const double dA = (v - in.speedBandA.value) * kSpeedScale, dB = (v - in.speedBandB.value) * kSpeedScale;
  ClipRect clip(42, kTapeTop, 48, kTapeBottom);
  QSDpenColor(kPenGreen);
  constexpr double x = 43, y = kSpeedY;
  Line(x, y + dB, x + 4, y + dB);
  Line(x, y + dA, x + 4, y + dA);
  Line(x + 4, y + dB, x + 4, y + dA);
  return 1;
}
