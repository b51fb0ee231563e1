#include "ios/point_in_polygon.h"

bool IosPointInPolygon(IosPoint2 point, const IosPoint2* polygon, IosPoint2 origin, size_t n, double sx,
                       double sy) {
  if (!polygon || n < 3) return false;
  const double px = point.x - sx * origin.x;
  const double py = point.y - sy * origin.y;
  const auto side = [&](size_t a, size_t b) {
    const double ax = sx * polygon[a].x, ay = sy * polygon[a].y;
    const double bx = sx * polygon[b].x, by = sy * polygon[b].y;
    return static_cast<float>((by - py) * ax + (py - ay) * bx + (ay - by) * px);
  };
  // The sign comes from the first edge the point is not on: taken from the
  // first edge alone, every point on that edge's line would count as inside.
  float sign = 0;
  for (size_t i = 0; i < n; ++i) {
    const float s = side(i, (i + 1) % n);
    if (s == 0) continue;
    if (sign == 0)
      sign = s;
    else if ((s > 0) != (sign > 0))
      return false;
  }
  return sign != 0;
}
