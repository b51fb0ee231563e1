// Minimum manoeuvring speed (kt, y) against flap setting (x) by gross weight
// (z, thousands of lb). Speeds fall as the flaps extend and rise about as
// the square root of the weight.
#include "lib/performance_data.h"

const LFIarray kSpeedSource[] = {
    7,  // curves
    // weight 140 thousand lb
    140, 7,
      0, 125, 1, 117, 5, 109, 15, 101,
      20, 96, 25, 90, 30, 83,
    // weight 160 thousand lb
    160, 7,
      0, 134, 1, 125.4, 5, 117, 15, 108.3,
      20, 102.9, 25, 96.7, 30, 89.7,
    // weight 180 thousand lb
    180, 7,
      0, 142.5, 1, 133.3, 5, 124.5, 15, 115.3,
      20, 109.5, 25, 103, 30, 96,
    // weight 200 thousand lb
    200, 7,
      0, 150.5, 1, 140.7, 5, 131.6, 15, 121.8,
      20, 115.7, 25, 109.1, 30, 102,
    // weight 220 thousand lb
    220, 7,
      0, 158.1, 1, 147.9, 5, 138.3, 15, 128.1,
      20, 121.6, 25, 114.8, 30, 107.7,
    // weight 240 thousand lb
    240, 7,
      0, 165.4, 1, 154.7, 5, 144.8, 15, 134.1,
      20, 127.3, 25, 120.3, 30, 113.3,
    // weight 250 thousand lb
    250, 7,
      0, 169, 1, 158, 5, 148, 15, 137,
      20, 130, 25, 123, 30, 116,
};
const int kSpeedSourceSize = sizeof(kSpeedSource) / sizeof(kSpeedSource[0]);
