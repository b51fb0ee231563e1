// The panel services the lesson player copies: panels by index, panel
// rectangles and origins, shown panels, and clicks fed in.
#include <string>

#include "fake_panel_windows.h"
#include "real_windows_fixture.h"
#include "windows/yrda/core/panel_sort.h"
#include "windows/yrda/hotspots/hit_test.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"
#include "windows/yrda/layout/panel_open.h"
#include "windows/yrda/window/event_queue.h"
#include "windows/yrda/window/lesson_services.h"
#include "yrda_fixture.h"

namespace {

// A main panel with four children (sorted: CDUL, EFIS, MCP, OVHD): EFIS and
// MCP and OVHD in the scrolled view, CDUL placed in main-window
// coordinates; EFIS holds MAP, drawn in EFIS's window.
class LessonServices : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    top = NewTop("MAIN");
    AddChildren(top, {"OVHD", "MCP", "EFIS", "CDUL"});
    efis = &top->children[2];
    AddChildren(efis, {"MAP"});
    YRDAsortPanels();
    efis = Child(top, "EFIS");
    cdu = Child(top, "CDUL");
    mcp = Child(top, "MCP");
    ovhd = Child(top, "OVHD");
    map = Child(efis, "MAP");
    top->shown = 1;
    top->window = FakeWindow(0);
    windows.Place(top->window, {0, 0, 1280, 1024});

    Show(cdu, kYrdaWindowChildCoords, FakeWindow(1));
    cdu->placed = {100, 200, 300, 350};
    cdu->view = {5, 6};
    Show(efis, kYrdaWindowPlain, FakeWindow(2));
    efis->view = {30, 40};
    efis->viewSize = {200, 100};
    efis->xScale = 2.0;
    efis->yScale = 1.5;
    Show(mcp, kYrdaWindowPlain, FakeWindow(3));
    windows.ShowWindow(mcp->window, false);
    Show(ovhd, kYrdaWindowPlain, FakeWindow(4));
    map->shown = 1;  // no window of its own: drawn in its parent's
    map->windowType = kYrdaWindowChildCoords;
    map->placed = {50, 60, 150, 160};
  }
  void Show(YRDA_PANEL* p, int32_t type, void* window) {
    p->shown = 1;
    p->windowType = type;
    p->window = window;
    windows.Create(window, {0, 0, 400, 300}, p);
  }
  FakePanelWindows windows;
  YRDA_PANEL* top = nullptr;
  YRDA_PANEL* cdu = nullptr;
  YRDA_PANEL* efis = nullptr;
  YRDA_PANEL* mcp = nullptr;
  YRDA_PANEL* ovhd = nullptr;
  YRDA_PANEL* map = nullptr;
};

TEST_F(LessonServices, PanelsByIndexAreTheTopPanelThenItsChildren) {
  struct Case {
    int32_t index;
    const char* name;
  } cases[] = {{0, "MAIN"}, {1, "CDUL"}, {4, "OVHD"}, {5, ""}, {-1, ""}, {1000, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_STREQ(YRDApanelNameByIndex(c.index), c.name);
  }
  // One buffer, reused; it holds a name of any length a panel may have.
  const std::string longest(kYrdaNameSize - 1, 'L');
  TextCopy(top->name, longest);
  EXPECT_EQ(YRDApanelNameByIndex(0), YRDApanelNameByIndex(1));
  EXPECT_EQ(std::string(YRDApanelNameByIndex(0)), longest);
  YRDAstate().topPanel = nullptr;
  EXPECT_STREQ(YRDApanelNameByIndex(0), "");
  YRDAstate().topPanel = top;
}

TEST_F(LessonServices, APanelsRectangleIsWhereItIsDrawn) {
  YRDA_LTRB out{};
  // A panel in the scrolled view: its visible part, in its own pixels.
  EXPECT_EQ(YRDAgetPanelRect("efis", &out), efis->window);
  EXPECT_EQ(out.left, 30);
  EXPECT_EQ(out.top, 40);
  EXPECT_EQ(out.right, 229);
  EXPECT_EQ(out.bottom, 139);
  // Drawn in that panel's window: less its view origin, in its window.
  EXPECT_EQ(YRDAgetPanelRect("MAP", &out), efis->window);
  EXPECT_EQ(out.left, 20);
  EXPECT_EQ(out.top, 20);
  EXPECT_EQ(out.right, 120);
  EXPECT_EQ(out.bottom, 120);
  // Anything else: its placed rectangle, its own window.
  EXPECT_EQ(YRDAgetPanelRect("cdul", &out), cdu->window);
  EXPECT_EQ(out.left, 100);
  EXPECT_EQ(out.bottom, 350);
}

TEST_F(LessonServices, NamesThatFindNoPanelLeaveTheOutputsAlone) {
  for (const char* name : {"", static_cast<const char*>(nullptr), "NOPE"}) {
    SCOPED_TRACE(name ? name : "null");
    YRDA_LTRB out{1, 2, 3, 4};
    EXPECT_EQ(YRDAgetPanelRect(name, &out), nullptr);
    EXPECT_EQ(out.left, 1);
    EXPECT_EQ(out.bottom, 4);
    int32_t x = 7, y = 7;
    float sx = 7, sy = 7;
    EXPECT_EQ(YRDAgetPanelOrigin(name, &x, &y, &sx, &sy), 0);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(sy, 7.0f);
  }
}

TEST_F(LessonServices, APanelDrawnInItsParentsWindowHasItsParentsOrigin) {
  int32_t x = 0, y = 0;
  float sx = 0, sy = 0;
  EXPECT_EQ(YRDAgetPanelOrigin("MAP", &x, &y, &sx, &sy), 1);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  EXPECT_FLOAT_EQ(sx, 2.0f);
  EXPECT_FLOAT_EQ(sy, 1.5f);
  EXPECT_EQ(YRDAgetPanelOrigin("CDUL", &x, &y, &sx, &sy), 1);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
  EXPECT_FLOAT_EQ(sx, 1.0f);
  // Once MAP has a visible window of its own, it answers for itself.
  windows.Create(map->window = FakeWindow(5), {0, 0, 100, 100}, map);
  EXPECT_EQ(YRDAgetPanelOrigin("MAP", &x, &y, &sx, &sy), 1);
  EXPECT_EQ(x, 0);
  EXPECT_FLOAT_EQ(sx, 1.0f);
}

TEST_F(LessonServices, ShownPanelsAreThoseInTheScrolledViewWithAVisibleWindow) {
  // CDUL (0) is not in the scrolled view, MCP's (2) window is hidden; OVHD
  // has no name of its own and goes by its file stem.
  ovhd->name[0] = '\0';
  struct Case {
    int32_t start;
    int32_t index;
    const char* name;
  } cases[] = {{-5, 1, "EFIS"}, {0, 1, "EFIS"}, {1, 1, "EFIS"}, {2, 3, "OVHD_file"}, {4, -1, "keep"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    char name[kYrdaNameSize] = "keep";
    EXPECT_EQ(YRDAnextShownPanel(c.start, name, sizeof name), c.index);
    EXPECT_STREQ(name, c.name);
  }
  efis->shown = 0;
  char name[3];
  EXPECT_EQ(YRDAnextShownPanel(0, name, sizeof name), 3);
  EXPECT_STREQ(name, "OV");  // cut to the buffer, terminated
  YRDAstate().topPanel = nullptr;
  EXPECT_EQ(YRDAnextShownPanel(0, name, sizeof name), -1);
  YRDAstate().topPanel = top;
}

TEST_F(LessonServices, APanelIsShownWhateverItsWindowTypeOnceItsWindowOrItsParentsShows) {
  // CDUL placed by a layout, EFIS in the scrolled view, MAP drawn in EFIS's
  // window; MCP's window is hidden, an unknown name is none.
  struct Case {
    const char* name;
    bool shown;
  } const cases[] = {{"cdul", true}, {"EFIS", true},  {"MAP", true},
                     {"MCP", false}, {"NONE", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(YRDApanelShown(c.name), c.shown) << c.name;
  EXPECT_FALSE(YRDApanelShown(nullptr));
  efis->shown = 0;
  EXPECT_FALSE(YRDApanelShown("MAP")) << "its parent is gone";
  EXPECT_EQ(YRDAlessonServices().panelShown, &YRDApanelShown);
}

TEST_F(LessonServices, AReleaseWithNothingPressedDoesNothingAndAPointWithoutAWindowPressesNothing) {
  cdu->hotspots = YRDAhotspotArrayAlloc(1);
  cdu->hotspotCount = 1;
  TextCopy(cdu->hotspots[0].name, "EXEC");
  cdu->hotspots[0].rectCurrent = {20, 30, 40, 40};
  for (uint8_t mode : {uint8_t{0}, kYrdaScreenPointMode}) {
    SCOPED_TRACE(int{mode});
    YRDAstate().drawingMode = mode;
    EXPECT_EQ(YRDAinjectMouse(kYrdaActionRelease, 0, 30, 35), 1);
    EXPECT_EQ(YRDAeventCount(), 0);
    // No window at the point (the fake has none to give): no hotspot.
    EXPECT_EQ(YRDAinjectMouse(kYrdaActionPress, 0, 30, 35), 1);
    EXPECT_EQ(YRDAeventCount(), 0);
    EXPECT_EQ(YRDAwindowState().pressedHotspot, nullptr);
  }
}

TEST_F(LessonServices, ThePlayersTableHoldsTheServicesAndTheRepeatStart) {
  YRDAinit(nullptr, top->window, nullptr);
  const YRDA_LESSON_SERVICES s = YRDAlessonServices();
  EXPECT_EQ(s.injectMouse, &YRDAinjectMouse);
  EXPECT_EQ(s.getHotspotScreenRect, &YRDAgetHotspotScreenRect);
  EXPECT_EQ(s.getPanelRect, &YRDAgetPanelRect);
  EXPECT_EQ(s.getPanelOrigin, &YRDAgetPanelOrigin);
  EXPECT_EQ(s.hotspotNameByIndex, &YRDAhotspotNameByIndex);
  EXPECT_EQ(s.panelNameByIndex, &YRDApanelNameByIndex);
  EXPECT_EQ(s.nextShownPanel, &YRDAnextShownPanel);
  EXPECT_EQ(s.repeatStart, 1);
}

// Screen points fed in while panels are drawn device-independently reach
// the hotspot under them in a real window.
class InjectedClicks : public RealWindowsTest {};

TEST_F(InjectedClicks, AScreenPointPressesAndReleasesTheHotspotUnderIt) {
  YRDAstate().drawingMode = kYrdaScreenPointMode;
  ASSERT_EQ(YRDAnew(cdu, 100, 60, 0, 0), 1);
  TakeEvents();
  const QPoint key = Window(cdu->window)->mapToGlobal(QPoint(30, 35));
  const QPoint off = main->mapToGlobal(QPoint(700, 500));  // the main window, no panel
  // Tests running beside this one share the display: raise the main window
  // until the point finds it, as a trainee's screen would show it.
  for (int i = 0; i < 100; ++i) {
    const QWidget* at = QApplication::widgetAt(key);
    if (at && at->window() == main) break;
    main->raise();
    QTest::qWait(20);
  }
  EXPECT_EQ(YRDAinjectMouse(kYrdaActionPress, 0, int16_t(off.x()), int16_t(off.y())), 1);
  EXPECT_EQ(YRDAeventCount(), 0);
  EXPECT_EQ(YRDAinjectMouse(kYrdaActionPress, 0, int16_t(key.x()), int16_t(key.y())), 1);
  EXPECT_EQ(YRDAinjectMouse(kYrdaActionRelease, 0, int16_t(key.x()), int16_t(key.y())), 1);
  const std::vector<Event> events = TakeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].panelName, "CDUL");
  EXPECT_EQ(events[0].kind, kYrdaEventPressed);
  EXPECT_EQ(events[0].hotspot, IndexOf("LSK01L"));
  EXPECT_EQ(events[1].kind, kYrdaEventReleased);
}

}  // namespace
