#pragma once
// Contract of the block that a stall-warning computer CSSWC publishes (slots 25 and 26), as far
// as its readers use it today; the module fills in the rest when it is built.
// Fields keep their offsets; reserved bytes stay zero.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSSWCOutput {
  uint8_t reserved0[20];
  uint32_t value20;
  uint8_t reserved24[12];
  uint32_t value36;
};
#pragma pack(pop)
static_assert(offsetof(CSSWCOutput, value20) == 20);
static_assert(offsetof(CSSWCOutput, value36) == 36);

template <>
struct ModuleSlot<kSlotCSSWC1> {
  using Output = CSSWCOutput;
};

template <>
struct ModuleSlot<kSlotCSSWC2> {
  using Output = CSSWCOutput;
};
