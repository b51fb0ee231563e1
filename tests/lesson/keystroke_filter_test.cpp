// The keystroke input filter over a stand-in panel library: what an
// interactive sequence expects next, at branches and their ends, the misses
// and the hint, and where a sequence is complete.
#include "lesson/keystroke_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/cxeq.h"
#include "fake_panel_services.h"
#include "lesson/clpn.h"
#include "lesson/keystroke_fields.h"
#include "lesson/keystroke_recorder.h"
#include "lesson/keystroke_window_mouse.h"
#include "lesson/lesson_test_files.h"

namespace {

// Puts four hotspots in a row on the panel CDU and makes seq the engine's sequence. A test builds
// keystrokes into seq, calls Begin to have the expected list built, then sends presses and
// releases through the filter and reads the result from QLPE_Keyseq. TearDown frees the keystrokes
// still linked to seq, so a test that holds its own must unlink them first.
class KeystrokeFilter : public LessonTest {
 protected:
  void SetUp() override {
    panels.Install();
    for (const char* h : {"A", "B", "C", "D"}) {
      // The letter gives the column: B has i = 1 and spans 150 to 190 across and 100 to 130 down,
      // which leaves 10 pixels between neighbours.
      const int32_t i = h[0] - 'A';
      panels.hotspots[std::string("CDU/") + h] = {100 + 50 * i, 100, 140 + 50 * i, 130};
    }
    panels.panels["CDU"] = {0, 0, 400, 300};
    QLPE_Keyseq.sequence = &seq;
  }
  void TearDown() override {
    QLPE_KeySequenceFree(&seq);
    panels.Uninstall();
  }
  // Starts the interactive wait as the playback does and builds the list.
  uint8_t Begin() {
    // listPending makes the filter call below build the list anew, so the old entries are dropped
    // first; they may point at keystrokes of an earlier sequence.
    QLPE_Keyseq.interactiveWait = QLPE_Keyseq.listPending = true;
    QLPE_Keyseq.expected.clear();
    return QLPE_FilterPanelInput(kFilterReleaseDone, 0, 0);
  }
  std::vector<std::string> Expected() const {
    std::vector<std::string> names;
    // The names keep the order of the list, which some tests check.
    for (const LessonKeyseqEntry& e : QLPE_Keyseq.expected) names.push_back(e.keystroke->hotspotName);
    return names;
  }
  uint8_t Press(const char* hotspot) {
    // The press goes to the middle of the hotspot, 120,115 for A. The map's operator[] adds an
    // entry for a name it does not know, so a misspelt hotspot does not fail here.
    const LessonRect r = panels.hotspots[std::string("CDU/") + hotspot];
    return QLPE_FilterPanelInput(1, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // The point 0,0 lies on no hotspot: a release is accepted without regard to where it happens.
  uint8_t Release() { return QLPE_FilterPanelInput(2, 0, 0); }
  // A branch point with one arm per chain of hotspots, followed by after.
  QLPE_Keystroke* Branch(const std::vector<std::vector<const char*>>& arms) {
    QLPE_Keystroke* b = QLPE_KeystrokeAlloc(kKeystrokeBranch);
    QLPE_Keystroke* lastArm = nullptr;
    for (const auto& chain : arms) {
      QLPE_Keystroke* arm = QLPE_KeystrokeAlloc(kKeystrokeArm);
      // The kinds of the two nodes decide what a link means. An arm linked to an arm becomes its
      // sibling, while a key linked to an arm begins that arm's chain, so lastArm and at are
      // followed separately.
      QLPE_KeystrokeLink(lastArm ? lastArm : b, arm);
      lastArm = arm;
      QLPE_Keystroke* at = arm;
      for (const char* h : chain) {
        QLPE_Keystroke* k = PanelKey("CDU", h);
        QLPE_KeystrokeLink(at, k);
        at = k;
      }
    }
    return b;
  }

  FakePanels panels;
  QLPE_KeySequence seq{};
};

TEST_F(KeystrokeFilter, ABranchExpectsEveryArmAndThenWhatFollowsIt) {
  QLPE_Keystroke* b = Branch({{"A"}, {"B", "D"}});
  seq.first = LessonRef(b);
  // Linked to the branch point itself and not to an arm, C is what follows whichever arm was
  // taken.
  QLPE_KeystrokeLink(b, PanelKey("CDU", "C"));
  // Five attempts keep the one miss below from bringing up the hint.
  seq.attempts = 5;

  EXPECT_EQ(Begin(), 2);
  EXPECT_EQ(Expected(), (std::vector<std::string>{"A", "B"}));
  // Another key is refused and counts as a miss.
  EXPECT_EQ(Press("C"), 0);
  EXPECT_EQ(QLPE_Keyseq.misses, 1);
  EXPECT_EQ(QLPE_Keyseq.pointerLook, kPointerRefused);
  // The first arm's last key: the node after the branch point comes next.
  EXPECT_EQ(Press("A"), 1);
  // An accepted press sets the count of misses back to zero.
  EXPECT_EQ(QLPE_Keyseq.misses, 0);
  EXPECT_EQ(Expected(), std::vector<std::string>{"C"});
  EXPECT_EQ(Release(), 1);
  EXPECT_EQ(Press("C"), 1);
  EXPECT_TRUE(QLPE_Keyseq.expected.empty());
  EXPECT_TRUE(QLPE_Keyseq.interactiveWait) << "a selected hotspot ends at its release";
  EXPECT_EQ(Release(), 2);
  EXPECT_FALSE(QLPE_Keyseq.interactiveWait);
}

// Both arms begin with A, so the press cannot tell which one is meant: each matching entry is
// replaced by its successor, and either arm can still be finished. C belongs to the second arm, so
// the later of the two matching entries counts as the pressed one.
TEST_F(KeystrokeFilter, ArmsThatBeginWithTheSameKeyAdvanceTogether) {
  seq.first = LessonRef(Branch({{"A", "B"}, {"A", "C"}}));
  Begin();
  EXPECT_EQ(Expected(), (std::vector<std::string>{"A", "A"}));
  EXPECT_EQ(Press("A"), 1);
  EXPECT_EQ(Expected(), (std::vector<std::string>{"C", "B"})) << "the pressed entry's successors first";
  EXPECT_EQ(Press("C"), 1);
  EXPECT_TRUE(QLPE_Keyseq.expected.empty());
}

// The hit test leaves out all four edges. A spans 100 to 140 and 100 to 130, so 100,105 and
// 140,105 and 105,100 and 105,130 miss, while 101,101 hits. Nine attempts keep the four misses
// short of the hint, and the repeat of 2 keeps A expected after its first press.
TEST_F(KeystrokeFilter, APressOnTheBorderIsAMissAndRepeatsCountDown) {
  QLPE_Keystroke* a = PanelKey("CDU", "A", 4, 2);
  seq.first = LessonRef(a);
  QLPE_KeystrokeLink(a, PanelKey("CDU", "B"));
  seq.attempts = 9;
  Begin();
  const LessonRect r = panels.hotspots["CDU/A"];
  for (auto [x, y] :
       {std::pair{r.left, r.top + 5}, {r.right, r.top + 5}, {r.left + 5, r.top}, {r.left + 5, r.bottom}})
    EXPECT_EQ(QLPE_FilterPanelInput(1, x, y), 0) << x << "," << y;
  EXPECT_EQ(QLPE_Keyseq.misses, 4);
  EXPECT_EQ(QLPE_FilterPanelInput(1, r.left + 1, r.top + 1), 1);
  EXPECT_EQ(Expected(), std::vector<std::string>{"A"}) << "twice pressed, once so far";
  EXPECT_EQ(Press("A"), 1);
  EXPECT_EQ(Expected(), std::vector<std::string>{"B"});
}

TEST_F(KeystrokeFilter, TheHintComesAfterTheAttemptsOrAtOnceWithNone) {
  struct Case {
    int32_t attempts;
    int highlightsAfterBegin, highlightsAfterMisses;
  };
  // With no attempts allowed the hint is drawn while the list is built; with two it is there once
  // both misses are in, and it is drawn once, not again at each miss.
  for (const Case& c : {Case{0, 1, 1}, Case{2, 0, 1}}) {
    SCOPED_TRACE(c.attempts);
    panels.highlights = 0;
    // The first round's keystroke is freed here, before seq.first is overwritten and the last
    // reference to it is lost.
    QLPE_KeySequenceFree(&seq);
    seq.first = LessonRef(PanelKey("CDU", "A"));
    seq.attempts = c.attempts;
    Begin();
    EXPECT_EQ(panels.highlights, c.highlightsAfterBegin);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(Press("B"), 0);
      EXPECT_EQ(QLPE_FilterPanelInput(kFilterReleaseDone, 0, 0), 1);
    }
    EXPECT_EQ(panels.highlights, c.highlightsAfterMisses);
    EXPECT_TRUE(QLPE_Keyseq.highlightShown);
    // Only the difference counts, since the total also holds the erasures of earlier steps and of
    // the first round.
    const int erased = panels.erases;
    EXPECT_EQ(Press("A"), 1);
    EXPECT_EQ(panels.erases, erased + 1) << "an accepted press takes the hint away";
    EXPECT_FALSE(QLPE_Keyseq.highlightShown);
  }
}

TEST_F(KeystrokeFilter, APanelClosingOrAWindowClickEndsTheSequenceAtThePress) {
  QLPE_Keystroke* closing = PanelKey("CDU", "", kPanelActionClosed);
  QLPE_Keystroke* click = QLPE_KeystrokeAlloc(0);
  click->source = kKeystrokeMouse;
  SetKeystrokeField(*click, kMouseMessage, kMsgLeftDown);
  SetKeystrokeField(*click, kMouseRect, LessonRect{500, 500, 510, 510});
  // The type is named because a plain 1 would be taken as an int, while this field is read as 16
  // bits.
  SetKeystrokeField<int16_t>(*click, kMouseFramesHeld, 1);
  struct Case {
    QLPE_Keystroke* k;
    int32_t code, x, y;
  };
  // The closing box is the 30-pixel square in the panel's top-right corner.
  for (const Case& c : {Case{closing, 1, 385, 15}, Case{click, kMsgLeftDown, 505, 505}}) {
    seq.first = LessonRef(c.k);
    Begin();
    ASSERT_EQ(QLPE_Keyseq.expected.size(), 1u);
    EXPECT_EQ(QLPE_FilterPanelInput(c.code, c.x, c.y), 2);
    EXPECT_FALSE(QLPE_Keyseq.interactiveWait);
  }
  // The loop only lent the keystrokes to seq. It is emptied before they are released, or TearDown
  // would free the last one a second time.
  seq.first = {};
  QLPE_Release(closing);
  QLPE_Release(click);
}

// A click on an ordinary window while a sequence waits: a refused press is
// swallowed with every release until a press is accepted; the accepted
// click ends a sequence that expects nothing more, and a double click is
// swallowed while the sequence waits.
TEST_F(KeystrokeFilter, AWindowClickIsFilteredAndARefusedOneIsSwallowedWithItsRelease) {
  QLPE_Keystroke* click = QLPE_KeystrokeAlloc(0);
  click->source = kKeystrokeMouse;
  SetKeystrokeField(*click, kMouseMessage, kMsgLeftDown);
  SetKeystrokeField(*click, kMouseRect, LessonRect{500, 500, 510, 510});
  SetKeystrokeField<int16_t>(*click, kMouseFramesHeld, 1);
  seq.first = LessonRef(click);
  seq.attempts = 5;
  // The window filter remembers between calls that it is swallowing releases, so state left by an
  // earlier test is cleared.
  QLPE_WindowMouseReset();
  Begin();
  auto mouse = [](int32_t message, int32_t x, int32_t y) {
    LessonWindowMouse m;
    m.message = message, m.x = x, m.y = y;
    return QLPE_WindowMouse(m, false);
  };
  struct Step {
    int32_t message, x, y;
    bool swallowed, waiting;
    int32_t misses;
  };
  // The first release lies inside the expected rectangle and is still swallowed, because the press
  // before it was refused. Neither a release nor a double click adds a miss, so the count stays at
  // 1. The accepted press sets it to 0 and ends the wait at once, as nothing follows, and from
  // then on the release and the double click pass through.
  const Step steps[] = {
      {kMsgLeftDown, 20, 20, true, true, 1},        {kMsgLeftUp, 505, 505, true, true, 1},
      {kMsgLeftDoubleClick, 20, 20, true, true, 1}, {kMsgLeftDown, 505, 505, false, false, 0},
      {kMsgLeftUp, 505, 505, false, false, 0},      {kMsgLeftDoubleClick, 20, 20, false, false, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.message);
    EXPECT_EQ(mouse(s.message, s.x, s.y), s.swallowed);
    EXPECT_EQ(QLPE_Keyseq.interactiveWait, s.waiting);
    EXPECT_EQ(QLPE_Keyseq.misses, s.misses);
  }
  LessonWindowMouse onPanel;
  onPanel.message = kMsgLeftDown, onPanel.onPanel = true;
  // The accepted click ended the wait, so it is started again. The press on a panel would be a
  // miss if it were filtered here; a count of 0 shows that it was left alone.
  Begin();
  EXPECT_FALSE(QLPE_WindowMouse(onPanel, false)) << "panel presses go through the panel host";
  EXPECT_EQ(QLPE_Keyseq.misses, 0);
  EXPECT_TRUE(QLPE_Keyseq.interactiveWait);
}

TEST_F(KeystrokeFilter, StepsTowardATargetStopAtIt) {
  struct Case {
    LessonPoint start, target;
    double distance;
    LessonPoint expected;
  };
  // The way from 0,0 to 30,40 is 50 long, so a step of 25 covers half of it and gives 15,20, and a
  // step of 80 is cut off at the target. In the third case start and target coincide, where a
  // division by the distance would be one by zero.
  for (const Case& c : {Case{{0, 0}, {30, 40}, 25, {15, 20}}, Case{{0, 0}, {30, 40}, 80, {30, 40}},
                        Case{{5, 5}, {5, 5}, 10, {5, 5}}, Case{{10, 0}, {0, 0}, 3, {7, 0}}}) {
    const LessonPoint p = QLPE_KeyseqEvStepToward(c.start, c.target, c.distance);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
  }
}

TEST_F(KeystrokeFilter, AViewRecordedAtOtherScaleIsReachedInStepsAndAScaleOfZeroIsNoView) {
  panels.views["MAP"] = {0, 0, 1.0f, 1.0f};
  int32_t step[4] = {};
  // Recorded at 0.5: twice the origin at 1.0, at most 30 pixels a frame.
  EXPECT_EQ(QLPE_KeyseqEvScrollToView("MAP", 20, 0, 0.5f, 0.5f, 30, step), 1);
  EXPECT_EQ(step[0], 30);
  panels.views["MAP"].x = 30;
  EXPECT_EQ(QLPE_KeyseqEvScrollToView("MAP", 20, 0, 0.5f, 0.5f, 30, step), 1);
  EXPECT_EQ(step[0], 10);
  panels.views["MAP"].x = 40;
  EXPECT_EQ(QLPE_KeyseqEvScrollToView("MAP", 20, 0, 0.5f, 0.5f, 30, step), 0);
  // A recorded scale of zero cannot be divided by. Zero in one direction is enough to make it no
  // view, even if the other is valid, and no step is left behind.
  EXPECT_EQ(QLPE_KeyseqEvScrollToView("MAP", 0, 0, 0, 0, 30, step), 0);
  EXPECT_EQ(QLPE_KeyseqEvScrollToView("MAP", 20, 10, 0, 1.0f, 30, step), 0);
  EXPECT_EQ(step[0], 0);
}

TEST_F(KeystrokeFilter, AHintWaitsForItsPanelToScrollButNotForever) {
  QLPE_Keystroke* a = PanelKey("CDU", "A");
  // The scales must be set, because a scale of zero would count as no recorded view and there
  // would be nothing to scroll to.
  a->viewX = 100, a->scaleX = a->scaleY = 1.0f;
  seq.first = LessonRef(a);
  seq.flag6 = 1;  // autoscroll
  panels.views["CDU"] = {0, 0, 1.0f, 1.0f};
  Begin();
  // No attempts: the hint is pending until the panel is in place.
  EXPECT_TRUE(QLPE_Keyseq.highlightPending);
  EXPECT_EQ(QLPE_Keyseq.scrollTarget, FakePanels::Window());
  // The recorded view is 100 pixels away, but one frame moves at most 30.
  EXPECT_EQ(QLPE_Keyseq.scrollStep[0], 30);
  // The host never scrolls the panel: the wait ends with a message.
  for (int i = 0; i < kKeyseqScrollWaitFrames + 1 && QLPE_Keyseq.highlightPending; ++i)
    QLPE_FilterPanelInput(kFilterFrame, 0, 0);
  EXPECT_FALSE(QLPE_Keyseq.highlightPending);
  EXPECT_EQ(panels.messages, std::vector<std::string>{"The panel CDU does not reach its recorded view"});
  EXPECT_EQ(QLPE_Keyseq.scrollTarget, nullptr);
}

// While a demonstration plays, presses on the two named panels go to the
// library's press queue; nothing else does.
struct QueuedPress {
  void* window;
  uint8_t action;
  int16_t x, y;
};
// These are globals because the service lambdas capture nothing.
std::vector<QueuedPress> g_queued;
// How many more presses the queue takes; at 0 it refuses, as a full queue does.
int g_queueRoom = 0;
// Only the addresses of these are used, as three distinct panel windows.
int g_bar = 0, g_quick = 0, g_cdu = 0;

TEST(DemonstrationPressQueue, OnlyTheNamedPanelsPressesReachTheQueueWhileADemonstrationPlays) {
  // No fixture restores the engine here, so the services are saved and put back at the end.
  const LessonPanelServices saved = QLPE_Keyseq.services;
  QLPE_Keyseq.services.shownPanelWindow = [](const char* panel) -> void* {
    const std::string name = panel;
    return name == "BAR" ? &g_bar : name == "QUICK" ? &g_quick : name == "CDU" ? &g_cdu : nullptr;
  };
  QLPE_Keyseq.services.queuePress = [](void* window, uint8_t action, int16_t x, int16_t y) {
    if (g_queueRoom <= 0) return false;
    --g_queueRoom;
    g_queued.push_back({window, action, x, y});
    return true;
  };
  QLPE_SetQueuedPanels("BAR", "QUICK");
  struct Case {
    const char* what;
    void* window;
    int32_t message;
    bool playing, interactive, recording, frozen;
    int room;
    int queued;  // 0 none, else the action queued
  };
  // The first row is the one in which a press is queued. From the third row on, each changes a
  // single condition of it, so a failing row names the condition that was not observed.
  const Case cases[] = {
      {"a press on the toolbar", &g_bar, kMsgLeftDown, true, false, false, false, 6, 1},
      {"a release on the quick panel", &g_quick, kMsgLeftUp, true, false, false, false, 6, 2},
      {"another panel", &g_cdu, kMsgLeftDown, true, false, false, false, 6, 0},
      {"no window", nullptr, kMsgLeftDown, true, false, false, false, 6, 0},
      {"no demonstration", &g_bar, kMsgLeftDown, false, false, false, false, 6, 0},
      {"the trainee's turn: the panel queues it", &g_bar, kMsgLeftDown, true, true, false, false, 6, 0},
      {"the author records", &g_bar, kMsgLeftDown, true, false, true, false, 6, 0},
      {"the lesson frozen", &g_bar, kMsgLeftDown, true, false, false, true, 6, 0},
      {"a double click", &g_bar, kMsgLeftDoubleClick, true, false, false, false, 6, 0},
      {"the queue full", &g_bar, kMsgLeftDown, true, false, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_queued.clear();
    g_queueRoom = c.room;
    QLPE_Keyseq.playing = c.playing;
    QLPE_Keyseq.interactiveWait = c.interactive;
    QLPE_KeyseqRec.recording = c.recording;
    LessonWindowMouse m;
    m.message = c.message, m.window = c.window, m.onPanel = c.window != nullptr;
    // The screen point lies 500 and 400 pixels from the client point, so queueing the wrong pair
    // would show.
    m.clientX = 31, m.clientY = 17, m.x = 531, m.y = 417;
    EXPECT_FALSE(QLPE_WindowMouse(m, c.frozen)) << "the message goes on";
    if (c.queued == 0) {
      EXPECT_TRUE(g_queued.empty());
      continue;
    }
    ASSERT_EQ(g_queued.size(), 1u);
    EXPECT_EQ(g_queued[0].window, c.window);
    EXPECT_EQ(g_queued[0].action, c.queued);
    EXPECT_EQ(g_queued[0].x, 31);
    EXPECT_EQ(g_queued[0].y, 17) << "client pixels of the panel window";
  }
  // These flags are shared by the whole program, and the last row leaves playing set.
  QLPE_Keyseq.playing = QLPE_Keyseq.interactiveWait = QLPE_KeyseqRec.recording = false;
  QLPE_SetQueuedPanels(nullptr, nullptr);
  QLPE_Keyseq.services = saved;
  QLPE_WindowMouseReset();
}

}  // namespace

// A left press on a trainer window reaches the player's input for the one
// frame that follows it, as the press a lesson hotspot answers; a release
// alone and a frozen lesson give none.
TEST(LessonFramePress, APressReachesThePlayersInputForOneFrame) {
  CXEQ registry;
  CLPN clpn(kClpnName, nullptr, 0, 0);
  struct Case {
    const char* what;
    std::vector<int32_t> messages;
    bool frozen;
    uint8_t pressed;
  };
  const Case cases[] = {
      {"a press", {kMsgLeftDown}, false, 1},
      {"a press and its release in one frame", {kMsgLeftDown, kMsgLeftUp}, false, 1},
      {"a release alone", {kMsgLeftUp}, false, 0},
      {"a double click", {kMsgLeftDoubleClick}, false, 0},
      {"a press while the lesson is frozen", {kMsgLeftDown}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes and drops a press that an earlier row or test may have left for the next frame.
    QLPE_TakeFramePress();
    QLPE_WindowMouseReset();
    // The messages of a row all arrive before the first read, so they fall into one frame.
    for (int32_t message : c.messages) {
      LessonWindowMouse m;
      m.message = message;
      QLPE_WindowMouse(m, c.frozen);
    }
    CLPNreadInputs();
    EXPECT_EQ(clpn.player.inputs.buttonDown, c.pressed);
    // The second read stands for the next frame, with no message in between.
    CLPNreadInputs();
    EXPECT_EQ(clpn.player.inputs.buttonDown, 0) << "the press is the one frame's";
  }
}
