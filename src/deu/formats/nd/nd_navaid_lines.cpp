// Lines through geographic points on the navigation display's map: course
// lines through the tuned stations, the fix page's fixes with their rings and
// radials, and the sensors' positions with a bearing line from each tuned
// station towards the aircraft. Their labels stand upright for every angle.
#include <algorithm>
#include <cmath>

#include "deu/deu_map_lists.h"
#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_format.h"
#include "deu/formats/nd/nd_map_constants.h"
#include "gfx/qsd.h"
#include "lib/physical_constants.h"

namespace {

// Style records: one drawn step (solid); 9 drawn, 9 blank.
constexpr QSD_LINESTYLE kSolid[] = {1, 1};
constexpr QSD_LINESTYLE kDashes[] = {18, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
static_assert(sizeof kDashes == 1 + kNdLineDashOn + kNdLineDashOff);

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

double CDEUFMT_ND::Reciprocal(double angle) {
  // Bounded for any value: an infinite or huge bearing must not hold the frame.
  if (!std::isfinite(angle)) return angle;
  double r = angle + 180.0;
  if (r > 360.0) {
    r = std::fmod(r, 360.0);
    if (r == 0.0) r = 360.0;
  }
  return r;
}

bool CDEUFMT_ND::LineVisible(QSD_POINT p, double a) const {
  const double W = designExtent.x, H = designExtent.y;
  a = HalfTurn(a);
  if (a == 0.0 || a == 180.0) return p.x > 0.0 && p.x < W;
  if (a == 90.0 || a == -90.0) return p.y > 0.0 && p.y < H;
  if (p.x > 0.0 && p.x < W && p.y > 0.0 && p.y < H) return true;
  const double m = std::tan((90.0 - a) * kDegToRad);
  const double b = p.y - m * p.x;  // where the line meets x = 0
  const double c = m * W + b;      // and x = W
  // The line misses the area only when it passes wholly above or wholly below it.
  return std::max(b, c) > 0.0 && std::min(b, c) < H;
}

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

void CDEUFMT_ND::DrawNavaidRadials() {
  if (!inputs.optionFlag38 || !inputs.mapLists || !MapReferenceValid()) return;
  const double g = symbols.radialGap, L = symbols.radialLabelDistance;
  const double reach = kNdCourseLineReach * compassRadius;
  for (const DeuTunedNavaid& t : inputs.mapLists->tunedNavaids) {
    if (!t.lat.IsNO() || !t.lon.IsNO() || !t.course.IsNO()) continue;
    const double a = HalfTurn(WholeDegree(HalfTurn(mapUpTrack - t.course.value)));
    const QSD_POINT n = MapPoint(t.lat.value, t.lon.value);
    if (!LineVisible(n, a)) continue;
    QSDpenColor(kNdPenGreen);
    if (Inside(n, designExtent)) {
      DrawSegment(Placed(n, {0, -g}, a), Placed(n, {0, -reach}, a), kDashes);
      DrawSegment(Placed(n, {0, g}, a), Placed(n, {0, reach}, a), kDashes);
    } else {
      DrawFullLine(n, a, designExtent);
    }
    const double course = t.course.value, back = Reciprocal(course);
    if (a > 0.0 && a <= 180.0) {
      const QSD_POINT c = Placed(n, {L, 3}, a + 90), r = Placed(n, {L, -3}, a - 90);
      PrintLabel(c.x, c.y, kNdCourseLabelFont, a - 90, kNdPenGreen, 5, kNdCourseLabelFormat, course);
      PrintLabel(r.x, r.y, kNdCourseLabelFont, a - 90, kNdPenGreen, 4, kNdCourseLabelFormat, back);
    } else {
      const QSD_POINT c = Placed(n, {L, -3}, a + 90), r = Placed(n, {L, 3}, a - 90);
      PrintLabel(c.x, c.y, kNdCourseLabelFont, a + 90, kNdPenGreen, 4, kNdCourseLabelFormat, course);
      PrintLabel(r.x, r.y, kNdCourseLabelFont, a + 90, kNdPenGreen, 5, kNdCourseLabelFormat, back);
    }
  }
}

void CDEUFMT_ND::DrawFixData() {
  if (!MapReferenceValid()) return;
  const double g = symbols.radialGap, L = symbols.radialLabelDistance;
  for (const NDFixRecord& f : inputs.fixRecords) {
    if (!f.lat.IsNO() || !f.lon.IsNO()) continue;
    const QSD_POINT p = MapPoint(f.lat.value, f.lon.value);
    QSDpenColor(kNdPenGreen);
    const QSD_POINT ring{L, g};
    QSDcircle(&p, &ring);
    for (int k = 0; k < 4; ++k) {
      const double d = f.distances[k];
      if (d != -1.0 && d != -2.0) {
        const QSD_POINT radii{d * unitsPerNm, d * unitsPerNm};
        QSDdashedCircle(&p, &radii, kNdFixRingDash);
      }
      const double radial = f.radials[k];
      if (radial == -999.0 || radial == -888.0) continue;
      const double a = HalfTurn(mapUpTrack - radial);
      const QSD_POINT at = Placed(p, a > 0.0 && a <= 180.0 ? QSD_POINT{L + 40, -3} : QSD_POINT{L, 3}, a + 90);
      PrintLabel(at.x, at.y, symbols.fixLabelFont, Upright(a + 90), kNdPenGreen, 0, kNdRadialLabelFormat,
                 radial);
      if (!LineVisible(p, a)) continue;
      if (Inside(p, designExtent))
        DrawSegment(Placed(p, {0, -g}, a), Placed(p, {0, -compassRadius}, a), kDashes);
      else
        DrawFullLine(p, a, designExtent);
    }
  }
}

void CDEUFMT_ND::DrawPositionData() {
  if (!inputs.showPosition || !MapReferenceValid()) return;
  // The sensors' positions stand on the map as every other point does.
  const NDPosition* sensors[] = {&inputs.inertialPosition, &inputs.gpsPosition};
  const NdShape* shapes[] = {&symbols.positionStarShape, &symbols.positionRingShape};
  for (int i = 0; i < 2; ++i) {
    const NDPosition& s = *sensors[i];
    if (s.latStatus != SSM_NO || s.lonStatus != SSM_NO) continue;
    const QSD_POINT p = MapPoint(s.lat, s.lon);
    QSDdrawShape(shapes[i]->Data(), p.x, p.y, 0.0, 1.0);
  }
  if (!inputs.mapLists) return;
  for (const DeuTunedNavaid& t : inputs.mapLists->tunedNavaids) {
    // The record's radial word holds the receiver's distance to the station.
    const CDWDOUBLE& distance = t.radial;
    if (!distance.IsNO() || !t.bearing.IsNO() || !t.lat.IsNO() || !t.lon.IsNO()) continue;
    QSDpenColor(kNdPenGreen);
    const double a = HalfTurn(mapUpTrack - t.bearing.value);
    const QSD_POINT n = MapPoint(t.lat.value, t.lon.value);
    const double D = distance.value * unitsPerNm;
    DrawSegment(n, Placed(n, {0, D}, a), kSolid);
    const QSD_POINT at =
        Placed(n, a > 0.0 && a <= 180.0 ? QSD_POINT{-D + 50, 13} : QSD_POINT{-D, -13}, a + 90);
    PrintLabel(at.x, at.y, symbols.positionLabelFont, Upright(a + 90), kNdPenGreen, 0, kNdBearingLabelFormat,
               Reciprocal(t.bearing.value));
  }
}
