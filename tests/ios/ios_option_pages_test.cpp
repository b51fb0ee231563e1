// The option tables and their switch pages: listed entries take consecutive
// rows and a row's press reaches its own entry; page B's commands are on
// for one frame; an empty table stands for one control.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "blocks/ios/named_item_table.h"
#include "exec/config_file.h"
#include "exec/fixed_text.h"
#include "fake_panels.h"
#include "field_file_text.h"
#include "ios/field_definitions.h"
#include "ios/ios_option_pages.h"
#include "ios/ios_station.h"
#include "support/temp_dir.h"

namespace {

class OptionPages : public ::testing::Test {
 protected:
  // The bundled field definitions, with one definition's keys replaced
  // when given ("FIELD n" and the keys).
  void Start(const std::string& options, int field = -1, const std::string& keys = "") {
    block = std::make_unique<CIOSOutput>();
    station = std::make_unique<IosStation>(*block);
    ConfigFile file("options.dat");
    file.Parse(options);
    station->LoadSettings(file, {dir.Str(), dir.Str(), ""});
    ConfigFile definitions(kIosFieldFile);
    std::string text = fielddefs::FieldFileText(fielddefs::BundledFields());
    if (field >= 0) {
      const std::string head = "[FIELD " + std::to_string(field) + "]\n";
      const size_t at = text.find(head);
      ASSERT_NE(at, std::string::npos) << head;
      const size_t end = text.find("\n\n", at);
      text.replace(at, end == std::string::npos ? std::string::npos : end - at, head + keys);
    }
    definitions.Parse(text);
    station->LoadFieldDefinitions(definitions);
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

// Page 1's two buttons open the pages; a row's button shows its switch;
// CLOSE, or the page set's cancel, closes only the option page.
TEST_F(OptionPages, TheStationsButtonsOpenThePagesAndCloseThem) {
  Start(kThree);
  // The look last given to row 0's button.
  const auto look0 = [&] {
    const std::string row0 = std::string(kIosOptionPanel) + "." + Row(0) + " ";
    for (auto it = panels.states.rbegin(); it != panels.states.rend(); ++it)
      if (it->rfind(row0, 0) == 0) return it->substr(row0.size());
    return std::string();
  };
  Click(kIosOptionsAHotspot);
  ASSERT_TRUE(panels.shown.count(kIosOptionPanel));
  EXPECT_EQ(station->currentPage, kIosOptionPageA);
  EXPECT_EQ(panels.texts[kIosOptionTitleLines[0]], "OPTIONS");
  Click(Row(0));
  Frame();
  EXPECT_EQ(look0(), "3/-1");
  Click(Row(0));
  Frame();
  EXPECT_EQ(look0(), "2/-1");
  Click(kIosOptionsAHotspot);  // once more: the page shows the switches as left
  Click(Row(0));
  Frame();
  EXPECT_EQ(+block->optionSwitchesA[0], 1);
  Click(kIosOptionCloseHotspot);
  EXPECT_FALSE(panels.shown.count(kIosOptionPanel));
  EXPECT_EQ(station->currentPage, -1);
  EXPECT_EQ(+block->optionSwitchesA[0], 1);

  // Over the open page set: cancel closes the option page and leaves the set.
  panels.shown.insert(kIosMainPagePanel);
  Click(kIosOptionsBHotspot);
  ASSERT_TRUE(panels.shown.count(kIosOptionPanel));
  EXPECT_EQ(station->currentPage, kIosOptionPageB);
  EXPECT_EQ(panels.texts[Row(1)], "Command 2");
  Click(kIosPagesCancelHotspot);
  EXPECT_FALSE(panels.shown.count(kIosOptionPanel));
  EXPECT_TRUE(panels.shown.count(kIosMainPagePanel));
  EXPECT_EQ(station->currentPage, kIosPageSetOpen);

  // Empty tables: OPTIONS_A is a switch of its own, OPTIONS_B a pulse.
  Start("");
  Click(kIosOptionsAHotspot);
  Frame();
  EXPECT_FALSE(panels.shown.count(kIosOptionPanel));
  EXPECT_EQ(+block->stationFlag563574, 1);
  Click(kIosOptionsBHotspot);
  Frame(2);  // the pulse is seen in the frame after the press
  EXPECT_EQ(+block->optionSwitchesB[0], 1);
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

// The guidance's restore step (GUIDANCE_START_MODE 2, engines stopped)
// starts again with every option switch off, listed table or single switch.
TEST_F(OptionPages, TheGuidanceRestoreStepSwitchesTheOptionsOff) {
  for (const std::string& table : {std::string(kThree), std::string()}) {
    SCOPED_TRACE(table.empty() ? "single switch" : "listed table");
    Start("[INSTRUCTOR]\nGUIDANCE_START_MODE = 2\n" + table);
    ASSERT_EQ(station->pageMode, 1);
    Click(kIosOptionsAHotspot);
    if (!table.empty()) {
      Click(Row(0));
      Click(Row(1));
      Frame();
      Click(kIosOptionCloseHotspot);
    }
    Frame();
    EXPECT_EQ(+block->optionSwitchesA[0], 1);
    EXPECT_EQ(+block->optionSwitchesA[2], 1);
    Click(kIosGuidanceHotspot);
    Frame(3);
    for (uint8_t v : block->optionSwitchesA) EXPECT_EQ(+v, 0);
    EXPECT_EQ(+block->stationFlag563574, 0);
    // The page opens with them off.
    if (!table.empty()) {
      Click(kIosOptionsAHotspot);
      Frame();
      for (uint8_t v : block->optionSwitchesA) EXPECT_EQ(+v, 0);
    }
  }
}

// Field definition 279 gates page A and its single control and may set
// table A's count; 282 gates page B's ALL button.
TEST_F(OptionPages, TheirFieldDefinitionsGateThePagesAndTheirControls) {
  struct Case {
    const char* name;
    int field;
    const char* keys;
    bool pageA;       // OPTIONS_A opens page A
    int32_t countA;   // as published
    bool allOnPageB;  // OPT_ALL answers
  };
  const Case cases[] = {
      {"bundled", -1, "", true, 3, true},
      {"279 off", 279, "ENABLED = 0\n", false, 3, true},
      {"279 count 1", 279, "ENABLED = 1\nUSABLE = 1\nNUMBER2 = 1\n", true, 1, true},
      {"279 count too big", 279, "ENABLED = 1\nNUMBER2 = 70\n", true, 15, true},
      {"282 off", 282, "ENABLED = 0\n", true, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panels = FakePanels();
    Start(kThree, c.field, c.keys);
    EXPECT_EQ(+block->optionCountA, c.countA);
    station->OnHotspotPressed(kIosOptionsAHotspot);
    station->OnHotspotReleased(kIosOptionsAHotspot);
    Frame();
    EXPECT_EQ(panels.shown.count(kIosOptionPanel) != 0, c.pageA);
    EXPECT_EQ(station->options.singleA.visible != 0, c.pageA);
    if (c.pageA) {
      EXPECT_EQ(panels.texts[Row(0)], "Gear horn");
      Click(kIosOptionCloseHotspot);
    }
    Click(kIosOptionsBHotspot);
    ASSERT_TRUE(panels.shown.count(kIosOptionPanel));
    Frame();
    // The mirror's last word on the button.
    std::string last;
    for (const std::string& l : panels.log)
      if (l.rfind(std::string(kIosOptionAllHotspot) + " ", 0) == 0) last = l;
    EXPECT_EQ(last != std::string(kIosOptionAllHotspot) + " 0 0 0", c.allOnPageB) << last;
    EXPECT_EQ(station->options.allControl.enabled != 0, c.allOnPageB);
  }
  // An empty table A: the definition's usable flag gives its single control.
  for (const bool usable : {true, false}) {
    panels = FakePanels();
    Start("", 279, usable ? "ENABLED = 1\nUSABLE = 1\n" : "ENABLED = 1\nUSABLE = 0\n");
    Frame();
    EXPECT_EQ(station->options.singleA.enabled != 0, usable);
  }
}

// A table's function key writes the entries the instructor may change.
TEST_F(OptionPages, TheFunctionKeyWritesTheTablesList) {
  block = std::make_unique<CIOSOutput>();
  station = std::make_unique<IosStation>(*block);
  ConfigFile file("options.dat");
  file.Parse(std::string(kThree) + "[INSTRUCTOR]\nKEY_OPTION_LIST_A = AF3\n");
  IosFolders folders{dir.Str(), dir.Str(), ""};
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
