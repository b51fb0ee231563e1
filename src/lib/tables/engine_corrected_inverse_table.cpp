// Corrected N1 (y, percent) against corrected fuel flow (x, lb/h per engine)
// by Mach (z): the alternative data set, the corrected fuel-flow table with
// its axes exchanged.
#include "lib/performance_data.h"

const LFIarray kEngineCorrectedInverseSource[] = {
    5,  // curves
    // Mach 0
    0, 10,
      829.2, 20, 1680, 30, 2772.5, 40, 4089.1, 50,
      5617.2, 60, 7346.8, 70, 9270.1, 80, 11380.5, 90,
      13672.4, 100, 16140.8, 110,
    // Mach 0.15
    0.15, 10,
      834.2, 20, 1695.3, 30, 2803.9, 40, 4142.3, 50,
      5698, 60, 7461.1, 70, 9423.8, 80, 11579.5, 90,
      13922.4, 100, 16447.7, 110,
    // Mach 0.3
    0.3, 10,
      839.1, 20, 1710.4, 30, 2835, 40, 4195.3, 50,
      5778.7, 60, 7575.6, 70, 9578, 80, 11779.3, 90,
      14173.8, 100, 16756.7, 110,
    // Mach 0.6
    0.6, 10,
      848.4, 20, 1739.9, 30, 2896.4, 40, 4300.5, 50,
      5939.9, 60, 7804.9, 70, 9887.7, 80, 12181.7, 90,
      14681.2, 100, 17381.4, 110,
    // Mach 0.85
    0.85, 10,
      855.7, 20, 1763.9, 30, 2946.7, 40, 4387.5, 50,
      6073.9, 60, 7996.4, 70, 10147.2, 80, 12519.8, 90,
      15108.6, 100, 17908.7, 110,
};
const int kEngineCorrectedInverseSourceSize = sizeof(kEngineCorrectedInverseSource) / sizeof(kEngineCorrectedInverseSource[0]);
