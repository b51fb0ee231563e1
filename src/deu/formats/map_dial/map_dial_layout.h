#pragma once
// The heading/map dial's layout: instrument centres, heading-scale records,
// shape lists, clip rectangles and text places. The table is authored once
// in map_dial_layout.cpp; the per-frame update rewrites only the side- and
// mode-dependent entries.
#include "gfx/qsd.h"
#include "gfx/qsd_types.h"

// A text place: anchor and size.
struct MapDialTextPlace {
  double x, y, size;
};

// A shape list of the table and its length in doubles (checked against its
// item count by the layout test).
struct MapDialShape {
  const QSD_SHAPE* list = nullptr;
  int length = 0;
};

// Shapes with a centred and an expanded variant.
struct MapDialShapePair {
  MapDialShape centred, expanded;
  const MapDialShape& Of(bool isCentred) const { return isCentred ? centred : expanded; }
};

constexpr int kMapDialTickLength = 14;

struct MapDialLayout {
  // Fixed instrument centres (design space).
  QSD_POINT airspeedCentre{243, 106}, altimeterCentre{56, 106}, verticalSpeedCentre{56, 226},
      bearingDialCentre{243, 247};
  // Side offset and clips (set per frame).
  QSD_POINT dialPairOffset{};
  QSD_POINT planClipRadii{};
  QSD_RECT mapClipRect{}, headingClipRect{};
  MapDialShape altimeterSeparator, airspeedSeparator;
  QSD_POINT mapCentre{};
  QSD_POINT windArrowAt{};
  // Heading-scale records (centres set per frame).
  QSD_ROSE roseCentred{}, roseMapCentred{}, roseArc{};
  // The 45-degree tick of the centred rose, rewritten per frame.
  double fortyFiveTick[kMapDialTickLength] = {};

  MapDialShapePair headingPointer, trackMarker, headingBug, headingBugLine, rangeMarks, aircraftSymbol,
      aircraftOutline, coursePointer, deviationBar, deviationBarPegged, toArrow, fromArrow, bearingPointer1,
      bearingPointer2;
  QSD_POINT deviationDots[4]{};
  QSD_POINT deviationDotRadii{};
  MapDialShape readoutFrame, headingFlagBox, referenceBox, mapFlagBox[2];
  MapDialShape glideslopePointer, glideslopeCentreMark, glideslopeFlagBox;
  QSD_POINT glideslopeDotRadii{};
  MapDialShape pathScale, pathPointer, pathFlagBox;
  MapDialShape windArrow, northArrow, planAircraft;
  QSD_POINT planMarkerRadii{};
  double planRadius = 0.0;
  QSD_POINT planOuterRadii{}, planInnerRadii{};
  QSD_POINT rangeArcRadii[3]{};
  MapDialShape traffic[4][3];  // by threat 0, 1, 3, 4; level, climbing, descending
  MapDialShape offScaleUp, offScaleDown;
  MapDialTextPlace offScaleText[2];  // resolution, traffic advisory
  QSD_POINT offScaleArrow[2]{};
  MapDialTextPlace trafficNotice, advisoryNotice;
  double trafficTextSizes[3] = {};
};

// Fills a layout with the table's values.
void MapDialInitLayout(MapDialLayout* layout);

// Every shape of the table, for checks over the whole set.
int MapDialLayoutShapes(const MapDialLayout& layout, const MapDialShape** out, int max);
