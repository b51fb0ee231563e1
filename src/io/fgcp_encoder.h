#pragma once
// An encoder of a mode control panel board reports its 16-bit position; the
// knob turned by the signed 16-bit step from the position reported before,
// so a position that wraps past 0 or 65535 counts the few detents it moved.
#include <cstdint>

struct FgcpEncoder {
  uint16_t memory = 0;
  uint8_t first = 1;  // the next report only sets the memory

  // Detents turned since the last report.
  int32_t Report(uint32_t position) {
    const auto p = static_cast<uint16_t>(position);
    const int32_t step = first ? 0 : static_cast<int16_t>(static_cast<uint16_t>(p - memory));
    memory = p;
    first = 0;
    return step;
  }
  void Restart() {
    memory = 0;
    first = 1;
  }
};
