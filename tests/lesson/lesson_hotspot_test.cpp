// Hotspot events: the hit test of rectangles, polygons and ellipses at
// their edges, the order of a list, the indicators as the mouse moves, the
// bounds and the dialog's point editing.
#include "lesson/lesson_hotspot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson/lesson_test_files.h"

namespace {

std::vector<std::string>& Shown() {
  static std::vector<std::string> v;
  return v;
}

class Hotspots : public LessonTest {
 protected:
  void SetUp() override {
    Shown().clear();
    QLPE_HotspotHooks.on = [](QLPE_Event* e, LessonRect) {
      Shown().push_back("on " + std::to_string(e->eventNumber));
    };
    QLPE_HotspotHooks.off = [](QLPE_Event* e, LessonRect) {
      Shown().push_back("off " + std::to_string(e->eventNumber));
    };
  }
  void TearDown() override {
    QLPE_HotspotEvRemoveAll(&list);
    for (QLPE_Event* e : events) QLPE_EventFree(e);
    QLPE_HotspotHooks = LessonHotspotIndicators();
  }
  QLPE_Event* Hotspot(int32_t type, std::vector<QLPE_HotspotPoint> points, int32_t number) {
    QLPE_Event* e = QLPE_EventAlloc(kKindHotspot);
    e->eventNumber = number;
    QLPE_HotspotPart& h = QLPE_Part(e)->hotspot;
    h.type = type;
    h.pointCount = static_cast<int32_t>(points.size());
    for (size_t i = 0; i < points.size(); ++i) LessonPtr(h.points)[i] = points[i];
    h.highlightType = kHotspotOutline;
    events.push_back(e);
    return e;
  }
  QLPE_HotspotPart& Part(QLPE_Event* e) { return QLPE_Part(e)->hotspot; }

  Ref32<QLPE_HotspotNode> list{};
  std::vector<QLPE_Event*> events;
};

TEST_F(Hotspots, ShapesContainTheirPointsUpToTheirEdges) {
  QLPE_Event* rect = Hotspot(kHotspotRectangle, {{10, 10}, {60, 10}, {60, 40}, {10, 40}}, 1);
  QLPE_Event* ellipse = Hotspot(kHotspotEllipse, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, 2);
  // A star drawn in one stroke: its centre is enclosed twice, so outside.
  QLPE_Event* star = Hotspot(kHotspotPolygon, {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}}, 3);
  QLPE_Event* triangle = Hotspot(kHotspotPolygon, {{0, 0}, {40, 0}, {0, 40}}, 4);
  struct Case {
    QLPE_Event* e;
    int32_t x, y;
    bool inside;
  };
  for (const Case& c : {Case{rect, 10, 10, true}, Case{rect, 60, 40, true}, Case{rect, 35, 25, true},
                        Case{rect, 61, 25, false}, Case{rect, 35, 9, false}, Case{ellipse, 0, 25, true},
                        Case{ellipse, 100, 25, true}, Case{ellipse, 50, 0, true}, Case{ellipse, 50, 50, true},
                        Case{ellipse, 2, 2, false}, Case{ellipse, 98, 48, false}, Case{ellipse, 50, 25, true},
                        Case{star, 50, 50, false}, Case{star, 50, 10, true}, Case{star, 10, 37, true},
                        Case{triangle, 20, 20, true}, Case{triangle, 0, 20, true},
                        Case{triangle, 21, 21, false}, Case{triangle, 10, 10, true}}) {
    EXPECT_EQ(QLPE_HotspotContains(Part(c.e), c.x, c.y), c.inside)
        << c.e->eventNumber << " " << c.x << "," << c.y;
  }
}

TEST_F(Hotspots, TheFirstActiveHotspotAddedWinsAndIndicatorsFollowTheMouse) {
  QLPE_Event* a = Hotspot(kHotspotRectangle, {{0, 0}, {50, 0}, {50, 50}, {0, 50}}, 1);
  QLPE_Event* b = Hotspot(kHotspotRectangle, {{40, 0}, {90, 0}, {90, 50}, {40, 50}}, 2);
  QLPE_Event* none = Hotspot(kHotspotPolygon, {}, 3);
  ASSERT_EQ(QLPE_HotspotEvAdd(&list, a), 0);
  ASSERT_EQ(QLPE_HotspotEvAdd(&list, b), 0);
  EXPECT_EQ(QLPE_HotspotEvAdd(&list, none), 1);
  QLPE_HotspotNode* first = LessonPtr(list);
  EXPECT_EQ(QLPE_HotspotEvHitTest(first, 45, 10), a);
  EXPECT_EQ(QLPE_HotspotEvHitTest(first, 80, 10), b);
  EXPECT_EQ(QLPE_HotspotEvHitTest(first, 95, 10), nullptr);

  QLPE_IndicatorsShow(first, a, true);
  QLPE_IndicatorsShow(first, b, true);
  QLPE_IndicatorsShow(first, a, false);  // not shown: nothing
  QLPE_IndicatorsShow(first, nullptr, true);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"on 1", "off 1", "on 2", "off 2"}));
  QLPE_IndicatorsShow(first, b, true);
  QLPE_HotspotEvRemove(&list, b);
  EXPECT_EQ(Shown().back(), "off 2") << "a node is never freed with its indicators on";
  EXPECT_EQ(QLPE_HotspotEvHitTest(LessonPtr(list), 80, 10), nullptr);
}

TEST_F(Hotspots, BoundsHoldThePointsWhereverTheyLie) {
  struct Case {
    std::vector<QLPE_HotspotPoint> points;
    int32_t width;
    LessonRect bounds;
  };
  for (const Case& c :
       {Case{{{10, 20}, {30, 5}, {25, 40}}, 0, {9, 4, 31, 41}},
        Case{{{5000, 6000}, {5100, 6050}, {5050, 6100}}, 2, {4998, 5998, 5102, 6102}},
        Case{{{-4000, -3500}, {-3900, -3400}, {-3950, -3450}}, 1, {-4001, -3501, -3899, -3399}}}) {
    QLPE_Event* e = Hotspot(kHotspotPolygon, c.points, 1);
    Part(e).highlightWidth = c.width;
    const LessonRect r = QLPE_HotspotEvBounds(Part(e), false);
    EXPECT_EQ(r.left, c.bounds.left);
    EXPECT_EQ(r.top, c.bounds.top);
    EXPECT_EQ(r.right, c.bounds.right);
    EXPECT_EQ(r.bottom, c.bounds.bottom);
  }
}

TEST_F(Hotspots, PolygonPointsStayBetweenThreeAndTwoHundred) {
  QLPE_Event* e = Hotspot(kHotspotPolygon, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1);
  QLPE_HotspotPart& h = Part(e);
  int32_t current = 3;
  EXPECT_TRUE(QLPE_HotspotRemovePoint(&h, &current));
  EXPECT_EQ(current, 2) << "the last point removed: the one before is current";
  EXPECT_FALSE(QLPE_HotspotRemovePoint(&h, &current));
  EXPECT_EQ(+(h.pointCount), 3);
  current = 0;
  while (QLPE_HotspotInsertPoint(&h, &current)) {}
  EXPECT_EQ(+(h.pointCount), kHotspotMaxPoints);
  EXPECT_FALSE(QLPE_HotspotAppendPoint(&h, 5, 5, &current));
  EXPECT_EQ(LessonPtr(h.points)[kHotspotMaxPoints - 1].x, 10);

  // Rectangle replaces the points with the default one; Polygon keeps them.
  QLPE_HotspotSetType(&h, kHotspotRectangle, &current);
  EXPECT_EQ(+(h.pointCount), 4);
  EXPECT_EQ(LessonPtr(h.points)[2].x, 60);
  QLPE_HotspotSetType(&h, kHotspotPolygon, &current);
  EXPECT_EQ(+(h.pointCount), 4);
}

}  // namespace
