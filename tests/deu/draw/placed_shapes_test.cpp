// Placed shape lists: a list drawn at a point makes the graphics calls its
// items name, in order, with every point moved by the reference point.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deu/draw/placed_shapes.h"
#include "gfx/qsd.h"
#include "recording_driver.h"

using namespace deudraw;
using ::testing::ElementsAre;

namespace {

constexpr QSD_POINT kTriangle[] = {{0, 0}, {4, -3}, {4, 3}};
constexpr ShapeItem kEveryKind[] = {PenItem(4),
                                    WidthItem(3.0),
                                    SegmentItem({-2, 1}, {5, -1}),
                                    OutlineItem(kTriangle),
                                    OutlineItem(kTriangle, false),
                                    FillItem(kTriangle),
                                    RectFillItem({-1, -2, 3, 4}),
                                    CircleItem({2, -1}, 2.5),
                                    WidthItem(1.0),
                                    PenItem(15)};

}  // namespace

TEST(PlacedShapes, AListMakesTheCallsOfItsItemsInOrderAboutItsPoint) {
  RecordingDriver rec;
  rec.LoadWithView();
  // The same drawing written out call by call.
  const QSD_POINT at{100.5, 50.25};
  const QSD_RECT rect{-1, -2, 3, 4};
  QSDpenColor(4);
  QSDsetLineWidth(3.0);
  QSDline(98.5, 51.25, 105.5, 49.25);
  QSDpolyAt(&at, kTriangle, 3, 1);
  QSDpolyAt(&at, kTriangle, 3, 0);
  QSDpolyFillAt(&at, kTriangle, 3);
  QSDrectFillAt(&at, &rect);
  QSDcircleXYR(102.5, 49.25, 2.5);
  QSDsetLineWidth(1.0);
  QSDpenColor(15);
  const std::vector<std::string> byHand = rec.Calls();
  ASSERT_FALSE(byHand.empty());

  DrawAt(at.x, at.y, kEveryKind);
  EXPECT_EQ(rec.Calls(), byHand);
  // A point elsewhere moves every item with it.
  constexpr ShapeItem kMarks[] = {PenItem(2), SegmentItem({0, -2}, {6, -2}), SegmentItem({0, 2}, {6, 2})};
  DrawAt(10, 20, kMarks);
  EXPECT_THAT(rec.Calls(),
              ElementsAre("penColor(2)", "poly(2, 0: 10 18; 16 18)", "poly(2, 0: 10 22; 16 22)"));
}
