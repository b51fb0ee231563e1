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

// --- climb and shared prediction operations ---------------------------------------
// Below this the climb accelerates at a fixed rate and acceleration: the
// tables of the clean aircraft do not hold there, ft.
constexpr float kPredLowAltitude = 3000.0f;
constexpr float kPredLowClimbRate = 2000.0f;     // ft/min
constexpr float kPredLowAcceleration = 0.8f;     // kt/s
constexpr float kPredMinClimbRate = 300.0f;      // ft/min, floor of a table climb rate
constexpr float kPredClimbStep = 500.0f;         // ft, altitude steps of a constant-speed climb
// A leg is integrated in at most this many sub-steps: each ends at a level
// or the leg's end, so more means the limits keep returning.
constexpr int kPredMaxSubSteps = 64;
constexpr float kPredLegEpsilon = 0.001f;        // NM left in a leg that counts as its end
// The constraint tolerance: an altitude this far past a constraint misses it, ft.
constexpr float kPredConstraintTolerance = 100.0f;
// Deceleration before the top of descent: below this speed the flaps
// schedule adds a delay from 10 s at 65,000 lb to 20 s at 205,000 lb.
constexpr float kPredDecelerationDelaySpeed = 240.0f;  // kt
// Limits of the speed changes that vertical guidance asks for.
constexpr float kPredMinVerticalSpeed = 1250.0f, kPredMaxVerticalSpeed = 4000.0f;  // ft/min
constexpr float kPredMinChangeAltitude = 50.0f, kPredMaxChangeAltitude = 10000.0f;  // ft
constexpr float kPredMinGroundSpeed = 180.0f, kPredMaxGroundSpeed = 410.0f;        // kt

// --- pass control ---------------------------------------------------------------
constexpr float kPredTakeoffAcceleration = 3.0f;   // kt/s along the runway
constexpr float kPredDefaultRotationSpeed = 126.0f;  // kt without a computed one
constexpr float kPredRefreshInterval = 20.0f;      // s between update passes in flight
// Clock times of arrival on the ground move with the clock this often, s.
constexpr float kPredGroundRefresh = 10.0f;
// A first leg shorter than this is timed at the aircraft's ground speed, NM.
constexpr float kPredShortFirstLeg = 20.0f;
constexpr float kPredFirstLegMinSpeed = 210.0f;  // kt
