// The air-data computer's step: altitudes, vertical speed, airspeeds,
// operating limits and temperatures from the measured pressures.
#include <cmath>

#include "lib/air_data.h"
#include "lib/lfi.h"
#include "lib/performance_model.h"
#include "sim/csnvadc.h"

namespace {

constexpr double kNoKelvin = kAdcNoTemperature;

double TroposphereKelvin(double p) {
  return kAdcSeaLevelKelvin * std::pow(p / kAdcSeaLevelPressure, 1.0 / kAdcPressureExponent);
}

// Altitude (ft) of pressure p; the layer follows the aircraft's altitude, the
// troposphere's law uses temperature t.
float AltitudeOf(double p, double t, double sensorAltitude) {
  if (sensorAltitude <= kAdcTropopauseFeet)
    return static_cast<float>((kAdcAltitudeSeaLevelKelvin - t) / kAdcLapseRate * kAdcMetresToFeet);
  return static_cast<float>(
      (std::log(p / kAdcTropopausePressure) / kAdcStratosphereK + kAdcTropopauseMetres) * kAdcMetresToFeet);
}

// Altitude (ft) for a barometric setting (inHg): the measured pressure
// corrected by the setting's difference from the standard.
float BaroAltitudeOf(double p, double setting, double sensorAltitude) {
  if (p <= 0.0 || setting <= 0.0) return static_cast<float>(kAdcNoAltitude);
  const double corrected = p - (setting - kAdcStandardSetting) * kAdcInHgToPascals;
  // A setting so high that nothing is left of the pressure has no altitude.
  if (corrected <= 0.0) return static_cast<float>(kAdcNoAltitude);
  return AltitudeOf(corrected, TroposphereKelvin(corrected), sensorAltitude);
}

double RoundToStep(double value, double step) { return std::round(value / step) * step; }

}  // namespace

double CSNVADC::CasFromTas(double v, double rho, double p) const {
  const double x = 1.0 + rho * v * v / (7.0 * p);
  const double qc = p * (std::pow(x, 3.5) - 1.0);
  const double p0 = in.seaLevelPressure > 0.0 ? in.seaLevelPressure : kAdcSeaLevelPressure;
  const double a0 = in.seaLevelSoundSpeed;
  return a0 * std::sqrt(5.0 * (std::pow(qc / p0 + 1.0, 2.0 / 7.0) - 1.0)) * kAdcMetresPerSecondToKnots;
}

void CSNVADC::ComputeAirData() {
  const double p = in.staticPressure;
  const double h = in.sensorAltitude;

  // t is the standard temperature for the pressure, the pressure altitude's;
  // density and the speed of sound come from the air's measured temperature,
  // so that the airspeeds are right on a warm or cold day.
  double t = kNoKelvin, a = kAdcNoValue, rho = 0.0;
  if (p > 0.0) {
    t = h >= kAdcTropopauseFeet ? kAdcTropopauseKelvin : TroposphereKelvin(p);
    const double measured = in.staticAirTemperatureIn + kAdcKelvinOffset;
    const double air = measured > 0.0 ? measured : t;
    a = std::sqrt(kAdcGammaR * air);
    rho = p / (kAdcGasConstant * air);
  }
  const double v = in.trueAirspeedIn * kAdcKnotsToMetresPerSecond;

  pressureAltitude = t == kNoKelvin ? static_cast<float>(kAdcNoAltitude) : AltitudeOf(p, t, h);

  baroSettingHpa = in.baroSettingInHg * kAdcInHgToHpa;
  baroSettingInHg = in.baroSettingInHg;
  baroSetting2Hpa = in.baroSetting2InHg * kAdcInHgToHpa;
  baroSetting2InHg = in.baroSetting2InHg;
  baroAltitude = BaroAltitudeOf(p, in.baroSettingInHg, h);
  baroAltitude2 = BaroAltitudeOf(p, in.baroSetting2InHg, h);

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
    trueAirspeed = std::sqrt(2.0 * dynamic / rho) * kAdcMetresPerSecondToKnots;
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

  const double metres = h / kAdcMetresToFeet;
  const double standard =
      metres < kAdcTropopauseMetres ? kAdcSeaLevelCelsius - kAdcLapseRate * metres : kAdcTropopauseCelsius;
  isaDeviation = RoundToStep(indicatedStaticTemperature - standard, kAdcIsaDeviationStep);

  overspeed = maxOperatingSpeed > 0.0 && calibratedAirspeed > maxOperatingSpeed ? 1 : 0;
  convertedStaticPressure = p * kAdcStaticPressureScale;
}
