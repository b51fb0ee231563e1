/*
 * Computes standard-atmosphere properties and reads the shared performance tables with them. A
 * given speed is first brought to a Mach number for the altitude and ISA deviation; the thrust
 * table is then read along whichever axis is wanted (speed, thrust or vertical speed), with thrust
 * scaled by the weight factor. Engine figures pass between corrected and actual values through the
 * total-temperature ratio. Tables and scalars come from PerformanceModelGlobals, which is read
 * here and not written, so results mean something only once that record is filled.
 */
#include "lib/perf.h"

#include <algorithm>
#include <cmath>

#include "lib/air_data.h"
#include "lib/cosine_clamp.h"
#include "lib/lfi.h"
#include "lib/performance_model.h"

CTIMER PerfSharedTimer;

namespace {

// The troposphere's temperature ratio falls by this per foot (L / T0).
constexpr double kThetaGradient = kIsaLapsePerFoot / kIsaSeaLevelKelvin;  // 6.8755856e-6
// The pressure law turned round: 1 / exponent, and T0 / L in feet.
constexpr double kSettingExponent = 1.0 / kIsaPressureExponent;           // 0.190263
constexpr double kSettingHeight = kIsaSeaLevelKelvin / kIsaLapsePerFoot;  // 145,442 ft

double MachOf(double speed, double altitude, double isaDeviation) {
  return speed <= 3 ? speed
                    : AVMcasToMach(static_cast<float>(speed), static_cast<float>(altitude),
                                   static_cast<float>(isaDeviation));
}

// Total-temperature ratio and ram factor at a Mach number.
void TotalTemperature(double mach, double altitude, double isaDeviation, double* thetaT, double* ram,
                      double* delta) {
  double t = 0;
  IsaAtmosphere(altitude, isaDeviation, &t, nullptr, delta, nullptr);
  *ram = 1.0 + 0.2 * mach * mach;
  *thetaT = (t + kKelvinOffset) * *ram / kIsaSeaLevelKelvin;
  // Keeps the callers' square root and division by it defined. At Mach 0.8 and 216.65 K the ram
  // factor is 1.128 and the ratio 0.848.
  if (*thetaT <= 0) *thetaT = 1.0;
}

// Height in feet from the level of ratio 1 to the level of this pressure ratio: 0.9 gives about
// 2,890 ft, and ratios above 1 give negative heights.
double SettingOffset(double ratio) { return (1.0 - std::pow(ratio, kSettingExponent)) * kSettingHeight; }

}  // namespace

void IsaAtmosphere(double altitude, double isaDeviation, double* temperature, double* theta, double* delta,
                   double* sigma) {
  // The no-value marker has to be replaced before the clamp, which would otherwise turn it into a
  // deviation of -50 K.
  if (isaDeviation == kIsaNoDeviation) isaDeviation = 0;
  isaDeviation = std::clamp(isaDeviation, -kIsaMaxDeviation, kIsaMaxDeviation);
  if (altitude == kIsaNoAltitude) altitude = 0;
  double t, th, d;
  if (altitude < kIsaTropopauseFeet) {
    t = kIsaSeaLevelCelsius - kIsaLapsePerFoot * altitude + isaDeviation;
    const double standard = 1.0 - kThetaGradient * altitude;
    th = standard + isaDeviation / kIsaSeaLevelKelvin;
    // Pressure follows the standard ratio without the deviation, because the altitude is a
    // pressure altitude; the deviation changes temperature and density only. At 10,000 ft and
    // ISA+10, theta is 0.966, delta 0.688 and sigma 0.712.
    d = std::pow(std::max(standard, 0.0), kIsaPressureExponent);
  } else {
    t = kIsaTropopauseCelsius + isaDeviation;
    th = (kIsaTropopauseKelvin + isaDeviation) / kIsaSeaLevelKelvin;
    // At the tropopause itself the exponential is 1, so the pressure joins the troposphere branch
    // without a step.
    d = kIsaTropopauseDelta * std::exp(-(altitude - kIsaTropopauseFeet) / kIsaScaleHeightFeet);
  }
  if (temperature) *temperature = t;
  if (theta) *theta = th;
  if (delta) *delta = d;
  // Density follows pressure over temperature, so warmer air is thinner.
  if (sigma) *sigma = th > 0 ? d / th : 0.0;
}

double IsaPressureAltitude(double delta) {
  // Written as a negation so that NaN is refused too. IsaAtmosphere reads the returned marker as
  // altitude 0.
  if (!(delta > 0)) return kIsaNoAltitude;
  if (delta > kIsaTropopauseDelta) return (1.0 - std::pow(delta, kSettingExponent)) * kSettingHeight;
  // Inverts the stratosphere's exponential: a ratio of 0.1 gives about 52,800 ft.
  return kIsaTropopauseFeet - kIsaScaleHeightFeet * std::log(delta / kIsaTropopauseDelta);
}

double PERFweightFactor(double weight) {
  const PerformanceModelRecord& g = PerformanceModelGlobals;
  const double f = (weight - g.referenceWeight) * g.weightFactorSlope + g.weightFactorOffset;
  // The lower bound also keeps the factor above zero for the functions that divide thrust by it.
  return std::clamp(f, 0.5, 1.5);
}

double PERFaoaFromLift(double altitude, double flap, double weight, double tas, double pathAngle,
                       double isaDeviation) {
  const double v = tas * kKnotsToMetresPerSecond;
  if (v == 0) return 0;
  double sigma = 0;
  IsaAtmosphere(altitude, isaDeviation, nullptr, nullptr, nullptr, &sigma);
  const double dynamicForce =
      0.5 * kIsaSeaLevelDensity * sigma * v * v * PerformanceModelGlobals.liftReferenceArea;
  // Also reached while the lift reference area is still 0, which would otherwise divide by zero.
  if (dynamicForce <= 0) return 0;
  // Lift balances only the weight's component across the flight path; the lift table is then read
  // backwards, from coefficient to angle of attack.
  const double cl = weight * kNewtonsPerPound * std::cos(pathAngle / kRadToDeg) / dynamicForce;
  return LFIgetx(PerformanceModelGlobals.liftTable, static_cast<float>(cl), static_cast<float>(flap));
}

double PERFpitchAttitude(double altitude, double flap, double weight, double speed, double verticalSpeed,
                         double isaDeviation) {
  double theta = 0;
  IsaAtmosphere(altitude, isaDeviation, nullptr, &theta, nullptr, nullptr);
  const double mach = MachOf(speed, altitude, isaDeviation);
  const double tas = std::sqrt(std::max(theta, 0.0)) * mach * kSeaLevelSoundSpeedKnots;
  // Vertical speed over true airspeed is the sine of the path angle: 1,500 ft/min is 14.8 kt,
  // which at 300 kt gives 2.8 degrees. A zero airspeed counts as level flight.
  const double r = tas > 0 ? AVMclampCosine(verticalSpeed * kFeetPerMinuteToKnots / tas) : 0.0;
  const double gamma = std::asin(r) * kRadToDeg;
  return gamma + PERFaoaFromLift(altitude, flap, weight, tas, gamma, isaDeviation);
}

// The speed a thrust holds a vertical speed at is the table's own, on the
// front of the drag curve: the share of the climb below the best-climb
// speed is not applied here.
double PERFspeedTable(double verticalSpeed, double thrust, double altitude, double weight,
                      double isaDeviation) {
  // Dividing by the weight factor brings the thrust onto the table's axis: at a factor of 1.2, a
  // thrust of 24,000 is looked up as 20,000.
  const float mach =
      LFI4Dgety(PerformanceModelGlobals.thrustTable, static_cast<float>(thrust / PERFweightFactor(weight)),
                static_cast<float>(verticalSpeed), static_cast<float>(altitude));
  return AVMmachToCas(mach, static_cast<float>(altitude), static_cast<float>(isaDeviation));
}

double PERFclimbShare(double mach, double altitude) {
  double delta = 0;
  IsaAtmosphere(altitude, 0, nullptr, nullptr, &delta, nullptr);
  const double eas = mach * std::sqrt(std::max(delta, 0.0)) * kSeaLevelSoundSpeedKnots;
  if (eas >= kPerfBestClimbEas) return 1.0;
  // At 201.5 kt equivalent, below is 0.5 and the share 0.75. From about 122 kt down the least
  // share applies, which also keeps the division in PERFinverseTable finite.
  const double below = (kPerfBestClimbEas - eas) / kPerfBackSideWidth;
  return std::max(1.0 - below * below, kPerfLeastClimbShare);
}

double PERFinverseTable(double speed, double altitude, double verticalSpeed, double weight,
                        double isaDeviation) {
  // Works against PERFdragTable, so the climb is divided by the share and the thrust multiplied by
  // the weight factor: 1,500 ft/min at a share of 0.75 is looked up as 2,000. Descents are looked
  // up unchanged.
  const double mach = MachOf(speed, altitude, isaDeviation);
  // The table's climb that leaves the one asked for below the best-climb speed.
  if (verticalSpeed > 0)
    verticalSpeed = std::min(verticalSpeed / PERFclimbShare(mach, altitude), kPerfMaxVerticalSpeed);
  return LFI4Dgetx(PerformanceModelGlobals.thrustTable, static_cast<float>(mach),
                   static_cast<float>(verticalSpeed), static_cast<float>(altitude)) *
         PERFweightFactor(weight);
}

double PERFdragTable(double altitude, double weight, double speed, double thrust, double speedMultiplier,
                     double isaDeviation) {
  const float alt = static_cast<float>(altitude), dev = static_cast<float>(isaDeviation);
  // The multiplier always acts on the calibrated airspeed.
  const double cas = speed > 3 ? speed : AVMmachToCas(static_cast<float>(speed), alt, dev);
  // Only the table lookup sees the multiplied speed: 250 kt with a multiplier of 1.1 reads the
  // table at 275 kt, while the climb share is taken at 250 kt.
  const double mach = AVMcasToMach(static_cast<float>(cas * speedMultiplier), alt, dev);
  double vs = LFI4Dgetz(PerformanceModelGlobals.thrustTable,
                        static_cast<float>(thrust / PERFweightFactor(weight)), static_cast<float>(mach), alt);
  // The multiplier stands for the configuration's drag; the back of the
  // drag curve is the airspeed's own.
  if (vs > 0) vs *= PERFclimbShare(AVMcasToMach(static_cast<float>(cas), alt, dev), altitude);
  return std::clamp(vs, -kPerfMaxVerticalSpeed, kPerfMaxVerticalSpeed);
}

double PERFratio(double referenceVerticalSpeed, double thrust, double altitude, double weight, double speed,
                 double speedMultiplier) {
  if (speed <= 0) return 0;
  if (altitude < 0) altitude = 0;
  const double vs = PERFdragTable(altitude, weight, speed, thrust, speedMultiplier, 0);
  // Excess vertical speed over forward speed, both in ft/s, is a gradient, and gravity turns it
  // into an acceleration: 1,200 ft/min of excess at 250 kt gives about 0.9 kt/s.
  return ((vs - referenceVerticalSpeed) / 60.0) / (speed * kKnotsToFeetPerSecond) * kGravityKnotsPerSecond;
}

double PERFcorrectedToActual(double corrected, double mach, double altitude, double isaDeviation) {
  double thetaT, ram, delta;
  TotalTemperature(mach, altitude, isaDeviation, &thetaT, &ram, &delta);
  // With a total-temperature ratio of 0.848, a corrected 90 becomes an actual 82.9.
  return corrected * std::sqrt(thetaT);
}

double PERFidleN1(double altitude, double speed, double isaDeviation) {
  const PerformanceModelRecord& g = PerformanceModelGlobals;
  // This table already holds actual N1, so speed and deviation play no part.
  if (!g.correctedIdle) return LFIgety(g.idleTable, static_cast<float>(altitude), 0);
  const double mach = MachOf(speed, altitude, isaDeviation);
  const double n1c = LFIgety(g.idleTable, static_cast<float>(altitude), static_cast<float>(mach));
  return PERFcorrectedToActual(n1c, mach, altitude, isaDeviation);
}

// Two independent conversions, N1 to fuel flow and back; one runs only when both its pointers are
// given.
void PERFfuelFlow(double* fuelFlowOut, const double* n1In, double* n1Out, const double* fuelFlowIn,
                  double mach, double altitude, double isaDeviation) {
  const PerformanceModelRecord& g = PerformanceModelGlobals;
  double thetaT, ram, delta;
  TotalTemperature(mach, altitude, isaDeviation, &thetaT, &ram, &delta);
  // Total pressure ratio: the ram factor to the power 3.5, for a specific-heat ratio of 1.4, times
  // the static ratio.
  const double deltaT = std::pow(ram, 3.5) * delta;
  const double scale = std::pow(thetaT, 0.67) * deltaT;
  if (fuelFlowOut && n1In) {
    const double n1c = *n1In / std::sqrt(thetaT);
    const double ffc = LFIgety(g.correctedFuelFlowTable, static_cast<float>(n1c), static_cast<float>(mach));
    *fuelFlowOut = ffc * scale;
  }
  if (n1Out && fuelFlowIn) {
    // Undoes the scale applied in the other direction; a scale of 0 leaves the flow as given
    // instead of dividing by it.
    const double ffc = scale > 0 ? *fuelFlowIn / scale : *fuelFlowIn;
    const double n1c = LFIgety(g.correctedN1Table, static_cast<float>(ffc), static_cast<float>(mach));
    *n1Out = n1c * std::sqrt(thetaT);
  }
}

double PERFtableFactor(double altitude, double speed, double isaDeviation) {
  // Here a speed of exactly 3 is already a calibrated airspeed.
  const double mach = speed < 3 ? speed
                                : AVMcasToMach(static_cast<float>(speed), static_cast<float>(altitude),
                                               static_cast<float>(isaDeviation));
  return LFIgety(PerformanceModelGlobals.tableFactorTable, static_cast<float>(mach),
                 static_cast<float>(altitude));
}

double PERFaltitudeValue(double altitude) {
  return LFIgety(PerformanceModelGlobals.altitudeTable, static_cast<float>(altitude), 0);
}

double PERFindicatedAltitude(double altitude, double setting) {
  // Opposite in sign to PERFpressureAltitude, so the two undo each other at one setting: at
  // 29.42126 inHg the offset is about 466 ft, and 5,000 ft becomes 4,534 ft.
  return altitude - SettingOffset(setting / kStandardSettingInHg);
}

double PERFpressureAltitude(double altitude, double setting) {
  return altitude + SettingOffset(setting / kStandardSettingInHg);
}

double PERFaltitudeFromRatio(double altitude, double pressure, double referencePressure) {
  if (referencePressure == 0 || pressure <= 0) return kIsaNoAltitude;
  return altitude + SettingOffset(pressure / referencePressure);
}

double PERFdensityAltitude(double altitude, double outsideAirTemperature) {
  double standard = 0;
  IsaAtmosphere(altitude, 0, &standard, nullptr, nullptr, nullptr);
  const double deviation = outsideAirTemperature - standard;
  if (std::fabs(deviation) < kPerfDensityMinDeviation) return altitude;
  double t = 0, delta = 0;
  // IsaAtmosphere bounds the deviation, so the density below uses the temperature it returns, not
  // the one passed in.
  IsaAtmosphere(altitude, deviation, &t, nullptr, &delta, nullptr);
  const double sigma =
      delta * kIsaSeaLevelPressure / ((t + kKelvinOffset) * kIsaGasConstant) / kIsaSeaLevelDensity;
  // Inverts the troposphere's density law, whose exponent is one less than the pressure law's: 25
  // deg C at 0 ft gives a sigma of 0.966 and about 1,160 ft.
  return (1.0 - std::pow(sigma, 1.0 / (kIsaPressureExponent - 1.0))) / kThetaGradient;
}
