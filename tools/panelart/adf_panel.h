#pragma once
// The on-screen ADF control panel "ADF_L": per receiver (L left, R right) a
// frequency window, the ADF and ANT flags, the OFF/ANT/ADF mode switch, the
// TEST button and three tuning knobs; the tone switch between the two. In
// the panel's design pixels. The digits are the mode control panel's glyphs.
// Names: docs/nav-adf-panels.md.
#include <string>

#include "panel_data.h"
#include "panel_geometry.h"

namespace panelart::adf {

constexpr const char* kPanelName = "ADF_L";
constexpr const char* kPanelFile = "adf_l.yrd";
constexpr int kPanelWidth = 420;
constexpr int kPanelHeight = 150;
constexpr int kHalf = 210;  // the right receiver's part starts here
constexpr const char* kBackgroundBitmap = "adf.bmp";
constexpr const char* kPressedBitmap = "adf_down.bmp";
constexpr const char* kPartsBitmap = "adf_parts.bmp";
constexpr unsigned kFlagInk = 0xF0F0E0;
constexpr unsigned kSelectInk = 0x40C8F0;

// Within a receiver's part (x from its left edge).
constexpr Rect kGlass{14, 26, 90, 28};
constexpr Rect kAdfFlag{110, 26, 34, 13};
constexpr Rect kAntFlag{110, 41, 34, 13};
// The mode switch: three positions top to bottom (OFF, ANT, ADF).
constexpr Rect kModeBox{152, 20, 48, 60};
constexpr int kModeRow = 20;
constexpr Rect kTestButton{152, 90, 48, 22};
// The knobs: outer (100 kHz), middle (10 kHz), inner (0.5 kHz).
constexpr int kKnobY = 96;
constexpr int kKnobX[3] = {30, 74, 112};
constexpr int kKnobRadius[3] = {17, 14, 11};
// The tone switch, across the middle of the panel: L, OFF, R.
constexpr Rect kToneBox{150, 124, 120, 18};

// Cells of the parts picture: the lit flags, the mode switch's three
// positions, the tone switch's three positions.
Rect FlagCell(int flag);   // 0 ADF, 1 ANT
Rect ModeCell(int state);  // element state: 0 ADF, 1 ANT, 2 OFF
Rect ToneCell(int state);  // element state: 0 OFF, 1 L, 2 R
constexpr int kPartsWidth = 3 * 120;
constexpr int kPartsHeight = 13 + 60 + 18;

PanelRecord Record();

}  // namespace panelart::adf
