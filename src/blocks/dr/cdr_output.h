#pragma once
// Contract of the discrepancy-report module's published block (module-data
// slot 0), owned by CDR.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CDROutput {
  uint8_t formOpen;  // 1 while the report form is shown
};
#pragma pack(pop)
static_assert(sizeof(CDROutput) == 1);

template <>
struct ModuleSlot<kSlotCDR> {
  using Output = CDROutput;
};
