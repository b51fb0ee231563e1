// Aspect fitting, projection, corner snapping, bevels, clipped lines,
// polygons and edge-scroll speeds.
#include "windows/yrda/draw/window_geometry.h"

#include <gtest/gtest.h>

#include <vector>

#include "bitmap_sets_support.h"
#include "fake_panel_windows.h"
#include "yrda_fixture.h"

namespace {

// Turns a rectangle into a vector, which EXPECT_EQ can compare and print as a whole.
std::vector<int32_t> R(const YRDA_LTRB& r) { return {r.left, r.top, r.right, r.bottom}; }

TEST(WindowGeometry, FitAspectKeepsTheCornerAndTheDesignsRatio) {
  struct Case {
    YRDA_LTRB rect, design;
    std::vector<int32_t> fitted;
  };
  // The side that is too long for the ratio shrinks. A 200 by 300 rectangle with a 4:3 design
  // keeps its width and gets height 150, so bottom is 170. For 3:2 the height 66.67 rounds to 67.
  // A design without width gives no ratio and leaves the rectangle alone.
  for (const Case& c : std::vector<Case>{{{10, 20, 210, 320}, {0, 0, 400, 300}, {10, 20, 210, 170}},
                                         {{0, 0, 800, 300}, {0, 0, 400, 300}, {0, 0, 400, 300}},
                                         {{0, 0, 100, 100}, {0, 0, 3, 2}, {0, 0, 100, 67}},
                                         {{0, 0, 100, 100}, {0, 0, 0, 2}, {0, 0, 100, 100}}}) {
    YRDA_LTRB r = c.rect;
    YRDAfitAspect(&r, c.design);
    EXPECT_EQ(R(r), c.fitted);
  }
}

TEST(WindowGeometry, ProjectionFindsTheFootOfThePerpendicular) {
  YRDA_POINT p{10, 0};
  // The result is the rounded distance to the line: from (10, 0) to the foot (5, 5) it is the root
  // of 50, about 7.07. The point itself is replaced by the foot.
  EXPECT_EQ(YRDAprojectOnLine(&p, {0, 0}, {10, 10}), 7);
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 5);
  p = {3, 8};
  EXPECT_EQ(YRDAprojectOnLine(&p, {20, 0}, {20, 50}), 17);  // vertical
  EXPECT_EQ(p.x, 20);
  EXPECT_EQ(p.y, 8);
  p = {3, 8};
  // Two equal ends give no direction, so the special value comes back and the point stays.
  EXPECT_EQ(YRDAprojectOnLine(&p, {4, 4}, {4, 4}), kYrdaNoProjection);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 8);
}

TEST(WindowGeometry, ADraggedCornerSnapsOntoItsDiagonal) {
  const YRDA_LTRB old{0, 0, 100, 100};
  YRDA_LTRB r{0, 0, 120, 110};  // bottom-right dragged
  // The dragged corner is found from the sides that differ from old. The foot of (120, 110) on the
  // line x = y is (115, 115), about 7.07 away.
  EXPECT_EQ(YRDAsnapCorner(old, &r), 7);
  EXPECT_EQ(R(r), (std::vector<int32_t>{0, 0, 115, 115}));
  r = {10, 0, 100, 90};  // bottom-left dragged: the other diagonal
  // This diagonal joins (0, 100) and (100, 0). The corner (10, 90) is already on it, so the
  // distance is 0.
  EXPECT_EQ(YRDAsnapCorner(old, &r), 0);
  EXPECT_EQ(R(r), (std::vector<int32_t>{10, 0, 100, 90}));
  r = {0, 0, 120, 100};  // an edge, not a corner
  EXPECT_EQ(YRDAsnapCorner(old, &r), -1);
  EXPECT_EQ(R(r), (std::vector<int32_t>{0, 0, 120, 100}));
}

TEST(WindowGeometry, ClampKeepsARectangleInItsBox) {
  const YRDA_LTRB box{10, 10, 110, 60};
  struct Case {
    YRDA_LTRB rect;
    std::vector<int32_t> kept;
  };
  // The rectangle is shifted, not cut: each case keeps its size of 20 by 10. In the second, right
  // passes the box by 10 and bottom by 5, so both sides of each axis move back by that much.
  for (const Case& c : std::vector<Case>{{{0, 20, 20, 30}, {10, 20, 30, 30}},
                                         {{100, 55, 120, 65}, {90, 50, 110, 60}},
                                         {{40, 0, 60, 10}, {40, 10, 60, 20}},
                                         {{40, 20, 60, 30}, {40, 20, 60, 30}}}) {
    YRDA_LTRB r = c.rect;
    YRDAclampRect(box, &r, 20, 10);
    EXPECT_EQ(R(r), c.kept);
  }
}

TEST(WindowGeometry, BevelsAndClippedLines) {
  PlatformMemorySurface s(20, 20, Px(0x123456));
  EXPECT_EQ(YRDAdrawBevel(&s, 2, 2, 12, 12, 0, kYrdaBevelRaised), 0);
  EXPECT_EQ(At(s, 2, 2), Px(0x123456));
  ASSERT_EQ(YRDAdrawBevel(&s, 2, 2, 12, 12, 2, kYrdaBevelRaised), 1);
  EXPECT_EQ(At(s, 2, 2), Px(0xc0c0c0));    // outer top-left light grey
  EXPECT_EQ(At(s, 12, 12), Px(0x000000));  // outer bottom-right black
  EXPECT_EQ(At(s, 3, 5), Px(0xffffff));    // inner top-left white
  EXPECT_EQ(At(s, 11, 5), Px(0x808080));   // inner bottom-right dark grey
  EXPECT_EQ(At(s, 5, 5), Px(0x123456));
  // Drawn over the raised bevel on the same surface, so the two pixels checked next also prove
  // that the older ring is replaced.
  ASSERT_EQ(YRDAdrawBevel(&s, 2, 2, 12, 12, 1, kYrdaBevelSunken), 1);
  EXPECT_EQ(At(s, 2, 5), Px(0x000000));  // one ring: the inner look
  EXPECT_EQ(At(s, 12, 5), Px(0xc0c0c0));

  PlatformMemorySurface t(10, 10, Px(0));
  t.originX = 5;  // drawing x -5 .. 4 is on the surface
  EXPECT_EQ(YRDAdrawLineClipped(&t, -9, 2, -6, 2, Px(0xffffff)), 0);
  // A pixel's column is the drawing x plus 5. The part from -5 to 2 survives the clipping and
  // fills columns 0 to 7.
  ASSERT_EQ(YRDAdrawLineClipped(&t, -8, 3, 2, 3, Px(0xffffff)), 1);
  EXPECT_EQ(At(t, 0, 3), Px(0xffffff));
  EXPECT_EQ(At(t, 7, 3), Px(0xffffff));  // the end point too
  EXPECT_EQ(At(t, 8, 3), Px(0));
}

class PolygonAndEdgeTest : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    top = NewTop();
    AddChildren(top, {"MAP"});
    panel = Child(top, "MAP");
  }
  YRDA_PANEL* top = nullptr;
  YRDA_PANEL* panel = nullptr;
  FakePanelWindows windows;
};

TEST_F(PolygonAndEdgeTest, APolygonFillsInsideItsOutline) {
  // Corners round to the nearest pixel, so the filled area runs from 2 to 11 across and from 2 to
  // 8 down, with both limits included.
  const YRDA_POINT2D square[] = {{2.4, 2.0}, {10.5, 2.0}, {10.5, 8.0}, {2.4, 8.0}};
  EXPECT_EQ(YRDAfillPolygon(top, "MAP", 4, square, 9), 0);  // no window
  windows.Create(FakeWindow(1), {0, 0, 20, 20});
  panel->window = FakeWindow(1);
  ASSERT_EQ(YRDAfillPolygon(top, "MAP", 4, square, 9), 1);
  PlatformSurface& s = *windows.WindowSurface(panel->window);
  EXPECT_EQ(At(s, 2, 2), Px(0xffffff));  // 2.4 down, 10.5 up
  EXPECT_EQ(At(s, 11, 8), Px(0xffffff));
  EXPECT_EQ(At(s, 6, 5), Px(0xffffff));
  EXPECT_NE(At(s, 1, 5), Px(0xffffff));
  EXPECT_NE(At(s, 12, 5), Px(0xffffff));
  EXPECT_NE(At(s, 6, 9), Px(0xffffff));
  EXPECT_EQ(YRDAfillPolygon(top, "NONE", 4, square, 9), 0);
}

TEST_F(PolygonAndEdgeTest, EdgeScrollSpeedGrowsTowardTheEdgeAndNeverDividesByZero) {
  panel->viewSize = {400, 300};
  struct Case {
    int32_t x, y, sx, sy;
  };
  // The distance to the nearer edge counts in hundredths of the view, cut to a whole number, and
  // the speed is 100 divided by it. For x = 30 of 400 that is 7 parts and speed 14; for (60, 45)
  // it is 15 parts on both axes and speed 6.
  for (const Case& c : std::vector<Case>{{0, 150, -100, 0},   // at the edge: share 0 counts as 1
                                         {30, 150, -14, 0},   // 7 parts
                                         {60, 150, 0, 0},     // 15 parts: one axis needs less than 10
                                         {399, 150, 100, 0},  // right edge
                                         {60, 45, -6, -6},    // a corner scrolls from 20 parts
                                         {200, 150, 0, 0},
                                         {-1, 150, 0, 0},  // outside
                                         {400, 150, 0, 0}}) {
    const YRDA_POINT v = YRDAedgeScrollSpeed(panel, c.x, c.y);
    EXPECT_EQ(v.x, c.sx) << c.x << "," << c.y;
    EXPECT_EQ(v.y, c.sy) << c.x << "," << c.y;
    EXPECT_EQ(panel->panStep.x, c.sx);
  }
  // A view without size must give no speed instead of a division by its zero width.
  panel->viewSize = {0, 0};
  const YRDA_POINT none = YRDAedgeScrollSpeed(panel, 0, 0);
  EXPECT_EQ(none.x, 0);
  EXPECT_EQ(none.y, 0);
}

}  // namespace

TEST_F(PolygonAndEdgeTest, SizingByACornerStaysOnThePanelsDiagonal) {
  windows.Place(FakeWindow(1), {100, 50, 900, 650});  // the main window
  YRDAstate().parentWindow = FakeWindow(1);
  windows.Create(FakeWindow(2), {100, 50, 300, 150}, panel);
  // Placed is relative to the main window, whose corner is at screen (100, 50), so the proposed
  // rectangles are shifted by that before they are compared with the diagonal.
  panel->placed = {0, 0, 200, 100};

  // Only the four edges are sizing edges, and only of a panel that is not virtual.
  for (int32_t code = kYrdaHitLeft; code <= kYrdaHitBottomRight; ++code) {
    const bool edge =
        code == kYrdaHitLeft || code == kYrdaHitRight || code == kYrdaHitTop || code == kYrdaHitBottom;
    EXPECT_EQ(YRDAhitSizingEdge(FakeWindow(2), code), edge ? 1 : 0) << code;
  }
  EXPECT_EQ(YRDAhitSizingEdge(FakeWindow(2), PANEL_HIT_CLIENT), 0);
  EXPECT_EQ(YRDAhitSizingEdge(FakeWindow(1), kYrdaHitLeft), 0);  // no panel

  struct Case {
    int32_t edge;
    YRDA_LTRB proposed;  // screen pixels
    int32_t moved;
    std::vector<int32_t> kept;
  };
  // The diagonal of the 200 by 100 panel falls 1 for every 2 across. For the top-right corner it
  // is x + 2y = 200: the proposed (240, -40) is 18 pixels off and goes to (248, -24), which is
  // (348, 26) on the screen. The fourth case is 9 pixels off and still left alone.
  for (const Case& c : std::vector<Case>{// (240, 100) is 18 px off the diagonal: put on it at (232, 116).
                                         {kYrdaHitBottomRight, {100, 50, 340, 150}, 1, {100, 50, 332, 166}},
                                         // 4 px off: left alone.
                                         {kYrdaHitBottomRight, {100, 50, 310, 150}, 0, {100, 50, 310, 150}},
                                         // The other diagonal for the top-right corner.
                                         {kYrdaHitTopRight, {100, 10, 340, 150}, 1, {100, 26, 348, 150}},
                                         {kYrdaHitTopRight, {100, 30, 320, 150}, 0, {100, 30, 320, 150}},
                                         // Edges are not constrained.
                                         {kYrdaHitRight, {100, 50, 400, 150}, 0, {100, 50, 400, 150}}}) {
    YRDA_LTRB r = c.proposed;
    EXPECT_EQ(YRDAconstrainSizing(FakeWindow(2), c.edge, &r), c.moved) << c.edge;
    EXPECT_EQ(R(r), c.kept);
  }
  panel->isVirtual = 1;
  // The same proposal was moved in the first case above; for a virtual panel it must come back
  // unchanged.
  YRDA_LTRB r{100, 50, 340, 150};
  EXPECT_EQ(YRDAhitSizingEdge(FakeWindow(2), kYrdaHitLeft), 0);
  EXPECT_EQ(YRDAconstrainSizing(FakeWindow(2), kYrdaHitBottomRight, &r), 0);
  EXPECT_EQ(R(r), (std::vector<int32_t>{100, 50, 340, 150}));
}
