#pragma once
// The on-screen weather-radar control panel "WRP_VUSK": a left and a right
// half, each with its five mode buttons, gain and tilt knobs and the
// gain-uncalibrated lamp, and the TEST button between them, in the panel's
// design pixels. Names: docs/wxr-panel.md.
#include <string>

#include "panel_data.h"
#include "panel_geometry.h"

namespace panelart::wrp {

constexpr const char* kPanelName = "WRP_VUSK";
constexpr const char* kPanelFile = "wrp_vusk.yrd";
constexpr int kPanelWidth = 360;
constexpr int kPanelHeight = 220;
constexpr const char* kBackgroundBitmap = "wrp.bmp";
constexpr const char* kPressedBitmap = "wrp_down.bmp";
constexpr const char* kLitBitmap = "wrp_lit.bmp";

constexpr int kHalfWidth = 180;
constexpr int kModeButtons = 5;
// The mode buttons' legends and hotspot stems, left to right; a half's
// hotspot adds "L" or "R".
constexpr const char* kModeLegends[kModeButtons] = {"WX+T", "WX", "MAP", "IDNT", "TFR"};
constexpr const char* kModeStems[kModeButtons] = {"WxtBtn", "WxBtn", "MapBtn", "IdntBtn", "TfrBtn"};

// The half's mode button i (0-4), its lamp, its knobs' centres.
Rect ModeButton(int half, int i);
Rect UncalibratedLamp(int half);
constexpr int kKnobY = 118, kKnobRadius = 22;
int GainKnobX(int half);
int TiltKnobX(int half);
constexpr Rect kTestButton{158, 182, 44, 24};

PanelRecord Record();

}  // namespace panelart::wrp
