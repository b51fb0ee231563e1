// The scale laws of the round dials and the positions of their drums: worked
// values, monotonicity, continuity at the segment boundaries, and values that
// are not numbers or lie far off the scale.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "deu/formats/dial/airspeed_dial.h"
#include "deu/formats/dial/altimeter_dial.h"
#include "deu/formats/dial/vertical_speed_dial.h"

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(DialLaws, AirspeedAnglesPinTheScaleEndsAndMeetTheKnees) {
  struct Case {
    double knots, angle;
  };
  const Case cases[] = {
      {30, 0},    {45, 0},    {60, 0},    {155, 120},  {250, 240}, {275, 255}, {300, 270},
      {375, 300}, {450, 330}, {500, 330}, {kInf, 330}, {-kInf, 0}, {kNan, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(AirspeedAngle(c.knots), c.angle) << c.knots;
}

TEST(DialLaws, VerticalSpeedAnglesMirrorAndPinAtTheScaleEnds) {
  struct Case {
    double rate, angle;
  };
  const Case cases[] = {
      {0, 0},      {500, 34},   {-500, -34},   {1000, 63}, {2000, 102}, {4000, 147},   {6000, 180},
      {6500, 186}, {7000, 186}, {-9000, -186}, {250, 17},  {kInf, 186}, {-kInf, -186}, {kNan, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(VerticalSpeedAngle(c.rate), c.angle) << c.rate;
}

TEST(DialLaws, AltimeterAnglesTurnOncePerThousandFeet) {
  struct Case {
    double feet, angle;
  };
  const Case cases[] = {
      {0, 0},
      {250, 90},
      {1250, 90},
      {-250, -90},
      {999, 359.64},
      {50000, 0},
      {60000, 0},
      // Limited to -9900 ft: the 100-ft position, turned the other way.
      {-20000, -324},
      {kInf, 0},
      {-kInf, -324},
      {kNan, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(AltimeterAngle(c.feet), c.angle, 1e-9) << c.feet;
}

// A higher value never draws at a lower angle, and the law has no jump at
// its boundaries: the angle just below each one is within a hair of it.
TEST(DialLaws, AirspeedAndVerticalSpeedLawsAreMonotonicAndContinuous) {
  struct Law {
    const char* name;
    double (*angle)(double);
    double from, to;
    std::vector<double> boundaries;
  };
  const Law laws[] = {
      {"airspeed", AirspeedAngle, 0, 520, {60, 250, 300, 450}},
      {"vertical speed",
       VerticalSpeedAngle,
       -7000,
       7000,
       {-6500, -6000, -1500, -1000, -500, 0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500,
        6000, 6500}},
  };
  for (const Law& law : laws) {
    SCOPED_TRACE(law.name);
    double previous = law.angle(law.from);
    for (double v = law.from; v <= law.to; v += 0.25) {
      const double a = law.angle(v);
      ASSERT_GE(a, previous) << v;
      previous = a;
    }
    for (double b : law.boundaries) EXPECT_NEAR(law.angle(b - 1e-7), law.angle(b), 1e-5) << b;
  }
}

TEST(DialLaws, AirspeedDrumsRollLikeACounter) {
  struct Case {
    double knots, hundreds, tens, units;
  };
  const Case cases[] = {
      {250, 2, 5, 0},       {500, 4, 5, 0},         // the readout shows at most 450
      {30, 0, 4, 5},                                // and at least 45, on a blank hundreds drum
      {45, 0, 4, 5},        {99.5, 0.5, 9.5, 9.5},  // every drum halfway to the carry
      {109.0, 1, 0, 9},                             // the units stand on 9, the tens on 0
      {119.5, 1, 1.5, 9.5}, {kInf, 4, 5, 0},       {-kInf, 0, 4, 5}, {kNan, 0, 4, 5}, {1e300, 4, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.knots);
    const AirspeedDrumPositions d = AirspeedDrums(c.knots);
    EXPECT_NEAR(d.hundreds, c.hundreds, 1e-9);
    EXPECT_NEAR(d.tens, c.tens, 1e-9);
    EXPECT_NEAR(d.units, c.units, 1e-9);
  }
}

TEST(DialLaws, AltitudeCounterDrumsCarryInTheLastTenFeet) {
  struct Case {
    double feet, tenThousands, thousands, hundreds, feetInHundred;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},
      {-250, 0, 0, 2, 50},  // the counter has no sign
      {1250, 0, 1, 2, 50},
      {9990, 0, 9, 9, 90},  // still on the striped cell, 9 and 9
      {9995, 0.5, 9.5, 9.5, 95},
      {10000, 1, 0, 0, 0},
      {1195, 0, 1, 1.5, 95},  // only the hundreds halfway
      {1995, 0, 1.5, 9.5, 95},
      {35000, 3, 5, 0, 0},
      // Beyond its last figures the counter stands on 99 990 ft.
      {150000, 9, 9, 9, 90},
      {1e300, 9, 9, 9, 90},
      {-kInf, 9, 9, 9, 90},
      {kNan, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feet);
    const AltitudeCounterPositions p = AltitudeCounter(c.feet);
    EXPECT_NEAR(p.tenThousands, c.tenThousands, 1e-9);
    EXPECT_NEAR(p.thousands, c.thousands, 1e-9);
    EXPECT_NEAR(p.hundreds, c.hundreds, 1e-9);
    EXPECT_NEAR(p.feet, c.feetInHundred, 1e-9);
  }
}

}  // namespace
