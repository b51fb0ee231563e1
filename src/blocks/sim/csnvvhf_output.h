#pragma once
// Contract of the block that a VHF navigation receiver CSNVVHF publishes
// (slots 14 and 15): the received VOR or localizer station with its paired
// DME. Markers: -888 / -88888 not computed, -999 / -99999 unpowered or
// failed, distances -2 not received and -1 unpowered or failed.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSNVVHFOutput {
  char ident[8];              // station identifier; "" when none
  float frequency;            // MHz, of the received station, else the working frequency; 0 unpowered
  uint8_t valid;              // 1 while the receiver works
  float bearing;              // deg magnetic to the station, 0 .. 360
  float selectedCourse;       // deg
  float localizerCourse;      // deg magnetic
  float trueCourse;           // deg true, of the localizer
  float deviation;            // scaled localizer or VOR deviation
  float dmeDistance;          // NM slant range
  float stationDistance;      // NM great circle
  float glideslopeDeviation;  // scaled
  char stationClass[6];       // 'V' first: VOR; 'I' second: localizer
  uint8_t navStatus;          // 0 failed, 1 none, 2 received, 4 localizer outside coverage, 5 valid
  uint8_t glideslopeStatus;   // 0 failed, 1 none, 2 received, 5 valid
  uint8_t toFrom;             // VOR: 1 TO, 2 FROM, 0 none
  float stationMagVar;        // deg
  uint8_t ilsTuned;           // the selected frequency is an ILS frequency
  double fixStatus;           // 0 radio fix, -888 none, -999 unpowered
  uint8_t navaidStatus;       // the station's failure bits
  double stationLatitude;     // deg
  double stationLongitude;    // deg
  double fixLatitude;         // deg; -888 without a fix
  double fixLongitude;        // deg

  // Its snapshot record. Returns 1.
  int Snap();
};
#pragma pack(pop)
static_assert(sizeof(CSNVVHFOutput) == 100);
static_assert(offsetof(CSNVVHFOutput, ident) == 0);
static_assert(offsetof(CSNVVHFOutput, frequency) == 8);
static_assert(offsetof(CSNVVHFOutput, valid) == 12);
static_assert(offsetof(CSNVVHFOutput, bearing) == 13);
static_assert(offsetof(CSNVVHFOutput, selectedCourse) == 17);
static_assert(offsetof(CSNVVHFOutput, localizerCourse) == 21);
static_assert(offsetof(CSNVVHFOutput, trueCourse) == 25);
static_assert(offsetof(CSNVVHFOutput, deviation) == 29);
static_assert(offsetof(CSNVVHFOutput, dmeDistance) == 33);
static_assert(offsetof(CSNVVHFOutput, stationDistance) == 37);
static_assert(offsetof(CSNVVHFOutput, glideslopeDeviation) == 41);
static_assert(offsetof(CSNVVHFOutput, stationClass) == 45);
static_assert(offsetof(CSNVVHFOutput, navStatus) == 51);
static_assert(offsetof(CSNVVHFOutput, glideslopeStatus) == 52);
static_assert(offsetof(CSNVVHFOutput, toFrom) == 53);
static_assert(offsetof(CSNVVHFOutput, stationMagVar) == 54);
static_assert(offsetof(CSNVVHFOutput, ilsTuned) == 58);
static_assert(offsetof(CSNVVHFOutput, fixStatus) == 59);
static_assert(offsetof(CSNVVHFOutput, navaidStatus) == 67);
static_assert(offsetof(CSNVVHFOutput, stationLatitude) == 68);
static_assert(offsetof(CSNVVHFOutput, stationLongitude) == 76);
static_assert(offsetof(CSNVVHFOutput, fixLatitude) == 84);
static_assert(offsetof(CSNVVHFOutput, fixLongitude) == 92);

template <>
struct ModuleSlot<kSlotCSNVVHF1> {
  using Output = CSNVVHFOutput;
};

template <>
struct ModuleSlot<kSlotCSNVVHF2> {
  using Output = CSNVVHFOutput;
};
