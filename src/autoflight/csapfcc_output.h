#pragma once
// Contract of the block that a flight-control computer CSAPFCC publishes (slots 28 and 29), as far
// as its readers use it today; the module fills in the rest when it is built.
// Fields keep their offsets; reserved bytes stay zero.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

// Bits of the lamp word mcpLamps, decoded by the mode-control-panel model.
enum FccLampBit : int32_t {
  kLampN1 = 0x0001,
  kLampSpeed = 0x0002,
  kLampVnav = 0x0004,
  kLampLvlChg = 0x0008,
  kLampVs = 0x0010,
  kLampAltHld = 0x0020,
  kLampLnav = 0x0040,
  kLampHdgSel = 0x0080,
  kLampApp = 0x0100,
  kLampVorLoc = 0x0200,
  kLampCmdA = 0x0400,
  kLampCmdB = 0x0800,
  kLampCwsA = 0x1000,
  kLampCwsB = 0x2000,
};

#pragma pack(push, 1)
struct CSAPFCCOutput {
  uint8_t reserved0[4];
  uint8_t flag4;
  uint8_t reserved5[33];
  double vsCommandOut;  // ft/min, vertical-speed command
  double turnRateOut;   // deg/s, turn-rate command, positive to the right
  uint8_t reserved54[95];
  int32_t targetHeadingInt;  // deg, selected heading truncated
  union {
    int32_t targetAltitudeInt;  // ft, selected altitude truncated
    int32_t value153;
  };
  union {
    int32_t targetSpeedInt;  // kt, displayed speed target truncated
    int32_t value157;
  };
  double targetVerticalSpeed;  // ft/min
  uint8_t reserved169[8];
  union {
    double targetMach;  // displayed Mach target
    double value177;
  };
  double flapDetent;  // flap lever detent
  uint8_t reserved193[13];
  uint16_t modeCodes[4];  // four mode codes; the second is 10 in go-around
  uint8_t reserved214[10];
  uint8_t vsWindowOpen;  // the vertical-speed mode is engaged
  uint8_t reserved225[1];
  union {
    uint8_t speedIsMach;  // the speed target is a Mach number
    uint8_t flag226;
  };
  uint8_t reserved227[6];
  uint8_t engagedA;  // engagement flag A
  uint8_t reserved234[11];
  union {
    uint8_t master;    // this computer is the master computer
    uint8_t engagedB;  // engagement flag B: this computer is the master and drives the aircraft
  };
  uint8_t reserved246[16];
  double value262;
  union {
    uint8_t autoSpeedActive;  // the speed target comes from the automatic source
    uint8_t flag270;
  };
  uint8_t reserved271[14];
  uint32_t mcpLamps;  // FccLampBit word for the mode control panel
  uint8_t reserved289[5];
};
#pragma pack(pop)
static_assert(offsetof(CSAPFCCOutput, flag4) == 4);
static_assert(offsetof(CSAPFCCOutput, vsCommandOut) == 38);
static_assert(offsetof(CSAPFCCOutput, turnRateOut) == 46);
static_assert(offsetof(CSAPFCCOutput, targetHeadingInt) == 149);
static_assert(offsetof(CSAPFCCOutput, value153) == 153);
static_assert(offsetof(CSAPFCCOutput, value157) == 157);
static_assert(offsetof(CSAPFCCOutput, targetVerticalSpeed) == 161);
static_assert(offsetof(CSAPFCCOutput, value177) == 177);
static_assert(offsetof(CSAPFCCOutput, flapDetent) == 185);
static_assert(offsetof(CSAPFCCOutput, modeCodes) == 206);
static_assert(offsetof(CSAPFCCOutput, vsWindowOpen) == 224);
static_assert(offsetof(CSAPFCCOutput, flag226) == 226);
static_assert(offsetof(CSAPFCCOutput, engagedA) == 233);
static_assert(offsetof(CSAPFCCOutput, engagedB) == 245);
static_assert(offsetof(CSAPFCCOutput, value262) == 262);
static_assert(offsetof(CSAPFCCOutput, flag270) == 270);
static_assert(offsetof(CSAPFCCOutput, mcpLamps) == 285);
static_assert(sizeof(CSAPFCCOutput) == 294);

template <>
struct ModuleSlot<kSlotCSAPFCC1> {
  using Output = CSAPFCCOutput;
};

template <>
struct ModuleSlot<kSlotCSAPFCC2> {
  using Output = CSAPFCCOutput;
};
