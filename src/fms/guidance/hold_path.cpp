// Holding legs: the racetrack's geometry, the entry sector, the entry paths
// as chains of straight and arc segments, flying the entry and the pattern,
// and the exit. The curved-path law steers all of it.
#include <cmath>

#include "fms/guidance/cfmpath.h"
#include "fms/guidance/hold_constants.h"
#include "fms/guidance/path_math.h"
#include "lib/great_circle.h"
#include "lib/turn_geometry.h"

using namespace path_math;

namespace {

// Direction of a straight or cleared segment, distinct from both L and R.
constexpr char kNoDirection = static_cast<char>(255);

// Whatever is not R counts as a left turn.
float Sign(char direction) { return direction == 'R' ? 1.0f : -1.0f; }

// Heading off a course, folded into 0 ... 180.
float Off(float heading, float course) {
  // A heading of 350 against a course of 010 differs by 340, which folds to 20.
  float t = std::fabs(heading - course);
  if (t > 360.0f) t = std::fmod(t, 360.0f);
  return t > 180.0f ? 360.0f - t : t;
}

// Distance flown at the speed in the minutes, NM.
float DistanceInMinutes(float speed, float minutes) { return speed * std::fabs(minutes) / 60.0f; }

// The pilot fixed the hold's length: it gets no default time.
bool HoldLengthFixed(const FlightPlanLeg* leg) { return leg->reserved116[0] == 1; }

// The hold's own true airspeed, else the ground speed.
float HoldSpeed(const FlightPlanLeg* leg, float groundSpeed) {
  // Zero and the absent value both mean that the leg carries no speed of its own.
  const float v = leg->turnBlock[3];
  return v != 0.0f && Has(v) ? v : groundSpeed;
}

// Builds one entry path into a record.
class EntryBuilder {
 public:
  // Appends segments in flying order. Arc and Straight return the end of the new segment, which
  // the caller passes on as the next start; once the record is full they return the start
  // unchanged and add nothing.
  explicit EntryBuilder(HoldPathRecord& r) : r_(r) {}

  Point Arc(Point start, float from, float to, float radius, char direction) {
    if (n_ >= kHoldPathSegments) return start;
    const int i = n_++;
    const float s = Sign(direction);
    // The centre lies one radius from the start, square to the course on the turn side: a right
    // turn from 090 has it on bearing 180.
    const Point centre = Moved(start, Has(from) ? Wrap360(from + s * 90.0f) : kFplNone999, radius);
    Point end = start;
    Turned(&end, from, to, radius, direction);
    Set(i, start, end);
    r_.segCentreLat[i] = centre.lat;
    r_.segCentreLon[i] = centre.lon;
    r_.segIsArc[i] = 1;
    r_.segRadius[i] = radius;
    r_.segDirection[i] = direction;
    r_.segStartCourse[i] = WrapCourse(from);
    r_.segEndCourse[i] = WrapCourse(to);
    // An arc carries no length, since FlyHoldEntryPath ends it by heading.
    r_.segLength[i] = kFplNone1;
    return end;
  }
  Point Straight(Point start, Point end, float course) {
    if (n_ >= kHoldPathSegments) return start;
    const int i = n_++;
    Set(i, start, end);
    r_.segCentreLat[i] = r_.segCentreLon[i] = kFplNone999;
    r_.segIsArc[i] = 0;
    r_.segRadius[i] = kFplNone1;
    r_.segDirection[i] = kNoDirection;
    r_.segStartCourse[i] = r_.segEndCourse[i] = WrapCourse(course);
    const float length = Distance(start, end);
    // A distance that is negative or not a number becomes 0, which lets the flying code leave the
    // segment at once.
    r_.segLength[i] = length >= 0.0f ? length : 0.0f;
    return end;
  }
  // Drops the segments from i on.
  void Truncate(int i) {
    for (int k = i; k < n_; ++k) Clear(k);
    n_ = i;
  }
  // The record's count changes only here, so each way out of the building code that follows the
  // builder's creation must call it.
  void Finish() { r_.segmentCount = static_cast<uint8_t>(n_); }

  static void Clear(HoldPathRecord& r, int i) {
    r.segStartLat[i] = r.segStartLon[i] = r.segEndLat[i] = r.segEndLon[i] = kFplNone999;
    r.segCentreLat[i] = r.segCentreLon[i] = kFplNone999;
    r.segIsArc[i] = 0;
    r.segRadius[i] = kFplNone1;
    r.segDirection[i] = kNoDirection;
    r.segStartCourse[i] = r.segEndCourse[i] = kFplNone999;
    r.segLength[i] = kFplNone1;
  }

 private:
  void Set(int i, Point start, Point end) {
    r_.segStartLat[i] = start.lat;
    r_.segStartLon[i] = start.lon;
    r_.segEndLat[i] = end.lat;
    r_.segEndLon[i] = end.lon;
  }
  void Clear(int i) { Clear(r_, i); }

  HoldPathRecord& r_;
  int n_ = 0;
};

}  // namespace

// A frame time of exactly 0.2 s still gets the narrow 5 degrees; 0.25 s gets 10.
float CFMPATH::HoldTurnTolerance() const {
  return frameTime > kHoldSlowFrame ? kHoldTurnToleranceSlow : kHoldTurnTolerance;
}

// Finds the far end of the outbound leg as seen from the fix: the leg length along the outbound
// course and two radii across it on the holding side. The outputs are set to absent first and stay
// so on unusable input.
void CFMPATH::HoldTurnPoint(float radius, float length, float course, char direction, float fixLat,
                            float fixLon, float* outLat, float* outLon) const {
  *outLat = *outLon = kFplNone999;
  if (!(length > 0.0f) || !std::isfinite(length) || !(radius > 0.0f) || !Has(course) ||
      !HasPoint(fixLat, fixLon))
    return;
  // With a radius of 2 and a length of 4 NM the angle is 45 degrees and the distance 5.66 NM; a
  // right-hand hold inbound on 360 has the point on bearing 135.
  const float a = static_cast<float>(std::atan(2.0 * radius / length) * kDeg);
  const float k = direction == 'R' ? -1.0f : 1.0f;
  const Point p = Moved(Point{fixLat, fixLon}, Wrap360(course + 180.0f + a * k),
                        static_cast<float>(std::sqrt(4.0 * radius * radius + double(length) * length)));
  *outLat = p.lat;
  *outLon = p.lon;
}

// Derives radius, leg distance, turn point, course and direction from the leg. HoldStep calls it
// again at each inbound fix passage with no exit armed, so an edited leg or a new speed takes
// effect there.
void CFMPATH::SetUpHold() {
  const FlightPlanLeg* leg = PathLeg();
  if (!leg) return;
  float v = HoldSpeed(leg, in.groundSpeed);
  // Written as a negated comparison so that a speed that is not a number also gets the minimum;
  // the radius below is handled the same way.
  if (!(v >= kHoldMinSpeed)) v = kHoldMinSpeed;
  const float r = AVMturnRadius(kHoldBank, v);
  holdTurnRadius = r >= kHoldMinRadius ? r : kHoldMinRadius;
  const float length = leg->holdValue;
  // A value of zero or more is a distance in NM, a negative one a time in minutes: -1.5 at 240 kt
  // gives 6 NM.
  holdLegDistance = !std::isfinite(length) ? 0.0f : length >= 0.0f ? length : DistanceInMinutes(v, length);
  float lat = 0, lon = 0;
  HoldTurnPoint(holdTurnRadius, holdLegDistance, leg->trueCourseOut, static_cast<char>(leg->turnDirection),
                leg->pathLat, leg->pathLon, &lat, &lon);
  holdTurnPointLat = lat;
  holdTurnPointLon = lon;
  holdInboundCourse = leg->trueCourseOut;
  holdTurnDirection = static_cast<char>(leg->turnDirection);
}

// Resets the hold to the start of its entry. The order matters: the default time goes into the leg
// before SetUpHold reads it, and SetUpHold provides the direction and course by which the sector
// is chosen.
void CFMPATH::StartHoldEntry() {
  FlightPlanLeg* leg = PathLeg();
  if (!leg) return;
  holdEntryRunning = 0;
  holdInboundLeg = 0;
  holdCircuitInbound = 0;
  holdState = 2;
  if (optionFlag && !HoldLengthFixed(leg) && leg->holdValue < 0.0f)
    leg->holdValue = in.altitude > kHoldTimeAltitude ? -1.5f : -1.0f;
  SetUpHold();
  holdEntrySector = ClassifyEntrySector(holdTurnDirection, WrapCourse(holdInboundCourse), in.trueHeading);
  holdEntryDone = 0;
  holdTurning = 0;
  holdTurnStart = 1;
  holdEntryMark = 0;
}

// Returns 1 or 2 for the direct entries, 3 for the parallel and 4 for the teardrop, which also
// serves when a course is absent. For a right-hand hold inbound on 360, an arrival on 330 gives x
// = 150 and sector 1, 090 gives 270 and sector 2, 270 gives 90 and sector 3, and 150 gives 330 and
// sector 4.
uint8_t CFMPATH::ClassifyEntrySector(char direction, float inbound, float arrival) {
  if (!Has(inbound) || !Has(arrival)) return 4;
  // Into (0, 360]: an arrival on the outbound course is 360 whichever way
  // the two courses are written, so one geometry gives one entry.
  float x = arrival - inbound + 180.0f;
  if (x <= 0.0f) x += 360.0f;
  if (x > 360.0f) x -= 360.0f;
  if (direction == 'R') {
    if (x >= kHoldSectorB1 && x < kHoldSectorB2) return 3;
    if (x >= kHoldSectorB3 && x <= 180.0f) return 1;
    if (x >= 180.0f && x <= kHoldSectorB4) return 2;
    return 4;
  }
  // Both ends of the range belong to the teardrop here, so an arrival exactly on the outbound
  // course, x = 360, gets the same entry as in a right-hand hold.
  if (x >= kHoldSectorB5 || x < kHoldSectorB6) return 4;
  if (x < 180.0f) return 2;
  if (x <= kHoldSectorB7) return 1;
  return 3;
}

// Empties the records and returns to the first segment. HoldStep also calls this at the end of
// each straight pattern leg.
void CFMPATH::ClearHoldPath() {
  for (HoldPathRecord& r : pathRecords) {
    for (int i = 0; i < kHoldPathSegments; ++i) EntryBuilder::Clear(r, i);
    r.segmentCount = 0;
    r.recordCleared = 1;
  }
  holdPath.segmentIndex = 0;
  holdPath.holdIsCurrentLeg = 0;
  holdPath.entryFromFar = 0;
}

// Builds the entry path of the next hold into the first record. False means there is no hold to
// build for; true can still come with an empty path, when the fix, a course or the radius is
// unusable.
bool CFMPATH::BuildHoldPath() {
  HoldPathRecord& rec = pathRecords[0];
  rec.recordCleared = 0;
  FlightPlanLeg* current = PathLeg();
  const FlightPlanLeg* hold = current && mgr ? mgr->NextHoldLeg(current) : nullptr;
  if (!hold) return false;
  PathStateRecord& h = holdPath;
  const char dHold = hold->turnDirection == 'L' ? 'L' : 'R';
  h.patternTurnSign = dHold == 'L' ? -1 : 1;
  h.patternInboundCourse = hold->trueCourseOut;
  h.patternOutboundCourse = WrapCourse(Has(hold->trueCourseOut) ? hold->trueCourseOut - 180.0f : kFplNone999);
  h.holdIsCurrentLeg = IsHoldPath(current->pathType);
  const float v = HoldSpeed(hold, in.groundSpeed);
  h.entryTurnRadius = AVMturnRadius(kHoldBank, v > kHoldMinSpeed ? v : kHoldMinSpeed);
  // Opposite to the pattern's turns; the parallel entry and some teardrops begin with a turn this
  // way.
  h.entryTurnDirection = dHold == 'L' ? 'R' : 'L';
  h.entryStraightDistance = 0;
  if (hold->speed != kFplNone999 && std::isfinite(hold->holdValue))
    h.patternLegLength = hold->holdValue >= 0.0f ? hold->holdValue : DistanceInMinutes(v, hold->holdValue);
  const FlightPlanLeg* before = mgr->Prev(hold);
  // The course of the leg before the hold stands for the arrival; without one the present heading
  // does.
  h.entryCourse =
      before && Has(before->trueCourseOut) ? static_cast<float>(before->trueCourseOut) : in.trueHeading;
  const uint8_t sector = ClassifyEntrySector(dHold, WrapCourse(h.patternInboundCourse), h.entryCourse);
  // The path is rebuilt on each call, but the segment index goes back to the start only when the
  // hold's direction, length, course or sector has changed. Otherwise the progress along the entry
  // is kept.
  if (hold->turnDirection != static_cast<uint8_t>(lastHoldDirection) || hold->holdValue != lastHoldLength ||
      sector != lastHoldSector || hold->trueCourseIn != lastHoldCourse)
    ClearHoldPath();
  lastHoldDirection = static_cast<char>(hold->turnDirection);
  lastHoldLength = hold->holdValue;
  lastHoldSector = sector;
  lastHoldCourse = hold->trueCourseIn;
  // ClearHoldPath may just have marked the record as cleared.
  rec.recordCleared = 0;

  const Point fix = End(hold);
  const float cIn = h.patternInboundCourse, cOut = h.patternOutboundCourse, cE = h.entryCourse;
  const float k = static_cast<float>(h.patternTurnSign);
  const char dEntry = h.entryTurnDirection;
  // The hold's own radius, else the entry's turn radius.
  const float r = HasLength(hold->pathValue2) && hold->pathValue2 > 0.0f
                      ? static_cast<float>(hold->pathValue2)
                      : static_cast<float>(h.entryTurnRadius);
  EntryBuilder b(rec);
  // With no segments FlyHoldEntryPath reports the entry complete on its first call.
  if (!Has(fix) || !Has(cIn) || !Has(cE) || !(r > 0.0f)) {
    b.Finish();
    return true;
  }
  switch (sector) {
    // Direct entry that has more than half a circle to turn: half a circle at the pattern's
    // radius, then the remaining 0 to 70 degrees at twice that radius. Arriving on 330 for an
    // inbound course of 360, right-hand, the arcs run 330 to 150 and 150 to 180.
    case 1: {
      const Point p = b.Arc(fix, cE, Wrap360(cE + 180.0f), r, dHold);
      b.Arc(p, Wrap360(cE + 180.0f), cOut, 2.0f * r, dHold);
      break;
    }
    // Direct entry with less than half a circle to turn: straight on past the fix, then one turn
    // onto the outbound course, so that the aircraft ends two radii across from the inbound
    // course.
    case 2: {
      const Point x = Moved(fix, Wrap360(cIn + k * 90.0f), 2.0f * r);
      const float q = AVMreciprocalDiff(cE, Wrap360(cIn + 180.0f));
      // Straight on before the turn; none when the arrival is along or
      // against the inbound course (no sine to divide by).
      float a = 0.0f;
      // The straight's share across, a times sin q, and the turn's share, its radius times 1 + cos
      // q, must add up to 2r. With both radii 2 NM and q = 90, a is (4 - 2) / 1 = 2 NM; a negative
      // result means no straight.
      const double sq = std::sin(q * kRad);
      if (Has(q) && std::fabs(sq) > 1e-3)
        a = static_cast<float>(((std::cos((180.0 - q) * kRad) - 1.0) * h.entryTurnRadius + 2.0 * r) / sq);
      if (!(a > 0.0f) || !std::isfinite(a)) a = 0.0f;
      const Point p = b.Straight(fix, Moved(fix, cE, a), cE);
      const Point end = b.Arc(p, cE, cOut, h.entryTurnRadius, dHold);
      const float brg = Bearing(fix, end);
      const float diff = Has(brg) ? AVMreciprocalDiff(brg, cOut) : kFplNone999;
      if (Has(diff) && diff < 90.0f) {
        // The turn would end on the far side of the fix: one turn at the fix.
        b.Truncate(0);
        // The single turn aims at the point two radii abeam the fix, with its radius held to at
        // most 2r. If no such turn is found, the pattern's radius is used and the segment's end is
        // put back on the fix.
        float radius = 0, lat = 0, lon = 0;
        entryFirstTurn = AVMlegTransition(fix.lat, fix.lon, cE, x.lat, x.lon, cOut, &radius, &lat, &lon) &&
                         radius > 0.0f && std::isfinite(radius);
        if (!entryFirstTurn) radius = r;
        if (radius > 2.0f * r) radius = 2.0f * r;
        b.Arc(fix, cE, cOut, radius, dHold);
        if (!entryFirstTurn) {
          rec.segEndLat[0] = fix.lat;
          rec.segEndLon[0] = fix.lon;
        }
      }
      break;
    }
    // Parallel entry in six segments: a straight of no length at the fix, a turn to the outbound
    // course, the outbound leg, a turn to the 45-degree intercept, the intercept itself and the
    // turn onto the inbound course.
    case 3: {
      const Point p0 = b.Straight(fix, fix, cE);
      const Point p1 = b.Arc(p0, cE, cOut, r, dEntry);
      const float g = Distance(fix, p1);
      const float v1 = AVMreciprocalDiff(Bearing(fix, p1), cIn);
      // Where the first turn ended, split into its offset across the outbound course (a1) and
      // along it (a2).
      const float a1 = Has(v1) && g > 0 ? static_cast<float>(std::sin(v1 * kRad) * g) : 0.0f;
      const float a2 = Has(v1) && g > 0 ? static_cast<float>(std::cos(v1 * kRad) * g) : 0.0f;
      // The leg must leave room for the turn back, plus 15 seconds of flight. With r = 2, a1 = 1,
      // a2 = 1 and 240 kt it needs 4 - 1 + 1 + 1 = 5 NM; a shorter pattern length is raised to
      // that.
      const float needed = 2.0f * r - a1 + v * 15.0f / 3600.0f + a2;
      if (needed > h.patternLegLength) h.patternLegLength = needed;
      const Point p2 =
          b.Straight(p1, Moved(Moved(fix, Wrap360(cOut + k * 90.0f), a1), cOut, h.patternLegLength), cOut);
      const float i = kHoldEntryInterceptAngle;
      // For a right-hand hold inbound on 360 the centre lies on bearing 090 from the end of the
      // outbound leg, the left turn ends on bearing 045 from the centre, and the aircraft leaves
      // it on course 315.
      const Point centre = Moved(p2, Wrap360(cIn + k * 90.0f), r);
      const Point p3 = Moved(centre, Wrap360(cIn + k * 90.0f - k * i), r);
      const float c4 = Wrap360(cIn - k * i);
      // The turn's end is placed on its circle; the builder's arc runs there.
      b.Arc(p2, cOut, c4, r, dEntry);
      // Index 3 is the arc just added, so a segment inserted before it would shift this index. The
      // next straight starts from the same point, which keeps the chain joined.
      rec.segEndLat[3] = p3.lat;
      rec.segEndLon[3] = p3.lon;
      float d1 = 0, d2 = 0;
      float along = 0;
      // The intercept stops short of the inbound course by half the length of the last arc, to
      // leave room for that turn: 45 degrees at 2 NM is 1.57 NM of arc, so 0.79 NM is taken off.
      // Without a crossing ahead the straight has no length.
      if (AVMcourseIntersect(p3.lat, p3.lon, c4, fix.lat, fix.lon, cOut, &d1, &d2) && d1 > 0.0f)
        along = d1 - std::fabs(Wrap180(c4 - cIn)) / 360.0f * static_cast<float>(path_math::kPi) * r;
      const Point p4 = b.Straight(p3, Moved(p3, c4, along > 0.0f ? along : 0.0f), c4);
      b.Arc(p4, c4, cIn, r, dHold);
      break;
    }
    // Teardrop entry in four segments: a turn at the fix, the slanted outbound leg, the turn back
    // and the straight to the fix.
    default: {
      Point p;
      HoldTurnPoint(r, h.patternLegLength, cIn, dHold, fix.lat, fix.lon, &p.lat, &p.lon);
      float t = Bearing(fix, p);
      const float tearDiff = Has(t) ? AVMreciprocalDiff(t, cIn) : kFplNone999;
      // A short pattern would slant the leg too far: radius 2 and length 4 NM give 45 degrees. The
      // leg is then held to 40 and made 2r / sin 40 = 6.2 NM long, which still ends two radii
      // across.
      if (!Has(tearDiff) || tearDiff > kHoldTeardropAngle) {
        t = Wrap360(cOut - kHoldTeardropAngle * k);
        p = Moved(fix, t, static_cast<float>(2.0 * r / std::sin(kHoldTeardropAngle * kRad)));
      }
      const float e = AVMreciprocalDiff(t, cIn);
      // The first turn goes the shorter way. With the leg on 140 in a right-hand hold inbound on
      // 360, an arrival on 120 turns right and one on 160 turns left.
      const char first = AVMreciprocalDiff(cE, cIn) > e ? dHold : dEntry;
      const Point p0 = b.Arc(fix, cE, t, r, first);
      const Point p1 = b.Straight(p0, p, t);
      float b2 = 0;
      if (!AVMabeamPoint(fix.lat, fix.lon, cOut, p1.lat, p1.lon, nullptr, nullptr, &b2) || !(b2 > 0.0f))
        b2 = 2.0f * r;
      // Turning from the slanted leg to the inbound course moves the aircraft across by rho times
      // 1 + cos e, which has to equal its distance b2 from the course line. For b2 = 4 and e = 40
      // rho is 2.27 NM.
      const double den = std::sin((90.0 - e) * kRad) + 1.0;
      float rho = den > 1e-3 ? static_cast<float>(std::fabs(b2) / den) : r;
      if (!(rho > 0.0f) || !std::isfinite(rho)) rho = r;
      const float c1 = Wrap360(k * 90.0f + t);
      const Point end = Moved(Moved(p1, c1, rho), Wrap360(k * e + c1), rho);
      b.Arc(p1, t, cIn, rho, dHold);
      // Index 2 is the turn back; its end is set to the computed point from which the last
      // straight starts.
      rec.segEndLat[2] = end.lat;
      rec.segEndLon[2] = end.lon;
      b.Straight(end, fix, cIn);
      break;
    }
  }
  b.Finish();
  return true;
}

// Flies the current entry segment and moves on by at most one segment a call. Returns true on the
// call that finishes the path, after setting the state in which HoldStep takes up the pattern.
bool CFMPATH::FlyHoldEntryPath(uint8_t sector) {
  const FlightPlanLeg* leg = PathLeg();
  PathStateRecord& h = holdPath;
  const HoldPathRecord& rec = pathRecords[0];
  if (!leg) return false;
  int j = h.segmentIndex;
  // A one-time check: the distance to the fix is judged on the first call after the flag is set,
  // not again while the entry is flown.
  if (h.entryDistanceCheck) {
    h.entryDistanceCheck = 0;
    h.entryFromFar =
        AVMgcDistance(in.latitude, in.longitude, leg->pathLat, leg->pathLon) > kHoldFarStartDistance;
  }
  float arcHeading = kFplNone999;
  if (j >= 0 && j < rec.segmentCount && j < kHoldPathSegments) {
    if (rec.segIsArc[j]) {
      arcHeading = Wrap360(
          ArcHeading(rec.segCentreLat[j], rec.segCentreLon[j], rec.segRadius[j], rec.segDirection[j]));
      commandedCourse = arcHeading;
      if (!Frozen()) steeringCommand = CurvedPathSteeringLaw(in.fccBankLimit);
      // An arc ends by heading alone, so one whose end course the aircraft already holds is left
      // in a single step.
      if (Off(in.trueHeading, rec.segEndCourse[j]) <= HoldTurnTolerance()) ++j;
    } else {
      // The correction is taken for the course from the segment's end back along the track, hence
      // the reciprocal; HoldStep follows the same convention.
      const float c = rec.segStartCourse[j];
      commandedCourse =
          Wrap360(c + InterceptCorrection(rec.segEndLat[j], rec.segEndLon[j], Wrap360(c + 180.0f)));
      if (!Frozen()) steeringCommand = CurvedPathSteeringLaw(in.fccBankLimit);
      const float length = rec.segLength[j] > 0.0f ? rec.segLength[j] : 0.0f;
      // Progress is the distance from the segment's start, with 0.1 NM of lead. A segment of no
      // length is therefore passed at once.
      if (AVMgcDistance(in.latitude, in.longitude, rec.segStartLat[j], rec.segStartLon[j]) >= length - 0.1f)
        ++j;
    }
  }
  bool complete = false;
  const bool last = j >= rec.segmentCount;
  switch (sector) {
    case 1:
    case 2:
      // Direct entries end on the outbound side, so the pattern begins with state 2.
      if (last) {
        holdState = 2;
        holdTurning = 1;
        j = 0;
        complete = true;
        if (sector == 2 && h.entryFromFar) {
          h.entryFromFar = 0;
          holdTurnStart = 1;
        }
      }
      break;
    case 3:
    case 4:
      if (sector == 3)
        holdEntryCourse = WrapCourse(holdInboundCourse + 180.0f);
      else if (Has(arcHeading))
        holdEntryCourse = arcHeading;
      // Parallel and teardrop entries end toward the fix, so the pattern begins with state 1, the
      // inbound half.
      if (last) {
        holdState = 1;
        holdTurning = 1;
        holdInboundLeg = 1;
        j = 0;
        complete = true;
      }
      break;
    default:
      break;
  }
  h.segmentIndex = j;
  return complete;
}

// Kind 0 places the two turn centres without steering; kind 1 steers round the far centre and kind
// 2 round the one beside the fix. HoldStep passes its state as the kind, so the two numberings
// must agree. Returns true while the heading is still off the target by the tolerance or more.
bool CFMPATH::FlyHoldTurn(float target, char direction, int kind, float radius, float length, float inbound) {
  const FlightPlanLeg* leg = PathLeg();
  if (kind == 0 && leg) {
    const float k = direction == 'R' ? -1.0f : 1.0f;
    // For a right-hand hold inbound on 360 with radius 2 and length 4 NM this centre lies 2 NM
    // east of the fix, and the far one 4 NM south of it.
    const Point c = Moved(End(leg), WrapCourse(inbound + 180.0f + k * 90.0f), radius);
    fixTurnCentreLat = c.lat;
    fixTurnCentreLon = c.lon;
    const Point far = Moved(c, WrapCourse(inbound + 180.0f), length);
    farTurnCentreLat = far.lat;
    farTurnCentreLon = far.lon;
  }
  const float t = Off(in.trueHeading, target);
  if (kind == 1 || kind == 2) {
    if (kind == 1)
      ArcHeading(farTurnCentreLat, farTurnCentreLon, radius, direction);
    else
      ArcHeading(fixTurnCentreLat, fixTurnCentreLon, radius, direction);
    if (!Frozen()) steeringCommand = CurvedPathSteeringLaw(in.fccBankLimit);
  }
  return t >= HoldTurnTolerance();
}

// One frame of the hold: the entry until it is complete, then the two halves of the pattern in
// turn, each a turn followed by a straight. State 1 turns inbound and flies to the fix, state 2
// turns outbound and flies to the turn point.
void CFMPATH::HoldStep() {
  FlightPlanLeg* leg = PathLeg();
  if (!leg) return;
  if (newLeg) StartHoldEntry();
  const char dir = holdTurnDirection;
  // A length changed since the last step, by an armed exit for instance, moves the turn point
  // before anything steers to it.
  if (holdLegDistance != lastHoldLegLength) {
    float lat = 0, lon = 0;
    HoldTurnPoint(holdTurnRadius, holdLegDistance, holdInboundCourse, dir, leg->pathLat, leg->pathLon, &lat,
                  &lon);
    holdTurnPointLat = lat;
    holdTurnPointLon = lon;
    lastHoldLegLength = holdLegDistance;
  }
  if (!holdEntryDone) {
    holdEntryRunning = 1;
    // The pattern starts on the frame after the entry completes. holdEntryRunning stays set until
    // the fix is first passed inbound.
    holdEntryDone = FlyHoldEntryPath(holdEntrySector);
  } else if (holdState == 1 || holdState == 2) {
    float target;
    Point p;
    if (holdState == 1) {
      // The course is the reciprocal of the track flown, measured outward from the point ahead;
      // the heading to turn to is in target.
      commandedCourse = Wrap360(holdInboundCourse + 180.0f);
      target = holdInboundCourse;
      p = End(leg);
    } else {
      commandedCourse = holdInboundCourse;
      target = Wrap360(holdInboundCourse + 180.0f);
      holdInboundLeg = 0;
      p = {holdTurnPointLat, holdTurnPointLon};
    }
    if (holdTurning) {
      // On a turn's first frame the centres are placed from the present length before steering
      // uses them. The result is ignored, so a turn lasts at least two frames even when the
      // heading already fits.
      if (holdTurnStart) {
        FlyHoldTurn(target, dir, 0, holdTurnRadius, holdLegDistance, holdInboundCourse);
        FlyHoldTurn(target, dir, holdState, holdTurnRadius, holdLegDistance, holdInboundCourse);
        holdTurnStart = 0;
      } else {
        holdTurning = FlyHoldTurn(target, dir, holdState, holdTurnRadius, holdLegDistance, holdInboundCourse);
      }
    } else {
      InterceptCorrection(p.lat, p.lon, commandedCourse);
      if (!Frozen()) steeringCommand = CurvedPathSteeringLaw(bankLimit);
      if (HasPassedPoint(p.lat, p.lon, target)) {
        ClearHoldPath();
        if (holdState == 1) {
          holdEntryRunning = 0;
          holdState = 2;
          holdInboundLeg = 0;
          // An armed exit keeps the length it has set, which SetUpHold would overwrite. Otherwise
          // an inbound course that has changed by more than 10 degrees calls for a new entry, and
          // a smaller change only refreshes the geometry.
          if (!holdExitReady) {
            if (std::fabs(Wrap180(holdInboundCourse - leg->trueCourseOut)) > 10.0f)
              StartHoldEntry();
            else
              SetUpHold();
          }
        } else {
          holdState = 1;
          holdInboundLeg = 1;
          holdCircuitInbound = 1;
        }
        holdTurning = 1;
        holdTurnStart = 1;
      }
    }
  }
  // The leg carries the turn point as well, renewed on each step, during the entry too.
  leg->firstLat = holdTurnPointLat;
  leg->firstLon = holdTurnPointLon;
}

// Gives the shortened outbound length for leaving the hold. On the inbound half the length stays
// as it is; in an outbound turn or entry it is 2 NM.
float CFMPATH::HoldExitLegLength(float lat, float lon) const {
  if (holdState != 2) return holdLegDistance;
  if (holdTurning || !holdEntryDone) return kHoldExitPendingLength;
  const float d = AVMgcDistance(in.latitude, in.longitude, lat, lon);
  const float diameter = 2.0f * holdTurnRadius;
  // Closer than a turn diameter there is no right triangle to solve, and the root below would be
  // of a negative number. A distance that is not a number ends here too.
  if (!(d >= diameter)) return kHoldExitUnreachableLength;
  // The distance along the leg from the distance to the point and the diameter across: 5 NM out
  // with a radius of 2 gives 3, and 0.2 is added to lie just ahead.
  return static_cast<float>(std::sqrt(double(d) * d - double(diameter) * diameter)) + 0.2f;
}

// Only the length is changed here; the next HoldStep notices the difference and moves the turn
// point. The flag stops SetUpHold from restoring the full length at the fix.
void CFMPATH::PrepareHoldExit(float lat, float lon) {
  holdExitReady = 1;
  holdLegDistance = HoldExitLegLength(lat, lon);
}
