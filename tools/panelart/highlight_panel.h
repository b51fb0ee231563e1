#pragma once
// The highlight styles panel "HILITE": sixteen sample buttons in a grid, one
// per highlight style 1-16, each shown always. The sample lessons open it
// over the cockpit so a trainee sees what every style looks like.
#include <string>

#include "panel_data.h"
#include "panel_geometry.h"

namespace panelart::hilite {

constexpr const char* kPanelName = "HILITE";
constexpr const char* kPanelFile = "hilite.yrd";
constexpr const char* kBackgroundBitmap = "hilite.bmp";
constexpr const char* kLitBitmap = "hilite_lit.bmp";
constexpr int kColumns = 4, kRows = 4;
constexpr int kCellWidth = 150, kCellHeight = 96;
constexpr int kTitleHeight = 34;
constexpr int kPanelWidth = kColumns * kCellWidth;
constexpr int kPanelHeight = kTitleHeight + kRows * kCellHeight + 6;
constexpr int kStyles = kColumns * kRows;

// Style s (1-16): what it shows, as the caption under its button says.
const char* StyleCaption(int style);
// Style s's button; the highlight is drawn over it.
Rect Button(int style);
// Where the caption is written under the button.
Rect Caption(int style);

PanelRecord Record();

}  // namespace panelart::hilite
