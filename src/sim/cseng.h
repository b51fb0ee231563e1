#pragma once
// CSENG: the two engines as the rest of the aircraft needs them. They stay
// off until the instructor asks them to run; then N1 sits at the idle value
// or follows the thrust levers through the shared lever table, the fuel flow
// follows from N1 through the engine data, and the fuel used is counted.
#include <cstdint>

#include "blocks/sim/cseng_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"

// The option of the module in "options.dat".
constexpr const char* kEngineSection = "ENGINES";
constexpr const char* kFuelFlowFactorKey = "FUEL_FLOW_FACTOR";
constexpr double kEngineDefaultFuelFlowFactor = 1.0;

// Fixed constants of the model.
constexpr int32_t kEngineIdleLever = 2;          // percent; a lower lever position is idle
constexpr double kEngineMinLeverFlow = 10.0;     // lb/h per engine in the lever mode
constexpr double kEngineRunningFlow = 10.0;      // lb/h; engine 1 runs above it
constexpr double kEngineLeverFollowRate = 0.5;   // per s
constexpr double kEngineRollMinSpeed = 60.0;     // kt, the deceleration-roll latch sets above it
constexpr double kEngineRollMaxSpeed = 120.0;    // kt, and below it
constexpr double kEngineRollStoppedSpeed = 5.0;  // kt, the latch clears below it
constexpr int32_t kEngineCount = 2;

enum EngineMode : int32_t { kEngineOff = 1, kEngineIdle = 2, kEngineLever = 3 };

class CSENG : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSENGOutput;

  // What the input stage copies from other modules' blocks every frame. A
  // block that is absent leaves its fields at these start values.
  struct Inputs {
    uint8_t onGround = 0;
    double fuelQuantity = 0.0;        // lb
    double altitude = 0.0;            // ft
    double calibratedAirspeed = 0.0;  // kt
    double airspeedRate = 0.0;        // kt/s
    double machNumber = 0.0;
    uint8_t runRequest = 0;     // the instructor's engine run request
    uint8_t fuelFreeze = 0;     // the instructor's fuel freeze
    int32_t leverPosition = 0;  // percent, mean of the two levers, truncated
  };

  explicit CSENG(const char* name = "CSENG@cSENG");
  ~CSENG() override;

  int Run(int kind, double dt) override;
  int Snap() override;

  // The body of the pre-frame callback CSENGreadInputs.
  void ReadInputs();
  int Init();
  int Step(double dt);
  int Terminate();
  int PostStep();

  // The one instance, or null.
  static CSENG* Instance();

  // Own state, in the order of the snapshot record's members.
  int32_t mode = kEngineOff;
  Output output{};

  int32_t engineCount = kEngineCount;  // set by the input stage every frame
  uint8_t engineOutFlag = 0;           // cleared by the input stage every frame
  double fuelFlowFactor = kEngineDefaultFuelFlowFactor;
  double leverEquivalent = 0.0;  // percent, 0 .. 100, of the last step
  uint8_t firstCall = 1;
  Inputs in;
};

// The module's pre-frame callback.
void CSENGreadInputs();
