#pragma once
// The FMC's leg calculations and predictions, bound into one FMC's guidance
// slots while they live.
#include "fms/guidance/cfmlegcalc.h"
#include "fms/guidance/cfmpred.h"

class CSFMFMC;
class CFMPERF;

class FmcPredictionObjects {
 public:
  explicit FmcPredictionObjects(CSFMFMC& fmc, const CFMPERF* perf = nullptr);
  ~FmcPredictionObjects();
  FmcPredictionObjects(const FmcPredictionObjects&) = delete;
  FmcPredictionObjects& operator=(const FmcPredictionObjects&) = delete;

  // The performance object whose climb thrust and holding speeds the
  // climb uses; without it the climb has no thrust to climb on.
  void UsePerformance(const CFMPERF* perf);

  CFMLEGCALC legCalc;
  CFMPRED predictions;

 private:
  CSFMFMC& fmc_;
};
