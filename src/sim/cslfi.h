#pragma once
// CSLFI: builds the shared performance tables from the built-in data at
// start-up, publishes them in PerformanceModelGlobals and frees them at the
// end. It computes nothing per frame and publishes no block of its own.
#include "blocks/sim/cslfi_output.h"
#include "exec/cxeq.h"
#include "lib/lfi.h"

constexpr const char* kCSLFIcaption = "Performance Tables";

class CSLFI : public CXEQ {
 public:
  explicit CSLFI(const char* name = "CSLFI@cSLFI");
  ~CSLFI() override;

  using Output = CSLFIOutput;  // module-data slot 4

  int Run(int kind, double dt) override;
  // Pre-frame callback: chooses the sources during the initialise pass.
  static void SelectTables();
  int Init();
  int Terminate();

  int alternativeSet = 0;
  const LFIarray* speedSource = nullptr;
  const LFIarray* liftSource = nullptr;
  const LFIarray* idleSource = nullptr;
  const LFIarray* altitudeSource = nullptr;
  const LFIarray* engineSource = nullptr;
  const LFIarray* secondEngineSource = nullptr;
  const LFIarray* thrustSource = nullptr;
  const LFIarray* leverSource = nullptr;
  Output output;

 private:
  void Choose();
  static CSLFI* s_instance;
};
