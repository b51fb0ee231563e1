// Table 13, Maximum altitude: maximum altitude (ft) by ISA deviation (x, deg C), gross weight (z, 1000 lb)
// and variant bin (w).
// Thrust-limited ceiling: 35,300 ft for 170,000 lb on a standard day (bin 700), 120 ft lower per degree of
// ISA deviation, higher by 20,806 ft times the log of the weight ratio for lighter weights; bin 300 300 ft
// and bin 800 600 ft higher; at most 41,000 ft. Never rises with weight: the maximum weight for an altitude
// searches it.
// Written by tools/perftables/perftables.py: change the generator and run it again
// rather than editing these numbers.
#include "fms/guidance/perf_table_data.h"

// clang-format off
const LFIarray kPerfMaxAltitude[] = {
    3,  // sheets
    300, 8,  // sheet 300: curves
    100, 3, 0, 41000, 10, 41000, 20, 41000,
    110, 3, 0, 41000, 10, 41000, 20, 41000,
    120, 3, 0, 41000, 10, 41000, 20, 40400,
    130, 3, 0, 41000, 10, 40000, 20, 38800,
    140, 3, 0, 39600, 10, 38400, 20, 37200,
    150, 3, 0, 38200, 10, 37000, 20, 35800,
    160, 3, 0, 36900, 10, 35700, 20, 34500,
    170, 3, 0, 35600, 10, 34400, 20, 33200,
    700, 8,  // sheet 700: curves
    100, 3, 0, 41000, 10, 41000, 20, 41000,
    110, 3, 0, 41000, 10, 41000, 20, 41000,
    120, 3, 0, 41000, 10, 41000, 20, 40100,
    130, 3, 0, 40900, 10, 39700, 20, 38500,
    140, 3, 0, 39300, 10, 38100, 20, 36900,
    150, 3, 0, 37900, 10, 36700, 20, 35500,
    160, 3, 0, 36600, 10, 35400, 20, 34200,
    170, 3, 0, 35300, 10, 34100, 20, 32900,
    800, 8,  // sheet 800: curves
    100, 3, 0, 41000, 10, 41000, 20, 41000,
    110, 3, 0, 41000, 10, 41000, 20, 41000,
    120, 3, 0, 41000, 10, 41000, 20, 40700,
    130, 3, 0, 41000, 10, 40300, 20, 39100,
    140, 3, 0, 39900, 10, 38700, 20, 37500,
    150, 3, 0, 38500, 10, 37300, 20, 36100,
    160, 3, 0, 37200, 10, 36000, 20, 34800,
    170, 3, 0, 35900, 10, 34700, 20, 33500,
};
const int kPerfMaxAltitudeSize = static_cast<int>(sizeof kPerfMaxAltitude / sizeof kPerfMaxAltitude[0]);
// clang-format on
