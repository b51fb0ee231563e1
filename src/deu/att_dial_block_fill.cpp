// The attitude-dial format's input block, filled once per frame from the
// unit's prepared record. The block names the record's fields after what the
// dials draw with them; this is the one place that pairs them.
#include <cstring>

#include "deu/att_dial_inputs.h"
#include "deu/formats/att_dial/att_dial_block.h"

namespace {

// A data word into a value and its status twin (the block is packed, so
// its fields are assigned, never pointed to).
#define TAKE(word, field)          \
  do {                             \
    b->field = r.word.value;       \
    b->field##Status = r.word.ssm; \
  } while (0)

template <size_t N, size_t M>
void TakeText(const char (&from)[M], char (&to)[N]) {
  static_assert(N == M);
  std::memcpy(to, from, N);
  to[N - 1] = '\0';
}

}  // namespace

void DEUfillAttDialBlock(const AttDialInputs& r, AttDialBlock* b) {
  static_assert(kAttDialOptionBytes == kDeuDialOptionBytes);
  std::memcpy(b->options, r.optionBytes, sizeof b->options);
  b->fdCommandCue = r.optionBytes[0];
  b->raDisplayAbove = r.optionBytes[10];
  b->raDialOption = r.optionBytes[11];
  b->instrumentsEnabled = r.powered;
  b->airspeedLayout = r.optionSide1;
  b->altimeterLayout = r.optionSide2;

  TAKE(airspeed, airspeed);
  TAKE(mach, mach);
  // The four reference speeds are the dial's bugs; the record's two labelled
  // speed bugs are the dial's flap bugs.
  TAKE(speedRefA, speedBug1);
  TAKE(speedRefB, speedBug2);
  TAKE(speedRefC, speedBug3);
  TAKE(speedRefD, speedBug4);
  TAKE(maxSpeed, maximumSpeed);
  TAKE(minSpeed, minimumSpeed);
  TAKE(maxManeuverSpeed, maxManeuverSpeed);
  TAKE(minManeuverSpeed, minManeuverSpeed);
  TAKE(speedRefE, manualBugSpeed);
  b->flapBug1Label = r.speedBug1Label;
  b->flapBug1Speed = r.speedBug1;
  b->flapBug2Label = r.speedBug2Label;
  b->flapBug2Speed = r.speedBug2;
  TAKE(selectedSpeed, selectedSpeed);
  b->selectedMach = r.selectedMach;
  b->selectedMachCas = r.selectedMachAsCas;
  b->selectedMachStatus = r.selectedMachStatus;

  TAKE(pitch, pitch);
  TAKE(roll, roll);
  TAKE(fdPitch, fdPitch);
  TAKE(fdRoll, fdRoll);
  b->ilsStatus = r.navFrequency.ssm;
  b->glideslopeDev = r.gsDeviation.value;
  b->gsGateB = r.gsFlashPhase;
  b->localizerDev = r.locDeviation.value;
  b->locExpanded = r.locExpanded;
  b->locGateB = r.locFlashPhase;
  b->gsGateA = r.gsAlert;
  b->locGateA = r.locAlert;
  b->raAlert = r.radioAltAlert;
  TAKE(radioAltitude, radioAltitude);
  TAKE(radioMinimums, minimums);
  b->minimumsSelected = r.radioMinimumsShown;
  b->minimumsAlert = r.radioMinimumsAlert;
  b->minimumsAlertFlash = r.radioMinimumsFlash;

  TAKE(heading, heading);
  TAKE(track, track);
  TAKE(navDeviation, courseDev);
  TAKE(selectedCourse, selectedCourse);
  // The deviation's source: the VOR receiver, or the approach receiver.
  b->courseDevFromFmc = r.vorDeviationShown;
  b->courseDevFromNav = r.approachDeviationShown;
  b->fmcToFrom = r.vorToFrom;
  TAKE(selectedHeading, selectedHeading);
  b->bearing1IsAdf = r.mcpSelectorFlags[0];
  b->bearing1IsVor = r.mcpSelectorFlags[1];
  b->bearing2IsAdf = r.mcpSelectorFlags[2];
  b->bearing2IsVor = r.mcpSelectorFlags[3];
  TAKE(dmeDistance1, dme1);
  TAKE(dmeDistance2, dme2);
  TAKE(navBearing1, vorBearing1);
  TAKE(navBearing2, vorBearing2);
  TAKE(adfBearing1, adfBearing1);
  TAKE(adfBearing2, adfBearing2);

  TakeText(r.markerText, b->markerText);
  b->markerPen = r.markerPen;
  TakeText(r.thrustModeText, b->modeText1);
  TakeText(r.pitchModeText, b->modeText2);
  TakeText(r.pitchArmedText, b->modeText3);
  TakeText(r.rollModeText, b->modeText4);
  TakeText(r.rollArmedText, b->modeText5);
  TakeText(r.afdsStatusText, b->modeText6);
  const uint8_t flags[10] = {
      r.fmaLeftCaution,    r.fmaRightCaution,   r.afdsWarning,       r.pitchModeChanged,   r.rollModeChanged,
      r.thrustModeChanged, r.afdsStatusChanged, r.fmaLeftCautionBox, r.fmaRightCautionBox, r.afdsWarningBox};
  static_assert(sizeof flags == sizeof b->modeFlags);
  std::memcpy(b->modeFlags, flags, sizeof flags);
  b->thrustModePen = r.thrustModePen;
  TAKE(altitude, altitude);
  TAKE(baroInches, baroSettingA);
  TAKE(baroHpa, baroSettingB);
  TAKE(baroMinimums, baroMinimums);
  b->baroMinimumsSelected = r.baroMinimumsShown;
  // The altimeter's warning label is the altitude alert.
  b->warningSteady = r.altitudeAlertApproach;
  b->warningFlash = r.altitudeAlertDeviation;
  TAKE(altitudeMetres, altitudeMetres);
  b->metricSwitch = r.metricShown;
  TAKE(selectedAltitudeMetres, selectedAltitudeMetres);
  TAKE(verticalSpeed, verticalSpeed);
  b->ecpFlagInverted = r.sideAnnunShown;
}

#undef TAKE
