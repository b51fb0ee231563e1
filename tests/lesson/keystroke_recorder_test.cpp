// Recording keystroke sequences: runs of hotspot events per frame, clicks on
// other windows, branches from snapshots, the labels of the list, and what
// the recorder leaves for playback.
#include "lesson/keystroke_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/file_write.h"
#include "exec/whole_file.h"
#include "fake_panel_services.h"
#include "lesson/keystroke_fields.h"
#include "lesson/keystroke_window_mouse.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_snapshots.h"
#include "lesson/lesson_test_files.h"

namespace {

// Records into seq with the recorder switched on and looks at the list that results. The two
// snapshot callbacks note the numbers they are given, so a test can tell which states were saved
// and restored. A test plays the host: it feeds events and calls Frame to move to the next frame.
class KeystrokeRecorder : public LessonTest {
 protected:
  void SetUp() override {
    panels.Install();
    panels.views["CDU"] = {12, 34, 0.5f, 0.5f};
    // These settings must follow Install, which replaces the whole of QLPE_KeyseqRec and would
    // wipe them.
    QLPE_KeyseqRec.sequence = &seq;
    QLPE_KeyseqRec.recording = true;
    QLPE_KeyseqRec.saveSnapshot = [](int32_t n) {
      Saved().push_back(n);
      // A real file is written, as a saved lesson takes the state of its branches from these
      // files.
      ASSERT_EQ(WriteFileReplacing(QLPE_SnapFileName(n), "state " + std::to_string(n)), FileWriteResult::kOk);
    };
    QLPE_KeyseqRec.restoreSnapshot = [](int32_t n) { Restored().push_back(n); };
    // The lists are static because the callbacks capture nothing, so they outlive the fixture and
    // must be emptied for each test.
    Saved().clear();
    Restored().clear();
    // Frames count from zero again, which the tests rely on when they compare firstFrame.
    QLPE_KeyseqEvClockReset();
  }
  void TearDown() override {
    QLPE_KeySequenceFree(&seq);
    panels.Uninstall();
  }
  static std::vector<int32_t>& Saved() {
    static std::vector<int32_t> v;
    return v;
  }
  static std::vector<int32_t>& Restored() {
    static std::vector<int32_t> v;
    return v;
  }
  // The list as its items read, depth first, "label text".
  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    std::vector<const QLPE_Keystroke*> stack;
    if (const QLPE_Keystroke* f = LessonPtr(seq.first)) stack.push_back(f);
    while (!stack.empty()) {
      const QLPE_Keystroke* k = stack.back();
      stack.pop_back();
      items.push_back(std::string(k->text) + " " + QLPE_KeyseqEvLabel(*k));
      // next is pushed before right, so right comes off the stack first: the arms below a branch
      // are listed before what follows the branch, as in 2, 2.1, 2.1.1, 2.2, 3.
      if (const QLPE_Keystroke* n = LessonPtr(k->next)) stack.push_back(n);
      if (const QLPE_Keystroke* r = LessonPtr(k->right)) stack.push_back(r);
    }
    return items;
  }
  void Frame() { QLPE_KeyseqEvFrameTick(); }

  FakePanels panels;
  QLPE_KeySequence seq{};
};

TEST_F(KeystrokeRecorder, AHeldKeyGrowsOneKeystrokeUntilAFrameIsMissed) {
  QLPE_KeyseqEvRecordPanel("CDU", "EXEC", 4, 1);
  Frame();
  QLPE_KeyseqEvRecordPanel("CDU", "EXEC", 4, 1);
  Frame();
  QLPE_KeyseqEvRecordPanel("CDU", "EXEC", 4, 1);
  Frame();
  // The first three events fall in frames 0, 1 and 2 and make one keystroke. Frame 3 stays empty,
  // so the event in frame 4 starts a second keystroke for the same key.
  Frame();  // a gap
  QLPE_KeyseqEvRecordPanel("CDU", "EXEC", 4, 1);
  QLPE_KeyseqEvRecordPanel("CDU", "CLR", 4, 2);  // twice in one frame
  const QLPE_Keystroke* k = LessonPtr(seq.first);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(RepeatCount(*k), 3);
  // The unary plus hands EXPECT_EQ a copy of the value, so no reference is bound to the field in
  // the struct.
  EXPECT_EQ(+(k->numberOfFrames), 3);
  EXPECT_EQ(+(k->firstFrame), 0);
  EXPECT_EQ(+(k->lastFrame), 2);
  // The panel's view as it was.
  EXPECT_EQ(+(k->viewX), 12);
  EXPECT_EQ(+(k->viewY), 34);
  EXPECT_EQ(+(k->scaleX), 0.5f);
  const QLPE_Keystroke* clr = LessonPtr(LessonPtr(k->next)->next);
  ASSERT_NE(clr, nullptr);
  // The repeat of one event goes into the number per frame, where a key held over several frames
  // raises the number of frames; the label shows either in brackets.
  EXPECT_EQ(+(clr->numberPerFrame), 2);
  EXPECT_EQ(Items(),
            (std::vector<std::string>{"1 #Sel CDU EXEC [3]", "2 #Sel CDU EXEC", "3 #Sel CDU CLR [2]"}));
}

TEST_F(KeystrokeRecorder, ClicksOnOtherWindowsAreNamedByTheirTextOrTheirPoint) {
  LessonMouseMessage m;
  m.message = kMsgLeftDown, m.x = 400, m.y = 300, m.timeMs = 1098, m.control = 7, m.text = "Apply";
  QLPE_KeyseqEvRecordMouse(m);
  QLPE_KeyseqEvRecordMouse(m);  // a repeated down is no second click
  // The button is held for 330 ms, which at 110 ms a frame gives the [3] in the label.
  m.message = kMsgLeftUp, m.timeMs = 1098 + 3 * 110;
  QLPE_KeyseqEvRecordMouse(m);
  m.message = kMsgLeftDown, m.text = "", m.timeMs = 5000, m.x = 20, m.y = 30;
  QLPE_KeyseqEvRecordMouse(m);
  // An up whose time comes before its down's holds one frame.
  m.message = kMsgLeftUp, m.timeMs = 10;
  QLPE_KeyseqEvRecordMouse(m);
  // A right press adds nothing to the list.
  m.message = kMsgRightDown;
  QLPE_KeyseqEvRecordMouse(m);
  EXPECT_EQ(Items(), (std::vector<std::string>{"1 SelL Apply [3]", "2 SelL X:20 Y:30"}));
  const QLPE_Keystroke& first = *LessonPtr(seq.first);
  const LessonRect r = MouseRect(first);
  // The rectangle reaches 5 pixels to each side of the click: 400 - 5 = 395 and 300 + 5 = 305.
  EXPECT_EQ(r.left, 395);
  EXPECT_EQ(r.bottom, 305);
  EXPECT_EQ(KeystrokeField<int32_t>(first, kMouseControl), 7);
  EXPECT_EQ(FramesHeld(*LessonPtr(first.next)), 1);
}

// The player's look at the left button: only a click on a window that is no
// panel, no Stop window and not under a question is recorded, and none
// while the lesson is frozen.
TEST_F(KeystrokeRecorder, TheWindowHookRecordsClicksOnOrdinaryWindowsOnly) {
  struct Case {
    const char* text;
    bool onPanel, recorderWindow, modal, frozen;
  };
  // Each of the first four rows sets one flag that alone keeps the click out of the list. Only the
  // last is recorded, and it gets number 1, so the refused ones used up no number.
  const Case cases[] = {{"panel", true, false, false, false},
                        {"stop", false, true, false, false},
                        {"question", false, false, true, false},
                        {"frozen", false, false, false, true},
                        {"Apply", false, false, false, false}};
  int32_t time = 1098;
  for (const Case& c : cases) {
    LessonWindowMouse m;
    m.x = 400, m.y = 300, m.clientX = 12, m.clientY = 3, m.control = 7, m.text = c.text;
    m.onPanel = c.onPanel, m.recorderWindow = c.recorderWindow, m.modal = c.modal;
    for (int32_t message : {kMsgLeftDown, kMsgLeftUp}) {
      m.message = message, m.timeMs = time;
      EXPECT_FALSE(QLPE_WindowMouse(m, c.frozen)) << c.text << ": nothing waits, nothing is swallowed";
      // Down and up are 220 ms apart, two frames of 110 ms, hence the [2] below.
      time += 220;
    }
  }
  EXPECT_EQ(Items(), std::vector<std::string>{"1 SelL Apply [2]"});
  const QLPE_Keystroke& k = *LessonPtr(seq.first);
  EXPECT_EQ(KeystrokeField<int32_t>(k, kMouseWParam), 1);
  EXPECT_EQ(KeystrokeField<int32_t>(k, kMouseLParam), (3 << 16) | 12) << "the client point, y high";
}

TEST_F(KeystrokeRecorder, BranchesAreRecordedFromTheirSnapshotAndNumberedInOutline) {
  QLPE_KeyseqEvRecordPanel("CDU", "INIT", 4, 1);
  // The branch is put after the selected item, here the key just recorded.
  QLPE_KeyseqRec.selected = LessonPtr(seq.current);
  ASSERT_TRUE(QLPE_KeyseqEvCreateBranch());
  EXPECT_EQ(Saved(), std::vector<int32_t>{1});
  // The branch took number 1, so the counter already stands at the next one.
  EXPECT_EQ(QLPE_Engine.snapshotCounter, 2);
  QLPE_KeyseqEvRecordPanel("CDU", "LSK1L", 4, 1);
  QLPE_KeyseqEvRecordPanel("CDU", "EXEC", 4, 1);

  QLPE_Keystroke* branch = LessonPtr(LessonPtr(seq.first)->next);
  // A plain key is selected to see the call refused. The outline at the end shows that the refusal
  // added no arm.
  QLPE_KeyseqRec.selected = LessonPtr(seq.first);
  EXPECT_FALSE(QLPE_KeyseqEvNextBranch());
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"The selected item must be a Branch only"});
  QLPE_KeyseqRec.selected = branch;
  ASSERT_TRUE(QLPE_KeyseqEvNextBranch());
  // The second arm starts from the state that was saved for the first, so both are recorded from
  // the same point.
  EXPECT_EQ(Restored(), std::vector<int32_t>{1});
  QLPE_KeyseqEvRecordPanel("CDU", "LSK2L", 4, 1);
  QLPE_KeyseqRec.selected = branch;
  // Ending the branch moves recording out of the arm: MENU becomes item 3 and not 2.2.2.
  ASSERT_TRUE(QLPE_KeyseqEvEndBranch());
  QLPE_KeyseqEvRecordPanel("CDU", "MENU", 4, 1);

  EXPECT_EQ(Items(), (std::vector<std::string>{"1 #Sel CDU INIT", "2 Branch", "2.1 Branch1",
                                               "2.1.1 #Sel CDU LSK1L", "2.1.2 #Sel CDU EXEC", "2.2 Branch2",
                                               "2.2.1 #Sel CDU LSK2L", "3 #Sel CDU MENU"}));
}

TEST_F(KeystrokeRecorder, ABranchedSequenceComesBackFromItsFileWithItsSnapshotNumber) {
  QLPE_Lesson lesson;
  NewLesson(&lesson);
  QLPE_Event* e = QLPE_EventAlloc(kKindKeySequence);
  QLPE_SegmentAppendEvent(LessonPtr(lesson.firstSegment), e);
  // The recorder now writes straight into the event's sequence, so the lesson owns what is
  // recorded.
  QLPE_KeyseqRec.sequence = &QLPE_Part(e)->keys;
  ASSERT_TRUE(QLPE_KeyseqEvCreateBranch());
  QLPE_KeyseqEvRecordPanel("CDU", "A", 4, 1);
  // The sequence was empty when the branch was made, so the branch is its first node.
  QLPE_KeyseqRec.selected = LessonPtr(QLPE_Part(e)->keys.first);
  ASSERT_TRUE(QLPE_KeyseqEvNextBranch());
  QLPE_KeyseqEvRecordPanel("CDU", "B", 4, 2);
  const std::string bytes = Bytes(&lesson);
  QLPE_Lesson back;
  ASSERT_EQ(LessonReadBytes(bytes, lesson.fileName, &back), 1);
  const QLPE_Event* read = LessonPtr(LessonPtr(back.firstSegment)->firstEvent);
  const QLPE_Keystroke* branch = LessonPtr(QLPE_Part(read)->keys.first);
  ASSERT_NE(branch, nullptr);
  EXPECT_EQ(branch->kind, kKeystrokeBranch);
  // The branch's state travels in the file and comes out under a number of its own.
  std::string state;
  ASSERT_EQ(ReadWholeFile(QLPE_SnapFileName(branch->snapshot), &state, 100, QLPE_Engine.scratchFolder),
            WholeFileResult::kOk);
  // This is the text that the fixture's saveSnapshot wrote for number 1.
  EXPECT_EQ(state, "state 1");
  const QLPE_Keystroke* arm2 = LessonPtr(LessonPtr(branch->right)->next);
  ASSERT_NE(arm2, nullptr);
  EXPECT_EQ(+(arm2->branchLevel), 2);
  EXPECT_STREQ(LessonPtr(arm2->right)->hotspotName, "B");
  EXPECT_EQ(RepeatCount(*LessonPtr(arm2->right)), 2);
  // Writing the lesson that was read gives the same bytes, so the round trip loses nothing that
  // the writer puts out.
  EXPECT_EQ(Bytes(&back), bytes);
  // The recorder must let go of the event's sequence before the lesson is freed, or it would keep
  // a pointer into freed memory.
  QLPE_KeyseqRec.sequence = &seq;
  QLPE_LessonFree(&back);
  QLPE_LessonFree(&lesson);
}

TEST_F(KeystrokeRecorder, TypedOptionsAreHeldToTheirRanges) {
  struct Case {
    int8_t speed;
    int32_t width, inflate;
    int8_t speedKept;
    int32_t widthKept, inflateKept;
  };
  // The speed is kept within 1 to 5, with -1 left as it is because it stands for immediate
  // selection; the width is kept within 1 to 100 and the inflation within -50 to 50. The last row
  // is in range and comes back unchanged.
  for (const Case& c : {Case{0, 0, -80, 1, 1, -50}, Case{9, 500, 80, 5, 100, 50}, Case{-1, 3, 2, -1, 3, 2}}) {
    QLPE_KeySequence s{};
    // The field is unsigned, so -1 is stored as 255 and has to be cast back to int8_t before it is
    // compared.
    s.speed = static_cast<uint8_t>(c.speed), s.highlightWidth = c.width, s.highlightInflateWidth = c.inflate;
    QLPE_KeyseqEvClampOptions(&s);
    EXPECT_EQ(static_cast<int8_t>(s.speed), c.speedKept);
    EXPECT_EQ(+(s.highlightWidth), c.widthKept);
    EXPECT_EQ(+(s.highlightInflateWidth), c.inflateKept);
  }
}

}  // namespace
