#pragma once
// Contract of the block that the marker-beacon receiver CSNVMKR publishes
// (slot 22): the three marker lamps.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSNVMKROutput {
  uint8_t valid;       // 1 while powered
  uint8_t innerLamp;   // 1 while lit
  uint8_t middleLamp;  // 1 while lit
  uint8_t outerLamp;   // 1 while lit

  // Its snapshot record. Returns 1.
  int Snap();
};
#pragma pack(pop)
static_assert(sizeof(CSNVMKROutput) == 4);
static_assert(offsetof(CSNVMKROutput, valid) == 0);
static_assert(offsetof(CSNVMKROutput, innerLamp) == 1);
static_assert(offsetof(CSNVMKROutput, middleLamp) == 2);
static_assert(offsetof(CSNVMKROutput, outerLamp) == 3);

template <>
struct ModuleSlot<kSlotCSNVMKR> {
  using Output = CSNVMKROutput;
};
