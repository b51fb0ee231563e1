/*
 * Hands out malloc'd blocks and gives each a 32-bit handle, so records can link to one another
 * without storing pointers. A table indexed by handle minus one holds the live headers: allocation
 * fills a slot, release empties it and puts it on a free list, and a handle lookup reads it.
 * Functions that take a block step back from the caller's bytes to the header, so they need the
 * exact pointer that allocation returned.
 */
#include "lesson/lesson_heap.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Each block carries its handle and size ahead of the bytes the caller sees.
struct BlockHeader {
  uint32_t handle;
  uint32_t pad;
  size_t size;
};
static_assert(sizeof(BlockHeader) == 16);  // keeps the caller's bytes aligned

// A block's largest size: lesson blocks are records and texts, never this big.
constexpr size_t kMaxBlock = size_t{1} << 30;

std::vector<BlockHeader*>& Slots() {
  static std::vector<BlockHeader*> slots;
  return slots;
}
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
size_t g_live = 0;

BlockHeader* HeaderOf(const void* block) {
  return reinterpret_cast<BlockHeader*>(static_cast<unsigned char*>(const_cast<void*>(block)) -
                                        sizeof(BlockHeader));
}

}  // namespace

void* QLPE_Alloc(size_t size) {
  if (size > kMaxBlock) return nullptr;
  auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + (size ? size : 1)));
  if (!header) return nullptr;
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  // The slot freed last is used first, so a handle kept past its block's release can come to name
  // a new block: release handle 3, and the next allocation is handle 3.
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    // Keeps index + 1 from wrapping to 0, the null handle.
    if (slots.size() >= UINT32_MAX - 1) {
      std::free(header);
      return nullptr;
    }
    slots.push_back(nullptr);
    index = static_cast<uint32_t>(slots.size() - 1);
  }
  slots[index] = header;
  header->handle = index + 1;
  header->pad = 0;
  header->size = size;
  ++g_live;
  return header + 1;
}

void* QLPE_AllocZero(size_t size) {
  void* block = QLPE_Alloc(size);
  if (block && size) std::memset(block, 0, size);
  return block;
}

void QLPE_Release(void* block) {
  if (!block) return;
  BlockHeader* header = HeaderOf(block);
  const uint32_t index = header->handle - 1;
  Slots()[index] = nullptr;
  FreeSlots().push_back(index);
  --g_live;
  std::free(header);
}

uint32_t LessonHandle(const void* block) { return block ? HeaderOf(block)->handle : 0; }

void* LessonBlock(uint32_t handle) {
  const auto& slots = Slots();
  if (handle == 0 || handle > slots.size() || !slots[handle - 1]) return nullptr;
  return slots[handle - 1] + 1;
}

size_t LessonBlockSize(const void* block) { return block ? HeaderOf(block)->size : 0; }

size_t LessonLiveBlocks() { return g_live; }
