// The named failure items: the item files read into the station's table
// (hostile files within the table's room), the failure page that activates,
// deactivates and arms them, the arming check and the toolbar's lamp.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "blocks/ios/failure_items.h"
#include "blocks/ios/named_item_table.h"
#include "exec/config_file.h"
#include "exec/fixed_text.h"
#include "fake_panels.h"
#include "ios/failure_record.h"
#include "ios/ios_names.h"
#include "ios/ios_station.h"
#include "ios/item_files.h"
#include "ios/named_item_loader.h"
#include "item_files_text.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string> g_traces;

NamedItemLoad Load(const std::string& catalogue, const std::string& list) {
  ConfigFile c(kItemCatalogueFile), l(kItemListFile);
  c.Parse(catalogue);
  l.Parse(list);
  NamedItemLoad load;
  LoadNamedItems(c, l, &load);
  return load;
}

std::string Catalogue(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i)
    text += "[ITEM " + std::to_string(i) + "]\nNAME = ITEM " + std::to_string(i) + "\nDESCRIPTION = Item " +
            std::to_string(i) + "\n";
  return text;
}

TEST(NamedItemLoader, TheBundledFilesGiveTheTableInListOrderWithItsHeadings) {
  const NamedItemLoad load =
      Load(itemfiles::CatalogueText(kFailureItems), itemfiles::ListText(kFailureItems));
  EXPECT_EQ(+load.listMode, 0);
  EXPECT_EQ(+load.dropped, 0);
  ASSERT_EQ(+load.records.size(), 41u);
  size_t row = 0;
  for (size_t i = 0; i < load.records.size(); ++i) {
    const NamedItemRecord& r = load.records[i];
    const FailureItemData d = FailureDataOf(r);
    EXPECT_EQ(+r.number, static_cast<int32_t>(i));
    if (d.kind == kItemHeading) {
      EXPECT_EQ(TextView(r.description), kFailureItems[row].group);
      continue;
    }
    EXPECT_EQ(TextView(r.name), kFailureItems[row].name);
    EXPECT_EQ(TextView(r.description), kFailureItems[row].description);
    EXPECT_EQ(+d.listed, 1);
    EXPECT_EQ(+d.speed.direction, 1);
    EXPECT_EQ(+d.speed.speedKind, 1);
    EXPECT_EQ(TextView(d.time.threshold), kFailureDefaultThreshold);
    EXPECT_EQ(+load.nameMap.at(kFailureItems[row].name), static_cast<int32_t>(i));
    ++row;
  }
  EXPECT_EQ(+row, std::size(kFailureItems));
}

// Hostile lists: a huge count, a heading whose item falls past the end,
// names longer than the fields, items missing from the catalogue. The
// table never holds more than its room, nothing is written past it, and
// what is dropped is counted.
TEST(NamedItemLoader, HostileListsStayWithinTheTable) {
  const std::string longName(300, 'N');
  struct Case {
    const char* what;
    std::string catalogue, list;
    size_t records;
    int64_t dropped;
  };
  const Case cases[] = {
      {"huge count", Catalogue(3), "[LIST]\nCOUNT = 2000000000\n[ENTRY 1]\nITEM = ITEM 1\n", 999,
       2000000000LL - 999},
      {"negative count", Catalogue(3), "[LIST]\nCOUNT = -5\n[ENTRY 1]\nITEM = ITEM 1\n", 0, 0},
      {"heading with its item: the table grows while below the catalogue", Catalogue(2),
       "[LIST]\nCOUNT = 1\n[ENTRY 1]\nHEADING = Group\nITEM = ITEM 1\n", 2, 0},
      {"heading with its item on the last record", Catalogue(1),
       "[LIST]\nCOUNT = 1\n[ENTRY 1]\nHEADING = Group\nITEM = ITEM 1\n", 1, 1},
      {"heading with its item past a full table", Catalogue(2000),
       "[LIST]\nCOUNT = 999\n" +
           [] {
             std::string t;
             for (int i = 1; i <= 999; ++i)
               t += "[ENTRY " + std::to_string(i) + "]\nHEADING = H\nITEM = ITEM " + std::to_string(i) + "\n";
             return t;
           }(),
       999, 2},
      {"unknown item uses no record", Catalogue(2),
       "[LIST]\nCOUNT = 2\n[ENTRY 1]\nITEM = NOT THERE\n[ENTRY 2]\nITEM = ITEM 2\n", 2, 0},
  };
  for (const Case& c : cases) {
    const NamedItemLoad load = Load(c.catalogue, c.list);
    EXPECT_EQ(+load.records.size(), c.records) << c.what;
    EXPECT_EQ(+load.dropped, c.dropped) << c.what;
    for (size_t i = 0; i < load.records.size(); ++i)
      EXPECT_EQ(+load.records[i].number, static_cast<int32_t>(i));
  }
  // The unknown item left no hole: the known one takes the first record.
  const NamedItemLoad unknown = Load(Catalogue(2), cases[5].list);
  EXPECT_EQ(TextView(unknown.records[0].name), "ITEM 2");

  // Names and descriptions longer than their fields are cut and terminated.
  const NamedItemLoad cut =
      Load("[ITEM 1]\nNAME = " + longName + "\nDESCRIPTION = " + std::string(600, 'D') + "\n",
           "[LIST]\nCOUNT = 1\n[ENTRY 1]\nITEM = " + longName + "\n");
  ASSERT_EQ(+cut.records.size(), 1u);
  EXPECT_EQ(TextView(cut.records[0].name).size(), 99u);
  EXPECT_EQ(TextView(cut.records[0].description).size(), 254u);

  // Every catalogue item, without headings; a catalogue beyond the table is cut.
  const NamedItemLoad all = Load(Catalogue(1200), "[LIST]\nCOUNT = 0\nALL_ITEMS = 1\n");
  EXPECT_EQ(+all.listMode, 1);
  EXPECT_EQ(+all.records.size(), 999u);
  EXPECT_EQ(+all.dropped, 1);  // the catalogue holds 1000 entries at most
  EXPECT_EQ(+FailureDataOf(all.records[998]).listed, 1);
}

class FailurePage : public ::testing::Test {
 protected:
  void SetUp() override {
    g_traces.clear();
    NamedItemTable::traceSink = [](const char* text) { g_traces.emplace_back(text); };
  }
  void TearDown() override { NamedItemTable::traceSink = nullptr; }

  void Start(const std::string& options = "[INSTRUCTOR]\nFAILURE_ITEMS = 1\n") {
    dir.Write(kItemCatalogueFile, itemfiles::CatalogueText(kFailureItems));
    dir.Write(kItemListFile, itemfiles::ListText(kFailureItems));
    block = std::make_unique<CIOSOutput>();
    station = std::make_unique<IosStation>(*block);
    ConfigFile file("options.dat");
    file.Parse(options);
    IosFolders folders{dir.Str(), dir.Str(), ""};
    folders.data = dir.Str();
    station->LoadSettings(file, folders);
    panels.exists.insert(kIosFailurePanel);
    panels.exists.insert(kIosFailEditorPanel);
    panels.AddEdits(kIosFailEditorPanel,
                    {kIosSpeedCondition.field, kIosAltitudeCondition.field, kIosTimeCondition.field});
    station->Init(panels);
  }
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) station->Frame(panels, step);
  }
  void Click(const char* hotspot) {
    ASSERT_TRUE(station->OnHotspotPressed(hotspot)) << hotspot;
    station->OnHotspotReleased(hotspot);
  }
  void OpenPage() {
    panels.shown.insert(kIosFailurePanel);
    Frame();
  }
  void ClosePage() {
    panels.shown.erase(kIosFailurePanel);
    Frame();
  }
  int Line(const std::string& text) {
    for (size_t i = 0; i < panels.lines.size(); ++i)
      if (panels.lines[i] == text) return static_cast<int>(i);
    return -1;
  }
  // Selects the item's line as the instructor does: its group opened first.
  void Select(const FailureItemRow& row) {
    if (Line(row.description) < 0) {
      panels.selected = Line(row.group);
      ASSERT_GE(panels.selected, 0) << row.group;
      panels.selectionChanged = true;
      Frame();
    }
    panels.selected = Line(row.description);
    ASSERT_GE(panels.selected, 0) << row.description;
    panels.selectionChanged = true;
    Frame();
  }
  bool Active(const FailureItemRow& row) const {
    return NamedItemTable::IsActive(block.get(), NamedItemTable::FindByName(block.get(), row.name));
  }
  // The station's own table, which an open page changes before the block.
  int32_t Working(const FailureItemRow& row) const {
    return station->failures.items[NamedItemTable::FindByName(block.get(), row.name)].state;
  }
  int32_t State(const FailureItemRow& row) const {
    const int32_t n = NamedItemTable::FindByName(block.get(), row.name);
    return n == kIosNoNamedItem ? -1 : block->itemTable[n].state;
  }

  TempDir dir;
  FakePanels panels;
  std::unique_ptr<CIOSOutput> block;
  std::unique_ptr<IosStation> station;
  double step = 0.1;  // s
};

// Every item: activated on the page, still active with the page closed
// (the block the modules read says so), and restored again.
TEST_F(FailurePage, EveryItemActivatesOnThePageAndRestores) {
  Start();
  Frame();
  EXPECT_EQ(+block->itemCount, 41);
  for (const FailureItemRow& row : kFailureItems) {
    SCOPED_TRACE(row.name);
    OpenPage();
    Select(row);
    Click(kIosFailActivateHotspot);
    Frame();
    // Held back while the page is open, published as it closes.
    EXPECT_FALSE(Active(row));
    EXPECT_EQ(+block->stationPulse1423, 0);
    ClosePage();
    EXPECT_TRUE(Active(row));
    EXPECT_EQ(+block->stationPulse1423, 1);
    Frame();
    EXPECT_EQ(+block->stationPulse1423, 0);
    OpenPage();
    Select(row);
    Click(kIosFailDeactivateHotspot);
    Frame();
    EXPECT_TRUE(Active(row));
    ClosePage();
    EXPECT_FALSE(Active(row));
  }
  EXPECT_TRUE(panels.boxes.empty());
}

TEST_F(FailurePage, TheListShowsGroupsWithTheirColoursAndPictures) {
  Start();
  OpenPage();
  const FailureItemRow& adc = kFailureItems[static_cast<size_t>(FailureItem::kAdc1Fail)];
  // Groups start closed: headings only.
  EXPECT_EQ(+panels.lines.size(), 6u);
  EXPECT_EQ(+Line(adc.description), -1);
  Select(adc);
  const int group = Line(adc.group), line = Line(adc.description);
  EXPECT_EQ(+panels.looks[group].picture, kPictureGroupOpen);
  EXPECT_EQ(+panels.looks[line].indent, 1);
  EXPECT_EQ(+panels.looks[line].picture, kPictureInactive);
  Click(kIosFailActivateHotspot);
  Frame();
  EXPECT_EQ(+panels.looks[Line(adc.group)].alertLevel, 1);  // red
  EXPECT_EQ(+panels.looks[Line(adc.description)].kind, 1);  // red text
  EXPECT_EQ(+panels.looks[Line(adc.description)].picture, kPictureActive);
  // Activating an active item warns; no selection is an error.
  Click(kIosFailActivateHotspot);
  EXPECT_EQ(+panels.boxes.size(), 1u);
  // The record keeps no picture handle.
  for (int32_t i = 0; i < block->itemCount; ++i) EXPECT_EQ(+block->itemTable[i].loaderData2, 0);

  // Deactivate all: asked first; no keeps everything, yes closes every group.
  panels.answer = 7;
  Click(kIosFailClearHotspot);
  EXPECT_EQ(+Working(adc), kItemActive);
  panels.answer = kIosAnswerYes;
  Click(kIosFailClearHotspot);
  Frame();
  EXPECT_FALSE(Active(adc));
  EXPECT_EQ(+panels.lines.size(), 6u);
}

// The condition editor arms the selected item; the arming check makes it
// active once its conditions are met.
TEST_F(FailurePage, ArmedItemsActivateWhenTheirConditionsAreMet) {
  Start();
  const FailureItemRow& row = kFailureItems[static_cast<size_t>(FailureItem::kAdc2Fail)];
  const auto arm = [&](const IosConditionNames& names, const char* threshold, const char* direction,
                       const char* unit) {
    OpenPage();
    Select(row);
    Click(kIosFailEditorHotspot);
    ASSERT_TRUE(panels.shown.count(kIosFailEditorPanel));
    EXPECT_FALSE(panels.listEnabled);
    // The editor's buttons are pulses, seen in the frame after the press.
    Click(names.toggle);
    Frame(2);
    if (direction) Click(direction), Frame(2);
    if (unit) Click(unit), Frame(2);
    panels.Type(kIosFailEditorPanel, names.field, threshold);
    Click(kIosFailEditorOkHotspot);
    EXPECT_FALSE(panels.shown.count(kIosFailEditorPanel));
    EXPECT_TRUE(panels.listEnabled);
  };
  struct Case {
    const char* what;
    const IosConditionNames& names;
    const char* threshold;
    const char* direction;
    const char* unit;
    double airspeed, mach, altitude;
    bool active;
  };
  const Case cases[] = {
      {"250 kt is airspeed: below", kIosSpeedCondition, "250", nullptr, nullptr, 240, 0.9, 0, false},
      {"250 kt is airspeed: met", kIosSpeedCondition, "250", nullptr, nullptr, 250, 0.1, 0, true},
      {"0.8 is Mach: met", kIosSpeedCondition, "0.8", nullptr, nullptr, 100, 0.8, 0, true},
      {"0.8 is Mach: below", kIosSpeedCondition, "0.8", nullptr, nullptr, 400, 0.7, 0, false},
      {"at or below 0.5 Mach", kIosSpeedCondition, "0.5", kIosSpeedCondition.below, nullptr, 400, 0.4, 0,
       true},
      {"10000 ft", kIosAltitudeCondition, "10000", nullptr, nullptr, 0, 0, 10000, true},
      {"3000 m is 9843 ft", kIosAltitudeCondition, "3000", nullptr, kIosAltitudeCondition.unitB, 0, 0, 9800,
       false},
      {"3000 m reached", kIosAltitudeCondition, "3000", nullptr, kIosAltitudeCondition.unitB, 0, 0, 9843,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    station->in.aeroAirspeed = station->in.aeroMach = station->in.adcAltitude = 0;
    arm(c.names, c.threshold, c.direction, c.unit);
    EXPECT_EQ(+station->failures.items[NamedItemTable::FindByName(block.get(), row.name)].state, kItemArmed);
    station->in.aeroAirspeed = c.airspeed;
    station->in.aeroMach = c.mach;
    station->in.adcAltitude = c.altitude;
    Frame(2);
    EXPECT_EQ(Working(row) == kItemActive, c.active);
    OpenPage();
    Select(row);
    Click(kIosFailDeactivateHotspot);
    Frame();
    EXPECT_EQ(+State(row), kItemInactive);
  }
}

// Time threshold 2 in minutes, at or above: active after 120 s of armed
// time counted in frame steps, and the elapsed time is kept on activation.
TEST_F(FailurePage, TwoMinutesArmedActivateAfter120Seconds) {
  Start();
  const FailureItemRow& row = kFailureItems[static_cast<size_t>(FailureItem::kFmcFail)];
  OpenPage();
  Select(row);
  Click(kIosFailEditorHotspot);
  Click(kIosTimeCondition.toggle);
  Frame(2);
  Click(kIosTimeCondition.unitA);
  Frame(2);
  panels.Type(kIosFailEditorPanel, kIosTimeCondition.field, "2");
  Click(kIosFailEditorOkHotspot);
  step = 0.125;  // s, exact in binary
  ClosePage();
  // Frozen time does not count: the frame that froze counts, the 99 frozen
  // ones and the one that lets go do not.
  Click(kIosFreezeHotspot);
  Frame(100);
  Click(kIosFreezeHotspot);
  Frame(958);  // 119.875 s with the frame that closed the page
  EXPECT_EQ(+State(row), kItemArmed);
  Frame();
  EXPECT_EQ(+State(row), kItemActive);
  const int32_t n = NamedItemTable::FindByName(block.get(), row.name);
  EXPECT_NEAR(+FailureDataOf(block->itemTable[n]).time.elapsed, 120.0, 1e-6);
  Frame(10);
  EXPECT_NEAR(+FailureDataOf(block->itemTable[n]).time.elapsed, 120.0, 1e-6);
}

// The instructor turns a condition on and types its value straight away;
// an editor opened again has the value of its first condition selected.
TEST_F(FailurePage, ATypedThresholdReplacesWhatTheFieldShows) {
  Start();
  const FailureItemRow& row = kFailureItems[static_cast<size_t>(FailureItem::kFmcFail)];
  OpenPage();
  Select(row);
  Click(kIosFailEditorHotspot);
  for (const IosConditionNames* names : {&kIosSpeedCondition, &kIosAltitudeCondition, &kIosTimeCondition}) {
    SCOPED_TRACE(names->field);
    Click(names->toggle);
    Frame(2);
    EXPECT_TRUE(panels.EditFocused(kIosFailEditorPanel, names->field));
    panels.Keys(kIosFailEditorPanel, names->field, "5");
    EXPECT_EQ(panels.Text(kIosFailEditorPanel, names->field), "5");
  }
  Click(kIosFailEditorOkHotspot);
  const int32_t n = NamedItemTable::FindByName(block.get(), row.name);
  EXPECT_EQ(+station->failures.items[n].state, kItemArmed);

  Select(row);
  Click(kIosFailEditorHotspot);
  EXPECT_EQ(panels.Text(kIosFailEditorPanel, kIosTimeCondition.field), "5");
  panels.Keys(kIosFailEditorPanel, kIosSpeedCondition.field, "7");
  Click(kIosFailEditorOkHotspot);
  const FailureItemData d = FailureDataOf(station->failures.items[n]);
  EXPECT_EQ(std::string(TextView(d.speed.threshold)), "7");
  EXPECT_EQ(std::string(TextView(d.time.threshold)), "5");
}

// "ab" read as 0 would fire the item at once: a threshold must be a number
// within the limits of its kind.
TEST_F(FailurePage, AThresholdThatIsNoNumberOrOutsideItsLimitsIsRefused) {
  struct Case {
    const IosConditionNames* names;
    const char* text;
    bool taken;
  };
  const Case cases[] = {{&kIosSpeedCondition, "ab", false},     {&kIosSpeedCondition, "999", false},
                        {&kIosSpeedCondition, "0.78", true},    {&kIosSpeedCondition, "250", true},
                        {&kIosAltitudeCondition, "ab", false},  {&kIosAltitudeCondition, "99999", false},
                        {&kIosAltitudeCondition, "8000", true}, {&kIosTimeCondition, "-3", false},
                        {&kIosTimeCondition, "2", true}};
  const FailureItemRow& row = kFailureItems[static_cast<size_t>(FailureItem::kFmcFail)];
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.names->field) + " " + c.text);
    panels = FakePanels{};
    Start();
    OpenPage();
    Select(row);
    Click(kIosFailEditorHotspot);
    Click(c.names->toggle);
    Frame(2);
    panels.Type(kIosFailEditorPanel, c.names->field, c.text);
    Click(kIosFailEditorOkHotspot);
    const int32_t n = NamedItemTable::FindByName(block.get(), row.name);
    EXPECT_EQ(+station->failures.items[n].state, c.taken ? kItemArmed : kItemInactive);
    EXPECT_EQ(panels.boxes.size(), c.taken ? 0u : 1u);
    EXPECT_EQ(panels.shown.count(kIosFailEditorPanel), c.taken ? 0u : 1u);
  }
}

TEST_F(FailurePage, EditorAndDoubleClickRules) {
  Start("[INSTRUCTOR]\nFAILURE_ITEMS = 1\nARMED_DOUBLE_CLICK = 2\nFAILURE_FLASH = 1\n");
  const FailureItemRow& row = kFailureItems[static_cast<size_t>(FailureItem::kDme1Fail)];
  // An enabled condition without a threshold keeps the editor open.
  OpenPage();
  Select(row);
  Click(kIosFailEditorHotspot);
  Click(kIosSpeedCondition.toggle);
  Frame(2);
  panels.Type(kIosFailEditorPanel, kIosSpeedCondition.field, "  ");
  Click(kIosFailEditorOkHotspot);
  EXPECT_TRUE(panels.shown.count(kIosFailEditorPanel));
  EXPECT_EQ(+panels.boxes.size(), 1u);
  // With no condition the item is inactive (also when it was active).
  Click(kIosSpeedCondition.toggle);
  Frame(2);
  Click(kIosFailEditorOkHotspot);
  EXPECT_EQ(+Working(row), kItemInactive);

  // An armed item with no condition: active at the next arming check, the
  // lamp only from the frame after.
  Click(kIosFailActivateHotspot);
  Frame();
  ClosePage();
  const int32_t n = NamedItemTable::FindByName(block.get(), row.name);
  station->failures.items[n].state = kItemActive;
  station->failures.items[n].state = kItemInactive;
  station->failures.items[n].state = kItemArmed;
  panels.states.clear();
  Frame();
  EXPECT_EQ(+State(row), kItemActive);
  EXPECT_TRUE(panels.states.empty() ||
              panels.states.back() == std::string(kIosToolbarPanel) + "." + kIosFailAlertHotspot + " 0/-1");
  Frame(2);
  EXPECT_EQ(panels.states.back(), std::string(kIosToolbarPanel) + "." + kIosFailAlertHotspot + " 1/-1");

  // Double click on an armed item with ARMED_DOUBLE_CLICK 2 opens the editor.
  OpenPage();
  Select(row);
  station->failures.items[n].state = kItemArmed;
  panels.doubleClick = true;
  Frame();
  EXPECT_TRUE(panels.shown.count(kIosFailEditorPanel));
  EXPECT_EQ(+Working(row), kItemArmed);
  Click(kIosFailEditorCancelHotspot);
  // Any other double click toggles.
  station->failures.items[n].state = kItemInactive;
  panels.doubleClick = true;
  Frame(2);
  EXPECT_EQ(+Working(row), kItemActive);
}

TEST_F(FailurePage, WithoutTheSettingOrTheFilesTheTableStaysEmpty) {
  Start("");
  Frame();
  EXPECT_EQ(+block->itemCount, 0);
  EXPECT_EQ(NamedItemTable::FindByName(block.get(), "FMC FAIL"), kIosNoNamedItem);
  // A file that cannot be read leaves the installed table as it was.
  IosFailures& f = station->failures;
  f.itemsWanted = 1;
  ASSERT_TRUE(f.LoadFiles(dir.Str()));
  EXPECT_EQ(+f.count, 41);
  dir.Write(kItemListFile, std::string(5u << 20, ';'));  // beyond what a configuration file may be
  f.itemsWanted = 1;
  EXPECT_FALSE(f.LoadFiles(dir.Str()));
  EXPECT_EQ(+f.count, 41);
  f.itemsWanted = 1;
  EXPECT_FALSE(f.LoadFiles((dir / "missing").string()));
  EXPECT_EQ(+f.count, 41);
}

TEST_F(FailurePage, AHugeListIsCutWithOneTrace) {
  dir.Write(kItemCatalogueFile, Catalogue(3));
  Start();  // writes the bundled files: replace them below and read again
  dir.Write(kItemCatalogueFile, Catalogue(3));
  dir.Write(kItemListFile, "[LIST]\nCOUNT = 5000\n[ENTRY 1]\nITEM = ITEM 2\n");
  g_traces.clear();
  station->failures.itemsWanted = 1;
  ASSERT_TRUE(station->failures.LoadFiles(dir.Str()));
  EXPECT_EQ(+station->failures.count, 999);
  EXPECT_EQ(+g_traces.size(), 1u);
  Frame();
  EXPECT_EQ(+block->itemCount, 999);
  EXPECT_EQ(NamedItemTable::FindByName(block.get(), "ITEM 2"), 0);
}

}  // namespace
