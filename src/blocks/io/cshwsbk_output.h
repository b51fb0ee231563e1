#pragma once
// The block the speed-brake lever model CSHWSBK publishes (slot 37).
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSHWSBKOutput {
  double leverPosition;  // 0.0 retracted, 1.0 armed, 5.0 half, 8.0 flight detent, 10.0 full
};
#pragma pack(pop)
static_assert(sizeof(CSHWSBKOutput) == 8);

template <>
struct ModuleSlot<kSlotCSHWSBK> {
  using Output = CSHWSBKOutput;
};
