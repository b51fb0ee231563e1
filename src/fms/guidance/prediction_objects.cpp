/*
 * Installs one pair of leg-calculation and prediction objects in an FMC's guidance slots for as
 * long as the pair lives, and lets the performance object behind the predictions be exchanged
 * meanwhile.
 */
#include "fms/guidance/prediction_objects.h"

#include "fms/csfmfmc.h"

FmcPredictionObjects::FmcPredictionObjects(CSFMFMC& fmc, const CFMPERF* perf) : fmc_(fmc) {
  legCalc.Bind(&fmc.planManager);
  predictions.Bind(&fmc.planManager, &legCalc, perf);
  fmc.guidanceObjects.legCalc = &legCalc;
  fmc.guidanceObjects.predictions = &predictions;
  fmc.predictionReads = &predictions;
  fmc.targetLegs = &predictions;
  for (int i = 0; i < kLegTargetPages; ++i)
    predictions.legTargetPages[i] = fmc.pageManager.services.legTargets[i];
}

// Resets only slots that still hold this object's members, so a later replacement stays installed.
// The FMC must outlive this object.
FmcPredictionObjects::~FmcPredictionObjects() {
  FmcGuidanceObjects& g = fmc_.guidanceObjects;
  if (g.legCalc == &legCalc) g.legCalc = &NoGuidanceObject();
  if (g.predictions == &predictions) g.predictions = &NoGuidanceObject();
  if (fmc_.predictionReads == &predictions) fmc_.predictionReads = &fmc_.guidance;
  if (fmc_.targetLegs == &predictions) fmc_.targetLegs = nullptr;
}

void FmcPredictionObjects::UsePerformance(const CFMPERF* perf) {
  predictions.Bind(&fmc_.planManager, &legCalc, perf);
}
