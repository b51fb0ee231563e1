#pragma once
// The round altimeter: a needle turning once per 1000 ft, a drum counter of
// the altitude's magnitude, the barometric setting, the metric readouts, the
// warning box and the barometric-minimums bug. Every dial format that shows
// it fills AltimeterDialInputs from its own record and calls DrawAltimeter.
#include <cstdint>

#include "gfx/qsd_types.h"

struct AltimeterDialInputs {
  QSD_POINT centre{243.0, 106.0};
  double altitude = 0.0;
  int16_t altitudeStatus = 0;
  double baroSettingA = 0.0;
  int16_t baroSettingAStatus = 1;
  double baroSettingB = 0.0;
  int16_t baroSettingBStatus = 1;
  int32_t altitudeMetres = 0;
  int16_t altitudeMetresStatus = 1;
  int32_t selectedAltitudeMetres = 0;
  int16_t selectedAltitudeMetresStatus = 1;
  uint8_t metricSwitch = 0;
  int32_t baroMinimums = 0;
  int16_t baroMinimumsStatus = 1;
  uint8_t baroMinimumsSelected = 0;
  uint8_t warningOn = 0;
};

// Dial angle (degrees clockwise from the top) of an altitude in feet: one
// turn per 1000 ft, negative below 0 ft, the altitude limited to -9900 to
// 50 000 ft first; an altitude that is not a number at the top.
double AltimeterAngle(double feet);

// Where the counter's drums stand: the value on each drum's base line (a
// real: 9.5 lies halfway between 9 and the next row), and the twenty-foot
// drum's feet within the hundred.
struct AltitudeCounterPositions {
  double tenThousands, thousands, hundreds, feet;
};
AltitudeCounterPositions AltitudeCounter(double altitude);

// Draws the instrument about in.centre into the current view. Returns 1.
int DrawAltimeter(const AltimeterDialInputs& in);
