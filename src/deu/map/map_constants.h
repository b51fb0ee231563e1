#pragma once
// The map's own numbers and texts: the bounds of the symbol lists, the
// inside margin, the runway outline, the fixed tags, the label formats of the
// course lines, fix data and position data, and the pens the layers draw in
// (palette indices every map format sets up). docs/navigation-display.md
// lists them.

// Longest lists the inputs can make: two fix records, four route lists of
// 130 legs and the nearby tables. An input past the bound is dropped, as one
// whose node cannot be made.
constexpr int kMapWaypointListLimit = 2 + 4 * 130 + 100;
constexpr int kMapNavaidListLimit = 2 + 2 + 50;
constexpr int kMapAirportListLimit = 2 + 18 + 50 + 50 + 4 * 130;

// A symbol is drawn while its point lies closer to the compass centre than
// the compass radius and this margin.
constexpr double kMapSymbolMargin = 15.0;

// Runway outlines: up to this range (NM, exclusive), side lines left and
// right of the centreline, and the dashed centreline beyond each end.
constexpr double kMapRunwayOutlineRange = 80.0;
constexpr double kMapRunwayLeftSide = -5.0, kMapRunwayRightSide = 4.0;
constexpr double kMapRunwayExtensionNm = 5.0;
constexpr double kMapRunwayDashOn = 10.0, kMapRunwayDashOff = 10.0;

// Nearby waypoints are collected up to this range (NM, inclusive).
constexpr int kMapNearbyWaypointRange = 40;

// The runway field of every airport input (it only has to be the same for
// all of them) and the mark drawn inside the FMC's airport circles.
constexpr const char* kMapAirportTag = "ARPT";
constexpr const char* kMapFmcAirportMark = "F";

// Course lines, fix radials and bearing lines: dashes 9 on, 9 off; the
// course line reaches this many compass radii from the station.
constexpr double kMapLineDashOn = 9.0, kMapLineDashOff = 9.0;
constexpr double kMapCourseLineReach = 1.5;
constexpr int kMapCourseLabelFont = 2;
constexpr double kMapFixRingDash = 10.0;
constexpr const char* kMapCourseLabelFormat = "%03.0f";
constexpr const char* kMapRadialLabelFormat = "%03.0f";
constexpr const char* kMapBearingLabelFormat = "%03.0f";

// The pens the layers draw in.
constexpr int kMapPenGreen = 2, kMapPenCyan = 11, kMapPenMagenta = 13, kMapPenWhite = 15;
