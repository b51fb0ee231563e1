/*
 * Draws small shapes, given as flat arrays of doubles, and compares the driver calls they cause
 * with the expected log lines. SetUp loads the driver with a view and an empty log, so what
 * rec.Calls() returns comes from the shape just drawn. Scaling, turning and the step from one item
 * to the next are all checked through the logged coordinates.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/qsd.h"
#include "recording_driver.h"

using ::testing::ElementsAre;

class Shapes : public ::testing::Test {
 protected:
  void SetUp() override { rec.LoadWithView(); }
  RecordingDriver rec;
};

// One item: opcode 50 with 3 points and flag 1, then the x, y pairs. At scale 2 around 100 100,
// the point 0 -5 lands on 100 90 and 4 3 on 108 106.
const QSD_SHAPE kTriangle[] = {1, 0, 50, 0, 3, 1, 0, -5, 4, 3, -4, 3};

TEST_F(Shapes, TriangleIsScaledAndPlaced) {
  QSDdrawShape(kTriangle, 100, 100, 0, 2);
  EXPECT_THAT(rec.Calls(), ElementsAre("poly(3, 1: 100 90; 108 106; 92 106)"));
}

TEST_F(Shapes, PositiveAngleTurnsCounterClockwiseOnScreen) {
  QSDdrawShape(kTriangle, 100, 100, 90, 1);
  EXPECT_THAT(rec.Calls(), ElementsAre("poly(3, 1: 95 100; 103 96; 103 104)"));
  double x = 0;
  double y = -5;
  QSDrotatePair(&x, &y, -270);  // one step into range: 90
  EXPECT_NEAR(x, -5, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  QSDrotatePair(nullptr, &y, 90);  // a missing coordinate leaves the pair
}

TEST_F(Shapes, OpcodesAndTheirOperands) {
  struct Case {
    const char* name;
    std::vector<double> shape;
    double angle, sx, sy;
    std::vector<std::string> calls;
  };
  // In the ellipse case the centre 10 0 is first scaled to 20 0 and then turned to 0 -20, while
  // the radii become 10 and 5 unturned. In the dash case 2.9 and 1.2 are cut to 2 and 1, so
  // strokes start at 0 and 3.
  const Case cases[] = {
      {"closed outline whatever the stored flag",
       {1, 0, 53, 0, 2, 0, 0, 0, 10, 0},
       0,
       1,
       1,
       {"poly(2, 1: 0 0; 10 0)"}},
      {"arc turns with the shape",
       {1, 0, 70, 0, 0, 0, 10, 10, 0, 90},
       30,
       1,
       1,
       {"arc(0 0, 10 10, 30, 120)"}},
      {"ellipse keeps its axes; only the centre turns",
       {1, 0, 60, 0, 10, 0, 5, 5},
       90,
       2,
       1,
       {"arc(0 -20, 10 5, 0, 360)"}},
      {"setting consumes one double", {2, 0, 11, 0, 5, 10, 0, 3, 0}, 0, 1, 1, {"penColor(3)"}},
      {"dash lengths are whole device pixels",
       {1, 0, 52, 0, 2, 0, 2.9, 1.2, 0, 0, 6, 0},
       0,
       1,
       1,
       {"poly(2, 0: 0 0; 2 0)", "poly(2, 0: 3 0; 5 0)"}},
      {"filled polygon", {1, 0, 51, 0, 3, 0, 0, 0, 4, 0, 0, 4}, 0, 1, 1, {"polyFill(3: 0 0; 4 0; 0 4)"}},
      {"unknown opcode consumes only its header", {2, 0, 99, 0, 10, 0, 7, 0}, 0, 1, 1, {"penColor(7)"}},
      {"item beyond the point buffer is skipped, the next one drawn", {2, 0, 50, 0, 501, 0}, 0, 1, 1, {}},
  };
  for (const Case& c : cases) {
    std::vector<double> shape = c.shape;
    if (shape[4] == 501) {  // append 501 points, then a pen item
      // Six leading doubles plus 501 pairs make the size the count promises, so the pen item is
      // found only if the skipped item is stepped over in full.
      shape.resize(6 + 2 * 501, 1.0);
      for (double v : {10.0, 0.0, 9.0, 0.0}) shape.push_back(v);
    }
    QSDdrawShapeXY(shape.data(), 0, 0, c.angle, c.sx, c.sy);
    auto expected = c.calls;
    if (c.shape[4] == 501) expected = {"penColor(9)"};
    EXPECT_EQ(rec.Calls(), expected) << c.name;
  }
}
