#include "ndb/arena.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {
constexpr size_t kFirstChunk = size_t{1} << 20;
// Every block starts aligned, so arrays of references and counts are too.
constexpr size_t kAlign = 8;
}  // namespace

uint32_t NdbArena::AllocateBytes(size_t bytes) {
  // The chunk being filled, then recycled chunks after it.
  for (; current_ < chunks_.size(); ++current_) {
    Chunk& c = chunks_[current_];
    const size_t at = (c.used + kAlign - 1) & ~(kAlign - 1);
    if (at <= c.size && c.size - at >= bytes) {
      c.used = at + bytes;
      return c.base + static_cast<uint32_t>(at);
    }
    if (current_ + 1 == chunks_.size()) break;
  }
  // A new chunk: each doubles the last, up to one window, or fits the request.
  size_t size = chunks_.empty() ? kFirstChunk : chunks_.back().size * 2;
  if (size > kWindowSize) size = kWindowSize;
  const size_t reserve = chunks_.empty() ? kAlign : 0;  // offset 0 means none
  if (size < bytes + reserve) size = bytes + reserve;
  const size_t windows = (size + kWindowSize - 1) / kWindowSize;
  if (nextWindow_ + windows > kWindows) return 0;
  if (chunks_.size() >= 0x7FFF) return 0;
  Chunk c;
  // calloc: fresh pages come zeroed from the system without a second pass.
  c.data.reset(static_cast<std::byte*>(std::calloc(size, 1)));
  if (!c.data) return 0;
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
    std::memset(c.data.get(), 0, c.used);
    c.used = c.base == 0 ? kAlign : 0;  // offset 0 means none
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
