// The lesson plan editor's commands without its window: the tree, the
// clipboard, the file commands with their save question, and test runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/editor/lesson_editor.h"
#include "lesson/editor/lesson_editor_commands.h"
#include "lesson/editor/lesson_params.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_player.h"
#include "lesson/lesson_test_files.h"
#include "lesson/recent_lessons.h"

namespace {

// Runs the lesson editor's commands with no window by replacing its user interface hooks with
// closures that give prepared answers and record what was asked. A test opens a new lesson, sets
// editor.selected, calls a command and then checks the segment and event links, numbers, outlines,
// messages and the modified flag. The selection drives nearly everything: it decides where an
// insert or paste goes and where a test run starts, and commands move it on to the item they made.
// File tests work in the temporary folder. Run tests either record the requested start or pass it
// to a real player.
class LessonEditorTest : public LessonTest {
 protected:
  LessonEditorTest() {
    // Counts the questions as well as answering them, so a test can tell a command that asked from
    // one that went ahead or refused without asking.
    editor.ui.askSave = [this] {
      ++saveQuestions;
      return saveAnswer;
    };
    editor.ui.askSure = [] { return true; };
    editor.ui.chooseFile = [this](bool) { return chosenFile; };
    // Each dialog writes a numbered description, so d1, d2 and so on in later checks tell which
    // dialog belonged to which event. Setting dialogAnswer to false plays a cancelled dialog.
    editor.ui.editEvent = [this](QLPE_Event* e) {
      TextCopy(e->description, "d" + std::to_string(++dialogs));
      return dialogAnswer;
    };
    editor.ui.showEditor = [this](bool show) { editorShown = show; };
    editor.startRun = [this](const LessonTestStart& start) {
      runs.push_back(start);
      QLPE_LessonFree(start.lesson);
      return true;
    };
  }
  // Closing in the destructor's body matters because the save question may be asked, and the
  // closure that answers it uses members that are still alive at this point.
  ~LessonEditorTest() override { editor.Close(); }

  // A new lesson named name in the temporary folder, open in the editor.
  void Open(const std::string& name = "les/a.lpn") {
    // Answering No lets New replace a modified lesson without saving it.
    saveAnswer = LessonSaveAnswer::kNo;
    ASSERT_TRUE(editor.New());
    std::filesystem::create_directories((dir_ / name).parent_path());
    // Only the name is set. No file exists under it until a test saves.
    TextCopy(editor.lesson.fileName, Path(name));
    editor.modified = false;
  }
  QLPE_Segment* Segment(int n) { return QLPE_SegmentFindByNumber(&editor.lesson, n); }
  // Inserts after the selected item and returns the new event.
  QLPE_Event* Add(int kind) {
    // A successful insert selects the new event, so calls in a row build a run of events in order.
    // EXPECT_TRUE is used because ASSERT_TRUE cannot be used in a function that returns a value.
    EXPECT_TRUE(editor.InsertEvent(kind));
    return editor.selected.event;
  }
  std::vector<int32_t> Numbers(QLPE_Event* first) {
    std::vector<int32_t> out;
    // Follows the next links only, so children are not included, unlike in Outlines, which walks
    // the whole tree.
    for (QLPE_Event* e = first; e; e = LessonPtr(e->next)) out.push_back(+e->eventNumber);
    return out;
  }
  std::vector<std::string> Outlines(QLPE_Event* first) {
    std::vector<std::string> out;
    LessonWalkEvents(first, [&](QLPE_Event* e) { out.emplace_back(TextView(e->outline)); });
    return out;
  }

  LessonEditor editor;
  LessonSaveAnswer saveAnswer = LessonSaveAnswer::kNo;
  int saveQuestions = 0;
  std::string chosenFile;
  int dialogs = 0;
  bool dialogAnswer = true;
  bool editorShown = true;
  std::vector<LessonTestStart> runs;
};

// Event numbers identify events and stay put when others go, while outlines give the position and
// are made anew: deleting the second of three leaves numbers 1 and 3 with outlines 1 and 2.
TEST_F(LessonEditorTest, DeletingTheMiddleEventKeepsNumbersAndRenumbersOutlines) {
  Open();
  QLPE_Segment* s = Segment(1);
  // With the segment itself selected the next event goes first. The two after it follow because
  // the selection moves along.
  editor.selected = {s, nullptr};
  QLPE_Event* e1 = Add(kKindText);
  QLPE_Event* e2 = Add(kKindText);
  QLPE_Event* e3 = Add(kKindText);
  EXPECT_EQ(Numbers(LessonPtr(s->firstEvent)), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(editor.modified);
  editor.selected = {s, e2};
  ASSERT_TRUE(editor.DeleteEvent());
  EXPECT_EQ(Numbers(LessonPtr(s->firstEvent)), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(Outlines(LessonPtr(s->firstEvent)), (std::vector<std::string>{"1", "2"}));
  // The segment's last-event and current-event links follow a delete.
  s->currentEvent = LessonRef(e3);
  editor.selected = {s, e3};
  ASSERT_TRUE(editor.DeleteEvent());
  EXPECT_EQ(LessonPtr(s->lastEvent), e1);
  EXPECT_EQ(LessonPtr(s->currentEvent), e1);
  EXPECT_EQ(editor.selected, (LessonItem{s, e1}));
  // The first event's delete moves the segment's first link.
  ASSERT_TRUE(editor.DeleteEvent());
  EXPECT_EQ(LessonPtr(s->firstEvent), nullptr);
  EXPECT_EQ(LessonPtr(s->lastEvent), nullptr);
}

TEST_F(LessonEditorTest, InsertedEventsGoWhereTheSelectionSays) {
  Open();
  QLPE_Segment* s = Segment(1);
  editor.selected = {s, nullptr};
  QLPE_Event* a = Add(kKindText);
  editor.selected = {s, nullptr};
  // The selection is on the segment again, so b goes in front of a.
  QLPE_Event* b = Add(kKindPause);  // the segment item: first in the segment
  EXPECT_EQ(LessonPtr(s->firstEvent), b);
  EXPECT_EQ(LessonPtr(b->next), a);
  QLPE_Event* help = Add(kKindHelp);  // always first
  EXPECT_EQ(LessonPtr(s->firstEvent), help);
  EXPECT_EQ(dialogs, 2) << "a Help event opens no dialog";
  // Selecting the segment means first place, but a Help event keeps the lead, so c lands second.
  editor.selected = {s, nullptr};
  QLPE_Event* c = Add(kKindText);  // right after the Help event
  EXPECT_EQ(LessonPtr(help->next), c);
  editor.selected = {s, help};
  QLPE_Event* child = Add(kKindText);  // the Help event selected: its first child
  EXPECT_EQ(LessonPtr(help->firstChild), child);
  EXPECT_EQ(LessonPtr(child->parent), help);
  QLPE_Event* child0 = nullptr;
  editor.selected = {s, help};
  child0 = Add(kKindAudio);
  EXPECT_EQ(LessonPtr(help->firstChild), child0);
  EXPECT_EQ(LessonPtr(child0->next), child);
  // Only the first child carries the link to its parent. When child0 goes in front, child becomes
  // a plain sibling and its link has to be cleared.
  EXPECT_EQ(LessonPtr(child->parent), nullptr);
  // The order is help, child0, child, c, b, a: the two children count under 1, and the other three
  // continue with 2, 3 and 4.
  EXPECT_EQ(Outlines(LessonPtr(s->firstEvent)), (std::vector<std::string>{"1", "1.1", "1.2", "2", "3", "4"}));

  messages_.Clear();
  editor.selected = {s, c};
  // Three refusals in a row, each for its own reason: a second Help event, a display with no Rich
  // Text event to show, and no segment selected.
  EXPECT_FALSE(editor.InsertEvent(kKindHelp));
  EXPECT_FALSE(editor.InsertEvent(kKindRichTextDisplay));
  editor.selected = {nullptr, nullptr};
  EXPECT_FALSE(editor.InsertEvent(kKindText));
  EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{"Help already exists for this segment",
                                                         "Error: no Rich Text event was found in the segment",
                                                         "No segment was detected"}));
  // A cancelled dialog inserts nothing; while a lesson runs nothing happens.
  editor.selected = {s, c};
  dialogAnswer = false;
  EXPECT_FALSE(editor.InsertEvent(kKindText));
  editor.lessonRunning = [] { return true; };
  // Lets the dialog succeed again, so that only the running lesson can be what stops the next
  // insert.
  dialogAnswer = true;
  // The result is true although nothing is inserted, so it cannot be taken as a sign of a new
  // event. The count of four below is the real check.
  EXPECT_TRUE(editor.InsertEvent(kKindText));
  editor.lessonRunning = nullptr;
  EXPECT_EQ(Numbers(LessonPtr(s->firstEvent)).size(), 4u);
}

TEST_F(LessonEditorTest, ARichTextDisplayShowsTheRichTextEventPickedAndItsDialogCanFindIt) {
  Open();
  QLPE_Segment* s = Segment(1);
  editor.selected = {s, nullptr};
  QLPE_Event* first = Add(kKindRichText);
  Add(kKindRichText);  // the nearest
  QLPE_Event* position = Add(kKindText);
  const QLPE_Event* offered = nullptr;
  // Deliberately the farther of the two Rich Text events, so that a command which ignored the
  // choice and took the nearest would be noticed.
  QLPE_Event* pick = first;
  editor.ui.selectRichText = [&](QLPE_Event* at) {
    offered = at;
    return pick;
  };
  const QLPE_Event* previousInDialog = nullptr;
  // Looks at the event while its dialog would be open. The previous link must be in place by then,
  // because the display's dialog searches backwards along it.
  editor.ui.editEvent = [&](QLPE_Event* e) {
    previousInDialog = LessonPtr(e->previous);
    return true;
  };
  QLPE_Event* display = Add(kKindRichTextDisplay);
  EXPECT_EQ(offered, position);
  EXPECT_EQ(+QLPE_Part(display)->richDisplay.eventNumber, +first->eventNumber)
      << "the one picked, not the nearest";
  EXPECT_EQ(previousInDialog, position) << "its dialog looks back from where it goes";
  editor.selected = {s, display};
  pick = nullptr;
  EXPECT_FALSE(editor.InsertEvent(kKindRichTextDisplay)) << "a cancelled pick inserts nothing";
  // Two Rich Text events, one Text event and the one display that was accepted.
  EXPECT_EQ(Numbers(LessonPtr(s->firstEvent)).size(), 4u);
}

TEST_F(LessonEditorTest, ItemTextsFollowTheData) {
  Open("t.lpn");
  QLPE_Segment* s = Segment(1);
  TextCopy(s->label, "INTRO");
  TextCopy(s->description, "the start");
  editor.selected = {s, nullptr};
  QLPE_Event* text = Add(kKindText);
  QLPE_Event* stop = Add(kKindTerminate);
  // Stores the number of the target only. The item text finds that event in the segment and shows
  // its kind and description in braces.
  QLPE_Part(stop)->terminate.eventNumber = text->eventNumber;
  QLPE_Event* menu = Add(kKindMenu);
  QLPE_Part(menu)->menu.isTest = 1;
  EXPECT_EQ(LessonRootText(&editor.lesson), "Lesson [" + Path("t.lpn") + "],{current database}");
  // An empty path is shown as the current database, so filling it in changes the text of the root.
  TextCopy(editor.lesson.databasePath, "/ndb/x");
  EXPECT_EQ(LessonRootText(&editor.lesson), "Lesson [" + Path("t.lpn") + "],{database: /ndb/x}");
  EXPECT_EQ(LessonSegmentText(s), "Segment 1[INTRO] - the start");
  EXPECT_EQ(LessonEventText(text), "Text[1] - d1");
  EXPECT_EQ(LessonEventText(stop), "Terminate/Remove{Text: d1}[2] - d2");
  EXPECT_EQ(LessonEventText(menu), "Menu/Test[3] - d3");
}

TEST_F(LessonEditorTest, SegmentsAreInsertedDeletedAndRenumbered) {
  Open();
  QLPE_Segment* s1 = Segment(1);
  editor.selected = {s1, nullptr};
  ASSERT_TRUE(editor.InsertSegment(true));
  QLPE_Segment* s2 = editor.selected.segment;
  // True inserts after the selected segment and false before it. s2 was selected, so the new
  // segment becomes number 2 and s2 moves to 3; segment numbers are positions, unlike event
  // numbers.
  ASSERT_TRUE(editor.InsertSegment(false));  // between 1 and 2
  QLPE_Segment* mid = editor.selected.segment;
  EXPECT_EQ(+(mid->number), 2);
  EXPECT_EQ(+(s2->number), 3);
  EXPECT_EQ(LessonPtr(editor.lesson.lastSegment), s2);
  // Makes the segment to be deleted the current one, so the lesson's first and current links both
  // have to move on to mid.
  editor.lesson.currentSegment = LessonRef(s1);
  editor.selected = {s1, nullptr};
  ASSERT_TRUE(editor.DeleteSegment());
  EXPECT_EQ(LessonPtr(editor.lesson.firstSegment), mid);
  EXPECT_EQ(LessonPtr(editor.lesson.currentSegment), mid);
  EXPECT_EQ(+(mid->number), 1);
  EXPECT_EQ(+(s2->number), 2);
  // With no segment selected there is no place to insert while the lesson still has segments. The
  // same selection is accepted at the end of the test, when the lesson is empty.
  editor.selected = {};
  EXPECT_FALSE(editor.InsertSegment(true));
  EXPECT_EQ(messages_.Texts().back(), "Can't insert a segment");
  editor.selected = {mid, nullptr};
  ASSERT_TRUE(editor.DeleteSegment());
  editor.selected = {s2, nullptr};
  ASSERT_TRUE(editor.DeleteSegment());  // the last one too
  EXPECT_EQ(QLPE_SegmentCount(&editor.lesson), 0);
  EXPECT_EQ(LessonPtr(editor.lesson.currentSegment), nullptr);
  editor.selected = {};
  ASSERT_TRUE(editor.InsertSegment(true));  // the root of an empty lesson
  EXPECT_EQ(+(editor.selected.segment->number), 1);
}

TEST_F(LessonEditorTest, CutCopiesTheWholeSubTreeAndEachPasteIsACopy) {
  Open();
  QLPE_Segment* s = Segment(1);
  editor.selected = {s, nullptr};
  QLPE_Event* help = Add(kKindHelp);
  // The Help event is still selected, so this one becomes its child.
  QLPE_Event* child = Add(kKindText);
  ASSERT_EQ(LessonPtr(help->firstChild), child);
  QLPE_Event* after = nullptr;
  // Selects only the Help event; its child has to go to the clipboard along with it.
  editor.selected = {s, help};
  ASSERT_TRUE(editor.CutCopy(true));
  EXPECT_EQ(LessonPtr(s->firstEvent), nullptr);
  editor.selected = {s, nullptr};
  after = Add(kKindPause);
  ASSERT_TRUE(editor.Paste());
  // Goes back to the same event for the second paste, so the later copy lands directly behind it.
  // p1 is therefore the second paste and p2 the first.
  editor.selected = {s, after};
  ASSERT_TRUE(editor.Paste());
  QLPE_Event* p1 = LessonPtr(after->next);
  ASSERT_NE(p1, nullptr);
  QLPE_Event* p2 = LessonPtr(p1->next);
  ASSERT_NE(p2, nullptr);
  for (QLPE_Event* p : {p1, p2}) {
    EXPECT_EQ(+(p->kind), +kKindHelp);
    QLPE_Event* c = LessonPtr(p->firstChild);
    ASSERT_NE(c, nullptr) << "the cut event's children come with it";
    EXPECT_EQ(+(c->kind), +kKindText);
  }
  // Each paste must make its own children. Shared ones would be freed twice and an edit in one
  // copy would show in the other.
  EXPECT_NE(LessonPtr(p1->firstChild), LessonPtr(p2->firstChild));
  // Every number in the segment is used once.
  std::vector<int32_t> numbers;
  LessonWalkEvents(LessonPtr(s->firstEvent), [&](QLPE_Event* e) { numbers.push_back(+e->eventNumber); });
  // Sorting puts equal numbers side by side, so adjacent_find reaches the end only when there are
  // no duplicates.
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
}

TEST_F(LessonEditorTest, PastedEventsKeepFreeNumbersBelowTheCounter) {
  Open();
  QLPE_Segment* s1 = Segment(1);
  editor.selected = {s1, nullptr};
  ASSERT_TRUE(editor.InsertSegment(true));
  QLPE_Segment* s2 = editor.selected.segment;
  // The second segment hands out numbers 1 to 5, and the delete below frees 5 without turning its
  // counter back.
  for (int i = 0; i < 5; ++i) Add(kKindText);
  editor.selected = {s2, QLPE_EventFindByNumber(s2, 5)};
  ASSERT_TRUE(editor.DeleteEvent());
  editor.selected = {s1, nullptr};
  QLPE_Event* a = Add(kKindText);
  Add(kKindText);
  QLPE_Event* c = Add(kKindText);
  ASSERT_EQ(+(c->eventNumber), 3);
  editor.selected = {s1, c};
  ASSERT_TRUE(editor.CutCopy(false));
  editor.selected = {s1, a};
  ASSERT_TRUE(editor.Paste());
  // The copy carries number 3, which its original still holds in this segment, so it takes the
  // next new one.
  EXPECT_EQ(+(editor.selected.event->eventNumber), 4) << "number 3 is used in its own segment";
  editor.selected = {s2, QLPE_EventFindByNumber(s2, 1)};
  ASSERT_TRUE(editor.Paste());
  // Number 3 is also in use in the second segment. The copy gets 6, the next from the counter, and
  // the freed 5 is not given out again.
  EXPECT_EQ(+(editor.selected.event->eventNumber), 6) << "5 was deleted but is not below the counter";
  // Now copies the event with number 1 and frees that number in the second segment, so the copy
  // can keep it.
  editor.selected = {s1, a};
  ASSERT_TRUE(editor.CutCopy(false));
  editor.selected = {s2, QLPE_EventFindByNumber(s2, 1)};
  editor.DeleteEvent();
  editor.selected = {s2, QLPE_EventFindByNumber(s2, 2)};
  ASSERT_TRUE(editor.Paste());
  EXPECT_EQ(+(editor.selected.event->eventNumber), 1) << "free and below the counter: kept";
}

TEST_F(LessonEditorTest, ASegmentCutIsPastedAfterTheSelectedSegment) {
  Open();
  QLPE_Segment* s1 = Segment(1);
  TextCopy(s1->label, "ONE");
  editor.selected = {s1, nullptr};
  Add(kKindText);
  editor.selected = {s1, nullptr};
  ASSERT_TRUE(editor.InsertSegment(true));
  QLPE_Segment* s2 = editor.selected.segment;
  editor.selected = {s1, nullptr};
  ASSERT_TRUE(editor.CutCopy(true));
  // Cutting the first segment makes s2 the first, so the paste after it brings the segment back in
  // second place.
  EXPECT_EQ(LessonPtr(editor.lesson.firstSegment), s2);
  editor.selected = {s2, nullptr};
  ASSERT_TRUE(editor.Paste());
  // Looked up by number because s1 was removed by the cut and its pointer must not be used any
  // more.
  QLPE_Segment* pasted = Segment(2);
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(TextView(pasted->label), "ONE");
  EXPECT_NE(LessonPtr(pasted->firstEvent), nullptr);
  EXPECT_EQ(LessonPtr(editor.lesson.lastSegment), pasted);
}

TEST_F(LessonEditorTest, DraggingCopiesOntoTheTargetAndNeverPastesAStaleClipboard) {
  Open();
  QLPE_Segment* s = Segment(1);
  editor.selected = {s, nullptr};
  QLPE_Event* a = Add(kKindText);
  QLPE_Event* b = Add(kKindPause);
  editor.selected = {s, b};
  // Fills the clipboard with something other than the event dragged later, so a paste of old
  // contents would show as a Pause event.
  ASSERT_TRUE(editor.CutCopy(false));  // the clipboard holds the Pause event
  // Dropping an item on itself is refused, and the list checked below shows that nothing was
  // added.
  EXPECT_FALSE(editor.DragCopy({s, a}, {s, a}));
  EXPECT_FALSE(editor.DragCopy({}, {s, a})) << "the root cannot be copied";
  EXPECT_EQ(Numbers(LessonPtr(s->firstEvent)), (std::vector<int32_t>{1, 2}));
  ASSERT_TRUE(editor.DragCopy({s, a}, {s, b}));
  EXPECT_EQ(Numbers(LessonPtr(s->firstEvent)), (std::vector<int32_t>{1, 2, 3}));
  // The event after the target is a Text event, so the copy was made from the dragged item and not
  // from the earlier clipboard.
  EXPECT_EQ(+(LessonPtr(b->next)->kind), +kKindText);
  EXPECT_EQ(LessonPtr(s->firstEvent), a) << "the dragged event stays in place";
}

TEST_F(LessonEditorTest, TreeKeysIgnoreAutoRepeat) {
  // The expected command is 0 where a key means nothing. A held key repeats, and without that rule
  // one long press would paste or delete many times.
  struct Case {
    int key;
    bool control, repeat;
    int command;
  } const cases[] = {{'C', true, false, kCmdCopy},
                     {'X', true, false, kCmdCut},
                     {'V', true, false, kCmdPaste},
                     {'V', true, true, 0},
                     {'V', false, false, 0},
                     {kLessonKeyDelete, false, false, kCmdDeleteEvent},
                     {kLessonKeyDelete, false, true, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(LessonEditorKeyCommand(c.key, c.control, c.repeat), c.command) << c.key << " " << c.repeat;
  EXPECT_EQ(LessonInsertKind(51733), +kKindText);
  EXPECT_EQ(LessonInsertKind(51743), +kKindRunExe);
  // A command that is not one of the insert commands gives kind 0.
  EXPECT_EQ(LessonInsertKind(kCmdSave), 0);
}

TEST_F(LessonEditorTest, TheSaveQuestionStopsCommandsWhenCancelledOrTheSaveFails) {
  Open("les/keep.lpn");
  // Saving first puts a real file under the name, which the Open attempt below can then choose.
  ASSERT_TRUE(editor.Save());
  QLPE_Segment* s = Segment(1);
  editor.selected = {s, nullptr};
  Add(kKindText);
  ASSERT_TRUE(editor.modified);
  // Comparing this pointer later shows that the same lesson is still loaded and not a new one that
  // happens to look alike.
  QLPE_Segment* before = LessonPtr(editor.lesson.firstSegment);

  saveAnswer = LessonSaveAnswer::kCancel;
  EXPECT_FALSE(editor.New());
  EXPECT_FALSE(editor.Close());
  chosenFile = Path("les/keep.lpn");
  EXPECT_FALSE(editor.Open());
  EXPECT_EQ(LessonPtr(editor.lesson.firstSegment), before);
  EXPECT_TRUE(editor.modified);

  // Yes with a save that fails: nothing goes on, the lesson stays.
  saveAnswer = LessonSaveAnswer::kYes;
  std::filesystem::remove(Path("les/keep.lpn"));
  // A folder that is not empty now has the lesson's file name, so writing the file fails and the
  // Yes answer cannot be carried out.
  std::filesystem::create_directories(Path("les/keep.lpn/x"));
  EXPECT_FALSE(editor.New());
  EXPECT_FALSE(editor.Close());
  EXPECT_TRUE(editor.lessonOpen);
  EXPECT_EQ(LessonPtr(editor.lesson.firstSegment), before);
  EXPECT_TRUE(editor.modified);

  // No: New asks nothing more and the file on disk is not touched.
  saveAnswer = LessonSaveAnswer::kNo;
  // The refused commands above asked as well, so the count starts again for this one.
  saveQuestions = 0;
  ASSERT_TRUE(editor.New());
  EXPECT_EQ(saveQuestions, 1);
  EXPECT_FALSE(editor.modified);
  // The folder is still there, which shows that answering No did not try to write anything under
  // that name.
  EXPECT_TRUE(std::filesystem::is_directory(Path("les/keep.lpn")));
  EXPECT_EQ(TextView(editor.lesson.fileName), "Untitled.lpn");
}

TEST_F(LessonEditorTest, OpenKeepsTheModifiedFlagUntilALessonIsLoaded) {
  Open("les/one.lpn");
  editor.selected = {Segment(1), nullptr};
  Add(kKindText);
  saveAnswer = LessonSaveAnswer::kNo;
  chosenFile = "";  // the file dialog cancelled
  EXPECT_FALSE(editor.Open());
  // The unsaved lesson is still in the editor. If the flag were dropped when the question was
  // answered, a later New or Close would discard the changes without asking.
  EXPECT_TRUE(editor.modified);
  // The save question and the file choice both succeed this time, and only the loading fails.
  chosenFile = Path("les/missing.lpn");
  EXPECT_FALSE(editor.Open());
  EXPECT_TRUE(editor.modified);
}

TEST_F(LessonEditorTest, RecentFilesOpenOtherLessonsOnly) {
  Open("les/other.lpn");
  editor.selected = {Segment(1), nullptr};
  Add(kKindPause);
  // Saving puts the lesson on the recent list, and SaveAs below does the same for the second name.
  ASSERT_TRUE(editor.Save());
  ASSERT_TRUE(editor.New());
  chosenFile = Path("les/mine.lpn");
  ASSERT_TRUE(editor.SaveAs());
  // Finds the place of a path in the list, counted from 1, with 0 for not found. Searching spares
  // the test from relying on the order of the entries.
  auto entry = [](const std::string& path) {
    std::string file;
    for (int n = 1; n <= kRecentLessonsMax; ++n)
      if (QLPE_RecentFileGet(n, &file) && file == path) return n;
    return 0;
  };
  ASSERT_NE(entry(Path("les/mine.lpn")), 0);
  // Marks the lesson modified so that any attempt to replace it would have to ask. No question
  // then means that the lesson already open was recognised before that step.
  editor.modified = true;
  saveQuestions = 0;
  EXPECT_FALSE(editor.OpenRecent(entry(Path("les/mine.lpn")))) << "the lesson already open";
  EXPECT_EQ(saveQuestions, 0);
  saveAnswer = LessonSaveAnswer::kNo;
  ASSERT_TRUE(editor.OpenRecent(entry(Path("les/other.lpn"))));
  EXPECT_EQ(saveQuestions, 1);
  EXPECT_EQ(TextView(editor.lesson.fileName), Path("les/other.lpn"));
  EXPECT_FALSE(editor.modified);
  // The Pause event was saved in the other lesson only, so finding it proves that the contents
  // were loaded and not just the name.
  ASSERT_NE(LessonPtr(Segment(1)->firstEvent), nullptr);
  EXPECT_EQ(+(LessonPtr(Segment(1)->firstEvent)->kind), +kKindPause);
}

TEST_F(LessonEditorTest, PropertyChangesMarkTheLessonModified) {
  Open();
  std::string asked;
  editor.ui.setDatabase = [&](const std::string& folder) { asked = folder; };
  editor.ui.editProperties = [](QLPE_Lesson* l) { TextCopy(l->backgroundPath, "bg.lpn"); };
  // With nothing selected the item is the root, and editing it opens the lesson's properties.
  editor.selected = {};
  ASSERT_TRUE(editor.EditItem());
  EXPECT_TRUE(editor.modified);
  // A changed background marks the lesson but has nothing to do with the database, so no folder
  // may be passed on.
  EXPECT_EQ(asked, "");
  editor.modified = false;
  editor.ui.editProperties = [](QLPE_Lesson* l) { TextCopy(l->databasePath, "/ndb/b"); };
  ASSERT_TRUE(editor.EditItem());
  EXPECT_TRUE(editor.modified);
  EXPECT_EQ(asked, "/ndb/b");
  editor.modified = false;
  // The properties are confirmed without a change, so the flag has to follow from what differs and
  // not from the dialog having been opened.
  editor.ui.editProperties = [](QLPE_Lesson*) {};
  ASSERT_TRUE(editor.EditItem());
  EXPECT_FALSE(editor.modified);
}

// The tree as its item texts with outline numbers, depth-first.
std::vector<std::string> TreeTexts(const QLPE_Lesson* lesson) {
  std::vector<std::string> out;
  for (QLPE_Segment* s = LessonPtr(lesson->firstSegment); s; s = LessonPtr(s->next)) {
    out.push_back(LessonSegmentText(s));
    LessonWalkEvents(LessonPtr(s->firstEvent), [&](QLPE_Event* e) {
      // The outline goes in front so that two trees with the same events but different nesting do
      // not compare equal.
      out.push_back(std::string(TextView(e->outline)) + " " + LessonEventText(e));
    });
  }
  return out;
}

std::string FileBytes(const std::string& path) {
  // Binary mode keeps the bytes free of line ending changes. A file that cannot be opened gives an
  // empty string, which the caller's size check catches.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(LessonEditorTest, ASavedLessonLoadsBackAndSavesToTheSameBytes) {
  Open("les/round.lpn");
  QLPE_Segment* s1 = Segment(1);
  editor.selected = {s1, nullptr};
  QLPE_Event* text = Add(kKindText);
  TextCopy(QLPE_Part(text)->text.text, "$Speed$ knots");
  // Goes to the front although it is added second, and stays selected, so the Pause event after it
  // becomes its child. That is why the expected texts start with Help[2], Pause[3] and Text[1].
  Add(kKindHelp);
  Add(kKindPause);
  editor.selected = {s1, nullptr};
  ASSERT_TRUE(editor.InsertSegment(true));
  ASSERT_TRUE(LessonSegmentSetLabel(&editor.lesson, editor.selected.segment, "QUIZ", "questions"));
  Add(kKindJump);
  // Parameters are changed on a copy and stored back as a whole, the same way the dialog does it.
  std::vector<QLPE_LessonParam> params = LessonParamsCopy(&editor.lesson);
  QLPE_LessonParam speed{};
  TextCopy(speed.name, "Speed");
  TextCopy(speed.value, "250");
  ASSERT_TRUE(LessonParamAdd(&params, speed));
  LessonParamsStore(&editor.lesson, params);
  ASSERT_TRUE(editor.Save());
  EXPECT_FALSE(editor.modified);

  const std::string bytes = FileBytes(Path("les/round.lpn"));
  ASSERT_GT(bytes.size(), kLessonHeaderSize + kLessonBlockSize);
  // In the file a link is an offset from its start and not a memory address, so the first segment
  // must lie beyond the header and the lesson block and before the end.
  const int32_t first = I32At(bytes, offsetof(QLPE_Lesson, firstSegment));
  ASSERT_GT(first, static_cast<int32_t>(kLessonHeaderSize + kLessonBlockSize));
  ASSERT_LT(first, static_cast<int32_t>(bytes.size()));
  EXPECT_EQ(I32At(bytes, first + offsetof(QLPE_Segment, number)), 1);
  const int32_t second = I32At(bytes, first + offsetof(QLPE_Segment, next));
  ASSERT_GT(second, first);
  EXPECT_EQ(I32At(bytes, second + offsetof(QLPE_Segment, number)), 2);
  // An offset of 0 ends the list, which is the file's form of a null link.
  EXPECT_EQ(I32At(bytes, second + offsetof(QLPE_Segment, next)), 0);

  QLPE_Lesson loaded{};
  ASSERT_EQ(QLPE_LessonLoad(Path("les/round.lpn").c_str(), &loaded, 0), 1);
  EXPECT_EQ(TreeTexts(&loaded), TreeTexts(&editor.lesson));
  EXPECT_EQ(TreeTexts(&loaded),
            (std::vector<std::string>{"Segment 1[] - ", "1 Help[2] - ", "1.1 Pause[3] - d2", "2 Text[1] - d1",
                                      "Segment 2[QUIZ] - questions", "1 Jump[1] - d3"}));
  EXPECT_EQ(QLPE_ParamFind(&loaded, "Speed"), 0);
  ASSERT_EQ(QLPE_LessonSave(&loaded), 1);
  // The loaded lesson lives at other addresses than the edited one, so equal bytes also show that
  // no memory address finds its way into the file.
  EXPECT_EQ(FileBytes(Path("les/round.lpn")), bytes) << "a second save is byte-identical";
  QLPE_LessonFree(&loaded);
}

// --- test runs

class LessonEditorRunTest : public LessonEditorTest {
 protected:
  // Segment 1: Help (with a child), Text, Pause(child Text). Segment 2: Text.
  void Build() {
    Open("les/run.lpn");
    QLPE_Segment* s1 = Segment(1);
    editor.selected = {s1, nullptr};
    Add(kKindText);
    Add(kKindPause);
    pause = editor.selected.event;
    // Made by hand because Add with a Pause event selected would insert after it and not beneath
    // it.
    QLPE_Event* sub = QLPE_EventAlloc(kKindText);
    QLPE_EventAppendChild(s1, pause, sub);
    subNumber = sub->eventNumber;
    // Added last, so it gets number 4 after Text 1, Pause 2 and the sub-event 3, although it
    // stands first in the segment.
    Add(kKindHelp);
    editor.selected = {s1, nullptr};
    ASSERT_TRUE(editor.InsertSegment(true));
    Add(kKindText);
    // Set on purpose, so the tests can tell whether a test run wrongly clears the flag.
    editor.modified = true;
  }
  QLPE_Event* pause = nullptr;
  int32_t subNumber = 0;
};

TEST_F(LessonEditorRunTest, TestsStartWhereTheSelectionSays) {
  Build();
  QLPE_Segment* s1 = Segment(1);
  QLPE_Segment* s2 = Segment(2);
  struct Case {
    // Each row pairs a selection and a command with the start expected from it. The field whole
    // tells whether the run covers the lesson or only the one segment.
    const char* what;
    LessonItem item;
    int command;  // 0 lesson, 1 segment, 2 segment help, 3 lesson from
    bool started;
    int32_t segment, event;
    bool whole;
  } const cases[] = {
      {"lesson", {}, 0, true, 1, 1, true},
      {"segment skips its help", {s1, nullptr}, 1, true, 1, 1, false},
      {"segment help", {s1, nullptr}, 2, true, 1, 4, false},
      {"no help: nothing", {s2, nullptr}, 2, false, 0, 0, false},
      {"from a sub-event", {s1, LessonPtr(pause->firstChild)}, 3, true, 1, subNumber, true},
      {"from a segment", {s2, nullptr}, 3, true, 2, 1, true},
      {"from the root", {}, 3, true, 1, 1, true},
  };
  for (const Case& c : cases) {
    runs.clear();
    messages_.Clear();
    editor.selected = c.item;
    bool result = false;
    switch (c.command) {
      case 0:
        result = editor.TestLesson();
        break;
      case 1:
        // With 1 the run starts behind the Help event, at Text number 1; with 0 it starts at the
        // Help event, number 4, and without one there is nothing to start.
        result = editor.TestSegment(1);
        break;
      case 2:
        result = editor.TestSegment(0);
        break;
      default:
        result = editor.TestLessonFrom();
        break;
    }
    EXPECT_EQ(result, c.started) << c.what;
    EXPECT_TRUE(messages_.Texts().empty()) << c.what;
    EXPECT_TRUE(editor.modified) << c.what << ": testing keeps the lesson modified";
    if (!c.started) {
      EXPECT_TRUE(runs.empty()) << c.what;
      // A test that does not start must leave no temporary lesson file behind.
      EXPECT_FALSE(std::filesystem::exists(editor.TestFilePath())) << c.what;
      continue;
    }
    ASSERT_EQ(runs.size(), 1u) << c.what;
    EXPECT_EQ(runs[0].segmentNumber, c.segment) << c.what;
    EXPECT_EQ(runs[0].eventNumber, c.event) << c.what;
    EXPECT_EQ(runs[0].wholeLesson, c.whole) << c.what;
  }
  // A test works on a copy in a file of its own, so the lesson's name has to be unchanged after
  // all of them.
  EXPECT_EQ(TextView(editor.lesson.fileName), Path("les/run.lpn"));
}

TEST_F(LessonEditorRunTest, ATestIsRefusedWhileOneRunsAndAFailedLoadShowsTheEditor) {
  Build();
  editor.lessonRunning = [] { return true; };
  EXPECT_FALSE(editor.TestLesson());
  EXPECT_EQ(messages_.Texts(),
            (std::vector<std::string>{"The test mode is set already.\nTerminate it and try again."}));
  editor.lessonRunning = nullptr;
  messages_.Clear();
  // A Monitor whose jump is no Jump event is written but not read back.
  editor.selected = {Segment(1), pause};
  QLPE_Event* monitor = Add(kKindMonitor);
  // Gives the Monitor a Text event where a Jump event belongs, which makes reading the test file
  // back fail after it was written.
  QLPE_Part(monitor)->trigger.jump = LessonRef(QLPE_EventAlloc(kKindText));
  EXPECT_FALSE(editor.TestLesson());
  EXPECT_TRUE(editorShown);
  EXPECT_TRUE(runs.empty());
  EXPECT_FALSE(messages_.Texts().empty());
  EXPECT_TRUE(editor.modified);
}

// Counts at file scope so that the callback below can do without a capture.
int g_runsEnded = 0;

TEST_F(LessonEditorRunTest, ATestRunsInThePlayerFromItsEventAndItsEndCleansUp) {
  Build();
  LessonPlayer player;
  editor.lessonRunning = [&] { return player.Running(); };
  editor.startRun = [&](const LessonTestStart& start) {
    // When the player cannot start, false goes back to the editor and no clean-up is registered
    // for a run that never began.
    if (!player.StartLessonAt(start.lesson, start.segmentNumber, start.eventNumber)) return false;
    // Tells the player which temporary file to remove at the end, since the file is still needed
    // while the run lasts.
    player.removeAtEnd = editor.TestFilePath();
    player.runEnded = [] { ++g_runsEnded; };
    return true;
  };
  // Starts below the top level, so the player has to find an event by its number among the
  // children too.
  editor.selected = {Segment(1), LessonPtr(pause->firstChild)};
  g_runsEnded = 0;
  ASSERT_TRUE(editor.TestLessonFrom());
  ASSERT_TRUE(player.Running());
  ASSERT_NE(player.CurrentRun(), nullptr);
  EXPECT_EQ(player.CurrentRun()->eventNumber, subNumber);
  EXPECT_EQ(+(player.CurrentRun()->event->kind), +kKindText);
  EXPECT_TRUE(std::filesystem::exists(editor.TestFilePath()));
  const size_t before = Outlines(LessonPtr(Segment(1)->firstEvent)).size();
  // Returns true without inserting anything, so the count is compared before and after.
  EXPECT_TRUE(editor.InsertEvent(kKindText));
  EXPECT_EQ(Outlines(LessonPtr(Segment(1)->firstEvent)).size(), before) << "no editing while a test runs";
  EXPECT_FALSE(editor.TestLesson()) << "one run at a time";
  // Ending the run must call runEnded once and remove the temporary file, which is checked in the
  // lines that follow.
  player.EndLesson();
  EXPECT_FALSE(player.Running());
  EXPECT_EQ(g_runsEnded, 1);
  EXPECT_FALSE(std::filesystem::exists(editor.TestFilePath()));
  // A start the player cannot make leaves the editor's lesson alone.
  EXPECT_FALSE(player.StartLessonAt(&editor.lesson, 1, 999));
  EXPECT_NE(LessonPtr(editor.lesson.firstSegment), nullptr);
}

}  // namespace
