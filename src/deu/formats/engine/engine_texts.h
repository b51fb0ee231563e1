/*
 * Supplies the engine formats' wording and printf patterns as inline constants, so each has one
 * definition however many sources include it. A pattern and its call must agree: %d needs an int
 * and %.1f a double, so changing a conversion here means changing the argument there. The arrays
 * are picked from by index, which makes their order part of their meaning.
 */
#pragma once
// The engine formats' fixed texts and number formats, in one place. Texts
// are upper case: the text engine draws some lower-case letters as symbols.

// Shared by the dials of both formats.
inline constexpr const char* kEngineLabelFormat = "%d";          // percent-scale labels, box row
inline constexpr const char* kEnginePercentFormat = "%.1f";      // percent readouts
inline constexpr const char* kEngineTempFormat = "%d";           // temperature readouts
// The zero padding keeps three digits on show: 1034 is cut to 34 and prints as 034, not 34.
inline constexpr const char* kEngineTempTruncFormat = "%03d";    // above 999: last three digits
inline constexpr const char* kEngineTargetFormat = "%.1f";       // reference target
// The int argument must still be passed, and must be 0: a 5 would print as ---5.
inline constexpr const char* kEngineNoTargetFormat = "---%.0d";  // no target data (argument 0 prints nothing)
inline constexpr const char* kEngineMarkerLabel = "REF";

// Engine format 1.
// By thrust-reference code (DeuThrustRefMode), from take-off on.
inline constexpr const char* kEngineModeNames[7] = {"TO", "D-TO", "CLB", "D-CLB", "CON", "CRZ", "GA"};
inline constexpr const char* kEngineNoModeText = "----";
inline constexpr const char* kEngineBoxedModeText = "TEST";
inline constexpr const char* kEngineAirTempCaption = "TAT";
inline constexpr const char* kEngineDegreeText = "'C";
inline constexpr const char* kEngineShortTempFormat = "%c%d";
// The number takes at least two places: '-' and 5 print as "- 5", where the short format gives
// "-5".
inline constexpr const char* kEngineLongTempFormat = "%c%2d";
inline constexpr const char* kEngineColumnHeads[2] = {"ENG 1", "ENG 2"};
inline constexpr const char* kEngineAlertTexts[6] = {"START",   "SLOW",    "ENGINE",
                                                     "CONTROL", "LOW OIL", "PRESSURE"};
// Letter and digit are separate strings, so each can be placed by its own call.
inline constexpr const char* kEnginePercentCaption[2] = {"N", "1"};
inline constexpr const char* kEngineTempCaption = "EGT";
inline constexpr const char* kEngineDialNote = "LIM";
inline constexpr const char* kEngineTempNote = "START";
inline constexpr const char* kEngineFuelCaption = "FUEL";
inline constexpr const char* kEngineUnitsTexts[4] = {"LB", "KG", "GAL", "L"};
inline constexpr const char* kEngineTankLabels[3] = {"CTR", "1", "2"};
// Pads the part left after the thousands: 12045 split into 12 and 45 has to print 045, or the two
// would read as 1245.
inline constexpr const char* kEngineRemainderFormat = "%03d";
inline constexpr const char* kEngineConfigText = "CONFIG";
inline constexpr const char* kEngineLowText = "LOW";
inline constexpr const char* kEngineImbalanceText = "IMBAL";
inline constexpr const char* kEngineSecondCaption[2] = {"N", "2"};
inline constexpr const char* kEngineFlowCaption = "FF";
inline constexpr const char* kEngineUsedCaption = "USED";
// Rounds to two decimals, so 1.236 prints as 1.24.
inline constexpr const char* kEngineFlowFormat = "%.2f";
inline constexpr const char* kEngineRowCaptions[4] = {"OIL P", "OIL T", "OIL Q", "VIB"};
inline constexpr const char* kEngineSecondNote = "LIM";
inline constexpr const char* kEngineBoxNote = "LO";
inline constexpr const char* kEngineSmallFormat = "%.1f";

// Engine format 2.
inline constexpr const char* kEngine2DialLabels[2] = {"N", "2"};
inline constexpr const char* kEngine2FlowLabels[3] = {"FF KG", "FF LB",
                                                      "FUEL USED"};  // presentations 0, 1 and 2
inline constexpr const char* kEngine2FlowLabel2 = "KG X1000";        // second line of presentation 2
inline constexpr const char* kEngine2Flow0Format = "%.2f";
// One decimal, against two in kEngine2Flow0Format: 1.26 prints here as 1.3 and there as 1.26.
inline constexpr const char* kEngine2FlowFormat = "%.1f";
inline constexpr const char* kEngine2LowLabels[2] = {"OIL", "PRESS"};
inline constexpr const char* kEngine2HighLabels[2] = {"OIL", "TEMP"};
inline constexpr const char* kEngine2BoxLabel = "OIL QTY";
inline constexpr const char* kEngine2BoxSide = "LO";
inline constexpr const char* kEngine2SmallLabel = "VIB";
// Same pattern as kEngineLabelFormat under its own name, so a change here leaves the dials shared
// by both formats alone.
inline constexpr const char* kEngine2IntFormat = "%d";
inline constexpr const char* kEngine2SmallFormat = "%.1f";
inline constexpr const char* kEngine2TableTitle = "HYDRAULIC";
inline constexpr const char* kEngine2TableRows[2] = {"QTY", "PRESS"};
inline constexpr const char* kEngine2TableColumns[2] = {"A", "B"};
inline constexpr const char* kEngine2TableSuffix = "RF";
// Left side, middle title, right side, in that order.
inline constexpr const char* kEngine2WheelTitles[3] = {"L", "BRAKE TEMP", "R"};
inline constexpr const char* kEngine2WheelFormat = "%.1f";
inline constexpr const char* kEngine2SideLabel = "AIL";
inline constexpr const char* kEngine2UpLabels[2] = {"FLT", "SPLR"};
inline constexpr const char* kEngine2CentreLabel = "ELEV";
inline constexpr const char* kEngine2HorizontalLabel = "RUD";
