#pragma once
// The round instruments' fields of a dial format's block, from the unit's
// record. The attitude dial's and the heading/map dial's records name these
// quantities alike, and so do the blocks (DialInstrumentFields); this is the
// one place that pairs them. The heading is passed in: the two records keep
// their heading reference under different names.
#include "lib/data_words.h"

// A data word into a value and its status twin (blocks may be packed, so
// their fields are assigned, never pointed to).
#define DEU_DIAL_TAKE(word, field) \
  do {                             \
    b->field = r.word.value;       \
    b->field##Status = r.word.ssm; \
  } while (0)

template <class Record, class Block>
void DEUfillDialInstruments(const Record& r, CDWDOUBLE heading, Block* b) {
  DEU_DIAL_TAKE(airspeed, airspeed);
  DEU_DIAL_TAKE(mach, mach);
  // The four reference speeds are the dial's bugs; the record's two labelled
  // speed bugs are the dial's flap bugs.
  DEU_DIAL_TAKE(speedRefA, speedBug1);
  DEU_DIAL_TAKE(speedRefB, speedBug2);
  DEU_DIAL_TAKE(speedRefC, speedBug3);
  DEU_DIAL_TAKE(speedRefD, speedBug4);
  DEU_DIAL_TAKE(maxSpeed, maximumSpeed);
  DEU_DIAL_TAKE(minSpeed, minimumSpeed);
  DEU_DIAL_TAKE(maxManeuverSpeed, maxManeuverSpeed);
  DEU_DIAL_TAKE(minManeuverSpeed, minManeuverSpeed);
  DEU_DIAL_TAKE(speedRefE, manualBugSpeed);
  b->flapBug1Label = r.speedBug1Label;
  b->flapBug1Speed = r.speedBug1;
  b->flapBug2Label = r.speedBug2Label;
  b->flapBug2Speed = r.speedBug2;
  DEU_DIAL_TAKE(selectedSpeed, selectedSpeed);
  b->selectedMach = r.selectedMach;
  b->selectedMachCas = r.selectedMachAsCas;
  b->selectedMachStatus = r.selectedMachStatus;

  b->heading = heading.value;
  b->headingStatus = heading.ssm;
  b->bearing1IsAdf = r.mcpSelectorFlags[0];
  b->bearing1IsVor = r.mcpSelectorFlags[1];
  b->bearing2IsAdf = r.mcpSelectorFlags[2];
  b->bearing2IsVor = r.mcpSelectorFlags[3];
  DEU_DIAL_TAKE(dmeDistance1, dme1);
  DEU_DIAL_TAKE(dmeDistance2, dme2);
  DEU_DIAL_TAKE(navBearing1, vorBearing1);
  DEU_DIAL_TAKE(navBearing2, vorBearing2);
  DEU_DIAL_TAKE(adfBearing1, adfBearing1);
  DEU_DIAL_TAKE(adfBearing2, adfBearing2);

  DEU_DIAL_TAKE(altitude, altitude);
  DEU_DIAL_TAKE(baroInches, baroSettingA);
  DEU_DIAL_TAKE(baroHpa, baroSettingB);
  DEU_DIAL_TAKE(baroMinimums, baroMinimums);
  b->baroMinimumsSelected = r.baroMinimumsShown;
  DEU_DIAL_TAKE(altitudeMetres, altitudeMetres);
  b->metricSwitch = r.metricShown;
  DEU_DIAL_TAKE(selectedAltitudeMetres, selectedAltitudeMetres);
  DEU_DIAL_TAKE(verticalSpeed, verticalSpeed);
}

#undef DEU_DIAL_TAKE
