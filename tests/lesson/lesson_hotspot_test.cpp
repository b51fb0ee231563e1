// Hotspot events: the hit test of rectangles, polygons and ellipses at
// their edges, the order of a list, the indicators as the mouse moves, the
// bounds and the dialog's point editing.
#include "lesson/lesson_hotspot.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "lesson/lesson_player.h"
#include "lesson/lesson_test_files.h"

namespace {

// The hooks below capture nothing, so they reach the log through this function instead of the
// fixture. The vector outlives each test, which is why SetUp clears it.
std::vector<std::string>& Shown() {
  static std::vector<std::string> v;
  return v;
}

class Hotspots : public LessonTest {
 protected:
  void SetUp() override {
    Shown().clear();
    // Each hook logs the event number with "on" or "off", so one comparison checks both which
    // indicators changed and in what order.
    QLPE_HotspotHooks.on = [](QLPE_Event* e, LessonRect) {
      Shown().push_back("on " + std::to_string(e->eventNumber));
    };
    QLPE_HotspotHooks.off = [](QLPE_Event* e, LessonRect) {
      Shown().push_back("off " + std::to_string(e->eventNumber));
    };
  }
  // The list goes first: taking out a node whose indicators are on still calls the off hook with
  // its event, so events and hooks must both be alive then. The hooks are reset last so that the
  // next test starts from defaults.
  void TearDown() override {
    QLPE_HotspotEvRemoveAll(&list);
    for (QLPE_Event* e : events) QLPE_EventFree(e);
    QLPE_HotspotHooks = LessonHotspotIndicators();
  }
  // Builds a hotspot event and keeps it in events, which TearDown frees, so a test must not free
  // it itself. Rectangles and ellipses are given as the four corners of their box, starting top
  // left and going round by the top right. The points are written into the part's own array
  // without a bounds check, so pass no more than kHotspotMaxPoints.
  QLPE_Event* Hotspot(int32_t type, std::vector<QLPE_HotspotPoint> points, int32_t number) {
    QLPE_Event* e = QLPE_EventAlloc(kKindHotspot);
    e->eventNumber = number;
    QLPE_HotspotPart& h = QLPE_Part(e)->hotspot;
    h.type = type;
    h.pointCount = static_cast<int32_t>(points.size());
    for (size_t i = 0; i < points.size(); ++i) LessonPtr(h.points)[i] = points[i];
    // With the outline type, showing or hiding the hotspot reaches the on and off hooks above.
    h.highlightType = kHotspotOutline;
    events.push_back(e);
    return e;
  }
  // Returns a reference into the event, so what a test assigns through it changes the hotspot
  // itself.
  QLPE_HotspotPart& Part(QLPE_Event* e) { return QLPE_Part(e)->hotspot; }

  Ref32<QLPE_HotspotNode> list{};
  std::vector<QLPE_Event*> events;
};

TEST_F(Hotspots, ShapesContainTheirPointsUpToTheirEdges) {
  // Both corners of the rectangle count as inside: 10,10 and 60,40 hit, while x 61 and y 9, one
  // pixel further out, miss.
  QLPE_Event* rect = Hotspot(kHotspotRectangle, {{10, 10}, {60, 10}, {60, 40}, {10, 40}}, 1);
  // The ellipse fills its box, with centre 50,25 and radii 50 and 25. The point 2,2 lies in the
  // box but not in the ellipse: (48/50)² + (23/25)² is about 1.77, more than 1.
  QLPE_Event* ellipse = Hotspot(kHotspotEllipse, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, 2);
  // A star drawn in one stroke: its centre is enclosed twice, so outside.
  QLPE_Event* star = Hotspot(kHotspotPolygon, {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}}, 3);
  // The slanted side is the line x + y = 40. The point 20,20 lies on it and counts as inside,
  // 21,21 is just past it, and 0,20 tests the left side.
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
  // The two rectangles overlap from x 40 to 50, so 45,10 lies in both and the one added first must
  // be returned.
  QLPE_Event* a = Hotspot(kHotspotRectangle, {{0, 0}, {50, 0}, {50, 50}, {0, 50}}, 1);
  QLPE_Event* b = Hotspot(kHotspotRectangle, {{40, 0}, {90, 0}, {90, 50}, {40, 50}}, 2);
  QLPE_Event* none = Hotspot(kHotspotPolygon, {}, 3);
  ASSERT_EQ(QLPE_HotspotEvAdd(&list, a), 0);
  ASSERT_EQ(QLPE_HotspotEvAdd(&list, b), 0);
  // A polygon without points is refused with 1, where a successful add returns 0.
  EXPECT_EQ(QLPE_HotspotEvAdd(&list, none), 1);
  QLPE_HotspotNode* first = LessonPtr(list);
  EXPECT_EQ(QLPE_HotspotEvHitTest(first, 45, 10), a);
  EXPECT_EQ(QLPE_HotspotEvHitTest(first, 80, 10), b);
  EXPECT_EQ(QLPE_HotspotEvHitTest(first, 95, 10), nullptr);

  // At most one hotspot has its indicators on. Showing b first turns a off, so hiding a afterwards
  // logs nothing, and passing no event turns b off.
  QLPE_IndicatorsShow(first, a, true);
  QLPE_IndicatorsShow(first, b, true);
  QLPE_IndicatorsShow(first, a, false);  // not shown: nothing
  QLPE_IndicatorsShow(first, nullptr, true);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"on 1", "off 1", "on 2", "off 2"}));
  // Showing b again logs "on 2", so the "off 2" found at the end of the log must come from the
  // removal and not from the calls before it.
  QLPE_IndicatorsShow(first, b, true);
  QLPE_HotspotEvRemove(&list, b);
  EXPECT_EQ(Shown().back(), "off 2") << "a node is never freed with its indicators on";
  EXPECT_EQ(QLPE_HotspotEvHitTest(LessonPtr(list), 80, 10), nullptr);
}

// The graphic indicator is the attached Graphics event's window: it opens
// as the mouse comes over the hotspot, leaves with its effect as the mouse
// goes, never opens twice, and closes at once when the hotspot goes.
TEST_F(Hotspots, TheGraphicIndicatorOpensAndRemovesTheAttachedGraphicsWindow) {
  // This set stands in for the windows on screen and calls logs what was asked of them. Both are
  // static so that the lambdas can use them without captures, and are cleared in case the test
  // runs again in the same process.
  static std::set<const QLPE_Event*> open;
  static std::vector<std::string> calls;
  open.clear();
  calls.clear();
  LessonWindows windows;
  windows.showOverlay = [](QLPE_Event* e, const QLPE_EventUnion* part) {
    // The part handed over must be the graphics event's own. Any other one logs a different text
    // and fails the comparison of calls.
    calls.push_back(part == LessonPtr(e->kindPart) ? "show" : "show other part");
    return open.insert(e).second;
  };
  // A query is not logged, so the expected calls don't depend on how often the code asks whether
  // the window is open.
  windows.overlayShown = [](const QLPE_Event* e) { return open.count(e) != 0; };
  windows.removeOverlay = [](QLPE_Event* e) {
    calls.push_back("remove");
    return open.erase(e) != 0;
  };
  windows.closeOverlay = [](QLPE_Event* e) {
    calls.push_back("close");
    open.erase(e);
  };
  QLPE_HotspotHooks.windows = &windows;
  QLPE_Event* a = Hotspot(kHotspotRectangle, {{0, 0}, {50, 0}, {50, 50}, {0, 50}}, 1);
  QLPE_Event* b = Hotspot(kHotspotRectangle, {{60, 0}, {90, 0}, {90, 50}, {60, 50}}, 2);
  for (QLPE_Event* e : {a, b}) Part(e).graphics = LessonRef(QLPE_EventAlloc(kKindGraphics));
  Part(a).highlightType = kHotspotGraphic;
  Part(b).highlightType = kHotspotOutline;  // its graphic is no indicator
  ASSERT_EQ(QLPE_HotspotEvAdd(&list, a), 0);
  ASSERT_EQ(QLPE_HotspotEvAdd(&list, b), 0);
  QLPE_Event* graphic = LessonPtr(Part(a).graphics);

  QLPE_IndicatorsShow(LessonPtr(list), a, true);
  EXPECT_TRUE(open.count(graphic));
  // With the window already gone, leaving the hotspot asks for no removal, and coming back opens
  // it anew. That gives two "show" entries in a row, and the single "remove" comes from moving on
  // to b.
  open.erase(graphic);  // its window went by other means
  QLPE_IndicatorsShow(LessonPtr(list), nullptr, true);
  QLPE_IndicatorsShow(LessonPtr(list), a, true);
  QLPE_IndicatorsShow(LessonPtr(list), b, true);
  EXPECT_EQ(calls, (std::vector<std::string>{"show", "show", "remove"}));
  EXPECT_TRUE(open.empty()) << "the other hotspot's graphic stays shut";

  calls.clear();
  QLPE_IndicatorsShow(LessonPtr(list), a, true);
  // Removing the hotspot while its graphic is open must log "close", not the "remove" seen when
  // the mouse merely leaves.
  QLPE_HotspotEvRemove(&list, a);
  EXPECT_EQ(calls, (std::vector<std::string>{"show", "close"}));
  EXPECT_TRUE(open.empty());
}

TEST_F(Hotspots, BoundsHoldThePointsWhereverTheyLie) {
  struct Case {
    std::vector<QLPE_HotspotPoint> points;
    int32_t width;
    LessonRect bounds;
  };
  // The bounds are the smallest and largest coordinates moved out by the highlight width, but by
  // at least 1: with width 0, x from 10 to 30 gives 9 to 31, and with width 2, 5000 to 5100 gives
  // 4998 to 5102. The far and the all-negative polygons catch a search that starts from a fixed
  // value; starting at 0 would leave the last right edge at 0 instead of -3899.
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
  // Three points are left after the first removal, so this one is refused and the count stays.
  EXPECT_FALSE(QLPE_HotspotRemovePoint(&h, &current));
  EXPECT_EQ(+(h.pointCount), 3);
  current = 0;
  // Ends because inserting returns false once the array is full.
  while (QLPE_HotspotInsertPoint(&h, &current)) {}
  EXPECT_EQ(+(h.pointCount), kHotspotMaxPoints);
  EXPECT_FALSE(QLPE_HotspotAppendPoint(&h, 5, 5, &current));
  // The insertions near the front pushed the old third point, 10,10, to the last place. It is
  // still there, so the refused append did not write its 5,5 over it.
  EXPECT_EQ(LessonPtr(h.points)[kHotspotMaxPoints - 1].x, 10);

  // Rectangle replaces the points with the default one; Polygon keeps them.
  QLPE_HotspotSetType(&h, kHotspotRectangle, &current);
  EXPECT_EQ(+(h.pointCount), 4);
  EXPECT_EQ(LessonPtr(h.points)[2].x, 60);
  QLPE_HotspotSetType(&h, kHotspotPolygon, &current);
  EXPECT_EQ(+(h.pointCount), 4);
}

// The grab at a point of the rectangle 100,100-200,160: edges within 3 px,
// corners where two meet, inside moves; a drag keeps the rectangle more
// than 5 px wide and high.
TEST_F(Hotspots, ARectangleIsGrabbedAtItsEdgesAndNeverDraggedTooSmall) {
  const LessonRect r{100, 100, 200, 160};
  struct Grab {
    int32_t x, y, grab;
  };
  // The last two grabs mark the limit: x 203 is 3 px from the right edge and still takes it, x 204
  // takes nothing. At 203,102 the top edge is in reach as well, which makes it the corner.
  const Grab grabs[] = {{203, 130, kGrabRight},  {97, 130, kGrabLeft},     {150, 98, kGrabTop},
                        {150, 162, kGrabBottom}, {202, 99, kGrabTopRight}, {99, 161, kGrabBottomLeft},
                        {150, 130, kGrabMove},   {204, 130, kGrabNone},    {203, 102, kGrabTopRight}};
  for (const Grab& g : grabs) EXPECT_EQ(QLPE_HotspotGrabAt(r, g.x, g.y), g.grab) << g.x << "," << g.y;

  struct Drag {
    int32_t grab, x, y;
    LessonRect want;
  };
  // A dragged edge goes to the mouse position itself, not by the distance moved: pulling the right
  // edge from 150 to 250 gives 250, not 300. The move grab alone uses the difference from the
  // start point. Width and height are checked separately, so at 195,90 the left edge would leave 5
  // px and stays while the top moves to 90.
  const Drag drags[] = {
      {kGrabRight, 250, 130, {100, 100, 250, 160}},
      {kGrabRight, 105, 130, {100, 100, 200, 160}},  // 5 px wide: refused
      {kGrabRight, 106, 130, {100, 100, 106, 160}},
      {kGrabTopLeft, 195, 90, {100, 90, 200, 160}},  // the left edge stops, the top follows
      {kGrabMove, 160, 140, {110, 110, 210, 170}},   // moved by 10, 10 from 150, 130
  };
  for (const Drag& d : drags) {
    // Each drag starts from a fresh copy, so the cases don't build on one another.
    LessonRect got = r;
    QLPE_HotspotDrag(&got, d.grab, 150, 130, d.x, d.y);
    EXPECT_EQ(std::vector<int32_t>({got.left, got.top, got.right, got.bottom}),
              std::vector<int32_t>({d.want.left, d.want.top, d.want.right, d.want.bottom}))
        << d.grab << " to " << d.x << "," << d.y;
  }
}

// The mouse on the lesson window: a rectangle's corner is pulled; a
// polygon's point near the press moves, a press inside moves them all; a
// polygon is drawn point by point.
TEST_F(Hotspots, TheMouseDrawsAndEditsTheShape) {
  QLPE_Event* box = Hotspot(kHotspotRectangle, {{10, 10}, {60, 10}, {60, 60}, {10, 60}}, 1);
  LessonHotspotEdit edit;
  edit.editing = true;
  int32_t current = 0;
  QLPE_HotspotDlgMouseDown(&Part(box), &edit, 60, 60, &current);
  EXPECT_EQ(edit.grab, kGrabBottomRight);
  EXPECT_TRUE(QLPE_HotspotDlgMouseMove(&Part(box), &edit, 80, 90));
  QLPE_HotspotDlgMouseUp(&Part(box), &edit, 80, 90, &current);
  // Points into the part's array, so it shows later edits too. The corners run top left, top
  // right, bottom right, bottom left; pulling the bottom right one must also carry x 80 to p[1]
  // and y 90 to p[3].
  const QLPE_HotspotPoint* p = LessonPtr(Part(box).points);
  EXPECT_EQ(std::vector<int32_t>({p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y}),
            std::vector<int32_t>({80, 10, 80, 90, 10, 90}));
  EXPECT_FALSE(QLPE_HotspotDlgMouseMove(&Part(box), &edit, 100, 100)) << "released: nothing is grabbed";

  QLPE_Event* poly = Hotspot(kHotspotPolygon, {{0, 0}, {100, 0}, {50, 80}}, 2);
  // The press is 2 px off point 1 in each direction, which is near enough to pick it. The point
  // then jumps to the mouse, 120,10, and doesn't keep the offset, which would give 122,8.
  QLPE_HotspotDlgMouseDown(&Part(poly), &edit, 98, 2, &current);
  EXPECT_EQ(current, 1);
  QLPE_HotspotDlgMouseMove(&Part(poly), &edit, 120, 10);
  QLPE_HotspotDlgMouseUp(&Part(poly), &edit, 120, 10, &current);
  p = LessonPtr(Part(poly).points);
  EXPECT_EQ(std::vector<int32_t>({p[1].x, p[1].y}), std::vector<int32_t>({120, 10}));
  // No point is near 50,30, but it is inside the triangle, so the whole shape moves by 5,5. The
  // release at the place of the last move adds no second shift.
  QLPE_HotspotDlgMouseDown(&Part(poly), &edit, 50, 30, &current);
  QLPE_HotspotDlgMouseMove(&Part(poly), &edit, 55, 35);
  QLPE_HotspotDlgMouseUp(&Part(poly), &edit, 55, 35, &current);
  EXPECT_EQ(std::vector<int32_t>({p[0].x, p[0].y, p[2].x, p[2].y}), std::vector<int32_t>({5, 5, 55, 85}));

  LessonHotspotEdit drawing;
  drawing.drawing = true;
  // Drawing starts from an empty polygon. Each press and release adds one point and makes it
  // current, so three clicks end at index 2.
  Part(poly).pointCount = 0;
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {30, 4}, {15, 40}}) {
    QLPE_HotspotDlgMouseDown(&Part(poly), &drawing, x, y, &current);
    QLPE_HotspotDlgMouseUp(&Part(poly), &drawing, x, y, &current);
  }
  EXPECT_EQ(+Part(poly).pointCount, 3);
  EXPECT_EQ(current, 2);
  EXPECT_EQ(std::vector<int32_t>({p[2].x, p[2].y}), std::vector<int32_t>({15, 40}));
}

}  // namespace
