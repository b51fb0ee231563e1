#pragma once
// Nearby working sets: five distance-sorted lists of records around the
// aircraft (airports, VHF navaids, waypoints, markers, ADF stations), rebuilt
// a bounded number of records per call, and the two area selections.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ndb/constants.h"
#include "ndb/records.h"

enum NdbNearbyState : uint8_t {
  kNdbNearbyRebuild = 0,
  kNdbNearbyUnderWay = 1,
  kNdbNearbyComplete = 2,
};

// Sets in scan order.
enum NdbNearbySet : size_t {
  kNdbNearAirports = 0,
  kNdbNearVhfs = 1,
  kNdbNearWaypoints = 2,
  kNdbNearMarkers = 3,
  kNdbNearAdfs = 4,
  kNdbNearSets = 5,
};

constexpr uint32_t kNdbNearbyLimit[kNdbNearSets] = {50, 50, 100, 50, 50};
constexpr float kNdbNearbyRadius[kNdbNearSets] = {340, 340, 60, 340, 340};  // NM

// One list with room for its limit and, in the working copy, a spare slot.
template <class T, size_t N>
struct NdbNearbyList {
  T* entry[N + 1] = {};
};

struct NdbAreaSelection {
  std::vector<NdbVhf*> vhfs;
  std::vector<NdbWaypoint*> terminalWaypoints;
  std::vector<NdbWaypoint*> enrouteWaypoints;
  std::vector<NdbAirport*> airports;
  std::vector<NdbAdf*> adfs;
};

struct NdbNearbySets {
  uint32_t size[kNdbNearSets] = {50, 50, 100, 50, 50};  // 0 switches a set off
  float radius[kNdbNearSets] = {};                      // NM

  // Published lists, nearest first; the counts change together at the end of
  // a pass.
  NdbNearbyList<NdbAirport, 50> airports;
  NdbNearbyList<NdbVhf, 50> vhfs;
  NdbNearbyList<NdbWaypoint, 100> waypoints;
  NdbNearbyList<NdbMarker, 50> markers;
  NdbNearbyList<NdbAdf, 50> adfs;
  uint32_t count[kNdbNearSets] = {};

  // Lists being built.
  NdbNearbyList<NdbAirport, 50> workAirports;
  NdbNearbyList<NdbVhf, 50> workVhfs;
  NdbNearbyList<NdbWaypoint, 100> workWaypoints;
  NdbNearbyList<NdbMarker, 50> workMarkers;
  NdbNearbyList<NdbAdf, 50> workAdfs;
  uint32_t workCount[kNdbNearSets] = {};

  // Scan position: bucket cursor (0-27) and next index per bucket; for
  // markers the cursor is the next marker group.
  uint32_t cursor[kNdbNearSets] = {};
  uint8_t finished[kNdbNearSets] = {};
  uint32_t bucketIndex[kNdbNearSets][kNdbBuckets] = {};

  // Centre of the pass: radians, cosine of the latitude, degrees.
  double centreLatRad = 0;
  double centreLonRad = 0;
  double centreCos = 1;
  float centreLat = 0;  // deg
  float centreLon = 0;  // deg
  // Search box of the kind being scanned, deg.
  float boxNorth = 0;
  float boxSouth = 0;
  float boxEast = 0;
  float boxWest = 0;

  NdbNearbyState state = kNdbNearbyRebuild;
  NdbAirport* nearestAirport = nullptr;

  uint8_t terminalFilter = 0;
  uint8_t markerNameFilter = 0;
  uint8_t vhfFilter = 0;

  NdbAreaSelection area[2];
};

// Advances (or, forced, completes) the pass around the position (deg);
// radius is not used. Returns the state after the call (1 or 2).
NdbNearbyState NDBupdateNearby(double latitude, double longitude, float radius, uint8_t forced);

NdbVhf* NDBfindNearbyVhf(float frequency);
NdbAdf* NDBfindNearbyAdf(float frequency);
int NDBnearbyMarkers(NdbMarker** out, int n);
NdbMarker* NDBnearestMarker(float latitude, float longitude);

// Whole-mile distance of a record from the centre (radians) inside the search
// box; 1000 outside the box or for no record.
uint32_t NDBnearbyDistance(const NdbRecord* record, double centreLat, double centreLon, double centreCos);
uint32_t NDBpointDistance(float latitude, float longitude, double centreLat, double centreLon,
                          double centreCos);
void NDBsetNearbyBox(float latitude, float longitude, float radius);

// Area selection into slot 0 or 1; returns 2, or 0 for another slot.
int NDBselectArea(double latitude, double longitude, double radius, int slot, uint8_t withAirports,
                  uint8_t withVhfs, uint8_t withAdfs, uint8_t spare1, uint8_t spare2,
                  uint8_t withTerminalWaypoints, uint8_t withEnrouteWaypoints);
uint32_t NDBrecordDistance(const NdbRecord* record, double centreLat, double centreLon, double centreCos);
void NDBfreeAreaSets();
