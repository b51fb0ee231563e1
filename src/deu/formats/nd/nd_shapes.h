#pragma once
// The navigation display's symbols as shape lists (traffic, map and position
// symbols) with the small tables of label offsets, font slots and radii the
// drawing steps read beside them. Built once when the format is reset.
#include <initializer_list>
#include <vector>

#include "gfx/qsd_types.h"

// Appends items to a shape list, keeping its item count in the header.
class NdShape {
 public:
  NdShape() : list{0.0, 0.0} {}
  NdShape& Pen(int pen);
  NdShape& Line(std::initializer_list<QSD_POINT> points, bool closed = false);
  NdShape& Fill(std::initializer_list<QSD_POINT> points);
  NdShape& Ellipse(QSD_POINT centre, QSD_POINT radii);
  NdShape& FilledEllipse(QSD_POINT centre, QSD_POINT radii);
  // Another list's items, after this one's.
  NdShape& Append(const NdShape& other);
  NdShape& Clear();

  const QSD_SHAPE* Data() const { return list.data(); }
  int Items() const { return static_cast<int>(list[0]); }
  const std::vector<double>& List() const { return list; }

 private:
  NdShape& Points(int op, std::initializer_list<QSD_POINT> points, bool closed);
  std::vector<double> list;
};

// Station symbol coordinates (products of the base values and the symbol
// scale 1.5): the hexagon's corners beside its two horizontal sides at x d
// and f, those sides at y e and g; the lobes' corners at x +-15 lie at y p,
// the top lobes' inner corners at x q and s and y r, the bottom lobe's outer
// side at y t.
constexpr double kNdStationD = -5.25, kNdStationF = 5.25, kNdStationE = -9.0, kNdStationG = 9.0,
                 kNdStationP = -2.6, kNdStationQ = -9.75, kNdStationR = -11.6, kNdStationS = 9.75,
                 kNdStationT = 14.2;

struct NdSymbols {
  void Build();

  // Map symbols and their tables.
  NdShape waypointShape, triangleShape, circleShape;
  QSD_POINT waypointLabelOffset{};
  int waypointLabelFont = 0;
  NdShape stationShape1, stationShape3, stationShape2;
  QSD_POINT navaidLabelOffset{};
  int navaidLabelFont = 0;
  NdShape airportShape;
  QSD_POINT airportIdentOffset{}, runwayIdentOffset{};
  int airportLabelFont = 0;
  NdShape runwayShape, fmcAirportShape;
  QSD_POINT fmcAirportIdentOffset{}, fmcAirportTagOffset{};
  int fmcAirportIdentFont = 0, fmcAirportTagFont = 0;
  int positionLabelFont = 0;
  QSD_POINT profilePointRadii{};
  int profilePointFont = 0;
  double radialLabelDistance = 0.0, radialGap = 0.0;
  int fixLabelFont = 0;
  double routeDataLayout[4] = {};

  // Position symbols.
  NdShape positionStarShape, positionRingShape;

  // Traffic symbols and tables.
  NdShape raShapeArrowDown, raShapeArrowUp, raShape;
  NdShape taShapeArrowDown, taShapeArrowUp, taShape;
  NdShape proximateShapeArrowDown, proximateShapeArrowUp, proximateShape;
  NdShape otherShapeArrowDown, otherShapeArrowUp, otherShape;
  double trafficTextTable[15] = {};
  NdShape upArrowShape, downArrowShape;
  QSD_POINT trafficMarkPoints[2] = {};
};
