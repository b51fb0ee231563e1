// Great-circle functions against independent spherical formulas computed
// here (haversine, atan2 courses, vector intersections) across hemispheres,
// the date line and near the poles.
#include "lib/great_circle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kR = 60.0 * 180.0 / M_PI;  // nm per radian: 60 nm to the degree
constexpr double kRad = M_PI / 180.0;

// The haversine form keeps its precision for points close together, where a plain arc cosine of
// the central angle loses digits. One degree along the equator gives 60 nm.
double Haversine(double la1, double lo1, double la2, double lo2) {
  const double p1 = la1 * kRad, p2 = la2 * kRad, dp = p2 - p1, dl = (lo2 - lo1) * kRad;
  const double h =
      std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
  return 2.0 * std::asin(std::sqrt(h)) * kR;
}

// The arguments of atan2 are the east and north parts of the direction at point 1. Adding 360
// before fmod moves the result into 0 to 360: due west comes out as -90 and ends as 270.
double Course(double la1, double lo1, double la2, double lo2) {
  const double p1 = la1 * kRad, p2 = la2 * kRad, dl = (lo2 - lo1) * kRad;
  const double c = std::atan2(std::sin(dl) * std::cos(p2),
                              std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
  return std::fmod(c / kRad + 360.0, 360.0);
}

// Solves the spherical triangle for the new latitude first, because the longitude step needs its
// sine. The remainder brings the longitude back across the date line: 181.5 becomes -178.5.
void Destination(double la, double lo, double course, double dist, double* la2, double* lo2) {
  const double p = la * kRad, d = dist / kR, t = course * kRad;
  const double q = std::asin(std::sin(p) * std::cos(d) + std::cos(p) * std::sin(d) * std::cos(t));
  const double l = lo * kRad + std::atan2(std::sin(t) * std::sin(d) * std::cos(p),
                                          std::cos(d) - std::sin(p) * std::sin(q));
  *la2 = q / kRad;
  *lo2 = std::remainder(l / kRad, 360.0);
}

// The remainder picks the shorter way round, so 359.9999 and 0.0001 are 0.0002 apart and not
// nearly a full circle.
double AngleGap(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

struct Vec {
  double x, y, z;
};
// The x axis leaves the sphere at latitude 0, longitude 0, the y axis at 90 east and the z axis at
// the north pole.
Vec Unit(double la, double lo) {
  return {std::cos(la * kRad) * std::cos(lo * kRad), std::cos(la * kRad) * std::sin(lo * kRad),
          std::sin(la * kRad)};
}
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Normal of the great circle through a point on a course.
Vec CourseNormal(double la, double lo, double course) {
  // This is the position vector crossed with the unit vector along the course. At 0, 0 on course
  // 90 it gives (0, 0, 1), the normal of the equator.
  const double p = la * kRad, l = lo * kRad, t = course * kRad;
  return {std::sin(l) * std::cos(t) - std::sin(p) * std::cos(l) * std::sin(t),
          -std::cos(l) * std::cos(t) - std::sin(p) * std::sin(l) * std::sin(t), std::cos(p) * std::sin(t)};
}

struct Pair {
  double la1, lo1, la2, lo2;
};
// Hemispheres, the date line both ways, long and short legs, near the poles.
const Pair kPairs[] = {
    {0, 0, 0, 1},
    {0, 0, 1, 0},
    {51.5, -0.5, 40.6, -73.8},
    {-33.9, 151.2, -37.0, 174.8},
    {35.5, 139.8, 37.6, -122.4},
    {10, 179.5, -10, -179.5},
    {-45, -170, 45, 170},
    {89.5, 10, 89.5, -170},
    {-89.2, 0, -88.0, 90},
    {60, 20, 61, 21},
    {-0.5, -0.5, 0.5, 0.5},
    {20, -100, -30, 80.5},
};

TEST(GreatCircle, DistanceAndCoursesMatchTheIndependentFormulas) {
  for (const Pair& p : kPairs) {
    const double d = Haversine(p.la1, p.lo1, p.la2, p.lo2);
    // The tolerance is a fixed 0.002 nm plus a millionth of the distance, so 3000 nm may differ by
    // 0.005.
    EXPECT_NEAR(AVMgcDistance(p.la1, p.lo1, p.la2, p.lo2), d, 0.002 + d * 1e-6) << p.la1 << "," << p.lo1;
    EXPECT_LT(AngleGap(AVMgcBearing(p.la1, p.lo1, p.la2, p.lo2), Course(p.la1, p.lo1, p.la2, p.lo2)), 0.001);
    float c1 = -1, c2 = -1;
    EXPECT_NEAR(AVMgcCourses(p.la1, p.lo1, p.la2, p.lo2, &c1, &c2), d, 0.002 + d * 1e-6);
    EXPECT_LT(AngleGap(c1, Course(p.la1, p.lo1, p.la2, p.lo2)), 0.001);
    // Arrival course: the reverse course from point 2, turned around.
    EXPECT_LT(AngleGap(c2, Course(p.la2, p.lo2, p.la1, p.lo1) + 180.0), 0.001) << p.la1 << "," << p.lo1;
    double d1, d2;
    AVMgcCoursesD(p.la1, p.lo1, p.la2, p.lo2, &d1, &d2);
    EXPECT_LT(AngleGap(d1, c1), 1e-4);
    EXPECT_LT(AngleGap(d2, c2), 1e-4);
  }
}

TEST(GreatCircle, FixedDistancesAndBearings) {
  EXPECT_NEAR(AVMgcDistance(0, 0, 0, 1), 60.0, 0.001);
  // Opposite points are half the circumference apart, 180 * 60 nm. Coincident points, checked
  // next, must give a number near 0, and NaN would fail that test.
  EXPECT_NEAR(AVMgcDistance(0, 0, 0, 180), 10800.0, 0.01);
  EXPECT_NEAR(AVMgcDistance(12.3, 45.6, 12.3, 45.6), 0.0, 0.001);
  // One degree is 60 nm along the ground and 80 * 6076.12 ft is 80 nm of height, so the direct
  // line is 100 nm.
  EXPECT_NEAR(AVMslantRange(0, 0, 0, 0, 1, 6076.12f * 80), 100.0, 0.001);
  EXPECT_NEAR(AVMgcBearing(0, 0, 1, 0), 0.0, 0.0001);
  EXPECT_NEAR(AVMgcBearing(0, 0, 0, 1), 90.0, 0.0001);
  EXPECT_NEAR(AVMgcBearing(0, 0, 0, -1), 270.0, 0.0001);
  // At a pole the usual formula would make the course depend on longitude. The function gives
  // fixed answers instead: south from the north pole, north from the south pole, and straight
  // north or south toward either of them.
  EXPECT_EQ(AVMgcBearing(90, 0, 10, 10), 180.0f);
  EXPECT_EQ(AVMgcBearing(-90, 0, 10, 10), 0.0f);
  EXPECT_EQ(AVMgcBearing(10, 0, 90, 10), 0.0f);
  EXPECT_EQ(AVMgcBearing(10, 0, -90, 10), 180.0f);
  float c1, c2;
  // The arrival course at the north pole is 180 as well, the same fixed answer as for leaving it.
  AVMgcCourses(10, 0, 90, 0, &c1, &c2);
  EXPECT_EQ(c1, 0.0f);
  EXPECT_EQ(c2, 180.0f);
  AVMgcCourses(-90, 0, 10, 0, &c1, &c2);
  EXPECT_EQ(c1, 0.0f);
  EXPECT_EQ(c2, 0.0f);
}

TEST(GreatCircle, MoveMatchesTheDestinationFormula) {
  // The list holds both directions over the date line, starts close to either pole, and one track
  // over the pole: 5400 nm is 90 degrees, so going north from 30 N, 30 E ends at 60 N on the
  // opposite meridian, 150 W.
  const struct {
    double la, lo, course, dist;
  } cases[] = {{0, 0, 90, 60},       {0, 0, 45, 600},        {51, -1, 300, 3000}, {-33, 151, 120, 1200},
               {10, 179.5, 90, 120}, {-10, -179.9, 270, 30}, {89.5, 10, 45, 100}, {-89, 40, 200, 50},
               {30, 30, 0, 5400},    {0, 0, 180, 10000}};
  for (const auto& c : cases) {
    // The move overwrites the position it is given, so each case works on copies and keeps its
    // start for the reference formula.
    double la = c.la, lo = c.lo, rla, rlo;
    AVMgcMove(static_cast<float>(c.course), static_cast<float>(c.dist), &la, &lo);
    Destination(c.la, c.lo, c.course, c.dist, &rla, &rlo);
    EXPECT_NEAR(la, rla, 1e-5) << c.la << "," << c.lo << " " << c.course;
    // Meridians converge toward a pole and a tiny position error there becomes a large one in
    // longitude, so the check stops short of it.
    if (std::fabs(rla) < 89.99) {
      EXPECT_LT(AngleGap(lo, rlo), 1e-4) << c.la << "," << c.lo << " " << c.course;
    }
    float fla = static_cast<float>(c.la), flo = static_cast<float>(c.lo);
    AVMgcMoveF(static_cast<float>(c.course), static_cast<float>(c.dist), &fla, &flo);
    EXPECT_NEAR(fla, rla, 1e-4);
    // The float version needs a wider margin. The case starting at -89 ends near -89.64, so only
    // its latitude is compared here.
    if (std::fabs(rla) < 89.0) {
      EXPECT_LT(AngleGap(flo, rlo), 1e-4) << c.la << "," << c.lo << " " << c.course;
    }
  }
  double la = 0, lo = 0;
  AVMgcMove(0, 0, &la, &lo);
  EXPECT_EQ(la, 0.0);
  EXPECT_EQ(lo, 0.0);
}

// The longitude formula divides by the sine of either colatitude.
TEST(GreatCircle, MoveFromAndToThePolesStaysFinite) {
  double la = 90, lo = 20;
  AVMgcMove(180, 60, &la, &lo);  // south along the position's own meridian
  EXPECT_NEAR(la, 89.0, 1e-6);
  EXPECT_NEAR(lo, 20.0, 1e-6);
  la = 90, lo = 20;
  // At the north pole the course is measured against the position's own meridian: 180 follows
  // longitude 20, so 90 leaves along 20 + 90 = 110.
  AVMgcMove(90, 60, &la, &lo);
  EXPECT_NEAR(la, 89.0, 1e-6);
  EXPECT_NEAR(lo, 110.0, 1e-6);
  la = -90, lo = -30;
  AVMgcMove(0, 120, &la, &lo);  // north along it from the south pole
  EXPECT_NEAR(la, -88.0, 1e-6);
  EXPECT_NEAR(lo, -30.0, 1e-6);
  // 5400 nm is a quarter of the circumference, which takes the equator exactly to the pole.
  // Longitude has no meaning there and the old one must stay as it was.
  la = 0, lo = 25;
  AVMgcMove(0, 5400, &la, &lo);  // onto the north pole: longitude kept
  EXPECT_NEAR(la, 90.0, 1e-5);
  EXPECT_EQ(lo, 25.0);
  float fla = -89, flo = 5;
  // Sixty miles from -89 end on the south pole, where no particular longitude can be expected,
  // only a finite one.
  AVMgcMoveF(180, 60, &fla, &flo);
  EXPECT_NEAR(fla, -90.0f, 1e-3);
  EXPECT_TRUE(std::isfinite(flo));
  fla = 90, flo = 5;
  AVMgcMoveF(0, 60, &fla, &flo);
  EXPECT_TRUE(std::isfinite(fla) && std::isfinite(flo));
}

TEST(GreatCircle, IntegratePosition) {
  double la = 0, lo = 0;
  // 3600 knots for one second make 1 nm, which is 1/60 of a degree.
  AVMintegratePosition(90, 3600, &la, &lo, 0, 0, 1.0);  // 1 nm east at the equator
  EXPECT_NEAR(la, 0.0, 1e-9);
  EXPECT_NEAR(lo, 1.0 / 60.0, 1e-6);
  la = 60, lo = 0;
  // The distance now comes from the second of the two speeds behind the position, which acts
  // eastward. At 60 N the cosine is 0.5, so the same mile covers 2/60 of a degree.
  AVMintegratePosition(0, 0, &la, &lo, 0, 3600, 1.0);  // 1 nm east at 60 N: twice the longitude
  EXPECT_NEAR(lo, 2.0 / 60.0, 1e-6);
  // The step is about 0.017 degrees, so the longitude passes 180 and has to come back as about
  // -179.984.
  la = 10, lo = 179.999;
  AVMintegratePosition(90, 3600, &la, &lo, 0, 0, 1.0);
  EXPECT_LT(lo, -179.9);
  // The sum is 90.01567, and the latitude is folded back over the pole to 89.98433.
  la = 89.999, lo = 40;
  AVMintegratePosition(0, 3600, &la, &lo, 0, 0, 1.0);  // over the pole
  EXPECT_NEAR(la, 180.0 - (89.999 + 1.0 / 60.0), 1e-6);
  EXPECT_EQ(lo, 40.0);
}

TEST(GreatCircle, CrossTrack) {
  // Aircraft (point 2) at the origin on course 0; the fix lies 1 degree east.
  float d = 123;
  ASSERT_TRUE(AVMcrossTrack(0.5, 1, 0, 0, 0, &d));
  // The reference is the direct distance times the sine of the angle off course: about 67 nm at
  // 63.4 degrees gives about 60. A fix to the right is positive and one to the left negative.
  const double along = Haversine(0, 0, 0.5, 1);
  const double delta = (Course(0, 0, 0.5, 1) - 0) * kRad;
  EXPECT_NEAR(d, std::sin(delta) * along, 0.01);
  EXPECT_GT(d, 0);
  ASSERT_TRUE(AVMcrossTrack(0.5, -1, 0, 0, 0, &d));
  EXPECT_LT(d, 0);
  // Fix behind the aircraft: refused, output untouched.
  d = 123;
  EXPECT_FALSE(AVMcrossTrack(-1, 0.1, 0, 0, 0, &d));
  EXPECT_EQ(d, 123.0f);
  // This variant leaves out the test for a fix behind and writes a result for the same geometry.
  EXPECT_TRUE(AVMcrossTrackUnchecked(-1, 0.1, 0, 0, 0, &d));
  EXPECT_NE(d, 123.0f);
}

TEST(GreatCircle, CourseIntersectionMatchesTheVectorSolution) {
  const struct {
    double la1, lo1, c1, la2, lo2, c2;
  } cases[] = {{0, 0, 45, 0, 2, 315},
               {50, 8, 90, 51, 9, 180},
               {-20, 179.5, 80, -19, -179.5, 200},
               {-60, -30, 10, -59, -29, 300}};
  for (const auto& c : cases) {
    // Two great circles meet along the line common to their planes, which is the cross product of
    // the normals.
    Vec i = Cross(CourseNormal(c.la1, c.lo1, c.c1), CourseNormal(c.la2, c.lo2, c.c2));
    const double n = std::sqrt(Dot(i, i));
    i = {i.x / n, i.y / n, i.z / n};
    const Vec p1 = Unit(c.la1, c.lo1);
    // That line leaves the sphere at two opposite points. The one in point 1's hemisphere is the
    // crossing wanted in these cases; in the first it lies near 1 N, 1 E, about 85 nm from both
    // points.
    if (Dot(i, p1) < 0) i = {-i.x, -i.y, -i.z};
    const double r1 = std::acos(Dot(i, p1)) * kR;
    const double r2 = std::acos(Dot(i, Unit(c.la2, c.lo2))) * kR;
    float d1 = -1, d2 = -1;
    ASSERT_TRUE(AVMcourseIntersect(c.la1, c.lo1, static_cast<float>(c.c1), c.la2, c.lo2,
                                   static_cast<float>(c.c2), &d1, &d2));
    // The margin grows with distance, half a percent plus 0.01 nm.
    EXPECT_NEAR(d1, r1, 0.005 * r1 + 0.01) << c.la1;
    EXPECT_NEAR(d2, r2, 0.005 * r2 + 0.01) << c.la1;
    double e1, e2;
    ASSERT_TRUE(AVMcourseIntersectD(c.la1, c.lo1, c.c1, c.la2, c.lo2, c.c2, &e1, &e2));
    EXPECT_NEAR(e1, d1, 0.01);
    EXPECT_NEAR(e2, d2, 0.01);
  }
  // Diverging courses, and courses that meet only behind.
  EXPECT_FALSE(AVMcourseIntersect(0, 0, 300, 0, 1, 60, nullptr, nullptr));
  EXPECT_FALSE(AVMcourseIntersect(0, 0, 225, 0, 1, 135, nullptr, nullptr));
  // Parallel courses on one line: no triangle.
  float d1 = -5, d2 = -5;
  // Point 2 lies on the course of point 1. The call still succeeds and gives 0 for the first
  // distance and the 60 nm between the points for the second.
  ASSERT_TRUE(AVMcourseIntersect(0, 0, 90, 0, 1, 90, &d1, &d2));
  EXPECT_EQ(d1, 0.0f);
  EXPECT_NEAR(d2, 60.0, 0.001);
}

TEST(GreatCircle, AbeamPoint) {
  const struct {
    double la1, lo1, course, la2, lo2;
  } cases[] = {{0, 0, 90, 0.5, 1.0}, {45, 10, 30, 45.5, 12}, {-30, 179, 120, -31.5, -179.5}};
  for (const auto& c : cases) {
    // A right spherical triangle from start, point and foot: the sine rule gives the perpendicular
    // side, then the cosine rule the side along the course. In the first case the foot lies at 0,
    // 1, so 60 nm along and 30 nm across.
    const double d13 = Haversine(c.la1, c.lo1, c.la2, c.lo2) / kR;
    const double t = (Course(c.la1, c.lo1, c.la2, c.lo2) - c.course) * kRad;
    const double xt = std::asin(std::sin(d13) * std::sin(t));
    const double at = std::acos(std::cos(d13) / std::cos(xt)) * kR;
    float along = -1, toFoot = -1, perp = -1;
    ASSERT_TRUE(
        AVMabeamPoint(c.la1, c.lo1, static_cast<float>(c.course), c.la2, c.lo2, &along, &toFoot, &perp));
    EXPECT_NEAR(along, at, 0.05);
    // The reference offset is negative for a point left of the course, while the function reports
    // a plain length.
    EXPECT_NEAR(perp, std::fabs(xt) * kR, 0.05);
    // The course to the foot points at the independent foot point.
    double fla, flo;
    Destination(c.la1, c.lo1, c.course, at, &fla, &flo);
    EXPECT_LT(AngleGap(toFoot, Course(c.la2, c.lo2, fla, flo)), 0.05);
  }
  // The point lies one degree west of a start heading east, so its foot would be behind and the
  // call is refused.
  EXPECT_FALSE(AVMabeamPoint(0, 0, 90, 0.5, -1.0, nullptr, nullptr, nullptr));
}

TEST(GreatCircle, CourseCircleIntersection) {
  // d1 and d2 are distances from the start, while r1 and r2 are directions from the centre of the
  // circle to each crossing.
  float d1, d2, r1, r2;
  // From outside, centre 10 nm ahead, radius 3: far one first.
  ASSERT_TRUE(AVMcourseCircleIntersect(0, 0, 0, 10.0 / 60.0, 0, 3, &d1, &d2, &r1, &r2));
  // 10 + 3 for the far side of the circle and 10 - 3 for the near side.
  EXPECT_NEAR(d1, 13.0, 0.01);
  EXPECT_NEAR(d2, 7.0, 0.01);
  EXPECT_LT(AngleGap(r1, 0), 0.1);
  EXPECT_LT(AngleGap(r2, 180), 0.1);
  // Centre 10 nm off at 20 degrees, radius 5: the plane chord solution.
  double cla = 0, clo = 0;
  AVMgcMove(20, 10, &cla, &clo);
  ASSERT_TRUE(AVMcourseCircleIntersect(0, 0, 0, cla, clo, 5, &d1, &d2, nullptr, nullptr));
  // The chord is centred 9.397 nm along the course and its half length is the root of 25 - 11.698,
  // or 3.647. The crossings are therefore at 13.044 and 5.750 nm. At this scale the plane result
  // is within the 0.01 nm allowed.
  const double foot = 10 * std::cos(20 * kRad), half = std::sqrt(25 - std::pow(10 * std::sin(20 * kRad), 2));
  EXPECT_NEAR(d1, foot + half, 0.01);
  EXPECT_NEAR(d2, foot - half, 0.01);
  // From inside: one intersection, distance 2 stays -1.
  ASSERT_TRUE(AVMcourseCircleIntersect(0, 0, 0, 2.0 / 60.0, 0, 5, &d1, &d2, nullptr, nullptr));
  // The centre is 2 nm ahead and the radius 5, so the course leaves the circle at 7 nm. The other
  // crossing would be 3 nm behind.
  EXPECT_NEAR(d1, 7.0, 0.01);
  EXPECT_EQ(d2, -1.0f);
  // A course that misses, and a centre behind outside the circle.
  EXPECT_FALSE(AVMcourseCircleIntersect(0, 0, 0, cla, clo, 3, &d1, &d2, nullptr, nullptr));
  EXPECT_EQ(d1, -1.0f);
  EXPECT_FALSE(AVMcourseCircleIntersect(0, 0, 180, 10.0 / 60.0, 0, 3, &d1, &d2, nullptr, nullptr));
}

// Latitude of the great circle through two points at a longitude, from its plane.
double PlaneLatitude(double la1, double lo1, double la2, double lo2, double lon) {
  // Every point of the circle is at right angles to the normal, which gives the tangent of the
  // latitude at a longitude. The division needs n.z other than 0, so the two points must not share
  // a meridian.
  const Vec n = Cross(Unit(la1, lo1), Unit(la2, lo2));
  return std::atan(-(n.x * std::cos(lon * kRad) + n.y * std::sin(lon * kRad)) / n.z) / kRad;
}

TEST(GreatCircle, SolveLatitudeInBothHemispheres) {
  // Meridians between the points, and beyond the western or the eastern one.
  const struct {
    float la1, lo1, la2, lo2, lon;
  } cases[] = {{40, -70, 50, 0, -30},     {-40, -70, -50, 0, -30},    {-10, 10, 20, 40, 15},
               {10, 10, -20, 40, 35},     {-35, 170, -40, -170, 179}, {5, -60, -5, -50, -52},
               {60, 100, 30, 130, 120},   {10, 0, 20, 30, -20},       {10, 0, 20, 30, -60},
               {-10, 0, -20, 30, -20},    {10, 0, 20, 30, 50},        {40, -70, 50, 0, 30},
               {-35, 170, -40, -170, 150}};
  for (const auto& c : cases) {
    // The value -999 marks the coordinate to be solved for, and the other one is the input.
    float lat = -999, lon = c.lon;
    ASSERT_TRUE(AVMgcSolve(c.la1, c.lo1, c.la2, c.lo2, &lat, &lon));
    EXPECT_NEAR(lat, PlaneLatitude(c.la1, c.lo1, c.la2, c.lo2, c.lon), 0.01) << c.la1 << " " << c.lon;
    // Either order of the points.
    float back = -999;
    // The longitude is passed by pointer, so it is set again before the second call.
    lon = c.lon;
    ASSERT_TRUE(AVMgcSolve(c.la2, c.lo2, c.la1, c.lo1, &back, &lon));
    EXPECT_NEAR(back, lat, 0.01);
  }
  // West of the western point the circle has dropped to 1.21 degrees.
  float lat = -999, lon = -20;
  ASSERT_TRUE(AVMgcSolve(10, 0, 20, 30, &lat, &lon));
  EXPECT_NEAR(lat, 1.21, 0.01);
  lat = 10, lon = 10;
  // Exactly one coordinate must be unknown. Both given and, below, both missing are refused.
  EXPECT_FALSE(AVMgcSolve(0, 0, 1, 1, &lat, &lon));
  lat = -999, lon = -999;
  EXPECT_FALSE(AVMgcSolve(0, 0, 1, 1, &lat, &lon));
  // Coincident points span no circle; a track along the meridian asked for has no one crossing.
  lat = -999, lon = 5;
  EXPECT_FALSE(AVMgcSolve(10, 5, 10, 5, &lat, &lon));
  lat = -999, lon = 5;
  EXPECT_FALSE(AVMgcSolve(10, 5, 20, 5, &lat, &lon));
}

TEST(GreatCircle, SolveLongitudeIsTheCrossingOnTheTrack) {
  // Short and long tracks whose end latitudes lie either side of the latitude.
  const struct {
    float la1, lo1, la2, lo2, lat;
  } cases[] = {{10, -20, 30, 20, 20},   {40, -70, 50, 0, 45}, {-10, 30, -30, 60, -20},
               {40, -70, 50, 60, 45},   {51, 0, 35, 140, 40}, {30, -100, 60, 100, 50},
               {-30, 170, 20, -160, 0}, {50, 60, 40, -70, 45}};
  for (const auto& c : cases) {
    float lat = c.lat, lon = -999;
    ASSERT_TRUE(AVMgcSolve(c.la1, c.lo1, c.la2, c.lo2, &lat, &lon)) << c.la1 << " " << c.lo1;
    // A parallel usually cuts the full circle at two longitudes, and this check accepts either.
    // The sum of the two legs then rules out the crossing that is not between the points.
    EXPECT_NEAR(PlaneLatitude(c.la1, c.lo1, c.la2, c.lo2, lon), c.lat, 0.01) << c.la1 << " " << lon;
    // On the track: no detour through the crossing.
    EXPECT_NEAR(Haversine(c.la1, c.lo1, c.lat, lon) + Haversine(c.lat, lon, c.la2, c.lo2),
                Haversine(c.la1, c.lo1, c.la2, c.lo2), 0.05)
        << c.la1 << " " << c.lo1 << " -> " << lon;
  }
  // A latitude beyond the circle's highest point.
  float lat = 62, lon = -999;
  EXPECT_FALSE(AVMgcSolve(60, 170, 50, -120, &lat, &lon));
}

TEST(GreatCircle, AngleHelpers) {
  // The expected value is how far the second course is from the reciprocal of the first: 300 has
  // the reciprocal 120, which is 120 from 0. Inputs outside 0 to 360 give -999.
  const struct {
    float a, b, recip;
  } cases[] = {{10, 10, 180}, {10, 190, 0},  {350, 0, 170},  {0, 350, 170},
               {300, 0, 120}, {-1, 0, -999}, {0, 361, -999}, {-999, 0, -999}};
  for (const auto& c : cases) EXPECT_NEAR(AVMreciprocalDiff(c.a, c.b), c.recip, 1e-4) << c.a << " " << c.b;
  // First minus second, taken the short way: 350 - 10 = 340 becomes -20.
  EXPECT_NEAR(AVMangleDiff(350, 10), -20.0f, 1e-4);
  EXPECT_NEAR(AVMangleDiff(10, 350), 20.0f, 1e-4);
  // The range includes -180 and excludes 180, so each meridian has one value. 900 less three turns
  // is -180.
  EXPECT_EQ(AVMwrapLongitude(180), -180);
  EXPECT_EQ(AVMwrapLongitude(-181), 179);
  EXPECT_EQ(AVMwrapLongitude(900), -180);
  EXPECT_EQ(AVMnormCourse(360), 0);
  EXPECT_EQ(AVMnormCourse(-90), 270);
  // Adding 360 to so small a negative number rounds to exactly 360.0 in a double, which the
  // half-open range must not return.
  EXPECT_LT(AVMnormCourse(-1e-15), 360.0);
}

}  // namespace
