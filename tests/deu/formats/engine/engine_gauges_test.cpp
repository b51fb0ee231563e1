// The numbers behind the engine gauges: scales, sectors, readouts, tank
// rings, bars and the systems page's scales, as tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "deu/formats/engine/engine_format1.h"
#include "deu/formats/engine/engine_format2.h"

namespace {

// Calls the gauges' calculation functions directly, without a view, driver or record, so a failure
// here points to the arithmetic and not to the drawing. The tests are mostly tables of inputs with
// expected results, and SCOPED_TRACE names the row that failed. The rows gather around the ends of
// the scales: values at a limit, beyond it, and at the extremes of their type.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(EngineGauges, PercentScalesTickEveryTenAndLabelEverySecondTickUpToSix) {
  // Ticks stand at 0, 10, 20 and so on up to the maximum: 95 gives 0 to 90, ten ticks, of which
  // every second one makes five labels. 130 has seven such ticks but stops at six labels. Ticks
  // stop at 19, which also covers infinity, while NaN, zero and negative maxima give none.
  struct Case {
    double maxValue;
    int ticks, labels;
  } cases[] = {{100.0, 11, 6}, {95.0, 10, 5}, {130.0, 14, 6}, {250.0, 19, 6}, {1e12, 19, 6},
               {0.0, 0, 0},    {-5.0, 0, 0},  {kNaN, 0, 0},   {kInf, 19, 6},  {5.0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxValue);
    EXPECT_EQ(EnginePercentTicks(c.maxValue), c.ticks);
    EXPECT_EQ(EnginePercentLabelCount(c.maxValue), c.labels);
  }
}

TEST(EngineGauges, SectorsAreFilledInPiecesOfAtMostHalfATurn) {
  // Up to 180 the one piece is {360 - theta, 0}. Above that the first is {180, 0} and the second
  // {360 - theta, 180}, so 200 gives 160 in the second.
  struct Case {
    double theta;
    int n;
    double pieces[2][2];
  } cases[] = {{190.0, 2, {{180.0, 0.0}, {170.0, 180.0}}},
               {180.0, 1, {{180.0, 0.0}, {0.0, 0.0}}},
               {0.0, 1, {{360.0, 0.0}, {0.0, 0.0}}},
               {200.0, 2, {{180.0, 0.0}, {160.0, 180.0}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theta);
    double pieces[2][2] = {};
    // Must be an assertion that stops the test, since n bounds the loop over the two-row array.
    ASSERT_EQ(EngineSectorPieces(c.theta, pieces), c.n);
    for (int i = 0; i < c.n; ++i) {
      EXPECT_EQ(pieces[i][0], c.pieces[i][0]);
      EXPECT_EQ(pieces[i][1], c.pieces[i][1]);
    }
  }
}

TEST(EngineGauges, ReadoutsStopAtOnePointOhFiveTimesTheirLimit) {
  EXPECT_NEAR(EngineReadoutValue(110.0, 100.0), 105.0, 1e-5);
  EXPECT_EQ(EngineReadoutValue(104.0, 100.0), 104.0);
  EXPECT_EQ(EngineReadoutValue(-3.0, 100.0), -3.0);
  // The shown value is held between 0 and 1.05 times the redline, 987 for 940. The readout does
  // not follow that limit: it drops whole thousands and reports so, hence 1003 reads 3 and
  // INT32_MAX, 2147483647, reads 647.
  struct Case {
    int value, redline, shown, readout;
    bool truncated;
  } cases[] = {{1200, 940, 987, 200, true},
               {1003, 1000, 1003, 3, true},
               {780, 940, 780, 780, false},
               {-5, 940, 0, -5, false},
               {999, 940, 987, 999, false},
               {INT32_MAX, 940, 987, 647, true},
               {INT32_MIN, INT32_MIN, 0, INT32_MIN, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(EngineTempShown(c.value, c.redline), c.shown);
    // Starts as the opposite of the expected flag, so a function that leaves it unwritten fails
    // the row.
    bool truncated = !c.truncated;
    EXPECT_EQ(EngineTempReadout(c.value, &truncated), c.readout);
    EXPECT_EQ(truncated, c.truncated);
  }
}

TEST(EngineGauges, TankRingsGrowTwoAndAHalfDegreesAPercentOfFullScale) {
  // The full ring is 250 degrees: 4315 of 8630 is half and gives 125, 9000 stops at 250, and
  // negative quantities give 0.
  struct Case {
    int value, units;
    bool centre;
    double sweep;
  } cases[] = {{4315, 0, false, 125.0},  {9000, 0, false, 250.0}, {8630, 7, false, 250.0},
               {-20, 0, false, 0.0},     {14401, 0, true, 125.0}, {1957, 1, false, 125.0},
               {INT32_MIN, 2, true, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_NEAR(EngineTankSweep(c.value, EngineTankFullScale(c.units, c.centre)), c.sweep, 0.05);
  }
  // The units text of a code outside 0-3 is the first row's.
  EXPECT_STREQ(EngineUnitsText(1), "KG");
  for (int units : {4, 7, -1, INT16_MIN}) {
    SCOPED_TRACE(units);
    EXPECT_STREQ(EngineUnitsText(units), EngineUnitsText(0));
    EXPECT_EQ(EngineTankFullScale(units, false), 8630);
  }
}

TEST(EngineGauges, EnginePageReadoutsAndBars) {
  EXPECT_EQ(EngineFlowReadout(2000000.0, 2), 2.0);
  EXPECT_EQ(EngineFlowReadout(2000000.0, 1), 2000.0);
  // The height is 156 - 40 / (100 - floor) x (value - floor), with the value held between the
  // floor and 175. A value of 100 therefore lands on 116 for whatever floor leaves a scale. The
  // last row needs the subtraction done in double, because 100 - INT32_MIN overflows an int.
  struct Case {
    int value, floor;
    bool drawn;
    double y;
  } cases[] = {{200, 0, true, 156.0 - 0.4 * 175.0},  // drawn as 175
               {175, 0, true, 86.0},
               {10, 26, true, 156.0},  // below the floor: the bottom
               {100, 26, true, 116.0},
               {50, 100, false, 0.0},  // no scale left between the floor and 100
               {50, 150, false, 0.0},
               {INT32_MAX, INT32_MIN, true, 156.0 - 40.0 / (100.0 - INT32_MIN) * (175.0 - INT32_MIN)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    double y = 0.0;
    ASSERT_EQ(EngineLowBarY(c.value, c.floor, &y), c.drawn);
    if (c.drawn) {
      EXPECT_NEAR(y, c.y, 1e-9);
    }
  }
}

TEST(EngineGauges, SystemsPageScalesHoldTheirEnds) {
  // The two-sided scale moves 1.46 a unit above zero and 1.825 below, reaching its 36.5 ends at 25
  // and -20. The one-sided scale moves 0.68 a unit, ignores negatives and ends at 50. The
  // horizontal one reaches 36 at 35 either way. Infinity rests at zero like NaN, not at an end.
  struct Case {
    double v, twoSided, oneSided, horizontal;
  } cases[] = {{10.0, 215.0 + 14.6, 215.0 - 6.8, 170.0 + 36.0 / 3.5},
               {-10.0, 215.0 - 18.25, 215.0, 170.0 - 36.0 / 3.5},
               {30.0, 251.5, 215.0 - 20.4, 170.0 + 36.0 * 30.0 / 35.0},
               {-30.0, 178.5, 215.0, 170.0 - 36.0 * 30.0 / 35.0},
               {-40.0, 178.5, 215.0, 134.0},
               {35.0, 251.5, 215.0 - 23.8, 206.0},
               {60.0, 251.5, 181.0, 206.0},
               {-5.0, 215.0 - 9.125, 215.0, 170.0 - 36.0 / 7.0},
               {kNaN, 215.0, 215.0, 170.0},
               {kInf, 215.0, 215.0, 170.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_NEAR(EngineTwoSidedY(c.v), c.twoSided, 1e-9);
    EXPECT_NEAR(EngineOneSidedY(c.v), c.oneSided, 1e-9);
    EXPECT_NEAR(EngineHorizontalX(c.v), c.horizontal, 1e-9);
  }
}

TEST(EngineGauges, ConversionsToWholeNumbersAreChecked) {
  // Fractions are cut towards zero. Values past the range, infinities included, give the nearer
  // end, and NaN, which has no nearer end, gives the fourth argument.
  struct Case {
    double v;
    int expected;
  } cases[] = {{3.7, 3}, {-3.7, -3}, {kNaN, 7}, {kInf, 1000}, {-kInf, -1000}, {1e300, 1000}, {-1e300, -1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(EngineToInt(c.v, -1000, 1000, 7), c.expected);
  }
}

}  // namespace
