#pragma once
// Contract of the block that the thrust-management computer CSAPTMC publishes (slot 30), as far
// as its readers use it today; the module fills in the rest when it is built.
// Fields keep their offsets; reserved bytes stay zero.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSAPTMCOutput {
  uint8_t reserved0[1];
  uint8_t flag1;
  uint8_t engaged;  // armed and engaged: the mode control panel holds its A/T ARM switch by it
  uint8_t reserved3[3];
  uint8_t flag6;
};
#pragma pack(pop)
static_assert(offsetof(CSAPTMCOutput, flag1) == 1);
static_assert(offsetof(CSAPTMCOutput, engaged) == 2);
static_assert(offsetof(CSAPTMCOutput, flag6) == 6);

template <>
struct ModuleSlot<kSlotCSAPTMC> {
  using Output = CSAPTMCOutput;
};
