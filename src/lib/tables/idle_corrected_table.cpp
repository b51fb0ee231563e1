// Corrected idle N1 (y, percent) against altitude (x, ft) by Mach (z): the
// alternative data set.
#include "lib/performance_data.h"

const LFIarray kIdleCorrectedSource[] = {
    5,  // curves
    // Mach 0
    0,
    3,
    0,
    24.7,
    10000,
    27.9,
    20000,
    31.6,
    // Mach 0.15
    0.15,
    3,
    0,
    25.6,
    10000,
    28.9,
    20000,
    32.8,
    // Mach 0.3
    0.3,
    3,
    0,
    27.4,
    17500,
    33.6,
    35000,
    40.8,
    // Mach 0.6
    0.6,
    3,
    0,
    31.2,
    17500,
    38.3,
    35000,
    45.9,
    // Mach 0.85
    0.85,
    3,
    0,
    35.1,
    17500,
    42.4,
    35000,
    49.65,
};
const int kIdleCorrectedSourceSize = sizeof(kIdleCorrectedSource) / sizeof(kIdleCorrectedSource[0]);
