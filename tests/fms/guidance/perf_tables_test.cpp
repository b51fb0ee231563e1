// The performance tables: their arrays, the set the options choose, their
// build and release, and a table that cannot be built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fms/guidance/perf_table_data.h"
#include "perf_fixture.h"
#include "support/message_capture.h"

namespace {

// Walks one 3-D array from `at`; returns the index past it, -1 when its
// counts or axes are wrong.
int WalkCurves(const LFIarray* a, int at, int size, std::string* why) {
  // The count at `at` picks the layout. A count of 0 or 1 is followed directly by a point count
  // and the x, y pairs, with no z; a larger count is followed by that many curves, each with its
  // own z, point count and pairs. Faults found on the axes go to *why, where a later one replaces
  // an earlier one, and the walk goes on.
  const int curves = static_cast<int>(a[at]);
  if (curves <= 1) {
    const int n = static_cast<int>(a[at + 1]);
    // Each x is compared with the one two places before it, since y values sit between them. Equal
    // neighbours fail too: they would leave an interval of no width to interpolate over.
    for (int i = 1; i < n; ++i)
      if (!(a[at + 2 + 2 * i] > a[at + 2 * i])) *why = "x not ascending";
    return at + 2 + 2 * n;
  }
  ++at;
  float lastZ = 0;
  // The size check stops a wrong curve count from starting another curve past the array's end.
  for (int c = 0; c < curves && at < size; ++c) {
    // The first z has no predecessor, so it may be zero or negative.
    if (c > 0 && !(a[at] > lastZ)) *why = "z not ascending";
    lastZ = a[at];
    const int n = static_cast<int>(a[at + 1]);
    if (n < 2) *why = "a curve of fewer than two points";
    for (int i = 1; i < n; ++i)
      if (!(a[at + 2 + 2 * i] > a[at + 2 * i])) *why = "x not ascending";
    // Two places for z and the point count, two for each point: a curve of 6 points takes 14.
    at += 2 + 2 * n;
  }
  return at;
}

// Walks each indexed array by its own counts and expects to land exactly on its declared size, so
// a missing or surplus number shows even where the axes still ascend.
TEST(PerfArrays, EveryArrayHoldsExactlyWhatItsCountsSay) {
  // Pinned because the loop below checks only what the index lists; an array dropped from it would
  // otherwise go unnoticed.
  ASSERT_EQ(kPerfArrayCount, 62);
  for (int i = 0; i < kPerfArrayCount; ++i) {
    const PerfArrayInfo& info = kPerfArrayIndex[i];
    std::string why;
    int at = 0;
    // A 4-D array is a sheet count, then for each sheet its w followed by a complete 3-D array,
    // which is why the walk resumes at `at + 1`.
    if (info.fourD) {
      const int sheets = static_cast<int>(info.data[0]);
      at = 1;
      float lastW = 0;
      for (int s = 0; s < sheets && at < info.size; ++s) {
        if (s > 0 && !(info.data[at] > lastW)) why = "w not ascending";
        lastW = info.data[at];
        at = WalkCurves(info.data, at + 1, info.size, &why);
      }
    } else {
      at = WalkCurves(info.data, 0, info.size, &why);
    }
    EXPECT_EQ(at, info.size) << info.name;
    EXPECT_EQ(why, "") << info.name;
  }
}

// The first three fields are the options, the flags are the choice expected from them, and bin is
// what VariantBin gives for the airframe.
struct ChoiceCase {
  int airframe, engine;
  double rating;
  bool setB, cruise3D, alternative, wide, continuousFirst;
  int bin;
};

// The set and the bin change at different airframes: 650 already reads set B but is still in bin
// 300. The rating's effect depends on the set as well: 22.0 takes the first continuous tables in
// set A and the second in set B, where 24.0 takes the first.
TEST(PerfArrays, TheOptionsChooseTheSetTheBinAndTheTables) {
  const ChoiceCase cases[] = {
      {0, 300, 22.0, false, false, false, false, true, 300},  // the defaults: set A
      {599, 300, 18.5, false, false, false, false, false, 300},
      {650, 300, 22.0, true, false, false, false, false, 300},  // set B, bin 300
      {700, 700, 20.0, true, true, true, true, false, 700},     // the alternative take-off speeds
      {700, 700, 22.0, true, true, false, true, false, 700},
      {700, 300, 20.0, true, true, false, false, false, 700},
      {799, 700, 20.0, true, false, false, true, false, 700},
      {800, 300, 24.0, true, false, false, false, true, 800},
      {950, 700, 27.0, true, false, false, true, true, 800},
  };
  for (const ChoiceCase& c : cases) {
    // Only the first rating varies between the cases.
    double ratings[7] = {c.rating, 22, 22, 22, 22, 22, 22};
    const PerfTableChoice choice = PerfChooseTables(c.airframe, c.engine, ratings);
    SCOPED_TRACE(c.airframe);
    EXPECT_EQ(choice.setB, c.setB);
    EXPECT_EQ(choice.cruise3D, c.cruise3D);
    EXPECT_EQ(choice.alternativeSpeeds, c.alternative);
    EXPECT_EQ(choice.wideTakeoff, c.wide);
    EXPECT_EQ(choice.continuousFirst, c.continuousFirst);
    EXPECT_EQ(VariantBin(c.airframe), c.bin);
    bool fourD = false;
    EXPECT_EQ(PerfTableArray(kTableEconClimbCas, choice, &fourD),
              c.setB ? kPerfEconClimbCasB : kPerfEconClimbCasA);
    EXPECT_EQ(PerfTableArray(kTableV1Base, choice, &fourD), c.alternative ? kPerfV1Alt : kPerfV1Std);
    EXPECT_EQ(PerfTableArray(kTableTakeoffN1, choice, &fourD),
              c.wide ? kPerfTakeoffN1Wide : kPerfTakeoffN1Narrow);
    const LFIarray* cruise = PerfTableArray(kTableCruiseN1, choice, &fourD);
    // Checked before the next lookup, which is handed the same flag.
    EXPECT_EQ(fourD, !c.cruise3D);
    EXPECT_EQ(cruise, c.cruise3D ? kPerfCruiseN1700 : c.setB ? kPerfCruiseN1B : kPerfCruiseN1A);
    const LFIarray* continuous = PerfTableArray(kTableContinuousN1, choice, &fourD);
    EXPECT_EQ(continuous, c.setB ? (c.continuousFirst ? kPerfContinuousN1B1 : kPerfContinuousN1B2)
                                 : (c.continuousFirst ? kPerfContinuousN1A1 : kPerfContinuousN1A2));
    EXPECT_EQ(PerfTableArray(kTableContinuousBleed, choice, &fourD), !c.setB ? kPerfContinuousBleedA
                                                                     : c.continuousFirst
                                                                         ? kPerfContinuousBleedB1
                                                                         : kPerfContinuousBleedB2);
  }
}

using PerfTables = PerfTest;

// Start releases the tables before it builds, so each of the 24 combinations gets its own set;
// Init(1) alone would keep the tables of the previous one.
TEST_F(PerfTables, EveryTableOfEveryOptionSetIsBuilt) {
  MessageCapture boxes;
  const int airframes[] = {0, 650, 700, 800};
  const int engines[] = {300, 700};
  for (int airframe : airframes) {
    for (int engine : engines) {
      for (double rating : {18.5, 20.0, 24.0}) {
        Start(airframe, engine, rating);
        for (int t = 0; t < kPerfTableCount; ++t) EXPECT_TRUE(perf.tables[t].Built()) << PerfTableName(t);
        // The cruise N1 table is the one whose dimension depends on the airframe: 3-D for the 700
        // here, 4-D for the others.
        EXPECT_EQ(perf.tables[kTableCruiseN1].table3 != nullptr, airframe == 700);
      }
    }
  }
  EXPECT_TRUE(boxes.Messages().empty());
}

// Compares addresses: a handle holds either a 4-D or a 3-D table, and the casts give both pointer
// types a common one. Airframe 0 would choose set A where the 800 has set B, so unchanged
// addresses show that the new options were not applied.
TEST_F(PerfTables, ASecondInitKeepsTheTablesAndReleaseFreesThem) {
  std::vector<const void*> first;
  for (const PerfTableHandle& h : perf.tables) first.push_back(h.table4 ? (const void*)h.table4 : h.table3);
  perf.in.airframeVariant = 0;  // options changed since: what is built stays
  EXPECT_EQ(perf.Init(1, nullptr), 1);
  for (int t = 0; t < kPerfTableCount; ++t) {
    const PerfTableHandle& h = perf.tables[t];
    EXPECT_EQ(h.table4 ? (const void*)h.table4 : h.table3, first[t]) << PerfTableName(t);
  }
  EXPECT_EQ(perf.Init(0, nullptr), 1);
  for (const PerfTableHandle& h : perf.tables) EXPECT_FALSE(h.Built());
  perf.Init(2, nullptr);  // other kinds store the owner only
  for (const PerfTableHandle& h : perf.tables) EXPECT_FALSE(h.Built());
}

TEST_F(PerfTables, ATableThatCannotBeBuiltIsReportedByNameAndStaysUnbuilt) {
  MessageCapture boxes;
  // Two curves: z 99 with the single point (6, 5), then z 100 with (6, 6) and (30, 3). The counts
  // match the 11 numbers, so only the short curve is at fault.
  const LFIarray broken[] = {2, 99, 1, 6, 5.0f, 100, 2, 6, 6.0f, 30, 3.0f};  // a curve of one point
  // The empty handle makes LoadTable try to build; a built one would be returned as it is.
  const PerfTableHandle h = perf.LoadTable({}, broken, PerfTableName(kTableTakeoffTrim), false);
  EXPECT_FALSE(h.Built());
  // Asserted, not expected, because back() on an empty list is undefined.
  ASSERT_FALSE(boxes.Messages().empty());
  EXPECT_EQ(boxes.Messages().back().text, "Take-off trim table could not be built");
  EXPECT_EQ(boxes.Messages().back().caption, "FMC Performance");
  EXPECT_TRUE(boxes.Messages().back().style & MB_SYSTEMMODAL);

  // A table already built is kept, whatever the array.
  const PerfTableHandle kept = perf.tables[kTableTakeoffTrim];
  EXPECT_EQ(perf.LoadTable(kept, broken, "X", true).table4, kept.table4);
}

// V1 is the last speed at which a take-off may be rejected, so it must not lie beyond rotation,
// nor rotation beyond V2. The tables are read directly, before any correction or rounding.
TEST_F(PerfTables, DecisionSpeedNeverAboveRotationSpeedOverTheTables) {
  for (int airframe : {800, 700}) {
    // The same engine and rating serve both airframes: the 800 stays on the standard speeds with
    // them.
    Start(airframe, 700, 20.0);  // 700 reads the alternative speeds
    for (int derate = 0; derate <= 2; ++derate) {
      for (float flap : {1.0f, 5.0f, 10.0f, 15.0f, 25.0f}) {
        // Steps of 2.5 are exact in a float, so the loop does reach 185.
        for (float w = 85.0f; w <= 185.0f; w += 2.5f) {
          const float v1 = perf.Table(kTableV1Base, w, flap, derate);
          const float vr = perf.Table(kTableVrBase, w, flap, derate);
          const float v2 = perf.Table(kTableV2Base, w, flap, derate);
          EXPECT_LE(v1, vr) << airframe << " " << w << " " << flap << " " << derate;
          EXPECT_LE(vr, v2) << airframe << " " << w << " " << flap << " " << derate;
        }
      }
    }
  }
}

}  // namespace
