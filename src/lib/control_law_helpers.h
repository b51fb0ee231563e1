#pragma once
// Thrust and control-law helpers shared by the flight-control and
// thrust-management computers, the FMC's vertical guidance and the engines:
// commands from errors (vertical speed from an altitude, speed or path-angle
// error, turn rate from a heading error) and the engines' fuel flow for an N1.
// Degrees, knots, ft/min, seconds.
#include <cstdint>

#include "lib/physical_constants.h"

struct CSAPFCCOutput;

// Constants of the laws.
constexpr double kThrLagRate = 0.5;  // per s, of THRlagStep
// Square-root capture (THRsignedRamp, the FMC's capture law): v^2 = 2 a dh
// in (ft/min)^2 per ft, with a the flight-control computers' capture
// acceleration, 0.015 g. Their capture window opens where the climb or
// descent flown meets this profile, so the command starts at the rate flown
// and decelerates at that acceleration, not at a gentler one that sags below.
constexpr double kThrCaptureAcceleration = 0.015;  // g
constexpr double kThrCaptureConstant =
    2.0 * kThrCaptureAcceleration * kStandardGravityFeet * 3600.0;  // 3,475
constexpr double kThrCommandLimit = 10000.0;                        // ft/min, either side
constexpr double kThrCasGain = 0.02;                                // per kt of speed error
constexpr double kThrMachGain = 8.0;                                // per unit of Mach error
constexpr double kThrCasErrorLimit = 20.0;                          // kt
constexpr double kThrMachErrorLimit = 0.05;                         // Mach
constexpr double kThrAccelGainScale = 2.0;        // gains of THRaccelTerm with a step above 0.2
constexpr double kThrAccelDefaultStep = 0.10098;  // s
constexpr double kThrIntegralGain = 100.0;        // ft/min per unit of error per s
constexpr double kThrIntegratorLimit = 500.0;     // ft/min
constexpr double kThrDescentLimit = -3000.0;      // ft/min, deepest descent command
constexpr double kThrTurnRateThreshold = 1e-4;    // deg/s, a smaller turn-rate state is 0
constexpr double kThrNoTarget = -10000.0;         // ft, no target altitude
constexpr double kThrUnknownType = -999.0;

// The program-wide state of three of the helpers, shared by every caller (so
// both flight-control computers drive the same values). Reset puts it back to
// its start; the callers clear it through the helpers' disable paths.
struct ThrSharedState {
  double turnRateCommand = 0.0;  // deg/s, of THRheadingErrorTerm
  double integrator = 0.0;       // ft/min, of THRintegrate
  double heldValue = 0.0;        // ft/min, of THRairDataTerm
  void Reset() { *this = ThrSharedState{}; }
};
extern ThrSharedState ThrShared;

// The state of THRaccelTerm, owned by each caller: it fills the gains and the
// limit, the helper the filter states and the correction.
struct THRaccelState {
  double gain1 = 0.0;
  double gain2 = 0.0;
  double outputGain = 0.0;
  double correctionLimit = 0.0;  // ft/min
  double correctionGain = 0.0;
  double spare1 = 0.0;
  double spare2 = 0.0;
  double filter1 = 0.0;
  double filter2 = 0.0;
  double correction = 0.0;  // ft/min
};

// True when the computer's VNAV flag is set or its second mode code is one of
// the path modes (5, 13, 14, 15).
bool THRfccModeInGroup(const CSAPFCCOutput& fcc);
double THRlagStep(uint8_t enable, double target, double previous, double dt, double fallback);
// Square-root capture of value toward reference, ft/min.
double THRsignedRamp(uint8_t enable, double value, double reference, double fallback, double x);
double THRspeedErrorTerm(uint8_t enable, double speed, double targetAltitude, double fuelFlow,
                         double altitude, double extraArgument, double grossWeight, double dragFactor,
                         double targetCas, double targetMach);
double THRaccelTerm(uint8_t reset, double speed, double targetAltitude, double fuelFlow, double altitude,
                    double step, double comparison, THRaccelState* state, double targetCas, double blend,
                    double grossWeight, double dragFactor);
// Turn-rate command (deg/s) for a heading error; type 0 clears, 1 and 2
// choose the reference; -999 for another type.
double THRheadingErrorTerm(int8_t type, double value, double bank, double turnDirection, double rateLimit,
                           double dt, double reference1, double reference2, double trueAirspeed);
// Descent-rate command, -3000 .. 0 ft/min.
double THRintegrate(uint8_t enable, double error, double dt);
double THRselectLimit(uint8_t flag);
// Total fuel flow of all engines (lb/h) for an N1 (percent).
double THRfuelFlowFromN1(double n1, double altitude, double mach, double isaDeviation);
double THRairDataTerm(uint8_t enable, double altitude, double angleA, double angleB, double speed,
                      double isaDeviation, double lag, double holdValue);
double THRvsFromPathAngle(double pathAngle, double bank, double trueAirspeed);

// The N1 (percent) at which the engines give a total fuel flow (lb/h): the
// inverse of THRfuelFlowFromN1 by the same engine model; 0 without a table.
double THRn1ForFuelFlow(double fuelFlow, double altitude, double mach, double isaDeviation);

// The names other modules know two of them by.
inline double THRthrustModel(double n1, double altitude, double mach, double isaDeviation) {
  return THRfuelFlowFromN1(n1, altitude, mach, isaDeviation);
}
inline double THRn1ForThrust(double thrust, double altitude, double mach, double isaDeviation) {
  return THRn1ForFuelFlow(thrust, altitude, mach, isaDeviation);
}
inline double THRbankForTurn(double pathAngle, double bank, double trueAirspeed) {
  return THRvsFromPathAngle(pathAngle, bank, trueAirspeed);
}
