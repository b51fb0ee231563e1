// The layout editor's panel-set writer: what it writes, that the panel
// library reads it back to the same set and the same text, its backups and
// its refusals.
#include "windows/clayout/layout_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <sys/stat.h>

#include <clocale>
#include <filesystem>
#include <locale>
#include <string>

#include "build_paths.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"
#include "windows/yrda/config/config_file.h"
#include "windows/yrda/core/panel_sort.h"
#include "windows/yrda/yrda_fixture.h"

namespace {

const char* const kBundledPanels[] = {"MCP",   "CDUL",  "ECPL",  "DU_CO", "DU_CI",  "NAVL",     "NAVR",
                                      "ADF_L", "SMSBK", "SMTHR", "SMFLP", "SMGEAR", "WRP_VUSK", "IOSBAR"};

// Holds two panel sets: tests fill and write set, and back takes what is read from the written
// file. The library needs a panel for each name in the bundled file, and OVHD besides for the
// virtual placement that a test adds.
class LayoutWriterTest : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    YRDA_PANEL* top = NewTop();
    AddChildren(top, {"MCP", "CDUL", "ECPL", "DU_CO", "DU_CI", "NAVL", "NAVR", "ADF_L", "SMSBK", "SMTHR",
                      "SMFLP", "SMGEAR", "WRP_VUSK", "IOSBAR", "OVHD"});
    YRDAsortPanels();  // panels are found by name in sorted order
  }
  // Both sets start zeroed, so they can be freed here whether or not a test filled them.
  void TearDown() override {
    YRDAcfgFree(&set);
    YRDAcfgFree(&back);
    YrdaTest::TearDown();
  }

  // Compares what the file carries, so pixels and not fractions. The counts are asserted before
  // the loops index both sets, and a failed assertion leaves only this function, not the test that
  // called it.
  static void ExpectSameSets(const YRDA_CFGSET& a, const YRDA_CFGSET& b) {
    ASSERT_EQ(a.count, b.count);
    EXPECT_STREQ(a.defaultName, b.defaultName);
    EXPECT_EQ(a.designWidth, b.designWidth);
    EXPECT_EQ(a.designHeight, b.designHeight);
    for (int32_t i = 0; i < a.count; ++i) {
      const YRDA_CFG& x = a.configs[i];
      const YRDA_CFG& y = b.configs[i];
      EXPECT_STREQ(x.name, y.name);
      ASSERT_EQ(x.entryCount, y.entryCount) << x.name;
      EXPECT_EQ(x.navigation, y.navigation);
      EXPECT_EQ(x.scaleToScreen, y.scaleToScreen);
      for (int32_t j = 0; j < x.entryCount; ++j) {
        const YRDA_CFGENTRY& p = x.entries[j];
        const YRDA_CFGENTRY& q = y.entries[j];
        EXPECT_STREQ(p.panelName, q.panelName);
        EXPECT_EQ(p.isVirtual, q.isVirtual);
        for (int k = 0; k < 4; ++k) {
          EXPECT_EQ(p.placement[k].pixels, q.placement[k].pixels) << p.panelName << " value " << k;
          EXPECT_EQ(p.window[k].pixels, q.window[k].pixels) << p.panelName << " window " << k;
        }
        EXPECT_EQ(p.viewX, q.viewX);
        EXPECT_EQ(p.viewY, q.viewY);
        EXPECT_FLOAT_EQ(p.viewScaleX, q.viewScaleX);
        EXPECT_FLOAT_EQ(p.viewScaleY, q.viewScaleY);
      }
    }
  }

  // The path buffer goes in with a bare name and comes back with the full path in the given
  // folder, so it needs the full kYrdaPathSize and its content after the call is what is returned.
  std::string Write(const std::string& name) {
    char path[kYrdaPathSize] = {};
    TextCopy(path, name);
    EXPECT_EQ(LayoutWriteConfiguration(path, dir.Str().c_str(), set, nullptr), LayoutWriteResult::kOk);
    return path;
  }

  TempDir dir{"layout-writer"};
  MessageCapture messages;
  YRDA_CFGSET set{};
  YRDA_CFGSET back{};
};

TEST_F(LayoutWriterTest, TheBundledPanelSetIsWrittenAndReadBackUnchangedUnderACommaLocale) {
  const std::string bundled = std::string(TARVEN_FIXTURES) + "/../../data/panels/panelset.cfg";
  ASSERT_EQ(YRDAcfgLoad(bundled.c_str(), &set, 1), 0) << testing::PrintToString(messages.Texts());
  // A desktop that writes decimals with a comma.
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // Streams take their decimal sign from the global C++ locale and printf from the C locale, so
  // both are changed. The locale object owns the new facet and deletes it.
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Comma));
  const std::string cNumeric = std::setlocale(LC_NUMERIC, nullptr);
  // Where de_DE is not installed this call fails and leaves the C locale alone; the facet above
  // still covers the streams.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  // A virtual placement carries the two scale values.
  YRDA_CFG& cockpit = set.configs[0];
  // The bundled layout has 14 placements, so the added one is number 014 and the count in the
  // layout's line becomes 15. It starts as a copy of the first and gets the virtual values over
  // that.
  cockpit.entries[cockpit.entryCount] = cockpit.entries[0];
  YRDA_CFGENTRY& v = cockpit.entries[cockpit.entryCount++];
  TextCopy(v.panelName, "OVHD");
  v.isVirtual = 1;
  v.placement[0].pixels = v.placement[1].pixels = 0;
  v.placement[2].pixels = 2048;
  v.placement[3].pixels = 1536;
  v.window[0].pixels = 10;
  v.window[1].pixels = 20;
  v.window[2].pixels = 502;
  v.window[3].pixels = 402;
  v.viewX = 30;
  v.viewY = 40;
  v.viewScaleX = v.viewScaleY = 0.5f;

  const std::string path = Write("rewritten.cfg");
  const std::string text = dir.Read("rewritten.cfg");
  // Restored before the file is read back, so that only the writing runs under the comma. With it,
  // 0.50,0.50 would become 0,50,0,50 and the line would have two values too many.
  std::locale::global(before);
  std::setlocale(LC_NUMERIC, cNumeric.c_str());

  EXPECT_EQ(path, (dir / "rewritten.cfg").string());
  // rfind with position 0 can match only at the start of the text, so this checks that the file
  // begins with the header.
  EXPECT_EQ(text.rfind(
                "@VKTYRDAv1.0\n@CONFIG:@CONFIG_002\n@DEFAULT_CONFIG=Cockpit\n@COORDSTYLE:0,1280,1024\n\n", 0),
            0u)
      << text;
  for (const char* line : {"@CONFIG000:{Cockpit},15,0\n", "@YRDA001:CDUL,460,184,360,560\n",
                           "@YRDA014:OVHD,0,0,2048,1536,VIRTUAL,10,20,502,402,30,40,0.50,0.50\n\n",
                           "\n@CONFIG001:{Displays and CDU},4,0,NOSCALE\n@YRDA000:DU_CO,20,200,420,420\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  }
  ASSERT_EQ(YRDAcfgLoad(path.c_str(), &back, 1), 0);
  ExpectSameSets(set, back);
  // The file reads back exactly as written.
  Write("again.cfg");
  EXPECT_EQ(dir.Read("again.cfg"), text);
  // The colon and the comma around the name keep a short name from matching inside a longer one.
  for (const char* panel : kBundledPanels)
    EXPECT_NE(text.find(std::string(":") + panel + ","), std::string::npos);
}

// Saved over itself, the bundled panel set keeps its comments where they
// were: it reads back byte for byte. Comments of a layout gone stay, at the end.
TEST_F(LayoutWriterTest, SavingKeepsTheCommentsOfTheFileBefore) {
  std::ifstream in(std::string(TARVEN_FIXTURES) + "/../../data/panels/panelset.cfg", std::ios::binary);
  const std::string bundled((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Without a comment line in the bundled file the byte comparison below would pass and show
  // nothing about comments.
  ASSERT_NE(bundled.find("\n// "), std::string::npos);
  dir.Write("panelset.cfg", bundled);
  const std::string path = (dir / "panelset.cfg").string();
  ASSERT_EQ(YRDAcfgLoad(path.c_str(), &set, 1), 0);
  Write("panelset.cfg");
  EXPECT_EQ(dir.Read("panelset.cfg"), bundled);

  // Layout A comes back as "a" and B is gone. Comments go with the line they stood above, matched
  // without case; that of B moves to the end, after the closing "// last". The line
  // //@DEFAULT_CONFIG= looks like a comment but belongs to the format, so it must not appear
  // twice.
  const std::string before =
      "@VKTYRDAv1.0\n// top\n@CONFIG:@CONFIG_002\n//@DEFAULT_CONFIG=\n\n// of A\n@CONFIG000:{A},1,0\n"
      "// of the MCP\n@YRDA000:MCP,0,0,10,10\n\n// of B\n@CONFIG001:{B},0,0\n// last\n";
  const std::string composed =
      "@VKTYRDAv1.0\n@CONFIG:@CONFIG_001\n//@DEFAULT_CONFIG=\n\n"
      "@CONFIG000:{a},1,0\n@YRDA000:mcp,0,0,20,20\n\n";
  EXPECT_EQ(LayoutKeepComments(before, composed),
            "@VKTYRDAv1.0\n// top\n@CONFIG:@CONFIG_001\n//@DEFAULT_CONFIG=\n\n// of A\n@CONFIG000:{a},1,0\n"
            "// of the MCP\n@YRDA000:mcp,0,0,20,20\n\n// last\n// of B\n");
}

TEST_F(LayoutWriterTest, LinesOfTheFormat) {
  ASSERT_EQ(YRDAcfgInit("x.cfg", &set), 0);
  set.designWidth = 1024;
  set.designHeight = 768;
  // Thirteen layouts reach index 12, which shows the numbers padded to three digits. Scaling is
  // off in a new layout and is written as NOSCALE, so only L1, where it is turned on, lacks the
  // word.
  set.count = 13;
  for (int32_t i = 0; i < set.count; ++i) TextCopy(set.configs[i].name, "L" + std::to_string(i));
  set.configs[1].scaleToScreen = 1;
  YRDA_CFG& twelve = set.configs[12];
  twelve.entryCount = 8;
  for (int32_t j = 0; j < 8; ++j) {
    TextCopy(twelve.entries[j].panelName, "CDUL");
    twelve.entries[j].placement[0].pixels = j;
  }
  // A placement whose panel the library lacks keeps its own name.
  TextCopy(twelve.entries[7].panelName, "GONE");
  const std::string text = LayoutComposeConfiguration(set, nullptr);
  struct Case {
    const char* line;
  } cases[] = {
      {"\n//@DEFAULT_CONFIG=\n"},             // no default layout
      {"\n@CONFIG000:{L0},0,0,NOSCALE\n\n"},  // an empty layout: its line, then the empty line
      {"\n@CONFIG001:{L1},0,0\n\n"},          // a scaled one
      {"\n@CONFIG012:{L12},8,0,NOSCALE\n@YRDA000:CDUL,0,0,0,0\n"},
      {"\n@YRDA007:GONE,7,0,0,0\n\n"},
  };
  for (const Case& c : cases) EXPECT_NE(text.find(c.line), std::string::npos) << c.line << " in\n" << text;
}

TEST_F(LayoutWriterTest, TheFileBeforeIsKeptAndANameWithoutFolderGoesToTheFolder) {
  ASSERT_EQ(YRDAcfgInit("x.cfg", &set), 0);
  set.count = 1;
  TextCopy(set.configs[0].name, "FIRST");
  Write("x.cfg");
  const std::string first = dir.Read("x.cfg");
  // The second write finds the first file in place and keeps it as x.cfg.bak, with the ending
  // added to the whole name.
  TextCopy(set.configs[0].name, "SECOND");
  Write("x.cfg");
  EXPECT_EQ(dir.Read("x.cfg.bak"), first);
  EXPECT_NE(dir.Read("x.cfg").find("{SECOND}"), std::string::npos);
}

TEST_F(LayoutWriterTest, AReadOnlyFileOrAnEmptyPathIsRefusedAndNothingChanges) {
  ASSERT_EQ(YRDAcfgInit("x.cfg", &set), 0);
  dir.Write("locked.cfg", "before");
  ASSERT_EQ(::chmod((dir / "locked.cfg").c_str(), 0444), 0);
  char path[kYrdaPathSize] = {};
  TextCopy(path, (dir / "locked.cfg").string());
  // The full path is given, so no folder is needed. The read-only check has to come before the
  // backup is made, or a refused save would still leave a .bak behind.
  EXPECT_EQ(LayoutWriteConfiguration(path, nullptr, set, nullptr), LayoutWriteResult::kReadOnly);
  EXPECT_EQ(dir.Read("locked.cfg"), "before");
  EXPECT_FALSE(std::filesystem::exists(dir / "locked.cfg.bak"));
  char empty[kYrdaPathSize] = {};
  EXPECT_EQ(LayoutWriteConfiguration(empty, dir.Str().c_str(), set, nullptr), LayoutWriteResult::kNoPath);
}

TEST(LayoutBackupNameTest, TheFileNamesExtensionChanges) {
  struct Case {
    const char* path;
    const char* backup;
  } cases[] = {
      {"/cfg/main.cfg", "/cfg/main_cfg.bak"},
      {"/cfg.d/main.cfg", "/cfg.d/main_cfg.bak"},  // a dot of a folder stays
      {"/cfg/main.v2.cfg", "/cfg/main.v2_cfg.bak"},
      {"/cfg.d/main", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LayoutBackupName(c.path), c.backup) << c.path;
}

}  // namespace

namespace {

// A key found in any case is replaced with its whole line, the note behind the value included. A
// missing key goes to the end of its section, before the next heading. A missing section is added
// at the end of the file, after a line break if the last line lacks one.
TEST(LayoutProfileTest, TheKeyIsSetInItsSectionAndAReadOnlyFileIsLeftAlone) {
  TempDir dir("layout-profile");
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {
      {"[PATHS]\nA = 1\n[FILES]\nfile_yrdacfg = old.cfg ; note\nFILE_CDU = x\n",
       "[PATHS]\nA = 1\n[FILES]\nFILE_YRDACFG = new.cfg\nFILE_CDU = x\n"},
      {"[files]\nFILE_CDU = x\n[OTHER]\n", "[files]\nFILE_CDU = x\nFILE_YRDACFG = new.cfg\n[OTHER]\n"},
      {"[OTHER]\nB = 2", "[OTHER]\nB = 2\n[FILES]\nFILE_YRDACFG = new.cfg\n"},
  };
  for (const Case& c : cases) {
    dir.Write("options.dat", c.before);
    EXPECT_EQ(LayoutSetProfileValue((dir / "options.dat").string(), "FILES", "FILE_YRDACFG", "new.cfg"),
              LayoutProfileResult::kOk);
    EXPECT_EQ(dir.Read("options.dat"), c.after) << c.before;
  }
  // Someone made it read-only on purpose: it stays so and unchanged.
  dir.Write("options.dat", "[FILES]\n");
  ASSERT_EQ(::chmod((dir / "options.dat").c_str(), 0444), 0);
  EXPECT_EQ(LayoutSetProfileValue((dir / "options.dat").string(), "FILES", "FILE_YRDACFG", "new.cfg"),
            LayoutProfileResult::kReadOnly);
  EXPECT_EQ(dir.Read("options.dat"), "[FILES]\n");
}

}  // namespace
