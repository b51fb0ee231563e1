#pragma once
// The lever models: CSHWFLP (flaps), CSHWGEAR (landing gear) and CSHWSBK
// (speed brake). Each reads the position its on-screen lever left in the
// lever's I/O block, or under the instructor's automatic lever operation
// moves the lever itself, and publishes it for the aircraft and the
// computers. Constants: docs/levers-throttle.md.
#include <cstdint>

#include "blocks/io/cshwflp_output.h"
#include "blocks/io/cshwgear_output.h"
#include "blocks/io/cshwsbk_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "io/cio_levers.h"

// The largest flap, deg: the lever fraction's divisor.
constexpr int32_t kFlapMaximum = 40;
// Airspeeds below this (kt) count as missing; a missing reference speed is
// taken as kFlapDefaultReference.
constexpr double kLeverValidAirspeed = 30.0;
constexpr double kFlapDefaultReference = 140.0;
// The automatic flap schedule: margins (kt) over the reference speed below
// which each detent from 1 on is selected; detent 2 is never scheduled.
constexpr double kFlapScheduleMargins[7] = {40.0, 20.0, 0.0, -10.0, -20.0, -30.0, -40.0};
constexpr int32_t kFlapScheduleDetents[8] = {0, 1, 3, 4, 5, 6, 7, 8};
// The take-off flap the models use when the FMC gives none (below 1 deg).
constexpr int32_t kDefaultTakeoffFlap = 5;
// The FMC's take-off flap as the models use it.
inline int32_t LeverTakeoffFlap(int8_t fmcTakeoffFlap) {
  return fmcTakeoffFlap < 1 ? kDefaultTakeoffFlap : int32_t{fmcTakeoffFlap};
}
// The go-around mode code of the flight-control computers, and the largest
// flap automatic operation selects in it.
constexpr int16_t kFccGoAroundMode = 10;
constexpr int32_t kFlapGoAroundLimit = 15;
// One constant: on the ground below this airspeed (kt) automatic operation
// raises the flaps, and with flaps below this (deg) the raised gear lever
// goes to OFF.
constexpr int32_t kLeverTaxiLimit = 5;
// Height above ground (ft) above which automatic operation raises the gear.
constexpr double kGearUpHeight = 50.0;
// The speed brake's position boundaries (docs/levers-throttle.md).
constexpr double kSpeedBrakeB1 = 1.0;
constexpr double kSpeedBrakeB2 = 6.5;
constexpr double kSpeedBrakeB3 = 9.0;
// Flap degrees from which automatic operation arms the speed brake.
constexpr int32_t kSpeedBrakeArmFlap = 5;

// The leading-edge value of a flap lever: 0 up, 0.5 up to 5 deg, 1 beyond.
double FlapLeadingEdgeValue(int32_t degrees);

class CSHWFLP : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSHWFLPOutput;

  struct Inputs {
    uint8_t automatic = 0;
    uint8_t onGround = 0;
    uint8_t takeoffHold = 0;
    uint8_t goAround = 0;  // the engaged flight-control computer flies go-around
    double airspeed = 0;   // kt
    double reference = 0;  // kt
    int32_t takeoffFlap = 0;
    int32_t landingFlap = 0;
    double performanceValue = 0;
    int32_t maximumFlap = 0;
    int32_t constant = 0;
  };

  CSHWFLP(CIO_FLP* block, const char* name, XEQPreFrameCallback callback, int rateType, int phase);
  ~CSHWFLP() override;
  // Step, then Publish after every pass; returns 1.
  int Run(int kind, double dt) override;
  int Step();
  int Publish();
  int Snap() override;
  void ReadInputs();

  int32_t commandedFlap = 0;  // deg
  Inputs in;
  Output output{};
  CIO_FLP* block = nullptr;

 private:
  void Schedule();
};

class CSHWGEAR : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSHWGEAROutput;

  struct Inputs {
    uint8_t automatic = 0;
    uint8_t onGround = 0;
    uint8_t goAround = 0;  // either flight-control computer flies go-around
    int32_t takeoffFlap = 0;
    int32_t flapDegrees = 0;
    double height = 0;  // ft
    // Fed by no module: they stay 0.
    uint8_t lampCondition[6] = {};
    uint8_t lampTest = 0;
    uint8_t lampPowerA = 0, lampPowerB = 0;
    uint8_t leverLock = 0;
    double value = 0;
  };

  CSHWGEAR(CIO_GEAR* block, const char* name, XEQPreFrameCallback callback, int rateType, int phase);
  ~CSHWGEAR() override;
  int Run(int kind, double dt) override;
  int Step();
  int Publish();
  int Snap() override;
  void ReadInputs();

  uint8_t gearUp = 0;
  Inputs in;
  Output output{};
  CIO_GEAR* block = nullptr;
};

class CSHWSBK : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSHWSBKOutput;

  struct Inputs {
    uint8_t automatic = 0;
    uint8_t onGround = 0;
    int32_t flapDegrees = 0;
    double performanceValue = 0;
    int32_t constant = 0;
  };

  CSHWSBK(CIO_SBK* block, const char* name, XEQPreFrameCallback callback, int rateType, int phase);
  ~CSHWSBK() override;
  int Run(int kind, double dt) override;
  int Step();
  int Publish();
  int Snap() override;
  void ReadInputs();

  int32_t previousFlap = 0;  // deg, the last frame's
  Inputs in;
  Output output{};
  CIO_SBK* block = nullptr;
};

void CSHWFLPreadInputs();
void CSHWGEARreadInputs();
void CSHWSBKreadInputs();
