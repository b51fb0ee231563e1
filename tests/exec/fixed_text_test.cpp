/*
 * Checks bounded text fields and 32-bit references at their edges: full fields, null input, and
 * the first value that no longer fits.
 */
#include "exec/fixed_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "exec/ref32.h"

namespace {

TEST(FixedText, CopyIsBoundedAndTerminated) {
  char field[6];
  std::memset(field, 'x', sizeof field);
  // Six bytes hold five characters and the terminator; the result is the length stored, not the
  // source length.
  EXPECT_EQ(TextCopy(field, "ABCDEFGHIJ"), 5u);
  EXPECT_STREQ(field, "ABCDE");
  EXPECT_EQ(TextCopy(field, "AB"), 2u);
  EXPECT_STREQ(field, "AB");
  EXPECT_EQ(TextCopy(field, static_cast<const char*>(nullptr)), 0u);
  EXPECT_STREQ(field, "");
  char one[1] = {'x'};
  EXPECT_EQ(TextCopy(one, "ABC"), 0u);
  EXPECT_EQ(one[0], '\0');
  // A null destination stores nothing, whatever size is passed.
  EXPECT_EQ(TextCopy(nullptr, 4, "ABC"), 0u);
}

TEST(FixedText, ViewStopsAtTheFieldEndWithoutTerminator) {
  const char full[4] = {'K', 'J', 'F', 'K'};
  EXPECT_EQ(TextView(full), "KJFK");
  const char shortText[8] = "EGLL";
  EXPECT_EQ(TextView(shortText), "EGLL");
}

TEST(FixedText, CaseInsensitiveCompare) {
  EXPECT_TRUE(TextEqualNoCase("CSAERO@cSAERO", "csaero@CSAERO"));
  EXPECT_FALSE(TextEqualNoCase("ABC", "ABCD"));
  // Decided at the third letter, where c sorts before D once case is ignored.
  EXPECT_LT(TextCompareNoCase("abc", "ABD"), 0);
  EXPECT_GT(TextCompareNoCase("b", "A"), 0);
  EXPECT_TRUE(TextEqualNoCase(static_cast<const char*>(nullptr), ""));
}

// An index reference stores the index plus one, which leaves 0 for "none": value 3 is the third
// element and 4 is past the end.
TEST(Ref32, ResolvesIndicesAndOffsetsWithinBounds) {
  std::vector<int> pool = {10, 20, 30};
  EXPECT_EQ(ResolveIndex(pool.data(), pool.size(), Ref32<int>{}), nullptr);
  EXPECT_EQ(*ResolveIndex(pool.data(), pool.size(), Ref32<int>::FromIndex(0)), 10);
  EXPECT_EQ(*ResolveIndex(pool.data(), pool.size(), Ref32<int>{3}), 30);
  EXPECT_EQ(ResolveIndex(pool.data(), pool.size(), Ref32<int>{4}), nullptr);

  alignas(8) std::byte arena[16] = {};
  const uint32_t v = 0x11223344;
  std::memcpy(arena + 8, &v, 4);
  EXPECT_EQ(*ResolveOffset(arena, sizeof arena, Ref32<uint32_t>{8}), v);
  // Four bytes at offset 12 end exactly at 16 and fit; from 13 they would end at 17.
  EXPECT_NE(ResolveOffset(arena, sizeof arena, Ref32<uint32_t>{12}), nullptr);
  EXPECT_EQ(ResolveOffset(arena, sizeof arena, Ref32<uint32_t>{13}), nullptr);
  EXPECT_EQ(ResolveOffset(arena, sizeof arena, Ref32<uint32_t>{0}), nullptr);
}

}  // namespace
