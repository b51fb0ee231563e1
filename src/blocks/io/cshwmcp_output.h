#pragma once
// Contract of the block that the mode control panel model CSHWMCP publishes
// (slot 39). Other modules read its fields at these positions; the spare
// fields stay zero. Each button byte is set for the frames in which a press
// reached the model, and cleared in the others.
//
// A few fields also answer to the names their first readers gave them before
// the model existed (switch61, switch71, switch82).
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

// Bits of knobWord: a knob turned this frame. The word also comes masked per
// knob in headingKnobWord, speedKnobWord, altitudeKnobWord and vsKnobWord.
enum McpKnobBit : int32_t {
  kMcpSpeedUp = 0x01,
  kMcpSpeedDown = 0x02,
  kMcpHeadingUp = 0x04,
  kMcpHeadingDown = 0x08,
  kMcpAltitudeUp = 0x10,
  kMcpAltitudeDown = 0x20,
  kMcpVsUp = 0x40,
  kMcpVsDown = 0x80,
  kMcpSpeedKnob = kMcpSpeedUp | kMcpSpeedDown,
  kMcpHeadingKnob = kMcpHeadingUp | kMcpHeadingDown,
  kMcpAltitudeKnob = kMcpAltitudeUp | kMcpAltitudeDown,
  kMcpVerticalSpeedKnob = kMcpVsUp | kMcpVsDown,
};

// Bits of switchEvents: the buttons pressed this frame.
enum McpSwitchBit : uint32_t {
  kMcpSwN1 = 1u << 0 | 1u << 14,
  kMcpSwSpeed = 1u << 1,
  kMcpSwVnav = 1u << 2,
  kMcpSwLvlChg = 1u << 3,
  kMcpSwVs = 1u << 4,
  kMcpSwAltHld = 1u << 5,
  kMcpSwLnav = 1u << 6,
  kMcpSwHdgSel = 1u << 7,
  kMcpSwApp = 1u << 8,
  kMcpSwVorLoc = 1u << 9,
  kMcpSwCmdA = 1u << 10,
  kMcpSwCmdB = 1u << 11,
  kMcpSwCwsA = 1u << 12,
  kMcpSwCwsB = 1u << 13,
  kMcpSwChangeover = 1u << 15,
  kMcpSwSpdIntv = 1u << 16 | 1u << 17,
  kMcpSwAltIntv = 1u << 18,
};

#pragma pack(push, 1)
struct CSHWMCPOutput {
  uint8_t powered;        // 1: the panel is powered
  uint32_t switchEvents;  // McpSwitchBit
  int32_t knobWord;       // McpKnobBit
  uint32_t spare9;
  int32_t captainCourse;       // deg, course L
  int32_t firstOfficerCourse;  // deg, course R
  int32_t spare21;
  int32_t selectedSpeed;          // kt
  float selectedMach;             // Mach
  int32_t selectedHeading;        // deg
  int32_t selectedVerticalSpeed;  // ft/min
  int32_t selectedAltitude;       // ft
  int32_t selectedBankLimit;      // deg
  uint8_t changeoverButton;       // speed changeover (knots / Mach)
  uint8_t atArmSwitch;            // 1 = ARM
  uint8_t spare51[8];
  uint8_t fdSwitchA;  // left flight-director switch, 1 = ON
  uint8_t fdSwitchB;  // right flight-director switch
  union {
    uint8_t n1Button;
    uint8_t switch61;
  };
  uint8_t speedButton;
  uint32_t headingKnobWord;  // knobWord & kMcpHeadingKnob
  int32_t spare67;
  union {
    uint8_t vnavButton;
    uint8_t switch71;
  };
  uint8_t lnavButton;
  uint8_t vorLocButton;
  uint8_t appButton;
  uint8_t hdgSelButton;
  uint8_t lvlChgButton;
  uint8_t spdIntvButton;
  int32_t speedKnobWord;  // knobWord & kMcpSpeedKnob
  union {
    uint8_t altIntvButton;
    uint8_t switch82;
  };
  uint32_t altitudeKnobWord;  // knobWord & kMcpAltitudeKnob
  uint8_t altHoldButton;
  uint8_t vsButton;
  int32_t vsKnobWord;  // knobWord & kMcpVerticalSpeedKnob
  uint8_t cmdButtonA;  // command engage, side A
  uint8_t cmdButtonB;
  uint8_t cwsButtonA;  // wheel-steering engage, side A
  uint8_t cwsButtonB;
  uint8_t disengageBar;  // 1: the autopilot disengage bar is down
  // The master flight-control computer's pass-through value (the flap value
  // it received) as a data word: value, then its status, 3 when valid.
  double selectedValue;
  int16_t selector;
};
#pragma pack(pop)
static_assert(sizeof(CSHWMCPOutput) == 108);
static_assert(offsetof(CSHWMCPOutput, powered) == 0);
static_assert(offsetof(CSHWMCPOutput, switchEvents) == 1);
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
static_assert(offsetof(CSHWMCPOutput, atArmSwitch) == 50);
static_assert(offsetof(CSHWMCPOutput, fdSwitchA) == 59);
static_assert(offsetof(CSHWMCPOutput, fdSwitchB) == 60);
static_assert(offsetof(CSHWMCPOutput, n1Button) == 61);
static_assert(offsetof(CSHWMCPOutput, speedButton) == 62);
static_assert(offsetof(CSHWMCPOutput, headingKnobWord) == 63);
static_assert(offsetof(CSHWMCPOutput, vnavButton) == 71);
static_assert(offsetof(CSHWMCPOutput, lnavButton) == 72);
static_assert(offsetof(CSHWMCPOutput, vorLocButton) == 73);
static_assert(offsetof(CSHWMCPOutput, appButton) == 74);
static_assert(offsetof(CSHWMCPOutput, hdgSelButton) == 75);
static_assert(offsetof(CSHWMCPOutput, lvlChgButton) == 76);
static_assert(offsetof(CSHWMCPOutput, spdIntvButton) == 77);
static_assert(offsetof(CSHWMCPOutput, speedKnobWord) == 78);
static_assert(offsetof(CSHWMCPOutput, altIntvButton) == 82);
static_assert(offsetof(CSHWMCPOutput, altitudeKnobWord) == 83);
static_assert(offsetof(CSHWMCPOutput, altHoldButton) == 87);
static_assert(offsetof(CSHWMCPOutput, vsButton) == 88);
static_assert(offsetof(CSHWMCPOutput, vsKnobWord) == 89);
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
