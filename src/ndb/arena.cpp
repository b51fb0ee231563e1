#include "ndb/arena.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstring>

namespace {
// Chunks are whole huge pages, aligned to them, so the kernel can back a
// fresh database with a few hundred large pages instead of tens of thousands
// of small ones (each of which would fault in on its own).
constexpr size_t kHugePage = size_t{1} << 21;
constexpr size_t kFirstChunk = kHugePage;
// Every block starts aligned, so arrays of references and counts are too.
constexpr size_t kAlign = 8;

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

// A zero-filled mapping of size bytes (a multiple of kHugePage) starting on a
// huge-page boundary; null when the system has none to give.
std::byte* MapChunk(size_t size) {
  const size_t span = size + kHugePage;
  void* p = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(p);
  const uintptr_t aligned = RoundUp(start, kHugePage);
  if (aligned > start) munmap(p, aligned - start);
  const uintptr_t end = start + span;
  if (end > aligned + size) munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
  // Only a hint: where huge pages are off, the chunk works with small ones.
  madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
  return reinterpret_cast<std::byte*>(aligned);
}
}  // namespace

// Memory not handed out yet is poisoned for the address sanitizer, so a read
// or write past the blocks handed out is caught as for heap memory. A block is
// unpoisoned up to the next block's start (the zeros between them stay
// readable, as a text scan may run into them).
void NdbArena::Unmap::operator()(std::byte* p) const {
  ASAN_UNPOISON_MEMORY_REGION(p, size);
  munmap(p, size);
}

uint32_t NdbArena::AllocateBytes(size_t bytes) {
  // The chunk being filled, then recycled chunks after it.
  for (; current_ < chunks_.size(); ++current_) {
    Chunk& c = chunks_[current_];
    const size_t at = (c.used + kAlign - 1) & ~(kAlign - 1);
    if (at <= c.size && c.size - at >= bytes) {
      c.used = at + bytes;
      ASAN_UNPOISON_MEMORY_REGION(c.data.get() + at, RoundUp(bytes, kAlign));
      return c.base + static_cast<uint32_t>(at);
    }
    if (current_ + 1 == chunks_.size()) break;
  }
  // A new chunk: each doubles the last, up to one window, or fits the request.
  size_t size = chunks_.empty() ? kFirstChunk : chunks_.back().size * 2;
  if (size > kWindowSize) size = kWindowSize;
  const size_t reserve = chunks_.empty() ? kAlign : 0;  // offset 0 means none
  if (size < bytes + reserve) size = RoundUp(bytes + reserve, kHugePage);
  const size_t windows = (size + kWindowSize - 1) / kWindowSize;
  if (nextWindow_ + windows > kWindows) return 0;
  if (chunks_.size() >= 0x7FFF) return 0;
  std::byte* data = MapChunk(size);
  if (!data) return 0;
  // The reserve before offset 8 stays readable: a reference into it is
  // inside the arena, though nothing is ever placed there.
  ASAN_POISON_MEMORY_REGION(data, size);
  ASAN_UNPOISON_MEMORY_REGION(data, reserve + RoundUp(bytes, kAlign));
  Chunk c;
  c.data = std::unique_ptr<std::byte, Unmap>(data, Unmap{size});
  c.base = static_cast<uint32_t>(nextWindow_ << kWindowBits);
  c.size = size;
  c.used = reserve + bytes;
  for (size_t w = 0; w < windows; ++w)
    windowChunk_[nextWindow_ + w] = static_cast<int16_t>(chunks_.size() + 1);
  nextWindow_ += windows;
  reserved_ += size;
  chunks_.push_back(std::move(c));
  current_ = chunks_.size() - 1;
  return chunks_.back().base + static_cast<uint32_t>(reserve);
}

const NdbArena::Chunk* NdbArena::ChunkOf(uint32_t off) const {
  const int16_t index = windowChunk_[off >> kWindowBits];
  return index > 0 ? &chunks_[static_cast<size_t>(index - 1)] : nullptr;
}

std::byte* NdbArena::Address(uint32_t off) const {
  const Chunk* c = ChunkOf(off);
  return c->data.get() + (off - c->base);
}

void* NdbArena::Resolve(uint32_t off, size_t bytes) const {
  if (off == 0) return nullptr;
  const Chunk* c = ChunkOf(off);
  if (!c) return nullptr;
  const size_t at = off - c->base;
  if (at > c->used || bytes > c->used - at) return nullptr;
  return c->data.get() + at;
}

const char* NdbArena::Text(Ref32<char> ref) const {
  if (ref.value == 0) return nullptr;
  const Chunk* c = ChunkOf(ref.value);
  if (!c) return nullptr;
  const size_t at = ref.value - c->base;
  if (at >= c->used) return nullptr;
  const char* p = reinterpret_cast<const char*>(c->data.get() + at);
  return std::memchr(p, 0, c->used - at) ? p : nullptr;
}

uint32_t NdbArena::OffsetOf(const void* p) const {
  const std::byte* b = static_cast<const std::byte*>(p);
  for (const Chunk& c : chunks_) {
    const std::byte* start = c.data.get();
    if (b >= start && b < start + c.used) return c.base + static_cast<uint32_t>(b - start);
  }
  return 0;
}

size_t NdbArena::BytesUsed() const {
  size_t n = 0;
  for (const Chunk& c : chunks_) n += c.used;
  return n;
}

void NdbArena::Recycle() {
  for (Chunk& c : chunks_) {
    ASAN_UNPOISON_MEMORY_REGION(c.data.get(), c.used);
    std::memset(c.data.get(), 0, c.used);
    ASAN_POISON_MEMORY_REGION(c.data.get(), c.size);
    c.used = c.base == 0 ? kAlign : 0;  // offset 0 means none
    ASAN_UNPOISON_MEMORY_REGION(c.data.get(), c.used);
  }
  current_ = 0;
}

void NdbArena::Clear() {
  chunks_.clear();
  current_ = 0;
  std::memset(windowChunk_, 0, sizeof windowChunk_);
  nextWindow_ = 0;
  reserved_ = 0;
}
