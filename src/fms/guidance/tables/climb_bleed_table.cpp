// Table 32, Climb bleed correction: climb N1 correction (%) by pressure altitude (x, ft) and bleed
// configuration (z: 0-5).
// Bleed configuration codes: 0 bleeds off, 1 and 5 the normal configurations (no correction), 2-4 increasing
// anti-ice and pack loads. At sea level +0.5 (0), 0 (1, 5), -0.2 (2), -0.7 (3), -1.9 (4), growing linearly to
// +0.9, 0, -0.5, -1.2 and -2.9 at 37,000 ft.
// Written by tools/perftables/perftables.py: change the generator and run it again
// rather than editing these numbers.
#include "fms/guidance/perf_table_data.h"

// clang-format off
const LFIarray kPerfClimbBleed[] = {
    6,  // curves
    0, 5, 0, 0.5, 10000, 0.61, 20000, 0.72, 30000, 0.82, 37000, 0.9,
    1, 5, 0, 0, 10000, 0, 20000, 0, 30000, 0, 37000, 0,
    2, 5, 0, -0.2, 10000, -0.28, 20000, -0.36, 30000, -0.44, 37000, -0.5,
    3, 5, 0, -0.7, 10000, -0.84, 20000, -0.97, 30000, -1.11, 37000, -1.2,
    4, 5, 0, -1.9, 10000, -2.17, 20000, -2.44, 30000, -2.71, 37000, -2.9,
    5, 5, 0, 0, 10000, 0, 20000, 0, 30000, 0, 37000, 0,
};
const int kPerfClimbBleedSize = static_cast<int>(sizeof kPerfClimbBleed / sizeof kPerfClimbBleed[0]);
// clang-format on
