#pragma once
// CSNVADF: an automatic direction finder. It finds the beacon on its
// panel's frequency in the nearby working set and publishes the beacon's
// identifier, magnetic bearing, distance and position.
#include <cstdint>

#include "blocks/sim/csnvadf_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"

class CSNVADF : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSNVADFOutput;

  struct Inputs {
    uint8_t powerA = 0;
    uint8_t powerB = 0;
    double frequency = 0.0;  // kHz
    uint8_t adfMode = 0;     // the mode switch is in ADF
    uint8_t testButton = 0;
    uint8_t failed = 0;
    double latitude = 0.0;           // deg
    double longitude = 0.0;          // deg
    double magneticVariation = 0.0;  // deg
    double magneticHeading = 0.0;    // deg
  };

  CSNVADF(const char* name, int side);
  ~CSNVADF() override;

  int Run(int kind, double dt) override;
  int Snap() override;

  void ReadInputs();
  int Step();

  static CSNVADF* Instance(int side);

  double rate = 10.0;  // 1/s
  double dt = 0.1;     // s
  uint8_t working = 0;
  double testTimer = 0.0;  // s since the test button was pressed
  uint8_t beaconFailed = 0;
  int32_t failureItem = 0;
  double reservedValue = 0.0;  // a member snapshot files hold in its place; never used
  Inputs in;
  Output output{};

 private:
  int side_;
};

void CSNVADFreadInputs1();
void CSNVADFreadInputs2();
