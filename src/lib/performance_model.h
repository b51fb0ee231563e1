#pragma once
// The shared performance tables and the performance-model scalars and flags,
// in one global record. CSLFI builds the tables at start-up and sets the
// corrected-idle flag with them; the environment model fills the other
// scalars and flags in its initialisation.
#include <cstdint>

#include "lib/lfi.h"

struct PerformanceModelRecord {
  // Tables, null when not built.
  LFItable* leverTable = nullptr;        // lever % by N1 and altitude
  LFItable* altitudeTable = nullptr;     // altitude value by altitude
  LFItable* idleTable = nullptr;         // idle N1 by altitude (corrected, by Mach, in the alternative set)
  LFItable* speedTable = nullptr;        // kt by flap setting and weight (thousand lb)
  LFItable* tableFactorTable = nullptr;  // read by PERFtableFactor; nothing fills it
  LFItable* fuelFlowTable = nullptr;     // N1 by fuel flow (lb/h) and altitude; standard set
  LFItable* inverseFuelFlowTable = nullptr;  // nothing fills it
  LFItable* correctedN1Table = nullptr;      // corrected N1 by corrected fuel flow and Mach; alternative set
  LFItable* correctedFuelFlowTable =
      nullptr;                                // corrected fuel flow by corrected N1 and Mach; alternative set
  LFItable4D* thrustTable = nullptr;          // Mach by thrust, vertical speed (ft/min) and altitude (ft)
  LFItable4D* highBandThrustTable = nullptr;  // band mode only; nothing fills it
  LFItable4D* lowBandThrustTable = nullptr;   // band mode only; nothing fills it
  void* spareTable = nullptr;                 // never read
  LFItable* liftTable = nullptr;              // lift coefficient by angle of attack and flap state

  // Filled by the environment model.
  double accelerationLimit = 0;   // kt/s
  double decelerationLimit = 0;   // kt/s
  double liftReferenceArea = 0;   // m^2
  double weightFactorOffset = 0;  // weight factor at the reference weight
  double weightFactorSlope = 0;   // per lb
  double lowerBandWeight = 0;     // lb, band mode only
  double upperBandWeight = 0;     // lb, band mode only
  double referenceWeight = 0;     // lb
  uint8_t engineCount = 0;
  uint8_t engineDataSet = 0;  // 0 table set, non-zero alternative model
  uint8_t ready = 0;          // 1 once the environment model has filled the record
  uint8_t correctedIdle = 0;  // idle N1 read corrected, by Mach; set by CSLFI with the alternative set
  uint8_t bandMode = 0;       // never set
  uint8_t conversion = 0;     // never set
  uint8_t tableFactor = 0;    // never set
  uint8_t fuelFlowFromN1 = 0;
  uint8_t fuelFlowTableMode = 0;
  int8_t tableMode = 0;  // speed law choice of the autoflight computers
};

extern PerformanceModelRecord PerformanceModelGlobals;
