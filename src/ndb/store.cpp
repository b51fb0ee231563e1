#include "ndb/store.h"

NdbStore NdbDatabase;

void NdbStore::Unload(bool keepMemory) {
  if (keepMemory)
    arena.Recycle();
  else
    arena.Clear();
  airports = {};
  vhfs = {};
  adfs = {};
  waypoints = {};
  airways = {};
  holds = {};
  airportNames = {};
  vhfNames = {};
  adfNames = {};
  ilsCount = 0;
  ils = {};
  routeCount = 0;
  routes = {};
  markerGroupCount = 0;
  markerGroups = {};
  magVar.reset();
  identityRead = 0;

  // Nothing may keep pointing into the released records: every published
  // list and the area selections are emptied, and the next pass rebuilds.
  const NdbNearbySets kept = {};
  for (size_t k = 0; k < kNdbNearSets; ++k) {
    nearby.count[k] = 0;
    nearby.workCount[k] = 0;
  }
  nearby.airports = kept.airports;
  nearby.vhfs = kept.vhfs;
  nearby.waypoints = kept.waypoints;
  nearby.markers = kept.markers;
  nearby.adfs = kept.adfs;
  nearby.workAirports = kept.workAirports;
  nearby.workVhfs = kept.workVhfs;
  nearby.workWaypoints = kept.workWaypoints;
  nearby.workMarkers = kept.workMarkers;
  nearby.workAdfs = kept.workAdfs;
  nearby.nearestAirport = nullptr;
  nearby.state = kNdbNearbyRebuild;
  nearby.area[0] = {};
  nearby.area[1] = {};

  index.Clear();
  ++generation;
}
