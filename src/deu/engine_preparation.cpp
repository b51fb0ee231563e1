// The engine formats' data preparation: raw engine values become the
// records' value/status pairs with default limits and gauge pens; the
// reference, start, alert and fuel-used timers run here; the running flags of
// both engines are published.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "blocks/autoflight/csaptmc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "deu/common/deu_markers.h"
#include "deu/common/deu_mode_codes.h"
#include "deu/cseideu.h"
#include "deu/deu_constants.h"

namespace {

constexpr int kPenGreen = 2, kPenRed = 4, kPenGrey = 8, kPenAmber = 12, kPenNormal = 15;
// Both markers are whole numbers that float and int32_t hold exactly, so the equality tests below
// still match after the casts used to store them.
constexpr double kNoValue = -99999.0, kNoValueNoData = -88888.0;

// The comparison is exact, so a marker must reach it untouched. Once scaled or offset, it would
// pass for a real reading.
bool Marked(double v) { return v == kDeuFail || v == kDeuNoData; }

// Rule 1: the value, or the engine's substitute while the value is missing.
double SpeedValue(const DeuEngineSpeedIn& s) { return Marked(s.value) ? s.fallback : s.value; }

// Rule 3: every pen red above the limit. The records are packed: pens are
// copied in, never written through a reference.
template <int N>
void SpeedPens(double value, double limit, const int16_t (&normal)[N], void* pens) {
  int16_t p[N];
  // A value equal to the limit keeps the normal pens. Because the test is "not above" rather than
  // "above", a NaN fails it and turns every pen red.
  for (int i = 0; i < N; ++i) p[i] = static_cast<int16_t>(value <= limit ? normal[i] : kPenRed);
  std::memcpy(pens, p, sizeof p);
}

// Rules 1 to 3 on an N2 gauge of either format.
template <int N>
void FillN2(const DeuEngineSpeedIn& in, const int16_t (&normal)[N], DeuN2Group<N>* g) {
  // The value carries no status of its own. A missing N2 shows the substitute, which
  // CopyEngineInputs sets to 0, and only the limit below is given a status.
  g->n2Value = SpeedValue(in);
  // With no limit from the source the default still decides the pens, but the SSM_FW status keeps
  // PrepareEngine2 from counting it as an exceedance.
  if (in.limit == kDeuFail) {
    g->n2LimitStatus = SSM_FW;
    g->n2Limit = kDeuDefaultN2Limit;
  } else {
    g->n2LimitStatus = SSM_NO;
    g->n2Limit = in.limit;
  }
  SpeedPens(g->n2Value, g->n2Limit, normal, g->n2Pens);
  g->n2Flag = 0;
}

// An engine is running while its N2 is there and not below the running speed.
bool PassesRunningTest(const DeuEngineSpeedIn& n2) {
  return n2.value != kDeuFail && n2.value >= kDeuEngineRunningN2;
}

// The no-data marker is tested first because it is negative too and would otherwise end as SSM_FW.
// So -88888 gives SSM_NCD, -99999 and -5 give SSM_FW, and 0 gives SSM_NO.
int16_t FuelStatus(double v) {
  if (v == kNoValueNoData) return SSM_NCD;
  return v == kNoValue || v < 0.0 ? SSM_FW : SSM_NO;
}

// A flow scaled to the display's units; a marker stays the marker.
double Scaled(double flow, double factor) {
  // Scaling a marker would destroy it: -88888 times 0.5 is -44444, which FuelStatus would report
  // as SSM_FW instead of SSM_NCD.
  return flow == kNoValue || flow == kNoValueNoData ? flow : flow * factor;
}

// Rule 5, one engine.
void FillOilPressure(const DeuEngineGaugeIn& in, bool running, DeuOilGauge* g) {
  // The limits are filled before the status is judged, so they are present even when the reading
  // is missing.
  g->redLimit = in.red;
  g->amberLimit = in.amber;
  g->status = in.value == kDeuFail ? SSM_FW : in.value == kDeuOilPressureNoData ? SSM_NCD : SSM_NO;
  // The early return keeps the placeholder 0 away from the limit test, which could otherwise
  // colour a missing pressure as a low one.
  if (g->status != SSM_NO) {
    g->value = 0;
    g->pen = g->pen2 = kPenNormal;
    return;
  }
  g->value = in.value;
  // Only a running engine is judged for low pressure. A stopped one keeps the normal pen however
  // low its reading is.
  g->pen = g->pen2 = static_cast<int16_t>(running ? DEUpenLowLimit(in.value, in.red, in.amber) : kPenNormal);
}

// Rule 6, one engine.
void FillOilTemp(const DeuEngineGaugeIn& in, DeuOilGauge* g) {
  g->redLimit = in.red;
  g->amberLimit = in.amber;
  g->status = in.value == kDeuFail ? SSM_FW : in.value == kDeuNoData ? SSM_NCD : SSM_NO;
  if (g->status != SSM_NO) {
    g->value = 0;
    g->pen = g->pen2 = kPenNormal;
    return;
  }
  g->value = in.value;
  // Unlike the pressure, the temperature is judged whether or not the engine runs.
  g->pen = g->pen2 = static_cast<int16_t>(DEUpenHighLimit(in.value, in.red, in.amber));
}

// Rule 7, one engine.
void FillQuantityAndVibration(const DeuEngineOilQtyIn& qty, const DeuEngineVibrationIn& vib, DeuOilQty* q,
                              DeuVibration* v) {
  q->oilQty = qty.value;
  // The low mark itself counts as low: a quantity of 4 with a low mark of 4 sets the flag.
  q->oilQtyLowFlag = qty.low >= qty.value;
  v->vibrationLimit = vib.limit;
  if (vib.value == kDeuFail) {
    v->vibration = 0.0;
    v->vibrationStatus = SSM_FW;
  } else {
    v->vibration = vib.value;
    v->vibrationStatus = SSM_NO;
  }
  // This is judged on the stored value, which is 0.0 for a failed source, so a failure does not
  // read as high against a positive limit. A value equal to the limit is not high.
  v->vibrationHigh = v->vibration > v->vibrationLimit;
}

}  // namespace

// Both limits are inclusive and red is tested first, so the red limit has to lie below the amber
// one for amber to appear. With red 10 and amber 20, 10 is red, 11 to 20 are amber and 21 is
// normal.
int DEUpenLowLimit(int value, int redLimit, int amberLimit) {
  if (value <= redLimit) return kPenRed;
  return value <= amberLimit ? kPenAmber : kPenNormal;
}

// The mirror of DEUpenLowLimit, here with red above amber. With amber 140 and red 155, 139 is
// normal, 140 to 154 are amber and 155 is red.
int DEUpenHighLimit(int value, int redLimit, int amberLimit) {
  if (value >= redLimit) return kPenRed;
  return value >= amberLimit ? kPenAmber : kPenNormal;
}

int DEUpenThreshold(float value) { return value > kDeuPairedThreshold ? kPenAmber : kPenNormal; }

// The state is cleared and the sources are marked missing before any format prepares data. Page 2
// is the engine page, the same one an exceedance calls up in PrepareEngine2.
void CSEIDEU::InitialiseEngines() {
  engineState = DeuEngineState{};
  MarkUnfedEngineSources();
  engine2Inputs.page = 2;
}

void CSEIDEU::CopyEngineInputs() {
  DeuEngineIn& e = in.engine;
  const CSNVADCOutput* adc[2] = {ModuleData<kSlotCSNVADC1>(), ModuleData<kSlotCSNVADC2>()};
  // A temperature that is no whole number within range reads as a missing computer.
  auto airTemp = [](const CSNVADCOutput* b) {
    constexpr auto kMissing = static_cast<int32_t>(kNoValueNoData);
    return b ? DEUwholeOr(b->totalAirTemperature, kMissing) : kMissing;
  };
  int32_t t = airTemp(adc[0]);
  // The second computer is asked only when the first has no usable temperature. If both are
  // missing, the marker stays in t and PrepareEngine1 turns it into SSM_FW.
  if (t == kNoValue || t == kNoValueNoData) t = airTemp(adc[1]);
  e.engineAirTemp = t;

  const FmcOutputBlock* fmc = ModuleData<kSlotCSFMFMC>();
  // Since this is cleared here, a missing FMC, which gives kDeuThrustRefNone below, shows in
  // PrepareEngine1 as SSM_NCD and not as a failure.
  e.thrustRefFailed = 0;
  if (fmc) {
    const uint8_t* flags = fmc->assumedTempActive;
    e.thrustRefMode = DEUthrustRefMode(fmc->thrustModeActive, flags[0] || flags[1] || flags[2]);
    e.thrustRefTemp = DEUwholeOr(fmc->thrustRefTemperature, static_cast<int32_t>(kNoValue));
  } else {
    e.thrustRefMode = kDeuThrustRefNone;
    e.thrustRefTemp = static_cast<int32_t>(kNoValue);
  }
  for (int i = 0; i < 2; ++i) {
    e.n1Target[i] = fmc ? fmc->activeN1Limit[i] : static_cast<float>(kDeuFail);
    e.n1[i].fallback = e.n2[i].fallback = 0.0f;
    e.vibration[i].limit = kDeuDefaultVibrationLimit;
  }
  const CSAPTMCOutput* tmc = ModuleData<kSlotCSAPTMC>();
  e.thrustRefFlag = tmc ? tmc->n1LimitAlternate : 0;
  std::memset(e.systemValue, 0, sizeof e.systemValue);
}

void CSEIDEU::MarkUnfedEngineSources() {
  // No module publishes the engines' own values and the input stage leaves
  // them as they are: from the start they read as missing sources, so the
  // gauges show their failure presentation and nothing is judged against a
  // limit of zero (a zero temperature would latch a red exceedance).
  DeuEngineIn& e = in.engine;
  constexpr auto kFail = static_cast<float>(kDeuFail);
  constexpr auto kFailInt = static_cast<int32_t>(kDeuFail);
  for (int i = 0; i < 2; ++i) {
    e.n1[i].value = e.n1[i].limit = e.n2[i].value = e.n2[i].limit = kFail;
    e.n1Command[i] = kFail;
    e.egt[i] = e.egtRedline[i] = e.egtAmberLimit[i] = e.egtStartLimit[i] = kFailInt;
    // The marker has to be the one its reader tests: fuel flow, fuel quantities and paired values
    // are compared with kNoValue, the gauges with kDeuFail.
    e.fuelFlow[i] = static_cast<float>(kNoValue);
    e.oilPressure[i].value = e.oilTemp[i].value = kFailInt;
    e.oilQty[i].low = kFailInt;
    e.vibration[i].value = kFail;
    e.sysPressure[i] = kFailInt;
  }
  for (int32_t& q : e.fuelQuantity) q = static_cast<int32_t>(kNoValue);
  for (DeuEnginePairIn& p : e.paired) p.value = static_cast<float>(kNoValue);
}

// An assumed temperature matters only for the full takeoff mode. It and both takeoff derates end
// in kDeuThrustRefTakeoffReduced, the one mode for which PrepareEngine1 shows the reference
// temperature. Unlisted modes give none.
int16_t DEUthrustRefMode(uint8_t fmcThrustMode, bool assumedTemperature) {
  switch (fmcThrustMode) {
    case kLimitModeTakeoff:
      return assumedTemperature ? kDeuThrustRefTakeoffReduced : kDeuThrustRefTakeoff;
    case kLimitModeTakeoffDerate1:
    case kLimitModeTakeoffDerate2:
      return kDeuThrustRefTakeoffReduced;
    case kLimitModeGoAround:
      return kDeuThrustRefGoAround;
    case kLimitModeContinuous:
      return kDeuThrustRefContinuous;
    case kLimitModeCruise:
      return kDeuThrustRefCruise;
    case kLimitModeClimb:
      return kDeuThrustRefClimb;
    case kLimitModeClimbDerate1:
    case kLimitModeClimbDerate2:
      return kDeuThrustRefClimbDerate;
    default:
      return kDeuThrustRefNone;
  }
}

void CSEIDEU::PrepareFuelFlow(DeuFuelFlowFields* f) {
  const DeuEngineIn& e = in.engine;
  float* runTime[2] = {&shared.runTimer1, &shared.runTimer2};
  const float timer = shared.engineTimers[kDeuFuelUsedTimer];
  double values[2];
  // The cases are in order of priority. Command 1 shows zero and clears both run times; as those
  // are shared, the clearing holds for both formats, and repeating it in the second one changes
  // nothing.
  if (e.fuelUsedCommand == 1) {
    f->fuelFlowMode = 2;
    values[0] = values[1] = 0.0;
    *runTime[0] = *runTime[1] = 0.0f;
  } else if (e.fuelUsedCommand == 2 || timer != -1.0f) {
    f->fuelFlowMode = 2;
    // Fuel used is the present flow times the run time: a flow of 5000 and a run time of 0.5 give
    // 2500. With no run time yet the result is 0 with SSM_NO, even if the flow is missing.
    for (int i = 0; i < 2; ++i) values[i] = *runTime[i] <= 0.0f ? 0.0 : Scaled(e.fuelFlow[i], *runTime[i]);
  } else if (!options.flag[kDeuFlagFuelInKg]) {
    f->fuelFlowMode = 1;
    for (int i = 0; i < 2; ++i) values[i] = e.fuelFlow[i];
  } else {
    f->fuelFlowMode = 0;
    for (int i = 0; i < 2; ++i) values[i] = Scaled(e.fuelFlow[i], kDeuLbToKg);
  }
  f->fuelFlow1 = values[0];
  f->fuelFlow2 = values[1];
  f->fuelFlow1Status = FuelStatus(values[0]);
  f->fuelFlow2Status = FuelStatus(values[1]);
}

// A timer of -1 means idle. Command 2 starts it, and it then runs on after the command has gone,
// which keeps PrepareFuelFlow on fuel used until kDeuFuelUsedTime has passed. Command 1 leaves the
// timer where it stands.
void CSEIDEU::AdvanceFuelUsedTimer(double dt) {
  const DeuEngineIn& e = in.engine;
  float& timer = shared.engineTimers[kDeuFuelUsedTimer];
  if (e.fuelUsedCommand == 1 || (e.fuelUsedCommand != 2 && timer == -1.0f)) return;
  if (timer == -1.0f) {
    // The starting frame sets only 0, so dt is first added on the next call. While command 2 is
    // held, an expired timer starts again here.
    timer = 0.0f;
    return;
  }
  timer += static_cast<float>(dt);
  if (timer > kDeuFuelUsedTime) timer = -1.0f;
}

void CSEIDEU::PrepareSecondary(bool fromRunningFlags, DeuEngineSecondary* s) {
  const DeuEngineIn& e = in.engine;
  PrepareFuelFlow(&s->fuel);
  for (int i = 0; i < 2; ++i) {
    // The two sources can differ: the published flags also count a fail item as stopped, while the
    // plain N2 test does not. The choice affects only the oil pressure pens.
    const bool running = fromRunningFlags ? output.engineRunning[i] != 0 : PassesRunningTest(e.n2[i]);
    FillOilPressure(e.oilPressure[i], running, &s->oilPressure[i]);
  }
  for (int i = 0; i < 2; ++i) FillOilTemp(e.oilTemp[i], &s->oilTemp[i]);
  for (int i = 0; i < 2; ++i)
    FillQuantityAndVibration(e.oilQty[i], e.vibration[i], &s->oilQty[i], &s->vibration[i]);
}

void CSEIDEU::PrepareEngine2(double dt) {
  (void)dt;
  const DeuEngineIn& e = in.engine;
  Engine2Inputs& r = engine2Inputs;
  // Step 17.
  r.powered = powered1 || powered2;
  constexpr int16_t kN2Pens[4] = {kPenNormal, kPenNormal, kPenGrey, kPenNormal};
  for (int i = 0; i < 2; ++i) FillN2(e.n2[i], kN2Pens, &r.n2[i]);
  PrepareSecondary(true, &r.secondary);
  const DeuEngineSecondary& s = r.secondary;

  // Step 18: an exceedance brings the engine page up once.
  bool exceedance = false;
  // The conditions of both engines are gathered into one flag. Where a reading or limit has a
  // status, it must be SSM_NO, so a failed source cannot raise the page by its placeholder value.
  for (int i = 0; i < 2; ++i) {
    exceedance |= !in.onGround && e.egtFlagInput[i] != 0;
    // In the air a stopped engine is itself an exceedance. The flag is the one PrepareEngineAlerts
    // last published, not a fresh test of N2.
    exceedance |= !in.onGround && !output.engineRunning[i];
    exceedance |= r.n2[i].n2LimitStatus == SSM_NO && r.n2[i].n2Limit <= r.n2[i].n2Value;
    exceedance |= output.engineRunning[i] && s.oilPressure[i].status == SSM_NO &&
                  s.oilPressure[i].value <= s.oilPressure[i].amberLimit;
    exceedance |= s.oilTemp[i].status == SSM_NO && s.oilTemp[i].amberLimit <= s.oilTemp[i].value;
    exceedance |= s.oilQty[i].oilQtyLowFlag != 0;
    exceedance |=
        s.vibration[i].vibrationStatus == SSM_NO && s.vibration[i].vibrationLimit < s.vibration[i].vibration;
  }
  if (exceedance) {
    // The latch lets the page change only on the first frame, so the crew can leave page 2 while
    // the exceedance lasts. It is released only by a page button pressed without an exceedance;
    // until then, a new exceedance does not call the page up again.
    if (!engineState.pageLatch) r.page = 2;
    engineState.pageLatch = 1;
    // During an exceedance the buttons swap pages 2 and 3 and cannot reach page 1. The else keeps
    // one frame with both buttons pressed from switching there and back.
    if (r.page == 2 && e.systemPageButton)
      r.page = 3;
    else if (r.page == 3 && e.enginePageButton)
      r.page = 2;
  } else if (e.systemPageButton) {
    engineState.pageLatch = 0;
    // Each button toggles its own page: from page 3 the system button goes to 1, from page 1 or 2
    // it goes to 3.
    r.page = r.page == 3 ? 1 : 3;
  } else if (e.enginePageButton) {
    engineState.pageLatch = 0;
    r.page = r.page == 2 ? 1 : 2;
  }

  // Step 19: the system page, with the running flags the first format left.
  for (int i = 0; i < 2; ++i) {
    DeuSystemGroup& g = r.system[i];
    g.quantityStatus = SSM_NO;
    g.quantity = e.sysQuantity[i];
    // Low quantity is flagged only with the enable input set and both engines stopped; one running
    // engine is enough to suppress it on both sides.
    g.lowQuantity = g.quantity < kDeuSystemLowQuantity && e.sysLowEnable && !output.engineRunning[0] &&
                    !output.engineRunning[1];
    if (Marked(e.sysPressure[i])) {
      g.pressureStatus = SSM_FW;
      g.pressure = 0;
    } else {
      g.pressureStatus = SSM_NO;
      g.pressure = e.sysPressure[i];
    }
  }
  r.optionFlag2 = options.flag[2];

  // Step 21: paired values; of a pair both highlighted in normal pens only
  // the larger (the second on a tie) keeps its highlight.
  for (int i = 0; i < 4; ++i) {
    const DeuEnginePairIn& p = e.paired[i];
    DeuPairedValue& v = r.paired[i];
    if (p.value == kNoValue || p.status != SSM_NO) {
      v.status = SSM_FW;
      continue;
    }
    v.status = SSM_NO;
    v.value = p.value;
    v.pen = DEUpenThreshold(p.value);
    v.highlight = v.value >= kDeuPairedHighlight;
  }
  for (int i = 0; i < 4; i += 2) {
    DeuPairedValue &a = r.paired[i], &b = r.paired[i + 1];
    // The entries pair up as 0 with 1 and 2 with 3. An amber pen on either one leaves both
    // highlights as they are.
    if (a.pen == kPenNormal && b.pen == kPenNormal && a.highlight && b.highlight) {
      if (a.value > b.value)
        b.highlight = 0;
      else
        a.highlight = 0;
    }
  }
  r.optionFlag0 = options.flag[0];
  for (int i = 0; i < 7; ++i) r.systemValue[i] = e.systemValue[i];
}

void CSEIDEU::PrepareEngine1(double dt) {
  const DeuEngineIn& e = in.engine;
  Engine1Inputs& r = engine1Inputs;
  DeuEngineState& st = engineState;

  // Step 8: header.
  r.powered = powered1 || powered2;
  r.showSecondary = secondaryEngineFlag;
  if (e.engineAirTemp == kNoValue || e.engineAirTemp == kNoValueNoData) {
    r.airTempStatus = SSM_FW;
    r.airTemp = 0;
  } else {
    r.airTempStatus = SSM_NO;
    r.airTemp = e.engineAirTemp;
  }
  if (e.thrustRefMode == kDeuThrustRefNone) {
    // With no mode, the failure input decides between a failed source and one that simply has
    // nothing to show.
    r.thrustRefStatus = e.thrustRefFailed ? SSM_FW : SSM_NCD;
    r.thrustRefMode = kDeuThrustRefNone;
  } else {
    r.thrustRefStatus = SSM_NO;
    r.thrustRefMode = e.thrustRefMode;
  }
  r.thrustRefFlag = e.thrustRefFlag;
  if (r.thrustRefStatus == SSM_NO && r.thrustRefMode == kDeuThrustRefTakeoffReduced &&
      e.thrustRefTemp != kNoValue) {
    r.thrustRefTempStatus = SSM_NO;
    r.thrustRefTemp = e.thrustRefTemp;
  } else {
    r.thrustRefTempStatus = SSM_FW;
    r.thrustRefTemp = 0;
  }
  // This is the plain N2 test, taken once for the N1 commands, EGT and alerts. It does not include
  // the fail items that PrepareEngineAlerts adds to the published flags.
  const bool running[2] = {PassesRunningTest(e.n2[0]), PassesRunningTest(e.n2[1])};

  // Step 9: N1 gauges.
  constexpr int16_t kN1Pens[4] = {kPenNormal, kPenNormal, kPenGrey, kPenNormal};
  for (int i = 0; i < 2; ++i) {
    DeuN1Group& g = r.n1[i];
    g.n1Value = SpeedValue(e.n1[i]);
    g.n1LimitStatus = SSM_NO;
    // The default limit counts as valid here, unlike in FillN2. It must be settled before step 10,
    // which clamps the manual reference to it.
    g.n1Limit = e.n1[i].limit == kDeuFail ? kDeuDefaultN1Limit : e.n1[i].limit;
    SpeedPens(g.n1Value, g.n1Limit, kN1Pens, g.n1Pens);
  }

  // Step 10: N1 references, from the FMC or set by the knob.
  auto setRef = [](DeuN1Group& g, double ref, int16_t source) {
    // The source is 0 for the FMC target, 2 for the knob and 1 for a failed reference, whatever
    // source was passed in.
    if (ref == kDeuFail) {
      g.n1RefStatus = g.n1RefStatus2 = SSM_FW;
      g.n1RefSource = 1;
      g.n1Ref = 0.0;
    } else {
      g.n1RefStatus = g.n1RefStatus2 = SSM_NO;
      g.n1RefSource = source;
      g.n1Ref = ref;
    }
  };
  const int32_t selector = e.n1SetSelector;
  float* manual = &shared.miscValues[kDeuManualN1Ref];
  if (selector == 0) {
    for (int i = 0; i < 2; ++i) setRef(r.n1[i], e.n1Target[i], 0);
  } else {
    // On the frame the selector leaves 0, the manual references take over the current targets, so
    // the reference does not jump. A failed target starts at 0 because the marker cannot be
    // adjusted.
    if (st.prevN1SetSelector == 0)
      for (int i = 0; i < 2; ++i) manual[i] = e.n1Target[i] == kDeuFail ? 0.0f : e.n1Target[i];
    // Selector 1 adjusts both engines, 2 the first and 3 the second. Other nonzero values hold
    // both manual references.
    const bool adjust[2] = {selector == 1 || selector == 2, selector == 1 || selector == 3};
    for (int i = 0; i < 2; ++i) {
      if (!adjust[i] || e.n1SetKnob == 0) continue;
      // The step is chosen by the knob's size and then multiplied by it: 1 moves one normal step
      // up, -3 moves three fast steps down. The result is held between 0 and the N1 limit.
      const double step = std::abs(e.n1SetKnob) >= 2 ? kDeuN1KnobFastStep : kDeuN1KnobStep;
      float ref = static_cast<float>(manual[i] + e.n1SetKnob * step);
      if (ref > static_cast<float>(r.n1[i].n1Limit)) ref = static_cast<float>(r.n1[i].n1Limit);
      if (ref < 0.0f) ref = 0.0f;
      manual[i] = ref;
    }
    for (int i = 0; i < 2; ++i) setRef(r.n1[i], manual[i], 2);
  }
  // This is stored only after the test above; set earlier, it would hide the change from 0 and the
  // manual references would not be seeded.
  st.prevN1SetSelector = selector;

  for (int i = 0; i < 2; ++i) {
    DeuN1Group& g = r.n1[i];
    // Step 11: the command of a running engine.
    if (!Marked(e.n1Command[i]) && running[i]) {
      g.n1CommandStatus = SSM_NO;
      g.n1Command = e.n1Command[i];
    } else {
      g.n1CommandStatus = SSM_FW;
      g.n1Command = 0.0;
    }
    // Step 12: the gauge mark and the label.
    auto on = [](int32_t v) { return v != 0 && v != -1; };
    // Amber wins when both mark inputs are on. The values 0 and -1 both count as off.
    if (on(e.n1MarkAmber[i])) {
      g.n1MarkShown = 1;
      g.n1MarkPen = kPenAmber;
    } else if (on(e.n1MarkGreen[i])) {
      g.n1MarkShown = 1;
      g.n1MarkPen = kPenGreen;
    } else {
      g.n1MarkShown = 0;
      g.n1MarkPen = kPenNormal;
    }
    const int32_t label = e.n1LabelState[i];
    g.n1LabelPen = label == 1 ? kPenGreen : label == 2 ? kPenAmber : kPenNormal;
    g.n1LabelShown = label == 1 || label == 2;
  }

  // Step 13: EGT.
  for (int i = 0; i < 2; ++i) PrepareEgt(i, running[i], &r.egt[i]);

  // Step 14: fuel quantities; tanks 1, 2, 3 show entries 1, 2 and 0.
  const bool kg = options.flag[kDeuFlagFuelInKg] != 0;
  r.fuelUnits = kg ? 1 : 0;
  constexpr int kTankEntry[3] = {1, 2, 0};
  for (int t = 0; t < 3; ++t) {
    const int32_t q = e.fuelQuantity[kTankEntry[t]];
    DeuFuelTank& tank = r.tank[t];
    if (q == kNoValue) {
      tank.status = SSM_FW;
      // The marker goes on into the record as it is, without the kilogram scaling.
      tank.quantity = static_cast<int32_t>(kNoValue);
    } else {
      tank.status = SSM_NO;
      // The cast drops the fraction rather than rounding: 1000.9 becomes 1000.
      tank.quantity = kg ? static_cast<int32_t>(q * kDeuLbToKg) : q;
    }
  }
  r.tank[0].flag[0] = e.fuelFlag[0];
  r.tank[0].flag[1] = e.fuelSelector == 1;
  r.tank[1].flag[0] = e.fuelFlag[1];
  r.tank[1].flag[1] = e.fuelSelector == 2;
  r.tank[2].flag[2] = e.fuelFlag[2];

  // Step 15: alerts and the running flags.
  PrepareEngineAlerts(dt, running);

  // Step 16: compact secondary instruments.
  constexpr int16_t kCompactPens[2] = {kPenGrey, kPenNormal};
  // The same N2 inputs feed both formats; this one has two pens where PrepareEngine2 uses four.
  for (int i = 0; i < 2; ++i) FillN2(e.n2[i], kCompactPens, &r.n2[i]);
  PrepareSecondary(false, &r.secondary);
  // Both formats have read the shared fuel-used timer: it runs once a frame.
  AdvanceFuelUsedTimer(dt);
}

void CSEIDEU::PrepareEgt(int i, bool running, DeuEgtGroup* g) {
  const DeuEngineIn& e = in.engine;
  // The latch is set by a red EGT and not cleared here. Afterwards egtLatchPen stays red even when
  // the other pens are back to normal.
  uint8_t& latch = shared.engineFlags[i];
  g->egtStatus = e.egt[i] == kDeuFail ? SSM_FW : SSM_NO;
  // A missing EGT is judged as 0, which lies below any positive redline, so a failure does not set
  // the red latch.
  g->egt = e.egt[i] == kDeuFail ? 0 : e.egt[i];
  g->egtRedlineStatus = SSM_NO;
  g->egtRedline = e.egtRedline[i] == kDeuFail ? kDeuDefaultEgtRedline : e.egtRedline[i];
  g->egtAmberStatus = SSM_NO;
  g->egtAmberLimit = e.egtAmberLimit[i] == kDeuFail ? kDeuDefaultEgtAmber[i] : e.egtAmberLimit[i];
  g->egtStartLimit = e.egtStartLimit[i];
  g->egtStartFlag = e.egtStartMode[i] == 1;
  g->egtFlag = i == 0 ? e.egtFlagInput[i] != 0 : e.egtFlagInput[i] == 1;

  // Below the redline, the start limit also applies to an engine that is starting or not running.
  // With a redline of 950 and a start limit of 725, an EGT of 800 is fine on a running engine but
  // red, and latched, in start mode. Without a start limit only the redline counts.
  const bool belowRed =
      g->egt < g->egtRedline &&
      ((running && e.egtStartMode[i] != 1) || g->egt <= g->egtStartLimit || g->egtStartLimit == kDeuFail);
  auto allPens = [g](int16_t pen) { g->egtPens[0] = g->egtPens[1] = g->egtPens[2] = g->egtPen4 = pen; };
  // During takeoff the amber band is suppressed: a reading above the amber limit keeps the normal
  // pens until it turns red.
  if (belowRed && (g->egt < g->egtAmberLimit || shared.takeoffActive)) {
    g->egtPens[0] = g->egtPens[1] = kPenNormal;
    g->egtPens[2] = kPenGrey;
    g->egtPen4 = kPenNormal;
    g->egtLatchPen = latch ? kPenRed : kPenNormal;
  } else if (belowRed) {
    allPens(kPenAmber);
    g->egtStartFlag = 0;
    g->egtLatchPen = latch ? kPenRed : kPenAmber;
  } else {
    allPens(kPenRed);
    g->egtStartFlag = 0;
    latch = 1;
    g->egtLatchPen = kPenRed;
  }
  // This comes last because a failed reading, taken as 0, normally goes through the normal branch,
  // which leaves egtStartFlag and egtFlag as the inputs set them.
  if (g->egtStatus == SSM_FW) {
    g->egtStartFlag = 0;
    g->egtRedlineStatus = g->egtAmberStatus = SSM_NO;
    g->egtStartLimitStatus = SSM_FW;
    g->egtFlag = 0;
  }
}

void CSEIDEU::PrepareEngineAlerts(double dt, const bool running[2]) {
  const DeuEngineIn& e = in.engine;
  DeuEngineState& st = engineState;
  const uint8_t phaseA = shared.takeoffActive, phaseB = shared.approachActive;
  const uint8_t failItem[2] = {in.failItemC, in.failItemD};
  bool alerts[6] = {};
  for (int i = 0; i < 2; ++i) {
    // Engine i owns entries 3*i to 3*i+2 here, in prevAlert and in the record's alertState.
    bool* a = alerts + 3 * i;
    // Alert A: a start that takes too long.
    float& startTimer = shared.engineTimers[kDeuStartTimer + i];
    // A start timer of -1 means no start is being timed. Losing the input disarms it, so the next
    // start counts from 0.
    if (!e.alertAInput[i]) {
      startTimer = -1.0f;
      st.startArmed[i] = 0;
    } else {
      // Arming makes the timer start once per switch selection; without it the timer would return
      // to 0 on every frame the switch is held.
      if (!st.startArmed[i] && e.startSwitch[i] == 1) {
        startTimer = 0.0f;
        st.startArmed[i] = 1;
      }
      if (e.startSwitch[i] != 1) {
        startTimer = -1.0f;
        st.startArmed[i] = 0;
      }
      // The arming frame already counts its dt, and the alert needs more than the limit. With a
      // limit of 2.0 and a dt of 0.5, it comes on the fifth frame.
      if (startTimer != -1.0f) startTimer += static_cast<float>(dt);
      a[kDeuAlertStart] = startTimer != -1.0f && startTimer > kDeuStartAlertTime;
    }

    const DeuEngineSpeedIn& n2 = e.n2[i];
    // The published flags are exact opposites, and a fail item marks the engine stopped even when
    // its N2 is high enough. The alerts below use the plain N2 test passed in.
    const bool stopped = n2.value == kDeuFail || n2.value < kDeuEngineRunningN2 || failItem[i];
    output.engineNotRunning[i] = stopped;
    output.engineRunning[i] = !stopped;

    // Alert B: low oil pressure on a running engine.
    const DeuEngineGaugeIn& oil = e.oilPressure[i];
    a[kDeuAlertOilPressure] =
        running[i] && oil.value != kDeuFail && oil.value != kDeuOilPressureNoData && oil.value <= oil.red;
    a[kDeuAlertC] = e.alertCInput[i] != 0 && running[i];

    // The alert timer tells a new alert apart for a while.
    float& timer = shared.engineTimers[kDeuAlertTimer + i];
    bool anyOn = false, newAlert = false;
    for (int k = 0; k < kDeuEngineAlerts; ++k) {
      anyOn |= a[k];
      // Only an alert that was off on the previous frame counts as new; one that stays on does not
      // restart the timer.
      newAlert |= a[k] && a[k] != (st.prevAlert[3 * i + k] != 0);
    }
    // With both flags now 0, a difference from the stored pair means that a phase has just ended.
    // Alerts still on are then announced as if new.
    const bool phaseEnded =
        !phaseA && !phaseB && (phaseA != st.prevPhaseFlagA || phaseB != st.prevPhaseFlagB);
    if (newAlert || (phaseEnded && anyOn)) timer = 0.0f;
    // This follows the restart on purpose: during takeoff or approach the timer is forced back to
    // -1, so a new alert gets no announcement until the phase ends.
    if (timer > kDeuEngineAlertTime || phaseA || phaseB) timer = -1.0f;

    int16_t state[kDeuEngineAlerts];
    if (timer == -1.0f) {
      state[kDeuAlertStart] = a[kDeuAlertStart] || e.alertAInput[i] ? 3 : 0;
      state[kDeuAlertOilPressure] = a[kDeuAlertOilPressure] || oil.value <= oil.red ? 3 : 0;
      state[kDeuAlertC] = a[kDeuAlertC] ? 3 : 0;
    } else {
      // While the timer is not -1, an active alert gets 1 and the engine's other entries get 2.
      // Low oil pressure alone gives 1 for itself and 2 for the other two; with no alert on, all
      // three are 0.
      for (int k = 0; k < kDeuEngineAlerts; ++k) state[k] = a[k] ? 1 : anyOn ? 2 : 0;
    }
    std::memcpy(engine1Inputs.alertState + 3 * i, state, sizeof state);
  }
  for (int k = 0; k < 6; ++k) st.prevAlert[k] = alerts[k];
  // The phase flags are stored after the loop because both engines compare against them. Stored
  // inside it, the first engine would hide a phase's end from the second.
  st.prevPhaseFlagA = phaseA;
  st.prevPhaseFlagB = phaseB;
}
