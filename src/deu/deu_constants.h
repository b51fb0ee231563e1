#pragma once
#include <cstdint>

#include "blocks/ios/failure_items.h"

// The unit's fixed values that its rules leave open; docs/display-electronics.md lists them.

// The animation phase (the radar sweep's angle either side of ahead) starts
// again past this: the sweep picture's edge (the map display's kNdSweepSpan).
constexpr double kDeuPhaseLimit = 60.0;
constexpr double kDeuPhaseRate = 15.0;

// Thousands of kilograms to thousands of pounds, for the reference-speed table.
constexpr double kDeuKgToLb = 2.20462262;

// Added to the flaps-40 reference speed (kt): 0 the low-altitude speed,
// 1-6 the flap manoeuvre speeds, 7 the minimum speed.
constexpr double kDeuFlapIncrement[8] = {5.0, 70.0, 50.0, 30.0, 30.0, 20.0, 10.0, 0.0};
constexpr double kDeuLowAltitudeLimit = 20000.0;  // ft

// Reference monitors.
constexpr double kDeuConfirmTime = 2.0;  // s
// Altitude-deviation monitor.
constexpr double kDeuAltModeArm = 1.0;
constexpr double kDeuAltModeDisarm = 2.0;
constexpr double kDeuAltDeviationLimit = 300.0;  // ft
constexpr double kDeuAltFlashTime = 10.0;        // s

// Phase timers.
constexpr double kDeuTakeoffSpeed = 80.0;       // kt
constexpr double kDeuTakeoffAbortSpeed = 60.0;  // kt
constexpr double kDeuPhaseHeight = 1500.0;      // ft radio altitude
constexpr double kDeuPhaseTime = 60.0;          // s
constexpr double kDeuApproachTime = 600.0;      // s
constexpr double kDeuGroundSpeedLimit = 80.0;   // kt

// The speed trend looks this far ahead.
constexpr double kDeuSpeedTrendTime = 10.0;  // s

// Timers of the primary flight display preparation.
constexpr float kDeuPfdTimerDelay = 60.0f;  // s

// The monochrome request must stand this long.
constexpr double kDeuMonochromeDelay = 5.0;  // s

// The two display units' views: the names of their panels.
constexpr const char* kDeuViewNames[2] = {"DU_CO", "DU_CI"};

// The four failure items of the unit, A to D.
constexpr const char* kDeuFailureItems[4] = {
    FailureItemName(FailureItem::kDeuDisplayFail), FailureItemName(FailureItem::kDeuUnitFail),
    FailureItemName(FailureItem::kDeuEngineFail1), FailureItemName(FailureItem::kDeuEngineFail2)};

// VHF records: the NAV-panel test sequences and the display conversions.
constexpr double kDeuIlsTestTime1 = 10.0;         // s, the ILS test runs this long
constexpr double kDeuIlsTestTime2 = 5.0;          // s, then the pointers swing the other way
constexpr double kDeuBearingTestTime = 8.0;       // s
constexpr double kDeuBearingTestFlag = 5.0;       // s
constexpr double kDeuVorTestTime = 10.0;          // s
constexpr double kDeuVorTestBearingRate = 30.0;   // deg/s, up to 180
constexpr double kDeuVorTestDeviationRate = 0.5;  // dots/s, down from 2.5
constexpr double kDeuVorTestFlagTime = 5.0;       // s, the deviation flag shows after this
constexpr double kDeuFrequencyStep = 0.05;        // MHz
constexpr double kDeuToFromLimit = 90.0;          // deg
constexpr double kDeuDeviationFactor = 0.2;       // dots per degree
constexpr const char* kDeuBearingTestText = "TEST";

// Engine formats.
constexpr double kDeuEngineRunningN2 = 50.0;    // %, an engine at or above this N2 is running
constexpr double kDeuN1KnobStep = 0.1;          // %, one knob step; steps of 2 or more move 0.5 each
constexpr double kDeuN1KnobFastStep = 0.5;      // %
constexpr double kDeuStartAlertTime = 120.0;    // s, a start that takes longer raises the start alert
constexpr double kDeuEngineAlertTime = 10.0;    // s, a new alert is told apart from the others this long
constexpr double kDeuFuelUsedTime = 10.0;       // s, fuel used stays shown this long
constexpr double kDeuLbToKg = 1.0 / 2.205;      // the unit's fuel figures take 2.205 lb a kilogram
constexpr int32_t kDeuOilPressureNoData = -1;   // an oil pressure the sensor has no value for
constexpr double kDeuPairedThreshold = 4.0;     // a paired value above this is amber
constexpr double kDeuPairedHighlight = 2.0;     // a paired value at or above this is highlighted
constexpr double kDeuDefaultN1Limit = 100.0;    // %, in place of a failed N1 limit
constexpr double kDeuDefaultN2Limit = 101.5;    // %, in place of a failed N2 limit (shown failed)
constexpr int32_t kDeuDefaultEgtRedline = 940;  // deg C
constexpr int32_t kDeuDefaultEgtAmber[2] = {930, 915};
constexpr double kDeuSystemLowQuantity = 76.0;  // %, below this a system's quantity is low
constexpr float kDeuDefaultVibrationLimit = 4.0f;

// Dial formats.
constexpr double kDeuDialMachShow = 0.60;  // the Mach appears at this
constexpr double kDeuDialMachKeep = 0.58;  // and stays down to this
constexpr const char* kDeuDialMarkerTexts[4] = {"OM", "MM", "IM", "FM"};
constexpr const char* kDeuMapDialRadarModeTexts[2] = {
    "WX", "WX+T"};  // radar modes 2 and 3, as the radar panel names them
// The radar's range limit below the selected range: with the map button set, else without.
constexpr const char* kDeuMapDialRangeTexts[2] = {"WXR RANGE LIMITED", "WXR RANGE LIMITED - SELECT MAP"};
