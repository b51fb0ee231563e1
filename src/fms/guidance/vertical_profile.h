#pragma once
// The vertical profile of route 0: the profile points from the first leg to
// the end point, each with its altitude, speed, path gradient and distance
// to go, and the descent path segments between consecutive points that
// vertical guidance flies. A segment blends point A's vertical speed into
// point B's at a constant vertical acceleration, then flies B's angle
// straight to B. Segment lengths are in ft, speeds in ft/s, times in s.
#include <cstdint>

#include "exec/ref32.h"
#include "fms/flight_plan.h"

class CFPLMGR;

#pragma pack(push, 1)

struct ProfilePoint {
  int32_t kind;  // 0 end of the table; 14 a descent constraint; 15 the end of a level part; else the
                 // prediction point's kind
  int32_t time;  // kept for the record; not computed
  int32_t spare;
  double altitude;       // ft
  double speed;          // kt, or Mach below 1
  double distanceToEnd;  // NM to the end point
  double gradient;       // ft/NM; 0 none
  Ref32<FlightPlanLeg> leg;

  // Snapshot record: 44 bytes and the leg reference.
  int Snap();
};
static_assert(sizeof(ProfilePoint) == 48);

struct DescentPathSegment {
  double startDistance;          // ft to go at which the altitude law starts; -1 none
  double startAltitude;          // ft; -10000 none
  double tailDistance;           // ft, straight part from the transition's end to B; -1 none
  double transitionEndAltitude;  // ft; -10000 none
  double altitudeA;              // ft
  double angleA;                 // deg, positive descending
  double verticalSpeedA;         // ft/s
  double altitudeB;
  double angleB;
  double verticalSpeedB;
  double groundSpeed;           // ft/s
  double transitionTime;        // s
  double verticalAcceleration;  // ft/s^2
  uint8_t captured;             // set by vertical guidance while it flies the segment
  double distanceB;             // NM from B to the end point; -1 none

  void Clear();
  void Build();
  void Solve();
  void Finish();
  // ft at `distance` ft to go; -10000 without a ground speed.
  double AltitudeAt(double distance) const;
  // distance - distanceB, or -1 without B.
  float DistanceFrom(double distance) const;
  int Snap();
};
static_assert(sizeof(DescentPathSegment) == 113);

#pragma pack(pop)

constexpr int kProfilePoints = 101;
constexpr int kPathSegments = 100;

class VerticalProfile {
 public:
  // Where the builders read the legs and their distances.
  void Bind(const CFPLMGR* plans) { plans_ = plans; }
  // What the builders read of the FMC.
  struct Inputs {
    uint8_t flightPhase = 1;
    float airDataAltitude = 0;  // ft
    float isaDeviation = 0;     // deg C
  };

  // Rebuilds the profile from a plan's prediction points.
  void BuildProfilePoints(const FlightPlan* plan);
  // Rebuilds the segments from the profile, unless vertical guidance flies
  // the first one in the descent.
  void BuildPathSegments();
  void Reset();
  // The number of points before the end of the table.
  int PointCount() const;

  Inputs in;
  ProfilePoint profile[kProfilePoints] = {};
  ProfilePoint spare = {};
  DescentPathSegment segments[kPathSegments] = {};
  int32_t segmentCount = 0;

 private:
  // Adds one point; false when the table is full.
  bool Add(const ProfilePoint& p, int* n);
  const CFPLMGR* plans_ = nullptr;
};
