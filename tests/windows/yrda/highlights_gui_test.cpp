// A hover highlight on a real panel window: it shows over the hotspot and
// the panel's own picture comes back when it goes.
#include <QImage>

#include <cstdlib>

#include "real_windows_fixture.h"
#include "windows/yrda/core/panel_ops.h"
#include "windows/yrda/hotspots/highlights.h"
#include "windows/yrda/hotspots/hit_test.h"
#include "windows/yrda/hotspots/hotspot_actions.h"
#include "windows/yrda/layout/panel_open.h"

namespace {

class HighlightsGui : public RealWindowsTest {
 protected:
  QColor At(int x, int y) { return Window(cdu->window)->grab().toImage().pixelColor(x, y); }
};

TEST_F(HighlightsGui, AHoverHighlightIsDrawnAndRemovedOnTheWindow) {
  YRDA_HOTSPOT& h = cdu->hotspots[2];  // POWER {100, 100, 130, 120}
  h.rectCurrent = {100, 100, 160, 124};
  h.highlightMode = kYrdaHighlightHover;
  h.highlightStyle = 8;  // "PUSH"
  h.highlightColour = 9;
  h.highlightPenWidth = 2;
  h.highlightOriginCurrent = {100, 100};
  h.highlightBoxCurrent = {100, 100, 60, 24};
  ASSERT_EQ(YRDAnew(cdu, 100, 60, 0, 0), 1);
  QTest::qWait(20);
  const QColor background = At(100, 100);
  for (int i = 0; i < kYrdaHoverThreshold; ++i) YRDAhoverTrack(top, cdu->window, 120, 110);
  ASSERT_EQ(h.highlightDrawn, 1);
  QTest::qWait(20);
  EXPECT_EQ(At(100, 100), QColor(255, 255, 255));
  if (const char* shot = std::getenv("TARVEN_SHOT")) main->grab().save(shot);
  YRDAhoverTrack(top, cdu->window, 10, 140);
  YRDAhoverClear();
  QTest::qWait(20);
  EXPECT_EQ(h.highlightDrawn, 0);
  EXPECT_EQ(At(100, 100), background);
}

// Highlights drawn always stay on top of what is drawn under them: the look
// of the pressed hotspot beneath one, and a lamp beneath another going out
// and on again.
TEST_F(HighlightsGui, AlwaysHighlightsSurviveAPressUnderThemAndALampChange) {
  YRDApanelOps().hotspotRunAction = &YRDAhotspotRunAction;
  YRDApanelOps().elementRunState = &YRDAelementRunState;
  const auto always = [](YRDA_HOTSPOT& h, YRDA_POINT origin) {
    h.highlightMode = kYrdaHighlightAlways;
    h.highlightStyle = 0;
    h.highlightColour = 8;  // yellow
    h.highlightPenWidth = 1;
    h.highlightOriginCurrent = origin;
  };
  always(cdu->hotspots[IndexOf("LSK01L")], {20, 30});   // black, white while pressed
  always(cdu->hotspots[IndexOf("LSK02L")], {150, 10});  // the lamp's size, over it
  YRDA_ELEMENT& lamp = cdu->elements[0];                // red {150, 10, 170, 20} when on
  lamp.posCurrent = {150, 10};
  lamp.actions[0] = kYrdaActErase;
  ASSERT_EQ(YRDAnew(cdu, 100, 60, 0, 0), 1);
  YRDAhoverTrack(top, cdu->window, 190, 140);
  QTest::qWait(20);
  const QColor yellow(255, 255, 0), white(255, 255, 255), red(255, 0, 0), black(0, 0, 0);
  ASSERT_EQ(At(20, 30), yellow);
  ASSERT_EQ(At(150, 10), yellow);
  const QColor background = At(100, 80);

  YRDAhitTest(kYrdaActionPress, 0, 30, 35, top, cdu->window);
  QTest::qWait(20);
  EXPECT_EQ(At(30, 35), white);
  EXPECT_EQ(At(20, 30), yellow) << "the press covered the highlight";
  EXPECT_EQ(At(39, 39), yellow);
  YRDAhitTest(kYrdaActionRelease, 0, 30, 35, top, cdu->window);
  QTest::qWait(20);
  EXPECT_EQ(At(30, 35), black);
  EXPECT_EQ(At(20, 30), yellow) << "the release covered the highlight";

  YRDAelementSetState(top, "CDUL", "MSG", 0);
  QTest::qWait(20);
  EXPECT_EQ(At(160, 15), background);
  EXPECT_EQ(At(150, 10), yellow) << "the lamp going out took the highlight";
  YRDAelementSetState(top, "CDUL", "MSG", 1);
  QTest::qWait(20);
  EXPECT_EQ(At(160, 15), red);
  EXPECT_EQ(At(150, 10), yellow) << "the lamp coming on covered the highlight";
  EXPECT_EQ(At(169, 19), yellow);
  if (const char* shot = std::getenv("TARVEN_SHOT")) main->grab().save(shot);
}

}  // namespace
