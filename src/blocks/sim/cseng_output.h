#pragma once
// Contract of the engines module's published block (module-data slot 7),
// owned by CSENG: fan speed, fuel flow and fuel used per engine, and the
// engine state flags. Arrays hold one value per engine; engines 1 and 2 are
// used. The aerodynamics and environment modules, the autoflight computers,
// the FMC and the instructor station read it by field name; the fields keep
// their order, the spare ones included (snapshot files hold the block as it is
// laid out here). Spare fields are never written and read 0.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

constexpr size_t kEngineSlots = 4;

#pragma pack(push, 1)
struct CSENGOutput {
  double fanSpeed[kEngineSlots];  // N1, percent
  double spareArrayA[kEngineSlots];
  double fuelFlow[kEngineSlots];  // lb/h per engine
  double spareArrayB[kEngineSlots];
  double spareArrayC[kEngineSlots];
  double spareArrayD[kEngineSlots];
  double spareArrayE[kEngineSlots];
  double leverFollow[kEngineSlots];  // percent, follower of the lever equivalent
  uint32_t spareWordA;
  double fuelUsed[kEngineSlots];  // lb per engine
  double spareArrayF[kEngineSlots];
  uint32_t spareWordB;
  uint32_t spareWordC;
  uint32_t spareWordD;
  uint32_t spareWordE;
  double spareArrayG[kEngineSlots];
  double totalFuelUsed;      // lb, all engines
  double totalFuelFlow;      // lb/h, sum of the engines' fuel flows
  double fuelQuantity;       // lb, copy of the environment's fuel quantity
  uint8_t decelerationRoll;  // deceleration-roll latch
  uint8_t engineRunning;     // 1 while engine 1 burns more than 10 lb/h
  uint8_t engineOut;         // always 0
  uint8_t runningAtIdle;     // 1 while running with the engines at idle

  // Its snapshot record: every byte, field by field. Returns 1.
  int Snap();
};
#pragma pack(pop)

static_assert(sizeof(CSENGOutput) == 400);
static_assert(offsetof(CSENGOutput, fanSpeed) == 0);
static_assert(offsetof(CSENGOutput, spareArrayA) == 32);
static_assert(offsetof(CSENGOutput, fuelFlow) == 64);
static_assert(offsetof(CSENGOutput, spareArrayB) == 96);
static_assert(offsetof(CSENGOutput, spareArrayC) == 128);
static_assert(offsetof(CSENGOutput, spareArrayD) == 160);
static_assert(offsetof(CSENGOutput, spareArrayE) == 192);
static_assert(offsetof(CSENGOutput, leverFollow) == 224);
static_assert(offsetof(CSENGOutput, spareWordA) == 256);
static_assert(offsetof(CSENGOutput, fuelUsed) == 260);
static_assert(offsetof(CSENGOutput, spareArrayF) == 292);
static_assert(offsetof(CSENGOutput, spareWordB) == 324);
static_assert(offsetof(CSENGOutput, spareWordC) == 328);
static_assert(offsetof(CSENGOutput, spareWordD) == 332);
static_assert(offsetof(CSENGOutput, spareWordE) == 336);
static_assert(offsetof(CSENGOutput, spareArrayG) == 340);
static_assert(offsetof(CSENGOutput, totalFuelUsed) == 372);
static_assert(offsetof(CSENGOutput, totalFuelFlow) == 380);
static_assert(offsetof(CSENGOutput, fuelQuantity) == 388);
static_assert(offsetof(CSENGOutput, decelerationRoll) == 396);
static_assert(offsetof(CSENGOutput, engineRunning) == 397);
static_assert(offsetof(CSENGOutput, engineOut) == 398);
static_assert(offsetof(CSENGOutput, runningAtIdle) == 399);

template <>
struct ModuleSlot<kSlotCSENG> {
  using Output = CSENGOutput;
};
