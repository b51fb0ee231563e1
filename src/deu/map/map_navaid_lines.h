#pragma once
// The map's navaid-line and fix-radial layers: course lines through the tuned
// stations, the fix page's fixes with their distance rings and radials, and a
// bearing line from each tuned station towards the aircraft, with labels.
#include "deu/common/nd_inputs.h"
#include "deu/map/map_labels.h"
#include "deu/map/map_projection.h"
#include "deu/map/map_symbols.h"

struct DeuMapInputs;

void MapDrawCourseLines(const MapProjection& map, const MapSymbols& symbols, const DeuMapInputs* lists,
                        MapLabels& labels);
// Each fix's first `rings` distance rings and radials (at most four).
void MapDrawFixRadials(const MapProjection& map, const MapSymbols& symbols, const NDFixRecord* records,
                       int count, MapLabels& labels, int rings = 4);
void MapDrawBearingLines(const MapProjection& map, const MapSymbols& symbols, const DeuMapInputs* lists,
                         MapLabels& labels);
