#pragma once
// The navigation sensors' fixed values, each decided once here with where it
// comes from. docs/navigation-sensors.md lists them for users.
#include <cstdint>

#include "blocks/ios/failure_items.h"
#include "lib/physical_constants.h"

// ---- Radio frequencies -------------------------------------------------
// Frequencies are handled as whole channels of 10 kHz (MHz x 100) so that an
// ILS frequency is never misread through single-precision rounding.
constexpr double kNavChannelsPerMhz = 100.0;
// VOR/ILS/DME channel spacing: 50 kHz (ICAO Annex 10 Vol I, 3.1.3.2 / 3.3.2),
// 5 channels of 10 kHz.
constexpr int32_t kNavChannelSpacing = 5;
// ILS localizer frequencies lie below 112 MHz on odd tenths (Annex 10 Vol I,
// 3.1.3.2.1).
constexpr int32_t kNavIlsBandTop = 11200;  // 10 kHz channels

// ---- Line of sight -----------------------------------------------------
// Radio horizon over a 4/3 earth: d (NM) = 1.23 x sqrt(h (ft)).
constexpr double kNavLineOfSightFactor = 1.23;
constexpr double kFeetToNm = 1.0 / kFeetPerNm;

// ---- VHF navigation receivers ------------------------------------------
// Above this altitude no ILS is searched for: the top of the ILS service
// volume, 7 degrees above the horizon at 25 NM (Annex 10 Vol I, 3.1.3.3).
constexpr double kVhfIlsSearchCeiling = 18000.0;  // ft
// Localizer sectors: the front course +-10 degrees (Annex 10 Vol I,
// 3.1.3.3.1); the back course the same about the reciprocal.
constexpr double kVhfFrontSector = 10.0;  // deg
constexpr double kVhfBackSector = 170.0;  // deg
// Glide path coverage reaches 1.75 x the 3 degree path (Annex 10 Vol I,
// 3.1.5.3.1): 2.25 degrees either side of it.
constexpr double kVhfGlideslopeLimit = 2.25;  // deg
// Over the station the bearing swings side to side; a full swing cycle.
constexpr double kVhfConePeriod = 10.0;  // s
// Behind the station the deviation sense is reversed so that the needle
// keeps pointing to the course.
constexpr double kVhfFromSense = -1.0;
// A parameter at or below this falls back to its default.
constexpr double kVhfParameterFloor = 1.0e-6;
constexpr float kVhfIdentDelay = 3.0f;   // s, identifier after the station is found
constexpr double kVhfSearchDelay = 0.5;  // s after a tune
constexpr double kVhfIdleTimer = 999.0;  // s, the tuning timer after a search
// Class text of a station built from an ILS record ('I' second: localizer).
constexpr const char* kVhfIlsClass = "-ILS";
constexpr double kVhfConeMinRadius = 0.25;  // NM
constexpr double kVhfConeHeightShare = 0.5;
constexpr double kVhfConeSwing = 90.0;      // deg per NM inside the cone
constexpr double kVhfLowHeight = 5.0;       // ft, no glide path angle below it
constexpr double kVhfLowHeightRange = 0.2;  // NM

// ---- DME interrogators -------------------------------------------------
// A nearby record whose DME moved farther than this is taken anew.
constexpr double kDmePositionTolerance = 0.001;  // deg
constexpr double kDmeMinRange = 9.9;             // NM
constexpr double kDmeMinutesPerHour = 60.0;      // time to station in minutes
constexpr double kDmeSlowGroundSpeed = 10.0;     // kt, no time to station at or below
constexpr const char* kDmeNoStation = "---";

// ---- ADF receivers -----------------------------------------------------
constexpr double kAdfRange = 60.0;  // NM, a beacon is received below it

// ---- Marker-beacon receiver --------------------------------------------
// Reception boxes: latitude half-widths (the longitude ones grow as
// 1/cos(latitude)), sized as the markers' fan beams are at the glide path's
// height: 600, 300 and 150 m across along the course, each +-1/3 (Annex 10
// Vol I, 3.1.7.3.2), which a box of 556, 278 and 139 m (785, 393 and 196 m on
// its diagonal) keeps from any direction. At 140 kt the outer lamp keys for
// some 8 s.
constexpr double kMkrOuterHalfWidth = 0.0025;    // deg, 278 m
constexpr double kMkrMiddleHalfWidth = 0.00125;  // deg, 139 m
constexpr double kMkrInnerHalfWidth = 0.000625;  // deg, 69 m
constexpr int kMkrSetSize = 50;
// Keying (Annex 10 Vol I, 3.1.7.6): outer two dashes a second, middle
// dot-dash at 95 a minute, inner six dots a second.
constexpr double kMkrOuterOn = 0.375;                // s
constexpr double kMkrOuterPeriod = 0.5;              // s
constexpr double kMkrMiddleFirstOn = 0.08;           // s, the dot
constexpr double kMkrMiddleSecondStart = 1.0 / 6.0;  // s, the dash starts
constexpr double kMkrMiddleSecondEnd = 0.45;         // s, the dash ends
constexpr double kMkrMiddlePeriod = 60.0 / 95.0;     // s

// ---- Radio altimeters --------------------------------------------------
constexpr double kLrraThresholds[5] = {1000.0, 500.0, 200.0, 50.0, 10.0};  // ft

// ---- Inertial reference units ------------------------------------------
// Magnetic heading is published between these latitudes only (the usual
// limits of an inertial unit's magnetic variation table).
constexpr double kIruPolarNorth = 73.0;                   // deg
constexpr double kIruPolarSouth = -60.0;                  // deg
constexpr double kIruWindMinSpeed = 100.0;                // kt, wind published above it
constexpr double kIruAccelScale = kKnotsToFeetPerSecond;  // kt/s to ft/s^2
constexpr double kIruAccelMinSpeed = 45.0;                // kt
constexpr double kIruAccelLimit = 50.0;
// An entered position is accepted within this of the true (or the last
// accepted) position, each coordinate; navigation needs a latitude offset
// of at most kIruMaxOffset.
constexpr double kIruPositionTolerance = 1.0;  // deg
constexpr double kIruMaxOffset = 1.0;          // deg
// The align lamp asks for the position while the timer is inside this window.
constexpr double kIruEntryWindowStart = 30.0;  // s
constexpr double kIruEntryWindowEnd = 60.0;    // s
constexpr double kIruMotionLimit = 20.0;       // kt
constexpr double kIruMotionHold = 30.0;        // s
constexpr double kIruMotionHoldEnd = 0.0;      // s
// Alignment time in minutes = |latitude| x slope + offset, by latitude band
// (below 20, 35 and 50 degrees, then above), limited to 150 .. 600 s.
constexpr double kIruBandLimits[3] = {20.0, 35.0, 50.0};  // deg
constexpr double kIruBandSlope[4] = {0.15, 0.1, 0.1, 0.2};
constexpr double kIruBandOffset[4] = {2.0, 3.0, 3.0, -2.0};
constexpr double kIruMinAlignTime = 150.0;   // s
constexpr double kIruMaxAlignTime = 600.0;   // s
constexpr double kIruFastAlignTime = 600.0;  // s
// minutesToAlign counts whole minutes left, rounded up.
constexpr double kIruMinuteRounding = 0.999;
constexpr double kIruFlashHalfPeriod = 1.0;  // s
constexpr double kIruSelfTestTime = 5.0;     // s

// ---- Weather radar -----------------------------------------------------
constexpr double kWrdMaxRange = 640.0;    // NM
constexpr double kWrdSecondRange = 40.0;  // NM
constexpr double kWrdRanges[8] = {5.0, 10.0, 20.0, 40.0, 80.0, 160.0, 320.0, 640.0};
constexpr int32_t kWrdPanelTypeControlPanel = 2;

// ---- Named failure items and options ---------------------------------
constexpr const char* kIruFailItems[2][3] = {
    {FailureItemName(FailureItem::kIru1Fail), FailureItemName(FailureItem::kIru1PowerBFail),
     FailureItemName(FailureItem::kIru1PowerCFail)},
    {FailureItemName(FailureItem::kIru2Fail), FailureItemName(FailureItem::kIru2PowerBFail),
     FailureItemName(FailureItem::kIru2PowerCFail)}};
constexpr const char* kVhfFailItems[2] = {FailureItemName(FailureItem::kVhfNav1Fail),
                                          FailureItemName(FailureItem::kVhfNav2Fail)};
constexpr const char* kDmeFailItems[2] = {FailureItemName(FailureItem::kDme1Fail),
                                          FailureItemName(FailureItem::kDme2Fail)};
constexpr const char* kAdfFailItems[2] = {FailureItemName(FailureItem::kAdf1Fail),
                                          FailureItemName(FailureItem::kAdf2Fail)};
constexpr const char* kMkrFailItem = FailureItemName(FailureItem::kMarkerFail);
constexpr const char* kLrraFailItems[2] = {FailureItemName(FailureItem::kRadioAltimeter1Fail),
                                           FailureItemName(FailureItem::kRadioAltimeter2Fail)};
constexpr const char* kNavSensorSection = "NAV_SENSORS";
constexpr const char* kIruNavInAlignedKey = "IRU1_NAV_IN_ALIGNED";  // 1: unit 1 navigates while aligned
constexpr const char* kLrraMaxRangeKey = "RA_MAX_RANGE";            // ft, default 2510
constexpr const char* kLrraMaxBankKey = "RA_MAX_BANK";              // deg, default 45
constexpr const char* kLrraPitchArmKey = "RA_PITCH_ARM";            // ft, default 45
constexpr const char* kLrraAntennaOffsetKey = "RA_ANTENNA_OFFSET";  // ft, default 10
constexpr const char* kWrdPanelTypeKey = "WXR_PANEL_TYPE";          // 2: the radar control panel
constexpr int kLrraDefaultMaxRange = 2510;
constexpr int kLrraDefaultMaxBank = 45;
constexpr int kLrraDefaultPitchArm = 45;
constexpr int kLrraDefaultAntennaOffset = 10;
