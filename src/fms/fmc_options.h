#pragma once
// The FMC's tunables, read once from "options.dat" by the input stage. Each
// field starts at its default and keeps it when its key is absent or empty.
// The keys live in one table (fmc_options.cpp), listed in docs/settings.md.
#include <cstddef>
#include <cstdint>

#include "blocks/sim/airframe_variant.h"

class ConfigReader;

constexpr const char* kFmcOptionsSection = "FMC";

// The page manager's options in optionSetG.
constexpr float kDefaultCrossTrackTolerance = 5.0f;  // NM
constexpr int kDirectMessageOff = 0;                 // DIR INTC without a route posts nothing
constexpr int kPerfOptionFirst = 1;                  // the page-31 value is the selected performance value
constexpr int kPerfOptionSecond = 2;                 // no selected performance value

struct FmcOptions {
  // The airframe variant: the whole trainer's (ReadAirframeVariant) unless
  // the FMC's own key names another.
  int32_t perfParamA = kDefaultAirframeVariant;
  int32_t perfParamB = 0;
  uint8_t optionFlagA = 0;
  uint8_t keepCduColours = 0;  // 0: the CDU engines force their colours
  uint8_t optionFlagB = 0;
  uint8_t keepMessageColour = 0;  // 0: messages in colour 4
  uint8_t optionByteA = 0;
  int32_t pageModeA = 0;  // keyboard layout 0, 1 or 2
  char shortText[6] = {};
  uint8_t optionSetA[23] = {};
  uint8_t optionFlagC = 0;
  uint8_t programLevel = 0;  // from 90 the start page is 41
  uint8_t optionByteB = 0;
  uint8_t dualCdu = 0;  // a right CDU exists
  uint8_t optionByteC = 0;
  uint8_t positionOption = 0;
  uint8_t optionSetB1[4] = {};
  int32_t optionSetB2 = 0;
  uint8_t optionSetB3[5] = {};
  uint8_t optionSetC[8] = {};
  char identTexts[5][15] = {};  // the fifth, absent or empty, is the engine text (AC_ENG)
  uint8_t optionSetD[50] = {};
  uint8_t predictionOption = 0;  // set by initialisation above program level 90
  uint8_t startOnIdentPage = 0;  // start page 0 whatever the program level
  double perfDoubleA = 15.0;
  double perfDoubleB = 0.0;
  uint8_t optionSetE[9] = {};
  uint8_t optionSetF[9] = {};
  int32_t pageValueA = 1500;
  double page30Value = -1.0;
  double perfDoublesC[7] = {22.0, 22.0, 22.0, 22.0, 22.0, 22.0, 22.0};
  int32_t perfIntC = 300;
  int32_t pageValueB = 18000;  // ft
  double weightLimitA = 0.0 + 60000.0;
  double weightLimitB = 47000.0 + 110000.0;
  uint8_t optionSetG[4] = {};
  char navDataPurgeCode[9] = "PURGE";  // typed on the index page, opens page 20's second mode
  char factorCode[9] = "FACTOR";       // typed at 5R of the factors page, unlocks its entries
  int32_t maintStatusCode = 275;       // typed at 6R of the maintenance status pages, opens page 61
  int32_t maintItemsCode = 386;        // typed at 6R of the maintenance views, opens page 60
  uint8_t updatePromptText = 0;        // the take-off page's update line as a fixed text on the screen

  // The option flags the pages read, by their names in docs/fmc-fields.md.
  // Vertical guidance's tunables (docs/fmc-fields.md): the climb speed from
  // the take-off on, the flap-table speeds without their additive, and the
  // cross-track distance (NM) past which the descent is flown on speed.
  uint8_t ClimbSpeedOption() const { return optionSetB1[0]; }
  uint8_t AdditiveOption() const { return optionSetB1[1]; }
  float CrossTrackTolerance() const {
    return perfParamB > 0 ? static_cast<float>(perfParamB) : kDefaultCrossTrackTolerance;
  }
  bool LegStateOption() const { return optionSetD[0] != 0; }
  bool HoldInboundStyleOption() const { return optionSetD[2] != 0; }
  bool UnitsOption() const { return optionSetD[4] != 0; }
  bool FmcOptionA() const { return optionSetD[6] != 0; }
  bool FmcOptionB() const { return optionSetD[7] != 0; }
  bool FuelEntryOption() const { return optionSetD[9] != 0; }
  bool AbeamOption() const { return optionSetD[12] != 0; }
  bool Model70Option() const { return optionSetD[13] != 0; }
  bool FixedTitleOption() const { return optionSetD[16] != 0; }
  bool SingleIdentOption() const { return optionSetD[17] != 0; }
  bool NavLimitLineOff() const { return optionSetD[18] != 0; }
  bool WeightPairOption() const { return optionSetD[19] != 0; }
  bool Page37LinkOffOption() const { return optionSetD[23] != 0; }
  bool GroundIndexLinkOption() const { return optionSetD[1] != 0; }
  bool OptionCodeFormat() const { return optionSetD[5] != 0; }
  bool TuningDefaultsOption() const { return optionSetD[8] != 0; }
  bool ComputedSpeedsOption() const { return optionSetD[10] != 0; }
  bool IndexLineOption() const { return optionSetD[42] != 0; }
  bool Page25Option() const { return optionSetD[43] != 0; }
  bool IndexLineOptionB() const { return optionSetC[5] != 0; }
  bool DirectEntryOption() const { return optionSetD[24] != 0; }
  bool RouteFilesOption() const { return optionSetD[27] != 0; }
  bool RouteFileFormatOption() const { return optionSetD[29] != 0; }
  bool FmcOptionD() const { return optionSetD[31] != 0; }
  int ApproachNameStyle() const { return optionSetD[33] != 0 ? 1 : 0; }
  bool OriginPromptOffOption() const { return optionSetD[40] != 0; }
  bool DepArrEmptyOption() const { return optionSetD[41] != 0; }
  bool RouteEraseOffOption() const { return optionSetE[0] != 0; }
  bool ApproachSortByName() const { return optionSetE[3] != 0; }
  bool DistanceStyleOption() const { return optionSetE[4] != 0; }
  bool ActiveSpeedStyleOption() const { return optionSetE[8] != 0; }
  bool EfcExtensionOff() const { return optionSetE[6] != 0; }
  bool FixBlankLineOption() const { return optionSetE[5] != 0; }
  bool ModelTextOptionA() const { return optionSetE[7] != 0; }
  bool RouteFilesLinkOption() const { return optionSetD[30] != 0; }
  // The thrust-limit pages.
  bool LimitAltitudeOption() const { return optionSetD[22] != 0; }
  bool DefaultFlapsOption() const { return optionSetD[26] != 0; }
  bool ClearSpeedsOnChangeOption() const { return optionSetD[34] != 0; }
  bool Rating12Option() const { return optionSetD[44] != 0; }
  bool SingleRatingOption() const { return optionSetC[7] != 0; }
  // The take-off reference pages.
  bool ManualOatOption() const { return optionSetD[32] != 0; }
  bool UpdatePromptTextOption() const { return updatePromptText != 0; }
  bool RunwayOffsetOption() const { return optionSetD[11] != 0; }
  bool RatingTextOption() const { return optionSetD[14] != 0; }
  bool SecondDerateOption() const { return optionSetD[15] != 0; }
  bool RunwayUpdateOption() const { return optionSetD[20] != 0; }
  bool SpeedsClearedMessageOption() const { return optionSetD[21] != 0; }
  bool NoHeightLineOption() const { return optionSetD[25] != 0; }
  bool HeightWindowOption() const { return optionSetD[28] != 0; }
  int DefinedDateFormat() const { return optionSetC[0] != 0 ? 1 : 0; }
  bool FmcOptionC() const { return optionSetC[1] != 0; }
  int IdentDateFormat() const { return optionSetC[2] != 0 ? 1 : 0; }
  int IdentNumbersFormat() const { return optionSetC[3] != 0 ? 1 : 0; }
  bool WeightEntryLocked() const { return optionSetC[6] != 0; }
  bool ModelTextOptionB() const { return optionSetF[0] != 0; }
  bool DirectMessageOff() const { return optionSetG[kDirectMessageOff] != 0; }
  bool LimitPagePerformance() const { return optionSetG[kPerfOptionFirst] != 0; }
  bool NoPerformanceValue() const { return optionSetG[kPerfOptionSecond] != 0; }
  // The route images: turns drawn on active routes only, the special-prefix
  // and conditional-fix symbols, the missed approach always drawn.
  bool TurnsOnActiveRoutesOnly() const { return optionSetF[1] != 0; }
  bool PrefixSymbolOption() const { return optionSetF[2] != 0; }
  bool ConditionalSymbolOption() const { return optionSetF[3] != 0; }
  bool MissedApproachShownOption() const { return optionSetG[3] != 0; }
  // The position and approach reference pages.
  bool FmcPositionLinesOption() const { return optionSetD[3] != 0; }
  bool PosInitLineOption() const { return optionSetD[35] != 0; }
  bool GateLineOption() const { return optionSetD[36] != 0; }
  bool ApproachNoteOption() const { return optionSetD[37] != 0; }
  bool IlsCourseLineOption() const { return optionSetD[38] != 0; }
  bool IlsFrequencyLineOption() const { return optionSetD[39] != 0; }
  bool StationLinesOption() const { return optionSetE[1] != 0; }
  bool PositionReminderOption() const { return optionSetE[2] != 0; }

  // Field by field: the padding between fields holds no value.
  friend bool operator==(const FmcOptions&, const FmcOptions&) = default;
};

// How a key's value is read and stored.
enum class FmcOptionKind : uint8_t {
  kInt,     // int32
  kBool,    // int, stored as 0 or 1
  kByte,    // one byte
  kText,    // char array, cut to its size
  kDouble,  // double
};

// One row of the option table: a key of the FMC section and the field it
// sets. A row of count n > 1 is an array: its keys are the key followed by
// 1 to n ("OPTION_D1" ... "OPTION_D50").
struct FmcOptionKey {
  const char* key;
  FmcOptionKind kind;
  size_t offset;  // of the field in FmcOptions
  size_t count;   // elements
  size_t size;    // bytes of one element
  const char* defaultText;
  const char* meaning;
};

// The table, in reading order; count in *n.
const FmcOptionKey* FmcOptionTable(size_t* n);

// Weight limits: two keys each, added (defaults in reading order).
constexpr const char* kFmcWeightKeys[4] = {"MIN_GROSS_WEIGHT_A", "MAX_GROSS_WEIGHT_A", "MIN_GROSS_WEIGHT_B",
                                           "MAX_GROSS_WEIGHT_B"};
constexpr double kFmcWeightDefaults[4] = {0.0, 47000.0, 60000.0, 110000.0};

// Sets every field to its default, then reads every key of the table.
void FmcReadOptions(ConfigReader& config, FmcOptions* options);
