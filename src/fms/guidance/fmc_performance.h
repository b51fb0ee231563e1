#pragma once
// The performance object in the FMC's frame. Before every initialisation and
// step it fills the object's inputs from the FMC's fields (the input stage's
// copies, the options, the performance entries of the pages and what
// vertical guidance keeps); after them it gives its results to the FMC's
// published block and the thrust-limit page's climb request. The object
// keeps its own results between frames: the markers a stopped FMC publishes
// do not reset its thrust-limit modes, while a restored block is taken back.
// The rest of the FMC reads the object through PerformanceReads. The object
// is bound to one FMC and holds that FMC's performance slot and read view
// while it lives.
#include <memory>

#include "fms/guidance_object.h"
#include "fms/guidance_reads.h"

class CFMPERF;
class CSFMFMC;

class FmcPerformance final : public FmcGuidanceObject, public PerformanceReads {
 public:
  explicit FmcPerformance(CSFMFMC& fmc);
  ~FmcPerformance() override;
  FmcPerformance(const FmcPerformance&) = delete;
  FmcPerformance& operator=(const FmcPerformance&) = delete;

  int Init(int kind, CSFMFMC& fmc) override;
  void Update() override;
  void PowerLossReset() override {}
  void PhaseReset() override {}
  int Snap() override;
  // The FMC's published block came back from a snapshot: the results that
  // last from frame to frame are taken from it.
  void BlockRestored() override;

  int32_t MaxAltitude() const override;
  int32_t PerfAltitude() const override;
  FmcReferenceSpeeds ReferenceSpeeds() const override;
  void FlapRefSpeeds(float weight, int32_t out[3]) const override;
  float HoldingSpeed() const override;
  float HoldingSpeedAt(float weight, float altitude) const override;
  FmcThrustLimits ThrustLimits() const override;
  FmcPageSpeeds PageSpeeds() const override;
  // The optimum altitude.
  int32_t AltitudeAdvisory() const override;

  // The performance object itself (tables, record, inputs and outputs).
  CFMPERF& Object() { return *perf_; }
  const CFMPERF& Object() const { return *perf_; }

 private:
  void FillInputs();
  void TakeOutputs();
  void GiveOutputs();

  CSFMFMC& owner_;
  std::unique_ptr<CFMPERF> perf_;
  // The FMC of the last initialisation; until then the object steps and
  // takes nothing.
  CSFMFMC* fmc_ = nullptr;
};
