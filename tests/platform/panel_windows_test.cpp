#include "platform/panel_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "platform/qt_panel_windows.h"
#include "platform/surface.h"
#include "support/test_gui.h"

namespace {

class QtPanelWindows : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(TestGui()); }

  static void DeleteLater() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(QtPanelWindows, OnlyWindowsTheLibraryCreatedAreDestroyed) {
  PlatformPanelWindows& panels = PlatformPanels();
  auto* main = new QWidget;  // the application's window
  main->setGeometry(40, 30, 800, 600);
  main->show();
  QPointer<QWidget> panel = new QWidget(main);
  QPointer<QWidget> edit = new QWidget(panel);
  int record = 0;
  QtAdoptPanelWindow(panel, &record);
  QtAdoptPanelWindow(edit, nullptr);
  panel->setGeometry(10, 20, 200, 100);
  panel->show();

  EXPECT_TRUE(panels.IsWindow(main));
  EXPECT_TRUE(panels.IsWindow(panel));
  EXPECT_TRUE(panels.IsVisible(panel));
  EXPECT_EQ(panels.UserData(panel), &record);
  EXPECT_EQ(panels.UserData(main), nullptr);
  PlatformRect mainRect, panelRect;
  ASSERT_TRUE(panels.ClientRectOnScreen(main, &mainRect));
  ASSERT_TRUE(panels.ClientRectOnScreen(panel, &panelRect));
  EXPECT_EQ(panelRect.left - mainRect.left, 10);
  EXPECT_EQ(panelRect.top - mainRect.top, 20);
  EXPECT_EQ(panelRect.Width(), 200);

  EXPECT_FALSE(panels.Destroy(main));
  int notAWindow = 0;
  EXPECT_FALSE(panels.Destroy(&notAWindow));
  EXPECT_FALSE(panels.IsWindow(&notAWindow));
  EXPECT_TRUE(panels.Destroy(panel));
  EXPECT_FALSE(panels.IsVisible(panel));  // hidden at once
  DeleteLater();
  EXPECT_TRUE(panel.isNull());
  EXPECT_TRUE(edit.isNull());  // went with its panel window
  EXPECT_FALSE(panels.Destroy(edit.data()));
  EXPECT_FALSE(panels.Destroy(panel.data()));
  EXPECT_TRUE(panels.IsWindow(main));
  delete main;
  EXPECT_TRUE(panels.RegisterWindowClass("YRDA_WINDOW"));
  EXPECT_TRUE(panels.RegisterWindowClass("YRDA_WINDOW"));
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

// A drawing into a window's image outside its paint (a key pressed, a lamp
// lit) reaches the screen without anything else asking for a paint.
TEST_F(QtPanelWindows, DrawingIntoAWindowsImageBringsItsPaint) {
  PlatformPanelWindows& panels = PlatformPanels();
  auto* w = new QWidget;
  int record = 0;
  QtAdoptPanelWindow(w, &record);
  w->setGeometry(40, 30, 200, 100);
  w->show();
  // A loaded X server can take a while to map the window; until then no
  // paint comes whatever is drawn.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w, kTestGuiWaitMs));
  PlatformSurface* surface = panels.WindowSurface(w);
  ASSERT_NE(surface, nullptr);
  PaintCounter counter;
  w->installEventFilter(&counter);
  surface->Pixels().bits[0] = 0xffff0000u;
  surface->Touched({0, 0, 1, 1});
  EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints >= 1; }, kTestGuiWaitMs));
  delete w;
}

TEST_F(QtPanelWindows, AWindowGoneByOtherMeansIsForgotten) {
  PlatformPanelWindows& panels = PlatformPanels();
  auto* w = new QWidget;
  int record = 0;
  QtAdoptPanelWindow(w, &record);
  void* handle = w;
  delete w;
  EXPECT_FALSE(panels.IsWindow(handle));
  EXPECT_EQ(panels.UserData(handle), nullptr);
  EXPECT_FALSE(panels.Destroy(handle));
}

}  // namespace
