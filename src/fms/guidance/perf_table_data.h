#pragma once
// The FMC's performance tables: one array per table version in the interpolation
// library's layout (lib/lfi.h), with its count of floats. Each table's source file
// in tables/ names its quantity, units and the assumptions behind its numbers.
// Written by tools/perftables/perftables.py.
#include "lib/lfi.h"

#define TARVEN_FMC_PERF_ARRAY(name) \
  extern const LFIarray name[];     \
  extern const int name##Size;

// 1 Flap reference speed
TARVEN_FMC_PERF_ARRAY(kPerfFlapRefSpeeds)
// 2 Minimum speed
TARVEN_FMC_PERF_ARRAY(kPerfMinSpeed)
// 3 Econ climb CAS
TARVEN_FMC_PERF_ARRAY(kPerfEconClimbCasA)
TARVEN_FMC_PERF_ARRAY(kPerfEconClimbCasB)
// 4 Econ climb Mach
TARVEN_FMC_PERF_ARRAY(kPerfEconClimbMachA)
TARVEN_FMC_PERF_ARRAY(kPerfEconClimbMachB)
// 5 Econ cruise speed
TARVEN_FMC_PERF_ARRAY(kPerfEconCruiseA)
TARVEN_FMC_PERF_ARRAY(kPerfEconCruiseB)
// 6 Long-range cruise
TARVEN_FMC_PERF_ARRAY(kPerfLrcMachA)
TARVEN_FMC_PERF_ARRAY(kPerfLrcMachB)
// 7 Econ descent CAS
TARVEN_FMC_PERF_ARRAY(kPerfEconDescentCasA)
TARVEN_FMC_PERF_ARRAY(kPerfEconDescentCasB)
// 8 Econ descent Mach
TARVEN_FMC_PERF_ARRAY(kPerfEconDescentMachA)
TARVEN_FMC_PERF_ARRAY(kPerfEconDescentMachB)
// 9 Holding speed
TARVEN_FMC_PERF_ARRAY(kPerfHoldingSpeedA)
TARVEN_FMC_PERF_ARRAY(kPerfHoldingSpeedB)
// 10 Optimum altitude
TARVEN_FMC_PERF_ARRAY(kPerfOptAltCostIndex)
// 11 Trip altitude
TARVEN_FMC_PERF_ARRAY(kPerfTripAltitude)
// 12 Optimum altitude by cruise Mach
TARVEN_FMC_PERF_ARRAY(kPerfOptAltCruiseMach)
// 13 Maximum altitude
TARVEN_FMC_PERF_ARRAY(kPerfMaxAltitude)
// 14 Maximum altitude by Mach
TARVEN_FMC_PERF_ARRAY(kPerfMaxAltMach)
// 15 Optimum altitude by Mach
TARVEN_FMC_PERF_ARRAY(kPerfOptAltMach)
// 16 Take-off trim
TARVEN_FMC_PERF_ARRAY(kPerfTakeoffTrim)
// 17 V1
TARVEN_FMC_PERF_ARRAY(kPerfV1Std)
TARVEN_FMC_PERF_ARRAY(kPerfV1Alt)
// 18 VR
TARVEN_FMC_PERF_ARRAY(kPerfVrStd)
TARVEN_FMC_PERF_ARRAY(kPerfVrAlt)
// 19 V2
TARVEN_FMC_PERF_ARRAY(kPerfV2Std)
TARVEN_FMC_PERF_ARRAY(kPerfV2Alt)
// 20 V1 temperature correction
TARVEN_FMC_PERF_ARRAY(kPerfV1TempStd)
TARVEN_FMC_PERF_ARRAY(kPerfV1TempAlt)
// 21 VR temperature correction
TARVEN_FMC_PERF_ARRAY(kPerfVrTempStd)
TARVEN_FMC_PERF_ARRAY(kPerfVrTempAlt)
// 22 V2 temperature correction
TARVEN_FMC_PERF_ARRAY(kPerfV2TempStd)
TARVEN_FMC_PERF_ARRAY(kPerfV2TempAlt)
// 23 V1 slope correction
TARVEN_FMC_PERF_ARRAY(kPerfV1SlopeStd)
TARVEN_FMC_PERF_ARRAY(kPerfV1SlopeAlt)
// 24 V1 wind correction
TARVEN_FMC_PERF_ARRAY(kPerfV1WindStd)
TARVEN_FMC_PERF_ARRAY(kPerfV1WindAlt)
// 25 Take-off N1
TARVEN_FMC_PERF_ARRAY(kPerfTakeoffN1Wide)
TARVEN_FMC_PERF_ARRAY(kPerfTakeoffN1Narrow)
// 26 Climb N1
TARVEN_FMC_PERF_ARRAY(kPerfClimbN1)
// 27 Go-around N1
TARVEN_FMC_PERF_ARRAY(kPerfGoAroundN1A)
TARVEN_FMC_PERF_ARRAY(kPerfGoAroundN1B)
// 28 Reduced climb N1
TARVEN_FMC_PERF_ARRAY(kPerfReducedClimbN1)
// 29 Cruise N1
TARVEN_FMC_PERF_ARRAY(kPerfCruiseN1A)
TARVEN_FMC_PERF_ARRAY(kPerfCruiseN1B)
TARVEN_FMC_PERF_ARRAY(kPerfCruiseN1700)
// 30 Continuous N1
TARVEN_FMC_PERF_ARRAY(kPerfContinuousN1A1)
TARVEN_FMC_PERF_ARRAY(kPerfContinuousN1A2)
TARVEN_FMC_PERF_ARRAY(kPerfContinuousN1B1)
TARVEN_FMC_PERF_ARRAY(kPerfContinuousN1B2)
// 31 Take-off bleed correction
TARVEN_FMC_PERF_ARRAY(kPerfTakeoffBleedWide)
TARVEN_FMC_PERF_ARRAY(kPerfTakeoffBleedNarrow)
// 32 Climb bleed correction
TARVEN_FMC_PERF_ARRAY(kPerfClimbBleed)
// 33 Go-around bleed correction
TARVEN_FMC_PERF_ARRAY(kPerfGoAroundBleed)
// 34 Continuous bleed correction
TARVEN_FMC_PERF_ARRAY(kPerfContinuousBleedA)
TARVEN_FMC_PERF_ARRAY(kPerfContinuousBleedB1)
TARVEN_FMC_PERF_ARRAY(kPerfContinuousBleedB2)
// 35 Minimum assumed temperature
TARVEN_FMC_PERF_ARRAY(kPerfMinAssumedTemp)
// 36 Maximum assumed temperature
TARVEN_FMC_PERF_ARRAY(kPerfMaxAssumedTemp)
// 37 Assumed temperature N1 reduction
TARVEN_FMC_PERF_ARRAY(kPerfAssumedTempN1)

#undef TARVEN_FMC_PERF_ARRAY

// Every array with its name, its count of floats and its form, for the checks that
// walk them.
struct PerfArrayInfo {
  const char* name;
  const LFIarray* data;
  int size;
  bool fourD;
};
extern const PerfArrayInfo kPerfArrayIndex[];
extern const int kPerfArrayCount;
