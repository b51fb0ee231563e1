#pragma once
// Contract of the block that an inertial reference unit CSNVIRU publishes
// (slots 10 and 11). Before and during alignment the value fields hold the
// markers given in the unit's publish stage: -888 (aligning), -999 (no
// value), -10000 (altitude), -88888 and -99999 (vertical speed).
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

constexpr size_t kIruStatusBytes = 37;

#pragma pack(push, 1)
struct CSNVIRUOutput {
  float enteredLatitude;   // deg, the latched entry
  float enteredLongitude;  // deg
  float enteredHeading;    // deg
  uint8_t powered;         // unit powered
  int16_t alignState;      // 0 off, 1 aligning, 4 aligned, 2 navigating
  uint8_t dataValid;       // 1 whenever the state is not 0
  uint8_t spareFlagA;
  uint8_t spareFlagB;
  uint8_t spareFlagC;
  uint8_t sourceCLost;
  uint8_t sourceBLamp;      // self test pending or source B lost
  uint8_t alignOrMismatch;  // position mismatch or the align lamp
  uint8_t spareFlagD;
  uint8_t moving;  // ground speed above the motion limit during alignment
  uint8_t failed;  // failure item active
  int16_t minutesToAlign;
  float latitude;         // deg, navigation position
  float longitude;        // deg
  float groundSpeed;      // kt
  float trueTrack;        // deg
  float trueHeading;      // deg
  float windSpeed;        // kt
  float windDirection;    // deg
  float magneticTrack;    // deg
  float magneticHeading;  // deg
  float driftAngle;       // deg, -180 .. 180
  float flightPathAngle;  // deg
  float pitchAccelTerm;
  float pitchAttitude;  // deg
  float bankAngle;      // deg
  float pitchRate;      // deg/s
  float rollRate;       // deg/s
  float spareValueA;
  float airspeedRate;  // kt/s
  float spareValueB;
  float spareValueC;
  float magneticHeading2;  // deg, copy of magneticHeading
  float trackRate;         // deg/s
  float pitchRate2;        // deg/s, copy
  float rollRate2;         // deg/s, copy
  float spareValueD;       // -999
  float altitude;          // ft
  float alongTrackAccel;
  float spareValueE;
  float spareValueF;
  float verticalSpeed;  // ft/min
  float spareValueG;
  float spareValueH;
  uint8_t alignFlashRequest;  // the alignment attention flag
  uint8_t statusBytes[kIruStatusBytes];
  uint8_t spareFlagE;
  uint8_t poweredOn;   // powered and the mode selector not off
  int16_t statusBits;  // lamp bits: 1 align, 2 source B, 4 source C, 8 mismatch

  // Its snapshot record. Returns 1.
  int Snap();
};
#pragma pack(pop)
static_assert(sizeof(CSNVIRUOutput) == 197);
static_assert(offsetof(CSNVIRUOutput, enteredLatitude) == 0);
static_assert(offsetof(CSNVIRUOutput, enteredLongitude) == 4);
static_assert(offsetof(CSNVIRUOutput, enteredHeading) == 8);
static_assert(offsetof(CSNVIRUOutput, powered) == 12);
static_assert(offsetof(CSNVIRUOutput, alignState) == 13);
static_assert(offsetof(CSNVIRUOutput, dataValid) == 15);
static_assert(offsetof(CSNVIRUOutput, spareFlagA) == 16);
static_assert(offsetof(CSNVIRUOutput, sourceCLost) == 19);
static_assert(offsetof(CSNVIRUOutput, sourceBLamp) == 20);
static_assert(offsetof(CSNVIRUOutput, alignOrMismatch) == 21);
static_assert(offsetof(CSNVIRUOutput, spareFlagD) == 22);
static_assert(offsetof(CSNVIRUOutput, moving) == 23);
static_assert(offsetof(CSNVIRUOutput, failed) == 24);
static_assert(offsetof(CSNVIRUOutput, minutesToAlign) == 25);
static_assert(offsetof(CSNVIRUOutput, latitude) == 27);
static_assert(offsetof(CSNVIRUOutput, longitude) == 31);
static_assert(offsetof(CSNVIRUOutput, groundSpeed) == 35);
static_assert(offsetof(CSNVIRUOutput, trueTrack) == 39);
static_assert(offsetof(CSNVIRUOutput, trueHeading) == 43);
static_assert(offsetof(CSNVIRUOutput, windSpeed) == 47);
static_assert(offsetof(CSNVIRUOutput, windDirection) == 51);
static_assert(offsetof(CSNVIRUOutput, magneticTrack) == 55);
static_assert(offsetof(CSNVIRUOutput, magneticHeading) == 59);
static_assert(offsetof(CSNVIRUOutput, driftAngle) == 63);
static_assert(offsetof(CSNVIRUOutput, flightPathAngle) == 67);
static_assert(offsetof(CSNVIRUOutput, pitchAccelTerm) == 71);
static_assert(offsetof(CSNVIRUOutput, pitchAttitude) == 75);
static_assert(offsetof(CSNVIRUOutput, bankAngle) == 79);
static_assert(offsetof(CSNVIRUOutput, pitchRate) == 83);
static_assert(offsetof(CSNVIRUOutput, rollRate) == 87);
static_assert(offsetof(CSNVIRUOutput, spareValueA) == 91);
static_assert(offsetof(CSNVIRUOutput, airspeedRate) == 95);
static_assert(offsetof(CSNVIRUOutput, spareValueB) == 99);
static_assert(offsetof(CSNVIRUOutput, spareValueC) == 103);
static_assert(offsetof(CSNVIRUOutput, magneticHeading2) == 107);
static_assert(offsetof(CSNVIRUOutput, trackRate) == 111);
static_assert(offsetof(CSNVIRUOutput, pitchRate2) == 115);
static_assert(offsetof(CSNVIRUOutput, rollRate2) == 119);
static_assert(offsetof(CSNVIRUOutput, spareValueD) == 123);
static_assert(offsetof(CSNVIRUOutput, altitude) == 127);
static_assert(offsetof(CSNVIRUOutput, alongTrackAccel) == 131);
static_assert(offsetof(CSNVIRUOutput, spareValueE) == 135);
static_assert(offsetof(CSNVIRUOutput, spareValueF) == 139);
static_assert(offsetof(CSNVIRUOutput, verticalSpeed) == 143);
static_assert(offsetof(CSNVIRUOutput, spareValueG) == 147);
static_assert(offsetof(CSNVIRUOutput, spareValueH) == 151);
static_assert(offsetof(CSNVIRUOutput, alignFlashRequest) == 155);
static_assert(offsetof(CSNVIRUOutput, statusBytes) == 156);
static_assert(offsetof(CSNVIRUOutput, spareFlagE) == 193);
static_assert(offsetof(CSNVIRUOutput, poweredOn) == 194);
static_assert(offsetof(CSNVIRUOutput, statusBits) == 195);

template <>
struct ModuleSlot<kSlotCSNVIRU1> {
  using Output = CSNVIRUOutput;
};

template <>
struct ModuleSlot<kSlotCSNVIRU2> {
  using Output = CSNVIRUOutput;
};
