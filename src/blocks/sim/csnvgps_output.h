/*
 * Fixes the byte layout of the record that two GPS receiver slots share, and ties both slot
 * numbers to that one type through ModuleSlot. Position and motion come first, then the fixed
 * figures mixed with spares, and the status words last. The assertions pin the size and the start
 * of each field, so inserting, resizing or reordering one stops the build instead of shifting what
 * readers find.
 */
#pragma once
// Contract of the block that a GPS receiver CSNVGPS publishes (slots 20 and
// 21): the aircraft's true position and motion with fixed receiver status
// values.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSNVGPSOutput {
  double latitude;       // deg
  double longitude;      // deg
  double magneticTrack;  // deg
  double groundSpeed;    // kt
  double northVelocity;  // kt
  double eastVelocity;   // kt
  double altitude;       // ft
  int32_t countA;        // 7
  int32_t countB;        // 8
  double figureA;        // 2.0
  double figureB;        // 2.0
  double figureC;        // 0.3
  double spareValueA;
  double figureD;  // 1.0
  double figureE;  // 1.0
  double figureF;  // 1.0
  double spareValueB;
  int32_t spareWordA;
  // Starts at byte 132, right after a 4-byte word, so this double is not 8-byte aligned; without
  // the packing it would move to 136 and push the later fields along. Copy it by value rather than
  // binding a double pointer or reference to it.
  double spareValueC;
  int32_t spareWords[6];
  double spareValues[4];
  // Status flags, 0 while valid: [0] latitude invalid, [1] longitude invalid.
  int32_t statusFlags[7];
  int32_t receiverStatus;  // 3
  // Follows receiverStatus, so the two change together: 3 gives 0 here, 6 gives 1.
  int32_t statusSixFlag;   // 1 when receiverStatus is 6 (receiver failed), else 0

  // Its snapshot record. Returns 1.
  int Snap();
};
#pragma pack(pop)
static_assert(sizeof(CSNVGPSOutput) == 232);
static_assert(offsetof(CSNVGPSOutput, latitude) == 0);
static_assert(offsetof(CSNVGPSOutput, longitude) == 8);
static_assert(offsetof(CSNVGPSOutput, magneticTrack) == 16);
static_assert(offsetof(CSNVGPSOutput, groundSpeed) == 24);
static_assert(offsetof(CSNVGPSOutput, northVelocity) == 32);
static_assert(offsetof(CSNVGPSOutput, eastVelocity) == 40);
static_assert(offsetof(CSNVGPSOutput, altitude) == 48);
static_assert(offsetof(CSNVGPSOutput, countA) == 56);
static_assert(offsetof(CSNVGPSOutput, countB) == 60);
static_assert(offsetof(CSNVGPSOutput, figureA) == 64);
static_assert(offsetof(CSNVGPSOutput, figureB) == 72);
static_assert(offsetof(CSNVGPSOutput, figureC) == 80);
static_assert(offsetof(CSNVGPSOutput, spareValueA) == 88);
static_assert(offsetof(CSNVGPSOutput, figureD) == 96);
static_assert(offsetof(CSNVGPSOutput, figureE) == 104);
static_assert(offsetof(CSNVGPSOutput, figureF) == 112);
static_assert(offsetof(CSNVGPSOutput, spareValueB) == 120);
static_assert(offsetof(CSNVGPSOutput, spareWordA) == 128);
static_assert(offsetof(CSNVGPSOutput, spareValueC) == 132);
static_assert(offsetof(CSNVGPSOutput, spareWords) == 140);
static_assert(offsetof(CSNVGPSOutput, spareValues) == 164);
// The four spare doubles before it end at 164 + 4 * 8 = 196.
static_assert(offsetof(CSNVGPSOutput, statusFlags) == 196);
static_assert(offsetof(CSNVGPSOutput, receiverStatus) == 224);
static_assert(offsetof(CSNVGPSOutput, statusSixFlag) == 228);

// Must be visible before code first uses this slot's Output, or the specialization comes too late.
template <>
struct ModuleSlot<kSlotCSNVGPS1> {
  using Output = CSNVGPSOutput;
};

template <>
struct ModuleSlot<kSlotCSNVGPS2> {
  using Output = CSNVGPSOutput;
};
