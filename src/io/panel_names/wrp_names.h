#pragma once
// The names the on-screen client of the weather radar panel
// binds: its panels and the names of their records. Written by
// tools/panelart (panelart --names wrp_names.h) from the panels'
// descriptions: change a name there and write this file again.

namespace wrp_names {

// Panels.
constexpr const char* kPanel_WRP_VUSK = "WRP_VUSK";

// Hotspots.
constexpr const char* kWxtBtnL = "WxtBtnL";
constexpr const char* kWxBtnL = "WxBtnL";
constexpr const char* kMapBtnL = "MapBtnL";
constexpr const char* kIdntBtnL = "IdntBtnL";
constexpr const char* kTfrBtnL = "TfrBtnL";
constexpr const char* kGainKnbL_Dec = "GainKnbL_Dec";
constexpr const char* kGainKnbL_Inc = "GainKnbL_Inc";
constexpr const char* kTiltKnbL_Dec = "TiltKnbL_Dec";
constexpr const char* kTiltKnbL_Inc = "TiltKnbL_Inc";
constexpr const char* kWxtBtnR = "WxtBtnR";
constexpr const char* kWxBtnR = "WxBtnR";
constexpr const char* kMapBtnR = "MapBtnR";
constexpr const char* kIdntBtnR = "IdntBtnR";
constexpr const char* kTfrBtnR = "TfrBtnR";
constexpr const char* kGainKnbR_Dec = "GainKnbR_Dec";
constexpr const char* kGainKnbR_Inc = "GainKnbR_Inc";
constexpr const char* kTiltKnbR_Dec = "TiltKnbR_Dec";
constexpr const char* kTiltKnbR_Inc = "TiltKnbR_Inc";
constexpr const char* kTestBtn = "TestBtn";

// Elements.
constexpr const char* kGainUncalibratedLightL = "GainUncalibratedLightL";
constexpr const char* kGainUncalibratedLightR = "GainUncalibratedLightR";

}  // namespace wrp_names
