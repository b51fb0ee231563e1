#pragma once
// Contract of the block that a GPS receiver CSNVGPS publishes (slots 20 and 21), as far
// as its readers use it today; the module fills in the rest when it is built.
// Fields keep their offsets; reserved bytes stay zero.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSNVGPSOutput {
  double latitude;   // deg
  double longitude;  // deg
  uint8_t reserved16[180];
  int32_t latitudeInvalid;   // nonzero: latitude invalid
  int32_t longitudeInvalid;  // nonzero: longitude invalid
  uint8_t reserved204[24];
  int32_t failure;  // 0 while the receiver works
};
#pragma pack(pop)
static_assert(offsetof(CSNVGPSOutput, latitude) == 0);
static_assert(offsetof(CSNVGPSOutput, longitude) == 8);
static_assert(offsetof(CSNVGPSOutput, latitudeInvalid) == 196);
static_assert(offsetof(CSNVGPSOutput, longitudeInvalid) == 200);
static_assert(offsetof(CSNVGPSOutput, failure) == 228);

template <>
struct ModuleSlot<kSlotCSNVGPS1> {
  using Output = CSNVGPSOutput;
};

template <>
struct ModuleSlot<kSlotCSNVGPS2> {
  using Output = CSNVGPSOutput;
};
