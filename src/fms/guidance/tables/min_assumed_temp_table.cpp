// Table 35, Minimum assumed temperature: minimum assumed temperature (deg C) by pressure altitude (x, ft).
// The flat-rating corner, ISA + 15 C: below it an assumed temperature reduces nothing (mapped onto 32 C at
// -1,000 ft to 15 C at 8,000 ft).
// Written by tools/perftables/perftables.py: change the generator and run it again
// rather than editing these numbers.
#include "fms/guidance/perf_table_data.h"

// clang-format off
const LFIarray kPerfMinAssumedTemp[] = {
    1,  // one curve
    10, -1000, 32, 0, 30.1, 1000, 28.2, 2000, 26.3, 3000, 24.4, 4000, 22.6, 5000, 20.7, 6000, 18.8, 7000,
        16.9, 8000, 15,
};
const int kPerfMinAssumedTempSize = static_cast<int>(sizeof kPerfMinAssumedTemp / sizeof kPerfMinAssumedTemp[0]);
// clang-format on
