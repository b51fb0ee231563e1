// Making pilot-defined waypoints: place/bearing/distance, bearing/bearing,
// along-track, latitude/longitude and the route's latitude and longitude
// crossings, and where a leg lies.
#include <cmath>
#include <cstdio>
#include <string_view>

#include "exec/fixed_text.h"
#include "fms/cfplmgr.h"
#include "lib/great_circle.h"
#include "ndb/magvar.h"

namespace {

bool Missing(float v) { return v == kFplNone999 || v == kNdbMissingPosition; }
bool HasPosition(const NdbRecord* r) { return r && !Missing(r->latitude) && !Missing(r->longitude); }

float Course360(double c) { return static_cast<float>(AVMnormCourse(c)); }

bool WholeDegrees(float v) { return std::fabs(v - std::round(v)) <= kPilotWholeDegreeTolerance; }

}  // namespace

PilotWaypoint* CFPLMGR::MakePlaceBearingDistance(const NdbRecord* reference, float bearing, float distance) {
  if (!HasPosition(reference) || distance < 0 || Missing(bearing)) return nullptr;
  PilotWaypoint* w = AllocPilotWaypoint(kPilotPlaceBearing);
  if (!w) return nullptr;
  const std::string_view refIdent = TextView(reference->ident);
  // Named after the reference place; a point made from another such point
  // takes that point's own reference.
  const auto* refPoint =
      IsPilotWaypoint(reference) ? reinterpret_cast<const PilotWaypoint*>(reference) : nullptr;
  std::string_view prefix = refIdent;
  if (refPoint && refPoint->kind == kPilotPlaceBearing)
    prefix = TextView(PlaceBearingPart(refPoint)->refIdent);
  const std::string prefixText(prefix);
  const int number = NextNameNumber(prefixText.c_str());
  char name[16];
  std::snprintf(name, sizeof name, "%.3s%02d", prefixText.c_str(), number);
  TextCopy(w->ident, name);

  const float magVar = NDBmagVar(reference->latitude, reference->longitude);
  const float trueBearing = Course360(bearing + magVar);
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

PilotWaypoint* CFPLMGR::MakePlaceBearingPair(const NdbRecord* reference1, float bearing1,
                                             const NdbRecord* reference2, float bearing2, int* result) {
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

PilotWaypoint* CFPLMGR::MakeAlongTrack(const FlightPlanLeg* leg, const NdbRecord* reference, float distance,
                                       int* result) {
  auto done = [&](int code, PilotWaypoint* w) {
    if (result) *result = code;
    return w;
  };
  if (!reference) return done(14, nullptr);
  const NdbRecord* fix = FixOf(leg);
  if (!fix || TextView(fix->ident) != TextView(reference->ident) || distance == 0) return done(13, nullptr);
  float bearing = 0;
  LegTrack track{};
  if (distance > 0) {
    // Ahead of the fix: on the next leg, along its course.
    const FlightPlanLeg* next = Next(leg);
    if (!FixOf(next) || !Track(next, &track) || distance > track.length - kPilotAlongTrackMargin ||
        Missing(track.magneticCourse))
      return done(13, nullptr);
    bearing = track.magneticCourse;
  } else {
    // Behind the fix: back along this leg's inbound course.
    if (!Track(leg, &track) || -distance > track.length - kPilotAlongTrackMargin ||
        Missing(track.magneticCourse) || Missing(track.courseIn))
      return done(13, nullptr);
    bearing = Course360(track.courseIn + 180.0 - NDBmagVar(fix->latitude, fix->longitude));
  }
  PilotWaypoint* w = MakePlaceBearingDistance(reference, bearing, std::fabs(distance));
  return done(w ? 0 : 14, w);
}

PilotWaypoint* CFPLMGR::MakeLatLon(float latitude, float longitude, int series) {
  if (Missing(latitude) || Missing(longitude)) return nullptr;
  if (PilotWaypoint* w = FindLatLonWaypoint(latitude, longitude)) return w;
  PilotWaypoint* w = AllocPilotWaypoint(kPilotLatLon);
  if (!w) return nullptr;
  w->latitude = latitude;
  w->longitude = longitude;
  char name[16];
  std::snprintf(name, sizeof name, "%s%02d", kPilotLatLonPrefix, NextSeriesNumber(series));
  TextCopy(w->ident, name);
  return w;
}

namespace {

// Where the route crosses a latitude (by latitude) or a longitude.
struct CrossingSearch {
  bool byLatitude;
  float value;
};

}  // namespace

static PilotWaypoint* MakeCrossing(CFPLMGR& mgr, FlightPlanLeg** inOut, CrossingSearch search) {
  // Only a latitude or longitude of the globe: the callers' parsers may have
  // bounded the entry, this maker must not count on it.
  const float limit = search.byLatitude ? 90.0f : 180.0f;
  if (!inOut || !(std::fabs(search.value) <= limit) || !WholeDegrees(search.value)) return nullptr;
  const float value = std::round(search.value);
  auto point = [&](const FlightPlanLeg* l, float* lat, float* lon) {
    LegTrack t{};
    if (mgr.Track(l, &t)) {
      *lat = t.lat, *lon = t.lon;
      return true;
    }
    const NdbRecord* f = mgr.FixOf(l);
    if (!HasPosition(f)) return false;
    *lat = f->latitude, *lon = f->longitude;
    return true;
  };
  size_t n = 0;
  for (FlightPlanLeg* l = *inOut; l && l->kind != kLegGap && l->kind != kLegEnd && n < kFplWalkLimit;
       l = mgr.Next(l), ++n) {
    float lat1, lon1, lat2, lon2;
    const FlightPlanLeg* prev = mgr.Prev(l);
    if (!prev || !point(prev, &lat1, &lon1) || !point(l, &lat2, &lon2)) continue;
    float side1, side2;
    if (search.byLatitude) {
      side1 = lat1 - value, side2 = lat2 - value;
    } else {
      side1 = static_cast<float>(AVMwrapLongitude(lon1 - value));
      side2 = static_cast<float>(AVMwrapLongitude(lon2 - value));
      if (std::fabs(side1 - side2) > 180.0f) continue;
    }
    if (side1 * side2 > 0) continue;
    float lat = search.byLatitude ? value : kFplNone999;
    float lon = search.byLatitude ? kFplNone999 : value;
    if (!AVMgcSolve(lat1, lon1, lat2, lon2, &lat, &lon)) continue;
    PilotWaypoint* w = mgr.MakeLatLon(lat, lon, 1);
    if (!w) return nullptr;
    char name[16];
    const int degrees = static_cast<int>(std::fabs(value));
    if (search.byLatitude)
      std::snprintf(name, sizeof name, "%c%02d", value >= 0 ? 'N' : 'S', degrees);
    else
      std::snprintf(name, sizeof name, "%c%03d", value >= 0 ? 'E' : 'W', degrees);
    TextCopy(w->ident, name);
    *inOut = l;
    return w;
  }
  return nullptr;
}

PilotWaypoint* CFPLMGR::MakeLatitudeCrossing(FlightPlanLeg** leg, float latitude) {
  return MakeCrossing(*this, leg, {true, latitude});
}

PilotWaypoint* CFPLMGR::MakeLongitudeCrossing(FlightPlanLeg** leg, float longitude) {
  return MakeCrossing(*this, leg, {false, longitude});
}

bool CFPLMGR::LegPosition(const FlightPlanLeg* leg, float* latitude, float* longitude) const {
  if (!leg) return false;
  const FlightPlanLeg* next = Next(leg);
  float lat = kFplNone999, lon = kFplNone999;
  if (!Missing(leg->turnEndLat) && !Missing(leg->turnEndLon) && leg->pathType != kPathTurn9 && next &&
      next->pathValue1 != kFplNone1) {
    lat = leg->turnEndLat, lon = leg->turnEndLon;
  } else if (!Missing(leg->pathLat) && !Missing(leg->pathLon)) {
    lat = leg->pathLat, lon = leg->pathLon;
  } else if (const NdbRecord* f = FixOf(leg); HasPosition(f)) {
    lat = f->latitude, lon = f->longitude;
  } else {
    return false;
  }
  if (latitude) *latitude = lat;
  if (longitude) *longitude = lon;
  return true;
}
