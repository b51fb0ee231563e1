#pragma once
// Contract of the block that an air-data computer CSNVADC publishes (slots 12 and 13), as far
// as its readers use it today; the module fills in the rest when it is built.
// Fields keep their offsets; reserved bytes stay zero.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSNVADCOutput {
  uint8_t reserved0[3];
  uint8_t status;
  uint8_t reserved4[14];
  double altitude;  // ft; -10000 when none
  double speedB;    // kt
  double speedA;    // kt
  double value42;
  double value50;
  double value58;
  double value66;
  uint8_t reserved74[8];
  double value82;
};
#pragma pack(pop)
static_assert(offsetof(CSNVADCOutput, status) == 3);
static_assert(offsetof(CSNVADCOutput, altitude) == 18);
static_assert(offsetof(CSNVADCOutput, speedB) == 26);
static_assert(offsetof(CSNVADCOutput, speedA) == 34);
static_assert(offsetof(CSNVADCOutput, value42) == 42);
static_assert(offsetof(CSNVADCOutput, value50) == 50);
static_assert(offsetof(CSNVADCOutput, value58) == 58);
static_assert(offsetof(CSNVADCOutput, value66) == 66);
static_assert(offsetof(CSNVADCOutput, value82) == 82);

template <>
struct ModuleSlot<kSlotCSNVADC1> {
  using Output = CSNVADCOutput;
};

template <>
struct ModuleSlot<kSlotCSNVADC2> {
  using Output = CSNVADCOutput;
};
