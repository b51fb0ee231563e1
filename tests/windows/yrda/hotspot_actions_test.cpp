// Hotspot actions and element states, and the operations by name: press,
// enable and disable, hide and show, the hotspot command, element state and
// the dim level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_panel_windows.h"
#include "windows/yrda/core/record_arrays.h"
#include "windows/yrda/hotspots/hotspot_actions.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"
#include "windows/yrda/window/event_queue.h"
#include "yrda_fixture.h"

namespace {

// Holds the rectangles reported to the draw notifier, in the order they were drawn, so a test can
// count draws and tell which came first. The notifier is a plain function without access to the
// fixture, so the list is a static that outlives each test; SetUp empties it, and a test clears it
// again before the step it wants to measure.
std::vector<YRDA_LTRB>& Drawn() {
  static std::vector<YRDA_LTRB> drawn;
  return drawn;
}

// Records a draw at phase 0 only, so that calls with other phases add nothing to the counts. It
// returns 1 whatever the phase.
uint8_t Notify(uint8_t phase, void*, int32_t l, int32_t t, int32_t r, int32_t b) {
  if (phase == 0) Drawn().push_back({l, t, r, b});
  return 1;
}

// Builds a shown panel "MCP" with a fake window, three rectangle objects and four hotspots, and
// routes every draw report into Drawn(). The tests then check three things side by side: the
// hotspot's fields, the recorded draws and the event queue.
class HotspotActionsTest : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    // The event queue is not part of the fixture, so entries left waiting would be counted by the
    // next test; TearDown empties it for the same reason.
    YRDAclearEvents();
    Drawn().clear();
    YRDAstate().drawNotifier = &Notify;
    top = NewTop();
    AddChildren(top, {"MCP", "RADIO"});
    panel = Child(top, "MCP");
    panel->shown = 1;
    panel->window = FakeWindow(1);
    windows.Create(panel->window, {0, 0, 400, 300}, panel);
    panel->rects = YRDArectArrayAlloc(3);
    panel->rectCount = 3;
    // The left edges are 0, 10 and 20, so the left edge of a recorded draw tells which object was
    // drawn.
    for (int i = 0; i < 3; ++i) panel->rects[i].current = {10 * i, 0, 10 * i + 5, 5};
    panel->hotspots = YRDAhotspotArrayAlloc(4);
    panel->hotspotCount = 4;
    // Plain, toggle, stays-pressed, and a second member of radio group 3.
    const char* names[] = {"AP", "FD", "HDG", "LNAV"};
    const char kinds[] = {0, 'T', 'S', 'S'};
    for (int i = 0; i < 4; ++i) {
      YRDA_HOTSPOT& h = panel->hotspots[i];
      TextCopy(h.name, names[i]);
      h.kind = kinds[i];
      // The hotspots stand in a row with gaps of 10: 0..40, 50..90, 100..140 and 150..190, all
      // from 50 to 80 in height.
      h.rectCurrent = {50 * i, 50, 50 * i + 40, 80};
      SetActions(h, "RRR");
    }
    panel->hotspots[2].group = panel->hotspots[3].group = 3;
  }
  void TearDown() override {
    YRDAclearEvents();
    // The state would otherwise keep pointing at this file's function after the test.
    YRDAstate().drawNotifier = nullptr;
    YrdaTest::TearDown();
  }
  // Codes with rectangle objects 0, 1, 2 for the 'R's.
  void SetActions(YRDA_HOTSPOT& h, const char* codes) {
    // Every slot is cleared first, so a shorter code string leaves nothing behind from an earlier,
    // longer one. The string must not be longer than kYrdaHotspotActions.
    for (int i = 0; i < kYrdaHotspotActions; ++i) {
      h.actions[i] = 0;
      h.actionObjects[i] = nullptr;
    }
    for (int i = 0; codes[i]; ++i) {
      h.actions[i] = codes[i];
      // The three rectangles are used in turn: in "RRRHNR" the last 'R' has index 5 and gets
      // rectangle 2. Other codes get no object. The rectangles must already be allocated when this
      // runs.
      h.actionObjects[i] = codes[i] == 'R' ? &panel->rects[i % 3] : nullptr;
    }
  }
  YRDA_HOTSPOT& H(int i) { return panel->hotspots[i]; }

  FakePanelWindows windows;
  YRDA_PANEL* top = nullptr;
  YRDA_PANEL* panel = nullptr;
};

TEST_F(HotspotActionsTest, APressEndsAtTheActionOfItsKind) {
  struct Case {
    const char* name;
    std::vector<int> afterPresses;  // current action index after each press
  };
  // The plain AP is back at action 0 after each press, the toggle FD goes 1, 0, 1, and HDG goes to
  // 1 and stays there when pressed again. The lower-case "fd" and "mcp" show that case does not
  // matter here.
  const std::vector<Case> cases = {{"AP", {0, 0}}, {"fd", {1, 0, 1}}, {"HDG", {1, 1}}};
  for (const Case& c : cases) {
    for (int expected : c.afterPresses) {
      YRDAclearEvents();
      YRDAhotspotPress(top, "mcp", c.name);
      const YRDA_EVENT* e = YRDAnextEvent();
      ASSERT_NE(e, nullptr) << c.name;
      EXPECT_EQ(e->kind, kYrdaEventPressed);
      EXPECT_STREQ(e->panelName, "MCP");
      EXPECT_EQ(e->actionIndex, expected) << c.name;
      // A press by name queues one event; no release follows it, even for the plain hotspot that
      // springs back.
      EXPECT_EQ(YRDAnextEvent(), nullptr);
    }
  }
  // The plain hotspot showed its pressed look, then its normal one.
  Drawn().clear();
  YRDAhotspotPressQuiet(top, "MCP", "AP");
  EXPECT_EQ(Drawn().size(), 2u);
  // Left edge 10 is the object of action 1, the pressed look, and 0 that of action 0.
  EXPECT_EQ(Drawn()[0].left, 10);
  EXPECT_EQ(Drawn()[1].left, 0);
  EXPECT_EQ(YRDAeventCount(), 0);
}

TEST_F(HotspotActionsTest, APressReleasesTheRestOfItsRadioGroupOnly) {
  // Set directly, so that no press is involved and the value can only change if the group release
  // reaches too far.
  H(1).actionIndex = 1;                       // a toggle outside the group
  YRDAhotspotPressIndexQuiet(top, "MCP", 2);  // HDG
  EXPECT_EQ(H(2).actionIndex, 1);
  YRDAhotspotPressIndexQuiet(top, "MCP", 3);  // LNAV
  EXPECT_EQ(H(3).actionIndex, 1);
  EXPECT_EQ(H(2).actionIndex, 0);
  EXPECT_EQ(H(1).actionIndex, 1);
  // An index equal to the count is refused.
  Drawn().clear();
  YRDAhotspotPressIndexQuiet(top, "MCP", 4);
  YRDAhotspotPressIndex(top, "MCP", -1);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(YRDAeventCount(), 0);
}

TEST_F(HotspotActionsTest, APressThatCannotBeQueuedChangesNothing) {
  // Fills the queue to the point where a press is refused. The refusal must come before the look
  // changes, or the panel would show a press that no event reports.
  for (int i = 0; i < kYrdaPressRoom; ++i) YRDApostOpened(panel, 0, 0);
  Drawn().clear();
  YRDAhotspotPress(top, "MCP", "FD");
  EXPECT_EQ(H(1).actionIndex, 0);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(YRDAeventCount(), kYrdaPressRoom);
  YRDAhotspotPressQuiet(top, "MCP", "FD");  // a quiet press needs no room
  EXPECT_EQ(H(1).actionIndex, 1);
}

TEST_F(HotspotActionsTest, DisableAndEnableShowTheLookOfTheState) {
  // Gives the hotspot an object for action 5 but none for action 3, so that with state 1 the
  // disabled look can be drawn and the enabled one cannot.
  SetActions(H(0), "RRRHNR");
  H(0).state = 1;
  YRDAhotspotDisable(top, "MCP", "ap");  // action 5: a rectangle
  EXPECT_EQ(H(0).disabled, 1);
  EXPECT_EQ(H(0).actionIndex, 5);
  EXPECT_EQ(YRDAhotspotIsEnabled(top, "MCP", "AP"), 0);
  Drawn().clear();
  YRDAhotspotEnable(top, "MCP", "AP");  // action 3: no object, nothing drawn
  EXPECT_EQ(H(0).disabled, 0);
  // Enabling clears the flag even though there is no look to change to, so the index stays at that
  // of the disabled look.
  EXPECT_EQ(H(0).actionIndex, 5);
  EXPECT_TRUE(Drawn().empty());
  YRDAhotspotDisableHideAt(top, "MCP", 0);
  EXPECT_EQ(H(0).hidden, 1);
  YRDAhotspotEnableShowAt(top, "MCP", 0);
  EXPECT_EQ(H(0).hidden, 0);
  YRDAhotspotDisableAt(top, "MCP", 4);  // not a hotspot: nothing
  // An unknown name reads as not enabled, the same answer as for a disabled hotspot.
  EXPECT_EQ(YRDAhotspotIsEnabled(top, "MCP", "NONE"), 0);
}

TEST_F(HotspotActionsTest, ShowingAHiddenHotspotGivesBackItsOwnActions) {
  SetActions(H(0), "RH");  // an empty code at index 2
  H(0).actions[3] = 'R';
  ASSERT_EQ(YRDAhotspotHide("MCP", "AP", 1), 1);
  // Hiding puts 'N' over the codes up to the first empty one; the 'R' behind the gap is left as it
  // is. The explicit length 4 makes the comparison go past the zero.
  EXPECT_EQ(std::string(H(0).actions, 4), std::string("NN\0R", 4));
  EXPECT_EQ(H(0).disabled, 1);
  EXPECT_EQ(H(0).hidden, 1);
  ASSERT_EQ(YRDAhotspotHide("MCP", "AP", 1), 1);  // twice: the own codes are kept
  // One show undoes both hides: they are not counted. Had the second hide saved the codes again,
  // 'N' would come back here instead of "RH".
  ASSERT_EQ(YRDAhotspotHide("MCP", "AP", 0), 1);
  EXPECT_EQ(std::string(H(0).actions, 4), std::string("RH\0R", 4));
  EXPECT_EQ(H(0).disabled, 0);
  EXPECT_EQ(YRDAhotspotHide("MCP", "NONE", 1), 0);

  // Without a panel name: the top panel, its children and grandchildren.
  YRDA_PANEL* radio = Child(top, "RADIO");
  AddChildren(radio, {"ADF"});
  YRDA_PANEL* adf = Child(radio, "ADF");
  adf->hotspots = YRDAhotspotArrayAlloc(1);
  adf->hotspotCount = 1;
  TextCopy(adf->hotspots[0].name, "AP");
  adf->hotspots[0].actions[0] = 'B';
  // Both hotspots called AP are hidden, the one on MCP and the one two levels down on ADF; the
  // search does not stop at the first match.
  EXPECT_EQ(YRDAhotspotHide(nullptr, "ap", 1), 1);
  EXPECT_EQ(adf->hotspots[0].actions[0], 'N');
  EXPECT_EQ(H(0).actions[0], 'N');
  YRDAhotspotHide(nullptr, "AP", 0);
  EXPECT_EQ(adf->hotspots[0].actions[0], 'B');
  EXPECT_EQ(H(0).actions[1], 'H');
}

TEST_F(HotspotActionsTest, TheHotspotCommand) {
  // All six actions get an object, so the looks at 3 (state 1) and 5 (disabled) can both be taken.
  SetActions(H(1), "RRRRRR");
  EXPECT_EQ(YRDAhotspotCommand("MCP", "FD", kYrdaCmdSetState, 1, 0), 1);
  EXPECT_EQ(H(1).state, 1);
  EXPECT_EQ(H(1).actionIndex, 3);
  YRDAhotspotCommand(nullptr, "FD", kYrdaCmdDisable, 0, 0);
  EXPECT_EQ(H(1).disabled, 1);
  EXPECT_EQ(H(1).actionIndex, 5);
  YRDAhotspotCommand("MCP", "FD", kYrdaCmdEnable, 0, 0);
  EXPECT_EQ(H(1).disabled, 0);
  // The result is 1 even for an unknown panel, so it does not tell whether a hotspot was found.
  EXPECT_EQ(YRDAhotspotCommand("NOPANEL", "FD", kYrdaCmdEnable, 0, 0), 1);
}

TEST_F(HotspotActionsTest, AnActionOnAPanelNotShownIsStoredAndNotDrawn) {
  panel->shown = 0;
  EXPECT_EQ(YRDAhotspotRunAction(&H(0), panel, 2), 1);
  EXPECT_EQ(H(0).actionIndex, 2);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(YRDAhotspotRunAction(&H(0), nullptr, 1), 0);
  EXPECT_EQ(YRDAhotspotRunAction(&H(0), panel, kYrdaHotspotActions), 0);
  SetActions(H(0), "B");  // a bitmap action without its set
  EXPECT_EQ(YRDAhotspotRunAction(&H(0), panel, 0), 0);
  // A refused action can still move the index: it was 2 before this call and is 0 after it.
  EXPECT_EQ(H(0).actionIndex, 0);
}

TEST_F(HotspotActionsTest, ASpannedHotspotGetsItsOwnSizeBack) {
  for (int i = 0; i < 4; ++i) H(i).rectDesign = H(i).rectCurrent;
  H(0).highlightBoxDesign = {0, 50, 40, 30};
  // HDG alone reaches down to 120, so the bottom edge checked below can only come from it, as the
  // right edge 190 can only come from LNAV.
  H(2).rectDesign.bottom = H(2).rectCurrent.bottom = 120;
  YRDAhotspotSpan("MCP", "AP", "LNAV", "HDG", "FD", 0);
  EXPECT_EQ(H(0).rectCurrent.right, 190);
  EXPECT_EQ(H(0).rectCurrent.bottom, 120);
  EXPECT_EQ(H(0).hidden, 1) << "its highlight would cover the hotspots it spans";
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(H(i).disabled, 1) << i;
    EXPECT_EQ(H(i).hidden, 1) << i;
  }
  YRDAhotspotSpan("MCP", "AP", "LNAV", "HDG", "FD", 1);
  // The restored edges agree with the design highlight box set above: 0 + 40 gives 40, and 50 + 30
  // gives the bottom 80.
  EXPECT_EQ(H(0).rectCurrent.right, 40);
  EXPECT_EQ(H(0).rectDesign.right, 40);
  EXPECT_EQ(H(0).rectCurrent.bottom, 80);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(H(i).disabled, 0) << i;
}

// Adds two elements to the panel of the base fixture, whose SetUp must run first because the
// states of LAMP use its rectangles. State s draws rectangle s.
class ElementStateTest : public HotspotActionsTest {
 protected:
  void SetUp() override {
    HotspotActionsTest::SetUp();
    panel->elements = YRDAelementArrayAlloc(2);
    panel->elementCount = 2;
    TextCopy(panel->elements[0].name, "LAMP");
    TextCopy(panel->elements[1].name, "WINDOW");
    for (int s = 0; s < 3; ++s) {
      E().actions[s] = 'R';
      E().actionObjects[s] = &panel->rects[s];
    }
  }
  YRDA_ELEMENT& E() { return panel->elements[0]; }
};

TEST_F(ElementStateTest, SetStateRedrawsOnlyOnAChangeOfStateOrDimLevel) {
  struct Step {
    int32_t state;
    int32_t dim;
    size_t draws;
  };
  // The steps build on each other: each starts from the state and dim level the one before left.
  // The fourth keeps state 2 and draws only because the level goes from 0 to 40.
  const std::vector<Step> steps = {{1, 0, 1}, {1, 0, 0}, {2, 0, 1}, {2, 40, 1}, {2, 40, 0}};
  for (const Step& s : steps) {
    Drawn().clear();
    panel->dimLevel = s.dim;
    YRDAelementSetState(top, "MCP", "lamp", s.state);
    EXPECT_EQ(Drawn().size(), s.draws) << s.state << " " << s.dim;
    EXPECT_EQ(E().state, s.state);
  }
  Drawn().clear();
  YRDAelementSetStateAt(top, "MCP", 0, 2, 1);  // forced
  EXPECT_EQ(Drawn().size(), 1u);
  YRDAelementSetStateAt(top, "MCP", 2, 1, 1);  // index equal to the count
  YRDAelementSetState(top, "MCP", "NONE", 1);
  // Still the one forced draw: the bad index and the unknown name added none, even with force
  // given.
  EXPECT_EQ(Drawn().size(), 1u);

  // A panel not shown records the state without drawing.
  panel->shown = 0;
  YRDAelementSetState(top, "MCP", "LAMP", 0);
  EXPECT_EQ(E().state, 0);
  EXPECT_EQ(Drawn().size(), 1u);
}

TEST_F(ElementStateTest, ShowingAHiddenElementGivesBackItsOwnStates) {
  E().actions[5] = 'D';
  ASSERT_EQ(YRDAelementHide("MCP", "LAMP", 1), 1);
  // Unlike a hotspot's codes, those behind a gap are covered too: the 'D' at index 5 becomes 'N',
  // while the empty codes stay empty.
  EXPECT_EQ(std::string(E().actions, 6), std::string("NNN\0\0N", 6));
  ASSERT_EQ(YRDAelementHide("MCP", "LAMP", 0), 1);
  EXPECT_EQ(std::string(E().actions, 6), std::string("RRR\0\0D", 6));
  EXPECT_EQ(YRDAelementHide("MCP", "NONE", 0), 0);
}

TEST_F(ElementStateTest, AnActionRedrawsTheElementsItCovers) {
  E().actions[0] = 'B';
  // Static, so the element's pointer to it is still valid when TearDown runs after the test body.
  static YRDA_BITMAPSET set{};
  set.sizeCurrent = {20, 20};
  E().actionObjects[0] = &set;
  E().actions[1] = 'R';
  E().posCurrent = {30, 60};  // extent 20 x 20: 30..50, 60..80
  E().state = 1;
  SetActions(H(0), "H");
  SetActions(H(3), "H");
  Drawn().clear();
  YRDAhotspotRunAction(&H(0), panel, 0);  // hotspot 0 covers 0..40, 50..80
  // The hotspot's own highlight is drawn first, then the element, which overlaps it at 30..40,
  // 60..80. The element shows rectangle 1, the object of its state 1, though its extent comes from
  // the bitmap set of state 0.
  ASSERT_EQ(Drawn().size(), 2u);
  EXPECT_EQ(Drawn()[1].left, panel->rects[1].current.left);
  Drawn().clear();
  YRDAhotspotRunAction(&H(3), panel, 0);  // 150..190: clear of the element
  EXPECT_EQ(Drawn().size(), 1u);
}

TEST_F(ElementStateTest, DimLevelsRepaintShownPanels) {
  YRDAsetDim("mcp", 30);
  EXPECT_EQ(panel->dimLevel, 30);
  ASSERT_EQ(windows.repaints.size(), 1u);
  EXPECT_EQ(windows.repaints[0].window, panel->window);
  EXPECT_FALSE(windows.repaints[0].erase);
  // Without a panel the tree starts at the top panel, and 150 is limited to 100.
  YRDAsetDimTree(150, nullptr);
  EXPECT_EQ(top->dimLevel, 100);
  EXPECT_EQ(Child(top, "RADIO")->dimLevel, 100);
  EXPECT_EQ(windows.repaints.size(), 2u);  // only the shown panel with a window
}

}  // namespace
