// The on-screen display unit over a panel scaled with its window: the view
// covers the panel's screen at the panel's size, keeping the screen's shape
// when the window stretches it unevenly (centred in the stretched screen), and
// the primary flight display drawn into it fills it, its mode band's edge
// where the factor puts it, at 1280 x 1024 (factors 1) and at 1920 x 1080
// (1.5 across, 1.055 down: the display scales by 1.055 both ways).
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "build_paths.h"
#include "deu/formats/pfd/pfd_format.h"
#include "exec/fixed_text.h"
#include "gfx/qsd.h"
#include "io/cio_du.h"
#include "io/cspdu.h"
#include "support/executive_harness.h"
#include "support/test_gui.h"
#include "windows/cyrd/cyrdcont.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_free.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/record_arrays.h"

namespace {

constexpr int kRegion = 30, kScreen = 360;  // the bundled panels' draw region
constexpr double kDesign = 300.0;           // the display's design space

struct Drawn {
  QRect geometry;
  QImage picture;
};

// The unit's view after a frame of the panel at the factors, with a frame of
// the primary flight display drawn into it.
Drawn DrawAt(double xFactor, double yFactor) {
  Drawn drawn;
  [&] {
    ASSERT_TRUE(TestGuiForProgram());
    QWidget host;
    host.resize(1920, 1080);
    ASSERT_EQ(QSDloadDriverFrom(nullptr, &host, 1, QSD_DRIVER_FOLDER), 1);
    {
      ExecutiveHarness harness;
      CYRDCONT clients;
      CIO_DU block("CIO_DU@cioDUCO");
      CSPDU du(&block, kDuPanelNames[0], 1, 0);

      YRDAstate() = YRDAinitialState();
      YRDA_PANEL* top = YRDApanelArrayAlloc(1);
      TextCopy(top->name, "MAIN");
      YRDAsetTopPanel(top, true);
      ASSERT_EQ(YRDAchildArrayAlloc(top, 1), 1);
      YRDA_PANEL* panel = &top->children[0];
      TextCopy(panel->name, kDuPanelNames[0]);
      panel->parent = top;
      panel->xScale = xFactor;
      panel->yScale = yFactor;
      panel->shown = 1;
      panel->window = &host;
      panel->drawRegions = YRDAdrawRegionArrayAlloc(1);
      panel->drawRegionCount = 1;
      TextCopy(panel->drawRegions[0].name, kDuDrawRegion);
      panel->drawRegions[0].design =
          panel->drawRegions[0].current = {kRegion, kRegion, kRegion + kScreen, kRegion + kScreen};

      EXPECT_EQ(harness.Initialise(), 1);
      EXPECT_EQ(harness.RunFrames(2), 1);

      CDEUFMT_PFD pfd;
      pfd.Dispatch(1, 0.1);
      pfd.inputs.powered = 1;
      pfd.inputs.altitude.value = 1400.0;
      pfd.inputs.altitude.ssm = SSM_NO;
      pfd.Dispatch(2, 0.1);
      pfd.channel.SetName(kDuPanelNames[0]);
      pfd.channel.configured = pfd.channel.enabled = 1;
      pfd.channel.SetLevel(1.0);
      pfd.Dispatch(2, 0.0);

      auto* view = host.findChild<QWidget*>(kDuPanelNames[0]);
      EXPECT_NE(view, nullptr);
      if (view) {
        drawn.geometry = view->geometry();
        drawn.picture = view->grab().toImage();
      }
      YRDAfreePanel(YRDAstate().topPanel);
      YRDAstate() = YRDAinitialState();
    }
    QSDunloadDriver();
  }();
  return drawn;
}

// The rightmost grey pixel of a row: the mode annunciator's band.
int RightmostGrey(const QImage& image, int y) {
  for (int x = image.width() - 1; x >= 0; --x) {
    const QRgb c = image.pixel(x, y);
    if (qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) > 40 && qRed(c) < 200) return x;
  }
  return -1;
}

TEST(DisplayUnitScale, TheViewAndTheDisplayInItScaleWithThePanel) {
  const struct { double x, y; } factors[] = {{1.0, 1.0}, {1.5, 1080.0 / 1024.0}};
  int unscaledEdge = -1;
  for (const auto& f : factors) {
    SCOPED_TRACE(testing::Message() << f.x << " x " << f.y);
    const Drawn d = DrawAt(f.x, f.y);
    ASSERT_FALSE(d.picture.isNull());
    const double s = std::min(f.x, f.y);
    const int side = static_cast<int>(std::ceil(kScreen * s));
    const double left = kRegion * f.x + kScreen * (f.x - s) / 2.0;
    const double top = kRegion * f.y + kScreen * (f.y - s) / 2.0;
    EXPECT_EQ(d.geometry,
              QRect(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), side, side));
    ASSERT_EQ(d.picture.size(), QSize(side, side));
    // The band's right edge, in a row through it, stands where the factor puts it.
    const int edge = RightmostGrey(d.picture, static_cast<int>(10.0 / kDesign * side));
    ASSERT_GT(edge, 0);
    if (unscaledEdge < 0) unscaledEdge = edge;
    EXPECT_NEAR(edge, unscaledEdge * s, 2.0 * s);
  }
}

}  // namespace
