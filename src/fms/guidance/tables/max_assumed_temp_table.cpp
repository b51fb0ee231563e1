// Table 36, Maximum assumed temperature: maximum assumed temperature (deg C) by pressure altitude (x, ft),
// outside air temperature (z, deg C) and rating (w, 1000 lb).
// The highest assumed temperature the certified reduction allows: about ISA + 55 C, 0.1 C higher per degree
// of outside air, 1 C higher for the 26,000 lb rating (mapped onto 59-75 C).
// Written by tools/perftables/perftables.py: change the generator and run it again
// rather than editing these numbers.
#include "fms/guidance/perf_table_data.h"

// clang-format off
const LFIarray kPerfMaxAssumedTemp[] = {
    2,  // sheets
    22, 7,  // sheet 22: curves
    15, 6, -1000, 72.1, 0, 70.6, 2000, 67.7, 4000, 64.8, 6000, 61.9, 8000, 59,
    20, 6, -1000, 72.4, 0, 71, 2000, 68.1, 4000, 65.2, 6000, 62.3, 8000, 59.4,
    25, 6, -1000, 72.8, 0, 71.3, 2000, 68.4, 4000, 65.5, 6000, 62.6, 8000, 59.7,
    30, 6, -1000, 73.2, 0, 71.7, 2000, 68.8, 4000, 65.9, 6000, 63, 8000, 60.1,
    35, 6, -1000, 73.5, 0, 72.1, 2000, 69.2, 4000, 66.3, 6000, 63.4, 8000, 60.5,
    40, 6, -1000, 73.9, 0, 72.4, 2000, 69.5, 4000, 66.6, 6000, 63.7, 8000, 60.8,
    45, 6, -1000, 74.3, 0, 72.8, 2000, 69.9, 4000, 67, 6000, 64.1, 8000, 61.2,
    26, 7,  // sheet 26: curves
    15, 6, -1000, 72.8, 0, 71.3, 2000, 68.4, 4000, 65.5, 6000, 62.6, 8000, 59.7,
    20, 6, -1000, 73.2, 0, 71.7, 2000, 68.8, 4000, 65.9, 6000, 63, 8000, 60.1,
    25, 6, -1000, 73.5, 0, 72.1, 2000, 69.2, 4000, 66.3, 6000, 63.4, 8000, 60.5,
    30, 6, -1000, 73.9, 0, 72.4, 2000, 69.5, 4000, 66.6, 6000, 63.7, 8000, 60.8,
    35, 6, -1000, 74.3, 0, 72.8, 2000, 69.9, 4000, 67, 6000, 64.1, 8000, 61.2,
    40, 6, -1000, 74.6, 0, 73.2, 2000, 70.3, 4000, 67.4, 6000, 64.5, 8000, 61.6,
    45, 6, -1000, 75, 0, 73.5, 2000, 70.6, 4000, 67.7, 6000, 64.8, 8000, 61.9,
};
const int kPerfMaxAssumedTempSize = static_cast<int>(sizeof kPerfMaxAssumedTemp / sizeof kPerfMaxAssumedTemp[0]);
// clang-format on
