#pragma once
// The map's symbol layer: waypoints and route fixes, radio stations, airports
// and runways from the symbol lists, and the sensors' positions, each drawn
// where its point falls inside the map's circle; with the shapes and the
// label offsets and font slots the map's layers read.
#include "deu/common/nd_inputs.h"
#include "deu/draw/shape_builder.h"
#include "deu/map/map_constants.h"
#include "deu/map/map_labels.h"
#include "deu/map/map_projection.h"
#include "deu/map/map_symbol_nodes.h"
#include "gfx/qsd_types.h"

// Built by the format that draws the map, with its own symbol scale.
struct MapSymbols {
  ShapeBuilder waypointShape, triangleShape, circleShape;
  QSD_POINT waypointLabelOffset{};
  int waypointLabelFont = 0;
  ShapeBuilder stationShape1, stationShape3, stationShape2;
  QSD_POINT navaidLabelOffset{};
  int navaidLabelFont = 0;
  ShapeBuilder airportShape;
  QSD_POINT airportIdentOffset{}, runwayIdentOffset{};
  int airportLabelFont = 0;
  ShapeBuilder runwayShape, fmcAirportShape;
  QSD_POINT fmcAirportIdentOffset{}, fmcAirportTagOffset{};
  int fmcAirportIdentFont = 0, fmcAirportTagFont = 0;
  // The navaid lines' labels and gaps.
  int positionLabelFont = 0;
  double radialLabelDistance = 0.0, radialGap = 0.0;
  int fixLabelFont = 0;
  int bearingLinePen = kMapPenGreen;  // the lines from the tuned stations and their labels
  // The sensors' positions.
  ShapeBuilder positionStarShape, positionRingShape;
};

// Each list is drawn from head to tail, then deleted and its head cleared.
void MapDrawWaypoints(const MapProjection& map, const MapSymbols& symbols, CMAPSYMBOL*& list,
                      MapLabels& labels);
void MapDrawNavaids(const MapProjection& map, const MapSymbols& symbols, CMAPNAVAID*& list,
                    MapLabels& labels);
void MapDrawAirports(const MapProjection& map, const MapSymbols& symbols, CMAPAIRPORT*& list,
                     MapLabels& labels);
// The inertial and satellite positions, each while both its values are good.
void MapDrawPositions(const MapProjection& map, const MapSymbols& symbols, const NDPosition& inertial,
                      const NDPosition& gps);
