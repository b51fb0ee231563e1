// The point a distance before the end of a leg, along the path that path
// construction built for it: its turns, arcs and course reversals.
#include <algorithm>
#include <cmath>

#include "fms/cfplmgr.h"
#include "fms/guidance/cfmlegcalc.h"
#include "lib/great_circle.h"
#include "lib/turn_geometry.h"

namespace {

constexpr float kNone = kFplNone999;
// The procedure path code of an arc about a navaid.
constexpr uint8_t kArcPath = 1;
// Coordinates and courses use a different absent marker from distances; a distance of zero also
// counts as absent in SetDistance.
bool Set(float v) { return v != kFplNone999; }
bool SetDistance(float v) { return v != 0 && v != kFplNone1; }
// Turns a course round: 270 becomes 450 and then 90. Paths are mostly traced from their end
// backwards, which needs the reversed course.
float Back(float course) { return std::fmod(course + 180.0f, 360.0f); }
char Opposite(char turn) { return turn == 'R' ? 'L' : 'R'; }

// Draws into the two floats it points at. Each move starts where the last one ended, so At must
// come first.
struct Pen {
  float* lat;
  float* lon;
  void At(float a, float b) { *lat = a, *lon = b; }
  void Move(float course, float distance) { AVMgcMoveF(course, distance, lat, lon); }
  void Turn(float course, float arc, float radius, char direction) {
    AVMturnMove(course, arc, radius, direction, lat, lon);
  }
};

}  // namespace

// In modes 2, 4 and 5 this holds when the plan's head is the leg itself or one of the two legs
// before it; in the other modes it holds for each leg.
bool CFMLEGCALC::StartTurnApplies(const FlightPlanLeg* leg) const {
  if (!(routeMode == 2 || routeMode == 4 || routeMode == 5)) return true;
  // In the approach modes only the first legs of the plan start with a turn.
  const FlightPlanLeg* p = leg;
  for (int i = 0; i < 3 && p; ++i) {
    if (p->kind == kLegHead) return true;
    p = plans_->Prev(p);
  }
  return false;
}

// Finds the point d before the leg's end. Each kind of path has its own branch: course reversal,
// arc, hold, then the general turn, straight, turn. Returns 1 with the position, or 0 with both
// outputs set to the absent marker.
uint8_t CFMLEGCALC::PointOnLeg(const FlightPlanLeg* leg, float d, float* latitudeOut,
                               float* longitudeOut) const {
  float lat = kNone, lon = kNone;
  // Common exit for all branches. Either output pointer may be null.
  const auto finish = [&](uint8_t result) {
    if (latitudeOut) *latitudeOut = result ? lat : kNone;
    if (longitudeOut) *longitudeOut = result ? lon : kNone;
    return result;
  };
  if (!leg || !plans_ || d > leg->distance || leg->distance < 0 || leg->pathType == 20 ||
      leg->pathType == 0 || !Set(leg->trueCourseIn) || !Set(leg->trueCourseOut) || leg->kind == kLegEnd)
    return finish(0);
  Pen pen{&lat, &lon};
  const FlightPlanLeg* prev = plans_->Prev(leg);
  const FlightPlanLeg* next = plans_->Next(leg);
  const bool startTurn = StartTurnApplies(leg);
  // Distance from the start: 3 before the end of a leg of 10 is 7 along it. The reversal branch
  // uses this up piece by piece.
  float s = leg->distance - d;
  // At (or before) the start of the leg the point is the leg's start point.
  if (s <= 0) {
    if (!Set(leg->firstLat) || !Set(leg->firstLon)) return finish(0);
    pen.At(leg->firstLat, leg->firstLon);
    return finish(1);
  }
  const bool hasTurnPoint = Set(leg->turnEndLat) && Set(leg->turnEndLon);
  if (leg->pathType == kPathTurn9) {
    // Course reversal.
    const char direction = Opposite(static_cast<char>(leg->turnLetter));
    if (!next || !hasTurnPoint) return finish(0);
    const NdbRecord* fix = plans_->FixOf(leg);
    float fixLat = 0, fixLon = 0;
    if (!plans_->LegPosition(leg, &fixLat, &fixLon)) return finish(0);
    if (fix) fixLat = fix->latitude, fixLon = fix->longitude;
    const float c = next->trueCourseOut;
    const float q = leg->turnBlock[1] + leg->magVar;
    // Length of the reversal's first straight, from the fix towards the turn point, less the parts
    // taken up by this turn and by the previous leg's turn.
    float e = AVMgcDistance(leg->turnEndLat, leg->turnEndLon, fixLat, fixLon) - leg->pathValue3;
    if (prev && prev->pathValue3 != kFplNone1) e -= prev->pathValue3;
    if (s < e) {
      pen.At(leg->turnEndLat, leg->turnEndLon);
      // Measured outwards from the turn point. When s reaches e the offset is pathValue3, which is
      // where the following arc begins, so the pieces join without a jump.
      pen.Move(c, e - s + leg->pathValue3);
      return finish(1);
    }
    s -= e;
    if (s > 0) {
      const float a = AVMturnArcLength(Back(c), q, leg->pathValue2);
      if (a > s) {
        pen.At(leg->turnEndLat, leg->turnEndLon);
        pen.Move(c, leg->pathValue3);
        pen.Turn(Back(c), s, leg->pathValue2, direction);
        return finish(1);
      }
      s -= a;
      // The outbound straight starts pathValue3 from the turn point, and that part of its length
      // belongs to the arc before it.
      const float straight = leg->turnBlock[0] - leg->pathValue3;
      if (straight > s && s > 0) {
        pen.At(leg->turnEndLat, leg->turnEndLon);
        pen.Move(q, s + leg->pathValue3);
        return finish(1);
      }
      s -= straight;
    }
    if (s > 0) {
      pen.At(leg->pathLat, leg->pathLon);
      // The last turn is traced back from the end point, so it takes d rather than the remainder
      // of s.
      pen.Turn(Back(leg->trueCourseOut), d, leg->pathValue2, direction);
      return finish(1);
    }
    // Between the pieces: the end point.
    pen.At(leg->pathLat, leg->pathLon);
    return finish(Set(lat) && Set(lon) ? 1 : 0);
  }
  if (leg->pathType == kArcPath) {
    const NdbProcLeg* proc = plans_->ProcLegOf(leg);
    // The procedure leg's own turn letter wins; the letter stored on the leg is used when there is
    // none.
    const char letter = proc ? proc->turn : static_cast<char>(leg->arcTurnLetter);
    if (hasTurnPoint)
      pen.At(leg->turnEndLat, leg->turnEndLon);
    else
      pen.At(leg->pathLat, leg->pathLon);
    if (!Set(lat) || !Set(lon)) return finish(0);
    // Going back along an arc reverses both course and hand: a right-hand arc ending on 090 is
    // retraced from 270 turning left.
    pen.Turn(Back(leg->trueCourseOut), d, leg->pathValue2, Opposite(letter));
    return finish(1);
  }
  if (IsHoldPath(leg->pathType)) {
    // On a hold the answer is the fix itself, whatever the distance.
    const NdbRecord* fix = plans_->FixOf(leg);
    if (!fix) return finish(0);
    pen.At(fix->latitude, fix->longitude);
    return finish(1);
  }
  // Every other path: an optional turn at the start, a straight part and an
  // optional turn onto the next leg at the end.
  float eLat = kNone, eLon = kNone;
  if (!plans_->LegPosition(leg, &eLat, &eLon)) return finish(0);
  const bool hasStart = Set(leg->firstLat) && Set(leg->firstLon);
  const float e = hasStart ? AVMgcDistance(leg->firstLat, leg->firstLon, eLat, eLon) : leg->distance;
  // Length of the turn at the start, taken as what the leg has beyond its straight part: 12 in all
  // with 9 straight leaves 3.
  float t = 0;
  if (startTurn && leg->pathValue1 != kFplNone1 && prev && Set(prev->trueCourseIn) &&
      leg->pathType != kArcPath && hasStart)
    t = std::max(0.0f, leg->distance - e);
  float h = 0;
  if (routeMode == 0 && SetDistance(leg->pathValue3) && hasTurnPoint && next &&
      next->pathValue1 != kFplNone1 && Set(next->trueCourseIn) &&
      (leg->turnEndLat != leg->pathLat || leg->turnEndLon != leg->pathLon)) {
    // Half of the turn onto the next leg is counted to this leg, with the next leg's radius. It is
    // also taken out of the start turn, because the leg's distance includes it.
    h = AVMturnArc(leg->trueCourseIn, next->trueCourseIn, next->pathValue1,
                   static_cast<char>(next->turnDirection), nullptr, nullptr) *
        0.5f;
    t -= h;
  }
  const float radius = leg->pathValue1;
  const char turn = static_cast<char>(leg->turnDirection);
  if (t != 0 && d > e + h && hasStart) {
    // How far the point lies back from the end of the start turn.
    const float r = d - (e + h);
    pen.At(leg->firstLat, leg->firstLon);
    const bool twoTurn = (leg->legFlags & 0x100) != 0;
    const bool alternate = (leg->legFlags & 0x080) != 0;
    const float second = leg->turnBlock[2], straight = leg->turnBlock[1], course = leg->turnBlock[3];
    if (!twoTurn) {
      pen.Turn(Back(leg->trueCourseIn), r, radius, Opposite(turn));
    } else if (alternate) {
      pen.Turn(Back(course), r, radius, Opposite(turn));
    } else {
      // Two turns joined by a straight, retraced last piece first. With an arc of 2 and a straight
      // of 3, r of 6 goes back 2 on the arc, 3 straight and 1 on the other arc. The limits keep
      // each piece within its length.
      pen.Turn(Back(leg->trueCourseIn), std::min(r, second), radius, turn);
      if (r > second) pen.Move(Back(course), std::min(r - second, straight));
      if (r > second + straight) pen.Turn(Back(course), r - second - straight, radius, Opposite(turn));
    }
    return finish(1);
  }
  if (h != 0 && d < h) {
    pen.At(leg->turnEndLat, leg->turnEndLon);
    // Traced forwards from the turn's beginning: at d equal to h the point is the beginning
    // itself, and at 0 it is halfway round. A nonzero h implies that next exists.
    pen.Turn(leg->trueCourseOut, std::max(0.0f, h - d), next->pathValue1,
             static_cast<char>(next->turnDirection));
    return finish(1);
  }
  // From here d counts from the leg's end position, without the turn.
  d -= h;
  pen.At(eLat, eLon);
  if (d == 0 || d == kFplNone1) return finish(1);
  if (d > e) {
    const float r = d - e;
    if (prev && SetDistance(prev->pathValue3)) {
      // Past the straight part the point falls in the corner with the previous leg. Beyond that
      // leg's turn distance it is placed back along the previous leg, otherwise straight back from
      // this leg's start.
      if (r > prev->pathValue3 && Set(prev->trueCourseOut)) {
        pen.At(prev->pathLat, prev->pathLon);
        pen.Move(Back(prev->trueCourseOut), std::fabs(r - prev->pathValue3));
      } else {
        pen.At(leg->firstLat, leg->firstLon);
        pen.Move(Back(leg->trueCourseIn), std::fabs(r));
      }
    } else {
      pen.At(leg->firstLat, leg->firstLon);
    }
    return finish(Set(lat) && Set(lon) ? 1 : 0);
  }
  const bool alternate = (leg->legFlags & 0x080) != 0;
  // The point is set off from the nearer end, because the course along a great circle changes and
  // the stored one fits best near its own end. With e of 10 and d of 7 it lies 3 forward from the
  // start.
  if (hasStart && d > e * 0.5f) {
    pen.At(leg->firstLat, leg->firstLon);
    pen.Move(alternate ? leg->turnBlock[3] : leg->trueCourseIn, e - d);
  } else {
    // Going back, the stored course replaces the outbound one only when both flags are set; going
    // forward, the first flag is enough.
    const bool backAlternate = alternate && (leg->legFlags & 0x100) != 0;
    pen.Move(Back(backAlternate ? leg->turnBlock[3] : leg->trueCourseOut), d);
  }
  return finish(1);
}
