#pragma once
// What the heading/map dial's map layers read besides its input block: the
// unit's map lists (route leg lists, nearby-database tables, the two tuned
// stations) and the map dial's copies of the reference fixes, the FMC's
// marked positions, the transition altitude and the two sensor positions,
// with the switches that gate them. Written by the unit every frame.
#include <cstdint>

#include "deu/common/nd_inputs.h"
#include "lib/data_words.h"

struct DeuMapInputs;

constexpr int kMapDialNamedMarkers = kNdProfilePoints;  // the first four carry a label
constexpr int kMapDialMarkedPoints = kNdProfileSlots;
constexpr int kMapDialReferenceFixes = kNdFixRecords;
constexpr int kMapDialFixRings = 3;  // distance rings and radials drawn about each fix

struct MapDialMapInputs {
  const DeuMapInputs* lists = nullptr;  // none: no route, database or station layer
  NDFixRecord fixes[kMapDialReferenceFixes];
  NDPosition namedMarkers[kMapDialNamedMarkers];
  NDProfileMarks markedPoints;
  NDProfileLevels numberedPoints;
  CDWDOUBLE transitionAltitude{};
  NDPosition positionA, positionB;  // the inertial and the satellite position
  uint8_t courseLines = 0;          // display option item 36
  uint8_t routeData = 0;            // the panel's route data selection
  uint8_t positions = 0;            // the panel's position selection
};

// A value that is not a number placed nowhere: its status becomes failed.
void MapDialSanitiseMap(MapDialMapInputs* m);
