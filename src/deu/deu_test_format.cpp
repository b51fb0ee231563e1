/*
 * Draws a simple attitude picture into whichever view the channel names. Prepare copies the test
 * inputs when the records carry them and otherwise keeps the last ones, and Draw turns them into a
 * horizon, an airspeed readout and the view's name. Initialise clears the draw counts, which grow
 * with each view successfully set.
 */
#include "deu/deu_test_format.h"

#include <cmath>
#include <cstdio>

#include "gfx/qsd.h"
#include "lib/physical_constants.h"

namespace {

constexpr int kSkyPen = 1, kGroundPen = 2, kLinePen = 3;
constexpr double kSpeedTextSize = 0.12, kNameTextSize = 0.08;

// A point of the horizon picture: design units from the centre, turned
// against the roll (a bank to the right lowers the horizon's left end).
QSD_POINT Turned(double x, double y, double roll) {
  // Screen y grows downwards. With a roll of 30, the point at x = -100, y = 0 lands at y = 150 +
  // 50 = 200, so the left end drops.
  const double a = -roll * kPi / 180.0;
  const double c = DeuTestFormat::kDesignSize / 2.0;
  return {c + x * std::cos(a) - y * std::sin(a), c + x * std::sin(a) + y * std::cos(a)};
}

}  // namespace

void DeuTestFormat::Prepare(const DeuPreparedRecords& records) {
  if (records.test) inputs = *records.test;
}

int DeuTestFormat::Initialise(double) {
  time = 0.0;
  drawsByView.clear();
  return 1;
}

int DeuTestFormat::Update(double dt) {
  time += dt;
  return 1;
}

int DeuTestFormat::Terminate() { return 1; }

int DeuTestFormat::Draw() {
  // A channel with nothing to draw into still returns 1 and is not counted.
  if (!channel.enabled || channel.name[0] == '\0' || channel.width <= 0 || channel.height <= 0) return 1;
  if (!QSDsetView(channel.name, -1000.0, -1000.0)) return 1;
  ++drawsByView[channel.name];
  QSDsetWindowScale(channel.width / kDesignSize, channel.height / kDesignSize);
  const bool grey = trailer != 0;
  QSDcreatePen(kSkyPen, grey ? 90 : 0, grey ? 90 : 110, grey ? 90 : 220);
  QSDcreatePen(kGroundPen, grey ? 60 : 130, grey ? 60 : 80, grey ? 60 : 20);
  QSDcreatePen(kLinePen, 255, 255, 255);
  QSDpenColor(kSkyPen);
  QSDclearView();

  // The ground: everything below the horizon, which moves down as the nose rises.
  const double h = inputs.pitch * kPitchScale, far = 2.0 * kDesignSize;
  // The reach of 600 units is well beyond the picture's half diagonal of about 212, so the ends
  // stay out of sight at any roll. A pitch of 5 puts the horizon 20 units below the centre.
  const QSD_POINT ground[4] = {Turned(-far, h, inputs.roll), Turned(far, h, inputs.roll),
                               Turned(far, h + far, inputs.roll), Turned(-far, h + far, inputs.roll)};
  QSDpenColor(kGroundPen);
  QSDpolyFill(ground, 4);
  QSDpenColor(kLinePen);
  QSDsetLineWidth(2.0);
  const QSD_POINT horizon[2] = {Turned(-far, h, inputs.roll), Turned(far, h, inputs.roll)};
  QSDpoly(horizon, 2, 0);
  // The fixed aircraft symbol and the frame.
  const QSD_POINT wings[3] = {{110, 150}, {150, 150}, {190, 150}};
  QSDpoly(wings, 3, 0);
  const QSD_POINT frame[4] = {{2, 2}, {298, 2}, {298, 298}, {2, 298}};
  QSDpoly(frame, 4, 1);
  QSDsetLineWidth(1.0);

  char text[32];
  std::snprintf(text, sizeof text, "%03.0f", inputs.airspeed);
  QSDsetTextScale(1.0, 1.0);
  QSDtext(12.0, 12.0, kSpeedTextSize, 0.0, text);
  QSDtext(12.0, 276.0, kNameTextSize, 0.0, channel.name);
  QSDsetOrigin(0.0, 0.0);
  QSDdrawView();
  return 1;
}
