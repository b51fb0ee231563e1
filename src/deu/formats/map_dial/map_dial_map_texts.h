#pragma once
// The heading/map dial's map layers: sizes, offsets, pens, texts and formats
// (docs/heading-map-dial.md lists them). Where the navigation display's map
// has the same item, the value is its own.
#include <cstdint>

#include "deu/formats/nd/nd_route_constants.h"
#include "deu/map/map_constants.h"
#include "gfx/qsd_types.h"

constexpr double kMapDialMapTextSize = 0.06;

// Symbol lists: how many nodes each may hold (every source entry of a frame
// with every route list full), and where their labels stand.
constexpr int kMapDialFixSymbols = 2 + 4 * 200 + 100;
constexpr int kMapDialNavaidSymbols = 2 + 2 + 50;
constexpr int kMapDialAirportSymbols = 2 + 2 * 18 + 50 + 50 + 4 * 200;
constexpr QSD_POINT kMapDialFixLabelOffset{10, 10};
constexpr QSD_POINT kMapDialNavaidLabelOffset{10, 2};
constexpr QSD_POINT kMapDialAirportLabelOffset{12, 12};
constexpr QSD_POINT kMapDialRunwayTextOffset{12, 25};
constexpr QSD_POINT kMapDialAirportMarkOffset{-3, -5};
constexpr double kMapDialAirportRadius = 9.0, kMapDialFixCircleRadius = 4.0;
constexpr double kMapDialRunwayHalfWidth = 5.0, kMapDialRunwayTextX = 7.0;
constexpr double kMapDialRunwayOutlineRange = kMapRunwayOutlineRange;  // NM: outlines below it
constexpr double kMapDialRunwayExtensionNm = kMapRunwayExtensionNm;
constexpr const char* kMapDialAirportMark = kMapFmcAirportMark;       // airports of kinds 4 and 5
constexpr int kMapDialNearbyWaypointRange = kMapNearbyWaypointRange;  // NM: nearby waypoints up to it

// Course lines, fixes and station lines: gap about the point and label distance.
constexpr double kMapDialLineGap = 16.0;

// Point markers.
constexpr int kMapDialPointPen = kMapPenGreen;
constexpr double kMapDialPointRadius = 6.0;
constexpr QSD_POINT kMapDialPointLabelOffset{10, 10};
constexpr const char* const* kMapDialNamedMarkerLabels = kNdProfileLabels;  // the first four
constexpr const char* kMapDialMarkedPointLabel = kNdProfileLabels[4];
constexpr const char* kMapDialNumberedPointFormat = kNdProfileLevelFormat;  // of the value / 100

// Route data: pens of the second record and the others, offsets, texts.
constexpr int kMapDialRouteDataPens[2] = {kMapPenMagenta, kMapPenWhite};
constexpr QSD_POINT kMapDialAltitudeLabelOffset{10, 25};
constexpr QSD_POINT kMapDialTimeLabelOffset{10, 40};
constexpr const char* kMapDialAltitudeFormat = kNdAltitudeFeetFormat;
constexpr const char* kMapDialFlightLevelFormat = kNdFlightLevelFormat;  // of the altitude / 100
constexpr const char* kMapDialConstraintSuffixes[2] = {kNdAltitudeAtOrAbove, kNdAltitudeAtOrBelow};
constexpr const char* kMapDialTimeLabelFormat = kNdTimeFormat;
