#pragma once
// The round airspeed indicator: a non-linear scale from 60 to 450 kt, a
// pointer, a rolling-drum readout, the Mach readout, the speed bands, the
// reference-speed and flap bugs and the command-speed marker. Every dial
// format that shows it fills AirspeedDialInputs from its own record and calls
// DrawAirspeed.
#include <cstdint>

#include "deu/formats/dial/dial_constants.h"
#include "gfx/qsd_types.h"

struct AirspeedDialInputs {
  QSD_POINT centre{56.0, 106.0};
  double airspeed = 0.0;
  int16_t airspeedStatus = 0;
  double mach = 0.0;
  int16_t machStatus = 0;
  double speedBug1 = 0.0;
  int16_t speedBug1Status = 1;
  double speedBug2 = 0.0;
  int16_t speedBug2Status = 1;
  double speedBug3 = 0.0;
  int16_t speedBug3Status = 1;
  double speedBug4 = 0.0;
  int16_t speedBug4Status = 1;
  double maximumSpeed = 0.0;
  int16_t maximumSpeedStatus = 1;
  double minimumSpeed = 0.0;
  int16_t minimumSpeedStatus = 1;
  double maxManeuverSpeed = 0.0;
  int16_t maxManeuverSpeedStatus = 1;
  double minManeuverSpeed = 0.0;
  int16_t minManeuverSpeedStatus = 1;
  double manualBugSpeed = 0.0;
  int16_t manualBugSpeedStatus = 1;
  int32_t flapBug1Label = 0;
  double flapBug1Speed = 0.0;
  int32_t flapBug2Label = 0;
  double flapBug2Speed = 0.0;
  double selectedSpeed = 0.0;
  int16_t selectedSpeedStatus = 1;
  double selectedMach = 0.0;
  int16_t selectedMachStatus = 1;
  double selectedMachCas = 0.0;
};

// Dial angle (degrees clockwise from the top) of a speed in knots; speeds
// off the scale are pinned to its ends, a speed that is not a number to the
// top.
double AirspeedAngle(double knots);

// Where each drum of the readout stands, as the value on its reference line
// (a real: 9.5 lies halfway between 9 and the next slot).
struct AirspeedDrumPositions {
  double hundreds, tens, units;
};
AirspeedDrumPositions AirspeedDrums(double airspeed);

// The one marker on the rim: the reference marker at the third reference
// speed plus 15 kt, else the command-speed marker at the selected speed or
// the selected Mach's speed.
struct AirspeedMarker {
  enum Kind { kNone, kReference, kCommand } kind = kNone;
  double speed = 0.0;
};
AirspeedMarker ChooseAirspeedMarker(const AirspeedDialInputs& in);

// A band's arc on the band radius (graphics arc angles) and the speed of its
// end marker; arc false when the band is shown as its marker alone.
struct SpeedBand {
  bool shown = false;
  bool arc = false;
  double start = 0.0, end = 0.0;
  double markerSpeed = 0.0;
};
SpeedBand MinimumSpeedBand(const AirspeedDialInputs& in);
SpeedBand MinManeuverBand(const AirspeedDialInputs& in);
SpeedBand MaxManeuverBand(const AirspeedDialInputs& in);

// The striped overspeed band from a maximum speed to the scale end.
struct OverspeedStripe {
  double start, end;
  int pen;
};
struct OverspeedStripes {
  int count = 0;
  OverspeedStripe stripe[dial::kMaxStripes];
};
OverspeedStripes OverspeedBand(double maximumSpeed);

// The Mach readout's text.
void FormatMach(double mach, char (&out)[8]);

// Draws the dial about in.centre into the current view. Returns 1.
int DrawAirspeed(const AirspeedDialInputs& in);
