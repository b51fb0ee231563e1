#include "windows/yrda/hotspots/hit_test.h"

#include <gtest/gtest.h>

#include "fake_panel_windows.h"
#include "panel_screen_fixture.h"
#include "windows/yrda/layout/panel_open.h"
#include "windows/yrda/window/mouse_queue.h"
#include "windows/yrda/window/panel_window.h"

namespace {

class HitTest : public PanelScreenTest {
 protected:
  void* MainWindow() override {
    windows.deleteImages = true;
    windows.Place(FakeWindow(1), {0, 0, 1280, 1024});
    return FakeWindow(1);
  }
  void SetUp() override {
    PanelScreenTest::SetUp();
    ASSERT_EQ(YRDAnew(cdu, 100, 100, 0, 0), 1);
    TakeEvents();
    ActionCalls().clear();
  }
  // A message of the CDU's window, as the platform sends it.
  intptr_t Mouse(uint32_t message, int32_t x, int32_t y) {
    return YRDAwindowProc(cdu->window, message, 0, PlatformPanelPoint(x, y));
  }
  // The host's frame: one mouse entry, hit-tested from the top panel.
  void Frame() {
    YRDA_MOUSEEVENT e{};
    void* window = nullptr;
    if (!YRDAmouseTake(&e, &window)) {
      YRDAhitTest(kYrdaActionNone, 0, 0, 0, top, nullptr);
      return;
    }
    YRDAhitTest(e.action, e.button, e.x, e.y, top, window);
  }
  void Click(int32_t x, int32_t y) {
    Mouse(PANEL_MSG_LBUTTON_DOWN, x, y);
    Frame();
    Mouse(PANEL_MSG_LBUTTON_UP, x, y);
    Frame();
  }
  FakePanelWindows windows;
};

TEST_F(HitTest, AClickOnALineSelectKeyPostsItsPressAndRelease) {
  EXPECT_EQ(Mouse(PANEL_MSG_LBUTTON_DOWN, 30, 35), 1);
  ASSERT_EQ(YRDAmouseCount(), 1);
  EXPECT_EQ(YRDAmouseWindow(0), cdu->window);
  Frame();
  std::vector<Event> events = TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, kYrdaEventPressed);
  EXPECT_EQ(events[0].panelName, "CDUL");
  EXPECT_EQ(events[0].hotspot, IndexOf("LSK01L"));
  EXPECT_EQ(events[0].actionIndex, 1);  // the pressed look
  EXPECT_EQ(At(*windows.surfaces.at(cdu->window), 30, 35), Px(0xffffff));

  Mouse(PANEL_MSG_LBUTTON_UP, 30, 35);
  Frame();
  events = TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, kYrdaEventReleased);
  EXPECT_EQ(events[0].hotspot, IndexOf("LSK01L"));
  EXPECT_EQ(events[0].actionIndex, 0);  // a momentary key shows its normal look again
}

TEST_F(HitTest, AToggleAlternatesItsAction) {
  const int32_t power = IndexOf("POWER");
  for (int32_t expected : {1, 0, 1}) {
    Click(110, 110);
    const std::vector<Event> events = TakeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].hotspot, power);
    EXPECT_EQ(events[0].actionIndex, expected);
    EXPECT_EQ(events[1].actionIndex, expected);  // a toggle keeps its look at the release
  }
}

TEST_F(HitTest, TheEdgesOfAHotspotAreOutsideIt) {
  // LSK01L spans 20 < x < 40, 30 < y < 40.
  struct Case {
    int32_t x, y;
    bool hit;
  } cases[] = {{20, 35, false}, {21, 35, true},  {39, 35, true},
               {40, 35, false}, {30, 30, false}, {30, 31, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    Click(c.x, c.y);
    const std::vector<Event> events = TakeEvents();
    EXPECT_EQ(!events.empty(), c.hit);
  }
}

TEST_F(HitTest, WithSevenEventsWaitingAPressChangesNothing) {
  for (int i = 0; i < kYrdaPressRoom; ++i) YRDApostOpened(left, 0, 0);
  Mouse(PANEL_MSG_LBUTTON_DOWN, 30, 35);
  Frame();
  EXPECT_EQ(YRDAeventCount(), kYrdaPressRoom);
  EXPECT_TRUE(ActionCalls().empty());
  EXPECT_EQ(cdu->hotspots[IndexOf("LSK01L")].actionIndex, 0);
  // Nor does its release post a release without a press.
  Mouse(PANEL_MSG_LBUTTON_UP, 30, 35);
  Frame();
  EXPECT_EQ(YRDAeventCount(), kYrdaPressRoom);
}

TEST_F(HitTest, AtMostFiftyEventsWaitAndTheyComeOutInOrder) {
  for (int i = 0; i < 60; ++i) YRDApostOpened(cdu, i, 0);
  EXPECT_EQ(YRDAeventCount(), 50);
  const std::vector<Event> events = TakeEvents();
  ASSERT_EQ(events.size(), 50u);
  // Those posted while 50 waited are lost.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(events[i].x, i);
  EXPECT_EQ(YRDAnextEvent(), nullptr);
}

TEST_F(HitTest, AHeldAutoRepeatKeyRepeatsAfterItsDelay) {
  Mouse(PANEL_MSG_LBUTTON_DOWN, 70, 110);
  Frame();
  EXPECT_EQ(TakeEvents().size(), 1u);
  int frames = 0;
  while (YRDAeventCount() == 0 && frames < 50) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 6);            // 1.0 down to 0.5 in steps of 0.1, then the first repeat
  EXPECT_EQ(YRDAeventCount(), 2);  // its repeat value
  Mouse(PANEL_MSG_LBUTTON_UP, 70, 110);
  Frame();
  TakeEvents();
  Frame();
  EXPECT_EQ(YRDAeventCount(), 0);
}

// The wheel over a hotspot: a turned event with the notches, nothing drawn;
// notches that come while their entry waits add to it.
TEST_F(HitTest, TheWheelOverAHotspotPostsATurnWithItsNotches) {
  auto wheel = [this](intptr_t notches, int32_t x, int32_t y) {
    return YRDAwindowProc(cdu->window, PANEL_MSG_MOUSE_WHEEL, static_cast<uintptr_t>(notches),
                          PlatformPanelPoint(x, y));
  };
  EXPECT_EQ(wheel(2, 110, 110), 1);
  EXPECT_EQ(wheel(1, 110, 110), 1);
  EXPECT_EQ(wheel(-300, 70, 110), 1);
  ASSERT_EQ(YRDAmouseCount(), 2);
  Frame();
  Frame();
  const std::vector<Event> events = TakeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, kYrdaEventTurned);
  EXPECT_EQ(events[0].hotspot, IndexOf("POWER"));
  EXPECT_EQ(events[0].x, 3);
  EXPECT_EQ(events[1].hotspot, IndexOf("SLEW"));
  EXPECT_EQ(events[1].x, -127);  // an entry holds at most 127 notches either way
  EXPECT_TRUE(ActionCalls().empty()) << "a turn changes no look";

  // Nothing under the point, or a disabled hotspot: no event.
  cdu->hotspots[IndexOf("POWER")].disabled = 1;
  wheel(1, 110, 110);
  wheel(1, 5, 5);
  Frame();
  Frame();
  EXPECT_EQ(YRDAeventCount(), 0);
  // Over a view of a larger picture the wheel is the zoom's: not taken.
  cdu->isVirtual = 1;
  EXPECT_EQ(wheel(1, 70, 110), 0);
  EXPECT_EQ(YRDAmouseCount(), 0);
}

TEST_F(HitTest, AModalPanelKeepsOtherPanelsFromTheMouseAndKeys) {
  YRDAstartup();
  ASSERT_EQ(YRDAsetModal("LEFT", 1), 1);
  Click(30, 35);
  EXPECT_EQ(YRDAeventCount(), 0);
  YRDAwindowProc(cdu->window, PANEL_MSG_KEY_DOWN, 'A', 0);
  EXPECT_EQ(YRDAeventCount(), 0);
}

TEST_F(HitTest, ABoundKeyPostsPressAndReleaseFromAnyWindow) {
  // The main window forwards its keys too.
  YRDAwindowProc(top->window, PANEL_MSG_KEY_DOWN, 'A', 0);
  YRDAwindowProc(cdu->window, PANEL_MSG_KEY_UP, 'A', 0);
  const std::vector<Event> events = TakeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, kYrdaEventPressed);
  EXPECT_EQ(events[1].kind, kYrdaEventReleased);
  EXPECT_EQ(events[0].hotspot, IndexOf("LSK02L"));
  // The extended form of a key is another key; a floating panel's own keys are not used.
  YRDAwindowProc(cdu->window, PANEL_MSG_KEY_DOWN, 'A', kPanelKeyExtended);
  cdu->floating = 1;
  YRDAwindowProc(cdu->window, PANEL_MSG_KEY_DOWN, 'A', 0);
  EXPECT_EQ(YRDAeventCount(), 0);
}

TEST_F(HitTest, ARightPressOnAChildClosesItThroughItsCloseBox) {
  YRDAstate().closeBoxesOff = 0;
  Mouse(PANEL_MSG_RBUTTON_DOWN, 30, 35);
  Frame();
  EXPECT_FALSE(cdu->shown);
  const std::vector<Event> events = TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, kYrdaEventClosed);
}

}  // namespace
