/*
 * Tests both directions of the window mouse code: real clicks reported to a hook, and recorded
 * clicks given back with PlatformWindowClick. The fixture builds a window with a numbered button,
 * a plain pad and an adopted panel holding a child, and installs Hook once they are on the screen.
 * Hook stores what it gets in g_seen and swallows presses when g_swallowPresses is set. Both are
 * globals, so TearDown resets them for the next test.
 */
#include "platform/window_mouse.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <string>
#include <vector>

#include "platform/qt_panel_windows.h"
#include "support/test_gui.h"

namespace {

// Global because the hook is a plain function and cannot carry a pointer to the fixture.
std::vector<PlatformWindowMouse> g_seen;
bool g_swallowPresses = false;

bool Hook(const PlatformWindowMouse& m) {
  g_seen.push_back(m);
  // Returning true swallows the message; a release (514) is let through even while presses (513)
  // are swallowed.
  return g_swallowPresses && m.message != 514;
}

// A window that counts the presses and releases it gets.
class Pad : public QWidget {
 public:
  int presses = 0, releases = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

class WindowMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TestGui());
    window_ = new QWidget;
    auto* layout = new QVBoxLayout(window_);
    button_ = new QPushButton("&Apply");
    // The object name is where the control number comes from: the hook must report 7 for this
    // button.
    button_->setObjectName("7");
    pad_ = new Pad;
    pad_->setMinimumSize(100, 60);
    panel_ = new QWidget;
    panel_->setMinimumSize(100, 60);
    panelChild_ = new Pad;
    // The child itself is not adopted, so onPanel can be true for it only by way of its parent.
    panelChild_->setParent(panel_);
    panelChild_->setGeometry(10, 10, 40, 40);
    for (QWidget* w : {static_cast<QWidget*>(button_), static_cast<QWidget*>(pad_), panel_})
      layout->addWidget(w);
    QtAdoptPanelWindow(panel_, this);
    QObject::connect(button_, &QPushButton::clicked, [this] { ++clicks_; });
    window_->show();
    // Waits until the window is on the screen, as the tests work with screen positions.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_, kTestGuiWaitMs));
    PlatformSetWindowMouseHook(&Hook);
  }
  void TearDown() override {
    // Unhooked before the window is deleted, so Hook hears nothing during the teardown.
    PlatformSetWindowMouseHook(nullptr);
    g_seen.clear();
    g_swallowPresses = false;
    delete window_;
  }
  static QPoint Centre(QWidget* w) { return w->mapToGlobal(w->rect().center()); }

  QWidget* window_ = nullptr;
  QPushButton* button_ = nullptr;
  Pad* pad_ = nullptr;
  QWidget* panel_ = nullptr;
  Pad* panelChild_ = nullptr;
  int clicks_ = 0;
};

// Every left press and release reaches the hook once, with where it was
// and what was clicked; a swallowed press never reaches the window.
TEST_F(WindowMouse, TheHookSeesEachLeftClickOnceAndMaySwallowIt) {
  QTest::mouseClick(button_, Qt::LeftButton);
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0].message, 513);
  EXPECT_EQ(g_seen[1].message, 514);
  const QPoint at = Centre(button_);
  EXPECT_EQ(g_seen[0].x, at.x());
  EXPECT_EQ(g_seen[0].y, at.y());
  EXPECT_EQ(g_seen[0].control, 7);
  // The label comes without the shortcut mark of "&Apply".
  EXPECT_EQ(g_seen[0].text, "Apply");
  EXPECT_FALSE(g_seen[0].onPanel);
  EXPECT_EQ(clicks_, 1);

  g_seen.clear();
  QTest::mouseClick(pad_, Qt::RightButton);
  EXPECT_TRUE(g_seen.empty()) << "the right button is not looked at";
  QTest::mouseClick(panelChild_, Qt::LeftButton);
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_TRUE(g_seen[0].onPanel) << "a window inside a panel window";
  // The pad in the panel has no object name, so its control number is 0.
  EXPECT_EQ(g_seen[0].control, 0);

  g_swallowPresses = true;
  const int padPresses = pad_->presses;
  // The release still arrives, but a button that was never pressed does not count it as a click.
  QTest::mouseClick(button_, Qt::LeftButton);
  QTest::mouseClick(pad_, Qt::LeftButton);
  EXPECT_EQ(clicks_, 1) << "a swallowed press clicks nothing";
  EXPECT_EQ(pad_->presses, padPresses);
}

// A recorded click given back: a numbered button is clicked at the press
// and takes no release; another window gets the press and the release.
TEST_F(WindowMouse, AClickGivenBackClicksTheButtonOrPressesTheWindowUnderThePoint) {
  // No hook here, so the clicks given back go straight to the windows.
  PlatformSetWindowMouseHook(nullptr);
  const QPoint b = Centre(button_);
  // The button clicks on the press alone, so the release below must leave the count at 1.
  PlatformWindowClick(b.x(), b.y(), 513);
  EXPECT_EQ(clicks_, 1);
  PlatformWindowClick(b.x(), b.y(), 514);
  EXPECT_EQ(clicks_, 1);
  const QPoint p = Centre(pad_);
  PlatformWindowClick(p.x(), p.y(), 513);
  PlatformWindowClick(p.x(), p.y(), 514);
  EXPECT_EQ(pad_->presses, 1);
  EXPECT_EQ(pad_->releases, 1);
  // A point outside the program's windows must simply be passed over.
  PlatformWindowClick(-5000, -5000, 513);  // nothing of ours there
}

}  // namespace
