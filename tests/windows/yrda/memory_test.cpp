/*
 * Tests the zeroing allocator, the allocators of record arrays, and the text helpers that trim a
 * line and take a file's stem. The allocation tests run on the library fixture, whose teardown
 * releases the panel tree that one of them fills; the text tests work on buffers of their own.
 * Forced allocation failure is a switch that outlives the call it is meant for, so it is turned
 * off again with -1 before results are checked.
 */
#include "windows/yrda/core/memory.h"

#include <gtest/gtest.h>

#include <cstring>

#include "windows/yrda/core/record_arrays.h"
#include "windows/yrda/core/text_helpers.h"
#include "yrda_fixture.h"

namespace {

class Memory : public YrdaTest {};

bool AllZero(const void* block, size_t size) {
  const auto* b = static_cast<const unsigned char*>(block);
  for (size_t i = 0; i < size; ++i) {
    if (b[i]) return false;
  }
  return true;
}

TEST_F(Memory, BlocksComeZeroedWhateverTheSignOfTheSize) {
  // The sign carries no meaning: -100 must give the same 100 zeroed bytes as 100. Size 0 still
  // gives a block that is not null and has to be freed.
  for (int32_t size : {100, -100, 1, 0, 4096}) {
    SCOPED_TRACE(size);
    void* block = YRDAalloc(size);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(AllZero(block, static_cast<size_t>(size < 0 ? -size : size)));
    std::memset(block, 0xAB, static_cast<size_t>(size < 0 ? -size : size));  // the whole size is usable
    EXPECT_EQ(YRDAfree(block), 0);
  }
  EXPECT_EQ(YRDAfree(nullptr), 0);
}

TEST_F(Memory, RecordArraysAreZeroedAndNoneForCountsBelowOne) {
  EXPECT_EQ(YRDArectArrayAlloc(0), nullptr);
  EXPECT_EQ(YRDArectArrayAlloc(-3), nullptr);
  EXPECT_EQ(YRDAhotspotArrayAlloc(0), nullptr);
  // A count whose bytes do not fit the allocator's size is refused, not wrapped.
  EXPECT_EQ(YRDAhotspotArrayAlloc(INT32_MAX), nullptr);
  // The count of 1,048,576 fits easily; its product with the record size does not, so the check
  // has to be made on bytes.
  EXPECT_EQ(YRDApanelArrayAlloc(1 << 20), nullptr);

  YRDA_PANEL* top = NewTop();
  top->hotspots = YRDAhotspotArrayAlloc(3);
  top->hotspotCount = 3;
  top->elements = YRDAelementArrayAlloc(2);
  top->elementCount = 2;
  ASSERT_NE(top->hotspots, nullptr);
  for (int i = 0; i < 3; ++i) {
    const YRDA_HOTSPOT& h = top->hotspots[i];
    ASSERT_NE(h.actionNames, nullptr);
    ASSERT_NE(h.keys, nullptr);
    EXPECT_TRUE(AllZero(h.actionNames, sizeof(YRDA_ACTIONNAME) * kYrdaActionNameBlock));
    EXPECT_TRUE(AllZero(h.keys, sizeof(YRDA_KEY) * kYrdaHotspotKeys));
    EXPECT_EQ(h.state, 0);
    EXPECT_EQ(h.actions[0], 0);
  }
  ASSERT_NE(top->elements, nullptr);
  EXPECT_NE(top->elements[1].actionNames, nullptr);
  // Released with the tree by the fixture; the leak check sees the blocks.
}

TEST_F(Memory, AnAllocationThatLosesABlockHalfwayLeavesNothingBehind) {
  // Array, then names and keys per record: the 4th block is the second
  // hotspot's action names, the 3rd the second element's.
  for (int32_t successes : {0, 1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(successes);
    // This many blocks succeed, then the next one fails. Three hotspots need 1 + 3 x 2 = 7 blocks,
    // so 0 to 6 break the build once at each of them.
    YRDAfailAllocationsAfter(successes);
    YRDA_HOTSPOT* h = YRDAhotspotArrayAlloc(3);
    YRDAfailAllocationsAfter(-1);
    EXPECT_EQ(h, nullptr);  // 7 blocks are needed
  }
  for (int32_t successes : {0, 1, 2}) {
    YRDAfailAllocationsAfter(successes);
    EXPECT_EQ(YRDAelementArrayAlloc(3), nullptr);
    YRDAfailAllocationsAfter(-1);
  }
  YRDA_PANEL panel{};
  // The first block is granted and the second refused. The panel must then show neither an array
  // nor a count, or a later walk over its children would use a half-built array.
  YRDAfailAllocationsAfter(1);
  EXPECT_EQ(YRDAchildArrayAlloc(&panel, 4), 0);
  YRDAfailAllocationsAfter(-1);
  EXPECT_EQ(panel.children, nullptr);
  EXPECT_EQ(panel.childCount, 0);
}

TEST(YrdaText, TrimDropsLeadingBlanksAndEndsAtTheLineEnd) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"  \tword  second\r\n", "word  second"},
      {"plain", "plain"},
      {" \t ", ""},
      {"", ""},
      {"first\nsecond", "first"},
      {"\rhidden", ""},
      {"keep  trailing  ", "keep  trailing  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    char buffer[64];
    std::strcpy(buffer, c.in);
    YRDAstrTrim(buffer);
    EXPECT_STREQ(buffer, c.out);
  }
  // Far longer than the cases above, to show that trimming has no length limit. It works in place,
  // so the string object still counts 8001 characters and only strlen sees the 3000 left.
  std::string big(5000, ' ');
  big += std::string(3000, 'a') + "\n";
  YRDAstrTrim(big.data());
  EXPECT_EQ(std::strlen(big.c_str()), 3000u);
  YRDAstrTrim(nullptr);
}

TEST(YrdaText, FileStemIsTheLastComponentWithoutItsExtension) {
  struct Case {
    const char* path;
    const char* stem;
  } cases[] = {
      {"C:\\panels\\ovhd.bmp", "ovhd"},
      {"panels/cdu/cdul.yrd", "cdul"},
      {"ovhd.bmp", "ovhd"},
      {"archive.tar.gz", "archive.tar"},
      {"folder.d\\noext", "noext"},
      {"noextension_and_a_long_name", "noextension_and_a_long_name"},
      {"trailing/", ""},
      {".hidden", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    char stem[kYrdaNameSize];
    YRDAfileStem(c.path, stem);
    EXPECT_STREQ(stem, c.stem);
  }
  char small[5];
  // No size is passed: it comes from the array's type, so five chars take four letters and the
  // terminator.
  YRDAfileStem("a/abcdefgh.bmp", small);
  EXPECT_STREQ(small, "abcd");
  YRDAfileStem(nullptr, small);
  EXPECT_STREQ(small, "");
}

}  // namespace
