#pragma once
// Contract of the block that the weather-radar control panel model
// CSHWWRP_VUSK publishes (slot 38), as far as its readers use it today; the
// module fills in the rest when it is built.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
// One side of the panel.
struct WrpSide {
  double gain;
  uint8_t wxrSwitchFlag;  // the side's switch flag
  int32_t wxrSetting;     // deg, antenna tilt
};

struct CSHWWRP_VUSKOutput {
  int32_t wxrMode[2];  // mode selector of side 1 and side 2
  WrpSide side[2];
};
#pragma pack(pop)
static_assert(sizeof(WrpSide) == 13);
static_assert(sizeof(CSHWWRP_VUSKOutput) == 34);
static_assert(offsetof(CSHWWRP_VUSKOutput, wxrMode) == 0);
static_assert(offsetof(CSHWWRP_VUSKOutput, side) == 8);
static_assert(offsetof(WrpSide, wxrSwitchFlag) == 8);
static_assert(offsetof(WrpSide, wxrSetting) == 9);

template <>
struct ModuleSlot<kSlotCSHWWRP_VUSK> {
  using Output = CSHWWRP_VUSKOutput;
};
