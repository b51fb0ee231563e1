#pragma once
// CSNVMKR: the marker-beacon receiver. It finds the outer, middle or inner
// marker of the nearby working set whose reception box holds the aircraft
// and keys that marker's lamp with its pattern.
#include <cstdint>

#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "sim/csnvmkr_output.h"

class CSNVMKR : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSNVMKROutput;

  struct Inputs {
    uint8_t powerA = 0;
    uint8_t powerB = 0;
    double latitude = 0.0;   // deg
    double longitude = 0.0;  // deg
  };

  explicit CSNVMKR(const char* name = "CSNVMKR@cSNVMKR1");
  ~CSNVMKR() override;

  int Run(int kind, double dt) override;
  int Snap() override;

  void ReadInputs();
  int Init();
  int Step();
  void FindMarker();
  int Key();

  static CSNVMKR* Instance();

  float dt = 0.0f;           // s
  double keyingTimer = 0.0;  // s
  int16_t lastMarker = -1;   // index in the nearby set of the last hit
  int32_t failureItem = 0;
  Inputs in;
  Output output{};
};

void CSNVMKRreadInputs();
