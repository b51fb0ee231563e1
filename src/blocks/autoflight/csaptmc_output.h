#pragma once
// Contract of the block that the thrust-management computer CSAPTMC publishes (slot 30).
// Fields keep their offsets; spare bytes stay zero.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

// The thrust mode code of the block.
enum TmcModeCode : uint8_t {
  kTmcModeNone = 0,
  kTmcModeSpeed = 2,
  kTmcModeRetard = 4,
  kTmcModeThrust = 8,
  kTmcModeHold = 9,
  kTmcModeGoAround = 11,
  kTmcModeFmcSpeed = 12,
};

#pragma pack(push, 1)
struct CSAPTMCOutput {
  uint8_t powered;
  uint8_t flag1;            // armed
  uint8_t engaged;          // armed and engaged: the mode control panel holds its A/T ARM switch by it
  uint8_t armedOnly;        // armed with no thrust mode
  uint8_t armedOnlyEntry;   // the frame in which it became armed with no thrust mode
  uint8_t modeCode;         // TmcModeCode
  uint8_t flag6;            // reduction flag
  uint8_t servoActive;      // the lever-rate command is to be followed
  double spare8;            // always 0
  double thrustCommand;     // lb, between idle and limit thrust
  double leverRateCommand;  // deg/s, positive forward
  uint8_t n1LimitAlternate;
  double n1Limit;  // percent
  uint8_t disconnectWarning;
  uint8_t spare42;
  uint8_t spare43;
  uint8_t speedModeActive;
  uint8_t lowSpeedProtection;
  uint8_t lowSpeedProtectionAlert;

  bool IsModeCode(uint8_t code) const { return modeCode == code; }
  int Snap();
};
#pragma pack(pop)
static_assert(sizeof(CSAPTMCOutput) == 47);
static_assert(offsetof(CSAPTMCOutput, flag1) == 1);
static_assert(offsetof(CSAPTMCOutput, engaged) == 2);
static_assert(offsetof(CSAPTMCOutput, armedOnlyEntry) == 4);
static_assert(offsetof(CSAPTMCOutput, modeCode) == 5);
static_assert(offsetof(CSAPTMCOutput, flag6) == 6);
static_assert(offsetof(CSAPTMCOutput, servoActive) == 7);
static_assert(offsetof(CSAPTMCOutput, thrustCommand) == 16);
static_assert(offsetof(CSAPTMCOutput, leverRateCommand) == 24);
static_assert(offsetof(CSAPTMCOutput, n1LimitAlternate) == 32);
static_assert(offsetof(CSAPTMCOutput, n1Limit) == 33);
static_assert(offsetof(CSAPTMCOutput, disconnectWarning) == 41);
static_assert(offsetof(CSAPTMCOutput, speedModeActive) == 44);
static_assert(offsetof(CSAPTMCOutput, lowSpeedProtection) == 45);
static_assert(offsetof(CSAPTMCOutput, lowSpeedProtectionAlert) == 46);

template <>
struct ModuleSlot<kSlotCSAPTMC> {
  using Output = CSAPTMCOutput;
};
