#pragma once
// Contract of the block that a radio altimeter CSNVLRRA publishes (slots 23
// and 24).
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

constexpr double kLrraAboveRange = -20000.0;  // ft, above the maximum range
constexpr double kLrraNoData = -10000.0;      // ft, no computed data

#pragma pack(push, 1)
struct CSNVLRRAOutput {
  double radioAltitude;  // ft; kLrraAboveRange or kLrraNoData
  uint8_t operating;     // the failure item is not active
  uint8_t belowThreshold1;
  uint8_t belowThreshold2;  // 500 ft
  uint8_t belowThreshold3;
  uint8_t belowThreshold4;
  uint8_t belowThreshold5;  // 10 ft

  // Its snapshot record. Returns 1.
  int Snap();
};
#pragma pack(pop)
static_assert(sizeof(CSNVLRRAOutput) == 14);
static_assert(offsetof(CSNVLRRAOutput, radioAltitude) == 0);
static_assert(offsetof(CSNVLRRAOutput, operating) == 8);
static_assert(offsetof(CSNVLRRAOutput, belowThreshold1) == 9);
static_assert(offsetof(CSNVLRRAOutput, belowThreshold2) == 10);
static_assert(offsetof(CSNVLRRAOutput, belowThreshold3) == 11);
static_assert(offsetof(CSNVLRRAOutput, belowThreshold4) == 12);
static_assert(offsetof(CSNVLRRAOutput, belowThreshold5) == 13);

template <>
struct ModuleSlot<kSlotCSNVLRRA1> {
  using Output = CSNVLRRAOutput;
};

template <>
struct ModuleSlot<kSlotCSNVLRRA2> {
  using Output = CSNVLRRAOutput;
};
