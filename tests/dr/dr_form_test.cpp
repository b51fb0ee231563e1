/*
 * Drives the DR form through its real dialog procedure, with a fake dialog in place of a window.
 * The fixture installs Runner as the dialog runner; PressF4 stores the user's actions in g_user,
 * sets the key and runs a frame, inside which the module opens the form, Runner plays those
 * actions and the form closes. The tests then look at the report file, the temporary files and the
 * captured message boxes. Paths, options and the settings pointer are globals, so SetUp saves them
 * and TearDown puts them back.
 */
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dr/cdr.h"
#include "dr/dr_messages.h"
#include "exec/app_settings.h"
#include "exec/config_file.h"
#include "exec/fixed_text.h"
#include "exec/shell_settings.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "snap/snap_file.h"
#include "support/executive_harness.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The form as its user sees it: what the procedure put into each control.
struct FakeForm : PlatformDialog {
  // Runner sets this before the first message; Type and Press call through it.
  PlatformDialogProc proc = nullptr;
  // One map serves edit fields, button captions and the list's selection, so a caption such as
  // "Save" is read with ItemText as well.
  std::map<int, std::string> text;
  // Reading with [] yields false for a control the procedure never set, while at() throws; use
  // at() where a false has to come from the procedure.
  std::map<int, bool> enabled, shown, checked, readOnly;
  std::string title;
  std::vector<std::string> list;
  bool ended = false;
  intptr_t result = 0;

  // Only notes the end: the procedure runs on after the call, and Runner returns the result later.
  void End(intptr_t r) override {
    ended = true;
    result = r;
  }
  void SetItemText(int id, const char* t) override { text[id] = t ? t : ""; }
  PlatformRect Rect() const override { return {}; }
  void Move(int, int) override {}
  std::string ItemText(int id) const override {
    const auto it = text.find(id);
    return it == text.end() ? std::string() : it->second;
  }
  void EnableItem(int id, bool on) override { enabled[id] = on; }
  void SetItemReadOnly(int id, bool on) override { readOnly[id] = on; }
  void SetTitle(const char* t) override { title = t ? t : ""; }
  void ShowItem(int id, bool on) override { shown[id] = on; }
  void CheckItem(int id, bool on) override { checked[id] = on; }
  // The id is ignored because all list texts share one vector, so this fake suits a form with a
  // single filled list.
  void AddListText(int, const char* t) override { list.emplace_back(t); }
  int FindListText(int, const char* t) const override {
    for (size_t i = 0; i < list.size(); ++i)
      if (TextCompareNoCase(list[i].c_str(), t) == 0) return static_cast<int>(i);
    return -1;
  }
  void SelectListItem(int id, int index) override {
    // An index outside the list, such as the -1 of a failed FindListText, leaves the text as it
    // was.
    if (index >= 0 && index < static_cast<int>(list.size())) text[id] = list[static_cast<size_t>(index)];
  }

  // What the user does.
  void Type(int id, const std::string& t) {
    // The text goes in before the change message, so that the procedure finds the new value when
    // it reads the control. The fake has no clock, so the timer tick is sent by hand and later
    // checks see the form after it.
    text[id] = t;
    proc(this, PLATFORM_DLG_CHANGE, id, 0);
    proc(this, PLATFORM_DLG_TIMER, kDrItemFormTimer, 0);
  }
  void Press(int id) {
    proc(this, PLATFORM_DLG_COMMAND, id, 0);
    // A form that has ended gets no more ticks.
    if (!ended) proc(this, PLATFORM_DLG_TIMER, kDrItemFormTimer, 0);
  }
};

// The user's part of the next form, called by Runner while the form is open; an empty function
// means that no user acts.
std::function<void(FakeForm&)> g_user;
int g_shown = 0;

// Plays a whole modal form in one call: init, a first tick, then the user. The procedure may end
// the form in either of the first two steps, and the rest is then skipped. A form still open at
// the end fails the test, since nothing could close it afterwards.
intptr_t Runner(const PlatformDialogTemplate&, void*, PlatformDialogProc proc, intptr_t init, bool) {
  ++g_shown;
  FakeForm form;
  form.proc = proc;
  proc(&form, PLATFORM_DLG_INIT, 0, init);
  if (!form.ended) proc(&form, PLATFORM_DLG_TIMER, kDrItemFormTimer, 0);
  if (!form.ended && g_user) g_user(form);
  EXPECT_TRUE(form.ended) << "the form was left open";
  return form.result;
}

std::string g_chosen;
std::string Chooser(void*, const PlatformFileQuestion&) { return g_chosen; }

class DrFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRunner = PlatformSetDialogRunner(&Runner);
    previousChooser = PlatformSetFileChooser(&Chooser);
    // The globals are saved before the lines below overwrite them; TearDown relies on these
    // copies.
    saved = UserPaths;
    savedOptions = ShellOptions;
    fs::create_directories(dir / "reports");
    fs::create_directories(dir / "snapshots");
    TextCopy(UserPaths.reports, (dir / "reports").string());
    TextCopy(UserPaths.snapshots, (dir / "snapshots").string());
    TextCopy(ShellOptions.drProject, "TARVENTRAINER");
    ShellOptions.drProjectNum = 7;
    UserCfg.SetValue(kApplicationSection, kKeyDrOption, "1");
    OptionsDat.SetValue(kReportSection, "SUBSYSTEM1", "FMC");
    OptionsDat.SetValue(kReportSection, "SUBSYSTEM2", "Autoflight");
    OptionsDat.SetValue(kReportSection, "SUBSYSTEM3", "Displays");
    // The number picks the SUBSYSTEM key: 2 means SUBSYSTEM2, so a new report starts with
    // "Autoflight".
    OptionsDat.SetValue(kReportSection, kKeyDrDefaultSubsystem, "2");
    std::memset(&app, 0, sizeof app);
    previousApp = AppSettings;
    AppSettings = &app;
    g_shown = 0;
  }
  void TearDown() override {
    PlatformSetDialogRunner(previousRunner);
    PlatformSetFileChooser(previousChooser);
    UserPaths = saved;
    ShellOptions = savedOptions;
    // app is a member of the fixture, so the global pointer has to leave it before the fixture is
    // destroyed.
    AppSettings = previousApp;
    // The stored lambda may have captured the fixture, which is about to go.
    g_user = nullptr;
  }
  // A frame with F4 down, the user doing what user says in the form.
  void PressF4(std::function<void(FakeForm&)> user) {
    g_user = std::move(user);
    // Keys count from 1 and the array from 0. The one frame covers the form from opening to
    // closing, so formOpen is back at 0 when it returns. Call harness.Initialise() before this.
    app.fKeys[kDrKey - 1] = 1;
    harness.RunFrames(1);
    app.fKeys[kDrKey - 1] = 0;
    EXPECT_EQ(module.output.formOpen, 0);
  }
  // The module derives the file's name from the project: TARVENTRAINER gives TARAINER. Another
  // project name in SetUp needs another name here.
  fs::path File() const { return dir / "reports" / "TARAINER.dr"; }
  std::vector<std::string> Temporaries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "reports"))
      if (e.path().extension() == ".tmp") names.push_back(e.path().filename().string());
    return names;
  }

  TempDir temp{"drform"};
  // Initialised from temp, so it has to be declared after it.
  const fs::path dir = temp.Path();
  AppSettingsBlock app{};
  const AppSettingsBlock* previousApp = nullptr;
  UserPathTable saved{};
  ShellOptionTable savedOptions{};
  PlatformDialogRunner previousRunner = nullptr;
  PlatformFileChooser previousChooser = nullptr;
  ExecutiveHarness harness;
  CDR module;
};

TEST_F(DrFormTest, F4StoresAReportWithTheSnapshotOfThatMomentWhichLoadsAgain) {
  MessageCapture boxes;
  harness.Initialise();
  harness.RunFrames(1);
  EXPECT_EQ(g_shown, 0);  // no form without the key

  PressF4([](FakeForm& f) {
    // A new report is numbered one past those stored: 0 records show current record 1, and after
    // one is stored the next form shows 1 and 2.
    EXPECT_EQ(f.ItemText(kDrItemNumRecords), "0");
    EXPECT_EQ(f.ItemText(kDrItemCurrentRecord), "1");
    EXPECT_EQ(f.ItemText(kDrItemSubsystem), "Autoflight");  // the default
    EXPECT_EQ(f.ItemText(kDrItemProject), "TARVENTRAINER");
    EXPECT_TRUE(f.checked[kDrItemPriorityNone]);
    f.Type(kDrItemAuthor, "Ann");
    f.Type(kDrItemText1, "The path turns early");
    // The priority buttons have consecutive ids, so adding 1 gives the one after "none".
    f.Press(kDrItemPriorityNone + 1);
    f.Press(kDrItemOk);
  });
  EXPECT_EQ(g_shown, 1);
  ASSERT_TRUE(fs::exists(File()));
  EXPECT_TRUE(Temporaries().empty());

  const std::string extracted = (dir / "elsewhere" / "moment.snp").string();
  fs::create_directories(dir / "elsewhere");
  g_chosen = extracted;
  PressF4([](FakeForm& f) {
    EXPECT_EQ(f.ItemText(kDrItemNumRecords), "1");
    EXPECT_EQ(f.ItemText(kDrItemCurrentRecord), "2");
    // Moving away from an empty new report stores nothing.
    f.Press(kDrItemFirst);
    EXPECT_EQ(f.ItemText(kDrItemCurrentRecord), "1");
    EXPECT_EQ(f.ItemText(kDrItemText1), "The path turns early");
    EXPECT_EQ(f.ItemText(kDrItemAuthor), "Ann");
    EXPECT_EQ(f.ItemText(kDrItemSubsystem), "Autoflight");
    EXPECT_TRUE(f.checked[kDrItemPriorityNone + 1]);
    EXPECT_TRUE(f.enabled[kDrItemGetSnap]);
    // Into the folder the user chose.
    f.Press(kDrItemGetSnap);
    // A number that names no report is told and the number shown comes back.
    for (const char* typed : {"257", "abc", "0", "1x"}) {
      // Written straight into the control, without Type's change message and tick, so OK is the
      // first to see the number. "1x" shows that the whole text has to be a number, not just its
      // start.
      f.text[kDrItemCurrentRecord] = typed;
      f.Press(kDrItemOk);
      EXPECT_FALSE(f.ended) << typed;
      EXPECT_EQ(f.ItemText(kDrItemCurrentRecord), "1") << typed;
      EXPECT_EQ(f.ItemText(kDrItemText1), "The path turns early") << typed;
    }
    f.Press(kDrItemEscape);
  });
  ASSERT_TRUE(fs::exists(extracted));
  EXPECT_FALSE(fs::exists(dir / "snapshots" / "moment.snp"));
  EXPECT_EQ(SNAPloadFile("moment.snp", (dir / "elsewhere").c_str()), 0);
  EXPECT_TRUE(Temporaries().empty());

  // The record is no longer held: another station may take it.
  DrStore other;
  // A second store on the same file sees what another station would see.
  other.SetPath(File().string());
  EXPECT_FALSE(other.AnyRecordInUse());
  const std::vector<std::string> told = boxes.Texts();
  // One box for each of the four bad numbers, so neither storing the report nor extracting the
  // snapshot raised one.
  ASSERT_EQ(told.size(), 4u);
  EXPECT_EQ(told[0], "\"257\" is no DR record: enter a number from 1 to 1.");
  EXPECT_EQ(told[1], "\"abc\" is no DR record: enter a number from 1 to 1.");
}

TEST_F(DrFormTest, EditsOfAnExistingReportAreSavedAndThoseOfADeletedOneAreNot) {
  MessageCapture boxes;
  harness.Initialise();
  PressF4([](FakeForm& f) {
    f.Type(kDrItemAuthor, "Ann");
    f.Type(kDrItemText1, "first");
    f.Press(kDrItemPrevious);  // stores it and shows it
    EXPECT_EQ(f.ItemText(kDrItemCurrentRecord), "1");
    EXPECT_EQ(f.ItemText(kDrItemNumRecords), "1");
    f.Type(kDrItemText2, "turn later");
    // The button reads "Save" while edits are unsaved, and moving to another record is disabled.
    // The first press stores and keeps the form open; only a press on "OK" closes it.
    EXPECT_EQ(f.ItemText(kDrItemOk), "Save");
    EXPECT_FALSE(f.enabled[kDrItemFirst]);
    f.Press(kDrItemOk);
    EXPECT_FALSE(f.ended);
    EXPECT_EQ(f.ItemText(kDrItemOk), "OK");
    f.Press(kDrItemDelete);
    EXPECT_TRUE(f.shown[kDrItemDeletedMark]);
    EXPECT_EQ(f.ItemText(kDrItemDelete), "Undelete");
    // Typing into a deleted report does not count as an edit, so the last OK closes without
    // storing and text1 is still "first" in the file.
    f.Type(kDrItemText1, "changed");
    EXPECT_EQ(f.ItemText(kDrItemOk), "OK");  // not dirty
    f.Press(kDrItemOk);
  });
  DrStore store;
  store.SetPath(File().string());
  // Records count from 1, and ReadRecord loads the one that current names.
  store.current = 1;
  ASSERT_EQ(store.ReadRecord(), kDrOk);
  EXPECT_EQ(store.Record().text1, "first");
  EXPECT_EQ(store.Record().text2, "turn later");
  // The unary plus turns both sides into plain integers, so a mismatch is printed as numbers.
  EXPECT_EQ(+store.currentStatus, +kDrDeleted);
  EXPECT_TRUE(boxes.Messages().empty());
}

// A damaged file: the form says it is read-only from the start, its fields
// take no text, and OK closes it without a store error.
TEST_F(DrFormTest, ADamagedFileGivesAReadOnlyFormThatSaysWhy) {
  MessageCapture boxes;
  harness.Initialise();
  std::string bytes(4124, '\0');
  std::memcpy(bytes.data(), "DR FILE", 8);
  bytes[60 + 9] = 7;  // an entry of no known state
  {
    FILE* f = std::fopen(File().c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // The file is closed before F4 so that all the bytes are on disk when the form reads them.
    std::fclose(f);
  }
  PressF4([](FakeForm& f) {
    EXPECT_EQ(f.title, "DR Writer  Version 2.2 - read-only: the DR file is damaged");
    for (int id : {kDrItemText1, kDrItemAuthor, kDrItemTestGuide, kDrItemText2, kDrItemDocumentRef})
      EXPECT_TRUE(f.readOnly[id]) << id;
    // at() makes the test fail if the procedure never touched the control, where [] would pass
    // with a made-up false.
    EXPECT_FALSE(f.enabled.at(kDrItemSubsystem));
    EXPECT_FALSE(f.enabled.at(kDrItemPriorityNone + 1));
    EXPECT_FALSE(f.enabled.at(kDrItemCancel));
    f.Press(kDrItemOk);
    EXPECT_TRUE(f.ended);
  });
  ASSERT_EQ(boxes.Texts().size(), 1u) << ::testing::PrintToString(boxes.Texts());
  EXPECT_NE(boxes.Texts()[0].find("is damaged"), std::string::npos) << boxes.Texts()[0];
  EXPECT_TRUE(Temporaries().empty());
  std::string after(bytes.size(), '\0');
  FILE* f = std::fopen(File().c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fread(after.data(), 1, after.size() + 1, f), bytes.size());
  std::fclose(f);
  EXPECT_EQ(after, bytes) << "the file stays as it was";

  // A file prepared for sending: the same form, and a box that says why.
  bytes[60 + 9] = 0;
  bytes[40] = 2;
  {
    FILE* p = std::fopen(File().c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), p);
    std::fclose(p);
  }
  // Drops the box of the first form, so the comparison below sees only the second one's.
  boxes.Clear();
  PressF4([](FakeForm& form) {
    EXPECT_EQ(form.title, "DR Writer  Version 2.2 - read-only: the DR file was prepared for sending");
    EXPECT_TRUE(form.readOnly[kDrItemText1]);
    form.Press(kDrItemOk);
  });
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"The DR file " + File().string() +
                                     " is shown read-only: the DR file was prepared for sending."});
}

// A report typed and not stored goes only when the user says so: a store
// that fails keeps the form and the report, and Escape asks first.
TEST_F(DrFormTest, ATypedReportIsNeverDroppedWithoutAQuestion) {
  harness.Initialise();
  PressF4([this](FakeForm& f) {
    f.Type(kDrItemAuthor, "Ann");
    f.Type(kDrItemText1, "kept?");
    // The DR file cannot be opened or made any more.
    fs::remove(File());
    // A folder now holds the file's name, which makes the store fail at opening.
    fs::create_directories(File());
    {
      MessageCapture boxes;
      f.Press(kDrItemOk);
      EXPECT_FALSE(f.ended);
      // A failed ASSERT leaves only this lambda; the form then stays open and Runner reports that
      // as well.
      ASSERT_EQ(boxes.Messages().size(), 1u);
      EXPECT_NE(boxes.Messages()[0].text.find("Open error"), std::string::npos);
      // The temporary file stays while the report is still unsaved, and is gone once the user
      // agrees to drop it.
      EXPECT_EQ(Temporaries().size(), 1u);
    }
    {
      // Each answer has a capture in its own scope, so this No has ended before the Yes below is
      // set up.
      MessageCapture no(IDNO);
      f.Press(kDrItemEscape);
      EXPECT_EQ(no.Texts(), std::vector<std::string>{kDrDropQuestion});
      EXPECT_FALSE(f.ended);
      EXPECT_EQ(f.ItemText(kDrItemText1), "kept?");
    }
    MessageCapture yes(IDYES);
    f.Press(kDrItemEscape);
    EXPECT_EQ(yes.Texts(), std::vector<std::string>{kDrDropQuestion});
    EXPECT_TRUE(f.ended);
  });
  EXPECT_TRUE(Temporaries().empty());
  // An empty new report closes at once.
  fs::remove(File());
  MessageCapture boxes;
  PressF4([](FakeForm& f) {
    f.Press(kDrItemEscape);
    EXPECT_TRUE(f.ended);
  });
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(DrFormTest, WithoutAProjectNumberTheFormClosesAtOnce) {
  MessageCapture boxes;
  ShellOptions.drProjectNum = 0;
  harness.Initialise();
  // With no user, the form has to end by itself at init or at the first tick, or Runner fails the
  // test. The dialog is still started, so g_shown counts 1.
  PressF4(nullptr);
  EXPECT_EQ(g_shown, 1);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kDrNoProjectText});
  EXPECT_TRUE(Temporaries().empty());
}

TEST_F(DrFormTest, EachStoreErrorHasTheTextOfItsMeaning) {
  MessageCapture boxes;
  // Indexed by code - 1: code 2 takes entry 1, "Write error". The empty first entry matches any
  // text, so code 1 is checked only for raising one box.
  const char* starts[] = {"",           "Write error",         "Read error", "Create error",
                          "Open error", "All DR records used."};
  for (int code = 1; code <= 7; ++code) {
    boxes.Clear();
    module.lastError = code;
    module.ReportError(nullptr);
    // Reporting resets the error, so the same one is not told twice.
    EXPECT_EQ(module.lastError, 0);
    // This code raises no box, so it is passed over before the table of texts is used.
    if (code == kDrIncomplete) {
      EXPECT_TRUE(boxes.Messages().empty());
      continue;
    }
    ASSERT_EQ(boxes.Messages().size(), 1u) << code;
    // A search from the back limited to position 0 can match only at the start, so a result of 0
    // means that the text begins with the entry.
    EXPECT_EQ(boxes.Messages()[0].text.rfind(starts[code - 1], 0), 0u) << boxes.Messages()[0].text;
  }
  // A file that is no DR file is told so, not blamed on memory.
  boxes.Clear();
  module.lastError = kDrNoMemory;
  module.ReportError(nullptr);
  ASSERT_EQ(boxes.Messages().size(), 1u);
  EXPECT_NE(boxes.Messages()[0].text.find("is not a DR file"), std::string::npos) << boxes.Messages()[0].text;
  EXPECT_EQ(boxes.Messages()[0].text.find("memory"), std::string::npos) << boxes.Messages()[0].text;
}

}  // namespace
