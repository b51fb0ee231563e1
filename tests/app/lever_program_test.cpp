// The levers, the thrust levers and the ADF panel in the running trainer on
// the bundled data: their panel files are the ones the picture tool writes,
// and a trainee's clicks and drags through the window system's input path
// reach the published blocks the aircraft reads.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "adf_panel.h"
#include "bundled_panel.h"
#include "exec/config_file.h"
#include "exec/cxeq.h"
#include "exec/cxeq_app.h"
#include "exec/main_window.h"
#include "gfx/qsd.h"
#include "io/cio_levers.h"
#include "io/cio_thr.h"
#include "io/cshwlevers.h"
#include "io/cshwthr.h"
#include "lever_panels.h"
#include "panel_list.h"
#include "support/message_capture.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"

// Compares the bundled lever and ADF panel files with the text generated from their descriptions,
// then works the levers with mouse events in a running trainer. The trainee task follows a frame
// timetable: flaps first, then gear, speed brake, the left thrust lever alone and both thrust
// levers by the grip. It reads the results from the global hardware objects declared here and
// stores them with screenshots, because the test examines them only after the trainer has closed.
// Each press is released before the next lever is touched.
extern CSHWFLP cSHWFLP;
extern CSHWGEAR cSHWGEAR;
extern CSHWSBK cSHWSBK;
extern CSHWTHR cSHWTHR;
extern CIO_THR cioTHR;

namespace {

using bundled::HotspotMiddle;
using bundled::kPanelFolder;
using bundled::ReadFile;

// The files are generated, so a change to a panel description needs the file written again; the
// failure message gives the command for it.
TEST(BundledLeverPanels, ThePanelFilesAreTheOnesThePictureToolWrites) {
  const struct {
    const char* panel;
    const char* file;
    std::string text;
  } files[] = {{"ADF_L", "adf_l.yrd", panelart::PanelFileText(panelart::adf::Record())},
               {"SMFLP", "smflp.yrd", panelart::PanelFileText(*panelart::DescribePanel("SMFLP", 0))},
               {"SMGEAR", "smgear.yrd", panelart::PanelFileText(*panelart::DescribePanel("SMGEAR", 0))},
               {"SMSBK", "smsbk.yrd", panelart::PanelFileText(*panelart::DescribePanel("SMSBK", 0))},
               {"SMTHR", "smthr.yrd", panelart::PanelFileText(*panelart::DescribePanel("SMTHR", 0))}};
  for (const auto& f : files)
    EXPECT_EQ(ReadFile(kPanelFolder + "/" + f.file), f.text)
        << "write data/panels/" << f.file << " again: panelart --panel-file " << f.panel;
}

// Gives null both when the panel is not found and when it has no window, so callers need only one
// check.
QWidget* PanelWindow(const char* panel) {
  YRDA_PANEL* p = YRDAfindPanel(YRDAstate().topPanel, panel);
  return p ? static_cast<QWidget*>(p->window) : nullptr;
}

// Window id 0 makes Qt grab the whole screen, so one picture takes in all the panels on it.
// Without a primary screen the image is empty.
QImage Screen() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->grabWindow(0).toImage() : QImage();
}

// Works the levers from the last place in the frame, as a trainee would.
class LeverTrainee : public CXEQ {
 public:
  LeverTrainee() : CXEQ("LeverTrainee", nullptr, XEQ_RATE_EVERY_FRAME, 0) {}

  int Run(int kind, double) override {
    if (kind != XEQ_RUN) return 1;
    ++frames;
    QWidget* flaps = PanelWindow("SMFLP");
    QWidget* thrust = PanelWindow("SMTHR");
    QWidget* gear = PanelWindow("SMGEAR");
    QWidget* brake = PanelWindow("SMSBK");
    // The frame has already been counted, so a step that falls on a frame skipped here is not made
    // up later.
    if (!flaps || !thrust || !gear || !brake) return 1;
    const int t = frames - kStart;
    // Samples the flap handle on 15 successive frames while the mouse is held at 40. This stands
    // before the switch, so the sample at 16 is taken before the button is released.
    if (t >= 2 && t <= 16) flapsSeen.push_back(cSHWFLP.output.handle);
    switch (t) {
      case 0:
        before = Screen();
        // Flaps: a press at UP, then one fast move to 40, held.
        QTest::mousePress(flaps, Qt::LeftButton, {}, HotspotMiddle("SMFLP", "FLAP_UP"));
        break;
      case 1:
        // One single move from UP to 40, with no mouse events at the detents between; any detent
        // seen on the way has to come from the lever code.
        QTest::mouseMove(flaps, HotspotMiddle("SMFLP", "FLAP_40"));
        break;
      case 16:
        QTest::mouseRelease(flaps, Qt::LeftButton, {}, HotspotMiddle("SMFLP", "FLAP_40"));
        QTest::mousePress(gear, Qt::LeftButton, {}, HotspotMiddle("SMGEAR", "GEAR_UP"));
        break;
      case 17:
        QTest::mouseRelease(gear, Qt::LeftButton, {}, HotspotMiddle("SMGEAR", "GEAR_UP"));
        QTest::mousePress(brake, Qt::LeftButton, {}, HotspotMiddle("SMSBK", "SpdBrkLvrArmed"));
        break;
      case 18:
        QTest::mouseRelease(brake, Qt::LeftButton, {}, HotspotMiddle("SMSBK", "SpdBrkLvrArmed"));
        // The left thrust lever alone, from idle up the track.
        from = HotspotMiddle("SMTHR", "THR_L");
        QTest::mousePress(thrust, Qt::LeftButton, {}, from);
        break;
      case 20:
        // The press point is kept in a member across frames, so moves and release are measured
        // from it. Screen y grows downwards, so subtracting 55 drags the lever up.
        QTest::mouseMove(thrust, from - QPoint(0, 55));
        break;
      case 22:
        QTest::mouseRelease(thrust, Qt::LeftButton, {}, from - QPoint(0, 55));
        break;
      case 24:
        // Read two frames after the release and before the grip is pressed, because the next drag
        // moves both levers.
        apart[0] = cSHWTHR.output.leverPercent[0];
        apart[1] = cSHWTHR.output.leverPercent[1];
        split = Screen();
        // Both together by the grip, further up.
        from = HotspotMiddle("SMTHR", "THROT_HANDLE");
        QTest::mousePress(thrust, Qt::LeftButton, {}, from);
        break;
      case 26:
        QTest::mouseMove(thrust, from - QPoint(0, 40));
        break;
      case 28:
        QTest::mouseRelease(thrust, Qt::LeftButton, {}, from - QPoint(0, 40));
        break;
      case 31:
        // Read three frames after the grip's release, just before the trainer is told to close.
        together[0] = cSHWTHR.output.leverPercent[0];
        together[1] = cSHWTHR.output.leverPercent[1];
        gearUp = cSHWGEAR.output.gearUp;
        brakePosition = cSHWSBK.output.leverPosition;
        after = Screen();
        QCoreApplication::postEvent(static_cast<QWidget*>(XEQMainWindow), new QCloseEvent);
        break;
      default:
        break;
    }
    return 1;
  }

  static constexpr int kStart = 40;
  int frames = 0;
  QPoint from;
  std::vector<int32_t> flapsSeen;
  double apart[2] = {}, together[2] = {}, brakePosition = -1;
  uint8_t gearUp = 0;
  QImage before, split, after;
};

TEST(LeversInTheTrainer, DragsAndClicksMoveTheLeversAndTheAircraftSeesEveryDetent) {
  LeverTrainee trainee;
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  EXPECT_EQ(bundled::RunTheTrainer(), 0);
  // Frame 71 is the step that stores the final readings; if the run ended earlier, the values
  // below would still be their initial ones.
  ASSERT_GE(trainee.frames, LeverTrainee::kStart + 31);
  // The fast drag from UP to 40 published every detent on the way.
  std::vector<int32_t> distinct;
  // Drops zeros and merges neighbouring repeats: 0, 1, 1, 2, 5, 5 becomes 1, 2, 5. Only neighbours
  // are merged, so a handle that went back to an earlier detent would still show and fail the
  // comparison.
  for (int32_t d : trainee.flapsSeen)
    if (d != 0 && (distinct.empty() || distinct.back() != d)) distinct.push_back(d);
  EXPECT_EQ(distinct, (std::vector<int32_t>{1, 2, 5, 10, 15, 25, 30, 40}));
  EXPECT_EQ(trainee.gearUp, 1);
  EXPECT_DOUBLE_EQ(trainee.brakePosition, kSpeedBrakeArmed);
  // The left lever went up alone; the grip brought both to one place.
  EXPECT_GT(trainee.apart[0], 20.0);
  // The right lever has to stay near idle while the left one is dragged by its own hotspot.
  EXPECT_LT(trainee.apart[1], 1.0);
  // The grip drag starts from where the first one left the left lever, so it has to end higher.
  EXPECT_GT(trainee.together[0], trainee.apart[0]);
  EXPECT_NEAR(trainee.together[0], trainee.together[1], 0.01);
  // Pictures are written only when the variable names a folder; the checks above do not depend on
  // them.
  if (const char* out = std::getenv("TARVEN_LEVER_SCREENSHOTS")) {
    trainee.before.save(QString::fromStdString(std::string(out) + "/levers_before.png"));
    trainee.split.save(QString::fromStdString(std::string(out) + "/levers_split.png"));
    trainee.after.save(QString::fromStdString(std::string(out) + "/levers_after.png"));
  }
}

}  // namespace
