// The built-in performance data: the rows, ranges and relations the tables
// must hold, and the physical trends of every curve.
#include "lib/performance_data.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// One curve: its key z on the outer axis and its (x, y) points in array order. A 2-D array has no
// key, so z is 0 there.
struct CurveView {
  float z;
  std::vector<std::pair<float, float>> points;
};

// Reads a 3-D array (or a 2-D one as a single curve at z 0); advances *at.
std::vector<CurveView> ReadCurves(const float* a, int* at) {
  std::vector<CurveView> curves;
  const int count = static_cast<int>(a[(*at)++]);
  // The array is laid out as a curve count, then per curve z, a point count and the x, y pairs. A
  // count of 0 or 1 means 2-D: one curve whose z isn't in the array.
  for (int c = 0; c < (count <= 1 ? 1 : count); ++c) {
    CurveView v{count <= 1 ? 0.0f : a[(*at)++], {}};
    const int n = static_cast<int>(a[(*at)++]);
    for (int i = 0; i < n; ++i, *at += 2) v.points.push_back({a[*at], a[*at + 1]});
    curves.push_back(v);
  }
  return curves;
}

// Parses a 2-D or 3-D array and checks that the parse ends exactly at its declared size, so a
// wrong count or a dropped value shows up even where no test names the value.
std::vector<CurveView> Curves(const float* a, int size) {
  int at = 0;
  auto curves = ReadCurves(a, &at);
  EXPECT_EQ(at, size);
  return curves;
}

struct Table3D {
  float w;
  std::vector<CurveView> curves;
};

// A 4-D array is a table count, then for each table its w and a 3-D array. For example {1, 0, 2,
// -5, 2, 0, 0.9, 1000, 0.1, 5, 2, 0, 0.1, 1000, 0.9} is one table at w 0 with curves at z -5 and
// 5, and the index ends on 15, its size.
std::vector<Table3D> Tables(const float* a, int size) {
  std::vector<Table3D> tables;
  int at = 1;
  for (int t = 0; t < static_cast<int>(a[0]); ++t) {
    const float w = a[at++];
    tables.push_back({w, ReadCurves(a, &at)});
  }
  EXPECT_EQ(at, size);
  return tables;
}

// Both axes are checked strictly: x must rise, and y must rise or fall as yRises says. Equal
// neighbours fail either way, because a zero step negated is still not above 0.
void ExpectRising(const CurveView& c, bool yRises, const char* what) {
  for (size_t i = 1; i < c.points.size(); ++i) {
    EXPECT_GT(c.points[i].first, c.points[i - 1].first) << what << " z " << c.z << " point " << i;
    const float step = c.points[i].second - c.points[i - 1].second;
    EXPECT_GT(yRises ? step : -step, 0) << what << " z " << c.z << " point " << i;
  }
}

using Points = std::vector<std::pair<float, float>>;

TEST(PerformanceData, TablesGivenWholeHoldTheirValues) {
  auto lift = Curves(kLiftSource, kLiftSourceSize);
  ASSERT_EQ(lift.size(), 2u);
  EXPECT_EQ(lift[0].points, (Points{{0.8f, 0}, {12, 1.28f}}));
  EXPECT_EQ(lift[1].z, 1);
  EXPECT_EQ(lift[1].points, (Points{{0, 0.47f}, {10, 1.6f}}));
  EXPECT_EQ(Curves(kIdleSource, kIdleSourceSize)[0].points,
            (Points{{0, 20.2f}, {10000, 29.6f}, {20000, 27.9f}, {30000, 33.4f}, {40000, 43.0f}}));
  EXPECT_EQ(Curves(kAltitudeSource, kAltitudeSourceSize)[0].points,
            (Points{{0, 100}, {5000, 102.5f}, {10000, 104}, {15000, 104}, {23000, 105}}));
}

TEST(PerformanceData, SpeedFallsWithFlapAndRisesWithWeight) {
  auto speed = Curves(kSpeedSource, kSpeedSourceSize);
  ASSERT_EQ(speed.size(), 7u);
  const float weights[] = {140, 160, 180, 200, 220, 240, 250};
  for (size_t c = 0; c < speed.size(); ++c) {
    EXPECT_EQ(speed[c].z, weights[c]);
    ASSERT_EQ(speed[c].points.size(), 7u);
    ExpectRising(speed[c], false, "speed");
    if (c > 0) {
      for (size_t i = 0; i < 7; ++i) EXPECT_GT(speed[c].points[i].second, speed[c - 1].points[i].second);
    }
  }
  EXPECT_EQ(speed[0].points.front().second, 125);
  EXPECT_EQ(speed[0].points.back().second, 83);
  EXPECT_EQ(speed[6].points.front().second, 169);
  EXPECT_EQ(speed[6].points.back().second, 116);
}

TEST(PerformanceData, IdleAndEngineCurvesHoldTheirEndsAndRise) {
  auto idle = Curves(kIdleCorrectedSource, kIdleCorrectedSourceSize);
  ASSERT_EQ(idle.size(), 5u);
  for (const auto& c : idle) {
    ASSERT_EQ(c.points.size(), 3u);
    // Curves with z below 0.2 stop at 20000, the others at 35000.
    EXPECT_EQ(c.points.back().first, c.z < 0.2f ? 20000 : 35000);
    ExpectRising(c, true, "corrected idle");
  }
  EXPECT_EQ(idle.front().points.front().second, 24.7f);
  EXPECT_EQ(idle.back().points.back().second, 49.65f);

  auto engine = Curves(kEngineSource, kEngineSourceSize);
  ASSERT_EQ(engine.size(), 5u);
  const size_t counts[] = {11, 9, 10, 12, 11};
  for (size_t c = 0; c < 5; ++c) {
    EXPECT_EQ(engine[c].z, 10000.0f * c);
    EXPECT_EQ(engine[c].points.size(), counts[c]);
    ExpectRising(engine[c], true, "engine");
  }
  // The f suffixes keep the pair's type and rounding the same as the points', so exact equality
  // holds.
  EXPECT_EQ(engine[0].points.front(), std::make_pair(440.0f, 10.1f));
  EXPECT_EQ(engine[0].points.back(), std::make_pair(9040.0f, 98.0f));
  EXPECT_EQ(engine[4].points.front(), std::make_pair(240.0f, 30.0f));
  EXPECT_EQ(engine[4].points.back(), std::make_pair(4140.0f, 105.0f));

  auto corrected = Curves(kEngineCorrectedSource, kEngineCorrectedSourceSize);
  auto inverse = Curves(kEngineCorrectedInverseSource, kEngineCorrectedInverseSourceSize);
  ASSERT_EQ(corrected.size(), 5u);
  ASSERT_EQ(inverse.size(), 5u);
  for (size_t c = 0; c < 5; ++c) {
    ASSERT_EQ(corrected[c].points.size(), 10u);
    EXPECT_EQ(corrected[c].z, inverse[c].z);
    for (size_t i = 0; i < 10; ++i) {
      // The x axis runs 20, 30 and so on to 110 on each curve, so equal indexes mean equal x when
      // neighbouring curves are compared below.
      EXPECT_EQ(corrected[c].points[i].first, 20.0f + 10 * i);
      // The inverse table must be the same points with x and y swapped: (20, 829.2) on the first
      // curve becomes (829.2, 20). Changing one table means changing the other, or lookups there
      // and back drift apart.
      EXPECT_EQ(inverse[c].points[i],
                std::make_pair(corrected[c].points[i].second, corrected[c].points[i].first));
      if (c > 0) {
        EXPECT_GT(corrected[c].points[i].second, corrected[c - 1].points[i].second);
      }
    }
    ExpectRising(corrected[c], true, "corrected fuel flow");
  }
  EXPECT_EQ(corrected[0].points.front().second, 829.2f);
  EXPECT_EQ(corrected[0].points.back().second, 16140.8f);
}

TEST(PerformanceData, LeverRisesWithN1AndItsIdleEndClimbsWithAltitude) {
  auto lever = Curves(kLeverSource, kLeverSourceSize);
  ASSERT_EQ(lever.size(), 5u);
  EXPECT_EQ(lever[0].points,
            (Points{{20.2f, 0}, {43.5f, 20}, {67.1f, 40}, {83.3f, 60}, {88.9f, 80}, {91.1f, 100}}));
  EXPECT_EQ(lever[4].points.front(), std::make_pair(35.1f, 0.0f));
  EXPECT_EQ(lever[4].points.back(), std::make_pair(102.7f, 100.0f));
  for (size_t c = 0; c < 5; ++c) {
    EXPECT_EQ(lever[c].z, 10000.0f * c);
    ASSERT_EQ(lever[c].points.size(), 6u);
    ExpectRising(lever[c], true, "lever");
    if (c > 0) {
      // Point 0 is where the lever reads 0; its N1 goes from 20.2 on the first curve to 35.1 on
      // the last, rising at each altitude step.
      EXPECT_GT(lever[c].points[0].first, lever[c - 1].points[0].first);
    }
  }
}

TEST(PerformanceData, ThrustTablesHoldTheirAxesAndMachRisesWithThrust) {
  struct Source {
    const float* data;
    int size;
  };
  const std::vector<float> verticalSpeeds = {-10000, -5000, -2000, 0, 2000, 4000, 6500, 10000};
  for (const Source& s :
       {Source{kThrust800Source, kThrust800SourceSize}, Source{kThrust700Source, kThrust700SourceSize}}) {
    auto tables = Tables(s.data, s.size);
    ASSERT_EQ(tables.size(), 5u);
    for (size_t t = 0; t < 5; ++t) {
      EXPECT_EQ(tables[t].w, 10000.0f * t);
      // Every altitude has the same vertical speeds, over the whole range the
      // lookups are limited to.
      std::vector<float> zs;
      for (const CurveView& curve : tables[t].curves) zs.push_back(curve.z);
      EXPECT_EQ(zs, verticalSpeeds);
      for (size_t c = 0; c < tables[t].curves.size(); ++c) {
        const CurveView& curve = tables[t].curves[c];
        EXPECT_GE(curve.points.size(), 2u);
        EXPECT_LE(curve.points.size(), 12u);
        ExpectRising(curve, true, "thrust");
      }
    }
  }
}

// Variant 700 is the same airframe lighter: at the same Mach it needs less
// thrust than variant 800 to hold level flight or a climb.
TEST(PerformanceData, Variant700NeedsLessThrustThanVariant800AtTheSameMach) {
  auto heavy = Tables(kThrust800Source, kThrust800SourceSize);
  auto light = Tables(kThrust700Source, kThrust700SourceSize);
  // Fuel flow of a curve at a Mach its computed points span.
  auto flowAt = [](const CurveView& c, float mach) {
    // Starts at the segment between points 1 and 2 and stops before the last point, so both end
    // segments are left out.
    for (size_t i = 2; i + 1 < c.points.size(); ++i) {
      const auto [x0, y0] = c.points[i - 1];
      const auto [x1, y1] = c.points[i];
      // Linear interpolation of x at a given y: between (4000, 0.6) and (5000, 0.7), Mach 0.65
      // gives 4500. Mach must rise strictly along a curve, as the test above checks, so y1 - y0
      // isn't zero.
      if (mach >= y0 && mach <= y1) return x0 + (x1 - x0) * (mach - y0) / (y1 - y0);
    }
    return -1e9f;
  };
  for (size_t t = 0; t < 5; ++t) {
    for (size_t c = 0; c < heavy[t].curves.size(); ++c) {
      const CurveView& h = heavy[t].curves[c];
      const CurveView& l = light[t].curves[c];
      // Flows are comparable only at the same vertical speed, so the keys must match first.
      ASSERT_EQ(h.z, l.z);
      const float mach = h.points[h.points.size() - 2].second;  // the top computed Mach
      // Descent curves are left out: the relation is expected just for level flight and climbs.
      if (h.z >= 0) {
        EXPECT_LT(flowAt(l, mach), flowAt(h, mach)) << t << " " << h.z;
      }
    }
  }
}

}  // namespace
