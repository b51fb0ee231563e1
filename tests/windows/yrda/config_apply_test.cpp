// Applying a layout of the panel set: where its panels are placed, what is
// closed, and that a layout in place is left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_panel_windows.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"
#include "windows/yrda/config/config_apply.h"
#include "windows/yrda/config/config_file.h"
#include "windows/yrda/window/event_queue.h"
#include "yrda_fixture.h"

namespace {

// One recorded call of the placement hook. Tests compare all eight numbers at once, so a failure
// prints the whole rectangle pair.
struct Placement {
  YRDA_PANEL* panel;
  std::vector<int32_t> values;  // x, y, width, height, window x, y, width, height
};

// Shared by the hook and the tests. SetUp empties it, because the list outlives a single test.
std::vector<Placement>& Placed() {
  static std::vector<Placement> placed;
  return placed;
}

// The hook is a plain function pointer and can't capture the fixture, so SetUp leaves the address
// of its fake windows here. RecordPlace may run only while that fixture is alive.
FakePanelWindows* g_windows = nullptr;

// Stands in for the placement of panels: records the call and shows the
// panel where it was asked to be.
YRDA_PANEL* RecordPlace(YRDA_PANEL* p, int32_t x, int32_t y, int32_t w, int32_t h, int32_t wx, int32_t wy,
                        int32_t ww, int32_t wh) {
  // Recorded before the window is made, so the size used as a window number below starts at 1.
  Placed().push_back({p, {x, y, w, h, wx, wy, ww, wh}});
  // Stored as edges, not as a size. This is the rectangle a later selection of the same layout
  // finds when it decides whether the panel is already in place.
  p->placed = {x, y, x + w, y + h};
  p->shown = 1;
  // A panel placed again keeps its first window, and the fake window is not moved to the new
  // rectangle.
  if (!p->window) {
    p->window = FakeWindow(static_cast<int>(Placed().size()));
    g_windows->Create(p->window, {wx, wy, wx + ww, wy + wh}, p);
  }
  return p;
}

// Cockpit and Desk give CDUL the same numbers and differ for it only in NOSCALE, so any difference
// in its placement comes from scaling. Overhead sets the navigation flag and holds one entry with
// view scales and one without.
const std::string kLayouts =
    "@VKTYRDAv1.0\n"
    "@CONFIG:@CONFIG_003\n"
    "@DEFAULT_CONFIG=Cockpit\n"
    "@COORDSTYLE:0,1024,768\n"
    "@CONFIG000:{Cockpit},2,0\n"
    "@YRDA000:CDUL,512,384,256,192\n"
    "@YRDA001:MCP,0,0,1024,100\n"
    "@CONFIG001:{Desk},1,0,NOSCALE\n"
    "@YRDA000:CDUL,512,384,256,192\n"
    "@CONFIG002:{Overhead},2,1,NOSCALE\n"
    "@YRDA000:OVHD,0,0,2048,1536,VIRTUAL,10,20,502,402,30,40,0.50,0.50\n"
    "@YRDA001:MCP,0,0,1000,100,VIRTUAL,0,600,1000,100,0,0\n";

// The main window is 1280 x 1024 and the layouts are designed for 1024 x 768, so scaling
// multiplies by 1.25 across and by 4/3 down.
class ConfigApplyTest : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    g_windows = &windows;
    Placed().clear();
    YRDAclearEvents();
    YRDAinit(nullptr, kMain, nullptr);
    windows.Place(kMain, {0, 0, 1280, 1024});
    top = NewTop();
    top->window = kMain;  // placed over the main window already
    AddChildren(top, {"CDUL", "MCP", "OVHD"});
    YRDAarrangementOps().placeVirtual = &RecordPlace;
    dir.Write("panels.cfg", kLayouts);
    ASSERT_EQ(YRDAcfgLoad((dir.Str() + "/panels.cfg").c_str(), &YRDAstate().configSet, 0), 0);
  }
  void TearDown() override {
    YRDAclearEvents();
    YRDAcfgFree(&YRDAstate().configSet);
    YrdaTest::TearDown();
  }
  // Gives the first record for a name, or an empty list when there is none. A later placement of
  // the same panel stays hidden until Placed() is cleared.
  std::vector<int32_t> PlacedOf(const char* name) {
    for (const Placement& p : Placed()) {
      if (TextEqualNoCase(p.panel->name, name)) return p.values;
    }
    return {};
  }

  // Panel windows are numbered from 1 as they are recorded, so 99 stays distinct from them in
  // these short tests.
  void* const kMain = FakeWindow(99);
  TempDir dir{"yrda-apply"};
  FakePanelWindows windows;
  MessageCapture messages;
  YRDA_PANEL* top = nullptr;
};

TEST_F(ConfigApplyTest, ADesignLayoutIsScaledToTheScreenAndNoscaleKeepsIt) {
  ASSERT_EQ(YRDAcfgSelect("cockpit"), 1);
  // 512 and 256 times 1.25 give 640 and 320; 384 and 192 times 4/3 give 512 and 256. The entry is
  // not virtual, so its window equals its placement.
  EXPECT_EQ(PlacedOf("CDUL"), (std::vector<int32_t>{640, 512, 320, 256, 640, 512, 320, 256}));
  // A height of 100 times 4/3 is 133.3, cut to 133.
  EXPECT_EQ(PlacedOf("MCP"), (std::vector<int32_t>{0, 0, 1280, 133, 0, 0, 1280, 133}));
  const YRDA_EVENT* e = YRDAnextEvent();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->kind, kYrdaEventOpened);
  EXPECT_STREQ(e->panelName, "CDUL");
  EXPECT_EQ(e->x, 640);
  EXPECT_EQ(e->y, 512);
  EXPECT_EQ(YRDAstate().configSet.current, 0);
  // The name is kept as the caller spelled it, not as the file does.
  EXPECT_STREQ(YRDAstate().configSet.currentName, "cockpit");
  EXPECT_EQ(YRDAstate().repaint, 1);

  Placed().clear();
  ASSERT_EQ(YRDAcfgSelect("Desk"), 1);
  EXPECT_EQ(PlacedOf("CDUL"), (std::vector<int32_t>{512, 384, 256, 192, 512, 384, 256, 192}));
  EXPECT_FALSE(Child(top, "MCP")->shown);  // not in the layout: closed
  EXPECT_TRUE(Child(top, "CDUL")->shown);
}

TEST_F(ConfigApplyTest, ALayoutInPlaceChangesNoWindow) {
  ASSERT_EQ(YRDAcfgSelect("Cockpit"), 1);
  ASSERT_EQ(Placed().size(), 2u);
  Placed().clear();
  // The moved edge stays at 642, since a panel within the slack is not put back; the next step
  // therefore adds up to three.
  Child(top, "CDUL")->placed.left += 2;  // within the slack
  ASSERT_EQ(YRDAcfgSelect("Cockpit"), 1);
  EXPECT_TRUE(Placed().empty());
  EXPECT_TRUE(windows.destroyed.empty());
  EXPECT_TRUE(Child(top, "CDUL")->shown);
  Child(top, "CDUL")->placed.left += 1;  // three pixels off: placed again
  ASSERT_EQ(YRDAcfgSelect("Cockpit"), 1);
  // One record: CDUL is placed again while MCP, still in place, is left alone.
  EXPECT_EQ(Placed().size(), 1u);
}

TEST_F(ConfigApplyTest, VirtualEntriesOfANavigationLayout) {
  ASSERT_EQ(YRDAcfgSelect("Overhead"), 1);
  const YRDA_PANEL* ovhd = Child(top, "OVHD");
  EXPECT_EQ(ovhd->isVirtual, 1);
  EXPECT_EQ(ovhd->halfSize, 1);
  EXPECT_EQ(ovhd->view.x, 30);
  // Applying the layout gives the view the full window width of 502, while reading a file alone
  // leaves 500, as config_file_test.cpp expects.
  EXPECT_EQ(ovhd->viewSize.width, 502);
  // The placement is halved from 2048 x 1536 by the 0.50 scales; the window rectangle is taken as
  // written.
  EXPECT_EQ(PlacedOf("OVHD"), (std::vector<int32_t>{0, 0, 1024, 768, 10, 20, 502, 402}));
  EXPECT_EQ(Child(top, "MCP")->halfSize, 0);  // no view scale: full size
  EXPECT_EQ(PlacedOf("MCP"), (std::vector<int32_t>{0, 0, 1000, 100, 0, 600, 1000, 100}));
}

std::vector<std::string> g_topPlaced;

// Returns null and gives the panel no window, so the next application finds the top panel still
// unplaced and places it again.
YRDA_PANEL* RecordTop(const char* name, int32_t x, int32_t y, int32_t w, int32_t h, int32_t vx, int32_t vy,
                      double, double, uint8_t) {
  g_topPlaced.push_back(std::string(name) + " " + std::to_string(x) + "," + std::to_string(y) + "," +
                        std::to_string(w) + "," + std::to_string(h) + " " + std::to_string(vx) + "," +
                        std::to_string(vy));
  return nullptr;
}

TEST_F(ConfigApplyTest, TheFirstApplicationPlacesTheTopPanelOverTheMainWindow) {
  g_topPlaced.clear();
  YRDAarrangementOps().placePanel = &RecordTop;
  windows.Place(kMain, {100, 50, 1380, 1074});
  // Without a window the top panel counts as not yet placed, which is what makes this the first
  // application.
  top->window = nullptr;
  YRDA_PANEL* ovhd = Child(top, "OVHD");
  // Shows OVHD first, so that the null layout below has a panel to close.
  RecordPlace(ovhd, 0, 0, 10, 10, 0, 0, 10, 10);
  ASSERT_EQ(YRDAcfgApply(nullptr, &YRDAstate().configSet), 0);
  EXPECT_EQ(g_topPlaced, std::vector<std::string>{"MAIN 100,50,1280,1024 -1,-1"});
  EXPECT_FALSE(ovhd->shown);
  YRDAstate().clientCoordinates = 1;
  ASSERT_EQ(YRDAcfgSelect("Cockpit"), 1);
  // With client coordinates the origin is 0,0 instead of the window's screen position 100,50; the
  // size is unchanged.
  EXPECT_EQ(g_topPlaced.back(), "MAIN 0,0,1280,1024 -1,-1");
}

TEST_F(ConfigApplyTest, NothingIsAppliedWhileAPanelIsModalOrForAnUnknownName) {
  ASSERT_EQ(YRDAstartup(), 1);
  ASSERT_EQ(YRDAsetModal("CDUL", 1), 1);
  EXPECT_EQ(YRDAcfgSelect("Cockpit"), 0);
  // The modal state is ended first, so the next refusal can come only from the unknown name.
  YRDAsetModal("CDUL", 0);
  EXPECT_EQ(YRDAcfgSelect("Nothing"), 0);
  EXPECT_TRUE(Placed().empty());
  EXPECT_EQ(YRDAeventCount(), 0);
  EXPECT_EQ(YRDAstate().configSet.current, -1);
}

}  // namespace
