// A hover highlight on a real panel window: it shows over the hotspot and
// the panel's own picture comes back when it goes.
#include <QImage>

#include <cstdlib>

#include "real_windows_fixture.h"
#include "windows/yrda/hotspots/highlights.h"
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

}  // namespace
