// The FMC's routes over the map: four leg lists, each in its route style,
// drawn as straight legs with their joining turns, fixed-radius arcs, holding
// patterns and course reversals, clipped to the map's visibility rectangle.
#include "deu/map/map_route.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "deu/common/deu_map_lists.h"
#include "deu/common/deu_markers.h"
#include "deu/draw/polar.h"
#include "deu/map/map_route_constants.h"
#include "gfx/qsd.h"
#include "lib/great_circle.h"

namespace {

constexpr double kMinutesPerHour = 60.0;

const MapRouteStyle& StyleOf(const MapRouteStyle* styles, int16_t kind) {
  return kind >= 1 && kind <= 4 ? styles[kind - 1] : styles[3];
}

char TurnLetter(int16_t direction) { return direction == -1 ? 'L' : direction == 1 ? 'R' : 'E'; }

// Free of both markers, and a number: a position that is not one places nowhere.
bool ValidPoint(double lat, double lon) {
  return DEUvalidS(lat) && DEUvalidS(lon) && std::isfinite(lat) && std::isfinite(lon);
}

// A course or radius free of both markers, and a number.
bool Usable(double v) { return DEUvalidS(v) && std::isfinite(v); }

bool IsHold(int16_t kind) { return kind >= kMapLegHoldFirst && kind <= kMapLegHoldLast; }

bool HasTurnRadius(double radius) {
  return radius != kDeuDistFail && radius != kDeuDistNoData && std::isfinite(radius);
}

QSD_POINT Offset(QSD_POINT at, QSD_POINT d, double angle) {
  QSDrotatePoint(&d, angle);
  return {at.x + d.x, at.y + d.y};
}

void DrawArc(QSD_POINT centre, double radius, const double angles[2], const MapArcStyle& arcs) {
  const QSD_POINT radii{radius, radius};
  if (arcs.Dashed())
    QSDdashedArc(&centre, &radii, angles[0], angles[1], arcs.dash);
  else
    QSDarc(&centre, &radii, angles[0], angles[1]);
}

// Degrees counter-clockwise from a to b, 0 up to 360.
double Sweep(double a, double b) {
  const double d = std::fmod(b - a, 360.0);
  return d < 0.0 ? d + 360.0 : d;
}

double AngleAbout(QSD_POINT c, QSD_POINT p) {
  return std::atan2(c.y - p.y, p.x - c.x) * 180.0 / std::numbers::pi;
}

// A joining turn the aircraft is flying: only the part still ahead of it is
// drawn, from the aircraft to the next leg (the turn starts at `entry`).
// Whether any of it is left.
bool TrimBehind(QSD_POINT c, double r, double angles[2], QSD_POINT entry, const QSD_POINT* aircraft) {
  if (!aircraft) return true;
  const double off = std::hypot(aircraft->x - c.x, aircraft->y - c.y) - r;
  if (std::fabs(off) > r * kMapTurnFlownBand) return true;
  const double span = Sweep(angles[0], angles[1]);
  const double at = Sweep(angles[0], AngleAbout(c, *aircraft));
  if (at >= span) return true;
  const double fromStart = std::fabs(std::remainder(AngleAbout(c, entry) - angles[0], 360.0));
  const double fromEnd = std::fabs(std::remainder(AngleAbout(c, entry) - angles[1], 360.0));
  if (fromStart <= fromEnd)
    angles[0] += at;
  else
    angles[1] = angles[0] + at;
  return Sweep(angles[0], angles[1]) > 0.0;
}

}  // namespace

void MapDrawRoutes(const MapProjection& map, const DeuMapInputs* lists, const MapAircraft& aircraft,
                   const MapRouteLook& look) {
  if (!lists) return;
  for (const MapRouteOrder& r : kMapRouteOrder) {
    const NDMapLegList& list = lists->mapLegLists[r.list];
    const int count = list.count < 0 ? 0 : list.count > kDeuMapLegSlots ? kDeuMapLegSlots : list.count;
    MapDrawRoute(map, list.legs, count, r.kind, aircraft, look);
  }
}

void MapDrawRoute(const MapProjection& map, const NDMapLeg* legs, int count, int16_t kind,
                  const MapAircraft& aircraft, const MapRouteLook& look) {
  if (!legs || count <= 0) return;
  const MapRouteStyle& style = StyleOf(look.styles ? look.styles : kMapRouteStyles, kind);
  auto segment = [&](QSD_POINT from, QSD_POINT to) {
    QSD_RECT s{from.x, from.y, to.x, to.y};
    if (map.Clip(&s)) QSDstyledLine(&s, style.line);
  };

  QSD_POINT flying{};
  const bool placed = aircraft.known && ValidPoint(aircraft.lat, aircraft.lon);
  if (placed) flying = map.Place(aircraft.lat, aircraft.lon);

  QSD_POINT previous = map.Place(legs[0].position1Lat, legs[0].position1Lon);
  for (int i = 0; i < count; ++i) {
    const NDMapLeg& leg = legs[i];
    if (leg.legKind == kMapLegSkipped) continue;
    QSDpenColor(style.pen);
    const char letter = TurnLetter(leg.turnDirection);
    if (leg.legKind == kMapLegStart) {
      previous = map.Place(leg.fixLat, leg.fixLon);
    } else if (leg.legKind == kMapLegArc) {
      if (!ValidPoint(leg.position1Lat, leg.position1Lon) ||
          !ValidPoint(leg.position2Lat, leg.position2Lon) || !Usable(leg.legCourse))
        continue;
      const QSD_POINT p1 = map.Place(leg.position1Lat, leg.position1Lon);
      const QSD_POINT p2 = map.Place(leg.position2Lat, leg.position2Lon);
      const double r = leg.turnRadius * map.unitsPerNm;
      QSD_POINT c{};
      double angles[2] = {};
      if (QSDlegTurnArc(&p1, &p2, r, leg.legCourse, letter, &c, angles, map.rotation) && map.ArcNear(c, r))
        DrawArc(c, r, angles, style.arcs);
      previous = p2;
    } else if (IsHold(leg.legKind)) {
      MapDrawHold(map, leg, style.pen, style.line, style.arcs, aircraft);
      // What follows a hold starts from its fix.
      if (ValidPoint(leg.fixLat, leg.fixLon)) previous = map.Place(leg.fixLat, leg.fixLon);
    } else if (leg.legKind == kMapLegReversal) {
      MapDrawCourseReversal(map, leg, style.pen, style.line, style.arcs, look.reversalArcByFirstWord);
    } else {
      // Both ends must be real points: a marker at either end would draw a
      // stray line to somewhere off the map. A leg with only its end (the
      // leg just passed) still starts the turn onto the next one there.
      if (!ValidPoint(leg.position2Lat, leg.position2Lon)) continue;
      if (!ValidPoint(leg.position1Lat, leg.position1Lon)) {
        previous = map.Place(leg.position2Lat, leg.position2Lon);
        continue;
      }
      QSD_POINT q = previous;
      const QSD_POINT s = map.Place(leg.position1Lat, leg.position1Lon);
      const NDMapLeg* prior = i > 0 ? &legs[i - 1] : nullptr;
      if (prior && Usable(prior->exitCourse) && Usable(leg.legCourse) && !IsHold(prior->legKind) &&
          HasTurnRadius(leg.turnRadius)) {
        if (prior->legKind == kMapLegStart &&
            std::strncmp(prior->fixIdent, kMapStartMarker, sizeof prior->fixIdent) != 0)
          q = map.Place(prior->position2Lat, prior->position2Lon);
        double angles[2] = {};
        QSD_POINT c{};
        double r = 0.0;
        if (NDsideOffset(q.x, q.y, s.x, s.y, prior->exitCourse, leg.legCourse, map.rotation, letter, angles,
                         &c, &r) &&
            map.ArcNear(c, r) && TrimBehind(c, r, angles, q, placed ? &flying : nullptr))
          DrawArc(c, r, angles, style.arcs);
      }
      const QSD_POINT e = map.Place(leg.position2Lat, leg.position2Lon);
      segment(s, e);
      previous = e;
    }
  }
}

void MapDrawHold(const MapProjection& map, const NDMapLeg& leg, int pen, const QSD_LINESTYLE* style,
                 const MapArcStyle& arcs, const MapAircraft& aircraft) {
  // The fix and the leg's first point must both be real points, whatever
  // marker they carry.
  if (!HasTurnRadius(leg.turnRadius) || !Usable(leg.legCourse) || !Usable(leg.exitCourse) ||
      !ValidPoint(leg.fixLat, leg.fixLon) || !ValidPoint(leg.position1Lat, leg.position1Lon))
    return;
  QSDpenColor(pen);
  auto segment = [&](QSD_POINT from, QSD_POINT to) {
    QSD_RECT s{from.x, from.y, to.x, to.y};
    if (map.Clip(&s)) QSDstyledLine(&s, style);
  };

  // Near: less than three minutes from the aircraft to the fix at the present ground speed.
  bool near = false;
  if (aircraft.known && aircraft.groundSpeed > 0.0) {
    const double d = AVMgcDistance(leg.fixLat, leg.fixLon, aircraft.lat, aircraft.lon);
    near = d / aircraft.groundSpeed * kMinutesPerHour < kMapHoldNearMinutes;
  }

  const QSD_POINT f = map.Place(leg.fixLat, leg.fixLon);
  if (leg.holdDrawValue > kMapHoldDrawLimit || map.rangeNm > kMapHoldDetailRange || !near ||
      leg.legKind == kMapLegHoldFixed) {
    const double a = map.rotation - leg.legCourse;
    const double s = leg.turnDirection == 1 ? 1.0 : -1.0;
    const double l = kMapRacetrackLength, r = kMapRacetrackRadius;
    segment(Offset(f, {0, 0}, a), Offset(f, {0, l}, a));
    segment(Offset(f, {l * s, 0}, a), Offset(f, {l * s, l}, a));
    const QSD_POINT radii{r, r};
    const QSD_POINT c1 = Offset(f, {r * s, 0}, a), c2 = Offset(f, {r * s, l}, a);
    if (map.ArcNear(c1, r)) QSDarc(&c1, &radii, a, a + 180.0);
    if (map.ArcNear(c2, r)) QSDarc(&c2, &radii, a + 180.0, a);
    return;
  }

  const QSD_POINT p = map.Place(leg.position1Lat, leg.position1Lon);
  const double r = leg.turnRadius * map.unitsPerNm;
  const char letter = TurnLetter(leg.turnDirection);
  QSD_POINT c{};
  double angles[2] = {};
  if (leg.legKind == kMapLegHoldFirst) {
    QSD_POINT at = f;
    if (QSDcourseTurnArc(&at, leg.legCourse, leg.exitCourse, r, letter, &c, angles, map.rotation) &&
        map.ArcNear(c, r))
      DrawArc(c, r, angles, arcs);
    segment(at, p);
  }
  QSD_POINT from = p;
  if (leg.legKind == kMapLegHoldFirst || leg.legKind == kMapLegHoldTurnIn) {
    if (QSDcourseTurnArc(&from, leg.exitCourse, leg.legCourse, r, letter, &c, angles, map.rotation) &&
        map.ArcNear(c, r))
      DrawArc(c, r, angles, arcs);
  }
  segment(from, f);
}

void MapDrawCourseReversal(const MapProjection& map, const NDMapLeg& leg, int pen, const QSD_LINESTYLE* style,
                           const MapArcStyle& arcs, bool arcByFirstWord) {
  // A marker in either course would turn the figure towards a course of -999 or -888.
  if (!ValidPoint(leg.fixLat, leg.fixLon) || !Usable(leg.legCourse) || !Usable(leg.exitCourse)) return;
  const QSD_POINT f = map.Place(leg.fixLat, leg.fixLon);
  // The figure turns with the map, which is drawn to the true map-up direction.
  const double a = map.rotation - leg.legCourse;
  auto line = [&](QSD_POINT from, QSD_POINT to) {
    QSD_RECT s{from.x, from.y, to.x, to.y};
    if (QSDclipLine(&s)) QSDstyledLine(&s, style);
  };
  auto turn = [&](QSD_POINT at) {
    QSD_POINT c{};
    double angles[2] = {};
    const QSD_POINT radii{kMapReversalRadius, kMapReversalRadius};
    if (QSDcourseTurnArc(&at, leg.legCourse, leg.exitCourse, kMapReversalRadius, 'L', &c, angles,
                         map.rotation)) {
      if (arcByFirstWord && leg.first == 1)
        QSDarc(&c, &radii, angles[0], angles[1]);
      else
        QSDdashedArc(&c, &radii, angles[0], angles[1], arcs.dash);
    }
    return at;
  };
  const double arm = kMapReversalArm, side = kMapReversalSide;
  QSDpenColor(pen);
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
