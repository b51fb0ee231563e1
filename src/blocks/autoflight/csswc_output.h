#pragma once
// Contract of the block that a stall-warning computer CSSWC publishes (slot 25
// for computer 1, slot 26 for computer 2). Speeds are calibrated airspeeds;
// -999 marks no data, -888 a value computed but not valid for display.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSSWCOutput {
  float maxSpeed;           // kt, maximum allowed speed
  float speedLimitA;        // kt, CAS of machLimitA, at most 270
  float machLimitA;         // Mach
  float speedLimitB;        // kt, CAS of machLimitB, at most 270 gear down, else 320
  float machLimitB;         // Mach
  float referenceSpeed;     // kt, reference speed of the flap setting: the flap limit of the FCC and FMC
  float speedLimitC;        // kt, CAS of machLimitC, at most 250
  float noData28;           // always -999
  float minSpeedReference;  // kt
  float machLimitC;         // Mach, the FMC's flap Mach limit
  float machLimitC2;        // Mach
  float shakerAlpha;        // deg, stick-shaker angle of attack
  float spare48;            // 0
  float pitchLimit;         // deg of pitch still available above the present pitch
  float fmcReferenceSpeed;  // kt, from the FMC's value, flaps up only
  float minManeuverSpeed;   // kt
  float shakerSpeed;        // kt, 0 while the warning-inhibit pulse runs
  float referenceSpeed2;    // kt, copy of referenceSpeed
  float flapPosition;       // deg, the flap lever
  uint8_t flapOutOfRange;   // the flap lever is outside the tables' range
  uint8_t flapBelowRange;   // the flap lever is below the first detent
  uint8_t gearInputClear;   // the gear lever is not down
  uint8_t spare79;
  uint8_t valid;            // the unit is operational
  uint8_t stallWarning;     // the stick shaker runs
  uint8_t warningTestFlag;  // test switch; 0 in operation
  uint8_t notReady;         // 1 until the unit is operational
  uint8_t spare84;
  float testTerm;            // constant in operation
  char maintenanceText[17];  // maintenance display line: 16 characters, NUL padded and terminated

  int Snap();
};
#pragma pack(pop)
static_assert(sizeof(CSSWCOutput) == 106);
static_assert(offsetof(CSSWCOutput, maxSpeed) == 0);
static_assert(offsetof(CSSWCOutput, speedLimitB) == 12);
static_assert(offsetof(CSSWCOutput, referenceSpeed) == 20);
static_assert(offsetof(CSSWCOutput, minSpeedReference) == 32);
static_assert(offsetof(CSSWCOutput, machLimitC) == 36);
static_assert(offsetof(CSSWCOutput, shakerAlpha) == 44);
static_assert(offsetof(CSSWCOutput, pitchLimit) == 52);
static_assert(offsetof(CSSWCOutput, fmcReferenceSpeed) == 56);
static_assert(offsetof(CSSWCOutput, minManeuverSpeed) == 60);
static_assert(offsetof(CSSWCOutput, shakerSpeed) == 64);
static_assert(offsetof(CSSWCOutput, flapPosition) == 72);
static_assert(offsetof(CSSWCOutput, flapOutOfRange) == 76);
static_assert(offsetof(CSSWCOutput, valid) == 80);
static_assert(offsetof(CSSWCOutput, stallWarning) == 81);
static_assert(offsetof(CSSWCOutput, notReady) == 83);
static_assert(offsetof(CSSWCOutput, testTerm) == 85);
static_assert(offsetof(CSSWCOutput, maintenanceText) == 89);

template <>
struct ModuleSlot<kSlotCSSWC1> {
  using Output = CSSWCOutput;
};

template <>
struct ModuleSlot<kSlotCSSWC2> {
  using Output = CSSWCOutput;
};
