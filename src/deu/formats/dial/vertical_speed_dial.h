#pragma once
// The round vertical speed indicator: -6500 to +6500 ft/min with zero at 9
// o'clock, climbs clockwise, on thirteen 500 ft/min segments a side that
// narrow as the rate rises. Every dial format that shows it fills
// VerticalSpeedDialInputs from its own record and calls DrawVerticalSpeed.
#include <cstdint>

#include "gfx/qsd_types.h"

struct VerticalSpeedDialInputs {
  QSD_POINT centre{243.0, 226.0};
  double verticalSpeed = 0.0;
  int16_t verticalSpeedStatus = 0;
};

// Dial angle (degrees from the zero, positive for a climb) of a rate in
// ft/min; rates beyond the scale are pinned at its ends, a rate that is not
// a number at the zero.
double VerticalSpeedAngle(double feetPerMinute);

// Draws the dial about in.centre into the current view. Returns 1.
int DrawVerticalSpeed(const VerticalSpeedDialInputs& in);
