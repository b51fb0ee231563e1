// The dialogs of the lesson's flow driven through a scripted dialog runner:
// Jump with bindings, the value events, Test Question with answer jumps,
// Monitor, and the report events; what reaches the lesson.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "exec/whole_file.h"
#include "lesson/editor/lesson_dialogs.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_fields.h"
#include "lesson/editor/lesson_monitor_dialog.h"
#include "lesson/editor/lesson_snap_check.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_menu.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_paths.h"
#include "lesson/lesson_player.h"
#include "lesson/lesson_snapshots.h"
#include "lesson/lesson_test_files.h"
#include "platform/message_box.h"
#include "scripted_dialog.h"
#include "snap/snap_format.h"
#include "support/test_gui.h"

namespace {

// A script entry answers one dialog, in the order the dialogs open. Pressing a button that opens
// another dialog runs the next entry before the press returns, so entries are pushed from the
// outer dialog inwards. In these dialogs item 1 is OK and item 2 is Cancel.
class LessonFlowDialogsTest : public LessonTest {
 protected:
  // The event-test state is global and is reset so that nothing carries over to the next test. The
  // lesson is freed only if it has a segment, because many of the tests never fill it.
  ~LessonFlowDialogsTest() override {
    QLPE_EventTest = {};
    if (LessonPtr(lesson_.firstSegment)) QLPE_LessonFree(&lesson_);
  }
  // An LMS Set Value dialog answered with a name and a value.
  static std::function<void(ScriptedDialog&)> Binding(std::string name, std::string value) {
    // The strings are captured by value: the entry runs later, when its dialog opens, and the
    // arguments are gone by then.
    return [name, value](ScriptedDialog& d) {
      EXPECT_EQ(g_captions.back(), "LMSSet Value Event");
      d.Type(1081, name);
      d.Type(11104, value);
      d.Press(1);
    };
  }
  ScriptedDialogs dialogs_;
  LessonDialogContext context_;
  // It starts zeroed, so the destructor's look at firstSegment is valid even when a test leaves
  // the lesson alone.
  QLPE_Lesson lesson_{};
};

TEST_F(LessonFlowDialogsTest, AJumpKeepsItsTargetAndBindingsOnOkOnly) {
  QLPE_Event* e = QLPE_EventAlloc(kKindJump);
  // A new Jump starts out as a return; unticking item 101 below is what turns it into a jump to a
  // segment.
  EXPECT_EQ(+QLPE_Part(e)->jump.isReturn, 1);
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_FALSE(d.enabled[105]) << "no segment: no event number";
    d.Type(102, "Approach");
    EXPECT_TRUE(d.enabled[105]);
    d.Type(105, "7");
    d.Check(101, false);
    d.Check(1062, true);
    // This opens the binding dialog, whose entry runs to its end before the OK on the next line
    // confirms the Jump itself.
    d.Press(1086);
    d.Press(1);
  });
  // The binding dialog: three inputs, the second deleted; one output.
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(g_captions.back(), "Bind Lesson Parameters Dialog");
    // Each press of 5 opens one Set Value dialog, answered in turn by the three Binding entries
    // pushed further down.
    for (int i = 0; i < 3; ++i) d.Press(5);
    EXPECT_EQ(d.lists[1067], (std::vector<std::string>{"a = 1", "b = 2", "c = 3"}));
    // Selection counts from 0, so 1 picks "b = 2" for deletion, and a and c remain.
    d.selection[1067] = 1;
    d.Press(6);
    // This adds an output binding and opens the Get Value dialog, the last entry pushed for this
    // run.
    d.Press(7);
    d.Press(1);
  });
  g_script.push_back(Binding("a", "1"));
  g_script.push_back(Binding("b", "2"));
  g_script.push_back(Binding("c", "3"));
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(g_captions.back(), "LMSGet Value Event");
    d.Type(1083, std::string(300, 'n'));  // longer than the name field
    d.Type(1081, "nParam1");
    d.Press(1);
  });
  ASSERT_TRUE(LessonEventDialog(e, &context_, false));
  const QLPE_JumpPart& j = QLPE_Part(e)->jump;
  EXPECT_EQ(TextView(j.label), "Approach");
  EXPECT_EQ(+j.eventId, 7);
  EXPECT_EQ(+j.isReturn, 0);
  EXPECT_EQ(+j.restoreSnapshot, 1);
  // The array closes up after the deletion: c moves to index 1 and the count falls to 2.
  ASSERT_EQ(+j.lmsSetCount, 2);
  EXPECT_EQ(TextView(LessonPtr(j.lmsSet)[0].name), "a");
  EXPECT_EQ(TextView(LessonPtr(j.lmsSet)[1].name), "c");
  ASSERT_EQ(+j.lmsGetCount, 1);
  // The 300 characters typed are cut to 99.
  EXPECT_EQ(TextView(LessonPtr(j.lmsGet)[0].name), std::string(99, 'n'));
  EXPECT_EQ(TextView(LessonPtr(j.lmsGet)[0].param), "nParam1");

  // Cancel in the binding dialog, then in the Jump dialog: nothing changes.
  g_script.push_back([](ScriptedDialog& d) {
    d.Type(102, "Other");
    d.Press(1086);
    d.Press(2);
  });
  g_script.push_back([](ScriptedDialog& d) {
    // A binding is deleted and then the dialog is cancelled, so the deletion may only have touched
    // a working copy: the count checked at the end is still 2.
    d.selection[1067] = 0;
    d.Press(6);
    d.Press(2);
  });
  EXPECT_FALSE(LessonEventDialog(e, &context_, false));
  EXPECT_EQ(TextView(QLPE_Part(e)->jump.label), "Approach");
  EXPECT_EQ(+QLPE_Part(e)->jump.lmsSetCount, 2);
  QLPE_EventFree(e);
}

// The expression is evaluated when OK is pressed, as a check only. What is stored is the text "1 +
// 2", not its result.
TEST_F(LessonFlowDialogsTest, AValueThatDoesNotEvaluateKeepsTheDialogOpen) {
  QLPE_Event* e = QLPE_EventAlloc(kKindSetValue);
  g_script.push_back([](ScriptedDialog& d) {
    d.Type(1081, "nParam1");
    d.Type(11104, "1 + * 2");
    d.Press(1);
    EXPECT_FALSE(d.ended) << "the error is shown and the dialog stays";
    d.Type(11104, "1 + 2");
    d.Press(1);
  });
  ASSERT_TRUE(LessonEventDialog(e, &context_, false));
  EXPECT_EQ(messages_.Texts().size(), 1u);
  EXPECT_EQ(TextView(QLPE_Part(e)->lmsSet.value), "1 + 2");
  EXPECT_EQ(TextView(QLPE_Part(e)->lmsSet.name), "nParam1");
  QLPE_EventFree(e);
}

TEST_F(LessonFlowDialogsTest, ATestQuestionKeepsItsAnswersRightAnswerAndJumps) {
  QLPE_Event* e = QLPE_EventAlloc(kKindTestQuestion);
  g_script.push_back([](ScriptedDialog& d) {
    d.texts[102] = "Which flap?";
    d.texts[106] = "5";
    d.texts[107] = "10";
    d.texts[114] = std::string(1500, 'x');  // cut to the field
    d.Press(1);
    // OK without a right answer gives the single "No answer was defined" message, and the texts
    // entered so far stay in the dialog for the second OK.
    EXPECT_FALSE(d.ended) << "no right answer: the question would never be asked";
    d.Check(108, true);  // C is right
    d.Press(122);        // B's jump: kept
    d.Press(124);        // C's jump: cancelled
    // The boxes beside the jump buttons follow the outcome: B's is ticked because its Jump dialog
    // was confirmed, C's stays clear because its dialog was cancelled.
    EXPECT_TRUE(d.IsChecked(121));
    EXPECT_FALSE(d.IsChecked(123));
    d.Press(1);
  });
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(g_captions.back(), "Jump Event");
    d.Type(102, "Retry");
    d.Press(1);
  });
  g_script.push_back([](ScriptedDialog& d) { d.Press(2); });
  ASSERT_TRUE(LessonEventDialog(e, &context_, false));
  const QLPE_TestQuestionPart& t = QLPE_Part(e)->test;
  EXPECT_EQ(TextView(t.question), "Which flap?");
  EXPECT_EQ(TextView(t.answers[2]).size(), 1023u);
  // The right answer is stored counting from 1 while the answers and jumps are arrays from 0. C is
  // therefore 3 here, but answers[2] and jumps[2].
  EXPECT_EQ(+t.right, 3);
  ASSERT_NE(LessonPtr(t.jumps[1]), nullptr);
  EXPECT_EQ(TextView(QLPE_Part(LessonPtr(t.jumps[1]))->jump.label), "Retry");
  EXPECT_EQ(LessonPtr(t.jumps[2]), nullptr);
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"No answer was defined"});
  QLPE_EventFree(e);
}

TEST_F(LessonFlowDialogsTest, MonitorComponentsAreNamedByLettersAndDeletingWarns) {
  // triggerDefinitions is shared engine state; the old value is kept here and put back at the end
  // of the test.
  const int32_t definitions = QLPE_Engine.triggerDefinitions;
  QLPE_Engine.triggerDefinitions = 10;
  QLPE_Event* e = QLPE_EventAlloc(kKindMonitor);
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(d.ItemText(108), "Not set");
    EXPECT_EQ(d.lists[101].front(), "Time Out");
    d.Press(104);  // nothing selected
    d.selection[101] = 0;
    // Each press opens the component dialog and adds one component. The condition grows with it,
    // joining the letters with "&".
    for (int i = 0; i < 3; ++i) d.Press(104);
    EXPECT_EQ(d.ItemText(102), "A & B & C");
    d.selection[103] = 1;
    d.Press(106);
    // Deleting the second component moves the third up, so what was C is now listed as B. The
    // condition text is not rewritten and may name a different component than before, which is why
    // the renaming message appears.
    EXPECT_EQ(d.ItemText(102), "A & B & C") << "the condition stays as typed";
    EXPECT_EQ(d.lists[103].size(), 2u);
    EXPECT_EQ(d.lists[103][1].rfind("B: Time Out", 0), 0u);
    d.Press(107);  // a new jump, cancelled
    EXPECT_EQ(d.ItemText(108), "Not set");
    d.Check(109, true);
    EXPECT_FALSE(d.enabled[110]);
    // The condition is typed anew to fit the two components left before OK is pressed.
    d.texts[102] = "A && B";
    d.Press(1);
  });
  for (int i = 0; i < 3; ++i)
    g_script.push_back([i](ScriptedDialog& d) {
      EXPECT_EQ(g_captions.back(), "Trigger Component Parameters");
      EXPECT_TRUE(d.IsChecked(102)) << "a new component tests equality";
      d.checked[102] = false;  // the radio group: one at a time
      d.Check(101, true);
      // Only the first component tries bad input. "abc" as the value and "1x" as the tolerance
      // each give one not-a-number message and keep the dialog open; the text has to be a number
      // as a whole, not just begin with one.
      if (i == 0) {
        d.texts[1005] = "abc";  // would be compared as 0
        d.Press(1);
        EXPECT_FALSE(d.ended);
        d.texts[1005] = "30";
        d.texts[105] = "1x";
        d.Press(1);
        EXPECT_FALSE(d.ended) << "the tolerance is a number too";
        d.texts[105] = "0.5";
      }
      d.texts[1005] = "30";
      d.Press(1);
    });
  g_script.push_back([](ScriptedDialog& d) { d.Press(2); });
  ASSERT_TRUE(LessonEventDialog(e, &context_, false));
  const QLPE_TriggerPart& t = QLPE_Part(e)->trigger;
  // Two of the three components are left, and the first still has the value, relation and
  // tolerance entered for it.
  EXPECT_EQ(+t.count, 2);
  EXPECT_EQ(TextView(t.expression), "A && B");
  EXPECT_EQ(+t.isMaintain, 1);
  EXPECT_EQ(+LessonPtr(t.components)[0].relation, 1);
  EXPECT_EQ(TextView(LessonPtr(t.components)[0].value), "30");
  EXPECT_DOUBLE_EQ(LessonPtr(t.components)[0].tolerance, 0.5);
  EXPECT_EQ(LessonPtr(t.jump), nullptr);
  // The messages in order: adding with nothing selected, the bad value, the bad tolerance, and the
  // deletion that renamed a component.
  EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{kMsgMonitorNoParameter, kMsgNotANumber,
                                                         kMsgNotANumber, kMsgMonitorRenamed}));
  QLPE_EventFree(e);
  QLPE_Engine.triggerDefinitions = definitions;
}

TEST_F(LessonFlowDialogsTest, ReportEventsKeepTheirChoices) {
  QLPE_Event* report = QLPE_EventAlloc(kKindCmiReport);
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_TRUE(d.IsChecked(102)) << "a new report is in the custom format";
    d.texts[104] = "line";
    d.checked[102] = false;
    d.Check(101, true);
    // Choosing the other format disables the custom text, as that text has no use in it.
    EXPECT_FALSE(d.enabled[104]);
    d.Press(1);
  });
  ASSERT_TRUE(LessonEventDialog(report, &context_, false));
  EXPECT_EQ(+QLPE_Part(report)->report.aicc, 1);
  // The second opening reads the event back: the choice confirmed before is ticked, not the
  // default of a new report.
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_TRUE(d.IsChecked(101)) << "reopened with the format last confirmed";
    d.Press(2);
  });
  EXPECT_FALSE(LessonEventDialog(report, &context_, false));
  QLPE_EventFree(report);

  QLPE_Event* student = QLPE_EventAlloc(kKindStudentReport);
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(d.lists[1006], (std::vector<std::string>{"Test results", "Timer results"}));
    d.Type(1006, "Timer results");
    d.Press(1);
  });
  ASSERT_TRUE(LessonEventDialog(student, &context_, false));
  // The stored type is the position in the list, from 0: "Test results" is 0 and "Timer results"
  // is 1.
  EXPECT_EQ(+QLPE_Part(student)->studentReport.type, 1);
  QLPE_EventFree(student);
}

TEST_F(LessonFlowDialogsTest, LookingIntoAnotherLessonLeavesTheEditorsFolder) {
  NewLesson(&lesson_, "other/b.lpn");
  TextCopy(LessonPtr(lesson_.firstSegment)->label, "Far");
  ASSERT_EQ(QLPE_LessonSave(&lesson_), 1);
  // The folder is set after the save, so the lookup is the one lesson call between here and the
  // check that could change it.
  QLPE_Engine.currentFolder = Path("les/a");
  QLPE_Lesson other{};
  ASSERT_EQ(LessonLoadForLookup(Path("other/b.lpn").c_str(), &other), 1);
  EXPECT_EQ(QLPE_Engine.currentFolder, Path("les/a"));
  EXPECT_EQ(TextView(LessonPtr(other.firstSegment)->label), "Far");
  QLPE_LessonFree(&other);
}

}  // namespace

namespace {

TEST_F(LessonFlowDialogsTest, AMenuBuiltInItsDialogIsKeptAndSetsTheTemplate) {
  // A confirmed menu becomes the template for later menu events. It is reset before and after the
  // test, so that neither an earlier menu nor this one shapes what another test sees.
  LessonMenuTemplateReset();
  QLPE_Event* e = QLPE_EventAlloc(kKindMenu);
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(d.lists[1003], (std::vector<std::string>{"Menu", "Test"}));
    d.texts[10190] = "Gear?";
    d.Press(10197);  // the first selection needs no focused row
    d.Type(10191, "Up");
    d.Type(10192, "Down");
    d.Type(10193, "Stuck");
    // The press opens a Jump dialog for the second selection, which the next entry confirms. The
    // first and third are left without a jump.
    d.Press(400000 + 113);  // row 2's jump
    d.Type(1003, "Test");
    d.Press(1006);  // C is right
    d.Press(5002);  // the window page
    // Items of the style pages have a base number added to their id, 100000 for the window page.
    // The same control can thus appear on several pages without a clash.
    d.texts[100000 + 109] = "40";
    d.Press(100000 + 10136);  // colour fill
    d.Press(1);
  });
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(g_captions.back(), "Jump Event");
    d.Type(102, "Down branch");
    d.Press(1);
  });
  ASSERT_TRUE(LessonEventDialog(e, &context_, false));
  const QLPE_MenuPart& m = QLPE_Part(e)->menu;
  ASSERT_EQ(QLPE_MenuSelectionCount(m), 3);
  EXPECT_EQ(TextView(QLPE_MenuSelectionAt(m, 2)->text), "Stuck");
  EXPECT_EQ(LessonPtr(QLPE_MenuSelectionAt(m, 0)->jump), nullptr);
  ASSERT_NE(LessonPtr(QLPE_MenuSelectionAt(m, 1)->jump), nullptr);
  EXPECT_EQ(+m.isTest, 1);
  // The menu's right answer counts from 0, so C is 2, unlike the Test Question event, where C is
  // stored as 3.
  EXPECT_EQ(+m.correct, 2);
  EXPECT_EQ(+m.x, 40);
  EXPECT_EQ(+m.fillType, 2);
  // The next menu takes the styles, type and answer, not the selections or heading.
  QLPE_Event* next = QLPE_EventAlloc(kKindMenu);
  // The new event gets its values as soon as it is allocated, before any dialog is opened for it.
  EXPECT_EQ(+QLPE_Part(next)->menu.x, 40);
  EXPECT_EQ(+QLPE_Part(next)->menu.correct, 2);
  EXPECT_EQ(QLPE_MenuSelectionCount(QLPE_Part(next)->menu), 0);
  EXPECT_EQ(QLPE_Part(next)->menu.text[0], '\0');
  QLPE_EventFree(next);
  QLPE_EventFree(e);
  LessonMenuTemplateReset();
}

// The buttons along the top turn the menu dialog's pages: one page's items
// shown, every other page's hidden.
TEST_F(LessonFlowDialogsTest, AMenuDialogShowsOnePageAtATime) {
  LessonMenuTemplateReset();
  QLPE_Event* e = QLPE_EventAlloc(kKindMenu);
  g_script.push_back([](ScriptedDialog& d) {
    // Items 10133 with bases 100000, 200000 and 300000 are the same control on the three style
    // pages, so each row can check that its own is shown and the others are not.
    const struct {
      int button;
      std::vector<int> shown, hidden;  // the menu type, the heading frame; each style page's fill
    } pages[] = {
        {5003, {200000 + 10133}, {1003, 3350, 100000 + 10133, 300000 + 10133}},
        {5002, {100000 + 10133, 100000 + 90000}, {1003, 200000 + 10133, 300000 + 10133}},
        {5004, {300000 + 10133, 300000 + 10170}, {1003, 100000 + 10133, 200000 + 10133}},
        {5001, {1003, 3350, 10190}, {100000 + 10133, 200000 + 10133, 300000 + 10170}},
    };
    // The page with the menu type comes last, after the three style pages have hidden it, so
    // turning back to it is tested too.
    for (const auto& page : pages) {
      d.Press(page.button);
      for (int id : page.shown) EXPECT_TRUE(d.visible[id]) << "page " << page.button << " item " << id;
      for (int id : page.hidden) EXPECT_FALSE(d.visible[id]) << "page " << page.button << " item " << id;
    }
    d.Press(2);
  });
  EXPECT_FALSE(LessonEventDialog(e, &context_, false));
  QLPE_EventFree(e);
  LessonMenuTemplateReset();
}

TEST_F(LessonFlowDialogsTest, FlowEventsSurviveTwoSavesByteForByte) {
  const int32_t definitions = QLPE_Engine.triggerDefinitions;
  QLPE_Engine.triggerDefinitions = 2;
  NewLesson(&lesson_, "les/flow.lpn");
  QLPE_Segment* s = LessonPtr(lesson_.firstSegment);
  QLPE_Event* menu = QLPE_EventAlloc(kKindMenu);
  for (int i = 0; i < 3; ++i) {
    QLPE_MenuSelection* sel = QLPE_MenuSelectionAlloc();
    TextCopy(sel->text, std::string("choice ") + std::to_string(i));
    // The middle selection has no jump, so that an empty link between two filled ones has to
    // survive the saves.
    if (i != 1) {
      QLPE_Event* j = QLPE_EventAlloc(kKindJump);
      TextCopy(QLPE_Part(j)->jump.label, "S" + std::to_string(i));
      sel->jump = LessonRef(j);
    }
    QLPE_MenuPart& m = QLPE_Part(menu)->menu;
    // For an empty menu the count minus 1 is -1 and the lookup gives null. The first selection is
    // then hung on the menu itself and the later ones are linked behind the last.
    if (QLPE_MenuSelection* last = QLPE_MenuSelectionAt(m, QLPE_MenuSelectionCount(m) - 1)) {
      QLPE_MenuSelectionLink(&m, last, sel, 1);
    } else {
      m.first = LessonRef(sel);
    }
  }
  QLPE_SegmentAppendEvent(s, menu);
  QLPE_Event* test = QLPE_EventAlloc(kKindTestQuestion);
  TextCopy(QLPE_Part(test)->test.question, "Q");
  QLPE_Part(test)->test.right = 2;
  // Only the fifth answer has a jump. The empty entries before it must be read back as empty and
  // not shift it forward.
  QLPE_Part(test)->test.jumps[4] = LessonRef(QLPE_EventAlloc(kKindJump));
  QLPE_SegmentAppendEvent(s, test);
  QLPE_Event* jump = QLPE_EventAlloc(kKindJump);
  {
    QLPE_JumpPart& j = QLPE_Part(jump)->jump;
    auto* in = static_cast<QLPE_LmsSetValue*>(QLPE_Alloc(2 * sizeof(QLPE_LmsSetValue)));
    // The block is cleared first because only a name and a value are filled in each entry; the
    // remaining bytes have to be defined for a comparison byte for byte.
    std::memset(static_cast<void*>(in), 0, 2 * sizeof(QLPE_LmsSetValue));
    TextCopy(in[0].name, "a"), TextCopy(in[0].value, "1"), TextCopy(in[1].name, "b"),
        TextCopy(in[1].value, "2");
    j.lmsSet = LessonRef(in);
    j.lmsSetCount = 2;
    auto* out = static_cast<QLPE_LmsGetValue*>(QLPE_Alloc(sizeof(QLPE_LmsGetValue)));
    std::memset(static_cast<void*>(out), 0, sizeof(QLPE_LmsGetValue));
    TextCopy(out->name, "r"), TextCopy(out->param, "p");
    j.lmsGet = LessonRef(out);
    j.lmsGetCount = 1;
  }
  QLPE_SegmentAppendEvent(s, jump);
  // One monitor has a jump and one has none, so both forms go through the file.
  for (bool withJump : {true, false}) {
    QLPE_Event* monitor = NewEvent(kKindMonitor);
    // The condition "A" names the one component counted on the next line.
    TextCopy(QLPE_Part(monitor)->trigger.expression, "A");
    QLPE_Part(monitor)->trigger.count = 1;
    LessonPtr(QLPE_Part(monitor)->trigger.components)[0].index = -1;
    if (withJump) QLPE_Part(monitor)->trigger.jump = LessonRef(QLPE_EventAlloc(kKindJump));
    QLPE_SegmentAppendEvent(s, monitor);
  }
  ASSERT_EQ(QLPE_LessonSave(&lesson_), 1);
  const std::string first = Bytes(&lesson_);
  QLPE_Lesson loaded{};
  ASSERT_EQ(QLPE_LessonLoad(Path("les/flow.lpn").c_str(), &loaded, 0), 1);
  TextCopy(loaded.fileName, Path("les/flow2.lpn"));
  ASSERT_EQ(QLPE_LessonSave(&loaded), 1);
  QLPE_Lesson again{};
  ASSERT_EQ(QLPE_LessonLoad(Path("les/flow2.lpn").c_str(), &again, 0), 1);
  // The name is set back to that of the first file, so both byte strings are made from lessons of
  // the same name and a difference can only come from the contents.
  TextCopy(again.fileName, Path("les/flow.lpn"));
  EXPECT_EQ(Bytes(&again), first) << "a second save is byte-identical";
  const QLPE_Event* m = LessonPtr(LessonPtr(again.firstSegment)->firstEvent);
  ASSERT_EQ(QLPE_MenuSelectionCount(QLPE_Part(m)->menu), 3);
  EXPECT_EQ(LessonPtr(QLPE_MenuSelectionAt(QLPE_Part(m)->menu, 1)->jump), nullptr);
  QLPE_LessonFree(&loaded);
  QLPE_LessonFree(&again);
  QLPE_Engine.triggerDefinitions = definitions;
}

}  // namespace

namespace {

// The duration is stored in milliseconds whatever the unit: 90 seconds is 90 * 1000 = 90000, and
// 90 minutes is 90 * 60000 = 5400000.
TEST_F(LessonFlowDialogsTest, PauseDurationsFollowTheirUnit) {
  struct Case {
    int unitRadio;  // 104 Sec, 103 Min, 105 Msec
    const char* typed;
    int32_t stored;
  } const cases[] = {{104, "90", 90000}, {103, "90", 5400000}, {105, "90", 90}};
  for (const Case& c : cases) {
    QLPE_Event* e = QLPE_EventAlloc(kKindPause);
    g_script.push_back([c](ScriptedDialog& d) {
      d.Check(c.unitRadio, true);
      d.texts[102] = c.typed;
      // Ticking this box disables the duration, and unticking it makes the field usable again. The
      // value typed before must still be there when OK is pressed.
      d.Check(1096, true);
      EXPECT_FALSE(d.enabled[102]) << "waiting for an event has no duration";
      EXPECT_FALSE(d.enabled[1097]);
      d.Check(1096, false);
      EXPECT_TRUE(d.enabled[102]);
      d.Press(1);
    });
    ASSERT_TRUE(LessonEventDialog(e, &context_, false));
    EXPECT_EQ(+QLPE_Part(e)->pause.milliseconds, c.stored) << c.unitRadio;
    QLPE_EventFree(e);
  }
  QLPE_Event* e = QLPE_EventAlloc(kKindPause);
  QLPE_Part(e)->pause.milliseconds = 90000;
  QLPE_Part(e)->pause.timeUnit = 1;
  g_script.push_back([](ScriptedDialog& d) {
    // The 90000 milliseconds are one and a half minutes. With the unit set to minutes the field
    // shows 90000 / 60000 cut down to 1.
    EXPECT_EQ(d.ItemText(102), "1") << "whole minutes";
    d.Press(2);
  });
  EXPECT_FALSE(LessonEventDialog(e, &context_, false));
  QLPE_EventFree(e);
}

TEST_F(LessonFlowDialogsTest, TerminateListsTheSegmentsEventsOrItsHelp) {
  NewLesson(&lesson_);
  QLPE_Segment* s = LessonPtr(lesson_.firstSegment);
  QLPE_Event* help = QLPE_EventAlloc(kKindHelp);
  QLPE_SegmentAppendEvent(s, help);
  QLPE_Event* hint = QLPE_EventAlloc(kKindText);
  QLPE_EventAppendChild(s, help, hint);
  QLPE_Event* text = QLPE_EventAlloc(kKindText);
  TextCopy(text->description, "welcome");
  QLPE_SegmentAppendEvent(s, text);
  QLPE_SegmentAppendEvent(s, QLPE_EventAlloc(kKindPause));  // never listed
  QLPE_Event* stop = QLPE_EventAlloc(kKindTerminate);
  // The dialog builds its list from the segment given in the context, so both the lesson and the
  // segment are set before it opens.
  context_.lesson = &lesson_;
  context_.segment = s;
  // The numbers are copied out because the expected list lines are built from them inside the
  // script entry.
  const int32_t textNumber = text->eventNumber, hintNumber = hint->eventNumber;
  g_script.push_back([textNumber, hintNumber](ScriptedDialog& d) {
    ASSERT_EQ(d.lists[101].size(), 1u);
    // A line is the kind, the event number in square brackets and the description in braces. The
    // hint below has no description, so its braces are left out.
    EXPECT_EQ(d.lists[101][0], "Text[" + std::to_string(textNumber) + "]{welcome}");
    // Ticking this switches the list from the segment's own events to the children of its Help
    // event.
    d.Check(102, true);
    ASSERT_EQ(d.lists[101].size(), 1u);
    EXPECT_EQ(d.lists[101][0], "Text[" + std::to_string(hintNumber) + "]");
    d.Press(1);
    EXPECT_FALSE(d.ended) << "nothing selected";
    d.selection[101] = 0;
    d.Press(1);
  });
  ASSERT_TRUE(LessonEventDialog(stop, &context_, false));
  EXPECT_EQ(+QLPE_Part(stop)->terminate.eventNumber, hintNumber);
  EXPECT_EQ(+QLPE_Part(stop)->terminate.segmentHelp, 1);
  EXPECT_EQ(messages_.Texts().size(), 1u);
  QLPE_EventFree(stop);
}

}  // namespace

namespace {

TEST_F(LessonFlowDialogsTest, TheSnapshotCheckReportsInvalidSnapshotsAndVisitsEachLessonOnce) {
  // Beside the lesson, named up to the file name's first point; an untitled
  // lesson's in the editor's lesson folder.
  EXPECT_EQ(LessonSnapReportName("/les/v1.2/intro.lesson.lpn"), "/les/v1.2/intro.err");
  QLPE_Engine.currentFolder = Path("les");
  EXPECT_EQ(LessonSnapReportName(kLessonUntitledName), Path("les/Untitled.err"));
  // The other lesson: one Snap Shot event without a valid snapshot.
  NewLesson(&lesson_, "les/other.lpn");
  QLPE_SegmentAppendEvent(LessonPtr(lesson_.firstSegment), QLPE_EventAlloc(kKindSnapShot));
  ASSERT_EQ(QLPE_LessonSave(&lesson_), 1);
  QLPE_LessonFree(&lesson_);
  // This lesson: a snapshot and two jumps naming the other lesson in different case.
  NewLesson(&lesson_, "les/main.lpn");
  QLPE_Segment* s = LessonPtr(lesson_.firstSegment);
  TextCopy(s->label, "Start");
  QLPE_Event* snap = QLPE_EventAlloc(kKindSnapShot);
  QLPE_Part(snap)->snap.snapshot = 7;
  TextCopy(snap->description, "gate");
  QLPE_SegmentAppendEvent(s, snap);
  // The two names differ only in case, so a comparison that told them apart would visit the other
  // lesson twice.
  for (const std::string& name : {Path("les/other.lpn"), Path("les/OTHER.lpn")}) {
    QLPE_Event* j = QLPE_EventAlloc(kKindJump);
    TextCopy(QLPE_Part(j)->jump.fname, name);
    QLPE_SegmentAppendEvent(s, j);
  }
  std::vector<std::string> checked;
  std::string report;
  // The callback receives a folder and a snapshot file name and returns whether it is valid.
  // Number 7 becomes "snap.007", three digits with leading zeros, and only that name fails.
  const bool valid = LessonSnapCheckLesson(
      &lesson_,
      [&](const std::string&, const std::string& name) {
        checked.push_back(name);
        return name != "snap.007";
      },
      "", &report);
  EXPECT_FALSE(valid);
  // One call is for this lesson's snapshot and one for the other lesson's. Two jumps lead there,
  // so a second visit would make it three.
  EXPECT_EQ(checked.size(), 2u) << "the other lesson is checked once";
  EXPECT_NE(report.find("Invalid Snapshot:\nLesson: " + Path("les/main.lpn") + "\nSegment1: Start\nEvent" +
                        std::to_string(snap->eventNumber) + ": gate.\nDetails:No details:\n"),
            std::string::npos)
      << report;
}

}  // namespace

namespace {

// The snapshot module's check as the program installs it: snapshot 7 fails,
// with a report of its own beside the file.
int FailSeven(const char* name, const char* folder) {
  // Zero means the snapshot is good and any failure returns 1, even if the report cannot be
  // opened.
  if (std::string(name) != "snap.007") return 0;
  // The report is opened for appending, so a second failure adds its lines behind the first unless
  // the caller clears or separates them.
  std::FILE* f = std::fopen((std::string(folder) + "/snap.err").c_str(), "ab");
  if (!f) return 1;
  std::fputs("checked snap.007\nNavaid LSX not found\n", f);
  std::fclose(f);
  return 1;
}

TEST_F(LessonFlowDialogsTest, CheckSnapshotsWritesTheReportWithTheModulesDetailsAndSaysSo) {
  auto* const previous = QLPE_SnapshotFileCheck;
  QLPE_SnapshotFileCheck = nullptr;
  NewLesson(&lesson_, "les/checked.lesson.lpn");
  // The return value tells whether a check was made, not whether the snapshots are good: it is
  // false without the module's check and true below even with invalid snapshots.
  EXPECT_FALSE(QLPE_SnapCheckLesson(&lesson_)) << "nothing checks without the module's check";
  QLPE_SnapshotFileCheck = &FailSeven;
  QLPE_Segment* s = LessonPtr(lesson_.firstSegment);
  QLPE_Event* snap = QLPE_EventAlloc(kKindSnapShot);
  QLPE_Part(snap)->snap.snapshot = 3;
  QLPE_SegmentAppendEvent(s, snap);
  // The lesson is checked.lesson.lpn; both extensions go and "err" takes their place.
  const std::string reportName = Path("les/checked.err");
  ASSERT_TRUE(QLPE_SnapCheckLesson(&lesson_));
  EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{"All snapshots are valid"}));
  messages_.Clear();
  // Two failures: each entry has only its own details.
  for (int i = 0; i < 2; ++i) {
    QLPE_Event* bad = QLPE_EventAlloc(kKindSnapShot);
    QLPE_Part(bad)->snap.snapshot = 7;
    QLPE_SegmentAppendEvent(s, bad);
  }
  ASSERT_TRUE(QLPE_SnapCheckLesson(&lesson_));
  EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{"There are invalid snapshots.\nLook at " +
                                                         reportName + " file for details"}));
  std::string report;
  ASSERT_EQ(LessonReadFile(reportName, &report, 1 << 20), WholeFileResult::kOk);
  // Each entry frames the module's text between two lines of twenty equals signs. Its opening
  // "checked" line is left out.
  const std::string details =
      "Details:\n" + std::string(20, '=') + "\nNavaid LSX not found\n" + std::string(20, '=');
  const size_t first = report.find(details);
  ASSERT_NE(first, std::string::npos) << report;
  // Searching on from just after the first match finds the second entry, so both failures have the
  // full frame of their own.
  EXPECT_NE(report.find(details, first + 1), std::string::npos) << report;
  EXPECT_EQ(report.find("checked snap.007"), std::string::npos) << report;
  // If the second entry also took the first one's text, dropping the "checked" lines would put the
  // two navaid lines next to each other, which is the pattern searched for.
  EXPECT_EQ(report.find("LSX not found\nNavaid"), std::string::npos) << "details of one check only";
  QLPE_SnapshotFileCheck = previous;
}

// What the progress window shows when the check tells its result.
struct ProgressSeen {
  // The defaults are chosen to fail the test: if the progress window is never seen, no window is
  // counted, it is not visible and it passes for modal.
  int windows = 0;
  bool visible = false, modal = true;
  std::string caption, text;
  int value = -1;
};
ProgressSeen g_progressSeen;
// This takes the place of the message box, so it runs when the check tells its result and the
// progress window is still up. It copies what the window shows and answers OK, so nothing waits
// for a person.
int SeeProgress(void*, const char*, const char*, unsigned) {
  g_progressSeen = {};
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* p = qobject_cast<QProgressDialog*>(w);
    if (!p) continue;
    ++g_progressSeen.windows;
    g_progressSeen.visible = p->isVisible();
    // Both properties are read, since a window can be given a modality without being reported as
    // modal otherwise.
    g_progressSeen.modal = p->isModal() || p->windowModality() != Qt::NonModal;
    g_progressSeen.caption = p->windowTitle().toStdString();
    g_progressSeen.text = p->labelText().toStdString();
    g_progressSeen.value = p->value();
  }
  return IDOK;
}

// The check shows where it is in a window that waits for nothing; an invalid
// snapshot turns its status to "Invalid"; the window is gone afterwards.
TEST_F(LessonFlowDialogsTest, CheckSnapshotsShowsItsProgressWithoutWaiting) {
  ASSERT_TRUE(TestGui());
  auto* const previous = QLPE_SnapshotFileCheck;
  QLPE_SnapshotFileCheck = &FailSeven;
  NewLesson(&lesson_, "les/progress.lpn");
  QLPE_Segment* first = LessonPtr(lesson_.firstSegment);
  QLPE_Segment* second = QLPE_SegmentAlloc();
  QLPE_SegmentInsert(first, second, 1);
  lesson_.lastSegment = LessonRef(second);
  TextCopy(second->label, "Approach");
  QLPE_Event* snap = QLPE_EventAlloc(kKindSnapShot);
  QLPE_Part(snap)->snap.snapshot = 7;
  TextCopy(snap->description, "gate");
  QLPE_SegmentAppendEvent(second, snap);

  // The replacement is in force for the check alone. The earlier sink is put back before any
  // assertion can leave the test.
  const MessageBoxSink before = PlatformSetMessageBoxSink(&SeeProgress);
  const bool checked = QLPE_SnapCheckLesson(&lesson_);
  PlatformSetMessageBoxSink(before);
  QLPE_SnapshotFileCheck = previous;
  ASSERT_TRUE(checked);
  EXPECT_EQ(g_progressSeen.windows, 1);
  EXPECT_TRUE(g_progressSeen.visible);
  EXPECT_FALSE(g_progressSeen.modal) << "a modal window would hold the frames";
  EXPECT_EQ(g_progressSeen.caption, "Snap Check in Progress");
  EXPECT_EQ(g_progressSeen.text, "Lesson: " + std::string(TextView(lesson_.fileName)) + "\nSegment: #" +
                                     std::to_string(second->number) + ": Approach\nEvent: Snapshot" +
                                     std::to_string(snap->eventNumber) + ": gate\nStatus: Invalid");
  EXPECT_EQ(g_progressSeen.value, 10) << "the second segment";
  // The same search through the top-level windows, made after the check has returned, must find no
  // progress window.
  int left = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) left += qobject_cast<QProgressDialog*>(w) ? 1 : 0;
  EXPECT_EQ(left, 0) << "the window stays after the check";
}

TEST_F(LessonFlowDialogsTest, ASnapShotNeedsASnapshotAndTakesTheCurrentState) {
  LessonPlayer player;
  // The dialog reaches the player through the context, and the save asked for by "Use current" is
  // left with that player.
  context_.player = &player;
  QLPE_Event* e = QLPE_EventAlloc(kKindSnapShot);
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(d.ItemText(11117), "No snap loaded");
    d.Press(1);
    EXPECT_FALSE(d.ended) << "OK without a snapshot stays";
    d.Press(106);  // Load from disk, cancelled
    EXPECT_FALSE(d.ended);
    // Taking the current state ends the dialog by itself, with no OK needed.
    d.Press(103);  // Use current
    EXPECT_TRUE(d.ended);
  });
  ASSERT_TRUE(LessonEventDialog(e, &context_, false));
  const int32_t number = QLPE_Part(e)->snap.snapshot;
  EXPECT_GT(number, 0);
  EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{"No snap loaded", "No snap loaded"}));
  // Confirming the dialog only leaves a request with the player. The file name and the save flag
  // appear in the block after this step.
  player.Step();  // the save request goes out
  char name[16];
  // The file name is the number padded to three digits: 7 would give "snap.007".
  std::snprintf(name, sizeof name, "snap.%03d", number);
  EXPECT_EQ(TextView(player.block.snapFileName), name);
  EXPECT_GT(+player.block.snapSave, 0);
  QLPE_EventFree(e);
}

// The chooser is installed as a plain function and cannot capture anything, so the file it is to
// return is kept here.
std::string g_chosen;
std::string ChooseChosen(void*, const PlatformFileQuestion&) { return g_chosen; }

TEST_F(LessonFlowDialogsTest, LoadFromDiskKeepsOnlyASnapshotFile) {
  LessonPlayer player;
  context_.player = &player;
  const PlatformFileChooser previous = PlatformSetFileChooser(&ChooseChosen);
  // Each stream is a temporary that is closed at the end of its statement, so both files are
  // complete on disk before the dialog reads them.
  std::ofstream(Path("notes.snp")) << "a text file, no snapshot\n";
  std::ofstream(Path("good.snp"), std::ios::binary) << std::string(kSnapMagic) + std::string(200, '\0');
  QLPE_Event* e = QLPE_EventAlloc(kKindSnapShot);
  g_script.push_back([this](ScriptedDialog& d) {
    // The first choice is refused with a message and the dialog stays open. The second is accepted
    // and ends it.
    g_chosen = Path("notes.snp");
    d.Press(106);
    EXPECT_FALSE(d.ended) << "the dialog stays for another choice";
    g_chosen = Path("good.snp");
    d.Press(106);
    EXPECT_TRUE(d.ended);
  });
  ASSERT_TRUE(LessonEventDialog(e, &context_, false));
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Invalid Snap File> " + Path("notes.snp")});
  const int32_t number = QLPE_Part(e)->snap.snapshot;
  ASSERT_GT(number, 0);
  std::string kept;
  // The chosen file has been copied under the lesson's own snapshot name for that number, and the
  // copy is what is read here.
  ASSERT_EQ(ReadWholeFile(QLPE_SnapFileName(number), &kept), WholeFileResult::kOk);
  EXPECT_EQ(kept.substr(0, 8), std::string(kSnapMagic).substr(0, 8)) << "the snapshot, not the text";
  player.Step();  // only the good file's restore goes out
  // The player is asked to restore from the file that was picked, by its own name; the refused
  // text file left no request behind.
  EXPECT_EQ(TextView(player.block.snapFileName), "good.snp");
  PlatformSetFileChooser(previous);
  QLPE_EventFree(e);
}

}  // namespace
