#pragma once
// The map's route layer: the FMC's leg lists, each in its route style, drawn
// as straight legs with their joining turns, fixed-radius arcs, holding
// patterns and course reversals through a format's projection.
#include <cstdint>

#include "deu/map/map_projection.h"
#include "deu/map/map_route_constants.h"
#include "gfx/qsd_types.h"

struct DeuMapInputs;
struct NDMapLeg;

// Where the aircraft is, for the holds it is near: position and ground speed
// (knots), known or not.
struct MapAircraft {
  bool known = false;
  double lat = 0.0, lon = 0.0, groundSpeed = 0.0;
};

// What a format chooses of its routes' looks: the styles of route kinds 1 to
// 4, and whether a course reversal's arc is solid when its record's first
// word is 1 (otherwise it is always dashed).
struct MapRouteLook {
  const MapRouteStyle* styles = kMapRouteStyles;
  bool reversalArcByFirstWord = false;
};

// The four leg lists in their order and styles.
void MapDrawRoutes(const MapProjection& map, const DeuMapInputs* lists, const MapAircraft& aircraft,
                   const MapRouteLook& look = {});
// One leg list in route kind `kind` (1 to 4; any other draws as 4).
void MapDrawRoute(const MapProjection& map, const NDMapLeg* legs, int count, int16_t kind,
                  const MapAircraft& aircraft, const MapRouteLook& look = {});
void MapDrawHold(const MapProjection& map, const NDMapLeg& leg, int pen, const QSD_LINESTYLE* style,
                 const MapArcStyle& arcs, const MapAircraft& aircraft);
void MapDrawCourseReversal(const MapProjection& map, const NDMapLeg& leg, int pen, const QSD_LINESTYLE* style,
                           const MapArcStyle& arcs, bool arcByFirstWord = false);
