#pragma once
// The guidance, prediction and performance objects one FMC owns, built in
// the order they lean on each other and destroyed in the reverse.
#include <memory>

#include "fms/guidance/fmc_performance.h"
#include "fms/guidance/lateral_objects.h"
#include "fms/guidance/path_services.h"
#include "fms/guidance/prediction_objects.h"
#include "fms/guidance/seq_object.h"
#include "fms/guidance/vertical_objects.h"
#include "fms/guidance_object.h"

class CSFMFMC;

struct FmcGuidanceObjectSet final : FmcGuidanceSet {
  explicit FmcGuidanceObjectSet(CSFMFMC& fmc);

  // The turn services the route images read.
  FmcPathServices pathServices;
  FmcPerformance performance;
  // The lateral path and lateral guidance.
  FmcLateralObjects lateral;
  // Sequencing tells lateral guidance of a rebuilt path.
  FmcSequencing sequencing;
  // Leg calculations and predictions climb on the performance object's thrust.
  FmcPredictionObjects predictions;
  // Vertical guidance and its vertical-speed laws take the predictions'
  // speed-change distances.
  FmcVerticalObjects vertical;
};

// The FMC's builder of its objects (an FmcGuidanceBuilder).
std::unique_ptr<FmcGuidanceSet> BuildFmcGuidance(CSFMFMC& fmc);
