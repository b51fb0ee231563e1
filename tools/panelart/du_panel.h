#pragma once
// The on-screen display units "DU_CO" and "DU_CI": a bezel around a screen
// whose draw region "drawregion" the display electronics draw into. Until a
// format draws, the screen shows a placeholder.
#include <string>

#include "panel_data.h"
#include "panel_geometry.h"

namespace panelart::du {

constexpr int kPanelWidth = 420;
constexpr int kPanelHeight = 420;
constexpr Rect kScreen{30, 30, 360, 360};
constexpr const char* kPanelNames[2] = {"DU_CO", "DU_CI"};
constexpr const char* kPanelFiles[2] = {"du_co.yrd", "du_ci.yrd"};
constexpr const char* kBackgroundBitmap = "du.bmp";

// The panel of unit 0 (CO) or 1 (CI).
PanelRecord Record(int unit);

}  // namespace panelart::du
