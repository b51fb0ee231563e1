#pragma once
// The path an active route image draws, as the navigation display draws it:
// its straight legs and the arcs of its turns, in a plane tangent at a
// reference point. And the route as the FMC held it in flight: the legs
// already flown as they stood while they were ahead, then the image now.
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "blocks/fms/fmc_output.h"

namespace flight {

// NM east and north of a reference point.
struct Plane {
  double lat0, lon0;
  std::pair<double, double> At(double lat, double lon) const;
  std::pair<double, double> LatLon(double x, double y) const;
};

// A straight piece from a to b, or an arc from a to b about its centre.
struct PathPiece {
  bool arc;
  double ax, ay, bx, by;         // a line's ends, or an arc's start and end
  double cx = 0, cy = 0, r = 0;  // an arc's centre and radius
  double from = 0, sweep = 0;    // an arc's start angle and signed sweep, rad
  std::string fix;               // the leg's fix, the active waypoint while it is flown
};

// The straight entries of the image, its turn entries (the turns of a turn
// back) and, where an entry has a turn side and a radius after another
// straight one, the arc from the previous entry's end to its start, tangent
// to the previous entry's exit course there.
std::vector<PathPiece> DrawnPath(std::span<const FmcMapRouteEntry> image, const Plane& plane);

// Distance of a point of the plane from the piece, NM: from an arc's circle
// within its sweep, from a line between its ends; else from the nearer end.
double DistanceFrom(double x, double y, const PathPiece& piece);

// The active route image taken again and again in flight: an entry is kept
// as it was last seen while its leg lay ahead.
class HeldRoute {
 public:
  void Take(std::span<const FmcMapRouteEntry> image);
  const std::vector<FmcMapRouteEntry>& Entries() const { return entries_; }

 private:
  std::vector<FmcMapRouteEntry> entries_;
  size_t passed_ = 0;  // entries of legs left behind
};

}  // namespace flight
