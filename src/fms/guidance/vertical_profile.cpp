/*
 * Predicted altitudes along a route become a descent path here, in two stages. BuildProfilePoints
 * walks the legs and fills the `profile` table with points in flying order, each with its distance
 * to the end point. BuildPathSegments then pairs neighbouring points into segments, so it must run
 * after the table is filled. A segment eases from the angle at its first point to the angle at its
 * second under constant vertical acceleration, then runs straight; Build derives that shape and
 * AltitudeAt evaluates it. The Snap methods transfer both record types field by field.
 */
#include "fms/guidance/vertical_profile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "fms/cfplmgr.h"
#include "fms/guidance/vnav_constants.h"
#include "lib/air_data.h"
#include "lib/physical_constants.h"
#include "snap/snap_format.h"
#include "snap/snap_transfer.h"

namespace {

// A leg's path gradient with its no-value marker.
float LegGradient(const FlightPlanLeg& l) { return l.predValues[0]; }
// The caller reads both 0 and -1 as no level end in this leg.
float ConstraintDistance(const FlightPlanLeg& l) { return l.lastPrediction; }
// The most points the table holds before its closing record.
constexpr int kProfileLimit = kProfilePoints - 1;

}  // namespace

void DescentPathSegment::Clear() {
  startDistance = -1.0;
  startAltitude = -10000.0;
  tailDistance = -1.0;
  transitionEndAltitude = -10000.0;
  altitudeA = -10000.0, angleA = -999.0, verticalSpeedA = -99999.0;
  altitudeB = -10000.0, angleB = -999.0, verticalSpeedB = -99999.0;
  groundSpeed = -999.0;
  transitionTime = -1.0;
  verticalAcceleration = 0.0;
  captured = 0;
  distanceB = -1.0;
}

// A positive angle is a descent, hence the minus signs on the vertical speeds. The acceleration
// takes the sign of the speed change: from 3 degrees to level the vertical speed rises towards
// zero, so it is positive. Equal angles give a zero transition time, which Solve treats as no
// transition.
void DescentPathSegment::Build() {
  verticalAcceleration = angleA > angleB ? kVnavSegmentAcceleration : -kVnavSegmentAcceleration;
  verticalSpeedA = -std::sin(angleA * kDegToRad) * groundSpeed;
  verticalSpeedB = -std::sin(angleB * kDegToRad) * groundSpeed;
  transitionTime = (verticalSpeedB - verticalSpeedA) / verticalAcceleration;
  Solve();
  Finish();
}

// Point A is where the two straight lines would meet, so the curve has to begin before it. Solve
// finds how far back along A's line that is, and from it the altitudes at both ends of the curve.
void DescentPathSegment::Solve() {
  // Without a transition the straight part starts at A itself; the two
  // altitudes would otherwise keep their markers and the segment's
  // altitude law would start at -10000 ft.
  startAltitude = altitudeA;
  transitionEndAltitude = altitudeA;
  if (transitionTime <= 0.0) return;
  const double t = transitionTime;
  const double g = t * groundSpeed;
  const double h = std::fabs(verticalSpeedA * t + 0.5 * verticalAcceleration * t * t);
  const double c = std::sqrt(g * g + h * h);
  if (c == 0.0) return;
  const double chord = std::asin(std::clamp(h / c, -1.0, 1.0)) / kDegToRad;
  const double j = std::fabs(chord - angleB);
  const double e = 180.0 - std::fabs(angleA - angleB);
  // Law of sines in the triangle of the chord and the two tangents. From 3 degrees to level the
  // chord lies near 1.5 degrees, so q is about half the chord. Equal angles, which would make the
  // divisor vanish, have already returned above.
  const double q = std::sin(j * kDegToRad) * c / std::sin(e * kDegToRad);
  startAltitude = std::sin(std::fabs(angleA) * kDegToRad) * q + altitudeA;
  transitionEndAltitude = verticalSpeedA * t + startAltitude + 0.5 * verticalAcceleration * t * t;
}

void DescentPathSegment::Finish() {
  const double a = std::tan(std::fabs(angleB) * kDegToRad);
  // A level B has no finite run to altitudeB, so both distances keep what they held, -1 after
  // Clear. BuildPathSegments sees that as a negative tail too.
  if (a == 0.0) return;
  // Same unit as the altitudes: 1000 ft left to lose at 3 degrees gives about 19,080 ft. The
  // result is negative when the curve already ends below altitudeB.
  tailDistance = (transitionEndAltitude - altitudeB) / a;
  const double t = transitionTime;  // copies: the record is packed
  startDistance = std::max(t, 0.0) * groundSpeed + tailDistance;
}

double DescentPathSegment::AltitudeAt(double distance) const {
  const double start = startDistance, transition = transitionTime;  // copies: the record is packed
  // Farther out than the start, x is 0 and the start altitude holds. With a start of 20000, a
  // distance of 12000 and a ground speed of 400, t is 20; a transition time of 5 then gives 5 on
  // the curve and 15 at B's vertical speed.
  const double x = std::max(start - distance, 0.0);
  if (groundSpeed <= 0.0) return -10000.0;
  const double t = x / groundSpeed;
  // The vertical speed changes only during the transition; then B's holds.
  const double tc = std::min(t, std::max(transition, 0.0));
  return startAltitude + verticalSpeedA * tc + 0.5 * verticalAcceleration * tc * tc +
         verticalSpeedB * (t - tc);
}

// Positive while B is still ahead, negative once it is passed.
float DescentPathSegment::DistanceFrom(double distance) const {
  if (distanceB == -1.0) return -1.0f;
  return static_cast<float>(distance - distanceB);
}

// The segments are left alone; they change only when BuildPathSegments runs.
void VerticalProfile::Reset() {
  std::fill(std::begin(profile), std::end(profile), ProfilePoint{});
  spare = ProfilePoint{};
}

int VerticalProfile::PointCount() const {
  int n = 0;
  while (n < kProfilePoints && profile[n].kind != 0) ++n;
  return n;
}

bool VerticalProfile::Add(const ProfilePoint& p, int* n) {
  // Checked for every point: one leg can add several.
  if (*n >= kProfileLimit) return false;
  profile[(*n)++] = p;
  return true;
}

// Each leg can supply prediction entries, the end of a level stretch and its own constraint. They
// are merged highest altitude first, the order in which a descent meets them. A missing plan or
// end point leaves the table empty.
void VerticalProfile::BuildProfilePoints(const FlightPlan* plan) {
  Reset();
  if (!plan || !plans_) return;
  const CFPLMGR& m = *plans_;
  const FlightPlanLeg* end = m.Leg(plan->predictions[8].leg);
  if (!end || end->kind == kLegEnd) return;
  int n = 0;
  const FlightPlanLeg* prev = nullptr;
  size_t walked = 0;
  // The step sets prev even after a `continue`, which is how the active leg finds the head behind
  // it. The count stops a chain that loops.
  for (const FlightPlanLeg* l = m.Head(plan); l && walked < kFplPoolLegs; prev = l, l = m.Next(l), ++walked) {
    if (l->kind == kLegEnd || l->viaKind == kViaMissed || n >= kProfileLimit) break;
    // The head leg lies behind the active leg's start: no pass places a
    // point in it, and one kept from before it was passed would be measured
    // from the aircraft.
    if (l->kind == kLegHead) continue;
    // The active leg is measured from the aircraft: its points behind it
    // keep their places and give the path its line behind the aircraft.
    const bool active = prev && prev->kind == kLegHead;
    const bool atEnd = l == end;
    // Distance from the end of this leg to the end point.
    const float after = atEnd ? 0.0f : m.DistanceBetween(m.Next(l), end);
    // Distances in a leg are measured back from its end: 3 in the leg with 12 after it gives 15.
    const auto toEnd = [&](float inLeg) { return atEnd ? inLeg : after + inLeg; };
    int lastTaken = 0;
    bool levelEndUsed = false;
    bool constraintUsed = false;
    // Every round uses up one source, so eight entries, one level end and one constraint need at
    // most ten rounds.
    for (int round = 0; round < 50; ++round) {
      int pointIndex = -1;
      for (int k = lastTaken + 1; k <= 8; ++k) {
        const PlanPredictionEntry& e = plan->predictions[k];
        if (m.Leg(e.leg) == l && e.kind != 0 && (e.distanceInLeg < l->distance || active)) {
          pointIndex = k;
          break;
        }
      }
      const float cd = ConstraintDistance(*l);
      const bool levelEnd = !levelEndUsed && cd != 0.0f && cd != -1.0f && prev && prev->predStates[0] > 6 &&
                            prev->predAltitude != -10000.0f;
      const bool constraint = !constraintUsed && l->predStates[0] >= 7 &&
                              (l->altState == 1 || l->predStates[1] == 1) && LegGradient(*l) != -1.0f;
      // A missing source gets -1e30 so that it loses each comparison. On a tie the level end goes
      // first, then the prediction entry, then the constraint.
      const double predAlt = pointIndex > 0 ? plan->predictions[pointIndex].altitude : -1e30;
      const double levelAlt = levelEnd ? prev->predAltitude : -1e30;
      const double consAlt = constraint ? l->predAltitude : -1e30;
      if (pointIndex < 0 && !levelEnd && !constraint) break;
      ProfilePoint p{};
      p.leg = m.RefOf(l);
      if (levelEnd && levelAlt >= predAlt && levelAlt >= consAlt) {
        levelEndUsed = true;
        // The level stretch ends practically at this leg's start, so it is used up without a
        // point.
        if (std::fabs(cd - l->distance) <= kVnavLevelEndMinimum) continue;
        p.kind = 15;
        p.altitude = prev->predAltitude;
        p.speed = prev->speed;
        p.distanceToEnd = toEnd(cd);
        p.gradient = 0.0;
      } else if (pointIndex > 0 && predAlt >= levelAlt && predAlt >= consAlt) {
        const PlanPredictionEntry& e = plan->predictions[pointIndex];
        lastTaken = pointIndex;
        p.kind = e.kind;
        p.altitude = e.altitude;
        p.speed = e.speed;
        p.distanceToEnd = toEnd(e.distanceInLeg);
        p.gradient = e.value2;
      } else {
        constraintUsed = true;
        if (atEnd) continue;
        p.kind = 14;
        p.altitude = l->predAltitude;
        p.speed = l->speed;
        p.distanceToEnd = after;
        p.gradient = LegGradient(*l);
      }
      // This leaves only the inner loop; the test on n at the next leg ends the walk.
      if (!Add(p, &n)) break;
      if (lastTaken == 8) break;
    }
    // The profile ends at the end point.
    if (atEnd) break;
  }
}

void VerticalProfile::BuildPathSegments() {
  // A captured path stays fixed from phase 7 on, since a rebuild would clear its capture and could
  // shift it under the aircraft.
  if (segments[0].captured && in.flightPhase >= 7) return;
  for (DescentPathSegment& s : segments) s.Clear();
  segmentCount = 0;
  const auto angleOf = [](double gradient) {
    // The no-value marker counts as level. A gradient of 318 ft per NM comes out at about 3
    // degrees.
    if (gradient == -1.0) gradient = 0.0;
    return std::atan(gradient / kVnavFeetPerNm) * 180.0 / std::numbers::pi;
  };
  const auto starts = [](int32_t kind) {
    return kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 14 || kind == 15;
  };
  // Stopping two short of the table's size keeps the look at profile[i + 2] below in range.
  for (int i = 0; i < kProfilePoints - 2 && profile[i].kind != 0 && profile[i + 1].kind != 0; ++i) {
    if (!starts(profile[i].kind) || segmentCount >= kPathSegments) continue;
    DescentPathSegment& s = segments[segmentCount];
    const ProfilePoint& a = profile[i];
    const ProfilePoint& b = profile[i + 1];
    s.altitudeA = a.altitude;
    s.angleA = angleOf(a.gradient);
    s.altitudeB = b.altitude;
    s.angleB = angleOf(b.gradient);
    s.distanceB = b.distanceToEnd;
    double speed = a.speed;
    // Values below 2 are Mach numbers: 0.78 is converted, 280 is taken as it is.
    if (speed > 0.0 && speed < 2.0)
      speed = AVMmachToCas(static_cast<float>(speed), in.airDataAltitude, in.isaDeviation);
    s.groundSpeed = speed * kVnavSegmentSpeedFactor;
    s.Build();
    // B cannot be reached on its own angle after the curve, so the segment is rebuilt to the point
    // after it. The extra step of i then makes that point the next candidate start.
    if (s.tailDistance < 0.0 && profile[i + 2].kind != 0) {
      const ProfilePoint& c = profile[i + 2];
      s.altitudeB = c.altitude;
      s.angleB = angleOf(c.gradient);
      s.distanceB = c.distanceToEnd;
      s.Build();
      ++i;
    }
    ++segmentCount;
  }
}

#define SEG_SNAP(field, kind) SNAPtransfer(static_cast<void*>(&(field)), kind, sizeof(field))

// The segment's record: every byte, distanceB only from version 4 on.
int DescentPathSegment::Snap() {
  // The order of these calls is the order in the snapshot and differs from the # numbers; moving
  // one would misread saved data.
  SEG_SNAP(captured, SNAP_FLAGS);                         // #14
  SEG_SNAP(verticalAcceleration, SNAP_DOUBLE);            // #13
  SEG_SNAP(altitudeA, SNAP_DOUBLE);                       // #5
  SEG_SNAP(angleA, SNAP_DOUBLE);                          // #6
  SEG_SNAP(verticalSpeedA, SNAP_DOUBLE);                  // #7
  if (SnapVersion > 3) SEG_SNAP(distanceB, SNAP_DOUBLE);  // #15
  SEG_SNAP(altitudeB, SNAP_DOUBLE);                       // #8
  SEG_SNAP(angleB, SNAP_DOUBLE);                          // #9
  SEG_SNAP(verticalSpeedB, SNAP_DOUBLE);                  // #10
  SEG_SNAP(transitionTime, SNAP_DOUBLE);                  // #12
  SEG_SNAP(groundSpeed, SNAP_DOUBLE);                     // #11
  SEG_SNAP(startDistance, SNAP_DOUBLE);                   // #1
  SEG_SNAP(tailDistance, SNAP_DOUBLE);                    // #3
  SEG_SNAP(startAltitude, SNAP_DOUBLE);                   // #2
  SEG_SNAP(transitionEndAltitude, SNAP_DOUBLE);           // #4
  return 1;
}

int ProfilePoint::Snap() {
  SEG_SNAP(altitude, SNAP_DOUBLE);                         // #4
  SEG_SNAP(spare, SNAP_INT32);                             // #3
  SEG_SNAP(distanceToEnd, SNAP_DOUBLE);                    // #6
  SEG_SNAP(gradient, SNAP_DOUBLE);                         // #7
  // The leg goes through as a link, not as plain bytes like the other fields.
  SNAPtransfer(static_cast<void*>(&leg), SNAP_LINK, 'l');  // #8
  SEG_SNAP(speed, SNAP_DOUBLE);                            // #5
  SEG_SNAP(time, SNAP_INT32);                              // #2
  SEG_SNAP(kind, SNAP_INT32);                              // #1
  return 1;
}
