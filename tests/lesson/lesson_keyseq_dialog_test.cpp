// The Keystroke Sequence, Windows Keystrokes and Hotspot dialogs driven
// through a scripted dialog runner: recording steps the dialog aside behind
// the Stop window, branches, OK and Cancel, and the hotspot's fields.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "fake_panel_services.h"
#include "lesson/editor/lesson_dialogs.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_keyseq_dialog.h"
#include "lesson/keystroke_fields.h"
#include "lesson/lesson_hotspot.h"
#include "lesson/lesson_test_files.h"
#include "platform/message_box.h"
#include "scripted_dialog.h"

namespace {

class KeyseqDialogTest : public LessonTest {
 protected:
  KeyseqDialogTest() { panels_.Install(); }
  ~KeyseqDialogTest() override {
    panels_.Uninstall();
    QLPE_EventTest = {};
  }
  // Records hotspot presses of the CDU, one a frame.
  static void Record(std::initializer_list<const char*> hotspots) {
    for (const char* h : hotspots) {
      QLPE_KeyseqEvRecordPanel("CDU", h, kPanelActionSelected, 1);
      QLPE_KeyseqEvFrameTick();
      QLPE_KeyseqEvFrameTick();
    }
  }
  static std::vector<std::string> Chain(const QLPE_Keystroke* k) {
    std::vector<std::string> names;
    for (; k; k = LessonPtr(k->next)) names.push_back(QLPE_KeyseqEvLabel(*k));
    return names;
  }

  ScriptedDialogs dialogs_;
  FakePanels panels_;
  LessonDialogContext context_;
};

// The dialog steps aside while the author records; a click on the Stop
// window brings it back with the recording in its list; a branch is recorded
// below the item chosen; OK keeps the whole tree.
TEST_F(KeyseqDialogTest, RecordingStepsAsideAndBranchesLandInTheTreeThatOkKeeps) {
  QLPE_Event* e = QLPE_EventAlloc(kKindKeySequence);
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_TRUE(d.enabled[101]);
    EXPECT_FALSE(d.enabled[111]) << "nothing recorded yet";
    EXPECT_FALSE(d.enabled[1102]);
    d.Press(101);
    EXPECT_FALSE(d.shown);
    ASSERT_NE(StopWindow(), nullptr);
    EXPECT_TRUE(QLPE_KeyseqRec.recording);
    Record({"A", "B", "C"});
    StopWindow()->Press(13001);
    EXPECT_TRUE(d.shown);
    EXPECT_EQ(StopWindow(), nullptr);
    EXPECT_FALSE(QLPE_KeyseqRec.recording);
    EXPECT_EQ(d.lists[223], (std::vector<std::string>{"#Sel CDU A", "#Sel CDU B", "#Sel CDU C"}));
    EXPECT_TRUE(d.enabled[111] && d.enabled[112] && d.enabled[114] && d.enabled[1102]);
    EXPECT_FALSE(d.enabled[115]) << "no branch yet";

    d.Select(223, 1);
    d.Press(114);
    EXPECT_FALSE(d.shown);
    EXPECT_TRUE(QLPE_KeyseqRec.recording);
    Record({"D"});
    StopWindow()->Press(13001);
    EXPECT_EQ(d.lists[223], (std::vector<std::string>{"#Sel CDU A", "#Sel CDU B", "Branch", "    Branch1",
                                                      "        #Sel CDU D", "#Sel CDU C"}));
    d.Select(223, 2);
    d.Press(115);
    Record({"E"});
    StopWindow()->Press(13001);
    EXPECT_EQ(d.lists[223].size(), 8u);
    EXPECT_EQ(d.lists[223][5], "    Branch2");
    EXPECT_EQ(d.lists[223][6], "        #Sel CDU E");
    d.Type(113, "4");
    d.Press(1);
  });
  ASSERT_TRUE(LessonEventDialog(e, &context_, false));
  const QLPE_KeySequence& keys = QLPE_Part(e)->keys;
  EXPECT_EQ(Chain(LessonPtr(keys.first)),
            (std::vector<std::string>{"#Sel CDU A", "#Sel CDU B", "Branch", "#Sel CDU C"}));
  const QLPE_Keystroke* branch = LessonPtr(LessonPtr(LessonPtr(keys.first)->next)->next);
  const QLPE_Keystroke* arm = LessonPtr(branch->right);
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(Chain(LessonPtr(arm->right)), (std::vector<std::string>{"#Sel CDU D"}));
  EXPECT_EQ(Chain(LessonPtr(LessonPtr(arm->next)->right)), (std::vector<std::string>{"#Sel CDU E"}));
  EXPECT_EQ(+e->score, 4);
  EXPECT_FALSE(QLPE_KeyseqRec.recording);
  QLPE_EventFree(e);
}

// Cancel leaves the edited event as it was; "New record" over keystrokes
// asks first, and No keeps them.
TEST_F(KeyseqDialogTest, CancelAndANoToOverwritingKeepTheSequence) {
  QLPE_Event* e = QLPE_EventAlloc(kKindKeySequence);
  QLPE_KeySequence& keys = QLPE_Part(e)->keys;
  QLPE_Keystroke* old = QLPE_KeystrokeAlloc(kKeystrokeKey);
  TextCopy(old->panelName, "MCP");
  TextCopy(old->hotspotName, "HDG");
  old->byte277 = kPanelActionSelected;
  keys.first = keys.current = LessonRef(old);
  messages_.SetAnswer(IDNO);
  g_script.push_back([this](ScriptedDialog& d) {
    EXPECT_EQ(d.lists[223], (std::vector<std::string>{"#Sel MCP HDG"}));
    d.Press(101);
    EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{kMsgOverwriteSequence}));
    EXPECT_TRUE(d.shown) << "No: nothing happens";
    messages_.SetAnswer(IDYES);
    d.Press(101);
    Record({"X"});
    StopWindow()->Press(13001);
    EXPECT_EQ(d.lists[223], (std::vector<std::string>{"#Sel CDU X"}));
    d.Press(2);
  });
  EXPECT_FALSE(LessonEventDialog(e, &context_, false));
  EXPECT_EQ(Chain(LessonPtr(keys.first)), (std::vector<std::string>{"#Sel MCP HDG"}));
  QLPE_EventFree(e);
}

// Test plays the sequence from the dialog's copy behind the Stop window;
// Esc there ends it and brings the dialog back.
TEST_F(KeyseqDialogTest, TestPlaysTheCopyAndEscInTheStopWindowEndsIt) {
  QLPE_Event* e = QLPE_EventAlloc(kKindKeySequence);
  panels_.hotspots["CDU/A"] = {100, 100, 120, 120};
  g_script.push_back([](ScriptedDialog& d) {
    d.Press(101);
    Record({"A"});
    StopWindow()->Press(13001);
    d.Press(1102);
    EXPECT_TRUE(QLPE_EventTest.underTest);
    EXPECT_TRUE(QLPE_Keyseq.playing);
    EXPECT_EQ(d.texts[1102], "Stop");
    EXPECT_FALSE(d.shown);
    StopWindow()->Press(2);  // Esc
    EXPECT_FALSE(QLPE_EventTest.underTest);
    EXPECT_FALSE(QLPE_Keyseq.playing);
    EXPECT_TRUE(d.shown);
    EXPECT_EQ(d.texts[1102], "Test");
    d.Press(1);
  });
  EXPECT_TRUE(LessonEventDialog(e, &context_, false));
  QLPE_EventFree(e);
}

// The Windows Keystrokes dialog: its recording buttons switch the shared
// recording mode behind the Stop window; Test leaves the dialog up, since
// nothing would bring it back.
TEST_F(KeyseqDialogTest, TheWindowsKeystrokesDialogRecordsModeAndTestKeepsItUp) {
  QLPE_Event* e = QLPE_EventAlloc(kKindWinKeys);
  QLPE_WinKeySequence& w = QLPE_Part(e)->winKeys;
  QLPE_WinKeystroke* k = QLPE_WinKeystrokeAlloc();
  ASSERT_NE(k, nullptr);
  w.first = w.current = w.last = LessonRef(k);
  messages_.SetAnswer(IDYES);
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_TRUE(d.enabled[1102]) << "the sequence holds keystrokes";
    d.Press(1102);
    EXPECT_TRUE(d.shown);
    d.Press(101);
    EXPECT_FALSE(d.shown);
    EXPECT_TRUE(QLPE_KeyseqRec.recording);
    StopWindow()->Press(13001);
    EXPECT_TRUE(d.shown);
    d.checked[106] = true;
    d.Press(106);
    d.Type(109, "3");
    d.Press(1);
  });
  EXPECT_TRUE(LessonEventDialog(e, &context_, false));
  EXPECT_EQ(LessonPtr(w.first), nullptr) << "a new recording frees the chain";
  EXPECT_EQ(+w.byte0, 1);
  EXPECT_EQ(+w.value1, 3);
  EXPECT_FALSE(QLPE_KeyseqRec.recording);
  QLPE_EventFree(e);
}

class HotspotDialogTest : public KeyseqDialogTest {};

// The shape's fields: a rectangle rebuilt from its corner, width and
// height; a polygon's points inserted and removed; the comment box at the
// centre of the bounds; Cancel changes nothing.
TEST_F(HotspotDialogTest, TheFieldsEditTheShapeAndOnlyOkKeepsIt) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    QLPE_Event* e = QLPE_EventAlloc(kKindHotspot);
    g_script.push_back([ok](ScriptedDialog& d) {
      EXPECT_EQ(d.texts[108], "Not set");
      d.Press(1044);
      d.Type(109, "100");
      d.Type(110, "200");
      d.Type(111, "40");
      d.Type(112, "30");
      EXPECT_EQ(d.texts[111], "40");
      d.Press(1045);  // polygon: the four points stay
      EXPECT_TRUE(d.enabled[1047]);
      EXPECT_FALSE(d.enabled[111]);
      d.Type(11102, "3");
      d.Press(1047);  // a copy of point 3 after it
      EXPECT_EQ(d.texts[11102], "4");
      d.Type(109, "150");
      d.Press(1059);
      d.Type(1050, "Press here");
      EXPECT_EQ(d.texts[115], "26") << "half the width of the bounds, 100-150 grown by the line width";
      d.Press(ok ? 1 : 2);
    });
    EXPECT_EQ(LessonEventDialog(e, &context_, false), ok);
    const QLPE_HotspotPart& h = QLPE_Part(e)->hotspot;
    if (ok) {
      EXPECT_EQ(+h.type, kHotspotPolygon);
      ASSERT_EQ(+h.pointCount, 5);
      const QLPE_HotspotPoint* p = LessonPtr(h.points);
      const std::vector<std::pair<int, int>> want{{100, 200}, {140, 200}, {140, 230}, {150, 230}, {100, 230}};
      for (int i = 0; i < 5; ++i)
        EXPECT_EQ(std::make_pair(+p[i].x, +p[i].y), want[static_cast<size_t>(i)]) << i;
      EXPECT_EQ(TextView(h.comment), "Press here");
      EXPECT_TRUE(h.highlightType & kHotspotComment);
    } else {
      EXPECT_EQ(+h.type, kHotspotRectangle);
      EXPECT_EQ(TextView(h.comment), "");
    }
    QLPE_EventFree(e);
  }
}

// Test puts the hotspot on the editor's test list, where the mouse brings
// its indicators up; Stop takes it off again.
TEST_F(HotspotDialogTest, TestPutsTheHotspotOnTheTestListAndStopTakesItOff) {
  QLPE_Event* e = QLPE_EventAlloc(kKindHotspot);
  g_script.push_back([](ScriptedDialog& d) {
    d.Press(1058);
    d.Press(1102);
    EXPECT_EQ(d.texts[1102], "Stop");
    const QLPE_HotspotNode* first = LessonPtr(QLPE_HotspotTests);
    ASSERT_NE(first, nullptr);
    LessonPlayerInputs in;
    in.cursorX = 30, in.cursorY = 30;
    ASSERT_NE(QLPE_EditorTestFrame, nullptr);
    QLPE_EditorTestFrame(in);
    EXPECT_EQ(+first->shown, 1);
    in.cursorX = 300;
    QLPE_EditorTestFrame(in);
    EXPECT_EQ(+first->shown, 0);
    d.Press(1102);
    EXPECT_EQ(LessonPtr(QLPE_HotspotTests), nullptr);
    EXPECT_EQ(QLPE_EditorTestFrame, nullptr);
    d.Press(1);
  });
  EXPECT_TRUE(LessonEventDialog(e, &context_, false));
  QLPE_EventFree(e);
}

}  // namespace
