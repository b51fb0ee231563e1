/*
 * Interpolates piecewise-linear tables and stacks of them. A one-dimensional table keeps its
 * points in member arrays or in heap copies it owns, and the X, Y and S accessors hide which.
 * Setup works out the slopes once, and both lookup directions reuse them. A stack blends the
 * results of two neighbouring sub-tables by a selector it reads through a pointer. Lookups
 * remember the segment they found, so even a lookup changes the object.
 */
#include "lib/control_tables.h"

#include <algorithm>
#include <cstring>

// The pointers must be null before Init runs, because Init first releases whatever they point to.
CTABLE1D::CTABLE1D(int count_, float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                   float x4, float y4, float x5, float y5, float x6, float y6, float x7, float y7, float x8,
                   float y8, float x9, float y9, float x10, float y10, float x11, float y11, float x12,
                   float y12, float x13, float y13, float x14, float y14)
    : extPairs(nullptr), extSlopes(nullptr) {
  Init(count_, x0, y0, x1, y1, x2, y2, x3, y3, x4, y4, x5, y5, x6, y6, x7, y7, x8, y8, x9, y9, x10, y10, x11,
       y11, x12, y12, x13, y13, x14, y14);
}

CTABLE1D::~CTABLE1D() { Release(); }

CTABLE1D::CTABLE1D(const CTABLE1D& other) : extPairs(nullptr), extSlopes(nullptr) { *this = other; }

// Makes a deep copy, so each table frees its own arrays. Without the self-assignment test, Release
// would free the source before it is copied.
CTABLE1D& CTABLE1D::operator=(const CTABLE1D& other) {
  if (this == &other) return *this;
  Release();
  std::memcpy(static_cast<void*>(&x), static_cast<const void*>(&other.x), sizeof x);
  std::memcpy(static_cast<void*>(&y), static_cast<const void*>(&other.y), sizeof y);
  std::memcpy(static_cast<void*>(&slope), static_cast<const void*>(&other.slope), sizeof slope);
  segment = other.segment;
  inverseSegment = other.inverseSegment;
  count = other.count;
  falling = other.falling;
  if (other.extPairs) {
    const int n = other.count;
    extPairs = new float[2 * n];
    std::copy(other.extPairs, other.extPairs + 2 * n, extPairs);
    // A one-point table has no segment. Its single slope slot stays unset, and both lookups return
    // before reading it.
    extSlopes = new float[n > 1 ? n - 1 : 1];
    std::copy(other.extSlopes, other.extSlopes + (n > 1 ? n - 1 : 0), extSlopes);
  }
  return *this;
}

// Nulling the pointers also switches X, Y and S back to the member arrays and makes a second call
// harmless.
void CTABLE1D::Release() {
  delete[] extPairs;
  delete[] extSlopes;
  extPairs = nullptr;
  extSlopes = nullptr;
}

void CTABLE1D::Init(int count_, float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                    float y3, float x4, float y4, float x5, float y5, float x6, float y6, float x7, float y7,
                    float x8, float y8, float x9, float y9, float x10, float y10, float x11, float y11,
                    float x12, float y12, float x13, float y13, float x14, float y14) {
  const float pairs[2 * kTableMaxPoints] = {x0,  y0,  x1,  y1,  x2,  y2,  x3,  y3,  x4,  y4,
                                            x5,  y5,  x6,  y6,  x7,  y7,  x8,  y8,  x9,  y9,
                                            x10, y10, x11, y11, x12, y12, x13, y13, x14, y14};
  // External pairs from an earlier InitExternal would otherwise still hide the new points.
  Release();
  InitPoints(std::clamp(count_, 0, kTableMaxPoints), pairs);
}

// Reads all 15 pairs whatever the count, so the array must hold 30 floats.
void CTABLE1D::InitPoints(int count_, const float* pairs) {
  count = count_;
  falling = 0;
  segment = 0;
  inverseSegment = 0;
  for (int i = 0; i < kTableMaxPoints; ++i) {
    x[i] = pairs[2 * i];
    y[i] = pairs[2 * i + 1];
  }
  for (int i = 0; i + 1 < kTableMaxPoints; ++i) {
    // Equal x values, as between two padding points, get slope 0 instead of a division by zero.
    // Points (-10, 0) and (-5, 5) followed by padding (0, 0) give slope[1] = -1, which falling
    // ignores and the lookups do not use.
    const float dx = x[i + 1] - x[i];
    slope[i] = dx == 0.0f ? 0.0f : (y[i + 1] - y[i]) / dx;
    // The points past the count are zero padding, not a falling segment.
    if (slope[i] < 0.0f && i + 1 < count) falling = 1;
  }
}

// The count is not limited to 15 here, and a null array or a count below 1 leaves an empty table.
// The pairs must not be this table's own extPairs, which are freed before the copy.
void CTABLE1D::InitExternal(int count_, const float* pairs) {
  Release();
  std::memset(x, 0, sizeof x);
  std::memset(y, 0, sizeof y);
  std::memset(slope, 0, sizeof slope);
  count = pairs && count_ > 0 ? count_ : 0;
  segment = 0;
  inverseSegment = 0;
  falling = 0;
  if (count == 0) return;
  extPairs = new float[2 * count];
  std::copy(pairs, pairs + 2 * count, extPairs);
  extSlopes = new float[count > 1 ? count - 1 : 1];
  extSlopes[0] = 0.0f;
  for (int i = 0; i + 1 < count; ++i) {
    const float dx = extPairs[2 * i + 2] - extPairs[2 * i];
    extSlopes[i] = dx == 0.0f ? 0.0f : (extPairs[2 * i + 3] - extPairs[2 * i + 1]) / dx;
    if (extSlopes[i] < 0.0f) falling = 1;
  }
}

float CTABLE1D::Lookup(float xi) {
  const int n = count;
  // A table never initialised (or of one point) has no segment to extend.
  if (n < 2) return n == 1 ? Y(0) : 0.0f;
  // The end segments extend: for points (0, 0) and (10, 5), x = -2 gives -1 and x = 12 gives 6.
  // Neither case moves the cached segment.
  if (xi <= X(0)) return Y(0) + (xi - X(0)) * S(0);
  if (xi >= X(n - 1)) return Y(n - 1) + (xi - X(n - 1)) * S(n - 2);
  int s = segment;
  // Segments include their left end only, so an x on an inner breakpoint belongs to the segment to
  // its right.
  if (s >= 0 && s < n - 1 && X(s) <= xi && xi < X(s + 1)) return Y(s) + (xi - X(s)) * S(s);
  for (int i = 0; i < n - 1; ++i) {
    if (X(i) <= xi && xi < X(i + 1)) {
      segment = i;
      return Y(i) + (xi - X(i)) * S(i);
    }
  }
  // x values not increasing: no segment holds x; the last one extends.
  return Y(n - 1) + (xi - X(n - 1)) * S(n - 2);
}

float CTABLE1D::InverseLookup(float yi) {
  const int n = count;
  if (n < 2) return n == 1 ? X(0) : 0.0f;
  const bool down = falling != 0;
  // Turns the order round for a falling table, so one pair of end tests serves both directions.
  // With points (0, 10) and (10, 0), y = 12 lies before the start and gives x = -2.
  auto before = [down](float a, float b) { return down ? a > b : a < b; };
  if (before(yi, Y(0))) return S(0) == 0.0f ? X(0) : X(0) + (yi - Y(0)) / S(0);
  if (before(Y(n - 1), yi)) return S(n - 2) == 0.0f ? X(n - 1) : X(n - 1) + (yi - Y(n - 1)) / S(n - 2);
  // Both ends count, so a y on an inner breakpoint fits two segments and the cached one is tried
  // first.
  auto holds = [&](int i) {
    const float lo = std::min(Y(i), Y(i + 1));
    const float hi = std::max(Y(i), Y(i + 1));
    return lo <= yi && yi <= hi;
  };
  auto solve = [&](int i) {
    inverseSegment = i;
    // A flat segment has no single x for its y, so its midpoint is returned: 6 for a segment from
    // 4 to 8.
    return S(i) == 0.0f ? 0.5f * (X(i) + X(i + 1)) : X(i) + (yi - Y(i)) / S(i);
  };
  const int s = inverseSegment;
  if (s >= 0 && s < n - 1 && holds(s)) return solve(s);
  for (int i = 0; i < n - 1; ++i)
    if (holds(i)) return solve(i);
  // A NaN yi fails every comparison above and ends here.
  return X(n - 1);
}

template <typename Sub>
void CTABLESTACK<Sub>::Init(int count_, const float* breakpoints, const float* selectorVariable,
                            const Sub* const* subTables) {
  count = breakpoints && subTables && count_ > 0 ? count_ : 0;
  z.assign(breakpoints, breakpoints + count);
  // Only the address is kept, so the selector variable must outlive the stack.
  selector = selectorVariable;
  sub.clear();
  // A null entry becomes an empty table, which looks up as 0, and keeps the sub-tables aligned
  // with the breakpoints.
  for (int i = 0; i < count; ++i) sub.push_back(subTables[i] ? *subTables[i] : Sub());
  segment = 0;
  // A selector of 0 does not match this start value, so the first lookup works out its fraction.
  lastSelector = -123456.79f;
  fraction = 0.0f;
}

template <typename Sub>
float CTABLESTACK<Sub>::Lookup(float xi) {
  if (count == 0) return 0.0f;
  if (count == 1) return sub[0].Lookup(xi);
  const float v = selector ? *selector : 0.0f;
  // The segment and fraction depend on the selector alone, so they are reused until it changes.
  if (v != lastSelector) {
    lastSelector = v;
    if (!(z[segment] <= v && v < z[segment + 1])) {
      for (int i = 0; i + 1 < count; ++i)
        if (z[i] <= v && v < z[i + 1]) segment = i;
    }
    const float dz = z[segment + 1] - z[segment];
    // With breakpoints 0 and 10, a selector of 2.5 gives 0.25, and sub-table results of 100 and
    // 200 then blend to 125.
    fraction = dz == 0.0f ? 0.0f : (v - z[segment]) / dz;
  }
  const float a = sub[segment].Lookup(xi);
  const float b = sub[segment + 1].Lookup(xi);
  return a + (b - a) * fraction;
}

// The member definitions are visible only in this source, so a stack over another type needs its
// own line here to link.
template class CTABLESTACK<CTABLE1D>;
template class CTABLESTACK<CTABLE2D>;
