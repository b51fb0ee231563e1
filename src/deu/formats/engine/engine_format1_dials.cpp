// Engine format 1's percent and temperature dials.
#include <algorithm>

#include "deu/formats/engine/engine_format1.h"
#include "deu/formats/engine/engine_texts.h"
#include "gfx/qsd.h"

namespace {

// Draws two round gauges per engine, the percent dial above the temperature dial, with engine 1
// centred at x 37 and engine 2 at x 126. Both methods copy an engine's group out of inputs, set
// the current pen and pass the geometry to gauges. A missing value takes away the sector and the
// digits, while the readout box stays. The temperature boxes also depend on boxLit, which is read
// here and not changed.
constexpr QSD_POINT kRadius{30.0, 30.0};
constexpr QSD_POINT kPercentCentre[2] = {{37.0, 49.0}, {126.0, 49.0}};
constexpr QSD_POINT kTempCentre[2] = {{37.0, 109.0}, {126.0, 109.0}};
constexpr double kReadoutBoxDx = 21.0;  // the box's centre: its right edge just past the digits at 45
constexpr double kTempDigitsDx = 28.0;
constexpr double kTempTextDy = 18.0;

// A value limited to 0 .. limit, the upper bound first.
double Limited(double v, double limit) {
  // With this order a negative limit ends at 0: 50 against -10 becomes -10, then 0. NaN fails both
  // tests and comes back unchanged.
  if (v > limit) v = limit;
  if (v < 0.0) v = 0.0;
  return v;
}

}  // namespace

void CDEUFMT_ENGINE1::DrawPercentDials() {
  gauges.Text(79.0, 76.0, 1, 0.0, kEnginePenCyan, 6, kEnginePercentCaption[0]);
  gauges.Text(85.0, 80.0, 1, 0.0, kEnginePenCyan, 6, kEnginePercentCaption[1]);
  for (int e = 0; e < 2; ++e) {
    const DeuN1Group g = inputs.n1[e];
    const QSD_POINT& c = kPercentCentre[e];
    const int readoutPen = g.n1Pens[0], pointerPen = g.n1Pens[1], sectorPen = g.n1Pens[2],
              scalePen = g.n1Pens[3];
    const bool limitKnown = EngineFinite(g.n1Limit);
    // A value of 104 with a limit of 101.5 fills the sector to 101.5. Without a finite limit the
    // raw value is kept, but the sector, digits, scale and command arc are then skipped.
    const double sectorValue = limitKnown ? Limited(g.n1Value, g.n1Limit) : g.n1Value;
    QSDpenColor(scalePen);
    if (limitKnown && EngineFinite(g.n1Value)) {
      gauges.ValueSector(c, kRadius, sectorValue, sectorPen, pointerPen, kEnginePercentScaling);
    }
    gauges.Box(c.x + kReadoutBoxDx, c.y - 15.0, 24.0, 9.0, readoutPen);
    if (EngineFinite(g.n1Value) && limitKnown)
      gauges.Printf(c.x + 45.0, c.y - 15.0, 3, 0.0, readoutPen, 9, kEnginePercentFormat,
                    EngineReadoutValue(g.n1Value, g.n1Limit));
    QSDpenColor(readoutPen);
    if (limitKnown) gauges.PercentScale(c, kRadius, g.n1Limit);
    gauges.ReferenceMarker(c, g.n1RefSource, g.n1Ref, g.n1RefStatus2, 30.0, g.n1MarkPen, g.n1MarkShown != 0);
    // Both ends of the arc are held to the same limit, so a command of 110 with a limit of 100
    // ends at 100.
    if (g.n1CommandStatus == 3 && limitKnown)
      gauges.CommandArc(c, kRadius, sectorValue, Limited(g.n1Command, g.n1Limit));
    if (g.n1LabelShown) gauges.Text(c.x - 10.0, c.y - 25.0, 1, 0.0, g.n1LabelPen, 10, kEngineDialNote);
  }
}

void CDEUFMT_ENGINE1::DrawTempDials() {
  gauges.Text(82.0, 135.0, 1, 0.0, kEnginePenCyan, 6, kEngineTempCaption);
  for (int e = 0; e < 2; ++e) {
    const DeuEgtGroup t = inputs.egt[e];
    const QSD_POINT& c = kTempCentre[e];
    if (t.egtStatus == 3) {
      QSDpenColor(kEnginePenWhite);
      gauges.ValueSector(c, kRadius, EngineTempShown(t.egt, t.egtRedline), t.egtPens[2], t.egtPens[1],
                         kEngineTempScaling);
    }
    QSDpenColor(t.egtPens[0]);
    gauges.TempScale(c, kRadius, t.egtRedline, t.egtRedlineStatus, t.egtAmberLimit, t.egtAmberStatus);
    // The comparison is made in float: 49.9999999 rounds to 50.0f and no longer counts as below
    // 50.
    const auto second = static_cast<float>(inputs.n2[e].n2Value);
    if ((second < 50.0f || t.egtStartFlag) && t.egtStartLimit > 0) {
      QSDpenColor(kEnginePenRed);
      // The tick's angle is 0.2 degrees a unit, so a start limit of 725 lands at 145 degrees.
      gauges.DialTick(c, kRadius, 6, 2.0 * t.egtStartLimit / 10.0);
    }
    if (t.egtFlag) gauges.Text(c.x + 1.0, c.y + kTempTextDy, 2, 0.0, kEnginePenAmber, 10, kEngineTempNote);
  }
  // A second pass puts the boxes and digits over whatever the first pass drew for either engine.
  for (int e = 0; e < 2; ++e) {
    const DeuEgtGroup t = inputs.egt[e];
    const QSD_POINT& c = kTempCentre[e];
    // While the start flag is set the box shows only when boxLit is true; the digits below do not
    // blink with it.
    if (!t.egtStartFlag || boxLit[e]) gauges.Box(c.x + 15.0, c.y - 13.0, 15.0, 9.0, t.egtLatchPen);
    if (t.egtStatus != 3) continue;
    bool truncated = false;
    const int shown = EngineTempReadout(t.egt, &truncated);
    gauges.Printf(c.x + kTempDigitsDx, c.y - 13.0, 3, 0.0, t.egtPen4, 9,
                  truncated ? kEngineTempTruncFormat : kEngineTempFormat, shown);
  }
}
