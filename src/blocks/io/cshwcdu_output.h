#pragma once
// Contract of the block that the CDU panel model CSHWCDU publishes (slot 41).
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSHWCDUOutput {
  int32_t keyCode;  // CDU key code of this frame, 0 for none; readers take the low byte
};
#pragma pack(pop)
static_assert(offsetof(CSHWCDUOutput, keyCode) == 0);

template <>
struct ModuleSlot<kSlotCSHWCDU> {
  using Output = CSHWCDUOutput;
};
