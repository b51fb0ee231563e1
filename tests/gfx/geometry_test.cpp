/*
 * Checks the compass rose, map placement, great circle and turn arc computations, point rotation
 * and line clipping. Rose tests compare the calls a recording driver received; the others compare
 * returned numbers. Screen coordinates have y growing downward, while arc angles run
 * counter-clockwise from the east, which explains most of the signs below.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gfx/qsd.h"
#include "lib/great_circle.h"
#include "recording_driver.h"

using ::testing::HasSubstr;

class Geometry : public ::testing::Test {
 protected:
  void SetUp() override { rec.LoadWithView(); }
  // Text mode is global and some tests switch it to 0, so it is put back for the next one.
  void TearDown() override { QSDsetTextMode(1); }
  RecordingDriver rec;
};

// Centre (150, 150), radius 100, an arc 60 degrees wide and pen colour 2; the tests vary the style
// alone.
QSD_ROSE Rose(int style) { return QSD_ROSE{style, 150, 150, 100, 60, 2, 10, 5, 0.05}; }

TEST_F(Geometry, RoseTicksForHeadingZero) {
  QSDsetTextMode(0);
  const QSD_ROSE rose = Rose(3);
  QSDcompassRose(&rose, 0);
  const auto calls = rec.Calls();
  // In text mode 0 the labels leave no strokes in the record, so ticks can be counted directly:
  // 330 to 30 in steps of 5 makes 13.
  ASSERT_EQ(calls.size(), 14u);  // pen, then 13 ticks from 330 to 30
  EXPECT_EQ(calls[0], "penColor(2)");
  // Call 1 is the tick at 330, so call 4 is 345. At s = 75 its outer end is x = 150 - 100 cos 75 =
  // 124 and y = 150 - 100 sin 75 = 53.
  EXPECT_EQ(calls[4], "poly(2, 0: 124 53; 125 58)");  // 345 at s = 75: minor
  EXPECT_EQ(calls[7], "poly(2, 0: 150 50; 150 60)");  // 0 at the top: major
}

TEST_F(Geometry, RoseTicksForHeadingSeven) {
  QSDsetTextMode(0);
  const QSD_ROSE rose = Rose(3);
  QSDcompassRose(&rose, 7);
  const auto calls = rec.Calls();
  ASSERT_GE(calls.size(), 8u);
  // The arc starts at 7 - 30 = 337, and the first multiple of 5 inside it is 340. Its angle is 90
  // - 27 = 63.
  EXPECT_EQ(calls[1], "poly(2, 0: 105 61; 109 70)");  // 340 at s = 63, the first tick drawn
  EXPECT_EQ(calls[7], "poly(2, 0: 155 50; 155 60)");  // 10 at s = 93: major
}

// Headings from a failed computation: fully normalised, and no scale at all
// for one that is not a number.
TEST_F(Geometry, RoseHeadingsAreNormalisedFully) {
  for (int style : {1, 3, 5}) {
    const QSD_ROSE rose = Rose(style);
    QSDcompassRose(&rose, 80);
    const auto expected = rec.Calls();
    QSDcompassRose(&rose, -1000);  // 80 after three turns; style 1 once read its labels at -3
    EXPECT_EQ(rec.Calls(), expected) << style;
    // A million turns are whole numbers a double holds exactly, so the calls must match to the
    // last character.
    QSDcompassRose(&rose, 80 + 360.0 * 1e6);
    EXPECT_EQ(rec.Calls(), expected) << style;
  }
  const QSD_ROSE rose = Rose(1);
  QSDcompassRose(&rose, std::numeric_limits<double>::quiet_NaN());
  QSDcompassRose(&rose, std::numeric_limits<double>::infinity());
  // Not even the pen colour is sent for such a heading.
  EXPECT_THAT(rec.Calls(), ::testing::IsEmpty());
}

// Lines of each label text drawn with the ticks, in order.
std::vector<std::string> Labels(RecordingDriver& rec) {
  std::vector<std::string> labels;
  for (const auto& c : rec.Calls())
    if (c.rfind("polypolyline", 0) == 0) labels.push_back(c);
  // Ticks are recorded as "poly(", so the longer prefix picks out the labels alone.
  return labels;
}

TEST_F(Geometry, RoseLabelsByStyle) {
  QSD_ROSE rose = Rose(3);
  QSDcompassRose(&rose, 0);
  const auto numbers = Labels(rec);
  ASSERT_EQ(numbers.size(), 3u);  // 33, 0 and 3: every third ten and north
  EXPECT_THAT(numbers[0], HasSubstr("polypolyline(2:"));
  EXPECT_THAT(numbers[1], HasSubstr("polypolyline(1:"));
  rose.style = 5;
  QSDcompassRose(&rose, 0);
  EXPECT_THAT(Labels(rec)[1], HasSubstr("polypolyline(2:"));  // "36" at north
  rose.style = 1;
  QSDcompassRose(&rose, 0);
  const auto cardinal = Labels(rec);
  EXPECT_THAT(cardinal[1], HasSubstr("polypolyline(1:"));  // "N"
  // N and 0 are both one stroke, so the stroke count cannot tell them apart and the whole calls
  // are compared.
  EXPECT_NE(cardinal[1], numbers[1]);
  rose.style = 2;
  QSDcompassRose(&rose, 0);
  // The major ticks are 330, 340, 350, 0, 10, 20 and 30.
  EXPECT_EQ(Labels(rec).size(), 7u);  // every major tick, two digits
}

TEST(MapGeometry, MapPointPlacesByCourseAndDistance) {
  double x = 0;
  double y = 0;
  // Identical points have no course between them, yet must land exactly on the centre.
  QSDmapPoint(50, 8, 50, 8, &x, &y, 100, 150, 150, 40, 0);
  EXPECT_DOUBLE_EQ(x, 150);
  EXPECT_DOUBLE_EQ(y, 150);
  QSDmapPoint(50, 8, 50.5, 8, &x, &y, 100, 150, 150, 40, 0);  // 30 NM north, range 40
  EXPECT_NEAR(x, 150, 1e-3);
  EXPECT_NEAR(y, 150 - 30.0 * 100 / 40, 0.1);
  QSDmapPoint(50, 8, 50.5, 8, &x, &y, 100, 150, 150, 40, 90);
  // With 90 at the top, north points to the left, so the same 75 units come off x instead of y.
  EXPECT_NEAR(x, 150 - 75, 0.1);
  EXPECT_NEAR(y, 150, 1e-3);
}

TEST(MapGeometry, GreatCircleDistanceAndCourses) {
  double initial = 0;
  double final = 0;
  // One degree of arc is 60 NM, as in the navigation computations.
  EXPECT_NEAR(QSDgcDistanceCourse(0, 0, 0, 1, &initial, &final), 60.0, 1e-3);
  EXPECT_EQ(QSDgcDistance(50, 8, 51, 10), AVMgcDistance(50, 8, 51, 10));
  EXPECT_NEAR(initial, 90, 1e-4);
  EXPECT_NEAR(final, 90, 1e-4);
  // The final course may be left out by passing null.
  EXPECT_NEAR(QSDgcDistanceCourse(0, 1, 0, 0, &initial, nullptr), 60.0, 1e-3);
  EXPECT_NEAR(initial, 270, 1e-4);
  EXPECT_NEAR(QSDgcDistance(10, 179.5, 10, -179.5), QSDgcDistance(10, 0, 10, 1),
              1e-6);  // across the date line
  EXPECT_EQ(QSDgcDistance(10, 20, 10, 20), 0.0);
}

TEST(MapGeometry, CourseTurnArc) {
  QSD_POINT p{100, 100};
  QSD_POINT c{};
  double angles[2] = {};
  // A change of 3 degrees is too small for an arc: the result is 0 and the point stays put.
  EXPECT_EQ(QSDcourseTurnArc(&p, 90, 93, 10, 'R', &c, angles, 0), 0);
  EXPECT_DOUBLE_EQ(p.x, 100);
  ASSERT_EQ(QSDcourseTurnArc(&p, 0, 90, 10, 'R', &c, angles, 0), 1);
  EXPECT_NEAR(c.x, 110, 1e-9);
  EXPECT_NEAR(c.y, 100, 1e-9);
  // The point passed in is moved to the end of the turn, so a following leg can start from it.
  EXPECT_NEAR(p.x, 110, 1e-9);
  EXPECT_NEAR(p.y, 90, 1e-9);
  // The turn runs clockwise from 180 to 90, but the angles are listed counter-clockwise, so the
  // end of the turn comes first.
  EXPECT_DOUBLE_EQ(angles[0], 90);
  EXPECT_DOUBLE_EQ(angles[1], 180);
  // The mirror image turning left.
  p = {100, 100};
  ASSERT_EQ(QSDcourseTurnArc(&p, 0, 270, 10, 'L', &c, angles, 0), 1);
  EXPECT_NEAR(c.x, 90, 1e-9);
  EXPECT_NEAR(p.x, 90, 1e-9);
  EXPECT_NEAR(p.y, 90, 1e-9);
  EXPECT_DOUBLE_EQ(angles[0], 0);
  EXPECT_DOUBLE_EQ(angles[1], 90);
}

TEST(MapGeometry, LegTurnArc) {
  const QSD_POINT start{100, 100};
  const QSD_POINT end{120, 100};
  QSD_POINT c{};
  double angles[2] = {};
  // Equal points define no arc, and the result is 0.
  EXPECT_EQ(QSDlegTurnArc(&start, &start, 10, 0, 'R', &c, angles, 0), 0);
  ASSERT_EQ(QSDlegTurnArc(&start, &end, 10, 0, 'R', &c, angles, 0), 1);
  // The points are 20 apart, twice the 10 passed in, so the arc is a half circle about their
  // midpoint.
  EXPECT_NEAR(c.x, 110, 1e-9);
  EXPECT_NEAR(c.y, 100, 1e-9);
  EXPECT_NEAR(angles[0], 0, 1e-6);  // counter-clockwise from the east point over the top
  EXPECT_NEAR(angles[1], 180, 1e-6);
}

TEST_F(Geometry, RotationAndClipping) {
  QSD_POINT pts[2] = {{0, -5}, {0, 0}};
  QSDrotatePoints(pts, 2, 90);
  // A positive angle turns counter-clockwise on the screen: a point above the origin moves to its
  // left.
  EXPECT_NEAR(pts[0].x, -5, 1e-12);
  EXPECT_NEAR(pts[0].y, 0, 1e-12);
  struct Case {
    QSD_RECT in;
    bool visible;
    QSD_RECT out;
  };
  // The view is 0 to 300 both ways. A clipped line keeps its direction, and a line that is not
  // visible keeps its coordinates. For the line from (150, -50) to (350, 150), y = x - 200, which
  // enters at (200, 0) and leaves at (300, 100).
  const Case cases[] = {
      {{-10, 50, 310, 50}, true, {0, 50, 300, 50}},
      {{-10, 400, -5, 500}, false, {-10, 400, -5, 500}},
      {{400, 10, 400, 20}, false, {400, 10, 400, 20}},
      {{50, -20, 50, 400}, true, {50, 0, 50, 300}},
      {{-10, -10, 310, 310}, true, {0, 0, 300, 300}},
      {{10, 10, 20, 30}, true, {10, 10, 20, 30}},
      {{150, -50, 350, 150}, true, {200, 0, 300, 100}},
      {{310, 50, -10, 50}, true, {300, 50, 0, 50}},
      {{50, 0, 50, -10}, true, {50, 0, 50, 0}},  // touches the top edge
      // Wholly outside: above, left of and across the corner past the view.
      {{50, -20, 50, -10}, false, {50, -20, 50, -10}},
      {{-20, 40, -10, 40}, false, {-20, 40, -10, 40}},
      {{-100, 50, 50, -100}, false, {-100, 50, 50, -100}},
      {{290, 400, 400, 290}, false, {290, 400, 400, 290}},
      {{-5, -5, -5, -5}, false, {-5, -5, -5, -5}},
      {{std::numeric_limits<double>::quiet_NaN(), 10, 20, 30}, false, {}},
  };
  for (const Case& c : cases) {
    QSD_RECT s = c.in;
    EXPECT_EQ(QSDclipLine(&s), c.visible) << c.in.x0 << "," << c.in.y0 << " " << c.in.x1 << "," << c.in.y1;
    // NaN equals nothing, so for that row just the refusal is checked.
    if (std::isnan(c.in.x0)) continue;
    EXPECT_NEAR(s.x0, c.out.x0, 1e-9);
    EXPECT_NEAR(s.y0, c.out.y0, 1e-9);
    EXPECT_NEAR(s.x1, c.out.x1, 1e-9);
    EXPECT_NEAR(s.y1, c.out.y1, 1e-9);
  }
}
