// Points along a plan for the fix page: where a bearing, a circle or the
// perpendicular from a fix meets the route, with the leg predictions
// interpolated there.
#include <cmath>
#include <cstring>

#include "fms/route_geometry.h"
#include "lib/great_circle.h"
#include "ndb/magvar.h"

namespace {

// Either marker in one coordinate makes the whole fix unusable for the searches below.
bool Missing(float v) { return v == kFplNone999 || v == kNdbMissingPosition; }
float Course360(double c) { return static_cast<float>(AVMnormCourse(c)); }
// A prediction value that holds a number.
bool Set(float v) { return v != 0.0f && v != kFplNone1; }

// The outputs of a search that found nothing.
void NoPoint(int* value1, float* distanceFromStart, int* altitude) {
  // Each output is optional. The searches call this first, so that an early return leaves missing
  // values and not old ones.
  if (value1) *value1 = kFplNoneInt;
  if (distanceFromStart) *distanceFromStart = kFplNone1;
  if (altitude) *altitude = static_cast<int>(kFplNone10000);
}

}  // namespace

// Walks the legs whose track can hold a crossing; find(leg, track) gives the
// distance of a crossing back from the leg's path point, or a negative value.
template <class Find>
static const FlightPlanLeg* FirstCrossing(const RouteGeometry& mgr, const FlightPlan* plan, Find find,
                                          float* back, LegTrack* trackOut) {
  // Legs are tried in route order and the first with a crossing wins, even if a later one passes
  // closer to the fix. The count bounds the walk should the chain not end.
  size_t n = 0;
  for (const FlightPlanLeg* l = mgr.Next(mgr.Head(plan)); l && l->kind != kLegEnd && n < kFplWalkLimit;
       l = mgr.Next(l), ++n) {
    if (l->kind == kLegGap || l->pathType == kPathRoutePoint) continue;
    LegTrack t{};
    if (!mgr.Track(l, &t) || t.length <= 0) continue;
    const float d = find(t);
    // d is 0 at the end of the leg and t.length at its start. Leaving out the start means that a
    // crossing on the joint of two legs belongs to the earlier one.
    if (d >= 0 && d < t.length) {
      *back = d;
      if (trackOut) *trackOut = t;
      return l;
    }
  }
  return nullptr;
}

// Returns the distance back from the path point of the crossed leg, or kFplNone999 when no leg is
// crossed. startValue1 and startAltitude stand in for the predictions of the head when the
// crossing is on the first leg.
float RouteGeometry::RadialCrossing(const FlightPlan* plan, float fixLat, float fixLon, float bearing,
                                    int* value1, float* distanceFromStart, int* altitude, int startValue1,
                                    int startAltitude) const {
  NoPoint(value1, distanceFromStart, altitude);
  const FlightPlanLeg* leg = nullptr;
  const float back = LegTrackCrossing(plan, fixLat, fixLon, bearing, &leg);
  if (!leg) return kFplNone999;
  LegTrack t{};
  // LegTrackCrossing hands back only the leg, so its track is computed again; it was already found
  // usable there.
  Track(leg, &t);
  // PointValues measures from the start of the leg, hence the difference: a crossing 12 back on a
  // leg of 30 is 18 along.
  PointValues(plan, leg, t.length - back, value1, distanceFromStart, altitude, startValue1, startAltitude);
  return back;
}

// Unlike RadialCrossing, this returns the magnetic bearing from the fix to the crossing, or
// kFplNone999 when there is none.
float RouteGeometry::CircleCrossing(const FlightPlan* plan, float fixLat, float fixLon, float radius,
                                    int* value1, float* distanceFromStart, int* altitude, int startValue1,
                                    int startAltitude) const {
  NoPoint(value1, distanceFromStart, altitude);
  if (!plan || Missing(fixLat) || Missing(fixLon) || radius <= 0) return kFplNone999;
  float back = 0;
  LegTrack track{};
  const FlightPlanLeg* leg = FirstCrossing(
      *this, plan,
      [&](const LegTrack& t) {
        // The search starts at the path point and runs along the reversed course, so that
        // distances grow towards the start of the leg.
        float d1 = -1, d2 = -1;
        if (!AVMcourseCircleIntersect(t.lat, t.lon, Course360(t.courseOut + 180.0), fixLat, fixLon, radius,
                                      &d1, &d2, nullptr, nullptr))
          return -1.0f;
        // Of two crossings the one nearer to the path point that is still on the leg.
        float best = -1;
        // A negative best means none yet. On a leg of 20, crossings at 5 and 8 give 5, the one
        // reached later in flight; at 25 and 8 they give 8, since 25 lies before the leg.
        for (float d : {d1, d2})
          if (d >= 0 && d < t.length && (best < 0 || d < best)) best = d;
        return best;
      },
      &back, &track);
  if (!leg) return kFplNone999;
  float lat = track.lat, lon = track.lon;
  AVMgcMoveF(Course360(track.courseOut + 180.0), back, &lat, &lon);
  PointValues(plan, leg, track.length - back, value1, distanceFromStart, altitude, startValue1,
              startAltitude);
  // Variation is subtracted to go from true to magnetic, the reverse of LegTrackCrossing: 95 true
  // with a variation of 10 gives 85.
  return Course360(AVMgcBearing(fixLat, fixLon, lat, lon) - NDBmagVar(fixLat, fixLon));
}

bool RouteGeometry::AbeamPoint(const FlightPlan* plan, float fixLat, float fixLon, float* latitude,
                               float* longitude, int* value1, float* distanceFromStart, int* altitude,
                               int startValue1, int startAltitude) const {
  NoPoint(value1, distanceFromStart, altitude);
  if (!plan || Missing(fixLat) || Missing(fixLon)) return false;
  float back = 0;
  LegTrack track{};
  const FlightPlanLeg* leg = FirstCrossing(
      *this, plan,
      [&](const LegTrack& t) {
        // A perpendicular of 0, a fix on the track itself, is accepted. A negative along, a point
        // past the end of the leg, is turned down by FirstCrossing.
        float along = -1, perpendicular = -1;
        if (!AVMabeamPoint(t.lat, t.lon, Course360(t.courseOut + 180.0), fixLat, fixLon, &along, nullptr,
                           &perpendicular) ||
            perpendicular < 0)
          return -1.0f;
        return along;
      },
      &back, &track);
  if (!leg) return false;
  float lat = track.lat, lon = track.lon;
  AVMgcMoveF(Course360(track.courseOut + 180.0), back, &lat, &lon);
  // The position is written only on success; after false the caller's latitude and longitude are
  // unchanged.
  if (latitude) *latitude = lat;
  if (longitude) *longitude = lon;
  PointValues(plan, leg, track.length - back, value1, distanceFromStart, altitude, startValue1,
              startAltitude);
  return true;
}

// Interpolates between the end of the previous leg and the end of this one, with along measured
// from the start of the leg. Each output is settled by itself, so one may be filled while another
// stays missing.
void RouteGeometry::PointValues(const FlightPlan* plan, const FlightPlanLeg* leg, float along, int* value1,
                                float* distanceFromStart, int* altitude, int startValue1,
                                int startAltitude) const {
  NoPoint(value1, distanceFromStart, altitude);
  const FlightPlanLeg* prev = Prev(leg);
  LegTrack t{};
  if (!plan || !leg || !prev || !Track(leg, &t) || t.length <= 0) return;
  const float f = along / t.length;
  // f is the share of the whole leg and serves value1; g serves the altitude, which may change
  // over only part of the leg.
  float g = f;
  const Ref32<FlightPlanLeg> ref = RefOf(leg);
  const PlanPredictionEntry& e0 = plan->predictions[0];
  const PlanPredictionEntry& e1 = plan->predictions[1];
  // With entry 0 on this leg, the altitude change is complete value4 before the end and stays
  // level after that. On a leg of 40 with a value4 of 10, g is 0.5 at 15 and 1 from 30 on. This
  // entry goes first if both are on the leg.
  if (e0.leg == ref && t.length - e0.value4 > 0) {
    g = along / (t.length - e0.value4);
    if (g > 1) g = 1;
  } else if (e1.leg == ref && e1.value4 > 0) {
    // With entry 1, the change begins only value4 before the end. For the same 40 and 10, lead is
    // 30: g is 0 up to there and 0.5 at 35.
    const float lead = t.length - e1.value4;
    g = along >= lead ? (along - lead) / e1.value4 : 0.0f;
  }
  const bool fromStart = prev->kind == kLegHead;
  if (value1 && Set(leg->predValues[1])) {
    const bool startSet = fromStart || Set(prev->predValues[1]);
    const float start = fromStart ? static_cast<float>(startValue1) : prev->predValues[1];
    // From 100 to 200 with f at 0.25, the result is 125.
    if (startSet) *value1 = static_cast<int>(std::lround(start + f * (leg->predValues[1] - start)));
  }
  if (altitude && leg->predAltitude != kFplNone10000) {
    const bool startSet = fromStart || prev->predAltitude != kFplNone10000;
    const float start = fromStart ? static_cast<float>(startAltitude) : prev->predAltitude;
    // Uses g, not f, so the altitude stays at the start value until the change begins.
    if (startSet) *altitude = static_cast<int>(std::lround(start + g * (leg->predAltitude - start)));
  }
  if (distanceFromStart && leg->distance != kFplNone1) {
    // If the distance up to the previous leg is unknown, the output stays missing; the part within
    // this leg is not given alone.
    const float before = DistanceBetween(Head(plan), prev);
    if (before != kFplNone1) *distanceFromStart = before + along;
  }
}

float RouteGeometry::LegTrackCrossing(const FlightPlan* plan, float fixLat, float fixLon, float bearing,
                                      const FlightPlanLeg** legOut) const {
  if (legOut) *legOut = nullptr;
  if (!plan || Missing(fixLat) || Missing(fixLon)) return kFplNone999;
  // The bearing is magnetic and the track search needs a true one, so the variation at the fix is
  // added: 85 with a variation of 10 becomes 95.
  const float radial = Course360(bearing + NDBmagVar(fixLat, fixLon));
  float back = 0;
  const FlightPlanLeg* leg = FirstCrossing(
      *this, plan,
      [&](const LegTrack& t) {
        float along = -1;
        if (!AVMcourseIntersect(t.lat, t.lon, Course360(t.courseOut + 180.0), fixLat, fixLon, radial, &along,
                                nullptr))
          return -1.0f;
        return along;
      },
      &back, nullptr);
  if (!leg) return kFplNone999;
  if (legOut) *legOut = leg;
  return back;
}

// Differs from LegTrackCrossing in that the course is already true, so no variation is added, and
// in that it gives the position of the crossing and not its distance.
bool RouteGeometry::LegTrackCrossing2(const FlightPlan* plan, float fixLat, float fixLon, float trueCourse,
                                      float* latitude, float* longitude) const {
  if (!plan || Missing(fixLat) || Missing(fixLon)) return false;
  float back = 0;
  LegTrack track{};
  const FlightPlanLeg* leg = FirstCrossing(
      *this, plan,
      [&](const LegTrack& t) {
        float along = -1;
        if (!AVMcourseIntersect(t.lat, t.lon, Course360(t.courseOut + 180.0), fixLat, fixLon, trueCourse,
                                &along, nullptr))
          return -1.0f;
        return along;
      },
      &back, &track);
  if (!leg) return false;
  float lat = track.lat, lon = track.lon;
  // Goes back from the path point by the distance found, along the same reversed course as the
  // search; another course would miss the crossing.
  AVMgcMoveF(Course360(track.courseOut + 180.0), back, &lat, &lon);
  if (latitude) *latitude = lat;
  if (longitude) *longitude = lon;
  return true;
}
