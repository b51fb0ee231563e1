// The attitude-dial format's input block, filled once per frame from the
// unit's prepared record. The block names the record's fields after what the
// dials draw with them; this is the one place that pairs them, but for the
// round side instruments' fields, which DEUfillDialInstruments pairs for
// every dial format.
#include <cstring>

#include "deu/att_dial_inputs.h"
#include "deu/dial_instruments_fill.h"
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
  DEUfillDialInstruments(r, r.heading, b);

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

  TAKE(track, track);
  TAKE(navDeviation, courseDev);
  TAKE(selectedCourse, selectedCourse);
  // The deviation's source: the VOR receiver, or the approach receiver.
  b->courseDevFromFmc = r.vorDeviationShown;
  b->courseDevFromNav = r.approachDeviationShown;
  b->fmcToFrom = r.vorToFrom;
  TAKE(selectedHeading, selectedHeading);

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
  // The altimeter's warning label is the altitude alert.
  b->warningSteady = r.altitudeAlertApproach;
  b->warningFlash = r.altitudeAlertDeviation;
  b->ecpFlagInverted = r.sideAnnunShown;
}

#undef TAKE
