#pragma once
// Lateral sequencing as the FMC's guidance object: it takes the
// `sequencing` slot of one FMC while it lives and runs path construction's
// frame step over the FMC's routes.
#include "fms/guidance/cfmseq.h"
#include "fms/guidance_object.h"

class CSFMFMC;
class CFMLNAV;

class FmcSequencing final : public FmcGuidanceObject {
 public:
  // lateral: the lateral guidance told when route 0's path is rebuilt; may be null.
  FmcSequencing(CSFMFMC& fmc, CFMLNAV* lateral);
  ~FmcSequencing() override;
  FmcSequencing(const FmcSequencing&) = delete;
  FmcSequencing& operator=(const FmcSequencing&) = delete;

  int Init(int kind, CSFMFMC& fmc) override;
  void Update() override;
  void PowerLossReset() override {}
  void PhaseReset() override {}
  int Snap() override { return seq.Snap(); }

  CFMSEQ seq;

 private:
  CSFMFMC& fmc_;
};
