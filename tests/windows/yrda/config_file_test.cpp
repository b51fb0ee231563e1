// The panel-set configuration file: both writers' forms read, the reader's
// messages, hostile files, and the editing form written and read back.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "build_paths.h"
#include "fake_panel_windows.h"
#include "support/message_capture.h"
#include "support/pipe_watch.h"
#include "support/temp_dir.h"
#include "windows/yrda/config/config_editor.h"
#include "windows/yrda/config/config_file.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/core/panel_free.h"
#include "windows/yrda/core/panel_lookup.h"
#include "yrda_fixture.h"

namespace {

// As the layout editor writes it: a scaled layout and a NOSCALE one with a
// virtual panel.
const std::string kEditorFile =
    "@VKTYRDAv1.0\n"
    "@CONFIG:@CONFIG_002\n"
    "@DEFAULT_CONFIG=Cockpit\n"
    "@COORDSTYLE:0,1024,768\n"
    "\n"
    "@CONFIG000:{Cockpit},2,0\n"
    "@YRDA000:CDUL,512,384,256,192\n"
    "@YRDA001:MCP.YRD,0,0,1024,100\n"
    "\n"
    "@CONFIG001:{Overhead view},1,1,NOSCALE\n"
    "@YRDA000:OVHD,0,0,2048,1536,VIRTUAL,10,20,502,402,30,40,0.50,0.50\n"
    "\n";

// Each test reads into the one member set against a tree of three panels. The names matter: an
// entry for a panel outside the tree makes the load fail.
class ConfigFileTest : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    YRDA_PANEL* top = NewTop();
    AddChildren(top, {"CDUL", "MCP", "OVHD"});
  }
  void TearDown() override {
    // The set's entries point at panels of the tree, so the set is released before the base class
    // tears down.
    YRDAcfgFree(&set);
    YrdaTest::TearDown();
  }

  // Overwrites the same file but does not clear the set, so a second call in a test loads over the
  // result of the first. A nonzero fixed asks for tables of full size instead of ones sized by the
  // file.
  int32_t Load(const std::string& text, int32_t fixed = 0) {
    dir.Write("panels.cfg", text);
    return YRDAcfgLoad(Path().c_str(), &set, fixed);
  }
  std::string Path() const { return dir.Str() + "/panels.cfg"; }

  TempDir dir{"yrda-cfg"};
  FakePanelWindows windows;
  MessageCapture messages;
  YRDA_CFGSET set{};
};

TEST_F(ConfigFileTest, TheLayoutEditorsFormReadsIntoTheSet) {
  ASSERT_EQ(Load(kEditorFile), 0);
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_EQ(set.count, 2);
  EXPECT_EQ(set.capacity, 2);
  // Reading a file selects no layout; -1 stands until one is applied.
  EXPECT_EQ(set.current, -1);
  EXPECT_STREQ(set.defaultName, "Cockpit");
  EXPECT_STREQ(set.path, Path().c_str());
  EXPECT_EQ(set.designWidth, 1024);
  EXPECT_EQ(set.designHeight, 768);

  const YRDA_CFG& cockpit = set.configs[0];
  EXPECT_STREQ(cockpit.name, "Cockpit");
  EXPECT_EQ(cockpit.scaleToScreen, 1);
  ASSERT_EQ(YRDAcfgEntryCount(cockpit), 2);
  const YRDA_CFGENTRY& cdu = cockpit.entries[0];
  EXPECT_STREQ(cdu.panelName, "CDUL");
  // The entry is tied to the panel record itself while reading, not looked up by name later.
  EXPECT_EQ(cdu.panel, Child(YRDAstate().topPanel, "CDUL"));
  EXPECT_EQ(cdu.valid, 1);
  const int32_t pixels[4] = {512, 384, 256, 192};
  // 512/1024 and 384/768 give 0.5, 256/1024 and 192/768 give 0.25. The 1280 x 1024 screen plays no
  // part at this stage.
  const float fractions[4] = {0.5f, 0.5f, 0.25f, 0.25f};  // of the design screen, on 1280 x 1024
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cdu.placement[i].pixels, pixels[i]) << i;
    EXPECT_FLOAT_EQ(cdu.placement[i].fraction, fractions[i]) << i;
    // An entry without VIRTUAL has no window rectangle of its own and takes over its placement.
    EXPECT_EQ(cdu.window[i].pixels, pixels[i]) << i;
  }
  EXPECT_EQ(cdu.isVirtual, 0);
  EXPECT_FLOAT_EQ(cdu.viewScaleX, 1.0f);
  EXPECT_STREQ(cockpit.entries[1].panelName, "MCP");  // the file name, cut at its "."

  const YRDA_CFG& overhead = set.configs[1];
  EXPECT_STREQ(overhead.name, "Overhead view");
  EXPECT_EQ(overhead.navigation, 1);
  EXPECT_EQ(overhead.scaleToScreen, 0);
  const YRDA_CFGENTRY& v = overhead.entries[0];
  EXPECT_EQ(v.isVirtual, 1);
  EXPECT_EQ(v.placement[2].pixels, 2048);
  EXPECT_EQ(v.window[0].pixels, 10);
  EXPECT_EQ(v.window[3].pixels, 402);
  EXPECT_EQ(v.viewX, 30);
  EXPECT_EQ(v.viewY, 40);
  EXPECT_FLOAT_EQ(v.viewScaleX, 0.5f);
  EXPECT_FLOAT_EQ(v.viewScaleY, 0.5f);
  const YRDA_PANEL* ovhd = Child(YRDAstate().topPanel, "OVHD");
  // Reading already writes to the panel: its view is the 502 x 402 window less 2 each way. This
  // side effect is what a failed load has to undo.
  EXPECT_EQ(ovhd->viewSize.width, 500);
  EXPECT_EQ(ovhd->viewSize.height, 400);

  EXPECT_EQ(YRDAcfgFind("overhead VIEW", &set), &set.configs[1]);
  EXPECT_EQ(YRDAcfgFind("Nothing", &set), nullptr);
  EXPECT_EQ(YRDAcfgFind("", &set), nullptr);
}

// In style 1 the numbers are fractions of the screen, so the line needs no design size. The first
// entry also shows that leading blanks and braces around the name are accepted.
TEST_F(ConfigFileTest, FractionStyleAndMissingOptionalValues) {
  ASSERT_EQ(Load("@VKTYRDAv1.0\n@CONFIG:@CONFIG_001\n@COORDSTYLE:1\n"
                 "@CONFIG000:{F},2,1\n"
                 "  @YRDA000:{CDUL},0.25,0.5,0.125,0.25,VIRTUAL,0.5,0.5\n"
                 "@YRDA001:MCP,0.1,0.2\n"),
            0);
  const YRDA_CFGENTRY& a = set.configs[0].entries[0];
  EXPECT_FLOAT_EQ(a.placement[1].fraction, 0.5f);
  // Pixels stay 0 because there is no design size to work them out from.
  EXPECT_EQ(a.placement[1].pixels, 0);
  EXPECT_EQ(a.isVirtual, 1);
  EXPECT_FLOAT_EQ(a.window[0].fraction, 0.5f);
  EXPECT_FLOAT_EQ(a.window[2].fraction, 0.125f);  // not given: the placement's
  EXPECT_FLOAT_EQ(a.viewScaleX, 1.0f);
  const YRDA_CFGENTRY& b = set.configs[0].entries[1];
  EXPECT_FLOAT_EQ(b.placement[0].fraction, 0.1f);
  // An entry may stop after x and y; the missing width and height read as 0 and the load still
  // succeeds.
  EXPECT_FLOAT_EQ(b.placement[3].fraction, 0.0f);
  EXPECT_EQ(set.designWidth, 0);
}

// Loads a good file first, then tries each bad one over it. Most cases fail only after some of the
// file has been taken in, so a reader that wrote straight into the set or the panels would show up
// here.
TEST_F(ConfigFileTest, BadFilesAreReportedAndLeaveTheSetAndThePanelsAsTheyWere) {
  struct Case {
    const char* what;
    std::string text;
    std::string message;  // empty: none
  };
  // Declares two configurations, so numbers 000 and 001 fit and a third configuration line is one
  // too many.
  const std::string head = "@VKTYRDAv1.0\n@CONFIG:@CONFIG_002\n@COORDSTYLE:0,1024,768\n";
  // A virtual entry that sets its panel's view size before the file fails.
  const std::string view = "@CONFIG000:{A},5,1\n@YRDA000:OVHD,0,0,2048,1536,VIRTUAL,0,0,0,0,0,0\n";
  // The view text declares five entries, numbered 0 to 4, so entry 5 is the first number past the
  // end. The unknown panel is reported without its ".yrd", since the name is cut at the dot before
  // the lookup.
  const std::vector<Case> cases = {
      {"wrong header", "@VKTYRDAv1.1\n", "YRDA Config: invalid header format"},
      {"empty file", "", "YRDA Config: invalid header format"},
      {"a third configuration line", head + "@CONFIG000:{A},0,0\n@CONFIG001:{B},0,0\n@CONFIG002:{C},0,0\n",
       ""},
      {"entry 5 of 5", head + view + "@YRDA005:CDUL,1,2,3,4\n",
       "YRDA config file: probably corrupted taskbar cfg"},
      {"entry without a number", head + view + "@YRDA:CDUL,1,2,3,4\n",
       "YRDA config file: probably corrupted taskbar cfg"},
      {"unknown panel", head + view + "@YRDA001:GONE.yrd,1,2,3,4\n",
       "YRDA config file: unable to find GONE panel"},
      {"no count line", "@VKTYRDAv1.0\n@CONFIG000:{A},1,0\n",
       "YRDA config file: " + dir.Str() +
           "/bad.cfg line 2: a configuration line comes before the count line "
           "\"@CONFIG:@CONFIG_nnn\""},
  };
  ASSERT_EQ(Load(kEditorFile), 0);
  YRDA_PANEL* ovhd = YRDAfindPanel(YRDAstate().topPanel, "OVHD");
  ASSERT_NE(ovhd, nullptr);
  // A copy, not a reference, as the panel's own field is what a failed load could change.
  const YRDA_SIZE viewBefore = ovhd->viewSize;
  EXPECT_EQ(viewBefore.width, 500);  // the good file's 502 x 402 window
  // The count is asserted because the lines after it index the tables. ASSERT_EQ leaves only this
  // lambda, so the loop goes on to the next case.
  auto expectUnchanged = [&] {
    EXPECT_STREQ(set.path, Path().c_str());
    ASSERT_EQ(set.count, 2);
    EXPECT_STREQ(set.configs[0].name, "Cockpit");
    EXPECT_STREQ(set.configs[1].name, "Overhead view");
    EXPECT_EQ(set.configs[1].entries[0].viewX, 30);
    EXPECT_STREQ(set.defaultName, "Cockpit");
    EXPECT_EQ(ovhd->viewSize.width, viewBefore.width);
    EXPECT_EQ(ovhd->viewSize.height, viewBefore.height);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.Clear();
    dir.Write("bad.cfg", c.text);
    // The bad file has a name of its own, so a path taken over too early would differ from the one
    // expected.
    EXPECT_EQ(YRDAcfgLoad((dir.Str() + "/bad.cfg").c_str(), &set, 0), 1);
    if (c.message.empty()) {
      EXPECT_TRUE(messages.Texts().empty());
    } else {
      EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
    }
    expectUnchanged();
  }

  messages.Clear();
  EXPECT_EQ(YRDAcfgLoad((dir.Str() + "/missing.cfg").c_str(), &set, 0), 1);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"YRDA: Unable to open " + dir.Str() + "/missing.cfg"});
  messages.Clear();
  // An empty path fails like a missing file but without a message.
  EXPECT_EQ(YRDAcfgLoad("", &set, 0), 1);
  EXPECT_TRUE(messages.Texts().empty());
  expectUnchanged();
}

// Opening a pipe for reading normally blocks until a writer appears, so the readers must look at
// the kind of file before they open it. Both the library's reader and the editing form's reader
// are held to this.
TEST_F(ConfigFileTest, APipeOrAFolderNamedAsThePanelSetFileIsRefusedByName) {
  PipeWatch pipes({dir.Str() + "/pipe.cfg"});
  ASSERT_TRUE(pipes.AllMade());
  // On Linux fopen can open a folder for reading and only the read fails, so a successful open
  // would not prove that there is a file.
  std::filesystem::create_directory(dir / "folder.cfg");
  EXPECT_EQ(YRDAcfgLoad((dir.Str() + "/pipe.cfg").c_str(), &set, 0), 1);
  EXPECT_EQ(YRDAcfgLoad((dir.Str() + "/folder.cfg").c_str(), &set, 0), 1);
  auto edit = std::make_unique<YRDA_EDITCFGSET>();
  EXPECT_EQ(YRDAcfgLoadEditor((dir.Str() + "/pipe.cfg").c_str(), edit.get()), 1);
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{
                                  "YRDA: Unable to open " + dir.Str() + "/pipe.cfg: it is not a regular file",
                                  "YRDA: Unable to open " + dir.Str() + "/folder.cfg: it is a folder",
                                  "YRDA: Unable to open " + dir.Str() + "/pipe.cfg: it is not a regular file",
                              }));
  EXPECT_EQ(pipes.ReadersFound(), 0) << "a reader waited on a pipe";
}

// GONE is not in the tree and would fail the load inside a configuration. Here no configuration is
// open yet, so the line is passed over before its panel is looked up.
TEST_F(ConfigFileTest, EntriesBeforeAConfigurationOrInAnIgnoredOneAreSkipped) {
  ASSERT_EQ(Load("@VKTYRDAv1.0\n@CONFIG:@CONFIG_002\n"
                 "@YRDA000:GONE,1,1,1,1\n"
                 "@CONFIG000:{A},1,0\n@YRDA000:CDUL,1,2,3,4\n"
                 // number 100 has no slot: it must not overwrite configuration 0
                 "@CONFIG100:{B},1,0\n@YRDA000:MCP,9,9,9,9\n"),
            0);
  EXPECT_STREQ(set.configs[0].name, "A");
  // The MCP line follows the ignored configuration 100. Had it been credited to the last accepted
  // one, it would have replaced CDUL here.
  EXPECT_STREQ(set.configs[0].entries[0].panelName, "CDUL");
  EXPECT_EQ(set.configs[0].entries[0].placement[0].pixels, 1);
}

// Counts from the file size the tables, so they are brought into range first: at most 100
// configurations and 160 entries each, and a negative entry count becomes 0.
TEST_F(ConfigFileTest, HostileCountsAndLinesStayWithinTheTables) {
  const std::string text =
      "@VKTYRDAv1.0\n@CONFIG:@CONFIG_99999999\n"
      "@CONFIG000:{A},2000000000,0\n"
      "@CONFIG000:{A again},-5,0\n"  // a number given twice: no table lost
      "@CONFIG099:{" +
      std::string(400, 'N') + "},3,0\n";
  EXPECT_EQ(Load(text), 0);
  // 99999999 is cut to 100, which makes 099 the last valid number.
  EXPECT_EQ(set.count, 100);
  // The second line for number 000 replaces the first, including its huge entry count; -5 then
  // leaves no entries.
  EXPECT_STREQ(set.configs[0].name, "A again");
  EXPECT_EQ(YRDAcfgEntryCount(set.configs[0]), 0);
  EXPECT_EQ(set.configs[99].entryCount, 0);  // the line was cut before its counts
  // Of the 254 characters kept, "@CONFIG099:{" takes 12, so 242 are left for the name.
  EXPECT_EQ(std::string(set.configs[99].name).size(), 254u - 12u);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"YRDA config file: " + Path() +
                                     " line 5 is longer than 254 characters; the rest of it "
                                     "is ignored"});

  // 900 entries are cut to 160, and entry 159 fills the last slot.
  EXPECT_EQ(Load("@VKTYRDAv1.0\n@CONFIG:@CONFIG_001\n@CONFIG000:{A},900,0\n@YRDA159:CDUL,1,2,3,4\n"), 0);
  EXPECT_EQ(YRDAcfgEntryCount(set.configs[0]), 160);
  EXPECT_EQ(set.configs[0].entries[159].valid, 1);
}

TEST_F(ConfigFileTest, FixedTablesAndInit) {
  ASSERT_EQ(Load(kEditorFile, 1), 0);
  // With fixed tables the capacity is the maximum whatever the file says, while count still gives
  // the number the file declares.
  EXPECT_EQ(set.capacity, 100);
  EXPECT_EQ(set.count, 2);
  EXPECT_EQ(set.configs[0].entryCapacity, 160);
  EXPECT_EQ(set.configs[1].entries[0].viewX, 30);

  ASSERT_EQ(YRDAcfgInit("x.cfg", &set), 0);
  EXPECT_EQ(set.count, 0);
  // Still readable after the reset: the tables exist, but what the file had put in them is gone.
  EXPECT_EQ(set.configs[1].entries[0].viewX, 0);
  EXPECT_STREQ(set.path, "x.cfg");

  // Makes an allocation fail partway through building the tables. The null configs below shows
  // that no half-built set is left behind; -1 switches the failures off again for what follows.
  YRDAfailAllocationsAfter(3);
  EXPECT_EQ(YRDAcfgInit("x.cfg", &set), 1);
  YRDAfailAllocationsAfter(-1);
  EXPECT_EQ(set.configs, nullptr);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"YRDA: unable to allocate memory for the yrda"});

  // The default name is held in the set itself, so it can be set and read even with no tables.
  YRDAcfgSetDefaultName("Taxi", &set);
  EXPECT_STREQ(YRDAcfgDefaultName(&set), "Taxi");
}

// The editing form.
class ConfigEditorTest : public ConfigFileTest {
 protected:
  // Runs before SetUp, so it fills only the form and touches no library state. make_unique
  // value-initialises the form, which leaves every field not set here at zero or empty.
  ConfigEditorTest() : edit(std::make_unique<YRDA_EDITCFGSET>()) {
    edit->designWidth = 1024;
    edit->designHeight = 768;
    edit->count = 2;
    YRDA_EDITCFG& a = edit->configs[0];
    TextCopy(a.name, "Cockpit");
    a.entryCount = 2;
    a.scaleToScreen = 1;
    // The values are name, file name, virtual flag, placement, window and view origin. One entry
    // has no file name and the next has one, so that the round trip covers both.
    a.entries[0] = {"CDUL", "", 0, {512, 384, 256, 192}, {}, {}};
    a.entries[1] = {"MCP", "MCP.YRD", 0, {0, 0, 1024, 100}, {}, {}};
    YRDA_EDITCFG& b = edit->configs[1];
    TextCopy(b.name, "Overhead");
    b.entryCount = 1;
    b.navigation = 1;
    b.halfSize = 1;
    b.entries[0] = {"OVHD", "", 1, {0, 0, 2048, 1536}, {10, 20, 502, 402}, {30, 40}};
    edit->barOptions = 1;
    edit->barEdge = 1;
    edit->barWidth = 1024;
    edit->barHeight = 40;
  }
  std::unique_ptr<YRDA_EDITCFGSET> edit;
};

// Saves the form, reads it back with the form's own reader and then with the library's, so the
// writer is checked against both. With no panel tree given, the panel file keeps its text and gets
// only the bar appended.
TEST_F(ConfigEditorTest, WhatTheEditingFormWritesReadsBackEqual) {
  TextCopy(edit->panelFile, dir.Str() + "/main.yrd");
  dir.Write("main.yrd", "@VKTYRDAv1.0\n");
  ASSERT_EQ(YRDAcfgSave(Path().c_str(), nullptr, edit.get()), 1);
  const std::string written = dir.Read("panels.cfg");
  EXPECT_NE(written.find("@DEFAULT_CONFIG=Cockpit\n"), std::string::npos);  // the first, without a default
  EXPECT_NE(written.find("//@YRDAXXX:NAME.YRD,"), std::string::npos);
  // The form has just a halfSize flag per configuration; the file spells it out as a scale of
  // 0.5,0.5 on the virtual entry.
  EXPECT_NE(written.find("@YRDA000:OVHD,0,0,2048,1536,VIRTUAL,10,20,502,402,30,40,0.5,0.5\n"),
            std::string::npos);
  // After the file name come the design size, 1024 x 768, and then the bar's size, 1024 x 40.
  EXPECT_EQ(dir.Read("main.yrd"),
            "@VKTYRDAv1.0\n// Config Bar\n\n@CFGBAR:O1S1:panels.cfg,1024,768,1024,40\n");

  auto back = std::make_unique<YRDA_EDITCFGSET>();
  EXPECT_EQ(YRDAcfgLoadEditor(Path().c_str(), back.get()), 0);
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_EQ(back->count, 2);
  EXPECT_STREQ(back->defaultName, "Cockpit");
  EXPECT_EQ(back->designWidth, 1024);
  for (int32_t i = 0; i < 2; ++i) {
    const YRDA_EDITCFG& w = edit->configs[i];
    const YRDA_EDITCFG& r = back->configs[i];
    EXPECT_STREQ(r.name, w.name);
    EXPECT_EQ(r.entryCount, w.entryCount);
    EXPECT_EQ(r.navigation, w.navigation);
    EXPECT_EQ(r.scaleToScreen, w.scaleToScreen);
    EXPECT_EQ(r.halfSize, w.halfSize);
    for (int32_t j = 0; j < w.entryCount; ++j) {
      const YRDA_EDITENTRY& we = w.entries[j];
      const YRDA_EDITENTRY& re = r.entries[j];
      EXPECT_STREQ(re.name, we.name);
      // The file line holds either a plain name or a file name. "CDUL" reads back with an empty
      // file name, "MCP.YRD" as both the name MCP and the file name.
      EXPECT_STREQ(re.fileName, we.fileName);
      EXPECT_EQ(re.isVirtual, we.isVirtual);
      // Compared as one list, so a mismatch prints all ten numbers of the entry.
      EXPECT_EQ(std::vector<int32_t>({re.rect.x, re.rect.y, re.rect.width, re.rect.height, re.window.x,
                                      re.window.y, re.window.width, re.window.height, re.view.x, re.view.y}),
                std::vector<int32_t>({we.rect.x, we.rect.y, we.rect.width, we.rect.height, we.window.x,
                                      we.window.y, we.window.width, we.window.height, we.view.x, we.view.y}));
    }
  }

  // The library's reader takes the same file.
  ASSERT_EQ(YRDAcfgLoad(Path().c_str(), &set, 0), 0);
  EXPECT_EQ(set.configs[0].entries[0].placement[2].pixels, 256);
  EXPECT_EQ(set.configs[1].scaleToScreen, 0);
  EXPECT_FLOAT_EQ(set.configs[1].entries[0].viewScaleY, 0.5f);
}

// ".bak" is added to the full name rather than put in place of the extension. Otherwise files that
// differ only in their extension would share one backup.
TEST_F(ConfigEditorTest, BackupsAreTheWholePathWithBak) {
  dir.Write("panels.cfg", "first\n");
  dir.Write("panels.v2.cfg", "other\n");
  ASSERT_EQ(YRDAcfgSave(Path().c_str(), nullptr, edit.get()), 1);
  EXPECT_EQ(dir.Read("panels.cfg.bak"), "first\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "panels.bak"));
  const std::string second = dir.Read("panels.cfg");
  ASSERT_EQ(YRDAcfgSave(Path().c_str(), nullptr, edit.get()), 1);
  // Only one generation is kept: the second save replaces "first" with the text of the first save.
  EXPECT_EQ(dir.Read("panels.cfg.bak"), second);
  EXPECT_EQ(dir.Read("panels.v2.cfg"), "other\n");
}

// The question about the panel file is settled before the panel set is written, so a refusal
// leaves neither file changed.
TEST_F(ConfigEditorTest, AReadOnlyPanelFileIsWrittenOnlyWhenTheUserSaysYes) {
  const std::string main = dir.Str() + "/main.yrd";
  dir.Write("main.yrd", "@VKTYRDAv1.0\n");
  ASSERT_EQ(chmod(main.c_str(), 0444), 0);
  TextCopy(edit->panelFile, main);

  messages.SetAnswer(IDNO);
  EXPECT_EQ(YRDAcfgSave(Path().c_str(), nullptr, edit.get()), 0);
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{main + "\n\nDo you want to overwrite?", "Data will not be saved."}));
  EXPECT_EQ(messages.Messages()[0].caption, "YRDA Editor");
  // The set file itself could have been written, but a No stops the whole save.
  EXPECT_FALSE(std::filesystem::exists(Path()));

  messages.Clear();
  // Yes overrides the read-only mode of 0444 and the bar line gets in.
  messages.SetAnswer(IDYES);
  EXPECT_EQ(YRDAcfgSave(Path().c_str(), nullptr, edit.get()), 1);
  EXPECT_NE(dir.Read("main.yrd").find("@CFGBAR:"), std::string::npos);
}

// Given the tree, the save writes the panel file from it and adds an entry for each panel the set
// names that is not yet a child.
TEST_F(ConfigEditorTest, PanelsTheSetNamesAreAddedToThePanelFile) {
  YRDA_PANEL* top = YRDAstate().topPanel;
  TextCopy(top->children[0].fileName, "cdul.yrd");  // CDUL, MCP and OVHD are there
  edit->configs[0].entries[1] = {"EFIS", "EFIS.YRD", 0, {0, 0, 300, 80}, {}, {}};
  // Without a file name the writer makes one from the panel's name, here WXR.yrd.
  edit->configs[1].entries[0] = {"WXR", "", 0, {5, 6, 7, 8}, {}, {}};
  TextCopy(edit->panelFile, dir.Str() + "/main.yrd");
  dir.Write("main.yrd", "old\n");
  ASSERT_EQ(YRDAcfgSave(Path().c_str(), top, edit.get()), 1);
  const std::string main = dir.Read("main.yrd");
  // The three children take numbers 000 to 002, so the added panels go on from 003 in the order
  // the configurations name them.
  EXPECT_NE(main.find("@YRDA_003:EFIS.YRD,{EFIS},0,0,300,80\n"), std::string::npos) << main;
  EXPECT_NE(main.find("@YRDA_004:WXR.yrd,{WXR},5,6,7,8\n"), std::string::npos) << main;
  const size_t first = main.find("{CDUL}");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(main.find("{CDUL}", first + 1), std::string::npos);  // already a child: once only
  EXPECT_NE(main.find("@CFGBAR:"), std::string::npos);
  EXPECT_EQ(dir.Read("main.yrd.bak"), "old\n");
  EXPECT_EQ(top->childCount, 3);  // the tree in memory is as it was
}

// This reader's messages differ from the library reader's, even for a wrong header. In the last
// case one entry is declared, so the only valid number is 000 and 001 is out of range.
TEST_F(ConfigEditorTest, TheEditingFormsReaderNamesWhatIsMissing) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"@VKTYRDAv9\n", "YRDA: invalid header format"},
      {"@VKTYRDAv1.0\n@COORDSTYLE:0,1,1\n", "YRDA: Could not find first @CONFIG record"},
      {"@VKTYRDAv1.0\n@CONFIG:@CONFIG_001\n@CONFIG000:{A},1,0\n",
       "YRDA config file: Could not find first @COORDSTYLE "},
      {"@VKTYRDAv1.0\n@CONFIG:@CONFIG_001\n@COORDSTYLE:0,1,1\n@CONFIG000:{A},1,0\n@YRDA001:X,1,1,1,1\n",
       "YRDA config file: probably corrupted taskbar cfg"},
  };
  for (const Case& c : cases) {
    messages.Clear();
    dir.Write("e.cfg", c.text);
    // A new form for each case, so nothing read from an earlier text can carry over.
    auto back = std::make_unique<YRDA_EDITCFGSET>();
    EXPECT_EQ(YRDAcfgLoadEditor((dir.Str() + "/e.cfg").c_str(), back.get()), 1) << c.text;
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message}) << c.text;
  }
}

TEST_F(ConfigFileTest, TheBundledPanelSetLoads) {
  YRDAcfgFree(&set);
  // The bundled main panel's children, in name order.
  YRDAfreePanel(YRDAstate().topPanel);
  // The old tree has just been freed; the pointer is cleared so that the state does not refer to
  // it while the new top panel is made.
  YRDAstate().topPanel = nullptr;
  AddChildren(NewTop(), {"ADF_L", "CDUL", "DU_CI", "DU_CO", "ECPL", "IOSBAR", "IOSQUICK", "IOSRWY", "MCP",
                         "NAVL", "NAVR", "SMFLP", "SMGEAR", "SMSBK", "SMTHR", "WRP_VUSK"});
  // One entry for a panel not in the list above fails the whole load, so the list has to follow
  // the bundled file. The first message is printed to tell which name is missing.
  ASSERT_EQ(YRDAcfgLoad(TARVEN_FIXTURES "/../../data/panels/panelset.cfg", &set, 0), 0)
      << (messages.Texts().empty() ? "" : messages.Texts()[0]);
  // The default name is free text in the file; this checks that it names a layout the file really
  // has.
  ASSERT_NE(YRDAcfgFind(YRDAcfgDefaultName(&set), &set), nullptr);
}

}  // namespace
