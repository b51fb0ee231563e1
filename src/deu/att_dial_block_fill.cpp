// The attitude-dial format's input block, filled once per frame from the
// unit's prepared record. The block names the record's fields after what the
// dials draw with them; this is the one place that pairs them.
#include <cstring>

#include "deu/att_dial_inputs.h"
#include "deu/formats/att_dial/att_dial_block.h"

namespace {

void Take(const CDWDOUBLE& w, double* value, int16_t* status) {
  *value = w.value;
  *status = w.ssm;
}

void Take(const CDWINT& w, int32_t* value, int16_t* status) {
  *value = w.value;
  *status = w.ssm;
}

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

  Take(r.airspeed, &b->airspeed, &b->airspeedStatus);
  Take(r.mach, &b->mach, &b->machStatus);
  // The four reference speeds are the dial's bugs; the record's two labelled
  // speed bugs are the dial's flap bugs.
  Take(r.speedRefA, &b->speedBug1, &b->speedBug1Status);
  Take(r.speedRefB, &b->speedBug2, &b->speedBug2Status);
  Take(r.speedRefC, &b->speedBug3, &b->speedBug3Status);
  Take(r.speedRefD, &b->speedBug4, &b->speedBug4Status);
  Take(r.maxSpeed, &b->maximumSpeed, &b->maximumSpeedStatus);
  Take(r.minSpeed, &b->minimumSpeed, &b->minimumSpeedStatus);
  Take(r.maxManeuverSpeed, &b->maxManeuverSpeed, &b->maxManeuverSpeedStatus);
  Take(r.minManeuverSpeed, &b->minManeuverSpeed, &b->minManeuverSpeedStatus);
  Take(r.speedRefE, &b->manualBugSpeed, &b->manualBugSpeedStatus);
  b->flapBug1Label = r.speedBug1Label;
  b->flapBug1Speed = r.speedBug1;
  b->flapBug2Label = r.speedBug2Label;
  b->flapBug2Speed = r.speedBug2;
  Take(r.selectedSpeed, &b->selectedSpeed, &b->selectedSpeedStatus);
  b->selectedMach = r.selectedMach;
  b->selectedMachCas = r.selectedMachAsCas;
  b->selectedMachStatus = r.selectedMachStatus;

  Take(r.pitch, &b->pitch, &b->pitchStatus);
  Take(r.roll, &b->roll, &b->rollStatus);
  Take(r.fdPitch, &b->fdPitch, &b->fdPitchStatus);
  Take(r.fdRoll, &b->fdRoll, &b->fdRollStatus);
  b->ilsStatus = r.navFrequency.ssm;
  b->glideslopeDev = r.gsDeviation.value;
  b->gsGateB = r.gsFlashPhase;
  b->localizerDev = r.locDeviation.value;
  b->locExpanded = r.locExpanded;
  b->locGateB = r.locFlashPhase;
  b->gsGateA = r.gsAlert;
  b->locGateA = r.locAlert;
  b->raAlert = r.radioAltAlert;
  Take(r.radioAltitude, &b->radioAltitude, &b->radioAltitudeStatus);
  Take(r.radioMinimums, &b->minimums, &b->minimumsStatus);
  b->minimumsSelected = r.radioMinimumsShown;
  b->minimumsAlert = r.radioMinimumsAlert;
  b->minimumsAlertFlash = r.radioMinimumsFlash;

  Take(r.heading, &b->heading, &b->headingStatus);
  Take(r.track, &b->track, &b->trackStatus);
  Take(r.navDeviation, &b->courseDev, &b->courseDevStatus);
  Take(r.selectedCourse, &b->selectedCourse, &b->selectedCourseStatus);
  // The deviation's source: the VOR receiver, or the approach receiver.
  b->courseDevFromFmc = r.vorDeviationShown;
  b->courseDevFromNav = r.approachDeviationShown;
  b->fmcToFrom = r.vorToFrom;
  Take(r.selectedHeading, &b->selectedHeading, &b->selectedHeadingStatus);
  b->bearing1IsAdf = r.mcpSelectorFlags[0];
  b->bearing1IsVor = r.mcpSelectorFlags[1];
  b->bearing2IsAdf = r.mcpSelectorFlags[2];
  b->bearing2IsVor = r.mcpSelectorFlags[3];
  Take(r.dmeDistance1, &b->dme1, &b->dme1Status);
  Take(r.dmeDistance2, &b->dme2, &b->dme2Status);
  Take(r.navBearing1, &b->vorBearing1, &b->vorBearing1Status);
  Take(r.navBearing2, &b->vorBearing2, &b->vorBearing2Status);
  Take(r.adfBearing1, &b->adfBearing1, &b->adfBearing1Status);
  Take(r.adfBearing2, &b->adfBearing2, &b->adfBearing2Status);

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
  Take(r.altitude, &b->altitude, &b->altitudeStatus);
  Take(r.baroInches, &b->baroSettingA, &b->baroSettingAStatus);
  Take(r.baroHpa, &b->baroSettingB, &b->baroSettingBStatus);
  Take(r.baroMinimums, &b->baroMinimums, &b->baroMinimumsStatus);
  b->baroMinimumsSelected = r.baroMinimumsShown;
  // The altimeter's warning label is the altitude alert.
  b->warningSteady = r.altitudeAlertApproach;
  b->warningFlash = r.altitudeAlertDeviation;
  Take(r.altitudeMetres, &b->altitudeMetres, &b->altitudeMetresStatus);
  b->metricSwitch = r.metricShown;
  Take(r.selectedAltitudeMetres, &b->selectedAltitudeMetres, &b->selectedAltitudeMetresStatus);
  Take(r.verticalSpeed, &b->verticalSpeed, &b->verticalSpeedStatus);
  b->ecpFlagInverted = r.sideAnnunShown;
}
