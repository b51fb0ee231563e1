// Speed lookups of the performance object: reference speeds, econ and
// long-range speeds, weight speeds and the holding speed.
#include <algorithm>

#include "fms/guidance/cfmperf.h"
#include "fms/guidance/perf_inputs.h"
#include "lib/air_data.h"

// A null output pointer is skipped, so a caller can ask for just some of the three flap settings.
// A missing weight still writes the no-speed marker to the outputs that are given. Rounding to the
// speed step comes before PerfToInt, which by itself would truncate toward zero.
void CFMPERF::FlapRefSpeeds(float weight, int32_t* out15, int32_t* out30, int32_t* out40) const {
  int32_t* outs[3] = {out15, out30, out40};
  const float flaps[3] = {15.0f, 30.0f, 40.0f};
  for (int i = 0; i < 3; ++i) {
    if (!outs[i]) continue;
    *outs[i] = PerfWeightPresent(weight)
                   ? PerfToInt(PerfRound(Table(kTableFlapRef, weight, flaps[i], Bin()), kPerfSpeedStep))
                   : kPerfNoSpeedInt;
  }
}

// The table's axes run altitude, cost index, weight, which is not the order of the parameters. The
// limit isn't tested for a no-value marker, so the caller has to pass a real speed.
float CFMPERF::EconClimbCas(float weight, float altitude, float costIndex, float limit) const {
  if (!PerfWeightPresent(weight) || !PerfAltitudePresent(altitude) || !PerfCostIndexPresent(costIndex))
    return kPerfNoSpeed;
  const float v = PerfRound(Table(kTableEconClimbCas, altitude, costIndex, weight), kPerfSpeedStep);
  // The cap comes after the rounding, so a result held by the limit need not lie on a speed step.
  return std::min(v, limit - kPerfClimbLimitMargin);
}

float CFMPERF::EconClimbMach(float weight, float altitude, float costIndex) const {
  if (!PerfWeightPresent(weight) || !PerfAltitudePresent(altitude) || !PerfCostIndexPresent(costIndex))
    return kPerfNoSpeed;
  // Capping after the rounding keeps a Mach that was rounded up from passing the maximum.
  return std::min(PerfRound(Table(kTableEconClimbMach, altitude, costIndex, weight), kPerfMachStep),
                  kPerfMaxMach);
}

float CFMPERF::EconDescentCas(float weight, float altitude, float costIndex) const {
  if (!PerfWeightPresent(weight) || !PerfAltitudePresent(altitude) || !PerfCostIndexPresent(costIndex))
    return kPerfNoSpeed;
  return PerfRound(Table(kTableEconDescentCas, altitude, costIndex, weight), kPerfSpeedStep);
}

float CFMPERF::EconDescentMach(float weight, float altitude, float costIndex) const {
  if (!PerfWeightPresent(weight) || !PerfAltitudePresent(altitude) || !PerfCostIndexPresent(costIndex))
    return kPerfNoSpeed;
  return std::min(PerfRound(Table(kTableEconDescentMach, altitude, costIndex, weight), kPerfMachStep),
                  kPerfMaxMach);
}

namespace {

// A cruise Mach low enough to be flown as an airspeed: the CAS at the
// altitude, rounded and kept to the cruise CAS limits.
float CruiseCas(float mach, float altitude, float isaDeviation) {
  // Clamping last holds the result inside the limits even when rounding moves it past one.
  const float cas = PerfRound(AVMmachToCas(mach, altitude, isaDeviation), kPerfSpeedStep);
  return std::clamp(cas, kPerfMinCruiseCas, kPerfMaxCruiseCas);
}

}  // namespace

// The one float returned is either an airspeed or a Mach number, and the caller has to tell them
// apart by size.
float CFMPERF::EconCruiseSpeed(float weight, float costIndex, float altitude) const {
  if (!PerfWeightPresent(weight) || !PerfAltitudePresent(altitude) || !PerfCostIndexPresent(costIndex))
    return kPerfNoSpeed;
  // The restriction replaces the table speed outright, even a slower one, and still holds at
  // exactly its own altitude.
  if (PerfAltitudePresent(in.speedRestrictionAltitude) && in.speedRestrictionSpeed > 0 &&
      altitude <= in.speedRestrictionAltitude)
    return static_cast<float>(in.speedRestrictionSpeed);
  const float v = Table(kTableEconCruise, altitude, costIndex, weight);
  if (v < kPerfCruiseMachThreshold) return CruiseCas(v, altitude, 0.0f);
  return std::min(PerfRound(v, kPerfMachStep), kPerfMaxMach);
}

float CFMPERF::LongRangeCruiseSpeed(float weight, float altitude) const {
  if (!PerfWeightPresent(weight) || !PerfAltitudePresent(altitude)) return kPerfNoSpeed;
  // Here the Mach is rounded before it meets the threshold, while the econ cruise compares the
  // unrounded value.
  const float v = PerfRound(Table(kTableLrcMach, weight, altitude), kPerfMachStep);
  if (v < kPerfCruiseMachThreshold) return CruiseCas(v, altitude, in.envTemperatureDeviation);
  return v;
}

float CFMPERF::ClimbSpeedByWeight(float weight) const {
  if (!PerfWeightPresent(weight)) return kPerfNoSpeed;
  const int v = in.airframeVariant;
  float k = kPerfClimbSpeedSlopeA, c = kPerfClimbSpeedBaseA;
  // This range has to be tested first, because 700 would also pass the test for 600 and above.
  // Variants 600 to 699 and those from 799 up share the B line.
  if (v >= 700 && v <= 798) {
    k = kPerfClimbSpeedSlope700;
    c = kPerfClimbSpeedBase700;
  } else if (v >= 600) {
    k = kPerfClimbSpeedSlopeB;
    c = kPerfClimbSpeedBaseB;
  }
  // The base is the speed at a weight of 100, in thousands of pounds, before the clamp.
  return std::clamp((weight - 100.0f) * k + c, kPerfWeightSpeedMin, kPerfWeightSpeedMax);
}

float CFMPERF::ClimbSpeedTable(float weight) const {
  if (!PerfWeightPresent(weight)) return kPerfNoSpeed;
  float v = weight + 100.0f;
  if (!SetB()) {
    // Built once on the first call and then kept. The leading 3 counts the weight and speed pairs,
    // so a weight of 125 gives 230, and the zeros only fill the remaining arguments.
    static CTABLE1D speeds(3, 100.0f, 210.0f, 125.0f, 230.0f, 150.0f, 255.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    v = speeds.Eval(weight);
  }
  return std::clamp(v, kPerfWeightSpeedMin, kPerfWeightSpeedMax);
}

float CFMPERF::WeightLinearValue(float weight) const {
  if (!PerfWeightPresent(weight)) return kPerfNoSpeed;
  const float k = SetB() ? kPerfWeightN1SlopeB : kPerfWeightN1SlopeA;
  const float c = SetB() ? kPerfWeightN1BaseB : kPerfWeightN1BaseA;
  return std::clamp((weight - 100.0f) * k + c, kPerfWeightN1Min, kPerfWeightN1Max);
}

// A direct lookup that takes pounds, unlike the weight speeds above: 130000 becomes 130 on the
// table's weight axis.
float CFMPERF::InverseLookup(float weightLb, float altitude) const {
  if (!tables[kTableHoldingSpeed].Built() || !PerfWeightPresent(weightLb) || !PerfAltitudePresent(altitude))
    return kPerfNoSpeed;
  return Table(kTableHoldingSpeed, weightLb * 0.001f, altitude);
}
