#pragma once
// Values of the stall-warning computers decided once, here. docs/stall-warning.md lists them.
#include "blocks/ios/failure_items.h"
#include "lib/physical_constants.h"

// No-value markers of the published speeds and angles.
constexpr float kSwcNoData = -999.0f;
constexpr float kSwcNotValid = -888.0f;

// Configuration in options.dat.
constexpr const char* kSwcSection = "STALL_WARNING";
constexpr const char* kSwcVariantKey = "VARIANT";
constexpr const char* kSwcShakerCapKey = "SHAKER_SPEED_CAP";
constexpr double kSwcShakerCapDefault = 400.0;  // kt
constexpr double kSwcShakerCapFloor = 100.0;    // kt; a cap not above it is taken as the default
// Named failure items looked up by computer 1.
constexpr const char* kSwcFailureItems[3] = {FailureItemName(FailureItem::kSwc1Fail),
                                             FailureItemName(FailureItem::kSwc2Fail),
                                             FailureItemName(FailureItem::kStallWarningFail)};
// Build failure of a table: its name and this suffix, in a box with this caption.
constexpr const char* kSwcTableFailedSuffix = " could not be built.";
constexpr const char* kSwcTableCaption = "Stall Warning Computer";
// Failure value of a lookup in a table that could not be built.
constexpr float kSwcTableFailure = 0.0f;

// Input stage.
constexpr float kSwcInertialUnit = 1.0f;   // scale of the IRU acceleration terms
constexpr float kSwcHeightOffset = 10.0f;  // ft added to the height above ground
constexpr float kSwcFmcNoValue = -999.0f;  // the FMC value's no-value marker
constexpr float kSwcAoaConstantA = 0.25f;  // angle-of-attack model constants (fixed inputs)
constexpr float kSwcAoaConstantB = 0.2345f;

// Speed limits.
constexpr float kSwcMachLimitAB = 0.82f;
constexpr float kSwcMachLimitC = 0.51f;
constexpr float kSwcLimitA = 270.0f, kSwcLimitBDown = 270.0f, kSwcLimitBUp = 320.0f,
                kSwcLimitC = 250.0f;  // kt

// Maximum speed schedule with the gear down.
constexpr float kSwcScheduleSpeed = 320.0f;     // kt
constexpr float kSwcScheduleFirst = 26000.0f;   // ft
constexpr float kSwcScheduleSecond = 40000.0f;  // ft; above it no schedule
constexpr float kSwcScheduleSlope = 0.005f;     // kt per ft

// Pitch limit.
constexpr float kSwcSpeedToAngle = 0.2f;      // deg per kt above the minimum speed
constexpr float kSwcPitchBreak = 2.0f;        // deg of angle-of-attack margin (every variant)
constexpr float kSwcPitchAngleBound = 10.0f;  // deg
constexpr float kSwcPitchCeiling = 30.0f;     // deg

// Compressible flow: CAS = kSwcCasScale * sqrt((qc / p0 + 1)^(2/7) - 1).
constexpr double kSwcCasScale = 1479.1;         // kt
constexpr double kSwcSeaLevelPressure = 29.92;  // inHg

// Weight-based minimum speed: Mach = cubic in sqrt(weight / pressure ratio).
constexpr double kSwcCubic[4] = {0.0, 0.0007, 0.0, 0.0};
constexpr double kSwcCorrectionAltitude = 10000.0;  // ft
constexpr double kSwcCorrectionFactor = 0.0005;     // kt per ft below it
constexpr float kSwcManeuverAltitude = 10000.0f;    // ft; above it, flaps up, no FMC: the shaker formula
constexpr float kSwcClimbBound = 500.0f;            // ft/min of the inertial vertical speed
constexpr float kSwcHoldFlapBound = 1.0f;           // deg of flap lever

// Thrust effect.
constexpr float kSwcN1Bound = 20.0f;                                  // %
constexpr float kSwcThrustLow = 30000.0f, kSwcThrustHigh = 57200.0f;  // lb at the bound and at 100 %
constexpr float kSwcThrustK = 1.0f, kSwcThrustQ = 3.5f;

// Air latch, angle of attack, margin, warning.
constexpr float kSwcAirBound = 60.0f;             // kt
constexpr float kSwcGroundBound = 40.0f;          // kt
constexpr float kSwcArmScale = 100.0f;            // c2
constexpr float kSwcHeightScale = 130.0f;         // c5, ft
constexpr float kSwcMinHeightDenominator = 1.0f;  // ft; keeps the height argument finite
constexpr float kSwcKnotsToFps = static_cast<float>(kKnotsToFeetPerSecond);
constexpr float kSwcMarginFactor = 1.1f;
constexpr float kSwcEngineBound = 20.0f;        // % N1
constexpr float kSwcWarningSpeedBound = 60.0f;  // kt
constexpr float kSwcMaintenanceSpeed = 80.0f;   // kt
constexpr float kSwcMaintenanceN1 = 20.0f;      // %
constexpr const char* kSwcIdleText = "SWC NORMAL";
constexpr float kSwcTestTerm = 0.0f;

// Flap range flags.
constexpr float kSwcFlapMin = 0.0f, kSwcFlapMax = 40.0f, kSwcFirstDetent = 1.0f;  // deg
