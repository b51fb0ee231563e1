/*
 * Checks the stroke-font primitives in two ways: what their setters store, and which driver calls
 * their Draw methods make. The drawing tests share a fixture that loads a recording driver with a
 * view before each test and then compares the recorded calls as text. Calls returns only what was
 * recorded since it was last asked, so each expectation covers just the draws made after the one
 * before it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "gfx/font_primitives.h"
#include "gfx/qsd.h"
#include "recording_driver.h"

using ::testing::ElementsAre;

class FontPrimitives : public ::testing::Test {
 protected:
  void SetUp() override { rec.LoadWithView(); }
  RecordingDriver rec;
};

// A value out of range is dropped and the old one stays. Types 6 and -1 are refused, a pen width
// must be above 0, and an alpha may be anything from 0 to 1 with both ends allowed.
TEST(FontPrimitiveAttributes, SettersIgnoreValuesOutOfRange) {
  CFONTLINE line;
  EXPECT_EQ(line.GetType(), FONT_PRIMITIVE_LINE);
  line.SetType(6);
  line.SetType(-1);
  EXPECT_EQ(line.GetType(), FONT_PRIMITIVE_LINE);
  line.SetPenWidth(0.0);
  line.SetPenWidth(-2.0);
  EXPECT_EQ(line.GetPenWidth(), 1.0);
  line.SetPenWidth(0.5);
  EXPECT_EQ(line.GetPenWidth(), 0.5);
  line.SetPenAlpha(0.0);
  EXPECT_EQ(line.GetPenAlpha(), 0.0);
  line.SetPenAlpha(1.0001);
  line.SetPenAlpha(-0.1);
  EXPECT_EQ(line.GetPenAlpha(), 0.0);
  line.SetPenAlpha(1.0);
  EXPECT_EQ(line.GetPenAlpha(), 1.0);
}

// A start angle is stored from 0 up to but not including 360, so 725 becomes 5. A sweep keeps its
// sign, so 450 becomes 90 and -720 becomes -360. The tiny negative start matters because -1e-20 +
// 360 rounds to exactly 360, which must be stored as 0.
TEST(FontPrimitiveAttributes, ArcAnglesAreBroughtIntoOneTurn) {
  struct Case {
    double start, startStored;
    double sweep, sweepStored;
  };
  const Case cases[] = {
      {-90.0, 270.0, -90.0, -90.0},
      {725.0, 5.0, 450.0, 90.0},
      // A whole turn of sweep stays a whole turn, in its direction.
      {0.0, 0.0, 360.0, 360.0},
      {360.0, 0.0, -720.0, -360.0},
      {-1e-20, 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    CFONTARC arc;
    arc.SetStartAngle(c.start);
    arc.SetSweepAngle(c.sweep);
    EXPECT_EQ(arc.GetStartAngle(), c.startStored) << c.start;
    EXPECT_EQ(arc.GetSweepAngle(), c.sweepStored) << c.sweep;
  }
}

TEST(FontPrimitiveAttributes, RectanglesNormaliseToTheirSmallerCorner) {
  CFONTRECTANGLE r;
  r.SetCorner({10, 16});
  r.SetOppositeCorner({6, 10});
  // Width and height are positive even while the corners are in the wrong order: 10 to 6 gives 4.
  EXPECT_EQ(r.GetWidth(), 4.0);
  EXPECT_EQ(r.GetHeight(), 6.0);
  r.Normalise();
  EXPECT_EQ(r.GetX1(), 6.0);
  EXPECT_EQ(r.GetY1(), 10.0);
  EXPECT_EQ(r.GetX2(), 10.0);
  EXPECT_EQ(r.GetY2(), 16.0);
}

TEST_F(FontPrimitives, ALineIsTurnedThenScaledThenMoved) {
  CFONTLINE line;
  line.SetStart({0, 0});
  line.SetEnd({1, 0});
  line.SetPenWidth(2.0);
  // The scales apply to the points only; the pen width is still recorded as 2.
  line.Draw(10, 20, 90, 2, 3);
  // (1, 0) turns to (0, -1), scales to (0, -3) and lands at (10, 17).
  EXPECT_THAT(rec.Calls(), ElementsAre("setLineWidth(2)", "poly(2, 0: 10 20; 10 17)"));
  // Drawing changes nothing of the primitive.
  EXPECT_EQ(line.GetEnd().x, 1.0);
  line.Draw(100, 100);
  EXPECT_THAT(rec.Calls(), ElementsAre("setLineWidth(2)", "poly(2, 0: 100 100; 101 100)"));
}

TEST_F(FontPrimitives, RectanglesDrawTheirFourCornersInOrder) {
  CFONTRECTANGLE r;
  r.SetCorner({0, 0});
  r.SetOppositeCorner({4, 2});
  r.Draw(1, 1);
  r.SetFilled(true);
  // A single scale applies to both axes: the corner (4, 2) becomes (8, 4) and lands at (9, 5).
  r.Draw(1, 1, 0, 2);
  EXPECT_THAT(rec.Calls(), ElementsAre("setLineWidth(1)", "poly(4, 1: 1 1; 5 1; 5 3; 1 3)", "setLineWidth(1)",
                                       "polyFill(4: 1 1; 9 1; 9 5; 1 5)"));
}

TEST_F(FontPrimitives, OutlinedPolygonsDrawSegmentByAndFilledOnesInOneCall) {
  CFONTPOLYGON p;
  // One vertex makes no segment, so only the pen width is set.
  p.AddVertex({0, 0});
  p.Draw(0, 0);
  EXPECT_THAT(rec.Calls(), ElementsAre("setLineWidth(1)"));
  p.AddVertex({10, 0});
  p.AddVertex({0, 10});
  p.Draw(5, 5);
  EXPECT_THAT(rec.Calls(), ElementsAre("setLineWidth(1)", "poly(2, 0: 5 5; 15 5)", "poly(2, 0: 15 5; 5 15)"));
  p.SetClosed(true);
  p.Draw(5, 5);
  EXPECT_THAT(rec.Calls(), ElementsAre("setLineWidth(1)", "poly(2, 0: 5 5; 15 5)", "poly(2, 0: 15 5; 5 15)",
                                       "poly(2, 0: 5 15; 5 5)"));
  p.SetFilled(true);
  p.Draw(5, 5);
  EXPECT_THAT(rec.Calls(), ElementsAre("setLineWidth(1)", "polyFill(3: 5 5; 15 5; 5 15)"));
  // With vertices present this replaces the last one and the count stays 3; on the emptied polygon
  // below it adds one.
  p.SetLastVertex({0, 20});
  EXPECT_EQ(p.GetVertexCount(), 3);
  p.Release();
  EXPECT_EQ(p.GetVertexCount(), 0);
  p.SetLastVertex({1, 1});
  EXPECT_EQ(p.GetVertexCount(), 1);
}

TEST_F(FontPrimitives, EllipsesAndArcsKeepTheirAxesAndTurnTheirAngles) {
  CFONTELLIPSE e;
  e.SetCentre({10, 0});
  e.SetRadius({4, 2});
  e.Draw(100, 100, 90, 2);
  e.SetFilled(true);
  e.Draw(0, 0);
  // Calls empties the record, so the result is kept for both checks. Each Draw sets the line width
  // first, which puts the shapes at indices 1 and 3.
  const auto calls = rec.Calls();
  // The centre turns to (0, -10), scaled (0, -20); the radii only scale.
  EXPECT_EQ(calls[1], "arc(100 80, 8 4, 0, 360)");
  EXPECT_EQ(calls[3].substr(0, 12), "polyFill(201");

  CFONTARC a;
  a.SetCentre({0, 0});
  a.SetRadius({10, 10});
  a.SetStartAngle(10);
  a.SetSweepAngle(90);
  // The recorded angles are start and end: 10 + 30 = 40, and 40 + 90 = 130. The whole turn below
  // is drawn from 0 to 360, whatever the start angle.
  a.Draw(50, 50, 30);
  a.SetSweepAngle(360);
  a.Draw(50, 50);
  EXPECT_THAT(rec.Calls(), ElementsAre("setLineWidth(1)", "arc(50 50, 10 10, 40, 130)", "setLineWidth(1)",
                                       "arc(50 50, 10 10, 0, 360)"));
}

TEST_F(FontPrimitives, DeletingThroughTheBaseDeletesTheWholePrimitive) {
  // The font holds base pointers; a polygon's vertices go with it.
  std::unique_ptr<CFONTPRIMITIVE> p = std::make_unique<CFONTPOLYGON>();
  static_cast<CFONTPOLYGON*>(p.get())->AddVertex({1, 2});
  p->SetType(FONT_PRIMITIVE_LINE);  // a label only: it still draws as a polygon
  p->Draw(0, 0);
  // A line would have recorded a poly call as well; a polygon with a single vertex records none.
  EXPECT_THAT(rec.Calls(), ElementsAre("setLineWidth(1)"));
}
