// Where a latitude and longitude stand on a map, and what of a segment, an
// arc, a symbol or a line through a point shows there.
#include "deu/map/map_projection.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// The layers place the same fixes several times a frame (a leg's ends, its
// symbol, its label): the places made since the projection last changed are
// kept, keyed by the bits of all that decides them, so a kept place is the
// one the sums would give again.
class PlaceMemo {
 public:
  bool Find(const MapProjection& map, double lat, double lon, double turn, QSD_POINT* p) {
    const double projection[] = {map.refLat, map.refLon, map.centre.x, map.centre.y, map.radius, map.rangeNm};
    if (std::memcmp(projection, m_projection, sizeof projection) != 0) {
      std::memcpy(m_projection, projection, sizeof projection);
      if (++m_generation == 0) {
        for (Entry& e : m_entries) e.generation = 0;
        m_generation = 1;
      }
    }
    const double key[] = {lat, lon, turn};
    m_slot = &m_entries[Hash(key) & (kSize - 1)];
    if (m_slot->generation != m_generation || std::memcmp(m_slot->key, key, sizeof key) != 0) {
      std::memcpy(m_slot->key, key, sizeof key);
      return false;
    }
    *p = m_slot->place;
    return true;
  }
  // Keeps the place just made for the key the last Find missed.
  void Keep(QSD_POINT p) {
    m_slot->place = p;
    m_slot->generation = m_generation;
  }

 private:
  static constexpr size_t kSize = 2048;
  struct Entry {
    double key[3];
    QSD_POINT place;
    uint32_t generation = 0;
  };
  static size_t Hash(const double (&key)[3]) {
    uint64_t h = 0;
    for (double k : key) {
      uint64_t bits;
      std::memcpy(&bits, &k, sizeof bits);
      h = (h ^ bits) * 0x9E3779B97F4A7C15ull;
    }
    return static_cast<size_t>(h >> 40);
  }

  double m_projection[6] = {};
  uint32_t m_generation = 1;
  Entry m_entries[kSize];
  Entry* m_slot = nullptr;
};

thread_local PlaceMemo t_placeMemo;

}  // namespace

bool MapProjection::Valid() const { return rangeNm > 0 && radius > 0.0 && referenceValid; }

QSD_POINT MapProjection::Place(double lat, double lon, double turn) const {
  QSD_POINT p{centre.x, centre.y};
  // A range that is not positive never comes from the panel; nothing moves off the centre then.
  if (rangeNm <= 0) return p;
  if (t_placeMemo.Find(*this, lat, lon, turn, &p)) return p;
  QSDmapPoint(refLat, refLon, lat, lon, &p.x, &p.y, radius, centre.x, centre.y, rangeNm, turn);
  t_placeMemo.Keep(p);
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
