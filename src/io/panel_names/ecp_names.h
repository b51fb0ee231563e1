/*
 * Gives the EFIS control panel's record names as constants, split into hotspots that are pressed
 * and elements that are shown. A selector has a hotspot for each position, and often a pair for
 * stepping, but a single element for its picture.
 */
#pragma once
// The names the on-screen client of the EFIS control panel
// binds: its panels and the names of their records. Written by
// tools/panelart (panelart --names ecp_names.h) from the panels'
// descriptions: change a name there and write this file again.

namespace ecp_names {

// Panels.
constexpr const char* kPanel_ECPL = "ECPL";

// Hotspots.
constexpr const char* kMinsRst = "MinsRst";
constexpr const char* kModeCtr = "ModeCtr";
constexpr const char* kRangeTfc = "RangeTfc";
constexpr const char* kBaroStd = "BaroStd";
constexpr const char* kWxr = "Wxr";
constexpr const char* kSta = "Sta";
constexpr const char* kWpt = "Wpt";
constexpr const char* kArpt = "Arpt";
constexpr const char* kData = "Data";
constexpr const char* kPos = "Pos";
constexpr const char* kTerr = "Terr";
constexpr const char* kMtrs = "Mtrs";
constexpr const char* kFpv = "Fpv";
// The Dec and Inc halves are separate hotspots, so a step row for each carries its own sign.
constexpr const char* kMinsDelta_Dec = "MinsDelta_Dec";
constexpr const char* kMinsDelta_Inc = "MinsDelta_Inc";
constexpr const char* kMODE_DEC = "MODE_DEC";
constexpr const char* kMODE_INC = "MODE_INC";
// These four name a mode directly, while MODE_DEC and MODE_INC name no position, so a client has
// to work out the new one from the present mode.
constexpr const char* kApp_Mode_Selected = "App_Mode_Selected";
constexpr const char* kVOR_Mode_Selected = "VOR_Mode_Selected";
constexpr const char* kMap_Mode_Selected = "Map_Mode_Selected";
constexpr const char* kPlan_Mode_Selected = "Plan_Mode_Selected";
constexpr const char* kRange_Dec = "Range_Dec";
constexpr const char* kRange_Inc = "Range_Inc";
// The eight ranges double from one to the next: position n, counted from 0, is 5 times 2 to the n,
// so position 3 is 40 and position 7 is 640.
constexpr const char* kRange5Miles = "Range5Miles";
constexpr const char* kRange10Miles = "Range10Miles";
constexpr const char* kRange20Miles = "Range20Miles";
constexpr const char* kRange40Miles = "Range40Miles";
constexpr const char* kRange80Miles = "Range80Miles";
constexpr const char* kRange160Miles = "Range160Miles";
constexpr const char* kRange320Miles = "Range320Miles";
constexpr const char* kRange640Miles = "Range640Miles";
constexpr const char* kBaroDelta_Dec = "BaroDelta_Dec";
constexpr const char* kBaroDelta_Inc = "BaroDelta_Inc";
constexpr const char* kMins_Radio = "Mins_Radio";
constexpr const char* kMins_Baro = "Mins_Baro";
constexpr const char* kBaro_IN = "Baro_IN";
constexpr const char* kBaro_HPA = "Baro_HPA";
// Off stands between the other two positions, so it is not the first in the order listed.
constexpr const char* kLeftRadioSwVor1 = "LeftRadioSwVor1";
constexpr const char* kLeftRadioSwOff = "LeftRadioSwOff";
constexpr const char* kLeftRadioSwAdf1 = "LeftRadioSwAdf1";
// The right switch's names end in 1 just as the left's do; only the prefix tells the two sides
// apart.
constexpr const char* kRightRadioSwVor1 = "RightRadioSwVor1";
constexpr const char* kRightRadioSwOff = "RightRadioSwOff";
constexpr const char* kRightRadioSwAdf1 = "RightRadioSwAdf1";

// Elements.
constexpr const char* kMODE = "MODE";
// The bare name is the picture; the hotspots that change it have longer names such as Range_Dec.
constexpr const char* kRange = "Range";
constexpr const char* kMins = "Mins";
constexpr const char* kBaro = "Baro";
constexpr const char* kLeftRadioSw = "LeftRadioSw";
constexpr const char* kRightRadioSw = "RightRadioSw";
// Here the number tells the two elements apart, unlike in the radio switch hotspots.
constexpr const char* kADF1_inop = "ADF1_inop";
constexpr const char* kADF2_inop = "ADF2_inop";

}  // namespace ecp_names
