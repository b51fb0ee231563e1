// The toolbar's lesson-player controls: what the station reads of the lesson
// player's block, which of its lesson buttons are usable and how their
// lamps look, and the lesson commands and flight action it publishes.
#include "ios/ios_station.h"
#include "lesson/lesson_player.h"

void IosReadLessonBlock(const LessonPlayerBlock* block, IosInputs* in) {
  const LessonPlayerBlock none{};
  const LessonPlayerBlock& b = block ? *block : none;
  // The segment's flags stay in the block after its lesson: only a running one's count.
  const bool running = b.running != 0;
  in->lessonLoaded = running ? 1 : 0;
  in->lessonFreezeState = running && b.paused ? 1 : 0;
  in->lessonHelpStep = running && b.helpAvailable ? 1 : 0;
  in->lessonFlag3 = running && b.audioActive ? 1 : 0;
  in->lessonFlag4 = running && b.nextAllowed ? 1 : 0;
  in->lessonFlag7 = running && b.segmentHasEvents ? 1 : 0;
  in->lessonHotspotLock = b.icons ? 1 : 0;
  in->lessonHotspotLockA = b.iconFreeze ? 1 : 0;
  in->lessonHotspotLockB = b.iconAcceleration ? 1 : 0;
  in->lessonOverride = b.flightAction ? 1 : 0;
  const uint8_t values[5] = {b.flightFreeze, b.flightAcceleration, b.flightGroundReset, b.flightIrsAlign,
                             b.flightTakeoff};
  for (int i = 0; i < 5; ++i) in->lessonOverrideValues[i] = values[i] ? 1 : 0;
}

void IosStation::UpdateLessonControls() {
  IosControl* const lessonControls[] = {&lessonFreezeControl, &lessonControlB, &lessonControlC,
                                        &lessonHoldControl,   &lessonControlE, &lessonControlD};
  // The lesson's end frees the buttons in the frame it is no longer loaded.
  if (in.lessonHotspotLock && panels) {
    panels->HotspotEnable(kIosToolbarPanel, kIosFreezeHotspot, !in.lessonHotspotLockA);
    panels->HotspotEnable(kIosToolbarPanel, kIosFastTimeHotspot, !in.lessonHotspotLockB);
  }
  if (in.lessonHotspotLock) lessonFreezeLocked = in.lessonHotspotLockA != 0;
  if (!in.lessonLoaded) {
    lessonHoldWasOn = lessonFreezeLocked = false;
    lessonHoldReleaseFrames = 0;
    for (IosControl* c : lessonControls) c->enabled = 0;
    if (settings.exitMode == 0) lessonLoadedControl.displayValue = 0;
    lessonFreezeControl.displayValue = lessonFreezeControl.flashValue = 0;
    lessonHoldControl.displayValue = lessonHoldControl.flashValue = 0;
    lessonFreezeControl.SetState(0);
    lessonControlF.SetState(0);
    return;
  }
  if (settings.exitMode == 0) lessonLoadedControl.displayValue = 1;
  if (settings.lessonHelpHoldsProgram) {
    programControl.displayValue = in.lessonHelpStep ? 2 : 1;
    programControl.enabled = 1;
  } else {
    programControl.displayValue = 2;
    programControl.enabled = in.lessonHelpStep;
  }
  for (IosControl* c : lessonControls) c->enabled = 1;
  // Paused, the button resumes and flashes.
  lessonFreezeControl.displayValue = in.lessonFreezeState ? 1 : 0;
  lessonFreezeControl.flashValue = in.lessonFreezeState ? 2 : 0;
  if (panels && lessonPauseTooltipShown != in.lessonFreezeState) {
    panels->SetHotspotTooltip(kIosToolbarPanel, kIosLessonPauseHotspot,
                              in.lessonFreezeState ? kIosLessonResumeTip : kIosLessonPauseTip);
    lessonPauseTooltipShown = in.lessonFreezeState;
  }
  // The release puts the held state back; the note waits for it.
  if (lessonHoldReleaseFrames > 0) --lessonHoldReleaseFrames;
  if (lessonHoldWasOn && !lessonHoldControl.IsOn()) lessonHoldReleaseFrames = kIosHoldRestoreFrames;
  lessonHoldWasOn = lessonHoldControl.IsOn();
  // A held lesson takes no other command but the hold's release.
  if (lessonHoldControl.IsOn()) {
    lessonHoldControl.displayValue = 1;
    lessonHoldControl.flashValue = 2;
    for (IosControl* c : {&lessonFreezeControl, &lessonControlB, &lessonControlC, &lessonControlE})
      c->enabled = 0;
  } else {
    lessonHoldControl.SetState(0);
    lessonHoldControl.displayValue = lessonHoldControl.flashValue = 0;
  }
  if (!in.lessonFlag4) lessonControlB.enabled = 0;
  if (!in.lessonFlag7) lessonControlC.enabled = 0;
  if (!in.lessonFlag3) lessonControlD.enabled = 0;
}

void IosStation::PublishLessonControls() {
  CIOSOutput& o = out;
  o.lessonSwitchC = lessonControlC.IsOn() ? 1 : 0;
  o.lessonSwitchB = lessonControlB.IsOn() ? 1 : 0;
  o.lessonSwitchD = lessonControlD.IsOn() ? 1 : 0;
  o.lessonHoldSwitch = lessonHoldControl.IsOn() ? 1 : 0;
  // The pause button pauses; pressed while paused, it also resumes.
  o.lessonFreezeSwitch = lessonFreezeControl.IsOn() ? 1 : 0;
  if (lessonFreezeControl.IsOn() && in.lessonFreezeState) lessonControlF.SetState(2);
  o.lessonPulseF = lessonControlF.IsOn() ? 1 : 0;
  if (lessonControlF.IsOn()) lessonControlF.SetState(0);
  o.programSwitch = programControl.IsOn() && settings.lessonHelpHoldsProgram && in.lessonHelpStep ? 1 : 0;
  if (!in.lessonOverride) return;
  // The flight action's freeze and fast time stay with their controls, as
  // if the instructor had set them; the reset and the alignment act once.
  const uint8_t* v = in.lessonOverrideValues;
  freezeControl.SetState(v[0]);
  fastTimeControl.SetState(v[1]);
  o.fastTime = v[1];
  o.simSwitch876 = v[2];
  o.iruCommand = v[3];
  if (guidanceControl.displayValue != 0 && !aeroCommandBFlag && v[4]) aeroCommandBFlag = 1;
}
