#pragma once
// The aircraft's standard performance-model tables and scalars in the
// shared record for one test, as the start-up pass and the environment
// model leave them; cleared again afterwards.
#include "lib/lfi.h"
#include "lib/performance_data.h"
#include "lib/performance_model.h"

struct PerfModelTables {
  PerfModelTables() {
    PerformanceModelRecord& g = PerformanceModelGlobals;
    g = PerformanceModelRecord{};
    g.idleTable = LFIinit(kIdleSource);
    g.altitudeTable = LFIinit(kAltitudeSource);
    g.fuelFlowTable = LFIinit(kEngineSource);
    g.thrustTable = LFIinit4D(kThrust800Source);
    g.engineCount = 2;
    g.accelerationLimit = 1.5;
    g.decelerationLimit = 1.5;
    g.referenceWeight = 180000;
    g.weightFactorSlope = 0.000003;
    g.weightFactorOffset = 1.0;
    g.ready = 1;
  }
  ~PerfModelTables() {
    PerformanceModelRecord& g = PerformanceModelGlobals;
    for (LFItable* t : {g.idleTable, g.altitudeTable, g.fuelFlowTable})
      if (t) LFIfree(t);
    if (g.thrustTable) LFIfree4D(g.thrustTable);
    g = PerformanceModelRecord{};
  }
  PerfModelTables(const PerfModelTables&) = delete;
  PerfModelTables& operator=(const PerfModelTables&) = delete;
};
