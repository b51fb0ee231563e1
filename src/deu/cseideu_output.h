#pragma once
// Contract of the block that the display electronics unit CSEIDEU publishes
// (slot 46), as far as its readers use it today; the module fills in the
// rest when it is built. Reserved bytes stay zero.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

constexpr size_t kDeuRangeFlags = 8;

#pragma pack(push, 1)
struct CSEIDEUOutput {
  uint8_t reserved0[132];
  uint8_t weatherDisplay;  // weather shown on a display
  uint8_t reserved133[18];
  // Weather-radar display range selected: 5, 10, 20, 40, 80, 160, 320, 640 NM.
  uint8_t rangeFlags[kDeuRangeFlags];
};
#pragma pack(pop)
static_assert(offsetof(CSEIDEUOutput, weatherDisplay) == 132);
static_assert(offsetof(CSEIDEUOutput, rangeFlags) == 151);

template <>
struct ModuleSlot<kSlotCSEIDEU> {
  using Output = CSEIDEUOutput;
};
