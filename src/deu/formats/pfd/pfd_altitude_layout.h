#pragma once
// The primary flight display's own choices for the altitude tape, the radio
// altitude and minimums, the angle-of-attack dial, the speed reference block
// and the small annunciations. Decided here once and listed in
// docs/primary-flight-display.md.
namespace pfd {

// Altitude tape: reference point, design units per foot (the window shows
// kAltitudeRange either side of the current altitude), ticks drawn this far
// beyond the window, the displayed altitude's limits, the hundreds label's
// drop below its tick and the selected altitude from which its thousands show.
constexpr double kAltitudeX = 239.0, kAltitudeY = 146.0;
constexpr double kAltitudeRange = 403.35;
constexpr double kAltitudeScale = 110.0 / kAltitudeRange;
constexpr double kAltitudeTickMargin = 600.0;
constexpr double kAltitudeLowest = -2000.0, kAltitudeHighest = 50000.0;
constexpr double kAltitudeHundredsDrop = 1.0;
constexpr double kSelectedAltitudeThousandsFrom = 1000.0;
// Centres of the boxes around the selected altitude, the inch and the
// hectopascal settings and the standard-pressure word; the altitude flag's
// box centre and its word's top left.
constexpr double kSelectedAltitudeBoxX = 251.0, kSelectedAltitudeBoxY = 23.0;
constexpr double kBaroInchesBoxX = 246.0, kBaroHpaBoxX = 254.0, kBaroBoxY = 267.0;
constexpr double kBaroStandardBoxX = 247.0, kBaroStandardBoxY = 268.0;
constexpr double kAltitudeFlagX = 250.0, kAltitudeFlagY = 146.0;
constexpr double kAltitudeFlagTextX = 248.0, kAltitudeFlagTextY = 130.0;

// Radio altitude: above kRadioAltitudeShown the readout reads that; rounding
// to 20 ft above the upper step, to 10 ft above the lower, else to 2 ft. The
// dial's marks show below kRadioAltDialMarks with a ground speed above
// kRadioAltDialGroundSpeed; the dial turns kRadioAltDegreesPerFoot.
constexpr double kRadioAltitudeShown = 2500.0;
constexpr double kRadioAltUpperStep = 500.0, kRadioAltLowerStep = 100.0;
constexpr double kRadioAltDialMarks = 1000.0, kRadioAltDialGroundSpeed = 30.0;
constexpr double kRadioAltDegreesPerFoot = 0.3;
// The minimums triangle's apex and base in from the dial's rim, the
// readout's offsets from the dial's centre (left, down), the flag's box and
// word offsets from its reference point.
constexpr double kRadioAltTriangleApex = 2.0, kRadioAltTriangleBase = -4.0;
constexpr double kRadioAltReadoutLeft = 2.0, kRadioAltReadoutDown = -4.0;
constexpr double kRadioAltFlagBoxLeft = 1.0, kRadioAltFlagTextDown = 1.0;

// Angle-of-attack dial: rotation offset (the dial is symmetric about the
// top), readout step, needle limits and the approach band's half-width (deg).
constexpr double kAoaRotation = -22.5;
constexpr double kAoaReadoutStep = 0.1;
constexpr double kAoaNeedleLowest = -6.0, kAoaNeedleHighest = 21.0;
constexpr double kAoaApproachHalfWidth = 1.0;

// Speed reference block: the lowest arrow speed shown, the floor of the
// airspeed compared with the reference and the margin above it (kt).
constexpr double kSpeedRefArrowShown = 60.0;
constexpr double kSpeedRefAirspeedFloor = 45.0, kSpeedRefMargin = 10.0;

// Words and formats.
inline constexpr const char* kAltitudeThousandsFormat = "%d";
inline constexpr const char* kAltitudeHundredsFormat = "%03d";
inline constexpr const char* kMetresFormat = "%d";
inline constexpr const char* kMetresLabel = "M";
inline constexpr const char* kInchesFormat = "%.2f";
inline constexpr const char* kHpaFormat = "%.0f";
inline constexpr const char* kInchesLabel = "IN";
inline constexpr const char* kHpaLabel = "HPA";
inline constexpr const char* kStandardPressure = "STD";
inline constexpr const char* kQfeMark = "QFE";
inline constexpr const char* kAltitudeFlag = "ALT";
inline constexpr const char* kAltitudeFlagQfe = "HGT";
inline constexpr const char* kLandingAltitudeFlag = "LDG";
inline constexpr const char* kAltitudeDisagree = "DISAGREE";
inline constexpr const char* kRadioAltitudeFormat = "%.0f";
inline constexpr const char* kRadioAltitudeFlag = "RA";
inline constexpr const char* kBaroMinimumsLabel = "BARO";
inline constexpr const char* kBaroMinimumsFormat = "%d";
inline constexpr const char* kRadioMinimumsLabel = "RADIO";
inline constexpr const char* kRadioMinimumsFormat = "%d";
inline constexpr const char* kAoaReadoutFormat = "%.1f";
inline constexpr const char* kAoaFlag = "AOA";
// Speed reference labels by mode (index 0 unused; mode 6 has two labels and
// two alternatives of the word after its value).
inline constexpr const char* kSpeedRefModeLabels[8] = {"", "V1", "VR", "REF", "", "SPD", "GR", "VREF"};
inline constexpr const char* kSpeedRefWeightLabel = "WT";
inline constexpr const char* kSpeedRefWeightUnitA = "KG";
inline constexpr const char* kSpeedRefWeightUnitB = "LB";
inline constexpr const char* kSpeedRefFormat = "%.0f";
inline constexpr const char* kSpeedRefWeightFormat = "%d";
inline constexpr double kSpeedRefFixedValue = 100.0;
inline constexpr const char* kSideAnnunciation1 = "EFIS";
inline constexpr const char* kSideAnnunciation2 = "CONTROL";
inline constexpr const char* kCornerAnnunciation = "AIR DATA";

}  // namespace pfd
