// The round side instruments of the attitude-dial format, by layout.
#include "deu/formats/att_dial/att_dial_format.h"

void CDEUFMT_ATTDIAL::DrawSideInstruments() {
  // The airspeed dial and bearing dial, or the altimeter and vertical-speed
  // dial, are drawn here by layout; neither is built yet, so none draws.
}
