// The angle-of-attack dial at the top right of the attitude indicator: an arc
// with ticks every 5 degrees, a needle, the readout, the stall mark and the
// approach band.
#include <cmath>

#include "deu/draw/placed_shapes.h"
#include "deu/formats/pfd/pfd_altitude_layout.h"
#include "deu/formats/pfd/pfd_format.h"
#include "deu/formats/pfd/pfd_layout.h"
#include "lib/data_words.h"

using namespace deudraw;
using namespace pfd;

namespace {

constexpr int kSlot1 = 1, kSlot2 = 2;
constexpr int kFlagsRight = 0x1, kFlagsCentred = 0xa;
constexpr double kX = 186.0, kY = 41.0, kRadius = 18.0, kBandRadius = 19.5;
// Dial degrees per degree of angle of attack, and the ends of the mapping.
constexpr double kDegreesPerDegree = 9.0, kMapLowest = -6.0, kMapHighest = 21.0;

constexpr QSD_POINT kTick[] = {{15, 0}, {18, 0}};
constexpr QSD_POINT kNeedle[] = {{0, -1}, {17, -1}, {17, 1}, {0, 1}};
constexpr QSD_POINT kStallMark[] = {{18, -1}, {23, -1}, {23, 1}, {18, 1}};
constexpr QSD_POINT kFlagBox[] = {{-11, -6}, {11, -6}, {11, 6}, {-11, 6}};

bool Valid(const CDWDOUBLE& w) { return w.ssm == SSM_NO; }

template <size_t N>
void TurnedAt(const QSD_POINT (&shape)[N], double angle, bool fill) {
  QSD_POINT p[N];
  for (size_t i = 0; i < N; ++i) {
    p[i] = shape[i];
    QSDrotatePair(&p[i].x, &p[i].y, angle);
  }
  if (fill)
    FillAt(kX, kY, p);
  else
    OutlineAt(kX, kY, p, false);
}

}  // namespace

double CDEUFMT_PFD::AoaAngle(double v) {
  // Held at the ends; a value that is no number stands at the high end.
  if (!(v <= kMapHighest)) v = kMapHighest;
  if (v < kMapLowest) v = kMapLowest;
  return kDegreesPerDegree * v - kAoaRotation;
}

double CDEUFMT_PFD::AoaRounded(double v) {
  // std::round takes halves away from zero; + 0.0 turns a rounded -0 into 0.
  return std::round(v / kAoaReadoutStep) * kAoaReadoutStep + 0.0;
}

int CDEUFMT_PFD::DrawAoaIndicator() {
  if (!inputs.optionAoa) return 1;
  if (Valid(inputs.aoa) && !std::isnan(inputs.aoa.value))
    DrawAoaDial();
  else if (inputs.aoa.ssm == SSM_FW)
    DrawAoaFlag();
  return 1;
}

int CDEUFMT_PFD::DrawAoaDial() {
  const PFDInputs& in = inputs;
  const double v = in.aoa.value;
  double n = v;
  if (n <= kAoaNeedleLowest) n = kAoaNeedleLowest;
  if (n >= kAoaNeedleHighest) n = kAoaNeedleHighest;
  QSDpenColor(kPenWhite);
  for (int tick = -5; tick <= 20; tick += 5) TurnedAt(kTick, AoaAngle(tick), false);
  TurnedAt(kNeedle, AoaAngle(n), true);
  const QSD_POINT centre{kX, kY}, radii{kRadius, kRadius};
  QSDarc(&centre, &radii, AoaAngle(-5), AoaAngle(20));
  // Readouts beyond any angle the vane can show are not printed.
  if (std::fabs(v) < 1000.0)
    PrintLabel(182, 43, kSlot1, kPenWhite, kFlagsRight, kAoaReadoutFormat, AoaRounded(v));
  if (Valid(in.aoaStall)) {
    QSDpenColor(kPenRed);
    TurnedAt(kStallMark, AoaAngle(in.aoaStall.value), true);
  }
  if (Valid(in.aoaApproach)) {
    QSDsetLineWidth(2.0);
    QSDpenColor(kPenGreen);
    const QSD_POINT band{kBandRadius, kBandRadius};
    QSDarc(&centre, &band, AoaAngle(in.aoaApproach.value - kAoaApproachHalfWidth),
           AoaAngle(in.aoaApproach.value + kAoaApproachHalfWidth));
    QSDsetLineWidth(1.0);
  }
  return 1;
}

int CDEUFMT_PFD::DrawAoaFlag() {
  QSDpenColor(kPenYellow);
  OutlineAt(182, 42, kFlagBox);
  DrawLabel(182, 42, kSlot2, kPenYellow, kFlagsCentred, kAoaFlag);
  return 1;
}
