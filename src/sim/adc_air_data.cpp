// The air-data computer's step: altitudes, vertical speed, airspeeds,
// operating limits and temperatures from the measured pressures.
#include <cmath>

#include "lib/air_data.h"
#include "lib/lfi.h"
#include "lib/perf.h"
#include "lib/performance_model.h"
#include "lib/physical_constants.h"
#include "sim/csnvadc.h"

namespace {

// Altitude (ft) of a static pressure (Pa) by the standard atmosphere's
// pressure law; none for no pressure.
float AltitudeOf(double p) {
  if (!(p > 0.0)) return static_cast<float>(kAdcNoAltitude);
  return static_cast<float>(IsaPressureAltitude(p / kIsaSeaLevelPressure));
}

// Altitude (ft) for a barometric setting (inHg): the measured pressure
// corrected by the setting's difference from the standard.
float BaroAltitudeOf(double p, double setting) {
  if (p <= 0.0 || setting <= 0.0) return static_cast<float>(kAdcNoAltitude);
  // A setting so high that nothing is left of the pressure has no altitude.
  return AltitudeOf(p - (setting - kAdcStandardSetting) * kPascalsPerInHg);
}

double RoundToStep(double value, double step) { return std::round(value / step) * step; }

}  // namespace

double CSNVADC::CasFromTas(double v, double rho, double p) const {
  const double x = 1.0 + rho * v * v / (7.0 * p);
  const double qc = p * (std::pow(x, 3.5) - 1.0);
  const double p0 = in.seaLevelPressure > 0.0 ? in.seaLevelPressure : kIsaSeaLevelPressure;
  const double a0 = in.seaLevelSoundSpeed;
  return a0 * std::sqrt(5.0 * (std::pow(qc / p0 + 1.0, 2.0 / 7.0) - 1.0)) / kKnotsToMetresPerSecond;
}

void CSNVADC::ComputeAirData() {
  const double p = in.staticPressure;
  const double h = in.sensorAltitude;

  // Density and the speed of sound come from the air's measured temperature,
  // so that the airspeeds are right on a warm or cold day; without a reading,
  // from the standard temperature at the pressure altitude.
  pressureAltitude = AltitudeOf(p);
  double a = kAdcNoValue, rho = 0.0;
  if (p > 0.0) {
    double standard = 0.0;
    IsaAtmosphere(pressureAltitude, 0.0, &standard, nullptr, nullptr, nullptr);
    const double measured = in.staticAirTemperatureIn + kKelvinOffset;
    const double air = measured > 0.0 ? measured : standard + kKelvinOffset;
    a = std::sqrt(kIsaGamma * kIsaGasConstant * air);
    rho = p / (kIsaGasConstant * air);
  }
  const double v = in.trueAirspeedIn * kKnotsToMetresPerSecond;

  baroSettingHpa = in.baroSettingInHg * kAdcHpaPerInHg;
  baroSettingInHg = in.baroSettingInHg;
  baroSetting2Hpa = in.baroSetting2InHg * kAdcHpaPerInHg;
  baroSetting2InHg = in.baroSetting2InHg;
  baroAltitude = BaroAltitudeOf(p, in.baroSettingInHg);
  baroAltitude2 = BaroAltitudeOf(p, in.baroSetting2InHg);

  const auto none = static_cast<float>(kAdcNoAltitude);
  if ((previousPressureAltitude == none) != (pressureAltitude == none))
    previousPressureAltitude = pressureAltitude;
  verticalSpeed = (static_cast<double>(pressureAltitude) - previousPressureAltitude) * rate * 60.0;
  previousPressureAltitude = pressureAltitude;

  if (p != kAdcNoValue && in.seaLevelSoundSpeed != 0.0 && a != kAdcNoValue) {
    calibratedAirspeed = CasFromTas(v, rho, p);
    // The total pressure is never below the static; a missing probe reading
    // counts as no dynamic pressure.
    const double dynamic = std::fmax(in.pitotPressure - p, 0.0);
    trueAirspeed = std::sqrt(2.0 * dynamic / rho) / kKnotsToMetresPerSecond;
    machNumber = v / a;
    if (baroAltitude == none) {
      maxOperatingSpeed = in.maxSpeedDefault;
      maxOperatingMach = AVMcasToMach(static_cast<float>(maxOperatingSpeed), static_cast<float>(h), 0.0f);
    } else {
      const float crossover = AVMcrossoverAlt(static_cast<float>(in.vmo), static_cast<float>(in.mmo));
      maxOperatingSpeed =
          baroAltitude <= crossover ? in.vmo : AVMmachToCas(static_cast<float>(in.mmo), baroAltitude, 0.0f);
      maxOperatingMach = AVMcasToMach(static_cast<float>(maxOperatingSpeed), baroAltitude, 0.0f);
    }
  } else {
    machNumber = in.machIn;
    calibratedAirspeed = in.calibratedAirspeedIn;
    trueAirspeed = in.trueAirspeedIn;
    maxOperatingSpeed = in.maxSpeedDefault;
    maxOperatingMach = AVMcasToMach(static_cast<float>(in.maxSpeedDefault), static_cast<float>(h), 0.0f);
  }

  for (double& aoa : angleOfAttack) aoa = in.angleOfAttackIn;

  // The table holds weights in thousands of pounds.
  const LFItable* speeds = PerformanceModelGlobals.speedTable;
  minimumSpeed =
      speeds ? LFIgety(speeds, 0.0f, static_cast<float>(in.grossWeightIn / kAdcPoundsPerTableWeight)) *
                   kAdcMinimumSpeedFactor
             : kAdcNoValue;
  referenceSpeed = in.onGround ? kAdcNoValue
                               : ((in.grossWeightIn - kAdcReferenceWeight) / kAdcReferenceWeightStep * 2.0 +
                                  kAdcReferenceSpeedBase) *
                                     kAdcReferenceSpeedScale;

  const double tat = in.totalAirTemperatureIn;
  double& tati = indicatedTotalTemperature;
  if (in.onGround && in.trueAirspeedIn < kAdcGroundStandingSpeed) {
    // Standing still the reading never passes the limit, even in hotter air.
    tati = std::fmin(std::fmax(tati - kAdcGroundTatCoolingRate * dt, tat), kAdcGroundTatLimit);
  } else if (std::fabs(tati - tat) > kAdcTatResolution) {
    tati -= kAdcTatCoolingRate * dt;
    if (tat > tati) tati = tat;
  } else {
    tati = RoundToStep(tat, kAdcTatResolution);
  }
  indicatedStaticTemperature = tati - tat + in.staticAirTemperatureIn;

  double standard = 0.0;  // deg C at the aircraft's altitude
  IsaAtmosphere(h, 0.0, &standard, nullptr, nullptr, nullptr);
  isaDeviation = RoundToStep(indicatedStaticTemperature - standard, kAdcIsaDeviationStep);

  overspeed = maxOperatingSpeed > 0.0 && calibratedAirspeed > maxOperatingSpeed ? 1 : 0;
  convertedStaticPressure = p * kAdcStaticPressureScale;
}
