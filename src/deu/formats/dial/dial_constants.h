#pragma once
// The round-dial instruments' own choices: character cells, drum geometry,
// scale laws, the overspeed stripes, texts and number formats. Decided here
// once; docs/round-dials.md describes them.
#include <cstddef>

namespace dial {

// Pens of the display formats' palette.
constexpr int kPenBackground = 0, kPenGreen = 2, kPenRed = 4, kPenGrey = 8, kPenCyan = 11, kPenMagenta = 13,
              kPenYellow = 14, kPenWhite = 15;

// The reference character cell (design units) that text of the reference
// size fills: 0.11 on the airspeed dial and the altimeter, 0.08 on the
// vertical speed indicator and the bearing dial.
constexpr double kCellWidth = 4.5, kCellHeight = 9.0;
constexpr double kAirspeedReferenceSize = 0.11, kAltimeterReferenceSize = 0.11;
constexpr double kVerticalSpeedReferenceSize = 0.08, kBearingReferenceSize = 0.08;

// ---- Airspeed dial ----------------------------------------------------------
// The angle reached at 250 kt; the slopes follow from it so the pointer moves
// continuously: 60-250 kt over 240 degrees, 250-300 kt over 30, 300-450 kt
// over 60.
constexpr double kAirspeedLow = 60.0, kAirspeedKnee1 = 250.0, kAirspeedKnee2 = 300.0, kAirspeedHigh = 450.0;
constexpr double kAirspeedAngle250 = 240.0, kAirspeedAngle300 = 270.0, kAirspeedAngleEnd = 330.0;
constexpr double kAirspeedSlope1 = kAirspeedAngle250 / (kAirspeedKnee1 - kAirspeedLow);
constexpr double kAirspeedSlope2 =
    (kAirspeedAngle300 - kAirspeedAngle250) / (kAirspeedKnee2 - kAirspeedKnee1);
constexpr double kAirspeedSlope3 = (kAirspeedAngleEnd - kAirspeedAngle300) / (kAirspeedHigh - kAirspeedKnee2);

// The drum's character cell for size 0.08 and its columns: hundreds at x -10,
// tens at -3, units at 5 (relative to the dial centre), each 6 wide; the
// reference line lies 11 below the centre.
constexpr double kDrumCellWidth = 6.0, kDrumCellHeight = 10.0;
constexpr double kDrumHundredsX = -10.0, kDrumTensX = -3.0, kDrumUnitsX = 5.0, kDrumReferenceY = 11.0;
// The drum window: the frame (-12,6)-(14,28) less one unit all round.
constexpr double kDrumWindowLeft = -11.0, kDrumWindowTop = 7.0, kDrumWindowRight = 13.0,
                 kDrumWindowBottom = 27.0;
constexpr double kDrumLow = 45.0, kDrumHigh = 450.0;

// The striped overspeed band: stripes 5 degrees long, one after another in
// alternating pens. The step must stay above 0: the stripe loop ends by it.
constexpr double kStripeLength = 5.0, kStripeStep = 5.0;
static_assert(kStripeStep > 0.0 && kStripeLength > 0.0, "the stripe loop needs a positive step");
// The band runs at most from the top of the dial (arc angle 450) to the
// scale end (120): no more stripes than this.
constexpr int kMaxStripes = static_cast<int>((450.0 - 120.0) / kStripeStep) + 2;

// The Mach readout: three decimals without the leading zero (".785").
constexpr const char* kMachFormat = ".%03d";
// The label of the dial's own (manual) speed bug.
constexpr const char* kManualBugLabel = "M";
// The failure flag of the first reference speed, read downwards.
constexpr const char* kSpeedBug1FlagTexts[] = {"SPD", "I", "N", "O", "P"};

// ---- Vertical speed indicator -------------------------------------------
// Start angle and span (degrees from the zero at 9 o'clock) of each 500 ft/min
// segment, 0-500 first; the segments narrow as the rate rises, putting 500 at
// 34, 1000 at 63, 2000 at 102, 4000 at 147 and 6000 at 180 degrees.
constexpr int kVsSegments = 13;
constexpr double kVsSegment = 500.0, kVsLimit = 6500.0;
constexpr double kVsSpans[kVsSegments] = {34, 29, 25, 14, 13, 12, 10.5, 9.5, 9, 8.5, 8, 7.5, 6};
constexpr const char* kVs500Label = ".5";

// ---- Altimeter -----------------------------------------------------------
constexpr double kAltimeterLow = -9900.0, kAltimeterHigh = 50000.0;
// The counter shows at most this magnitude: beyond, the drums would leave
// their columns.
constexpr double kCounterMax = 99990.0;
// The counter's character cell of size 0.11 and the row pitch of its drums.
constexpr double kCounterCellWidth = 5.0, kCounterCellHeight = 10.0, kCounterPitch = 15.0;
// Window 1 (ten-thousands, thousands, hundreds) and window 2 (twenty-foot drum)
// inside the frame (-20,6)-(20,28); the twenty-foot drum's column.
constexpr double kCounterWindow1Left = -20.0, kCounterWindow1Top = 8.0, kCounterWindow1Right = 5.0,
                 kCounterWindow1Bottom = 26.0;
constexpr double kCounterWindow2Left = 5.0, kCounterWindow2Top = 7.0, kCounterWindow2Right = 18.0,
                 kCounterWindow2Bottom = 27.0;
constexpr double kTenThousandsX = -16.0, kThousandsX = -8.0, kHundredsX = 0.0, kTwentiesX = 7.0;
constexpr double kCounterBase = 11.0, kCounterSmallBase = 13.0;
constexpr const char* kCounterNegativeLabel = "-";
constexpr const char* kTwentiesFormat = "%02d";
constexpr const char* kTwentiesTopLabel = "00";
constexpr const char* kBaroSettingAFormat = "%.2f IN";
constexpr const char* kBaroSettingBFormat = "%.0f HPA";
constexpr const char* kMetresFormat = "%d";
constexpr const char* kMetresLabel = "M";
constexpr const char* kWarningLabel = "ALTITUDE";
constexpr const char* kMinimumsLabel = "MINS";
constexpr const char* kMinimumsFormat = "%d";

// ---- Bearing dial -----------------------------------------------------------
constexpr int kRoseStyle = 11;
constexpr const char* kAdf1Label = "ADF 1";
constexpr const char* kVor1Label = "VOR 1";
constexpr const char* kAdf2Label = "ADF 2";
constexpr const char* kVor2Label = "VOR 2";
constexpr const char* kPointerOffLabel = "OFF";
constexpr const char* kDme1Label = "DME 1";
constexpr const char* kDme2Label = "DME 2";
constexpr const char* kDmeNoData = "---";
// Below the threshold a tenth is shown, from it whole miles.
constexpr double kDmeThreshold = 100.0;
constexpr const char* kDmeShortFormat = "%.1f";
constexpr const char* kDmeLongFormat = "%.0f";
constexpr double kDmeMax = 9999.0;

}  // namespace dial
