/*
 * Converts between airspeeds and Mach by way of impact pressure, taking temperature and pressure
 * ratios from IsaAtmosphere. The functions keep no state, and several signal a missing value with
 * kAvmNoValue, which callers must test before calculating further. Work is done in double and
 * narrowed to float on return.
 */
#include "lib/air_data.h"

#include <algorithm>
#include <cmath>

#include "lib/perf.h"

namespace {

constexpr double kA0 = kSeaLevelSoundSpeedKnots;
constexpr double kExpansion = (kIsaGamma - 1.0) / kIsaGamma;  // 2/7

double Theta(double altitude, double deviation) {
  double theta = 0;
  IsaAtmosphere(altitude, deviation, nullptr, &theta, nullptr, nullptr);
  return theta;
}

double Delta(double altitude, double deviation) {
  double delta = 0;
  IsaAtmosphere(altitude, deviation, nullptr, nullptr, &delta, nullptr);
  // Callers divide by this ratio, so a result that is not positive is replaced by 1, the sea-level
  // value.
  return delta > 0 ? delta : 1.0;
}

// Impact pressure over sea-level pressure for a Mach number.
double ImpactRatio(double mach) { return std::pow(1.0 + 0.2 * mach * mach, 3.5) - 1.0; }
// Mach for an impact pressure over static pressure.
double MachOfImpact(double qcOverP) { return std::sqrt(5.0 * (std::pow(qcOverP + 1.0, kExpansion) - 1.0)); }

}  // namespace

float AVMcasToMach(float cas, float altitude, float isaDeviation) {
  if (cas <= 0) return 0;
  if (cas >= kAvmMaxCas) return static_cast<float>(kAvmMaxCasMach);
  // CAS is defined at sea level, so its impact pressure comes out over sea-level pressure;
  // dividing by delta puts it over the local static pressure. With delta 1 and cas equal to kA0
  // the result is Mach 1.
  const double qc = ImpactRatio(cas / kA0);
  return static_cast<float>(MachOfImpact(qc / Delta(altitude, isaDeviation)));
}

float AVMmachToCas(float mach, float altitude, float isaDeviation) {
  if (mach <= 0) return 0;
  if (mach >= kAvmMaxMach) return static_cast<float>(kAvmMaxCas);
  const double qc = ImpactRatio(mach) * Delta(altitude, isaDeviation);
  return static_cast<float>(kA0 * MachOfImpact(qc));
}

float AVMtasToMach(float tas, float altitude, float isaDeviation) {
  const double theta = Theta(altitude, isaDeviation);
  if (tas < 0 || theta <= 0) return static_cast<float>(kAvmNoValue);
  // The divisor is the local speed of sound: a theta of 0.81 gives 0.9 of kA0.
  return static_cast<float>(tas / (std::sqrt(theta) * kA0));
}

float AVMtasSumToMach(float tas, float altitude, float isaDeviation, float addend) {
  const double theta = Theta(altitude, isaDeviation);
  if (theta <= 0) return static_cast<float>(kAvmNoValue);
  return static_cast<float>((static_cast<double>(tas) + addend) / (std::sqrt(theta) * kA0));
}

float AVMtasToCas(float tas, float altitude, float isaDeviation, float addend) {
  const float mach = AVMtasSumToMach(tas, altitude, isaDeviation, addend);
  // Passed on before the conversion, which would turn the negative marker into a plain 0.
  if (mach == static_cast<float>(kAvmNoValue)) return mach;
  return AVMmachToCas(mach, altitude, isaDeviation);
}

float AVMcrossoverAlt(float cas, float mach) {
  if (cas == kAvmNoValue || mach == kAvmNoValue) return static_cast<float>(kAvmNoAltitude);
  // Also keeps a zero Mach from making the divisor below zero.
  if (cas == 0 || mach == 0) return 0;
  // Where the static pressure makes both give the same impact pressure.
  return static_cast<float>(IsaPressureAltitude(ImpactRatio(cas / kA0) / ImpactRatio(mach)));
}

float AVMgroundSpeed(float speed, float crosswind, float altitude, float isaDeviation, float headwind) {
  if (headwind == kAvmNoValue) headwind = 0;
  // A speed of 250 is taken as CAS and converted, 0.8 is already Mach.
  const double mach = speed > 2 ? AVMcasToMach(speed, altitude, isaDeviation) : speed;
  const double tas = std::sqrt(Theta(altitude, isaDeviation)) * mach * kA0;
  // The clamp keeps asin in its domain when the cross rate exceeds the airspeed.
  const double r = tas > 0 ? std::clamp(crosswind * kFeetPerMinuteToKnots / tas, -1.0, 1.0) : 0.0;
  // With 500 kt true airspeed, a 300 kt cross rate and 50 kt headwind: 400 - 50 = 350 kt.
  return static_cast<float>(std::cos(std::asin(r)) * tas - headwind);
}

float AVMspeedComponent(float speed, float speedDirection, float referenceDirection) {
  if (speed == kAvmNoValue || speedDirection == kAvmNoValue || referenceDirection == kAvmNoValue)
    return static_cast<float>(kAvmNoValue);
  // Cosine repeats every 360 degrees, so the difference needs no wrapping. 100 kt at 60 degrees
  // apart gives 50.
  return static_cast<float>(speed * std::cos(std::fabs(referenceDirection - speedDirection) * kDegToRad));
}

float AVMtravelTime(float distance, float speed) {
  if (speed <= 0) return -1;
  return static_cast<float>(distance / static_cast<double>(speed) * kAvmTravelTimeFactor);
}

void AVMsplitTime(float seconds, int* hours, int* minutes, int* secondsOut) {
  int h = 0, m = 0, s = 0;
  // The -1 that AVMtravelTime returns for no speed gives 0:00:00, as do values that are not finite
  // or too large for the int casts.
  if (seconds != -1 && std::isfinite(seconds) && std::fabs(seconds) < 2.0e9f) {
    // Whole days are dropped further down: 90061 s splits into 25 h, 1 min, 1 s and comes out as
    // 1:01:01.
    h = static_cast<int>(seconds / 3600);
    m = static_cast<int>((seconds - 3600.0f * h) / 60);
    s = static_cast<int>(seconds - 3600.0f * h - 60.0f * m);
    while (s >= 60) s -= 60, ++m;
    while (m >= 60) m -= 60, ++h;
    while (h >= 24) h -= 24;
  }
  if (hours) *hours = h;
  if (minutes) *minutes = m;
  if (secondsOut) *secondsOut = s;
}
