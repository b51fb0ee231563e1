// The attitude indicator: the order and clipping of everything drawn in and
// around its rounded window, and the sphere itself (sky and ground, horizon
// line and pitch ladder).
#include <cmath>

#include "deu/draw/turned_shapes.h"
#include "deu/formats/pfd/pfd_approach.h"
#include "deu/formats/pfd/pfd_attitude.h"
#include "deu/formats/pfd/pfd_attitude_layout.h"
#include "deu/formats/pfd/pfd_format.h"
#include "deu/formats/pfd/pfd_layout.h"
#include "lib/data_words.h"
#include "lib/physical_constants.h"

using namespace deudraw;
using namespace pfd;

namespace {

constexpr int kSlot1 = 1;
constexpr int kRightCentreY = 0x9, kLeftCentreY = 0x8;

// Clips what follows to the indicator's rounded window.
void ClipToWindow() {
  const QSD_RECT window{kAttLeft, kAttTop, kAttRight, kAttBottom};
  const QSD_POINT radii{kAttCorner, kAttCorner};
  QSDrgnStart();
  QSDroundRectRgn(&window, &radii);
}

// One angle of the sphere folded through the vertical: a pitch beyond +-90
// is seen from the other side with the roll turned half round.
struct Folded {
  double pitch, roll;
};

Folded Fold(double p, double r) {
  if (p > 90.0 || p < -90.0) {
    p = p > 90.0 ? 180.0 - p : -180.0 - p;
    r = r > 0.0 ? r - 180.0 : r + 180.0;
  }
  if (r > 180.0) r -= 360.0;
  if (r < -180.0) r += 360.0;
  return {p, r};
}

// A point of the sphere (x along the horizon, y down from it) for a folded
// pitch and roll, on the screen.
QSD_POINT OnSphere(const QSD_POINT& centre, double scale, const Folded& f, double x, double y) {
  QSD_POINT p{x, y};
  QSDrotatePoint(&p, f.roll);
  const double r = f.roll * kPi / 180.0;
  return {centre.x + p.x + f.pitch * scale * std::sin(r), centre.y + p.y + f.pitch * scale * std::cos(r)};
}

// The label of a ladder line's angle from the nearest horizon, and whether
// the line is seen upside down.
const char* LadderLabel(int v, bool* upsideDown) {
  const int a = std::abs(v);
  int fromHorizon = a;
  *upsideDown = false;
  if (a >= 100 && a <= 170) {
    fromHorizon = 180 - a;
    *upsideDown = true;
  } else if (a >= 190 && a <= 270) {
    fromHorizon = a - 180;
  } else if (a >= 280 && a <= 350) {
    fromHorizon = 360 - a;
    *upsideDown = true;
  }
  if (fromHorizon < 10 || fromHorizon > 90) return nullptr;
  return kLadderLabels[fromHorizon / 10 - 1];
}

}  // namespace

int PfdAttitude::Draw() {
  const PFDInputs& in = pfd.inputs;
  if (in.pitch.ssm == SSM_NO && in.roll.ssm == SSM_NO) {
    ClipToWindow();
    DrawAttitudeSphere();
    // The sphere's ladder window replaced the clip: the window again.
    ClipToWindow();
    DrawBankScale();
    QSDrgnStop();
    DrawAircraftSymbol();
    DrawPitchLimit();
    DrawFlightDirector();
    DrawFlightPathVector();
    ClipToWindow();
    DrawTcasPitchCues();
    QSDrgnStop();
    DrawComparisonFlags();
    ClipToWindow();
    PfdApproach(pfd).DrawRisingRunway();
    QSDrgnStop();
  } else if (in.pitch.ssm == SSM_FW || in.roll.ssm == SSM_FW) {
    DrawAttitudeFlag();
    DrawBankScale();
    DrawAircraftSymbol();
  } else {
    DrawAircraftSymbol();
    DrawBankScale();
  }
  PfdApproach(pfd).DrawLocalizer();
  PfdApproach(pfd).DrawGlideslope();
  return 1;
}

int PfdAttitude::DrawAttitudeSphere() {
  QSD_POINT horizon[2];
  return DrawSphere({kAttX, kAttY}, pfd.sphere, pfd.inputs.pitch.value, pfd.inputs.roll.value, horizon);
}

int PfdAttitude::DrawSphere(const QSD_POINT& centre, const AttitudeSphereConfig& config, double pitch,
                            double roll, QSD_POINT horizon[2]) {
  horizon[0] = horizon[1] = centre;
  if (!std::isfinite(pitch) || !std::isfinite(roll)) return 1;
  const double k = config.pitchScale;
  // Within one turn either way, then into -180..180: a pitch of 350 is 10
  // below the horizon, not 170 past the vertical.
  double P = std::fmod(pitch, 360.0);
  if (P > 180.0) P -= 360.0;
  if (P < -180.0) P += 360.0;
  const double R = std::fmod(roll, 360.0);

  // The areas stop short of the window's edge so that a sliver of the other
  // colour stays in sight.
  double Ps = P;
  if (std::fabs(P) > kSkyPitchLimit && std::fabs(P) < kSkyPitchLimitEnd)
    Ps = std::copysign(kSkyPitchLimit, P);
  const Folded areas = Fold(Ps, R);
  const double S = 2.0 * config.sphereWidth, H = kSkyDepth * k;
  const QSD_POINT ground[4] = {OnSphere(centre, k, areas, -S, 0), OnSphere(centre, k, areas, S, 0),
                               OnSphere(centre, k, areas, S, H), OnSphere(centre, k, areas, -S, H)};
  const QSD_POINT sky[4] = {OnSphere(centre, k, areas, -S, -H), OnSphere(centre, k, areas, S, -H),
                            OnSphere(centre, k, areas, S, 0), OnSphere(centre, k, areas, -S, 0)};
  QSDpenColor(config.groundPen);
  QSDpolyFill(ground, 4);
  QSDpenColor(config.skyPen);
  QSDpolyFill(sky, 4);

  const Folded level = Fold(P, R);
  const double L = kHorizonHalfLength * config.sphereWidth;
  horizon[0] = OnSphere(centre, k, level, L, 0);
  horizon[1] = OnSphere(centre, k, level, -L, 0);

  // The ladder's window.
  const double half = kLadderRectHalfWidth * config.sphereWidth;
  const QSD_POINT ellipseCentre{centre.x, centre.y + kLadderEllipseOffset};
  const QSD_POINT ellipseRadii{kLadderEllipseRx * config.ladderRange, kLadderEllipseRy * config.ladderRange};
  const QSD_RECT rect{centre.x - half, centre.y - kLadderRectAbove, centre.x + half,
                      centre.y + kLadderRectBelow * config.sphereHeight};
  const QSD_RECT band{centre.x - half, centre.y + kLadderBandTop, centre.x + half,
                      centre.y + kLadderBandBottom};
  QSDrgnStart();
  QSDellipseRgn(&ellipseCentre, &ellipseRadii);
  QSDrectRgn(&rect);
  QSDrectRgnSubtract(&band);

  QSDpenColor(config.horizonPen);
  QSDline(horizon[0].x, horizon[0].y, horizon[1].x, horizon[1].y);

  // Ladder lines every 2.5 degrees over the range either side of the pitch,
  // counted in steps so that the marks stay exact.
  const double range = config.ladderRange / k;
  const int top = static_cast<int>(std::floor((P + range) / kLadderStep)) + 1;
  const int bottom = static_cast<int>(std::floor((P - range - kLadderMargin) / kLadderStep));
  for (int n = top; n > bottom; --n) {
    const double v = n * kLadderStep;
    // The horizon has no ladder line of its own.
    if (n % 72 == 0) continue;
    const double length = n % 4 == 0   ? config.ladderLength
                          : n % 2 == 0 ? config.ladderLength / 2.0
                                       : kLadderShortLength;
    const Folded at = Fold(P - v, R);
    const QSD_POINT left = OnSphere(centre, k, at, -length / 2.0, 0);
    const QSD_POINT right = OnSphere(centre, k, at, length / 2.0, 0);
    QSDpenColor(config.ladderPen);
    QSDline(left.x, left.y, right.x, right.y);
    if (n % 4 != 0) continue;
    bool upsideDown = false;
    const char* label = LadderLabel(static_cast<int>(v), &upsideDown);
    if (!label) continue;
    // A label turned upside down is anchored by its other end, so that it
    // still reads away from the line rather than across it.
    const double angle = at.roll + (upsideDown ? 180.0 : 0.0);
    QSDpenColor(config.labelPen);
    pfd.text.Text(left.x - kLadderLabelGap, left.y, kSlot1, angle, kPenWhite,
                  upsideDown ? kLeftCentreY : kRightCentreY, label);
    pfd.text.Text(right.x + kLadderLabelGap, right.y, kSlot1, angle, kPenWhite,
                  upsideDown ? kRightCentreY : kLeftCentreY, label);
  }
  QSDrgnStop();
  return 1;
}
