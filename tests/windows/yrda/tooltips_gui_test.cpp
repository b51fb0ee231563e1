// A hotspot's tooltip shows on a real panel window when the cursor rests on it.
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>

#include <cstdlib>

#include "real_windows_fixture.h"
#include "support/test_gui.h"
#include "windows/yrda/layout/panel_open.h"
#include "windows/yrda/window/tooltips.h"

namespace {

class TooltipsGui : public RealWindowsTest {
 protected:
  void TearDown() override {
    YRDAtooltipDestroy();
    RealWindowsTest::TearDown();
  }
  // The cursor rests at (x, y) of the CDU's client area.
  void Rest(int x, int y) {
    QWidget* w = Window(cdu->window);
    const QPoint local(x, y);  // the CDU window has no border: widget and client agree
    QHelpEvent help(QEvent::ToolTip, local, w->mapToGlobal(local));
    QCoreApplication::sendEvent(w, &help);
  }
};

TEST_F(TooltipsGui, ThePanelsHotspotTipShowsWhereTheCursorRests) {
  TextCopy(cdu->hotspots[0].tooltip, "Line select key 1");
  TextCopy(cdu->panelNameText, "Left CDU");
  ASSERT_EQ(YRDAnew(cdu, 100, 60, 0, 0), 1);
  ASSERT_EQ(YRDAtooltipCreate(main), 1);
  ASSERT_EQ(YRDAtooltipAddPanel("CDUL", nullptr), 1);
  Rest(30, 35);
  EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, kTestGuiWaitMs));
  EXPECT_EQ(QToolTip::text().toStdString(), "Line select key 1");
  QTest::qWait(50);
  if (const char* shot = std::getenv("TARVEN_SHOT")) main->screen()->grabWindow(0).save(shot);
  Rest(150, 120);
  EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::text() == "Left CDU"; }, kTestGuiWaitMs));
  QToolTip::hideText();
}

}  // namespace
