// The angle-of-attack dial at the top right of the attitude indicator: an arc
// with ticks every 5 degrees, a needle, the readout, the stall mark and the
// approach band.
#include "deu/formats/pfd/pfd_aoa_dial.h"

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

double PfdAoaDial::Angle(double v) {
  // Held at the ends; a value that is no number stands at the high end.
  if (!(v <= kMapHighest)) v = kMapHighest;
  if (v < kMapLowest) v = kMapLowest;
  return kDegreesPerDegree * v - kAoaRotation;
}

double PfdAoaDial::Rounded(double v) {
  // std::round takes halves away from zero; + 0.0 turns a rounded -0 into 0.
  return std::round(v / kAoaReadoutStep) * kAoaReadoutStep + 0.0;
}

int PfdAoaDial::Draw() {
  if (!pfd.inputs.optionAoa) return 1;
  if (Valid(pfd.inputs.aoa) && !std::isnan(pfd.inputs.aoa.value))
    DrawDial();
  else if (pfd.inputs.aoa.ssm == SSM_FW)
    DrawFlag();
  return 1;
}

int PfdAoaDial::DrawDial() {
  const PFDInputs& in = pfd.inputs;
  const double v = in.aoa.value;
  double n = v;
  if (n <= kAoaNeedleLowest) n = kAoaNeedleLowest;
  if (n >= kAoaNeedleHighest) n = kAoaNeedleHighest;
  QSDpenColor(kPenWhite);
  for (int tick = -5; tick <= 20; tick += 5) TurnedAt(kTick, Angle(tick), false);
  TurnedAt(kNeedle, Angle(n), true);
  const QSD_POINT centre{kX, kY}, radii{kRadius, kRadius};
  QSDarc(&centre, &radii, Angle(-5), Angle(20));
  // Readouts beyond any angle the vane can show are not printed.
  if (std::fabs(v) < 1000.0)
    pfd.PrintLabel(182, 43, kSlot1, kPenWhite, kFlagsRight, kAoaReadoutFormat, Rounded(v));
  if (Valid(in.aoaStall)) {
    QSDpenColor(kPenRed);
    TurnedAt(kStallMark, Angle(in.aoaStall.value), true);
  }
  if (Valid(in.aoaApproach)) {
    QSDsetLineWidth(2.0);
    QSDpenColor(kPenGreen);
    const QSD_POINT band{kBandRadius, kBandRadius};
    QSDarc(&centre, &band, Angle(in.aoaApproach.value - kAoaApproachHalfWidth),
           Angle(in.aoaApproach.value + kAoaApproachHalfWidth));
    QSDsetLineWidth(1.0);
  }
  return 1;
}

int PfdAoaDial::DrawFlag() {
  QSDpenColor(kPenYellow);
  OutlineAt(182, 42, kFlagBox);
  pfd.DrawLabel(182, 42, kSlot2, kPenYellow, kFlagsCentred, kAoaFlag);
  return 1;
}
