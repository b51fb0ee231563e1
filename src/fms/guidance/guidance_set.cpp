/*
 * Builds one FMC's guidance objects and links them: sequencing gets lateral guidance, the
 * predictions get the performance object, and vertical guidance gets the predictions.
 */
#include "fms/guidance/guidance_set.h"

#include "fms/guidance/cfmperf.h"

FmcGuidanceObjectSet::FmcGuidanceObjectSet(CSFMFMC& fmc)
    : pathServices(fmc),
      performance(fmc),
      lateral(fmc),
      sequencing(fmc, &lateral.lnav),
      predictions(fmc, &performance.Object()),
      vertical(fmc, &predictions.predictions) {}

std::unique_ptr<FmcGuidanceSet> BuildFmcGuidance(CSFMFMC& fmc) {
  return std::make_unique<FmcGuidanceObjectSet>(fmc);
}
