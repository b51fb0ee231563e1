#pragma once
// The block a navigation control panel model CSHWNAV publishes (slots 42 and
// 43): the test button and test sequence, and the tuned pair in MHz. The
// receivers, the DME and the FMC read the active frequency.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSHWNAVOutput {
  uint8_t spareFlag;       // 0
  uint8_t testHeld;        // 1 while TEST is pressed
  uint8_t vorTestRunning;  // 1 while the VOR test timer runs
  double vorTestTimer;     // s, -1.0 when no VOR test runs
  uint8_t ilsTestPhase1;
  uint8_t ilsTestPhase2;
  int32_t spareInteger;     // 0
  double frequency;         // MHz, the active frequency (during TEST the one under test)
  double standbyFrequency;  // MHz
};
#pragma pack(pop)
static_assert(offsetof(CSHWNAVOutput, vorTestTimer) == 3);
static_assert(offsetof(CSHWNAVOutput, ilsTestPhase1) == 11);
static_assert(offsetof(CSHWNAVOutput, spareInteger) == 13);
static_assert(offsetof(CSHWNAVOutput, frequency) == 17);
static_assert(sizeof(CSHWNAVOutput) == 33);

template <>
struct ModuleSlot<kSlotCSHWNAV1> {
  using Output = CSHWNAVOutput;
};

template <>
struct ModuleSlot<kSlotCSHWNAV2> {
  using Output = CSHWNAVOutput;
};
