/*
 * Holds string constants and nothing that runs. A record's constant is the letter k followed by
 * the exact text it holds, so a misspelt constant stops the build, while a misspelt literal would
 * only show up when the name is looked up. The hotspots come first and the elements second, and
 * one control can have a record in both groups under different spellings. Namespace-scope
 * constexpr pointers have internal linkage, so several source files can include the header without
 * clashing; compare the names by their text, not by their addresses.
 */
#pragma once
// The names the on-screen client of the mode control panel
// binds: its panels and the names of their records. Written by
// tools/panelart (panelart --names mcp_names.h) from the panels'
// descriptions: change a name there and write this file again.

namespace mcp_names {

// Panels.
constexpr const char* kPanel_MCP = "MCP";

// Hotspots.
constexpr const char* kN1_Sw = "N1_Sw";
constexpr const char* kSpeed_Sw = "Speed_Sw";
constexpr const char* kChange_Over_Sw = "Change_Over_Sw";
// This hotspot and the element kSPD_INTV_BTN differ in spelling and in case, so neither name can
// be built from the other.
constexpr const char* kSpeed_Intv_Sw = "Speed_Intv_Sw";
constexpr const char* kVNav_Sw = "VNav_Sw";
constexpr const char* kLvl_Chg_Sw = "Lvl_Chg_Sw";
constexpr const char* kHdg_Sel_Sw = "Hdg_Sel_Sw";
constexpr const char* kLNav_Sw = "LNav_Sw";
constexpr const char* kVor_Loc_Sw = "Vor_Loc_Sw";
constexpr const char* kApp_Sw = "App_Sw";
constexpr const char* kAlt_Intv_Sw = "Alt_Intv_Sw";
constexpr const char* kAlt_Hld_Sw = "Alt_Hld_Sw";
constexpr const char* kVS_Sw = "VS_Sw";
// The matching light drops the word Engage and moves the letter to the end: Cmd_Engage_Sw_A goes
// with Cmd_Light_A, and the Cws names follow the same pattern.
constexpr const char* kCmd_Engage_Sw_A = "Cmd_Engage_Sw_A";
constexpr const char* kCmd_Engage_Sw_B = "Cmd_Engage_Sw_B";
constexpr const char* kCws_Engage_Sw_A = "Cws_Engage_Sw_A";
constexpr const char* kCws_Engage_Sw_B = "Cws_Engage_Sw_B";
constexpr const char* kLeftCourseKnobDelta_Dec = "LeftCourseKnobDelta_Dec";
// This name ends in Incr where the other increasing knob names end in Inc or INC. Code that builds
// a name from a stem and a suffix would miss it.
constexpr const char* kLeftCourseKnobDelta_Incr = "LeftCourseKnobDelta_Incr";
constexpr const char* kSpdKnobDelta_Dec = "SpdKnobDelta_Dec";
constexpr const char* kSpdKnobDelta_Inc = "SpdKnobDelta_Inc";
constexpr const char* kHeadingKnobDelta_Dec = "HeadingKnobDelta_Dec";
constexpr const char* kHeadingKnobDelta_Inc = "HeadingKnobDelta_Inc";
constexpr const char* kAltKnobDelta_Dec = "AltKnobDelta_Dec";
constexpr const char* kAltKnobDelta_Inc = "AltKnobDelta_Inc";
// This pair ends in UP and DN and lists UP first, while the other knob pairs list the decreasing
// name first.
constexpr const char* kVSKnobDelta_UP = "VSKnobDelta_UP";
constexpr const char* kVSKnobDelta_DN = "VSKnobDelta_DN";
constexpr const char* kRightCourseKnobDelta_Dec = "RightCourseKnobDelta_Dec";
constexpr const char* kRightCourseKnobDelta_Inc = "RightCourseKnobDelta_Inc";
constexpr const char* kBANK_KNOB_DEC = "BANK_KNOB_DEC";
constexpr const char* kBANK_KNOB_INC = "BANK_KNOB_INC";
// On and Off are separate hotspots, so a client has to bind both; the element kLeftFDSw is one
// record for the same stem.
constexpr const char* kLeftFDOn = "LeftFDOn";
constexpr const char* kLeftFDOff = "LeftFDOff";
constexpr const char* kAT_Arm_Sw_Arm = "AT_Arm_Sw_Arm";
constexpr const char* kAT_Arm_Sw_Off = "AT_Arm_Sw_Off";
constexpr const char* kRightFDOn = "RightFDOn";
constexpr const char* kRightFDOff = "RightFDOff";
constexpr const char* kAP_Disengage_Sw = "AP_Disengage_Sw";
// The five angle hotspots run from 10 to 30 in steps of 5 and stand beside the BANK_KNOB_DEC and
// BANK_KNOB_INC pair.
constexpr const char* kBank_Angle10 = "Bank_Angle10";
constexpr const char* kBank_Angle15 = "Bank_Angle15";
constexpr const char* kBank_Angle20 = "Bank_Angle20";
constexpr const char* kBank_Angle25 = "Bank_Angle25";
constexpr const char* kBank_Angle30 = "Bank_Angle30";

// Elements.
constexpr const char* kCRS_100 = "CRS_100";
constexpr const char* kCRS_10 = "CRS_10";
constexpr const char* kCRS_1 = "CRS_1";
constexpr const char* kIAS_1000 = "IAS_1000";
constexpr const char* kIAS_100 = "IAS_100";
constexpr const char* kIAS_10 = "IAS_10";
constexpr const char* kIAS_1 = "IAS_1";
constexpr const char* kHDG_100 = "HDG_100";
constexpr const char* kHDG_10 = "HDG_10";
constexpr const char* kHDG_1 = "HDG_1";
constexpr const char* kALT_10000 = "ALT_10000";
constexpr const char* kALT_1000 = "ALT_1000";
constexpr const char* kALT_100 = "ALT_100";
constexpr const char* kALT_10 = "ALT_10";
constexpr const char* kALT_1 = "ALT_1";
constexpr const char* kVS_10000 = "VS_10000";
constexpr const char* kVS_1000 = "VS_1000";
constexpr const char* kVS_100 = "VS_100";
constexpr const char* kVS_10 = "VS_10";
constexpr const char* kVS_1 = "VS_1";
constexpr const char* kRCRS_100 = "RCRS_100";
constexpr const char* kRCRS_10 = "RCRS_10";
constexpr const char* kRCRS_1 = "RCRS_1";
// Most lights share the stem of their hotspot, as N1_Light does with N1_Sw. Change_Over,
// Speed_Intv and Alt_Intv have a hotspot but no light name here.
constexpr const char* kN1_Light = "N1_Light";
constexpr const char* kSpeed_Light = "Speed_Light";
constexpr const char* kVNav_Light = "VNav_Light";
constexpr const char* kLvl_Chg_Light = "Lvl_Chg_Light";
constexpr const char* kHdg_Sel_Light = "Hdg_Sel_Light";
constexpr const char* kLNav_Light = "LNav_Light";
constexpr const char* kVor_Loc_Light = "Vor_Loc_Light";
constexpr const char* kApp_Light = "App_Light";
constexpr const char* kAlt_Hld_Light = "Alt_Hld_Light";
constexpr const char* kVS_Light = "VS_Light";
constexpr const char* kCmd_Light_A = "Cmd_Light_A";
constexpr const char* kCmd_Light_B = "Cmd_Light_B";
constexpr const char* kCws_Light_A = "Cws_Light_A";
constexpr const char* kCws_Light_B = "Cws_Light_B";
constexpr const char* kLeftFD_Light = "LeftFD_Light";
constexpr const char* kAT_Arm_Light = "AT_Arm_Light";
constexpr const char* kRightFD_Light = "RightFD_Light";
constexpr const char* kLeftFDSw = "LeftFDSw";
constexpr const char* kRightFDSw = "RightFDSw";
constexpr const char* kBANK_KNOB = "BANK_KNOB";
constexpr const char* kSPD_INTV_BTN = "SPD_INTV_BTN";
constexpr const char* kALT_INTV_BTN = "ALT_INTV_BTN";
constexpr const char* kCWSA_CVR = "CWSA_CVR";
constexpr const char* kCWSB_CVR = "CWSB_CVR";

}  // namespace mcp_names
