// Engine format 1's six secondary rows, engine 1's readouts right-aligned at
// x 49, engine 2's at x 145, the captions between them.
#include "deu/formats/engine/engine_format1.h"
#include "deu/formats/engine/engine_texts.h"
#include "gfx/qsd.h"

namespace {

// Prints the secondary readouts as captioned rows from y 165 down to y 233, one method to a row.
// The methods share the two column positions and read inputs without changing it, so no row relies
// on another having been drawn. Where a row tests a status or a finite value, a failed test blanks
// that engine's digits and leaves the caption. Highlighted readouts draw their box first and the
// digits over it.
constexpr double kColumn[2] = {49.0, 145.0};
constexpr double kNoteDx = 38.0;
constexpr double kBoxDx = 6.0;
constexpr double kBoxTextDx = 14.0;

}  // namespace

void CDEUFMT_ENGINE1::DrawSecondRow() {
  gauges.Text(79.0, 165.0, 1, 0.0, kEnginePenCyan, 6, kEngineSecondCaption[0]);
  gauges.Text(85.0, 168.0, 1, 0.0, kEnginePenCyan, 6, kEngineSecondCaption[1]);
  for (int e = 0; e < 2; ++e) {
    const DeuN2Group<2> g = inputs.n2[e];
    const double x = kColumn[e];
    if (!EngineFinite(g.n2Value)) continue;
    // A value equal to its limit stays white: 101.2 against 101.0 turns red and is boxed, 101.0
    // does not. A NaN limit makes the test false.
    const bool over = g.n2Value > g.n2Limit;
    if (over) gauges.Box(x - 16.0, 164.0, 18.0, 6.0, kEnginePenRed);
    gauges.Printf(x, 168.0, 2, 0.0, over ? kEnginePenRed : kEnginePenWhite, 5, kEnginePercentFormat,
                  g.n2Value);
  }
  // The notes have their own pass because the loop above skips an engine without a finite value,
  // and its note must still appear.
  for (int e = 0; e < 2; ++e) {
    if (!inputs.n2[e].n2Flag) continue;
    // The notes stand outboard of the digits: engine 1's at 49 - 38 = 11, engine 2's at 161.
    gauges.Text(e == 0 ? kColumn[0] - kNoteDx : 161.0, 167.0, 1, 0.0, kEnginePenMagenta, 5,
                kEngineSecondNote);
  }
}

void CDEUFMT_ENGINE1::DrawFlowRow() {
  const DeuFuelFlowFields f = inputs.secondary.fuel;
  const bool used = f.fuelFlowMode == 2;
  gauges.Text(82.0, 181.0, 1, 0.0, kEnginePenCyan, 6, used ? kEngineUsedCaption : kEngineFlowCaption);
  const double values[2] = {f.fuelFlow1, f.fuelFlow2};
  const int statuses[2] = {f.fuelFlow1Status, f.fuelFlow2Status};
  for (int e = 0; e < 2; ++e) {
    if (statuses[e] != 3 || !EngineFinite(values[e])) continue;
    // A flow of 2500 prints as 2.5, while in mode 2 it takes 2500000 to print 2.5.
    const double shown = used ? values[e] / 1000.0 / 1000.0 : values[e] / 1000.0;
    gauges.Printf(kColumn[e], 181.0, 2, 0.0, kEnginePenWhite, 5, kEngineFlowFormat, shown);
  }
}

void CDEUFMT_ENGINE1::DrawLowRow() {
  gauges.Text(82.0, 194.0, 1, 0.0, kEnginePenCyan, 6, kEngineRowCaptions[0]);
  for (int e = 0; e < 2; ++e) {
    const DeuOilGauge g = inputs.secondary.oilPressure[e];
    // pen2 colours the digits; the group's other pen serves the bar pointer on format 2's engine
    // page.
    if (g.status == 3) gauges.Printf(kColumn[e], 194.0, 2, 0.0, g.pen2, 5, kEngineTempFormat, g.value);
  }
}

void CDEUFMT_ENGINE1::DrawHighRow() {
  gauges.Text(82.0, 207.0, 1, 0.0, kEnginePenCyan, 6, kEngineRowCaptions[1]);
  for (int e = 0; e < 2; ++e) {
    const DeuOilGauge g = inputs.secondary.oilTemp[e];
    if (g.status == 3) gauges.Printf(kColumn[e], 207.0, 2, 0.0, g.pen2, 5, kEngineTempFormat, g.value);
  }
}

void CDEUFMT_ENGINE1::DrawBoxRow() {
  gauges.Text(82.0, 220.0, 1, 0.0, kEnginePenCyan, 6, kEngineRowCaptions[2]);
  for (int e = 0; e < 2; ++e) {
    const DeuOilQty q = inputs.secondary.oilQty[e];
    const double x = kColumn[e];
    if (q.oilQtyLowFlag) {
      // The white fill must come before the black digits or it would cover them. For engine 1 the
      // box is centred at 43 with a half width of 6, so it ends at x 49 with the digits.
      gauges.Box(x - kBoxDx, 216.0, 6.0, 5.0, kEnginePenWhite, true);
      gauges.Printf(x, 220.0, 2, 0.0, kEnginePenBlack, 5, kEngineLabelFormat, q.oilQty);
      gauges.Text(x - kBoxTextDx, 219.0, 1, 0.0, kEnginePenWhite, 5, kEngineBoxNote);
    } else {
      gauges.Printf(x, 220.0, 2, 0.0, kEnginePenWhite, 5, kEngineLabelFormat, q.oilQty);
    }
  }
}

void CDEUFMT_ENGINE1::DrawSmallRow() {
  gauges.Text(82.0, 233.0, 1, 0.0, kEnginePenCyan, 6, kEngineRowCaptions[3]);
  for (int e = 0; e < 2; ++e) {
    const DeuVibration v = inputs.secondary.vibration[e];
    const double x = kColumn[e];
    if (v.vibrationStatus != 3 || !EngineFinite(v.vibration)) continue;
    // Black digits need this white fill behind them, so both choices hang on the same flag.
    if (v.vibrationHigh) gauges.Box(x - 10.0, 229.0, 10.0, 5.0, kEnginePenWhite, true);
    gauges.Printf(x, 233.0, 2, 0.0, v.vibrationHigh ? kEnginePenBlack : kEnginePenWhite, 5,
                  kEngineSmallFormat, v.vibration);
  }
}
