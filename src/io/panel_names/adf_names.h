/*
 * Gives the ADF panel's record names as constants, so that a misspelt name fails to compile
 * instead of silently matching no record. The constants have internal linkage, so several source
 * files can include them without clashing at link time.
 */
#pragma once
// The names the on-screen client of the ADF radio panel
// binds: its panels and the names of their records. Written by
// tools/panelart (panelart --names adf_names.h) from the panels'
// descriptions: change a name there and write this file again.

namespace adf_names {

// Panels.
constexpr const char* kPanel_ADF_L = "ADF_L";

// Hotspots.
constexpr const char* kL_OUTER_MINUS = "L_OUTER_MINUS";
// Each knob ring has two hotspots, a MINUS and a PLUS half, and the two need rows with opposite
// step values.
constexpr const char* kL_OUTER_PLUS = "L_OUTER_PLUS";
constexpr const char* kL_MIDDL_MINUS = "L_MIDDL_MINUS";
constexpr const char* kL_MIDDL_PLUS = "L_MIDDL_PLUS";
constexpr const char* kL_INNER_MINUS = "L_INNER_MINUS";
constexpr const char* kL_INNER_PLUS = "L_INNER_PLUS";
// The three positions are separate hotspots, while the switch's picture is the one element
// kLhAdfAntModeSw without a suffix.
constexpr const char* kLhAdfAntModeSw_Off = "LhAdfAntModeSw_Off";
constexpr const char* kLhAdfAntModeSw_Ant = "LhAdfAntModeSw_Ant";
constexpr const char* kLhAdfAntModeSw_Adf = "LhAdfAntModeSw_Adf";
constexpr const char* kLhTestPushbutton = "LhTestPushbutton";
// The right side repeats the left side's names with R_ or Rh in front, so a row copied across
// needs both its name and its field changed.
constexpr const char* kR_OUTER_MINUS = "R_OUTER_MINUS";
constexpr const char* kR_OUTER_PLUS = "R_OUTER_PLUS";
constexpr const char* kR_MIDDL_MINUS = "R_MIDDL_MINUS";
constexpr const char* kR_MIDDL_PLUS = "R_MIDDL_PLUS";
constexpr const char* kR_INNER_MINUS = "R_INNER_MINUS";
constexpr const char* kR_INNER_PLUS = "R_INNER_PLUS";
constexpr const char* kRhAdfAntModeSw_Off = "RhAdfAntModeSw_Off";
constexpr const char* kRhAdfAntModeSw_Ant = "RhAdfAntModeSw_Ant";
constexpr const char* kRhAdfAntModeSw_Adf = "RhAdfAntModeSw_Adf";
constexpr const char* kRhTestPushbutton = "RhTestPushbutton";
constexpr const char* kTONE_L = "TONE_L";
// The middle position follows another pattern than TONE_L and TONE_R, so the three names cannot be
// built from one prefix.
constexpr const char* kToneSw_Off = "ToneSw_Off";
constexpr const char* kTONE_R = "TONE_R";

// Elements.
constexpr const char* kL_DIGIT_1 = "L_DIGIT_1";
constexpr const char* kL_DIGIT_2 = "L_DIGIT_2";
constexpr const char* kL_DIGIT_3 = "L_DIGIT_3";
constexpr const char* kL_DIGIT_4 = "L_DIGIT_4";
// The decimal point is an element of its own between the fourth and fifth digits, and is shown or
// hidden apart from them.
constexpr const char* kL_DECIMAL = "L_DECIMAL";
constexpr const char* kL_DIGIT_5 = "L_DIGIT_5";
constexpr const char* kL_ADF_FLG = "L_ADF_FLG";
constexpr const char* kL_ANT_FLG = "L_ANT_FLG";
constexpr const char* kLhAdfAntModeSw = "LhAdfAntModeSw";
constexpr const char* kR_DIGIT_1 = "R_DIGIT_1";
constexpr const char* kR_DIGIT_2 = "R_DIGIT_2";
constexpr const char* kR_DIGIT_3 = "R_DIGIT_3";
constexpr const char* kR_DIGIT_4 = "R_DIGIT_4";
constexpr const char* kR_DECIMAL = "R_DECIMAL";
constexpr const char* kR_DIGIT_5 = "R_DIGIT_5";
constexpr const char* kR_ADF_FLG = "R_ADF_FLG";
constexpr const char* kR_ANT_FLG = "R_ANT_FLG";
constexpr const char* kRhAdfAntModeSw = "RhAdfAntModeSw";
// One element pictures all three tone positions.
constexpr const char* kToneSw = "ToneSw";

}  // namespace adf_names
