#pragma once
// The aircraft's built-in performance data, one array per table in
// src/lib/tables/. Each is an LFIarray; its Size is the count of its floats.
#include "lib/lfi.h"

#define TARVEN_PERFORMANCE_ARRAY(name) \
  extern const LFIarray name[];        \
  extern const int name##Size;

TARVEN_PERFORMANCE_ARRAY(kSpeedSource)
TARVEN_PERFORMANCE_ARRAY(kLiftSource)
TARVEN_PERFORMANCE_ARRAY(kIdleSource)
TARVEN_PERFORMANCE_ARRAY(kIdleCorrectedSource)
TARVEN_PERFORMANCE_ARRAY(kAltitudeSource)
TARVEN_PERFORMANCE_ARRAY(kEngineSource)
TARVEN_PERFORMANCE_ARRAY(kEngineCorrectedSource)
TARVEN_PERFORMANCE_ARRAY(kEngineCorrectedInverseSource)
TARVEN_PERFORMANCE_ARRAY(kThrust800Source)
TARVEN_PERFORMANCE_ARRAY(kThrust700Source)
TARVEN_PERFORMANCE_ARRAY(kLeverSource)

#undef TARVEN_PERFORMANCE_ARRAY
