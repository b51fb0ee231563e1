// Where a latitude and longitude stand on a map, and what of a segment, an
// arc, a symbol or a line through a point shows there.
#include "deu/map/map_projection.h"

#include <algorithm>
#include <cmath>

#include "gfx/qsd.h"
#include "lib/physical_constants.h"

namespace {

uint8_t Outcode(QSD_POINT p, const QSD_RECT& r) {
  uint8_t code = 0;
  if (p.y > r.y1)
    code |= 8;
  else if (p.y < r.y0)
    code |= 4;
  if (p.x > r.x1)
    code |= 2;
  else if (p.x < r.x0)
    code |= 1;
  return code;
}

// An angle as one turn about up the screen, in (-180, 180].
double HalfTurn(double a) {
  a = std::fmod(a, 360.0);
  if (a > 180.0) a -= 360.0;
  if (a <= -180.0) a += 360.0;
  return a;
}

}  // namespace

bool MapProjection::Valid() const { return rangeNm > 0 && radius > 0.0 && referenceValid; }

QSD_POINT MapProjection::Place(double lat, double lon, double turn) const {
  QSD_POINT p{centre.x, centre.y};
  // A range that is not positive never comes from the panel; nothing moves off the centre then.
  if (rangeNm <= 0) return p;
  QSDmapPoint(refLat, refLon, lat, lon, &p.x, &p.y, radius, centre.x, centre.y, rangeNm, turn);
  return p;
}

bool MapProjection::Clip(QSD_RECT* s) const {
  if (!std::isfinite(s->x0) || !std::isfinite(s->y0) || !std::isfinite(s->x1) || !std::isfinite(s->y1))
    return false;
  const QSD_RECT& r = visible;
  uint8_t code0 = Outcode({s->x0, s->y0}, r);
  uint8_t code1 = Outcode({s->x1, s->y1}, r);
  // Each pass puts one end on an edge it lay beyond, so four passes an end suffice.
  for (int pass = 0; pass < 8; ++pass) {
    if ((code0 | code1) == 0) return true;
    if (code0 & code1) return false;
    const bool first = code0 != 0;
    const uint8_t code = first ? code0 : code1;
    const double dx = s->x1 - s->x0, dy = s->y1 - s->y0;
    double x, y;
    if (code & 8) {
      x = s->x0 + dx * (r.y1 - s->y0) / dy;
      y = r.y1;
    } else if (code & 4) {
      x = s->x0 + dx * (r.y0 - s->y0) / dy;
      y = r.y0;
    } else if (code & 2) {
      y = s->y0 + dy * (r.x1 - s->x0) / dx;
      x = r.x1;
    } else {
      y = s->y0 + dy * (r.x0 - s->x0) / dx;
      x = r.x0;
    }
    if (first) {
      s->x0 = x, s->y0 = y;
      code0 = Outcode({x, y}, r);
    } else {
      s->x1 = x, s->y1 = y;
      code1 = Outcode({x, y}, r);
    }
  }
  return (code0 | code1) == 0;
}

bool MapProjection::ArcNear(QSD_POINT c, double r) const {
  return std::hypot(c.x - centre.x, c.y - centre.y) - r < radius;
}

bool MapProjection::Inside(QSD_POINT p) const {
  if (radius <= 0.0) return false;
  return std::hypot(p.x - centre.x, p.y - centre.y) < radius + symbolMargin;
}

bool MapProjection::LineVisible(QSD_POINT p, double a) const {
  const double W = extent.x, H = extent.y;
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

void MapRegion::Start() const {
  QSDrgnStart();
  switch (kind) {
    case kRect:
      QSDrectRgn(&rect);
      break;
    case kEllipse:
      QSDellipseRgn(&centre, &radii);
      break;
    case kSectorAndRect:
      QSDsectorRgn(&centre, &radii, sectorStart, sectorEnd);
      QSDrectRgn(&rect);
      break;
  }
}

void MapRegion::Stop() { QSDrgnStop(); }

double MapReciprocal(double angle) {
  // Bounded for any value: an infinite or huge bearing must not hold the frame.
  if (!std::isfinite(angle)) return angle;
  double r = angle + 180.0;
  if (r > 360.0) {
    r = std::fmod(r, 360.0);
    if (r == 0.0) r = 360.0;
  }
  return r;
}
