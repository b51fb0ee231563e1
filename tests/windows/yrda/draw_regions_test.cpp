// Draw regions by name, and where a panel is drawn, on a small tree read from
// panel files: a CDU panel with its screen region, and a rack panel holding a
// knob panel that has no window of its own.
#include "windows/yrda/draw/draw_regions.h"

#include <gtest/gtest.h>

#include "panel_file_fixture.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_ops.h"
#include "windows/yrda/core/panel_sort.h"
#include "windows/yrda/layout/panel_place.h"
#include "windows/yrda/layout/panel_scale.h"

namespace {

// Checks draw regions and panel placement on panels loaded from files written by the fixture. The
// loaded tree is sorted, then the CDUL, RACK and KNOB panels are looked up once and shared by the
// tests. The region tests rescale the CDU panel and compare its rectangles; the placement tests
// set windows, factors and views directly and ask where a panel ends up. The window handles are
// plain numbers that are compared and not used as windows.
bool operator==(const YRDA_LTRB& a, const YRDA_LTRB& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void* const kCduWindow = reinterpret_cast<void*>(0x77);   // never followed
void* const kRackWindow = reinterpret_cast<void*>(0x88);  // never followed

class DrawRegions : public PanelFileTest {
 protected:
  void SetUp() override {
    PanelFileTest::SetUp();
    // The first argument carries the number of records of each kind, here one rectangle and two
    // child panels, and has to agree with the lines below it.
    Write("main.yrd", PanelFile("@RECT_001:@YRDA_002",
                                "@BGND:@RECT_000\n"
                                "@RECT_000:BLACK,BLACK,0,0,1280,1024\n"
                                "@YRDA_000:rack.yrd,{RACK},100,50\n"
                                "@YRDA_001:cdu.yrd,{CDUL},400,0\n"));
    Write("rack.yrd", PanelFile("@RECT_001:@YRDA_001",
                                "@BGND:@RECT_000\n"
                                "@RECT_000:GRAY,GRAY,0,0,600,400\n"
                                "@YRDA_000:knob.yrd,{KNOB},30,40\n"));
    Write("knob.yrd", PanelFile("@RECT_001", "@BGND:@RECT_000\n@RECT_000:RED,RED,0,0,50,50\n"));
    // Regions are written as left, top, width and height but read back as edges: CDU at 37,26 with
    // 219 x 169 becomes {37, 26, 256, 195}.
    Write("cdu.yrd", PanelFile("@RECT_001:@DRAWREGION_002",
                               "@BGND:@RECT_000\n"
                               "@RECT_000:DKGRAY,DKGRAY,0,0,300,420\n"
                               "@DRAWREGION_000:{KEYS}:0,200,300,200\n"
                               "@DRAWREGION_001:{CDU}:37,26,219,169\n"));
    top = Load("main.yrd");
    ASSERT_NE(top, nullptr);
    YRDAsortPanels();
    cdu = YRDAfindPanel(top, "CDUL");
    rack = YRDAfindPanel(top, "RACK");
    knob = YRDAfindPanel(top, "KNOB");
    ASSERT_TRUE(cdu && rack && knob);
    // A message during loading fails the setup, and a fatal failure here keeps the test body from
    // running on a tree that was read in part.
    ASSERT_TRUE(messages.Texts().empty());
  }

  YRDA_PANEL* top = nullptr;
  YRDA_PANEL* cdu = nullptr;
  YRDA_PANEL* rack = nullptr;
  YRDA_PANEL* knob = nullptr;
};

TEST_F(DrawRegions, RegionsAreFoundByNameWithoutCaseAndFollowThePanelsScale) {
  YRDA_LTRB r{};
  // Starts away from zero, so the zeros expected below must have been written by the call.
  YRDA_POINT offset{5, 5};
  ASSERT_EQ(YRDAdrawRegionGetRect("cdul", "cdu", &r, &offset), 1);
  EXPECT_TRUE(r == (YRDA_LTRB{37, 26, 256, 195}));
  EXPECT_EQ(offset.x, 0);
  EXPECT_EQ(offset.y, 0);

  // The index is asked for instead of being taken from the file, where CDU is the second region;
  // the tests do not rely on the array's order.
  const int32_t i = YRDAdrawRegionIndex(top, "CDUL", "Cdu");
  ASSERT_GE(i, 0);
  EXPECT_STREQ(cdu->drawRegions[i].name, "CDU");
  EXPECT_EQ(YRDAfindDrawRegion(top, "cdul", "CDU"), &cdu->drawRegions[i]);
  EXPECT_STREQ(YRDAfindDrawRegion(top, "CDUL", "keys")->name, "KEYS");

  // Twice the design size: the current rectangle doubles, the design stays.
  YRDAsetSize(cdu, 400, 0, 1000, 840);
  // The offset may be left out when the caller has no use for it.
  ASSERT_EQ(YRDAdrawRegionGetRect("CDUL", "CDU", &r), 1);
  // The panel went from 300 x 420 to 600 x 840, a factor of 2 each way: 37, 26, 256 and 195 become
  // 74, 52, 512 and 390.
  EXPECT_TRUE(r == (YRDA_LTRB{74, 52, 512, 390}));

  // A set rectangle lasts until the next rescale.
  ASSERT_EQ(YRDAdrawRegionSetRect("CDUL", "CDU", YRDA_LTRB{1, 2, 3, 4}), 1);
  ASSERT_EQ(YRDAdrawRegionGetRect("CDUL", "CDU", &r), 1);
  EXPECT_TRUE(r == (YRDA_LTRB{1, 2, 3, 4}));
  YRDAsetSize(cdu, 400, 0, 700, 420);
  ASSERT_EQ(YRDAdrawRegionGetRect("CDUL", "CDU", &r), 1);
  // Back at 300 x 420 the rectangle is worked out from the design again, so nothing of {1, 2, 3,
  // 4} remains.
  EXPECT_TRUE(r == (YRDA_LTRB{37, 26, 256, 195}));
}

TEST_F(DrawRegions, MissingPanelsRegionsAndRootsAnswerNotFoundAndLeaveTheOutputs) {
  // The nines must survive the three failed lookups that follow.
  YRDA_LTRB r{9, 9, 9, 9};
  EXPECT_EQ(YRDAdrawRegionGetRect("CDUL", "SCREEN", &r), 0);
  EXPECT_EQ(YRDAdrawRegionGetRect("NOPANEL", "CDU", &r), 0);
  EXPECT_EQ(YRDAdrawRegionGetRect("RACK", "CDU", &r), 0);  // a panel without regions
  EXPECT_TRUE(r == (YRDA_LTRB{9, 9, 9, 9}));
  EXPECT_EQ(YRDAdrawRegionSetRect("CDUL", "SCREEN", YRDA_LTRB{}), 0);
  // Not found is -1 here and not 0, because 0 is a valid index.
  EXPECT_EQ(YRDAdrawRegionIndex(nullptr, "CDUL", "CDU"), -1);
  EXPECT_EQ(YRDAdrawRegionIndex(top, "CDUL", nullptr), -1);
  EXPECT_EQ(YRDAfindDrawRegion(nullptr, "CDUL", "CDU"), nullptr);
  EXPECT_EQ(YRDAfindDrawRegion(top, "CDUL", "SCREEN"), nullptr);
}

TEST_F(DrawRegions, APanelInItsOwnWindowIsAtItsOriginWithItsOwnFactors) {
  // The design is 300 x 420 and the edges give 600 x 630, hence the two different factors, which
  // would reveal swapped axes.
  YRDAsetSize(cdu, 400, 0, 1000, 630);  // 2.0 by 1.5
  cdu->window = kCduWindow;
  int32_t x = -1, y = -1, onScreen = -1;
  float xf = 0, yf = 0;
  cdu->shown = 0;
  // A window alone is not enough: while the panel is not shown the answer is null, and onScreen is
  // still written.
  EXPECT_EQ(YRDAgetPanelPlacement("cdul", &x, &y, &xf, &yf, &onScreen), nullptr);
  EXPECT_EQ(onScreen, 0);

  cdu->shown = 1;
  EXPECT_EQ(YRDAgetPanelPlacement("cdul", &x, &y, &xf, &yf, &onScreen), kCduWindow);
  // The panel's left edge is 400, yet x is 0, because the position is relative to the window the
  // panel is drawn in.
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_FLOAT_EQ(xf, 2.0f);
  EXPECT_FLOAT_EQ(yf, 1.5f);
  EXPECT_EQ(onScreen, 1);

  // Reset so that the 0 below comes from the failed lookup and not from an earlier call.
  onScreen = -1;
  EXPECT_EQ(YRDAgetPanelPlacement("NOPANEL", &x, &y, &xf, &yf, &onScreen), nullptr);
  EXPECT_EQ(onScreen, 0);
}

TEST_F(DrawRegions, APanelInItsParentsWindowIsPlacedByTheParentsFactorsAndViewAndMayBeOffScreen) {
  rack->shown = 1;
  rack->window = kRackWindow;
  // Set directly instead of through YRDAsetSize, so the rack's factors change without a rescale of
  // the knob.
  rack->xScale = 2.0;
  rack->yScale = 0.5;
  knob->shown = 1;  // no window of its own
  YRDAinstallPlacementOps();
  ASSERT_NE(YRDApanelOps().panelOnScreen, nullptr);
  // The cases come in pairs around an edge, where touching still counts as on screen. With view x
  // -1220 the knob starts at 30 * 2 + 1220 = 1280, the top panel's width, and is on; one pixel
  // more is off. With view x 160 it spans -100 to 0 and is on; at 161 it ends at -1 and is off.
  struct Case {
    int32_t viewX, viewY;
    int32_t x, y;  // design 30, 40 times 2.0 and 0.5, less the view
    int32_t onScreen;
  };
  // The knob is 50 x 50, visible as 100 x 25 (its placed size times the factors).
  for (const Case& c : {Case{10, 20, 50, 0, 1}, Case{-1220, 0, 1280, 20, 1}, Case{-1221, 0, 1281, 20, 0},
                        Case{160, 0, -100, 20, 1}, Case{161, 0, -101, 20, 0}, Case{0, -1004, 60, 1024, 1},
                        Case{0, 45, 60, -25, 1}, Case{0, 46, 60, -26, 0}}) {
    SCOPED_TRACE(testing::Message() << "view " << c.viewX << ", " << c.viewY);
    rack->view = {c.viewX, c.viewY};
    int32_t x = 0, y = 0, onScreen = -1;
    float xf = 0, yf = 0;
    EXPECT_EQ(YRDAgetPanelPlacement("KNOB", &x, &y, &xf, &yf, &onScreen), kRackWindow);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    // These are the rack's factors, as the knob is drawn in the rack's window.
    EXPECT_FLOAT_EQ(xf, 2.0f);
    EXPECT_FLOAT_EQ(yf, 0.5f);
    EXPECT_EQ(onScreen, c.onScreen);
    // The function in the table must give the same verdict as the lookup by name.
    EXPECT_EQ(YRDApanelOps().panelOnScreen(knob), c.onScreen == 1);
  }
}

}  // namespace
