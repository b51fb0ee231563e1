// Table 31, Take-off bleed correction: take-off N1 correction (%) by pressure altitude (x, ft), bleed
// configuration (z: 0-5) and rating (w, 1000 lb).
// Bleed configuration codes: 0 bleeds off, 1 and 5 the normal configurations (no correction), 2-4 increasing
// anti-ice and pack loads. With bleeds off the engine may run 0.6 % (sea level) to 1 % (37,000 ft) faster for
// the same turbine temperature; the higher rating of each pair 5 % less.
// Versions: kPerfTakeoffBleedWide engine variant 700 and above; kPerfTakeoffBleedNarrow engine variant below
// 700.
// Written by tools/perftables/perftables.py: change the generator and run it again
// rather than editing these numbers.
#include "fms/guidance/perf_table_data.h"

// clang-format off
const LFIarray kPerfTakeoffBleedWide[] = {
    2,  // sheets
    22, 6,  // sheet 22: curves
    0, 5, -2000, 0.58, 5000, 0.65, 15000, 0.76, 25000, 0.87, 37000, 1,
    1, 5, -2000, 0, 5000, 0, 15000, 0, 25000, 0, 37000, 0,
    2, 5, -2000, 0.14, 5000, 0.16, 15000, 0.19, 25000, 0.22, 37000, 0.25,
    3, 5, -2000, 0.29, 5000, 0.33, 15000, 0.38, 25000, 0.44, 37000, 0.5,
    4, 5, -2000, 0.43, 5000, 0.49, 15000, 0.57, 25000, 0.65, 37000, 0.75,
    5, 5, -2000, 0, 5000, 0, 15000, 0, 25000, 0, 37000, 0,
    26, 6,  // sheet 26: curves
    0, 5, -2000, 0.55, 5000, 0.62, 15000, 0.72, 25000, 0.83, 37000, 0.95,
    1, 5, -2000, 0, 5000, 0, 15000, 0, 25000, 0, 37000, 0,
    2, 5, -2000, 0.14, 5000, 0.16, 15000, 0.18, 25000, 0.21, 37000, 0.24,
    3, 5, -2000, 0.27, 5000, 0.31, 15000, 0.36, 25000, 0.41, 37000, 0.48,
    4, 5, -2000, 0.41, 5000, 0.47, 15000, 0.54, 25000, 0.62, 37000, 0.71,
    5, 5, -2000, 0, 5000, 0, 15000, 0, 25000, 0, 37000, 0,
};
const int kPerfTakeoffBleedWideSize = static_cast<int>(sizeof kPerfTakeoffBleedWide / sizeof kPerfTakeoffBleedWide[0]);
// clang-format on

// clang-format off
const LFIarray kPerfTakeoffBleedNarrow[] = {
    2,  // sheets
    18.5, 6,  // sheet 18.5: curves
    0, 5, -2000, 0.58, 5000, 0.65, 15000, 0.76, 25000, 0.87, 37000, 1,
    1, 5, -2000, 0, 5000, 0, 15000, 0, 25000, 0, 37000, 0,
    2, 5, -2000, 0.14, 5000, 0.16, 15000, 0.19, 25000, 0.22, 37000, 0.25,
    3, 5, -2000, 0.29, 5000, 0.33, 15000, 0.38, 25000, 0.44, 37000, 0.5,
    4, 5, -2000, 0.43, 5000, 0.49, 15000, 0.57, 25000, 0.65, 37000, 0.75,
    5, 5, -2000, 0, 5000, 0, 15000, 0, 25000, 0, 37000, 0,
    20, 6,  // sheet 20: curves
    0, 5, -2000, 0.55, 5000, 0.62, 15000, 0.72, 25000, 0.83, 37000, 0.95,
    1, 5, -2000, 0, 5000, 0, 15000, 0, 25000, 0, 37000, 0,
    2, 5, -2000, 0.14, 5000, 0.16, 15000, 0.18, 25000, 0.21, 37000, 0.24,
    3, 5, -2000, 0.27, 5000, 0.31, 15000, 0.36, 25000, 0.41, 37000, 0.48,
    4, 5, -2000, 0.41, 5000, 0.47, 15000, 0.54, 25000, 0.62, 37000, 0.71,
    5, 5, -2000, 0, 5000, 0, 15000, 0, 25000, 0, 37000, 0,
};
const int kPerfTakeoffBleedNarrowSize = static_cast<int>(sizeof kPerfTakeoffBleedNarrow / sizeof kPerfTakeoffBleedNarrow[0]);
// clang-format on
