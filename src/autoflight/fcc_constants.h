#pragma once
// Fixed values of the flight-control computers: the sensors' no-value
// markers and the tests of them, and the thresholds of the input stage, the
// engagement logic and the published outputs. docs/autoflight.md lists them.
#include <cmath>

#include "sim/csnvlrra_output.h"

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
