/*
 * Tests the table of shown panels through a round trip: a capture stores rectangles and windows as
 * fractions of the main window's size, and a restore turns them back into pixels, hides panels the
 * table does not list and places the others. The fixture swaps the arrangement operations for
 * recorders that write to g_calls, so the tests compare the calls a restore makes. The table lives
 * in the shared YRDAstate(), where some tests fill it by hand. A negative count there asks for a
 * named configuration in place of the records.
 */
#include "windows/yrda/layout/shown_panels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "fake_panel_windows.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_sort.h"
#include "windows/yrda/layout/shown_snapshot.h"
#include "yrda_fixture.h"

namespace {

// One call to RecordPlacePanel, with the members in the order of its parameters: the recorder
// fills them by position, so moving one would silently mix up values of the same type.
struct Placement {
  std::string panel;
  int32_t x, y, width, height, windowX, windowY, windowWidth, windowHeight;
  float scaleX, scaleY;
  int32_t viewX, viewY, screenWidth, screenHeight;
};

// Global because the recorders are plain functions without access to the fixture. The lists grow
// in call order until {} is assigned; topSize keeps just the latest RecordPlace call.
struct Calls {
  std::vector<Placement> placed;
  std::vector<std::string> closed;
  std::vector<std::string> applied;
  std::vector<std::string> topPlaced;
  std::vector<int32_t> topSize;
} g_calls;

// A restore must hide panels, not destroy them, hence the check. Clearing shown lets a second
// restore in the same test find the panel already hidden.
void RecordClose(YRDA_PANEL* p, uint8_t destroy) {
  EXPECT_EQ(destroy, 0);
  g_calls.closed.push_back(p->name);
  p->shown = 0;
}
YRDA_PANEL* RecordPlace(const char* name, int32_t x, int32_t y, int32_t w, int32_t h, int32_t vx, int32_t vy,
                        double fx, double fy, uint8_t flag) {
  g_calls.topPlaced.push_back(name);
  // The two doubles are cut to whole numbers to fit the int32_t list: a factor of 0.5 would be
  // recorded as 0.
  g_calls.topSize = {x, y, w, h, vx, vy, static_cast<int32_t>(fx), static_cast<int32_t>(fy), flag};
  return nullptr;
}
int32_t RecordApply(const char* name, YRDA_CFGSET*) {
  g_calls.applied.push_back(name);
  return 0;
}
void RecordPlacePanel(YRDA_PANEL* p, int32_t x, int32_t y, int32_t w, int32_t h, int32_t wx, int32_t wy,
                      int32_t ww, int32_t wh, float sx, float sy, int32_t vx, int32_t vy, int32_t sw,
                      int32_t sh) {
  g_calls.placed.push_back({p->name, x, y, w, h, wx, wy, ww, wh, sx, sy, vx, vy, sw, sh});
}

class ShownPanels : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    g_calls = {};
    YRDAarrangementOps() = {&RecordClose, &RecordPlace, &RecordApply, &RecordPlacePanel, nullptr};
    YRDAinit(nullptr, kMain, nullptr);
    // 1380 - 100 by 1074 - 50 gives the 1280 x 1024 that the expected fractions are based on.
    windows.Place(kMain, {100, 50, 1380, 1074});  // the main window's client area on the screen
    top = NewTop();
    TextCopy(YRDAstate().configSet.currentName, "Cockpit");
  }

  // count children named P000.. placed at distinct rectangles, shown in
  // windows of the same place.
  void ShowChildren(int count) {
    ASSERT_EQ(YRDAchildArrayAlloc(top, count), 1);
    for (int i = 0; i < count; ++i) {
      YRDA_PANEL& c = top->children[i];
      char name[16];
      std::snprintf(name, sizeof name, "P%03d", i);
      TextCopy(c.name, name);
      c.parent = top;
      c.childNumber = static_cast<int16_t>(i + 1);
      c.shown = 1;
      c.windowType = kYrdaWindowChildCoords;
      // The remainders vary the sizes, so that a mixed-up record shows. Panel 10 gets {10, 20,
      // 113, 71}: 100 + 10 % 7 = 103 wide and 50 + 10 % 3 = 51 high.
      c.placed = {i, 2 * i, i + 100 + i % 7, 2 * i + 50 + i % 3};
      c.window = FakeWindow(i + 1);
      // Windows are created in screen coordinates, so the main window's origin (100, 50) is added:
      // panel 10 lands at (110, 70).
      windows.Create(c.window,
                     {100 + c.placed.left, 50 + c.placed.top, 100 + c.placed.right, 50 + c.placed.bottom});
    }
    YRDAsortPanels();
  }

  static inline void* const kMain = FakeWindow(0);
  FakePanelWindows windows;
  YRDA_PANEL* top = nullptr;
};

TEST_F(ShownPanels, CaptureWithNothingShownLeavesAnEmptyTableAndTakesTheConfigurationName) {
  YRDAstate().shownCount = 7;
  YRDAcaptureShownPanels(top);
  EXPECT_EQ(YRDAstate().shownCount, 0);
  EXPECT_STREQ(YRDAstate().shownConfigName, "Cockpit");

  YRDArestoreShownPanels();
  EXPECT_TRUE(g_calls.placed.empty());
  EXPECT_TRUE(g_calls.closed.empty());
  EXPECT_EQ(YRDAstate().repaint, 1);
}

TEST_F(ShownPanels, TwoHundredShownPanelsComeBackWhereTheyWere) {
  ShowChildren(205);
  YRDAcaptureShownPanels(top);
  const YRDA_STATE& s = YRDAstate();
  ASSERT_EQ(s.shownCount, kYrdaShownPanels);  // the first 200 shown are kept
  EXPECT_STREQ(s.shown[0].name, "P000");
  EXPECT_STREQ(s.shown[199].name, "P199");
  // Packed fields are read by value.
  EXPECT_FLOAT_EQ(+s.shown[10].x, 10.0f / 1280);
  EXPECT_FLOAT_EQ(+s.shown[10].height, (50.0f + 1) / 1024);
  EXPECT_FLOAT_EQ(+s.shown[10].windowX, 10.0f / 1280);  // relative to the main window

  YRDArestoreShownPanels();
  // The panels the table does not list are hidden first.
  EXPECT_EQ(g_calls.closed, (std::vector<std::string>{"P200", "P201", "P202", "P203", "P204"}));
  ASSERT_EQ(g_calls.placed.size(), 200u);
  // The pixels must come back exactly although the table holds float fractions; panel 10's left
  // edge goes 10, 10 / 1280, 10.
  for (int i = 0; i < 200; ++i) {
    const Placement& p = g_calls.placed[i];
    const YRDA_LTRB& r = top->children[i].placed;
    SCOPED_TRACE(p.panel);
    EXPECT_EQ(p.panel, top->children[i].name);
    EXPECT_EQ(p.x, r.left);
    EXPECT_EQ(p.y, r.top);
    EXPECT_EQ(p.width, r.right - r.left);
    EXPECT_EQ(p.height, r.bottom - r.top);
    EXPECT_EQ(p.windowX, r.left);
    EXPECT_EQ(p.windowWidth, r.right - r.left);
    EXPECT_EQ(p.scaleX, 1.0f);
    EXPECT_EQ(p.screenWidth, 1280);
    EXPECT_EQ(p.screenHeight, 1024);
    EXPECT_EQ(top->children[i].windowType, kYrdaWindowChildCoords);
  }
}

// INNER is recorded although its parent HIDDEN is not shown. UNDER is shown too but gets no
// record, because its parent OPEN already has one.
TEST_F(ShownPanels, CaptureWalksIntoHiddenPanelsWithChildrenOnly) {
  AddChildren(top, {"HIDDEN", "LEAF", "OPEN"});
  AddChildren(Child(top, "HIDDEN"), {"INNER"});
  AddChildren(Child(top, "OPEN"), {"UNDER"});
  YRDAsortPanels();
  YRDAfindPanel(top, "INNER")->shown = 1;
  YRDAfindPanel(top, "OPEN")->shown = 1;
  // 384 - 64 = 320 wide and 288 - 32 = 256 high, so 320 / 1280 and 256 / 1024 both give 0.25; the
  // left edge gives 64 / 1280 = 0.05.
  YRDAfindPanel(top, "OPEN")->placed = {64, 32, 384, 288};
  YRDAfindPanel(top, "UNDER")->shown = 1;  // drawn with OPEN
  YRDAcaptureShownPanels(top);
  ASSERT_EQ(YRDAstate().shownCount, 2);
  EXPECT_STREQ(YRDAstate().shown[0].name, "INNER");
  EXPECT_STREQ(YRDAstate().shown[1].name, "OPEN");
  // No window of its own: its window is its rectangle, not the no-window size.
  EXPECT_FLOAT_EQ(+YRDAstate().shown[1].windowX, 0.05f);
  EXPECT_FLOAT_EQ(+YRDAstate().shown[1].windowWidth, 0.25f);
  EXPECT_FLOAT_EQ(+YRDAstate().shown[1].windowHeight, 0.25f);
}

TEST_F(ShownPanels, ANarrowWindowPutsThePanelIntoTheScrolledView) {
  AddChildren(top, {"WIDE", "FIT"});
  YRDAsortPanels();
  YRDA_STATE& s = YRDAstate();
  s.shownCount = 2;
  // Both panels are 640 pixels wide. WIDE's window is 10 pixels narrower and makes it
  // kYrdaWindowPlain; FIT's is 5 narrower, which still counts as fitting and gives type 0. Both
  // take the view offset from their record.
  const struct {
    const char* name;
    int32_t windowWidth;
    int32_t type;
  } cases[] = {{"WIDE", 630, kYrdaWindowPlain}, {"FIT", 635, 0}};
  for (int i = 0; i < 2; ++i) {
    YRDA_SHOWN& r = s.shown[i];
    r = {};
    TextCopy(r.name, cases[i].name);
    r.width = 640.0f / 1280;
    r.height = 0.25f;
    r.windowWidth = static_cast<float>(cases[i].windowWidth) / 1280;
    r.windowHeight = 0.25f;
    r.viewX = 12;
    r.viewY = 34;
  }
  YRDArestoreShownPanels();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Child(top, c.name)->windowType, c.type);
    EXPECT_EQ(Child(top, c.name)->view.x, 12);
    EXPECT_EQ(Child(top, c.name)->view.y, 34);
  }
  ASSERT_EQ(g_calls.placed.size(), 2u);
  EXPECT_EQ(g_calls.placed[0].windowWidth, 630);
  EXPECT_EQ(g_calls.placed[0].viewX, 12);
}

TEST_F(ShownPanels, AZoomedPanelIsPlacedAtTwiceItsRecordedSizeAndHalfScale) {
  AddChildren(top, {"MAP"});
  YRDA_PANEL* map = Child(top, "MAP");
  map->shown = 1;
  map->windowType = kYrdaWindowPlain;
  // The capture records the 300 x 200 of placed. The restore doubles a zoomed record to 600 x 400
  // and passes scale 0.5, which comes to 300 x 200 again, so the window keeps its width of 300.
  map->halfSize = 1;
  map->view = {40, 30};
  map->placed = {0, 0, 300, 200};
  windows.Create(FakeWindow(9), {100, 50, 400, 250});
  map->window = FakeWindow(9);
  YRDAcaptureShownPanels(top);
  ASSERT_EQ(YRDAstate().shownCount, 1);
  EXPECT_EQ(+YRDAstate().shown[0].zoomed, 1);
  EXPECT_EQ(+YRDAstate().shown[0].viewX, 40);

  YRDArestoreShownPanels();
  ASSERT_EQ(g_calls.placed.size(), 1u);
  EXPECT_EQ(g_calls.placed[0].width, 600);
  EXPECT_EQ(g_calls.placed[0].height, 400);
  EXPECT_EQ(g_calls.placed[0].windowWidth, 300);
  EXPECT_EQ(g_calls.placed[0].scaleX, 0.5f);
  EXPECT_EQ(g_calls.placed[0].viewY, 30);
}

TEST_F(ShownPanels, ANegatedCountFromAFileAppliesTheConfigurationItNames) {
  AddChildren(top, {"ND", "PFD"});
  YRDA_STATE& s = YRDAstate();
  YRDA_CFGSET& set = s.configSet;
  set.configs = static_cast<YRDA_CFG*>(YRDAalloc(sizeof(YRDA_CFG)));
  set.count = set.capacity = 1;
  YRDA_CFG& cfg = set.configs[0];
  TextCopy(cfg.name, "Nav View");
  cfg.entries = static_cast<YRDA_CFGENTRY*>(YRDAalloc(2 * sizeof(YRDA_CFGENTRY)));
  cfg.entryCount = cfg.entryCapacity = 2;
  cfg.entries[0] = {};
  cfg.entries[0].panel = Child(top, "ND");
  cfg.entries[0].isVirtual = 1;
  cfg.entries[1] = {};
  cfg.entries[1].panel = Child(top, "PFD");  // not virtual: keeps its view
  s.configLoad = set;                        // the load buffer shares the tables

  for (int i = 0; i < 2; ++i) {
    s.shown[i] = {};
    // Lower case here and upper case in shownConfigName below: both names are matched without
    // regard to case.
    TextCopy(s.shown[i].name, i == 0 ? "nd" : "PFD");
    s.shown[i].viewX = 70;
    s.shown[i].zoomed = 1;
  }
  // The minus sign asks for the configuration named in shownConfigName. The restore leaves the
  // count positive, so the second call below places the records instead.
  s.shownCount = -2;
  TextCopy(s.shownConfigName, "NAV VIEW");
  YRDArestoreShownPanels();
  EXPECT_EQ(s.shownCount, 2);
  EXPECT_EQ(g_calls.applied, (std::vector<std::string>{"NAV VIEW"}));
  EXPECT_TRUE(g_calls.placed.empty());
  EXPECT_EQ(Child(top, "ND")->view.x, 70);
  EXPECT_EQ(Child(top, "ND")->halfSize, 1);
  EXPECT_EQ(Child(top, "PFD")->view.x, 0);

  // A positive count places the records themselves, named configuration or not.
  g_calls = {};
  YRDArestoreShownPanels();
  EXPECT_TRUE(g_calls.applied.empty());
  EXPECT_EQ(g_calls.placed.size(), 2u);

  // So does a negated one whose configuration does not exist.
  g_calls = {};
  s.shownCount = -2;
  TextCopy(s.shownConfigName, "Gone");
  YRDArestoreShownPanels();
  EXPECT_TRUE(g_calls.applied.empty());
  EXPECT_EQ(g_calls.placed.size(), 2u);
}

TEST_F(ShownPanels, ATopPanelThatNoLongerCoversTheMainWindowIsPlacedAgain) {
  AddChildren(top, {"A", "B"});
  Child(top, "A")->shown = 1;
  YRDAstate().clientCoordinates = 1;
  top->placed = {0, 0, 1284, 1024};  // within 4 pixels
  YRDArestoreShownPanels();
  EXPECT_TRUE(g_calls.topPlaced.empty());

  // One pixel beyond the tolerance: 1284 is 4 more than the client area's 1280 and was left alone,
  // 1285 is 5 more.
  top->placed = {0, 0, 1285, 1024};
  YRDArestoreShownPanels();
  // g_calls is not reset between the two restores, so this list covers both; A appears once
  // because RecordClose cleared its shown flag.
  EXPECT_EQ(g_calls.closed, (std::vector<std::string>{"A"}));
  ASSERT_EQ(g_calls.topPlaced, (std::vector<std::string>{"MAIN"}));
  EXPECT_EQ(g_calls.topSize, (std::vector<int32_t>{0, 0, 1280, 1024, -1, -1, 0, 0, 0}));

  // In screen coordinates the top panel is the client area by definition.
  g_calls = {};
  YRDAstate().clientCoordinates = 0;
  YRDArestoreShownPanels();
  EXPECT_TRUE(g_calls.topPlaced.empty());
}

TEST_F(ShownPanels, ATableFromAHostileFileStaysWithinItsBounds) {
  AddChildren(top, {"P"});
  YRDA_STATE& s = YRDAstate();
  std::memset(s.shown, 'P', sizeof s.shown);  // names without terminators
  std::memset(s.shownConfigName, 'C', sizeof s.shownConfigName);
  // The one name that matches a panel; the long runs of 'P' match none, hence a single placement
  // for each count.
  TextCopy(s.shown[3].name, "p");
  // Not a number becomes 0, while 1e30 and minus infinity are held to kYrdaMaxPixels in their own
  // direction. Both limits are then doubled, because a zoomed of 200 counts as set.
  s.shown[3].x = std::numeric_limits<float>::quiet_NaN();
  s.shown[3].width = 1e30f;
  s.shown[3].height = -std::numeric_limits<float>::infinity();
  s.shown[3].windowWidth = 0.0f;
  s.shown[3].zoomed = 200;
  // The count's magnitude is limited to the table's size. INT32_MIN is the special case, as its
  // negation does not fit an int32_t. The negative counts name a configuration that does not
  // exist, so they fall back to the records as well.
  for (int32_t count : {INT32_MIN, -5000, 5000, INT32_MAX}) {
    SCOPED_TRACE(count);
    g_calls = {};
    s.shownCount = count;
    YRDArestoreShownPanels();
    EXPECT_EQ(s.shownCount, kYrdaShownPanels);
    ASSERT_EQ(g_calls.placed.size(), 1u);
    const Placement& p = g_calls.placed[0];
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.width, 2 * kYrdaMaxPixels);
    EXPECT_EQ(p.height, -2 * kYrdaMaxPixels);
    EXPECT_EQ(p.scaleX, 0.5f);
  }
}

TEST_F(ShownPanels, FractionsBecomeRoundedPixelsEvenLeftOfTheScreen) {
  EXPECT_EQ(YRDAfractionToPixels(640.0f / 1280, 1280), 640);
  EXPECT_EQ(YRDAfractionToPixels(-100.0f / 1280, 1280), -100);
  EXPECT_EQ(YRDAfractionToPixels(0.0004f, 1280), 1);  // 0.512
  // Rounding goes to the nearest pixel on both sides of zero: -0.0004 * 1280 = -0.512 gives -1,
  // where truncation would give 0.
  EXPECT_EQ(YRDAfractionToPixels(-0.0004f, 1280), -1);
  EXPECT_EQ(YRDAfractionToPixels(std::numeric_limits<float>::infinity(), 1280), kYrdaMaxPixels);
  EXPECT_EQ(YRDAfractionToPixels(std::numeric_limits<float>::quiet_NaN(), 1280), 0);
}

TEST_F(ShownPanels, SnapshotsCarryTheTableByteForByte) {
  ShowChildren(3);
  SnapGlobals globals{};
  YRDAsnapCapture(&globals);
  EXPECT_EQ(globals.count, 3);
  EXPECT_STREQ(globals.layoutName, "Cockpit");
  EXPECT_STREQ(globals.panels[2].name, "P002");
  EXPECT_EQ(std::memcmp(globals.panels, YRDAstate().shown, 3 * sizeof(YRDA_SHOWN)), 0);

  // A restore takes the trailer as read; the count keeps its sign.
  globals.count = -3;
  // Clears what the capture left, so that the checks below depend on YRDAsnapTakeRestored().
  YRDAstate().shownCount = 0;
  YRDAstate().shown[2] = {};
  YRDAsnapTakeRestored(globals);
  // The sign must survive, since a later restore reads it as the choice between configuration and
  // records.
  EXPECT_EQ(YRDAstate().shownCount, -3);
  EXPECT_STREQ(YRDAstate().shown[2].name, "P002");
  EXPECT_STREQ(YRDAstate().shownConfigName, "Cockpit");

  // Without panels a save carries an empty table.
  YRDAfreePanel(top);
  YRDAsnapCapture(&globals);
  EXPECT_EQ(globals.count, 0);
}

}  // namespace
