#pragma once
// The panel library's one allocator pair: zeroed blocks from the heap.
#include <cstdint>

// A zeroed block of size bytes; a negative size asks for a block of the
// absolute size (every block here may be moved by its owner alike). A size of
// 0 gives a block of one byte. Null when memory runs out.
void* YRDAalloc(int32_t size);
// Returns a block of YRDAalloc (null does nothing). Result 0; the heap reports
// no errors.
int32_t YRDAfree(void* block);

// Test seam: the next `successes` allocations succeed and the ones after them
// fail, until the seam is turned off again with -1.
void YRDAfailAllocationsAfter(int32_t successes);
