// The compass scale: the full rose of the centred modes and the arc of the
// expanded ones, turned so that the reference in use reads at the top.
#include <cmath>

#include "deu/draw/text_engine.h"
#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_format.h"
#include "gfx/qsd.h"

namespace {

enum class Scale { kArc, kRose, kMapRose };

constexpr double kTenTick = 21.5;        // arc and approach/VOR rose, every 10 degrees
constexpr double kMapTenTick = 15.0;     // map rose, tens that are not thirties
constexpr double kMapThirtyTick = 8.0;   // map rose, thirties (with their label)
constexpr double kFortyFiveMark = 30.0;  // outward marks of the approach/VOR rose
constexpr double kLabelDrop = 2.0;       // labels stand this much below their point
constexpr double kArcStart = 35.0, kArcEnd = 145.0;

}  // namespace

void CDEUFMT_ND::DrawTickShape(double length, double angle) {
  const double r = compassRadius;
  const double shape[] = {2, 0, QSD_PEN, 0, kNdPenWhite, 0, QSD_POLYLINE, 0, 2, 0, 0, -r, 0, -r + length};
  QSDdrawShape(shape, centre.x, centre.y, angle, 1.0);
}

void CDEUFMT_ND::DrawCompassScale(int firstOffset, int lastOffset, int kind) {
  const CDWDOUBLE& ref = CompassReference();
  const DW_SSM s = ref.ssm;
  if (s == SSM_FW) return;
  double h = ref.value;
  if (!(h > 0.0)) h = 0.0;
  if (h >= 360.0) h = 360.0;
  const double f = std::fmod(h, 5.0);
  const int b = static_cast<int>(h - f);
  const Scale scale = static_cast<Scale>(kind);
  const double labelDepth = scale == Scale::kArc    ? 32.0
                            : scale == Scale::kRose ? kNdRoseLabelDepth
                                                    : kNdMapRoseLabelDepth;
  const int slot = scale == Scale::kMapRose ? 1 : 2;
  const auto label = [&](int n, double a) {
    QSD_POINT p{0.0, -compassRadius + labelDepth};
    QSDrotatePair(&p.x, &p.y, a);
    PrintLabel(centre.x + p.x, centre.y + p.y + kLabelDrop, slot, a, kNdPenWhite, kDeuTextCentred,
               kNdCompassLabelFormat, n / 10);
  };
  for (int i = firstOffset; i <= lastOffset; i += 5) {
    int n = b + i;
    if (n >= 360)
      n -= 360;
    else if (n < 0)
      n += 360;
    const double a = f - i;
    if (scale == Scale::kMapRose) {
      if (n % 10 != 0) continue;
      if (n % 30 != 0) {
        DrawTickShape(kMapTenTick, a);
      } else if (s == SSM_NO) {
        label(n, a);
        DrawTickShape(kMapThirtyTick, a);
      }
      continue;
    }
    if (n % 10 != 0) {
      DrawTickShape(kNdShortTick, a);
    } else {
      DrawTickShape(kTenTick, a);
      if (n % 30 == 0 && s == SSM_NO) label(n, a);
    }
    if (scale == Scale::kRose && i % 45 == 0 && i != 0) {
      const double r = compassRadius;
      const double mark[] = {2, 0, QSD_PEN, 0, kNdPenWhite, 0, QSD_POLYLINE,
                             0, 2, 0,       0, -r,          0, -r - kFortyFiveMark};
      QSDdrawShape(mark, centre.x, centre.y, i, 1.0);
    }
  }
}

const CDWDOUBLE& CDEUFMT_ND::CompassReference() const {
  return inputs.headingUp ? inputs.headingReference : inputs.trackReference;
}

void CDEUFMT_ND::DrawCompassArc() {
  // A failed reference takes the whole scale away, the arc with it.
  if (CompassReference().IsFW()) return;
  QSDpenColor(kNdPenWhite);
  const QSD_POINT radii{kNdRadiusExpanded, kNdRadiusExpanded};
  QSDarc(&kNdCentreExpanded, &radii, kArcStart, kArcEnd);
  DrawCompassScale(-60, 55, static_cast<int>(Scale::kArc));
}

void CDEUFMT_ND::DrawCompassRose() { DrawCompassScale(0, 355, static_cast<int>(Scale::kRose)); }

void CDEUFMT_ND::DrawMapCompassRose() { DrawCompassScale(0, 355, static_cast<int>(Scale::kMapRose)); }
