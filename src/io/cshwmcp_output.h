#pragma once
// Contract of the block that the mode control panel model CSHWMCP publishes (slot 39), as far
// as its readers use it today; the module fills in the rest when it is built.
// Fields keep their offsets; reserved bytes stay zero. Each button byte is
// held for one frame per press.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

// Bits of knobWord: a knob moved this frame (either direction).
enum McpKnobBit : int32_t {
  kMcpSpeedKnob = 0x01 | 0x02,
  kMcpHeadingKnob = 0x04 | 0x08,
  kMcpAltitudeKnob = 0x10 | 0x20,
  kMcpVerticalSpeedKnob = 0x40 | 0x80,
};

#pragma pack(push, 1)
struct CSHWMCPOutput {
  uint8_t powered;  // the panel is powered
  uint8_t reserved1[4];
  int32_t knobWord;  // McpKnobBit
  uint8_t reserved9[4];
  int32_t captainCourse;       // deg, the course selected on the captain's side
  int32_t firstOfficerCourse;  // deg
  uint8_t reserved21[4];
  int32_t selectedSpeed;          // kt
  float selectedMach;             // Mach
  int32_t selectedHeading;        // deg
  int32_t selectedVerticalSpeed;  // ft/min
  int32_t selectedAltitude;       // ft
  int32_t selectedBankLimit;      // deg
  uint8_t changeoverButton;       // speed changeover (knots / Mach)
  uint8_t reserved50[9];
  uint8_t fdSwitchA;  // left flight-director switch
  uint8_t fdSwitchB;  // right flight-director switch
  uint8_t switch61;   // N1 button
  uint8_t reserved62[9];
  uint8_t switch71;  // VNAV button
  uint8_t lnavButton;
  uint8_t vorLocButton;
  uint8_t appButton;
  uint8_t hdgSelButton;
  uint8_t lvlChgButton;
  uint8_t spdIntvButton;
  uint8_t reserved78[4];
  uint8_t switch82;
  uint8_t reserved83[4];
  uint8_t altHoldButton;
  uint8_t vsButton;
  uint8_t reserved89[4];
  uint8_t cmdButtonA;  // command engage, side A
  uint8_t cmdButtonB;
  uint8_t cwsButtonA;  // wheel-steering engage, side A
  uint8_t cwsButtonB;
  uint8_t disengageBar;  // autopilot disengage bar pulled
  double selectedValue;  // value of the selector below
  int16_t selector;      // 3: selectedValue is valid for the FMC
};
#pragma pack(pop)
static_assert(offsetof(CSHWMCPOutput, powered) == 0);
static_assert(offsetof(CSHWMCPOutput, knobWord) == 5);
static_assert(offsetof(CSHWMCPOutput, captainCourse) == 13);
static_assert(offsetof(CSHWMCPOutput, firstOfficerCourse) == 17);
static_assert(offsetof(CSHWMCPOutput, selectedSpeed) == 25);
static_assert(offsetof(CSHWMCPOutput, selectedMach) == 29);
static_assert(offsetof(CSHWMCPOutput, selectedHeading) == 33);
static_assert(offsetof(CSHWMCPOutput, selectedVerticalSpeed) == 37);
static_assert(offsetof(CSHWMCPOutput, selectedAltitude) == 41);
static_assert(offsetof(CSHWMCPOutput, selectedBankLimit) == 45);
static_assert(offsetof(CSHWMCPOutput, changeoverButton) == 49);
static_assert(offsetof(CSHWMCPOutput, fdSwitchA) == 59);
static_assert(offsetof(CSHWMCPOutput, fdSwitchB) == 60);
static_assert(offsetof(CSHWMCPOutput, switch61) == 61);
static_assert(offsetof(CSHWMCPOutput, switch71) == 71);
static_assert(offsetof(CSHWMCPOutput, lnavButton) == 72);
static_assert(offsetof(CSHWMCPOutput, vorLocButton) == 73);
static_assert(offsetof(CSHWMCPOutput, appButton) == 74);
static_assert(offsetof(CSHWMCPOutput, hdgSelButton) == 75);
static_assert(offsetof(CSHWMCPOutput, lvlChgButton) == 76);
static_assert(offsetof(CSHWMCPOutput, spdIntvButton) == 77);
static_assert(offsetof(CSHWMCPOutput, switch82) == 82);
static_assert(offsetof(CSHWMCPOutput, altHoldButton) == 87);
static_assert(offsetof(CSHWMCPOutput, vsButton) == 88);
static_assert(offsetof(CSHWMCPOutput, cmdButtonA) == 93);
static_assert(offsetof(CSHWMCPOutput, cmdButtonB) == 94);
static_assert(offsetof(CSHWMCPOutput, cwsButtonA) == 95);
static_assert(offsetof(CSHWMCPOutput, cwsButtonB) == 96);
static_assert(offsetof(CSHWMCPOutput, disengageBar) == 97);
static_assert(offsetof(CSHWMCPOutput, selectedValue) == 98);
static_assert(offsetof(CSHWMCPOutput, selector) == 106);

template <>
struct ModuleSlot<kSlotCSHWMCP> {
  using Output = CSHWMCPOutput;
};
