#pragma once
// CSNVLRRA: a radio altimeter. The height of its antenna above the ground
// from the environment's height and the aircraft's pitch, within a maximum
// range and bank angle, with five height-threshold flags.
#include <cstdint>

#include "blocks/sim/csnvlrra_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"

class CSNVLRRA : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSNVLRRAOutput;

  struct Inputs {
    uint8_t failureActive = 0;
    double heightAboveGround = 0.0;  // ft
    double pitchRadians = 0.0;
    double bankAngle = 0.0;      // deg
    double maxRange = 0.0;       // ft
    double maxBank = 0.0;        // deg
    double pitchArm = 0.0;       // ft
    double antennaOffset = 0.0;  // ft
  };

  CSNVLRRA(const char* name, int unit);
  ~CSNVLRRA() override;

  int Run(int kind, double dt) override;
  int Snap() override;

  void ReadInputs();
  int Step();

  static CSNVLRRA* Instance(int unit);

  int32_t failureItem = 0;
  Inputs in;
  Output output{};

 private:
  int unit_;
};

void CSNVLRRAreadInputs1();
void CSNVLRRAreadInputs2();
