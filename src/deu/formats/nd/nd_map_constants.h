#pragma once
// The navigation display map's own numbers and texts: the bounds of the
// symbol lists, the inside margin, the runway outline, the fixed tags and
// the label formats of the course lines, fix data and position data.
// docs/navigation-display.md lists them.

// Longest lists the inputs can make: two fix records, four route lists of
// 130 legs and the nearby tables. An input past the bound is dropped, as one
// whose node cannot be made.
constexpr int kNdWaypointListLimit = 2 + 4 * 130 + 100;
constexpr int kNdNavaidListLimit = 2 + 2 + 50;
constexpr int kNdAirportListLimit = 2 + 18 + 50 + 50 + 4 * 130;

// A symbol is drawn while its point lies closer to the compass centre than
// the compass radius and this margin.
constexpr double kNdSymbolMargin = 15.0;

// Runway outlines: up to this range (NM, exclusive), side lines left and
// right of the centreline, and the dashed centreline beyond each end.
constexpr double kNdRunwayOutlineRange = 80.0;
constexpr double kNdRunwayLeftSide = -5.0, kNdRunwayRightSide = 4.0;
constexpr double kNdRunwayExtensionNm = 5.0;
constexpr double kNdRunwayDashOn = 10.0, kNdRunwayDashOff = 10.0;

// Nearby waypoints are collected up to this range (NM, inclusive).
constexpr int kNdNearbyWaypointRange = 40;

// The runway field of every airport input (it only has to be the same for
// all of them) and the mark drawn inside the FMC's airport circles.
constexpr const char* kNdAirportTag = "ARPT";
constexpr const char* kNdFmcAirportMark = "F";

// Course lines, fix radials and bearing lines: dashes 9 on, 9 off; the
// course line reaches this many compass radii from the station.
constexpr double kNdLineDashOn = 9.0, kNdLineDashOff = 9.0;
constexpr double kNdCourseLineReach = 1.5;
constexpr int kNdCourseLabelFont = 2;
constexpr double kNdFixRingDash = 10.0;
constexpr const char* kNdCourseLabelFormat = "%03.0f";
constexpr const char* kNdRadialLabelFormat = "%03.0f";
constexpr const char* kNdBearingLabelFormat = "%03.0f";
