// Hotspots and elements found by name, moved, aligned, resized, placed on
// the screen, and a slider's value at a hotspot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_panel_windows.h"
#include "windows/yrda/core/record_arrays.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"
#include "yrda_fixture.h"

namespace {

// Sets up a panel "LEVERS" whose hotspots have known rectangles and works out by hand where each
// operation must put them. Flap is 20 wide and 10 high at 10, 10; GEAR is the reference for
// alignment; Knob has only a name. The mixed case of the names matters to the lookup test.
class HotspotGeometryTest : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    top = NewTop();
    AddChildren(top, {"LEVERS", "MCP"});
    panel = Child(top, "LEVERS");
    panel->hotspots = YRDAhotspotArrayAlloc(3);
    panel->hotspotCount = 3;
    const char* names[] = {"Flap", "GEAR", "Knob"};
    for (int i = 0; i < 3; ++i) TextCopy(panel->hotspots[i].name, names[i]);
    panel->hotspots[0].rectCurrent = {10, 10, 30, 20};
    // A box holds a corner and a size, unlike the rectangle's four edges: 10, 10 with 20 by 10
    // covers the same area as the rectangle above.
    panel->hotspots[0].highlightBoxCurrent = {10, 10, 20, 10};
    panel->hotspots[0].bitmapPosCurrent = {10, 10};
    panel->hotspots[1].rectCurrent = {100, 50, 140, 70};
  }
  YRDA_HOTSPOT& Flap() { return panel->hotspots[0]; }
  // Turns a rectangle into a vector, so one comparison checks all four edges and a failure prints
  // them.
  static std::vector<int32_t> R(const YRDA_LTRB& r) { return {r.left, r.top, r.right, r.bottom}; }

  YRDA_PANEL* top = nullptr;
  YRDA_PANEL* panel = nullptr;
  FakePanelWindows windows;
};

TEST_F(HotspotGeometryTest, LookupIgnoresCaseExceptForTheScreenRectangle) {
  EXPECT_EQ(YRDAfindHotspot(top, "levers", "FLAP"), &Flap());
  EXPECT_EQ(YRDAfindHotspot(nullptr, "levers", "FLAP"), nullptr);
  EXPECT_EQ(YRDAhotspotIndex("LEVERS", "gear"), 1);
  EXPECT_EQ(YRDAhotspotIndex("LEVERS", "none"), -1);
  EXPECT_EQ(YRDAhotspotIndex("NOPANEL", "gear"), -1);

  YRDA_LTRB r{};
  EXPECT_EQ(YRDAgetHotspotScreenRect("LEVERS", "FLAP", &r), nullptr);
  panel->window = FakeWindow(1);
  windows.Create(panel->window, {200, 300, 600, 700});
  EXPECT_EQ(YRDAgetHotspotScreenRect("LEVERS", "Flap", &r), panel->window);
  // The window's corner is added to the hotspot's: 200 + 10 and 300 + 10.
  EXPECT_EQ(R(r), (std::vector<int32_t>{210, 310, 230, 320}));
  // The window of a virtual panel shows it from its view origin on.
  panel->isVirtual = 1;
  panel->view = {5, 8};
  EXPECT_EQ(YRDAgetHotspotScreenRect("LEVERS", "Flap", &r), panel->window);
  // The view origin is taken off again: 210 - 5 = 205 and 310 - 8 = 302.
  EXPECT_EQ(R(r), (std::vector<int32_t>{205, 302, 225, 312}));
}

TEST_F(HotspotGeometryTest, MoveByAnOffsetKeepsTheSize) {
  const YRDA_POINT offset{5, -3};
  YRDAhotspotMove(top, "LEVERS", "FLAP", nullptr, &offset);
  // Both edges of an axis move alike, 10 and 30 by 5, 10 and 20 by -3. The highlight's origin ends
  // at the new top left corner.
  EXPECT_EQ(R(Flap().rectCurrent), (std::vector<int32_t>{15, 7, 35, 17}));
  EXPECT_EQ(Flap().highlightOriginCurrent.x, 15);
  EXPECT_EQ(Flap().highlightOriginCurrent.y, 7);
  // With neither pointer given the hotspot stays where it is.
  YRDAhotspotMove(top, "LEVERS", "FLAP", nullptr, nullptr);
  EXPECT_EQ(R(Flap().rectCurrent), (std::vector<int32_t>{15, 7, 35, 17}));
}

TEST_F(HotspotGeometryTest, MoveOntoASlidersThumb) {
  panel->sliders = static_cast<YRDA_SLIDER*>(YRDAalloc(sizeof(YRDA_SLIDER)));
  panel->sliderCount = 1;
  TextCopy(panel->sliders[0].name, "FLAPS");
  panel->sliders[0].lastPosition = -1;
  panel->yScale = 2.0;
  panel->xScale = 1.0;
  Flap().highlightOriginDesign = {12, 0};
  YRDAhotspotFollowSlider(top, "LEVERS", "Flap", "flaps", 4);
  // With a last position of -1 the position passed in counts, in design units: 4 times the scale
  // of 2 gives top 8, and the height of 10 is kept. Left and right do not change.
  EXPECT_EQ(R(Flap().rectCurrent), (std::vector<int32_t>{10, 8, 30, 18}));
  EXPECT_EQ(Flap().highlightOriginCurrent.x, 12);
  panel->sliders[0].lastPosition = 50;
  YRDAhotspotFollowSlider(top, "LEVERS", "Flap", "flaps", 0);
  // A last position of 50 wins over the 0 passed in and is already in current units, so it is not
  // scaled. The design edges follow by division: 50 / 2 = 25 and 60 / 2 = 30.
  EXPECT_EQ(R(Flap().rectCurrent), (std::vector<int32_t>{10, 50, 30, 60}));
  EXPECT_EQ(Flap().rectDesign.top, 25);
  EXPECT_EQ(Flap().rectDesign.bottom, 30);
}

TEST_F(HotspotGeometryTest, AlignTakesTheLaterBitsOverTheEarlier) {
  const YRDA_POINT offset{2, 3};
  YRDAhotspotAlign(top, "LEVERS", "GEAR", "FLAP", kYrdaAlignLeftToLeft | kYrdaAlignLeftToRight, &offset);
  // Left to left alone would give 100 + 2 = 102; left to right gives 140 + 2 = 142. The bitmap
  // moves with the rectangle, but the highlight's origin stays at 140, without the offset.
  EXPECT_EQ(R(Flap().rectCurrent), (std::vector<int32_t>{142, 10, 162, 20}));
  EXPECT_EQ(Flap().highlightOriginCurrent.x, 140);
  EXPECT_EQ(Flap().bitmapPosCurrent.x, 142);
  YRDAhotspotAlign(top, "LEVERS", "GEAR", "FLAP", kYrdaAlignTopToTop, &offset);
  // The vertical offset is subtracted, unlike the horizontal one: 50 - 3 = 47.
  EXPECT_EQ(R(Flap().rectCurrent), (std::vector<int32_t>{142, 47, 162, 57}));
}

TEST_F(HotspotGeometryTest, DesignUnitEditsFollowTheScale) {
  panel->xScale = 2.0;
  panel->yScale = 0.5;
  ASSERT_EQ(YRDAhotspotSetX("LEVERS", "FLAP", 40), 1);
  EXPECT_EQ(Flap().rectCurrent.left, 80);
  EXPECT_EQ(Flap().bitmapPosCurrent.x, 80);
  EXPECT_EQ(Flap().rectDesign.left, 40);
  EXPECT_EQ(Flap().rectCurrent.right, 100);  // plus the highlight box's width

  ASSERT_EQ(YRDAhotspotSetRect("LEVERS", "FLAP", 10, 20, 30, 41), 1);
  EXPECT_EQ(R(Flap().rectCurrent), (std::vector<int32_t>{20, 10, 60, 21}));
  // The design rectangle is worked out again from the rounded current one: 41 * 0.5 = 20.5 becomes
  // 21, and 21 / 0.5 gives 42, not the 41 passed in.
  EXPECT_EQ(R(Flap().rectDesign), (std::vector<int32_t>{10, 20, 30, 42}));
  Flap().rectDesign = {1, 2, 3, 4};
  ASSERT_EQ(YRDAhotspotRescale("LEVERS", "FLAP"), 1);
  EXPECT_EQ(R(Flap().rectCurrent), (std::vector<int32_t>{2, 1, 6, 2}));
  EXPECT_EQ(YRDAhotspotSetRightBottom("LEVERS", "FLAP", 10, 10), 1);
  // The getters answer in current units. The right edge is now 10 * 2 = 20 and the bottom 10 * 0.5
  // = 5, while left 2 and top 1 remain, so the size is 18 by 4.
  EXPECT_EQ(YRDAhotspotGetWidth("LEVERS", "FLAP"), 18);
  EXPECT_EQ(YRDAhotspotGetHeight("LEVERS", "FLAP"), 4);
  EXPECT_EQ(YRDAhotspotGetTop("LEVERS", "FLAP"), 1);
  EXPECT_EQ(YRDAhotspotSetX("LEVERS", "NONE", 1), 0);
  EXPECT_EQ(YRDAhotspotGetTop("NONE", "FLAP"), 0);
}

TEST_F(HotspotGeometryTest, NameByIndex) {
  TextCopy(top->children[1].name, "MCP");
  // Panel index 0 is the top panel and children count from 1, so 1 is LEVERS. Hotspots count from
  // 0, which makes 3 one past the last.
  EXPECT_STREQ(YRDAhotspotNameByIndex(1, 1), "GEAR");
  EXPECT_STREQ(YRDAhotspotNameByIndex(1, 3), "");
  EXPECT_STREQ(YRDAhotspotNameByIndex(3, 0), "");  // two children only
  EXPECT_STREQ(YRDAhotspotNameByIndex(0, 0), "");  // the top panel has no hotspots
  EXPECT_STREQ(YRDAhotspotNameByIndex(-1, 0), "");
}

TEST_F(HotspotGeometryTest, SliderValueAtAHotspotIsTheValueDrawnThere) {
  panel->sliders = static_cast<YRDA_SLIDER*>(YRDAalloc(sizeof(YRDA_SLIDER)));
  panel->sliderCount = 1;
  YRDA_SLIDER& s = panel->sliders[0];
  TextCopy(s.name, "THR");
  s.posCurrent = {0, 100};
  s.thumbOffsetCurrent = {0, 10};
  s.trackCurrent = 200;  // track from 110 to 310
  s.startValue = 0;
  s.endValue = 40;
  panel->yScale = 1.0;
  // Lies outside the slider's range, so the first check fails if nothing is written.
  double v = -1;
  struct Case {
    int32_t position;
    double value;
  };
  // Positions before 110 or beyond 310 take the value at that end. Between them it is
  // proportional: (160 - 110) / 200 * 40 = 10.
  for (const Case& c : std::vector<Case>{{50, 0.0}, {110, 0.0}, {160, 10.0}, {400, 40.0}}) {
    ASSERT_EQ(YRDAsliderValueAtHotspot("LEVERS", "thr", 0, c.position, 0, &v, 0), 1);
    EXPECT_DOUBLE_EQ(v, c.value) << c.position;
  }
  // A falling track (end value 0) runs from its far end.
  s.startValue = 40;
  s.endValue = 0;
  ASSERT_EQ(YRDAsliderValueAtHotspot("LEVERS", "thr", 0, 100, 20, &v, 10), 1);  // 110
  EXPECT_DOUBLE_EQ(v, 40.0);
  ASSERT_EQ(YRDAsliderValueAtHotspot("LEVERS", "thr", 0, 243, 0, &v, 0), 1);
  // Measured from the far end: (310 - 243) / 200 * 40 = 13.4.
  EXPECT_DOUBLE_EQ(v, 13.4);
  EXPECT_EQ(YRDAsliderValueAtHotspot("LEVERS", "none", 0, 0, 0, &v, 0), 0);
}

// What the highlight covers, its pen included: a pen of 3 reaches 2 pixels
// beyond the hotspot's rectangle drawn at the highlight's origin.
TEST_F(HotspotGeometryTest, InvalidateRepaintsWhatTheHighlightCovers) {
  EXPECT_EQ(YRDAhotspotInvalidate("LEVERS", "FLAP"), 0);  // no window
  panel->window = FakeWindow(1);
  windows.Create(panel->window, {0, 0, 300, 300});
  // Differs from the rectangle's corner at 10, 10, so the repaint shows which of the two is used.
  Flap().highlightOriginCurrent = {12, 14};
  Flap().highlightPenWidth = 3;
  EXPECT_EQ(YRDAhotspotInvalidate("LEVERS", "FLAP"), 1);
  ASSERT_EQ(windows.repaints.size(), 1u);
  const PlatformRect& r = windows.repaints[0].rect;
  // The 20 by 10 rectangle at the origin covers 12..32 and 14..24; 2 more on each side gives 10,
  // 12, 34, 26.
  EXPECT_EQ((std::vector<int32_t>{r.left, r.top, r.right, r.bottom}), (std::vector<int32_t>{10, 12, 34, 26}));
  EXPECT_FALSE(windows.repaints[0].erase);
}

}  // namespace
