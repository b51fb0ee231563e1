// Lift coefficient (y) against angle of attack (x, degrees) by flap state
// (z: 0 flaps up, 1 flaps extended).
#include "lib/performance_data.h"

const LFIarray kLiftSource[] = {
    2,  // curves
    // flap state 0
    0,
    2,
    0.8,
    0,
    12,
    1.28,
    // flap state 1
    1,
    2,
    0,
    0.47,
    10,
    1.6,
};
const int kLiftSourceSize = sizeof(kLiftSource) / sizeof(kLiftSource[0]);
