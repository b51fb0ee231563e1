#pragma once
// Contract of the block that a navigation control panel model CSHWNAV publishes (slots 42 and 43), as far
// as its readers use it today; the module fills in the rest when it is built.
// Fields keep their offsets; reserved bytes stay zero.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSHWNAVOutput {
  uint8_t reserved0[17];
  double frequency;  // MHz, selected frequency
};
#pragma pack(pop)
static_assert(offsetof(CSHWNAVOutput, frequency) == 17);

template <>
struct ModuleSlot<kSlotCSHWNAV1> {
  using Output = CSHWNAVOutput;
};

template <>
struct ModuleSlot<kSlotCSHWNAV2> {
  using Output = CSHWNAVOutput;
};
