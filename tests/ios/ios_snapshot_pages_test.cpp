// The snapshot pages without windows: the file page leads to the slot page,
// a slot raises the save or restore request for the snapshot module.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "exec/config_file.h"
#include "fake_panels.h"
#include "ios/ios_names.h"
#include "ios/ios_station.h"
#include "support/temp_dir.h"

namespace {

class SnapshotPages : public ::testing::Test {
 protected:
  void Start(const std::string& options) {
    panels = FakePanels{};
    panels.exists = {kIosMainPagePanel, kIosSnapFilePanel, kIosSlotPanel};
    block = std::make_unique<CIOSOutput>();
    station = std::make_unique<IosStation>(*block);
    ConfigFile file("options.dat");
    // No preset snapshot: its save would take the request's file name.
    file.Parse("[INSTRUCTOR]\nSTART_SNAPSHOT_FRAME = 0\n" + options);
    station->LoadSettings(file, {dir.Str(), dir.Str(), dir.Str()});
    station->Init(panels);
    station->Frame(panels, 0.1);
  }
  void Click(const char* hotspot) {
    ASSERT_TRUE(station->OnHotspotPressed(hotspot)) << hotspot;
    station->OnHotspotReleased(hotspot);
  }
  // Frames with the save and restore requests as published.
  std::string Requests(int frames) {
    std::string r;
    for (int i = 0; i < frames; ++i) {
      station->Frame(panels, 0.1);
      r += std::to_string(block->snapSaveRequest) + std::to_string(block->snapRestoreRequest) + " ";
    }
    return r;
  }

  TempDir dir;
  FakePanels panels;
  std::unique_ptr<CIOSOutput> block;
  std::unique_ptr<IosStation> station;
};

TEST_F(SnapshotPages, ASlotIsSavedAndRestoredThroughThePages) {
  Start("");
  Click(kIosSnapshotHotspot);
  EXPECT_EQ(station->currentPage, kIosCmdSnapshotPage);
  ASSERT_TRUE(panels.shown.count(kIosSnapFilePanel));
  Click(kIosSnapSaveHotspot);
  EXPECT_FALSE(panels.shown.count(kIosSnapFilePanel));
  ASSERT_TRUE(panels.shown.count(kIosSlotPanel));
  EXPECT_EQ(panels.texts[kIosSlotTitleLine], "Save a snapshot");
  // Every slot can take a save.
  for (const char* slot : kIosSlotHotspots) EXPECT_TRUE(panels.enabled[slot]) << slot;
  Click(kIosSlotHotspots[2]);
  EXPECT_FALSE(panels.shown.count(kIosSlotPanel));
  EXPECT_EQ(station->currentPage, -1);
  EXPECT_EQ(Requests(2), "10 00 ");
  EXPECT_EQ(std::string(block->snapFolder), dir.Str());
  EXPECT_STREQ(block->snapFileName, "slot3.snp");
  // A restore offers only the slots that hold a file.
  panels.files.insert(dir.Str() + "/slot3.snp");
  Click(kIosSnapshotHotspot);
  Click(kIosSnapRestoreHotspot);
  EXPECT_EQ(panels.texts[kIosSlotTitleLine], "Restore a snapshot");
  for (int k = 0; k < kIosSnapshotSlots; ++k) EXPECT_EQ(panels.enabled[kIosSlotHotspots[k]], k == 2) << k;
  Click(kIosSlotHotspots[2]);
  EXPECT_EQ(Requests(2), "01 00 ");
  EXPECT_STREQ(block->snapFileName, "slot3.snp");
  // BACK returns to the file page; CLOSE closes the slots without a request.
  Click(kIosSnapshotHotspot);
  Click(kIosSnapRestoreHotspot);
  Click(kIosSlotFilesHotspot);
  EXPECT_TRUE(panels.shown.count(kIosSnapFilePanel));
  EXPECT_FALSE(panels.shown.count(kIosSlotPanel));
  Click(kIosSnapRestoreHotspot);
  Click(kIosSlotCloseHotspot);
  EXPECT_FALSE(panels.shown.count(kIosSlotPanel));
  EXPECT_EQ(Requests(2), "00 00 ");
}

TEST_F(SnapshotPages, OneSlotActsAtOnceAndARestoreWithoutItsFileDoesNothing) {
  Start("SNAPSHOT_SLOTS = 1\n");
  Click(kIosSnapshotHotspot);
  Click(kIosSnapRestoreHotspot);
  EXPECT_FALSE(panels.shown.count(kIosSlotPanel));
  EXPECT_EQ(Requests(2), "00 00 ");
  Click(kIosSnapshotHotspot);
  Click(kIosSnapSaveHotspot);
  EXPECT_FALSE(panels.shown.count(kIosSlotPanel));
  EXPECT_EQ(Requests(2), "10 00 ");
  EXPECT_STREQ(block->snapFileName, "slot1.snp");
  panels.files.insert(dir.Str() + "/slot1.snp");
  Click(kIosSnapshotHotspot);
  Click(kIosSnapRestoreHotspot);
  EXPECT_EQ(Requests(2), "01 00 ");
}

}  // namespace

namespace {

// Without slots RESTORE and SAVE ask for a file in the snapshot folder; the
// answer comes in a later frame. A file elsewhere is refused, a cancel
// leaves the page open, a name without extension is given one.
TEST_F(SnapshotPages, WithoutSlotsAFileOfTheSnapshotFolderIsChosenInTheDialog) {
  Start("SNAPSHOT_SLOTS = 0\n");
  struct Case {
    const char* button;
    std::string answer;
    std::string requests;  // save and restore request per frame
    const char* file;
    bool pageOpen, refused;
  };
  const Case cases[] = {
      {kIosSnapSaveHotspot, dir.Str() + "/lesson", "10 10 00 ", "lesson.snp", false, false},
      {kIosSnapRestoreHotspot, dir.Str() + "/lesson.snp", "01 01 00 ", "lesson.snp", false, false},
      {kIosSnapSaveHotspot, "", "00 00 00 ", "", true, false},
      {kIosSnapRestoreHotspot, dir.Str() + "/../elsewhere.snp", "00 00 00 ", "", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    panels.boxes.clear();
    block->snapFileName[0] = '\0';
    if (!panels.shown.count(kIosSnapFilePanel)) Click(kIosSnapshotHotspot);
    Click(c.button);
    ASSERT_EQ(panels.fileQuestions.size(), 1u);
    EXPECT_EQ(panels.fileQuestions[0], std::make_pair(c.button == kIosSnapSaveHotspot, dir.Str()));
    EXPECT_EQ(Requests(1), "00 ");
    // One dialog at a time: a second press asks nothing.
    Click(c.button);
    EXPECT_EQ(panels.fileQuestions.size(), 1u);
    panels.fileQuestions.clear();
    panels.fileAnswer = c.answer;
    EXPECT_EQ(Requests(3), c.requests);
    EXPECT_STREQ(block->snapFileName, c.file);
    EXPECT_EQ(panels.shown.count(kIosSnapFilePanel) != 0, c.pageOpen);
    EXPECT_EQ(panels.boxes.size(), c.refused ? 1u : 0u);
  }
}

}  // namespace

namespace {

// The panel host's restore shows the panels the file lists and closes the
// others, but it knows nothing of the station's forms: a restore made from
// the pages, of a file saved with them closed (a report's snapshot) or open
// (a slot saved from the pages), leaves no form open or on the modal list,
// so EXIT and FREEZE answer again, and the restored situation stands frozen
// with its lamp lit.
TEST_F(SnapshotPages, ARestoreLeavesNoFormOfTheStationOpenOrModal) {
  Start("EXIT_MODE = 1\n");
  panels.files.insert(dir.Str() + "/slot2.snp");
  for (const bool listed : {false, true}) {
    SCOPED_TRACE(listed ? "the file lists the pages" : "the file lists no page");
    Click(kIosPagesHotspot);
    station->Frame(panels, 0.1);
    Click(kIosSnapshotHotspot);
    Click(kIosSnapRestoreHotspot);
    Click(kIosSlotHotspots[1]);
    EXPECT_EQ(Requests(1), "01 ");
    // The snapshot module restores; the panel host shows what the file lists.
    if (!listed) panels.shown.erase(kIosMainPagePanel);
    panels.log.clear();
    station->in.snapRestoreDone = 1;
    station->Frame(panels, 0.1);
    station->in.snapRestoreDone = 0;
    EXPECT_TRUE(panels.modals.empty());
    for (const char* p : {kIosMainPagePanel, kIosSnapFilePanel, kIosSlotPanel})
      EXPECT_FALSE(panels.shown.count(p)) << p;
    EXPECT_EQ(station->currentPage, -1);
    EXPECT_EQ(+block->freeze, 1);
    EXPECT_NE(std::find(panels.log.begin(), panels.log.end(), std::string(kIosFreezeHotspot) + " 2 0 1"),
              panels.log.end());
    Click(kIosExitHotspot);
    station->Frame(panels, 0.1);
    EXPECT_EQ(+block->exitRequest, 1);
    station->Frame(panels, 0.1);
    // FREEZE lets the restored situation go.
    Click(kIosFreezeHotspot);
    station->Frame(panels, 0.1);
    EXPECT_EQ(+block->freeze, 0);
  }
}

// A file the snapshot module refused changed nothing: the instructor's pages
// stay open as they were.
TEST_F(SnapshotPages, ARefusedRestoreLeavesThePagesOpen) {
  Start("EXIT_MODE = 1\n");
  panels.files.insert(dir.Str() + "/slot2.snp");
  Click(kIosPagesHotspot);
  station->Frame(panels, 0.1);
  Click(kIosSnapshotHotspot);
  Click(kIosSnapRestoreHotspot);
  Click(kIosSlotHotspots[1]);
  ASSERT_TRUE(panels.shown.count(kIosMainPagePanel));
  const int32_t page = station->currentPage;
  station->in.snapRestoreDone = 1;
  station->in.snapRestoreRefused = 1;
  station->Frame(panels, 0.1);
  station->in.snapRestoreDone = station->in.snapRestoreRefused = 0;
  EXPECT_TRUE(panels.shown.count(kIosMainPagePanel));
  EXPECT_EQ(station->currentPage, page);
}

}  // namespace
