// The modules' lookups in the instructor station's published named-item table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "blocks/ios/cios_output.h"
#include "blocks/ios/named_item_table.h"
#include "exec/fixed_text.h"

namespace {

class NamedItems : public ::testing::Test {
 protected:
  // Records 0..count-1 named "ITEM n", all active.
  void Fill(int32_t count) {
    for (int32_t i = 0; i < count && i < kIosNamedItems; ++i) {
      ios->itemTable[i].number = i;
      ios->itemTable[i].state = 1;
      TextCopy(ios->itemTable[i].name, ("ITEM " + std::to_string(i)).c_str());
    }
    ios->itemCount = count;
  }
  void SetUp() override {
    traces.clear();
    NamedItemTable::traceSink = [](const char* text) { traces.emplace_back(text); };
    NamedItemTable::lastBadItem = -999;
    NamedItemTable::lastBadOption = -1;
  }
  void TearDown() override { NamedItemTable::traceSink = nullptr; }
  std::unique_ptr<CIOSOutput> ios = std::make_unique<CIOSOutput>();
  static inline std::vector<std::string> traces;
};

// The table holds at most 999 items, so the absent number 999 never names
// one: a published count beyond that, and any record past it, is not seen.
TEST_F(NamedItems, TheLookupsSeeAtMost999Records) {
  const struct {
    int32_t published, seen;
  } cases[] = {{-1, 0}, {0, 0}, {5, 5}, {998, 998}, {999, 999}, {1000, 999}, {5000, 999}};
  for (const auto& c : cases) {
    ios->itemCount = c.published;
    EXPECT_EQ(NamedItemTable::Count(ios.get()), c.seen) << c.published;
  }

  Fill(kIosNamedItems);
  EXPECT_EQ(NamedItemTable::FindByName(ios.get(), "ITEM 998"), 998);
  EXPECT_TRUE(NamedItemTable::IsActive(ios.get(), 998));
  EXPECT_EQ(NamedItemTable::FindByName(ios.get(), "ITEM 999"), kIosNoNamedItem);
  EXPECT_FALSE(NamedItemTable::IsActive(ios.get(), kIosNoNamedItem));
  EXPECT_FALSE(NamedItemTable::IsActive(ios.get(), kIosNamedItems));
  EXPECT_FALSE(NamedItemTable::IsActive(ios.get(), -1));
}

TEST_F(NamedItems, NamesMatchWithoutRegardToLetterCaseOnly) {
  Fill(4);
  TextCopy(ios->itemTable[2].name, "Adc 1 Fail");
  TextCopy(ios->itemTable[3].name, "ADC 1 FAIL");  // a second record of the same name
  const struct {
    const char* name;
    int32_t number;
  } cases[] = {{"ADC 1 FAIL", 2},          {"adc 1 fail", 2}, {"ADC 1 FAIL ", kIosNoNamedItem},
               {"ADC 1", kIosNoNamedItem}, {"ITEM 0", 0},     {"", kIosNoNamedItem}};
  for (const auto& c : cases) EXPECT_EQ(NamedItemTable::FindByName(ios.get(), c.name), c.number) << c.name;
  EXPECT_EQ(NamedItemTable::FindByName(nullptr, "ITEM 0"), kIosNoNamedItem);
  EXPECT_EQ(NamedItemTable::FindByName(ios.get(), nullptr), kIosNoNamedItem);
}

TEST_F(NamedItems, OnlyStateOneOfAValidRecordIsActive) {
  Fill(3);
  ios->itemTable[1].state = 2;
  ios->itemTable[2].state = 0;
  ios->itemTable[3].state = 1;  // past the count
  EXPECT_TRUE(NamedItemTable::IsActive(ios.get(), 0));
  EXPECT_FALSE(NamedItemTable::IsActive(ios.get(), 1));
  EXPECT_FALSE(NamedItemTable::IsActive(ios.get(), 2));
  EXPECT_FALSE(NamedItemTable::IsActive(ios.get(), 3));
  EXPECT_FALSE(NamedItemTable::IsActive(nullptr, 0));
  ios->itemCount = 0;
  EXPECT_EQ(NamedItemTable::FindByName(ios.get(), "ITEM 0"), kIosNoNamedItem);
  EXPECT_FALSE(NamedItemTable::IsActive(ios.get(), 0));
}

// A bad number is traced once until another bad number is asked for; the
// remembered number starts at -999, so -999 first does not trace.
TEST_F(NamedItems, ABadNumberIsTracedOnceUntilAnotherIsAskedFor) {
  const struct {
    int32_t n;
    size_t traces;
  } steps[] = {{-999, 0}, {0, 1}, {0, 1}, {5, 2}, {5, 2}, {0, 3}, {-1, 4}, {1000, 5}, {999, 6}};
  for (const auto& s : steps) {
    EXPECT_FALSE(NamedItemTable::IsActive(ios.get(), s.n));
    EXPECT_EQ(traces.size(), s.traces) << s.n;
  }
  EXPECT_EQ(NamedItemTable::FindByName(ios.get(), "ITEM 0"), kIosNoNamedItem);
  // The second state is not active, and asks for a bad number without a trace.
  Fill(2);
  ios->itemTable[1].state = 2;
  EXPECT_FALSE(NamedItemTable::IsActive(ios.get(), 1));
  EXPECT_TRUE(NamedItemTable::IsState2(ios.get(), 1));
  EXPECT_FALSE(NamedItemTable::IsState2(ios.get(), 0));
  const size_t before = traces.size();
  for (int32_t n : {-1, 2, 1000}) EXPECT_FALSE(NamedItemTable::IsState2(ios.get(), n));
  EXPECT_EQ(traces.size(), before);
}

// Letters fold as ASCII only: other bytes must match exactly.
TEST_F(NamedItems, OnlyTheLettersAToZFold) {
  Fill(1);
  TextCopy(ios->itemTable[0].name, "R\xC9GLAGE");
  EXPECT_EQ(NamedItemTable::FindByName(ios.get(), "r\xC9glage"), 0);
  EXPECT_EQ(NamedItemTable::FindByName(ios.get(), "R\xE9GLAGE"), kIosNoNamedItem);
}

TEST_F(NamedItems, OptionTablesAreFoundByLabelOrLongTextAndReadWithinTheirCounts) {
  TextCopy(ios->optionTableA[0].label, "Gear horn");
  TextCopy(ios->optionTableA[1].longText, "Second option");  // no label: the long text is the name
  TextCopy(ios->optionTableA[2].label, "Past the count");
  ios->optionCountA = 2;
  TextCopy(ios->optionTableB[0].label, "Command");
  ios->optionCountB = 1;
  EXPECT_EQ(NamedItemTable::FindOptionA(ios.get(), "GEAR HORN"), 0);
  EXPECT_EQ(NamedItemTable::FindOptionA(ios.get(), "second option"), 1);
  EXPECT_EQ(NamedItemTable::FindOptionA(ios.get(), "Past the count"), kIosNoNamedItem);
  EXPECT_EQ(NamedItemTable::FindOptionB(ios.get(), "command"), 0);
  EXPECT_EQ(NamedItemTable::FindOptionB(ios.get(), "Gear horn"), kIosNoNamedItem);

  ios->optionSwitchesA[1] = 1;
  EXPECT_TRUE(NamedItemTable::IsOptionAOff(ios.get(), 0));
  EXPECT_FALSE(NamedItemTable::IsOptionAOff(ios.get(), 1));
  for (int32_t i : {-1, 2, 15}) EXPECT_FALSE(NamedItemTable::IsOptionAOff(ios.get(), i)) << i;
  ios->optionCountA = 5000;  // a count beyond the table reads the table's 15 only
  EXPECT_TRUE(NamedItemTable::IsOptionAOff(ios.get(), 14));
  EXPECT_FALSE(NamedItemTable::IsOptionAOff(ios.get(), 15));

  ios->optionSwitchesB[0] = 1;
  EXPECT_EQ(NamedItemTable::OptionBState(ios.get(), 0), 1);
  // Bad indices: a negative one and one past the count trace differently,
  // each once until another is asked for; -1 first does not trace.
  const struct {
    int32_t i;
    size_t traces;
  } steps[] = {{-1, 0}, {1, 1}, {1, 1}, {-2, 2}, {-2, 2}, {1, 3}};
  for (const auto& s : steps) {
    EXPECT_EQ(NamedItemTable::OptionBState(ios.get(), s.i), 0);
    EXPECT_EQ(traces.size(), s.traces) << s.i;
  }
  EXPECT_NE(traces[0], traces[1]);
}

}  // namespace
