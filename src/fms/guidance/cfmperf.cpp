// The performance object's life: its tables, built once and released at the
// end, and the reset of its results.
#include "fms/guidance/cfmperf.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "blocks/fms/fmc_output.h"
#include "exec/main_window.h"
#include "fms/guidance/perf_inputs.h"
#include "platform/message_box.h"

namespace {

// The order in which a reset builds the tables: the set's speed and thrust
// tables first, then the altitudes and trim, the take-off speeds, the
// take-off thrust and the rest of the thrust tables.
constexpr int kBuildOrder[kPerfTableCount] = {
    kTableFlapRef,       kTableMinSpeed,       kTableEconClimbCas,    kTableEconClimbMach,
    kTableEconCruise,    kTableEconDescentCas, kTableEconDescentMach, kTableLrcMach,
    kTableHoldingSpeed,  kTableCruiseN1,       kTableContinuousN1,    kTableContinuousBleed,
    kTableGoAroundN1,    kTableTripAltitude,   kTableOptAltCostIndex, kTableOptAltCruiseMach,
    kTableMaxAltitude,   kTableMaxAltMach,     kTableOptAltMach,      kTableTakeoffTrim,
    kTableV1Base,        kTableVrBase,         kTableV2Base,          kTableV1Temperature,
    kTableVrTemperature, kTableV2Temperature,  kTableV1Slope,         kTableV1Wind,
    kTableTakeoffN1,     kTableTakeoffBleed,   kTableClimbN1,         kTableReducedClimbN1,
    kTableClimbBleed,    kTableGoAroundBleed,  kTableMaxAssumedTemp,  kTableMinAssumedTemp,
    kTableAssumedTempN1,
};

}  // namespace

// Rounds to the nearest multiple of step, halves away from zero; a zero, negative or NaN step
// hands v back unchanged.
float PerfRound(float v, float step) {
  if (!(step > 0)) return v;
  const double sign = v < 0 ? -1.0 : 1.0;
  // Steps below 1 are taken as a count per unit (0.001: 1000), which a binary
  // fraction cannot hold exactly.
  const double perUnit = step < 1.0f ? std::round(1.0 / step) : 0.0;
  // With v 0.7846 and step 0.001, perUnit is 1000, q is 784.6, adding 0.5 and truncating gives
  // 785, and the division returns 0.785. The sign makes -784.6 go to -785 in the same way.
  const double q = perUnit > 0 ? v * perUnit : v / step;
  const double n = std::trunc(q + sign * 0.5);
  return static_cast<float>(perUnit > 0 ? n / perUnit : n * step);
}

// The fraction goes first, then the half step is added and the sum is cut toward zero to a
// multiple of 100: a sum of 35049 gives 35000.
int32_t PerfRoundAltitude(float v) {
  const double t = std::trunc(static_cast<double>(v)) + kPerfAltitudeHalfStep;
  return PerfToInt(std::trunc(t / 100.0) * 100.0);
}

// Tested from the highest down, so 750 falls in 700, and whatever is below 700, zero and negatives
// included, lands in 300.
int VariantBin(int airframeVariant) {
  if (airframeVariant >= 800) return 800;
  if (airframeVariant >= 700) return 700;
  return 300;
}

// The owner is stored for every kind, even the one that releases the tables; kinds other than 0
// and 1 do nothing more.
int CFMPERF::Init(int kind, CSFMFMC* owner) {
  fmc = owner;
  if (kind == 0) ReleaseTables();
  if (kind == 1) Reset();
  return 1;
}

// A built handle comes straight back, so repeated calls neither leak nor reload. On failure the
// user gets a message and the caller an empty handle, which lets the next BuildTables try that
// table again.
PerfTableHandle CFMPERF::LoadTable(PerfTableHandle existing, const LFIarray* data, const char* name,
                                   bool fourD) {
  if (existing.Built()) return existing;
  PerfTableHandle h;
  if (fourD) {
    h.table4 = LFIinit4D(data);
  } else {
    h.table3 = LFIinit(data);
  }
  if (!h.Built()) {
    const std::string text = std::string(name ? name : "") + kPerfTableFailSuffix;
    XEQMessageBox(text.c_str(), kPerfTableCaption, MB_OK | MB_ICONINFORMATION);
  }
  return h;
}

void CFMPERF::BuildTables() {
  // The choice affects only tables not yet built. After a change of variant or thrust rating, the
  // old ones stay in use until ReleaseTables has emptied them.
  const PerfTableChoice choice = PerfChooseTables(in.airframeVariant, in.engineVariant, in.thrustRating);
  for (int id : kBuildOrder) {
    if (tables[id].Built()) continue;
    bool fourD = false;
    const LFIarray* data = PerfTableArray(id, choice, &fourD);
    tables[id] = LoadTable(tables[id], data, PerfTableName(id), fourD);
  }
}

void CFMPERF::ReleaseTables() {
  for (PerfTableHandle& h : tables) {
    if (h.table3) LFIfree(h.table3);
    if (h.table4) LFIfree4D(h.table4);
    // Emptying the handle keeps a second release from freeing the table twice and lets BuildTables
    // build it again.
    h = PerfTableHandle{};
  }
}

// The w argument counts only for a 4D table; a plain one is looked up by x and z alone.
float CFMPERF::Table(int table, float x, float z, float w) const {
  const PerfTableHandle& h = tables[table];
  if (h.table4) return LFI4Dgety(h.table4, x, z, w);
  return LFIgety(h.table3, x, z);
}

// Limits x to the widest span over all rows, not to that of one row: rows of 100 to 140 and 120 to
// 180 turn 190 into 180, and leave 170 alone.
float CFMPERF::WithinTableX(int table, float x) const {
  const PerfTableHandle& h = tables[table];
  float lo = 0, hi = 0;
  bool any = false;
  const auto take = [&](const LFItable& t) {
    for (size_t i = 0; i < t.minX.size() && i < t.maxX.size(); ++i) {
      // The first row seeds both limits; otherwise the starting zeros would count as table data.
      lo = any ? std::min(lo, t.minX[i]) : t.minX[i];
      hi = any ? std::max(hi, t.maxX[i]) : t.maxX[i];
      any = true;
    }
  };
  if (h.table4)
    for (const LFItable& t : h.table4->tables) take(t);
  else if (h.table3)
    take(*h.table3);
  // Without a table or rows there is no span, so x passes through.
  return any ? std::clamp(x, lo, hi) : x;
}

// Reads the variants, thrust rating and option level from the inputs, so these must be filled in
// before Init is called with kind 1. Tables survive a reset; only the results return to their
// starting values.
void CFMPERF::Reset() {
  BuildTables();
  vref15 = vref30 = vref40 = kPerfNoSpeedInt;
  econClimbCas = econCruiseCas = lrcCas = weightSpeedB = econDescentCas = kPerfNoSpeedInt;
  fixedCruiseCasC = fixedCruiseCasA = fixedClimbCas = fixedCruiseCasB = kPerfNoSpeedInt;
  takeoffV1 = takeoffVr = takeoffV2 = kPerfNoSpeedInt;
  econCruiseMach = econClimbMach = lrcMach = econDescentMach = fixedCruiseMach = kPerfNoSpeed;
  optimumAltitude = fixedAltitudeCopy = fixedAltitude = tripAltitude = kPerfNoAltitudeInt;
  for (int e = 0; e < 2; ++e) {
    out.climbN1[e] = kPerfClimbN1Default;
    // Both derates are scaled from the same default as the full climb value, so the three agree
    // until new results are computed.
    out.climbN1Derate1[e] = kPerfClimbN1Default * kPerfClimbDerate1.factor;
    out.climbN1Derate2[e] = kPerfClimbN1Default * kPerfClimbDerate2.factor;
    out.cruiseN1[e] = kPerfCruiseN1Reset;
    out.continuousN1[e] = kPerfContinuousN1Default;
    out.spareN1[e] = kPerfSpareN1Reset;
    out.goAroundN1[e] = kPerfGoAroundN1Reset;
    out.weightN1[e] = kPerfWeightN1Reset;
  }
  out.thrustModeSelected =
      in.optionLevel >= kPerfOptionLevelTakeoff ? kLimitModeTakeoff : kLimitModeAutomatic;
  out.climbSubMode = kLimitModeClimb;
  out.thrustModeWord = 0;
  goAroundFactor = 1.0f;
  assumedTempC = prevAssumedTempC = kPerfNoTemperature;
  out.bankLimitDefault = kPerfBankLimitDefault;
  out.takeoffTrim = kPerfNoSpeed;
  minSpeedLatch = 1;
}
