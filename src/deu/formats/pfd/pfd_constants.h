#pragma once
// The fixed values of the primary flight display's preparation that its rules
// leave open; docs/display-electronics.md lists them.

// Speeds.
constexpr double kPfdMachThreshold = 0.4;       // the Mach is shown above this
constexpr double kPfdSpeedTrendMin = 4.0;       // kt, a smaller trend is not shown
constexpr double kPfdAirspeedDisagree = 5.0;    // kt
constexpr float kPfdAirspeedConfirm = 5.0f;     // s
constexpr float kPfdAirspeedCap = 10.0f;        // s
constexpr int kPfdMinManeuverFlaps = 30;        // flap lever position from which no band is shown
constexpr double kPfdSpeedSourceMargin = 10.0;  // kt above the reference speed

// Attitude.
constexpr double kPfdAttitudeDisagree = 5.0;   // deg
constexpr float kPfdDisagreeConfirm = 3.0f;    // s
constexpr float kPfdDisagreeFlashEnd = 13.0f;  // s, steady after this
constexpr float kPfdDisagreeCap = 15.0f;       // s
constexpr double kPfdSideslipScale = 1.0;
constexpr double kPfdSideslipLarge = 0.25;
constexpr double kPfdBankAngleExcess = 35.0;  // deg
constexpr double kPfdAoaGroundSpeed = 30.0;   // kt, below this on the ground the angle shows 0
// Flap configuration bands of the approach reference angle.
constexpr float kPfdAoaBand1Lower = 1.0f;
constexpr float kPfdAoaBand2Lower = 20.0f;
constexpr float kPfdAoaBand2Upper = 30.0f;
constexpr float kPfdAoaBand3Lower = 30.0f;

// Approach receiver.
constexpr double kPfdLocExpandedLimit = 0.5;  // dots
constexpr double kPfdLocExpandedAngle = 5.0;  // deg

// Radio altitude and minimums.
constexpr double kPfdRadioAltMax = 2500.0;      // ft, shown at or below this
constexpr double kPfdRadioAltAlertLow = 500.0;  // ft
constexpr float kPfdRadioAltBoxTime = 10.0f;    // s
constexpr double kPfdMinimumsClear = 75.0;      // ft above the minimums clears the alert
constexpr float kPfdMinimumsFlashTime = 3.0f;   // s
constexpr float kPfdMinimumsFlashCap = 5.0f;    // s

// Altitude.
constexpr double kPfdAltitudeDisagree = 200.0;  // ft
constexpr float kPfdAltitudeConfirm = 5.0f;     // s
constexpr float kPfdAltitudeCap = 10.0f;        // s
constexpr double kPfdBaroAlertMargin = 300.0;   // ft around the transition altitude
constexpr double kPfdInchScale = 1.0;           // the panel's setting is in inches of mercury

// Flight mode annunciator.
constexpr float kPfdModeChangeTime = 10.0f;  // s a new mode is boxed

// Centred annunciation and marker texts.
constexpr const char* kPfdRadarText = "WINDSHEAR";
constexpr const char* kPfdSwitchBlockText = "PULL UP";
constexpr const char* kPfdMarkerTexts[3] = {"OM", "MM", "IM"};
