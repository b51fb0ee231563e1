/*
 * Builds fixed engine records for the engine formats to draw, chosen by picture name.
 * EngineSampleFor calls one of two builders and writes one of the caller's two records; both
 * builders start from a zeroed record and take their fuel, oil and vibration rows from Secondary.
 * The records hold finished drawing results, pens and flags as well as values, so a changed value
 * needs its pen and flag changed by hand too.
 */
#include "engine_samples.h"

#include "deu/common/deu_mode_codes.h"

namespace {

DeuEngineSecondary Secondary() {
  DeuEngineSecondary s{};
  s.fuel.fuelFlowMode = 1;
  s.fuel.fuelFlow1 = 2500.0;
  s.fuel.fuelFlow2 = 2650.0;
  s.fuel.fuelFlow1Status = s.fuel.fuelFlow2Status = 3;
  const int pressure[2] = {45, 28};
  for (int e = 0; e < 2; ++e) {
    // The second engine's 28 lies between the 26 and 30 given with it, so its last two fields are
    // 12; the first engine's 45 is above both and has 15.
    s.oilPressure[e] = {pressure[e],
                        3,
                        26,
                        30,
                        static_cast<int16_t>(e == 0 ? 15 : 12),
                        static_cast<int16_t>(e == 0 ? 15 : 12)};
    s.oilTemp[e] = {90 + 5 * e, 3, 160, 140, 15, 15};
    s.oilQty[e] = {e == 0 ? 18 : 3, static_cast<uint8_t>(e == 1)};
    // 4.6 is above the 4.0 beside it and carries the flag; 0.8 is below and does not.
    s.vibration[e] = {e == 0 ? 0.8 : 4.6, 3, 4.0, static_cast<uint8_t>(e == 1)};
  }
  return s;
}

}  // namespace

Engine1Inputs EngineSample1() {
  Engine1Inputs r{};
  r.powered = 1;
  r.showSecondary = 1;
  r.airTempStatus = 3;
  r.airTemp = -15;
  r.thrustRefStatus = 3;
  r.thrustRefMode = kDeuThrustRefClimb;
  for (int e = 0; e < 2; ++e) {
    DeuN1Group& g = r.n1[e];
    const int16_t pens[4] = {15, 15, 8, 15};
    for (int i = 0; i < 4; ++i) g.n1Pens[i] = pens[i];
    g.n1Value = e == 0 ? 92.5 : 93.1;
    g.n1RefStatus = g.n1RefStatus2 = 3;
    g.n1RefSource = 0;
    g.n1Ref = 95.0;
    g.n1CommandStatus = 3;
    g.n1Command = 94.0;
    g.n1MarkPen = g.n1LabelPen = 15;
    g.n1LimitStatus = 3;
    g.n1Limit = 100.0;
    DeuEgtGroup& t = r.egt[e];
    t.egtPens[0] = t.egtPens[1] = 15;
    t.egtPens[2] = 8;
    t.egtLatchPen = t.egtPen4 = 15;
    t.egtStatus = 3;
    t.egt = e == 0 ? 780 : 805;
    t.egtRedlineStatus = t.egtAmberStatus = 3;
    t.egtRedline = 940;
    t.egtAmberLimit = e == 0 ? 930 : 915;
    t.egtStartLimit = 725;
    r.n2[e].n2Pens[0] = 8;
    r.n2[e].n2Pens[1] = 15;
    r.n2[e].n2Value = e == 0 ? 95.1 : 95.4;
    r.n2[e].n2LimitStatus = 3;
    r.n2[e].n2Limit = 101.5;
  }
  // The other alertState entries stay zero from the initialisation, so this is the one alert in
  // the record.
  r.alertState[3 + kDeuAlertOilPressure] = 3;
  r.fuelUnits = 0;
  const int quantity[3] = {4315, 4200, 12000};
  for (int t = 0; t < 3; ++t) {
    r.tank[t].status = 3;
    r.tank[t].quantity = quantity[t];
  }
  r.secondary = Secondary();
  return r;
}

Engine2Inputs EngineSample2(int page) {
  Engine2Inputs r{};
  r.powered = 1;
  // Stored unchecked, and nothing else here depends on it, so the pages share the same values.
  r.page = page;
  r.optionFlag0 = r.optionFlag2 = 1;
  for (int e = 0; e < 2; ++e) {
    DeuN2Group<4>& g = r.n2[e];
    // Index 1 has 103.0 against the limit of 101.5, so its four pens all become 4; index 0, at
    // 96.0, keeps the ordinary set.
    const bool over = e == 1;
    const int16_t pens[4] = {static_cast<int16_t>(over ? 4 : 15), static_cast<int16_t>(over ? 4 : 15),
                             static_cast<int16_t>(over ? 4 : 8), static_cast<int16_t>(over ? 4 : 15)};
    for (int i = 0; i < 4; ++i) g.n2Pens[i] = pens[i];
    g.n2Value = over ? 103.0 : 96.0;
    g.n2LimitStatus = 3;
    g.n2Limit = 101.5;
  }
  r.secondary = Secondary();
  r.system[0] = {3, 98, 3, 3000, 0};
  r.system[1] = {3, 70, 3, 2950, 1};
  const double wheels[4] = {1.2, 2.5, 0.9, 3.1};
  for (int i = 0; i < 4; ++i) {
    r.paired[i].status = 3;
    r.paired[i].value = wheels[i];
    r.paired[i].pen = wheels[i] > 2.4 ? 12 : 15;
    // The flag starts at 2.0 and pen 12 above 2.4, so 2.5 and 3.1 get both while 1.2 and 0.9 get
    // neither. A value such as 2.2 would be highlighted in pen 15.
    r.paired[i].highlight = wheels[i] >= 2.0;
  }
  const int32_t scales[7] = {10, -10, 20, 5, 0, 3, 35};
  for (int i = 0; i < 7; ++i) r.systemValue[i] = scales[i];
  return r;
}

// second is written before the name is checked and is true for an unknown name as well, so use it
// only when the result is true. Only the record that second points to is filled; the other is left
// as it was.
bool EngineSampleFor(const std::string& name, Engine1Inputs* one, Engine2Inputs* two, bool* second) {
  *second = name != "engine1";
  if (name == "engine1")
    *one = EngineSample1();
  else if (name == "engine-page")
    *two = EngineSample2(2);
  else if (name == "systems-page")
    *two = EngineSample2(3);
  else if (name == "blank")
    *two = EngineSample2(1);
  else
    return false;
  return true;
}
