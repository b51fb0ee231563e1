// The panel navigator in the running trainer on the bundled data, used as an
// instructor uses it: PANELS on the instructor's toolbar opens it, titled and
// clear of the cockpit's controls, and a mouse click on a layout's line shows
// that layout. Every bundled layout is chosen in turn, each from the one
// before, and back to the first: each keeps the toolbar, so the navigator
// stays within reach.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

#include "bundled_panel.h"
#include "exec/cxeq.h"
#include "exec/fixed_text.h"
#include "exec/main_window.h"
#include "ios/ios_names.h"
#include "lesson/editor/lesson_editor_window.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"

namespace {

QWidget* NavigatorWindow() { return static_cast<QWidget*>(YRDAstate().navigator.window); }

bool NavigatorVisible() {
  QWidget* w = NavigatorWindow();
  return w && w->isVisible();
}

std::string CurrentLayout() { return std::string(TextView(YRDAstate().configSet.currentName)); }

// The shown panels with hotspots that the navigator's window overlaps.
std::vector<std::string> CoveredControls() {
  std::vector<std::string> covered;
  QWidget* nav = NavigatorWindow();
  if (!nav) return covered;
  const QRect at(nav->mapToGlobal(QPoint(0, 0)), nav->size());
  const YRDA_PANEL* top = YRDAstate().topPanel;
  for (int32_t i = 0; top && i < top->childCount; ++i) {
    const YRDA_PANEL& p = top->children[i];
    auto* w = static_cast<QWidget*>(p.window);
    if (!p.shown || p.hotspotCount == 0 || !w || !w->isVisible()) continue;
    if (QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).intersects(at))
      covered.push_back(std::string(TextView(p.name)));
  }
  return covered;
}

class Instructor : public CXEQ {
 public:
  Instructor() : CXEQ("Instructor", nullptr, XEQ_RATE_EVERY_FRAME, 0) {}

  int Run(int kind, double) override {
    if (kind != XEQ_RUN) return 1;
    ++frames;
    if (frames == releaseAt && pressed) {
      QTest::mouseRelease(pressed, Qt::LeftButton, {}, pressAt);
      pressed = nullptr;
    }
    if (frames == kStart) {
      const YRDA_CFGSET& set = YRDAstate().configSet;
      for (int32_t i = 0; i < set.count; ++i) layouts.push_back(std::string(TextView(set.configs[i].name)));
      first = CurrentLayout();
      // Each other layout in turn, then back to the first.
      for (const std::string& name : layouts)
        if (name != first) order.push_back(name);
      order.push_back(first);
      stepFrame = frames + 1;
    }
    if (frames > kStart && step < order.size()) Step();
    if ((frames > kStart && step >= order.size()) || frames == kLastFrame)
      QCoreApplication::postEvent(static_cast<QWidget*>(XEQMainWindow), new QCloseEvent);
    return 1;
  }

  // One layout: PANELS, then a click on its line, then a look.
  void Step() {
    const int since = frames - stepFrame;
    const std::string& want = order[step];
    if (since == 0) {
      // PANELS on the toolbar of the layout shown now.
      const YRDA_PANEL* bar = YRDAfindShown(kIosToolbarPanel);
      const QPoint at = bundled::HotspotMiddle(kIosToolbarPanel, kIosNavigatorHotspot);
      if (!bar || !bar->window || at.isNull()) {
        failures.push_back("no toolbar with PANELS in layout " + CurrentLayout());
        step = order.size();
        return;
      }
      pressed = static_cast<QWidget*>(bar->window);
      pressAt = at;
      QTest::mousePress(pressed, Qt::LeftButton, {}, at);
      releaseAt = frames + 2;
    }
    if (since == 10) {
      if (!NavigatorVisible()) {
        failures.push_back("PANELS opened no navigator in layout " + CurrentLayout());
        step = order.size();
        return;
      }
      if (step == 0) {
        title = NavigatorWindow()->windowTitle().toStdString();
        covered = CoveredControls();
        if (const char* out = std::getenv("TARVEN_NAVIGATOR_SCREENSHOT"))
          QGuiApplication::primaryScreen()->grabWindow(0).save(out);
      }
      auto* list = NavigatorWindow()->findChild<QListWidget*>();
      const auto items =
          list ? list->findItems(QString::fromStdString(want), Qt::MatchExactly) : QList<QListWidgetItem*>();
      if (items.isEmpty()) {
        failures.push_back("no line " + want + " in the navigator");
        step = order.size();
        return;
      }
      list->scrollToItem(items[0]);
      // Every line lies on top of the cockpit's windows, for the instructor to click.
      for (int row = 0; row < list->count(); ++row) {
        const QPoint line = list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center());
        // No widget of ours there: another program's window (a test beside
        // this one on the same display); only our own windows count.
        QWidget* under = QApplication::widgetAt(line);
        if (under && under != list->viewport())
          failures.push_back("the line " + list->item(row)->text().toStdString() +
                             " lies under another window in layout " + CurrentLayout());
      }
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
    }
    if (since == 20) {
      shown.push_back(CurrentLayout());
      if (NavigatorVisible()) failures.push_back("the navigator stayed open after choosing " + want);
      if (step + 1 == order.size()) {
        if (const char* out = std::getenv("TARVEN_NAVIGATOR_CHOSEN_SCREENSHOT"))
          QGuiApplication::primaryScreen()->grabWindow(0).save(out);
      }
      ++step;
      stepFrame = frames + 1;
    }
  }

  static constexpr int kStart = 30, kLastFrame = 1000;
  int frames = 0, stepFrame = 0, releaseAt = 0;
  size_t step = 0;
  QWidget* pressed = nullptr;
  QPoint pressAt;
  std::string first, title;
  std::vector<std::string> layouts, order, shown, failures, covered;
};

// The instructor opens the lesson editor (its F3) and moves it over the place
// the navigator opened at; PANELS then brings the navigator up in front of it.
class InstructorWithTheEditor : public CXEQ {
 public:
  InstructorWithTheEditor() : CXEQ("Instructor with the editor", nullptr, XEQ_RATE_EVERY_FRAME, 0) {}

  int Run(int kind, double) override {
    if (kind != XEQ_RUN) return 1;
    ++frames;
    auto* main = static_cast<QWidget*>(XEQMainWindow);
    if (frames == kStart) LessonEditorToggle();  // what F3 does
    if (frames == kStart + 10 || frames == kStart + 30 || frames == kStart + 50) Panels();
    if (frames == kStart + 20) {
      editor = Editor();
      if (!editor || !NavigatorVisible()) {
        failure = editor ? "PANELS opened no navigator" : "no lesson editor opened";
        frames = kLastFrame - 1;
      } else {
        placed = QRect(NavigatorWindow()->mapToGlobal(QPoint(0, 0)), NavigatorWindow()->size());
      }
    }
    if (frames == kStart + 40 && editor) {
      // Hidden by the second PANELS; the editor now lies over its place.
      editor->move(placed.topLeft() - QPoint(20, 20));
      editor->raise();
      editor->activateWindow();
    }
    if (frames == kStart + 60 && editor) {
      // Only our own windows count (another program's may lie over both).
      QWidget* top = QApplication::widgetAt(placed.center());
      inFront = NavigatorVisible() && !(top && (top == editor || editor->isAncestorOf(top)));
      if (const char* out = std::getenv("TARVEN_NAVIGATOR_EDITOR_SCREENSHOT"))
        QGuiApplication::primaryScreen()->grabWindow(0).save(out);
    }
    if (frames >= kStart + 62) QCoreApplication::postEvent(main, new QCloseEvent);
    return 1;
  }

  static QWidget* Editor() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == QStringLiteral("Lesson Plan Editor")) return w;
    return nullptr;
  }
  void Panels() {
    const YRDA_PANEL* bar = YRDAfindShown(kIosToolbarPanel);
    const QPoint at = bundled::HotspotMiddle(kIosToolbarPanel, kIosNavigatorHotspot);
    if (bar && bar->window && !at.isNull())
      QTest::mouseClick(static_cast<QWidget*>(bar->window), Qt::LeftButton, {}, at);
  }

  static constexpr int kStart = 30, kLastFrame = 200;
  int frames = 0;
  QWidget* editor = nullptr;
  QRect placed;
  bool inFront = false;
  std::string failure;
};

TEST(NavigatorInTheTrainer, PanelsBringsItUpInFrontOfTheLessonEditor) {
  InstructorWithTheEditor instructor;
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  EXPECT_EQ(bundled::RunTheTrainer(), 0);
  EXPECT_EQ(instructor.failure, "");
  EXPECT_TRUE(instructor.inFront) << "the navigator lies under the lesson editor";
}

TEST(NavigatorInTheTrainer, AClickOnALayoutsLineShowsItAndEveryLayoutKeepsTheWayBack) {
  Instructor instructor;
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  EXPECT_EQ(bundled::RunTheTrainer(), 0);
  ASSERT_GE(instructor.layouts.size(), 2u) << "the bundled set has one layout";
  EXPECT_EQ(instructor.failures, std::vector<std::string>{});
  EXPECT_EQ(instructor.shown, instructor.order) << "the layouts shown after the clicks";
  EXPECT_EQ(instructor.title, "Navigator");
  EXPECT_EQ(instructor.covered, std::vector<std::string>{}) << "the navigator covers these controls";
}

}  // namespace
