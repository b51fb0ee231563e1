// The option table of the FMC and its reader.
#include "fms/fmc_options.h"

#include <cstring>
#include <iterator>
#include <string>

#include "exec/config_reader.h"
#include "exec/shell_settings.h"

namespace {

using K = FmcOptionKind;

// Row for an array field. Count and element size come from the field itself, so resizing
// optionSetD from 50 to 60 adds the keys OPTION_D51 to OPTION_D60 without touching the row. The
// def text only describes the default: FmcReadOptions takes the value from the FmcOptions
// initialiser, so change both together.
#define FMC_OPTION(key, kind, field, def, meaning)                                                        \
  {                                                                                                       \
    key, kind, offsetof(FmcOptions, field), std::size(FmcOptions{}.field), sizeof(FmcOptions{}.field[0]), \
        def, meaning                                                                                      \
  }
// Row for a field read in one piece, with count 1 and therefore a key without a number. Used on an
// array it would make the whole array a single element, so numbered options need FMC_OPTION.
#define FMC_SCALAR(key, kind, field, def, meaning) \
  { key, kind, offsetof(FmcOptions, field), 1, sizeof(FmcOptions::field), def, meaning }

// Reading order is table order.
const FmcOptionKey kTable[] = {
    FMC_SCALAR("AIRFRAME_VARIANT", K::kInt, perfParamA, "PERFORMANCE's",
               "airframe variant code (300, 600, 700, 800 ...); selects performance tables; absent, the "
               "PERFORMANCE section's, the airframe the whole trainer flies"),
    FMC_SCALAR("PERF_PARAM_B", K::kInt, perfParamB, "0",
               "NM off the route past which the descent is flown on speed; 0 or less: 5"),
    FMC_SCALAR("PATH_OPTION", K::kBool, optionFlagA, "0",
               "1: the predicted descent follows a path between the constraints"),
    FMC_SCALAR("KEEP_CDU_COLOURS", K::kByte, keepCduColours, "0",
               "1: the CDU engines keep their own colours; 0 forces them"),
    FMC_SCALAR("VNAV_OPTION_B", K::kBool, optionFlagB, "0",
               "1: the descent path is flown in its path segments"),
    FMC_SCALAR("KEEP_MESSAGE_COLOUR", K::kByte, keepMessageColour, "0",
               "1: messages keep the page list's colour; 0 shows them in colour 4"),
    FMC_SCALAR("VNAV_OPTION_A", K::kByte, optionByteA, "0",
               "1: the MCP altitude may be the VNAV target, with its capture state and annunciation"),
    FMC_SCALAR("KEYBOARD_LAYOUT", K::kInt, pageModeA, "0", "CDU keyboard layout 0, 1 or 2"),
    {"OPTION_TEXT", K::kText, offsetof(FmcOptions, shortText), 1, sizeof(FmcOptions::shortText), "",
     "option text shown on page 56, at most 5 characters"},
    FMC_OPTION("OPTION_FLAG", K::kBool, optionSetA, "0",
               "options listed by page 57 (see docs/fmc-fields.md)"),
    FMC_SCALAR(
        "VNAV_OPTION_C", K::kBool, optionFlagC, "0",
        "1 with VNAV_OPTION_A: VNAV drops its outputs while the MCP altitude leaves its captured target"),
    FMC_SCALAR("MODEL_NUMBER", K::kByte, programLevel, "0",
               "FMC program level (model number) 0-120; from 90 the start page is the menu"),
    FMC_SCALAR("VNAV_OPTION_D", K::kByte, optionByteB, "0", "1: the MCP altitude-intervention button acts"),
    FMC_SCALAR("DUAL_CDU", K::kBool, dualCdu, "0", "1: a right CDU is fitted"),
    FMC_SCALAR("PAGE_OPTION_C", K::kByte, optionByteC, "0", "tunable of the pages"),
    FMC_SCALAR("POSITION_OPTION", K::kByte, positionOption, "0", "tunable of the position solution"),
    FMC_OPTION(
        "OPTION_B", K::kBool, optionSetB1, "0",
        "vertical guidance: 1 the take-off flies the climb speed, 2 the flap-table speeds without their "
        "additive; 3, 4 page 54 and the radio update"),
    FMC_SCALAR("RUNWAY_ENTRY_MODE", K::kInt, optionSetB2, "0",
               "0: the runway line takes an offset 100-3300; else a value 100-50000"),
    FMC_OPTION("OPTION_B_LATE", K::kBool, optionSetB3, "0",
               "options of page 54, vertical guidance and the radio update"),
    FMC_OPTION("OPTION_C", K::kByte, optionSetC, "0", "options of the pages, guidance and the radio update"),
    {"IDENT_TEXT_", K::kText, offsetof(FmcOptions, identTexts), std::size(FmcOptions{}.identTexts),
     sizeof(FmcOptions::identTexts[0]), "", "identification texts of page 29, at most 14 characters each"},
    FMC_OPTION("OPTION_D", K::kByte, optionSetD, "0",
               "options of the pages, the position solution and the route images"),
    FMC_SCALAR("PREDICTION_OPTION", K::kByte, predictionOption, "0",
               "option of the predictions; on above model number 90"),
    FMC_SCALAR("START_ON_IDENT_PAGE", K::kByte, startOnIdentPage, "0",
               "1: the start page is the identification page whatever the model number"),
    FMC_SCALAR("LIMIT_PAGE_DEFAULT", K::kDouble, perfDoubleA, "15.0",
               "first line of page 34 at start; read by the predictions"),
    FMC_SCALAR("WEIGHT_PAIR_DEFAULT", K::kDouble, perfDoubleB, "0.0",
               "second value of the gross-weight line of pages 2/43 at start"),
    FMC_OPTION("OPTION_E", K::kByte, optionSetE, "0", "options of the pages and performance"),
    FMC_OPTION("OPTION_F", K::kBool, optionSetF, "0", "options of the route images, performance and pages"),
    FMC_SCALAR("REDUCTION_HEIGHT", K::kInt, pageValueA, "1500",
               "ft, default of the height line of page 32 (pages 27/44 and 32)"),
    FMC_SCALAR("NAV_ACTUAL", K::kDouble, page30Value, "-1.0",
               "fixed actual navigation performance; -1.0 lets page 30 compute it"),
    FMC_OPTION("RATING_VALUE_", K::kDouble, perfDoublesC, "22.0",
               "1000 lb, thrust ratings: take-off, two derates, fixed derate, climb, continuous, go-around"),
    FMC_SCALAR("PERF_INT_C", K::kInt, perfIntC, "300",
               "engine variant code; 700 and above the wide take-off N1 tables"),
    FMC_SCALAR("TRANSITION_ALTITUDE", K::kInt, pageValueB, "18000",
               "ft, transition altitude when no plan has an origin (pages 2/43, climb page)"),
    FMC_OPTION("OPTION_G", K::kBool, optionSetG, "0", "options of the route images, performance and pages"),
    {"NAV_DATA_PURGE_CODE", K::kText, offsetof(FmcOptions, navDataPurgeCode), 1,
     sizeof(FmcOptions::navDataPurgeCode), "PURGE",
     "code word that opens the navigation data page in its purge mode, at most 8 characters"},
    {"FACTOR_CODE", K::kText, offsetof(FmcOptions, factorCode), 1, sizeof(FmcOptions::factorCode), "FACTOR",
     "code word that unlocks the two factors of the factors page, at most 8 characters"},
    FMC_SCALAR("MAINT_STATUS_CODE", K::kInt, maintStatusCode, "275",
               "maintenance code of the two maintenance status pages"),
    FMC_SCALAR("MAINT_ITEMS_CODE", K::kInt, maintItemsCode, "386",
               "maintenance code of the maintenance views page"),
    FMC_SCALAR("UPDATE_PROMPT_TEXT", K::kBool, updatePromptText, "0",
               "1: the take-off page's pending update shows as a fixed text (manual speeds)"),
};

#undef FMC_OPTION
#undef FMC_SCALAR

// Gives the key of element i, which counts from 0 while the keys count from 1: RATING_VALUE_ with
// i = 6 becomes RATING_VALUE_7. A row of count 1 keeps its bare key, so growing such a field to
// two elements also renames its key.
std::string KeyOf(const FmcOptionKey& row, size_t i) {
  return row.count > 1 ? row.key + std::to_string(i + 1) : std::string(row.key);
}

}  // namespace

// Hands out the static table itself, valid for the whole run and not the caller's to free. n may
// be null when the count is not wanted. The four weight keys are read apart from the table and
// have no row in it.
const FmcOptionKey* FmcOptionTable(size_t* n) {
  if (n) *n = std::size(kTable);
  return kTable;
}

// Works in passes that build on each other: the initialisers, the shared airframe variant, the
// table, then the values that need several keys or another section. Except for kBool, a read
// starts from the value already in place, so the order decides which default wins. options must
// not be null, and its earlier content is lost.
void FmcReadOptions(ConfigReader& config, FmcOptions* options) {
  *options = FmcOptions{};
  // Must come before the table loop: the AIRFRAME_VARIANT row then starts from this value and
  // replaces it only if the FMC section has its own.
  options->perfParamA = ReadAirframeVariant(config);
  auto* base = reinterpret_cast<uint8_t*>(options);
  for (const FmcOptionKey& row : kTable) {
    for (size_t i = 0; i < row.count; ++i) {
      const std::string key = KeyOf(row, i);
      // For RATING_VALUE_3, i is 2 and size is 8, so the field lies 16 bytes past the start of
      // perfDoublesC.
      uint8_t* field = base + row.offset + i * row.size;
      switch (row.kind) {
        case K::kInt: {
          int v = 0;
          // memcpy, because field is a bare byte pointer. The current value goes in as the
          // fallback for an absent key.
          std::memcpy(&v, field, sizeof v);
          config.GetInt(kFmcOptionsSection, key.c_str(), &v);
          const int32_t w = v;
          std::memcpy(field, &w, sizeof w);
          break;
        }
        case K::kBool: {
          // Starts at 0, not at the field's value, which fits because the kBool fields all have 0
          // as their initialiser; a default of 1 would not survive an absent key. Any non-zero
          // number, such as 5 or -1, is stored as 1.
          int v = 0;
          config.GetInt(kFmcOptionsSection, key.c_str(), &v);
          *field = v != 0;
          break;
        }
        case K::kByte: {
          char v = static_cast<char>(*field);
          config.GetByte(kFmcOptionsSection, key.c_str(), &v);
          *field = static_cast<uint8_t>(v);
          break;
        }
        case K::kText:
          // Reads straight into the field, whose text is the fallback. The limit is the full array
          // size, 6 for OPTION_TEXT, which leaves 5 characters and the terminator.
          config.GetString(kFmcOptionsSection, key.c_str(), reinterpret_cast<char*>(field),
                           static_cast<int>(row.size));
          // Ends the text inside its array even if the reader filled the last byte.
          field[row.size - 1] = 0;
          break;
        case K::kDouble: {
          double v = 0;
          std::memcpy(&v, field, sizeof v);
          config.GetDouble(kFmcOptionsSection, key.c_str(), &v);
          std::memcpy(field, &v, sizeof v);
          break;
        }
      }
    }
  }
  // The weight keys are summed in pairs, so they need temporaries and cannot be table rows, which
  // fill one field per key.
  double w[4];
  for (size_t i = 0; i < 4; ++i) {
    w[i] = kFmcWeightDefaults[i];
    config.GetDouble(kFmcOptionsSection, kFmcWeightKeys[i], &w[i]);
  }
  // The fifth identification text defaults to the engine text, cut to the
  // text's 14 characters.
  char* engine = options->identTexts[4];
  // Tested after the table loop, since IDENT_TEXT_5 is read there and takes precedence over the
  // engine text.
  if (!engine[0]) {
    config.GetString(kEngineSection, kKeyEngineText, engine, sizeof options->identTexts[4]);
    engine[sizeof options->identTexts[4] - 1] = 0;
  }
  // The defaults give 0 + 60000 = 60000 and 47000 + 110000 = 157000. If only MAX_GROSS_WEIGHT_A is
  // set, to 50000, weightLimitB becomes 160000 and weightLimitA stays.
  options->weightLimitA = w[0] + w[2];
  options->weightLimitB = w[1] + w[3];
}
