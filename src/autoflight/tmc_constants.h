#pragma once
// The thrust-management computer's own constants, decided once here and
// listed in docs/autoflight.md.

constexpr double kTmcDefaultHoldSpeed = 84.0;     // kt ground speed: the take-off roll reaches HOLD here
constexpr double kTmcLowSpeedTrendBound = 100.0;  // kt
constexpr double kTmcLeverSplitBound = 10.0;      // deg
constexpr double kTmcHoldReleaseRadioAltitude = 800.0;    // ft
constexpr double kTmcRetardRadioAltitude = 27.0;          // ft, flare retard
constexpr double kTmcLowRadioAltitude = 400.0;            // ft
constexpr double kTmcGoAroundRadioAltitude = 2000.0;      // ft
constexpr double kTmcGoAroundPressureAltitude = 10000.0;  // ft
constexpr double kTmcRetardSpeedMargin = 10.0;            // kt
constexpr double kTmcReductionSpeed = 1.0;                // kt ground speed
constexpr double kTmcNoRadioAltitude = -10000.0;          // ft, also the air-data altitude's marker
constexpr double kTmcRadioAltitudeAboveRange = 10000.0;   // ft, what an altimeter above its range reads as
constexpr double kTmcNoAirData = -999.0;                  // airspeed, Mach, Mach target, check values

constexpr double kTmcTargetChangeBound = 0.5;       // kt (or Mach x 1000 below 3)
constexpr double kTmcGoAroundLeverBound = 20.0;     // deg
constexpr double kTmcRestBound = 0.5;               // deg/s
constexpr double kTmcIdleLeverBound = 2.0;          // deg
constexpr double kTmcRetardOverspeedBound = 5.0;    // kt
constexpr double kTmcVerticalSpeedFactor = 0.0002;  // 1/s per ft/min
constexpr double kTmcTotalTempC1 = 0.2;
constexpr double kTmcTotalTempC2 = 6.875e-6;     // 1/ft
constexpr double kTmcLeverGain = 2.0;            // 1/s
constexpr double kTmcHeadroomGain1 = 1.0;        // deg/s per percent N1
constexpr double kTmcHeadroomGain2 = 4.0;        // deg/s per percent N1
constexpr double kTmcClimbGain = 0.01;           // deg/s per ft
constexpr double kTmcVerticalSpeedGain = 0.002;  // deg/s per ft
constexpr double kTmcSecondAccelGain = 4.0;
constexpr double kTmcIdleLeverAngle = 5.0;        // deg; also the low-speed increment, kt
constexpr double kTmcMode6DecayFactor = 0.3;      // 1/s
constexpr double kTmcTrendGain = 5.0;             // s
constexpr double kTmcGoAroundLower1 = 2000.0;     // ft/min
constexpr double kTmcGoAroundLower2 = 1500.0;     // ft/min
constexpr double kTmcGoAroundRaise1 = 500.0;      // ft/min
constexpr double kTmcGoAroundRaise2 = 1000.0;     // ft/min
constexpr double kTmcGoAroundClimbRate = 1500.0;  // ft/min, the climb thrust the base starts from
constexpr double kTmcQuantizationStep = 1.0;      // kt, speed law B
constexpr double kTmcFlapFactor = 0.1;            // per degree of flap
constexpr double kTmcLongFrameBound = 0.15;       // s
constexpr double kTmcShortFrameBound = 0.15;      // s
constexpr double kTmcRetuneBound = 0.01;          // s

// The one message of a configuration in which VNAV can never engage.
constexpr const char* kTmcCaption = "Thrust Management Computer";
constexpr const char* kTmcNoReductionText =
    "The thrust reduction is off (options.dat, AUTOTHROTTLE, REDUCTION = 0), so VNAV can never engage.";
