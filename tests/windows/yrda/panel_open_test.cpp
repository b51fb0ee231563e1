/*
 * Opens, hides, overlaps and draws panels against fake windows whose surfaces can be read pixel by
 * pixel. YRDAnew places a panel and shows it, YRDAclose hides it again, and both leave events that
 * the tests take from the queue. Because events pile up between steps, a test that looks at them
 * first discards the earlier ones. Window positions and visibility come from the fake, while the
 * shown and windowOpen flags come from the panel, and the two have to agree.
 */
#include "windows/yrda/layout/panel_open.h"

#include <gtest/gtest.h>

#include "fake_panel_windows.h"
#include "panel_screen_fixture.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"
#include "windows/yrda/hotspots/hit_test.h"
#include "windows/yrda/window/panel_window.h"

namespace {

class PanelOpen : public PanelScreenTest {
 protected:
  // Places the main window in the fake before handing out its handle, so the handle is known from
  // its first use.
  void* MainWindow() override {
    windows.deleteImages = true;
    windows.Place(FakeWindow(1), {0, 0, 1280, 1024});
    return FakeWindow(1);
  }
  // Looks the surface up by the panel's current window. A panel that was given a new window has a
  // new surface, so a reference must not be kept across such a reopening; at() throws if there is
  // none.
  FakeSurface& Surface(YRDA_PANEL* p) { return *windows.surfaces.at(p->window); }
  // Unpacks a colour with red in the lowest byte: 0x030201 gives red 1, green 2 and blue 3. Drawn
  // pixels can then be compared whatever order the surface uses.
  uint32_t Colour(int32_t code) {
    const uint32_t rgb = YRDAcolorRef(cdu, code);
    return PlatformPixel(rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff);
  }
  FakePanelWindows windows;
};

TEST_F(PanelOpen, APanelOpensInAWindowOfItsBackgroundWithItsElementsAndAnOpenedEvent) {
  ASSERT_EQ(YRDAnew(cdu, 300, 200, 0, 0), 1);
  ASSERT_NE(cdu->window, nullptr);
  EXPECT_TRUE(cdu->shown);
  EXPECT_TRUE(cdu->windowOpen);
  EXPECT_TRUE(windows.IsVisible(cdu->window));
  EXPECT_EQ(windows.rects.at(cdu->window).left, 300);
  // The 200 x 150 size is not passed to YRDAnew; it follows from the panel's background.
  EXPECT_EQ(windows.rects.at(cdu->window).Width(), 200);
  EXPECT_EQ(windows.rects.at(cdu->window).Height(), 150);
  EXPECT_TRUE(windows.specs.at(cdu->window).child);

  FakeSurface& s = Surface(cdu);
  EXPECT_EQ(At(s, 5, 5), Px(kCduBackground));
  // The last pixel of a 200 x 150 surface is 199,149, so the background has to reach the far
  // corner.
  EXPECT_EQ(At(s, 199, 149), Px(kCduBackground));
  EXPECT_EQ(At(s, 25, 35), Colour(0));   // LSK01L's normal look
  EXPECT_EQ(At(s, 160, 15), Colour(5));  // the lamp element in state 1

  const std::vector<Event> events = TakeEvents();
  // Exactly one event is expected, so opening must not also report a close or a second opening.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, kYrdaEventOpened);
  EXPECT_EQ(events[0].panelName, "CDUL");
  EXPECT_EQ(events[0].x, 300);
  EXPECT_EQ(events[0].y, 200);
}

TEST_F(PanelOpen, ReopeningAChildCoordinatePanelReshowsItsWindowAndAPlainOneIsMadeAnew) {
  ASSERT_EQ(YRDAnew(cdu, 10, 10, 0, 0), 1);
  void* first = cdu->window;
  YRDAclose(cdu, 0);
  EXPECT_FALSE(windows.IsVisible(first));
  EXPECT_TRUE(cdu->windowOpen);  // hidden, not destroyed
  // Only x changes between the two openings, which shows that the reused window is moved and not
  // merely shown again.
  ASSERT_EQ(YRDAnew(cdu, 20, 10, 0, 0), 1);
  EXPECT_EQ(cdu->window, first);
  EXPECT_EQ(windows.rects.at(first).left, 20);

  // With the plain type the same call has to destroy the old window and create another. The panel
  // is still open here, so the old handle must be released on the way.
  cdu->windowType = kYrdaWindowPlain;
  ASSERT_EQ(YRDAnew(cdu, 20, 10, 0, 0), 1);
  EXPECT_NE(cdu->window, first);
  EXPECT_EQ(windows.destroyed, std::vector<void*>{first});
}

TEST_F(PanelOpen, AnOverlappedSiblingClosesUnlessThePanelAllowsOverlapOrFloats) {
  // Siblings 100 x 100; one shared pixel column is no overlap, two are. A
  // floating panel lies over the others, which stay shown beneath it.
  struct Case {
    // The left panel covers columns 0 to 99. At x = 99 the two share column 99 alone, which is
    // allowed; at x = 98 they share 98 and 99, and the left one closes. At 50 the overlap is wide,
    // and just one of the two flags is set each time.
    int32_t x;
    uint8_t overlap, floating;
    bool leftStaysOpen;
  } cases[] = {{99, 0, 0, true}, {98, 0, 0, false}, {50, 1, 0, true}, {50, 0, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    SCOPED_TRACE(c.floating);
    ASSERT_EQ(YRDAnew(left, 0, 0, 0, 0), 1);
    right->overlap = c.overlap;
    right->floating = c.floating;
    // Drops the event from opening the left panel, so that the first event below comes from
    // opening the right one.
    TakeEvents();
    ASSERT_EQ(YRDAnew(right, c.x, 0, 0, 0), 1);
    EXPECT_EQ(left->shown != 0, c.leftStaysOpen);
    const std::vector<Event> events = TakeEvents();
    // The sibling's close is reported ahead of the new panel's opening, so looking at the first
    // event is enough.
    const bool closed = !events.empty() && events[0].kind == kYrdaEventClosed;
    EXPECT_EQ(closed, !c.leftStaysOpen);
    if (closed) {
      EXPECT_EQ(events[0].panelName, "LEFT");
    }
    // Both are closed again so that the next case starts with neither panel shown.
    YRDAclose(right, 0);
    YRDAclose(left, 0);
  }
}

TEST_F(PanelOpen, OpeningClosesTheOverlappedSiblingItselfNeverTheOneBeforeIt) {
  // The one-based index names LEFT's right-hand neighbour in the array.
  ASSERT_EQ(YRDAnew(cdu, 500, 500, 0, 0), 1);
  ASSERT_EQ(YRDAnew(right, 0, 0, 0, 0), 1);
  ASSERT_EQ(YRDAnew(left, 10, 10, 0, 0), 1);
  EXPECT_FALSE(right->shown);
  EXPECT_TRUE(cdu->shown);
  EXPECT_TRUE(left->shown);
  // Results count from one, which leaves 0 free to mean that no shown sibling is overlapped.
  EXPECT_EQ(YRDAfindOverlap(left), 0);
}

TEST_F(PanelOpen, RefusalsAndTheTopPanel) {
  MessageCapture messages;
  EXPECT_EQ(YRDAnew(nullptr, 0, 0, 0, 0), 0);
  // A panel without a background kind has nothing to take its size from and is refused like a null
  // panel, with the same message.
  left->backgroundKind = 0;
  EXPECT_EQ(YRDAnew(left, 0, 0, 0, 0), 0);
  // This panel is valid, so the call gets as far as creating the window and fails there, with a
  // different message.
  windows.createSucceeds = false;
  EXPECT_EQ(YRDAnew(right, 0, 0, 0, 0), 0);
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{kYrdaMsgNewInvalid, kYrdaMsgNewInvalid, kYrdaMsgNewNoWindow}));
  for (const CapturedMessage& m : messages.Messages()) EXPECT_FALSE(m.hadOwner);

  YRDAclose(top, 1);  // the top panel is never closed
  EXPECT_TRUE(top->shown);
  // Neither the three refusals nor the ignored close may leave an event in the queue.
  EXPECT_EQ(YRDAnextEvent(), nullptr);
}

TEST_F(PanelOpen, FillsDimAndTheFrameDrawsItsCloseBox) {
  ASSERT_EQ(YRDAnew(cdu, 0, 0, 0, 0), 1);
  FakeSurface& s = Surface(cdu);
  YRDAfillRect(cdu, cdu->window, {0, 0, 4, 4}, 0, 2);
  EXPECT_EQ(At(s, 1, 1), Px(0x0000ff));
  cdu->dimLevel = 50;
  YRDAfillRect(cdu, cdu->window, {0, 0, 4, 4}, 0, 2);
  EXPECT_EQ(At(s, 1, 1), Px(0x000080));  // 255 * 50 / 100, rounded
  cdu->dimLevel = 0;

  YRDAstate().closeBoxesOff = 0;
  YRDAdrawFrame(&s, 50, 50, 100, 60);
  // The frame lies outside the given rectangle: its outer edge is at 47, three pixels left of x =
  // 50.
  EXPECT_EQ(At(s, 47, 60), Px(0xffffff));   // outer left edge
  EXPECT_EQ(At(s, 140, 59), Px(0x000000));  // where the close box's cross crosses
  YRDAstate().closeBoxesOff = 1;
  // Repaints the surface so that the cross from the first drawing is gone. The pixel sampled next
  // must then stay as it is when close boxes are off.
  FillPattern(s);
  const uint32_t inside = At(s, 140, 59);
  YRDAdrawFrame(&s, 50, 50, 100, 60);
  EXPECT_EQ(At(s, 140, 59), inside);
}

TEST_F(PanelOpen, BackgroundModeTwoKeepsPanelsWhoseNameBeginsWithT) {
  ASSERT_EQ(YRDAnew(left, 0, 0, 0, 0), 1);
  ASSERT_EQ(YRDAnew(right, 200, 0, 0, 0), 1);
  // Renamed after opening, so the two panels differ in what mode 2 looks at: LEFT has to close and
  // this one has to stay.
  TextCopy(right->name, "TIREPS");
  TempDir dir("yrda-background");
  BmpSpec spec;
  spec.width = 8;
  spec.height = 8;
  spec.palette = {0x102030};
  spec.pixel = [](int32_t, int32_t) { return 0u; };
  dir.Write("night.bmp", MakeBmp(spec));
  // The background is asked for by bare name, so the folder that holds it has to be set first.
  YRDASettings.SetFolder(dir.Str().c_str());
  YRDAbackgroundSet(top, "night.bmp", 2);
  EXPECT_EQ(top->replacementKind, kYrdaBackBitmap);
  EXPECT_FALSE(left->shown);
  EXPECT_TRUE(right->shown);
  // A null name with mode 0 takes the replacement away again.
  YRDAbackgroundSet(top, nullptr, 0);
  EXPECT_EQ(top->replacementKind, kYrdaBackNone);
}

}  // namespace
