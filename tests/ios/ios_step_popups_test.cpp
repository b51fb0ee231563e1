// The step pad and the step dial on the station: opened next to their anchor,
// their buttons reached through the station's hotspots and commands, dragged
// by a left press and release, and the dial's pointer turned by the mouse.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "exec/config_file.h"
#include "fake_panels.h"
#include "ios/ios_names.h"
#include "ios/ios_station.h"
#include "support/temp_dir.h"

namespace {

constexpr int kPadW = 200, kPadH = 172, kDialW = 240, kDialH = 282, kRegion = 236;

class StepPopups : public ::testing::Test {
 protected:
  StepPopups() {
    panels.exists = {kIosStepPadPanel, kIosStepDialPanel, "ANCHOR"};
    panels.sizes[kIosStepPadPanel] = {kPadW, kPadH};
    panels.sizes[kIosStepDialPanel] = {kDialW, kDialH};
    panels.regions[kIosStepDialRegion] = {0, 0, kDialW, kRegion};
    // The anchor in the second design screen of a layout two screens wide.
    panels.shown.insert("ANCHOR");
    panels.rects["ANCHOR"] = {1300, 10, 1500, 200};
    ConfigFile file("options.dat");
    file.Parse("");
    station.LoadSettings(file, {dir.Str(), dir.Str(), dir.Str()});
    station.Init(panels);
    station.in.designScreenWidth = 1280;
    station.in.designScreenHeight = 1024;
  }
  void Click(const char* hotspot) {
    ASSERT_TRUE(station.OnHotspotPressed(hotspot)) << hotspot;
    station.OnHotspotReleased(hotspot);
  }
  // A mouse entry of the frame in a panel's window (kind 0: a move).
  void Mouse(const char* panel, int kind, int x, int y) {
    station.in.panelEventKind = kind;
    station.in.panelEventButton = 0;
    station.in.panelEventX = x;
    station.in.panelEventY = y;
    station.in.panelEventWindow = panels.Window(panel);
  }
  bool Shown(const char* panel) { return panels.shown.count(panel) != 0; }

  TempDir dir;
  FakePanels panels;
  CIOSOutput block{};
  IosStation station{block};
  int32_t values[3] = {5, 5, 5};
  StepCounters counters{{&values[0], &values[1], &values[2]}};
};

TEST_F(StepPopups, ThePadOpensBesideItsAnchorAndItsButtonsStepTheCountersItOffers) {
  station.StepPad(kIosStepOpen, 0, 2, &counters, "ANCHOR");
  ASSERT_TRUE(Shown(kIosStepPadPanel));
  // Centred in the design screen that holds the anchor's corner.
  EXPECT_EQ(panels.opened.back(),
            "DELTA " + std::to_string(1280 + (1280 - kPadW) / 2) + "," + std::to_string((1024 - kPadH) / 2));
  // Mode 2: the third counter's buttons are neither shown nor usable.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(panels.enabled[kIosStepMinusHotspots[k]], k < 2) << k;
    EXPECT_EQ(panels.enabled[kIosStepPlusHotspots[k]], k < 2) << k;
  }
  struct Case {
    const char* hotspot;
    bool click;  // else a press alone
    int32_t first, second;
  };
  const Case cases[] = {
      {kIosStepPlusHotspots[1], true, 5, 1},  // the press resets, the release steps
      {kIosStepMinusHotspots[0], true, -1, 1},
      {kIosStepPlusHotspots[0], false, 0, 1},  // a press alone leaves 0
  };
  for (const Case& c : cases) {
    if (c.click) {
      Click(c.hotspot);
    } else {
      ASSERT_TRUE(station.OnHotspotPressed(c.hotspot));
    }
    EXPECT_EQ(values[0], c.first) << c.hotspot;
    EXPECT_EQ(values[1], c.second) << c.hotspot;
  }
  // The command of a button steps as a release does; the third counter is not offered.
  station.Command(kIosStepPlus[0]);
  station.Command(kIosStepPlus[2]);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[2], 5);
  // Closed by its button, it touches the counters no more.
  Click(kIosStepCloseHotspot);
  EXPECT_FALSE(Shown(kIosStepPadPanel));
  station.Command(kIosStepPlus[0]);
  EXPECT_EQ(values[0], 1);
  // A second opening while it is shown changes nothing.
  station.StepPad(kIosStepOpen, 0, 1, &counters, "ANCHOR");
  const size_t opened = panels.opened.size();
  station.StepPad(kIosStepOpen, 0, 0, nullptr, nullptr);
  EXPECT_EQ(panels.opened.size(), opened);
  station.Command(kIosStepPlus[0]);
  EXPECT_EQ(values[0], 2);
}

TEST_F(StepPopups, ThePadIsDraggedByALeftPressUnlessAButtonStepped) {
  station.StepPad(kIosStepOpen, 0, 0, &counters, "ANCHOR");
  int r[4];
  ASSERT_TRUE(panels.PanelScreenRect(kIosStepPadPanel, r));
  // Taken at (20, 30) of its window, let go at (120, 80): it moves by (100, 50).
  Mouse(kIosStepPadPanel, 1, 20, 30);
  station.StepPad(kIosStepFrame, 0, 0, nullptr, nullptr);
  Mouse(kIosStepPadPanel, 2, 120, 80);
  station.StepPad(kIosStepFrame, 0, 0, nullptr, nullptr);
  EXPECT_EQ(panels.opened.back(), "DELTA " + std::to_string(r[0] + 100) + "," + std::to_string(r[1] + 50));
  EXPECT_EQ(panels.log.back(), "DELTA raised");
  // After a step, a press does not take it.
  Click(kIosStepPlusHotspots[0]);
  const size_t opened = panels.opened.size();
  Mouse(kIosStepPadPanel, 1, 20, 30);
  station.StepPad(kIosStepFrame, 0, 0, nullptr, nullptr);
  Mouse(kIosStepPadPanel, 2, 220, 30);
  station.StepPad(kIosStepFrame, 0, 0, nullptr, nullptr);
  EXPECT_EQ(panels.opened.size(), opened);
}

TEST_F(StepPopups, TheDialsPointerDraggedAroundItsRingStepsItsCounter) {
  station.StepPad(kIosStepOpen, 0, 0, &counters, "ANCHOR");
  values[0] = 0;
  station.StepDial(kIosStepOpen, 0, 1, &counters, "ANCHOR");
  // Opening the dial closes the pad; only the dial's close button is usable.
  EXPECT_FALSE(Shown(kIosStepPadPanel));
  ASSERT_TRUE(Shown(kIosStepDialPanel));
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(panels.enabled[kIosStepPlusHotspots[k]]) << k;
  EXPECT_EQ(panels.log.back(), "view DELTA1 240x236");
  const double cx = kDialW / 2, cy = kRegion / 2;
  // The first frame finds every pointer at rest: counters 2 and 3 start a
  // degree from it and are left.
  Mouse(kIosStepDialPanel, 0, 0, 0);
  station.StepDial(kIosStepFrame, 0, 0, nullptr, nullptr);
  ASSERT_EQ(panels.dials.size(), 1u);
  EXPECT_EQ(panels.dials.back().rings, 2);
  EXPECT_EQ(panels.dials.back().pointerCount, 1);
  EXPECT_EQ(values[1], 5);
  // Pointer 1 lies along +x; taken there, the cursor turns it: a turn from
  // rest below 90 degrees steps down, further on each 10 degrees steps
  // down while the angle grows and up while it falls.
  Mouse(kIosStepDialPanel, 1, static_cast<int>(cx) + 30, static_cast<int>(cy));
  station.StepDial(kIosStepFrame, 0, 0, nullptr, nullptr);
  struct Turn {
    int x, y;  // the cursor in the region
    int32_t counter;
  };
  const Turn turns[] = {{170, 40, -1}, {110, 20, -2}, {170, 40, -1}, {172, 44, -1}};
  for (const Turn& t : turns) {
    Mouse(kIosStepDialPanel, 0, t.x, t.y);
    station.StepDial(kIosStepFrame, 0, 0, nullptr, nullptr);
    EXPECT_EQ(values[0], t.counter) << t.x << "," << t.y;
  }
  // The pointer is drawn where the cursor is: above the centre.
  EXPECT_LT(panels.dials.back().pointers[0][3].y, 0);
  // Let go, it springs back and its counter returns to 0.
  Mouse(kIosStepDialPanel, 2, 170, 40);
  station.StepDial(kIosStepFrame, 0, 0, nullptr, nullptr);
  EXPECT_EQ(values[0], 0);
  EXPECT_EQ(values[1], 5);
  // A frame whose view cannot be drawn takes no step.
  Mouse(kIosStepDialPanel, 1, static_cast<int>(cx) + 30, static_cast<int>(cy));
  station.StepDial(kIosStepFrame, 0, 0, nullptr, nullptr);
  panels.viewDrawable = false;
  Mouse(kIosStepDialPanel, 0, 170, 40);
  station.StepDial(kIosStepFrame, 0, 0, nullptr, nullptr);
  EXPECT_EQ(values[0], 0);
}

TEST_F(StepPopups, TheDialIsDraggedByAPressBesideItsPointersAndClosedWithThePad) {
  station.StepDial(kIosStepOpen, 0, 3, &counters, "ANCHOR");
  int r[4];
  ASSERT_TRUE(panels.PanelScreenRect(kIosStepDialPanel, r));
  // Below the rings' centre, off every pointer.
  Mouse(kIosStepDialPanel, 1, 120, 200);
  station.StepDial(kIosStepFrame, 0, 0, nullptr, nullptr);
  EXPECT_EQ(panels.dials.back().rings, 3);
  EXPECT_EQ(panels.dials.back().pointerCount, 3);
  Mouse(kIosStepDialPanel, 2, 100, 260);
  station.StepDial(kIosStepFrame, 0, 0, nullptr, nullptr);
  EXPECT_EQ(panels.opened.back(), "DELTA1 " + std::to_string(r[0] - 20) + "," + std::to_string(r[1] + 60));
  // The close command closes either pop-up.
  station.Command(kIosStepClose);
  EXPECT_FALSE(Shown(kIosStepDialPanel));
  // Closed, its frame draws nothing.
  const size_t drawn = panels.dials.size();
  station.StepDial(kIosStepFrame, 0, 0, nullptr, nullptr);
  EXPECT_EQ(panels.dials.size(), drawn);
}

TEST_F(StepPopups, NothingHappensWithoutTheirPanels) {
  panels.exists.clear();
  station.StepPad(kIosStepOpen, 0, 0, &counters, "ANCHOR");
  station.StepDial(kIosStepOpen, 0, 3, &counters, "ANCHOR");
  station.Command(kIosStepPlus[0]);
  EXPECT_TRUE(panels.opened.empty());
  EXPECT_EQ(values[0], 5);
}

}  // namespace
