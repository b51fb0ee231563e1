// The route on display unit 2 of the running trainer on the bundled data,
// the navigation display's and, in a cockpit of round dials, the heading/map
// dial's: the sample company route keyed on the on-screen CDU as a trainee
// keys it, as the display takes it before and after EXEC (its pictures are
// kept in the build folder to look at).
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <cstring>
#include <string>
#include <vector>

#include "build_paths.h"
#include "bundled_panel.h"
#include "cdu_panel.h"
#include "deu/common/deu_map_lists.h"
#include "deu/cseideu.h"
#include "du_panel.h"
#include "ecp_panel.h"
#include "exec/config_file.h"
#include "exec/cxeq.h"
#include "exec/main_window.h"
#include "fms/csfmfmc.h"
#include "support/message_capture.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"

extern CSFMFMC cSFMFMC1;
extern CSEIDEU cSDEU1;

namespace {

// Keys the route from the last place in each frame: a press and a release
// for every key, through the window system's input path, then looks at the
// display unit before and after EXEC.
class RouteTrainee : public CXEQ {
 public:
  // `onDials`: the route is looked at in the heading/map dial's map lists.
  explicit RouteTrainee(bool onDials = false)
      : CXEQ("RouteTrainee", nullptr, XEQ_RATE_EVERY_FRAME, 0), dials(onDials) {
    auto key = [this](const std::string& legend) {
      for (const panelart::cdu::Key& k : panelart::cdu::Keys(cSFMFMC1.options.pageModeA))
        if (k.legend == legend || k.name == legend) return k.name;
      missing += legend + " ";
      return std::string();
    };
    auto type = [&](const std::string& text) {
      for (char c : text) keys.push_back({key(std::string(1, c)), false});
    };
    // The plan map on display unit 2: it stands on the route, whatever the
    // inertial references' alignment.
    keys.push_back({"Plan_Mode_Selected", true});
    keys.push_back({key("RTE"), false});
    type("LSXA");
    keys.push_back({"LSK01L", false});
    type("LSXB");
    keys.push_back({"LSK01R", false});
    type("XAXB01");
    keys.push_back({"LSK02L", false});
    keys.push_back({"LSK06R", false});  // ACTIVATE
    // The company route's departure from runway 32.
    keys.push_back({key("DEP\nARR"), false});
    keys.push_back({"LSK01L", false});
    keys.push_back({"LSK02R", false});
    keys.push_back({"", false});  // look: the modified route
    keys.push_back({key("EXEC"), false});
    keys.push_back({"", false});  // look: the active route
  }

  int Run(int kind, double) override {
    if (kind != XEQ_RUN) return 1;
    ++frames;
    const int step = (frames - kStart) / kFramesPerKey, phase = (frames - kStart) % kFramesPerKey;
    if (frames < kStart || step >= static_cast<int>(keys.size())) return 1;
    const auto& [name, onEcp] = keys[step];
    const char* panelName = onEcp ? panelart::ecp::kPanelName : panelart::cdu::kPanelName;
    if (name.empty()) {
      if (phase == kFramesPerKey - 1) Look(step);
      return 1;
    }
    YRDA_PANEL* panel = YRDAfindPanel(YRDAstate().topPanel, panelName);
    auto* window = panel ? static_cast<QWidget*>(panel->window) : nullptr;
    const QPoint at = bundled::HotspotMiddle(panelName, name.c_str());
    if (!window || at.isNull()) {
      missing += name + " ";
      return 1;
    }
    if (phase == 0) QTest::mousePress(window, Qt::LeftButton, {}, at);
    if (phase == 1) QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    return 1;
  }

  void Look(int step) {
    YRDA_PANEL* du = YRDAfindPanel(YRDAstate().topPanel, panelart::du::kPanelNames[1]);
    auto* window = du ? static_cast<QWidget*>(du->window) : nullptr;
    const NDInputs& nd = cSDEU1.ndInputs;
    Seen seen;
    seen.mode = dials ? cSDEU1.mapDialBlock.displayMode : nd.mode;
    seen.format = cSDEU1.formatCode[1];
    const DeuMapInputs* lists = dials ? cSDEU1.mapDialMap.lists : nd.mapLists;
    if (lists) {
      for (int l = 0; l < kDeuMapLegLists; ++l) {
        const NDMapLegList& list = lists->mapLegLists[l];
        seen.counts[l] = list.count;
        if (list.count > 0)
          seen.firstFix[l] = std::string(list.legs[0].fixIdent, strnlen(list.legs[0].fixIdent, 8));
      }
    }
    if (window) seen.picture = window->grab().toImage();
    const bool last = step + 1 == static_cast<int>(keys.size());
    (last ? active : modified) = seen;
    if (last) QCoreApplication::postEvent(static_cast<QWidget*>(XEQMainWindow), new QCloseEvent);
  }

  // What display unit 2's navigation display had to draw, and its picture.
  struct Seen {
    int mode = -1;
    int format = -1;
    int counts[kDeuMapLegLists] = {-1, -1, -1, -1};
    std::string firstFix[kDeuMapLegLists];
    QImage picture;
  };

  static constexpr int kStart = 40, kFramesPerKey = 4;
  bool dials;
  std::vector<std::pair<std::string, bool>> keys;
  std::string missing;
  int frames = 0;
  Seen modified, active;
};

// The route the FMC publishes reaches display unit 2's navigation display
// in the style of its state: the route keyed and activated waits for EXEC
// in the list of the route not yet active (dashed), and EXEC moves it to
// the active route's list (solid).
TEST(NdRouteInTheTrainer, AKeyedRouteIsTheDashedRouteUntilExecThenTheActiveOne) {
  RouteTrainee trainee;
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  EXPECT_EQ(bundled::RunTheTrainer(), 0);
  EXPECT_EQ(trainee.missing, "");
  ASSERT_GE(trainee.frames,
            RouteTrainee::kStart + RouteTrainee::kFramesPerKey * static_cast<int>(trainee.keys.size() - 1));
  const std::string folder = TARVEN_BUILD_ROOT;
  trainee.modified.picture.save(QString::fromStdString(folder + "/nd_route_before_exec.png"));
  trainee.active.picture.save(QString::fromStdString(folder + "/nd_route_after_exec.png"));
  EXPECT_EQ(trainee.modified.mode, 3) << "display unit 2 is not in plan mode";
  // Before EXEC: the pending route, from the departure runway.
  EXPECT_EQ(trainee.modified.counts[0], 0);
  EXPECT_GE(trainee.modified.counts[1], 1);
  EXPECT_EQ(trainee.modified.firstFix[1], "RW32");
  // After EXEC: the active route.
  EXPECT_GE(trainee.active.counts[0], 1);
  EXPECT_EQ(trainee.active.counts[1], 0);
  EXPECT_EQ(trainee.active.firstFix[0], "RW32");
}

// In a cockpit of round dials the same route reaches display unit 2's
// heading/map dial through the unit's map lists of the map dial.
TEST(NdRouteInTheTrainer, TheMapDialTakesTheKeyedRouteAsTheNavigationDisplayDoes) {
  RouteTrainee trainee(/*dials=*/true);
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  EXPECT_EQ(bundled::RunTheTrainer([] { OptionsDat.SetValue("DEU", "GLASS_DISPLAYS", "0"); }), 0);
  EXPECT_EQ(trainee.missing, "");
  ASSERT_GE(trainee.frames,
            RouteTrainee::kStart + RouteTrainee::kFramesPerKey * static_cast<int>(trainee.keys.size() - 1));
  const std::string folder = TARVEN_BUILD_ROOT;
  trainee.modified.picture.save(QString::fromStdString(folder + "/map_dial_route_before_exec.png"));
  trainee.active.picture.save(QString::fromStdString(folder + "/map_dial_route_after_exec.png"));
  EXPECT_EQ(trainee.active.format, kDeuCodeMapDial);
  EXPECT_EQ(trainee.modified.mode, 3) << "display unit 2 is not in plan mode";
  EXPECT_EQ(trainee.modified.counts[0], 0);
  EXPECT_GE(trainee.modified.counts[1], 1);
  EXPECT_EQ(trainee.modified.firstFix[1], "RW32");
  EXPECT_GE(trainee.active.counts[0], 1);
  EXPECT_EQ(trainee.active.counts[1], 0);
  EXPECT_EQ(trainee.active.firstFix[0], "RW32");
}

}  // namespace
