/*
 * Supplies the main window that panel tests run against: MainWindow() starts the GUI and waits
 * until its widget is exposed, and TearDown() undoes this in reverse.
 */
#pragma once
// The test panels of panel_screen_fixture.h in real windows under the
// display: a plain main window at (50, 40), 800 x 600.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "panel_screen_fixture.h"
#include "platform/main_window.h"
#include "support/test_gui.h"

class RealWindowsTest : public PanelScreenTest {
 protected:
  void* MainWindow() override {
    // Static because QApplication needs argc and argv for its whole life.
    static int argc = 1;
    static char arg0[] = "yrda_tests";
    static char* argv[] = {arg0, nullptr};
    EXPECT_TRUE(PlatformInitGui(argc, argv));
    main = new QWidget;
    main->setGeometry(50, 40, 800, 600);
    main->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(main, kTestGuiWaitMs));
    return main;
  }
  void TearDown() override {
    PanelScreenTest::TearDown();
    delete main;
    // Deletions queued with deleteLater() run here, before the GUI is shut down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PlatformShutdownGui();
  }
  static QWidget* Window(void* handle) { return static_cast<QWidget*>(handle); }

  QWidget* main = nullptr;
};
