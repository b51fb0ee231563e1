// Thrust-lever position (y, percent) against N1 (x, percent) by altitude
// (z, ft).
#include "lib/performance_data.h"

const LFIarray kLeverSource[] = {
    5,  // curves
    // altitude 0 ft
    0, 6,
      20.2, 0, 43.5, 20, 67.1, 40, 83.3, 60,
      88.9, 80, 91.1, 100,
    // altitude 10000 ft
    10000, 6,
      23.9, 0, 47, 20, 70.3, 40, 86.3, 60,
      91.8, 80, 94, 100,
    // altitude 20000 ft
    20000, 6,
      27.6, 0, 50.4, 20, 73.5, 40, 89.3, 60,
      94.8, 80, 96.9, 100,
    // altitude 30000 ft
    30000, 6,
      31.4, 0, 53.9, 20, 76.6, 40, 92.3, 60,
      97.7, 80, 99.8, 100,
    // altitude 40000 ft
    40000, 6,
      35.1, 0, 57.3, 20, 79.8, 40, 95.3, 60,
      100.6, 80, 102.7, 100,
};
const int kLeverSourceSize = sizeof(kLeverSource) / sizeof(kLeverSource[0]);
