#pragma once
// Contract of the block that a DME interrogator CSNVDME publishes (slots 16
// and 17): six channels, the first following its side's NAV panel, and the
// first channel's distance, ground speed and time to the station.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

constexpr size_t kDmeChannels = 6;

#pragma pack(push, 1)
struct DmeChannel {
  double frequency;      // MHz, rounded to the channel spacing; 0 unused
  double distance;       // NM slant range after bias; -1 no station or DME failed
  char ident[8];         // station identifier, or the no-station text
  uint8_t ilsFrequency;  // 1 on an ILS frequency
};

struct CSNVDMEOutput {
  uint8_t valid;         // channel 1 has a distance
  uint8_t reserved;      // 0
  double groundSpeed;    // kt; -999 without a distance
  double distance;       // NM, channel 1; -1 none
  double timeToStation;  // min; -1 none
  DmeChannel channels[kDmeChannels];

  // Its snapshot record. Returns 1.
  int Snap();
};
#pragma pack(pop)
static_assert(sizeof(DmeChannel) == 25);
static_assert(offsetof(DmeChannel, frequency) == 0);
static_assert(offsetof(DmeChannel, distance) == 8);
static_assert(offsetof(DmeChannel, ident) == 16);
static_assert(offsetof(DmeChannel, ilsFrequency) == 24);
static_assert(sizeof(CSNVDMEOutput) == 176);
static_assert(offsetof(CSNVDMEOutput, valid) == 0);
static_assert(offsetof(CSNVDMEOutput, reserved) == 1);
static_assert(offsetof(CSNVDMEOutput, groundSpeed) == 2);
static_assert(offsetof(CSNVDMEOutput, distance) == 10);
static_assert(offsetof(CSNVDMEOutput, timeToStation) == 18);
static_assert(offsetof(CSNVDMEOutput, channels) == 26);

template <>
struct ModuleSlot<kSlotCSNVDME1> {
  using Output = CSNVDMEOutput;
};

template <>
struct ModuleSlot<kSlotCSNVDME2> {
  using Output = CSNVDMEOutput;
};
