#pragma once
// The navigation display's fixed values and texts: the unit's preparation
// writes them into the display's record and the display reads them back.
#include <cstdint>

// Fixed values of the navigation display (docs/display-electronics.md).
constexpr int32_t kNdRanges[8] = {5, 10, 20, 40, 80, 160, 320, 640};  // NM, by range button
constexpr int32_t kNdDefaultRange = 40;                               // NM, no button set
constexpr double kNdDeviationTest = -77777.0;                         // deviation test marker (never written)
constexpr double kNdUsableDeviation = 2.5;         // dots, an ILS deviation below this is used
constexpr double kNdWindShowSpeed = 6.0;           // kt, the wind arrow appears
constexpr double kNdWindKeepSpeed = 4.0;           // kt, and stays down to this
constexpr double kNdVerticalDeviationOn = 500.0;   // ft, the readout appears above this
constexpr double kNdVerticalDeviationOff = 400.0;  // ft, and stays above this
constexpr double kNdHeadingLineTime = 10.0;        // s, the selected-heading line after a change
constexpr double kNdTimerStopped = -2.0;
constexpr double kNdNoHeading = -1.0;
constexpr double kNdCourseLimit = 90.0;  // deg, track to course for the glideslope
constexpr uint8_t kNdPenAdf = 11, kNdPenVor = 2, kNdPenMessage = 12;
constexpr double kNdRadarUnusedDistance = -1.0;  // a radar outline slot not in use
constexpr double kNdRadarUnusedBearing = -999.0;

// Fixed texts.
constexpr const char* kNdIlsLabel = "ILS";
constexpr const char* kNdVorLabel = "VOR";
constexpr const char* kNdAdfLabel = "ADF";
constexpr const char* kNdSideSuffix[2] = {" L", " R"};
constexpr const char* kNdSideTexts[3] = {"FMC L", "FMC R", ""};
constexpr const char* kNdNoIdent = "";  // what an ADF without a station gives
constexpr const char* kNdWaypointFrom = "(INTC)";
constexpr const char* kNdWaypointTo = "INTC";
constexpr const char* kNdRadarModeTexts[3] = {"MAP", "WX", "WX+T"};  // modes 1, 2, 3
constexpr const char* kNdRadarSubModeTexts[2] = {"GC", "TURB"};      // sub-modes 1, 2
constexpr const char* kNdRadarGainFormat = "GAIN %+d";
// The message of the FMC: two lines, the second 28 characters in.
constexpr const char* kNdFmcMessageLines[2] = {"FMC MESSAGE", "CHECK CDU"};
