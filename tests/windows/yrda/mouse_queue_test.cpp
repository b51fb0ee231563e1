#include "windows/yrda/window/mouse_queue.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_panel_windows.h"
#include "panel_screen_fixture.h"
#include "windows/yrda/layout/panel_open.h"
#include "windows/yrda/window/panel_window.h"

namespace {

// Queue contents as letters: m move, p press, r release (R, P for right).
class MouseQueue : public PanelScreenTest {
 protected:
  void* MainWindow() override {
    windows.deleteImages = true;
    windows.Place(FakeWindow(1), {0, 0, 1280, 1024});
    return FakeWindow(1);
  }
  void SetUp() override {
    PanelScreenTest::SetUp();
    ASSERT_EQ(YRDAnew(cdu, 0, 0, 0, 0), 1);
    window = cdu->window;
  }
  intptr_t Send(uint32_t message, int32_t x = 5, int32_t y = 6) {
    return YRDAwindowProc(window, message, 0, PlatformPanelPoint(x, y));
  }
  // Sends a script: m move, p/r left press/release, P/R right, d/D double-clicks.
  void Script(const std::string& s) {
    for (char c : s) {
      switch (c) {
        case 'm':
          Send(PANEL_MSG_MOUSE_MOVE);
          break;
        case 'p':
          Send(PANEL_MSG_LBUTTON_DOWN);
          break;
        case 'r':
          Send(PANEL_MSG_LBUTTON_UP);
          break;
        case 'P':
          Send(PANEL_MSG_RBUTTON_DOWN);
          break;
        case 'R':
          Send(PANEL_MSG_RBUTTON_UP);
          break;
        case 'd':
          Send(PANEL_MSG_LBUTTON_DBLCLK);
          break;
        case 'D':
          Send(PANEL_MSG_RBUTTON_DBLCLK);
          break;
        default:
          break;
      }
    }
  }
  static std::string Queue() {
    std::string out;
    const YRDA_WINDOWSTATE& s = YRDAwindowState();
    for (int32_t i = 0; i < s.mouseCount; ++i) {
      const YRDA_MOUSEEVENT& e = s.mouse[i];
      const char* letters = e.button == 1 && e.action != 0 ? "mPR" : "mpr";
      out += letters[e.action];
    }
    return out;
  }
  FakePanelWindows windows;
  void* window = nullptr;
};

TEST_F(MouseQueue, PressesReleasesAndMovesQueueAsTheyMay) {
  struct Case {
    const char* script;
    const char* queue;
  } cases[] = {
      {"ppppppp", "pppppp"},  // the seventh press is swallowed
      {"mprprpr", "mprpr"},   // full: the release drops the last press and is not queued
      {"prprprr", "prprpr"},  // full, ending in a release: nothing changes
      {"mmm", "m"},           // moves coalesce into one
      {"pm", "p"},            // no move while a press waits
      {"rmpm", "rmp"},        // a move waits; none is queued after a press
      {"prprpd", "prprp"},    // with five waiting a double-click is swallowed
      {"prprD", "prpr"},      // with four waiting a right double-click is swallowed
      {"prpd", "prpp"},       // otherwise a double-click queues a press
      {"PR", "PR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    YRDAresetWindowState();
    Script(c.script);
    EXPECT_EQ(Queue(), c.queue);
  }
}

TEST_F(MouseQueue, MovesAfterTheTakenPressQueueAgain) {
  Script("pm");
  ASSERT_TRUE(YRDAmouseTake(nullptr, nullptr));
  Send(PANEL_MSG_MOUSE_MOVE, 10, 11);
  Send(PANEL_MSG_MOUSE_MOVE, 12, 13);
  ASSERT_EQ(Queue(), "m");
  EXPECT_EQ(int{YRDAwindowState().mouse[0].x}, 12);
  EXPECT_EQ(int{YRDAwindowState().mouse[0].y}, 13);
}

TEST_F(MouseQueue, TheLessonLockHoldsPressesReleasesDoubleClicksAndTheWaitingMove) {
  uint8_t running = 1, traineeTurn = 0;
  YRDAstate().seqRunning = &running;
  YRDAstate().seqTraineeTurn = &traineeTurn;
  Send(PANEL_MSG_MOUSE_MOVE, 1, 1);
  EXPECT_EQ(Queue(), "");
  running = 0;
  Send(PANEL_MSG_MOUSE_MOVE, 1, 1);
  running = 1;
  EXPECT_EQ(Send(PANEL_MSG_MOUSE_MOVE, 9, 9), 0);
  EXPECT_EQ(int{YRDAwindowState().mouse[0].x}, 1);  // not updated
  Script("prdD");
  EXPECT_EQ(Queue(), "m");
  traineeTurn = 1;  // the trainee's turn: the lock is off
  Script("pr");
  EXPECT_EQ(Queue(), "mpr");
}

TEST_F(MouseQueue, ARightClickClosesAFloatingPanelOutsideEditMode) {
  cdu->floating = 1;
  EXPECT_EQ(Send(PANEL_MSG_RBUTTON_UP), 1);
  EXPECT_EQ(Queue(), "");
  EXPECT_FALSE(cdu->shown);
  EXPECT_FALSE(cdu->windowOpen);
  EXPECT_EQ(cdu->windowType, kYrdaWindowPlain);
  EXPECT_EQ(cdu->window, nullptr);
  EXPECT_EQ(windows.destroyed, std::vector<void*>{window});
}

TEST_F(MouseQueue, ARightClickOnAVirtualPanelZoomsWithoutAWheelMouse) {
  cdu->isVirtual = 1;
  windows.wheelMouse = false;
  Send(PANEL_MSG_RBUTTON_DOWN);
  Send(PANEL_MSG_RBUTTON_UP, 40, 50);
  EXPECT_EQ(Queue(), "");
  EXPECT_EQ(cdu->halfSize, 1);
  EXPECT_EQ(cdu->zoomHalfRequest, 1);
  EXPECT_EQ(cdu->zoomCentre.x, 40);
  EXPECT_EQ(cdu->zoomCentre.y, 50);
  // A pending request takes no other.
  Send(PANEL_MSG_RBUTTON_UP, 1, 1);
  EXPECT_EQ(cdu->halfSize, 1);
}

TEST_F(MouseQueue, TheWheelHalvesAndRestoresAVirtualPanel) {
  cdu->isVirtual = 1;
  windows.underCursor = window;
  windows.cursor = {30, 20, 0, 0};
  YRDAwheelZoom(1);  // backward at full size: nothing
  EXPECT_EQ(cdu->zoomFullRequest + cdu->zoomHalfRequest, 0);
  YRDAwheelZoom(0);
  EXPECT_EQ(cdu->zoomHalfRequest, 1);
  EXPECT_EQ(cdu->zoomCentre.x, 30);
  cdu->zoomHalfRequest = 0;
  YRDAwheelZoom(0);  // forward at half size: nothing
  EXPECT_EQ(cdu->zoomHalfRequest, 0);
  YRDAwheelZoom(1);
  EXPECT_EQ(cdu->zoomFullRequest, 1);
  EXPECT_EQ(cdu->halfSize, 0);
}

TEST_F(MouseQueue, DisabledInputSwallowsEverything) {
  YRDAstate().inputDisabled = 1;
  EXPECT_EQ(Send(PANEL_MSG_LBUTTON_DOWN), 1);
  EXPECT_EQ(Queue(), "");
  YRDAstate().inputDisabled = 0;
}

}  // namespace
