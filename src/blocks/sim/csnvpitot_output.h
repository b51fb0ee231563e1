#pragma once
// Contract of the block that a pitot-static system CSNVPITOT publishes (slot 8
// left, slot 9 right), read by the two air-data computers. Pressures in Pa;
// -999 until the system's first step. The spare fields stay -999.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

constexpr double kPitotNoValue = -999.0;

#pragma pack(push, 1)
struct CSNVPITOTOutput {
  double staticPressure = kPitotNoValue;   // Pa
  double pitotPressure = kPitotNoValue;    // Pa, total pressure, never below the static
  double alternateStatic = kPitotNoValue;  // spare
  double alternatePitot = kPitotNoValue;   // spare
  double spareValueA = kPitotNoValue;
  double spareValueB = kPitotNoValue;

  // Its snapshot record: every byte, field by field. Returns 1.
  int Snap();
};
#pragma pack(pop)
static_assert(sizeof(CSNVPITOTOutput) == 48);
static_assert(offsetof(CSNVPITOTOutput, staticPressure) == 0);
static_assert(offsetof(CSNVPITOTOutput, pitotPressure) == 8);
static_assert(offsetof(CSNVPITOTOutput, alternateStatic) == 16);
static_assert(offsetof(CSNVPITOTOutput, alternatePitot) == 24);
static_assert(offsetof(CSNVPITOTOutput, spareValueA) == 32);
static_assert(offsetof(CSNVPITOTOutput, spareValueB) == 40);

template <>
struct ModuleSlot<kSlotCSNVPITOT_LEFT> {
  using Output = CSNVPITOTOutput;
};

template <>
struct ModuleSlot<kSlotCSNVPITOT_RIGHT> {
  using Output = CSNVPITOTOutput;
};
