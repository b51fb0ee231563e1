// The modules' lookups in the instructor station's published named-item table.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "exec/fixed_text.h"
#include "ios/cios_output.h"
#include "ios/named_item_table.h"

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
  std::unique_ptr<CIOSOutput> ios = std::make_unique<CIOSOutput>();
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

}  // namespace
