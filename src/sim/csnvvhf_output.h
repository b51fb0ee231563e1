#pragma once
// Contract of the block that a VHF navigation receiver CSNVVHF publishes (slots 14 and 15), as far
// as its readers use it today; the module fills in the rest when it is built.
// Fields keep their offsets; reserved bytes stay zero.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSNVVHFOutput {
  char ident[8];  // station identifier
  int32_t value8;
  uint8_t received;  // 1 while a station is received
  float value13;
  uint8_t reserved17[16];
  float value33;
  uint8_t reserved37[8];
  char name[13];    // second text of the station
  uint8_t ilsMode;  // 1 while tuned to an ILS
};
#pragma pack(pop)
static_assert(offsetof(CSNVVHFOutput, ident) == 0);
static_assert(offsetof(CSNVVHFOutput, value8) == 8);
static_assert(offsetof(CSNVVHFOutput, received) == 12);
static_assert(offsetof(CSNVVHFOutput, value13) == 13);
static_assert(offsetof(CSNVVHFOutput, value33) == 33);
static_assert(offsetof(CSNVVHFOutput, name) == 45);
static_assert(offsetof(CSNVVHFOutput, ilsMode) == 58);

template <>
struct ModuleSlot<kSlotCSNVVHF1> {
  using Output = CSNVVHFOutput;
};

template <>
struct ModuleSlot<kSlotCSNVVHF2> {
  using Output = CSNVVHFOutput;
};
