#pragma once
// The one place where the plan's own computations (along-route points,
// along-track waypoints, route crossings) learn a leg's path. Path
// construction (lateral guidance) writes the path fields of every leg; until
// it has written them for a leg, the leg is taken as the great-circle track
// from the fix of the leg before it to its own fix.
#include "fms/flight_plan.h"

class CFPLMGR;

// A leg's path as these computations read it.
struct LegTrack {
  float lat;             // deg, the leg's path point (where the leg ends)
  float lon;             // deg
  float courseIn;        // deg true, inbound course at the path point
  float courseOut;       // deg true, outbound course at the path point
  float magneticCourse;  // deg magnetic, the leg's course
  float length;          // NM
};

class LegPathSource {
 public:
  virtual ~LegPathSource() = default;
  // The path of a leg; false when the leg has none (a discontinuity, a leg
  // without positions).
  virtual bool Track(const CFPLMGR& mgr, const FlightPlanLeg* leg, LegTrack* out) const = 0;
};

// Reads the path fields once path construction has filled them (path point,
// outbound course and distance set); otherwise the great circle from the
// previous leg's fix.
class FixToFixPaths : public LegPathSource {
 public:
  bool Track(const CFPLMGR& mgr, const FlightPlanLeg* leg, LegTrack* out) const override;
};

// The source every manager starts with.
const LegPathSource& DefaultLegPaths();
