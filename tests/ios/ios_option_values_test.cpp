// The option-value pages: the lists' defaults are published once at load,
// a page shows its entries and takes typed numbers within their limits,
// the first page in the station's mass unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "exec/config_file.h"
#include "exec/fixed_text.h"
#include "fake_panels.h"
#include "field_file_text.h"
#include "ios/field_definitions.h"
#include "ios/ios_option_values.h"
#include "ios/ios_station.h"
#include "support/temp_dir.h"

namespace {

// The block is packed: its doubles are copied out.
double Get(const double* values, int i) {
  double v;
  std::memcpy(&v, reinterpret_cast<const char*>(values) + 8 * i, sizeof v);
  return v;
}

std::string Field(int r) { return "VAL_FIELD_" + std::to_string(r); }
std::string Label(int r) { return "VAL_LABEL_" + std::to_string(r); }
std::string Unit(int r) { return "VAL_UNIT_" + std::to_string(r); }

// Three entries on the first list (the second unnamed, the third not
// shown), one on the second.
constexpr const char* kLists =
    "[OPTION_VALUES]\nCOUNT = 3\n"
    "[OPTION_VALUE 1]\nENABLED = 1\nCHANGEABLE = 1\nTEXT = Left tank\nVALUE = 5000\nMINIMUM = 0\n"
    "MAXIMUM = 8000\n"
    "[OPTION_VALUE 2]\nENABLED = 1\nCHANGEABLE = 0\nVALUE = 200\nMAXIMUM = 400\n"
    "[OPTION_VALUE 3]\nENABLED = 0\nVALUE = 7\nMAXIMUM = 9\n"
    "[OPTION_VALUES_2]\nCOUNT = 1\n"
    "[OPTION_VALUE_2 1]\nENABLED = 1\nCHANGEABLE = 1\nTEXT = Cabin altitude\nVALUE = 8000\n"
    "MINIMUM = 0\nMAXIMUM = 10000\n";

class OptionValues : public ::testing::Test {
 protected:
  void Start(const std::string& options = kLists) {
    panels.exists = {kIosMainPagePanel, IosStation::PageName(1), kIosValuePanel};
    panels.sizes[kIosValuePanel] = {560, 440};
    std::vector<std::string> fields;
    for (int r = 0; r < kIosValueRows; ++r) fields.push_back(Field(r));
    panels.AddEdits(kIosValuePanel, fields);
    block = std::make_unique<CIOSOutput>();
    station = std::make_unique<IosStation>(*block);
    station->panels = &panels;  // the first fill writes into the panel
    ConfigFile file("options.dat");
    file.Parse(options);
    station->LoadSettings(file, {dir.Str(), dir.Str(), dir.Str()});
    ConfigFile definitions(kIosFieldFile);
    definitions.Parse(fielddefs::FieldFileText(fielddefs::BundledFields()));
    station->LoadFieldDefinitions(definitions);
    station->Init(panels);
    Frame();
    // The page set is open beneath the value pages.
    Click(kIosPagesHotspot);
    Frame();
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) station->Frame(panels, 0.1);
  }
  void Click(const std::string& hotspot) {
    ASSERT_TRUE(station->OnHotspotPressed(hotspot.c_str())) << hotspot;
    station->OnHotspotReleased(hotspot.c_str());
  }
  void Key(int code) {
    station->in.panelKeyPending = 1;
    station->in.panelKeyCode = code;
    Frame();
    station->in.panelKeyPending = 0;
  }
  // Clicks into a field (the frame makes it the active field), then types.
  void TypeIn(int row, const std::string& text) {
    panels.FocusEdit(kIosValuePanel, Field(row).c_str(), false);
    Frame();
    panels.Type(kIosValuePanel, Field(row).c_str(), text);
    Frame();
  }
  std::string Text(int row) { return panels.EditText(kIosValuePanel, Field(row).c_str(), 40); }

  TempDir dir;
  FakePanels panels;
  std::unique_ptr<CIOSOutput> block;
  std::unique_ptr<IosStation> station;
};

TEST_F(OptionValues, TheDefaultsArePublishedAtLoadAndThePageShowsItsEntries) {
  Start();
  // Every entry's value text, shown or not, with the pulse.
  EXPECT_EQ(Get(block->optionValues, 0), 5000.0);
  EXPECT_EQ(Get(block->optionValues, 1), 200.0);
  EXPECT_EQ(Get(block->optionValues, 2), 7.0);
  EXPECT_EQ(Get(block->optionValues2, 0), 8000.0);
  station->in.optionEnvValues[0] = 4321;
  station->in.optionEnvValues[1] = 150;
  Click(kIosValuesHotspot[0]);
  ASSERT_TRUE(panels.shown.count(kIosValuePanel));
  EXPECT_EQ(station->currentPage, kIosValuePage[0]);
  EXPECT_TRUE(panels.modals.count(kIosValuePanel));
  EXPECT_FALSE(panels.modals.count(kIosMainPagePanel));
  EXPECT_EQ(panels.texts[Label(0)], "Left tank");
  // An unnamed entry is labelled by its number, and keeps that label.
  EXPECT_EQ(panels.texts[Label(1)], "Value 2");
  EXPECT_EQ(TextView(station->optionValues.entries[0][1].longText), "Value 2");
  EXPECT_EQ(panels.texts[Label(2)], "");
  EXPECT_EQ(panels.texts[Unit(0)], "LB");
  // The first page shows the live values.
  EXPECT_EQ(Text(0), "4321");
  EXPECT_EQ(Text(1), "150");
  EXPECT_TRUE(panels.edits[kIosValuePanel][0].second.enabled);
  EXPECT_FALSE(panels.edits[kIosValuePanel][1].second.enabled);
  EXPECT_FALSE(panels.edits[kIosValuePanel][2].second.shown);
  EXPECT_FALSE(panels.edits[kIosValuePanel][3].second.shown);
}

// Enter takes every field, the hidden entry's too; in kilograms the first
// page publishes pounds.
TEST_F(OptionValues, EnterPublishesEveryFieldInPoundsAndEscapeNothing) {
  Start(std::string("[INSTRUCTOR]\nMASS_UNIT_KG = 1\n") + kLists);
  Click(kIosValuesHotspot[0]);
  EXPECT_EQ(panels.texts[Unit(0)], "KG");
  TypeIn(0, "1000");
  panels.Type(kIosValuePanel, Field(2).c_str(), "3");
  Key(13);
  EXPECT_FALSE(panels.shown.count(kIosValuePanel));
  EXPECT_EQ(station->currentPage, kIosPageSetOpen);
  EXPECT_DOUBLE_EQ(Get(block->optionValues, 0), 2205.0);
  EXPECT_DOUBLE_EQ(Get(block->optionValues, 2), 3 * kIosKgToLb);
  EXPECT_EQ(+block->stationPulse563469, 1);
  Frame();
  EXPECT_EQ(+block->stationPulse563469, 0);
  // Escape closes without taking the typed value.
  Click(kIosValuesHotspot[0]);
  panels.Type(kIosValuePanel, Field(0).c_str(), "77");
  Key(27);
  EXPECT_FALSE(panels.shown.count(kIosValuePanel));
  EXPECT_DOUBLE_EQ(Get(block->optionValues, 0), 2205.0);
  // The second page converts nothing.
  Click(kIosValuesHotspot[1]);
  EXPECT_EQ(station->currentPage, kIosValuePage[1]);
  EXPECT_EQ(Text(0), "8000");  // what it published
  TypeIn(0, "9000");
  Click("KEYB_44");  // the keyboard's OK
  Frame();
  EXPECT_FALSE(panels.shown.count(kIosValuePanel));
  EXPECT_DOUBLE_EQ(Get(block->optionValues2, 0), 9000.0);
  EXPECT_EQ(+block->stationPulse563468, 1);
}

TEST_F(OptionValues, RefusedEntriesKeepThePageOpenAndPublishNothing) {
  Start();
  Click(kIosValuesHotspot[0]);
  // Above the maximum: the range box, the field keeps the focus, Enter
  // leaves the page open.
  TypeIn(0, "9000");
  Key(13);
  ASSERT_EQ(panels.boxes.size(), 1u);
  EXPECT_NE(panels.boxes[0].find("Left tank"), std::string::npos) << panels.boxes[0];
  EXPECT_TRUE(panels.shown.count(kIosValuePanel));
  EXPECT_EQ(station->entryValid, 0);
  EXPECT_EQ(Get(block->optionValues, 0), 5000.0);
  EXPECT_TRUE(panels.EditFocused(kIosValuePanel, Field(0).c_str()));
  // Not a number while typing: the box, and the last number comes back.
  panels.Type(kIosValuePanel, Field(0).c_str(), "12");
  Frame();
  panels.Type(kIosValuePanel, Field(0).c_str(), "12x");
  Frame();
  ASSERT_EQ(panels.boxes.size(), 2u);
  EXPECT_NE(panels.boxes[1].find("Left tank"), std::string::npos) << panels.boxes[1];
  EXPECT_EQ(Text(0), "12");
  Key(13);
  EXPECT_FALSE(panels.shown.count(kIosValuePanel));
  EXPECT_EQ(Get(block->optionValues, 0), 12.0);
}

// The reset sets every entry to its maximum. The maximum is held in the
// page's unit, so in kilograms the field shows it as it is and the block
// gets it in pounds, as an accepted entry would be.
TEST_F(OptionValues, TheResetGivesEveryEntryItsMaximum) {
  for (const bool kg : {false, true}) {
    SCOPED_TRACE(kg ? "kilograms" : "pounds");
    panels = FakePanels();
    Start(std::string(kg ? "[INSTRUCTOR]\nMASS_UNIT_KG = 1\n" : "") + kLists);
    Click(kIosValuesHotspot[0]);
    Click(kIosValueResetHotspot);
    Frame(2);
    const double shown = kg ? 8000 * 0.453514739 : 8000;
    EXPECT_EQ(Text(0), std::to_string(static_cast<int>(shown + 0.5)));
    EXPECT_NEAR(Get(block->optionValues, 0), kg ? shown * kIosKgToLb : 8000.0, 1e-6);
    EXPECT_NEAR(Get(block->optionValues, 1), 400.0 * (kg ? 0.453514739 * kIosKgToLb : 1.0), 1e-6);
    EXPECT_EQ(+block->stationPulse563469, 1);
  }
}

TEST_F(OptionValues, AnEmptyListHidesItsButton) {
  Start("[OPTION_VALUES]\nCOUNT = 1\n[OPTION_VALUE 1]\nENABLED = 1\nVALUE = 1\n");
  EXPECT_NE(std::find(panels.log.begin(), panels.log.end(), std::string(kIosValuesHotspot[1]) + " hide"),
            panels.log.end());
  EXPECT_FALSE(station->OnHotspotPressed(kIosValuesHotspot[1]));
  EXPECT_TRUE(station->OnHotspotPressed(kIosValuesHotspot[0]));
}

}  // namespace
