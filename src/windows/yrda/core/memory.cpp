/*
 * Hands out zeroed heap blocks, with a countdown that can make allocations fail on purpose.
 */
#include "windows/yrda/core/memory.h"

#include <cstdlib>

namespace {
int32_t g_allocationsLeft = -1;  // -1: no failures are made
}

void* YRDAalloc(int32_t size) {
  if (g_allocationsLeft == 0) return nullptr;
  // After YRDAfailAllocationsAfter(2) two calls count down to 0 and the third returns null; -1
  // passes both tests.
  if (g_allocationsLeft > 0) --g_allocationsLeft;
  // INT32_MIN has no positive counterpart in 32 bits.
  int64_t bytes = size < 0 ? -static_cast<int64_t>(size) : size;
  if (bytes == 0) bytes = 1;
  return std::calloc(1, static_cast<size_t>(bytes));
}

int32_t YRDAfree(void* block) {
  std::free(block);
  return 0;
}

void YRDAfailAllocationsAfter(int32_t successes) { g_allocationsLeft = successes < 0 ? -1 : successes; }
