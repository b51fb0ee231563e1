#pragma once
// CSHWDUOutput: what a display-unit model publishes (slot 44 for unit CO,
// 45 for unit CI): the unit's channel with its power and failure state.
#include <cstddef>
#include <cstdint>

#include "blocks/deu/deu_channel.h"
#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSHWDUOutput {
  CDEUCHANNEL channel;
  int32_t selection = 0;  // -1 in the frame of power-up, then 1-6; 0 for an unlisted source
  uint8_t spare = 0;
  uint8_t monochromeRequest = 0;  // the unit asks for the monochrome palette (0)
};
#pragma pack(pop)
static_assert(offsetof(CSHWDUOutput, selection) == 35);
static_assert(sizeof(CSHWDUOutput) == 41);

template <>
struct ModuleSlot<kSlotCSHWDUCO> {
  using Output = CSHWDUOutput;
};
template <>
struct ModuleSlot<kSlotCSHWDUCI> {
  using Output = CSHWDUOutput;
};
