// The instructor station's toolbar in the running trainer on the bundled
// data, clicked as an instructor clicks it: the navigator button opens the
// navigator and hides it again, and the guidance button's tooltip follows
// its steps from the engine start to the take-off.
#include <gtest/gtest.h>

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
#include "exec/main_window.h"
#include "ios/cios.h"
#include "ios/ios_names.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"
#include "windows/yrda/window/list_boxes.h"
#include "windows/yrda/window/tooltips.h"

namespace {

// The station's own tooltips of the guidance button's steps.
const char* const kTipStart = "Start the engines";
const char* const kTipRunway = "Choose the departure runway";
const char* const kTipTakeoff = "Brakes off: take off";

QWidget* PanelWindow(const char* panel) {
  const YRDA_PANEL* p = YRDAfindShown(panel);
  return p ? static_cast<QWidget*>(p->window) : nullptr;
}

bool NavigatorVisible() {
  auto* w = static_cast<QWidget*>(YRDAstate().navigator.window);
  return w && w->isVisible();
}

// Presses a hotspot in one frame and lets it go two frames later, through
// the window system's input path.
class Clicks {
 public:
  void Press(int frame, const char* panel, const char* hotspot) {
    QWidget* w = PanelWindow(panel);
    const QPoint at = bundled::HotspotMiddle(panel, hotspot);
    if (!w || at.isNull()) return;
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    window_ = w, at_ = at, releaseAt_ = frame + 2;
  }
  void Frame(int frame) {
    if (window_ && frame == releaseAt_) {
      QTest::mouseRelease(window_, Qt::LeftButton, {}, at_);
      window_ = nullptr;
    }
  }

 private:
  QWidget* window_ = nullptr;
  QPoint at_;
  int releaseAt_ = 0;
};

class Instructor : public CXEQ {
 public:
  Instructor() : CXEQ("Instructor", nullptr, XEQ_RATE_EVERY_FRAME, 0) {}

  int Run(int kind, double) override {
    if (kind != XEQ_RUN) return 1;
    ++frames;
    clicks.Frame(frames);
    if (frames >= kStart) NoteTip();
    const IosStation& station = CIOS::Instance()->station;
    if (frames == kStart) clicks.Press(frames, kIosToolbarPanel, kIosNavigatorHotspot);
    if (frames == kStart + 10) {
      openedByButton = NavigatorVisible();
      if (const char* out = std::getenv("TARVEN_TOOLBAR_SCREENSHOT"))
        QGuiApplication::primaryScreen()->grabWindow(0).save(out);
      clicks.Press(frames, kIosToolbarPanel, kIosNavigatorHotspot);
    }
    if (frames == kStart + 20) {
      hiddenByButton = !NavigatorVisible();
      clicks.Press(frames, kIosToolbarPanel, kIosGuidanceHotspot);  // the engines start
    }
    // Engines running: the runway step; its press opens the runway list.
    if (frames > kStart + 20 && station.pageMode == 2 && !listAsked) {
      listAsked = true;
      clicks.Press(frames, kIosToolbarPanel, kIosGuidanceHotspot);
      listFrame = frames;
    }
    if (listAsked && !taken && frames == listFrame + 10 && YRDAfindShown(kIosRunwayPanel)) {
      // The first runway of the list, clicked.
      if (auto* list = PanelWindow(kIosRunwayPanel)->findChild<QListWidget*>(); list && list->count() > 0) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        char line[64] = {};
        YRDAlistGetSelText(kIosRunwayPanel, kIosRunwayList, line, sizeof line);
        runway = line;
      }
      clicks.Press(frames, kIosRunwayPanel, kIosRunwayTakeHotspot);
      taken = true;
    }
    if ((taken && station.pageMode == 3 && frames > listFrame + 20) || frames == kLastFrame)
      QCoreApplication::postEvent(static_cast<QWidget*>(XEQMainWindow), new QCloseEvent);
    return 1;
  }

  // The tooltip the guidance button shows now, noted when it changes.
  void NoteTip() {
    const YRDA_HOTSPOT* h = YRDAfindHotspot(YRDAstate().topPanel, kIosToolbarPanel, kIosGuidanceHotspot);
    QWidget* w = PanelWindow(kIosToolbarPanel);
    if (!h || !w) return;
    const QPoint at = bundled::HotspotMiddle(kIosToolbarPanel, kIosGuidanceHotspot);
    std::string tip;
    if (!YRDAtooltipText(w, at.x(), at.y(), &tip)) tip = "(none)";
    if (tips.empty() || tips.back() != tip) tips.push_back(tip);
  }

  static constexpr int kStart = 30, kLastFrame = 2000;
  int frames = 0, listFrame = 0;
  bool openedByButton = false, hiddenByButton = false, listAsked = false, taken = false;
  std::string runway;
  std::vector<std::string> tips;
  Clicks clicks;
};

TEST(ToolbarInTheTrainer, NavigatorButtonOpensAndHidesTheNavigatorAndTheGuidanceTipFollowsItsSteps) {
  Instructor instructor;
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  EXPECT_EQ(bundled::RunTheTrainer(), 0);
  EXPECT_TRUE(instructor.openedByButton) << "the navigator did not open";
  EXPECT_TRUE(instructor.hiddenByButton) << "the navigator did not hide";
  ASSERT_TRUE(instructor.taken) << "the runway list never opened";
  EXPECT_FALSE(instructor.runway.empty());
  EXPECT_EQ(instructor.tips, (std::vector<std::string>{kTipStart, kTipRunway, kTipTakeoff}));
}

}  // namespace
