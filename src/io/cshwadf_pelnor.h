#pragma once
// CSHWADF_PELNOR: the ADF control panel's model. Every frame it turns each
// receiver's frequency by the knob counts the on-screen panel left in the
// panel's I/O block, keeps it in the band, writes the digit codes and mode
// flags back and publishes both frequencies with the switches for the ADF
// receivers.
#include <cstdint>

#include "blocks/io/cshwadf_pelnor_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "io/cio_adf_pelnor.h"

// Frequencies in tenths of a kHz: the band and the knobs' steps.
constexpr int32_t kAdfLowest = 1900;     // 190.0 kHz
constexpr int32_t kAdfHighest = 17500;   // 1750.0 kHz
constexpr int32_t kAdfInnerStep = 5;     // 0.5 kHz
constexpr int32_t kAdfMiddleStep = 100;  // 10 kHz
constexpr int32_t kAdfOuterStep = 1000;  // 100 kHz
// Before the first step: below the band, so the first step shows its bottom.
constexpr int32_t kAdfUntuned = -999;

// Options of "options.dat" (docs/nav-adf-panels.md).
constexpr const char* kAdfOptionSection = "ADF";
constexpr const char* kAdfLeftModeKey = "L_MODE";
constexpr const char* kAdfRightModeKey = "R_MODE";
constexpr const char* kAdfSpareFlagKey = "SPARE_FLAG";

class CSHWADF_PELNOR : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSHWADF_PELNOROutput;

  struct Inputs {
    uint8_t spareFlag = 0;
    int32_t initialMode[2] = {};
    uint8_t powered = 0;  // 1 every frame
    uint8_t otherFlag = 0;
    int32_t spareInteger = 0;
    float spareReal = 0;
  };

  CSHWADF_PELNOR(CIO_ADF_PELNOR* block, const char* name, XEQPreFrameCallback callback, int rateType,
                 int phase);
  ~CSHWADF_PELNOR() override;

  // Kind 1 Reset, kind 2 Step, then Publish; returns 1.
  int Run(int kind, double dt) override;
  int Reset();
  int Step();
  int Publish();
  int Snap() override;
  void ReadInputs();

  // One receiver's frequency after a frame's counts, limited to the band.
  static int32_t Turn(int32_t frequency, int32_t outer, int32_t middle, int32_t inner);

  int32_t frequency[2] = {kAdfUntuned, kAdfUntuned};  // L, R
  Inputs in;
  Output output{};
  CIO_ADF_PELNOR* block = nullptr;
};

void CSHWADF_PELNORreadInputs();
