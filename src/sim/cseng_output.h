#pragma once
// Contract of the block that the engine model CSENG publishes (slot 7), as far
// as its readers use it today; the module fills in the rest when it is built.
// Fields keep their offsets; reserved bytes stay zero.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct CSENGOutput {
  double engineValue;  // compared with a threshold for "engines running"
  uint8_t reserved8[372];
  double fuel;  // lb
};
#pragma pack(pop)
static_assert(offsetof(CSENGOutput, engineValue) == 0);
static_assert(offsetof(CSENGOutput, fuel) == 380);
