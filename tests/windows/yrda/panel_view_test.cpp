// Views of virtual panels: zooming about a point and panning at the edges.
#include "windows/yrda/layout/panel_view.h"

#include <gtest/gtest.h>

#include "bitmap_sets_support.h"
#include "fake_panel_windows.h"
#include "windows/yrda/core/record_arrays.h"
#include "windows/yrda/layout/panel_scale.h"
#include "yrda_fixture.h"

namespace {

class PanelViewTest : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    top = NewTop();
    AddChildren(top, {"MAP"});
    map = Child(top, "MAP");
    map->bitmapSets = YRDAbmpSetArrayAlloc(1);
    map->bitmapSetCount = 1;
    BmpSpec spec;
    spec.width = 400;
    spec.height = 300;
    spec.palette = {0x102030};
    spec.pixel = [](int32_t, int32_t) { return 0u; };
    pictures.MakeSet(&map->bitmapSets[0], {spec});
    map->design = map->placed = {0, 0, 400, 300};
    YRDAsetVirtual(map, 1);
    windows.Place(FakeWindow(1), {0, 0, 1000, 800});  // the main window
    YRDAstate().parentWindow = FakeWindow(1);
    windows.Create(FakeWindow(2), {100, 100, 300, 250});
    map->window = FakeWindow(2);
    map->shown = 1;
    YRDAsetView(map, 0, 0, 200, 150, 0);
  }
  std::pair<int32_t, int32_t> View() const { return {map->view.x, map->view.y}; }
  // Edge-panning calls until one moves the view (at most n); the calls made.
  int CallsUntilPan(int n) {
    for (int i = 1; i <= n; ++i)
      if (YRDAedgePan(map)) return i;
    return 0;
  }

  Pictures pictures;
  YRDA_PANEL* top = nullptr;
  YRDA_PANEL* map = nullptr;
  FakePanelWindows windows;
};

TEST_F(PanelViewTest, ZoomingInAndOutKeepsThePointUnderTheMouse) {
  YRDAzoomView(map, 2.0f, 2.0f, 50, 40);
  EXPECT_EQ(map->bitmapSets[0].sizeCurrent.width, 800);
  EXPECT_EQ(View(), std::make_pair(50, 40));  // content (100, 80) under (50, 40)
  YRDAzoomView(map, 2.0f, 2.0f, 120, 30);
  EXPECT_EQ(View(), std::make_pair(220, 110));  // (170, 70) x 2 = (340, 140)
  YRDAzoomView(map, 0.5f, 0.5f, 120, 30);
  EXPECT_EQ(View(), std::make_pair(50, 40));
  YRDAzoomView(map, 0.5f, 0.5f, 50, 40);
  EXPECT_EQ(View(), std::make_pair(0, 0));
  EXPECT_EQ(map->viewSize.width, 200);

  // Near the content's edge the view stays inside it.
  YRDAzoomView(map, 2.0f, 2.0f, 199, 149);
  EXPECT_EQ(View(), std::make_pair(199, 149));
  YRDAzoomView(map, 0.5f, 0.5f, 0, 0);
  EXPECT_EQ(View(), std::make_pair(100, 75));  // (199, 149) x 0.5, half up

  // Smaller than the view: at the origin, and the uncovered part erased.
  windows.repaints.clear();
  YRDAzoomView(map, 0.25f, 0.25f, 0, 0);
  EXPECT_EQ(View(), std::make_pair(0, 0));
  ASSERT_EQ(windows.repaints.size(), 1u);
  EXPECT_TRUE(windows.repaints[0].erase);
}

TEST_F(PanelViewTest, EdgePanningWaitsFiveCallsAndStopsAtTheScrollRange) {
  windows.cursor = {999, 400, 0, 0};  // the main window's right edge
  EXPECT_EQ(CallsUntilPan(10), 6);
  EXPECT_EQ(View(), std::make_pair(200, 0));  // 250 cut to the content's end
  EXPECT_EQ(map->panStep.x, 200);
  EXPECT_FALSE(YRDAedgePan(map));  // at the end of the range
  EXPECT_EQ(View(), std::make_pair(200, 0));
  EXPECT_EQ(map->panDwell, 0);

  // A new direction counts again; the step grows toward the edge.
  windows.cursor = {500, 797, 0, 0};  // 3 pixels from the bottom
  EXPECT_EQ(CallsUntilPan(10), 6);
  EXPECT_EQ(View(), std::make_pair(200, 83));  // 250 / 3
  windows.cursor = {0, 400, 0, 0};
  EXPECT_EQ(CallsUntilPan(10), 6);
  EXPECT_EQ(View(), std::make_pair(0, 83));
  EXPECT_FALSE(YRDAedgePan(map));

  // Away from the edges, and outside the area, nothing moves.
  windows.cursor = {500, 400, 0, 0};
  EXPECT_EQ(CallsUntilPan(10), 0);
  windows.cursor = {1200, 400, 0, 0};
  EXPECT_EQ(CallsUntilPan(10), 0);
}

TEST_F(PanelViewTest, ForcedPanningIgnoresTheCursorAndTheLockStopsPanning) {
  YRDA_PANNING& pan = YRDAstate().panning;
  pan.forced = 1;
  pan.forcedStep = {30, 500};
  EXPECT_TRUE(YRDAedgePan(map));
  EXPECT_EQ(View(), std::make_pair(30, 150));
  EXPECT_EQ(pan.forced, 0);

  const uint8_t locked = 1, allowed = 0;
  pan.lockActive = &locked;
  pan.inputAllowed = &allowed;
  windows.cursor = {999, 400, 0, 0};
  EXPECT_EQ(CallsUntilPan(10), 0);
}

TEST_F(PanelViewTest, WindowBasedPanningNeedsTheCursorOverThePanelsWindow) {
  YRDAstate().panning.windowBased = 1;
  windows.cursor = {299, 150, 0, 0};  // the panel window's right edge
  EXPECT_EQ(CallsUntilPan(10), 0);    // but over no panel window
  windows.underCursor = map->window;
  EXPECT_EQ(CallsUntilPan(10), 6);
  EXPECT_EQ(View(), std::make_pair(200, 0));
}

}  // namespace
