#pragma once
// Contract of the block that a weather radar CSWRD publishes (slots 31 and
// 32): operating status, tilt, mode flags, ranges and the weather-cell
// outline tables.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

constexpr size_t kWrdLevels = 4;       // intensity levels
constexpr size_t kWrdCellPoints = 20;  // outline points per level

#pragma pack(push, 1)
struct CSWRDOutput {
  int32_t cellPointCount[kWrdLevels];
  double cellPointRange[kWrdLevels][kWrdCellPoints];    // NM
  double cellPointBearing[kWrdLevels][kWrdCellPoints];  // deg
  int32_t operatingStatus;  // 1 when the panel's switch flag of this side is clear
  double tilt;              // deg
  uint8_t modeIs5;
  uint8_t modeIs1;
  uint8_t modeIs0;
  uint8_t modeIs2;
  uint8_t modeIs3;
  uint8_t spareFlags[3];
  double spareA;  // -2
  double spareB;  // -888
  double spareC;  // -888
  double spareD;
  double spareE;
  double range;        // NM, display range, at most 640
  double secondRange;  // NM, at most 640
  uint8_t spareBytes[8];

  // Its snapshot record. Returns 1.
  int Snap();
};
#pragma pack(pop)
static_assert(sizeof(CSWRDOutput) == 1380);
static_assert(offsetof(CSWRDOutput, cellPointCount) == 0);
static_assert(offsetof(CSWRDOutput, cellPointRange) == 16);
static_assert(offsetof(CSWRDOutput, cellPointBearing) == 656);
static_assert(offsetof(CSWRDOutput, operatingStatus) == 1296);
static_assert(offsetof(CSWRDOutput, tilt) == 1300);
static_assert(offsetof(CSWRDOutput, modeIs5) == 1308);
static_assert(offsetof(CSWRDOutput, modeIs1) == 1309);
static_assert(offsetof(CSWRDOutput, modeIs0) == 1310);
static_assert(offsetof(CSWRDOutput, modeIs2) == 1311);
static_assert(offsetof(CSWRDOutput, modeIs3) == 1312);
static_assert(offsetof(CSWRDOutput, spareFlags) == 1313);
static_assert(offsetof(CSWRDOutput, spareA) == 1316);
static_assert(offsetof(CSWRDOutput, spareB) == 1324);
static_assert(offsetof(CSWRDOutput, spareC) == 1332);
static_assert(offsetof(CSWRDOutput, spareD) == 1340);
static_assert(offsetof(CSWRDOutput, spareE) == 1348);
static_assert(offsetof(CSWRDOutput, range) == 1356);
static_assert(offsetof(CSWRDOutput, secondRange) == 1364);
static_assert(offsetof(CSWRDOutput, spareBytes) == 1372);

template <>
struct ModuleSlot<kSlotCSWRD1> {
  using Output = CSWRDOutput;
};

template <>
struct ModuleSlot<kSlotCSWRD2> {
  using Output = CSWRDOutput;
};
