#pragma once
// The names the on-screen client of the levers and the throttle
// binds: its panels and the names of their records. Written by
// tools/panelart (panelart --names lever_names.h) from the panels'
// descriptions: change a name there and write this file again.

namespace lever_names {

// Panels.
constexpr const char* kPanel_SMFLP = "SMFLP";
constexpr const char* kPanel_SMGEAR = "SMGEAR";
constexpr const char* kPanel_SMSBK = "SMSBK";
constexpr const char* kPanel_SMTHR = "SMTHR";

// Hotspots.
constexpr const char* kFLAP_UP = "FLAP_UP";
constexpr const char* kFLAP_1 = "FLAP_1";
constexpr const char* kFLAP_2 = "FLAP_2";
constexpr const char* kFLAP_5 = "FLAP_5";
constexpr const char* kFLAP_10 = "FLAP_10";
constexpr const char* kFLAP_15 = "FLAP_15";
constexpr const char* kFLAP_25 = "FLAP_25";
constexpr const char* kFLAP_30 = "FLAP_30";
constexpr const char* kFLAP_40 = "FLAP_40";
constexpr const char* kGEAR_UP = "GEAR_UP";
constexpr const char* kGEAR_OFF = "GEAR_OFF";
constexpr const char* kGEAR_DN = "GEAR_DN";
constexpr const char* kSPDBRK_RET = "SPDBRK_RET";
constexpr const char* kSpdBrkLvrArmed = "SpdBrkLvrArmed";
constexpr const char* kSPDBRK_HALF = "SPDBRK_HALF";
constexpr const char* kSpdBrkLvrFltDt = "SpdBrkLvrFltDt";
constexpr const char* kSPDBRK_FULL = "SPDBRK_FULL";
constexpr const char* kTHROT_UP = "THROT_UP";
constexpr const char* kTHROT_DN = "THROT_DN";
constexpr const char* kTHR_L = "THR_L";
constexpr const char* kTHR_R = "THR_R";
constexpr const char* kTHROT_HANDLE = "THROT_HANDLE";

// Sliders.
constexpr const char* kFLAP = "FLAP";
constexpr const char* kGEAR = "GEAR";
constexpr const char* kSMSBRK = "SMSBRK";
constexpr const char* kTHT = "THT";

}  // namespace lever_names
