#pragma once
// Contract of the block that the speed-brake lever model CSHWSBK publishes (slot 37), as far
// as its readers use it today; the module fills in the rest when it is built.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSHWSBKOutput {
  double leverPosition;  // speed-brake lever position
};
#pragma pack(pop)
static_assert(offsetof(CSHWSBKOutput, leverPosition) == 0);

template <>
struct ModuleSlot<kSlotCSHWSBK> {
  using Output = CSHWSBKOutput;
};
