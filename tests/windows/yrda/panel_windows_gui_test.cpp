// Panels in real windows under the display: their backing images, and
// clicks and keys synthesised through Qt's test functions.
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/main_window.h"
#include "platform/qt_panel_windows.h"
#include "real_windows_fixture.h"
#include "support/message_capture.h"
#include "support/test_gui.h"
#include "windows/yrda/hotspots/hit_test.h"
#include "windows/yrda/layout/panel_open.h"
#include "windows/yrda/layout/panel_place.h"
#include "windows/yrda/window/mouse_queue.h"
#include "windows/yrda/window/panel_window.h"
#include "windows/yrda/window/window_state.h"

namespace {

class PanelWindowsGui : public RealWindowsTest {
 protected:
  QWidget* Window(YRDA_PANEL* p) { return static_cast<QWidget*>(p->window); }
  QImage Image(YRDA_PANEL* p) {
    PlatformSurface* s = PlatformPanels().WindowSurface(p->window);
    const PlatformPixels px = s->Pixels();
    return QImage(reinterpret_cast<const uchar*>(px.bits), px.width, px.height, px.stride * 4,
                  QImage::Format_RGB32)
        .copy();
  }
  void Frame() {
    YRDA_MOUSEEVENT e{};
    void* window = nullptr;
    if (YRDAmouseTake(&e, &window)) YRDAhitTest(e.action, e.button, e.x, e.y, top, window);
  }
};

TEST_F(PanelWindowsGui, APanelWindowShowsItsBackgroundAndElements) {
  ASSERT_EQ(YRDAnew(cdu, 100, 60, 0, 0), 1);
  QWidget* w = Window(cdu);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->parentWidget(), main);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->geometry(), QRect(100, 60, 200, 150));
  const QImage image = Image(cdu);
  EXPECT_EQ(image.pixel(5, 5), Px(kCduBackground));
  EXPECT_EQ(image.pixel(160, 15), Px(0xff0000));  // the lamp element, red
  EXPECT_EQ(image.pixel(25, 35), Px(0x000000));   // LSK01L's normal look
  // What the window shows is its image.
  QTest::qWait(50);
  const QImage shown = w->grab().toImage();
  EXPECT_EQ(shown.pixel(5, 5) | 0xff000000u, Px(kCduBackground));
  EXPECT_EQ(shown.pixel(160, 15) | 0xff000000u, Px(0xff0000));
  if (const char* out = std::getenv("TARVEN_PANEL_SCREENSHOT")) main->grab().save(out);
}

TEST_F(PanelWindowsGui, AClickOnAHotspotQueuesAMouseEntryAndTheHitTestPostsItsEvents) {
  ASSERT_EQ(YRDAnew(cdu, 100, 60, 0, 0), 1);
  TakeEvents();
  QWidget* w = Window(cdu);
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(30, 35));
  ASSERT_EQ(YRDAmouseCount(), 1);
  EXPECT_EQ(YRDAwindowState().mouse[0].action, 1);
  EXPECT_EQ(int{YRDAwindowState().mouse[0].x}, 30);
  Frame();
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(30, 35));
  Frame();
  const std::vector<Event> events = TakeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].panelName, "CDUL");
  EXPECT_EQ(events[0].kind, kYrdaEventPressed);
  EXPECT_EQ(events[0].hotspot, IndexOf("LSK01L"));
  EXPECT_EQ(events[0].actionIndex, 1);
  EXPECT_EQ(events[1].kind, kYrdaEventReleased);
}

// Sends the wheel event a mouse gives over the widget's point.
bool Wheel(QWidget* w, QPoint at, int eighths) {
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
  return e.isAccepted();
}

TEST_F(PanelWindowsGui, TheWheelOverAPanelTurnsTheHotspotUnderThePointerInWholeNotches) {
  ASSERT_EQ(YRDAnew(cdu, 100, 60, 0, 0), 1);
  TakeEvents();
  QWidget* w = Window(cdu);
  EXPECT_TRUE(Wheel(w, QPoint(110, 110), 240));
  Frame();
  // A fine wheel's eighths add up to a notch.
  EXPECT_TRUE(Wheel(w, QPoint(110, 110), -60));
  EXPECT_TRUE(Wheel(w, QPoint(110, 110), -60));
  EXPECT_TRUE(Wheel(w, QPoint(110, 110), -60));
  Frame();
  const std::vector<Event> events = TakeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, kYrdaEventTurned);
  EXPECT_EQ(events[0].hotspot, IndexOf("POWER"));
  EXPECT_EQ(events[0].x, 2);
  EXPECT_EQ(events[1].x, -1);
  // A view of a larger picture leaves the wheel to the main window's zoom.
  cdu->isVirtual = 1;
  EXPECT_FALSE(Wheel(w, QPoint(110, 110), 120));
}

TEST_F(PanelWindowsGui, ABoundKeyOnAPanelWindowPostsPressAndRelease) {
  ASSERT_EQ(YRDAnew(cdu, 100, 60, 0, 0), 1);
  TakeEvents();
  QTest::keyPress(Window(cdu), Qt::Key_A);
  QTest::keyRelease(Window(cdu), Qt::Key_A);
  // The main window forwards its own keys through the same table.
  QtForwardPanelKey(main, Qt::Key_A, false, true);
  const std::vector<Event> events = TakeEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, kYrdaEventPressed);
  EXPECT_EQ(events[1].kind, kYrdaEventReleased);
  EXPECT_EQ(events[2].kind, kYrdaEventPressed);
  EXPECT_EQ(events[0].hotspot, IndexOf("LSK02L"));
}

TEST_F(PanelWindowsGui, AFloatingPanelIsDraggedByItsBodyAndClosedByARightClick) {
  cdu->floating = 1;
  ASSERT_EQ(YRDAnew(cdu, 100, 60, 0, 0), 1);
  QWidget* w = Window(cdu);
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(30, 35));
  QTest::mouseMove(w, QPoint(60, 55));
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(60, 55));
  EXPECT_EQ(YRDAmouseCount(), 0);  // the body is a caption: nothing for the hit test
  EXPECT_NE(w->pos(), QPoint(100, 60));
  EXPECT_EQ(cdu->windowRect.x, w->x());
  QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, QPoint(30, 35));
  EXPECT_FALSE(cdu->shown);
  EXPECT_EQ(cdu->window, nullptr);
  EXPECT_FALSE(w->isVisible());
}

// The press that selects a panel in the layout editor lands on its layout
// window, which the floating one replaces: the held button drags the new one.
TEST_F(PanelWindowsGui, APressHeldOnAPanelMadeFloatingDragsItsNewWindow) {
  MessageCapture boxes(IDOK, /*withMainWindow=*/false);  // a box would wait for a click
  YRDAinstallPlacementOps();
  cdu->design = {0, 0, 200, 150};
  ASSERT_NE(YRDAplacePanel("CDUL", 100, 60, 0, 0, -1, -1, 1, 1, 0), nullptr);
  QTest::mousePress(Window(cdu), Qt::LeftButton, Qt::NoModifier, QPoint(30, 35));
  ASSERT_EQ(YRDAplaceFloating("CDUL", 100, 60, 0, 0, -1, -1, 1, 1, 0, 1), cdu);
  QWidget* w = Window(cdu);
  const QPoint start = w->pos();
  const QPoint to = QCursor::pos() + QPoint(40, 25);
  QMouseEvent move(QEvent::MouseMove, w->mapFromGlobal(QPointF(to)), QPointF(to), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
  EXPECT_EQ(w->pos(), start + QPoint(40, 25));
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, w->mapFromGlobal(to));
  PlatformRect client{}, origin{};
  PlatformPanels().ClientRectOnScreen(cdu->window, &client);
  PlatformPanels().ClientRectOnScreen(main, &origin);
  EXPECT_EQ(cdu->windowRect.x, client.left - origin.left);
  EXPECT_EQ(cdu->windowRect.y, client.top - origin.top);

  // Once the button is up, the next floating placement follows no mouse.
  ASSERT_EQ(YRDAplaceFloating("CDUL", 100, 60, 0, 0, -1, -1, 1, 1, 0, 1), cdu);
  QMouseEvent idle(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  const QPoint before = Window(cdu)->pos();
  QApplication::sendEvent(Window(cdu), &idle);
  EXPECT_EQ(Window(cdu)->pos(), before);

  // Nor does a button held on a window that is no panel's.
  QTest::mousePress(main, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  ASSERT_EQ(YRDAplaceFloating("CDUL", 100, 60, 0, 0, -1, -1, 1, 1, 0, 1), cdu);
  const QPoint still = Window(cdu)->pos();
  QMouseEvent held(QEvent::MouseMove, QPointF(5, 5), Window(cdu)->mapToGlobal(QPointF(45, 30)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Window(cdu), &held);
  EXPECT_EQ(Window(cdu)->pos(), still);
  QTest::mouseRelease(main, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

// Sized by the user to a larger window, a floating panel that keeps its
// proportions grows as far as they fit; the rest of the window is erased.
TEST_F(PanelWindowsGui, AFloatingPanelResizedKeepsItsAspectAndErasesTheRest) {
  YRDAinstallPlacementOps();
  cdu->floating = 1;
  cdu->keepAspect = 1;
  cdu->design = {0, 0, 200, 150};
  ASSERT_EQ(YRDAnew(cdu, 100, 60, 0, 0), 1);
  QWidget* w = Window(cdu);
  QTest::qWait(20);
  YRDAwindowState().sizing = 1;  // a border is being dragged
  w->resize(400, 400);
  QTest::qWait(50);
  YRDAwindowState().sizing = 0;
  EXPECT_DOUBLE_EQ(cdu->xScale, 2.0);
  EXPECT_DOUBLE_EQ(cdu->yScale, 2.0);
  EXPECT_EQ(cdu->placed.right - cdu->placed.left, 400);
  EXPECT_EQ(cdu->placed.bottom - cdu->placed.top, 300);
  const QImage image = Image(cdu);
  const QRgb erased = w->palette().color(QPalette::Window).rgb();
  // The background drawn at twice its size, within a step of its colour.
  EXPECT_LE(std::abs(qBlue(image.pixel(5, 295)) - 0x40), 4);
  EXPECT_LE(std::abs(qRed(image.pixel(395, 295)) - 0x20), 4);
  EXPECT_EQ(image.pixel(5, 305), erased) << "a stale strip below the panel";
  EXPECT_EQ(image.pixel(395, 395), erased);
  if (const char* out = std::getenv("TARVEN_PANEL_SCREENSHOT")) main->grab().save(out);
}

// A panel made floating in layout editing (a sizable window in main-window
// coordinates) has a sizing frame: dragging its corner or edge sizes it, and
// it keeps its proportions when asked; the sizing ends with the drag.
TEST_F(PanelWindowsGui, AFloatingPanelDraggedByItsBorderChangesSize) {
  MessageCapture boxes(IDOK, /*withMainWindow=*/false);
  YRDAinstallPlacementOps();
  cdu->design = {0, 0, 200, 150};
  struct Case {
    const char* what;
    uint8_t keepAspect;
    bool corner;  // the bottom-right corner, else the right edge
    QPoint by;
    int width, height;  // the panel's size after the drag
  };
  for (const Case& c : std::vector<Case>{{"corner, free", 0, true, {100, 40}, 300, 190},
                                         {"corner, aspect kept", 1, true, {100, 40}, 253, 190},
                                         {"right edge, free", 0, false, {60, 0}, 260, 150},
                                         {"right edge, aspect kept", 1, false, {60, 0}, 200, 150}}) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(YRDAplaceFloating("CDUL", 100, 60, 200, 150, 0, 0, 1, 1, 0, 1), cdu);
    ASSERT_EQ(cdu->windowType, kYrdaTypeFloating + kYrdaTypeChildCoords);
    cdu->keepAspect = c.keepAspect;
    QWidget* w = Window(cdu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, kTestGuiWaitMs));
    const PlatformRect client = PlatformPanels().ClientRect(cdu->window);
    ASSERT_EQ(client.Width(), 200);
    ASSERT_GT(w->width(), 200) << "no sizing frame around the client area";
    const QPoint grip =
        c.corner ? QPoint(w->width() - 2, w->height() - 2) : QPoint(w->width() - 2, w->height() / 2);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, grip);
    EXPECT_EQ(YRDAwindowState().sizing, 1);
    QTest::mouseMove(w, grip + c.by / 2);
    QTest::mouseMove(w, grip + c.by);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, grip + c.by);
    EXPECT_EQ(YRDAwindowState().sizing, 0) << "the sizing flag outlived the drag";
    EXPECT_EQ(cdu->placed.right - cdu->placed.left, c.width);
    EXPECT_EQ(cdu->placed.bottom - cdu->placed.top, c.height);
    EXPECT_NEAR(cdu->xScale, c.width / 200.0, 1e-9);
    EXPECT_NEAR(cdu->yScale, c.height / 150.0, 1e-9);
    // The window is where the panel is: moved by none of it.
    const PlatformRect after = PlatformPanels().ClientRect(cdu->window);
    EXPECT_EQ(after.Width(), c.width);
    EXPECT_EQ(after.Height(), c.height);
    EXPECT_EQ(cdu->windowRect.x, 100);
    EXPECT_EQ(cdu->windowRect.y, 60);
    if (const char* out = std::getenv("TARVEN_SIZING_SCREENSHOT"); out && c.keepAspect && c.corner)
      main->grab().save(out);
  }
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

// The window system sizing a floating panel in one step rescales it and
// leaves no sizing under way.
TEST_F(PanelWindowsGui, ASizingByTheWindowSystemEndsWithIt) {
  YRDAinstallPlacementOps();
  cdu->floating = 1;
  cdu->design = {0, 0, 200, 150};
  ASSERT_EQ(YRDAnew(cdu, 100, 60, 0, 0), 1);
  // The window system's size comes as one message: the procedure hears of
  // none before it.
  PlatformPanels().SetWindowProcedure(nullptr);
  Window(cdu)->resize(300, 300);
  YRDAinstallWindowProc();
  YRDAwindowProc(cdu->window, PANEL_MSG_SIZE, 1, 0);
  EXPECT_DOUBLE_EQ(cdu->xScale, 1.5);
  EXPECT_DOUBLE_EQ(cdu->yScale, 2.0);
  EXPECT_EQ(YRDAwindowState().sizing, 0);
}

// The lesson's cursor mode: its pointing hand over the panels, the arrow, or
// the window system's own.
TEST_F(PanelWindowsGui, TheLessonsCursorModeChoosesTheCursorOverPanels) {
  ASSERT_EQ(YRDAnew(cdu, 100, 60, 0, 0), 1);
  QWidget* w = Window(cdu);
  uint8_t mode = 0;
  YRDAstate().cursorMode = &mode;
  const struct {
    uint8_t mode;
    bool set;
    Qt::CursorShape shape;
  } cases[] = {{1, true, Qt::PointingHandCursor}, {2, true, Qt::ArrowCursor}, {0, false, Qt::ArrowCursor}};
  int x = 30;
  for (const auto& c : cases) {
    mode = c.mode;
    const QPointF at(x++, 35);
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    EXPECT_EQ(w->testAttribute(Qt::WA_SetCursor), c.set) << int{c.mode};
    if (c.set) {
      EXPECT_EQ(w->cursor().shape(), c.shape) << int{c.mode};
    }
  }
  YRDAstate().cursorMode = nullptr;
}

TEST(PanelKeyCodes, QtKeysMapToTheCodesPanelFilesUse) {
  struct Case {
    int qt;
    bool keypad;
    int32_t code;
    bool extended;
  } cases[] = {{Qt::Key_A, false, 'A', false},      {Qt::Key_7, false, '7', false},
               {Qt::Key_7, true, 0x67, false},      {Qt::Key_F1, false, 0x70, false},
               {Qt::Key_Left, false, 0x25, true},   {Qt::Key_Left, true, 0x25, false},
               {Qt::Key_Enter, true, 0x0D, true},   {Qt::Key_Return, false, 0x0D, false},
               {Qt::Key_Slash, true, 0x6F, true},   {Qt::Key_Slash, false, 0xBF, false},
               {Qt::Key_Delete, false, 0x2E, true}, {Qt::Key_Exclam, false, '1', false},
               {Qt::Key_unknown, false, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.qt);
    bool extended = !c.extended;
    EXPECT_EQ(QtPanelKeyCode(c.qt, c.keypad, &extended), c.code);
    EXPECT_EQ(extended, c.extended);
  }
}

}  // namespace
