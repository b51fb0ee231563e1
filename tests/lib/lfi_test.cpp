// Interpolation tables: forward and inverse lookups in two, three and four
// dimensions, their extrapolation rules and their refusals.
#include "lib/lfi.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "lib_report_capture.h"

namespace {

// One deleter serves both kinds of table, and the pointer type selects the free function. A
// refused build leaves the pointer empty, and unique_ptr then calls nothing.
struct TableDeleter {
  void operator()(LFItable* t) const { LFIfree(t); }
  void operator()(LFItable4D* t) const { LFIfree4D(t); }
};
using Table = std::unique_ptr<LFItable, TableDeleter>;
using Table4D = std::unique_ptr<LFItable4D, TableDeleter>;

// A flat table has the curve count 1, the number of points and then the x, y pairs, here (0, 0),
// (10, 10) and (20, 30). It has no z value.
const float kFlat[] = {1, 3, 0, 0, 10, 10, 20, 30};

// Two curves, z 0 and 10; the second is the first doubled.
const float kTwoCurves[] = {2, 0, 3, 0, 0, 10, 10, 20, 30, 10, 3, 0, 0, 10, 20, 20, 60};

TEST(LfiLookup, FlatTableInterpolatesAndExtendsItsEndSegments) {
  Table t(LFIinit(kFlat));
  ASSERT_TRUE(t);
  struct Case {
    float x, y;
  } cases[] = {{5, 5}, {15, 20}, {-5, -5}, {30, 50}, {0, 0}, {20, 30}};
  // The z argument of 123 has no effect on a flat table. Outside the points the end slopes go on:
  // the last one is 2, so x 30 gives 30 + 10 * 2 = 50.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(LFIgety(t.get(), c.x, 123.0f), c.y) << "x " << c.x;
  // The inverse extends the same end segments, so y 50 leads back to x 30.
  EXPECT_FLOAT_EQ(LFIgetx(t.get(), 20, 0), 15);
  EXPECT_FLOAT_EQ(LFIgetx(t.get(), 50, 0), 30);
  EXPECT_FLOAT_EQ(LFIgetx(t.get(), -5, 0), -5);
}

TEST(LfiLookup, CurvesBracketZAndTheNearestCurveAnswersOutsideTheirRange) {
  // With several curves each one starts with its z and its own number of points, ahead of its
  // pairs.
  Table t(LFIinit(kTwoCurves));
  ASSERT_TRUE(t);
  // At x 5 the curves give 5 and 10, so z 5 yields 7.5. Outside 0 to 10 the nearer curve answers
  // unchanged, but x is still extended: x 30 gives 50 and 100, blended to 75.
  struct Case {
    float x, z, y;
  } cases[] = {
      {5, 5, 7.5f}, {15, 5, 30}, {15, -3, 20}, {15, 25, 40}, {15, 0, 20}, {15, 10, 40}, {30, 5, 75},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(LFIgety(t.get(), c.x, c.z), c.y) << c.x << "," << c.z;
}

TEST(LfiLookup, DescendingCurveIsSearchedFromItsFirstPoint) {
  const float desc[] = {1, 3, 20, 30, 10, 10, 0, 0};
  Table t(LFIinit(desc));
  ASSERT_TRUE(t);
  // x 15 lies between the first two stored points, (20, 30) and (10, 10). For x 30 the first
  // segment is extended and for x -5 the last one.
  EXPECT_FLOAT_EQ(LFIgety(t.get(), 15, 0), 20);
  EXPECT_FLOAT_EQ(LFIgety(t.get(), 30, 0), 50);
  EXPECT_FLOAT_EQ(LFIgety(t.get(), -5, 0), -5);
}

TEST(LfiInverse, OccurrencePicksTheCrossingAlongARiseAndFall) {
  // Rises 0 -> 10 over x 0..10, falls back to 0 at x 20.
  const float hump[] = {1, 3, 0, 0, 10, 10, 20, 0};
  Table t(LFIinit(hump));
  ASSERT_TRUE(t);
  EXPECT_FLOAT_EQ(LFIgetx2(t.get(), 5, 0, 1), 5);
  EXPECT_FLOAT_EQ(LFIgetx2(t.get(), 5, 0, 2), 15);
  EXPECT_FLOAT_EQ(LFIgetx2(t.get(), 5, 0, 3), 15);  // no third crossing: last segment
  // The same on the interpolated curve between two humps.
  const float humps[] = {2, 0, 3, 0, 0, 10, 10, 20, 0, 10, 3, 0, 0, 10, 20, 20, 0};
  Table t3(LFIinit(humps));
  ASSERT_TRUE(t3);
  // At z 5 the peak is halfway between 10 and 20, so 15. Half of that height, 7.5, is passed at x
  // 5 going up and at x 15 coming down.
  EXPECT_FLOAT_EQ(LFIgetx2(t3.get(), 7.5f, 5, 1), 5);
  EXPECT_FLOAT_EQ(LFIgetx2(t3.get(), 7.5f, 5, 2), 15);
}

TEST(LfiInverse, XBetweenCurvesMovesSegmentsUntilItFitsBoth) {
  // y = x on z 0 and y = x + 10 on z 10, broken at different x.
  const float t0[] = {2, 0, 3, 0, 0, 5, 5, 20, 20, 10, 3, 0, 10, 15, 25, 20, 30};
  Table t(LFIinit(t0));
  ASSERT_TRUE(t);
  // Each x needs a segment from both curves that contains it. At x 7 that is the second segment of
  // the lower curve and the first of the upper one, so moving both in step would miss it.
  for (float x : {1.0f, 7.0f, 12.0f, 18.0f}) {
    const float y = LFIgety(t.get(), x, 5);
    EXPECT_NEAR(LFIgetx(t.get(), y, 5), x, 1e-4) << x;
  }
  // Outside the z range only one curve is inverted: y = x gives 25, beyond its last point, and y =
  // x + 10 gives 15.
  EXPECT_FLOAT_EQ(LFIgetx(t.get(), 25, -1), 25);
  EXPECT_FLOAT_EQ(LFIgetx(t.get(), 25, 11), 15);
}

TEST(LfiInverse, ZFromXAndY) {
  Table t(LFIinit(kTwoCurves));
  ASSERT_TRUE(t);
  struct Case {
    float x, y, z;
  } cases[] = {{15, 30, 5}, {15, 20, 0}, {15, 40, 10}, {15, 5, 0}, {15, 99, 10}};
  // At x 15 the curves give 20 and 40, so y 30 lies halfway, at z 5. A y outside that span takes
  // the z of the nearer curve and is not extrapolated.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(LFIgetz(t.get(), c.x, c.y), c.z) << c.y;
}

TEST(LfiBuild, ConsecutiveEqualXIsRefusedAndNonConsecutiveAccepted) {
  // Built before the first refusal, because only reports made during its lifetime can be compared
  // below.
  LibReportCapture capture;
  // Two neighbouring points at x 10 would make a segment of no width, whose slope divides by zero.
  // The reported point is the first of the pair, counted from 0.
  const float dup2d[] = {1, 3, 0, 0, 10, 1, 10, 2};
  EXPECT_EQ(LFIinit(dup2d), nullptr);
  const float dup3d[] = {2, 0, 2, 0, 0, 1, 1, 5, 3, 0, 0, 4, 4, 4, 5};
  EXPECT_EQ(LFIinit(dup3d), nullptr);
  // The x 0 comes back, but not next to itself, so every segment still has a width.
  const float again[] = {1, 3, 0, 0, 10, 1, 0, 2};
  Table ok(LFIinit(again));
  EXPECT_TRUE(ok);
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{
                                 "LFI : Cannot have two X coordinates the same (curve 1, point 1)",
                                 "LFI : Cannot have two X coordinates the same (curve 1, point 1)",
                             }));
  ASSERT_FALSE(capture.Reports().empty());
  EXPECT_EQ(capture.Reports()[0].caption, kLFIcaption);
}

TEST(LfiBuild, CurvesOfFewerThanTwoPointsAreRefused) {
  LibReportCapture capture;
  // A single point, a second curve with one point and a table count of zero all end in the same
  // report.
  const float single[] = {1, 1, 5, 5};
  const float shortCurve[] = {2, 0, 2, 0, 0, 1, 1, 5, 1, 0, 0};
  const float noTables[] = {0};
  EXPECT_EQ(LFIinit(single), nullptr);
  EXPECT_EQ(LFIinit(shortCurve), nullptr);
  EXPECT_EQ(LFIinit4D(noTables), nullptr);
  EXPECT_EQ(capture.Texts(), std::vector<std::string>(3, "LFI : Every curve needs two points or more"));
}

TEST(LfiNull, EveryEntryReportsANullTableAndAnswersZero) {
  LibReportCapture capture;
  EXPECT_EQ(LFIinit(nullptr), nullptr);
  EXPECT_EQ(LFIinit4D(nullptr), nullptr);
  EXPECT_EQ(LFIgety(nullptr, 1, 2), 0);
  EXPECT_EQ(LFIgetx(nullptr, 1, 2), 0);
  EXPECT_EQ(LFIgetz(nullptr, 1, 2), 0);
  EXPECT_EQ(LFI4Dgety(nullptr, 1, 2, 3), 0);
  EXPECT_EQ(LFI4Dgetx(nullptr, 1, 2, 3), 0);
  EXPECT_EQ(LFI4Dgetz(nullptr, 1, 2, 3), 0);
  EXPECT_FALSE(LFIcreateZY(nullptr, kLFIsliceA, 1));
  // Freeing null is allowed and silent: the expected texts have no entry for either call.
  LFIfree(nullptr);
  LFIfree4D(nullptr);
  Table flat(LFIinit(kFlat));
  // A flat table has no z to solve for, so the call is refused with its own text.
  EXPECT_EQ(LFIgetz(flat.get(), 1, 2), 0);
  EXPECT_FALSE(LFIcreateZY(flat.get(), kLFIsliceA, 1));
  // The texts must match in call order. LFIgetx reports under the name LFIgetx2, and the three 4-D
  // lookups all report as LFI4Dgety.
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{
                                 "LFIinit Called with a NULL pointer",
                                 "LFIinit4D Called with a NULL pointer",
                                 "LFIgety Called with a NULL pointer",
                                 "LFIgetx2 Called with a NULL pointer",
                                 "LFIgetz Called with a NULL pointer",
                                 "LFI4Dgety Called with a NULL pointer",
                                 "LFI4Dgety Called with a NULL pointer",
                                 "LFI4Dgety Called with a NULL pointer",
                                 "LFIcreateZY Called with a NULL pointer",
                                 "LFIgetz Called for a 2D LFI",
                                 "LFIcreateZY Called for a 2D LFI",
                             }));
}

TEST(LfiNull, WithoutAReportFunctionTheRefusalIsDroppedAndTheAnswerStillZero) {
  // The report function is shared by the whole process, so the previous one is kept and put back
  // at the end for the tests that follow.
  const LibReportFunction saved = LIBsetReport(nullptr);
  EXPECT_EQ(LFIgety(nullptr, 1, 2), 0);
  EXPECT_EQ(LFIinit(nullptr), nullptr);
  LIBsetReport(saved);
}

// Two 3-D tables at w 0 and 100; the second is the first plus 10 in y.
const float k4D[] = {
    2, 0, 2, 0, 2,  0, 0,  10, 10, 10, 2, 0, 20, 10, 30, 100,
    2, 0, 3, 0, 10, 5, 15, 10, 20, 10, 2, 0, 30, 10, 40,
};

TEST(Lfi4D, ForwardLookupBlendsTablesAndTakesTheNearestOutsideW) {
  // The array starts with the number of tables. Each table then has its w and its curve count,
  // followed by curves in the 3-D form.
  Table4D t(LFIinit4D(k4D));
  ASSERT_TRUE(t);
  struct Case {
    float x, z, w, y;
  } cases[] = {
      {5, 0, 50, 10}, {5, 5, 50, 20}, {5, 5, -10, 15}, {5, 5, 100, 25}, {5, 5, 500, 25}, {5, 0, 0, 5},
  };
  // For x 5, z 5 the first table gives 15, midway between 5 and 25, and the second 25, so w 50
  // yields 20. Below w 0 and above w 100 the end table answers alone.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(LFI4Dgety(t.get(), c.x, c.z, c.w), c.y) << c.x << c.z << c.w;
}

TEST(Lfi4D, WOnAnInnerTableGivesThatTable) {
  const float three[] = {
      3, 0,  2, 0, 2, 0,  0, 10, 10, 10, 2, 0, 0, 10, 10, 10, 2, 0, 2, 0,  7, 10,
      7, 10, 2, 0, 7, 10, 7, 20, 2,  0,  2, 0, 0, 10, 0,  10, 2, 0, 0, 10, 0,
  };
  Table4D t(LFIinit4D(three));
  ASSERT_TRUE(t);
  // The middle table is 7 everywhere, while its neighbours give 3 and 0 at this x, so any share of
  // theirs would show.
  EXPECT_FLOAT_EQ(LFI4Dgety(t.get(), 3, 5, 10), 7);
}

TEST(Lfi4D, InverseLookupsRoundTripTheForwardOne) {
  Table4D t(LFIinit4D(k4D));
  ASSERT_TRUE(t);
  // The values of w lie outside both ends, on both tables and between them. At w 30 and x 2 the
  // forward result is 2 + 8 from z 4 + 3 from w, which is 13.
  for (float w : {-5.0f, 0.0f, 30.0f, 100.0f, 140.0f}) {
    for (float x : {2.0f, 5.0f, 8.0f}) {
      const float z = 4;
      const float y = LFI4Dgety(t.get(), x, z, w);
      EXPECT_NEAR(LFI4Dgetx(t.get(), y, z, w), x, 1e-3) << w << " " << x;
      EXPECT_NEAR(LFI4Dgetz(t.get(), x, y, w), z, 1e-3) << w << " " << x;
    }
  }
}

// Values that are no number, or infinite, reach the lookups from hostile
// inputs: whatever the argument, no lookup reads outside its table.
TEST(LfiHostile, NoLookupLeavesItsTableWhateverTheArguments) {
  Table4D t4(LFIinit4D(k4D));
  Table t3(LFIinit(kTwoCurves));
  Table t2(LFIinit(kFlat));
  ASSERT_TRUE(t4 && t3 && t2);
  // NaN compares false with everything, so a search that relies on comparisons alone to stop would
  // run past the end of its table.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float hostile[] = {nan, inf, -inf, 5.0f};
  for (float a : hostile) {
    for (float b : hostile) {
      for (float c : hostile) {
        // The results are not checked, since no particular answer is expected. The test is that
        // every lookup returns; a stray read shows only if it crashes or a memory checker is
        // running.
        LFI4Dgety(t4.get(), a, b, c);
        LFI4Dgetx(t4.get(), a, b, c);
        LFI4Dgetz(t4.get(), a, b, c);
      }
      for (const LFItable* t : {t3.get(), t2.get()}) {
        LFIgety(t, a, b);
        LFIgetx(t, a, b);
        LFIgetx2(t, a, b, 2);
      }
      // Only the table with several curves is asked for z, as a flat one would refuse the call
      // before any search.
      LFIgetz(t3.get(), a, b);
    }
  }
  // A finite lookup still answers as before.
  EXPECT_FLOAT_EQ(LFI4Dgety(t4.get(), 5, 5, 50), 20);
}

TEST(LfiScratch, MergeAtTheMiddleCoversBothCurvesBreakpoints) {
  const float a[] = {0, 0, 10, 10};
  const float b[] = {0, 10, 5, 15, 10, 20};
  Table ta(LFIinit((const float[]){1, 2, 0, 0, 10, 10}));
  Table tb(LFIinit((const float[]){1, 3, 0, 10, 5, 15, 10, 20}));
  // The tables are built only for the slopes and intercepts the merge needs. Position 0.5 mixes
  // both curves equally: at x 5 the first is interpolated to 5, the second has 15, and the merged
  // point is 10.
  ASSERT_EQ(LFIcreateData(0, a, 2, ta->slopes.data(), ta->intercepts.data(), 1, b, 3, tb->slopes.data(),
                          tb->intercepts.data(), 0.5f),
            1);
  const LFIscratchCurve& m = LFIscratch[kLFImerged];
  // Element 1 of the work curve holds the number of points, and the pairs begin at element 2.
  ASSERT_EQ(m.data[1], 3);
  const float expected[] = {0, 5, 5, 10, 10, 15};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(m.data[2 + i], expected[i]) << i;
}

TEST(LfiScratch, CurvesBeyondTheWorkCapacityAreRefused) {
  // Two 60-point curves whose x never coincide merge into 120 points.
  std::vector<float> arr = {2};
  for (int c = 0; c < 2; ++c) {
    arr.push_back(static_cast<float>(c * 10));
    arr.push_back(60);
    for (int i = 0; i < 60; ++i) {
      // One curve uses the even x from 0 to 118 and the other the odd ones from 1 to 119, so no
      // breakpoint is shared.
      arr.push_back(static_cast<float>(i * 2 + c));
      arr.push_back(static_cast<float>(i));
    }
  }
  std::vector<float> arr4 = {2, 0};
  // The 3-D array already begins with its curve count, so it can follow each w as it stands.
  arr4.insert(arr4.end(), arr.begin(), arr.end());
  arr4.push_back(100);
  arr4.insert(arr4.end(), arr.begin(), arr.end());
  LibReportCapture capture;
  Table t(LFIinit(arr.data()));
  ASSERT_TRUE(t);
  // Building has no such limit; it applies once two curves are merged. A z of 5 falls between the
  // curves at 0 and 10 and so forces a merge.
  EXPECT_FALSE(LFIslice(t.get(), kLFIsliceA, 5));
  Table4D t4(LFIinit4D(arr4.data()));
  ASSERT_TRUE(t4);
  // w 50 lies between the tables, yet only one more report appears: the lookup gives up at the
  // first refused merge and answers 0.
  EXPECT_EQ(LFI4Dgetx(t4.get(), 10, 5, 50), 0);
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"LFIcreateData : merged curve exceeds 100 points",
                                                       "LFIcreateData : merged curve exceeds 100 points"}));
  // A single curve longer than the work curve cannot be copied either.
  std::vector<float> longCurve = {2, 0, 120};
  for (int i = 0; i < 120; ++i) longCurve.insert(longCurve.end(), {static_cast<float>(i), 0});
  longCurve.insert(longCurve.end(), {1, 2, 0, 0, 1, 1});
  Table tl(LFIinit(longCurve.data()));
  ASSERT_TRUE(tl);
  capture.Clear();
  // A z below the first curve means copying that curve alone, without a merge, so the refusal
  // comes from another check with its own text.
  EXPECT_FALSE(LFIslice(tl.get(), kLFIsliceB, -1));
  EXPECT_EQ(capture.Texts(),
            (std::vector<std::string>{"LFI : A curve of 120 points does not fit the work curve of 100"}));
}

}  // namespace
