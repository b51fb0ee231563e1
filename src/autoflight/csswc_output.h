#pragma once
// Contract of the block that a stall-warning computer CSSWC publishes (slots 25 and 26), as far
// as its readers use it today; the module fills in the rest when it is built.
// Fields keep their offsets; reserved bytes stay zero.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSSWCOutput {
  float maxSpeed;  // kt, maximum allowed speed
  uint8_t reserved4[16];
  union {
    float referenceSpeed;  // kt
    uint32_t value20;
  };
  uint8_t reserved24[12];
  uint32_t value36;
  uint8_t reserved40[12];
  float pitchLimit;  // deg of pitch still available above the present pitch
  uint8_t reserved56[4];
  float minManeuverSpeed;  // kt
  uint8_t reserved64[16];
  uint8_t valid;  // the unit is operational
};
#pragma pack(pop)
static_assert(offsetof(CSSWCOutput, maxSpeed) == 0);
static_assert(offsetof(CSSWCOutput, value20) == 20);
static_assert(offsetof(CSSWCOutput, value36) == 36);
static_assert(offsetof(CSSWCOutput, pitchLimit) == 52);
static_assert(offsetof(CSSWCOutput, minManeuverSpeed) == 60);
static_assert(offsetof(CSSWCOutput, valid) == 80);

template <>
struct ModuleSlot<kSlotCSSWC1> {
  using Output = CSSWCOutput;
};

template <>
struct ModuleSlot<kSlotCSSWC2> {
  using Output = CSSWCOutput;
};
