// Rounding to a scale step, shape moves, angles, look-ups and the blink timer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "deu/draw/numeric_utilities.h"

namespace {

struct StepCase {
  double value;
  double step;
  int16_t mode;
  double expected;
};

}  // namespace

TEST(RoundToStep, UpDownAndNearestAtMultiplesHalvesAndNegatives) {
  const StepCase cases[] = {
      {1234, 200, kDeuRoundDown, 1200},
      {1234, 200, kDeuRoundUp, 1400},
      {1200, 200, kDeuRoundUp, 1400},
      {1200, 200, kDeuRoundDown, 1200},
      {-1234, 200, kDeuRoundDown, -1400},
      {-1234, 200, kDeuRoundUp, -1200},
      {-1200, 200, kDeuRoundDown, -1400},
      {-1200, 200, kDeuRoundUp, -1200},
      {1290, 200, kDeuRoundNearest, 1200},
      {1300, 200, kDeuRoundNearest, 1200},  // a half goes down
      {1310, 200, kDeuRoundNearest, 1400},
      {-1300, 200, kDeuRoundNearest, -1400},  // and below zero too
      {-1290, 200, kDeuRoundNearest, -1200},
      {0, 200, kDeuRoundUp, 200},
      {0, 200, kDeuRoundDown, 0},
      {-0.0, 200, kDeuRoundDown, 0},  // -0 counts as not negative
      {0.25, 0.5, kDeuRoundNearest, 0.0},
      {0.75, 0.5, kDeuRoundNearest, 0.5},
  };
  for (const StepCase& c : cases)
    EXPECT_EQ(DEUroundToStep(c.value, c.step, c.mode), c.expected)
        << c.value << " step " << c.step << " mode " << c.mode;
}

TEST(TranslateShape, MovesPointsAndCentresButNotRadiiDashesOrAngles) {
  // pen; polyline of 2; dashed polyline of 1 with its dash pair; filled
  // ellipse; arc; dashed arc. Counts and opcodes a hair off whole still read.
  std::vector<double> shape = {6,    0, 10, 0,  3, 0,                 // pen 3
                               50.2, 0, 2,  1,  1, 2, 3,  4,          // polyline
                               52,   0, 1,  0,  7, 8, 5,  6,          // dashed, dash 7 gap 8
                               61,   0, 10, 20, 5, 5,                 // filled ellipse
                               70,   0, 0,  0,  9, 9, 30, 60,         // arc
                               72.6, 0, 1,  1,  2, 2, 3,  3,  4, 4};  // 73: dashed arc
  ASSERT_TRUE(DEUtranslateShape(shape.data(), 10, 100));
  const std::vector<double> moved = {6,    0, 10, 0,   3,  0,             //
                                     50.2, 0, 2,  1,   11, 102, 13, 104,  //
                                     52,   0, 1,  0,   7,  8,   15, 106,  //
                                     61,   0, 20, 120, 5,  5,             //
                                     70,   0, 10, 100, 9,  9,   30, 60,   //
                                     72.6, 0, 11, 101, 2,  2,   3,  3,   4, 4};
  EXPECT_EQ(shape, moved);
}

TEST(TranslateShape, StopsAtAnUnknownOpcodeAndRefusesAnEmptyList) {
  std::vector<double> shape = {2, 0, 50, 0, 1, 0, 1, 1, 99, 0, 5, 5};
  EXPECT_FALSE(DEUtranslateShape(shape.data(), 1, 1));
  EXPECT_EQ(shape[6], 2);   // the first item moved
  EXPECT_EQ(shape[10], 5);  // nothing after the unknown item
  std::vector<double> empty = {0, 0};
  EXPECT_FALSE(DEUtranslateShape(empty.data(), 1, 1));
  EXPECT_FALSE(DEUtranslateShape(nullptr, 1, 1));
}

TEST(Angles, BinaryAnglesWholeDegreesAndDifferences) {
  EXPECT_EQ(DEUbinAngleToDeg(1 << 30), 90);
  EXPECT_EQ(DEUbinAngleToDeg(std::numeric_limits<int32_t>::min()), -180);
  EXPECT_EQ(DEUbinAngleToDeg(-(1 << 30)), -90);
  EXPECT_EQ(DEUdegToBinAngle(90.0), 1 << 30);
  EXPECT_EQ(DEUdegToBinAngle(-90.0), -(1 << 30));
  EXPECT_EQ(DEUdegToBinAngle(450.0), 1 << 30);  // whole turns drop out of the 32 bits
  EXPECT_EQ(DEUdegToBinAngle(std::nan("")), 0);
  EXPECT_EQ(DEUwholeDegrees(45.0), 45);
  EXPECT_EQ(DEUwholeDegrees(44.99), 45);  // a hair below a whole degree counts as it
  EXPECT_EQ(DEUwholeDegrees(270.0), -90);

  EXPECT_EQ(DEUangleDiff(10, 350), 20);
  EXPECT_EQ(DEUangleDiff(350, 10), -20);
  EXPECT_EQ(DEUangleDiff(190, 10), 180);
  EXPECT_EQ(DEUangleDiff(10, 190), -180);
}

TEST(Angles, CourseDeviationFromTheReciprocalBeyondNinetyDegrees) {
  struct Case {
    double a, b, deviation;
    bool from;
  };
  const Case cases[] = {
      {30, 20, 2.0, false}, {200, 20, 0.0, true}, {175, 0, 1.0, true}, {0, 175, -1.0, true}};
  for (const Case& c : cases) {
    double out = 99;
    bool from = !c.from;
    EXPECT_DOUBLE_EQ(DEUcourseDeviation(c.a, c.b, &out, &from), c.deviation) << c.a << " " << c.b;
    EXPECT_DOUBLE_EQ(out, c.deviation);
    EXPECT_EQ(from, c.from) << c.a << " " << c.b;
  }
}

TEST(Angles, CourseDeviationWordsCarryNoComputedDataUnlessBothInputsAreNormal) {
  CDWDOUBLE a, b, out;
  CDWBOOL from;
  a.value = 200;
  a.ssm = SSM_NO;
  b.value = 20;
  b.ssm = SSM_NO;
  CDWDOUBLE result = DEUcourseDeviationDW(a, b, &out, &from);
  EXPECT_EQ(int{out.ssm}, SSM_NO);
  EXPECT_EQ(int{from.ssm}, SSM_NO);
  EXPECT_TRUE(from.IsTrue());
  EXPECT_DOUBLE_EQ(double{result.value}, 0.0);
  for (DW_SSM status : {SSM_FW, SSM_NCD, SSM_FT}) {
    b.ssm = status;
    a.value = 30;
    result = DEUcourseDeviationDW(a, b, &out, &from);
    EXPECT_EQ(int{out.ssm}, SSM_NCD) << status;
    EXPECT_EQ(double{out.value}, 0.0);
    EXPECT_EQ(int{from.ssm}, SSM_NCD);
    EXPECT_EQ(int{from.value}, 0);
    EXPECT_EQ(int{result.ssm}, SSM_NCD);
  }
}

TEST(Numbers, RoundingLookUpsAndClamps) {
  EXPECT_EQ(DEUroundFloat(2.5f), 3);
  EXPECT_EQ(DEUroundFloat(-2.5f), -3);
  EXPECT_EQ(DEUroundFloat(-2.4f), -2);
  // Beyond the int32 range: the nearest end, never undefined.
  EXPECT_EQ(DEUroundFloat(1e20f), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(DEUroundFloat(-1e20f), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(DEUroundFloat(std::nanf("")), 0);

  const float fx[] = {0, 10}, fy[] = {0, 100};
  EXPECT_FLOAT_EQ(DEUlookupFloat(5, fx, fy, 2), 50);
  EXPECT_FLOAT_EQ(DEUlookupFloat(-1, fx, fy, 2), 0);
  EXPECT_FLOAT_EQ(DEUlookupFloat(12, fx, fy, 2), 100);
  EXPECT_FLOAT_EQ(DEUlookupFloat(std::nanf(""), fx, fy, 2), 0);  // never past the table
  EXPECT_FLOAT_EQ(DEUlookupFloat(5, fx, fy, 0), 0);

  const int16_t sx[] = {0, 10}, sy[] = {0, 100};
  EXPECT_EQ(DEUlookupShort(5, sx, sy, 2), 50);
  EXPECT_EQ(DEUlookupShort(7, sx, sy, 2), 70);
  // Spans whose product passes 32 bits still interpolate.
  const int16_t wx[] = {-32000, 32000}, wy[] = {-32000, 32000};
  EXPECT_EQ(DEUlookupShort(30000, wx, wy, 2), 30000);
  const int16_t tx[] = {0, 10, 20}, ty[] = {0, 10, 0};
  // A falling segment rounds as a rising one does.
  EXPECT_EQ(DEUlookupShort(15, tx, ty, 3), 5);
  EXPECT_EQ(DEUlookupShort(14, tx, ty, 3), 6);
  EXPECT_EQ(DEUlookupShort(5, sx, sy, 0), 0);

  EXPECT_EQ(DEUclampShort(5, 0, 3), 3);
  EXPECT_EQ(DEUclampShort(-5, 0, 3), 0);
  EXPECT_EQ(DEUclampShort(5, 9, 3), 9);  // lo wins
  EXPECT_EQ(DEUclampDouble(1.5, 0, 3), 1.5);
  EXPECT_EQ(DEUclampDouble(-1, 0, 3), 0);
}

namespace {
// The outputs of n updates, '#' on and '.' off.
std::string Outputs(CDEUBLINK& blink, int n, int elapsed, bool input) {
  std::string out;
  for (int i = 0; i < n; ++i) out += blink.Update(elapsed, input) ? '#' : '.';
  return out;
}
}  // namespace

TEST(Blink, FlashesByFrameTimeThenHoldsSteady) {
  // On 5 of every 10 for 20, one unit per frame: two flashes, then steady.
  CDEUBLINK blink(20, 5, 10, 0);
  EXPECT_EQ(Outputs(blink, 25, 1, true), "#####.....#####.....#####");
  EXPECT_EQ(Outputs(blink, 2, 1, false), "..");
  // Counted by the time given, not by frames: two units a frame halve the frames.
  CDEUBLINK slow(20, 5, 10, 0);
  EXPECT_EQ(Outputs(slow, 10, 2, true), "###..###..");
  EXPECT_EQ(Outputs(slow, 2, 2, true), "##");
}

TEST(Blink, EndlessWhileTheInputStaysOnRestartOnEveryRisingInput) {
  CDEUBLINK blink(-1, 2, 4, 0);
  EXPECT_EQ(Outputs(blink, 12, 1, true), "##..##..##..");
  // A long frame wraps the endless phase instead of ending it.
  EXPECT_EQ(Outputs(blink, 1, 9, true), "#");
  EXPECT_EQ(Outputs(blink, 3, 1, true), "#..");
  CDEUBLINK once(6, 1, 2, 0);
  EXPECT_EQ(Outputs(once, 8, 1, true), "#.#.#.##");
  EXPECT_EQ(Outputs(once, 1, 1, false), ".");
  EXPECT_EQ(Outputs(once, 3, 1, true), "#.#");  // a new rising input blinks again
  EXPECT_TRUE(once.Stop());
  EXPECT_EQ(once.remaining, 0);
  EXPECT_TRUE(once.Restart());
  EXPECT_EQ(once.remaining, 6);
}

TEST(Blink, SetStoresTheTimesAndAPeriodBelowOneNeverBlinks) {
  CDEUBLINK blink(0, 0, 0, 0);
  EXPECT_TRUE(blink.Set(10, 2, 5, -3));
  EXPECT_EQ(blink.remaining, 0);
  EXPECT_FALSE(blink.output);
  EXPECT_TRUE(blink.Set(10, 2, 5, 4));
  EXPECT_TRUE(blink.lastInput);
  EXPECT_TRUE(blink.output);
  CDEUBLINK broken(10, 2, 0, 0);
  EXPECT_FALSE(broken.Update(1, true));
  EXPECT_FALSE(broken.lastInput);  // the input is not recorded
  CDEUBLINK endless(-1, 1, 0, 0);
  EXPECT_FALSE(endless.Update(1, false));  // and an endless one with no period does not hang
}
