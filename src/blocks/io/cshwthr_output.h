#pragma once
// Contract of the block that the throttle quadrant model CSHWTHR publishes
// (slot 36): the two thrust levers (lever 0 left, lever 1 right) as angles and
// thrust percents, and their switch and threshold flags. Written ahead of the
// model with the layout its readers use.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSHWTHROutput {
  double leverAngle[2];    // deg
  double leverPercent[2];  // percent of thrust-lever travel
  uint8_t switchA[2];      // take-off/go-around switches
  uint8_t switchB[2];      // autothrottle disconnect switches
  uint8_t aboveT1[2];
  uint8_t aboveT2[2];
  uint8_t aboveT3[2];
  uint8_t idle[2];  // 1 while the lever is at idle
};
#pragma pack(pop)
static_assert(sizeof(CSHWTHROutput) == 44);
static_assert(offsetof(CSHWTHROutput, leverAngle) == 0);
static_assert(offsetof(CSHWTHROutput, leverPercent) == 16);
static_assert(offsetof(CSHWTHROutput, switchA) == 32);
static_assert(offsetof(CSHWTHROutput, switchB) == 34);
static_assert(offsetof(CSHWTHROutput, aboveT1) == 36);
static_assert(offsetof(CSHWTHROutput, idle) == 42);

template <>
struct ModuleSlot<kSlotCSHWTHR> {
  using Output = CSHWTHROutput;
};
