#pragma once
// The navigation display's route drawing and map step: route styles, figure
// sizes and the texts of the route data, profile points and map flag.
// docs/navigation-display.md lists them.
#include <cstdint>

#include "gfx/qsd_types.h"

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
// The FMC's points in their order: top of climb, top of descent, end of
// descent (at the destination runway on an approach), deceleration; then the
// label of the step points.
constexpr const char* kNdProfileLabels[5] = {"T/C", "T/D", "E/D", "DECEL", "S/C"};
constexpr const char* kNdProfileLevelFormat = "FL%03.0f";
