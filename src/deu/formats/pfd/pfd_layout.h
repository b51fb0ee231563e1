#pragma once
// The primary flight display's own choices: scales, offsets, flash period and
// the words it writes. Decided here once and listed in
// docs/primary-flight-display.md.
namespace pfd {

// Pens (palette indices).
constexpr int kPenBackground = 0, kPenGreen = 2, kPenSky = 3, kPenRed = 4, kPenMagenta5 = 5, kPenGround = 6,
              kPenGrey = 8, kPenDarkGreen = 10, kPenCyan = 11, kPenAmber = 12, kPenMagenta = 13,
              kPenYellow = 14, kPenWhite = 15;

// Half-period of every flashing indication, s.
constexpr double kFlashHalfPeriod = 0.5;
// Delays of the grey palette (on) and of the two change boxes (off), s.
constexpr float kMonoDelay = 5.0f, kChangeBoxTime = 10.0f;

// Speed tape: reference point, design units per knot, knots from the
// reference to the window's edge (kSpeedRange x kSpeedScale = 110), reach of
// the marks above the current speed, the tape's floor and the marker's top.
constexpr double kSpeedX = 35.0, kSpeedY = 146.0;
constexpr double kSpeedScale = 110.0 / 60.0;
constexpr double kSpeedRange = 60.0;
constexpr double kSpeedMarkReach = 70.0;
constexpr double kSpeedFloor = 45.0, kSpeedReadoutTop = 999.0;
constexpr double kSpeedLabelOffset = 25.0;  // scale label's left edge, left of the ticks
// Speed limits: left edge of the poles and bracket ticks, end of the bracket
// ticks (from the reference point's x), the minimum pole's drop, the repeat
// of the maximum pole (kt) and the repeat threshold and step of the minimum
// pole (kt), the fixed mark's speed (kt).
constexpr double kLimitX1 = 4.0, kLimitX2 = 8.0, kMinPoleDrop = 223.5;
constexpr double kMaxPoleRepeat = 100.0, kMinPoleThreshold = -60.0, kMinPoleRepeat = 100.0;
constexpr double kFixedMarkSpeed = 80.0;
constexpr double kSpeedRefFMinimum = 60.0, kSpeedRefArrowAbove = 15.0, kSpeedRefBClose = 5.0;

// Vertical speed: rises of the scale's pieces above 500, 1000, 1500, 2000
// and 4000 ft/min, label offset and the bands' margin, off-scale limit.
constexpr double kVsRise500 = 11.0, kVsRise1000 = 9.0, kVsRise1500 = 7.0, kVsRise2000 = 7.0,
                 kVsRise4000 = 9.0;
constexpr double kVsLabelOffset = 6.0, kVsBandMargin = 3.0;
constexpr double kVsReadoutShown = 400.0, kVsOffScale = 9975.0;

// Flight mode annunciator: offsets from its reference point of the caution
// boxes (x either side, y below), the warning's two lines and the status text
// (above, so negative is below).
constexpr double kFmaCautionX = 70.0, kFmaCautionY = 27.0;
constexpr double kFmaWarningLine1 = -16.0, kFmaWarningLine2 = -32.0, kFmaStatusY = -32.6;
constexpr double kFmaCautionWordX = -7.0, kFmaCautionWordY = -3.3;

// Words and formats.
inline constexpr const char* kScaleLabelFormat = "%d";
inline constexpr const char* kSelectedSpeedFormat = "%5d";
inline constexpr const char* kMachFormat = "%.3f";
inline constexpr const char* kGroundSpeedFormat = "%.0f";
inline constexpr const char* kGroundSpeedLabel = "GS";
inline constexpr const char* kGroundSpeedNoData = "---";
inline constexpr const char* kSpeedFlag = "SPD";
inline constexpr const char* kSpeedLimitFlag = "LIM";
inline constexpr const char* kSelectedSpeedFlag = "SEL SPD";
inline constexpr const char* kVSpeedFlag1 = "NO";
inline constexpr const char* kVSpeedFlag2 = "VSPD";
inline constexpr const char* kDisagree1 = "IAS";
inline constexpr const char* kDisagree2 = "DISAGREE";
inline constexpr const char* kSpeedRefALabel = "V1";
inline constexpr const char* kSpeedRefAValueFormat = "%.0f";
inline constexpr const char* kSpeedRefBCloseLabel = "R";
inline constexpr const char* kSpeedRefBLabel = "VR";
inline constexpr const char* kSpeedRefDLabel = "REF";
// Vertical speed labels at 1000, 2000 and 6000 ft/min.
inline constexpr const char* kVsLabels[3] = {"1", "2", "6"};
inline constexpr const char* kVsReadoutFormat = "%.0f";
inline constexpr const char* kVsOffScaleText = "9999";
inline constexpr const char* kVsFlag = "V/S";
inline constexpr const char* kHeadingLabelFormat = "%d";
inline constexpr const char* kHeadingMagnetic = "MAG";
inline constexpr const char* kHeadingTrue = "TRU";
inline constexpr const char* kSelectedHeadingFormat = "%03.0f";
inline constexpr const char* kSelectedHeadingLabel = "H";
inline constexpr const char* kHeadingFlag = "HDG";
inline constexpr const char* kFmaLeftCaution = "A/T";
inline constexpr const char* kFmaRightCaution = "A/P";
inline constexpr const char* kAfdsWarning1 = "CHECK";
inline constexpr const char* kAfdsWarning2 = "AP";
inline constexpr const char* kSourceCaution1 = "SOURCE";
inline constexpr const char* kSourceCautionA2 = "CHANGED";
inline constexpr const char* kSourceCautionB2 = "SELECTED";
inline constexpr const char* kDisplaySource1 = "DISPLAY";
inline constexpr const char* kDisplaySource2 = "SOURCE";

}  // namespace pfd
