#pragma once
// Contract of the block that the mode control panel model CSHWMCP publishes (slot 39), as far
// as its readers use it today; the module fills in the rest when it is built.
// Fields keep their offsets; reserved bytes stay zero.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSHWMCPOutput {
  uint8_t reserved0[13];
  int32_t captainCourse;       // deg, the course selected on the captain's side
  int32_t firstOfficerCourse;  // deg
  uint8_t reserved21[40];
  uint8_t switch61;
  uint8_t reserved62[9];
  uint8_t switch71;
  uint8_t reserved72[10];
  uint8_t switch82;
  uint8_t reserved83[15];
  double selectedValue;  // value of the selector below
  int16_t selector;      // 3: selectedValue is valid for the FMC
};
#pragma pack(pop)
static_assert(offsetof(CSHWMCPOutput, captainCourse) == 13);
static_assert(offsetof(CSHWMCPOutput, firstOfficerCourse) == 17);
static_assert(offsetof(CSHWMCPOutput, switch61) == 61);
static_assert(offsetof(CSHWMCPOutput, switch71) == 71);
static_assert(offsetof(CSHWMCPOutput, switch82) == 82);
static_assert(offsetof(CSHWMCPOutput, selectedValue) == 98);
static_assert(offsetof(CSHWMCPOutput, selector) == 106);

template <>
struct ModuleSlot<kSlotCSHWMCP> {
  using Output = CSHWMCPOutput;
};
