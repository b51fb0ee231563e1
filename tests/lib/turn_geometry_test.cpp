// Turn geometry against the standard turn relation and plane circle geometry
// (the turns here are a few nm across, where the sphere is flat to 0.01 nm).
#include "lib/turn_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(TurnGeometry, TurnMoveEndsWhereTheTurnArcEndsForEveryTurnAngle) {
  // Beyond a half circle the chord still runs along the course plus half the turn.
  const struct { float lat, lon, course; } starts[] = {{0, 0, 0}, {47.5f, 8.25f, 135}, {-33.9f, 151.2f, 290}};
  const float radius = 2;
  for (const auto& s : starts) {
    for (int turn = 30; turn <= 350; turn += 10) {
      for (char dir : {'R', 'L'}) {
        const float course2 = static_cast<float>(AVMnormCourse(s.course + (dir == 'R' ? turn : -turn)));
        float la = s.lat, lo = s.lon;
        const float arc = AVMturnArc(s.course, course2, radius, dir, &la, &lo);
        ASSERT_NEAR(arc, AVMarcLength(static_cast<float>(turn), radius), 1e-4) << turn << dir;
        float ma = s.lat, mo = s.lon;
        AVMturnMove(s.course, arc, radius, dir, &ma, &mo);
        EXPECT_LT(AVMgcDistance(la, lo, ma, mo), 0.002) << s.course << " " << turn << dir;
      }
    }
  }
  // Past a full circle the turn goes round again: 450 degrees end where 90 do.
  for (char dir : {'R', 'L'}) {
    float la = 0, lo = 0, ma = 0, mo = 0;
    AVMturnMove(0, AVMarcLength(90, radius), radius, dir, &la, &lo);
    AVMturnMove(0, AVMarcLength(450, radius), radius, dir, &ma, &mo);
    EXPECT_LT(AVMgcDistance(la, lo, ma, mo), 0.002) << dir;
  }
}

struct Vec {
  double x, y, z;
};
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Unit(double lat, double lon) {
  return {std::cos(lat * kRad) * std::cos(lon * kRad), std::cos(lat * kRad) * std::sin(lon * kRad),
          std::sin(lat * kRad)};
}

// Distance (nm) of a point from the great circle through (lat, lon) on course.
double OffLine(double lat, double lon, double course, double pLat, double pLon) {
  const double sl = std::sin(lat * kRad), cl = std::cos(lat * kRad);
  const double so = std::sin(lon * kRad), co = std::cos(lon * kRad);
  const Vec north{-sl * co, -sl * so, cl}, east{-so, co, 0};
  const Vec dir{std::cos(course * kRad) * north.x + std::sin(course * kRad) * east.x,
                std::cos(course * kRad) * north.y + std::sin(course * kRad) * east.y,
                std::cos(course * kRad) * north.z + std::sin(course * kRad) * east.z};
  return std::asin(Dot(Cross(Unit(lat, lon), dir), Unit(pLat, pLon))) / kRad * 60.0;
}

TEST(TurnGeometry, LegTransitionJoinsTheNextLine) {
  // The tangent point lies on the second line, and a turn of the returned
  // radius from point 1 ends there. Among them the second line's point
  // behind the tangent point (bearing between course 1 and course 1 plus
  // half the turn), turns across north, and a 150-degree left turn.
  const struct {
    float lat1, lon1, course1, lat2, lon2, course2;
  } cases[] = {
      {0, 0, 0, 5.0f / 60, 10.0f / 60, 90},
      {0, 0, 0, 5.0f / 60, -10.0f / 60, 270},
      {0, 0, 0, 5.0f / 60, 1.0f / 60, 90},
      {0, 0, 0, 5.0f / 60, -1.0f / 60, 270},
      {0, 0, 0, 1, 0.5f, 90},
      {0, 0, 350, 10.0f / 60, -2.0f / 60, 20},
      {0, 0, 90, 8.0f / 60, 4.0f / 60, 300},
      {47, 8, 200, 46.9f, 8.02f, 250},
      {-33.9f, 151.2f, 10, -33.8f, 151.3f, 330},
      {60, -150, 270, 60.3f, -150.4f, 0},
  };
  for (const auto& c : cases) {
    float r = 0, la = 0, lo = 0;
    ASSERT_TRUE(AVMlegTransition(c.lat1, c.lon1, c.course1, c.lat2, c.lon2, c.course2, &r, &la, &lo))
        << c.course1 << " " << c.lat2 << " " << c.lon2;
    // The triangle is solved in the plane: meridians converging over its
    // sides (a third of a degree at 60N) leave a small part of the radius.
    const double tolerance = 0.005 * std::max(1.0, static_cast<double>(r));
    EXPECT_NEAR(OffLine(c.lat2, c.lon2, c.course2, la, lo), 0.0, tolerance)
        << c.course1 << " " << c.lat2 << " " << c.lon2;
    float ta = c.lat1, to = c.lon1;
    AVMturnArc(c.course1, c.course2, r, 'E', &ta, &to);
    EXPECT_LT(AVMgcDistance(ta, to, la, lo), tolerance) << c.course1 << " " << c.lat2 << " " << c.lon2;
  }
  // Heading north onto the line through 1N 0.5E running east: radius 60 nm,
  // joined at 1N 1E.
  float r = 0, la = 0, lo = 0;
  ASSERT_TRUE(AVMlegTransition(0, 0, 0, 1, 0.5f, 90, &r, &la, &lo));
  EXPECT_NEAR(r, 60.0, 0.1);
  EXPECT_NEAR(la, 1.0, 0.002);
  EXPECT_NEAR(lo, 1.0, 0.002);

  EXPECT_FALSE(AVMlegTransition(-999, 0, 0, 1, 1, 90, &r, &la, &lo));
  EXPECT_FALSE(AVMlegTransition(0, 0, 90, 0, 1, 90, &r, &la, &lo));  // no course change
  // A right turn from north never joins an eastbound line behind.
  EXPECT_FALSE(AVMlegTransition(0, 0, 0, -5.0f / 60, 10.0f / 60, 90, &r, &la, &lo));
  EXPECT_FALSE(AVMlegTransition(0, 0, 0, 0, 10.0f / 60, 90, &r, &la, &lo));  // point 1 on the line
}

TEST(TurnGeometry, BankForCourseChange) {
  const struct {
    float change, bank;
  } cases[] = {{1, 1.5f}, {-2, 1.5f}, {10, 5}, {30, 15}, {45, 19}, {60, 23}, {170, 23}, {-90, 23}};
  for (const auto& c : cases) EXPECT_NEAR(AVMbankForCourseChange(c.change), c.bank, 1e-4) << c.change;
}

}  // namespace
