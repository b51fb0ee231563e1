// The round side instruments of the attitude-dial format, by layout.
#include "deu/formats/att_dial/att_dial_format.h"
#include "deu/formats/dial/dial_fields.h"

void CDEUFMT_ATTDIAL::DrawSideInstruments() {
  if (inputs.airspeedLayout) {
    DrawAirspeed(AirspeedFrom(inputs, layout.airspeedCentre));
    DrawBearingDial(BearingFrom(inputs, layout.bearingCentre));
  } else if (inputs.altimeterLayout) {
    DrawAltimeter(AltimeterFrom(inputs, layout.altimeterCentre, warningOn));
    DrawVerticalSpeed(VerticalSpeedFrom(inputs, layout.verticalSpeedCentre));
  }
}
