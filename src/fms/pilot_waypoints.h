#pragma once
// PilotWaypoints: the pilot-waypoint table and its 150 records (slot i holds
// record i). It takes, frees and finds records, numbers their names, and
// makes the points that need no route: place/bearing/distance, two
// bearings, latitude/longitude. Which points the plans use is the plan
// operations' to say (they walk the plans).
#include <cstddef>
#include <cstdint>

#include "fms/pilot_waypoint.h"
#include "ndb/records.h"

class PilotWaypoints {
 public:
  PilotWaypointTable pilotTable = {};  // slots, used marks and name counters
  // The records of the pilot-waypoint slots: slot i holds record i.
  PilotWaypoint pilotRecords[kPilotWaypointSlots] = {};

  // The name counters of a fresh table.
  void ResetNameCounters();
  PilotWaypoint* AllocPilotWaypoint(uint8_t kind);
  // A new record of that kind in that slot, replacing what it held; null
  // for a slot beyond the table.
  PilotWaypoint* AllocPilotWaypointAt(uint8_t kind, size_t slot);
  PilotWaypoint* NewPilotWaypoint(uint8_t kind, size_t slot);
  bool FreePilotWaypoint(const void* record);
  void FreePilotWaypoints();
  void ClearPilotWaypointTable();
  uint16_t PilotWaypointSlot(const void* record) const;
  bool IsPilotWaypoint(const void* record) const { return PilotWaypointSlot(record) != kPilotNoSlot; }
  PilotWaypoint* PilotWaypointAt(size_t slot) const;
  PilotWaypoint* FindPilotWaypoint(uint8_t kind, const char* ident) const;
  PilotWaypoint* FindPlaceBearingDistance(const char* refIdent, float bearing, float distance) const;
  PilotWaypoint* FindLatLonWaypoint(float latitude, float longitude) const;
  int NextNameNumber(const char* prefix) const;
  int NextSeriesNumber(int series);
  int NextThreeLetterNumber(const char* prefix) const;

  // --- points of their own ---
  PilotWaypoint* MakePlaceBearingDistance(const NdbRecord* reference, float bearing, float distance);
  PilotWaypoint* MakePlaceBearingPair(const NdbRecord* reference1, float bearing1,
                                      const NdbRecord* reference2, float bearing2, int* result);
  PilotWaypoint* MakeLatLon(float latitude, float longitude, int series);
};
