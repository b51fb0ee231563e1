#pragma once
// Contract of the aerodynamics module's published block (module-data slot 5),
// owned by CSAERO: the aircraft's speeds, attitude, heading and track. The
// engines, the environment, the sensors, the FMC and the instructor station
// read it by field name; the fields keep their order, the spare ones included
// (snapshot files hold the block as it is laid out here). Spare fields are
// never written and read 0.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSAEROOutput {
  double calibratedAirspeed;  // kt, 0 .. the maximum calibrated airspeed
  double airspeedRate;        // kt/s over the last frame; 0 below a small threshold
  double groundSpeed;         // kt
  double trueAirspeed;        // kt
  double machNumber;          // Mach
  double verticalSpeed;       // ft/min
  double spareTripleA[3];
  double spareTripleB[3];
  double magneticHeading;  // deg, 0 .. 360
  double angleOfAttack;    // deg, 0 on the ground
  double pitchAttitude;    // deg
  double bankAngle;        // deg, -30 .. 30
  double magneticTrack;    // deg, 0 .. 360
  double dragFactor;       // 1 or more
  double trueHeading;      // deg, 0 .. 360
  double trueTrack;        // deg, 0 .. 360
  double turnRadius;       // nm; 0 while no turn is commanded
  double flightPathAngle;  // deg
  uint8_t stoppedEvent;    // 1 in the frame the airspeed falls to 1 kt or below
  double spare1;
  double rollRate;   // deg/s, bank rate applied this frame
  double pitchRate;  // deg/s, pitch rate applied this frame
  double spare2;
  double spare3;
  double spare4;
  double spare5;

  // Its snapshot record: every byte, field by field. Returns 1.
  int Snap();
};
#pragma pack(pop)

static_assert(sizeof(CSAEROOutput) == 233);
static_assert(offsetof(CSAEROOutput, calibratedAirspeed) == 0);
static_assert(offsetof(CSAEROOutput, airspeedRate) == 8);
static_assert(offsetof(CSAEROOutput, groundSpeed) == 16);
static_assert(offsetof(CSAEROOutput, trueAirspeed) == 24);
static_assert(offsetof(CSAEROOutput, machNumber) == 32);
static_assert(offsetof(CSAEROOutput, verticalSpeed) == 40);
static_assert(offsetof(CSAEROOutput, spareTripleA) == 48);
static_assert(offsetof(CSAEROOutput, spareTripleB) == 72);
static_assert(offsetof(CSAEROOutput, magneticHeading) == 96);
static_assert(offsetof(CSAEROOutput, angleOfAttack) == 104);
static_assert(offsetof(CSAEROOutput, pitchAttitude) == 112);
static_assert(offsetof(CSAEROOutput, bankAngle) == 120);
static_assert(offsetof(CSAEROOutput, magneticTrack) == 128);
static_assert(offsetof(CSAEROOutput, dragFactor) == 136);
static_assert(offsetof(CSAEROOutput, trueHeading) == 144);
static_assert(offsetof(CSAEROOutput, trueTrack) == 152);
static_assert(offsetof(CSAEROOutput, turnRadius) == 160);
static_assert(offsetof(CSAEROOutput, flightPathAngle) == 168);
static_assert(offsetof(CSAEROOutput, stoppedEvent) == 176);
static_assert(offsetof(CSAEROOutput, spare1) == 177);
static_assert(offsetof(CSAEROOutput, rollRate) == 185);
static_assert(offsetof(CSAEROOutput, pitchRate) == 193);
static_assert(offsetof(CSAEROOutput, spare2) == 201);
static_assert(offsetof(CSAEROOutput, spare3) == 209);
static_assert(offsetof(CSAEROOutput, spare4) == 217);
static_assert(offsetof(CSAEROOutput, spare5) == 225);

template <>
struct ModuleSlot<kSlotCSAERO> {
  using Output = CSAEROOutput;
};
