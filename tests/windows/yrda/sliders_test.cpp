// Sliders: the thumb's place for a value, setting values by name, showing
// and hiding.
#include "windows/yrda/draw/sliders.h"

#include <gtest/gtest.h>

#include "bitmap_sets_support.h"
#include "fake_panel_windows.h"
#include "windows/yrda/core/record_arrays.h"
#include "windows/yrda/draw/slider_draw.h"
#include "yrda_fixture.h"

namespace {

// A shown panel with two sliders that share one track and one thumb rectangle. Their names differ
// only in case, which makes them equal to the lookup. Values run from 10 to 50 over 200 pixels,
// downwards from y = 10.
class SliderTest : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    top = NewTop();
    AddChildren(top, {"LEVERS"});
    panel = Child(top, "LEVERS");
    panel->sliders = YRDAsliderAlloc(2);
    panel->sliderCount = 2;
    panel->rects = YRDArectArrayAlloc(2);
    panel->rectCount = 2;
    panel->rects[0].current = {0, 0, 10, 210};  // track, white
    panel->rects[0].colour1 = panel->rects[0].colour2 = 9;
    panel->rects[1].current = {0, 0, 10, 4};  // thumb, black
    for (int i = 0; i < 2; ++i) {
      YRDA_SLIDER& s = panel->sliders[i];
      TextCopy(s.name, i == 0 ? "FLAPS" : "flaps");
      s.posCurrent = {20, 10};
      s.trackCurrent = 200;
      s.orientation = 'V';
      s.startValue = 10;
      s.endValue = 50;
      // Thumb positions here run from 10 to 210, so -1 marks a slider that has not been drawn yet.
      s.lastPosition = -1;
      s.trackKind = kYrdaActRect;
      s.track = &panel->rects[0];
      s.thumbKind = kYrdaActRect;
      s.thumb = &panel->rects[1];
    }
    windows.Create(FakeWindow(1), {0, 0, 100, 300});
    panel->window = FakeWindow(1);
    panel->shown = 1;
  }
  YRDA_SLIDER& Flaps() { return panel->sliders[0]; }
  uint32_t Pixel(int32_t x, int32_t y) { return At(*windows.WindowSurface(panel->window), x, y); }

  YRDA_PANEL* top = nullptr;
  YRDA_PANEL* panel = nullptr;
  FakePanelWindows windows;
};

TEST_F(SliderTest, TheThumbSitsAtTheValuesShareOfTheTrack) {
  struct Case {
    float start, end, value;
    int32_t position;  // y of the thumb
  };
  // The expected position is 10 + 200 * (value - start) / (end - start): 0..40 at 10 gives 10 +
  // 200 * 10 / 40 = 60. On a falling track both differences are negative and the signs cancel:
  // 50..10 at 30 gives 10 + 200 * -20 / -40 = 110.
  for (const Case& c : std::vector<Case>{{10, 50, 10, 10},   // start at the origin
                                         {10, 50, 30, 110},  // mid
                                         {10, 50, 50, 210},  // end at the far end
                                         {50, 10, 50, 10},   // a falling track
                                         {50, 10, 30, 110},
                                         {50, 10, 10, 210},
                                         {0, 40, 10, 60},  // from 0, as the lever panels have them
                                         {40, 0, 40, 10}}) {
    Flaps().startValue = c.start;
    Flaps().endValue = c.end;
    ASSERT_EQ(YRDAsliderDraw(&Flaps(), panel, c.value, 0), 1);
    EXPECT_EQ(Flaps().lastPosition, c.position) << c.start << ".." << c.end << " at " << c.value;
    // The thumb covers x 20 to 29 and four rows from its position, so this point lies inside it.
    EXPECT_EQ(Pixel(25, c.position + 1), Px(0x000000)) << c.value;
  }
}

TEST_F(SliderTest, SettingAValueDrawsOnlyWhenItChangedOrWasForcedOrThePanelsRepainted) {
  ASSERT_EQ(YRDAsliderSetValue(top, "levers", "FLAPS", 30, 0), 1);
  EXPECT_EQ(Flaps().lastPosition, 110);  // first draw: whole
  Flaps().lastPosition = 7;              // marks whether the next call draws
  YRDAsliderSetValue(top, "LEVERS", "FLAPS", 30, 0);
  EXPECT_EQ(Flaps().lastPosition, 7);
  YRDAsliderSetValue(top, "LEVERS", "FLAPS", 30, 1);
  EXPECT_EQ(Flaps().lastPosition, 110);
  Flaps().lastPosition = 7;
  YRDAstate().repaint = 1;
  YRDAsliderSetValue(top, "LEVERS", "FLAPS", 30, 0);
  EXPECT_EQ(Flaps().lastPosition, 110);
  // With repaint back at 0 and no force, the change from 30 to 50 is the one reason left for the
  // next call to draw.
  YRDAstate().repaint = 0;
  YRDAsliderSetValue(top, "LEVERS", "FLAPS", 50, 0);
  EXPECT_EQ(Flaps().lastPosition, 210);
  EXPECT_EQ(Pixel(25, 111), Px(0xffffff));  // the old thumb erased with the track's colour

  // Closed: the value is kept and drawn at the next opening.
  panel->shown = 0;
  YRDAsliderSetValue(top, "LEVERS", "FLAPS", 10, 0);
  // A draw would have moved the thumb to 10; the 210 that stays shows there was none.
  EXPECT_FLOAT_EQ(Flaps().value, 10);
  EXPECT_EQ(Flaps().lastPosition, 210);

  EXPECT_EQ(YRDAsliderSetValue(top, "LEVERS", "NONE", 10, 1), 0);
  EXPECT_EQ(YRDAsliderSetValue(top, "NONE", "FLAPS", 10, 1), 0);
  // With two sliders, 2 is the first index past the end, and -1 is what YRDAfindSliderIndex()
  // gives for a name it cannot find.
  EXPECT_EQ(YRDAsliderSetValueAt(top, "LEVERS", 2, 10, 1), 0);
  EXPECT_EQ(YRDAsliderSetValueAt(top, "LEVERS", -1, 10, 1), 0);
}

TEST_F(SliderTest, FindingByNameTakesTheFirstOfEqualNames) {
  EXPECT_EQ(YRDAfindSliderIndex(top, "LEVERS", "Flaps"), 0);
  EXPECT_EQ(YRDAfindSliderIndex(nullptr, "LEVERS", "FLAPS"), -1);
  EXPECT_EQ(YRDAfindSliderIndex(top, "NONE", "FLAPS"), -1);
  EXPECT_EQ(YRDAfindSliderIndex(top, "LEVERS", "GEAR"), -1);
}

TEST_F(SliderTest, HidingKeepsTheKindsAndShowingBringsThemBack) {
  EXPECT_EQ(YRDAsliderIsShown("LEVERS", "FLAPS"), 1);
  ASSERT_EQ(YRDAsliderShow("LEVERS", "FLAPS", 0), 1);
  EXPECT_EQ(Flaps().trackKind, kYrdaActRect);
  EXPECT_EQ(Flaps().thumbKind, kYrdaActRect);
  EXPECT_EQ(YRDAsliderIsShown("LEVERS", "FLAPS"), 0);
  YRDAsliderDraw(&Flaps(), panel, 30, 0);
  // Value 30 puts the thumb on rows 110 to 113, so row 111 would be black if it were drawn.
  EXPECT_EQ(Pixel(25, 111), Px(0xffffff));  // the track, no thumb

  ASSERT_EQ(YRDAsliderShow("LEVERS", "FLAPS", 1), 1);
  EXPECT_EQ(YRDAsliderIsShown("LEVERS", "FLAPS"), 1);
  EXPECT_EQ(Flaps().thumbKind, kYrdaActRect);  // a rectangle thumb stays one
  YRDAsliderDraw(&Flaps(), panel, 30, 0);
  EXPECT_EQ(Pixel(25, 111), Px(0x000000));

  // A slider without a thumb record stays without one.
  panel->sliders[1].thumbKind = kYrdaActNothing;
  // Showing must leave the kind at kYrdaActNothing here, or it would name a rectangle while thumb
  // is null.
  panel->sliders[1].thumb = nullptr;
  YRDAsliderShow("LEVERS", "flaps", 1);
  EXPECT_EQ(panel->sliders[1].thumbKind, kYrdaActNothing);
  EXPECT_EQ(YRDAsliderShow("LEVERS", "GEAR", 1), 0);
  // An unknown name gives 0 just as a hidden slider does, so this result alone does not tell the
  // two apart.
  EXPECT_EQ(YRDAsliderIsShown("LEVERS", "GEAR"), 0);
}

}  // namespace
