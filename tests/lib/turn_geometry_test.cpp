// Turn geometry against the standard turn relation and plane circle geometry
// (the turns here are a few nm across, where the sphere is flat to 0.01 nm).
#include "lib/turn_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "lib/great_circle.h"

namespace {

constexpr double kRad = M_PI / 180.0;

TEST(TurnGeometry, TurnRadiusFollowsTheStandardRelation) {
  EXPECT_NEAR(AVMturnRadius(27.5f, 250.0f), 1.75, 0.005);
  // r = v^2 / (g tan(bank)), g = 9.80665 m/s^2, independently in SI units.
  const double v = 180.0 * 1852.0 / 3600.0;
  EXPECT_NEAR(AVMturnRadius(25.0f, 180.0f), v * v / (9.80665 * std::tan(25 * kRad)) / 1852.0, 1e-4);
  EXPECT_EQ(AVMturnRadius(0.0f, 250.0f), -1.0f);
  EXPECT_EQ(AVMturnRadius(25.0f, 0.0f), -1.0f);
}

TEST(TurnGeometry, ArcLengthsAndRadii) {
  EXPECT_NEAR(AVMarcLength(90, 2), M_PI, 1e-5);
  EXPECT_NEAR(AVMarcRadius(90, static_cast<float>(M_PI)), 2.0, 1e-5);
  EXPECT_EQ(AVMarcRadius(0, 5), 0.0f);
  EXPECT_NEAR(AVMturnArcLength(350, 10, 2), 2 * M_PI * 2 * 20 / 360, 1e-5);
  EXPECT_NEAR(AVMturnArcLength(10, 350, 2), 2 * M_PI * 2 * 20 / 360, 1e-5);
}

TEST(TurnGeometry, TurnArcLengthsByDirection) {
  const struct {
    float c1, c2;
    char dir;
    double degrees;
  } cases[] = {{0, 90, 'R', 90}, {0, 90, 'E', 90},  {0, 90, 'L', 270},  {0, 10, 'L', 350},
               {90, 0, 'L', 90}, {90, 0, 'R', 270}, {350, 20, 'E', 30}, {0, 3, 'R', 0}};
  for (const auto& c : cases)
    EXPECT_NEAR(AVMturnArc(c.c1, c.c2, 2, c.dir, nullptr, nullptr), 2 * M_PI * 2 * c.degrees / 360, 1e-4)
        << c.c1 << " " << c.c2 << " " << c.dir;
  EXPECT_EQ(AVMturnArc(0, 90, 0, 'R', nullptr, nullptr), 0.0f);
  EXPECT_EQ(AVMturnArc(0, 90, -1, 'R', nullptr, nullptr), 0.0f);
}

TEST(TurnGeometry, TurnArcAndTurnMoveEndAtTheSamePoint) {
  // 90 degrees right with radius 2 from north: a chord of 2.828 nm on 045.
  float la = 0, lo = 0;
  EXPECT_NEAR(AVMturnArc(0, 90, 2, 'R', &la, &lo), M_PI, 1e-5);
  EXPECT_NEAR(AVMgcDistance(0, 0, la, lo), 2 * std::sqrt(2.0), 1e-3);
  EXPECT_NEAR(AVMgcBearing(0, 0, la, lo), 45.0, 0.01);
  float ma = 0, mo = 0;
  AVMturnMove(0, static_cast<float>(M_PI), 2, 'R', &ma, &mo);
  EXPECT_NEAR(ma * 60, la * 60, 1e-3);
  EXPECT_NEAR(mo * 60, lo * 60, 1e-3);
  // Left quarter turn from east ends 2 nm north and 2 nm east.
  ma = 0, mo = 0;
  AVMturnMove(90, static_cast<float>(M_PI), 2, 'L', &ma, &mo);
  EXPECT_NEAR(ma * 60, 2.0, 1e-3);
  EXPECT_NEAR(mo * 60, 2.0, 1e-3);
}

TEST(TurnGeometry, HalfCircleTurnMoveIsTheDiameter) {
  float la = 0, lo = 0;
  AVMturnMove(0, static_cast<float>(2 * M_PI), 2, 'R', &la, &lo);
  EXPECT_NEAR(la * 60, 0.0, 1e-3);
  EXPECT_NEAR(lo * 60, 4.0, 1e-3);
  la = 0, lo = 0;
  AVMturnMove(0, 1, 0, 'R', &la, &lo);  // no radius: no move, no NaN
  EXPECT_EQ(la, 0.0f);
  EXPECT_EQ(lo, 0.0f);
}

TEST(TurnGeometry, LegTransitionJoinsTheNextLine) {
  // From the origin heading north, turn onto the line 5 nm north running east:
  // a right turn of radius 5 that ends 5 nm north, 5 nm east.
  float r = 0, la = 0, lo = 0;
  ASSERT_TRUE(AVMlegTransition(0, 0, 0, 5.0f / 60, 10.0f / 60, 90, &r, &la, &lo));
  EXPECT_NEAR(r, 5.0, 0.01);
  EXPECT_NEAR(la * 60, 5.0, 0.01);
  EXPECT_NEAR(lo * 60, 5.0, 0.01);
  // The same to the left onto a line running west.
  ASSERT_TRUE(AVMlegTransition(0, 0, 0, 5.0f / 60, -10.0f / 60, 270, &r, &la, &lo));
  EXPECT_NEAR(r, 5.0, 0.01);
  EXPECT_NEAR(la * 60, 5.0, 0.01);
  EXPECT_NEAR(lo * 60, -5.0, 0.01);
  EXPECT_FALSE(AVMlegTransition(-999, 0, 0, 1, 1, 90, &r, &la, &lo));
  EXPECT_FALSE(AVMlegTransition(0, 0, 90, 0, 1, 90, &r, &la, &lo));  // no course change
}

TEST(TurnGeometry, BankForCourseChange) {
  const struct {
    float change, bank;
  } cases[] = {{1, 1.5f}, {-2, 1.5f}, {10, 5}, {30, 15}, {45, 19}, {60, 23}, {170, 23}, {-90, 23}};
  for (const auto& c : cases) EXPECT_NEAR(AVMbankForCourseChange(c.change), c.bank, 1e-4) << c.change;
}

}  // namespace
