#pragma once
// The navigation store's arena: every record array, list and name text of a
// loaded database lives here, addressed by 32-bit offsets (Ref32). Memory is
// taken in chunks that never move, so record pointers stay valid until Clear.
// Chunks are zero-filled mappings of whole 2 MiB huge pages, aligned to them.
// Offsets map to addresses through 16 MiB windows: a chunk covers one or more
// consecutive windows, and an offset resolves with one table lookup.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "exec/ref32.h"

class NdbArena {
 public:
  static constexpr uint32_t kWindowBits = 24;
  static constexpr size_t kWindowSize = size_t{1} << kWindowBits;
  static constexpr size_t kWindows = size_t{1} << (32 - kWindowBits);

  template <class T>
  struct Block {
    Ref32<T> ref;
    T* ptr = nullptr;
  };

  NdbArena() = default;
  NdbArena(const NdbArena&) = delete;
  NdbArena& operator=(const NdbArena&) = delete;

  // count zero-filled elements; a null block when count is 0, the arena is
  // full or memory runs out.
  template <class T>
  Block<T> Allocate(size_t count) {
    if (count == 0 || count > (size_t{1} << 32) / sizeof(T)) return {};
    const uint32_t off = AllocateBytes(count * sizeof(T));
    if (off == 0) return {};
    return {Ref32<T>{off}, reinterpret_cast<T*>(Address(off))};
  }

  // The count elements at ref, or null when ref is null, the elements do not
  // lie wholly inside memory handed out by Allocate, or ref is not aligned for
  // T (blocks always are; packed records need no alignment).
  template <class T>
  T* Get(Ref32<T> ref, size_t count = 1) const {
    if (count > (size_t{1} << 32) / sizeof(T) || ref.value % alignof(T) != 0) return nullptr;
    return static_cast<T*>(Resolve(ref.value, count * sizeof(T)));
  }

  // A zero-terminated text at ref that ends inside the arena, else null.
  const char* Text(Ref32<char> ref) const;

  // The offset of an address inside the arena, 0 when it lies outside.
  uint32_t OffsetOf(const void* p) const;
  template <class T>
  Ref32<T> RefOf(const T* p) const {
    return Ref32<T>{OffsetOf(p)};
  }

  void Clear();
  // Empties the arena but keeps its memory for the next database: a reload
  // then writes into pages already in place instead of new ones.
  void Recycle();
  size_t BytesReserved() const { return reserved_; }
  size_t BytesUsed() const;

 private:
  struct Unmap {
    Unmap() {}
    explicit Unmap(size_t bytes) : size(bytes) {}
    void operator()(std::byte* p) const;
    size_t size = 0;
  };
  struct Chunk {
    std::unique_ptr<std::byte, Unmap> data;
    uint32_t base = 0;  // offset of data[0]
    size_t size = 0;
    size_t used = 0;
  };

  uint32_t AllocateBytes(size_t bytes);
  std::byte* Address(uint32_t off) const;
  void* Resolve(uint32_t off, size_t bytes) const;
  const Chunk* ChunkOf(uint32_t off) const;

  std::vector<Chunk> chunks_;
  size_t current_ = 0;                  // chunk being filled
  int16_t windowChunk_[kWindows] = {};  // chunk index + 1 per window, 0 = none
  size_t nextWindow_ = 0;
  size_t reserved_ = 0;
};
