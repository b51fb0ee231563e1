// Table 11, Trip altitude: trip altitude (ft) by gross weight (x, lb) and trip distance (z, nm).
// The highest level reached on a trip that is all climb and descent: at 77,175 lb 13,000 ft for 50 nm, 24,000
// ft for 100 nm, 37,000 ft from 200 nm; 12 % lower at 143,325 lb; never above 37,000 ft.
// Written by tools/perftables/perftables.py: change the generator and run it again
// rather than editing these numbers.
#include "fms/guidance/perf_table_data.h"

// clang-format off
const LFIarray kPerfTripAltitude[] = {
    6,  // curves
    0, 4, 77175, 0, 99225, 0, 121275, 0, 143325, 0,
    50, 4, 77175, 13000, 99225, 12500, 121275, 12000, 143325, 11400,
    100, 4, 77175, 24000, 99225, 23000, 121275, 22100, 143325, 21100,
    150, 4, 77175, 31500, 99225, 30200, 121275, 29000, 143325, 27700,
    200, 4, 77175, 37000, 99225, 37000, 121275, 35900, 143325, 34300,
    250, 4, 77175, 37000, 99225, 37000, 121275, 37000, 143325, 37000,
};
const int kPerfTripAltitudeSize = static_cast<int>(sizeof kPerfTripAltitude / sizeof kPerfTripAltitude[0]);
// clang-format on
