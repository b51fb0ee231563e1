#pragma once
// The navigation display's range marks, symbols, wind and traffic: their
// texts, formats and the few numbers chosen for them.
// docs/navigation-display.md lists them.
#include "gfx/qsd_types.h"

// Range labels: the distance a ring or mark stands for, by selected range
// (5 to 640 NM, doubling).
struct NdRangeLabels {
  int range;
  const char* planOuter;  // the outer plan ring: half the range
  const char* planInner;  // the inner plan ring: a quarter of the range
  const char* expanded;   // the expanded marks: half the range
  const char* centred;    // the centred marks, 135 of the rose's 197 units out: 0.685 of the range
};
constexpr NdRangeLabels kNdRangeLabels[] = {
    {5, "2.5", "1.25", "2.5", "3.4"}, {10, "5", "2.5", "5", "6.9"},      {20, "10", "5", "10", "14"},
    {40, "20", "10", "20", "27"},     {80, "40", "20", "40", "55"},      {160, "80", "40", "80", "110"},
    {320, "160", "80", "160", "219"}, {640, "320", "160", "320", "439"},
};

// Plan mode's compass letters: top, bottom, right, left.
constexpr const char* kNdPlanNorth = "N";
constexpr const char* kNdPlanSouth = "S";
constexpr const char* kNdPlanEast = "E";
constexpr const char* kNdPlanWest = "W";
// The plan mode's labels are centred on the rings' centre x.
constexpr double kNdPlanLabelCentreX = 275.0;

// The VOR's TO/FROM indication.
constexpr const char* kNdToText = "TO";
constexpr const char* kNdFromText = "FROM";

// Wind: direction, then speed; the text while the wind has no computed data.
constexpr const char* kNdWindFormat = "%03.0f/%.0f";
constexpr const char* kNdWindNoData = "---/---";

// Traffic: the tags of a relative altitude within 50 ft below and above,
// the tag formats in hundreds of feet, the altitude in whole thousands and
// the remainder's whole hundreds, the lines of a traffic without bearing
// (distance, then altitude or relative altitude in hundreds of feet), the
// off-scale text, and the distance between a symbol and its tag.
constexpr const char* kNdTrafficJustBelow = "-00";
constexpr const char* kNdTrafficJustAbove = "+00";
constexpr const char* kNdTrafficMinusFormat = "-%02.0f";
constexpr const char* kNdTrafficPlusFormat = "+%02.0f";
constexpr const char* kNdTrafficThousandsFormat = "%.0f";
constexpr const char* kNdTrafficHundredsFormat = "%.0f";
constexpr const char* kNdTrafficLineAltitudeFormat = "%.1f NM %03.0f";
constexpr const char* kNdTrafficLineRelativeFormat = "%.1f NM %+03.0f";
constexpr const char* kNdTrafficOffScale = "OFFSCALE";
constexpr double kNdTrafficTagOffset = 10.0;  // design units
// Traffic altitude gap between the thousands text and its remainder.
constexpr double kNdTrafficRemainderGap = 7.0;

// Above this latitude (degrees) of the plan map's reference point the own
// aircraft is a small circle: the map's north is no direction there.
constexpr double kNdPlanAircraftLatitudeLimit = 85.0;

// The map's clip region in the expanded variant: the sector ahead of the
// aircraft (degrees counter-clockwise from +x) and the rectangle below the
// track box.
constexpr double kNdMapSectorStart = 37.0, kNdMapSectorEnd = 145.0;
constexpr QSD_RECT kNdMapLowerRect{-1.0, 217.0, 550.0, 550.0};
