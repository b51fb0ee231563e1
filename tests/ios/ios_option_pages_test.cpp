// The option tables and their switch pages: listed entries take consecutive
// rows and a row's press reaches its own entry; page B's commands are on
// for one frame; an empty table stands for one control.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "exec/config_file.h"
#include "exec/fixed_text.h"
#include "fake_panels.h"
#include "ios/ios_option_pages.h"
#include "ios/ios_station.h"
#include "ios/named_item_table.h"
#include "support/temp_dir.h"

namespace {

class OptionPages : public ::testing::Test {
 protected:
  void Start(const std::string& options) {
    block = std::make_unique<CIOSOutput>();
    station = std::make_unique<IosStation>(*block);
    ConfigFile file("options.dat");
    file.Parse(options);
    station->LoadSettings(file, {dir.Str(), dir.Str()});
    panels.exists.insert(kIosOptionPanel);
    station->Init(panels);
    Frame();
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) station->Frame(panels, 0.1);
  }
  void Click(const std::string& hotspot) {
    ASSERT_TRUE(station->OnHotspotPressed(hotspot.c_str())) << hotspot;
    station->OnHotspotReleased(hotspot.c_str());
  }
  static std::string Row(int r) { return "OPT_ROW_" + std::to_string(r); }

  TempDir dir;
  FakePanels panels;
  std::unique_ptr<CIOSOutput> block;
  std::unique_ptr<IosStation> station;
};

constexpr const char* kThree =
    "[OPTIONS_A]\nCOUNT = 3\n[OPTION_A 1]\nENABLED = 1\nCHANGEABLE = 1\nTEXT = Gear horn\n"
    "[OPTION_A 2]\nENABLED = 0\nCHANGEABLE = 1\n[OPTION_A 3]\nENABLED = 1\nCHANGEABLE = 1\n"
    "[OPTIONS_B]\nCOUNT = 2\n[OPTION_B 1]\nENABLED = 1\nCHANGEABLE = 1\nTEXT = Reset\n"
    "[OPTION_B 2]\nENABLED = 1\nCHANGEABLE = 0\n";

// Entries 0 and 2 listed, entry 1 not: rows 0 and 1 show entries 0 and 2,
// and a press on row 1 switches entry 2, never the hidden entry 1.
TEST_F(OptionPages, RowsAreMappedToTheEntriesTheyShow) {
  Start(kThree);
  EXPECT_EQ(+block->optionCountA, 3);
  EXPECT_EQ(TextView(block->optionTableA[0].longText), "Gear horn");
  station->Command(kIosOptionPageA);
  ASSERT_TRUE(panels.shown.count(kIosOptionPanel));
  EXPECT_EQ(panels.texts[Row(0)], "Gear horn");
  EXPECT_EQ(panels.texts[Row(1)], "Option 3");
  EXPECT_EQ(panels.texts[Row(2)], "");
  Click(Row(1));
  Frame();
  EXPECT_EQ(+block->optionSwitchesA[2], 1);
  EXPECT_EQ(+block->optionSwitchesA[1], 0);
  // The switch stays as set, also with the page closed.
  station->in.keyEsc = 1;
  Frame();
  station->in.keyEsc = 0;
  EXPECT_FALSE(panels.shown.count(kIosOptionPanel));
  Frame(3);
  EXPECT_EQ(+block->optionSwitchesA[2], 1);
  EXPECT_TRUE(NamedItemTable::IsOptionAOff(block.get(), 0));
  EXPECT_FALSE(NamedItemTable::IsOptionAOff(block.get(), 2));
}

TEST_F(OptionPages, ACommandOfPageBIsOnForOneFrame) {
  Start(kThree);
  station->Command(kIosOptionPageB);
  EXPECT_EQ(panels.texts[Row(0)], "Reset");
  Click(Row(0));
  Frame();
  EXPECT_EQ(+block->optionSwitchesB[0], 1);
  EXPECT_EQ(NamedItemTable::OptionBState(block.get(), 0), 1);
  Frame();
  EXPECT_EQ(+block->optionSwitchesB[0], 0);
}

TEST_F(OptionPages, AnEmptyTableStandsForItsSingleControl) {
  Start("");
  EXPECT_EQ(+block->optionCountA, 0);
  station->options.singleA.state = 1;
  Frame();
  EXPECT_EQ(+block->stationFlag563574, 1);
  for (uint8_t v : block->optionSwitchesA) EXPECT_EQ(+v, 1);
  station->options.singleA.state = 0;
  Frame();
  EXPECT_EQ(+block->stationFlag563574, 0);
  // Counts beyond the table's room are cut to 15.
  Start("[OPTIONS_A]\nCOUNT = 40\n[OPTIONS_B]\nCOUNT = 99\n");
  EXPECT_EQ(+block->optionCountA, 15);
  EXPECT_EQ(+block->optionCountB, 15);
}

// A table's function key writes the entries the instructor may change.
TEST_F(OptionPages, TheFunctionKeyWritesTheTablesList) {
  block = std::make_unique<CIOSOutput>();
  station = std::make_unique<IosStation>(*block);
  ConfigFile file("options.dat");
  file.Parse(std::string(kThree) + "[INSTRUCTOR]\nKEY_OPTION_LIST_A = AF3\n");
  IosFolders folders{dir.Str(), dir.Str()};
  folders.data = dir.Str();
  station->LoadSettings(file, folders);
  station->Init(panels);
  station->in.keyBindingALatch = 1;
  Frame();
  const std::string text = dir.Read(kIosOptionListFile[0]);
  EXPECT_NE(text.find(" 1  Gear horn"), std::string::npos) << text;
  EXPECT_EQ(text.find(" 2  "), std::string::npos) << text;  // not listed
  EXPECT_NE(text.find(" 3  "), std::string::npos) << text;
  EXPECT_TRUE(dir.Read(kIosOptionListFile[1]).empty());
}

}  // namespace
