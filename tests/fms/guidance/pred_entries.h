#pragma once
// The performance pages as a crew fills them for a flight at FL350 and
// 140,000 lb: the entries the predictions capture their targets from.
#include "fms/guidance/cfmpred.h"

inline void EnterPerformancePages(PredInputs& in) {
  PredPageSets sets;
  sets.climb.cas = 290, sets.climb.mach = 0.78f;
  sets.climb.limitSpeed = 250, sets.climb.limitAltitude = 10000;
  sets.cruise.mach = 0.78f;
  sets.descent.cas = 280, sets.descent.mach = 0.78f;
  sets.descent.limitSpeed = 240, sets.descent.limitAltitude = 10000;
  in.activeSets = in.currentSets = sets;
  in.fuelEntry = 20, in.zeroFuelWeightEntry = 120, in.grossWeightEntry = 140;
  in.cruiseAltitudeEntry = 35000;
  in.transitionAltitudeB = 18000;
}
