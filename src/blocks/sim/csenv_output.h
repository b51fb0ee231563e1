#pragma once
// Contract of the environment module's published block (module-data slot 6),
// owned by CSENV: the aircraft's position, masses, atmosphere and ground
// state. Nearly every module reads it by field name; the fields keep their
// order, the spare ones included (snapshot files hold the block as it is laid
// out here). Spare fields are never written and read 0.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

constexpr size_t kEnvTanks = 10;

#pragma pack(push, 1)
struct CSENVOutput {
  double magneticVariation;        // deg, east positive (magnetic = true - variation)
  double grossWeight;              // lb, fuel quantity + zero-fuel weight
  double zeroFuelWeight;           // lb
  double fuelQuantity;             // lb
  double tankQuantity[kEnvTanks];  // lb per tank; not written
  double spareFuel;                // lb, 0
  double minGrossWeight;           // lb
  double maxGrossWeight;           // lb
  double minZeroFuelWeight;        // lb
  double maxZeroFuelWeight;        // lb
  double minFuelQuantity;          // lb
  double maxFuelQuantity;          // lb
  double spareLimitA;              // 0
  double spareLimitB;              // 0
  double staticAirTemperature;     // deg C
  double outsideAirTemperature;    // deg C, the static air temperature
  double totalAirTemperature;      // deg C
  double seaLevelPressure;         // Pa, standard plus the instructor's offset
  double seaLevelSoundSpeed;       // m/s
  double seaLevelTemperature;      // deg C, 15 + ISA deviation
  double isaDeviation;             // deg C
  double staticPressure;           // Pa, not below 0
  double dynamicPressure;          // Pa
  double airDensity;               // kg/m3
  double temperatureRatio;         // ISA temperature ratio with the deviation
  double pressureRatio;            // ISA pressure ratio
  double densityRatio;             // ISA density ratio
  double windSpeed;                // kt
  double windDirection;            // deg 0 .. 360, the direction it blows from
  double latitude;                 // deg
  double longitude;                // deg
  uint8_t onGround;                // 1 on the ground
  uint8_t touchdownEvent;          // 1 in the frame onGround becomes 1
  uint8_t liftoffEvent;            // 1 in the frame onGround becomes 0
  double altitude;                 // ft above mean sea level
  double heightAboveGround;        // ft, not below 0
  double sensorAltitude;           // ft, copy of altitude for the sensors
  double groundElevation;          // ft
  double trueTrack;                // deg, from the aerodynamics block
  double magneticTrack;            // deg 0 .. 360
  double trueHeading;              // deg, from the aerodynamics block
  double magneticHeading;          // deg 0 .. 360
  int32_t spareInt;                // 0

  // Its snapshot record: every byte, field by field, in the layout of the
  // file's version. Returns 1.
  int Snap();
};
#pragma pack(pop)

static_assert(sizeof(CSENVOutput) == 391);
static_assert(offsetof(CSENVOutput, magneticVariation) == 0);
static_assert(offsetof(CSENVOutput, grossWeight) == 8);
static_assert(offsetof(CSENVOutput, zeroFuelWeight) == 16);
static_assert(offsetof(CSENVOutput, fuelQuantity) == 24);
static_assert(offsetof(CSENVOutput, tankQuantity) == 32);
static_assert(offsetof(CSENVOutput, spareFuel) == 112);
static_assert(offsetof(CSENVOutput, minGrossWeight) == 120);
static_assert(offsetof(CSENVOutput, maxGrossWeight) == 128);
static_assert(offsetof(CSENVOutput, minZeroFuelWeight) == 136);
static_assert(offsetof(CSENVOutput, maxZeroFuelWeight) == 144);
static_assert(offsetof(CSENVOutput, minFuelQuantity) == 152);
static_assert(offsetof(CSENVOutput, maxFuelQuantity) == 160);
static_assert(offsetof(CSENVOutput, spareLimitA) == 168);
static_assert(offsetof(CSENVOutput, spareLimitB) == 176);
static_assert(offsetof(CSENVOutput, staticAirTemperature) == 184);
static_assert(offsetof(CSENVOutput, outsideAirTemperature) == 192);
static_assert(offsetof(CSENVOutput, totalAirTemperature) == 200);
static_assert(offsetof(CSENVOutput, seaLevelPressure) == 208);
static_assert(offsetof(CSENVOutput, seaLevelSoundSpeed) == 216);
static_assert(offsetof(CSENVOutput, seaLevelTemperature) == 224);
static_assert(offsetof(CSENVOutput, isaDeviation) == 232);
static_assert(offsetof(CSENVOutput, staticPressure) == 240);
static_assert(offsetof(CSENVOutput, dynamicPressure) == 248);
static_assert(offsetof(CSENVOutput, airDensity) == 256);
static_assert(offsetof(CSENVOutput, temperatureRatio) == 264);
static_assert(offsetof(CSENVOutput, pressureRatio) == 272);
static_assert(offsetof(CSENVOutput, densityRatio) == 280);
static_assert(offsetof(CSENVOutput, windSpeed) == 288);
static_assert(offsetof(CSENVOutput, windDirection) == 296);
static_assert(offsetof(CSENVOutput, latitude) == 304);
static_assert(offsetof(CSENVOutput, longitude) == 312);
static_assert(offsetof(CSENVOutput, onGround) == 320);
static_assert(offsetof(CSENVOutput, touchdownEvent) == 321);
static_assert(offsetof(CSENVOutput, liftoffEvent) == 322);
static_assert(offsetof(CSENVOutput, altitude) == 323);
static_assert(offsetof(CSENVOutput, heightAboveGround) == 331);
static_assert(offsetof(CSENVOutput, sensorAltitude) == 339);
static_assert(offsetof(CSENVOutput, groundElevation) == 347);
static_assert(offsetof(CSENVOutput, trueTrack) == 355);
static_assert(offsetof(CSENVOutput, magneticTrack) == 363);
static_assert(offsetof(CSENVOutput, trueHeading) == 371);
static_assert(offsetof(CSENVOutput, magneticHeading) == 379);
static_assert(offsetof(CSENVOutput, spareInt) == 387);

template <>
struct ModuleSlot<kSlotCSENV> {
  using Output = CSENVOutput;
};
