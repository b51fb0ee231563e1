// Table 14, Maximum altitude by Mach: maximum altitude (ft) by Mach (x), gross weight (z, 1000 lb) and
// variant bin (w).
// The buffet-limited altitude with a 1.3 g margin at that Mach (the buffet lift coefficient falls from 0.80
// at Mach 0.5 to 0.52 at 0.8), at most 41,000 ft (mapped onto 22,500-41,000 ft).
// Written by tools/perftables/perftables.py: change the generator and run it again
// rather than editing these numbers.
#include "fms/guidance/perf_table_data.h"

// clang-format off
const LFIarray kPerfMaxAltMach[] = {
    3,  // sheets
    300, 3,  // sheet 300: curves
    80, 4, 0.5, 37400, 0.6, 41000, 0.7, 41000, 0.8, 41000,
    125, 4, 0.5, 28800, 0.6, 34400, 0.7, 38300, 0.8, 38600,
    170, 4, 0.5, 22500, 0.6, 28400, 0.7, 32500, 0.8, 32800,
    700, 3,  // sheet 700: curves
    80, 4, 0.5, 39300, 0.6, 41000, 0.7, 41000, 0.8, 41000,
    125, 4, 0.5, 30800, 0.6, 36300, 0.7, 40200, 0.8, 40400,
    170, 4, 0.5, 24600, 0.6, 30400, 0.7, 34500, 0.8, 34700,
    800, 3,  // sheet 800: curves
    80, 4, 0.5, 38500, 0.6, 41000, 0.7, 41000, 0.8, 41000,
    125, 4, 0.5, 30100, 0.6, 35600, 0.7, 39500, 0.8, 39700,
    170, 4, 0.5, 23800, 0.6, 29700, 0.7, 33700, 0.8, 34000,
};
const int kPerfMaxAltMachSize = static_cast<int>(sizeof kPerfMaxAltMach / sizeof kPerfMaxAltMach[0]);
// clang-format on
