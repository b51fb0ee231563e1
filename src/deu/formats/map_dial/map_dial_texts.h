#pragma once
// The heading/map dial's own texts, formats, limits and timings, decided
// here once (docs/formats/map_dial.md lists them).

// Timing.
constexpr double kMapDialFlashHalfPeriod = 0.5;  // s, as the other display formats flash
constexpr double kMapDialBlinkOnTime = 0.125;    // s of each 0.25 s blink cycle

// Character cells: readouts (size 0.08, design units) and map space (size 0.06, map units).
constexpr double kMapDialReadoutCharWidth = 5.0, kMapDialReadoutCharHeight = 7.0;
constexpr double kMapDialMapCharWidth = 7.5, kMapDialMapCharHeight = 10.0;
// The heading/map dial's width beside its instruments and the margin its
// readouts keep from its edges (design units).
constexpr double kMapDialWidth = 181.0, kMapDialTextMargin = 2.0;

// Heading/track readout.
constexpr const char* kMapDialHeadingLabel = "HDG";
constexpr const char* kMapDialTrackLabel = "TRK";
constexpr const char* kMapDialReferenceTexts[2] = {"TRU", "MAG"};  // primary source no data, valid
constexpr const char* kMapDialNoData = "---";
constexpr const char* kMapDialBlank = "";
constexpr const char* kMapDialReadoutFormat = "%03.0f";
// A readout strictly between these shows the replacement: it would round to 360.
constexpr double kMapDialReadoutLimitLow = 359.5, kMapDialReadoutLimitHigh = 360.5;
constexpr const char* kMapDialReadoutReplacement = "360";
constexpr const char* kMapDialMapFlag = "MAP";

// Marks of the heading scale (map units).
constexpr double kMapDialPointerHeight = 12.0;
constexpr double kMapDialMarkerDepth = 10.0;
constexpr double kMapDialBugHeight = 8.0;

// Track line and trend vector.
constexpr double kMapDialTrackLineHours[3] = {1.0 / 120.0, 1.0 / 60.0, 0.025};  // range <10, 10-19, 20 up
constexpr double kMapDialTrackLineShort = -88.6;                                // map units
constexpr double kMapDialTrendDashHours[5] = {0.5 / 60, 1.0 / 60, 1.5 / 60, 2.0 / 60, 2.5 / 60};
constexpr double kMapDialTrendArcDegreesPerUnit = 1.0;  // span of each arc per unit of |turn value|
constexpr double kMapDialTrendArcMaxDegrees = 60.0;

// Plan mode.
constexpr const char* kMapDialPlanSideLabels[4] = {"N", "S", "E", "W"};  // top, bottom, right, left
constexpr double kMapDialPolarLatitude = 87.0;                           // deg
constexpr double kMapDialRangeValues[9] = {1.25, 2.5, 5, 10, 20, 40, 80, 160, 320};
constexpr const char* kMapDialRangeTexts[9] = {"1.25", "2.5", "5", "10", "20", "40", "80", "160", "320"};

// Course and deviation displays.
constexpr double kMapDialBarPegLimit = 2.5;         // dots
constexpr double kMapDialGlideslopePegLimit = 2.5;  // dots
constexpr double kMapDialPathPegLimit = 400.0;      // ft
constexpr const char* kMapDialPathFormat = "%.0f";
constexpr double kMapDialPathTextLimit = 9999.0;  // ft; at or above shows the fixed text
constexpr const char* kMapDialPathLimitText = "9999";
constexpr const char* kMapDialToText = "TO";
constexpr const char* kMapDialFromText = "FROM";
constexpr const char* kMapDialGlideslopeFlag[3] = {"G", "/", "S"};
constexpr const char* kMapDialPathFlag[3] = {"V", "P", "D"};
constexpr const char* kMapDialDmeLabel = "DME";
constexpr const char* kMapDialFrequencyFormat = "%.2f";
constexpr const char* kMapDialDistanceFormats[2] = {"%.0f", "%.1f"};  // above the limit, at or below
constexpr double kMapDialDistanceLimit = 99.9;                        // NM
// Glideslope scale (design units): dots 32 apart about the scale centre.
constexpr double kMapDialGlideslopeX[2] = {150.0, 160.0};        // centred, expanded
constexpr double kMapDialGlideslopeCentreY[2] = {171.0, 150.0};  // centred, expanded

// Readouts.
constexpr const char* kMapDialGroundSpeedLabel = "GS";
constexpr const char* kMapDialAirspeedLabel = "TAS";
constexpr const char* kMapDialNumberFormat = "%.0f";
constexpr double kMapDialSpeedLimit = 100.0;  // kt for the true airspeed, NM for the distance formats
constexpr const char* kMapDialWindFormat = "%03.0f/%.0f";
constexpr const char* kMapDialWindNoData = "---/--";
constexpr double kMapDialWindArrowOffset = 180.0;  // deg: the arrow shows where the wind blows to
constexpr const char* kMapDialTimeFormat = "%04.0f";
constexpr const char* kMapDialTimeUnit = "Z";
constexpr const char* kMapDialNoTime = "----";
constexpr const char* kMapDialDistanceValueFormats[2] = {"%.0f", "%.1f"};
constexpr const char* kMapDialDistanceUnit = "NM";
constexpr const char* kMapDialNoDistance = "---";
constexpr const char* kMapDialMapOptionLabels[3] = {"ARPT", "WPT", "STA"};

// Layer and radar annunciations.
constexpr const char* kMapDialLayerTexts[6] = {"TFC",     "TA ONLY",  "TEST",
                                               "TFC OFF", "TFC FAIL", "OFF"};  // A-F
constexpr const char* kMapDialRadarLabel = "WXR";
constexpr const char* kMapDialRadarModes[5] = {"WX", "WX+T", "MAP", "TEST", "FAIL"};   // m1-m5
constexpr const char* kMapDialRadarAltModes[3] = {"WXR STBY", "WXR TEST", "WXR OFF"};  // Q1-Q3
constexpr const char* kMapDialRadarWarning = "WXR FAIL";
constexpr const char* kMapDialRadarCautions[2] = {"ATT", "DSP"};                      // k3, k4
constexpr const char* kMapDialMapAnnunciations[3] = {"MAP FAIL", "DISAGREE", "NAV"};  // A, B, C

// Traffic layer.
constexpr double kMapDialTrafficTextOffset = -9.0;  // map units above the symbol, less the text height
constexpr const char* kMapDialTrafficSmallDescent = "-00";
constexpr const char* kMapDialTrafficSmallClimb = "+00";
constexpr const char* kMapDialTrafficMinus = "-%02.0f";
constexpr const char* kMapDialTrafficPlus = "+%02.0f";
constexpr const char* kMapDialTrafficThousands = "%.0f";
constexpr const char* kMapDialTrafficSmall = "%.0f";
// Off-scale texts: resolution then traffic advisory, each with the altitude
// or the relative altitude (hundreds of feet).
constexpr const char* kMapDialOffScaleFormats[2][2] = {{"RA %.1f %03.0f", "RA %.1f %+03.0f"},
                                                       {"TA %.1f %03.0f", "TA %.1f %+03.0f"}};
constexpr const char* kMapDialTrafficNotice = "TRAFFIC";
constexpr const char* kMapDialAdvisoryNotice = "TCAS";
