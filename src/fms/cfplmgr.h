#pragma once
// CFPLMGR: the flight-plan manager, put together from what it holds: the
// leg pool (leg_pool.h), the pilot-waypoint table (pilot_waypoints.h), the
// operations on the plans built of them (plan_operations.h) and the route
// geometry over those plans (route_geometry.h). Callers use it as one
// object; each part's header says what the part does.
#include <cstdint>

#include "fms/route_geometry.h"

class CFPLMGR final : public RouteGeometry {
 public:
  // The manager record's unnamed members, kept for its snapshot record.
  uint8_t reserved10 = 0;
  int32_t reserved11 = 0;
  uint8_t reserved12 = 0;

  // A fresh pool of that many legs for that many plans, and fresh name
  // counters; the first slot.
  FlightPlanLeg* Init(uint16_t legs, uint16_t plans);
};
