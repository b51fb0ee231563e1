#pragma once
// Contract of the FMC's published block (module-data slot 27): the flight
// control, thrust-management and stall-warning computers, the aircraft and
// panel models, the instructor station and the display electronics read it
// by field. Only the fields placed so far are named; the rest of the block
// is laid out with the FMC's outputs.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

constexpr int32_t kFmcNoTime = -1;

#pragma pack(push, 1)
struct FmcOutputBlock {
  uint8_t reserved0[1668];
  int32_t timeHhmm;  // FMC clock, hour x 100 + minute; -1 while cleared
  uint8_t reserved1672[12];
  int32_t fmcRunning;  // 1 while the FMC is up and not failed
  uint8_t reserved1688[52778 - 1688];
  int32_t rotationSpeed;  // kt; below 1 while none is computed
  uint8_t reserved52782[55050 - 52782];
};
#pragma pack(pop)
static_assert(offsetof(FmcOutputBlock, timeHhmm) == 1668);
static_assert(offsetof(FmcOutputBlock, fmcRunning) == 1684);
static_assert(offsetof(FmcOutputBlock, rotationSpeed) == 52778);

template <>
struct ModuleSlot<kSlotCSFMFMC> {
  using Output = FmcOutputBlock;
};
