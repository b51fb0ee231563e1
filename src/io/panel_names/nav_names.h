#pragma once
// The names the on-screen client of the navigation radio panels
// binds: its panels and the names of their records. Written by
// tools/panelart (panelart --names nav_names.h) from the panels'
// descriptions: change a name there and write this file again.

namespace nav_names {

// Panels.
constexpr const char* kPanel_NAVL = "NAVL";
constexpr const char* kPanel_NAVR = "NAVR";

// Hotspots.
constexpr const char* kTfr = "Tfr";
constexpr const char* kTest = "Test";
constexpr const char* kTuneOuterDelta_Dec = "TuneOuterDelta_Dec";
constexpr const char* kTuneOuterDelta_Inc = "TuneOuterDelta_Inc";
constexpr const char* kTuneInnerDelta_Dec = "TuneInnerDelta_Dec";
constexpr const char* kTuneInnerDelta_Inc = "TuneInnerDelta_Inc";

// Elements.
constexpr const char* kACTIVE_0 = "ACTIVE_0";
constexpr const char* kACTIVE_1 = "ACTIVE_1";
constexpr const char* kACTIVE_2 = "ACTIVE_2";
constexpr const char* kLEFT_DECIMAL = "LEFT_DECIMAL";
constexpr const char* kACTIVE_3 = "ACTIVE_3";
constexpr const char* kACTIVE_4 = "ACTIVE_4";
constexpr const char* kSTBY_0 = "STBY_0";
constexpr const char* kSTBY_1 = "STBY_1";
constexpr const char* kSTBY_2 = "STBY_2";
constexpr const char* kRIGHT_DECIMAL = "RIGHT_DECIMAL";
constexpr const char* kSTBY_3 = "STBY_3";
constexpr const char* kSTBY_4 = "STBY_4";

}  // namespace nav_names
