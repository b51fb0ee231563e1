#pragma once
// The formats and fixed texts of the field formatter and the entry parsers
// that are this system's own choice (listed in docs/formats/cdu-pages.md).

namespace cdu {

// The screen byte of the box that marks a required entry. Lower-case bytes
// never reach the screen planes otherwise (small letters are stored as
// capitals with a small attribute), and the display glyphs draw 'b' as an
// open box.
constexpr char kBoxGlyph = 'b';
// The byte of a box in a static text or a text datum (page sources write
// it as the box character): the field formatter draws it as kBoxGlyph.
constexpr char kBoxText = '\x7f';
constexpr const char* kBoxSource = "\u25a1";

constexpr const char* kIntegerFormat = "%d";
constexpr int kRealDecimals = 1;  // real fields whose mask has no '.'
constexpr const char* kShortMachFormat = "%.2f";
constexpr const char* kKnotsFormat = "%3d";
constexpr const char* kLevelFormat = "FL%03d";  // types 15, 0 and 1
constexpr const char* kFeetFormat = "%5d";
constexpr const char* kToggleFormat = "%3d";
constexpr const char* kWindSpeedFormat = "%03d";
constexpr const char* kCourseFormat = "%03d";  // kind 19 on types 10, 16 and 11
constexpr const char* kTemperatureFormat = "%d'%c";
constexpr const char* kHoursMinutesFormat = "%02d:%02d";
constexpr const char* kHoursMinutesSecondsFormat = "%02d:%02d:%02d";
constexpr const char* kZuluSuffix = "Z";
constexpr const char* kUnitTwoCells = "NM";  // kind 22, code 1 and others
constexpr const char* kUnitOneCell = "'";    // kind 22, code 2
constexpr const char* kSpeedCode9Text = "---";
constexpr const char* kSpeedCode0Text = "   ";
constexpr const char* kAltitudeCode9Text = "-----";
constexpr const char* kAltitudeCode0Texts[2] = {"-----", "     "};
constexpr const char* kSuffixAbove = "A";  // constraint 2
constexpr const char* kSuffixBelow = "B";  // constraint 3
constexpr const char* kSuffixSpeed = "S";  // constraint 6
// A speed/altitude constraint is cut at 11 characters, a window at 17.
constexpr int kConstraintTextMost = 11;
constexpr int kWindowTextMost = 17;
constexpr const char* kNoValueText = "---";
// Beyond these a value shows as no value: a longitude and latitude (degrees),
// an altitude (ft), a speed (kt), a course or distance, a time of day (s).
constexpr double kShownDegreesLimit = 360.0;
constexpr long long kShownAltitudeLimit = 100000;
constexpr double kShownSpeedLimit = 1000.0;
constexpr double kShownNumberLimit = 1000000.0;
constexpr float kShownSecondsLimit = 1.0e9f;
// Fills the digit places of a mask too narrow for its number.
constexpr char kOverflowFill = '#';
constexpr const char* kNoAltitudeText = "-----";
constexpr const char* kDateBlankText = "  ";  // kind 26, kCduBlank
constexpr const char* kToggleNoValueText = "---";
constexpr const char* kShortDistanceFormat = "%.1f";
constexpr float kLargeDistance = 100.0f;  // nm, kind 19 on types 0 and 1
constexpr int kHeadWind = 1000;           // reserved directions, kinds 24 and 25
constexpr int kTailWind = 1001;
constexpr int kReservedZero = 1002;         // "000'/" on type 3
constexpr float kMachUpperSpeed = 1.0f;     // below: a Mach number
constexpr float kDegreeSpeedUpper = 10.0f;  // below (and not Mach): "%1.1f'"
constexpr float kType15MachLower = 0.1f;

// A place/bearing/distance copied from a field into the scratchpad.
constexpr const char* kPlaceCopyFormat = "%s%05.1f/%03.1f";
constexpr const char* kPlaceCopyFormatType3 = "%s%03.0f/%.1f";

// Parsers.
constexpr int kMachMinThousandths = 100;
constexpr int kMachMaxThousandths = 990;
constexpr int kType4SpeedMax = 400;  // kt; Mach as for the Mach range
constexpr const char* kEconSecondWord = "SPD";
constexpr const char* kLrcSecondWord = "SPD";
constexpr float kPlaceDistanceLimit = 1000.0f;  // nm, third form of place/bearing/distance
constexpr int kHourLimit = 24;
constexpr int kMinuteLimit = 60;
constexpr int kSecondLimit = 60;

}  // namespace cdu
