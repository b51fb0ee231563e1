// Altitude value (y, percent, near 100) against altitude (x, ft).
#include "lib/performance_data.h"

const LFIarray kAltitudeSource[] = {
    1,  // one curve
    5, 0, 100, 5000, 102.5, 10000, 104, 15000, 104, 23000, 105,
};
const int kAltitudeSourceSize = sizeof(kAltitudeSource) / sizeof(kAltitudeSource[0]);
