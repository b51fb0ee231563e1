#pragma once
// Whether a point (screen pixels) lies in a convex polygon drawn about an
// origin at scales sx, sy: the step dial's press test of its pointers.
#include <cstddef>

struct IosPoint2 {
  double x, y;
};

// Inside when no edge's side value has the sign opposite to the first edge
// whose value is not 0; a point on an edge counts as inside. A polygon whose
// every value is 0 (a point on the line of every edge) holds nothing.
bool IosPointInPolygon(IosPoint2 point, const IosPoint2* polygon, IosPoint2 origin, size_t n, double sx,
                       double sy);
