// The FMC's routes over the map: four leg lists, each in its route style,
// drawn as straight legs with their joining turns, fixed-radius arcs, holding
// patterns and course reversals, clipped to the compass square.
#include <cmath>
#include <cstring>

#include "deu/deu_map_lists.h"
#include "deu/deu_markers.h"
#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_format.h"
#include "deu/formats/nd/nd_polar.h"
#include "deu/formats/nd/nd_route_constants.h"
#include "gfx/qsd.h"
#include "lib/great_circle.h"

namespace {

constexpr double kMinutesPerHour = 60.0;

// Kinds 1 to 4 index the table from 0; any other kind takes the fourth style instead of reading
// outside the table.
const NdRouteStyle& StyleOf(int16_t kind) {
  return kind >= 1 && kind <= 4 ? kNdRouteStyles[kind - 1] : kNdRouteStyles[3];
}

char TurnLetter(int16_t direction) { return direction == -1 ? 'L' : direction == 1 ? 'R' : 'E'; }

bool ValidPoint(double lat, double lon) { return DEUvalidS(lat) && DEUvalidS(lon); }

bool IsHold(int16_t kind) { return kind >= kNdLegHoldFirst && kind <= kNdLegHoldLast; }

// The two markers are compared exactly, so test the radius as received, before it is scaled by
// unitsPerNm.
bool HasTurnRadius(double radius) { return radius != kDeuDistFail && radius != kDeuDistNoData; }

double Distance(QSD_POINT a, QSD_POINT b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Turns d about the origin and then moves it to the anchor, so figures can be laid out upright
// around their fix. Both points are copies; the caller's stay as they were.
QSD_POINT Offset(QSD_POINT at, QSD_POINT d, double angle) {
  QSDrotatePoint(&d, angle);
  return {at.x + d.x, at.y + d.y};
}

void DrawArc(QSD_POINT centre, double radius, const double angles[2], const NdArcStyle& arcs) {
  const QSD_POINT radii{radius, radius};
  if (arcs.Dashed())
    QSDdashedArc(&centre, &radii, angles[0], angles[1], arcs.dash);
  else
    QSDarc(&centre, &radii, angles[0], angles[1]);
}

}  // namespace

// One bit per side: 8 below, 4 above, 2 right, 1 left. In a square from 100 to 500 the point (600,
// 50) gives 4 + 2 = 6. A point exactly on an edge counts as inside, which ClipToCompass needs to
// finish after moving an end onto that edge.
uint8_t CDEUFMT_ND::CompassOutcode(QSD_POINT p, double left, double top, double right, double bottom) {
  uint8_t code = 0;
  if (p.y > bottom)
    code |= 8;
  else if (p.y < top)
    code |= 4;
  if (p.x > right)
    code |= 2;
  else if (p.x < left)
    code |= 1;
  return code;
}

// Cuts the segment to the square around the compass, not to its circle. It works in place, so the
// ends may have moved even when the result is false; callers pass a copy.
bool CDEUFMT_ND::ClipToCompass(QSD_RECT* s) const {
  // A NaN fails every comparison in CompassOutcode and would pass as inside, so such ends are
  // refused first.
  if (!std::isfinite(s->x0) || !std::isfinite(s->y0) || !std::isfinite(s->x1) || !std::isfinite(s->y1))
    return false;
  const double left = centre.x - compassRadius, right = centre.x + compassRadius;
  const double top = centre.y - compassRadius, bottom = centre.y + compassRadius;
  uint8_t code0 = CompassOutcode({s->x0, s->y0}, left, top, right, bottom);
  uint8_t code1 = CompassOutcode({s->x1, s->y1}, left, top, right, bottom);
  // Each pass puts one end on an edge it lay beyond, so four passes an end suffice.
  for (int pass = 0; pass < 8; ++pass) {
    if ((code0 | code1) == 0) return true;
    // Both ends lie beyond the same side, so no part of the segment can cross the square.
    if (code0 & code1) return false;
    const bool first = code0 != 0;
    const uint8_t code = first ? code0 : code1;
    // Taken afresh each pass because an end may have moved. The divisor below cannot be zero: the
    // chosen side holds one end out and not the other, so the ends differ in that coordinate.
    const double dx = s->x1 - s->x0, dy = s->y1 - s->y0;
    double x, y;
    if (code & 8) {
      // With bottom at 500, a segment from (200, 600) to (400, 400) meets it at x = 200 + 200 *
      // (-100) / (-200) = 300.
      x = s->x0 + dx * (bottom - s->y0) / dy;
      y = bottom;
    } else if (code & 4) {
      x = s->x0 + dx * (top - s->y0) / dy;
      y = top;
    } else if (code & 2) {
      y = s->y0 + dy * (right - s->x0) / dx;
      x = right;
    } else {
      y = s->y0 + dy * (left - s->x0) / dx;
      x = left;
    }
    if (first) {
      s->x0 = x, s->y0 = y;
      // The moved end can still lie beyond a neighbouring edge, so its code is worked out again
      // for the next pass.
      code0 = CompassOutcode({x, y}, left, top, right, bottom);
    } else {
      s->x1 = x, s->y1 = y;
      code1 = CompassOutcode({x, y}, left, top, right, bottom);
    }
  }
  return (code0 | code1) == 0;
}

void CDEUFMT_ND::DrawRoutes() {
  const DeuMapInputs* lists = inputs.mapLists;
  if (!lists) return;
  for (const NdRouteOrder& r : kNdRouteOrder) {
    const NDMapLegList& list = lists->mapLegLists[r.list];
    // The count comes with the data, so it is held between 0 and the slots of a list before
    // DrawRoute walks the legs.
    const int count = list.count < 0 ? 0 : list.count > kDeuMapLegSlots ? kDeuMapLegSlots : list.count;
    DrawRoute(list.legs, count, r.kind);
  }
}

// Walks the legs in order and carries in previous the point where the route last ended; a straight
// leg uses it as the start of its joining turn. Skipped legs, reversals and legs failing their
// point tests leave it unchanged.
void CDEUFMT_ND::DrawRoute(const NDMapLeg* legs, int count, int16_t kind) {
  if (!legs || count <= 0) return;
  const NdRouteStyle& style = StyleOf(kind);
  auto segment = [&](QSD_POINT from, QSD_POINT to) {
    QSD_RECT s{from.x, from.y, to.x, to.y};
    if (ClipToCompass(&s)) QSDstyledLine(&s, style.line);
  };
  // Tests the nearest point of the whole circle, not of the arc. With compassRadius 200, a circle
  // of radius 100 centred 250 away passes (150), one 350 away does not (250). Arcs that pass are
  // not cut at the square.
  auto arcNearCompass = [&](QSD_POINT c, double r) { return Distance(c, centre) - r < compassRadius; };

  QSD_POINT previous = MapPoint(legs[0].position1Lat, legs[0].position1Lon);
  for (int i = 0; i < count; ++i) {
    const NDMapLeg& leg = legs[i];
    if (leg.legKind == kNdLegSkipped) continue;
    QSDpenColor(style.pen);
    const char letter = TurnLetter(leg.turnDirection);
    if (leg.legKind == kNdLegStart) {
      previous = MapPoint(leg.fixLat, leg.fixLon);
    } else if (leg.legKind == kNdLegArc) {
      if (!ValidPoint(leg.position1Lat, leg.position1Lon) ||
          !ValidPoint(leg.position2Lat, leg.position2Lon) || !DEUvalidS(leg.legCourse))
        continue;
      const QSD_POINT p1 = MapPoint(leg.position1Lat, leg.position1Lon);
      const QSD_POINT p2 = MapPoint(leg.position2Lat, leg.position2Lon);
      const double r = leg.turnRadius * unitsPerNm;
      QSD_POINT c{};
      double angles[2] = {};
      if (QSDlegTurnArc(&p1, &p2, r, leg.legCourse, letter, &c, angles, mapUpHeading) && arcNearCompass(c, r))
        DrawArc(c, r, angles, style.arcs);
      // Moves on even when no arc was drawn, so the next leg still joins from this leg's end.
      previous = p2;
    } else if (IsHold(leg.legKind)) {
      DrawHoldLeg(leg, style.pen, style.line, style.arcs);
      // What follows a hold starts from its fix.
      if (ValidPoint(leg.fixLat, leg.fixLon)) previous = MapPoint(leg.fixLat, leg.fixLon);
    } else if (leg.legKind == kNdLegReversal) {
      DrawCourseReversal(leg, style.pen, style.line, style.arcs);
    } else {
      // Both ends must be real points: a marker at either end would draw a
      // stray line to somewhere off the map.
      if (!ValidPoint(leg.position1Lat, leg.position1Lon) || !ValidPoint(leg.position2Lat, leg.position2Lon))
        continue;
      QSD_POINT q = previous;
      const QSD_POINT s = MapPoint(leg.position1Lat, leg.position1Lon);
      // This is the neighbour in the list, even if it was skipped above, while q is the end of the
      // last leg that set previous.
      const NDMapLeg* prior = i > 0 ? &legs[i - 1] : nullptr;
      if (prior && DEUvalidS(prior->exitCourse) && DEUvalidS(leg.legCourse) && !IsHold(prior->legKind) &&
          HasTurnRadius(leg.turnRadius)) {
        if (prior->legKind == kNdLegStart &&
            std::strncmp(prior->fixIdent, kNdStartMarker, sizeof prior->fixIdent) != 0)
          q = MapPoint(prior->position2Lat, prior->position2Lon);
        double angles[2] = {};
        QSD_POINT c{};
        double r = 0.0;
        // The arc's radius is the one worked out here from the two points and courses; the leg's
        // own turnRadius just decides whether a joining turn is tried.
        if (NDsideOffset(q.x, q.y, s.x, s.y, prior->exitCourse, leg.legCourse, mapUpHeading, letter, angles,
                         &c, &r) &&
            arcNearCompass(c, r))
          DrawArc(c, r, angles, style.arcs);
      }
      const QSD_POINT e = MapPoint(leg.position2Lat, leg.position2Lon);
      segment(s, e);
      previous = e;
    }
  }
}

// Draws one of two pictures: a racetrack of fixed size, or the hold's real turns and straights at
// map scale when it is near, the range is small enough and the leg kind allows it.
void CDEUFMT_ND::DrawHoldLeg(const NDMapLeg& leg, int pen, const QSD_LINESTYLE* style,
                             const NdArcStyle& arcs) {
  const NDInputs& in = inputs;
  // The fix and the leg's first point must both be real points, whatever
  // marker they carry.
  if (!HasTurnRadius(leg.turnRadius) || !DEUvalidS(leg.legCourse) || !DEUvalidS(leg.exitCourse) ||
      !ValidPoint(leg.fixLat, leg.fixLon) || !ValidPoint(leg.position1Lat, leg.position1Lon))
    return;
  QSDpenColor(pen);
  auto segment = [&](QSD_POINT from, QSD_POINT to) {
    QSD_RECT s{from.x, from.y, to.x, to.y};
    if (ClipToCompass(&s)) QSDstyledLine(&s, style);
  };

  // Near: less than three minutes from the aircraft to the fix at the present ground speed.
  bool near = false;
  // Without a valid position or a ground speed above zero, near stays false and the racetrack is
  // drawn; this also keeps the division below from a zero speed.
  if (in.groundSpeed.IsNO() && in.groundSpeed.value > 0.0 && in.presentLat.IsNO() && in.presentLon.IsNO()) {
    const double d = AVMgcDistance(leg.fixLat, leg.fixLon, in.presentLat.value, in.presentLon.value);
    near = d / in.groundSpeed.value * kMinutesPerHour < kNdHoldNearMinutes;
  }

  const QSD_POINT f = MapPoint(leg.fixLat, leg.fixLon);
  if (leg.holdDrawValue > kNdHoldDrawLimit || in.rangeNm.value > kNdHoldDetailRange || !near ||
      leg.legKind == kNdLegHoldFixed) {
    const double a = mapUpHeading - leg.legCourse;
    // Mirrors the figure: right turns put the second straight to the right of the fix, any other
    // value to the left.
    const double s = leg.turnDirection == 1 ? 1.0 : -1.0;
    const double l = kNdRacetrackLength, r = kNdRacetrackRadius;
    segment(Offset(f, {0, 0}, a), Offset(f, {0, l}, a));
    // The straights stand l apart and the half circles have radius r, so their ends meet as long
    // as the length constant is twice the radius constant.
    segment(Offset(f, {l * s, 0}, a), Offset(f, {l * s, l}, a));
    const QSD_POINT radii{r, r};
    const QSD_POINT c1 = Offset(f, {r * s, 0}, a), c2 = Offset(f, {r * s, l}, a);
    if (Distance(c1, centre) - r < compassRadius) QSDarc(&c1, &radii, a, a + 180.0);
    if (Distance(c2, centre) - r < compassRadius) QSDarc(&c2, &radii, a + 180.0, a);
    return;
  }

  const QSD_POINT p = MapPoint(leg.position1Lat, leg.position1Lon);
  const double r = leg.turnRadius * unitsPerNm;
  const char letter = TurnLetter(leg.turnDirection);
  QSD_POINT c{};
  double angles[2] = {};
  if (leg.legKind == kNdLegHoldFirst) {
    QSD_POINT at = f;
    // The call moves at to the end of the turn, so the outbound straight begins there.
    if (QSDcourseTurnArc(&at, leg.legCourse, leg.exitCourse, r, letter, &c, angles, mapUpHeading))
      DrawArc(c, r, angles, arcs);
    segment(at, p);
  }
  QSD_POINT from = p;
  // These two kinds include the turn from p back onto the leg course; the others go straight from
  // p to the fix.
  if (leg.legKind == kNdLegHoldFirst || leg.legKind == kNdLegHoldTurnIn) {
    if (QSDcourseTurnArc(&from, leg.exitCourse, leg.legCourse, r, letter, &c, angles, mapUpHeading))
      DrawArc(c, r, angles, arcs);
  }
  segment(from, f);
}

void CDEUFMT_ND::DrawCourseReversal(const NDMapLeg& leg, int pen, const QSD_LINESTYLE* style,
                                    const NdArcStyle& arcs) {
  if (!ValidPoint(leg.fixLat, leg.fixLon) || !DEUvalidS(leg.legCourse)) return;
  const QSD_POINT f = MapPoint(leg.fixLat, leg.fixLon);
  // The figure turns with the map, which is drawn to the true map-up direction.
  const double a = mapUpHeading - leg.legCourse;
  auto line = [&](QSD_POINT from, QSD_POINT to) {
    QSD_RECT s{from.x, from.y, to.x, to.y};
    if (QSDclipLine(&s)) QSDstyledLine(&s, style);
  };
  // Works on its own copy of the point and returns it moved to the end of the turn, where the next
  // line starts.
  auto turn = [&](QSD_POINT at) {
    QSD_POINT c{};
    double angles[2] = {};
    const QSD_POINT radii{kNdReversalRadius, kNdReversalRadius};
    if (QSDcourseTurnArc(&at, leg.legCourse, leg.exitCourse, kNdReversalRadius, 'L', &c, angles,
                         mapUpHeading))
      QSDdashedArc(&c, &radii, angles[0], angles[1], arcs.dash);
    return at;
  };
  const double arm = kNdReversalArm, side = kNdReversalSide;
  QSDpenColor(pen);
  // With -1 the figure leaves the fix along the course and comes back through the left corner.
  // Otherwise it goes out along the right side, and the turn, again to the left, leads back to the
  // fix.
  if (leg.turnDirection == -1) {
    const QSD_POINT top = Offset(f, {0, -arm}, a), corner = Offset(f, {-side, -side}, a);
    line(f, top);
    const QSD_POINT t = turn(top);
    line(t, corner);
    line(f, corner);
  } else {
    const QSD_POINT corner = Offset(f, {side, -side}, a), top = Offset(f, {side, -arm}, a);
    line(corner, top);
    const QSD_POINT t = turn(top);
    line(t, f);
    line(f, corner);
  }
}
