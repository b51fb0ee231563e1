#pragma once
// The round bearing dial: a compass card turning with the heading, two
// bearing pointers each showing an ADF or a VOR bearing, their source labels
// and the two DME readouts. Every dial format that shows it fills
// BearingDialInputs from its own record and calls DrawBearingDial.
#include <cstdint>

#include "gfx/qsd_types.h"

struct BearingDialInputs {
  QSD_POINT centre{56.0, 247.0};
  double heading = 0.0;
  int16_t headingStatus = 0;
  uint8_t bearing1IsAdf = 0, bearing1IsVor = 0;
  uint8_t bearing2IsAdf = 0, bearing2IsVor = 0;
  double adfBearing1 = 0.0;
  int16_t adfBearing1Status = 1;
  double adfBearing2 = 0.0;
  int16_t adfBearing2Status = 1;
  double vorBearing1 = 0.0;
  int16_t vorBearing1Status = 1;
  double vorBearing2 = 0.0;
  int16_t vorBearing2Status = 1;
  double dme1 = 0.0;
  int16_t dme1Status = 1;
  double dme2 = 0.0;
  int16_t dme2Status = 1;
};

// One pointer as drawn: its source's pen and label, and the shape's turn
// (graphics-layer degrees, counter-clockwise); a selected pointer without a
// valid bearing is parked at 90, lying to the left. An unselected pointer is
// not drawn and its label is the off text.
struct BearingPointer {
  bool drawn = false;
  double rotation = 0.0;
  int pen = 15;
  const char* label = nullptr;
};
// pointer is 1 or 2.
BearingPointer ChooseBearingPointer(const BearingDialInputs& in, int pointer);

// A DME readout's text for a distance in nautical miles.
void FormatDme(double nm, char (&out)[16]);

// Draws the dial about in.centre into the current view. Returns 1.
int DrawBearingDial(const BearingDialInputs& in);
