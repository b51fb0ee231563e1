#pragma once
// Radio frequencies as whole channels: a frequency in MHz rounded to the
// channel spacing and kept as an integer count of 10 kHz, so that tests on
// its digits never suffer from single-precision rounding.
#include <cmath>
#include <cstdint>

#include "sim/nav_sensor_constants.h"

// The frequency rounded half up to the channel spacing, in 10 kHz units; 0
// (no frequency) for 0, for a negative value and for a value that is no
// number or far out of band.
inline int32_t NavChannel(double mhz) {
  if (!(mhz > 0.0 && mhz < 1.0e6)) return 0;
  const double spacing = kNavChannelSpacing / kNavChannelsPerMhz;
  const double steps = std::trunc((mhz + spacing / 2.0) / spacing);
  return static_cast<int32_t>(steps) * kNavChannelSpacing;
}

inline double NavChannelMhz(int32_t channel) { return channel / kNavChannelsPerMhz; }

// An ILS localizer channel: below 112 MHz on an odd tenth.
inline bool NavIlsChannel(int32_t channel) {
  return channel > 0 && channel < kNavIlsBandTop && (channel / 10) % 2 == 1;
}
