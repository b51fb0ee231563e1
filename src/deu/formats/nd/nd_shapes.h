#pragma once
// The navigation display's symbols as shape lists (the map's symbols, traffic
// symbols) with the small tables of label offsets, font slots and radii the
// drawing steps read beside them. Built once when the format is reset.
#include "deu/draw/shape_builder.h"
#include "deu/map/map_symbols.h"
#include "gfx/qsd_types.h"

// Station symbol coordinates (products of the base values and the symbol
// scale 1.5): the hexagon's corners beside its two horizontal sides at x d
// and f, those sides at y e and g; the lobes' corners at x +-15 lie at y p,
// the top lobes' inner corners at x q and s and y r, the bottom lobe's outer
// side at y t.
constexpr double kNdStationD = -5.25, kNdStationF = 5.25, kNdStationE = -9.0, kNdStationG = 9.0,
                 kNdStationP = -2.6, kNdStationQ = -9.75, kNdStationR = -11.6, kNdStationS = 9.75,
                 kNdStationT = 14.2;

struct NdSymbols : MapSymbols {
  void Build();

  QSD_POINT profilePointRadii{};
  int profilePointFont = 0;
  double routeDataLayout[4] = {};

  // Traffic symbols and tables.
  ShapeBuilder raShapeArrowDown, raShapeArrowUp, raShape;
  ShapeBuilder taShapeArrowDown, taShapeArrowUp, taShape;
  ShapeBuilder proximateShapeArrowDown, proximateShapeArrowUp, proximateShape;
  ShapeBuilder otherShapeArrowDown, otherShapeArrowUp, otherShape;
  double trafficTextTable[15] = {};
  ShapeBuilder upArrowShape, downArrowShape;
  QSD_POINT trafficMarkPoints[2] = {};
};
