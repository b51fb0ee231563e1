/*
 * Copies fields of equal name from a format's input block into each instrument's input struct,
 * with the centre supplied by the caller. The functions are templates, so a block needs no common
 * base class, and a missing or misspelt field stops compilation where the function is used. The
 * helper macros are undefined after use and do not reach the including file.
 */
#pragma once
// The instruments' inputs taken from a dial format's input block by field
// name: every dial format names these fields alike, so each takes the same
// instrument from its own block.
#include "deu/formats/dial/airspeed_dial.h"
#include "deu/formats/dial/altimeter_dial.h"
#include "deu/formats/dial/bearing_dial.h"
#include "deu/formats/dial/vertical_speed_dial.h"

#define DIAL_TAKE(to, from, field) (to).field = (from).field

template <class Block>
AirspeedDialInputs AirspeedFrom(const Block& b, QSD_POINT centre) {
  AirspeedDialInputs a;
  a.centre = centre;
// Pastes the Status suffix, so mach copies both mach and machStatus. The comma joins the two
// assignments into one statement.
#define DIAL_AIRSPEED_FIELD(f) DIAL_TAKE(a, b, f), DIAL_TAKE(a, b, f##Status)
  DIAL_AIRSPEED_FIELD(airspeed);
  DIAL_AIRSPEED_FIELD(mach);
  DIAL_AIRSPEED_FIELD(speedBug1);
  DIAL_AIRSPEED_FIELD(speedBug2);
  DIAL_AIRSPEED_FIELD(speedBug3);
  DIAL_AIRSPEED_FIELD(speedBug4);
  DIAL_AIRSPEED_FIELD(maximumSpeed);
  DIAL_AIRSPEED_FIELD(minimumSpeed);
  DIAL_AIRSPEED_FIELD(maxManeuverSpeed);
  DIAL_AIRSPEED_FIELD(minManeuverSpeed);
  DIAL_AIRSPEED_FIELD(manualBugSpeed);
  DIAL_AIRSPEED_FIELD(selectedSpeed);
  DIAL_AIRSPEED_FIELD(selectedMach);
#undef DIAL_AIRSPEED_FIELD
  // These are taken singly because they have no status field of their own name; a flap bug's label
  // of 0 means no bug.
  DIAL_TAKE(a, b, flapBug1Label);
  DIAL_TAKE(a, b, flapBug1Speed);
  DIAL_TAKE(a, b, flapBug2Label);
  DIAL_TAKE(a, b, flapBug2Speed);
  DIAL_TAKE(a, b, selectedMachCas);
  return a;
}

template <class Block>
BearingDialInputs BearingFrom(const Block& b, QSD_POINT centre) {
  BearingDialInputs d;
  d.centre = centre;
#define DIAL_BEARING_FIELD(f) DIAL_TAKE(d, b, f), DIAL_TAKE(d, b, f##Status)
  DIAL_BEARING_FIELD(heading);
  DIAL_BEARING_FIELD(adfBearing1);
  DIAL_BEARING_FIELD(adfBearing2);
  DIAL_BEARING_FIELD(vorBearing1);
  DIAL_BEARING_FIELD(vorBearing2);
  DIAL_BEARING_FIELD(dme1);
  DIAL_BEARING_FIELD(dme2);
#undef DIAL_BEARING_FIELD
  DIAL_TAKE(d, b, bearing1IsAdf);
  DIAL_TAKE(d, b, bearing1IsVor);
  DIAL_TAKE(d, b, bearing2IsAdf);
  DIAL_TAKE(d, b, bearing2IsVor);
  return d;
}

// The warning flag is the owning format's derived state, not a block field.
template <class Block>
AltimeterDialInputs AltimeterFrom(const Block& b, QSD_POINT centre, uint8_t warningOn) {
  AltimeterDialInputs h;
  h.centre = centre;
#define DIAL_ALTIMETER_FIELD(f) DIAL_TAKE(h, b, f), DIAL_TAKE(h, b, f##Status)
  DIAL_ALTIMETER_FIELD(altitude);
  DIAL_ALTIMETER_FIELD(baroSettingA);
  DIAL_ALTIMETER_FIELD(baroSettingB);
  // The metre and minimums values are integers, yet the same macro serves them because it is plain
  // assignment.
  DIAL_ALTIMETER_FIELD(altitudeMetres);
  DIAL_ALTIMETER_FIELD(selectedAltitudeMetres);
  DIAL_ALTIMETER_FIELD(baroMinimums);
#undef DIAL_ALTIMETER_FIELD
  DIAL_TAKE(h, b, metricSwitch);
  DIAL_TAKE(h, b, baroMinimumsSelected);
  h.warningOn = warningOn;
  return h;
}

template <class Block>
VerticalSpeedDialInputs VerticalSpeedFrom(const Block& b, QSD_POINT centre) {
  // The values are matched by position, so their order must follow the member order of
  // VerticalSpeedDialInputs.
  return {centre, b.verticalSpeed, b.verticalSpeedStatus};
}

#undef DIAL_TAKE
