// Hotspot highlights: hover tracking on and off, closing under the mouse,
// labels that do not fit, and the accessors by name.
#include "windows/yrda/hotspots/highlights.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <string>

#include "build_paths.h"
#include "fake_panel_windows.h"
#include "panel_screen_fixture.h"
#include "support/pixel_compare.h"
#include "windows/yrda/core/panel_ops.h"
#include "windows/yrda/hotspots/hit_test.h"
#include "windows/yrda/layout/panel_open.h"
#include "windows/yrda/window/window_state.h"

namespace {

class HighlightTest : public PanelScreenTest {
 protected:
  void* MainWindow() override {
    windows.deleteImages = true;
    windows.Place(FakeWindow(1), {0, 0, 1280, 1024});
    return FakeWindow(1);
  }
  void SetUp() override {
    PanelScreenTest::SetUp();
    YRDApanelOps().hoverTrack = YRDAhoverTrack;
    YRDApanelOps().hoverClear = YRDAhoverClear;
    ASSERT_EQ(YRDAnew(cdu, 100, 100, 0, 0), 1);
    for (int i : {1, 2}) {  // LSK02L and POWER highlight on hover, in white
      YRDA_HOTSPOT& h = cdu->hotspots[i];
      h.highlightMode = kYrdaHighlightHover;
      h.highlightColour = 9;
      h.highlightPenWidth = 1;
      h.highlightOriginCurrent = {h.rectCurrent.left, h.rectCurrent.top};
      h.highlightBoxCurrent = {h.rectCurrent.left, h.rectCurrent.top,
                               h.rectCurrent.right - h.rectCurrent.left,
                               h.rectCurrent.bottom - h.rectCurrent.top};
    }
  }
  // A cursor move over the CDU's window, as the host's frame hit-tests it.
  void Move(int32_t x, int32_t y, int times = 1) {
    for (int i = 0; i < times; ++i) YRDAhitTest(kYrdaActionNone, 0, x, y, top, cdu->window);
  }
  YRDA_HOTSPOT& Key() { return cdu->hotspots[1]; }    // LSK02L {20, 50, 40, 60}
  YRDA_HOTSPOT& Power() { return cdu->hotspots[2]; }  // {100, 100, 130, 120}
  uint32_t Pixel(int32_t x, int32_t y) { return At(*windows.WindowSurface(cdu->window), x, y); }

  FakePanelWindows windows;
};

TEST_F(HighlightTest, AHoverHighlightShowsOnTheFifthMoveAndGoesOnExit) {
  Move(30, 55, 4);
  EXPECT_EQ(Key().highlightDrawn, 0);
  Move(30, 55);
  EXPECT_EQ(Key().highlightDrawn, 1);
  EXPECT_EQ(Pixel(20, 50), Px(0xffffff));  // the frame's corner
  EXPECT_EQ(YRDAwindowState().hoverCount, 1);

  windows.invalid.clear();
  Move(150, 140);  // over no hotspot
  EXPECT_EQ(Key().highlightDrawn, 0);
  EXPECT_EQ(YRDAwindowState().hoverCount, 0);

  // From one hotspot straight to another: the first goes when the second shows.
  Move(30, 55, 5);
  Move(115, 110, 4);
  EXPECT_EQ(Key().highlightDrawn, 1);
  Move(115, 110);
  EXPECT_EQ(Power().highlightDrawn, 1);
  EXPECT_EQ(Key().highlightDrawn, 0);
  EXPECT_EQ(YRDAwindowState().hoverCount, 1);
}

TEST_F(HighlightTest, AHighlightGoesWhenItsPanelClosesUnderTheMouse) {
  Move(30, 55, 5);
  ASSERT_EQ(Key().highlightDrawn, 1);
  YRDAclose(cdu, 1);
  EXPECT_EQ(YRDAwindowState().hoverCount, 0);
  EXPECT_EQ(Key().highlightDrawn, 0);
  Move(500, 500);  // the list holds nothing of the closed panel
  ASSERT_EQ(YRDAnew(cdu, 100, 100, 0, 0), 1);
  Move(30, 55, 5);
  EXPECT_EQ(Key().highlightDrawn, 1);
}

TEST_F(HighlightTest, AHighlightOnTheScreenSurvivesARepaintOfItsPanel) {
  Key().highlightMode = kYrdaHighlightAlways;
  Move(150, 140);
  ASSERT_EQ(Pixel(20, 50), Px(0xffffff));
  YRDArepaint(cdu);
  EXPECT_EQ(Key().highlightDrawn, 1);
  EXPECT_EQ(Pixel(20, 50), Px(0xffffff));
}

TEST_F(HighlightTest, ModesAndStyles) {
  Key().highlightMode = kYrdaHighlightNever;
  Key().highlightStyle = 7;
  Move(30, 55, 6);
  EXPECT_EQ(Key().highlightDrawn, 0);

  // Style 11 switches to its highlighted state at once and back on exit.
  Power().highlightStyle = 11;
  Power().style11States[0] = 1;
  Power().style11States[1] = 0;
  Move(115, 110);
  EXPECT_EQ(Power().state, 1);
  ASSERT_FALSE(ActionCalls().empty());
  EXPECT_EQ(ActionCalls().back().index, 3);
  Move(150, 140);
  EXPECT_EQ(Power().state, 0);

  // Always: drawn at the first move anywhere; hidden hotspots never.
  cdu->hotspots[0].highlightMode = kYrdaHighlightAlways;
  cdu->hotspots[3].highlightMode = kYrdaHighlightAlways;
  cdu->hotspots[3].hidden = 1;
  Move(150, 140);
  EXPECT_EQ(cdu->hotspots[0].highlightDrawn, 1);
  EXPECT_EQ(cdu->hotspots[3].highlightDrawn, 0);

  // A pen of 3 widens the rectangle by 2 on every side.
  YRDA_LTRB r;
  Key().highlightStyle = 0;
  Key().highlightPenWidth = 3;
  YRDAhotspotHighlightRect(Key(), &r);
  EXPECT_EQ(r.left, 18);
  EXPECT_EQ(r.bottom, 62);
}

// The half-circle arrows of styles 12 to 15 inside their frames: left or
// right half, head at the foot or the top, against their reference pictures.
TEST_F(HighlightTest, HalfCircleArrowsMatchTheirPictures) {
  YRDA_HOTSPOT& h = Power();
  h.rectCurrent = {100, 90, 148, 126};
  h.highlightOriginCurrent = {100, 90};
  h.highlightMode = kYrdaHighlightAlways;
  const PlatformPixels px = windows.WindowSurface(cdu->window)->Pixels();
  for (int32_t style : {12, 13, 14, 15}) {
    for (int32_t y = 86; y < 130; ++y)
      for (int32_t x = 96; x < 152; ++x) px.bits[y * px.stride + x] = Px(kCduBackground);
    h.highlightStyle = style;
    YRDAhotspotHighlight(&h, cdu, 1);
    const QImage picture = QImage(reinterpret_cast<const uchar*>(px.bits), px.width, px.height, px.stride * 4,
                                  QImage::Format_ARGB32)
                               .copy(96, 86, 56, 44);
    const std::string name = "arrow_" + std::to_string(style);
    EXPECT_TRUE(MatchesPicture(picture, std::string(TARVEN_FIXTURES) + "/yrda/highlights/" + name + ".png",
                               "highlight_" + name, PixelTolerance{0, 0.0}));
  }
}

// A frame of style 1 or 16 over a hotspot whose first look is a picture
// reaches 5 pixels below the picture; other styles keep the hotspot's height.
TEST_F(HighlightTest, AFrameOverAPictureReachesBelowIt) {
  Key().actions[0] = kYrdaActBitmap;
  Key().actionObjects[0] = &cdu->bitmapSets[0];  // 150 high
  Key().bitmapPosCurrent = {20, 52};
  const struct {
    int32_t style, bottom;
  } cases[] = {{0, 61}, {1, 52 + 150 + 5 + 1}, {16, 52 + 150 + 5 + 1}, {3, 61}};
  for (const auto& c : cases) {
    Key().highlightStyle = c.style;
    YRDA_LTRB r;
    YRDAhotspotHighlightRect(Key(), &r);
    EXPECT_EQ(r.bottom, c.bottom) << c.style;
    EXPECT_EQ(r.top, 49) << c.style;
  }
  Key().actions[0] = kYrdaActRect;  // not a picture
  Key().highlightStyle = 1;
  YRDA_LTRB r;
  YRDAhotspotHighlightRect(Key(), &r);
  EXPECT_EQ(r.bottom, 61);
}

TEST_F(HighlightTest, ALabelThatNeverFitsStopsAtTheSmallestFontAndIsCut) {
  Key().highlightStyle = 10;
  ASSERT_EQ(YRDAhotspotSetHighlightText("CDUL", "LSK02L", "A LABEL FAR TOO LONG FOR ITS KEY"), 1);
  YRDAhotspotHighlight(&Key(), cdu, 1);
  ASSERT_FALSE(windows.made.empty());
  EXPECT_EQ(windows.made.back()->request.width, 1);
  EXPECT_EQ(windows.made.back()->request.height, 1);
  const FakeSurface& s = *windows.surfaces.at(cdu->window);
  ASSERT_FALSE(s.texts.empty());
  EXPECT_TRUE(s.texts.back().clipped);
  EXPECT_EQ(s.texts.back().clip.left, 20);
  EXPECT_EQ(s.texts.back().clip.right, 40);

  // "PUSH" on a 40 x 16 key: the largest cell under 12 x 6 that leaves a
  // pixel each side (the test surface measures 8 x 10 a character).
  Power().highlightStyle = 8;
  Power().rectCurrent = {100, 100, 140, 116};
  YRDAhotspotHighlight(&Power(), cdu, 1);
  EXPECT_EQ(s.texts.back().text, "PUSH");
  EXPECT_EQ(s.texts.back().box.left, 104);  // 32 wide, centred in 40
}

TEST_F(HighlightTest, HighlightTextsAreCopiedWithinTheCallersBuffer) {
  ASSERT_EQ(YRDAhotspotSetHighlightText("cdul", "lsk02l", "PUSHBUTTON"), 1);
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  ASSERT_EQ(YRDAhotspotGetHighlightText("CDUL", "LSK02L", buffer, 5), 1);
  EXPECT_STREQ(buffer, "PUSH");
  EXPECT_EQ(buffer[5], 'x');
  EXPECT_EQ(YRDAhotspotGetHighlightText("CDUL", "NONE", buffer, 5), 0);
  EXPECT_EQ(YRDAhotspotGetHighlightMode("CDUL", "LSK02L"), kYrdaHighlightHover);
  EXPECT_EQ(YRDAhotspotGetHighlightMode("CDUL", "NONE"), -1);
  EXPECT_EQ(YRDAhotspotSetHighlightStyle("CDUL", "LSK02L", 9), &Key());
  EXPECT_EQ(YRDAhotspotGetHighlightStyle("CDUL", "LSK02L"), 9);

  Key().highlightDrawn = 1;
  YRDAhotspotSetHighlightText("CDUL", "LSK02L", "PUSHBUTTON");  // unchanged: still drawn
  EXPECT_EQ(Key().highlightDrawn, 1);
  YRDAhighlightResetPanel("CDUL");
  EXPECT_EQ(Key().highlightDrawn, 0);
}

}  // namespace
