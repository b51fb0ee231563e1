#pragma once
// CSNVGPS: a GPS receiver. It publishes the aircraft's true position,
// altitude, ground speed, magnetic track and north and east velocity with
// fixed receiver status values.
#include <cstdint>

#include "blocks/sim/csnvgps_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"

class CSNVGPS : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSNVGPSOutput;

  struct Inputs {
    double latitude = 0.0;       // deg
    double longitude = 0.0;      // deg
    double groundSpeed = 0.0;    // kt
    double trueHeading = 0.0;    // deg
    double altitude = 0.0;       // ft
    double magneticTrack = 0.0;  // deg
  };

  // unit: 0 or 1.
  CSNVGPS(const char* name, int unit);
  ~CSNVGPS() override;

  int Run(int kind, double dt) override;
  int Snap() override;

  void ReadInputs();
  int Init();
  int Step();
  int PostStep();

  static CSNVGPS* Instance(int unit);

  int32_t receiverStatus = 0;
  int32_t countA = 0;
  int32_t countB = 0;
  double figureA = 0.0;
  double figureB = 0.0;
  double figureC = 0.0;
  double northVelocity = 0.0;  // kt
  double eastVelocity = 0.0;   // kt
  double figureD = 0.0;
  double figureE = 0.0;
  double figureF = 0.0;
  // Members snapshot files hold in their places; never used.
  double reservedPairs[3][2] = {};
  double reservedValues[7] = {};
  uint32_t reservedWord = 0;
  double reservedValue = 0.0;
  int32_t reservedCounts[6] = {};
  double reservedTail[4] = {};
  Inputs in;
  Output output{};

 private:
  void SetStatusValues();
  int unit_;
};

void CSNVGPSreadInputs1();
void CSNVGPSreadInputs2();
