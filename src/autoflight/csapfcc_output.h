#pragma once
// Contract of the block that a flight-control computer CSAPFCC publishes (slots 28 and 29), as far
// as its readers use it today; the module fills in the rest when it is built.
// Fields keep their offsets; reserved bytes stay zero.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSAPFCCOutput {
  uint8_t reserved0[4];
  uint8_t flag4;
  uint8_t reserved5[33];
  double vsCommandOut;  // ft/min, vertical-speed command
  double turnRateOut;   // deg/s, turn-rate command, positive to the right
  uint8_t reserved54[99];
  int32_t value153;
  int32_t value157;
  uint8_t reserved161[16];
  double value177;
  uint8_t reserved185[21];
  uint16_t modeCodes[4];  // four mode codes; the second is 10 in go-around
  uint8_t reserved214[12];
  uint8_t flag226;
  uint8_t reserved227[6];
  uint8_t engagedA;  // engagement flag A
  uint8_t reserved234[11];
  uint8_t engagedB;  // engagement flag B: this computer is the master and drives the aircraft
  uint8_t reserved246[16];
  double value262;
  uint8_t flag270;
};
#pragma pack(pop)
static_assert(offsetof(CSAPFCCOutput, flag4) == 4);
static_assert(offsetof(CSAPFCCOutput, vsCommandOut) == 38);
static_assert(offsetof(CSAPFCCOutput, turnRateOut) == 46);
static_assert(offsetof(CSAPFCCOutput, value153) == 153);
static_assert(offsetof(CSAPFCCOutput, value157) == 157);
static_assert(offsetof(CSAPFCCOutput, value177) == 177);
static_assert(offsetof(CSAPFCCOutput, modeCodes) == 206);
static_assert(offsetof(CSAPFCCOutput, flag226) == 226);
static_assert(offsetof(CSAPFCCOutput, engagedA) == 233);
static_assert(offsetof(CSAPFCCOutput, engagedB) == 245);
static_assert(offsetof(CSAPFCCOutput, value262) == 262);
static_assert(offsetof(CSAPFCCOutput, flag270) == 270);

template <>
struct ModuleSlot<kSlotCSAPFCC1> {
  using Output = CSAPFCCOutput;
};

template <>
struct ModuleSlot<kSlotCSAPFCC2> {
  using Output = CSAPFCCOutput;
};
