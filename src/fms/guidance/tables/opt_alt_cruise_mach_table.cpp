// Table 12, Optimum altitude by cruise Mach: optimum altitude (ft) by cruise Mach (x), gross weight (z, 1000
// lb) and variant bin (w).
// The altitude of the best-range lift coefficient at the long-range cruise Mach, at most 41,000 ft (mapped
// onto 30,000-41,000 ft).
// Written by tools/perftables/perftables.py: change the generator and run it again
// rather than editing these numbers.
#include "fms/guidance/perf_table_data.h"

// clang-format off
const LFIarray kPerfOptAltCruiseMach[] = {
    3,  // sheets
    300, 3,  // sheet 300: curves
    100, 2, 0.6, 35800, 0.743, 40100,
    135, 2, 0.6, 32600, 0.743, 37100,
    170, 2, 0.6, 30000, 0.743, 34700,
    700, 3,  // sheet 700: curves
    100, 2, 0.6, 36800, 0.743, 41000,
    135, 2, 0.6, 33700, 0.743, 38100,
    170, 2, 0.6, 31100, 0.743, 35800,
    800, 3,  // sheet 800: curves
    100, 2, 0.6, 36400, 0.743, 40700,
    135, 2, 0.6, 33300, 0.743, 37700,
    170, 2, 0.6, 30700, 0.743, 35400,
};
const int kPerfOptAltCruiseMachSize = static_cast<int>(sizeof kPerfOptAltCruiseMach / sizeof kPerfOptAltCruiseMach[0]);
// clang-format on
