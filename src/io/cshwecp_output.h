#pragma once
// Contract of the block that the EFIS control panel model CSHWECP publishes (slot 40), as far
// as its readers use it today; the module fills in the rest when it is built.
// Fields keep their offsets; reserved bytes stay zero.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSHWECPOutput {
  uint8_t reserved0[19];
  uint8_t selector;  // mode selector
  uint8_t reserved20[54];
  float baroSetting;  // inHg, the captain's barometric setting
};
#pragma pack(pop)
static_assert(offsetof(CSHWECPOutput, selector) == 19);
static_assert(offsetof(CSHWECPOutput, baroSetting) == 74);

template <>
struct ModuleSlot<kSlotCSHWECP> {
  using Output = CSHWECPOutput;
};
