// A place is the projection's sum of its point, however many times and in
// whatever order points and projections come.
#include <gtest/gtest.h>

#include "deu/map/map_projection.h"
#include "gfx/qsd.h"

namespace {

QSD_POINT Fresh(const MapProjection& map, double lat, double lon, double turn) {
  QSD_POINT p{map.centre.x, map.centre.y};
  QSDmapPoint(map.refLat, map.refLon, lat, lon, &p.x, &p.y, map.radius, map.centre.x, map.centre.y,
              map.rangeNm, turn);
  return p;
}

TEST(MapProjection, APlaceFollowsEveryChangeOfTheProjectionAndTheTurn) {
  MapProjection map;
  map.refLat = 47.46, map.refLon = 8.55, map.referenceValid = true;
  map.centre = {180, 280}, map.radius = 240, map.rangeNm = 40, map.rotation = 268.4;
  const double points[][2] = {{47.60, 8.30}, {47.20, 8.90}, {47.46, 8.55}, {48.10, 7.90}};
  // Each change below alone moves the places; placing twice gives the same.
  const auto changes = {
      +[](MapProjection& m) { m.rangeNm = 80; },   +[](MapProjection& m) { m.refLat = 47.0; },
      +[](MapProjection& m) { m.refLon = 9.1; },   +[](MapProjection& m) { m.centre.x = 200; },
      +[](MapProjection& m) { m.centre.y = 300; }, +[](MapProjection& m) { m.radius = 120; },
      +[](MapProjection& m) { m.rotation = 10.0; }};
  for (const auto& change : changes) {
    for (int twice = 0; twice < 2; ++twice)
      for (const auto& pt : points) {
        const QSD_POINT p = map.Place(pt[0], pt[1]), expected = Fresh(map, pt[0], pt[1], map.rotation);
        EXPECT_EQ(p.x, expected.x);
        EXPECT_EQ(p.y, expected.y);
      }
    change(map);
  }
  // The same point at another turn, and back.
  for (double turn : {0.0, 90.0, 0.0, -0.0, 359.0}) {
    const QSD_POINT p = map.Place(47.60, 8.30, turn), expected = Fresh(map, 47.60, 8.30, turn);
    EXPECT_EQ(p.x, expected.x);
    EXPECT_EQ(p.y, expected.y);
  }
}

}  // namespace
