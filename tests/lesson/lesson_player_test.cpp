// The lesson player frame by frame: when events start and finish, scores,
// segments, instructor commands, jumps and the snapshot requests.
#include "lesson/lesson_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_panel_requests.h"
#include "lesson/lesson_test_files.h"

namespace {

// Drives LessonPlayer one Step at a time and checks where its run stands and what it asks of the
// outside. The base fixture builds a lesson in memory, hands it to StartLesson and keeps a copy of
// its links in shape_; the tests then set player_.inputs, call Step, and read CurrentRun and
// player_.block. Pauses are timed by g_now through FakeClock, so they run out only when a test
// moves it. Later fixtures add windows that only record being shown, and a cockpit whose panels
// follow the block's requests. That state is static, so the fixtures reset it for each test.
int64_t g_now = 0;
int64_t FakeClock() { return g_now; }

// Windows the player can open, answered by the test.
bool ShowChoice(QLPE_Event*) { return true; }

// Owns the lesson until a player takes it over. Build fills lesson_, Start hands it to player_,
// and Event finds events through shape_ from then on. A second Build in one test needs EndLesson
// first, so that the player has let go of the lesson before.
class LessonPlayerTest : public LessonTest {
 protected:
  LessonPlayerTest() {
    g_now = 0;
    player_.clock = &FakeClock;
  }
  ~LessonPlayerTest() override {
    // The running lesson ends first. What is still in lesson_ is then freed here, as in the tests
    // that play a copy and clear ownsLesson on the run.
    player_.EndLesson();
    if (LessonPtr(lesson_.firstSegment)) QLPE_LessonFree(&lesson_);
  }

  // Choices and the report window stood in for: the text the report showed.
  const std::string& CaptureTheReport() {
    player_.windows.showChoice = &ShowChoice;
    // The hook below is a lambda without a capture, so it can reach only a static string. It is
    // cleared because an earlier test may have left text in it.
    static std::string shown;
    shown.clear();
    player_.windows.showReport = [](const char* file) {
      std::ifstream in(file, std::ios::binary);
      shown.assign(std::istreambuf_iterator<char>(in), {});
      return true;
    };
    // Reports that no report window is up, so the player has no open window to wait for.
    player_.windows.reportShown = [] { return false; };
    return shown;
  }

  // A lesson of segments, each a list of event kinds (0: an empty segment).
  QLPE_Lesson* Build(std::initializer_list<std::initializer_list<int>> segments) {
    // NewLesson supplies the first segment, so the first list fills that one and a segment is
    // allocated only for each list after it.
    NewLesson(&lesson_);
    TextCopy(lesson_.fileName, Path("les/a/lesson.lpn"));
    QLPE_Segment* s = LessonPtr(lesson_.firstSegment);
    bool firstSegment = true;
    for (const auto& kinds : segments) {
      if (!firstSegment) {
        QLPE_Segment* n = QLPE_SegmentAlloc();
        QLPE_SegmentInsert(s, n, 1);
        s = n;
      }
      firstSegment = false;
      for (int kind : kinds)
        if (kind) QLPE_SegmentAppendEvent(s, QLPE_EventAlloc(kind));
    }
    // A shallow copy: shape_ and lesson_ point at the same segments and events. It must be taken
    // again when the lesson gets a new first segment, as BuildOnBackground does.
    shape_ = lesson_;
    return &lesson_;
  }
  // Both indexes count from 0 along the next links, so Event(1, 0) is the first event of the
  // second segment. Children of a Help are not counted. Neither walk checks for the end, so the
  // segment and the event before the one asked for must exist.
  QLPE_Event* Event(int segment, int index) {
    QLPE_Segment* s = LessonPtr(shape_.firstSegment);
    for (int i = 0; i < segment; ++i) s = LessonPtr(s->next);
    QLPE_Event* e = LessonPtr(s->firstEvent);
    for (int i = 0; i < index; ++i) e = LessonPtr(e->next);
    return e;
  }
  void Start() { ASSERT_TRUE(player_.StartLesson(&lesson_)); }
  // The lesson's links, also after the player took it over.
  QLPE_Lesson shape_{};
  // Frames until the current event is the one given, at most limit.
  int FramesUntil(const QLPE_Event* e, int limit = 20) {
    // The check comes before the first Step, so the result is 0 when the event is already current
    // and has not started. An event that has already started does not match. After limit steps
    // without a match the result is -1, which the callers catch with ASSERT_GE.
    for (int n = 0; n <= limit; ++n) {
      if (n > 0) player_.Step();
      if (player_.CurrentRun() && player_.CurrentRun()->event == e && !player_.CurrentRun()->started)
        return n;
    }
    return -1;
  }

  QLPE_Lesson lesson_{};
  LessonPlayer player_;
};

// Three Terminates act in one frame, and a Trigger takes the Flight Action after it into its own
// frame. The same two kinds in reverse order need two frames, so the pairing depends on the order.
TEST_F(LessonPlayerTest, EventsTakeAFrameEachExceptTheSameFramePairs) {
  // Kinds after a marker Text; frames from the marker's start to the closing Text's.
  struct Case {
    std::initializer_list<int> kinds;
    int frames;  // frames in which the listed events act, the closing Text excluded
  } const cases[] = {
      {{kKindTerminate, kKindTerminate, kKindTerminate}, 1},
      {{kKindText, kKindText}, 2},
      {{kKindTrigger, kKindFlightAction}, 1},
      {{kKindFlightAction, kKindTrigger}, 2},
  };
  for (const Case& c : cases) {
    QLPE_Lesson* l = Build({{}});
    QLPE_Segment* s = LessonPtr(l->firstSegment);
    for (int kind : c.kinds) QLPE_SegmentAppendEvent(s, QLPE_EventAlloc(kind));
    QLPE_Event* closing = QLPE_EventAlloc(kKindPause);
    // The fake clock stands still in this test, so a pause this long never runs out and holds the
    // run at a known place. Many tests below end a segment in the same way.
    QLPE_Part(closing)->pause.milliseconds = 1000000;
    QLPE_SegmentAppendEvent(s, closing);
    Start();
    // Each acting frame is followed by an advance frame.
    int acting = 0;
    for (int n = 0; n < 20 && player_.CurrentRun()->event != closing; ++n) {
      const QLPE_Event* before = player_.CurrentRun()->event;
      // A step taken while the current event is done only moves on to the next event. Reading the
      // flag before Step lets the loop count acting frames alone.
      const bool executes = !player_.CurrentRun()->done;
      player_.Step();
      if (executes && before != closing) ++acting;
    }
    EXPECT_EQ(acting, c.frames) << c.kinds.size() << " kinds, first " << *c.kinds.begin();
    // Ends the run so that the next case can build a new lesson in the same fixture.
    player_.EndLesson();
  }
}

TEST_F(LessonPlayerTest, ScoresAddOnlyRightAnswersToTheTest) {
  player_.windows.showChoice = &ShowChoice;
  QLPE_Lesson* l = Build({{kKindText, kKindTestQuestion, kKindMenu, kKindPause}});
  Event(0, 0)->score = 1;
  // The Text scores 1, the question 5 and the menu 3, all different, so a wrong sum shows which
  // event was counted.
  Event(0, 1)->score = 5;
  Event(0, 2)->score = 3;
  QLPE_Part(Event(0, 2))->menu.isTest = 1;
  QLPE_Part(Event(0, 3))->pause.milliseconds = 1000000;
  (void)l;
  Start();
  const QLPE_Event* question = Event(0, 1);
  const QLPE_Event* menu = Event(0, 2);
  struct Answer {
    const QLPE_Event* event;
    int32_t choice;
    bool right;
  } const answers[] = {{question, 2, false}, {menu, 1, true}};
  for (const Answer& a : answers) {
    ASSERT_GE(FramesUntil(a.event), 0);
    player_.Step();  // shows the window
    player_.Step();  // still waiting
    EXPECT_EQ(player_.CurrentRun()->event, a.event);
    EXPECT_FALSE(player_.CurrentRun()->done);
    // The answer goes straight into the player's fields, in place of a click in the window. It is
    // set only after two frames have shown that the player waits without one.
    player_.menuChoice = a.choice;
    player_.correctPick = a.right;
  }
  ASSERT_GE(FramesUntil(Event(0, 3)), 0);
  // Possible is 1 + 5 + 3 = 9. The question was answered wrongly, so earned is the Text's 1 plus
  // the menu's 3, and the test score holds the menu's 3 alone.
  EXPECT_EQ(player_.CurrentRun()->record->possibleScore, 9);
  EXPECT_EQ(player_.CurrentRun()->record->earnedScore, 4);
  EXPECT_EQ(player_.CurrentRun()->record->testScore, 3);
}

TEST_F(LessonPlayerTest, EmptySegmentsAreSkippedAndTheLessonEndsAfterTheLast) {
  Build({{kKindFlightAction}, {}, {}, {kKindIcons}});
  Start();
  ASSERT_GE(FramesUntil(Event(3, 0)), 0);
  // Segment numbers count from 1 and include the empty segments that were skipped, so the segment
  // at index 3 is number 4.
  EXPECT_EQ(player_.CurrentRun()->segmentNumber, 4);
  // The Icons event needs a few frames to act and to be left; the bound keeps the loop finite if
  // the lesson does not end.
  for (int n = 0; n < 6 && player_.Running(); ++n) player_.Step();
  EXPECT_FALSE(player_.Running());
  EXPECT_EQ(player_.block.running, 0);
}

TEST_F(LessonPlayerTest, HelpPlaysOnCommandAndThenTheSegmentAgain) {
  Build({{kKindHelp, kKindFlightAction, kKindPause}, {kKindIcons}});
  QLPE_Segment* s = LessonPtr(shape_.firstSegment);
  QLPE_Event* help = Event(0, 0);
  QLPE_Event* hint = QLPE_EventAlloc(kKindFlightAction);
  // The hint hangs under the Help as its child, outside the segment's own list, so Event(0, 1) is
  // still the Flight Action and normal play never reaches the hint.
  QLPE_EventAppendChild(s, help, hint);
  QLPE_Part(Event(0, 2))->pause.milliseconds = 1000000;
  Start();
  EXPECT_EQ(player_.CurrentRun()->event, Event(0, 1));  // the help is passed over
  ASSERT_GE(FramesUntil(Event(0, 2)), 0);
  player_.Step();
  EXPECT_EQ(player_.block.helpAvailable, 1);
  // The step that sees the command moves straight to the hint, although the pause before it was
  // still running.
  player_.inputs.segmentHelp = 1;
  player_.Step();
  EXPECT_EQ(player_.CurrentRun()->event, hint);
  // A held command acts once: the end of the help, then the segment's own
  // events again, not the next segment.
  for (int n = 0; n < 3; ++n) player_.Step();
  player_.inputs.segmentHelp = 0;
  EXPECT_EQ(player_.CurrentRun()->event, Event(0, 1));
  EXPECT_EQ(player_.CurrentRun()->segment, s);
}

TEST_F(LessonPlayerTest, AHeldNextSegmentCommandSkipsOneSegment) {
  Build({{kKindPause}, {kKindPause}, {kKindPause}});
  for (int i = 0; i < 3; ++i) QLPE_Part(Event(i, 0))->pause.milliseconds = 1000000;
  Start();
  player_.Step();
  player_.inputs.nextSegment = 1;
  // Only the change from 0 to 1 counts as a command. Held for six frames it moves from segment 0
  // to 1 and no further; the step with the input back at 0 is what lets the second press count and
  // lead to segment 2.
  for (int n = 0; n < 6; ++n) player_.Step();
  EXPECT_EQ(player_.CurrentRun()->event, Event(1, 0));
  player_.inputs.nextSegment = 0;
  player_.Step();
  player_.inputs.nextSegment = 1;
  for (int n = 0; n < 6; ++n) player_.Step();
  EXPECT_EQ(player_.CurrentRun()->event, Event(2, 0));
}

TEST_F(LessonPlayerTest, APauseMeasuresFromItsOwnStartOnAClockThatIsNeverReset) {
  Build({{kKindPause, kKindPause, kKindFlightAction}});
  QLPE_PausePart& wait = QLPE_Part(Event(0, 0))->pause;
  wait.milliseconds = 500;
  // This pause counts from the start of the event named by eventId, not from its own start. The
  // first pause begins at 10000, so 800 ms run out at 10800, although this one is reached only at
  // 10500.
  QLPE_PausePart& since = QLPE_Part(Event(0, 1))->pause;
  since.waitSinceStarted = 1;
  since.eventId = Event(0, 0)->eventNumber;
  since.milliseconds = 800;
  g_now = 10000;
  Start();
  player_.Step();  // the first pause starts at 10000
  // At 10499 one millisecond is missing; at 10500 exactly 500 have passed and the pause is done,
  // so the limit itself counts as reached.
  g_now = 10499;
  player_.Step();
  EXPECT_FALSE(player_.CurrentRun()->done);
  g_now = 10500;
  player_.Step();
  EXPECT_TRUE(player_.CurrentRun()->done);
  player_.Step();  // advance
  player_.Step();  // the second pause: 800 ms since the first began
  EXPECT_EQ(player_.CurrentRun()->event, Event(0, 1));
  EXPECT_FALSE(player_.CurrentRun()->done);
  g_now = 10800;
  player_.Step();
  EXPECT_TRUE(player_.CurrentRun()->done);
}

TEST_F(LessonPlayerTest, APromptingPauseHoldsUntilTheInstructorResumes) {
  Build({{kKindPause, kKindFlightAction}});
  // The length is left alone: a prompting pause ends on the instructor's command, not on the
  // clock. The step that sees resumeMedia both clears the paused flag and finishes the event.
  QLPE_Part(Event(0, 0))->pause.isPrompt = 1;
  Start();
  for (int n = 0; n < 4; ++n) player_.Step();
  EXPECT_EQ(player_.block.paused, 1);
  EXPECT_EQ(player_.CurrentRun()->event, Event(0, 0));
  player_.inputs.resumeMedia = 1;
  player_.Step();
  player_.inputs.resumeMedia = 0;
  EXPECT_EQ(player_.block.paused, 0);
  EXPECT_TRUE(player_.CurrentRun()->done);
}

// The custom event's name is compared without regard to letter case but as a whole: "sIgNaL"
// raises the signal and "SIGNALS" does not.
TEST_F(LessonPlayerTest,
       ACustomEventOfTheSignalNameRaisesTheSignalForOneFrameAndALessonMenuPublishesItsFile) {
  Build({{kKindCustom, kKindCustom, kKindLessonMenu, kKindPause}});
  TextCopy(QLPE_Part(Event(0, 0))->custom.name, "sIgNaL");
  TextCopy(QLPE_Part(Event(0, 1))->custom.name, "SIGNALS");
  TextCopy(QLPE_Part(Event(0, 2))->lessonMenu.file, "menus/main.lpn");
  QLPE_Part(Event(0, 3))->pause.isPrompt = 1;
  Start();
  int signals = 0;
  for (int n = 0; n < 8; ++n) {
    player_.Step();
    // Adding the flag over all eight frames counts the frames it was up, so a total of 1 proves
    // both a single event and a single frame.
    signals += player_.block.customSignal;
  }
  EXPECT_EQ(signals, 1);
  EXPECT_EQ(player_.CurrentRun()->event, Event(0, 3));
  EXPECT_STREQ(player_.block.lessonMenuFile, "menus/main.lpn");
}

TEST_F(LessonPlayerTest, ASnapshotRequestIsSeenOnceInTheNextFrameAndTheOtherWaits) {
  // A Jump that saves the state for its return, then, in the lesson it
  // jumped into, a Snap Shot restore one frame later.
  Build({{kKindJump}, {kKindSnapShot, kKindPause}});
  // The jump finds its target segment by label, so the second segment needs one.
  TextCopy(LessonPtr(LessonPtr(shape_.firstSegment)->next)->label, "B");
  QLPE_JumpPart& j = QLPE_Part(Event(0, 0))->jump;
  TextCopy(j.label, "B");
  j.restoreSnapshot = 1;
  QLPE_Part(Event(1, 0))->snap.snapshot = 3;
  QLPE_Part(Event(1, 1))->pause.milliseconds = 1000000;
  Start();
  // The module acts on 1: record what it would act on in each frame.
  std::vector<std::string> acted;
  for (int frame = 0; frame < 8; ++frame) {
    player_.Step();
    if (player_.block.snapSave == 1) acted.push_back(std::string("save ") + player_.block.snapFileName);
    if (player_.block.snapRestore == 1) acted.push_back(std::string("restore ") + player_.block.snapFileName);
  }
  // Two entries over eight frames mean that each request was up for one frame only. The save is
  // checked by its prefix, since the rest of that name is not fixed here; the restore's file name
  // ends in the event's snapshot number 3, written as 003.
  ASSERT_EQ(acted.size(), 2u);
  EXPECT_EQ(acted[0].rfind("save $jump", 0), 0u) << acted[0];
  EXPECT_EQ(acted[1], "restore snap.003");
}

TEST_F(LessonPlayerTest, JumpsShareTheLessonAndSamePlaceKeepsTheCallersEvents) {
  Build({{kKindFlightAction, kKindJump, kKindPause}, {kKindIcons}});
  TextCopy(LessonPtr(LessonPtr(shape_.firstSegment)->next)->label, "B");
  QLPE_Part(Event(0, 2))->pause.milliseconds = 1000000;
  // An empty label without an event number leads to the start of the lesson, the label "B" to the
  // first event of the second segment, and an event number to that event itself. Only the last of
  // these is a jump in the same place.
  struct Case {
    const char* label;
    int32_t eventIdOf;  // index in segment 0 whose number the jump names, -1 none
    int isReturn;
    int segment, index;  // where the new run stands
    bool samePlace;
  } const cases[] = {
      {"", -1, 0, 0, 0, false},
      {"B", -1, 0, 1, 0, false},
      {"", 2, 0, 0, 2, true},
  };
  for (const Case& c : cases) {
    QLPE_JumpPart& j = QLPE_Part(Event(0, 1))->jump;
    TextCopy(j.label, c.label);
    j.eventId = c.eventIdOf >= 0 ? Event(0, c.eventIdOf)->eventNumber : 0;
    j.isReturn = static_cast<uint8_t>(c.isReturn);
    // Each case plays a shallow copy in a player of its own, so lesson_ keeps its links and the
    // next case can use the same events again.
    QLPE_Lesson copy = lesson_;
    LessonPlayer player;
    player.clock = &FakeClock;
    LessonRun* first = nullptr;
    {
      ASSERT_TRUE(player.StartLesson(&copy));
      first = player.CurrentRun();
      // Must be cleared before the run ends: the copy shares its segments with lesson_, and both
      // the later cases and the fixture's destructor still use them.
      first->ownsLesson = false;  // the fixture frees the lesson
    }
    for (int n = 0; n < 3; ++n) player.Step();  // action, advance, jump
    LessonRun* run = player.CurrentRun();
    ASSERT_NE(run, first) << c.label;
    EXPECT_EQ(run->caller, first);
    EXPECT_FALSE(run->ownsLesson) << "a lesson of the call chain is shared, not reloaded";
    // Equal pointers show that the new run works on the caller's own segments and not on a second
    // copy read from the file.
    EXPECT_EQ(LessonPtr(run->lesson.firstSegment), LessonPtr(lesson_.firstSegment));
    EXPECT_EQ(run->event, Event(c.segment, c.index)) << c.label;
    EXPECT_EQ(run->samePlace, c.samePlace);
    // The jump counts as finished in the caller, which is why a return goes on with the event
    // after it and does not jump again.
    EXPECT_TRUE(first->done);
  }
}

TEST_F(LessonPlayerTest, AReturnGoesOnAfterTheJumpAndMissingTargetsStayInTheCaller) {
  Build({{kKindJump, kKindPause}, {kKindFlightAction, kKindReturn}});
  TextCopy(LessonPtr(LessonPtr(shape_.firstSegment)->next)->label, "B");
  QLPE_Part(Event(0, 1))->pause.milliseconds = 1000000;
  QLPE_JumpPart& j = QLPE_Part(Event(0, 0))->jump;
  TextCopy(j.label, "B");
  j.isReturn = 1;
  Start();
  LessonRun* first = player_.CurrentRun();
  player_.Step();
  EXPECT_NE(player_.CurrentRun(), first);
  // Within these frames the called run plays its Flight Action and its Return, and the caller
  // moves on to its pause. Being the same run object as before shows that the return resumes the
  // caller.
  ASSERT_GE(FramesUntil(Event(0, 1)), 0);
  EXPECT_EQ(player_.CurrentRun(), first);
  EXPECT_EQ(first->callee, nullptr);
}

TEST_F(LessonPlayerTest, TheScoreBeforeAJumpWithinTheLessonShowsInTheReportAfterIt) {
  const std::string& shown = CaptureTheReport();
  Build({{kKindTestQuestion, kKindJump}, {kKindStudentReport, kKindPause}});
  TextCopy(LessonPtr(LessonPtr(shape_.firstSegment)->next)->label, "B");
  Event(0, 0)->score = 5;
  QLPE_EventUnion* question = QLPE_Part(Event(0, 0));
  ASSERT_NE(question, nullptr);
  QLPE_TestQuestionPart& q = question->test;
  TextCopy(q.question, "Flaps?");
  TextCopy(q.answers[0], "Five");
  // The right answer counts from 1 while the answers array counts from 0, so 1 stands for
  // answers[0], "Five".
  q.right = 1;
  QLPE_EventUnion* jump = QLPE_Part(Event(0, 1));
  ASSERT_NE(jump, nullptr);
  TextCopy(jump->jump.label, "B");
  QLPE_Part(Event(1, 1))->pause.milliseconds = 1000000;
  Start();
  LessonRun* first = player_.CurrentRun();
  ASSERT_GE(FramesUntil(Event(0, 0)), 0);
  player_.Step();  // shows the question
  player_.menuChoice = 0;
  // The score follows this flag: with it set the whole 5 points are earned, which the report below
  // shows as 100%.
  player_.correctPick = true;
  ASSERT_GE(FramesUntil(Event(1, 1)), 0);
  ASSERT_NE(player_.CurrentRun(), first) << "the jump runs on in a run of its own";
  EXPECT_NE(shown.find("Flaps?"), std::string::npos) << shown;
  EXPECT_NE(shown.find("STUDENT SCORE = 5 (100%)\r\nMAX SCORE = 5\r\n"), std::string::npos) << shown;
  // Copied into a string before EndLesson, because the run that leads to the name is gone
  // afterwards.
  const std::string file = player_.CurrentRun()->record->testRecordFile;
  player_.EndLesson();
  EXPECT_FALSE(std::filesystem::exists(file)) << "the report file goes with the lesson";
}

TEST_F(LessonPlayerTest, TheStudentReportNamesTheDateTheTraineeAndEachPickedAnswer) {
  const std::string& shown = CaptureTheReport();
  // The trainee's name sits in the global engine state, so it is kept here and put back at the end
  // for the tests that follow.
  const std::string savedTrainee = QLPE_Engine.traineeName;
  QLPE_Engine.traineeName = "Jane Doe";
  Build({{kKindTestQuestion, kKindMenu, kKindTestQuestion, kKindStudentReport, kKindPause}});
  for (int i : {0, 2}) {
    QLPE_TestQuestionPart& q = QLPE_Part(Event(0, i))->test;
    TextCopy(q.question, i == 0 ? "Flaps?" : "Speed?");
    TextCopy(q.answers[0], "Five");
    TextCopy(q.answers[1], "Fifteen");
    q.right = 1;
  }
  QLPE_MenuPart& m = QLPE_Part(Event(0, 1))->menu;
  m.isTest = 1;
  m.correct = 1;
  TextCopy(m.text, "Gear?");
  QLPE_MenuSelection* up = QLPE_MenuSelectionAlloc();
  QLPE_MenuSelection* down = QLPE_MenuSelectionAlloc();
  TextCopy(up->text, "Up");
  TextCopy(down->text, "Down");
  m.first = LessonRef(up);
  // Links "Down" after "Up". The menu's correct value is an index from 0, unlike the question's
  // right, so 1 means "Down".
  QLPE_MenuSelectionLink(&m, up, down, 1);
  QLPE_Part(Event(0, 4))->pause.milliseconds = 1000000;
  Start();
  // The Test Question's choices are 1-5 for A-E (0: OK with none); the menu's its selection index.
  const int32_t picks[] = {2, 1, 0};
  for (int i = 0; i < 3; ++i) {
    ASSERT_GE(FramesUntil(Event(0, i)), 0);
    player_.Step();  // shows the question
    // Only the choice is set here, not correctPick. Pick 2 is answer B, "Fifteen", against the
    // right answer A; pick 1 is the menu's "Down", which is right; pick 0 is reported as "(none)"
    // and as incorrect.
    player_.menuChoice = picks[i];
  }
  ASSERT_GE(FramesUntil(Event(0, 4)), 0);
  // The date comes from the real clock, so only its shape is matched. The rest of the heading is
  // fixed, and the expression starts at the beginning of the report, so nothing may come before
  // it.
  EXPECT_TRUE(std::regex_search(shown, std::regex("^Lesson: [^\r\n]*lesson[^\r\n]*\r\nDate: "
                                                  "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}\r\n"
                                                  "Trainee: Jane Doe\r\n\r\n1\\.\r\n")))
      << shown;
  const char* const answered[] = {
      "1.\r\nQuestion:\r\n\tFlaps?\r\nAnswer Picked:\r\n\tFifteen\r\nCorrect "
      "Answer:\r\n\tFive\r\nIncorrect\r\n\r\n",
      "2.\r\nQuestion:\r\n\tGear?\r\nAnswer Picked:\r\n\tDown\r\nCorrect "
      "Answer:\r\n\tDown\r\nCorrect\r\n\r\n",
      "3.\r\nQuestion:\r\n\tSpeed?\r\nAnswer Picked:\r\n\t(none)\r\nCorrect "
      "Answer:\r\n\tFive\r\nIncorrect\r\n\r\n",
  };
  for (const char* lines : answered)
    EXPECT_NE(shown.find(lines), std::string::npos) << lines << "\nin\n" << shown;
  QLPE_Engine.traineeName = savedTrainee;
}

TEST_F(LessonPlayerTest, AJumpToAMissingLabelOrEventStaysInTheCaller) {
  Build({{kKindJump, kKindPause}, {kKindFlightAction}});
  QLPE_Part(Event(0, 1))->pause.milliseconds = 1000000;
  struct Case {
    const char* label;
    int32_t eventId;
  } const cases[] = {{"NOWHERE", 0}, {"", 999}};
  for (const Case& c : cases) {
    QLPE_JumpPart& j = QLPE_Part(Event(0, 0))->jump;
    TextCopy(j.label, c.label);
    j.eventId = c.eventId;
    QLPE_Lesson copy = lesson_;
    LessonPlayer player;
    ASSERT_TRUE(player.StartLesson(&copy));
    LessonRun* first = player.CurrentRun();
    // The copy shares its segments with lesson_, which the second case plays again, so this run
    // must not free them.
    first->ownsLesson = false;
    // Messages pile up over both cases, so the check compares with the count just before the jump
    // and expects exactly one more.
    const size_t before = messages_.Messages().size();
    player.Step();
    EXPECT_EQ(player.CurrentRun(), first) << c.label;
    EXPECT_EQ(first->callee, nullptr);
    EXPECT_EQ(messages_.Messages().size(), before + 1);
    // Further steps reach the pause, so a failed jump counts as done and is not tried again every
    // frame.
    player.Step();
    player.Step();
    EXPECT_EQ(player.CurrentRun()->event, Event(0, 1)) << "the caller goes on after the jump";
  }
}

TEST_F(LessonPlayerTest, TheExitCommandEndsTheLessonBeforeAskingToExit) {
  Build({{kKindPause}});
  QLPE_Part(Event(0, 0))->pause.milliseconds = 1000000;
  // No lesson: the request is raised at once.
  player_.inputs.instructorExit = 1;
  player_.Step();
  EXPECT_EQ(player_.block.exitRequest, 1);
  player_.inputs.instructorExit = 0;
  // The request follows the command: with the input back at 0 the next step takes it down again.
  player_.Step();
  EXPECT_EQ(player_.block.exitRequest, 0);
  // A lesson: it has ended when the request is raised.
  Start();
  player_.Step();
  player_.inputs.instructorExit = 1;
  // One step does both: the lesson ends and the request is up, so whoever sees the request finds
  // no lesson running.
  player_.Step();
  EXPECT_EQ(player_.block.exitRequest, 1);
  EXPECT_FALSE(player_.Running());
  EXPECT_EQ(player_.block.lessonEnded, 1);
}

// With the exit not following the lesson, the instructor's stop ends the
// lesson and plays the default lesson, once for a held stop; without that
// lesson's file it asks to exit.
TEST_F(LessonPlayerTest, TheInstructorsStopPlaysTheDefaultLessonOrAsksToExit) {
  Build({{kKindPause}});
  QLPE_Part(Event(0, 0))->pause.milliseconds = 1000000;
  const std::string fallback = Path("les/a/default.lpn");
  {
    std::ofstream file(fallback, std::ios::binary);
    // The default lesson's file is written from lesson_ before Start, since the player takes
    // lesson_ over there.
    file << Bytes(&lesson_);
  }
  player_.exitFollowsLesson = false;
  player_.defaultLesson = fallback;
  Start();
  player_.Step();
  // The stopped run is freed: what tells the runs apart is what they hold,
  // never an address the allocator may hand out again.
  const uint64_t first = player_.CurrentRun()->serial;
  player_.inputs.stopLesson = 1;
  // The command is held for three frames and then released. The serial taken after them must still
  // be the same after the release, so neither the hold nor the release starts the default lesson
  // again.
  for (int n = 0; n < 3; ++n) player_.Step();
  ASSERT_TRUE(player_.Running());
  EXPECT_NE(player_.CurrentRun()->serial, first);
  EXPECT_STREQ(player_.CurrentRun()->lesson.fileName, fallback.c_str());
  const uint64_t second = player_.CurrentRun()->serial;
  player_.inputs.stopLesson = 0;
  player_.Step();
  EXPECT_EQ(player_.CurrentRun()->serial, second) << "a held stop starts the default lesson once";
  EXPECT_EQ(player_.block.exitRequest, 0);

  // With no file at this path nothing can be played, so the same step that stops the lesson leaves
  // no run and raises the exit request.
  player_.defaultLesson = Path("les/a/absent.lpn");
  player_.inputs.stopLesson = 1;
  player_.Step();
  EXPECT_FALSE(player_.Running());
  EXPECT_EQ(player_.block.exitRequest, 1);
}

TEST_F(LessonPlayerTest, ReportFilesTakeTheLowestFreeNumberExclusively) {
  const std::string folder = Path("reports");
  std::filesystem::create_directories(folder);
  // The link has number 000 but leads to a file that does not exist. The number must still count
  // as taken: opening the link for writing would create "elsewhere", which the check further down
  // rules out.
  std::filesystem::create_symlink(Path("elsewhere"), folder + "/$lreport$.000");
  const std::string path = LessonCreateReportFile(folder, "$lreport$");
  EXPECT_EQ(std::filesystem::path(path).filename(), "$lreport$.001");
  EXPECT_FALSE(std::filesystem::exists(Path("elsewhere")));
  // The first call left its file behind, so the second finds 001 taken and gets 002.
  EXPECT_EQ(std::filesystem::path(LessonCreateReportFile(folder, "$lreport$")).filename(), "$lreport$.002");
}

}  // namespace

namespace {

// Runs of blanks and tabs separate arguments and yield no empty ones. Quotes keep blanks inside
// one argument and are themselves dropped, so a pair with nothing between them gives an empty
// argument.
TEST(LessonCommandLine, BlanksSeparateAndQuotesGroup) {
  struct Case {
    const char* line;
    std::vector<std::string> args;
  } const cases[] = {
      {"", {}},
      {"  a\tb  c ", {"a", "b", "c"}},
      {"-f \"two words\" x", {"-f", "two words", "x"}},
      {"\"\" end", {"", "end"}},
      {"a;rm -rf $HOME", {"a;rm", "-rf", "$HOME"}},  // no shell: nothing is interpreted
  };
  for (const Case& c : cases) EXPECT_EQ(LessonSplitCommandLine(c.line), c.args) << c.line;
}

TEST_F(LessonPlayerTest, AWindowsMessageIsLoggedWithItsValuesAndTextAndFinishesAtOnce) {
  Build({{kKindWindowsMessage, kKindPause}});
  QLPE_WindowsMessagePart& m = QLPE_Part(Event(0, 0))->message;
  m.id = 1025;
  m.wParam = -3;
  TextCopy(m.lParam, "GEAR DOWN");
  QLPE_Part(Event(0, 1))->pause.milliseconds = 1000000;
  Start();
  player_.Step();
  EXPECT_TRUE(player_.CurrentRun()->done);
  // The message is written to the player's log and goes nowhere else. The event is done in the
  // step that logs it, so a single further step brings the pause.
  ASSERT_EQ(player_.log.size(), 1u);
  EXPECT_NE(player_.log[0].find("message 1025, wParam -3, lParam \"GEAR DOWN\" has no receiver"),
            std::string::npos)
      << player_.log[0];
  EXPECT_EQ(FramesUntil(Event(0, 1)), 1);
}

TEST_F(LessonPlayerTest, RunExeStartsNothingUnlessAllowedAndThenWaitsForTheProgramWithoutBlocking) {
  const std::string marker = Path("ran");
  QLPE_RunExePart x{};
  TextCopy(x.program, "/bin/sh");
  // The program sleeps, then leaves its mark.
  TextCopy(x.commandLine, ("-c \"sleep 0.5; touch " + marker + "\"").c_str());
  x.option = 0;
  Build({{kKindRunExe, kKindPause}});
  // The part is copied in after Build, which is what allocates the event. The same x serves both
  // halves of the test.
  QLPE_Part(Event(0, 0))->exe = x;
  QLPE_Part(Event(0, 1))->pause.milliseconds = 1000000;

  Start();
  player_.Step();
  EXPECT_TRUE(player_.CurrentRun()->done);  // not allowed: done at once, nothing started
  ASSERT_FALSE(player_.log.empty());
  EXPECT_NE(player_.log.back().find("starting programs is off"), std::string::npos);
  // Ends the first run so that the second half can build the lesson again with runPrograms on.
  player_.EndLesson();

  Build({{kKindRunExe, kKindPause}});
  QLPE_Part(Event(0, 0))->exe = x;
  QLPE_Part(Event(0, 1))->pause.milliseconds = 1000000;
  player_.runPrograms = true;
  Start();
  player_.Step();
  EXPECT_FALSE(player_.CurrentRun()->done);  // the frame returned while the program runs
  int frames = 0;
  // The program runs in real time, so this loop sleeps for real and does not move g_now. It allows
  // 100 rounds of 50 ms, about five seconds, for a program that needs half a second.
  while (!player_.CurrentRun()->done && frames < 100) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    player_.Step();
    ++frames;
  }
  EXPECT_TRUE(player_.CurrentRun()->done);
  EXPECT_TRUE(std::filesystem::exists(marker));
  // More than one round means that Step returned while the program was still running. A Step that
  // waited for it would have found the event done at once.
  EXPECT_GT(frames, 1);
}

}  // namespace

namespace {

// Adds an event to the lesson's first segment and returns it to be filled in. The segment owns it
// from then on, so the caller must not free it.
QLPE_Event* Append(QLPE_Lesson* lesson, int kind) {
  QLPE_Event* e = QLPE_EventAlloc(kind);
  QLPE_SegmentAppendEvent(LessonPtr(lesson->firstSegment), e);
  return e;
}

// Writes entry i of the parameter array in place, so the lesson must already have room for it. The
// count only grows: setting entry 0 after entry 3 leaves it at 4. It is read into a plain int32_t
// first because std::max needs two arguments of one type.
void SetParam(QLPE_Lesson* lesson, int i, const char* name, int32_t type) {
  QLPE_LessonParam& p = LessonPtr(lesson->params)[i];
  TextCopy(p.name, name);
  p.type = type;
  const int32_t count = lesson->paramCount;
  lesson->paramCount = std::max(count, i + 1);
}

TEST_F(LessonPlayerTest, LessonValuesGoToTheCalledLessonAndComeBackThroughTheJump) {
  // The called lesson reads the caller's PILOT, writes RESULT and a long LONG.
  QLPE_Lesson called{};
  NewLesson(&called, "les/a/called.lpn");
  SetParam(&called, 0, "WHO", 1);
  SetParam(&called, 1, "BIG", 1);
  TextCopy(LessonPtr(called.params)[1].value, std::string(200, 'x'));
  QLPE_LmsSetValue& big = QLPE_Part(Append(&called, kKindLmsSetValue))->lmsSet;
  // The parameter BIG holds 200 letters, so this value has 400. It is longer than a parameter's
  // field, which shows where a returned value is cut.
  TextCopy(big.name, "LONG"), TextCopy(big.value, "BIG+BIG");
  QLPE_LmsGetValue& get = QLPE_Part(Append(&called, kKindLmsGetValue))->lmsGet;
  TextCopy(get.name, "PILOT"), TextCopy(get.param, "WHO");
  QLPE_LmsSetValue& set = QLPE_Part(Append(&called, kKindLmsSetValue))->lmsSet;
  TextCopy(set.name, "RESULT"), TextCopy(set.value, "WHO + \" passed\"");
  QLPE_LmsSetValue& bad = QLPE_Part(Append(&called, kKindLmsSetValue))->lmsSet;
  // This event fails with the one message expected below, and the lesson goes on to the events
  // after it.
  TextCopy(bad.name, "BAD"), TextCopy(bad.value, "1/0");
  QLPE_LmsSetValue& num = QLPE_Part(Append(&called, kKindLmsSetValue))->lmsSet;
  TextCopy(num.name, "HALF"), TextCopy(num.value, "1/2");
  Append(&called, kKindReturn);
  // The jump loads its target from disk, so the called lesson has to be saved first. It lies in
  // the same folder as the caller, which is why the jump can name it as just "called.lpn".
  ASSERT_EQ(QLPE_LessonSave(&called), 1);
  QLPE_LessonFree(&called);

  Build({{kKindJump, kKindPause}});
  SetParam(&lesson_, 0, "SCORE", 1);
  SetParam(&lesson_, 1, "RATIO", 0);
  SetParam(&lesson_, 2, "SEEN", 1);
  SetParam(&lesson_, 3, "LONGP", 1);
  QLPE_Part(Event(0, 1))->pause.milliseconds = 1000000;
  QLPE_JumpPart& j = QLPE_Part(Event(0, 0))->jump;
  TextCopy(j.fname, "called.lpn");
  j.isReturn = 1;
  // Both arrays are allocated on the lesson heap because the jump holds them from here on through
  // its references. Their counts must match the allocated sizes.
  auto* sets = LessonNew<QLPE_LmsSetValue>(1);
  TextCopy(sets[0].name, "PILOT"), TextCopy(sets[0].value, "\"Kim\"");
  j.lmsSet = LessonRef(sets), j.lmsSetCount = 1;
  auto* gets = LessonNew<QLPE_LmsGetValue>(4);
  TextCopy(gets[3].name, "LONG"), TextCopy(gets[3].param, "LONGP");
  TextCopy(gets[0].name, "RESULT"), TextCopy(gets[0].param, "SCORE");
  TextCopy(gets[1].name, "HALF"), TextCopy(gets[1].param, "RATIO");
  TextCopy(gets[2].name, "NONE"), TextCopy(gets[2].param, "SEEN");
  j.lmsGet = LessonRef(gets), j.lmsGetCount = 4;
  Start();
  LessonRun* first = player_.CurrentRun();
  ASSERT_GE(FramesUntil(Event(0, 1), 20), 0);
  EXPECT_EQ(player_.CurrentRun(), first);
  // Read through the run, because the player took lesson_ over at Start.
  const QLPE_LessonParam* params = LessonPtr(first->lesson.params);
  EXPECT_STREQ(params[0].value, "Kim passed");
  // The division 1/2 gives a fraction and not a whole number. The next value stays empty because
  // the called lesson never sets NONE.
  EXPECT_STREQ(params[1].value, "0.5");
  EXPECT_STREQ(params[2].value, "");
  EXPECT_EQ(std::string(params[3].value), std::string(254, 'x'));  // cut to the parameter's field
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Division by zero"});
  // Only the jump's list carries values back: the caller's own list holds them.
  ASSERT_EQ(first->lms.size(), 4u);
  EXPECT_EQ(first->lms[0].name, "PILOT");
}

// A jump into the lesson that is open in the editor, while the editor tests
// a lesson, plays the editor's copy of it (what the author has, saved or
// not); without a lesson in the editor it plays the file.
TEST_F(LessonPlayerTest, AJumpIntoTheLessonOpenInTheEditorPlaysTheEditorsCopy) {
  const auto save = [&](const char* name, const char* label) {
    QLPE_Lesson l{};
    NewLesson(&l, name);
    TextCopy(LessonPtr(l.firstSegment)->label, label);
    QLPE_Part(Append(&l, kKindPause))->pause.milliseconds = 1000000;
    ASSERT_EQ(QLPE_LessonSave(&l), 1);
    QLPE_LessonFree(&l);
  };
  save("les/a/called.lpn", "ON DISK");
  QLPE_Lesson edited{};
  // This lesson is never played itself. It shares its file name with the jump's target, and so
  // tells the player that the target is the one open in the editor.
  NewLesson(&edited, "les/a/called.lpn");
  for (const bool editorHasIt : {true, false}) {
    SCOPED_TRACE(editorHasIt);
    // The editor's copy is written anew in each pass, since the pass before handed its path to the
    // player as removeAtEnd.
    save("les/a/editor-copy.lpn", "EDITED");
    QLPE_Engine.editorLesson = editorHasIt ? &edited : nullptr;
    Build({{kKindJump, kKindPause}});
    QLPE_Part(Event(0, 1))->pause.milliseconds = 1000000;
    TextCopy(QLPE_Part(Event(0, 0))->jump.fname, "called.lpn");
    Start();
    // The path leads to the copy labelled "EDITED". With a lesson in the editor the jump plays
    // this file in place of the target's own; without one the path has no effect on what is
    // played.
    player_.removeAtEnd = Path("les/a/editor-copy.lpn");
    const LessonRun* caller = player_.CurrentRun();
    // Stops as soon as the jump has made a new run, and after ten frames at the latest.
    for (int n = 0; n < 10 && player_.CurrentRun() == caller; ++n) player_.Step();
    const LessonRun* called = player_.CurrentRun();
    ASSERT_NE(called, caller);
    ASSERT_NE(called, nullptr);
    std::string labels;
    for (const QLPE_Segment* g = LessonPtr(called->lesson.firstSegment); g; g = LessonPtr(g->next))
      labels += std::string(g->label) + ";";
    EXPECT_NE(labels.find(editorHasIt ? "EDITED" : "ON DISK"), std::string::npos) << labels;
    player_.EndLesson();
  }
  // The engine must drop its pointer before the lesson it points to is freed in the next line.
  QLPE_Engine.editorLesson = nullptr;
  QLPE_LessonFree(&edited);
}

}  // namespace

namespace {

// Holds the calls of the hotspot hooks. It is static because lambdas without a capture cannot
// reach the test's own variables.
std::vector<std::string>& Indicated() {
  static std::vector<std::string> v;
  return v;
}

TEST_F(LessonPlayerTest, AHotspotShowsItsIndicatorsUnderTheCursorAndAPressTakesItsJump) {
  Build({{kKindHotspot, kKindPause}, {kKindPause}});
  QLPE_Part(Event(0, 1))->pause.milliseconds = 1000000;
  QLPE_Part(Event(1, 0))->pause.milliseconds = 1000000;
  TextCopy(LessonPtr(LessonPtr(shape_.firstSegment)->next)->label, "TWO");
  QLPE_HotspotPart& h = QLPE_Part(Event(0, 0))->hotspot;  // the default rectangle 10,10 - 60,60
  h.highlightType = kHotspotOutline;
  QLPE_Event* jump = QLPE_EventAlloc(kKindJump);
  TextCopy(QLPE_Part(jump)->jump.label, "TWO");
  h.jump = LessonRef(jump);
  Indicated().clear();
  QLPE_HotspotHooks.on = [](QLPE_Event*, LessonRect) { Indicated().push_back("on"); };
  QLPE_HotspotHooks.off = [](QLPE_Event*, LessonRect) { Indicated().push_back("off"); };
  Start();
  ASSERT_GE(FramesUntil(Event(0, 1)), 0);
  // The right edge at 60 still counts as inside, and 61 is outside. Two frames inside give a
  // single "on", so the indicator is switched only when the cursor enters or leaves.
  player_.inputs.cursorX = 60, player_.inputs.cursorY = 35;  // on the border
  player_.Step();
  player_.Step();
  player_.inputs.cursorX = 61;
  player_.Step();
  EXPECT_EQ(Indicated(), (std::vector<std::string>{"on", "off"}));
  EXPECT_EQ(player_.CurrentRun()->segment, LessonPtr(shape_.firstSegment)) << "no press, no jump";
  player_.inputs.cursorX = 30;
  // The press takes effect in the step that sees it, although the pause after the hotspot is still
  // running.
  player_.inputs.buttonDown = 1;
  player_.Step();
  EXPECT_EQ(player_.CurrentRun()->segment, LessonPtr(LessonPtr(shape_.firstSegment)->next));
  // Not kept: the pressed hotspot left the run's list.
  EXPECT_EQ(LessonPtr(player_.CurrentRun()->hotspots), nullptr);
  // The hooks are global, so they go back to their empty state for the next test.
  QLPE_HotspotHooks = LessonHotspotIndicators();
}

TEST_F(LessonPlayerTest, APanelTheCockpitAlreadyShowsStaysWhenItsSegmentEnds) {
  // The cockpit shows the CDU; the lesson shows it and the radar panel, both
  // to be removed at the segment's end.
  Build({{kKindPanel, kKindPanel}, {kKindPause}});
  QLPE_Part(Event(1, 0))->pause.milliseconds = 1000000;
  const char* names[] = {"cdul", "WXR"};
  for (int i = 0; i < 2; ++i) {
    QLPE_PanelPart& p = QLPE_Part(Event(0, i))->panel;
    TextCopy(p.name, names[i]);
    p.removeAtEnd = 1;
  }
  // Reports the CDU as up from the start, so the lesson's own Panel event for it changes nothing
  // that has to be undone.
  QLPE_PanelHost.panelShown = [](const char* name) { return std::string(name) == "cdul"; };
  Start();
  std::vector<std::string> hidden;
  for (int n = 0; n < 12; ++n) {
    player_.Step();
    if (player_.block.hidePanel) hidden.emplace_back(player_.block.panelName);
    if (player_.block.hidePanels) hidden.emplace_back("all");
  }
  EXPECT_EQ(player_.CurrentRun()->event, Event(1, 0));
  // Both panels asked to be removed, but only the radar panel was brought by the lesson. "all"
  // would appear if the player cleared every panel at once.
  EXPECT_EQ(hidden, std::vector<std::string>{"WXR"});
  player_.EndLesson();
  EXPECT_FALSE(player_.block.hidePanel) << "the lesson's end leaves the cockpit's panels too";
  QLPE_PanelHost = LessonPanelHostReport{};
}

TEST_F(LessonPlayerTest, ASamePlaceJumpFromAMaintainedHotspotKeepsItAnswering) {
  // The hotspot jumps, to come back, to the Flight Action of its own segment.
  Build({{kKindHotspot, kKindPause, kKindFlightAction, kKindReturn}});
  QLPE_Part(Event(0, 1))->pause.milliseconds = 1000000;
  QLPE_Event* hotspot = Event(0, 0);
  QLPE_HotspotPart& h = QLPE_Part(hotspot)->hotspot;  // 10,10 - 60,60
  h.maintain = 1;
  QLPE_Event* jump = QLPE_EventAlloc(kKindJump);
  // The target lies behind the pause that the caller waits in, so only the jump reaches it. The
  // Return after it leads back to the caller.
  QLPE_Part(jump)->jump.eventId = Event(0, 2)->eventNumber;
  QLPE_Part(jump)->jump.isReturn = 1;
  h.jump = LessonRef(jump);
  Start();
  ASSERT_GE(FramesUntil(Event(0, 1)), 0);
  LessonRun* caller = player_.CurrentRun();
  player_.inputs.cursorX = player_.inputs.cursorY = 30;
  // The second round shows that a maintained hotspot survives its own jump and return. The button
  // goes back to 0 in between, so that each round is a press of its own.
  for (int click = 0; click < 2; ++click) {
    player_.inputs.buttonDown = 1;
    player_.Step();
    player_.inputs.buttonDown = 0;
    LessonRun* run = player_.CurrentRun();
    ASSERT_EQ(run->caller, caller) << "click " << click;
    ASSERT_TRUE(run->samePlace);
    EXPECT_EQ(run->event, Event(0, 2));
    EXPECT_EQ(QLPE_HotspotEvHitTest(LessonPtr(run->hotspots), 30, 30), hotspot)
        << "the caller's hotspots answer in the same place";
    ASSERT_GE(FramesUntil(Event(0, 1)), 0) << "back in the caller, still waiting";
    EXPECT_EQ(player_.CurrentRun(), caller);
    EXPECT_EQ(QLPE_HotspotEvHitTest(LessonPtr(caller->hotspots), 30, 30), hotspot);
  }
}

}  // namespace

namespace {

// Windows of the lesson's screen events, kept by the test: which are up, and
// how often each was shown.
std::set<const QLPE_Event*>& Up() {
  static std::set<const QLPE_Event*> up;
  return up;
}
std::map<const QLPE_Event*, int>& ShowCount() {
  static std::map<const QLPE_Event*, int> count;
  return count;
}
// Every window hook ends here. Up is a set, so showing an event twice does not show in it;
// ShowCount keeps the number of times. Returning true tells the player that the window opened.
bool Show(const QLPE_Event* e) {
  Up().insert(e);
  ++ShowCount()[e];
  return true;
}
bool ShowOverlay(QLPE_Event* e, const QLPE_EventUnion*) { return Show(e); }
bool ShowText(QLPE_Event* e, const QLPE_TextPart*, const QLPE_Lesson*) { return Show(e); }
// Serves as the player's close hook, and a test calls it directly to act as the trainee who closes
// the window.
void Close(QLPE_Event* e) { Up().erase(e); }
bool IsUp(const QLPE_Event* e) { return Up().count(e) != 0; }
std::vector<std::string>& RichCalls() {
  static std::vector<std::string> calls;
  return calls;
}
// Records whether a call opens a page or turns the one that is up, which depends on the replace
// flag alone.
bool ShowRich(QLPE_Event*, int32_t, bool replace, const QLPE_Lesson*) {
  RichCalls().push_back(replace ? "turn" : "open");
  return true;
}

class LessonScreenTest : public LessonPlayerTest {
 protected:
  LessonScreenTest() {
    // The static records hold event addresses from the test before, which the allocator may hand
    // out again, so they are emptied before the hooks are set.
    Up().clear();
    ShowCount().clear();
    RichCalls().clear();
    LessonWindows& w = player_.windows;
    w.showOverlay = &ShowOverlay;
    w.closeOverlay = &Close;
    w.overlayShown = &IsUp;
    w.showText = &ShowText;
    w.closeText = &Close;
    w.textShown = &IsUp;
    w.showRichText = &ShowRich;
  }
  ~LessonScreenTest() override {
    // Ends the lesson while its events still exist, so that the close hooks run before the set is
    // emptied.
    player_.EndLesson();
    Up().clear();
  }
  // The frame's requests to the snapshot module and the panel host that
  // they act on, as text.
  std::vector<std::string> Requests() {
    std::vector<std::string> r;
    const LessonPlayerBlock& b = player_.block;
    const std::string name = b.snapFileName;
    // A snapshot in any folder but the scratch folder gets " elsewhere" added to its line, so
    // every expected list also checks the folder.
    const bool inScratch = std::filesystem::path(b.snapFolder) == std::filesystem::path(Path("scratch"));
    if (b.snapSave == 1) r.push_back("save " + name + (inScratch ? "" : " elsewhere"));
    if (b.snapRestore == 1)
      r.push_back("restore " + name + (b.snapKeepPanels == 1 ? " keeping panels" : "") +
                  (inScratch ? "" : " elsewhere"));
    if (b.loadLayout) r.push_back(std::string("layout ") + b.layoutName);
    if (b.showPanel) r.push_back(std::string("show ") + b.panelName);
    if (b.hidePanel) r.push_back(std::string("hide ") + b.panelName);
    if (b.hidePanels) r.push_back("hide all");
    return r;
  }
  // Steps frames, collecting the requests, one line per frame that has any.
  std::vector<std::string> Frames(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) {
      player_.Step();
      std::string line;
      for (const std::string& r : Requests()) line += (line.empty() ? "" : ", ") + r;
      if (!line.empty()) lines.push_back(line);
    }
    return lines;
  }
  // Takes a step of its own, whose requests are not collected. A snapshot request comes up one
  // frame after it is made, so the Frames call that follows still sees it.
  void Freeze(bool on) {
    player_.inputs.freezeLesson = on ? 1 : 0;
    player_.Step();
  }
  static constexpr const char* kBackground = "les/a/background.lpn";
  // Writes a lesson file of the kinds, on the background lesson when asked.
  void SaveLesson(const char* name, std::initializer_list<int> kinds, bool onBackground) {
    QLPE_Lesson l{};
    NewLesson(&l, name);
    if (onBackground) TextCopy(l.backgroundPath, Path(kBackground));
    for (int kind : kinds) Append(&l, kind);
    ASSERT_EQ(QLPE_LessonSave(&l), 1);
    QLPE_LessonFree(&l);
  }
  // A background lesson of one Bitmap, put ahead of the lesson built.
  void BuildOnBackground(std::initializer_list<std::initializer_list<int>> segments) {
    // The background file must exist before the linked segment is put in, as that step needs it.
    // The new segment comes first, so the first list built is segment 1 from here on, and shape_
    // has to be copied again to see it.
    SaveLesson(kBackground, {kKindBitmap}, false);
    Build(segments);
    TextCopy(lesson_.backgroundPath, Path(kBackground));
    ASSERT_EQ(QLPE_LessonPrependLinkedSegment(&lesson_), 1);
    shape_ = lesson_;
  }
};

TEST_F(LessonScreenTest, AFreezeHoldsTheLessonThenShowsTheSegmentAgainAndStartsTheCurrentEventOver) {
  Build({{kKindBitmap, kKindText, kKindBitmap, kKindTerminate, kKindText, kKindFlightAction,
          kKindFlightAction, kKindHotspot, kKindPause, kKindIcons}});
  QLPE_Event* kept = Event(0, 0);
  QLPE_Event* text = Event(0, 1);
  QLPE_Event* removed = Event(0, 2);
  QLPE_Event* acknowledged = Event(0, 4);
  QLPE_Event* hotspot = Event(0, 7);
  QLPE_Event* pause = Event(0, 8);
  QLPE_Part(text)->text.display = 1;
  // Without an OK button the Text stays up while the lesson goes on. The later Text has one, so
  // the lesson waits until its window is closed.
  QLPE_Part(text)->text.okButton = 0;
  QLPE_Part(Event(0, 3))->terminate.eventNumber = removed->eventNumber;
  QLPE_Part(acknowledged)->text.display = 1;
  QLPE_Part(acknowledged)->text.okButton = 1;
  // The free play in effect is the last Flight Action's.
  QLPE_Part(Event(0, 5))->raw[5] = 0;
  QLPE_Part(Event(0, 6))->raw[5] = 1;
  QLPE_Part(pause)->pause.milliseconds = 1000;
  Start();
  ASSERT_GE(FramesUntil(acknowledged), 0);
  player_.Step();
  ASSERT_TRUE(IsUp(acknowledged));
  Close(acknowledged);  // the trainee's OK
  ASSERT_GE(FramesUntil(pause), 0);
  player_.Step();  // the pause starts at 0
  // The third event's picture was taken down by the Terminate that names its number, and the
  // second Text was closed by hand, so two windows are left.
  ASSERT_EQ(Up(), (std::set<const QLPE_Event*>{kept, text}));
  ASSERT_EQ(player_.block.freePlay, 1);
  auto hotspots = [&] {
    QLPE_HotspotNode* n = LessonPtr(player_.CurrentRun()->hotspots);
    return n ? LessonPtr(n->event) : nullptr;
  };
  ASSERT_EQ(hotspots(), hotspot);

  // Frozen: the screen is cleared, the state saved, and nothing advances
  // however long the freeze lasts.
  Freeze(true);
  EXPECT_TRUE(Up().empty());
  EXPECT_EQ(player_.block.freePlay, 1);
  // Far beyond the pause's 1000 ms, so the checks after it fail if time spent frozen counts
  // towards the pause.
  g_now = 5000;
  EXPECT_EQ(Frames(5), std::vector<std::string>{"save freeze.snp"});
  EXPECT_EQ(player_.CurrentRun()->event, pause);
  EXPECT_FALSE(player_.CurrentRun()->done);
  EXPECT_EQ(hotspots(), nullptr) << "no clicks while frozen";

  // Released: the state comes back, the segment's screen up to the pause is
  // shown again (not what was removed or acknowledged) and the pause starts over.
  Freeze(false);
  EXPECT_EQ(Up(), (std::set<const QLPE_Event*>{kept, text}));
  EXPECT_EQ(player_.block.freePlay, 1);
  EXPECT_EQ(hotspots(), hotspot);
  // A next node here would mean that the release added the hotspot a second time.
  EXPECT_EQ(LessonPtr(LessonPtr(player_.CurrentRun()->hotspots)->next), nullptr);
  EXPECT_EQ(player_.CurrentRun()->event, pause);
  EXPECT_EQ(Frames(1), std::vector<std::string>{"restore freeze.snp"});
  g_now = 5998;
  player_.Step();
  EXPECT_FALSE(player_.CurrentRun()->done) << "the pause measures from its new start";
  // The release came at 5000, so the 1000 ms run out at 6000 and not at 1000, as they would from
  // the first start.
  g_now = 6000;
  player_.Step();
  EXPECT_TRUE(player_.CurrentRun()->done);
}

TEST_F(LessonScreenTest, AFreezeGivesTheInstructorTheIconsAndThenGivesTheLessonsBack) {
  Build({{kKindIcons, kKindPause}});
  uint8_t* icons = QLPE_Part(Event(0, 0))->raw;
  // These three bytes come out below as the freeze, acceleration and panning flags.
  icons[0] = icons[1] = icons[5] = 1;
  QLPE_Part(Event(0, 1))->pause.isPrompt = 1;
  Start();
  for (int n = 0; n < 5; ++n) player_.Step();
  ASSERT_EQ(player_.block.paused, 1) << "the prompting pause waits for the instructor";
  // The icons pulse and flags (freeze, acceleration, panning), and the paused row.
  auto seen = [&] {
    const LessonPlayerBlock& b = player_.block;
    return std::vector<uint8_t>{b.icons, b.iconFreeze, b.iconAcceleration, b.iconPanning, b.paused};
  };
  Freeze(true);
  // During the freeze the icons are sent with all three flags off and the paused row is cleared,
  // so the instructor is not held to what the lesson allowed.
  EXPECT_EQ(seen(), (std::vector<uint8_t>{1, 0, 0, 0, 0}));
  // A second frozen frame, so that the release is checked after a hold and not only right after
  // its start.
  Freeze(true);
  Freeze(false);
  EXPECT_EQ(seen(), (std::vector<uint8_t>{1, 1, 1, 1, 1}));
}

TEST_F(LessonScreenTest, AFreezeEndPutsBackTheLayoutAndPanelsInEffectOneAFrameAfterTheRestore) {
  Build({{}});
  QLPE_Segment* s = LessonPtr(lesson_.firstSegment);
  // Appends one event of the given kind and fills in only what that kind uses. Action 0 shows a
  // panel and 1 hides it, as the requests expected below bear out.
  auto add = [&](int kind, const char* name, int32_t action = 0) {
    QLPE_Event* e = QLPE_EventAlloc(kind);
    QLPE_SegmentAppendEvent(s, e);
    if (kind == kKindLayout) TextCopy(QLPE_Part(e)->layout.layout, name);
    if (kind == kKindPanel) {
      TextCopy(QLPE_Part(e)->panel.name, name);
      QLPE_Part(e)->panel.action = action;
    }
    return e;
  };
  add(kKindLayout, "one");
  add(kKindPanel, "A");
  add(kKindLayout, "two");
  add(kKindPanel, "B");
  add(kKindPanel, "C");
  add(kKindPanel, "c", 1);
  add(kKindPanel, "D");
  QLPE_Event* rich = add(kKindRichText, "");
  for (int i = 0; i < 2; ++i)
    QLPE_Part(add(kKindRichTextDisplay, ""))->richDisplay.eventNumber = rich->eventNumber;
  QLPE_Event* pause = add(kKindPause, "");
  QLPE_Part(pause)->pause.milliseconds = 1000000;
  shape_ = lesson_;
  Start();
  ASSERT_GE(FramesUntil(pause, 40), 0);
  player_.Step();
  Freeze(true);
  // Lets the save request pass, so that it does not turn up in the list collected after the
  // release.
  Frames(3);
  RichCalls().clear();
  Freeze(false);
  // The rich text page opens and the last display turns it, once.
  EXPECT_EQ(RichCalls(), (std::vector<std::string>{"open", "turn"}));
  // Layout "two" replaces "one" and with it panel A, which was shown before it. C and c are one
  // panel, whose last action was to hide it. Each request has a frame of its own, after the
  // restore.
  EXPECT_EQ(Frames(8),
            (std::vector<std::string>{"restore freeze.snp", "layout two", "show B", "hide c", "show D"}));
}

// The panel host as the player sees it: the panels it shows, changed by the
// block's requests once each frame has run.
std::set<std::string>& Cockpit() {
  static std::set<std::string> shown;
  return shown;
}

// Adds a panel host that reacts. Play hands the block's requests to the Cockpit set after each
// step, and the player reads that set back through panelShown, so a request made in one frame is
// visible to it in the next. Frames, by contrast, only records requests.
class LessonCockpitTest : public LessonScreenTest {
 protected:
  LessonCockpitTest() {
    Cockpit() = {"CDUL", "MCP"};  // the layout's
    QLPE_PanelHost.panelShown = [](const char* name) { return Cockpit().count(name) != 0; };
  }
  ~LessonCockpitTest() override { QLPE_PanelHost = LessonPanelHostReport{}; }
  // Frames as the panel host answers them, with the requests of each.
  std::vector<std::string> Play(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) {
      player_.Step();
      const LessonPlayerBlock& b = player_.block;
      // The panel set changes only after Step has returned. Changing it earlier would let the
      // player take a panel it has just asked for as one that was there before.
      if (b.showPanel) Cockpit().insert(b.panelName);
      if (b.hidePanel) Cockpit().erase(b.panelName);
      if (b.hidePanels) Cockpit().clear();
      std::string line;
      for (const std::string& r : Requests()) line += (line.empty() ? "" : ", ") + r;
      if (!line.empty()) lines.push_back(line);
    }
    return lines;
  }
  // Takes a pointer to a member, so a test can name the command to press or release. The value
  // stays until it is changed and is seen by the next Play.
  void Command(uint8_t LessonPlayerInputs::*command, uint8_t value) { player_.inputs.*command = value; }
  QLPE_Event* Panel(int segment, int index, const char* name, int32_t removeAtEnd) {
    QLPE_PanelPart& p = QLPE_Part(Event(segment, index))->panel;
    TextCopy(p.name, name);
    p.removeAtEnd = removeAtEnd;
    return Event(segment, index);
  }
};

TEST_F(LessonCockpitTest, AHoldAndItsReleaseKeepTheCockpitsPanelsAndTakeTheLessonsOwnAwayAtTheEnd) {
  Build({{kKindPanel, kKindPanel, kKindPause}, {kKindPause}});
  Panel(0, 0, "CDUL", 1);
  Panel(0, 1, "HILITE", 1);
  QLPE_Part(Event(0, 2))->pause.milliseconds = 1000000;
  QLPE_Part(Event(1, 0))->pause.milliseconds = 1000000;
  Start();
  EXPECT_EQ(Play(6), (std::vector<std::string>{"show CDUL", "show HILITE"}));
  ASSERT_EQ(player_.CurrentRun()->event, Event(0, 2));
  // Held: only the lesson's own panel goes.
  Command(&LessonPlayerInputs::freezeLesson, 1);
  // CDUL was in the cockpit before its Panel event played, so the hold leaves it; HILITE came with
  // the lesson and goes.
  EXPECT_EQ(Play(6), (std::vector<std::string>{"save freeze.snp", "hide HILITE"}));
  EXPECT_EQ(Cockpit(), (std::set<std::string>{"CDUL", "MCP"}));
  // Released: both shown again once the state is back.
  Command(&LessonPlayerInputs::freezeLesson, 0);
  EXPECT_EQ(Play(6), (std::vector<std::string>{"restore freeze.snp", "show CDUL", "show HILITE"}));
  // Held and released once more, then the segment's end: the lesson's own
  // panel goes, the cockpit's stays.
  Command(&LessonPlayerInputs::freezeLesson, 1);
  Play(4);
  Command(&LessonPlayerInputs::freezeLesson, 0);
  Play(6);
  Command(&LessonPlayerInputs::nextSegment, 1);
  // The command is up for one frame. Requests of that frame and of the six after it are joined, so
  // the check does not depend on which of them carries the removal.
  std::vector<std::string> ending = Play(1);
  Command(&LessonPlayerInputs::nextSegment, 0);
  for (const std::string& line : Play(6)) ending.push_back(line);
  EXPECT_EQ(ending, std::vector<std::string>{"hide HILITE"});
  EXPECT_EQ(player_.CurrentRun()->event, Event(1, 0));
  EXPECT_EQ(Cockpit(), (std::set<std::string>{"CDUL", "MCP"}));
  player_.EndLesson();
  // The lesson's own panel went with its segment, so the end of the lesson has nothing left to ask
  // for.
  EXPECT_EQ(Play(3), std::vector<std::string>{});
}

TEST_F(LessonCockpitTest, AReleaseLeavesTheCockpitAsFreeAsTheLessonHadIt) {
  // Free play from the first segment; held and released in the second.
  Build({{kKindFlightAction, kKindPause}, {kKindPause}});
  // This byte is the Flight Action's free play. The second segment has no Flight Action, so the
  // state cannot be found again from the events of the segment that was frozen.
  QLPE_Part(Event(0, 0))->raw[5] = 1;
  QLPE_Part(Event(0, 1))->pause.milliseconds = 1000000;
  QLPE_Part(Event(1, 0))->pause.milliseconds = 1000000;
  Start();
  Play(4);
  Command(&LessonPlayerInputs::nextSegment, 1);
  Play(1);
  Command(&LessonPlayerInputs::nextSegment, 0);
  Play(4);
  ASSERT_EQ(player_.CurrentRun()->event, Event(1, 0));
  ASSERT_EQ(player_.block.freePlay, 1);
  Command(&LessonPlayerInputs::freezeLesson, 1);
  Play(3);
  Command(&LessonPlayerInputs::freezeLesson, 0);
  Play(3);
  EXPECT_EQ(player_.block.freePlay, 1) << "the release locked the cockpit the lesson had freed";
}

TEST_F(LessonCockpitTest, APanelShownBeforeSurvivesALaterEventsRemovalAndAnEventNotReachedRemovesNothing) {
  // HILITE: shown by the first segment to stay, then shown again by the
  // second to be removed; WXR: the second segment's own. The third segment
  // stops before its Panel event is reached.
  Build({{kKindPanel, kKindPause},
         {kKindPanel, kKindPanel, kKindPause},
         {kKindPause, kKindPanel},
         {kKindPause}});
  Panel(0, 0, "HILITE", 0);
  Panel(1, 0, "HILITE", 1);
  Panel(1, 1, "WXR", 1);
  Panel(2, 1, "CDUL", 1);
  for (QLPE_Event* pause : {Event(0, 1), Event(1, 2), Event(2, 0), Event(3, 0)})
    QLPE_Part(pause)->pause.milliseconds = 1000000;
  Start();
  // Moves on one segment: the command is pressed for one frame and released, and the requests of
  // all seven frames are returned together.
  auto next = [&] {
    Command(&LessonPlayerInputs::nextSegment, 1);
    std::vector<std::string> lines = Play(1);
    Command(&LessonPlayerInputs::nextSegment, 0);
    for (const std::string& l : Play(6)) lines.push_back(l);
    return lines;
  };
  EXPECT_EQ(Play(4), std::vector<std::string>{"show HILITE"});
  EXPECT_EQ(next(), (std::vector<std::string>{"show HILITE", "show WXR"}));
  // HILITE was already up when the second segment showed it again, so that event's removal does
  // not apply to it. Only WXR was brought by this segment.
  EXPECT_EQ(next(), std::vector<std::string>{"hide WXR"});
  EXPECT_EQ(next(), std::vector<std::string>{}) << "the CDU's event never played";
  EXPECT_EQ(Cockpit(), (std::set<std::string>{"CDUL", "HILITE", "MCP"}));
}

TEST_F(LessonScreenTest, TheBackgroundStaysUpBehindTheSegmentsAndFollowsTheIconsAndTheFreeze) {
  BuildOnBackground({{kKindBitmap, kKindIcons, kKindIcons, kKindPause}});
  // The background is segment 0, so the lesson's own events are found in segment 1.
  QLPE_Event* behind = Event(0, 0);
  QLPE_Event* own = Event(1, 0);
  QLPE_Part(Event(1, 1))->raw[6] = 1;  // background off
  QLPE_Part(Event(1, 2))->raw[6] = 0;  // and on again
  QLPE_Event* pause = Event(1, 3);
  QLPE_Part(pause)->pause.milliseconds = 1000000;
  Start();
  // The background segment plays first; its picture stays for the next segment.
  EXPECT_EQ(player_.CurrentRun()->event, behind);
  EXPECT_TRUE(player_.CurrentRun()->backgroundActive);
  ASSERT_GE(FramesUntil(own), 0);
  player_.Step();
  EXPECT_EQ(Up(), (std::set<const QLPE_Event*>{behind, own}));
  ASSERT_GE(FramesUntil(Event(1, 2)), 0);
  EXPECT_FALSE(IsUp(behind)) << "the icons switched the background off";
  EXPECT_FALSE(player_.CurrentRun()->backgroundActive);
  ASSERT_GE(FramesUntil(pause), 0);
  EXPECT_TRUE(IsUp(behind)) << "and on again";
  // Shown once at the start and once more when the icons switched it on. The segment's own picture
  // is not touched by either switch.
  EXPECT_EQ(ShowCount()[behind], 2);
  EXPECT_EQ(player_.CurrentRun()->event, pause) << "the background's pass leaves the run where it stood";

  Freeze(true);
  EXPECT_TRUE(Up().empty());
  Freeze(false);
  EXPECT_EQ(Up(), (std::set<const QLPE_Event*>{behind, own}));

  player_.inputs.stopKey = 1;
  player_.Step();
  EXPECT_FALSE(player_.Running());
  EXPECT_TRUE(Up().empty()) << "the lesson's end takes the background away";
}

TEST_F(LessonScreenTest, JumpsKeepAShareableBackgroundAndPutTheCallersScreenBackOnReturn) {
  // A lesson on the same background and one without any; both return.
  SaveLesson("les/a/same.lpn", {kKindBitmap, kKindReturn}, true);
  SaveLesson("les/a/bare.lpn", {kKindBitmap, kKindReturn}, false);
  BuildOnBackground({{kKindBitmap, kKindJump, kKindJump, kKindPause}});
  QLPE_Event* behind = Event(0, 0);
  QLPE_Event* own = Event(1, 0);
  QLPE_JumpPart& toSame = QLPE_Part(Event(1, 1))->jump;
  TextCopy(toSame.fname, "same.lpn");
  toSame.isReturn = 1;
  QLPE_JumpPart& toBare = QLPE_Part(Event(1, 2))->jump;
  TextCopy(toBare.fname, "bare.lpn");
  toBare.isReturn = 1;
  // Only this jump asks for the caller's screen. After the first return the caller's own picture
  // is therefore missing, and after the second it is back.
  toBare.restoreScreen = 1;
  QLPE_Part(Event(1, 3))->pause.milliseconds = 1000000;
  Start();
  LessonRun* first = player_.CurrentRun();

  // Into the lesson on the same background: it starts at its own first
  // segment, and the caller's background stays up, not started again.
  ASSERT_GE(FramesUntil(Event(1, 1)), 0);
  player_.Step();
  LessonRun* same = player_.CurrentRun();
  ASSERT_NE(same, first);
  EXPECT_TRUE(same->shared);
  // The lesson's own first segment is current, not the linked background ahead of it, because the
  // caller's background already stands for that one.
  EXPECT_STRNE(same->segment->label, kLessonBackgroundLabel);
  player_.Step();
  EXPECT_EQ(Up(), (std::set<const QLPE_Event*>{behind, same->event}));
  ASSERT_GE(FramesUntil(Event(1, 2)), 0);
  EXPECT_EQ(player_.CurrentRun(), first);
  EXPECT_EQ(Up(), std::set<const QLPE_Event*>{behind});
  // Still 1, so the background was neither closed and shown again on the way in nor on the return.
  EXPECT_EQ(ShowCount()[behind], 1);

  // Into a lesson without a background: the caller's goes; on the return it
  // comes back, and so does the caller's screen the jump asked for.
  player_.Step();
  LessonRun* bare = player_.CurrentRun();
  ASSERT_NE(bare, first);
  EXPECT_FALSE(bare->shared);
  EXPECT_FALSE(IsUp(behind));
  ASSERT_GE(FramesUntil(Event(1, 3)), 0);
  EXPECT_EQ(player_.CurrentRun(), first);
  EXPECT_EQ(Up(), (std::set<const QLPE_Event*>{behind, own}));
  // The second showing is the return from the lesson without a background, where the caller's had
  // been taken down.
  EXPECT_EQ(ShowCount()[behind], 2);
}

}  // namespace
