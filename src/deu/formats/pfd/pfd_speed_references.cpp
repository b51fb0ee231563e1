// Speed limits and reference marks on the speed tape: barber poles of the
// maximum and minimum speeds, manoeuvring brackets, reference ticks, arrows
// and the two labelled speed markers.
#include <algorithm>
#include <cmath>

#include "deu/common/speed_bug_labels.h"
#include "deu/draw/placed_shapes.h"
#include "deu/formats/pfd/pfd_format.h"
#include "deu/formats/pfd/pfd_layout.h"
#include "deu/formats/pfd/pfd_speed_tape.h"
#include "lib/data_words.h"

using namespace deudraw;
using namespace pfd;

namespace {

constexpr int kSlot1 = 1;
constexpr double kPoleSquare = 3.5, kPoleStep = 10.0;
constexpr int kPoleSquares = 23;
// Knots a pole covers on the tape.
constexpr double kPoleReach = (kPoleStep * (kPoleSquares - 1) + kPoleSquare) / kSpeedScale;
// The most poles one limit repeats into the window, with one to spare.
constexpr int kMaxPolesDrawn =
    static_cast<int>((2 * kSpeedRange + kPoleReach) / std::min(kMaxPoleRepeat, kMinPoleRepeat)) + 2;
constexpr QSD_POINT kArrow[] = {{4, 0}, {8, -2}, {15, -2}, {15, 2}, {8, 2}, {4, 0}};
// The reference marks, from the tape's reference point's x at their speed.
constexpr ShapeItem kLongTick[] = {PenItem(kPenGreen), SegmentItem({-2, 0}, {8, 0})};
constexpr ShapeItem kShortTick[] = {PenItem(kPenGreen), SegmentItem({4, 0}, {8, 0})};
constexpr ShapeItem kArrowShape[] = {PenItem(kPenWhite), FillItem(kArrow)};

bool Valid(const CDWDOUBLE& w) { return w.ssm == SSM_NO; }

// A red pole of squares reaching up from (x, y).
void BarberPole(double x, double y) {
  QSDpenColor(kPenRed);
  for (int k = 0; k < kPoleSquares; ++k) {
    const QSD_RECT r{x, y - kPoleStep * k - kPoleSquare, x + kPoleSquare, y - kPoleStep * k};
    QSDrectFill(&r);
  }
}

void LongTick(double y) { DrawAt(kSpeedX, y, kLongTick); }
void ShortTick(double y) { DrawAt(kSpeedX, y, kShortTick); }
void Arrow(double y) { DrawAt(kSpeedX, y, kArrowShape); }

}  // namespace

int PfdSpeedTape::DrawSpeedReferences() {
  const PFDInputs& in = pfd.inputs;
  const double v = DisplayedSpeed(pfd.inputs.airspeed.value);
  const double h = pfd.text.FontHeight(kSlot1);
  auto label = [&](double y, const char* words) {
    pfd.text.Text(kSpeedX + 10, y - h / 2, kSlot1, 0.0, kPenGreen, 0, words);
  };
  ClipRect clip(4, kSpeedY - 110, 64, kSpeedY + 110);

  if (Valid(in.minManeuverSpeed) && Valid(in.minSpeed) && in.minManeuverSpeed.value > in.minSpeed.value) {
    const double y0 = SpeedToY(in.minManeuverSpeed.value), y1 = SpeedToY(in.minSpeed.value);
    const QSD_POINT bracket[] = {
        {kSpeedX + kLimitX1, y0}, {kSpeedX + kLimitX2, y0}, {kSpeedX + kLimitX2, y1}};
    QSDpenColor(kPenYellow);
    QSDpoly(bracket, 3, 0);
  }
  if (Valid(in.maxManeuverSpeed) && Valid(in.maxSpeed) && in.maxManeuverSpeed.value < in.maxSpeed.value) {
    const double y0 = SpeedToY(in.maxManeuverSpeed.value), y1 = SpeedToY(in.maxSpeed.value);
    const QSD_POINT bracket[] = {
        {kSpeedX + kLimitX1, y0}, {kSpeedX + kLimitX2, y0}, {kSpeedX + kLimitX2, y1}};
    QSDpenColor(kPenYellow);
    QSDpoly(bracket, 3, 0);
  }
  if (Valid(in.maxSpeed)) {
    // Repeated up the tape so the pole still fills the window far above the limit.
    double s = in.maxSpeed.value;
    BarberPole(kSpeedX + kLimitX1, SpeedToY(s));
    // Poles that end below the window are passed over, so a limit any
    // distance below costs a pole or two.
    const double hidden = std::floor((v - kSpeedRange - kPoleReach - s) / kMaxPoleRepeat);
    if (hidden > 0) s += hidden * kMaxPoleRepeat;
    // No more poles than the window holds: at speeds where adding a repeat
    // no longer changes the value the count still ends.
    for (int k = 0; k < kMaxPolesDrawn && v - s > 60.0; ++k) {
      s += kMaxPoleRepeat;
      BarberPole(kSpeedX + kLimitX1, SpeedToY(s));
    }
  } else if (in.maxSpeed.ssm == SSM_FW) {
    DrawSpeedLimitFlag();
  }
  if (Valid(in.minSpeed)) {
    double s = in.minSpeed.value;
    BarberPole(kSpeedX + kLimitX1, SpeedToY(s) + kMinPoleDrop);
    const double hidden = std::floor((s - kPoleReach - v - kSpeedRange) / kMinPoleRepeat);
    if (hidden > 0) s -= hidden * kMinPoleRepeat;
    for (int k = 0; k < kMaxPolesDrawn && v - s < kMinPoleThreshold; ++k) {
      s -= kMinPoleRepeat;
      BarberPole(kSpeedX + kLimitX1, SpeedToY(s) + kMinPoleDrop);
    }
  }
  if (Valid(in.speedRefA)) {
    const double a = in.speedRefA.value;
    LongTick(SpeedToY(a));
    label(SpeedToY(a), kSpeedRefALabel);
    if (a - v > kSpeedRange) {
      pfd.text.Text(kSpeedX + kLimitX2, 42, kSlot1, 0.0, kPenGreen, 0, kSpeedRefALabel);
      pfd.text.Printf(kSpeedX + kLimitX2, 52, kSlot1, 0.0, kPenGreen, 0, kSpeedRefAValueFormat, a);
    }
  } else if (in.speedRefA.ssm == SSM_FW) {
    DrawVSpeedFlag();
  }
  if (Valid(in.speedRefC)) Arrow(SpeedToY(in.speedRefC.value + kSpeedRefArrowAbove));
  if (Valid(in.speedRefB)) {
    const double y = SpeedToY(in.speedRefB.value);
    ShortTick(y);
    const bool close =
        Valid(in.speedRefA) && std::fabs(in.speedRefB.value - in.speedRefA.value) < kSpeedRefBClose;
    const double x = kSpeedX + 8 + kLimitX2 - (close ? 0.0 : 5.0);
    pfd.text.Text(x, y - h / 2, kSlot1, 0.0, kPenGreen, 0, close ? kSpeedRefBCloseLabel : kSpeedRefBLabel);
  } else if (in.speedRefB.ssm == SSM_FW) {
    DrawVSpeedFlag();
  }
  if (Valid(in.speedRefD)) {
    const double y = SpeedToY(in.speedRefD.value);
    LongTick(y);
    label(y, kSpeedRefDLabel);
    Arrow(SpeedToY(in.speedRefD.value + kSpeedRefArrowAbove));
  }
  if (Valid(in.speedRefE)) {
    const double y = SpeedToY(in.speedRefE.value);
    ShortTick(y);
    label(y, kDeuLowAltitudeSpeedLabel);
  }
  auto bug = [&](int code, double speed) {
    const char* words = DEUflapBugLabel(code);
    if (!words) return;
    const double y = SpeedToY(speed);
    ShortTick(y);
    label(y, words);
  };
  bug(in.speedBug1Label, in.speedBug1);
  bug(in.speedBug2Label, in.speedBug2);
  if (Valid(in.speedRefF) && in.speedRefF.value >= kSpeedRefFMinimum) Arrow(SpeedToY(in.speedRefF.value));
  if (in.optionFixedSpeedMark) Arrow(SpeedToY(kFixedMarkSpeed));
  return 1;
}
