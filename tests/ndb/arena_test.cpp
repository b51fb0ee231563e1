#include "ndb/arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "ndb/store.h"

TEST(NdbArena, AllocatesZeroFilledBlocksThatResolveByOffset) {
  NdbArena arena;
  const auto a = arena.Allocate<NdbAirport>(3);
  ASSERT_NE(a.ptr, nullptr);
  EXPECT_NE(a.ref.value, 0u);
  const NdbAirport zero{};
  EXPECT_EQ(std::memcmp(&a.ptr[2], &zero, sizeof zero), 0);
  EXPECT_EQ(arena.Get(a.ref, 3), a.ptr);
  EXPECT_EQ(arena.RefOf(&a.ptr[1]).value, a.ref.value + sizeof(NdbAirport));
  EXPECT_EQ(arena.Allocate<int>(0).ptr, nullptr);
}

TEST(NdbArena, RefusesReferencesOutsideWhatWasHandedOut) {
  NdbArena arena;
  const auto a = arena.Allocate<uint32_t>(4);
  EXPECT_EQ(arena.Get(a.ref, 5), nullptr);  // one element past the data
  EXPECT_EQ(arena.Get(Ref32<uint32_t>{}), nullptr);
  EXPECT_EQ(arena.Get(Ref32<uint32_t>{0x7F000000u}), nullptr);  // window never used
  EXPECT_EQ(arena.Get(a.ref, size_t{1} << 40), nullptr);
  EXPECT_EQ(arena.Get(Ref32<uint32_t>{a.ref.value + 1}), nullptr);  // misaligned for its type
  int outside = 0;
  EXPECT_EQ(arena.OffsetOf(&outside), 0u);

  const auto text = arena.Allocate<char>(3);
  std::memcpy(text.ptr, "abc", 3);  // no terminator up to the end of the data
  EXPECT_EQ(arena.Text(text.ref), nullptr);
  const auto ok = arena.Allocate<char>(3);
  std::memcpy(ok.ptr, "ab", 2);
  EXPECT_STREQ(arena.Text(ok.ref), "ab");
}

TEST(NdbArena, BlocksStayPutAcrossChunksAndLargeRequests) {
  NdbArena arena;
  const auto first = arena.Allocate<uint8_t>(100);
  first.ptr[0] = 7;
  const auto big = arena.Allocate<uint8_t>(NdbArena::kWindowSize + 10);  // spans two windows
  ASSERT_NE(big.ptr, nullptr);
  big.ptr[NdbArena::kWindowSize + 9] = 9;
  EXPECT_EQ(arena.Get(Ref32<uint8_t>{big.ref.value + static_cast<uint32_t>(NdbArena::kWindowSize) + 9})[0],
            9);
  EXPECT_EQ(arena.Get(first.ref)[0], 7);
  arena.Clear();
  EXPECT_EQ(arena.Get(first.ref), nullptr);
  EXPECT_EQ(arena.BytesReserved(), 0u);
}

// Chunks start on huge-page boundaries (2 MiB), so a fresh database can be
// backed by large pages. Each chunk starts a 16 MiB window of offsets, so the
// address of a block in a chunk's first window, less its offset in that
// window, is where the chunk starts.
TEST(NdbArena, ChunksStartOnHugePageBoundaries) {
  NdbArena arena;
  const auto first = arena.Allocate<uint8_t>(100);
  const auto second = arena.Allocate<uint8_t>(3u << 20);  // does not fit the first chunk
  for (const auto& block : {first, second}) {
    const uintptr_t start =
        reinterpret_cast<uintptr_t>(block.ptr) - (block.ref.value & (NdbArena::kWindowSize - 1));
    EXPECT_EQ(start % (uintptr_t{2} << 20), 0u);
  }
  EXPECT_NE(first.ref.value >> NdbArena::kWindowBits, second.ref.value >> NdbArena::kWindowBits);
  EXPECT_EQ(arena.BytesReserved() % (size_t{2} << 20), 0u);
}

TEST(NdbStore, BucketOfFirstCharacter) {
  const struct {
    char c;
    size_t bucket;
  } cases[] = {{'0', 0},  {' ', 0},  {'@', 0},  {'A', 1},    {'M', 13},
               {'Z', 26}, {'[', 26}, {'a', 26}, {'\xC4', 26}};
  for (const auto& c : cases) EXPECT_EQ(NdbBucketOf(c.c), c.bucket) << c.c;
}

TEST(NdbArena, RecycledMemoryComesBackZeroedAndOldReferencesResolveToNothing) {
  NdbArena arena;
  const auto small = arena.Allocate<uint32_t>(100);
  const auto big = arena.Allocate<uint8_t>(3u << 20);  // a second, larger chunk
  std::memset(small.ptr, 0xAB, 100 * sizeof(uint32_t));
  std::memset(big.ptr, 0xCD, 3u << 20);
  const size_t reserved = arena.BytesReserved();
  arena.Recycle();
  EXPECT_EQ(arena.Get(small.ref), nullptr);
  EXPECT_EQ(arena.Get(big.ref), nullptr);
  const auto again = arena.Allocate<uint32_t>(100);
  EXPECT_EQ(again.ptr, small.ptr);  // the same pages
  EXPECT_NE(again.ref.value, 0u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(again.ptr[i], 0u);
  const auto large = arena.Allocate<uint8_t>(2u << 20);  // skips to the recycled larger chunk
  ASSERT_NE(large.ptr, nullptr);
  EXPECT_EQ(large.ptr[(2u << 20) - 1], 0);
  EXPECT_EQ(arena.BytesReserved(), reserved);
  EXPECT_EQ(arena.Get(large.ref, 2u << 20), large.ptr);
}
