// Idle N1 (y, percent) against altitude (x, ft): the standard data set.
#include "lib/performance_data.h"

const LFIarray kIdleSource[] = {
    1,  // one curve
    5, 0, 20.2, 10000, 29.6, 20000, 27.9, 30000, 33.4, 40000, 43,
};
const int kIdleSourceSize = sizeof(kIdleSource) / sizeof(kIdleSource[0]);
