#pragma once
// Contract of the block that the gear lever model CSHWGEAR publishes (slot 35), as far
// as its readers use it today; the module fills in the rest when it is built.
// Fields keep their offsets; reserved bytes stay zero.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSHWGEAROutput {
  double gearUpValue;     // 1.0 while the gear is up, else 0.0
  uint8_t gearDown;       // 1 while the gear lever is down
  int32_t leverPosition;  // lever position code 0, 1 or 2
};
#pragma pack(pop)
static_assert(offsetof(CSHWGEAROutput, gearUpValue) == 0);
static_assert(offsetof(CSHWGEAROutput, gearDown) == 8);
static_assert(offsetof(CSHWGEAROutput, leverPosition) == 9);

template <>
struct ModuleSlot<kSlotCSHWGEAR> {
  using Output = CSHWGEAROutput;
};
