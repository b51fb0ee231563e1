#pragma once
// Contract of the block that the flap lever model CSHWFLP publishes (slot 34), as far
// as its readers use it today; the module fills in the rest when it is built.
// Fields keep their offsets; reserved bytes stay zero.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSHWFLPOutput {
  double leverFraction;  // lever degrees / maximum flap, 0 .. 1
  int32_t handle;        // detent of the flap lever
  double position;       // flap position
};
#pragma pack(pop)
static_assert(offsetof(CSHWFLPOutput, leverFraction) == 0);
static_assert(offsetof(CSHWFLPOutput, handle) == 8);
static_assert(offsetof(CSHWFLPOutput, position) == 12);

template <>
struct ModuleSlot<kSlotCSHWFLP> {
  using Output = CSHWFLPOutput;
};
