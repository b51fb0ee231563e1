#pragma once
// The block the gear lever model CSHWGEAR publishes (slot 35). Its readers
// take the fields by position: keep the offsets.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSHWGEAROutput {
  double gearUpValue;     // 1.0 while the gear is up, else 0.0
  uint8_t gearUp;         // 1 while the gear is up
  int32_t leverPosition;  // the lever: 0 DN, 1 OFF, 2 UP
  uint8_t touched;        // the lever was pressed during automatic operation
};
#pragma pack(pop)
static_assert(offsetof(CSHWGEAROutput, gearUpValue) == 0);
static_assert(offsetof(CSHWGEAROutput, gearUp) == 8);
static_assert(offsetof(CSHWGEAROutput, leverPosition) == 9);
static_assert(offsetof(CSHWGEAROutput, touched) == 13);
static_assert(sizeof(CSHWGEAROutput) == 14);

template <>
struct ModuleSlot<kSlotCSHWGEAR> {
  using Output = CSHWGEAROutput;
};
