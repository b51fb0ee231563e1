#pragma once
// The navigation display's route drawing and map step: route styles, figure
// sizes and the texts of the route data, profile points and map flag.
// docs/navigation-display.md lists them.
#include <cstdint>

#include "gfx/qsd_types.h"

// How a route draws its arcs: dashed with the dash length while the switch is
// above 0, solid otherwise; the second value is carried and never used.
struct NdArcStyle {
  double dash, second, arcSwitch;
  bool Dashed() const { return arcSwitch > 0.0; }
};

// A route kind's pen, line pattern (steps of the line-style record) and arcs.
struct NdRouteStyle {
  int pen;
  const QSD_LINESTYLE* line;
  NdArcStyle arcs;
};

// Route kinds 1 to 4; any other kind draws as kind 4 (the active route).
inline constexpr QSD_LINESTYLE kNdRouteLine1[] = {14, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
inline constexpr QSD_LINESTYLE kNdRouteLine2[] = {25, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                  1,  1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr QSD_LINESTYLE kNdRouteLine3[] = {30, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                  0,  0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
inline constexpr QSD_LINESTYLE kNdRouteLine4[] = {1, 1};
inline constexpr NdRouteStyle kNdRouteStyles[4] = {
    {15, kNdRouteLine1, {15.0, 0.0, 10.0}},  // 1: the second route shown beside the active one
    {11, kNdRouteLine2, {15.0, 0.0, 10.0}},  // 2: the route not yet active
    {13, kNdRouteLine3, {15.0, 5.0, 5.0}},   // 3: the offset route
    {13, kNdRouteLine4, {1.0, 0.0, 0.0}},    // 4: the active route
};
// The four leg lists are drawn in this order, each in its route kind.
struct NdRouteOrder {
  int list;  // 0-based index of the map leg list
  int16_t kind;
};
inline constexpr NdRouteOrder kNdRouteOrder[4] = {{1, 2}, {3, 1}, {2, 3}, {0, 4}};

// Leg kinds of a map leg record.
constexpr int16_t kNdLegStart = 2, kNdLegArc = 3, kNdLegHoldFirst = 5, kNdLegHoldLast = 8,
                  kNdLegHoldFixed = 6, kNdLegHoldTurnIn = 7, kNdLegReversal = 9, kNdLegSkipped = 10;
// A start record whose fix carries this identifier keeps the previous point as
// the start of the next leg's joining turn.
constexpr const char* kNdStartMarker = "(ORIGIN)";

// Holds: the fixed-size racetrack is drawn above this hold-draw value or this
// range (NM), or when the aircraft is this many minutes or more from the fix.
constexpr double kNdHoldDrawLimit = 3.0;
constexpr double kNdHoldDetailRange = 80.0;
constexpr double kNdHoldNearMinutes = 3.0;
constexpr double kNdRacetrackLength = 20.0, kNdRacetrackRadius = 10.0;  // design units
// Course reversals: the figure's turn radius and its arm lengths (design units).
constexpr double kNdReversalRadius = 10.0;
constexpr double kNdReversalArm = 40.0, kNdReversalSide = 20.0;

// Map failure flag: text, font and where it stands.
constexpr const char* kNdMapFlag = "MAP";
constexpr int kNdMapFlagFont = 2;
constexpr int kNdMapFlagFlags = 0x20a;
constexpr QSD_POINT kNdMapFlagPlan{275.0, 275.0}, kNdMapFlagCentred{275.0, 356.0},
    kNdMapFlagExpanded{275.0, 270.0};

// Route data labels: where the altitude and the time stand beside the fix.
constexpr QSD_POINT kNdRouteDataFirst{10.0, 25.0}, kNdRouteDataSecond{10.0, 40.0};
constexpr int kNdRouteDataFont = 1;
constexpr const char* kNdAltitudeFeetFormat = "%.0f";
constexpr const char* kNdFlightLevelFormat = "FL%03.0f";
constexpr const char* kNdTimeFormat = "%04.0fZ";
constexpr const char* kNdAltitudeAtOrAbove = "A";
constexpr const char* kNdAltitudeAtOrBelow = "B";
constexpr int16_t kNdAltitudeKindAbove = 2, kNdAltitudeKindBelow = 3;

// Profile points: circles of this radius, labels offset from the point. The
// label ends left of the point, where a waypoint's name (right of its fix)
// never is: a DECEL or T/D at a fix stays clear of the fix's name.
constexpr double kNdProfilePointRadius = 6.0;
constexpr QSD_POINT kNdProfileLabelOffset{-10.0, 10.0};
constexpr int kNdProfileFont = 1;
constexpr const char* kNdProfileLabels[5] = {"T/C", "T/D", "S/C", "DECEL", "E/D"};
constexpr const char* kNdProfileLevelFormat = "FL%03.0f";
