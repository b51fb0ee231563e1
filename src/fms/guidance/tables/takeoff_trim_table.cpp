// Table 16, Take-off trim: take-off stabilizer trim (units) by centre of gravity (x, % MAC), gross weight (z:
// 99 and 100, a step at 100) and flap (w: 5, 15).
// Nose-up trim falls linearly as the centre of gravity moves aft; flap 15 needs 0.75 units less, the light
// class (below 99,000 lb) 0.5 to 0.75 less: 6.25 units at 6 % MAC to 3 at 30 % for flap 5 from 100,000 lb.
// Written by tools/perftables/perftables.py: change the generator and run it again
// rather than editing these numbers.
#include "fms/guidance/perf_table_data.h"

// clang-format off
const LFIarray kPerfTakeoffTrim[] = {
    2,  // sheets
    5, 2,  // sheet 5: curves
    99, 7, 6, 5.75, 10, 5.17, 14, 4.58, 18, 4, 22, 3.42, 26, 2.83, 30, 2.25,
    100, 7, 6, 6.25, 10, 5.71, 14, 5.17, 18, 4.63, 22, 4.08, 26, 3.54, 30, 3,
    15, 2,  // sheet 15: curves
    99, 7, 6, 5, 10, 4.38, 14, 3.75, 18, 3.13, 22, 2.5, 26, 1.88, 30, 1.25,
    100, 7, 6, 5.5, 10, 4.92, 14, 4.33, 18, 3.75, 22, 3.17, 26, 2.58, 30, 2,
};
const int kPerfTakeoffTrimSize = static_cast<int>(sizeof kPerfTakeoffTrim / sizeof kPerfTakeoffTrim[0]);
// clang-format on
