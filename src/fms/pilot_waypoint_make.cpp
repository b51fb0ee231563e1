// Making pilot-defined waypoints that need no route: place/bearing/distance,
// bearing/bearing and latitude/longitude (the points on the route are the
// route geometry's).
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "exec/fixed_text.h"
#include "fms/flight_plan.h"
#include "fms/pilot_waypoints.h"
#include "lib/great_circle.h"
#include "ndb/magvar.h"

namespace {

// Builds place/bearing/distance, bearing/bearing and latitude/longitude points in the
// pilot-waypoint table. Each builder refuses missing positions before it takes a slot, so refused
// input leaves the table as it was. The bearing pair works out an intersection and hands it to the
// place/bearing/distance builder as a distance from the first reference. A latitude/longitude
// request first looks for a point already at that place. Callers get a pointer into the table's
// own storage, or null.
bool Missing(float v) { return v == kFplNone999 || v == kNdbMissingPosition; }
bool HasPosition(const NdbRecord* r) { return r && !Missing(r->latitude) && !Missing(r->longitude); }

float Course360(double c) { return static_cast<float>(AVMnormCourse(c)); }

}  // namespace

PilotWaypoint* PilotWaypoints::MakePlaceBearingDistance(const NdbRecord* reference, float bearing,
                                                        float distance) {
  // A distance of zero is accepted and puts the point on the reference itself; a negative one is
  // refused.
  if (!HasPosition(reference) || distance < 0 || Missing(bearing)) return nullptr;
  PilotWaypoint* w = AllocPilotWaypoint(kPilotPlaceBearing);
  if (!w) return nullptr;
  const std::string_view refIdent = TextView(reference->ident);
  // Named after the reference place; a point made from another such point
  // takes that point's own reference.
  const auto* refPoint =
      IsPilotWaypoint(reference) ? reinterpret_cast<const PilotWaypoint*>(reference) : nullptr;
  std::string_view prefix = refIdent;
  // A point made from ABC01, whose own reference is ABC, is numbered under ABC and becomes ABC02,
  // while its reference fields below still say ABC01.
  if (refPoint && refPoint->kind == kPilotPlaceBearing)
    prefix = TextView(PlaceBearingPart(refPoint)->refIdent);
  const std::string prefixText(prefix);
  // The new record is already in the table, but its identifier is still empty, so the numbering
  // passes over it.
  const int number = NextNameNumber(prefixText.c_str());
  char name[16];
  std::snprintf(name, sizeof name, "%.3s%02d", prefixText.c_str(), number);
  TextCopy(w->ident, name);

  const float magVar = NDBmagVar(reference->latitude, reference->longitude);
  const float trueBearing = Course360(bearing + magVar);
  // AVMgcMoveF moves the position it is given, so it works on copies and the reference record
  // keeps its own.
  float lat = reference->latitude, lon = reference->longitude;
  AVMgcMoveF(trueBearing, distance, &lat, &lon);
  w->latitude = lat;
  w->longitude = lon;
  PilotPlaceBearingPart* k = PlaceBearingPart(w);
  TextCopy(k->refIdent, refIdent);
  k->bearing = bearing;
  k->distance = distance;
  k->magVar = magVar;
  TextCopy(w->refIdent, refIdent);
  w->trueBearing = trueBearing;
  w->distance = distance;
  return w;
}

PilotWaypoint* PilotWaypoints::MakePlaceBearingPair(const NdbRecord* reference1, float bearing1,
                                                    const NdbRecord* reference2, float bearing2,
                                                    int* result) {
  // Result 11 stands when the courses do not meet or meet beyond the limit; 14 means a missing
  // position or a point that could not be made.
  int code = 11;
  PilotWaypoint* w = nullptr;
  if (!HasPosition(reference1) || !HasPosition(reference2)) {
    code = 14;
  } else {
    const float course1 = Course360(bearing1 + NDBmagVar(reference1->latitude, reference1->longitude));
    const float course2 = Course360(bearing2 + NDBmagVar(reference2->latitude, reference2->longitude));
    float distance1 = 0;
    if (AVMcourseIntersect(reference1->latitude, reference1->longitude, course1, reference2->latitude,
                           reference2->longitude, course2, &distance1, nullptr) &&
        distance1 <= kPilotBearingPairLimit) {
      w = MakePlaceBearingDistance(reference1, bearing1, distance1);
      code = w ? 0 : 14;
    }
  }
  if (result) *result = code;
  return w;
}

PilotWaypoint* PilotWaypoints::MakeLatLon(float latitude, float longitude, int series) {
  if (Missing(latitude) || Missing(longitude)) return nullptr;
  // Reusing the point takes neither a slot nor a series number.
  if (PilotWaypoint* w = FindLatLonWaypoint(latitude, longitude)) return w;
  PilotWaypoint* w = AllocPilotWaypoint(kPilotLatLon);
  if (!w) return nullptr;
  w->latitude = latitude;
  w->longitude = longitude;
  char name[16];
  // The number is drawn only after a slot was found, so a full table does not use one up.
  std::snprintf(name, sizeof name, "%s%02d", kPilotLatLonPrefix, NextSeriesNumber(series));
  TextCopy(w->ident, name);
  return w;
}
