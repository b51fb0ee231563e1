// Fuzz entry of the boards' report lines: any bytes, in reads of the sizes
// the first byte picks (at most the 81 a frame takes), through the line
// reader and its parser.
#include <cstddef>
#include <cstdint>

#include "io/fgcp_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = 1 + data[0] % 81;
  FgcpLineReader reader;
  uint64_t sum = 0;
  for (size_t at = 1; at < size; at += piece) {
    const size_t n = size - at < piece ? size - at : piece;
    reader.Add(data + at, static_cast<int>(n),
               [&sum](int32_t address, uint32_t value) { sum += static_cast<uint64_t>(address) + value; });
  }
  // The sum keeps the decoding from being optimised away.
  return sum == UINT64_MAX ? -1 : 0;
}
