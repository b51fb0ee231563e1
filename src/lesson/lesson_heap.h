#pragma once
// The lesson engine's heap. Every block of a lesson comes from QLPE_Alloc and
// returns through QLPE_Release; a link inside a lesson record is the 32-bit
// handle of such a block, so records keep their 32-bit layouts.
#include <cstddef>
#include <cstdint>

#include "exec/ref32.h"

// A block of size bytes, contents undefined; null when it cannot be had.
void* QLPE_Alloc(size_t size);
// A block of size bytes, zeroed.
void* QLPE_AllocZero(size_t size);
// Returns a block to the heap; null is ignored.
void QLPE_Release(void* block);
inline void QLPE_Free(void* block) { QLPE_Release(block); }

// The block's handle (0 for null) and the block of a handle (null for 0 or a
// handle of no live block).
uint32_t LessonHandle(const void* block);
void* LessonBlock(uint32_t handle);
// The size the block was allocated with.
size_t LessonBlockSize(const void* block);
// Live blocks, for tests that check nothing leaks.
size_t LessonLiveBlocks();

template <class T>
Ref32<T> LessonRef(const T* block) {
  return Ref32<T>{LessonHandle(block)};
}
template <class T>
T* LessonPtr(Ref32<T> ref) {
  return static_cast<T*>(LessonBlock(ref.value));
}
template <class T>
T* LessonNew(size_t count = 1) {
  return static_cast<T*>(QLPE_AllocZero(sizeof(T) * count));
}
