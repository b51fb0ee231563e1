#pragma once
// The navigation display's own numbers and texts: design space, geometry of
// its variants, palette, fonts, and the fixed texts of its readouts and
// source blocks. docs/formats/navigation-display.md lists them.
#include <cstdint>

#include "deu/formats/nd/nd_values.h"
#include "gfx/qsd_types.h"

constexpr double kNdDesignSize = 550.0;  // design units, both ways

// Modes of the input mode word.
constexpr int kNdModeMap = 0;
constexpr int kNdModeApproach = 1;
constexpr int kNdModeVor = 2;
constexpr int kNdModePlan = 3;

// Geometry of the variants: compass centre and radius.
constexpr QSD_POINT kNdCentreCentred{275.0, 298.0};
constexpr double kNdRadiusCentred = 197.0;
constexpr QSD_POINT kNdCentreExpanded{275.0, 442.0};
constexpr double kNdRadiusExpanded = 386.0;
constexpr QSD_POINT kNdCentrePlan{275.0, 285.0};
constexpr double kNdRadiusPlan = 464.0;

// Timers: the monochrome request's on-delay and how long a change of the
// heading/track reference source stays boxed.
constexpr float kNdMonoOnDelay = 5.0f;
constexpr float kNdRefChangeHold = 10.0f;

// Palette: pen index, colour set, grey set.
struct NdPen {
  int pen;
  uint8_t colour[3];
  uint8_t grey[3];
};
constexpr NdPen kNdPalette[] = {
    {2, {0, 255, 0}, {153, 153, 153}},      // green
    {3, {1, 96, 247}, {82, 82, 82}},        // blue
    {4, {255, 0, 0}, {76, 76, 76}},         // red
    {5, {255, 62, 139}, {127, 127, 127}},   // magenta
    {6, {105, 44, 0}, {57, 57, 57}},        // brown
    {10, {0, 128, 0}, {76, 76, 76}},        // dark green
    {13, {255, 62, 139}, {127, 127, 127}},  // magenta of the course and deviation symbols
    {14, {237, 219, 20}, {204, 204, 204}},  // yellow, the failure flags
    {11, {3, 178, 247}, {132, 132, 132}},   // cyan
    {8, {80, 80, 80}, {80, 80, 80}},        // grey
    {12, {216, 156, 46}, {163, 163, 163}},  // amber
};
constexpr int kNdPenBlack = 0, kNdPenGreen = 2, kNdPenRed = 4, kNdPenMagenta = 13, kNdPenYellow = 14,
              kNdPenWhite = 15, kNdPenCyan = 11, kNdPenAmber = 12;

// Fonts: slot, character width and height, spacing (design units).
struct NdFont {
  int slot;
  double width, height, spacing;
};
constexpr NdFont kNdFonts[] = {{1, 5.5, 11.1, 1.676}, {2, 7.49, 15.07, 2.157}, {3, 10.02, 20.12, 2.87}};
constexpr double kNdTextSpacing = 0.4000000059604645;  // the layer's spacing factor while the ND draws

// Deviation scales: design units per dot of deviation and where the bar and
// the glideslope pointer stop. They stop from the usable-deviation limit of
// the unit's preparation on, and never stand further out while scaled.
constexpr double kNdDotSpacing = 41.0;
constexpr double kNdDeviationLimit = kNdUsableDeviation;  // dots
constexpr double kNdDeviationStop = 92.4;
constexpr double kNdGlideslopeStop = 92.4;

// Compass scale: the short ticks of the arc and the approach/VOR rose, and
// the depth of the labels inside the two roses.
constexpr double kNdShortTick = 11.0;
constexpr double kNdRoseLabelDepth = 32.0;
constexpr double kNdMapRoseLabelDepth = 24.0;
constexpr const char* kNdCompassLabelFormat = "%d";

// Track box: the readout shows the fixed text for a value strictly between
// these limits (a reference of north reads 360, never 000).
constexpr double kNdReadoutLow = -0.5;
constexpr double kNdReadoutHigh = 0.5;

// Fixed texts.
constexpr const char* kNdTrackLabel = "TRK";
constexpr const char* kNdHeadingLabel = "HDG";
constexpr const char* kNdRefMagnetic = "MAG";
constexpr const char* kNdRefTrue = "TRU";
constexpr const char* kNdDashes = "---";
constexpr const char* kNdGroundSpeedLabel = "GS";
constexpr const char* kNdReadoutFixed = "360";
constexpr const char* kNdReadoutFormat = "%03.0f";
constexpr const char* kNdSpeedFormat = "%.0f";
constexpr const char* kNdCourseLabel = "CRS";
constexpr const char* kNdDmeLabel = "DME";
constexpr const char* kNdDmeFlag1 = "DME1";
constexpr const char* kNdDmeFlag2 = "DME2";
constexpr const char* kNdNoIdentNav = "---.--";
constexpr const char* kNdNoIdentBearing = "---";
constexpr const char* kNdVorFrequencyFormat = "%.2f";
constexpr const char* kNdAdfFrequencyFormat = "%.0f";
constexpr const char* kNdShortDistanceFormat = "%.1f";
constexpr const char* kNdGlideslopeFlag = "G/S";
// Distances above this are printed whole.
constexpr double kNdLongDistance = 100.0;

// Sweep picture: the texture's name, its sector step and half-span (deg) and
// its radius (pixels); the sweep marks' length.
constexpr const char* kNdSweepTexture = "WXSWEEP";
constexpr double kNdSweepStep = 3.0;
constexpr double kNdSweepSpan = 60.0;
constexpr int kNdSweepRadius = 160;
constexpr double kNdSweepMarkLength = 10.0;

// Texts and data blocks around the compass.
constexpr const char* kNdAirportsLabel = "ARPT";
constexpr const char* kNdWaypointsLabel = "WPT";
constexpr const char* kNdStationsLabel = "STA";
constexpr const char* kNdTasLabel = "TAS";
constexpr const char* kNdLongDistanceFormat = "%.0f";  // TAS and long distances
constexpr const char* kNdNoDistance = "---";           // TAS and the DME line without data
constexpr const char* kNdDmeFailFlag = "DME";
// Traffic-system mode texts T1 to T6.
constexpr const char* kNdTrafficTexts[6] = {"TFC", "TFC", "FAIL", "TA ONLY", "TFC TEST", "OFF"};
constexpr const char* kNdVerticalDeviationFormat = "%.0f";
constexpr const char* kNdVerticalDeviationOver = "9999";
constexpr double kNdVerticalDeviationLimit = 10000.0;  // ft, the readout's over-range
constexpr const char* kNdVerticalDeviationFlag = "VERT";
// The active waypoint: ETA as hhmm with tenths of a minute, then the suffix.
constexpr const char* kNdEtaFormat = "%04d%s";
constexpr const char* kNdEtaFractionFormat = "%.1f";
constexpr const char* kNdEtaSuffix = "Z";
constexpr const char* kNdNoEta = "----.-";
constexpr const char* kNdDistanceUnit = "NM";
// Radar annunciations: the sweep picture's label, the radar's two-line
// texts (radar flag; bytes 10, 11, 9; test) and the data failure.
constexpr const char* kNdSweepLabel = "TERR";
constexpr const char* kNdRadarFlagLines[2] = {"WXR", "FAIL"};
constexpr const char* kNdRadarStatusLines[4][2] = {
    {"WXR", "FAULT"}, {"WXR", "STAB"}, {"WXR", "ATT"}, {"WXR", "TEST"}};
constexpr const char* kNdRadarDataFail = "WXR DATA";
constexpr const char* kNdNavModeMismatch = "MODE MISMATCH";
