#pragma once
// The standard atmosphere and the performance functions over the shared
// performance tables (PerformanceModelGlobals).
// Units: feet, degrees Celsius (ISA deviation in kelvins), degrees, knots,
// Mach, ft/min, lb. A speed that may be either kind is a calibrated airspeed
// above 3 and a Mach number otherwise.

#include "lib/control_tables.h"

// The timer that the flight-control computers share, built here at static
// construction (default-constructed: they configure it).
extern CTIMER PerfSharedTimer;

constexpr double kIsaSeaLevelKelvin = 288.15;
constexpr double kIsaTropopause = 36089.0;        // ft
constexpr double kIsaTropopauseDelta = 0.223361;  // pressure ratio at the tropopause
constexpr double kIsaScaleHeight = 20805.8;       // ft, isothermal layer
constexpr double kIsaLapseRate = 0.0019812;       // K per ft
constexpr double kIsaNoDeviation = -99999.0;      // counts as 0
constexpr double kIsaNoAltitude = -10000.0;       // counts as 0
constexpr double kIsaMaxDeviation = 50.0;         // K, either side

// Lift equation in SI units: weight in lb to newtons, TAS in kt to m/s, sea-
// level density in kg/m^3; the lift reference area is in m^2.
constexpr double kPerfPoundsToNewtons = 4.4482216152605;
constexpr double kPerfKnotsToMetresPerSecond = 1852.0 / 3600.0;
constexpr double kPerfSeaLevelDensity = 1.225;  // kg/m^3
// Knots to ft/s, and a speed gradient (ft/s per ft/s) to kt/s (g in kt/s).
constexpr double kPerfKnotsToFeetPerSecond = 6076.1155 / 3600.0;
constexpr double kPerfGradientToKnotsPerSecond = 32.174049 / kPerfKnotsToFeetPerSecond;
// Pressure setting in inches of mercury.
constexpr double kPerfStandardSetting = 29.92126;  // inHg
// Density altitude: the deviation (K) below which the altitude is returned,
// and the sea-level pressure (Pa) and gas constant (J/(kg K)).
constexpr double kPerfDensityMinDeviation = 0.01;
constexpr double kPerfSeaLevelPressure = 101325.0;
constexpr double kPerfGasConstant = 287.05287;
constexpr double kPerfMaxVerticalSpeed = 10000.0;  // ft/min, either side

// Temperature (deg C) and the temperature, pressure and density ratios at an
// altitude and ISA deviation; any output may be null.
void IsaAtmosphere(double altitude, double isaDeviation, double* temperature, double* theta, double* delta,
                   double* sigma);

double PERFaoaFromLift(double altitude, double flap, double weight, double tas, double pathAngle,
                       double isaDeviation);
double PERFpitchAttitude(double altitude, double flap, double weight, double speed, double verticalSpeed,
                         double isaDeviation);
double PERFspeedTable(double verticalSpeed, double thrust, double altitude, double weight,
                      double isaDeviation);
double PERFinverseTable(double speed, double altitude, double verticalSpeed, double weight,
                        double isaDeviation);
double PERFdragTable(double altitude, double weight, double speed, double thrust, double speedMultiplier,
                     double isaDeviation);
// Rate of change of calibrated airspeed (kt/s) from the table's vertical
// speed in excess of the reference one.
double PERFratio(double referenceVerticalSpeed, double thrust, double altitude, double weight, double speed,
                 double speedMultiplier);
double PERFidleN1(double altitude, double speed, double isaDeviation);
void PERFfuelFlow(double* fuelFlowOut, const double* n1In, double* n1Out, const double* fuelFlowIn,
                  double mach, double altitude, double isaDeviation);
double PERFcorrectedToActual(double corrected, double mach, double altitude, double isaDeviation);
double PERFtableFactor(double altitude, double speed, double isaDeviation);
// The weight factor that scales the thrust axis of the thrust table.
double PERFweightFactor(double weight);

double PERFaltitudeValue(double altitude);
double PERFindicatedAltitude(double altitude, double setting);
double PERFpressureAltitude(double altitude, double setting);
double PERFaltitudeFromRatio(double altitude, double pressure, double referencePressure);
double PERFdensityAltitude(double altitude, double outsideAirTemperature);
