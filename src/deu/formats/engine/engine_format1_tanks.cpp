// Engine format 1's tank quantity gauges: ring sectors that grow clockwise
// from their empty end at graphics angle 215.
#include "deu/formats/engine/engine_format1.h"
#include "deu/formats/engine/engine_texts.h"
#include "gfx/qsd.h"

namespace {

// Turns tank quantities into ring gauges with digits, warning texts and ticks. The units code
// picks a full-scale row and the units text; EngineTankSweep turns a quantity into degrees, and
// DrawQuantityGauges walks kGauges to place the three rings. A tank whose status is not 3 keeps
// its ticks and label but loses the ring, digits and warning.
constexpr int kFullScale[4][2] = {{28803, 8630}, {13066, 3915}, {4299, 1288}, {16273, 4876}};  // centre, main
constexpr double kEmptyAngle = 215.0;
constexpr double kCentreRemainderDx = 16.0;
constexpr double kLabelDy = 14.0;

// The thousands and remainder positions are offsets from the centre, and record indexes
// inputs.tank.
struct Gauge {
  QSD_POINT centre;
  int record;  // 0 tank 1, 1 tank 2, 2 centre tank
  QSD_POINT thousands, remainder;
};
// The label calls at the end of DrawQuantityGauges repeat these centres as plain numbers, so move
// both together.
constexpr Gauge kGauges[3] = {{{248.0, 244.0}, 2, {-2.0, 8.0}, {kCentreRemainderDx, 8.0}},
                              {{215.0, 291.0}, 0, {-7.0, 7.0}, {13.0, 7.0}},
                              {{281.0, 291.0}, 1, {-7.0, 7.0}, {13.0, 7.0}}};

int UnitsRow(int units) { return units >= 0 && units <= 3 ? units : 0; }

}  // namespace

int EngineTankFullScale(int units, bool centreTank) {
  return kFullScale[UnitsRow(units)][centreTank ? 0 : 1];
}

const char* EngineUnitsText(int units) { return kEngineUnitsTexts[UnitsRow(units)]; }

double EngineTankSweep(int value, int fullScale) {
  // Guards the division below; a scale without range gives an empty ring.
  if (fullScale <= 0) return 0.0;
  if (value > fullScale) value = fullScale;
  const double share = value < 0 ? 0.0 : static_cast<double>(value) / fullScale * 100.0;
  return share / 10.0 * 25.0;
}

void CDEUFMT_ENGINE1::DrawQuantityGauges() {
  gauges.Text(248.0, 271.0, 1, 0.0, kEnginePenCyan, 10, kEngineFuelCaption);
  gauges.Text(248.0, 281.0, 1, 0.0, kEnginePenCyan, 10, EngineUnitsText(inputs.fuelUnits));
  constexpr QSD_POINT kRing{27.0, 27.0}, kInner{24.0, 24.0}, kTicks{25.0, 25.0};
  for (const Gauge& g : kGauges) {
    const DeuFuelTank t = inputs.tank[g.record];
    const QSD_POINT& c = g.centre;
    if (t.status == 3) {
      const bool low = t.flag[0] != 0, imbalance = t.flag[1] != 0, config = t.flag[2] != 0;
      const int pen = config || low || imbalance ? kEnginePenAmber : kEnginePenWhite;
      const int full = EngineTankFullScale(inputs.fuelUnits, g.record == 2);
      // The digits are capped too: 9000 on a scale of 8630 prints as 8 and 630.
      const int value = t.quantity > full ? full : t.quantity;
      QSDpenColor(pen);
      // Half full is a sweep of 125 degrees, so the sector runs from 90 to 215.
      QSDfilledArc(&c, &kRing, kEmptyAngle - EngineTankSweep(value, full), kEmptyAngle);
      QSDpenColor(kEnginePenBlack);
      // Black of radius 24 over colour of radius 27 leaves a rim 3 units wide, so this must follow
      // the sector and precede the digits.
      QSDfilledArc(&c, &kInner, 320.0, 230.0);
      QSDpenColor(pen);
      gauges.Printf(c.x + g.thousands.x, c.y + g.thousands.y, 3, 0.0, pen, 5, kEngineLabelFormat,
                    value / 1000);
      gauges.Printf(c.x + g.remainder.x, c.y + g.remainder.y, 2, 0.0, pen, 5, kEngineRemainderFormat,
                    value - (value / 1000) * 1000);
      // One warning shows at a time: config wins over low, and low over imbalance.
      if (config) {
        gauges.Text(c.x, c.y + 15.0, 1, 0.0, kEnginePenAmber, 10, kEngineConfigText);
      } else if (low) {
        gauges.Text(g.record == 0 ? 215.0 : 281.0, 304.0, 1, 0.0, kEnginePenAmber, 10, kEngineLowText);
      } else if (imbalance) {
        // The text goes under the tank holding less, whichever gauge carries the flag; equal
        // quantities put it under tank 2.
        const bool underTank1 = inputs.tank[0].quantity < inputs.tank[1].quantity;
        gauges.Text(underTank1 ? 215.0 : 281.0, 304.0, 1, 0.0, kEnginePenAmber, 10, kEngineImbalanceText);
      }
    }
    QSDpenColor(kEnginePenWhite);
    // Eleven ticks mark tenths of full scale. Tick angles have the opposite sign to arc angles:
    // empty is -215 here and 215 above, full is 35 here and -35 above.
    for (int a = 35; a >= -215; a -= 25) gauges.DialTick(c, kTicks, -4, a);
  }
  gauges.Text(248.0, 244.0 - kLabelDy, 1, 0.0, kEnginePenCyan, 10, kEngineTankLabels[0]);
  gauges.Text(215.0, 291.0 - kLabelDy, 1, 0.0, kEnginePenCyan, 10, kEngineTankLabels[1]);
  gauges.Text(281.0, 291.0 - kLabelDy, 1, 0.0, kEnginePenCyan, 10, kEngineTankLabels[2]);
}
