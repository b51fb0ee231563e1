// The bundled display-unit panels: each loads with its screen's draw region,
// and the on-screen unit takes the region as its view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_paths.h"
#include "du_panel.h"
#include "io/cspdu.h"
#include "support/message_capture.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_free.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/panel_sort.h"
#include "windows/yrda/core/settings.h"
#include "windows/yrda/draw/bitmap_table.h"
#include "windows/yrda/files/panel_file.h"

// Loads the build tree's panel set without the shared fixture, sorts it, and starts both on-screen
// units on it, so each must take its view's size and position from the picture tool's screen
// rectangle. The library keeps its state process-wide, so the test ends by undoing what it loaded
// and set.
extern CSPDU cSPDUCO;
extern CSPDU cSPDUCI;

namespace {

TEST(BundledDisplayUnits, LoadWithTheirScreenAsTheViewOfTheirUnit) {
  MessageCapture messages;
  YRDASettings.SetFolder(TARVEN_BUILD_ROOT "/data/panels");
  ASSERT_NE(YRDAload("panels.yrd", nullptr), nullptr);
  YRDAsortPanels();
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
  for (CSPDU* unit : {&cSPDUCO, &cSPDUCI}) {
    SCOPED_TRACE(unit->panelName);
    ASSERT_EQ(unit->Init(), 1);
    EXPECT_EQ(unit->viewWidth, panelart::du::kScreen.w);
    EXPECT_EQ(unit->viewHeight, panelart::du::kScreen.h);
    EXPECT_EQ(unit->viewX, panelart::du::kScreen.x);
    EXPECT_EQ(unit->viewY, panelart::du::kScreen.y);
    EXPECT_FALSE(unit->OnHotspotDown("drawregion"));
  }
  EXPECT_EQ(std::string(cSPDUCO.panelName), kDuPanelNames[0]);
  if (YRDAstate().topPanel) YRDAfreePanel(YRDAstate().topPanel);
  YRDAbmpTableFree();
  YRDASettings.SetFolder(nullptr);
  // The reset comes last because the panel to free is found through this state; clearing it first
  // would lose the pointer.
  YRDAstate() = YRDAinitialState();
}

}  // namespace
