#pragma once
// The standard atmosphere and the performance functions over the shared
// performance tables (PerformanceModelGlobals).
// Units: feet, degrees Celsius (ISA deviation in kelvins), degrees, knots,
// Mach, ft/min, lb. A speed that may be either kind is a calibrated airspeed
// above 3 and a Mach number otherwise.

#include "lib/control_tables.h"
#include "lib/physical_constants.h"

// The timer that the flight-control computers share, built here at static
// construction (default-constructed: they configure it).
extern CTIMER PerfSharedTimer;

constexpr double kIsaNoDeviation = -99999.0;  // counts as 0
constexpr double kIsaNoAltitude = -10000.0;   // counts as 0
constexpr double kIsaMaxDeviation = 50.0;     // K, either side

// Density altitude: the deviation (K) below which the altitude is returned.
constexpr double kPerfDensityMinDeviation = 0.01;
constexpr double kPerfMaxVerticalSpeed = 10000.0;  // ft/min, either side

// The program's standard atmosphere: temperature (deg C) and the
// temperature, pressure and density ratios at a pressure altitude (ft) and
// ISA deviation (K); any output may be null.
void IsaAtmosphere(double altitude, double isaDeviation, double* temperature, double* theta, double* delta,
                   double* sigma);
// Its pressure law turned round: the pressure altitude (ft) of a pressure
// ratio (static pressure over the standard sea-level pressure); the no-value
// altitude for a ratio that is not above 0.
double IsaPressureAltitude(double delta);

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
// The thrust table holds each climb only from about the best-climb speed
// up; below it the climb a thrust gives falls with the speed (the back of
// the drag curve). The share of the table's climb left at a Mach number and
// altitude: 1 from this equivalent airspeed up, falling on a parabola of
// this width below it, never below the least share.
constexpr double kPerfBestClimbEas = 290.0;   // kt
constexpr double kPerfBackSideWidth = 177.0;  // kt
constexpr double kPerfLeastClimbShare = 0.1;
double PERFclimbShare(double mach, double altitude);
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
