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
#include "lesson/lesson_heap.h"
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
    std::string text;
    intptr_t result = 0;
    void End(intptr_t r) override { result = r; }
    void SetItemText(int id, const char* t) override {
      if (id == 102) text = t ? t : "";
    }
    std::string ItemText(int id) const override { return id == 102 ? text : std::string(); }
    PlatformRect Rect() const override { return {}; }
    void Move(int, int) override {}
  } d;
  ++g_dialogs;
  g_editorShownUnder[t.caption] = LessonEditorShown();
  proc(&d, PLATFORM_DLG_INIT, 0, 0);
  if (t.caption == "Text Event") d.text = "Hello trainee";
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

}  // namespace
