#pragma once
// Contract of the block that the thrust-management computer CSAPTMC publishes (slot 30), as far
// as its readers use it today; the module fills in the rest when it is built.
// Fields keep their offsets; reserved bytes stay zero.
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
  uint8_t reserved0[1];
  uint8_t flag1;  // armed
  uint8_t reserved2[2];
  uint8_t armedOnlyEntry;  // the frame in which it became armed with no thrust mode
  uint8_t modeCode;        // TmcModeCode
  uint8_t flag6;           // reduction flag
  uint8_t reserved7[26];
  double n1Limit;  // percent
  uint8_t reserved41[3];
  uint8_t speedModeActive;
  uint8_t reserved45[1];
  uint8_t lowSpeedProtectionAlert;

  bool IsModeCode(uint8_t code) const { return modeCode == code; }
  uint8_t GetArmedOnlyEntry() const { return armedOnlyEntry; }
};
#pragma pack(pop)
static_assert(sizeof(CSAPTMCOutput) == 47);
static_assert(offsetof(CSAPTMCOutput, flag1) == 1);
static_assert(offsetof(CSAPTMCOutput, armedOnlyEntry) == 4);
static_assert(offsetof(CSAPTMCOutput, modeCode) == 5);
static_assert(offsetof(CSAPTMCOutput, flag6) == 6);
static_assert(offsetof(CSAPTMCOutput, n1Limit) == 33);
static_assert(offsetof(CSAPTMCOutput, speedModeActive) == 44);
static_assert(offsetof(CSAPTMCOutput, lowSpeedProtectionAlert) == 46);

template <>
struct ModuleSlot<kSlotCSAPTMC> {
  using Output = CSAPTMCOutput;
};
