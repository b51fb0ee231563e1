#pragma once
// The on-screen navigation control panels "NAVL" and "NAVR": where the two
// frequency windows, the TFR and TEST buttons and the tuning knobs lie, in
// the panels' design pixels. Both panels share one picture; their panel files
// differ in the panel's name. The digits are the glyphs of the mode control
// panel's parts picture. Names: docs/nav-adf-panels.md.
#include <string>

#include "panel_data.h"
#include "panel_geometry.h"

namespace panelart::nav {

constexpr int kPanelWidth = 300;
constexpr int kPanelHeight = 120;
constexpr const char* kBackgroundBitmap = "nav.bmp";
constexpr const char* kPressedBitmap = "nav_down.bmp";

// The windows' glass: six cells, the point in the fourth.
constexpr Rect kActiveGlass{14, 30, 90, 28};
constexpr Rect kStandbyGlass{152, 30, 90, 28};
constexpr Rect kTransferButton{112, 30, 34, 28};
constexpr Rect kTestButton{252, 30, 38, 28};
// The knobs: outer (whole MHz) and inner (hundredths).
constexpr int kOuterX = 176, kOuterY = 90, kOuterRadius = 20;
constexpr int kInnerX = 230, kInnerY = 90, kInnerRadius = 14;

// The two receivers' panels and their files.
constexpr const char* kPanelNames[2] = {"NAVL", "NAVR"};
constexpr const char* kPanelFiles[2] = {"navl.yrd", "navr.yrd"};

// The panel of receiver 0 ("NAVL") or 1 ("NAVR").
PanelRecord Record(int receiver);

}  // namespace panelart::nav
