#pragma once
// Fixed values of the leg calculations and the predictions that use them,
// each with the reason for its value. docs/leg-calculations.md lists them.

// --- leg calculations -----------------------------------------------------------
// The engine data gives fuel flow in lb/h already: no conversion.
constexpr double kLegCalcFuelFlowUnitFactor = 1.0;
// N1 (%) added to idle for a descent that must hold a given value (a
// transition altitude or a descent thrust value) at full ratio.
constexpr double kLegCalcThrustTermFactor = 2.0;
// Approach route modes (2, 4, 5) fly with the approach idle, a little above
// flight idle.
constexpr double kLegCalcIdleFactor = 1.05;
// A Mach descent in route mode 0 sinks a little less than the tables say:
// the speed is held against the rising CAS.
constexpr double kLegCalcMachSegmentFactor = 0.95;
// Seconds added to a speed change for the thrust to spool and settle.
constexpr double kLegCalcSpeedChangeAllowance = 5.0;
// Ground speed below which a level segment is taken at this speed, kt.
constexpr double kLegCalcMinGroundSpeed = 180.0;
// A speed below this is a Mach number, at or above a calibrated airspeed.
constexpr float kLegCalcMachLimit = 2.0f;
