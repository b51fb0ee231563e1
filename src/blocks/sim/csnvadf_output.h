#pragma once
// Contract of the block that an ADF receiver CSNVADF publishes (slots 18 and
// 19): the tuned beacon's identifier, bearing, distance and position.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSNVADFOutput {
  uint8_t valid;            // receiver works and the beacon is not failed
  char ident[8];            // within reception range, else ""
  float frequency;          // kHz; 0 not working or no frequency
  float bearing;            // deg magnetic to the beacon, or the test pattern; -999 none
  double distance;          // NM; -1 none
  double stationLatitude;   // deg; -999 none
  double stationLongitude;  // deg; -999 none

  // Its snapshot record. Returns 1.
  int Snap();
};
#pragma pack(pop)
static_assert(sizeof(CSNVADFOutput) == 41);
static_assert(offsetof(CSNVADFOutput, valid) == 0);
static_assert(offsetof(CSNVADFOutput, ident) == 1);
static_assert(offsetof(CSNVADFOutput, frequency) == 9);
static_assert(offsetof(CSNVADFOutput, bearing) == 13);
static_assert(offsetof(CSNVADFOutput, distance) == 17);
static_assert(offsetof(CSNVADFOutput, stationLatitude) == 25);
static_assert(offsetof(CSNVADFOutput, stationLongitude) == 33);

template <>
struct ModuleSlot<kSlotCSNVADF1> {
  using Output = CSNVADFOutput;
};

template <>
struct ModuleSlot<kSlotCSNVADF2> {
  using Output = CSNVADFOutput;
};
