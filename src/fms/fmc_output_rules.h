#pragma once
// Thresholds and factors of the FMC's output stage (docs/settings.md lists
// them under the FMC's fixed values).
#include <cstdint>

constexpr float kFmcTaxiSpeed = 50.0f;             // kt: the elapsed time starts above it
constexpr float kFmcActiveWptMove = 0.5f;          // NM the active waypoint is moved
constexpr float kFmcActiveWptTurnAngle = 0.0f;     // deg added to the outbound course for that move
constexpr float kFmcAltitudeFloor = -1000.0f;      // ft: a leg altitude above it is valid
constexpr float kFmcSpeedFloor = 0.0f;             // kt: a leg speed above it is valid
constexpr float kFmcMachLimit = 3.0f;              // speeds below it are Mach numbers
constexpr float kFmcWaypointAlertDistance = 2.0f;  // NM
constexpr float kFmcLegDistanceLimit = 10000.0f;   // NM: a leg distance below it is valid
constexpr float kFmcLandingValueFloor = 0.0f;      // the plan value that lets the destination count early
constexpr float kFmcDepartureRadius = 25.0f;       // NM from the departure runway
constexpr float kFmcLevelFlightRate = 100.0f;      // ft/min
constexpr float kFmcAltitudeBand = 50.0f;          // ft
constexpr float kFmcMinutesPerHour = 60.0f;        // kt x min to NM
constexpr float kFmcRangeFloor = 0.0f;             // NM: a range at or below it is none
constexpr float kFmcRetractionFloor = 0.0f;        // flap handle
// The speed-tape marks: shown below the ceiling, chosen by the flap lever's
// detent (deg; up, 1, 2, 5, 10, 15, 25: the detents with a manoeuvre speed).
constexpr float kFmcFlapSpeedCeiling = 20000.0f;  // ft
constexpr int kFmcSpeedMarkDetents = 7;
constexpr int32_t kFmcSpeedMarkDetent[kFmcSpeedMarkDetents] = {0, 1, 2, 5, 10, 15, 25};
constexpr float kFmcOffsetAngle = 90.0f;  // deg: an offset point lies abeam the track
constexpr int kFmcMinutesPerDay = 24 * 60;
// The plan result that holds the altitude the kind-2 prediction points are compared with.
constexpr int kFmcResultsAltitude = 17;
// The published vertical deviation: vertical guidance's pitch modes (its
// path state) that count, and the flight-control computer's glideslope mode,
// in which none is published. A deviation below the floor (none) counts as
// on the path while the path is flown.
constexpr uint8_t kFmcPathSpeed = 1;
constexpr uint8_t kFmcPathCapture = 2;
constexpr uint8_t kFmcPathDescent = 3;
constexpr uint16_t kFmcFccGlideslope = 8;
constexpr float kFmcDeviationFloor = -90000.0f;  // ft
// The state of an approach reference speed the pilot chose.
constexpr uint8_t kFmcApproachSpeedChosen = 3;
