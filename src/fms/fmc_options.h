#pragma once
// The FMC's tunables, read once from "options.dat" by the input stage. Each
// field starts at its default and keeps it when its key is absent or empty.
// The keys live in one table (fmc_options.cpp), listed in docs/settings.md.
#include <cstddef>
#include <cstdint>

class ConfigReader;

constexpr const char* kFmcOptionsSection = "FMC";

struct FmcOptions {
  int32_t perfParamA = 0;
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
  char identTexts[4][15] = {};
  uint8_t optionSetD[50] = {};
  uint8_t predictionOption = 0;  // set by initialisation above program level 90
  uint8_t startOnIdentPage = 0;  // start page 0 whatever the program level
  double perfDoubleA = 0.0;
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
