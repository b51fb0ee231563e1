#pragma once
// Contract of the block that the ADF control panel model CSHWADF_PELNOR
// publishes (slot 33), as far as its readers use it today; the module fills
// in the rest when it is built.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSHWADF_PELNOROutput {
  double adf1Frequency;  // kHz
  double adf2Frequency;  // kHz
  int32_t adf1Mode;      // 2: ADF mode
  int32_t adf2Mode;
  int32_t toneSwitch;
  uint8_t adf1Test;  // test button held
  uint8_t adf2Test;
  uint8_t spareFlag;
};
#pragma pack(pop)
static_assert(sizeof(CSHWADF_PELNOROutput) == 31);
static_assert(offsetof(CSHWADF_PELNOROutput, adf1Frequency) == 0);
static_assert(offsetof(CSHWADF_PELNOROutput, adf2Frequency) == 8);
static_assert(offsetof(CSHWADF_PELNOROutput, adf1Mode) == 16);
static_assert(offsetof(CSHWADF_PELNOROutput, adf2Mode) == 20);
static_assert(offsetof(CSHWADF_PELNOROutput, adf1Test) == 28);
static_assert(offsetof(CSHWADF_PELNOROutput, adf2Test) == 29);

template <>
struct ModuleSlot<kSlotCSHWADF_PELNOR> {
  using Output = CSHWADF_PELNOROutput;
};
