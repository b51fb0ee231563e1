#pragma once
// Fixed values of the leg calculations and the predictions that use them,
// each with the reason for its value. docs/leg-calculations.md lists them.
#include <cstddef>
#include <cstdint>

#include "fms/fmc_units.h"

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
constexpr float kPredLowClimbRate = 2000.0f;  // ft/min
constexpr float kPredLowAcceleration = 0.8f;  // kt/s
constexpr float kPredMinClimbRate = 300.0f;   // ft/min, floor of a table climb rate
constexpr float kPredClimbStep = 500.0f;      // ft, altitude steps of a constant-speed climb
// A leg is integrated in at most this many sub-steps: each ends at a level
// or the leg's end, so more means the limits keep returning.
constexpr int kPredMaxSubSteps = 64;
constexpr float kPredLegEpsilon = 0.001f;  // NM left in a leg that counts as its end
// The constraint tolerance: an altitude this far past a constraint misses it, ft.
constexpr float kPredConstraintTolerance = 100.0f;
// Deceleration before the top of descent: below this speed the flaps
// schedule adds a delay from 10 s at 65,000 lb to 20 s at 205,000 lb.
constexpr float kPredDecelerationDelaySpeed = 240.0f;  // kt
// Limits of the speed changes that vertical guidance asks for.
constexpr float kPredMinVerticalSpeed = 1250.0f, kPredMaxVerticalSpeed = 4000.0f;   // ft/min
constexpr float kPredMinChangeAltitude = 50.0f, kPredMaxChangeAltitude = 10000.0f;  // ft
constexpr float kPredMinGroundSpeed = 180.0f, kPredMaxGroundSpeed = 410.0f;         // kt

// --- pass control ---------------------------------------------------------------
constexpr float kPredTakeoffAcceleration = 3.0f;     // kt/s along the runway
constexpr float kPredDefaultRotationSpeed = 126.0f;  // kt without a computed one
constexpr float kPredRefreshInterval = 20.0f;        // s between update passes in flight
// Clock times of arrival on the ground move with the clock this often, s.
constexpr float kPredGroundRefresh = 10.0f;
// A first leg shorter than this is timed at the aircraft's ground speed, NM.
constexpr float kPredShortFirstLeg = 20.0f;
constexpr float kPredFirstLegMinSpeed = 210.0f;  // kt

// --- performance targets, constraints and the descent path ----------------------
// Feet in a nautical mile: the one value of the path gradients.
constexpr double kPredFeetPerNm = kFmcFeetPerNm;
// A derived descent path angle stays within these, deg: flatter paths are
// flown idle anyway, steeper ones cannot be held at idle with the speed.
constexpr float kPredMinPathAngle = 2.8f, kPredMaxPathAngle = 4.5f;
// The path angle between two altitudes with no distance between them, deg.
constexpr float kPredZeroDistanceAngle = 3.1f;
// The path angle of a descent with no constraint to meet, deg.
constexpr float kPredDefaultPathAngle = 3.0f;
// The climb's ceiling when the plan has no cruise altitude, ft.
constexpr float kPredNoCruiseCeiling = 43000.0f;

// --- target leg and required time of arrival --------------------------------------
constexpr double kPredSecondsPerDay = 86400.0, kPredHalfDay = 43200.0;
// Page limits missing: the required speed and the window stay within these.
constexpr float kPredRtaLowCas = 210.0f, kPredRtaHighCas = 340.0f;  // kt
constexpr float kPredRtaLowMach = 0.5f, kPredRtaHighMach = 0.8f;
constexpr float kPredRtaDefaultAltitude = 10000.0f;   // ft, without a cruise altitude
constexpr float kPredRtaDefaultGroundSpeed = 250.0f;  // kt, a leg without a predicted speed
constexpr float kPredRtaMinLegTime = 60.0f;           // s: a shorter target leg keeps what was computed
constexpr float kPredRtaClimbDescentMargin = 350.0f;  // s, widening of a window through a climb or descent
constexpr float kPredRtaOnTime = 120.0f;              // s: an error smaller than this is on time

// --- the cruise and the descent -------------------------------------------------
constexpr float kPredDefaultCruiseSpeed = 250.0f;  // kt, a plan without cruise speeds
// Below the crossover altitude less this the cruise flies its CAS, ft: the
// Mach is taken a little early so that the speed does not change near it.
constexpr float kPredCrossoverMargin = 500.0f;
// An end of the descent lies at least this far below the cruise, ft.
constexpr float kPredEndBelowCruise = 100.0f;
// Program levels up to this end the descent at the runway of an ILS approach.
constexpr uint8_t kPredIlsEndOptionLevel = 30;
// Runway fixes are named with this prefix.
constexpr const char* kPredRunwayPrefix = "RW";
// The glide path's gradient behind the final approach fix, ft/NM (3 deg).
constexpr float kPredGradientFactor = 318.4f;
// The top of descent lies where the descent reaches this far above the
// cruise altitude's level, ft.
constexpr float kPredTopOfDescentMargin = 50.0f;
// A route too short for its cruise altitude is predicted at the level where
// its climb meets its descent, rounded down to this, ft.
constexpr float kPredMeetRounding = 100.0f;
// When the climb at that level still passes the top of descent (the
// deceleration before it), the level is lowered by this, ft, at most this
// many times in all.
constexpr float kPredMeetLowering = 500.0f;
constexpr uint8_t kPredMeetLevels = 8;
// Fuel burned per NM of the remaining route, for the landing weight, lb/NM.
constexpr float kPredFuelPerDistance = 11.0f;
// The aircraft's ground speed taken for a path speed change is at least this, kt.
constexpr float kPredPathMinGroundSpeed = 100.0f;

// --- the pages' speed limit ---------------------------------------------------------
// The climb and descent pages' speed limit until a crew changes it.
constexpr int32_t kPredPageLimitSpeed = 250;        // kt
constexpr float kPredPageLimitAltitude = 10000.0f;  // ft

// --- the step-climb advice --------------------------------------------------------
// The advice is computed once in this many calls and one.
constexpr int32_t kPredStepAdviceCalls = 20;
// The zero-fuel-weight entry is in thousands of pounds.
constexpr float kPredStepWeightFactor = 1000.0f;
// The destination runway's predicted altitude is its elevation less this:
// the threshold is crossed 50 ft above the runway, ft.
constexpr float kPredThresholdAllowance = -50.0f;
// Length of each of the FMC's two route-prediction output arrays.
constexpr size_t kPredRouteOutputs = 50;
