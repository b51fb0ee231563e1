// Altitude lookups of the performance object: maximum, optimum and trip
// altitudes and the heaviest weight for an altitude.
#include <algorithm>

#include "fms/guidance/cfmperf.h"
#include "fms/guidance/perf_inputs.h"
#include "lib/air_data.h"

namespace {

// The ISA deviation of the altitude lookups: none counts as 0, kept to 0..20.
float NormalIsa(float isa) { return PerfTemperaturePresent(isa) ? std::clamp(isa, 0.0f, kPerfIsaMax) : 0.0f; }

float Limit(int32_t altitude, float low, float high) {
  return std::clamp(static_cast<float>(altitude), low, high);
}

}  // namespace

// A selected Mach wins over a selected CAS, which is converted at the given altitude. The no-speed
// marker returns before the clamp, which would otherwise turn -999 into a plausible Mach 0.4.
float CFMPERF::SelectedMach(float altitude, float isa) const {
  float mach = kPerfNoSpeed;
  if (PerfSpeedPresent(in.selectedMach)) {
    mach = in.selectedMach;
  } else if (PerfSpeedPresent(in.selectedCas)) {
    mach = AVMcasToMach(in.selectedCas, altitude, isa);
  } else {
    return kPerfNoSpeed;
  }
  return std::clamp(mach, kPerfSelectedMachMin, kPerfSelectedMachMax);
}

int32_t CFMPERF::MaxAltitude(float isaDeviation, float weight, float altitude, float costIndex) const {
  if (!PerfWeightPresent(weight) || !PerfAltitudePresent(altitude) || !PerfCostIndexPresent(costIndex))
    return kPerfNoAltitudeInt;
  const float isa = NormalIsa(isaDeviation);
  const uint8_t climb = in.climbPhaseByte, cruise = in.cruisePhaseByte;
  // In these climb and cruise phases the result depends on weight and ISA deviation alone; the
  // other phases go through the selected Mach and give no altitude without one. The cost index
  // only has to be present, its value is not used.
  if (climb == 2 || climb == 3 || cruise == 2 || cruise == 5) return MaxAltitudeForWeight(isa, weight);
  const float mach = SelectedMach(altitude, isa);
  if (mach == kPerfNoSpeed) return kPerfNoAltitudeInt;
  const int32_t y = PerfRoundAltitude(Table(kTableMaxAltMach, mach, weight, Bin()));
  return static_cast<int32_t>(Limit(y, kPerfMachMaxAltitudeFloor, kPerfCeiling));
}

int32_t CFMPERF::MaxAltitudeForWeight(float isaDeviation, float weight) const {
  if (!PerfWeightPresent(weight)) return kPerfNoAltitudeInt;
  // Callers may pass a raw deviation or one already limited, since limiting it twice changes
  // nothing.
  const int32_t y = PerfRoundAltitude(Table(kTableMaxAltitude, NormalIsa(isaDeviation), weight, Bin()));
  return static_cast<int32_t>(Limit(y, kPerfMaxAltitudeFloor, kPerfCeiling));
}

int32_t CFMPERF::OptimumAltitude(float isaDeviation, float weight, float altitude, float costIndex) const {
  if (!PerfWeightPresent(weight) || !PerfCostIndexPresent(costIndex)) return kPerfNoAltitudeInt;
  const float isa = NormalIsa(isaDeviation);
  const uint8_t climb = in.climbPhaseByte, cruise = in.cruisePhaseByte;
  if (climb == 2 || climb == 3) {
    // ISA +15 gives 37,000 - 500 = 36,500 ft; ISA 0 gives 38,000, which the limit below brings
    // back to 37,000.
    const int32_t y = PerfRoundAltitude(kPerfOptimumClimbCeiling - (isa - kPerfOptimumIsaOffset) * 100.0f);
    return static_cast<int32_t>(Limit(y, kPerfClimbOptimumFloor, kPerfOptimumClimbCeiling));
  }
  float y = 0;
  // A missing altitude is caught here, before the branches below that need one to turn a CAS into
  // a Mach.
  if (cruise == 2 || !PerfAltitudePresent(altitude)) {
    y = Table(kTableOptAltCostIndex, costIndex, weight, Bin());
  } else if (cruise == 5) {
    float mach = kPerfNoSpeed;
    // The long-range cruise speed is held as either a Mach or a CAS; with neither there is no
    // optimum.
    if (PerfSpeedPresent(lrcMach)) {
      mach = lrcMach;
    } else if (lrcCas > 0) {
      mach = AVMcasToMach(static_cast<float>(lrcCas), altitude, isa);
    } else {
      return kPerfNoAltitudeInt;
    }
    y = Table(kTableOptAltCruiseMach, mach, weight, Bin());
  } else {
    const float mach = SelectedMach(altitude, isa);
    if (mach == kPerfNoSpeed) return kPerfNoAltitudeInt;
    y = Table(kTableOptAltMach, mach, weight, Bin());
  }
  return static_cast<int32_t>(Limit(PerfRoundAltitude(y), kPerfOptimumFloor, kPerfOptimumClimbCeiling));
}

int32_t CFMPERF::TripAltitude(float weight, int32_t optimum) const {
  if (!PerfCostIndexPresent(static_cast<float>(in.costIndex)) || !PerfWeightPresent(weight) ||
      in.planTotalDistance < kPerfTripMinimum)
    return kPerfNoAltitudeInt;
  // On the ground the whole plan counts, in the air the planned leg distance. The allowance is
  // taken off before the second minimum test, so a 25 nm plan passes the first test but leaves 5
  // nm and gets no altitude.
  const float distance = (in.onGround ? in.planTotalDistance : in.planLegDistance) - kPerfTripAllowance;
  if (distance < kPerfTripMinimum) return kPerfNoAltitudeInt;
  float y = static_cast<float>(optimum);
  // A 270 nm plan on the ground leaves 250 and still reads the table, a longer one keeps the
  // optimum. A missing optimum also goes to the table, so its marker is never returned as a trip
  // altitude.
  if (distance <= kPerfShortTripLimit || optimum == kPerfNoAltitudeInt)
    y = PerfRound(Table(kTableTripAltitude, weight * kPerfTripWeightFactor, distance), 1.0f);
  return PerfToInt(std::min(y, kPerfTripCeiling));
}

float CFMPERF::MaxWeightForAltitude(float altitude) const {
  const float a = std::clamp(altitude, kPerfMaxWeightAltitudeMin, kPerfCeiling);
  const float isa = NormalIsa(in.isaDeviationEntry);
  int found = kPerfMaxWeightBottom;
  // Searches downward in steps of 1,000 lb, so the first weight whose maximum altitude reaches the
  // requested one is the heaviest. If none from 180 to 91 does, the bottom value of 90 stands and
  // the result is 90,000 lb.
  for (int w = kPerfMaxWeightTop; w > kPerfMaxWeightBottom; --w) {
    if (a <= Table(kTableMaxAltitude, isa, static_cast<float>(w), Bin())) {
      found = w;
      break;
    }
  }
  return static_cast<float>(std::clamp(found, kPerfMaxWeightBottom, kPerfMaxWeightTop)) * 1000.0f;
}
