// Route geometry: the legs' winds, ground speeds, gradients and distances,
// where a leg lies, the route's along-track points and latitude and
// longitude crossings, and where two airways cross.
#include <cmath>
#include <string_view>

#include "exec/fixed_text.h"
#include "fms/cfplmgr.h"
#include "lib/air_data.h"
#include "lib/great_circle.h"
#include "ndb/magvar.h"
#include "ndb/store.h"

namespace {

// With a segment of 50 NM, a crossing computed at 50.005 still counts and one at 50.02 does not.
constexpr float kAirwayCrossingSlack = 0.01f;  // NM

// Plan data and database records mark a missing value differently, so both markers are tested. The
// comparison is exact: a value merely near a marker is a real one.
bool Missing(float v) { return v == kFplNone999 || v == kNdbMissingPosition; }
bool HasPosition(const NdbRecord* r) { return r && !Missing(r->latitude) && !Missing(r->longitude); }
// The last fix the distance to the end counts from, and on to the
// destination: one whose position is not the plan's no-value marker.
bool HasPlanPosition(const NdbRecord* r) {
  return r && r->latitude != kFplNone999 && r->longitude != kFplNone999;
}

float Course360(double c) { return static_cast<float>(AVMnormCourse(c)); }

// Measures to the nearest whole degree, so values just below and just above it pass alike. NaN
// fails the comparison.
bool WholeDegrees(float v) { return std::fabs(v - std::round(v)) <= kPilotWholeDegreeTolerance; }

}  // namespace

// The cast holds only while the object really is the base part of a CFPLMGR. A RouteGeometry
// created on its own must not come through here.
const CFPLMGR& RouteGeometry::Manager() const { return static_cast<const CFPLMGR&>(*this); }

// --- legs ---

float RouteGeometry::LegHeadwind(const FlightPlanLeg* leg) {
  // Missing wind or course counts as no wind. Direction and course are compared directly, so both
  // must use the same north reference.
  if (!leg || leg->windSpeed == kFplNone999 || leg->windDirection == kFplNone999 ||
      leg->magneticCourse == kFplNone999)
    return 0.0f;
  return AVMspeedComponent(leg->windSpeed, leg->windDirection, leg->magneticCourse);
}

// Zero means the speed cannot be computed, because speed or altitude is missing. A missing
// crosswind does not prevent the result and counts as zero. Note that each field has its own
// no-value marker.
float RouteGeometry::LegGroundSpeed(const FlightPlanLeg* leg, float tempDeviation) {
  if (!leg || leg->speed == kFplNone999 || leg->altitude == kFplNone10000) return 0.0f;
  const float crosswind = leg->crosswind == kFplNone99999 ? 0.0f : leg->crosswind;
  return AVMgroundSpeed(leg->speed, crosswind, leg->altitude, tempDeviation, LegHeadwind(leg));
}

// Uses the same speed, altitude and temperature deviation as LegGroundSpeed, so the difference
// between the two results is the effect of the wind alone.
float RouteGeometry::LegStillAirGroundSpeed(const FlightPlanLeg* leg, float tempDeviation) {
  if (!leg || leg->speed == kFplNone999 || leg->altitude == kFplNone10000) return 0.0f;
  return AVMgroundSpeed(leg->speed, 0.0f, leg->altitude, tempDeviation, 0.0f);
}

// Positive when predValue falls along the leg: 10000 before, 7000 here and a length of 10 give
// 3000 divided by 10 units. Zero counts as missing, which also keeps the division from a zero
// length.
float RouteGeometry::LegPathGradient(const FlightPlanLeg* leg) const {
  const FlightPlanLeg* prev = Prev(leg);
  if (!prev) return 0.0f;
  auto missing = [](float v) { return v == kFplNone99999 || v == kFplNone1 || v == 0.0f; };
  const float length = leg->predValues[2];
  if (missing(prev->predValue) || missing(leg->predValue) || missing(length)) return 0.0f;
  return (prev->predValue - leg->predValue) / (length * kPathGradientUnit);
}

// Sums the legs up to the missed approach, then adds the great circle from the last counted fix to
// the destination. A null leg starts at the first leg of the plan.
float RouteGeometry::DistanceToEnd(const FlightPlan* plan, const FlightPlanLeg* leg) const {
  if (!plan) return kFplNone1;
  if (!leg) leg = Next(Head(plan));
  float sum = 0.0f;
  const FlightPlanLeg* last = leg;
  size_t n = 0;
  for (const FlightPlanLeg* l = leg; l && l->viaKind != kViaMissed && n < kFplWalkLimit; l = Next(l), ++n) {
    // Skipped legs do not move last, so the closing stretch is measured from the last leg that was
    // counted. If none was counted, it starts at the fix of the starting leg.
    if (l->distance == kFplNone1 || IsHoldPath(l->pathType) || l->pathType == kPathNotToEnd) continue;
    sum += l->distance;
    last = l;
  }
  if (!last) return sum;
  const uint32_t fix = last->fix.value;
  // The test for a nonzero reference comes first, otherwise a leg without a fix would match a
  // destination or runway that is not set and lose the closing distance.
  if (fix && (fix == plan->destination.value || fix == plan->arrivalRunway.value)) return sum;
  const NdbRecord* f = FixOf(last);
  const NdbAirport* dest = NdbDatabase.Get(plan->destination);
  if (HasPlanPosition(f) && dest)
    sum += AVMgcDistance(f->latitude, f->longitude, dest->latitude, dest->longitude);
  return sum;
}

// Both a and b are included: legs of 10, a hold and 20 give 30. kFplNone1 means b was not reached
// from a, which differs from a true sum of zero.
float RouteGeometry::DistanceBetween(const FlightPlanLeg* a, const FlightPlanLeg* b) const {
  if (!b || b->kind == kLegHead) return 0.0f;
  float sum = 0.0f;
  size_t n = 0;
  for (const FlightPlanLeg* l = a; l && n < kFplWalkLimit; l = Next(l), ++n) {
    if (l->distance != kFplNone1 && !IsHoldPath(l->pathType)) sum += l->distance;
    // Tested before the end check below, so b may be the end leg itself.
    if (l == b) return sum;
    if (l->kind == kLegEnd) break;
  }
  return kFplNone1;
}

// The same walk as DistanceBetween, but over predValues[2], the length that LegPathGradient
// divides by.
float RouteGeometry::SumBetween(const FlightPlanLeg* a, const FlightPlanLeg* b) const {
  if (!b || b->kind == kLegHead) return 0.0f;
  float sum = 0.0f;
  size_t n = 0;
  for (const FlightPlanLeg* l = a; l && n < kFplWalkLimit; l = Next(l), ++n) {
    if (l->predValues[2] != kFplNone1 && !IsHoldPath(l->pathType)) sum += l->predValues[2];
    if (l == b) return sum;
    if (l->kind == kLegEnd) break;
  }
  return kFplNone1;
}

bool RouteGeometry::LegPosition(const FlightPlanLeg* leg, float* latitude, float* longitude) const {
  if (!leg) return false;
  const FlightPlanLeg* next = Next(leg);
  float lat = kFplNone999, lon = kFplNone999;
  // The end of the turn is the preferred position, but only when a next leg exists and has its
  // pathValue1. Otherwise the path point is used, and after that the fix. If all are missing the
  // outputs stay untouched.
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

// --- pilot waypoints on the route ---

PilotWaypoint* RouteGeometry::MakeAlongTrack(const FlightPlanLeg* leg, const NdbRecord* reference,
                                             float distance, int* result) {
  // Code 14 means there is no reference or the waypoint could not be made, 13 that fix, distance
  // or track do not allow the point, and 0 success.
  auto done = [&](int code, PilotWaypoint* w) {
    if (result) *result = code;
    return w;
  };
  if (!reference) return done(14, nullptr);
  const NdbRecord* fix = FixOf(leg);
  // Compares idents, not records. A distance of zero is refused, as it has no direction along the
  // route.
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
    // The inbound course is true, while the branch above supplies a magnetic bearing, so the
    // variation is taken off: course 90 and variation 5 give 90 + 180 - 5 = 265.
    bearing = Course360(track.courseIn + 180.0 - NDBmagVar(fix->latitude, fix->longitude));
  }
  // The sign of the distance is already expressed in the bearing, so only its size is passed on.
  PilotWaypoint* w = MakePlaceBearingDistance(reference, bearing, std::fabs(distance));
  return done(w ? 0 : 14, w);
}

namespace {

// Where the route crosses a latitude (by latitude) or a longitude.
struct CrossingSearch {
  bool byLatitude;
  float value;
};

}  // namespace

// Walks from the given leg to the next discontinuity or the end and takes the first leg whose ends
// lie on different sides of the line. The caller's leg pointer moves to that leg only on success.
static PilotWaypoint* MakeCrossing(RouteGeometry& mgr, FlightPlanLeg** inOut, CrossingSearch search) {
  // Only a latitude or longitude of the globe: the callers' parsers may have
  // bounded the entry, this maker must not count on it.
  const float limit = search.byLatitude ? 90.0f : 180.0f;
  // Written as a negated comparison so that NaN is refused as well.
  if (!inOut || !(std::fabs(search.value) <= limit) || !WholeDegrees(search.value)) return nullptr;
  const float value = std::round(search.value);
  auto point = [&](const FlightPlanLeg* l, float* lat, float* lon) {
    LegTrack t{};
    // The track's position comes first and the fix is the fallback, so a leg without a fix can
    // still bound a crossing.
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
      // Sides are taken relative to the sought meridian, so the date line causes no false sign:
      // for 180, ends at 179 and -179 give -1 and 1, a crossing.
      side1 = static_cast<float>(AVMwrapLongitude(lon1 - value));
      side2 = static_cast<float>(AVMwrapLongitude(lon2 - value));
      // A jump this large means the leg passes the opposite meridian: for 0, ends at 179 and -179
      // differ by 358 and are no crossing.
      if (std::fabs(side1 - side2) > 180.0f) continue;
    }
    // A product of zero passes, so a leg that ends exactly on the line counts as crossing it.
    if (side1 * side2 > 0) continue;
    // The known coordinate is handed in and the other carries the no-value marker for AVMgcSolve
    // to fill.
    float lat = search.byLatitude ? value : kFplNone999;
    float lon = search.byLatitude ? kFplNone999 : value;
    if (!AVMgcSolve(lat1, lon1, lat2, lon2, &lat, &lon)) continue;
    PilotWaypoint* w = mgr.MakeLatLon(lat, lon, 1);
    if (!w) return nullptr;
    char name[16];
    // The rounded value names the point: latitude 45 gives N45 and longitude -30 gives W030. Zero
    // counts as north or east.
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

PilotWaypoint* RouteGeometry::MakeLatitudeCrossing(FlightPlanLeg** leg, float latitude) {
  return MakeCrossing(*this, leg, {true, latitude});
}

PilotWaypoint* RouteGeometry::MakeLongitudeCrossing(FlightPlanLeg** leg, float longitude) {
  return MakeCrossing(*this, leg, {false, longitude});
}

// --- airways ---

PilotWaypoint* RouteGeometry::AirwayCrossing(const NdbAirway* a, const NdbAirway* b, int* segmentA,
                                             int* segmentB) {
  // Segment i runs from fix i to fix i + 1, counted from 1, so an airway with fewer than two fixes
  // has no segments. The first crossing in the order of airway a is taken, even if others follow.
  const uint32_t countA = ViaFixCount(a, 'R');
  const uint32_t countB = ViaFixCount(b, 'R');
  for (uint32_t i = 1; i < countA; ++i) {
    const NdbRecord* a1 = ViaFix(a, 'R', i);
    const NdbRecord* a2 = ViaFix(a, 'R', i + 1);
    if (!HasPosition(a1) || !HasPosition(a2)) continue;
    float courseA = 0;
    const float lengthA =
        AVMgcCourses(a1->latitude, a1->longitude, a2->latitude, a2->longitude, &courseA, nullptr);
    for (uint32_t j = 1; j < countB; ++j) {
      const NdbRecord* b1 = ViaFix(b, 'R', j);
      const NdbRecord* b2 = ViaFix(b, 'R', j + 1);
      if (!HasPosition(b1) || !HasPosition(b2)) continue;
      float courseB = 0;
      const float lengthB =
          AVMgcCourses(b1->latitude, b1->longitude, b2->latitude, b2->longitude, &courseB, nullptr);
      // A crossing at a segment's end counts, within a rounding slack.
      float alongA = 0, alongB = 0;
      // The courses may meet beyond the fixes, so the distance from each segment's start must also
      // fit within that segment's length.
      if (!AVMcourseIntersect(a1->latitude, a1->longitude, courseA, b1->latitude, b1->longitude, courseB,
                              &alongA, &alongB) ||
          alongA > lengthA + kAirwayCrossingSlack || alongB > lengthB + kAirwayCrossingSlack)
        continue;
      float lat = a1->latitude, lon = a1->longitude;
      AVMgcMoveF(courseA, alongA, &lat, &lon);
      // Written before a waypoint is allocated, so the segment numbers are set even if null is
      // returned for want of a slot.
      if (segmentA) *segmentA = static_cast<int>(i);
      if (segmentB) *segmentB = static_cast<int>(j);
      // The point is named after the airway it crosses; one already there
      // under that name is used again.
      for (size_t s = 0; s < kPilotWaypointSlots; ++s) {
        // Position, kind and name must all agree. Asking for the same crossing again then takes no
        // further slot.
        PilotWaypoint* w = PilotWaypointAt(s);
        if (w && w->kind == kPilotLatLon && std::fabs(w->latitude - lat) < kPilotSamePositionDeg &&
            std::fabs(w->longitude - lon) < kPilotSamePositionDeg && TextView(w->ident) == TextView(b->name))
          return w;
      }
      PilotWaypoint* w = AllocPilotWaypoint(kPilotLatLon);
      if (!w) return nullptr;
      w->latitude = lat;
      w->longitude = lon;
      TextCopy(w->ident, TextView(b->name));
      return w;
    }
  }
  return nullptr;
}

uint8_t RouteGeometry::NearestSegmentOnAirway(const NdbAirway* airway, float latitude, float longitude,
                                              int limit) const {
  // The result is the position, from 1, of the fix at which the segment ends. Zero is returned
  // only for an airway without fixes.
  const uint32_t count = ViaFixCount(airway, 'R');
  if (count == 0) return 0;
  uint32_t nearest = 1;
  // Negative means no distance has been measured yet. If no fix has a position it stays so, the
  // bearing step is skipped and the result is 1.
  float best = -1;
  for (uint32_t p = 1; p <= count; ++p) {
    const NdbRecord* r = ViaFix(airway, 'R', p);
    if (!HasPosition(r)) continue;
    const float d = AVMgcDistance(latitude, longitude, r->latitude, r->longitude);
    if (best < 0 || d < best) best = d, nearest = p;
  }
  // The point lies beyond the nearest fix towards the neighbour whose
  // bearing from that fix is closer to the bearing of the point: the segment
  // then ends at that neighbour. The limit is the position the result may
  // not pass (0: none), seen from the nearest fix.
  int result = static_cast<int>(nearest);
  const NdbRecord* n = ViaFix(airway, 'R', nearest);
  if (HasPosition(n) && best > 0) {
    const float toPoint = AVMgcBearing(n->latitude, n->longitude, latitude, longitude);
    // A neighbour counts only if its bearing is less than 90 degrees from that of the point. If
    // neither qualifies, the nearest fix itself is the result.
    float bestDiff = 90.0f;
    for (int step : {1, -1}) {
      const NdbRecord* m = ViaFix(airway, 'R', static_cast<uint32_t>(static_cast<int>(nearest) + step));
      if (!HasPosition(m)) continue;
      const float diff = std::fabs(static_cast<float>(
          AVMwrapLongitude(AVMgcBearing(n->latitude, n->longitude, m->latitude, m->longitude) - toPoint)));
      // With fix 4 nearest, a point towards 5 gives 5, and a point towards 3 gives 4, because the
      // segment from 3 ends at 4.
      if (diff < bestDiff) bestDiff = diff, result = static_cast<int>(nearest) + (step > 0 ? 1 : 0);
    }
  }
  // With limit 4, nearest fix 4 and the point towards 5, the result 5 is cut back to 4.
  if (limit > 0) {
    if (static_cast<int>(nearest) <= limit && result > limit) result = limit;
    if (static_cast<int>(nearest) >= limit && result < limit) result = limit;
  }
  if (result < 1) result = 1;
  if (result > static_cast<int>(count)) result = static_cast<int>(count);
  // The return type holds one byte, so positions above 255 are capped instead of wrapping round to
  // a small number.
  return static_cast<uint8_t>(result > 255 ? 255 : result);
}
