#pragma once
// CSHWWRP_VUSK: the weather-radar control panel's model. Button presses set
// each half's mode, knob clicks its gain and antenna tilt; a half in TFR
// hands its channel the other half's settings.
#include <cstdint>

#include "blocks/io/cshwwrp_vusk_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "io/cio_wrp_vusk.h"
#include "lib/control_tables.h"

// Gain: a click moves it 10; it is held within 0-100, and the lamp shows it
// below the calibrated 100.
constexpr double kWrpGainStep = 10.0;
constexpr double kWrpGainMax = 100.0, kWrpGainMin = 0.0, kWrpGainCalibrated = 100.0;
constexpr int32_t kWrpTiltLimit = 15;  // deg, either way

class CSHWWRP_VUSK : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSHWWRP_VUSKOutput;

  struct Half {
    int32_t mode = kWrpWx;
    double gain = kWrpGainMax;
    uint8_t uncalibrated = 0;
    int32_t tilt = 0;  // deg
  };

  CSHWWRP_VUSK(CIO_WRP_VUSK* block, const char* name, XEQPreFrameCallback callback, int rateType, int phase);
  ~CSHWWRP_VUSK() override;

  int Run(int kind, double dt) override;
  int Reset();
  int Step();
  int Publish();
  int Snap() override;

  CEDGE edges[11];  // the buttons in block order
  Half half[2];     // left, right
  uint8_t powered = 0;
  int32_t constant = 0;
  Output output{};
  CIO_WRP_VUSK* block = nullptr;

 private:
  void StepHalf(int side, const uint8_t fired[5], uint8_t testFired);
};

void CSHWWRP_VUSKreadInputs();
