// The field definitions: the record, the loader's packing of the generic
// definitions and the defaults of the role definitions, and the bundled
// field file.
#include "ios/field_definitions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "build_paths.h"
#include "exec/config_file.h"
#include "field_file_text.h"

namespace {

namespace fs = std::filesystem;

IosFieldDefinitionTable Load(const std::string& text) {
  ConfigFile file(kIosFieldFile);
  file.Parse(text);
  IosFieldDefinitionTable t;
  IosLoadFieldDefinitions(file, &t);
  return t;
}

// The section number does not decide the place: section 3 goes to entry 0, section 5 is skipped,
// and section 200 takes entry 1, leaving no hole.
TEST(FieldDefinitions, GenericOnesArePackedFromTheFirstEntryInSectionOrder) {
  const IosFieldDefinitionTable t = Load(
      "[FIELD 3]\nLABEL =   PAGES_OK  \nENABLED = 1\nUSABLE = 0\n"
      "TEXT = 0123456789012345678901234567890123456789012345678901234\nNUMBER1 = 12\n"
      "[FIELD 5]\nENABLED = 1\n"  // no label: skipped
      "[FIELD 200]\nLABEL = FREEZE\nENABLED = 7\nVALUE = abc\n");
  EXPECT_STREQ(t[0].label, "PAGES_OK");
  // The unary plus passes a promoted value instead of a reference to the record's member.
  EXPECT_EQ(+t[0].enabled, 1);
  EXPECT_EQ(+t[0].secondFlag, 0);
  EXPECT_EQ(std::string(t[0].longText).size(), 50u);  // cut to 50
  EXPECT_EQ(+t[0].firstNumber, 12.0);
  EXPECT_EQ(+t[0].secondNumber, 0.0);
  EXPECT_STREQ(t[1].label, "FREEZE");
  // Any non-zero flag counts as 1: the text says 7.
  EXPECT_EQ(+t[1].enabled, 1);
  EXPECT_EQ(+t[1].secondFlag, 0);  // absent
  EXPECT_STREQ(t[1].valueText, "abc");
  EXPECT_EQ(t[2].label[0], '\0');
}

// Unlike the generic definitions, these stay at the index of their section number, so section 269
// is read back as t[269].
TEST(FieldDefinitions, RoleDefinitionsKeepTheirDefaultsWhenNotDefined) {
  // 269 and 289 given without their enable key: not defined, so their
  // defaults apply; the label is still read.
  const IosFieldDefinitionTable t = Load(
      "[FIELD 255]\nENABLED = 1\nUSABLE = 1\nNUMBER2 = 40\n"
      "[FIELD 269]\nLABEL = HPA\nUSABLE = 1\n"
      "[FIELD 283]\nENABLED = 0\n"
      "[FIELD 287]\nENABLED = 1\n"
      "[FIELD 289]\nLABEL = X\n");
  struct Case {
    int n;
    int enabled, second;
    double secondNumber;
    const char* label;
  };
  // 256 and 288 are not in the text at all, so their rows are pure defaults. 269 has USABLE = 1 in
  // the text but shows 0, because without its enable key only the label is taken.
  const Case cases[] = {
      {255, 1, 1, 40, "-"},  {256, 0, 0, 0, "-"},   {269, 1, 0, 0, "HPA"}, {283, 0, 1, kIosFieldNone, "-"},
      {287, 1, 0, 5.0, "-"}, {288, 0, 1, 5.0, "-"}, {289, 1, 1, 0, "X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(+t[c.n].enabled, c.enabled);
    EXPECT_EQ(+t[c.n].secondFlag, c.second);
    EXPECT_EQ(+t[c.n].secondNumber, c.secondNumber);
    EXPECT_STREQ(t[c.n].label, c.label);
  }
  // 255 is defined but has neither VALUE nor NUMBER1, so these are the values that absent keys
  // give.
  EXPECT_STREQ(t[255].valueText, "-9999");
  EXPECT_EQ(+t[255].firstNumber, kIosFieldNone);
}

TEST(FieldDefinitions, ASectionWithoutItsEnableKeyIsNotDefined) {
  ConfigFile file(kIosFieldFile);
  file.Parse("[A]\nLABEL = L\nUSABLE = 1\n[B]\nENABLED = 0\n");
  IosOptionEntry e{};
  // The return value tells whether the enable key is there, not whether it is on: A lacks it and
  // gives 0, B has ENABLED = 0 and gives 1.
  EXPECT_EQ(IosReadOptionEntry(file, "A", 0, &e), 0);
  EXPECT_STREQ(e.label, "L");
  EXPECT_EQ(IosReadOptionEntry(file, "B", 0, &e), 1);
  // The same entry is used again, so "-" also shows that the second read replaces the "L" left by
  // the first.
  EXPECT_STREQ(e.label, "-");
  // Section B counted as defined above; without an entry to fill, the answer is 0 all the same.
  EXPECT_EQ(IosReadOptionEntry(file, "B", 0, nullptr), 0);
}

TEST(BundledFieldFile, IsTheToolsOutputAndOffersThePagesFields) {
  // Opened in binary because the comparison is byte for byte, and text mode could translate line
  // ends.
  std::ifstream in(fs::path(TARVEN_DATA) / kIosFieldFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string expected = fielddefs::FieldFileText(fielddefs::BundledFields());
  EXPECT_EQ(text.str(), expected) << "write the field file again: fielddefs data";
  // Loads the generated text, not the file's, so these checks still judge the definitions
  // themselves when the file is out of date.
  const IosFieldDefinitionTable t = Load(expected);
  for (int n : {kIosFieldGross, kIosFieldZeroFuel, kIosFieldFuel, kIosFieldPressurePa, kIosFieldLeverPair})
    EXPECT_TRUE(IosFieldUsable(t[n])) << n;
  EXPECT_STREQ(t[0].label, "POPUP_ENTRY");
}

}  // namespace
