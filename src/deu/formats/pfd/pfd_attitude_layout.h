#pragma once
// The attitude indicator's own choices: its window, the sphere's areas and
// ladder window, the limits of the cues over it, the deviation scales and
// the words it writes. Decided here once and listed in
// docs/primary-flight-display.md.
namespace pfd {

// The indicator's centre and its rounded window.
constexpr double kAttX = 133.0, kAttY = 143.0;
constexpr double kAttLeft = 58.0, kAttTop = 64.0, kAttRight = 208.0, kAttBottom = 220.0, kAttCorner = 13.0;

// Sphere: depth of the sky and ground areas (degrees of pitch), the pitch
// beyond which the areas stop at kSkyPitchLimit until kSkyPitchLimitEnd
// (so the vertical keeps a sliver of the other colour), the horizon line's
// half-length per unit of sphere width.
constexpr double kSkyDepth = 120.0;
constexpr double kSkyPitchLimit = 21.5, kSkyPitchLimitEnd = 91.0;
constexpr double kHorizonHalfLength = 2.0;
// Ladder window: an ellipse about the centre (offset below it, radii per
// unit of ladder range), a rectangle as wide as the window (half-width per
// unit of sphere width) from a fixed distance above the centre to a part of
// the sphere height below it, less a band below the centre that keeps the
// radio altitude's place clear.
constexpr double kLadderEllipseOffset = 0.0, kLadderEllipseRx = 0.75, kLadderEllipseRy = 1.1;
constexpr double kLadderRectHalfWidth = 0.5, kLadderRectAbove = 55.0, kLadderRectBelow = 0.37;
constexpr double kLadderBandTop = 56.0, kLadderBandBottom = 77.0;
// Ladder: steps, the 2.5-degree lines' length, the margin under the range,
// the label gap.
constexpr double kLadderStep = 2.5, kLadderShortLength = 12.0, kLadderMargin = 2.5, kLadderLabelGap = 3.0;

// Cues: the brick's design units per unit of sideslip and its limit; the
// limits of the pitch-limit symbol, the flight director (either style) and
// the flight path vector (degrees); the traffic cues' range.
constexpr double kSideslipScale = 48.0, kSideslipLimit = 0.25;
constexpr double kPitchLimitRange = 22.0, kFdRange = 22.0, kFpvRange = 21.5;
constexpr double kTcasCueLower = -12.0, kTcasCueUpper = 18.0;

// Approach: the scales' centres, design units per unit of deviation on the
// normal and expanded localizer scales, the park limit (units of deviation)
// and the park offset (design units either side), the expanded marks'
// half-width and place, the rising runway's offset below the centre (the
// traffic cues' upper end), its radio-altitude limit and its height range.
constexpr double kLocX = 133.0, kLocY = 226.0, kGsX = 216.0, kGsY = 143.0;
constexpr double kDevScale = 21.0, kLocExpandedScale = 70.0;
constexpr double kDevParkLimit = 2.25, kDevParkOffset = kDevParkLimit * kDevScale;
constexpr double kLocExpandedMarkHalfWidth = 1.5, kLocExpandedMark = 35.0;
constexpr double kRunwayOffset = kTcasCueUpper, kRunwayShownBelow = 2500.0, kRunwayHeightTop = 200.0,
                 kRunwayRise = 0.28;

// Words and formats.
inline constexpr const char* kAttitudeFlag = "ATT";
inline constexpr const char* kFdFlag = "FD";
inline constexpr const char* kFpvFlag = "FPV";
inline constexpr const char* kPitchDisagreeText = "PITCH";
inline constexpr const char* kRollDisagreeText = "ROLL";
// Ladder labels of 10 to 90 degrees from the horizon.
inline constexpr const char* kLadderLabels[9] = {"10", "20", "30", "40", "50", "60", "70", "80", "90"};
inline constexpr const char* kLocFlag = "LOC";
inline constexpr const char* kGsFlag = "GS";
inline constexpr const char* kNavSeparator = "/";
inline constexpr const char* kNavFrequencyFormat = "%.2f";
inline constexpr const char* kNavCourseFormat = "%03.0f";
inline constexpr const char* kNavDistanceFormat = "DME %.1f";
inline constexpr const char* kNavDistanceNoData = "DME ---";
inline constexpr const char* kNavDistanceFlag = "DME";

}  // namespace pfd
