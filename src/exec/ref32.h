#pragma once
// A 32-bit reference in place of a pointer inside a byte-packed record.
//
// The records keep the sizes and offsets of 32-bit layouts, so a field that
// refers to another object holds a 32-bit value resolved through its owner:
// either a 1-based index into a pool or table, or a byte offset into an arena.
// 0 always means "none".
#include <cstddef>
#include <cstdint>

// Byte-aligned, so a reference can sit at any offset of a packed record and
// still be copied, compared and passed by value without a misaligned access.
#pragma pack(push, 1)
template <class T>
struct Ref32 {
  uint32_t value = 0;

  constexpr bool IsNull() const { return value == 0; }
  constexpr explicit operator bool() const { return value != 0; }
  friend constexpr bool operator==(Ref32 a, Ref32 b) { return a.value == b.value; }

  // A 1-based pool index for element i of a pool.
  static constexpr Ref32 FromIndex(size_t i) { return Ref32{static_cast<uint32_t>(i + 1)}; }
};
#pragma pack(pop)
static_assert(sizeof(Ref32<int>) == 4 && alignof(Ref32<int>) == 1);

// Resolves a 1-based index into a pool of count elements; null when the
// reference is null or out of range.
template <class T>
T* ResolveIndex(T* pool, size_t count, Ref32<T> ref) {
  if (ref.IsNull() || !pool || ref.value > count) return nullptr;
  return &pool[ref.value - 1];
}

// Resolves a byte offset into an arena of size bytes; null when the reference
// is null or the object would not lie wholly inside the arena.
template <class T>
T* ResolveOffset(std::byte* arena, size_t size, Ref32<T> ref) {
  if (ref.IsNull() || !arena || size < sizeof(T) || ref.value > size - sizeof(T)) return nullptr;
  return reinterpret_cast<T*>(arena + ref.value);
}
template <class T>
const T* ResolveOffset(const std::byte* arena, size_t size, Ref32<T> ref) {
  return ResolveOffset(const_cast<std::byte*>(arena), size, ref);
}
