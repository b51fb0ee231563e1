// The instructor station's snapshot record: a round trip brings back every
// switch and failure item; records of older versions; a record whose counts
// or item numbers lie outside the table is refused and the live state kept.
#include <gtest/gtest.h>

#include <cstring>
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
#include "ios/ios_snapshot.h"
#include "ios/ios_station.h"
#include "ios/item_files.h"
#include "item_files_text.h"
#include "snap/snap_transfer.h"
#include "support/temp_dir.h"

namespace {

class StationSnapshot : public ::testing::Test {
 protected:
  void SetUp() override {
    SnapVersion = SnapWriterVersion();
    dir.Write(kItemCatalogueFile, itemfiles::CatalogueText(kFailureItems));
    dir.Write(kItemListFile, itemfiles::ListText(kFailureItems));
    block = std::make_unique<CIOSOutput>();
    station = std::make_unique<IosStation>(*block);
    ConfigFile file("options.dat");
    file.Parse("[INSTRUCTOR]\nFAILURE_ITEMS = 1\n");
    IosFolders folders{dir.Str(), dir.Str(), ""};
    folders.data = dir.Str();
    station->LoadSettings(file, folders);
    station->Init(panels);
    Frame();
  }
  void TearDown() override { SnapVersion = savedVersion; }
  void Frame() { station->Frame(panels, 0.1); }
  std::vector<uint8_t> Save() {
    std::vector<uint8_t> image;
    EXPECT_TRUE(SNAPsaveToMemory([this] { station->Snap(); }, &image));
    return image;
  }
  bool Restore(const std::vector<uint8_t>& image, int16_t version = 0) {
    return SNAPrestoreFromMemory(image, [&] {
      if (version) SnapVersion = version;
      station->Snap();
    });
  }
  int32_t Item(FailureItem item) const {
    return NamedItemTable::FindByName(block.get(), FailureItemName(item));
  }
  NamedItemRecord& Working(FailureItem item) { return station->failures.items[Item(item)]; }

  int16_t savedVersion = SnapVersion;
  TempDir dir;
  FakePanels panels;
  std::unique_ptr<CIOSOutput> block;
  std::unique_ptr<IosStation> station;
};

TEST_F(StationSnapshot, ARoundTripBringsBackEverySwitchAndFailure) {
  IosStation& s = *station;
  Working(FailureItem::kAdc1Fail).state = kItemActive;
  NamedItemRecord& armed = Working(FailureItem::kIru2Fail);
  armed.state = kItemArmed;
  FailureItemData d = FailureDataOf(armed);
  d.time.enabled = 1;
  d.time.timeUnit = 1;
  d.time.elapsed = 42.5;
  TextCopy(d.time.threshold, "2");
  SetFailureData(armed, d);
  s.freezeControl.SetState(1);
  s.fastTimeControl.SetState(1);
  s.quickSwitchA.SetState(1);
  s.groundSwitch[4].state = 1;
  s.tooltipControl.state = 1;
  s.failures.timeMinutesControl.enabled = 0;
  Frame();
  // Set again by the next frame: the guidance's step, and the option
  // switches that the single controls of the empty tables stand for.
  s.pageMode = 5;
  s.options.switchA[2].state = 1;
  s.options.switchB[14].state = 1;
  const std::vector<uint8_t> image = Save();

  // Everything changed, then the snapshot restored.
  for (int32_t i = 0; i < s.failures.count; ++i) {
    s.failures.items[i].state = kItemInactive;
    ResetFailureConditions(s.failures.items[i]);
  }
  s.freezeControl.SetState(0);
  s.fastTimeControl.SetState(0);
  s.quickSwitchA.SetState(0);
  s.groundSwitch[4].state = 0;
  s.options.switchA[2].state = 0;
  s.options.switchB[14].state = 0;
  s.tooltipControl.state = 0;
  s.failures.timeMinutesControl.enabled = 1;
  s.pageMode = 0;
  Frame();
  ASSERT_FALSE(NamedItemTable::IsActive(block.get(), Item(FailureItem::kAdc1Fail)));

  ASSERT_TRUE(Restore(image));
  EXPECT_TRUE(s.freezeControl.IsOn());
  EXPECT_TRUE(s.fastTimeControl.IsOn());
  EXPECT_TRUE(s.quickSwitchA.IsOn());
  EXPECT_EQ(+s.groundSwitch[4].state, 1);
  EXPECT_EQ(+s.options.switchA[2].state, 1);
  EXPECT_EQ(+s.options.switchB[14].state, 1);
  EXPECT_EQ(+s.tooltipControl.state, 1);
  EXPECT_EQ(+s.failures.timeMinutesControl.enabled, 0);
  EXPECT_EQ(+s.pageMode, 5);
  Frame();
  EXPECT_TRUE(NamedItemTable::IsActive(block.get(), Item(FailureItem::kAdc1Fail)));
  EXPECT_TRUE(NamedItemTable::IsState2(block.get(), Item(FailureItem::kIru2Fail)));
  const FailureItemData back = FailureDataOf(Working(FailureItem::kIru2Fail));
  EXPECT_EQ(+back.time.enabled, 1);
  EXPECT_EQ(+back.time.timeUnit, 1);
  EXPECT_DOUBLE_EQ(+back.time.elapsed, 42.5);
  EXPECT_EQ(TextView(back.time.threshold), "2");
  EXPECT_EQ(+block->freeze, 1);
  EXPECT_EQ(+block->fastTime, 1);
  // Names and descriptions are not in the record: the items keep their keys.
  EXPECT_EQ(TextView(Working(FailureItem::kAdc1Fail).name), FailureItemName(FailureItem::kAdc1Fail));
  EXPECT_EQ(+s.failures.count, 41);
}

// A restore while the failure page is shown fills its list again with the
// restored items, where the instructor had scrolled it; the selection,
// whose line may now be another item's, is forgotten.
TEST_F(StationSnapshot, TheShownFailureListShowsTheRestoredItemsFromItsFirstLine) {
  IosStation& s = *station;
  const char* group = nullptr;
  for (const FailureItemRow& row : kFailureItems)
    if (row.item == FailureItem::kAdc1Fail) group = row.group;
  ASSERT_NE(group, nullptr);
  auto heading = [&] {
    for (size_t i = 0; i < panels.lines.size(); ++i)
      if (panels.lines[i] == group) return static_cast<int32_t>(i);
    return -1;
  };
  panels.exists.insert(kIosFailurePanel);
  panels.shown.insert(kIosFailurePanel);
  Frame();
  ASSERT_GE(heading(), 3);
  EXPECT_EQ(panels.looks[heading()].alertLevel, 0);

  Working(FailureItem::kAdc1Fail).state = kItemActive;
  const std::vector<uint8_t> image = Save();
  Working(FailureItem::kAdc1Fail).state = kItemInactive;
  panels.listTop = 3;  // the instructor scrolled
  panels.selected = 1;
  s.failures.selection = 1;
  ASSERT_TRUE(Restore(image));
  Frame();
  EXPECT_EQ(panels.looks[heading()].alertLevel, 1) << "the list shows the restored item";
  EXPECT_EQ(panels.listTop, 3);
  EXPECT_EQ(s.failures.selection, -1);
  EXPECT_EQ(panels.selected, -1);

  // Shown again later, the list opens where it was.
  panels.shown.erase(kIosFailurePanel);
  Frame();
  ASSERT_TRUE(Restore(image));
  Frame();
  panels.shown.insert(kIosFailurePanel);
  Frame();
  EXPECT_EQ(panels.listTop, 3);
}

// A named item's record is 175 bytes from version 4 and 36 before; the
// older one leaves the conditions as they are.
TEST_F(StationSnapshot, NamedItemRecordsOfEachVersion) {
  NamedItemRecord r{};
  r.number = 7;
  r.state = kItemArmed;
  ResetFailureConditions(r);
  std::vector<uint8_t> image;
  ASSERT_TRUE(SNAPsaveToMemory([&] { IosSnapNamedItem(r); }, &image));
  EXPECT_EQ(+image.size(), 175u);

  NamedItemRecord old{};
  FailureItemData d = FailureDataOf(old);
  d.speed.enabled = 1;
  TextCopy(d.speed.threshold, "250");
  SetFailureData(old, d);
  std::vector<uint8_t> v3(36, 0);
  const int32_t values[3] = {12, 0, 1};  // number, group open, state
  std::memcpy(v3.data() + 24, values, sizeof values);
  ASSERT_TRUE(SNAPrestoreFromMemory(v3, [&] {
    SnapVersion = 3;
    IosSnapNamedItem(old);
    EXPECT_FALSE(SNAPfailed());
  }));
  EXPECT_EQ(+old.number, 12);
  EXPECT_EQ(+old.state, 1);
  EXPECT_EQ(+FailureDataOf(old).speed.enabled, 1);
  EXPECT_EQ(TextView(FailureDataOf(old).speed.threshold), "250");
}

// Counts and item numbers read from a file are lengths and indices: one
// outside the table refuses the record, and the live state stays.
TEST_F(StationSnapshot, ARecordWithCountsOrNumbersOutsideTheTableIsRefused) {
  Working(FailureItem::kAdc1Fail).state = kItemActive;
  station->freezeControl.SetState(1);
  const std::vector<uint8_t> good = Save();
  Working(FailureItem::kAdc1Fail).state = kItemInactive;
  station->freezeControl.SetState(0);

  const auto patched = [&](size_t offset, int32_t value) {
    std::vector<uint8_t> bad = good;
    std::memcpy(bad.data() + offset, &value, sizeof value);
    return bad;
  };
  const size_t countAt = good.size() - 8;  // the station's item count, before the page mode
  const struct {
    const char* what;
    std::vector<uint8_t> image;
  } cases[] = {
      {"count beyond the table", patched(countAt, 5000)},
      {"negative count", patched(countAt, -1)},
      {"item number beyond the table", patched(4, 70000)},
  };
  for (const auto& c : cases) {
    Restore(c.image);
    EXPECT_EQ(+station->failures.items[Item(FailureItem::kAdc1Fail)].state, kItemInactive) << c.what;
    EXPECT_FALSE(station->freezeControl.IsOn()) << c.what;
    EXPECT_EQ(+station->failures.count, 41) << c.what;
  }
  ASSERT_TRUE(Restore(good));
  EXPECT_EQ(+station->failures.items[Item(FailureItem::kAdc1Fail)].state, kItemActive);
}

// A version-6 file holds no control states: they stay as they are.
TEST_F(StationSnapshot, AVersion6FileLeavesTheControls) {
  Working(FailureItem::kDme1Fail).state = kItemActive;
  std::vector<uint8_t> image;
  ASSERT_TRUE(SNAPsaveToMemory(
      [&] {
        SnapVersion = 6;
        station->Snap();
      },
      &image));
  Working(FailureItem::kDme1Fail).state = kItemInactive;
  station->freezeControl.SetState(1);
  ASSERT_TRUE(Restore(image, 6));
  EXPECT_EQ(Working(FailureItem::kDme1Fail).state, kItemActive);
  EXPECT_TRUE(station->freezeControl.IsOn());
}

}  // namespace
