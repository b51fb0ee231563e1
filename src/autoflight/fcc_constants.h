#pragma once
// Fixed values of the flight-control computers: the sensors' no-value
// markers and the tests of them, and the thresholds of the input stage, the
// engagement logic and the published outputs. docs/autoflight.md lists them.
#include <cmath>

#include "blocks/sim/csnvlrra_output.h"
#include "lib/physical_constants.h"

// No-value markers. Every reader tests each marker of its kind, never a
// number comparison alone (-999 is below any speed limit).
constexpr double kFccFailed = -999.0;      // speeds, angles, headings: failed
constexpr double kFccNoData = -888.0;      // computed but not valid
constexpr double kFccVsFailed = -99999.0;  // vertical speeds and radio deviations
constexpr double kFccVsNoData = -88888.0;
constexpr double kFccNoAltitude = -10000.0;  // barometric altitudes and FMC altitudes
constexpr double kFccAltitudeNoData = -20000.0;

inline bool FccIsNoValue(double v) { return v == kFccFailed || v == kFccNoData || !std::isfinite(v); }
inline bool FccIsNoVs(double v) { return v == kFccVsFailed || v == kFccVsNoData || !std::isfinite(v); }
inline bool FccIsNoAltitude(double v) {
  return v == kFccNoAltitude || v == kFccAltitudeNoData || !std::isfinite(v);
}

// The radio altimeter reports kLrraNoData without a computed height and
// kLrraAboveRange above its range: neither is a height to compare.
inline bool FccRadioHeightValid(double ra) {
  return ra != kLrraNoData && ra != kLrraAboveRange && std::isfinite(ra);
}
inline bool FccRadioAboveRange(double ra) { return ra == kLrraAboveRange; }
// A measured height below h.
inline bool FccRadioBelow(double ra, double h) { return FccRadioHeightValid(ra) && ra < h; }
inline bool FccRadioAtOrBelow(double ra, double h) { return FccRadioHeightValid(ra) && ra <= h; }
// Clear of the low band: above h, below the floor, or no measured height.
inline bool FccRadioOutside(double ra, double h, double floor) {
  return !FccRadioHeightValid(ra) || ra > h || ra < floor;
}
// Above h, or without a measured height (either marker).
inline bool FccRadioHighOrNone(double ra, double h) { return !FccRadioHeightValid(ra) || ra > h; }

// Input stage.
constexpr int kFccFlapsUpDetent = 0;           // detents at or below: flaps up
constexpr double kFccLocDeviationScale = 0.8;  // receiver's localizer dots per degree
constexpr double kFccFrequencyChange = 0.01;   // MHz: a smaller change is the same station
constexpr double kFccDmeFailed = -1.0;         // the receiver's distance markers
constexpr double kFccDmeNoData = -2.0;
constexpr double kFccVorDeviationLimit = 90.0;       // deg: beyond it the station is behind
constexpr double kFccLeverScale = 0.5;               // two lever angles or N1s to their mean
constexpr double kFccLeversForward = 20.0;           // deg, mean lever angle
constexpr double kFccEngineRunningN1 = 15.0;         // percent
constexpr double kFccN1TrackingBand = 2.0;           // percent of the N1 limit
constexpr double kFccGearLimitUp = 400.0;            // kt
constexpr double kFccGearLimitDown = 320.0;          // kt
constexpr double kFccVnavLevelVerticalSpeed = 50.0;  // ft/min: VNAV button reads as ALT HOLD below it
constexpr int kFccNoFailureItem = 999;

// Engagement and cross-talk.
constexpr double kFccHandOverDelay = 2.0;           // s: the first autopilot drops after it
constexpr double kFccWheelForceDrop = 20.0;         // lb
constexpr double kFccDualStateHeight = 1500.0;      // ft radio
constexpr double kFccDualLocDots = 2.0;             // dots of localizer deviation
constexpr double kFccApproachEngageHeight = 800.0;  // ft radio: second autopilot on an approach above it only
constexpr double kFccDualApproachLow = 50.0;        // ft radio, exclusive
constexpr double kFccDualApproachHigh = 1500.0;     // ft radio, exclusive
constexpr double kFccLowHeight = 400.0;             // ft radio
constexpr double kFccStopwatchStopped = -1.0;       // s

// Published outputs.
constexpr double kFccRadioAltitudeThresholdA = 2500.0;  // ft
constexpr double kFccLocBearingBound = 45.0;            // deg between the station bearing and the course
constexpr double kFccGsCrossingLevel = 0.0;             // dots
constexpr double kFccGsCrossingBand = 2.0;              // dots
constexpr double kFccGsSteadyBound = 0.05;              // dots a frame
constexpr double kFccEngineOutBankLimit = 8.0;          // deg
constexpr double kFccEngineOutFloor = -10.0;            // ft radio
constexpr double kFccDefaultBankLimit = 30.0;           // deg
constexpr double kFccAltHoldLampBand = 100.0;           // ft
constexpr int kFccAlertSensorAltitude = 50000;          // ft, published while the alert's sensor latch holds

// Alerts.
constexpr double kFccAltAlertOuter = 900.0;       // ft from the selected altitude: the alert band's far edge
constexpr double kFccAltAlertInner = 300.0;       // ft: inside it no alert (the window)
constexpr double kFccAltAlertRate = 30.0;         // ft/min of climb or descent towards the altitude
constexpr double kFccAltAlertFlapInhibit = 25.0;  // flap lever detent: at or beyond it no alert
constexpr double kFccLocStableDeviation = 0.2;    // deg of localizer deviation
constexpr double kFccLocStableRate = 0.05;        // deg/s
constexpr double kFccLocStableBank = 5.0;         // deg
constexpr double kFccApproachAlertHeight = 1500.0;  // ft radio: the monitor starts below it
constexpr double kFccApproachAlertFloor = -10.0;    // ft radio
constexpr double kFccLocWithinSet = 0.3;            // deg: within the localizer again below it
constexpr double kFccLocWithinClear = 0.45;         // deg: excessive above it
constexpr double kFccGsWithinSet = 0.7;             // dots
constexpr double kFccGsWithinClear = 1.0;           // dots
constexpr double kFccGsAlertHeight = 100.0;         // ft radio: the glideslope monitor starts at or above it
constexpr double kFccSpeedAlertLowMargin = 5.0;     // kt below the speed target
constexpr double kFccSpeedAlertHighMargin = 10.0;   // kt above it

// A speed target below this is a Mach number, in every part of the computers.
constexpr double kFccMachBound = 3.0;

// Capture test.
constexpr double kFccCaptureDefaultSpeed = 180.0;  // kt, without a ground speed
constexpr double kFccCaptureMinBank = 10.0;        // deg
constexpr double kFccCaptureBankOffset = 5.0;      // deg
constexpr double kFccCaptureReaction = 2.0;        // s
constexpr double kFccCaptureRollIn = 0.2;          // s per degree of bank
constexpr double kFccCaptureBeamLow = 0.5;         // deg
constexpr double kFccCaptureBeamHigh = 90.0;       // deg
constexpr double kFccGravity = 68624.0;            // kt per hour: g, for radii in NM from knots
constexpr double kFccKnotsToNmPerSecond = 1.0 / 3600.0;

// Speed targets and limit speeds.
constexpr double kFccMaxCasLimit = 340.0;           // kt, never above the maximum operating speed
constexpr double kFccMaxMachLimit = 0.82;           // never above the maximum operating Mach
constexpr double kFccMmoFloor = 0.6;                // a maximum operating Mach below it reads as this
constexpr double kFccMinCas = 100.0;                // kt
constexpr double kFccMinMachFmc = 0.35;             // with the FMC's speed
constexpr double kFccMinMach = 0.6;                 // otherwise
constexpr double kFccMachStep = 0.01;               // Mach targets round to it
constexpr double kFccTargetMargin = 5.0;            // kt below a flap or gear limit speed
constexpr double kFccChangeoverAltitude = 26000.0;  // ft: climbing through it the target turns to Mach
constexpr double kFccChangeoverMachHigh = 0.82;     // the C/O button switches to Mach from 0.6 up to it
constexpr double kFccNoFlapLimit = 400.0;           // kt, no flap limit speed
constexpr double kFccTakeoffSpeedAdd = 20.0;        // kt above the take-off reference speed
constexpr double kFccHeadingDeadband = 1.0;         // deg: within it the turn side is released
constexpr double kFccHeadingCrossBand = 10.0;       // deg: a sign change inside it is passing the target
// The flap lever detents of the limit speeds (airframe variant 300), matched in order.
constexpr int kFccFlapLimitCount = 7;
constexpr double kFccFlapLimitDetent[kFccFlapLimitCount] = {40, 30, 25, 15, 10, 5, 1};
constexpr double kFccFlapLimitSpeed[kFccFlapLimitCount] = {158, 185, 190, 195, 210, 225, 230};  // kt

// Speed protection.
constexpr double kFccLowSpeedBelowTarget = 3.0;   // kt below the speed target arms low-speed protection
constexpr double kFccLowSpeedAccelLimit = 0.5;    // kt/s: an airspeed rate below it is not recovering
constexpr double kFccLowSpeedClimbLimit = 100.0;  // ft/min: below it the aircraft is not climbing
constexpr double kFccLowSpeedMargin = 3.0;        // kt above the minimum manoeuvre speed
constexpr double kFccLowSpeedRecovery = 15.0;     // kt above the threshold for the latch to clear
constexpr double kFccLowSpeedFlapDetent = 0.0;    // beyond it the threshold comes from the FMC
constexpr double kFccVmoSetMargin = 1.0;          // kt
constexpr double kFccVmoResetMargin = 3.0;        // kt
constexpr double kFccMachMargin = kFccMachStep;   // one Mach step
constexpr double kFccMachResetMargin = 0.02;
constexpr double kFccOverspeedResetMargin = 2.0;      // kt
constexpr double kFccGearResetMargin = 10.0;          // kt
constexpr double kFccFlapMargin = 2.0;                // kt
constexpr double kFccFlapResetMargin = 5.0;           // kt
constexpr double kFccFlapOverspeedResetMargin = 5.0;  // kt

// Vertical modes.
constexpr double kFccRadioFloor = -10.0;  // ft radio: at or below it no height counts
// The FMC's target against the aircraft while the selected altitude lies
// above (climb) or below (descent): VNAV gives way to altitude hold only
// when the FMC's target lies the other way by more than these, so an FMC
// level (cruise, a constraint) with the selected altitude set ahead, the
// pilot's technique before the top of descent, keeps VNAV.
constexpr double kFccFmcClimbBand = -100.0;        // ft: the FMC's target this far below in a climb
constexpr double kFccFmcDescentBand = 100.0;       // ft: the FMC's target this far above in a descent
constexpr double kFccInhibitClearBand = 500.0;     // ft to the selected altitude
constexpr double kFccAltitudeChangeBand = 1.0;     // ft: a smaller change of the selected altitude is none
constexpr double kFccFmcAltitudeBand = 50.0;       // ft
constexpr double kFccCaptureWindowMin = 50.0;      // ft
constexpr double kFccCaptureWindowMax = 1000.0;    // ft
constexpr double kFccGravityFeet = 32.174;         // ft/s^2 per g
constexpr double kFccMinutesToSeconds2 = 3600.0;   // (ft/min)^2 to (ft/s)^2
constexpr double kFccCaptureMinRate = 10.0;        // ft/min towards the selected altitude
constexpr double kFccCwsCaptureBand = 250.0;       // ft
constexpr double kFccWheelRelease = 10.0;          // lb
constexpr double kFccVsArmBand = 100.0;            // ft from the rounded altitude
constexpr double kFccVsArmDelay = 3.0;             // s
constexpr double kFccVsArmStart = 0.1;             // s, the counter's first value
constexpr double kFccVsEngageBand = 100.0;         // ft from the selected altitude
constexpr double kFccVsScale = kFccMachStep;       // ft/min to hundreds
constexpr double kFccAltHoldCompleteBand = 20.0;   // ft
constexpr double kFccAltHoldCompleteRate = 300.0;  // ft/min, either way
constexpr double kFccAltNotReachedBand = 100.0;    // ft
constexpr double kFccVnavLevelBand = 50.0;         // ft, VNAV's level kept by altitude hold
constexpr double kFccTakeoffAirspeed = 80.0;       // kt
constexpr double kFccTakeoffLevelRate = 150.0;     // ft/min
constexpr double kFccGoAroundHeight = 2000.0;      // ft radio
constexpr double kFccGsValidityHeight = 200.0;     // ft radio: below it a lost glideslope is kept
constexpr double kFccGsBearingLimit = kFccTakeoffAirspeed;  // deg, the same number
constexpr double kFccGsEngageDeviation = 0.5;               // dots
constexpr double kFccFlareArmHeight = 1500.0;               // ft radio
constexpr double kFccFlareHeight = 50.0;                    // ft radio
constexpr double kFccWheelForceEngage = 10.0;               // lb, wheel steering from the wheel
constexpr double kFccFlareWheelForce = 30.0;                // lb during the flare

// Lateral modes.
constexpr double kFccFeetToNm = 1.0 / kNavFeetPerNm;
constexpr double kFccOverStationMin = 0.25;  // NM

// Angles.
inline double FccWrap360(double a) {
  if (a < 0.0) a += 360.0;
  if (a >= 360.0) a -= 360.0;
  return a;
}
inline double FccWrap180(double a) {
  if (a > 180.0) a -= 360.0;
  if (a < -180.0) a += 360.0;
  return a;
}
// The angle between two directions, 0 to 180 degrees.
inline double FccAngleBetween(double a, double b) {
  const double d = std::fabs(std::fmod(a - b, 360.0));
  return d > 180.0 ? 360.0 - d : d;
}
