// The FMC's option table: defaults, keys, arrays, texts and the bundled file.
#include <gtest/gtest.h>

#include <cstring>

#include "build_paths.h"
#include "exec/config_file.h"
#include "fms/fmc_options.h"
#include "support/temp_dir.h"

namespace {

FmcOptions Read(const std::string& text) {
  TempDir dir("fmcopt");
  dir.Write("options.dat", text);
  ConfigFile file("options.dat");
  EXPECT_EQ(file.Load(dir.Str().c_str()), 0);
  FmcOptions o;
  std::memset(static_cast<void*>(&o), 0x5A, sizeof o);  // every field must be set by the reader
  FmcReadOptions(file, &o);
  return o;
}

TEST(FmcOptionsTest, AFileWithoutFmcKeysGivesEveryDefault) {
  const FmcOptions o = Read("[OTHER]\nDUAL_CDU = 1\n");
  EXPECT_EQ(o.dualCdu, 0);
  EXPECT_EQ(o.programLevel, 0);
  EXPECT_EQ(o.pageValueA, 1500);
  EXPECT_EQ(o.pageValueB, 18000);
  EXPECT_EQ(o.page30Value, -1.0);
  EXPECT_EQ(o.perfDoublesC[6], 22.0);
  EXPECT_EQ(o.weightLimitA, 60000.0);
  EXPECT_EQ(o.weightLimitB, 157000.0);
  EXPECT_STREQ(o.identTexts[3], "");
}

// The fifth identification text: its own key, else the engine text of
// section ENGINE cut to 14 characters.
TEST(FmcOptionsTest, TheFifthIdentTextDefaultsToTheEngineText) {
  struct Case {
    const char* file;
    const char* fifth;
  };
  const Case cases[] = {
      {"[ENGINE]\nAC_ENG = 24K\n", "24K"},
      {"[ENGINE]\nAC_ENG = 24K\n[FMC]\nIDENT_TEXT_5 =\n", "24K"},
      {"[ENGINE]\nAC_ENG = ENGINE-RATING-24K\n", "ENGINE-RATING-"},
      {"[ENGINE]\nAC_ENG = 24K\n[FMC]\nIDENT_TEXT_5 = FIVE\n", "FIVE"},
      {"[FMC]\nIDENT_TEXT_4 = FOUR\n", ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(Read(c.file).identTexts[4], c.fifth) << c.file;
}

// The airframe variant: the FMC's own key when given, else the whole
// trainer's, else the trainer's default.
TEST(FmcOptionsTest, TheAirframeVariantIsTheTrainersUnlessTheFmcNamesItsOwn) {
  struct Case {
    const char* file;
    int32_t variant;
  };
  const Case cases[] = {
      {"[OTHER]\nX = 1\n", kDefaultAirframeVariant},
      {"[PERFORMANCE]\nAIRFRAME_VARIANT = 700\n", 700},
      {"[PERFORMANCE]\nAIRFRAME_VARIANT = 700\n[FMC]\nAIRFRAME_VARIANT = 300\n", 300},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.file).perfParamA, c.variant) << c.file;
}

TEST(FmcOptionsTest, KeysSetTheirFields) {
  const FmcOptions o = Read(
      "[FMC]\nDUAL_CDU = 7\nMODEL_NUMBER = 95\nIDENT_TEXT_2 = ABCDEFGHIJKLMNOPQ\nOPTION_D50 = 3\n"
      "OPTION_FLAG23 = 2\nRATING_VALUE_3 = 30.5\nMIN_GROSS_WEIGHT_B = 70000\nOPTION_TEXT = LONGTEXT\n"
      "TRANSITION_ALTITUDE =\n");
  EXPECT_EQ(o.dualCdu, 1);  // a flag is 0 or 1
  EXPECT_EQ(o.programLevel, 95);
  EXPECT_STREQ(o.identTexts[1], "ABCDEFGHIJKLMN");  // cut to 14 characters
  EXPECT_STREQ(o.shortText, "LONGT");
  EXPECT_EQ(o.optionSetD[49], 3);
  EXPECT_EQ(o.optionSetA[22], 1);
  EXPECT_EQ(o.perfDoublesC[2], 30.5);
  EXPECT_EQ(o.perfDoublesC[1], 22.0);
  EXPECT_EQ(o.weightLimitA, 70000.0);
  EXPECT_EQ(o.pageValueB, 18000);  // an empty value keeps the default
}

// Every key but the two the trainer ships on purpose: the CDU in its own
// colours and the sensor index from INIT/REF INDEX on the ground. The
// airframe variant is left to the PERFORMANCE section's, so the FMC flies
// the airframe every other module flies.
TEST(FmcOptionsTest, TheBundledFileHoldsEveryKeyAtItsDefault) {
  ConfigFile file("options.dat");
  ASSERT_EQ(file.Load(TARVEN_DATA), 0);
  FmcOptions o;
  FmcReadOptions(file, &o);
  FmcOptions d;
  d.keepCduColours = 1;
  d.optionSetD[1] = 1;
  std::strcpy(d.identTexts[4], "24K");  // the engine text, as the fifth text's default
  EXPECT_TRUE(o == d) << "a field of the bundled file is off its default";
  int trainer = 0;
  ASSERT_EQ(file.GetInt(kPerformanceSection, kAirframeVariantKey, &trainer), 0);
  EXPECT_EQ(o.perfParamA, trainer);
  size_t n = 0;
  const FmcOptionKey* rows = FmcOptionTable(&n);
  char value[64];
  for (size_t r = 0; r < n; ++r) {
    for (size_t i = 0; i < rows[r].count; ++i) {
      const std::string key = rows[r].count > 1 ? rows[r].key + std::to_string(i + 1) : rows[r].key;
      const int absent = key == kAirframeVariantKey ? 1 : 0;
      EXPECT_EQ(file.Lookup(kFmcOptionsSection, key.c_str(), value, sizeof value) != 0, absent) << key;
    }
  }
}

}  // namespace
