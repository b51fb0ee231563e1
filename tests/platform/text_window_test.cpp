// The lesson text windows and the swallowed keys, on real Qt windows.
#include "platform/text_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "support/test_gui.h"

namespace {

// Gives each test a shown host window of its own; the text windows are its children, so deleting
// it takes along those still open.
class TextWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TestGui());
    host_ = new QWidget;
    host_->resize(800, 600);
    host_->show();
  }
  void TearDown() override { delete host_; }
  PlatformTextWindowSpec Spec(bool ok) {
    PlatformTextWindowSpec spec;
    spec.host = host_;
    // Left, top, right and bottom, not a size: the geometry expected from it is 300 by 100 at (40,
    // 60).
    spec.client = {40, 60, 340, 160};
    spec.okButton = ok;
    spec.text = "Cleared to 12000 ft.\nClimb now.";
    spec.backColour = {16, 32, 96};
    spec.textColour = {255, 255, 255};
    return spec;
  }
  // The handle the platform calls pass around is the widget itself, which lets the tests look at
  // its geometry and children.
  static QWidget* Widget(void* window) { return static_cast<QWidget*>(window); }

  // Null until SetUp gets that far; TearDown runs even after SetUp fails, and deleting null does
  // nothing.
  QWidget* host_ = nullptr;
};

TEST_F(TextWindows, OpensWhereAskedAndClosesOnOkEscOrRequest) {
  enum class Ending { kOkButton, kEscape, kClose };
  // A new window is opened for each ending, and all three must leave the same state behind.
  for (Ending ending : {Ending::kOkButton, Ending::kEscape, Ending::kClose}) {
    SCOPED_TRACE(static_cast<int>(ending));
    void* window = PlatformTextWindowOpen(Spec(true));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(PlatformTextWindowShown(window));
    EXPECT_EQ(Widget(window)->geometry(), QRect(40, 60, 300, 100));
    EXPECT_EQ(Widget(window)->parentWidget(), host_);
    auto* ok = Widget(window)->findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isVisible());
    switch (ending) {
      case Ending::kOkButton:
        QTest::mouseClick(ok, Qt::LeftButton);
        break;
      case Ending::kEscape:
        QTest::keyClick(Widget(window), Qt::Key_Escape);
        break;
      case Ending::kClose:
        PlatformTextWindowClose(window);
        break;
    }
    // Holds at once, before the deferred deletion below has run.
    EXPECT_FALSE(PlatformTextWindowShown(window));
    PlatformTextWindowClose(window);  // a window already gone is left alone
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The button went with its window, so an ended window leaves no hidden child behind in the
    // host.
    EXPECT_TRUE(host_->findChildren<QPushButton*>().isEmpty());
  }
}

TEST_F(TextWindows, UpdateRepaintsTheSameWindowAndATransparentOneHasNoOkButton) {
  void* window = PlatformTextWindowOpen(Spec(false));
  ASSERT_NE(window, nullptr);
  // The button exists even when not asked for; it is merely hidden.
  EXPECT_FALSE(Widget(window)->findChild<QPushButton*>()->isVisible());
  PlatformTextWindowSpec next = Spec(true);
  // Unfilled wins over the OK button that Spec(true) asks for, so the button stays hidden after
  // the update.
  next.filled = false;
  next.client = {10, 10, 210, 60};
  EXPECT_TRUE(PlatformTextWindowUpdate(window, next));
  EXPECT_EQ(Widget(window)->geometry(), QRect(10, 10, 200, 50));
  EXPECT_FALSE(Widget(window)->findChild<QPushButton*>()->isVisible());
  PlatformTextWindowClose(window);
  // A closed window refuses the update and says so by returning false.
  EXPECT_FALSE(PlatformTextWindowUpdate(window, next));
}

TEST_F(TextWindows, APictureMustDecodeAndLinesAreMeasuredInTheFont) {
  // Neither no bytes at all nor bytes that are no image count as a picture.
  EXPECT_FALSE(PlatformIsPicture({}));
  EXPECT_FALSE(PlatformIsPicture({'n', 'o', 't'}));
  PlatformTextFont font;
  font.height = 16;
  const PlatformTextMetrics m = PlatformMeasureTextFont(font);
  EXPECT_GE(m.charHeight, 16);
  EXPECT_GT(m.averageCharWidth, 0);
  // Four letters each, so the widths differ only because the default face is proportional.
  EXPECT_LT(PlatformTextLineWidth(font, "iiii"), PlatformTextLineWidth(font, "WWWW"));
}

// Records the keys that reach it.
class KeyRecorder : public QWidget {
 public:
  std::vector<int> keys;

 protected:
  // The base class is not called; the key is just noted.
  void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

TEST_F(TextWindows, ASwallowedKeyReachesNoWindowUntilReleased) {
  KeyRecorder recorder;
  recorder.show();
  // Four past F1 is F5.
  PlatformSwallowKey(PLATFORM_KEY_F1 + 4, true);
  QTest::keyClick(&recorder, Qt::Key_F5);
  // Swallowing works per key: F6 gets through while F5 is held back, so of three clicks two are
  // recorded.
  QTest::keyClick(&recorder, Qt::Key_F6);
  PlatformSwallowKey(PLATFORM_KEY_F1 + 4, false);
  QTest::keyClick(&recorder, Qt::Key_F5);
  EXPECT_EQ(recorder.keys, (std::vector<int>{Qt::Key_F6, Qt::Key_F5}));
}

}  // namespace
