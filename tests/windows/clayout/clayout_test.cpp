// The layout editor's module: its block reaches the panel host as one-frame
// requests, and a save that fails is no answer to go on with.
#include "windows/clayout/clayout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "platform/dialog.h"
#include "support/executive_harness.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"
#include "windows/clayout/layout_closings.h"
#include "windows/cyrd/cyrd.h"

namespace {

TEST(ClayoutTest, TheHostTakesTheEditorsRequestsForOneFrameWhileTheEditorIsOpen) {
  ExecutiveHarness exec;
  CYRD host("CYRD@cYRD", nullptr, 1, 0);
  CLAYOUT layout("CLAYOUT@cLAYOUT", nullptr, 1, 0);
  ASSERT_EQ(host.editorBlock, nullptr);
  // The snapshot module finds the block by the module's name.
  EXPECT_EQ(CLAYOUTblock(), &layout.output);
  host.requests.editorConfig = nullptr;
  // Its start-up hands the host its block and its working set.
  layout.Run(XEQ_INITIALIZE, 0.1);
  ASSERT_EQ(host.editorBlock, &layout.output);
  EXPECT_EQ(host.requests.editorConfig, &layout.edit.set);

  layout.output.active = 1;
  layout.output.placementPulse = 1;
  TextCopy(layout.output.panelName, "CDUL");
  layout.output.x = 400;
  layout.output.y = 300;
  host.ReadInputs();
  EXPECT_EQ(host.requests.placePanel, 1);
  EXPECT_EQ(host.requests.editMode, 1);
  EXPECT_STREQ(host.requests.panelName, "CDUL");
  EXPECT_EQ(host.requests.x, 400);

  layout.output.placementPulse = 0;
  host.ReadInputs();
  EXPECT_EQ(host.requests.placePanel, 0);

  // Closed: the edit mode ends once, then the host's requests are its own again.
  layout.output.active = 0;
  host.ReadInputs();
  EXPECT_EQ(host.requests.editMode, 0);
  host.requests.placePanel = 1;
  host.ReadInputs();
  EXPECT_EQ(host.requests.placePanel, 1);
  layout.Run(XEQ_TERMINATE, 0.1);
  EXPECT_EQ(host.editorBlock, nullptr);
}

TEST(ClayoutTest, AnsweringYesToSaveChangesWhenTheFileCannotBeWrittenCancels) {
  ExecutiveHarness exec;
  CLAYOUT layout("CLAYOUT@cLAYOUT", nullptr, 1, 0);
  TempDir dir("clayout");
  dir.Write("locked.cfg", "before");
  ASSERT_EQ(::chmod((dir / "locked.cfg").c_str(), 0444), 0);
  ASSERT_TRUE(layout.edit.NewConfiguration((dir / "locked.cfg").string()));
  layout.edit.untitled = false;
  layout.edit.modified = true;
  MessageCapture messages(IDYES);
  EXPECT_EQ(layout.QuerySave(), IDCANCEL);
  EXPECT_TRUE(layout.edit.modified);
  EXPECT_EQ(dir.Read("locked.cfg"), "before");
  ASSERT_EQ(messages.Texts().size(), 2u);
  EXPECT_EQ(messages.Texts()[0], "Save changes to " + (dir / "locked.cfg").string() + "?");
  EXPECT_EQ(messages.Texts()[1], (dir / "locked.cfg").string() +
                                     "\n\nThis file is read-only. You must save to a different filename.");
}

// A set of one layout: a panel "UNDER" and, placed after it, "OVER" at x, y.
void PlaceTwo(LayoutEdit& edit, const std::string& path, int32_t x, int32_t y) {
  ASSERT_TRUE(edit.NewConfiguration(path));
  YRDA_CFG& layout = edit.set.configs[0];
  const struct {
    const char* name;
    int32_t x, y, w, h;
  } panels[] = {{"UNDER", 100, 100, 200, 100}, {"OVER", x, y, 150, 80}};
  for (const auto& p : panels) {
    YRDA_CFGENTRY& e = layout.entries[layout.entryCount++];
    LayoutPanelRecord r{};
    TextCopy(r.name, p.name);
    TextCopy(e.panelName, p.name);
    r.x = p.x;
    r.y = p.y;
    r.width = p.w;
    r.height = p.h;
    edit.SyncEntry(e, &r);
  }
}

// A save of a layout whose panels close each other asks first: No keeps the
// file as it was and the changes to make; Yes writes it and shows the layout
// afresh, as the cockpit will. Panels apart or only touching save at once.
TEST(ClayoutTest, SavingALayoutWhosePanelsCloseEachOtherAsksFirst) {
  ExecutiveHarness exec;
  CLAYOUT layout("CLAYOUT@cLAYOUT", nullptr, 1, 0);
  TempDir dir("clayout");
  const std::string path = (dir / "set.cfg").string();
  const std::string question =
      "Some panels of a layout lie over others, and a panel that opens over another closes it:\n\n"
      "[LAYOUT 1] OVER closes UNDER\n\n"
      "Yes: save it so; the closed panels are not shown, here or at any start.\n"
      "No: do not save; move or size the panels apart, then save again.";
  const struct {
    const char* what;
    int32_t x, y;
    int answer;
    bool asked, written;
  } cases[] = {
      {"overlap, kept", 290, 190, IDYES, true, true},
      {"overlap, changed", 290, 190, IDNO, true, false},
      {"overlap by two pixels", 298, 100, IDNO, true, false},
      {"none", 400, 300, IDNO, false, true},
      {"touching edge", 300, 100, IDNO, false, true},
      {"one pixel shared", 299, 199, IDNO, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("set.cfg", "before");
    PlaceTwo(layout.edit, path, c.x, c.y);
    layout.edit.untitled = false;
    layout.edit.modified = true;
    layout.edit.selected = "OVER";
    for (int& p : layout.edit.pulses) p = 0;
    MessageCapture messages(c.answer);
    EXPECT_EQ(layout.Write(), c.written);
    EXPECT_EQ(messages.Texts(), c.asked ? std::vector<std::string>{question} : std::vector<std::string>{});
    EXPECT_EQ(dir.Read("set.cfg") != "before", c.written);
    EXPECT_EQ(layout.edit.modified, !c.written);
    EXPECT_EQ(layout.edit.pulses[kPulseSaved], c.written ? 1 : 0);
    // Kept, the layout is shown anew, with the selection dropped.
    const bool shownAfresh = c.asked && c.written;
    EXPECT_EQ(layout.edit.pulses[kPulseClear], shownAfresh ? 1 : 0);
    EXPECT_EQ(layout.edit.pulses[kPulseLayout], shownAfresh ? 1 : 0);
    EXPECT_EQ(layout.edit.selected.empty(), shownAfresh);
  }
}

// The copy a save keeps of the file it replaced is what Open - Backup File
// brings back, until a Backup of the editor's own is taken; and the question
// on leaving says that a restore undoes no save.
TEST(ClayoutTest, OpenBackupFileFindsTheCopyTheSaveKeptAndLeavingSaysWhatARestoreDoes) {
  ExecutiveHarness exec;
  CLAYOUT layout("CLAYOUT@cLAYOUT", nullptr, 1, 0);
  TempDir dir("clayout");
  const std::string path = (dir / "set.cfg").string();
  ASSERT_TRUE(layout.edit.NewConfiguration(path));
  layout.edit.untitled = false;
  EXPECT_EQ(layout.BackupToOpen(), "") << "nothing saved yet";
  dir.Write("set.cfg", "before");
  layout.edit.modified = true;
  ASSERT_TRUE(layout.Write());
  EXPECT_EQ(layout.BackupToOpen(), path + ".bak");
  EXPECT_EQ(dir.Read("set.cfg.bak"), "before");
  layout.edit.untitled = true;
  EXPECT_EQ(layout.BackupToOpen(), "") << "a new set has no backup";

  MessageCapture messages(IDNO);
  layout.edit.editable = false;
  EXPECT_TRUE(layout.OnCloseRequest());
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_EQ(messages.Texts()[0],
            "Do you want to restore the\noriginal layout?\n\n"
            "Yes: the trainer goes back to where it was when the editor opened, the aircraft and the panels "
            "too. A layout you saved stays saved: PANELS shows it, and so does the next start.\n"
            "No: the trainer and the panels stay as they are now.");
  EXPECT_EQ(layout.edit.pulses[kPulseSnapRestore], 0);
}

// The file box as the user answers it: what it was asked, and the answer.
PlatformFileQuestion g_asked;
std::string g_answer;
std::string Answer(void*, const PlatformFileQuestion& q) {
  g_asked = q;
  return g_answer;
}

// Save As of a new set asks for a panel-set file of the configuration
// folder: a bare name lands there, a file named in another folder is refused
// with a box that says where the sets are kept, and the save with it.
TEST(ClayoutTest, SaveAsAsksForAPanelSetFileOfTheConfigurationFolderOnly) {
  ExecutiveHarness exec;
  CLAYOUT layout("CLAYOUT@cLAYOUT", nullptr, 1, 0);
  TempDir dir("clayout");
  TempDir elsewhere("clayout_other");
  layout.configFolder = dir.Path().string();
  const PlatformFileChooser before = PlatformSetFileChooser(&Answer);
  const struct {
    std::string answer;
    int result;
    std::string written;  // the file the set is in afterwards, "" for none
    bool told;            // the box says where the sets are kept
  } cases[] = {
      {"chosen.cfg", IDYES, (dir / "chosen.cfg").string(), false},
      {(dir / "full.cfg").string(), IDYES, (dir / "full.cfg").string(), false},
      {(elsewhere / "other.cfg").string(), IDCANCEL, "", true},
      {(dir / ".." / "up.cfg").string(), IDCANCEL, "", true},
      {"", IDCANCEL, "", false},
  };
  const std::string outside = "Panel sets are kept in " + dir.Str() + ": choose a file there.";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    ASSERT_TRUE(layout.edit.NewConfiguration((dir / "$layout$.tmp").string()));
    layout.edit.untitled = true;
    layout.edit.modified = true;
    g_answer = c.answer;
    g_asked = {};
    MessageCapture messages(IDYES);
    EXPECT_EQ(layout.QuerySave(), c.result);
    EXPECT_EQ(g_asked.folder, dir.Path().string());
    EXPECT_EQ(g_asked.filters, (std::vector<std::pair<std::string, std::string>>{{"Config File", "*.cfg"}}));
    EXPECT_EQ(g_asked.defaultExtension, "cfg");
    EXPECT_TRUE(g_asked.save);
    EXPECT_TRUE(g_asked.confined);
    if (!c.written.empty()) {
      EXPECT_EQ(std::string(TextView(layout.edit.set.path)), c.written);
      EXPECT_TRUE(std::filesystem::exists(c.written));
    } else {
      EXPECT_TRUE(layout.edit.modified) << "a refused save keeps the changes";
    }
    const std::vector<std::string> texts = messages.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), outside), c.told ? 1 : 0);
  }
  EXPECT_FALSE(std::filesystem::exists(elsewhere / "other.cfg"));
  EXPECT_FALSE(std::filesystem::exists(dir / ".." / "up.cfg"));
  PlatformSetFileChooser(before);
}

}  // namespace
