#pragma once
// Contract of the block that an inertial reference unit CSNVIRU publishes (slots 10 and 11), as far
// as its readers use it today; the module fills in the rest when it is built.
// Fields keep their offsets; reserved bytes stay zero.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSNVIRUOutput {
  uint8_t reserved0[12];
  uint8_t status;
  uint16_t statusWord;
  uint8_t reserved15[8];
  uint8_t flag23;
  uint8_t reserved24[3];
  float latitude;   // deg; the unit's no-value marker when none
  float longitude;  // deg
  float value35;
  uint8_t reserved39[8];
  float value47;
  float value51;
  uint8_t reserved55[12];
  float value67;
  uint8_t reserved71[84];
  uint8_t flag155;
};
#pragma pack(pop)
static_assert(offsetof(CSNVIRUOutput, status) == 12);
static_assert(offsetof(CSNVIRUOutput, statusWord) == 13);
static_assert(offsetof(CSNVIRUOutput, flag23) == 23);
static_assert(offsetof(CSNVIRUOutput, latitude) == 27);
static_assert(offsetof(CSNVIRUOutput, longitude) == 31);
static_assert(offsetof(CSNVIRUOutput, value35) == 35);
static_assert(offsetof(CSNVIRUOutput, value47) == 47);
static_assert(offsetof(CSNVIRUOutput, value51) == 51);
static_assert(offsetof(CSNVIRUOutput, value67) == 67);
static_assert(offsetof(CSNVIRUOutput, flag155) == 155);

template <>
struct ModuleSlot<kSlotCSNVIRU1> {
  using Output = CSNVIRUOutput;
};

template <>
struct ModuleSlot<kSlotCSNVIRU2> {
  using Output = CSNVIRUOutput;
};
