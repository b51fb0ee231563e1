/*
 * Checks how a panel gets its size, its scale factors and its window. The PanelScale tests call
 * YRDAsetSize on a panel in memory and read back the factors and the scaled copies of its records.
 * The PanelPlace tests go through the calls that place by name or by pointer, which size the panel
 * and then open a window held by FakePanelWindows. Each panel keeps a design rectangle and a
 * placed one, and the ratio of their sizes gives the factors. The last test checks the hook tables
 * that the placement code fills.
 */
#include "windows/yrda/layout/panel_place.h"

#include <gtest/gtest.h>

#include "fake_panel_windows.h"
#include "panel_screen_fixture.h"
#include "support/message_capture.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/layout/panel_open.h"
#include "windows/yrda/layout/panel_scale.h"
#include "windows/yrda/window/panel_window.h"

namespace {

// Argument-dependent lookup inside the assertion templates does not search this unnamed namespace,
// so the tests here write EXPECT_TRUE(a == b) and not EXPECT_EQ.
bool operator==(const YRDA_LTRB& a, const YRDA_LTRB& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A panel in memory with one record of every kind that scales.
class PanelScale : public YrdaTest {
 protected:
  // Design and current values start equal in every record, so a current value that differs later
  // was changed by a rescale. The design size of 400 x 200 is the divisor for both factors.
  void SetUp() override {
    YrdaTest::SetUp();
    top = NewTop();
    AddChildren(top, {"GAUGE"});
    p = &top->children[0];
    p->design = p->placed = {0, 0, 400, 200};
    p->hotspots = YRDAhotspotArrayAlloc(1);
    p->hotspotCount = 1;
    YRDA_HOTSPOT& h = p->hotspots[0];
    h.rectDesign = h.rectCurrent = {10, 10, 30, 30};
    h.openSizeDesign = h.openSizeCurrent = {-1, 40};
    p->texts = YRDAtextArrayAlloc(1);
    p->textCount = 1;
    p->texts[0].posDesign = p->texts[0].posCurrent = {10, 40};
    p->texts[0].clip = 1;
    p->texts[0].clipDesign = p->texts[0].clipCurrent = {10, 40, 50, 80};
    p->edits = YRDAeditArrayAlloc(1);
    p->editCount = 1;
    // Edit and list rectangles hold x, y, width and height, while the hotspot's holds left, top,
    // right and bottom. The same four numbers would mean a different area there.
    p->edits[0].rectDesign = p->edits[0].rectCurrent = {10, 40, 100, 20};
    p->lists = YRDAlistArrayAlloc(1);
    p->listCount = 1;
    p->lists[0].rectDesign = p->lists[0].rectCurrent = {10, 40, 100, 20};
  }
  YRDA_PANEL* top = nullptr;
  YRDA_PANEL* p = nullptr;
};

// The factors are placed size over design size: 600 / 400 = 1.5 across and 100 / 200 = 0.5 down.
// The hotspot {10, 10, 30, 30} therefore becomes {15, 5, 45, 15}.
TEST_F(PanelScale, APanelTakesTheFactorsOfItsPlacedSizeAndScalesItsRecords) {
  YRDAsetSize(p, 0, 0, 600, 100);
  EXPECT_DOUBLE_EQ(p->xScale, 1.5);
  EXPECT_DOUBLE_EQ(p->yScale, 0.5);
  EXPECT_TRUE(p->placed == (YRDA_LTRB{0, 0, 600, 100}));
  EXPECT_TRUE(p->hotspots[0].rectCurrent == (YRDA_LTRB{15, 5, 45, 15}));
  EXPECT_EQ(p->hotspots[0].openSizeCurrent.width, -1);  // its own size whatever the factors
  EXPECT_EQ(p->hotspots[0].openSizeCurrent.height, 20);
  // The design rectangle must survive a resize, because the next one computes its factors from it
  // again.
  EXPECT_TRUE(p->design == (YRDA_LTRB{0, 0, 400, 200}));
}

// The two factors differ so that swapped axes would show: the text at (10, 40) must land on (20,
// 20), while swapped factors would give (5, 80).
TEST_F(PanelScale, TextsEditFieldsAndListBoxesScaleXWithXAndYWithY) {
  YRDAsetSize(p, 0, 0, 800, 100);  // 2.0 and 0.5
  EXPECT_EQ(p->texts[0].posCurrent.x, 20);
  EXPECT_EQ(p->texts[0].posCurrent.y, 20);
  EXPECT_TRUE(p->texts[0].clipCurrent == (YRDA_LTRB{20, 20, 100, 40}));
  for (const YRDA_XYWH& r : {p->edits[0].rectCurrent, p->lists[0].rectCurrent}) {
    EXPECT_EQ(r.x, 20);
    EXPECT_EQ(r.y, 20);
    EXPECT_EQ(r.width, 200);
    EXPECT_EQ(r.height, 10);
  }
}

TEST_F(PanelScale, AMoveKeepsFactorsAndRecordsAndAZeroDesignSizeIsRefusedWithAMessage) {
  YRDAsetSize(p, 0, 0, 600, 100);
  // The new rectangle is again 600 x 100, so only the position changes. The hotspot keeps {15, 5,
  // 45, 15} because record coordinates do not include the panel's corner.
  YRDAsetSize(p, 50, 60, 650, 160);
  EXPECT_DOUBLE_EQ(p->xScale, 1.5);
  EXPECT_TRUE(p->placed == (YRDA_LTRB{50, 60, 650, 160}));
  EXPECT_TRUE(p->hotspots[0].rectCurrent == (YRDA_LTRB{15, 5, 45, 15}));

  MessageCapture messages;
  // A design width of 0 leaves no divisor for the x factor. The call must report one message and
  // leave the rectangle and factors of the previous call in place.
  p->design = {0, 0, 0, 200};
  YRDAsetSize(p, 0, 0, 300, 300);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{kYrdaMsgSetSizeZero});
  EXPECT_TRUE(p->placed == (YRDA_LTRB{50, 60, 650, 160}));
  EXPECT_DOUBLE_EQ(p->xScale, 1.5);
}

// Scaling the request like a record would turn (70, 80) into (140, 40).
TEST_F(PanelScale, ARescaleKeepsThePanelsRequestedPosition) {
  p->request = {70, 80};
  YRDAsetSize(p, 0, 0, 800, 100);
  EXPECT_EQ(p->request.x, 70);
  EXPECT_EQ(p->request.y, 80);
}

class PanelPlace : public PanelScreenTest {
 protected:
  // The base set-up has to run first, since it creates the panels and finds cdu, left and right.
  // The 200 x 150 from the loop lasts only for cdu; the two siblings are then set to 100 x 100.
  void SetUp() override {
    PanelScreenTest::SetUp();
    for (YRDA_PANEL* q : {cdu, left, right}) q->design = q->placed = {0, 0, 200, 150};
    left->design = left->placed = {0, 0, 100, 100};
    right->design = right->placed = {0, 0, 100, 100};
  }
  // PanelScreenTest::SetUp calls this and stores the result as the top panel's window and as the
  // parent window.
  void* MainWindow() override {
    windows.deleteImages = true;
    windows.Place(FakeWindow(1), {0, 0, 1280, 1024});
    return FakeWindow(1);
  }
  FakePanelWindows windows;
};

TEST_F(PanelPlace, APanelIsSizedToTheAskedRectangleAndOpenedWithTheWindowTypeOfTheFlag) {
  // The rectangle is asked for as x, y, width and height but stored as edges: 100 + 400 = 500 and
  // 50 + 300 = 350. The lower-case name finds "CDUL".
  ASSERT_EQ(YRDAplacePanel("cdul", 100, 50, 400, 300, -1, -1, 0, 0, 0), cdu);
  EXPECT_TRUE(cdu->placed == (YRDA_LTRB{100, 50, 500, 350}));
  EXPECT_DOUBLE_EQ(cdu->xScale, 2.0);
  EXPECT_EQ(cdu->windowType, kYrdaTypeLayout);
  EXPECT_EQ(cdu->placedByLayout, 1);
  EXPECT_TRUE(cdu->shown);
  void* first = cdu->window;
  ASSERT_NE(first, nullptr);

  // The same type keeps the window; another one makes it anew.
  YRDAplacePanel("CDUL", 0, 0, 0, 0, -1, -1, 0, 0, 0);
  EXPECT_EQ(cdu->window, first);
  EXPECT_TRUE(cdu->placed == (YRDA_LTRB{0, 0, 400, 300}));  // both 0: the size stays
  // Only the last argument differs from the call before. It selects the plain window type, and the
  // old window is destroyed rather than reused.
  YRDAplacePanel("CDUL", 0, 0, 0, 0, -1, -1, 0, 0, 1);
  EXPECT_EQ(cdu->windowType, kYrdaTypePlain);
  EXPECT_FALSE(windows.IsWindow(first));
  EXPECT_TRUE(cdu->shown);

  EXPECT_EQ(YRDAplacePanel("CDUL", 0, 0, -1, 10, -1, -1, 0, 0, 0), nullptr);
  EXPECT_EQ(YRDAplacePanel("NOPE", 0, 0, 10, 10, -1, -1, 0, 0, 0), nullptr);
}

// The slot a refused child file leaves: a name, no size and no background.
TEST_F(PanelPlace, AChildWhoseFileWasRefusedIsNeitherSizedNorOpened) {
  YRDA_PANEL* gone = right;
  gone->backgroundKind = 0;
  gone->background = nullptr;
  gone->design = gone->placed = {};
  MessageCapture messages;
  // YRDAsetSize reports a zero design size with a message, so the empty message list below shows
  // that both calls turn the panel away before that point.
  EXPECT_EQ(YRDAplacePanel("RIGHT", 10, 10, 0, 0, -1, -1, 0, 0, 0), nullptr);
  EXPECT_EQ(YRDAplaceFloating("RIGHT", 10, 10, 0, 0, -1, -1, 0, 0, 0, 1), nullptr);
  EXPECT_EQ(gone->window, nullptr);
  EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(PanelPlace, AContainerIsHalfSizeOnlyForFactorsOfExactlyOneHalf) {
  // The added child is what makes LEFT a container.
  AddChildren(left, {"INNER"});
  left->children[0].design = left->children[0].placed = {10, 10, 50, 50};
  struct Case {
    double xFactor, yFactor;
    double scale;
    uint8_t halfSize;
  };
  // The half-size case runs first, so the second case also shows the way back: the child's right
  // edge goes from 50 to 25 and then to 50 again. Factors of 0.5 and 0.6 are not used at all; both
  // scales become 1.0.
  for (const Case& c : {Case{0.5, 0.5, 0.5, 1}, Case{0.5, 0.6, 1.0, 0}}) {
    SCOPED_TRACE(c.yFactor);
    ASSERT_EQ(YRDAplacePanel("LEFT", 20, 30, 0, 0, 5, -1, c.xFactor, c.yFactor, 0), left);
    EXPECT_DOUBLE_EQ(left->xScale, c.scale);
    EXPECT_DOUBLE_EQ(left->yScale, c.scale);
    EXPECT_EQ(left->halfSize, c.halfSize);
    // Its window takes the asked size, 100 x 100 for 0 x 0, and shows part
    // of the content.
    EXPECT_EQ(windows.rects.at(left->window).Width(), 100);
    EXPECT_EQ(left->view.x, 5);
    // A container's children follow its factors.
    EXPECT_EQ(left->children[0].placed.right, c.halfSize ? 25 : 50);
  }
}

TEST_F(PanelPlace, AFloatingPanelBecomesTheSelectedSizableWindow) {
  ASSERT_EQ(YRDAplaceFloating("CDUL", 10, 10, 200, 150, -1, -1, 0, 0, 0, 7), cdu);
  // The floating type is the sum of two constants, so comparing windowType with kYrdaTypeFloating
  // alone would fail.
  EXPECT_EQ(cdu->windowType, kYrdaTypeFloating + kYrdaTypeChildCoords);
  EXPECT_EQ(cdu->floating, 1);
  // The last argument is stored here as given, whereas YRDAplacePanel stores 1.
  EXPECT_EQ(cdu->placedByLayout, 7);
  EXPECT_EQ(YRDAwindowState().selectedPanel, cdu);
  ASSERT_NE(cdu->window, nullptr);

  // Placing it back as a layout panel ends floating.
  YRDAplacePanel("CDUL", 10, 10, 200, 150, -1, -1, 0, 0, 0);
  EXPECT_EQ(cdu->floating, 0);
  EXPECT_EQ(cdu->windowType, kYrdaTypeLayout);
}

TEST_F(PanelPlace, AVirtualPanelsContentIsSizedAndItsWindowOpenedOverIt) {
  EXPECT_EQ(YRDAplaceVirtual(cdu, 0, 0, -1, 10, 0, 0, 50, 50), nullptr);
  // The first four numbers place and size the content, the last four the window. The content of
  // 400 x 300 gives a factor of 400 / 200 = 2.0, while the window is only 120 wide.
  ASSERT_EQ(YRDAplaceVirtual(cdu, 0, 0, 400, 300, 30, 40, 120, 90), cdu);
  EXPECT_DOUBLE_EQ(cdu->xScale, 2.0);
  EXPECT_EQ(cdu->placed.right - cdu->placed.left, 400);
  EXPECT_EQ(cdu->windowType, kYrdaTypeLayout);
  ASSERT_NE(cdu->window, nullptr);
  EXPECT_EQ(windows.rects.at(cdu->window).Width(), 120);
  EXPECT_EQ(windows.rects.at(cdu->window).left, 30);
}

TEST_F(PanelPlace, CloseByNameAndCloseAllHideEveryPanelBelowTheTop) {
  for (const char* name : {"CDUL", "LEFT", "RIGHT"}) YRDAplacePanel(name, 0, 0, 0, 0, -1, -1, 0, 0, 0);
  // An unknown name closes nothing. For a known one, a second argument of 0 hides the panel and
  // keeps its window, and 1 also gives up the window.
  YRDAcloseByName("nope", 0);
  YRDAcloseByName("cdul", 0);
  EXPECT_FALSE(cdu->shown);
  EXPECT_TRUE(cdu->window != nullptr);  // hidden only
  YRDAcloseByName("CDUL", 1);
  EXPECT_EQ(cdu->window, nullptr);
  // The top panel is returned and stays shown; only the panels below it are hidden.
  EXPECT_EQ(YRDAcloseAll(nullptr), top);
  EXPECT_FALSE(left->shown);
  EXPECT_FALSE(right->shown);
  EXPECT_TRUE(top->shown);
}

TEST(PanelPlaceOps, InstallingFillsTheHookTables) {
  // This test has no fixture and the hook tables outlive it, so it empties them itself, first to
  // prove that the install call fills them and at the end so that no hook stays for a later test.
  YRDApanelOps() = {};
  YRDAarrangementOps() = {};
  YRDAinstallPlacementOps();
  EXPECT_NE(YRDApanelOps().setSize, nullptr);
  EXPECT_EQ(YRDAarrangementOps().placePanel, &YRDAplacePanel);
  EXPECT_EQ(YRDAarrangementOps().placeVirtual, &YRDAplaceVirtual);
  YRDApanelOps() = {};
  YRDAarrangementOps() = {};
}

}  // namespace
