// The navigator in a real window: its frame follows the navigated panel's
// view, dragging or placing the frame moves the view, the zoom buttons and
// the list-only style.
#include <QTest>

#include <cstdlib>

#include <QCursor>
#include <QListWidget>
#include "platform/panel_windows.h"
#include "real_windows_fixture.h"
#include "support/message_capture.h"

#include "support/test_gui.h"
#include "windows/yrda/layout/panel_open.h"
#include "windows/yrda/layout/panel_place.h"
#include "windows/yrda/layout/panel_view.h"
#include "windows/yrda/window/navigator.h"

namespace {

class NavigatorGui : public RealWindowsTest {
 protected:
  void SetUp() override {
    RealWindowsTest::SetUp();
    YRDASettings.SetItemHeight(20);
    // Two layouts: "WIDE" navigates the CDU panel, "PLAIN" holds another.
    YRDA_CFGSET& set = YRDAstate().configSet;
    set.configs = static_cast<YRDA_CFG*>(YRDAalloc(2 * sizeof(YRDA_CFG)));
    set.count = set.capacity = 2;
    AddConfig(set.configs[0], "WIDE", 1, cdu);
    AddConfig(set.configs[1], "PLAIN", 0, left);
    TextCopy(set.currentName, "WIDE");
    ASSERT_EQ(YRDAnew(cdu, 100, 60, 0, 0), 1);
    // The 200 x 150 panel seen through a 100 x 75 view.
    cdu->isVirtual = 1;
    YRDAsetView(cdu, 0, 0, 100, 75, 0);
    YRDAstate().navigator.expandedRequest = 1;
  }
  static void AddConfig(YRDA_CFG& c, const char* name, int32_t navigation, YRDA_PANEL* panel) {
    TextCopy(c.name, name);
    c.navigation = navigation;
    c.entries = static_cast<YRDA_CFGENTRY*>(YRDAalloc(sizeof(YRDA_CFGENTRY)));
    c.entryCount = c.entryCapacity = 1;
    TextCopy(c.entries[0].panelName, panel->name);
    c.entries[0].panel = panel;
    c.entries[0].valid = 1;
    c.entries[0].isVirtual = 1;
    // The panel at (100, 60), 200 x 150, in a 100 x 75 window there.
    const float place[4] = {100.0f / 1280, 60.0f / 1024, 200.0f / 1280, 150.0f / 1024};
    const float window[4] = {100.0f / 1280, 60.0f / 1024, 100.0f / 1280, 75.0f / 1024};
    for (int i = 0; i < 4; ++i) {
      c.entries[0].placement[i].fraction = place[i];
      c.entries[0].window[i].fraction = window[i];
    }
    c.entries[0].viewScaleX = c.entries[0].viewScaleY = 1.0f;
  }
  void Show(int32_t style) {
    YRDAsetNavigatorStyle(style);
    ASSERT_EQ(YRDAshowNavigator(0), 1);
    ASSERT_NE(Nav().window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(Nav().window), kTestGuiWaitMs));
  }
  static YRDA_NAVIGATOR& Nav() { return YRDAstate().navigator; }
  // A client point of the navigator as a point of its widget.
  QPoint At(int32_t x, int32_t y) {
    PlatformRect c{};
    PlatformPanels().ClientRectOnScreen(Nav().window, &c);
    return Window(Nav().window)->mapFromGlobal(QPoint(c.left + x, c.top + y));
  }
  void Drag(QPoint from, QPoint to) {
    QWidget* w = Window(Nav().window);
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    QTest::mouseMove(w, (from + to) / 2);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
  }
  void Click(const YRDA_LTRB& r) {
    const QPoint p = At((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    QTest::mouseClick(Window(Nav().window), Qt::LeftButton, {}, p);
  }
  std::vector<int32_t> Frame() {
    const YRDA_LTRB& r = Nav().viewRect;
    return {r.left, r.top, r.right, r.bottom};
  }
};

TEST_F(NavigatorGui, TheFrameFollowsTheViewAndDraggingItMovesTheView) {
  Show(kYrdaNavFull);
  // 0.19 of 1280 wide: the miniature is (7, 7, 236, 160), 229 x 153 for the
  // 200 x 150 panel; the view's frame is 115 x 77.
  const YRDA_LTRB box = Nav().box;
  ASSERT_EQ((std::vector<int32_t>{box.left, box.top, box.right, box.bottom}),
            (std::vector<int32_t>{7, 7, 236, 160}));
  EXPECT_EQ(Frame(), (std::vector<int32_t>{7, 7, 122, 84}));
  struct Case {
    YRDA_POINT view;
    std::vector<int32_t> frame;
  };
  for (const Case& c : std::vector<Case>{{{50, 30}, {64, 38, 179, 114}},
                                         {{100, 75}, {122, 84, 236, 160}},  // the far corner
                                         {{0, 0}, {7, 7, 122, 84}}}) {
    cdu->view = c.view;
    YRDAnavigatorRefresh();
    EXPECT_EQ(Frame(), c.frame) << c.view.x << "," << c.view.y;
  }

  // Dragged 23 right and 15 down: the view moves by that share of the panel.
  Drag(At(60, 40), At(83, 55));
  EXPECT_EQ(cdu->view.x, 20);                                   // 23 / 229 x 200
  EXPECT_EQ(cdu->view.y, 15);                                   // 15 / 153 x 150
  EXPECT_EQ(Frame(), (std::vector<int32_t>{30, 22, 144, 99}));  // from the view again
  EXPECT_EQ(Nav().dragPoint.x, -1);

  // Dragged far past the miniature's corner: the frame stops at its edges.
  Drag(At(80, 50), At(230, 185));
  EXPECT_EQ(Frame(), (std::vector<int32_t>{122, 84, 236, 160}));
  EXPECT_EQ(cdu->view.x, 100);
  EXPECT_EQ(cdu->view.y, 75);

  // A click in the miniature beside the frame centres the frame there,
  // inside the miniature.
  QTest::mouseClick(Window(Nav().window), Qt::LeftButton, {}, At(20, 20));
  EXPECT_EQ(Frame(), (std::vector<int32_t>{7, 7, 121, 83}));
  EXPECT_EQ(cdu->view.x, 0);
  EXPECT_EQ(cdu->view.y, 0);
  QTest::mouseClick(Window(Nav().window), Qt::LeftButton, {}, At(150, 120));
  EXPECT_EQ(Frame(), (std::vector<int32_t>{93, 82, 207, 158}));
  EXPECT_EQ(cdu->view.x, 75);
  EXPECT_EQ(cdu->view.y, 74);

  QTest::qWait(50);
  if (const char* shot = std::getenv("TARVEN_SCREENSHOT")) {
    std::system((std::string("import -window root ") + shot).c_str());
  }
}

TEST_F(NavigatorGui, ZoomButtonsAskThePanelOrZoomOnlyTheMiniature) {
  Show(kYrdaNavFull);
  // The navigated layout is in use: zooming out asks the panel for half size.
  Click(Nav().buttons[2]);
  EXPECT_EQ(cdu->zoomHalfRequest, 1);
  EXPECT_EQ(cdu->halfSize, 1);
  // Refused while a request waits.
  Click(Nav().buttons[1]);
  EXPECT_EQ(cdu->zoomFullRequest, 0);
  cdu->zoomHalfRequest = 0;
  cdu->halfSize = 0;

  // Another layout in use: only the miniature zooms, out by 2 and back in.
  Nav().currentConfig = 1;
  TextCopy(YRDAstate().configSet.currentName, "PLAIN");
  cdu->view = {40, 30};
  YRDAnavigatorRefresh();
  Click(Nav().buttons[2]);
  EXPECT_EQ(cdu->zoomHalfRequest, 0);
  EXPECT_DOUBLE_EQ(Nav().scale, 0.5);
  EXPECT_EQ(Nav().placedSize.width, 100);
  EXPECT_EQ(Nav().placedSize.height, 75);
  EXPECT_EQ(Nav().viewOrigin.x, 20);
  EXPECT_EQ(Frame(), (std::vector<int32_t>{7, 7, 236, 160}));  // the whole miniature
  Click(Nav().buttons[2]);                                     // already at the small size
  EXPECT_DOUBLE_EQ(Nav().scale, 0.5);
  Click(Nav().buttons[1]);
  EXPECT_DOUBLE_EQ(Nav().scale, 1.0);
  EXPECT_EQ(Nav().placedSize.width, 200);
  EXPECT_EQ(Nav().viewOrigin.x, 40);

  // A panel that is not virtual is not zoomed.
  cdu->isVirtual = 0;
  Click(Nav().buttons[2]);
  EXPECT_DOUBLE_EQ(Nav().scale, 1.0);
}

// A mouse click on a layout's line shows that layout, also when the line is
// the one selected already; the navigator, unlocked, hides.
TEST_F(NavigatorGui, AClickOnALayoutsLineShowsThatLayout) {
  MessageCapture boxes(IDOK, /*withMainWindow=*/false);  // a box would wait for a click
  YRDAinstallPlacementOps();
  left->design = {0, 0, 100, 100};
  Show(kYrdaNavListOnly);
  auto* list = Window(Nav().window)->findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  auto click = [&](int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  };
  click(1);
  EXPECT_EQ(std::string(TextView(YRDAstate().configSet.currentName)), "PLAIN");
  EXPECT_TRUE(left->shown);
  EXPECT_FALSE(Window(Nav().window)->isVisible());
  EXPECT_EQ(Nav().shown, 0) << "hidden, yet still asked for";
  // The layout's panel closed meanwhile: choosing the layout in use again
  // brings it back.
  YRDAclose(left, 0);
  ASSERT_FALSE(left->shown);
  Show(kYrdaNavListOnly);
  ASSERT_EQ(list->currentRow(), 1);
  click(1);
  EXPECT_TRUE(left->shown);
  EXPECT_FALSE(Window(Nav().window)->isVisible());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

// The navigator has its title bar: dragged by it, it moves and keeps the
// place; its close box hides it, to be shown again.
TEST_F(NavigatorGui, ItsTitleBarNamesItMovesItAndClosesIt) {
  Show(kYrdaNavListOnly);
  QWidget* w = Window(Nav().window);
  EXPECT_EQ(w->windowTitle().toStdString(), "Navigator");
  PlatformRect client{}, frame{};
  ASSERT_TRUE(PlatformPanels().ClientRectOnScreen(Nav().window, &client));
  ASSERT_TRUE(PlatformPanels().FrameRectOnScreen(Nav().window, &frame));
  const int32_t bar = client.top - frame.top;
  ASSERT_GT(bar, 10) << "no title bar above the list";
  const int32_t x0 = Nav().savedX, y0 = Nav().savedY;
  const QPoint grip(40, bar / 2);
  QTest::mousePress(w, Qt::LeftButton, {}, grip);
  QTest::mouseMove(w, grip + QPoint(-60, 20));
  QTest::mouseRelease(w, Qt::LeftButton, {}, w->mapFromGlobal(QCursor::pos()));
  EXPECT_EQ(Nav().savedX, x0 - 60);
  EXPECT_EQ(Nav().savedY, y0 + 20);
  const QPoint closeBox(w->width() - 8, bar / 2);
  QTest::mouseClick(w, Qt::LeftButton, {}, closeBox);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Nav().shown, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(YRDAshowNavigator(0), 1);
  EXPECT_EQ(Nav().window, static_cast<void*>(w)) << "closing destroyed the window";
  EXPECT_TRUE(w->isVisible());
}

TEST_F(NavigatorGui, TheListOnlyStyleHasNoMiniatureToTakeAViewFrom) {
  Show(kYrdaNavListOnly);
  const YRDA_LTRB box = Nav().box;
  EXPECT_EQ(box.top, box.bottom);  // no height
  EXPECT_EQ(Nav().panel, cdu);
  cdu->view = {30, 20};
  // Choosing the navigated layout takes the view from the frame: with no
  // miniature the panel keeps its own.
  EXPECT_EQ(YRDAnavScrollFromView(), 0);
  EXPECT_EQ(cdu->view.x, 30);
  EXPECT_EQ(cdu->view.y, 20);
}

}  // namespace
