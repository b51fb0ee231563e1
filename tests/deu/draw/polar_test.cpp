// The geometry the display formats share: points at a bearing and distance,
// and the arc of a turn between two points flown on two courses.
#include <gtest/gtest.h>

#include <cmath>

#include "deu/draw/polar.h"

namespace {

TEST(NdPolar, APointLiesAtItsBearingClockwiseFromUpAndItsScaledDistance) {
  struct Case {
    double angle, distance, scale;
    QSD_POINT expected;
  };
  const Case cases[] = {
      {-90.0, 10.0, 2.0, {255.0, 298.0}},  // negative bearings are brought into a turn
      {0.0, 10.0, 2.0, {275.0, 278.0}},
      {90.0, 10.0, 2.0, {295.0, 298.0}},
      {450.0, 10.0, 2.0, {295.0, 298.0}},
      {-720.0 + 180.0, 5.0, 4.0, {275.0, 318.0}},
      {45.0, 10.0, 1.0, {275.0 + 10.0 * std::sqrt(0.5), 298.0 - 10.0 * std::sqrt(0.5)}},
      {30.0, 0.0, 2.0, {275.0, 298.0}},
      {30.0, -3.0, 2.0, {275.0, 298.0}},
      {30.0, 10.0, 0.0, {275.0, 298.0}},
  };
  for (const Case& c : cases) {
    QSD_POINT p{-1.0, -1.0};
    NDpolarPoint(c.angle, c.distance, c.scale, 275.0, 298.0, &p);
    EXPECT_NEAR(p.x, c.expected.x, 1e-9) << c.angle << " " << c.distance << " " << c.scale;
    EXPECT_NEAR(p.y, c.expected.y, 1e-9) << c.angle << " " << c.distance << " " << c.scale;
  }
}

TEST(NdPolar, ATurnsArcStartsAndEndsAtItsPointsAboutItsCentre) {
  // Quarter turns of radius 100 about (200, 200), north up and with the whole
  // picture turned by the reference: the arc's ends, seen from the centre,
  // are the two points.
  struct Case {
    char side;
    double course1, course2, reference;
    QSD_POINT p1, p2;
    double a0, a1;
  };
  const Case cases[] = {
      // East, then left to north: the centre lies north of the first point.
      {'L', 90.0, 0.0, 0.0, {200.0, 300.0}, {300.0, 200.0}, -90.0, 0.0},
      {'l', 120.0, 30.0, 30.0, {200.0, 300.0}, {300.0, 200.0}, -90.0, 0.0},
      // East, then right to south: the centre lies south of the first point.
      {'R', 90.0, 180.0, 0.0, {200.0, 100.0}, {300.0, 200.0}, 0.0, 90.0},
      {'r', 0.0, 90.0, -90.0, {200.0, 100.0}, {300.0, 200.0}, 0.0, 90.0},
      // North, then right to east: a right turn's arc runs from the second point back.
      {'R', 0.0, 90.0, 0.0, {100.0, 200.0}, {200.0, 100.0}, 90.0, 180.0},
  };
  for (const Case& c : cases) {
    double angles[2] = {};
    QSD_POINT centre{};
    double radius = 0.0;
    ASSERT_TRUE(NDsideOffset(c.p1.x, c.p1.y, c.p2.x, c.p2.y, c.course1, c.course2, c.reference, c.side,
                             angles, &centre, &radius))
        << c.side << c.course1;
    EXPECT_DOUBLE_EQ(angles[0], c.a0) << c.side << c.course1;
    EXPECT_DOUBLE_EQ(angles[1], c.a1) << c.side << c.course1;
    EXPECT_NEAR(radius, 100.0, 1e-9) << c.side << c.course1;
    EXPECT_NEAR(centre.x, 200.0, 1e-9) << c.side << c.course1;
    EXPECT_NEAR(centre.y, 200.0, 1e-9) << c.side << c.course1;
  }
}

TEST(NdPolar, NoArcForTheSameDirectionAnUnknownSideOrATinyTurn) {
  struct Case {
    char side;
    double course1, course2;
    bool anglesWritten;
  };
  // Courses that name one direction (0 and 360 among them) are no turn: the
  // outputs keep their values. A side that is no turn writes nothing.
  const Case same[] = {
      {'L', 45.0, 45.0, true},   {'L', 0.0, 360.0, true}, {'R', 360.0, 0.0, true}, {'r', 10.1, 370.1, true},
      {'l', -90.0, 270.0, true}, {'E', 90.0, 0.0, false}, {'x', 90.0, 0.0, false},
  };
  for (const Case& c : same) {
    double angles[2] = {-5.0, -5.0};
    QSD_POINT centre{7.0, 8.0};
    double radius = 9.0;
    EXPECT_FALSE(
        NDsideOffset(0.0, 0.0, 100.0, 100.0, c.course1, c.course2, 0.0, c.side, angles, &centre, &radius))
        << c.side << c.course1 << " " << c.course2;
    EXPECT_EQ(angles[0] != -5.0, c.anglesWritten) << c.side << c.course1;
    EXPECT_EQ(centre.x, 7.0) << c.side << c.course1 << " " << c.course2;
    EXPECT_EQ(centre.y, 8.0) << c.side << c.course1 << " " << c.course2;
    EXPECT_EQ(radius, 9.0) << c.side << c.course1 << " " << c.course2;
  }
  // Points a unit apart on a quarter turn: a radius below one unit is no arc,
  // though it is written.
  double angles[2] = {};
  QSD_POINT centre{};
  double radius = 0.0;
  EXPECT_FALSE(NDsideOffset(0.0, 0.0, 1.0, 0.0, 90.0, 0.0, 0.0, 'L', angles, &centre, &radius));
  EXPECT_NEAR(radius, std::sqrt(0.5), 1e-12);
}

}  // namespace
