#pragma once
// The block the flap lever model CSHWFLP publishes (slot 34). Its readers
// take the fields by position: keep the offsets.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSHWFLPOutput {
  double leverFraction;  // lever degrees / maximum flap, 0 .. 1
  int32_t handle;        // deg, the flap lever's detent
  double position;       // leading-edge value: 0.0 up, 0.5 up to 5 deg, 1.0 beyond
  uint8_t touched;       // the lever was pressed during automatic operation
  uint8_t spare;
};
#pragma pack(pop)
static_assert(offsetof(CSHWFLPOutput, leverFraction) == 0);
static_assert(offsetof(CSHWFLPOutput, handle) == 8);
static_assert(offsetof(CSHWFLPOutput, position) == 12);
static_assert(offsetof(CSHWFLPOutput, touched) == 20);
static_assert(sizeof(CSHWFLPOutput) == 22);

template <>
struct ModuleSlot<kSlotCSHWFLP> {
  using Output = CSHWFLPOutput;
};
