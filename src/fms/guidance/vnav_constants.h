#pragma once
// The values of vertical guidance, its vertical-speed laws and the descent
// path that the design leaves open, decided here once;
// docs/vertical-guidance.md gives them with their reasons.
#include <cstdint>

#include "fms/fmc_units.h"
#include "lib/control_law_helpers.h"

// Feet in a nautical mile: the FMC's one value (gradients in ft/NM, path
// lengths in feet).
constexpr double kVnavFeetPerNm = kFmcFeetPerNm;

// --- vertical-speed laws ---
// Capture law: v = sqrt(|error| x gain), (ft/min)^2 per ft: the profile the
// flight-control computers' own capture flies. The capture band uses the
// same value as its divisor, so the law takes over at the band's edge at the
// vertical speed flown.
constexpr double kVnavCaptureGain = kThrCaptureConstant;
constexpr double kVnavCaptureDivisor = kVnavCaptureGain;
// Beyond this error (ft) a latched capture lets go.
constexpr double kVnavCaptureRelease = 1500.0;
// A change of the frame time by more than this (s) restarts the rate element.
constexpr double kVnavFrameTimeTolerance = 0.001;
// What VerticalDeviation returns without a distance.
constexpr float kVnavNoDeviation = -99999.0f;

// --- phase machine and targets ---
// Ground speed (kt) above which the preflight becomes the take-off.
constexpr float kVnavTakeoffGroundSpeed = 60.0f;
// The take-off phase's speed airborne: V2 plus this (kt) from the lift-off
// height up to the acceleration height (ft above the ground), then the climb
// speed. The take-off guidance climbs at V2 + 20 kt; VNAV taking over from
// it at 400 ft keeps that speed instead of pitching up to shed 10 kt.
constexpr float kVnavTakeoffSpeedAdditive = 20.0f;
constexpr float kVnavLiftoffHeight = 35.0f;
constexpr float kVnavAccelerationHeight = 1000.0f;
// Height above ground (ft) above which an approach with the arrival fix
// passed counts as a missed approach (its own value, not the ground speed).
constexpr float kVnavMissedApproachHeight = 400.0f;
// Step of the MCP settle timer and of the climb output latch, per frame
// (one value: ten frames).
constexpr float kVnavLatchStep = 0.1f;
// ft above the destination's elevation of a missed-approach cruise altitude.
constexpr float kVnavMissedApproachMargin = 1000.0f;
// ft: a descent captures the MCP altitude or its target within this
// (the descent MCP margin and the descent law's capture margin).
constexpr float kVnavCaptureMargin = 300.0f;
// kt: overspeed above the constraint speed that asks for drag, and the
// margin below the target speed of the path descent's speed floor.
constexpr float kVnavDragMargin = 10.0f;
// kt: a level slowdown this far above the target is flown at idle.
constexpr float kVnavIdleSlowdownMargin = 3.0f;
constexpr float kVnavNoClimbCruise = 43000.0f;          // ft, climb target without a cruise altitude
constexpr float kVnavMissedApproachDefault = 10000.0f;  // ft

// --- descent path ---
// The rate-limited distance to the end of descent moves at most this many
// times the distance of one frame at the ground speed.
constexpr float kVnavDistanceStepFactor = 1.5f;
// NM: the profile point under the aircraft is the first this much ahead.
constexpr float kVnavPointMargin = 0.05f;
// The gradient a descent leg carries without a path of its own, ft/NM.
constexpr float kVnavNoGradient = -1.0f;
// An idle descent's point ahead is the one its held line was found for
// within these (ft, NM: a new pass moves it a little); without a point
// behind or a held line the path is the predictions' default angle.
constexpr double kVnavSamePointAltitude = 100.0;
constexpr double kVnavSamePointDistance = 1.0;
// ft: a sloped point's own angle that misses the point behind it by more
// than this makes the path the line joining the two.
constexpr double kVnavJoinStep = 200.0;
// Path band: ft per NM past the point, below and above the point's level.
constexpr float kVnavBandBelow = 50.0f;
constexpr float kVnavBandAbove = 50.0f;
// ft below the path at which the path descent gives way to the fixed-rate
// fallback, and the smaller deviation at which the fallback lets go.
constexpr float kVnavFallbackDeviation = -500.0f;
constexpr float kVnavFallbackRelease = -300.0f;
// deg: a constraint's predicted path shallower than this is flown on speed.
constexpr float kVnavShallowAngle = 2.5f;
constexpr float kVnavFallbackRate = -1000.0f;  // ft/min
// ft above the path beyond which a slowdown is flown on speed, not on the
// path: diving back to it would gain speed.
constexpr float kVnavPathHoldAbove = 300.0f;
constexpr float kVnavSteepAngle = 7.0f;  // deg, message 50 above it

// --- descent path segments ---
// A segment's speeds are in ft/s (kt x this), its lengths in ft, its
// times in s and its vertical acceleration in ft/s^2.
constexpr double kVnavSegmentSpeedFactor = kVnavFeetPerNm / 3600.0;
constexpr double kVnavSegmentAcceleration = 0.805;  // ft/s^2
// NM: a level end closer than this to the leg's end makes no profile point.
constexpr float kVnavLevelEndMinimum = 0.5f;

// --- speeds ---
constexpr float kVnavTableAdditive = 5.0f;  // kt added to the table flap speeds
// kt a frame: the computer's flap speed rising by more is not yet a limit.
constexpr float kVnavFlapSpeedSettled = 0.1f;
constexpr float kVnavWeightBand1 = 120.0f;     // 1000 lb: +10 kt from here
constexpr float kVnavWeightBand2 = 140.0f;     // 1000 lb: +20 kt from here
constexpr float kVnavPathSpeedFactor = 0.05f;  // kt per ft of path deviation
