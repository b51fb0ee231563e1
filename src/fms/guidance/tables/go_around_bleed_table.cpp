// Table 33, Go-around bleed correction: go-around N1 correction (%) by total air temperature (x, deg C) and
// bleed configuration (z: 0-5).
// Bleed configuration codes: 0 bleeds off, 1 and 5 the normal configurations (no correction), 2-4 increasing
// anti-ice and pack loads. Linear in temperature: the loads cost more N1 in hot air.
// Written by tools/perftables/perftables.py: change the generator and run it again
// rather than editing these numbers.
#include "fms/guidance/perf_table_data.h"

// clang-format off
const LFIarray kPerfGoAroundBleed[] = {
    6,  // curves
    0, 2, -60, 0.6, 60, 1,
    1, 2, -60, 0, 60, 0,
    2, 2, -60, -0.4, 60, -0.8,
    3, 2, -60, -0.9, 60, -1.5,
    4, 2, -60, -1.6, 60, -2.6,
    5, 2, -60, 0, 60, 0,
};
const int kPerfGoAroundBleedSize = static_cast<int>(sizeof kPerfGoAroundBleed / sizeof kPerfGoAroundBleed[0]);
// clang-format on
