#pragma once
// Contract of the block that the CDU panel model CSHWCDU publishes (slot 41), as far
// as its readers use it today; the module fills in the rest when it is built.
// Fields keep their offsets; reserved bytes stay zero.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSHWCDUOutput {
  uint8_t key;  // CDU key code of this frame, 0 for none
};
#pragma pack(pop)
static_assert(offsetof(CSHWCDUOutput, key) == 0);

template <>
struct ModuleSlot<kSlotCSHWCDU> {
  using Output = CSHWCDUOutput;
};
