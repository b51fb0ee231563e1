#pragma once
// RouteGeometry: where things lie along the plans' legs. It reads each leg's
// path through the path source (path construction's, or the fix-to-fix
// default) and computes along-route points (radial, circle and abeam
// crossings), track crossings, distances and gradients, the legs' winds
// and ground speeds, the airways' crossing and nearest segment, and the
// pilot waypoints that lie on the route (along-track points, latitude and
// longitude crossings).
#include "fms/fmc_units.h"
#include "fms/leg_path.h"
#include "fms/plan_operations.h"

class CFPLMGR;

// The unit factor of LegPathGradient: feet per nautical mile.
constexpr float kPathGradientUnit = kFmcFeetPerNm;

class RouteGeometry : public PlanOperations {
 public:
  // Where the plan's own computations read a leg's path.
  const LegPathSource* paths = &DefaultLegPaths();

  // The leg's path through the manager's path source.
  bool Track(const FlightPlanLeg* leg, LegTrack* out) const {
    return leg && paths && paths->Track(Manager(), leg, out);
  }

  // --- legs ---
  static float LegHeadwind(const FlightPlanLeg* leg);
  static float LegGroundSpeed(const FlightPlanLeg* leg, float tempDeviation);
  static float LegStillAirGroundSpeed(const FlightPlanLeg* leg, float tempDeviation);
  float LegPathGradient(const FlightPlanLeg* leg) const;
  float DistanceToEnd(const FlightPlan* plan, const FlightPlanLeg* leg) const;
  float DistanceBetween(const FlightPlanLeg* a, const FlightPlanLeg* b) const;
  float SumBetween(const FlightPlanLeg* a, const FlightPlanLeg* b) const;
  bool LegPosition(const FlightPlanLeg* leg, float* latitude, float* longitude) const;

  // --- along-route points ---
  float RadialCrossing(const FlightPlan* plan, float fixLat, float fixLon, float bearing, int* value1,
                       float* distanceFromStart, int* altitude, int startValue1, int startAltitude) const;
  float CircleCrossing(const FlightPlan* plan, float fixLat, float fixLon, float radius, int* value1,
                       float* distanceFromStart, int* altitude, int startValue1, int startAltitude) const;
  bool AbeamPoint(const FlightPlan* plan, float fixLat, float fixLon, float* latitude, float* longitude,
                  int* value1, float* distanceFromStart, int* altitude, int startValue1,
                  int startAltitude) const;
  // along: the distance of the point from the start of the leg, NM.
  void PointValues(const FlightPlan* plan, const FlightPlanLeg* leg, float along, int* value1,
                   float* distanceFromStart, int* altitude, int startValue1, int startAltitude) const;
  float LegTrackCrossing(const FlightPlan* plan, float fixLat, float fixLon, float bearing,
                         const FlightPlanLeg** leg) const;
  bool LegTrackCrossing2(const FlightPlan* plan, float fixLat, float fixLon, float trueCourse,
                         float* latitude, float* longitude) const;

  // --- airways ---
  // The crossing of the two airways as a latitude/longitude waypoint; the
  // segment numbers (1-based, first fix of the segment) go to the outputs.
  PilotWaypoint* AirwayCrossing(const NdbAirway* a, const NdbAirway* b, int* segmentA, int* segmentB);
  uint8_t NearestSegmentOnAirway(const NdbAirway* airway, float latitude, float longitude, int limit) const;

  // --- pilot waypoints on the route ---
  PilotWaypoint* MakeAlongTrack(const FlightPlanLeg* leg, const NdbRecord* reference, float distance,
                                int* result);
  PilotWaypoint* MakeLatitudeCrossing(FlightPlanLeg** leg, float latitude);
  PilotWaypoint* MakeLongitudeCrossing(FlightPlanLeg** leg, float longitude);

 protected:
  RouteGeometry() = default;

 private:
  // The whole manager, as path sources read it (RouteGeometry is only ever
  // the plan manager's part).
  const CFPLMGR& Manager() const;
};
