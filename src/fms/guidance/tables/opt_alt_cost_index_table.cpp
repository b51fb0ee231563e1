// Table 10, Optimum altitude: optimum altitude (ft) by cost index (x), gross weight (z, 1000 lb) and variant
// bin (w).
// The altitude where the weight flies at the best-range lift coefficient (0.47, 0.52, 0.50 by bin) at the
// econ Mach of the cost index (0.74 rising to 0.79), at most 41,000 ft (mapped onto 28,600-41,000 ft).
// Written by tools/perftables/perftables.py: change the generator and run it again
// rather than editing these numbers.
#include "fms/guidance/perf_table_data.h"

// clang-format off
const LFIarray kPerfOptAltCostIndex[] = {
    3,  // sheets
    300, 5,  // sheet 300: curves
    100, 3, 0, 39000, 100, 40300, 500, 41000,
    115, 3, 0, 36400, 100, 37600, 500, 38800,
    130, 3, 0, 34000, 100, 35200, 500, 36400,
    150, 3, 0, 31100, 100, 32400, 500, 33700,
    170, 3, 0, 28600, 100, 29900, 500, 31200,
    700, 5,  // sheet 700: curves
    100, 3, 0, 41000, 100, 41000, 500, 41000,
    115, 3, 0, 38300, 100, 39500, 500, 40700,
    130, 3, 0, 35900, 100, 37200, 500, 38400,
    150, 3, 0, 33200, 100, 34400, 500, 35600,
    170, 3, 0, 30700, 100, 32000, 500, 33200,
    800, 5,  // sheet 800: curves
    100, 3, 0, 40200, 100, 41000, 500, 41000,
    115, 3, 0, 37500, 100, 38800, 500, 40000,
    130, 3, 0, 35200, 100, 36400, 500, 37600,
    150, 3, 0, 32400, 100, 33700, 500, 34900,
    170, 3, 0, 29900, 100, 31200, 500, 32400,
};
const int kPerfOptAltCostIndexSize = static_cast<int>(sizeof kPerfOptAltCostIndex / sizeof kPerfOptAltCostIndex[0]);
// clang-format on
