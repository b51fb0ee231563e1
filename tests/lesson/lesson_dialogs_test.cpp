// The editor's dialogs driven through a scripted dialog runner: what the
// author types and presses, and what reaches the lesson.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "fake_panel_services.h"
#include "lesson/editor/lesson_dialogs.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_fields.h"
#include "lesson/editor/lesson_overlay_dialogs.h"
#include "lesson/editor/lesson_params.h"
#include "lesson/editor/lesson_rich_text_dialogs.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_rich_text.h"
#include "lesson/lesson_rtf.h"
#include "lesson/lesson_test_files.h"
#include "scripted_dialog.h"

namespace {

// Runs the lesson editor's dialogs against scripts instead of a screen. A test queues one closure
// per expected dialog on g_script, in the order the dialogs will open, and then calls the dialog
// function, during which the closure types, presses and checks; control 1 is OK and control 2 is
// Cancel. Afterwards the test checks the event, the result, g_captions and messages_. The rule
// under test is that a dialog edits a copy and changes its event only on an accepted OK. Some
// confirmed values also become defaults for later events, and QLPE_EventTest is global, so that
// state is reset where a test would leave it behind.
class LessonDialogsTest : public LessonTest {
 protected:
  // QLPE_EventTest is global and can still name an event that the test has freed, so it is emptied
  // before another test can look at it.
  ~LessonDialogsTest() override { QLPE_EventTest = {}; }
  ScriptedDialogs dialogs_;
  LessonDialogContext context_;
};

// Opens the same event twice, first ending in OK and then in Cancel, so the second round can show
// that the values stored by the first survive.
TEST_F(LessonDialogsTest, TheTextDialogWritesItsOwnCopyBackOnOkOnly) {
  QLPE_Event* e = QLPE_EventAlloc(kKindText);
  TextCopy(QLPE_Part(e)->text.text, "old");
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(d.ItemText(102), "old");
    EXPECT_TRUE(d.IsChecked(104)) << "a new Text event is a Screen window";
    d.SetItemText(102, "Speed $Speed$ knots");
    d.SetItemText(109, "40");
    // Eleven digits are typed and 123456789 is stored, so the cut comes before the conversion and
    // the number never gets near the 32-bit limit.
    d.SetItemText(110, "12345678901");  // the field's nine characters
    d.SetItemText(111, "300");
    d.SetItemText(112, "80");
    // Unlike the placement fields, the score field takes all twelve characters, so the limit has
    // to be applied to the value: -99999999999 ends as -2147483648.
    d.SetItemText(113, "-99999999999");  // clamped, not wrapped
    d.SetItemText(177, "speed check");
    d.Press(108);  // Transparent
    EXPECT_FALSE(d.enabled[116]) << "a Transparent window has no OK button";
    d.Press(129);  // left
    d.Press(1);
  });
  ASSERT_TRUE(LessonEventDialog(e, &context_, false));
  const QLPE_TextPart& t = QLPE_Part(e)->text;
  EXPECT_EQ(TextView(t.text), "Speed $Speed$ knots");
  // The unary plus turns the field into a temporary value. EXPECT_EQ takes its arguments by
  // reference, and a field narrower than int is also promoted, so it is compared and printed as a
  // number.
  EXPECT_EQ(+(t.x), 40);
  EXPECT_EQ(+(t.y), 123456789);
  EXPECT_EQ(+(t.dx), 300);
  // The window style and the alignment come from the last button pressed in each group: 108 gives
  // display 2, and 129 gives alignment 0.
  EXPECT_EQ(+(t.display), 2);
  EXPECT_EQ(+(t.alignment), 0);
  // Written as a subtraction because 2147483648 does not fit in a 32-bit int, so the smallest int
  // cannot be written as one negated int literal.
  EXPECT_EQ(+(e->score), -2147483647 - 1);
  EXPECT_EQ(TextView(e->description), "speed check");
  // The next Text event starts with the confirmed placement.
  QLPE_Event* next = QLPE_EventAlloc(kKindText);
  // The width of 300 carries over to the next event but the left alignment does not: a fresh event
  // is back at 1, although 0 was just confirmed.
  EXPECT_EQ(+(QLPE_Part(next)->text.dx), 300);
  EXPECT_EQ(+(QLPE_Part(next)->text.alignment), 1);
  QLPE_EventFree(next);

  // Changes one value in the kind's own part and one on the event itself, since Cancel has to
  // protect both.
  g_script.push_back([](ScriptedDialog& d) {
    d.SetItemText(102, "changed");
    d.SetItemText(177, "changed");
    d.Press(2);
  });
  EXPECT_FALSE(LessonEventDialog(e, &context_, false));
  EXPECT_EQ(TextView(QLPE_Part(e)->text.text), "Speed $Speed$ knots");
  EXPECT_EQ(TextView(e->description), "speed check");
  QLPE_EventFree(e);
}

// Each case spoils one field among otherwise good ones. One bad field must hold back the whole
// dialog, not just its own value.
TEST_F(LessonDialogsTest, ANumberFieldHoldingNoNumberKeepsTheDialogOpenAndStoresNothing) {
  const struct {
    int field;
    const char* text;
  } cases[] = {{109, "abc"}, {110, "12a"}, {111, ""}, {112, "1.5"}, {113, "-"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " '" + c.text + "'");
    QLPE_Event* e = QLPE_EventAlloc(kKindText);
    // A marker value. Except in the first case, field 109 holds a number when OK is refused, so x
    // still being 7 shows that good fields are not stored ahead of the check on the bad one.
    QLPE_Part(e)->text.x = 7;
    // Capturing c by reference is fine here because the closure runs inside the LessonEventDialog
    // call of the same loop pass.
    g_script.push_back([&c](ScriptedDialog& d) {
      d.SetItemText(109, " 40 ");
      d.SetItemText(102, "typed");
      // Comes after the good values so that it replaces the 40 when the case is about field 109
      // itself.
      d.SetItemText(c.field, c.text);
      d.Press(1);
      EXPECT_FALSE(d.ended);
      // The refused OK leaves the dialog open, so the script has to cancel it to let
      // LessonEventDialog return.
      d.Press(2);
    });
    EXPECT_FALSE(LessonEventDialog(e, &context_, false));
    EXPECT_EQ(+QLPE_Part(e)->text.x, 7);
    EXPECT_EQ(TextView(QLPE_Part(e)->text.text), "");
    // Exactly one message is expected although two buttons were pressed, so Cancel does not check
    // the numbers.
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kMsgNotANumber});
    messages_.Clear();
    QLPE_EventFree(e);
  }
}

// Every dialog with number fields of its own refuses letters in them as the
// Text dialog does, and its untouched fields pass.
TEST_F(LessonDialogsTest, EveryKindsNumberFieldsRefuseLettersAndTheirOwnValuesPass) {
  FakePanels panels;
  panels.Install();
  const struct {
    int kind;
    int field;
    const char* text;
  } cases[] = {
      {kKindTimer, 109, "abc"},         {kKindTimer, 116, "1m"},
      {kKindPause, 102, "five"},        {kKindWindowsMessage, 101, "x"},
      {kKindMenu, 100010, "thick"},     {kKindMenu, 300109, "12a"},
      {kKindMenu, 310170, "wide"},      {kKindGraphics, 111, "a"},
      {kKindGraphics, 1064, "1s"},      {kKindAnimation, 11104, "fast"},
      {kKindRichText, kRichX + 2, "w"}, {kKindRichText, kRichMarginLeft, "1cm"},
      {kKindHotspot, 1055, "w"},        {kKindHotspot, 115, "x"},
      {kKindKeySequence, 109, "three"}, {kKindKeySequence, 107, "w"},
      {kKindWinKeys, 109, "v"},         {kKindBitmap, 110, "y"},
      {kKindPointer, 109, "left"},      {kKindHighlightedArea, 112, "tall"},
      {kKindTimer, 113, "ten"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " field " + std::to_string(c.field) + " '" + c.text +
                 "'");
    QLPE_Event* e = QLPE_EventAlloc(c.kind);
    // The score lies outside the union that is compared byte by byte below, so it gets a known
    // value and a check of its own.
    e->score = 3;
    // A copy of the entire union, not just the part used by this kind, so a stray write anywhere
    // in it shows up.
    const QLPE_EventUnion before = *QLPE_Part(e);
    bool refused = false;
    g_script.push_back([&](ScriptedDialog& d) {
      // ASSERT_TRUE returns from the closure only. With an unknown id nothing is pressed, refused
      // stays false and the checks after the call fail as well.
      ASSERT_TRUE(d.texts.count(c.field)) << "no such field";
      d.SetItemText(c.field, c.text);
      d.Press(1);
      // The dialog object is at hand only while the script runs, so the state right after OK is
      // carried out in a variable before Cancel ends the dialog.
      refused = !d.ended;
      d.Press(2);
    });
    EXPECT_FALSE(LessonEventDialog(e, &context_, false));
    EXPECT_TRUE(refused) << "OK closed the dialog";
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kMsgNotANumber});
    EXPECT_EQ(std::memcmp(QLPE_Part(e), &before, sizeof before), 0) << "the event changed";
    EXPECT_EQ(+e->score, 3);
    messages_.Clear();

    // The values the dialog shows itself pass.
    g_script.push_back([](ScriptedDialog& d) { d.Press(1); });
    EXPECT_TRUE(LessonEventDialog(e, &context_, false));
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    messages_.Clear();
    QLPE_EventFree(e);
  }
  panels.Uninstall();
}

TEST_F(LessonDialogsTest, TestShowsTheTypedTextAndBlocksOkUntilStopped) {
  // Static locals can be used by the callbacks below without a capture, and the closure and the
  // test body read the same variables.
  static QLPE_Event* shown = nullptr;
  static std::string shownText;
  // The three callbacks imitate one text window: showing records the event and its text, textShown
  // compares against that event, and closing clears it.
  context_.windows.showText = [](QLPE_Event* ev, const QLPE_TextPart* t, const QLPE_Lesson*) {
    shown = ev;
    shownText = t->text;
    return true;
  };
  context_.windows.textShown = [](const QLPE_Event* ev) { return ev == shown; };
  context_.windows.closeText = [](QLPE_Event*) { shown = nullptr; };
  QLPE_Event* e = QLPE_EventAlloc(kKindText);
  g_script.push_back([&](ScriptedDialog& d) {
    d.SetItemText(102, "typed");
    // Button 1102 has two roles. It starts the test and then reads Stop, and pressing it again
    // closes the window and restores the caption Test.
    d.Press(1102);
    EXPECT_EQ(d.ItemText(1102), "Stop");
    // The window already has the typed text although OK has not been pressed, so the test takes
    // its text from the dialog's fields and not from the stored event.
    EXPECT_EQ(shownText, "typed");
    EXPECT_NE(shown, e) << "the test shows a copy, not the edited event";
    d.Press(1);
    d.Press(2);
    EXPECT_FALSE(d.ended) << "OK and Cancel wait for Stop";
    // Called from inside the open dialog with no script queued for it. The single caption checked
    // after the call confirms that no second dialog came up.
    EXPECT_FALSE(LessonEventDialog(e, &context_, false)) << "no second dialog";
    d.Press(1102);
    EXPECT_EQ(d.ItemText(1102), "Test");
    EXPECT_EQ(shown, nullptr);
    d.Press(1);
  });
  EXPECT_TRUE(LessonEventDialog(e, &context_, false));
  EXPECT_FALSE(QLPE_EventTest.underTest);
  EXPECT_EQ(g_captions, (std::vector<std::string>{"Text Event"}));
  // Refused while a lesson runs; kinds without parameters need no dialog.
  EXPECT_FALSE(LessonEventDialog(e, &context_, true));
  QLPE_Event* end = QLPE_EventAlloc(kKindEndLesson);
  // True here means that the caller may go on, not that a dialog was confirmed; the caption count
  // stays at one.
  EXPECT_TRUE(LessonEventDialog(end, &context_, false));
  EXPECT_EQ(g_captions.size(), 1u);
  QLPE_EventFree(end);
  QLPE_EventFree(e);
}

TEST_F(LessonDialogsTest, StartingAndStoppingLeaveNoEventUnderTestBehind) {
  QLPE_Event* pause = QLPE_EventAlloc(kKindPause);
  QLPE_Event* layout = QLPE_EventAlloc(kKindLayout);
  QLPE_Event* text = QLPE_EventAlloc(kKindText);
  // No window callbacks are set. A Layout event still starts and ends with this, whereas a Pause
  // event reports 0 because it has nothing to start.
  LessonWindows none;
  EXPECT_EQ(QLPE_StartEvent(pause, none, nullptr), 0);
  EXPECT_FALSE(QLPE_EventTest.underTest) << "a kind that starts nothing is not under test";
  EXPECT_EQ(QLPE_StartEvent(layout, none, nullptr), 1);
  EXPECT_TRUE(QLPE_EventTest.underTest);
  EXPECT_EQ(QLPE_TerminateEvent(layout, none), 1);
  EXPECT_FALSE(QLPE_EventTest.underTest);
  // The first terminate emptied the test state, so the second finds nothing to end and reports the
  // first of the two messages expected below.
  EXPECT_EQ(QLPE_TerminateEvent(layout, none), 0);
  // Sets the state by hand: the Text event is marked as under test but no window was ever shown
  // for it. Ending it therefore fails with the other message.
  QLPE_EventTest = {true, text};
  EXPECT_EQ(QLPE_TerminateEvent(text, none), 0);
  EXPECT_EQ(messages_.Texts(),
            (std::vector<std::string>{"There is no event to terminate", "The event is not testing"}));
  QLPE_EventFree(pause);
  QLPE_EventFree(layout);
  QLPE_EventFree(text);
}

TEST_F(LessonDialogsTest, ParametersAreEditedOnACopyAndLabelsStayUnique) {
  QLPE_Lesson lesson;
  NewLesson(&lesson);
  // Builds the script for one nested parameter dialog. The inner closure keeps the name pointer by
  // value, which stays valid because the callers pass string literals.
  auto add = [](const char* name) {
    return [name](ScriptedDialog& d) {
      d.SetItemText(11102, name);
      d.SetItemText(1068, "Text string");
      d.Press(1);
    };
  };
  // Add Speed and Alt, try to rename Alt to Speed, then OK.
  g_script.push_back([](ScriptedDialog& d) {
    d.Press(1073);
    d.Press(1073);
    d.SelectListItem(1072, 1);
    d.Press(1075);
    // The refused rename leaves Alt in the list, and the outer dialog can still be confirmed.
    EXPECT_EQ(d.lists[1072], (std::vector<std::string>{"Speed()", "Alt()"}));
    d.Press(1);
  });
  g_script.push_back(add("Speed"));
  g_script.push_back(add("Alt"));
  g_script.push_back(add("Speed"));
  ASSERT_TRUE(LessonParametersDialog(&lesson, nullptr));
  EXPECT_EQ(+(lesson.paramCount), 2);
  // The result is a position counted from zero, so Alt, added second, is found at 1.
  EXPECT_EQ(QLPE_ParamFind(&lesson, "Alt"), 1);
  EXPECT_EQ(+(LessonPtr(lesson.params)[1].type), 1);
  EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{"Parameter's name already exists"}));
  // Cancel after a delete keeps the lesson's list.
  g_script.push_back([](ScriptedDialog& d) {
    d.SelectListItem(1072, 0);
    d.Press(1074);
    d.Press(2);
  });
  EXPECT_FALSE(LessonParametersDialog(&lesson, nullptr));
  EXPECT_EQ(+(lesson.paramCount), 2);

  QLPE_Segment* s1 = LessonPtr(lesson.firstSegment);
  QLPE_Segment* s2 = QLPE_SegmentAlloc();
  // The insertion is not given the lesson, so the test sets the lesson's last link itself on the
  // next line.
  QLPE_SegmentInsert(s1, s2, 1);
  lesson.lastSegment = LessonRef(s2);
  TextCopy(s1->label, "QUIZ");
  g_script.push_back([](ScriptedDialog& d) {
    // The label already belongs to the first segment, so OK must be refused. Typing another label
    // into the same open dialog then succeeds.
    d.SetItemText(125, "QUIZ");
    d.Press(1);
    EXPECT_FALSE(d.ended) << "the dialog stays open with the typed label";
    d.SetItemText(125, "END");
    d.SetItemText(102, "the end");
    d.Press(1);
  });
  ASSERT_TRUE(LessonSegmentDialog(&lesson, s2, nullptr));
  EXPECT_EQ(TextView(s2->label), "END");
  EXPECT_EQ(TextView(s2->description), "the end");
  QLPE_LessonFree(&lesson);
}

}  // namespace

namespace {

TEST_F(LessonDialogsTest, PictureDialogsRefuseACutPathAndKeepTheirFieldsWithinRange) {
  QLPE_Event* bitmap = QLPE_EventAlloc(kKindBitmap);
  TextCopy(QLPE_Part(bitmap)->bitmap.file, "old.bmp");
  // The path has 10 + 260 + 4 = 274 characters, more than the event's file field holds.
  const std::string longPath = "/pictures/" + std::string(260, 'p') + ".bmp";
  g_script.push_back([&](ScriptedDialog& d) {
    EXPECT_EQ(d.ItemText(102), "old.bmp");
    d.SetItemText(102, longPath.c_str());
    d.Press(1);
    EXPECT_FALSE(d.ended) << "a path that does not fit is refused, not cut";
    d.SetItemText(102, "cockpit.bmp");
    d.SetItemText(109, "12");
    d.SetItemText(110, "34");
    d.SetItemText(111, "200");
    d.SetItemText(112, "100");
    d.CheckItem(104, true);
    // CheckItem sets the state of the box and Press then delivers the click, the order in which a
    // dialog would see them from a user.
    d.Press(104);
    d.Press(1);
  });
  ASSERT_TRUE(LessonEventDialog(bitmap, &context_, false));
  const QLPE_BitmapPart& b = QLPE_Part(bitmap)->bitmap;
  EXPECT_EQ(TextView(b.file), "cockpit.bmp");
  EXPECT_EQ(+(b.x), 12);
  EXPECT_EQ(+(b.dy), 100);
  EXPECT_EQ(+(b.frame), 1);
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kMsgFileNameTooLong});

  QLPE_Event* area = QLPE_EventAlloc(kKindHighlightedArea);
  QLPE_Event* pointer = QLPE_EventAlloc(kKindPointer);
  // The direction list has nine lines, so 200 matches none of them.
  QLPE_Part(pointer)->pointer.style = 200;  // from a damaged file
  // Two scripts are queued before either dialog opens. The area dialog is called first below and
  // takes this one.
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(d.ItemText(103), "3") << "a new area's line width";
    d.SetItemText(103, "300");
    d.Press(1);
  });
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(d.lists[103].size(), 9u);
    EXPECT_EQ(d.selection.count(103), 0u) << "an unknown direction selects nothing";
    d.SetItemText(109, "640");
    d.Press(1);
  });
  ASSERT_TRUE(LessonEventDialog(area, &context_, false));
  // The low 8 bits of 300 would be 44, which looks like a valid width, so the limit has to be
  // applied before the value is narrowed.
  EXPECT_EQ(+(QLPE_Part(area)->highlight.lineWidth), 100) << "held to the range, not its low 8 bits";
  ASSERT_TRUE(LessonEventDialog(pointer, &context_, false));
  EXPECT_EQ(+(QLPE_Part(pointer)->pointer.x), 640);
  // With no line selected, OK keeps the stored direction instead of writing a made-up one over it.
  EXPECT_EQ(+(QLPE_Part(pointer)->pointer.style), 200);
  EXPECT_EQ(g_captions,
            (std::vector<std::string>{"Bitmap Event", "Highlighted Area Event", "Pointer Event"}));
  QLPE_EventFree(bitmap);
  QLPE_EventFree(area);
  QLPE_EventFree(pointer);
}

TEST_F(LessonDialogsTest, APictureTestShowsACopyAndCancelLeavesTheEventAsItWas) {
  static QLPE_Event* shown = nullptr;
  static int32_t shownX = 0;
  context_.windows.showOverlay = [](QLPE_Event* ev, const QLPE_EventUnion* part) {
    shown = ev;
    // Reads the position from the part handed to the callback, which is how the test can see 77
    // while the event itself still holds 5.
    shownX = part->pointer.x;
    return true;
  };
  context_.windows.overlayShown = [](const QLPE_Event* ev) { return ev == shown; };
  context_.windows.closeOverlay = [](QLPE_Event*) { shown = nullptr; };
  QLPE_Event* e = QLPE_EventAlloc(kKindPointer);
  QLPE_Part(e)->pointer.x = 5;
  e->score = 7;
  g_script.push_back([&](ScriptedDialog& d) {
    d.SetItemText(109, "77");
    // Changes the score as well, so that the final Cancel has something to discard both inside and
    // outside the kind's own part.
    d.SetItemText(113, "3");
    d.Press(1102);
    EXPECT_EQ(d.ItemText(1102), "Stop");
    EXPECT_EQ(shownX, 77);
    EXPECT_NE(shown, e);
    d.Press(2);
    EXPECT_FALSE(d.ended) << "Cancel waits for Stop";
    d.Press(1102);
    EXPECT_EQ(shown, nullptr);
    d.Press(2);
  });
  EXPECT_FALSE(LessonEventDialog(e, &context_, false));
  EXPECT_EQ(+(QLPE_Part(e)->pointer.x), 5);
  EXPECT_EQ(+(e->score), 7);
  EXPECT_FALSE(QLPE_EventTest.underTest);
  QLPE_EventFree(e);
}

}  // namespace

namespace {

TEST_F(LessonDialogsTest, TheTimerDialogShowsTheTargetAsHoursMinutesSecondsAndNewTimersTakeItsChoices) {
  QLPE_Event* e = QLPE_EventAlloc(kKindTimer);
  // 3700 seconds are 1 x 3600 + 1 x 60 + 40, so the three fields show 1, 1 and 40, and OK has to
  // put them together to the same total.
  QLPE_Part(e)->timer.seconds = 3700;
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(d.ItemText(114), "1");
    EXPECT_EQ(d.ItemText(116), "1");
    EXPECT_EQ(d.ItemText(117), "40");
    d.SetItemText(109, "15");
    d.SetItemText(111, "120");
    d.SetItemText(112, "40");
    d.CheckItem(1009, true);
    d.Press(1009);
    d.Press(1);
  });
  ASSERT_TRUE(LessonEventDialog(e, &context_, false));
  const QLPE_TimerPart& t = QLPE_Part(e)->timer;
  EXPECT_EQ(+(t.seconds), 3700) << "read back unchanged";
  EXPECT_EQ(+(t.frame), 1);
  QLPE_Event* next = QLPE_EventAlloc(kKindTimer);
  EXPECT_EQ(+(QLPE_Part(next)->timer.x), 15) << "the placement typed in the dialog";
  EXPECT_EQ(+(QLPE_Part(next)->timer.dx), 120);
  EXPECT_EQ(+(QLPE_Part(next)->timer.frame), 1);
  // Placement and frame are carried over to new timers, but the target time is not: it starts at 0
  // and not at 3700.
  EXPECT_EQ(+(QLPE_Part(next)->timer.seconds), 0);
  QLPE_EventFree(next);
  QLPE_EventFree(e);
  // The confirmed choices are kept in the global engine, so they are put back to keep timers
  // allocated later from starting at 15 with a frame.
  QLPE_Engine.defaults = LessonEventDefaults{};
}

}  // namespace

namespace {

PlatformRichText Typed(const char* text) {
  // One paragraph holding one run is the smallest page that carries text.
  PlatformRichText page(1);
  PlatformRichRun run;
  run.text = text;
  page[0].runs.push_back(run);
  return page;
}

// The text of a page as the page editor shows it.
std::string Shown(const PlatformRichText& page) {
  std::string out;
  // Runs are joined without any mark between paragraphs, so two paragraphs "a" and "b" read as
  // "ab", and a page with no runs reads as an empty string.
  for (const PlatformRichParagraph& p : page)
    for (const PlatformRichRun& r : p.runs) out += r.text;
  return out;
}

// The event's pages as plain texts.
std::string Pages(const QLPE_Event* e) {
  std::string out;
  const QLPE_RichTextPart& r = QLPE_Part(e)->rich;
  for (int32_t i = 0; i < LessonRichPageCount(r); ++i) {
    PlatformRichText page;
    // Pages are stored as RTF. Decoding them first makes the comparison depend on the text alone
    // and not on how the RTF was written.
    LessonRtfRead(LessonRichPageText(LessonRichPageAt(r, i)), &page);
    out += (i ? "," : "") + Shown(page);
  }
  return out;
}

QLPE_Event* RichEvent(const std::vector<const char*>& pages) {
  QLPE_Event* e = QLPE_EventAlloc(kKindRichText);
  QLPE_RichTextPart& r = QLPE_Part(e)->rich;
  for (size_t i = 0; i < pages.size(); ++i) {
    // A new Rich Text event already has its first page, so only later pages are inserted, each
    // after the one before: for index 1 the call names page 0.
    if (i > 0) LessonRichInsertPage(&r, static_cast<int32_t>(i) - 1);
    const std::string rtf = LessonRtfWrite(Typed(pages[i]));
    QLPE_RichTextBlockSetText(LessonRichPageAt(r, static_cast<int32_t>(i)), rtf.data(),
                              static_cast<int32_t>(rtf.size()));
  }
  return e;
}

TEST_F(LessonDialogsTest, TheRichTextDialogEditsPagesOnACopyAndWritesThemBackOnOkOnly) {
  QLPE_Event* e = RichEvent({"A", "B"});
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(Shown(d.rich[kRichEditor]), "A");
    EXPECT_EQ(d.ItemText(kRichPageNumber), "1");
    EXPECT_EQ(d.ItemText(kRichPageCount), "2");
    // The new page goes after the current one, so with A shown it becomes page 2 of 3 and B moves
    // to page 3.
    d.Press(kRichInsertPage);
    EXPECT_EQ(d.ItemText(kRichPageNumber), "2");
    EXPECT_EQ(d.ItemText(kRichPageCount), "3");
    EXPECT_EQ(Shown(d.rich[kRichEditor]), "") << "a new page is empty";
    EXPECT_EQ(d.aligned[kRichEditor], 1) << "and opens centred";
    // Puts text straight into the editor control, as typing would. It reaches the dialog's copy of
    // the pages only when another page is chosen or OK is pressed.
    d.rich[kRichEditor] = Typed("N");
    // With three pages, 0 and 4 lie just outside the range and x is no number. None may switch the
    // page, or the unsaved N would vanish from the editor.
    for (const char* ignored : {"0", "4", "x"}) {
      d.Type(kRichPageNumber, ignored);
      EXPECT_EQ(Shown(d.rich[kRichEditor]), "N") << ignored;
    }
    d.Type(kRichPageNumber, "1");
    EXPECT_EQ(Shown(d.rich[kRichEditor]), "A");
    d.Type(kRichPageNumber, "2");
    EXPECT_EQ(Shown(d.rich[kRichEditor]), "N") << "the typed page was kept";
    // Frame does not apply to a transparent window, so it is only disabled. Its check mark is kept
    // and is there again once Colored is chosen.
    d.Press(kRichTransparent);
    EXPECT_FALSE(d.enabled[kRichFrame]);
    d.Press(kRichColored);
    EXPECT_TRUE(d.enabled[kRichFrame]);
    EXPECT_TRUE(d.IsChecked(kRichFrame)) << "Frame as stored";
    d.SetItemText(kRichX, "30");
    d.Press(1);
  });
  ASSERT_TRUE(LessonEventDialog(e, &context_, false));
  EXPECT_EQ(Pages(e), "A,N,B");
  EXPECT_EQ(+QLPE_Part(e)->rich.x, 30);

  // Pages inserted and deleted, then Cancel: the event keeps its pages.
  g_script.push_back([](ScriptedDialog& d) {
    d.Type(kRichPageNumber, "2");
    d.Press(kRichDeletePage);
    EXPECT_EQ(d.ItemText(kRichPageNumber), "1") << "the page before becomes current";
    EXPECT_EQ(Shown(d.rich[kRichEditor]), "A");
    d.Press(kRichDeletePage);
    EXPECT_EQ(Shown(d.rich[kRichEditor]), "B") << "the second page becomes the first";
    d.Press(kRichDeletePage);
    EXPECT_EQ(d.ItemText(kRichPageCount), "1") << "the only page stays";
    d.Press(kRichInsertPage);
    d.Press(2);
  });
  EXPECT_FALSE(LessonEventDialog(e, &context_, false));
  EXPECT_EQ(Pages(e), "A,N,B");
  QLPE_EventFree(e);
}

TEST_F(LessonDialogsTest, TheRichTextDisplayDialogPicksAPageAndKeepsTheEventsScoreAndDescription) {
  QLPE_Event* rich = RichEvent({"one", "two", "three"});
  rich->eventNumber = 4;
  QLPE_Event* display = QLPE_EventAlloc(kKindRichTextDisplay);
  // The dialog looks for its Rich Text event back along the previous links, so this one link
  // stands in for a whole segment.
  display->previous = LessonRef(rich);
  display->score = 7;
  TextCopy(display->description, "the last page");
  QLPE_Part(display)->richDisplay.eventNumber = 4;
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(Shown(d.rich[kDisplayEditor]), "one");
    EXPECT_EQ(d.ItemText(kDisplayPageCount), "3");
    d.Type(kDisplayPageNumber, "4");
    EXPECT_EQ(Shown(d.rich[kDisplayEditor]), "one") << "past the last page: ignored";
    d.Type(kDisplayPageNumber, "3");
    EXPECT_EQ(Shown(d.rich[kDisplayEditor]), "three");
    d.Press(1);
  });
  ASSERT_TRUE(LessonEventDialog(display, &context_, false));
  // Pages are counted from 1 on screen and from 0 in the event, so the typed 3 is stored as 2.
  EXPECT_EQ(+QLPE_Part(display)->richDisplay.page, 2);
  EXPECT_EQ(+display->score, 7);
  EXPECT_EQ(TextView(display->description), "the last page");

  // A display whose Rich Text event is not before it opens no dialog.
  QLPE_Part(display)->richDisplay.eventNumber = 9;
  EXPECT_FALSE(LessonEventDialog(display, &context_, false));
  EXPECT_EQ(g_captions, std::vector<std::string>{kRichDisplayDialogCaption});
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Error assigning the Rich Text event"});
  // The link was made by hand, so it is taken away before either event is freed and neither is
  // left pointing at the other.
  display->previous = {};
  QLPE_EventFree(display);
  QLPE_EventFree(rich);
}

}  // namespace

namespace {

TEST_F(LessonDialogsTest, TheRichTextSelectionListsTheRichTextEventsBackFromThePosition) {
  QLPE_Event* events[4] = {RichEvent({"a"}), QLPE_EventAlloc(kKindText), RichEvent({"b"}),
                           QLPE_EventAlloc(kKindText)};
  const char* descriptions[4] = {"intro", "", "summary", ""};
  for (int i = 0; i < 4; ++i) {
    events[i]->eventNumber = i + 1;
    TextCopy(events[i]->description, descriptions[i]);
    // Only the backward links are set, which is all that the search from the last event needs.
    if (i > 0) events[i]->previous = LessonRef(events[i - 1]);
  }
  g_script.push_back([](ScriptedDialog& d) {
    // The nearest event comes first and Text events are left out. The second line, chosen below,
    // is therefore the first event of the chain.
    EXPECT_EQ(d.lists[kRichSelectList], (std::vector<std::string>{"#3 summary", "#1 intro"}));
    EXPECT_EQ(d.SelectedListItem(kRichSelectList), 0);
    d.SelectListItem(kRichSelectList, -1);
    d.Press(1);
    EXPECT_FALSE(d.ended) << "OK without a selection stays";
    d.SelectListItem(kRichSelectList, 1);
    d.Press(1);
  });
  EXPECT_EQ(LessonRichTextSelect(events[3], nullptr), events[0]);
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"You have to make a selection"});
  g_script.push_back([](ScriptedDialog& d) { d.Press(2); });
  EXPECT_EQ(LessonRichTextSelect(events[3], nullptr), nullptr) << "cancelled";
  // Earlier calls left their captions here; clearing them lets the emptiness check speak for the
  // next call alone.
  g_captions.clear();
  QLPE_Event* alone = QLPE_EventAlloc(kKindText);
  EXPECT_EQ(LessonRichTextSelect(alone, nullptr), nullptr);
  EXPECT_TRUE(g_captions.empty()) << "no Rich Text event before: no dialog";
  QLPE_EventFree(alone);
  for (int i = 3; i >= 0; --i) {
    events[i]->previous = {};
    QLPE_EventFree(events[i]);
  }
}

TEST_F(LessonDialogsTest, TheGraphicsDialogStoresItsEffectsAndLetsAMoveRunAlone) {
  QLPE_Event* e = QLPE_EventAlloc(kKindGraphics);
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(d.lists[1018], (std::vector<std::string>{"None", "Fade in"}));
    EXPECT_EQ(d.selection[1018], 1) << "a new graphic fades in";
    EXPECT_FALSE(d.enabled[1025]) << "no move while an effect is chosen";
    EXPECT_TRUE(d.enabled[1018]);
    EXPECT_FALSE(d.enabled[114]);
    d.SetItemText(1019, "Fade out");
    // Setting the text does not tell the dialog that the choice changed, so the script sends the
    // change notice itself.
    d.proc(&d, PLATFORM_DLG_CHANGE, 1019, 0);
    d.SetItemText(1022, "sign.gif");
    d.SetItemText(1028, "0");
    d.SetItemText(1029, "999");
    d.SetItemText(11102, "300");
    d.Press(1);
  });
  ASSERT_TRUE(LessonEventDialog(e, &context_, false));
  const QLPE_GraphicsPart& g = QLPE_Part(e)->graphics;
  // Fade out is the second line of its list but is stored as 2, so the dialog has to translate in
  // both directions. Opening the event again checks the way back.
  EXPECT_EQ(+(g.hideEffect), 2) << "\"Fade out\" is stored as 2";
  // The typed 0 is raised to 1, while 999 and the tolerance of 300 are both brought down to 255.
  EXPECT_EQ(+(g.showSpeed), 1) << "speeds are held within 1-255";
  EXPECT_EQ(+(g.hideSpeed), 255);
  EXPECT_EQ(+(g.tolerance), 255);
  EXPECT_EQ(TextView(g.file), "sign.gif");

  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(d.selection[1019], 1) << "shown again as the second line";
    // A move is allowed only when neither showing nor hiding has an effect, so both lists are set
    // to None and each change is announced.
    for (int list : {1018, 1019}) {
      d.SetItemText(list, "None");
      d.proc(&d, PLATFORM_DLG_CHANGE, list, 0);
    }
    EXPECT_TRUE(d.enabled[1025]) << "both effects None and no frame: a move may be set";
    d.CheckItem(1025, true);
    d.Press(1025);
    EXPECT_TRUE(d.enabled[114]);
    EXPECT_TRUE(d.enabled[1064]);
    for (int id : {1018, 1019, 1028, 1029, 1020}) EXPECT_FALSE(d.enabled[id]) << id;
    d.SetItemText(114, "100");
    d.SetItemText(115, "50");
    d.SetItemText(1064, "2000");
    d.Press(1);
  });
  ASSERT_TRUE(LessonEventDialog(e, &context_, false));
  // g refers into the event itself, so these checks see what the second dialog stored.
  EXPECT_EQ(+(g.move), 1);
  EXPECT_EQ(+(g.moveX), 100);
  EXPECT_EQ(+(g.moveTime), 2000);
  EXPECT_EQ(+(g.hideEffect), 0);

  // Cancel leaves the event as it was.
  g_script.push_back([](ScriptedDialog& d) {
    d.CheckItem(1025, false);
    d.Press(1025);
    d.SetItemText(109, "5");
    d.Press(2);
  });
  EXPECT_FALSE(LessonEventDialog(e, &context_, false));
  EXPECT_EQ(+(g.move), 1);
  EXPECT_EQ(+(g.x), 0);
  QLPE_EventFree(e);
}

TEST_F(LessonDialogsTest, TheAnimationDialogKeepsWaitAndLoopApartAndNewAnimationsTakeItsChoices) {
  QLPE_Event* e = QLPE_EventAlloc(kKindAnimation);
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(d.ItemText(11104), "50");
    EXPECT_TRUE(d.enabled[1021]);
    EXPECT_TRUE(d.enabled[1025]);
    d.CheckItem(1025, true);
    d.Press(1025);
    // Waiting and looping exclude each other because a looping animation has no end to wait for.
    EXPECT_FALSE(d.enabled[1021]) << "a looping animation cannot be waited for";
    EXPECT_FALSE(d.enabled[1023]);
    d.CheckItem(105, true);
    d.Press(105);
    EXPECT_TRUE(d.enabled[1023]) << "the colour is picked only for a transparent animation";
    d.SetItemText(11104, "120");
    d.Press(1);
  });
  ASSERT_TRUE(LessonEventDialog(e, &context_, false));
  const QLPE_AnimationPart& a = QLPE_Part(e)->animation;
  EXPECT_EQ(+(a.loop), 1);
  EXPECT_EQ(+(a.transparent), 1);
  EXPECT_EQ(+(a.frameTime), 120);
  QLPE_Event* next = QLPE_EventAlloc(kKindAnimation);
  EXPECT_EQ(+(QLPE_Part(next)->animation.loop), 1) << "the last confirmed choices";
  EXPECT_EQ(+(QLPE_Part(next)->animation.transparent), 1);
  // Loop and transparency pass to the next animation, but the frame time returns to 50 and not to
  // the 120 just confirmed.
  EXPECT_EQ(+(QLPE_Part(next)->animation.frameTime), 50);
  EXPECT_EQ(g_captions, std::vector<std::string>{"Animation Event"});
  QLPE_EventFree(next);
  QLPE_EventFree(e);
  QLPE_Engine.defaults = LessonEventDefaults{};
}

}  // namespace
