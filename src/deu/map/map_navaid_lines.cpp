// Lines through geographic points on the map: course lines through the tuned
// stations, the fix page's fixes with their rings and radials, and a bearing
// line from each tuned station towards the aircraft. Their labels stand
// upright for every angle.
#include "deu/map/map_navaid_lines.h"

#include <algorithm>
#include <cmath>

#include "deu/common/deu_map_lists.h"
#include "deu/map/map_constants.h"
#include "gfx/qsd.h"
#include "lib/physical_constants.h"

namespace {

// Style records: one drawn step (solid); 9 drawn, 9 blank.
constexpr QSD_LINESTYLE kSolid[] = {1, 1};
constexpr QSD_LINESTYLE kDashes[] = {18, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
static_assert(sizeof kDashes == 1 + kMapLineDashOn + kMapLineDashOff);

// An angle as one turn about up the screen, in (-180, 180]: the label side
// and the upright text follow the line's direction, not how many turns the
// difference of two bearings made.
double HalfTurn(double a) {
  a = std::fmod(a, 360.0);
  if (a > 180.0) a -= 360.0;
  if (a <= -180.0) a += 360.0;
  return a;
}

// A whole degree: fractions of one half and up go up; below that (and every
// negative fraction) go towards zero.
double WholeDegree(double a) {
  const double f = std::fmod(a, 1.0);
  return f < 0.5 ? a - f : a - f + 1.0;
}

// A text angle brought into -90..90 by half turns.
double Upright(double angle) {
  for (int i = 0; i < 2; ++i) {
    if (angle > 90.0) angle -= 180.0;
    if (angle < -90.0) angle += 180.0;
  }
  return angle;
}

// A point of a figure drawn about p and turned by a.
QSD_POINT Placed(QSD_POINT p, QSD_POINT offset, double a) {
  QSDrotatePoint(&offset, a);
  return {p.x + offset.x, p.y + offset.y};
}

void DrawSegment(QSD_POINT from, QSD_POINT to, const QSD_LINESTYLE* style) {
  QSD_RECT r{from.x, from.y, to.x, to.y};
  if (QSDclipLine(&r)) QSDstyledLine(&r, style);
}

}  // namespace

namespace {

// The whole line through p at angle a, across the design area, dashed.
void DrawFullLine(QSD_POINT p, double a, QSD_POINT extent) {
  const double W = extent.x, H = extent.y;
  a = HalfTurn(a);
  if (a == 0.0 || a == 180.0) return DrawSegment({p.x, 0.0}, {p.x, H}, kDashes);
  if (a == 90.0 || a == -90.0) return DrawSegment({0.0, p.y}, {W, p.y}, kDashes);
  const double m = std::tan((90.0 - a) * kDegToRad);
  const double b = p.y - m * p.x;
  DrawSegment({0.0, b}, {W, m * W + b}, kDashes);
}

bool Inside(QSD_POINT p, QSD_POINT extent) {
  return p.x > 0.0 && p.x < extent.x && p.y > 0.0 && p.y < extent.y;
}

}  // namespace

void MapDrawCourseLines(const MapProjection& map, const MapSymbols& symbols, const DeuMapInputs* lists,
                        MapLabels& labels) {
  if (!lists || !map.Valid()) return;
  const double g = symbols.radialGap, L = symbols.radialLabelDistance;
  const double reach = kMapCourseLineReach * map.radius;
  for (const DeuTunedNavaid& t : lists->tunedNavaids) {
    if (!t.lat.IsNO() || !t.lon.IsNO() || !t.course.IsNO()) continue;
    const double a = HalfTurn(WholeDegree(HalfTurn(map.bearingRotation - t.course.value)));
    const QSD_POINT n = map.Place(t.lat.value, t.lon.value);
    if (!map.LineVisible(n, a)) continue;
    QSDpenColor(kMapPenGreen);
    if (Inside(n, map.extent)) {
      DrawSegment(Placed(n, {0, -g}, a), Placed(n, {0, -reach}, a), kDashes);
      DrawSegment(Placed(n, {0, g}, a), Placed(n, {0, reach}, a), kDashes);
    } else {
      DrawFullLine(n, a, map.extent);
    }
    const double course = t.course.value, back = MapReciprocal(course);
    if (a > 0.0 && a <= 180.0) {
      const QSD_POINT c = Placed(n, {L, 3}, a + 90), r = Placed(n, {L, -3}, a - 90);
      labels.PrintLabel(c.x, c.y, kMapCourseLabelFont, a - 90, kMapPenGreen, 5, kMapCourseLabelFormat,
                        course);
      labels.PrintLabel(r.x, r.y, kMapCourseLabelFont, a - 90, kMapPenGreen, 4, kMapCourseLabelFormat, back);
    } else {
      const QSD_POINT c = Placed(n, {L, -3}, a + 90), r = Placed(n, {L, 3}, a - 90);
      labels.PrintLabel(c.x, c.y, kMapCourseLabelFont, a + 90, kMapPenGreen, 4, kMapCourseLabelFormat,
                        course);
      labels.PrintLabel(r.x, r.y, kMapCourseLabelFont, a + 90, kMapPenGreen, 5, kMapCourseLabelFormat, back);
    }
  }
}

void MapDrawFixRadials(const MapProjection& map, const MapSymbols& symbols, const NDFixRecord* records,
                       int count, MapLabels& labels, int rings) {
  if (!map.Valid()) return;
  rings = std::clamp(rings, 0, 4);
  const double g = symbols.radialGap, L = symbols.radialLabelDistance;
  for (int i = 0; i < count; ++i) {
    const NDFixRecord& f = records[i];
    if (!f.lat.IsNO() || !f.lon.IsNO()) continue;
    const QSD_POINT p = map.Place(f.lat.value, f.lon.value);
    QSDpenColor(kMapPenGreen);
    const QSD_POINT ring{L, g};
    QSDcircle(&p, &ring);
    for (int k = 0; k < rings; ++k) {
      const double d = f.distances[k];
      if (d != -1.0 && d != -2.0) {
        const QSD_POINT radii{d * map.unitsPerNm, d * map.unitsPerNm};
        QSDdashedCircle(&p, &radii, kMapFixRingDash);
      }
      const double radial = f.radials[k];
      if (radial == -999.0 || radial == -888.0) continue;
      const double a = HalfTurn(map.bearingRotation - radial);
      const QSD_POINT at = Placed(p, a > 0.0 && a <= 180.0 ? QSD_POINT{L + 40, -3} : QSD_POINT{L, 3}, a + 90);
      labels.PrintLabel(at.x, at.y, symbols.fixLabelFont, Upright(a + 90), kMapPenGreen, 0,
                        kMapRadialLabelFormat, radial);
      if (!map.LineVisible(p, a)) continue;
      if (Inside(p, map.extent))
        DrawSegment(Placed(p, {0, -g}, a), Placed(p, {0, -map.radius}, a), kDashes);
      else
        DrawFullLine(p, a, map.extent);
    }
  }
}

void MapDrawBearingLines(const MapProjection& map, const MapSymbols& symbols, const DeuMapInputs* lists,
                         MapLabels& labels) {
  if (!lists || !map.Valid()) return;
  for (const DeuTunedNavaid& t : lists->tunedNavaids) {
    // The record's radial word holds the receiver's distance to the station.
    const CDWDOUBLE& distance = t.radial;
    if (!distance.IsNO() || !t.bearing.IsNO() || !t.lat.IsNO() || !t.lon.IsNO()) continue;
    QSDpenColor(symbols.bearingLinePen);
    const double a = HalfTurn(map.bearingRotation - t.bearing.value);
    const QSD_POINT n = map.Place(t.lat.value, t.lon.value);
    const double D = distance.value * map.unitsPerNm;
    DrawSegment(n, Placed(n, {0, D}, a), kSolid);
    const QSD_POINT at =
        Placed(n, a > 0.0 && a <= 180.0 ? QSD_POINT{-D + 50, 13} : QSD_POINT{-D, -13}, a + 90);
    labels.PrintLabel(at.x, at.y, symbols.positionLabelFont, Upright(a + 90), symbols.bearingLinePen, 0,
                      kMapBearingLabelFormat, MapReciprocal(t.bearing.value));
  }
}
