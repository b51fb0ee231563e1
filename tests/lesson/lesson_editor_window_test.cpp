// The editor's window over a real player module: F3 opens it, a Text event
// is added through its dialog, the lesson is saved and tested, and Terminate
// brings the editor back.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "exec/cxeq.h"
#include "exec/fixed_text.h"
#include "exec/main_window.h"
#include "lesson/clpn.h"
#include "lesson/editor/lesson_editor.h"
#include "lesson/editor/lesson_editor_commands.h"
#include "lesson/editor/lesson_editor_window.h"
#include "lesson/editor/lesson_tree.h"
#include "lesson/lesson_database.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_test_files.h"
#include "platform/dialog.h"
#include "support/test_gui.h"

namespace {

std::string g_savePath;
int g_dialogs = 0;
std::map<std::string, bool> g_editorShownUnder;  // by the dialog's caption

intptr_t Runner(const PlatformDialogTemplate& t, void*, PlatformDialogProc proc, intptr_t, bool) {
  // A stand-in dialog: the Text dialog gets a text, every dialog its OK.
  struct Dialog : PlatformDialog {
    std::map<int, std::string> texts;  // what the dialog showed, as a person leaves it
    intptr_t result = 0;
    void End(intptr_t r) override { result = r; }
    void SetItemText(int id, const char* t) override { texts[id] = t ? t : ""; }
    std::string ItemText(int id) const override {
      const auto it = texts.find(id);
      return it == texts.end() ? std::string() : it->second;
    }
    PlatformRect Rect() const override { return {}; }
    void Move(int, int) override {}
  } d;
  ++g_dialogs;
  g_editorShownUnder[t.caption] = LessonEditorShown();
  proc(&d, PLATFORM_DLG_INIT, 0, 0);
  if (t.caption == "Text Event") d.texts[102] = "Hello trainee";
  if (t.caption == "Hotspot Event") proc(&d, PLATFORM_DLG_COMMAND, 12345, 0);  // its graphic's dialog
  proc(&d, PLATFORM_DLG_COMMAND, 1, 0);
  return d.result;
}

std::string Chooser(void*, const PlatformFileQuestion&) { return g_savePath; }

class LessonEditorWindowTest : public LessonTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TestGui());
    mainWindow_ = XEQMainWindow;
    XEQMainWindow = nullptr;  // the editor stands on its own
    previousRunner_ = PlatformSetDialogRunner(&Runner);
    previousChooser_ = PlatformSetFileChooser(&Chooser);
    g_savePath = Path("les/window.lpn");
    std::filesystem::create_directories(Path("les"));
  }
  void TearDown() override {
    LessonEditorClose();
    PlatformSetDialogRunner(previousRunner_);
    PlatformSetFileChooser(previousChooser_);
    XEQMainWindow = mainWindow_;
  }
  void* mainWindow_ = nullptr;
  PlatformDialogRunner previousRunner_ = nullptr;
  PlatformFileChooser previousChooser_ = nullptr;
};

TEST_F(LessonEditorWindowTest, F3OpensTheEditorWhichBuildsSavesTestsAndComesBack) {
  CXEQ registry;
  CLPN clpn(kClpnName, nullptr, 0, 0);
  LessonEditorToggle();
  ASSERT_TRUE(LessonEditorShown());
  LessonEditor* editor = LessonEditorModel();
  ASSERT_NE(editor, nullptr);

  LessonEditorCommand(kCmdNew);  // the Lesson Properties dialog
  ASSERT_TRUE(editor->lessonOpen);
  editor->selected = {LessonPtr(editor->lesson.firstSegment), nullptr};
  LessonEditorCommand(51733);  // Insert / Multimedia / Text
  ASSERT_TRUE(editor->selected.IsEvent());
  EXPECT_EQ(TextView(QLPE_Part(editor->selected.event)->text.text), "Hello trainee");
  EXPECT_EQ(g_dialogs, 2);
  EXPECT_TRUE(editor->modified);
  // The editor makes way for an event's dialog (the Panning dialog's author
  // pans the panel underneath; a hotspot's graphic is placed over the
  // cockpit) and comes back after it.
  LessonEditorCommand(40004);  // Insert / Screen / Panning
  EXPECT_EQ(+(editor->selected.event->kind), +kKindWpdPanning);
  LessonEditorCommand(40008);  // Insert / Controls / Hotspot
  ASSERT_EQ(+(editor->selected.event->kind), +kKindHotspot);
  EXPECT_NE(LessonPtr(QLPE_Part(editor->selected.event)->hotspot.graphics), nullptr);
  for (const char* caption : {"Text Event", "Panning Event", "Hotspot Event", "Graphics Event"}) {
    ASSERT_TRUE(g_editorShownUnder.count(caption)) << caption;
    EXPECT_FALSE(g_editorShownUnder[caption]) << caption;
  }
  EXPECT_TRUE(LessonEditorShown());
  LessonEditorCommand(kCmdSave);  // untitled: Save As
  EXPECT_FALSE(editor->modified);
  ASSERT_TRUE(std::filesystem::exists(g_savePath));

  LessonEditorCommand(kCmdTestLesson);
  ASSERT_TRUE(clpn.player.Running());
  EXPECT_FALSE(LessonEditorShown()) << "hidden while the test runs";
  EXPECT_EQ(+(clpn.player.CurrentRun()->event->kind), +kKindText);
  EXPECT_NE(TextView(clpn.player.CurrentRun()->lesson.fileName), TextView(editor->lesson.fileName));
  EXPECT_EQ(LessonRunName(*clpn.player.CurrentRun()), TextView(editor->lesson.fileName))
      << "the records name the lesson tested, not the copy played";
  LessonEditorToggle();
  EXPECT_FALSE(LessonEditorShown()) << "F3 does not open it during a test";
  LessonEditorCommand(kCmdTerminateTest);
  clpn.player.Step();
  EXPECT_FALSE(clpn.player.Running());
  EXPECT_TRUE(LessonEditorShown());
  EXPECT_FALSE(std::filesystem::exists(editor->TestFilePath()));

  LessonEditorToggle();
  EXPECT_FALSE(LessonEditorShown());
  LessonEditorToggle();
  EXPECT_TRUE(LessonEditorShown());
}

// Three segments of two Flight Action events each (they finish at once),
// made through the editor's commands; the segment numbered n is selected.
void ThreeSegments(LessonEditor* editor, int32_t selected) {
  LessonEditorCommand(kCmdNew);
  QLPE_Segment* s = LessonPtr(editor->lesson.firstSegment);
  for (int n = 0; n < 3; ++n) {
    if (n > 0) {
      editor->selected = {s, nullptr};
      ASSERT_TRUE(editor->InsertSegment(true));
      s = LessonPtr(s->next);
    }
    for (int k = 0; k < 2; ++k) QLPE_SegmentAppendEvent(s, QLPE_EventAlloc(kKindFlightAction));
  }
  editor->selected = {QLPE_SegmentFindByNumber(&editor->lesson, selected), nullptr};
  editor->modified = false;  // closed without the save question
}

TEST_F(LessonEditorWindowTest, ASegmentTestEndsWithItsSegmentAndNeverOffersTheNext) {
  CXEQ registry;
  CLPN clpn(kClpnName, nullptr, 0, 0);
  LessonEditorToggle();
  LessonEditor* editor = LessonEditorModel();
  ASSERT_NE(editor, nullptr);
  ThreeSegments(editor, 2);
  struct Case {
    int command;
    bool segmentTest;
    std::vector<int32_t> segments;  // those the run plays, in order
  } const cases[] = {
      {kCmdTestSegment, true, {2}},
      {kCmdTestLessonFrom, false, {2, 3}},
  };
  for (const Case& c : cases) {
    LessonEditorCommand(c.command);
    ASSERT_TRUE(clpn.player.Running()) << c.command;
    EXPECT_EQ(clpn.player.segmentTest, c.segmentTest) << c.command;
    std::vector<int32_t> played;
    for (int frame = 0; frame < 20 && clpn.player.Running(); ++frame) {
      const int32_t n = clpn.player.CurrentRun()->segmentNumber;
      if (played.empty() || played.back() != n) played.push_back(n);
      clpn.player.Step();
      if (clpn.player.Running() && c.segmentTest) {
        EXPECT_EQ(+clpn.player.block.nextAllowed, 0);
      }
    }
    EXPECT_FALSE(clpn.player.Running()) << c.command;
    EXPECT_EQ(played, c.segments) << c.command;
    EXPECT_FALSE(clpn.player.segmentTest);
    EXPECT_TRUE(LessonEditorShown());
  }
}

int g_switchedTo = 0;
std::string g_switchFolder;
int FakeSwitch(const char* folder) {
  ++g_switchedTo;
  g_switchFolder = folder;
  return 1;
}

TEST_F(LessonEditorWindowTest, ClosingAfterALessonSwitchedTheDatabaseOffersTheOriginalBack) {
  CXEQ registry;
  CLPN clpn(kClpnName, nullptr, 0, 0);
  clpn.player.switchDatabase = &FakeSwitch;
  for (const char* folder : {"ndb/first", "ndb/other"}) std::filesystem::create_directories(Path(folder));
  auto switchFrames = [&] {
    for (int n = 0; n < 30; ++n) clpn.player.Step();
  };
  for (int answer : {IDNO, IDYES}) {
    QLPE_Engine.databaseFolder = Path("ndb/first");
    QLPE_Engine.firstDatabaseKnown = false;
    g_switchedTo = 0;
    LessonEditorToggle();
    LessonEditor* editor = LessonEditorModel();
    ASSERT_NE(editor, nullptr);
    ThreeSegments(editor, 1);
    TextCopy(editor->lesson.databasePath, Path("ndb/other"));
    // The test's end asks for the edited lesson's database again.
    LessonEditorCommand(kCmdTestSegment);
    ASSERT_TRUE(clpn.player.Running());
    switchFrames();
    ASSERT_FALSE(clpn.player.Running());
    ASSERT_EQ(QLPE_Engine.databaseFolder, Path("ndb/other"));
    messages_.Clear();
    messages_.SetAnswer(answer);
    LessonEditorClose();
    EXPECT_FALSE(LessonEditorShown());
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Do you want to reload the original database?"});
    switchFrames();
    EXPECT_EQ(QLPE_Engine.databaseFolder, Path(answer == IDYES ? "ndb/first" : "ndb/other")) << answer;
    EXPECT_EQ(g_switchedTo, answer == IDYES ? 2 : 1) << answer;
  }
  // With the start-up database in use there is nothing to ask.
  LessonEditorToggle();
  messages_.Clear();
  LessonEditorClose();
  EXPECT_TRUE(messages_.Texts().empty());
}

}  // namespace
