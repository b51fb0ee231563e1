// The Panel, Layout, WPD Panning and Dim panels dialogs driven through a
// scripted dialog runner, with the player stepping between the author's
// moves: what the panel host is asked to do, and what reaches the event.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "fake_panel_services.h"
#include "lesson/editor/lesson_dialogs.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_fields.h"
#include "lesson/editor/lesson_panel_dialogs.h"
#include "lesson/lesson_dim_panels.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_panel_requests.h"
#include "lesson/lesson_player.h"
#include "lesson/lesson_test_files.h"
#include "scripted_dialog.h"

namespace {

// The pulses a step left for the panel host, in a fixed order.
std::string Pulses(const LessonPlayerBlock& b) {
  // The order of the add calls fixes the order of the words, so an expected text such as "restore
  // destroy" must name them in this sequence. A step that asks for nothing gives an empty text.
  std::string s;
  auto add = [&s](bool on, const char* name) {
    if (on) s += (s.empty() ? "" : " ") + std::string(name);
  };
  // The words are what these tests call the flags; several fields have quite different names, such
  // as panelRequest for "destroy".
  add(b.panelDialogA, "capture");
  add(b.panelDialogB, "restore");
  add(b.showPanel, "show");
  add(b.panelRequest, "destroy");
  add(b.hidePanels, "hide-all");
  add(b.layoutRequest, "read-file");
  add(b.loadLayout, "load-layout");
  return s;
}

LessonPanelEntry Entry(const char* name, const char* title, int32_t w, int32_t h, bool isVirtual) {
  LessonPanelEntry e;
  e.name = name;
  e.title = title;
  // Only the first size slot is filled, and sizeCount tells readers of the entry how many slots to
  // look at.
  e.widths[0] = w, e.heights[0] = h;
  e.sizeCount = 1;
  e.isVirtual = isVirtual;
  return e;
}

// The dialogs, the player and the pretended host meet in two globals: requests go through
// QLPE_PanelReq and the host's reports through QLPE_PanelHost. Both are reset before and after
// each test so that no request leaks into the next.
class LessonPanelDialogsTest : public LessonTest {
 protected:
  LessonPanelDialogsTest() {
    // The dialogs get the same player that Step drives, so a script sees the result of its own
    // moves in player_.block.
    context_.player = &player_;
    QLPE_PanelReq = LessonPanelRequests{};
    QLPE_PanelHost = LessonPanelHostReport{};
    // One panel has a title and is not virtual, the other is virtual and has no title, so two
    // entries cover both label forms and both cases of the view fields.
    QLPE_PanelHost.panels = {Entry("FUEL", "Fuel panel", 400, 300, false), Entry("MAP", "", 800, 600, true)};
  }
  ~LessonPanelDialogsTest() override {
    QLPE_EventTest = {};
    QLPE_PanelReq = LessonPanelRequests{};
    QLPE_PanelHost = LessonPanelHostReport{};
    // The fixture owns the events that New handed out. Tests must not free them, and an event
    // stays valid even when an assertion ends its test early.
    for (QLPE_Event* e : events_) QLPE_EventFree(e);
  }
  QLPE_Event* New(int kind) {
    events_.push_back(QLPE_EventAlloc(kind));
    return events_.back();
  }
  // One player step (no lesson runs while the editor is open); its pulses.
  std::string Step() {
    // The block holds the pulses of the latest step only, so a script that needs to see a pulse
    // must look at it before stepping again.
    player_.Step();
    return Pulses(player_.block);
  }

  ScriptedDialogs dialogs_;
  LessonDialogContext context_;
  LessonPlayer player_;
  std::vector<QLPE_Event*> events_;
};

TEST_F(LessonPanelDialogsTest, RequestsBecomeOneStepPulsesAndADisplayWaitsForTheRestore) {
  struct Row {
    const char* what;
    int32_t action;
    const char* name;
    uint8_t opened, changed, display, removal;
    const char* first;
    const char* second;
  } rows[] = {
      {"dialog opened on a display", 0, "FUEL", 1, 0, 1, 0, "capture", "show"},
      {"another panel chosen", 0, "MAP", 0, 1, 1, 0, "restore", "show"},
      {"Cancel of a display", 0, "MAP", 0, 1, 0, 1, "restore destroy", ""},
      {"remove panel", 1, "FUEL", 0, 0, 0, 1, "destroy", ""},
      {"remove all, whatever the name", 2, "", 0, 0, 1, 0, "hide-all", ""},
      {"remove all asks nothing on removal", 2, "FUEL", 0, 0, 0, 1, "", ""},
      {"a display without a panel name", 0, "", 0, 0, 1, 0, "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LessonPanelRequests& q = QLPE_PanelReq;
    // The panel record is cleared for each row so that a name from the row before cannot count as
    // this row's, above all in the rows with an empty name.
    q.panel = {};
    TextCopy(q.panel.name, r.name);
    q.panel.action = r.action;
    q.panel.x = 11, q.panel.dy = 44, q.panel.scaleX = 0.5, q.panel.overlap = 1;
    // In the first row the opening and the display are asked together, but the host gets "capture"
    // in one step and "show" in the next. Showing at once would put the new panel into the
    // captured arrangement.
    q.dialogOpened = r.opened, q.panelChanged = r.changed, q.display = r.display, q.removal = r.removal;
    EXPECT_EQ(Step(), r.first);
    EXPECT_EQ(Step(), r.second);
    EXPECT_EQ(Step(), "") << "every request is taken once";
  }
  // What the host is given with the pulse.
  TextCopy(QLPE_PanelReq.panel.name, "FUEL");
  QLPE_PanelReq.panel.action = 0;
  QLPE_PanelReq.display = 1;
  EXPECT_EQ(Step(), "show");
  const LessonPlayerBlock& b = player_.block;
  EXPECT_STREQ(b.panelName, "FUEL");
  // The placement values come from the last table row: only the name, the action and the display
  // flag were set again, and taking requests must not clear the rest of the panel record.
  EXPECT_EQ(+b.panelX, 11);
  EXPECT_EQ(+b.panelDy, 44);
  EXPECT_EQ(+b.panelScaleX, 0.5);
  EXPECT_EQ(+b.panelOverlap, 1);
}

TEST_F(LessonPanelDialogsTest, APlacedPanelFollowsTheHostUntilItsPlacementEnds) {
  LessonPanelRequests& q = QLPE_PanelReq;
  LessonPanelHostReport& h = QLPE_PanelHost;
  TextCopy(q.panel.name, "MAP");
  static int refreshed = 0;
  // The callback is a plain function without captures, so it counts in a static, which needs a
  // reset in case the test is repeated in one process.
  refreshed = 0;
  q.updatePosition = [] { ++refreshed; };
  QLPE_PanelDlgPlacementOn();
  EXPECT_EQ(Step(), "show");
  EXPECT_EQ(+player_.block.panelTest, 1) << "the host shows the panel for placing";
  // An end reported before the host showed the panel for placing is not the author's.
  h.placementEnded = true;
  // The host has not named a placed panel yet, so this end is ignored. It must also be used up
  // here, or it would end the placement in the next step, once the name has arrived.
  Step();
  EXPECT_TRUE(q.placementActive);
  // The host reports the name in lower case while the request says "MAP", so the two have to match
  // without regard to case.
  h.placedName = "map";
  h.x = 5, h.y = 6, h.dx = 300, h.dy = 200, h.viewX = 7, h.viewY = 8, h.scaleX = 0.5, h.scaleY = 0.5;
  Step();
  EXPECT_EQ(+q.panel.dx, 300);
  EXPECT_EQ(+q.panel.viewY, 8);
  EXPECT_EQ(+q.panel.scaleY, 0.5);
  EXPECT_EQ(refreshed, 1);
  h.x = 50;
  h.placementEnded = true;
  EXPECT_EQ(Step(), "show") << "shown once more where the author left it";
  // The x of 50 arrived together with the end and is not taken. The panel is shown at 5, the last
  // position read while the placement was still going on.
  EXPECT_EQ(+player_.block.panelX, 5);
  EXPECT_EQ(+player_.block.panelTest, 0);
  EXPECT_FALSE(q.placementActive);
}

TEST_F(LessonPanelDialogsTest, PanelDialogLinksTheSizeChangesPanelAndKeepsTheEventOnOkOnly) {
  QLPE_Event* e = New(kKindPanel);
  QLPE_PanelPart& part = QLPE_Part(e)->panel;
  TextCopy(part.name, "fuel");
  part.keepAspect = 1;
  part.dx = 400, part.dy = 300;
  // Scripts are queued before the dialog opens and run inside the LessonEventDialog call. Each
  // plays the author's part for one dialog, and its Step calls let the player act between two
  // moves.
  g_script.push_back([this](ScriptedDialog& d) {
    EXPECT_EQ(d.lists[1035], (std::vector<std::string>{"FUEL [Fuel panel]", "MAP"}));
    EXPECT_EQ(d.texts[1035], "FUEL [Fuel panel]") << "found ignoring case";
    EXPECT_EQ(d.lists[1036], std::vector<std::string>{"400 X 300"});
    EXPECT_FALSE(d.enabled[114]) << "no view for a panel that is not virtual";
    // With the aspect kept, the height follows from the 400 x 300 the event holds: 200 is half the
    // width, so 300 becomes 150.
    d.Type(111, "200");
    EXPECT_EQ(d.texts[112], "150");
    // The size was typed before the first step, so the capture comes first and the show after it
    // already carries the new size.
    EXPECT_EQ(Step(), "capture");
    EXPECT_EQ(Step(), "show");
    EXPECT_EQ(+player_.block.panelDx, 200);
    EXPECT_EQ(+player_.block.panelDy, 150);
    // Another panel: its size starts from nothing, and the arrangement
    // captured at the opening comes back before it shows.
    d.Type(1035, "MAP");
    EXPECT_EQ(d.texts[111], "0");
    EXPECT_EQ(d.lists[1043], (std::vector<std::string>{"100%", "50%"}));
    EXPECT_TRUE(d.enabled[114]);
    EXPECT_EQ(Step(), "restore");
    EXPECT_EQ(Step(), "show");
    EXPECT_STREQ(player_.block.panelName, "MAP");
    // Picking an entry from the size list sets width and height together. The next step shows the
    // panel again without another restore, since the panel itself is the same.
    d.Type(1036, "800 X 600");
    EXPECT_EQ(d.texts[112], "600");
    EXPECT_EQ(Step(), "show");
    // Button 2 leaves the dialog without keeping anything: the call returns false, and the event
    // still has its lower-case name and old width.
    d.Press(2);
  });
  EXPECT_FALSE(LessonEventDialog(e, &context_, false));
  EXPECT_EQ(g_captions.back(), kPanelDialogCaption);
  EXPECT_STREQ(part.name, "fuel");
  EXPECT_EQ(+part.dx, 400);
  EXPECT_EQ(Step(), "restore destroy") << "the previewed panel goes; the captured ones come back";
  EXPECT_STREQ(player_.block.panelName, "MAP");

  g_script.push_back([](ScriptedDialog& d) {
    d.Type(1035, "MAP");
    d.Type(109, "12");
    d.Type(109, "abc");
    EXPECT_EQ(+QLPE_PanelReq.panel.x, 12) << "text that is no number leaves the panel where it is";
    d.Press(1);
    // Button 1 with text that is no number must keep the dialog open, otherwise the event would be
    // saved with a position the author never gave.
    EXPECT_FALSE(d.ended);
    d.Type(109, "12");
    d.Check(1039, true);
    // The score is set directly in the field rather than typed, so the dialog gets no change
    // notice and has to read the field when it is accepted.
    d.texts[113] = "3";
    d.Press(1);
  });
  EXPECT_TRUE(LessonEventDialog(e, &context_, false));
  EXPECT_STREQ(part.name, "MAP");
  EXPECT_EQ(+part.x, 12);
  EXPECT_EQ(+part.action, 2);
  EXPECT_EQ(+e->score, 3);
  // There is one message in all: typing "abc" is passed over quietly, and only the attempt to
  // accept it is reported.
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kMsgNotANumber});
  // This step takes whatever the closing dialog asked for, so the next dialog's pulses start from
  // an empty list.
  Step();

  // OK on a display leaves the cockpit as the lesson will find it: the
  // previewed panel goes and the captured arrangement comes back.
  part.action = 0;
  g_script.push_back([this](ScriptedDialog& d) {
    EXPECT_EQ(Step(), "capture");
    EXPECT_EQ(Step(), "show");
    d.Press(1);
  });
  EXPECT_TRUE(LessonEventDialog(e, &context_, false));
  EXPECT_EQ(Step(), "restore destroy");
  EXPECT_EQ(Step(), "");
}

TEST_F(LessonPanelDialogsTest, LayoutDialogAsksForTheFileOnceAndShowsTheLayoutItFinds) {
  QLPE_Event* e = New(kKindLayout);
  TextCopy(QLPE_Part(e)->layout.file, "set.cfg");
  TextCopy(QLPE_Part(e)->layout.layout, "app");
  g_script.push_back([this](ScriptedDialog& d) {
    EXPECT_EQ(Step(), "capture read-file");
    EXPECT_STREQ(player_.block.layoutFile, "set.cfg");
    EXPECT_EQ(Step(), "") << "asked once, then waited for";
    // The test plays the host here: it supplies the names and then raises the ready flag, and the
    // player picks both up in its next step.
    QLPE_PanelHost.layoutNames = {"Cruise", "Approach 2", "APPROACH"};
    QLPE_PanelHost.layoutNamesReady = true;
    EXPECT_EQ(Step(), "load-layout");
    EXPECT_EQ(d.lists[1032], QLPE_PanelHost.layoutNames);
    // "app" is compared without regard to case and from the top of the list: "Cruise" does not
    // fit, "Approach 2" does, and "APPROACH" comes too late.
    EXPECT_EQ(d.texts[1032], "Approach 2") << "the first name beginning with the event's";
    EXPECT_STREQ(player_.block.layoutName, "Approach 2");
    d.Type(1032, "Cruise");
    EXPECT_EQ(Step(), "load-layout");
    // A file the host never reads is given up.
    d.Type(1033, "other.cfg");
    EXPECT_EQ(Step(), "read-file");
    // The host stays silent, so the player must count its own steps and drop the request. Two
    // steps beyond the limit leave room for where the counting starts.
    for (int i = 0; i < kLayoutRequestWait + 2; ++i) Step();
    EXPECT_EQ(QLPE_PanelReq.layoutFileRequest, 0);
    d.Press(1);
  });
  EXPECT_TRUE(LessonEventDialog(e, &context_, false));
  EXPECT_STREQ(QLPE_Part(e)->layout.file, "other.cfg");
  // The file name is kept although it was never read, and the layout chosen from the earlier file
  // stays with it.
  EXPECT_STREQ(QLPE_Part(e)->layout.layout, "Cruise");
  EXPECT_EQ(Step(), "") << "nothing is asked once the dialog is closed";
}

TEST_F(LessonPanelDialogsTest, PanningDialogTakesTheViewAtTheCurrentScaleAndATestEndsAtTheView) {
  FakePanels panels;
  panels.Install();
  // The view already stands where the event will ask it to go, (60, 40) at full scale, so the test
  // started from the dialog has nothing left to move.
  panels.views["WPD1"] = {60, 40, 1.0f, 1.0f};
  panels.panels["WPD1"] = {0, 0, 300, 200};
  // This lists the shown panels by index: it writes the name for the given start and returns that
  // index, or -1 past the end, which tells the caller to stop.
  QLPE_PanelHost.nextShownPanel = [](int32_t start, char* name, size_t size) -> int32_t {
    static const char* shown[] = {"OTHER", "WPD1"};
    if (start < 0 || start > 1) return -1;
    TextCopy(name, size, shown[start]);
    return start;
  };
  QLPE_Event* e = New(kKindWpdPanning);
  QLPE_WpdPanningPart& part = QLPE_Part(e)->wpd;
  TextCopy(part.panel, "WPD1");
  // The stored view belongs to a scale of 0.5 while the panel now has 1.0, so the dialog converts
  // it: 30 / 0.5 = 60 and 20 / 0.5 = 40.
  part.scaleX = part.scaleY = 0.5f;
  part.x = 30, part.y = 20;
  part.autoscroll = 1;
  part.speed = 2;
  g_script.push_back([this](ScriptedDialog& d) {
    EXPECT_EQ(d.lists[1014], (std::vector<std::string>{"OTHER", "WPD1"}));
    EXPECT_EQ(d.texts[1014], "WPD1") << "the event's own panel, not the first listed";
    EXPECT_EQ(d.texts[109], "60") << "the view stored at 50% is twice as far at 100%";
    EXPECT_EQ(d.texts[110], "40");
    EXPECT_STREQ(player_.block.snapFileName, kPanningSnapshot);
    // A speed above the range is cut back in the field itself, so the author sees 5 at once, and 5
    // is what gets saved.
    d.Type(1011, "9");
    EXPECT_EQ(d.texts[1011], "5");
    d.Press(1102);
    EXPECT_FALSE(d.shown) << "the dialog steps aside for the Stop window";
    ASSERT_EQ(g_modeless.size(), 1u);
    EXPECT_EQ(g_captions.back(), kStopWindowCaption);
    EXPECT_TRUE(QLPE_EventTest.underTest);
    Step();  // the view is in place: the test ends by itself
    EXPECT_FALSE(QLPE_EventTest.underTest);
    // The test has already ended, but the dialog returns only when the Stop window is pressed. Its
    // Test button then has its first caption again.
    g_modeless[0]->Press(1);
    EXPECT_TRUE(d.shown);
    EXPECT_EQ(d.texts[1102], "Test");
    d.Press(1);
  });
  EXPECT_TRUE(LessonEventDialog(e, &context_, false));
  // Accepting stores position and scale as a pair: 60 with 1.0 is the same view as 30 with 0.5.
  // Saving only one of the two would shift the view.
  EXPECT_EQ(+part.x, 60);
  EXPECT_EQ(+part.speed, 5);
  EXPECT_EQ(+part.scaleX, 1.0f);
  // The pretended panels are a local object, so they are uninstalled before it goes out of scope.
  panels.Uninstall();
}

TEST_F(LessonPanelDialogsTest, DimDialogEditsItsOwnNamesAndKeepsThemOnOkOnly) {
  QLPE_PanelHost.panels = {Entry("A", "Alpha", 1, 1, false), Entry("B", "", 1, 1, false),
                           Entry("C", "", 1, 1, false), Entry("D", "", 1, 1, false)};
  QLPE_Event* e = New(kKindDimPanels);
  // The same moves serve both dialogs below, so the only difference between the two runs is the
  // button pressed at the end.
  auto edit = [](ScriptedDialog& d) {
    EXPECT_EQ(d.lists[1088], (std::vector<std::string>{"A [Alpha]", "B", "C", "D"}));
    d.selected[1088] = {0, 1};
    d.Press(1090);
    // A is added a second time, and the list must not repeat it.
    d.selected[1088] = {0};
    d.Press(1090);
    EXPECT_EQ(d.lists[1089], (std::vector<std::string>{"A", "B"})) << "once each, by name alone";
    // Button 1094 brings in the panels still missing. That shows after the next removal: taking
    // out the first two entries leaves C and D.
    d.Press(1094);
    d.selected[1089] = {0, 1};
    d.Press(1091);
    EXPECT_EQ(d.lists[1089], (std::vector<std::string>{"C", "D"}));
    // Dimming all panels only locks the lists. The chosen names stay, so they are still there if
    // the box is cleared again, and they are saved with the event.
    d.Check(1092, true);
    EXPECT_FALSE(d.enabled[1088]);
    EXPECT_FALSE(d.enabled[1091]);
    EXPECT_EQ(d.lists[1089], (std::vector<std::string>{"C", "D"}));
    d.Type(11102, "150");
  };
  g_script.push_back([&](ScriptedDialog& d) {
    edit(d);
    d.Press(2);
  });
  EXPECT_FALSE(LessonEventDialog(e, &context_, false));
  // The cancelled run edited its own list, so the event still has no names. The second run depends
  // on this, as its first list check expects to start from nothing.
  EXPECT_EQ(+QLPE_Part(e)->dim.count, 0);
  EXPECT_EQ(+QLPE_Part(e)->dim.percent, 0);
  g_script.push_back([&](ScriptedDialog& d) {
    edit(d);
    d.Press(1);
  });
  EXPECT_TRUE(LessonEventDialog(e, &context_, false));
  EXPECT_EQ(g_captions.back(), kDimDialogCaption);
  const QLPE_DimPanelsPart& dim = QLPE_Part(e)->dim;
  EXPECT_EQ(QLPE_DimpanelsNames(dim), (std::vector<std::string>{"C", "D"}));
  EXPECT_EQ(+dim.allPanels, 1);
  EXPECT_EQ(+dim.percent, 150) << "the field is taken as typed";
}

}  // namespace
