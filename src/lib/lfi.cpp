/*
 * Turns breakpoint arrays into lookup tables by working out the line y = slope * x + intercept of
 * each segment once, so that a forward lookup evaluates a line and an inverse lookup solves it.
 * LFIinit and LFIinit4D allocate a table and fill it through LFIcreate and BuildCurve; the lookups
 * then read the caller's array and the stored lines through short-lived Curve views. Between two
 * curves or tables, results are blended by the fraction of the way from the lower coordinate to
 * the upper. The 4-D x and z lookups between two w values first write two work curves, merge them
 * and invert the merged curve. These work curves sit in the global LFIscratch, so each such lookup
 * overwrites what the last one left there.
 */
#include "lib/lfi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "lib/lib_report.h"

LFIscratchCurve LFIscratch[3];

namespace {

// Upper limit on the steps of the segment search in LFIgetx2 and of the merge loop in
// LFIcreateData.
constexpr int kLFImaxRepeats = 10000;

bool g_scratchReady = false;

void Report(const char* text) { LIBreport(text, kLFIcaption); }

int Count(float stored) { return static_cast<int>(stored); }

// One curve as the lookups see it: its pairs, count and segment lines.
struct Curve {
  // A view owns nothing: its pointers lead into the caller's array and the table's vectors, or
  // into a scratch record whose contents change with the next write to that slot.
  const float* pts;
  int n;
  const float* slope;
  const float* icpt;
  float X(int i) const { return pts[2 * i]; }
  float Y(int i) const { return pts[2 * i + 1]; }
};

// The curves vector is filled for 3-D data alone, so its being empty is what marks a 2-D table.
bool IsFlat(const LFItable* t) { return t->curves.empty(); }
int CurveCount(const LFItable* t) { return IsFlat(t) ? 1 : static_cast<int>(t->curves.size()); }
float CurveZ(const LFItable* t, int i) { return IsFlat(t) ? 0.0f : t->data[t->curves[i]]; }

// Both branches yield the same shape because the count sits directly before the pairs in either
// layout; the leading 1 of a 2-D array takes the place that z has in a 3-D curve.
Curve CurveOf(const LFItable* t, int i) {
  if (IsFlat(t)) return {t->data + 2, Count(t->data[1]), t->slopes.data(), t->intercepts.data()};
  const float* z = t->data + t->curves[i];
  return {z + 2, Count(z[1]), t->slopes.data() + t->curveSlopes[i],
          t->intercepts.data() + t->curveIntercepts[i]};
}

Curve ScratchCurve(int slot) {
  const LFIscratchCurve& s = LFIscratch[slot];
  return {s.data + 2, Count(s.data[1]), s.slopes, s.intercepts};
}

// Index of the first curve whose z is at or above z, from 1; the count when none.
int UpperCurve(const LFItable* t, float z) {
  const int count = CurveCount(t);
  // Starting at 1 guarantees that curve i - 1 exists for the callers that blend the two
  // neighbours.
  int i = 1;
  while (i < count && z > CurveZ(t, i)) ++i;
  return i;
}

// Floats that an array of the 2-D or 3-D form occupies.
int ArrayLength(const LFIarray* a) {
  // Walks the counts, as the array holds no total. Two curves of 2 points each give 1 + 6 + 6 = 13
  // floats.
  const int curves = Count(a[0]);
  if (curves <= 1) return 2 + 2 * Count(a[1]);
  int at = 1;
  for (int c = 0; c < curves; ++c) at += 2 + 2 * Count(a[at + 1]);
  return at;
}

float InvertLine(float y, float slope, float intercept, float flatX) {
  // A flat segment has no single x; its start is the nearest sensible answer.
  if (slope == 0.0f) return flatX;
  return (y - intercept) / slope;
}

}  // namespace

// The first two points decide whether the curve is read as ascending or descending. A value equal
// to a breakpoint belongs to the segment that ends there: with x at 0, 10 and 20, x = 10 gives
// segment 0, x = 10.5 gives 1, and x = 25 falls through to the last segment, n - 2.
int LFIsegmentByX(const float* pts, int n, float x) {
  if (pts[0] < pts[2]) {
    if (x < pts[0]) return 0;
    for (int i = 1; i < n; ++i)
      if (x <= pts[2 * i]) return i - 1;
  } else {
    if (x > pts[0]) return 0;
    for (int i = 1; i < n; ++i)
      if (x >= pts[2 * i]) return i - 1;
  }
  return n - 2;
}

// Shifting the pointer by one float puts each y where the search expects an x; the stride of two
// stays the same.
int LFIsegmentByY(const float* pts, int n, float y) { return LFIsegmentByX(pts + 1, n, y); }

int LFIsegmentByYNth(const float* pts, int n, float y, int occurrence) {
  const float y0 = pts[1], y1 = pts[3];
  // A y at or before the curve's first value, seen in the direction of the first segment, takes
  // segment 0 whatever the occurrence.
  if (y0 < y1 ? y <= y0 : y >= y0) return 0;
  int matches = 0;
  for (int s = 0; s + 1 < n; ++s) {
    const float ys = pts[2 * s + 1], ye = pts[2 * s + 3];
    // The lower end is excluded and the upper end included, so a y on a point that the curve
    // passes straight through counts once, and a flat segment never matches. With y values 0, 10,
    // 0 and y = 5, occurrence 1 gives segment 0 and occurrence 2 gives segment 1.
    const bool match = ys < ye ? (ys < y && y <= ye) : (ye < y && y <= ys);
    if (match && ++matches == occurrence) return s;
  }
  return n - 2;
}

namespace {

// Outside the breakpoints the first or last segment's line is extended, so x is extrapolated and
// not held at the end value.
float CurveEval(const Curve& c, float x) {
  const int s = LFIsegmentByX(c.pts, c.n, x);
  return x * c.slope[s] + c.icpt[s];
}

float CurveInvert(const Curve& c, float y) {
  const int s = LFIsegmentByY(c.pts, c.n, y);
  return InvertLine(y, c.slope[s], c.icpt[s], c.X(s));
}

float CurveInvertNth(const Curve& c, float y, int occurrence) {
  const int s = LFIsegmentByYNth(c.pts, c.n, y, occurrence);
  return InvertLine(y, c.slope[s], c.icpt[s], c.X(s));
}

// Slope and intercept of the segment from (x1, y1) to (x2, y2).
void SegmentLine(float x1, float y1, float x2, float y2, float* slope, float* intercept) {
  // The intercept comes first and the slope follows from a point whose x is not 0; since x1 and x2
  // must differ, at least one qualifies. For (1, 5) and (3, 9), b = (3 * 5 - 1 * 9) / 2 = 3 and
  // the slope is (5 - 3) / 1 = 2.
  const float b = (x2 * y1 - x1 * y2) / (x2 - x1);
  *intercept = b;
  *slope = x1 != 0.0f ? (y1 - b) / x1 : (y2 - b) / x2;
}

// Builds one curve's lines and bounds; false (with the message) on equal x.
bool BuildCurve(LFItable* t, int curve, int reportedCurve, const float* pts, int n, int first) {
  float& maxX = t->maxX[curve];
  float& maxY = t->maxY[curve];
  float& minX = t->minX[curve];
  float& minY = t->minY[curve];
  maxX = minX = pts[0];
  maxY = minY = pts[1];
  for (int k = 0; k + 1 < n; ++k) {
    const float x1 = pts[2 * k], y1 = pts[2 * k + 1], x2 = pts[2 * k + 2], y2 = pts[2 * k + 3];
    if (x1 == x2) {
      char text[128];
      std::snprintf(text, sizeof text, "LFI : Cannot have two X coordinates the same (curve %d, point %d)",
                    reportedCurve, k);
      Report(text);
      return false;
    }
    SegmentLine(x1, y1, x2, y2, &t->slopes[first + k], &t->intercepts[first + k]);
    maxX = std::max(maxX, x2);
    maxY = std::max(maxY, y2);
    minX = std::min(minX, x2);
    minY = std::min(minY, y2);
  }
  // The extra entry gives the last point a line of its own, so LFIcreateData can index lines by
  // point number and carry a finished curve onward along its last segment.
  t->slopes[first + n - 1] = t->slopes[first + n - 2];
  t->intercepts[first + n - 1] = t->intercepts[first + n - 2];
  return true;
}

bool TooLong(int points) {
  char text[128];
  std::snprintf(text, sizeof text, "LFI : A curve of %d points does not fit the work curve of %d", points,
                kLFIscratchPoints);
  Report(text);
  return false;
}

bool Malformed() {
  Report("LFI : Every curve needs two points or more");
  return false;
}

}  // namespace

void LFIscratchInit() {
  for (LFIscratchCurve& s : LFIscratch) {
    // Leaves each record as a curve with no points.
    s.data[0] = 1.0f;
    s.data[1] = 0.0f;
  }
  g_scratchReady = true;
}

// Expects a newly constructed table: the 2-D branch does not touch the curves vector, which IsFlat
// relies on being empty.
bool LFIcreate(LFItable* t, const LFIarray* data) {
  t->data = data;
  const int curves = Count(data[0]);
  if (curves <= 1) {
    const int n = Count(data[1]);
    if (n < 2) return Malformed();
    t->slopes.assign(n, 0.0f);
    t->intercepts.assign(n, 0.0f);
    t->maxX.assign(1, 0.0f);
    t->maxY.assign(1, 0.0f);
    t->minX.assign(1, 0.0f);
    t->minY.assign(1, 0.0f);
    return BuildCurve(t, 0, 1, data + 2, n, 0);
  }
  // A first pass checks each count and adds up the points, so the vectors get their final size
  // before any line is stored.
  int points = 0;
  int at = 1;
  for (int c = 0; c < curves; ++c) {
    const int n = Count(data[at + 1]);
    if (n < 2) return Malformed();
    points += n;
    at += 2 + 2 * n;
  }
  t->slopes.assign(points, 0.0f);
  t->intercepts.assign(points, 0.0f);
  t->curves.assign(curves, 0);
  t->curveSlopes.assign(curves, 0);
  t->curveIntercepts.assign(curves, 0);
  t->maxX.assign(curves, 0.0f);
  t->maxY.assign(curves, 0.0f);
  t->minX.assign(curves, 0.0f);
  t->minY.assign(curves, 0.0f);
  // The second pass records where each curve starts. For curves of 3 and 4 points, z sits at index
  // 1 and then at 1 + 2 + 6 = 9, and the lines begin at 0 and 3 in vectors of 7 entries.
  at = 1;
  int first = 0;
  for (int c = 0; c < curves; ++c) {
    const int n = Count(data[at + 1]);
    t->curves[c] = at;
    t->curveSlopes[c] = first;
    t->curveIntercepts[c] = first;
    if (!BuildCurve(t, c, c, data + at + 2, n, first)) return false;
    first += n;
    at += 2 + 2 * n;
  }
  return true;
}

namespace {

// Allocates a table and builds it; null (all released) when the build fails
// or memory runs out.
template <class Table, class Build>
Table* BuildTable(const LFIarray* data, const char* nullText, Build build) {
  // The first build also resets the work records, so callers need no separate set-up call.
  if (!g_scratchReady) LFIscratchInit();
  if (!data) {
    Report(nullText);
    return nullptr;
  }
  Table* t = new (std::nothrow) Table;
  if (!t) return nullptr;
  bool built = false;
  // The vectors inside the table may throw while being sized; catching that here lets the
  // half-built table be deleted and null returned. Running out of memory is not reported, unlike
  // bad data.
  try {
    built = build(t);
  } catch (const std::bad_alloc&) {
    built = false;
  }
  if (!built) {
    delete t;
    return nullptr;
  }
  return t;
}

bool Create4D(LFItable4D* t, const LFIarray* data) {
  const int count = Count(data[0]);
  if (count < 1) return Malformed();
  t->data = data;
  t->wValues.assign(count, 0.0f);
  t->tables.resize(count);
  int at = 1;
  for (int i = 0; i < count; ++i) {
    t->wValues[i] = data[at];
    // Building the table before stepping over it means that ArrayLength only walks counts
    // LFIcreate has accepted. A 13-float table at index 2 is followed by the next w at 1 + 1 + 13
    // = 15.
    if (!LFIcreate(&t->tables[i], data + at + 1)) return false;
    at += 1 + ArrayLength(data + at + 1);
  }
  return true;
}

}  // namespace

LFItable* LFIinit(const LFIarray* data) {
  return BuildTable<LFItable>(data, "LFIinit Called with a NULL pointer",
                              [data](LFItable* t) { return LFIcreate(t, data); });
}

LFItable4D* LFIinit4D(const LFIarray* data) {
  return BuildTable<LFItable4D>(data, "LFIinit4D Called with a NULL pointer",
                                [data](LFItable4D* t) { return Create4D(t, data); });
}

// Releases the table alone; the breakpoint array stays with the caller. Null is allowed.
void LFIfree(LFItable* table) { delete table; }

void LFIfree4D(LFItable4D* table) { delete table; }

float LFIgety(const LFItable* t, float x, float z) {
  if (!t) {
    Report("LFIgety Called with a NULL pointer");
    return 0.0f;
  }
  // Below the first z and above the last, the end curve answers alone: z is held at the ends while
  // x is extrapolated.
  if (IsFlat(t) || z < CurveZ(t, 0)) return CurveEval(CurveOf(t, 0), x);
  const int i = UpperCurve(t, z);
  if (i >= CurveCount(t)) return CurveEval(CurveOf(t, i - 1), x);
  const Curve a = CurveOf(t, i - 1), b = CurveOf(t, i);
  const int s0 = LFIsegmentByX(a.pts, a.n, x);
  const int s1 = LFIsegmentByX(b.pts, b.n, x);
  const float za = CurveZ(t, i - 1);
  const float f = (z - za) / (CurveZ(t, i) - za);
  // Blending slope and intercept at a fixed x equals blending the two curves' y values. With z = 4
  // between curves at 0 and 10, f is 0.4, and y values of 100 and 200 give 140.
  const float slope = a.slope[s0] + (b.slope[s1] - a.slope[s0]) * f;
  const float intercept = a.icpt[s0] + (b.icpt[s1] - a.icpt[s0]) * f;
  return x * slope + intercept;
}

// Evaluates each curve at x and looks for the first neighbouring pair whose y values enclose y.
// With 100 at z = 0 and 200 at z = 10, y = 150 gives 5, y = 90 gives 0 and y = 250 gives 10, so z
// is held at the ends.
float LFIgetz(const LFItable* t, float x, float y) {
  if (!t) {
    Report("LFIgetz Called with a NULL pointer");
    return 0.0f;
  }
  if (IsFlat(t)) {
    Report("LFIgetz Called for a 2D LFI");
    return 0.0f;
  }
  const int count = CurveCount(t);
  float prev = CurveEval(CurveOf(t, 0), x);
  for (int i = 1; i < count; ++i) {
    const float cur = CurveEval(CurveOf(t, i), x);
    const float zPrev = CurveZ(t, i - 1);
    // Catches a y on the near side of the pair, away from the next curve. It also settles equal
    // prev and cur, so the division below never has a zero divisor: a y at or above them returns
    // here, and a lower one fails the next test too.
    if ((prev < cur && y <= prev) || (prev >= cur && y >= prev)) return zPrev;
    if ((prev <= y && y <= cur) || (cur <= y && y <= prev))
      return zPrev + (CurveZ(t, i) - zPrev) * (y - prev) / (cur - prev);
    prev = cur;
  }
  return CurveZ(t, count - 1);
}

float LFIgetx(const LFItable* table, float y, float z) { return LFIgetx2(table, y, z, 1); }

float LFIgetx2(const LFItable* t, float y, float z, int16_t occurrence) {
  if (!t) {
    Report("LFIgetx2 Called with a NULL pointer");
    return 0.0f;
  }
  if (IsFlat(t) || z <= CurveZ(t, 0)) return CurveInvertNth(CurveOf(t, 0), y, occurrence);
  const int count = CurveCount(t);
  if (z > CurveZ(t, count - 1)) return CurveInvertNth(CurveOf(t, count - 1), y, occurrence);
  const int i = UpperCurve(t, z);
  const Curve a = CurveOf(t, i - 1), b = CurveOf(t, i);
  // Each curve may cover a different y range, so y is clamped to that curve's bounds just to
  // choose a starting segment; the solution below uses the y that was asked for.
  const float ya = std::clamp(y, t->minY[i - 1], t->maxY[i - 1]);
  const float yb = std::clamp(y, t->minY[i], t->maxY[i]);
  int s0 = LFIsegmentByYNth(a.pts, a.n, ya, occurrence);
  int s1 = LFIsegmentByYNth(b.pts, b.n, yb, occurrence);
  const float za = CurveZ(t, i - 1);
  const float f = (z - za) / (CurveZ(t, i) - za);
  // Solves the blended line for x and checks that x lies within both chosen segments. If not, one
  // segment index moves by one, curve A's before curve B's, and the line is solved again. First
  // and last segments accept an x beyond their outer end, which extrapolates.
  for (int repeats = 0;; ++repeats) {
    const float slope = a.slope[s0] + (b.slope[s1] - a.slope[s0]) * f;
    const float intercept = a.icpt[s0] + (b.icpt[s1] - a.icpt[s0]) * f;
    const float x = InvertLine(y, slope, intercept, a.X(s0) + (b.X(s1) - a.X(s0)) * f);
    if (x < a.X(s0) && s0 > 0) {
      --s0;
    } else if (x > a.X(s0 + 1) && s0 < a.n - 2) {
      ++s0;
    } else if (x < b.X(s1) && s1 > 0) {
      --s1;
    } else if (x > b.X(s1 + 1) && s1 < b.n - 2) {
      ++s1;
    } else {
      return x;
    }
    // Moves on the two curves could keep undoing each other, so after the limit the latest x is
    // reported and returned as it is.
    if (repeats >= kLFImaxRepeats) {
      char text[160];
      std::snprintf(text, sizeof text, "LFIgetX2 : got stuck [%p,%f,%f,%d]", static_cast<const void*>(t),
                    static_cast<double>(y), static_cast<double>(z), static_cast<int>(occurrence));
      Report(text);
      return x;
    }
  }
}

namespace {

// Copies curve c of table t, taken at coordinate z, into a scratch slot.
bool CopyCurve(const Curve& c, float z, int slot) {
  // The limit is set by the slope and intercept arrays of a record, which hold one entry per
  // point.
  if (c.n > kLFIscratchPoints) return TooLong(c.n);
  LFIscratchCurve& s = LFIscratch[slot];
  s.data[0] = z;
  s.data[1] = static_cast<float>(c.n);
  std::copy(c.pts, c.pts + 2 * c.n, s.data + 2);
  std::copy(c.slope, c.slope + c.n, s.slopes);
  std::copy(c.icpt, c.icpt + c.n, s.intercepts);
  return true;
}

}  // namespace

// Walks both curves in ascending x and emits one point for each distinct x, blended by f. A with x
// at 0 and 10 and B with x at 0, 5 and 10 merge into 0, 5 and 10. The inputs must not lie in the
// merged record, because it is written while they are still being read.
int LFIcreateData(float za, const float* pA, int nA, const float* slA, const float* icA, float zb,
                  const float* pB, int nB, const float* slB, const float* icB, float z) {
  LFIscratchCurve& out = LFIscratch[kLFImerged];
  const float f = (z - za) / (zb - za);
  out.data[0] = z;
  int a = 0, b = 0, iA = 0, iB = 0, emitted = 0;
  bool takenA = false, takenB = false, doneA = false, doneB = false;
  for (int steps = 0; !(doneA && doneB); ++steps) {
    if (steps >= kLFImaxRepeats) {
      Report("LFIcreateData : got stuck");
      break;
    }
    // Tested before each new point, so exactly kLFIscratchPoints points still fit. Two curves of
    // 60 points without a common x would need 120 and return 0.
    if (emitted >= kLFIscratchPoints) {
      char text[128];
      std::snprintf(text, sizeof text, "LFIcreateData : merged curve exceeds %d points", kLFIscratchPoints);
      Report(text);
      out.data[1] = static_cast<float>(emitted);
      return 0;
    }
    const float xa = pA[2 * a], xb = pB[2 * b];
    bool takeA = false, takeB = false;
    // A shared x takes a point from both curves at once; emitting it twice would leave a segment
    // of zero width.
    if (xa == xb) {
      takeA = takeB = true;
    } else if (doneB || (!doneA && xa < xb)) {
      takeA = true;
    } else {
      takeB = true;
    }
    float x = takeA ? xa : xb;
    if (takeA) {
      // The first point taken leaves the line index at 0, and each later one moves it on, so the
      // stored line is the one that starts at the emitted point. A curve not yet begun contributes
      // its first line, and a finished one its last.
      if (takenA && iA < nA - 1) ++iA;
      takenA = true;
    }
    if (takeB) {
      if (takenB && iB < nB - 1) ++iB;
      takenB = true;
    }
    const float slope = slA[iA] + (slB[iB] - slA[iA]) * f;
    const float intercept = icA[iA] + (icB[iB] - icA[iA]) * f;
    float y;
    if (takeA && takeB) {
      // With a point on both curves, the y values are blended directly and not recomputed from the
      // lines, which avoids their rounding.
      y = pA[2 * a + 1] + (pB[2 * b + 1] - pA[2 * a + 1]) * f;
    } else {
      y = slope * x + intercept;
    }
    if (takeA) {
      if (a < nA - 1)
        ++a;
      else
        doneA = true;
    }
    if (takeB) {
      if (b < nB - 1)
        ++b;
      else
        doneB = true;
    }
    out.data[2 + 2 * emitted] = x;
    out.data[3 + 2 * emitted] = y;
    out.slopes[emitted] = slope;
    out.intercepts[emitted] = intercept;
    ++emitted;
  }
  out.data[1] = static_cast<float>(emitted);
  return 1;
}

bool LFIslice(const LFItable* t, int slot, float z) {
  if (!t) return false;
  const int count = CurveCount(t);
  // At or beyond the end curves no merge is needed; the copy carries the end curve's own z, not
  // the one asked for.
  if (IsFlat(t) || z <= CurveZ(t, 0)) return CopyCurve(CurveOf(t, 0), IsFlat(t) ? z : CurveZ(t, 0), slot);
  if (z >= CurveZ(t, count - 1)) return CopyCurve(CurveOf(t, count - 1), CurveZ(t, count - 1), slot);
  const int i = UpperCurve(t, z);
  const Curve a = CurveOf(t, i - 1), b = CurveOf(t, i);
  if (!LFIcreateData(CurveZ(t, i - 1), a.pts, a.n, a.slope, a.icpt, CurveZ(t, i), b.pts, b.n, b.slope, b.icpt,
                     z))
    return false;
  // The merge always lands in record 0, so it is copied out to let a second slice be made without
  // losing the first.
  return CopyCurve(ScratchCurve(kLFImerged), z, slot);
}

bool LFIcreateZY(const LFItable* t, int slot, float x) {
  if (!t || slot < 0 || slot > 2) {
    Report("LFIcreateZY Called with a NULL pointer");
    return false;
  }
  if (IsFlat(t)) {
    Report("LFIcreateZY Called for a 2D LFI");
    return false;
  }
  // A 3-D table has at least two curves, so the reads at count - 2 below stay in range.
  const int count = CurveCount(t);
  if (count > kLFIscratchPoints) return TooLong(count);
  LFIscratchCurve& s = LFIscratch[slot];
  s.data[0] = x;
  s.data[1] = static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    // The curves' z values become the abscissa, and the y of each curve at x the ordinate, so
    // inverting this curve for y yields z.
    s.data[2 + 2 * i] = CurveZ(t, i);
    s.data[3 + 2 * i] = CurveEval(CurveOf(t, i), x);
  }
  for (int k = 0; k + 1 < count; ++k)
    SegmentLine(s.data[2 + 2 * k], s.data[3 + 2 * k], s.data[4 + 2 * k], s.data[5 + 2 * k], &s.slopes[k],
                &s.intercepts[k]);
  s.slopes[count - 1] = s.slopes[count - 2];
  s.intercepts[count - 1] = s.intercepts[count - 2];
  return true;
}

namespace {

// The tables that bracket w: the lower index and the fraction toward the next,
// or one table alone. atOrBelow: w equal to the first table's w takes it alone.
struct WBracket {
  int lower;
  float fraction;
  bool alone;
};

// Outside the range of w the end table answers alone. With w values 0, 10 and 20, w = 15 gives
// lower 1 and fraction 0.5, while w = 10 gives lower 1 and fraction 0.
WBracket BracketW(const LFItable4D* t, float w, bool atOrBelow) {
  const int count = static_cast<int>(t->wValues.size());
  const float first = t->wValues[0];
  // A w that is no number has no bracket: the first table answers alone.
  if (count == 1 || std::isnan(w) || (atOrBelow ? w <= first : w < first)) return {0, 0.0f, true};
  if (w >= t->wValues[count - 1]) return {count - 1, 0.0f, true};
  int i = 1;
  while (i < count - 1 && !(w < t->wValues[i])) ++i;
  const float lo = t->wValues[i - 1];
  return {i - 1, (w - lo) / (t->wValues[i] - lo), false};
}

bool Null4D(const LFItable4D* t) {
  if (t) return false;
  Report("LFI4Dgety Called with a NULL pointer");
  return true;
}

// Merges slices A and B at w and inverts y on the result.
float InvertMergedSlices(const LFItable4D* t, int lower, float w, float y) {
  // Both slices must be complete before this point, since making one may itself use the merged
  // record.
  const Curve a = ScratchCurve(kLFIsliceA), b = ScratchCurve(kLFIsliceB);
  if (!LFIcreateData(t->wValues[lower], a.pts, a.n, a.slope, a.icpt, t->wValues[lower + 1], b.pts, b.n,
                     b.slope, b.icpt, w))
    return 0.0f;
  return CurveInvert(ScratchCurve(kLFImerged), y);
}

}  // namespace

float LFI4Dgety(const LFItable4D* t, float x, float z, float w) {
  if (Null4D(t)) return 0.0f;
  const WBracket k = BracketW(t, w, false);
  const float y0 = LFIgety(&t->tables[k.lower], x, z);
  if (k.alone) return y0;
  const float y1 = LFIgety(&t->tables[k.lower + 1], x, z);
  return y0 + (y1 - y0) * k.fraction;
}

float LFI4Dgetx(const LFItable4D* t, float y, float z, float w) {
  if (Null4D(t)) return 0.0f;
  // With w equal to the first table's value, that table is inverted directly, without slices and
  // their limit on points.
  const WBracket k = BracketW(t, w, true);
  if (k.alone) return LFIgetx(&t->tables[k.lower], y, z);
  // Inverse results cannot simply be blended as in LFI4Dgety: the y curve at w has to be built
  // first and then solved for x. A slice that cannot be made gives 0.
  if (!LFIslice(&t->tables[k.lower], kLFIsliceA, z) || !LFIslice(&t->tables[k.lower + 1], kLFIsliceB, z))
    return 0.0f;
  return InvertMergedSlices(t, k.lower, w, y);
}

float LFI4Dgetz(const LFItable4D* t, float x, float y, float w) {
  if (Null4D(t)) return 0.0f;
  const WBracket k = BracketW(t, w, false);
  if (k.alone) return LFIgetz(&t->tables[k.lower], x, y);
  if (!LFIcreateZY(&t->tables[k.lower], kLFIsliceA, x) ||
      !LFIcreateZY(&t->tables[k.lower + 1], kLFIsliceB, x))
    return 0.0f;
  // Between two tables, a y past the ends of the merged curve follows the end segment's line,
  // whereas LFIgetz on a lone table holds the end z.
  return InvertMergedSlices(t, k.lower, w, y);
}
