#pragma once
// The values of lateral steering and lateral guidance that the design leaves
// open, decided here once; docs/lateral-guidance.md gives them with their
// reasons.
#include "fms/fmc_input_sources.h"

// Roll-in lead: the distance flown while rolling into a turn is bank x
// ground speed x this factor, NM per (deg x kt): half the distance flown
// at a roll rate of 5 deg/s (bank / 5 s at GS / 3600 NM/s).
constexpr float kSteerRollInLeadFactor = 1.0f / 36000.0f;
// The track law flies the present track wings level toward a leg its track
// meets while the track-angle error is at most this, deg.
constexpr float kSteerInterceptAngleLimit = 60.0f;
// Farther off a track it does not meet than this, NM, the track law asks
// lateral guidance to disengage.
constexpr float kSteerFarCrossTrack = 5.0f;
// Cross-track below this, NM, gives no intercept correction.
constexpr float kSteerInterceptDeadband = 0.02f;
// Degrees of heading per NM off the circle with the smoothing option on.
constexpr float kSteerOptionArcGain = 12.0f;
// Bank limit when the flight-control computer gives none, deg; the laws
// never bank less than kSteerMinBank.
constexpr float kSteerDefaultBank = 25.0f;
constexpr float kSteerMinBank = 10.0f;
// Closing on a track at more than this track-angle error, deg, the track law
// banks at least for the circle that rolls out on the track.
// It does so only while that circle is no wider than this many turn radii
// at the bank limit: farther off, the intercept is flown as before.
constexpr float kSteerRollOutMinError = 1.0f;
constexpr float kSteerRollOutRadii = 2.0f;
// The turn-rate command never exceeds this, deg/s.
constexpr float kSteerMaxTurnRate = 4.0f;

// Lateral guidance: capture band (NM), the track error beyond which an
// intercept does not capture (deg), the farthest intercept (NM), and the
// height below which no steering command is published (ft).
constexpr float kLnavCaptureBand = 3.0f;
constexpr float kLnavCaptureTrackError = 90.0f;
constexpr float kLnavInterceptDistance = 50.0f;
constexpr float kLnavMinSteeringHeight = 50.0f;
// LNAV's lateral mode code, armed and engaged alike.
constexpr int kLnavModeCode = kRollLnav;
static_assert(static_cast<int>(kArmedRollLnav) == static_cast<int>(kRollLnav));
