#pragma once
// The map's route layer: route styles, leg kinds and the sizes of the hold
// and course-reversal figures. docs/navigation-display.md lists them.
#include <cstdint>

#include "gfx/qsd_types.h"

// How a route draws its arcs: dashed with the dash length while the switch is
// above 0, solid otherwise; the second value is carried and never used.
struct MapArcStyle {
  double dash, second, arcSwitch;
  bool Dashed() const { return arcSwitch > 0.0; }
};

// A route kind's pen, line pattern (steps of the line-style record) and arcs.
struct MapRouteStyle {
  int pen;
  const QSD_LINESTYLE* line;
  MapArcStyle arcs;
};

// Route kinds 1 to 4; any other kind draws as kind 4 (the active route).
inline constexpr QSD_LINESTYLE kMapRouteLine1[] = {14, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
inline constexpr QSD_LINESTYLE kMapRouteLine2[] = {25, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                   1,  1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr QSD_LINESTYLE kMapRouteLine3[] = {30, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                   0,  0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
inline constexpr QSD_LINESTYLE kMapRouteLine4[] = {1, 1};
inline constexpr MapRouteStyle kMapRouteStyles[4] = {
    {15, kMapRouteLine1, {15.0, 0.0, 10.0}},  // 1: the second route shown beside the active one
    {11, kMapRouteLine2, {15.0, 0.0, 10.0}},  // 2: the route not yet active
    {13, kMapRouteLine3, {15.0, 5.0, 5.0}},   // 3: the offset route
    {13, kMapRouteLine4, {1.0, 0.0, 0.0}},    // 4: the active route
};
// The four leg lists are drawn in this order, each in its route kind.
struct MapRouteOrder {
  int list;  // 0-based index of the map leg list
  int16_t kind;
};
inline constexpr MapRouteOrder kMapRouteOrder[4] = {{1, 2}, {3, 1}, {2, 3}, {0, 4}};

// Leg kinds of a map leg record.
constexpr int16_t kMapLegStart = 2, kMapLegArc = 3, kMapLegHoldFirst = 5, kMapLegHoldLast = 8,
                  kMapLegHoldFixed = 6, kMapLegHoldTurnIn = 7, kMapLegReversal = 9, kMapLegSkipped = 10;
// A start record whose fix carries this identifier keeps the previous point as
// the start of the next leg's joining turn.
constexpr const char* kMapStartMarker = "(ORIGIN)";

// Holds: the fixed-size racetrack is drawn above this hold-draw value or this
// range (NM), or when the aircraft is this many minutes or more from the fix.
constexpr double kMapHoldDrawLimit = 3.0;
constexpr double kMapHoldDetailRange = 80.0;
constexpr double kMapHoldNearMinutes = 3.0;
constexpr double kMapRacetrackLength = 20.0, kMapRacetrackRadius = 10.0;  // design units
// Course reversals: the figure's turn radius and its arm lengths (design units).
constexpr double kMapReversalRadius = 10.0;
constexpr double kMapReversalArm = 40.0, kMapReversalSide = 20.0;
// A joining turn counts as flown while the aircraft is within this share of
// its radius of the arc: only the part ahead of the aircraft is drawn then.
constexpr double kMapTurnFlownBand = 0.5;
