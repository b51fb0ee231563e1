// The mode control panel in the running trainer on the bundled data: clicks,
// the wheel and a drag through the window system's input path, and what the
// panel's window then shows, read from its pixels. A test block stands in for
// the master flight-control computer: it takes the targets the panel
// publishes, as the computer does, and lights the lamps of the modes pressed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

#include "blocks/autoflight/csapfcc_output.h"
#include "bundled_panel.h"
#include "exec/config_file.h"
#include "exec/cxeq.h"
#include "exec/cxeq_app.h"
#include "exec/main_window.h"
#include "exec/module_data_table.h"
#include "gfx/qsd.h"
#include "io/cio_mcp.h"
#include "io/cshwmcp.h"
#include "io/cspmcp.h"
#include "mcp_panel.h"
#include "support/message_capture.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"

extern CSHWMCP cSHWMCP;
extern CIO_MCP cioMCP;

namespace {

namespace mcp = panelart::mcp;

QPoint Middle(const char* hotspot) { return bundled::HotspotMiddle(mcp::kPanelName, hotspot); }

void Wheel(QWidget* w, QPoint at, int notches) {
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

// Green pixels of a lamp bar in the window's picture.
int GreenIn(const QImage& image, const mcp::Button& b) {
  int green = 0;
  for (int y = b.rect.y + 5; y < b.rect.y + 8; ++y) {
    for (int x = b.rect.x + 10; x < b.rect.x + b.rect.w - 10; ++x) {
      const QRgb p = image.pixel(x, y);
      if (qGreen(p) > 150 && qRed(p) < 150 && qBlue(p) < 150) ++green;
    }
  }
  return green;
}

const mcp::Button& ButtonNamed(const std::string& name) {
  for (const mcp::Button& b : mcp::Buttons())
    if (b.name == name) return b;
  return mcp::Buttons().front();
}

// Drives the panel from the last place in the frame, as a trainee would.
class McpTrainee : public CXEQ {
 public:
  McpTrainee() : CXEQ("McpTrainee", nullptr, XEQ_RATE_EVERY_FRAME, 0) {
    fcc.master = 1;
    fcc.targetSpeedInt = 250;
    fcc.targetAltitudeInt = 10000;
    fcc.targetHeadingInt = 90;
    fcc.targetMach = 0.6;
  }

  int Run(int kind, double) override {
    if (kind != XEQ_RUN) return 1;
    ++frames;
    // The computer takes the panel's targets and lights HDG SEL once pressed.
    const CSHWMCPOutput& out = cSHWMCP.output;
    fcc.targetHeadingInt = out.selectedHeading;
    fcc.targetAltitudeInt = out.selectedAltitude;
    fcc.targetSpeedInt = out.selectedSpeed;
    if (out.hdgSelButton) {
      fcc.mcpLamps = fcc.mcpLamps | kLampHdgSel;
      pressSeen = frames;
    }
    YRDA_PANEL* panel = YRDAfindPanel(YRDAstate().topPanel, mcp::kPanelName);
    auto* window = panel ? static_cast<QWidget*>(panel->window) : nullptr;
    if (!window) return 1;
    switch (frames - kStart) {
      case 0:
        before = window->grab().toImage();
        headingBefore = Heading();
        QTest::mousePress(window, Qt::LeftButton, {}, Middle("Hdg_Sel_Sw"));
        break;
      case 2:
        QTest::mouseRelease(window, Qt::LeftButton, {}, Middle("Hdg_Sel_Sw"));
        break;
      case 6:
        lit = window->grab().toImage();
        // Three notches away from the user over the knob's lower half.
        Wheel(window, Middle("HeadingKnobDelta_Dec"), 3);
        break;
      case 9:
        headingAfterWheel = Heading();
        // Pressed on the altitude knob's upper half (one up), dragged three
        // counts' worth upward, let go.
        dragFrom = Middle("AltKnobDelta_Inc");
        QTest::mousePress(window, Qt::LeftButton, {}, dragFrom);
        break;
      case 11:
        QTest::mouseMove(window, dragFrom - QPoint(0, 3 * kMcpDragPixelsPerCount + 2));
        break;
      case 13:
        QTest::mouseRelease(window, Qt::LeftButton, {}, dragFrom - QPoint(0, 3 * kMcpDragPixelsPerCount + 2));
        break;
      case 16:
        altitudeAfterDrag = cSHWMCP.output.selectedAltitude;
        after = window->grab().toImage();
        QCoreApplication::postEvent(static_cast<QWidget*>(XEQMainWindow), new QCloseEvent);
        break;
      default:
        break;
    }
    return 1;
  }
  static std::string Heading() { return std::string(cioMCP.headingWindow, kMcpHeadingWindowChars); }

  static constexpr int kStart = 40;
  CSAPFCCOutput fcc{};
  int frames = 0, pressSeen = -1;
  int32_t altitudeAfterDrag = 0;
  std::string headingBefore, headingAfterWheel;
  QPoint dragFrom;
  QImage before, lit, after;
};

TEST(McpInTheTrainer, AClickWheelAndDragTurnTheTargetsAndTheLampFollowsTheComputer) {
  McpTrainee trainee;
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  const void* fccSlot = ModuleDataTable[kSlotCSAPFCC1];
  ModuleDataTable[kSlotCSAPFCC1] = &trainee.fcc;
  EXPECT_EQ(bundled::RunTheTrainer(), 0);
  ModuleDataTable[kSlotCSAPFCC1] = fccSlot;

  ASSERT_GE(trainee.frames, McpTrainee::kStart + 16);
  // The press reached the model in the frame after the click.
  EXPECT_GE(trainee.pressSeen, McpTrainee::kStart);
  const mcp::Button& hdgSel = ButtonNamed("Hdg_Sel_Sw");
  ASSERT_FALSE(trainee.before.isNull());
  EXPECT_EQ(GreenIn(trainee.before, hdgSel), 0) << "the lamp starts dark";
  EXPECT_GT(GreenIn(trainee.lit, hdgSel), 20) << "the computer's lamp is not shown";
  EXPECT_EQ(GreenIn(trainee.lit, ButtonNamed("LNav_Sw")), 0);
  // The wheel: three notches up; the drag: the press and three more.
  EXPECT_EQ(trainee.headingBefore, "090");
  EXPECT_EQ(trainee.headingAfterWheel, "093");
  EXPECT_EQ(trainee.altitudeAfterDrag, 10000 + 4 * kMcpAltitudeStep);
  // The heading window's digits changed on the screen.
  const mcp::Window& heading = mcp::Windows()[2];
  const QRect glass(heading.glass.x, heading.glass.y, heading.glass.w, heading.glass.h);
  EXPECT_NE(trainee.before.copy(glass), trainee.after.copy(glass));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Are you sure you want to exit?"}));
  if (const char* out = std::getenv("TARVEN_PANEL_SCREENSHOT")) trainee.after.save(out);
}

// With the trainer's own flight-control computers: the wheel on the altitude
// knob sets an altitude that the computers take and the window keeps.
class AltitudeWheel : public CXEQ {
 public:
  AltitudeWheel() : CXEQ("AltitudeWheel", nullptr, XEQ_RATE_EVERY_FRAME, 0) {}
  int Run(int kind, double) override {
    if (kind != XEQ_RUN) return 1;
    ++frames;
    YRDA_PANEL* panel = YRDAfindPanel(YRDAstate().topPanel, mcp::kPanelName);
    auto* window = panel ? static_cast<QWidget*>(panel->window) : nullptr;
    if (!window) return 1;
    if (frames == kStart) Wheel(window, Middle("AltKnobDelta_Inc"), 5);
    if (frames == kStart + 10) {
      window_ = std::string(cioMCP.altitudeWindow, kMcpAltitudeWindowChars);
      QCoreApplication::postEvent(static_cast<QWidget*>(XEQMainWindow), new QCloseEvent);
    }
    return 1;
  }
  static constexpr int kStart = 40;
  int frames = 0;
  std::string window_;
};

TEST(McpInTheTrainer, TheComputersKeepTheAltitudeTheWheelSets) {
  AltitudeWheel wheel;
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  EXPECT_EQ(bundled::RunTheTrainer(), 0);
  ASSERT_GE(wheel.frames, AltitudeWheel::kStart + 10);
  EXPECT_EQ(wheel.window_, "  500");
}

}  // namespace
