// Table 34, Continuous bleed correction: maximum continuous N1 correction (%) by pressure altitude (x, ft)
// and bleed configuration (z: 0-5).
// Bleed configuration codes: 0 bleeds off, 1 and 5 the normal configurations (no correction), 2-4 increasing
// anti-ice and pack loads. The continuous limit gains nothing with bleeds off; the loads cost up to 4.8 % at
// 37,000 ft; set B's engines 5 % (lower ratings) and 10 % (higher) less.
// Versions: kPerfContinuousBleedA set A; kPerfContinuousBleedB1 set B, take-off rating at or above the set-B
// threshold; kPerfContinuousBleedB2 set B, below it.
// Written by tools/perftables/perftables.py: change the generator and run it again
// rather than editing these numbers.
#include "fms/guidance/perf_table_data.h"

// clang-format off
const LFIarray kPerfContinuousBleedA[] = {
    6,  // curves
    0, 5, 0, 0, 10000, 0, 20000, 0, 30000, 0, 37000, 0,
    1, 5, 0, 0, 10000, 0, 20000, 0, 30000, 0, 37000, 0,
    2, 5, 0, -0.8, 10000, -0.96, 20000, -1.12, 30000, -1.29, 37000, -1.4,
    3, 5, 0, -1.5, 10000, -1.8, 20000, -2.09, 30000, -2.39, 37000, -2.6,
    4, 5, 0, -3, 10000, -3.49, 20000, -3.97, 30000, -4.46, 37000, -4.8,
    5, 5, 0, 0, 10000, 0, 20000, 0, 30000, 0, 37000, 0,
};
const int kPerfContinuousBleedASize = static_cast<int>(sizeof kPerfContinuousBleedA / sizeof kPerfContinuousBleedA[0]);
// clang-format on

// clang-format off
const LFIarray kPerfContinuousBleedB1[] = {
    6,  // curves
    0, 5, 0, 0, 10000, 0, 20000, 0, 30000, 0, 37000, 0,
    1, 5, 0, 0, 10000, 0, 20000, 0, 30000, 0, 37000, 0,
    2, 5, 0, -0.72, 10000, -0.87, 20000, -1.01, 30000, -1.16, 37000, -1.26,
    3, 5, 0, -1.35, 10000, -1.62, 20000, -1.89, 30000, -2.15, 37000, -2.34,
    4, 5, 0, -2.7, 10000, -3.14, 20000, -3.58, 30000, -4.01, 37000, -4.32,
    5, 5, 0, 0, 10000, 0, 20000, 0, 30000, 0, 37000, 0,
};
const int kPerfContinuousBleedB1Size = static_cast<int>(sizeof kPerfContinuousBleedB1 / sizeof kPerfContinuousBleedB1[0]);
// clang-format on

// clang-format off
const LFIarray kPerfContinuousBleedB2[] = {
    6,  // curves
    0, 5, 0, 0, 10000, 0, 20000, 0, 30000, 0, 37000, 0,
    1, 5, 0, 0, 10000, 0, 20000, 0, 30000, 0, 37000, 0,
    2, 5, 0, -0.76, 10000, -0.91, 20000, -1.07, 30000, -1.22, 37000, -1.33,
    3, 5, 0, -1.43, 10000, -1.71, 20000, -1.99, 30000, -2.27, 37000, -2.47,
    4, 5, 0, -2.85, 10000, -3.31, 20000, -3.77, 30000, -4.24, 37000, -4.56,
    5, 5, 0, 0, 10000, 0, 20000, 0, 30000, 0, 37000, 0,
};
const int kPerfContinuousBleedB2Size = static_cast<int>(sizeof kPerfContinuousBleedB2 / sizeof kPerfContinuousBleedB2[0]);
// clang-format on
