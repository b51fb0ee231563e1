// Table 15, Optimum altitude by Mach: optimum altitude (ft) by Mach (x), gross weight (z, 1000 lb) and
// variant bin (w).
// The altitude of the best-range lift coefficient at that Mach, at most 41,000 ft (mapped onto 22,100-41,000
// ft).
// Written by tools/perftables/perftables.py: change the generator and run it again
// rather than editing these numbers.
#include "fms/guidance/perf_table_data.h"

// clang-format off
const LFIarray kPerfOptAltMach[] = {
    3,  // sheets
    300, 3,  // sheet 300: curves
    80, 4, 0.5, 32700, 0.6, 37400, 0.7, 41000, 0.8, 41000,
    125, 4, 0.5, 26600, 0.6, 31700, 0.7, 35700, 0.8, 38900,
    170, 4, 0.5, 22100, 0.6, 27400, 0.7, 31700, 0.8, 35100,
    700, 3,  // sheet 700: curves
    80, 4, 0.5, 34100, 0.6, 38600, 0.7, 41000, 0.8, 41000,
    125, 4, 0.5, 28100, 0.6, 33000, 0.7, 36900, 0.8, 40200,
    170, 4, 0.5, 23600, 0.6, 28900, 0.7, 33000, 0.8, 36400,
    800, 3,  // sheet 800: curves
    80, 4, 0.5, 33600, 0.6, 38100, 0.7, 41000, 0.8, 41000,
    125, 4, 0.5, 27500, 0.6, 32500, 0.7, 36400, 0.8, 39700,
    170, 4, 0.5, 23000, 0.6, 28300, 0.7, 32500, 0.8, 35900,
};
const int kPerfOptAltMachSize = static_cast<int>(sizeof kPerfOptAltMach / sizeof kPerfOptAltMach[0]);
// clang-format on
