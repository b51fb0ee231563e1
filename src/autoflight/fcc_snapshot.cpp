// Snapshot records of the flight-control computers: one straight sequence of
// transfers for saving and restoring. The order is the record's, not the
// order of the members; items that files before version 4 lack are gated.
#include "autoflight/csapfcc.h"
#include "lib/control_element_state.h"
#include "snap/snap_transfer.h"

// Moves the state of a flight-control computer through SNAPtransfer item by item, with the same
// sequence for both directions. CSAPFCC::Snap leads: it copies the live state of the laws into
// record members, transfers the record with its nested records, and finally copies those members
// back into the laws. SNAPtransfer receives only an address, a kind and a size, so the order of
// the calls is the layout, and a call added, dropped or moved shifts all that follow. The size
// comes from the member through sizeof; the kind is written by hand and must agree with the
// member's type.
#define FCC_SNAP(field, kind) SNAPtransfer(static_cast<void*>(&(field)), kind, sizeof(field))

// The one-frame flags travel with the lasting ones, so an edge such as engagedNow that was set at
// the save is set again after a restore, and code that acts on it, as UpdateSpeedTargets does,
// does not miss it. The result is a fixed 1 and says nothing about the transfers.
int ModeRecord::Snap() {
  FCC_SNAP(armed, SNAP_FLAGS);
  FCC_SNAP(armedNow, SNAP_FLAGS);
  FCC_SNAP(disarmedNow, SNAP_FLAGS);
  FCC_SNAP(engaged, SNAP_FLAGS);
  FCC_SNAP(engagedNow, SNAP_FLAGS);
  FCC_SNAP(disengagedNow, SNAP_FLAGS);
  FCC_SNAP(spare, SNAP_FLAGS);
  FCC_SNAP(value, SNAP_DOUBLE);
  return 1;
}

int TwelveDoubleRecord::Snap() {
  FCC_SNAP(code, SNAP_BYTES);
  // Twelve transfers of 8 bytes each, values[0] to values[11]. Count and size are literals here,
  // so unlike the FCC_SNAP lines they do not follow a change to the array.
  for (int k = 0; k < 12; ++k) SNAPtransfer(static_cast<void*>(values + k), SNAP_DOUBLE, 8);
  return 1;
}

// The items are grouped by kind: flags, bytes, doubles, 32-bit and then 16-bit integers. The spare
// members are transferred like the others, because leaving one out would move each later item,
// including those CSAPFCC::Snap transfers after this record.
int CSAPFCCOutput::Snap() {
  FCC_SNAP(dualApproach, SNAP_FLAGS);
  FCC_SNAP(apDisconnectLight, SNAP_FLAGS);
  FCC_SNAP(apDisconnectFlash, SNAP_FLAGS);
  FCC_SNAP(singleChannel, SNAP_FLAGS);
  FCC_SNAP(spare225, SNAP_FLAGS);
  FCC_SNAP(spare221, SNAP_FLAGS);
  FCC_SNAP(rollServoOn, SNAP_FLAGS);
  FCC_SNAP(spare17, SNAP_FLAGS);
  FCC_SNAP(lowSpeedWarning, SNAP_FLAGS);
  FCC_SNAP(altitudeAlertA, SNAP_FLAGS);
  FCC_SNAP(altitudeAlertB, SNAP_FLAGS);
  FCC_SNAP(altitudeAlertPulse, SNAP_FLAGS);
  FCC_SNAP(cwsReversionFlash, SNAP_FLAGS);
  FCC_SNAP(apWarning, SNAP_FLAGS);
  FCC_SNAP(speedAlert, SNAP_FLAGS);
  FCC_SNAP(spare222, SNAP_FLAGS);
  FCC_SNAP(spare218, SNAP_FLAGS);
  FCC_SNAP(cwsPitchEngaged, SNAP_FLAGS);
  FCC_SNAP(cwsRollEngaged, SNAP_FLAGS);
  FCC_SNAP(apCws, SNAP_FLAGS);
  FCC_SNAP(apCwsNow, SNAP_FLAGS);
  FCC_SNAP(spare217, SNAP_FLAGS);
  FCC_SNAP(pitchServoOn, SNAP_FLAGS);
  FCC_SNAP(apEngaged, SNAP_FLAGS);
  FCC_SNAP(apEngagedNow, SNAP_FLAGS);
  FCC_SNAP(apDisengagedNow, SNAP_FLAGS);
  FCC_SNAP(spare2, SNAP_FLAGS);
  FCC_SNAP(fdOffNow, SNAP_FLAGS);
  FCC_SNAP(fdOn, SNAP_FLAGS);
  FCC_SNAP(fdOnlyBars, SNAP_FLAGS);
  FCC_SNAP(gsCrossing, SNAP_FLAGS);
  FCC_SNAP(gsCrossingNow, SNAP_FLAGS);
  FCC_SNAP(approachAlertC, SNAP_FLAGS);
  FCC_SNAP(approachAlertD, SNAP_FLAGS);
  FCC_SNAP(gsDeviationSteady, SNAP_FLAGS);
  FCC_SNAP(valid, SNAP_FLAGS);
  FCC_SNAP(spare16, SNAP_FLAGS);
  FCC_SNAP(spare23, SNAP_FLAGS);
  FCC_SNAP(approachAlertA, SNAP_FLAGS);
  FCC_SNAP(approachAlertB, SNAP_FLAGS);
  FCC_SNAP(failureItem1Active, SNAP_FLAGS);
  FCC_SNAP(master, SNAP_FLAGS);
  FCC_SNAP(autoSpeedActive, SNAP_FLAGS);
  FCC_SNAP(speedIsMach, SNAP_FLAGS);
  FCC_SNAP(vsWindowOpen, SNAP_FLAGS);
  FCC_SNAP(lowSpeedHold, SNAP_FLAGS);
  FCC_SNAP(overspeedWarning, SNAP_FLAGS);
  FCC_SNAP(pitchModeChangedNow, SNAP_FLAGS);
  FCC_SNAP(radioAltitudeBelowA, SNAP_FLAGS);
  FCC_SNAP(radioAltitudeBelowB, SNAP_FLAGS);
  FCC_SNAP(spare214, SNAP_FLAGS);
  FCC_SNAP(speedTrimFail, SNAP_FLAGS);
  FCC_SNAP(spare11, SNAP_FLAGS);
  FCC_SNAP(trimRequestB2, SNAP_FLAGS);
  FCC_SNAP(trimRequestA2, SNAP_FLAGS);
  FCC_SNAP(spare10, SNAP_FLAGS);
  FCC_SNAP(overspeedProtection, SNAP_FLAGS);
  FCC_SNAP(autoTrimActive, SNAP_FLAGS);
  FCC_SNAP(trimRequestB, SNAP_FLAGS);
  FCC_SNAP(trimRequestA, SNAP_FLAGS);
  FCC_SNAP(spare223, SNAP_FLAGS);
  FCC_SNAP(vnavEngaged, SNAP_FLAGS);
  FCC_SNAP(side, SNAP_BYTES);
  FCC_SNAP(spare244, SNAP_BYTES);
  FCC_SNAP(spare237, SNAP_BYTES);
  FCC_SNAP(bankLimit, SNAP_DOUBLE);
  FCC_SNAP(aileronCommand, SNAP_DOUBLE);
  FCC_SNAP(elevatorCommand, SNAP_DOUBLE);
  FCC_SNAP(spare62, SNAP_DOUBLE);
  FCC_SNAP(pitchCommand, SNAP_DOUBLE);
  FCC_SNAP(bankCommand, SNAP_DOUBLE);
  FCC_SNAP(spare54, SNAP_DOUBLE);
  FCC_SNAP(turnRateOut, SNAP_DOUBLE);
  FCC_SNAP(vsCommandOut, SNAP_DOUBLE);
  FCC_SNAP(fdPitchBar, SNAP_DOUBLE);
  FCC_SNAP(fdRollBar, SNAP_DOUBLE);
  FCC_SNAP(flapDetent, SNAP_DOUBLE);
  FCC_SNAP(spare193, SNAP_DOUBLE);
  FCC_SNAP(fpaRate, SNAP_DOUBLE);
  FCC_SNAP(glideslopeDeviation, SNAP_DOUBLE);
  FCC_SNAP(speedTargetCas, SNAP_DOUBLE);
  FCC_SNAP(spare102, SNAP_DOUBLE);
  FCC_SNAP(spare141, SNAP_DOUBLE);
  FCC_SNAP(targetMach, SNAP_DOUBLE);
  FCC_SNAP(localizerCourse, SNAP_DOUBLE);
  FCC_SNAP(targetVerticalSpeed, SNAP_DOUBLE);
  FCC_SNAP(speedDeviation, SNAP_DOUBLE);
  FCC_SNAP(spare129, SNAP_DOUBLE);
  FCC_SNAP(targetHeadingInt, SNAP_INT32);
  FCC_SNAP(targetSpeedInt, SNAP_INT32);
  FCC_SNAP(spare137, SNAP_INT32);
  FCC_SNAP(spare229, SNAP_WORD32);
  FCC_SNAP(targetAltitudeInt, SNAP_WORD32);
  FCC_SNAP(mcpLamps, SNAP_WORD32);
  FCC_SNAP(apChannelCode, SNAP_INT16);
  FCC_SNAP(apStatusCode, SNAP_INT16);
  FCC_SNAP(spare227, SNAP_INT16);
  FCC_SNAP(armedPitchMode, SNAP_INT16);
  FCC_SNAP(armedRollMode, SNAP_INT16);
  FCC_SNAP(pitchMode, SNAP_INT16);
  FCC_SNAP(rollMode, SNAP_INT16);
  FCC_SNAP(spare219, SNAP_INT16);
  FCC_SNAP(spare215, SNAP_INT16);
  return 1;
}

namespace {

// One member of hidden state and the record member that carries it.
template <class Hidden, class Record>
void Carry(bool toRecord, Hidden& hidden, Record& record) {
  // The casts let the two sides differ in type, for example a float kept in a double. Going to the
  // narrower side can lose precision or range, so the record member should be at least as wide as
  // the hidden one.
  if (toRecord)
    record = static_cast<Record>(hidden);
  else
    hidden = static_cast<Hidden>(record);
}

// An element of the laws and the record element that carries it: saved
// whole, restored as state.
template <class Element>
void CarryElement(bool toRecord, Element& hidden, Element& record) {
  // One template parameter serves both sides, so a pair of different element types does not
  // compile. The two directions are not mirror images: saving is a plain assignment, restoring
  // goes through TakeState.
  if (toRecord)
    record = hidden;
  else
    TakeState(hidden, record);
}

// A flasher whose flash count is 1: its phase, output and flashes to go,
// each 0 or 1, in one flag byte; its timer apart.
template <class Timer>
void CarryFlasher(bool toRecord, CFLASHER& f, uint8_t& bits, Timer& timer) {
  if (toRecord) {
    // Bit 0 is the phase, bit 1 the output, bit 2 whether a flash is still to go. Phase 1, output
    // 0 and one flash to go give 1 | 0 | 4 = 5; the other branch reads 5 back as 1, 0 and 1.
    bits = static_cast<uint8_t>((f.phase != 0) | (f.output != 0) << 1 | (f.remaining > 0) << 2);
    timer = static_cast<Timer>(f.timer);
  } else {
    f.phase = bits & 1;
    f.output = (bits >> 1) & 1;
    // One bit cannot hold a larger count: 3 flashes to go would come back as 1. That would touch
    // the running flasher even on a save, since CSAPFCC::Snap ends with this direction, so a
    // flasher carried here must keep to a count of 1.
    f.remaining = (bits >> 2) & 1;
    f.timer = static_cast<float>(timer);
  }
}

}  // namespace

// The record's elements that no law steps and its spare doubles, flags and
// word carry the laws' state (docs/snapshots.md lists which carries what).
void CSAPFCC::HiddenStateInRecord(bool toRecord) {
  // Both directions run through the one list of pairs below, so a pair cannot be saved to one
  // place and restored from another.
  const auto c = [toRecord](auto& hidden, auto& record) { Carry(toRecord, hidden, record); };
  const auto e = [toRecord](auto& hidden, auto& record) { CarryElement(toRecord, hidden, record); };
  FccLawState& L = law;
  // The member names do not tell the pairing; this list does. Each record element on the right
  // also has its own Snap call in CSAPFCC::Snap. A new pair needs one too, otherwise its state
  // never reaches the snapshot.
  e(L.fpaTargetFilter, rateLimitLag37);
  e(L.fpaRateElement, deriv15);
  e(L.altCaptureRateElement, deriv26);
  e(L.flapRateElement, deriv27);
  e(L.fpaErrorRateElement, deriv36);
  e(L.headingRateElement, deriv38);
  e(L.altCaptureFpaIntegrator, integ28);
  e(L.speedRateElement, derivLag18);
  e(L.goAroundPid, pid32);
  e(L.glideslopePid, pid39);
  e(L.goAroundSpeedLag, lag22);
  e(L.fpaErrorLagFilter, lag23);
  e(L.accelFilter, lag25);
  e(L.elevatorLag, elevatorLag);
  e(L.rollRateFilter, rollRateLag);
  e(L.pitchIntegrator, integLim24);
  e(L.cwsPitchIntegrator, integLim46);
  e(L.headingIntegrator, headingIntegrator);
  e(L.cwsRollIntegrator, integLim47);
  e(L.pitchCommandLimiter, rateLimit16);
  e(L.pitchBarLimiter, rateLimit44);
  e(L.rollBarLimiter, rateLimit45);
  e(L.pitchRateLeadLag, pitchRateLeadLag);
  e(L.elevatorFader, fader12);
  e(L.aileronFader, fader19);
  e(L.bankFollower, follower11);
  e(L.wheelDeadband, deadband51);
  // The three record timers share a name but not a use: 52 carries the auto-trim timer, 53 the
  // ground timer, and only 54 the speed-trim timer.
  e(L.autoTrimTimer, speedTrimTimer52);
  e(L.groundTimer, speedTrimTimer53);
  e(L.speedTrimTimer, speedTrimTimer54);

  // Each array place below belongs to one hidden value. If two different values shared a place,
  // the later line would overwrite the earlier one on a save, and both would get the same number
  // on a restore.
  c(L.vsCommand, lawStateA[0]);
  c(L.turnRateCommand, lawStateA[1]);
  c(L.prevVerticalSpeed, lawStateB);
  c(L.trackHoldLat, lawStateC[0]);
  c(L.trackHoldLon, lawStateC[1]);
  c(L.trackHoldTrack, lawStateC[2]);
  c(L.vsLimit, lawStateC[3]);
  c(L.fpaTarget, lawStateC[4]);
  c(L.fpaErrorLag, lawStateC[5]);
  c(L.fpaErrorInteg, lawStateC[6]);
  c(L.speedLawVsCommand, lawStateC[7]);
  c(L.prevSpeedError, lawStateC[8]);
  c(L.pathVsCommand, lawStateC[9]);
  c(L.prevDeviation, lawStateC[10]);
  c(L.goAroundAltitude, lawStateC[11]);
  c(L.cwsPitchRef, lawStateD[0]);
  c(L.cwsBankRef, lawStateD[1]);
  c(L.cwsHeadingRef, lawStateD[2]);
  // The trimState places hold the computer's own take-off reference and three values of thrState_,
  // not members of the law state.
  c(takeoffSpeedRef, trimState[0]);
  c(thrState_.turnRateCommand, trimState[1]);
  c(thrState_.integrator, trimState[2]);
  c(thrState_.heldValue, trimState[3]);
  // The flare's PID has no element of its own in the record: its integral,
  // the derivative's last input and its output.
  // (The element is packed: its fields are copied, never bound.)
  CPID& flare = L.flarePid;
  // Places 0 to 2 of verticalLawState belong to the flare; place 3 is taken by the timer of the
  // first flasher below.
  if (toRecord) {
    verticalLawState[0] = flare.integral.integ.state;
    verticalLawState[1] = flare.deriv.prevInput;
    verticalLawState[2] = flare.output;
  } else {
    flare.integral.integ.state = static_cast<float>(verticalLawState[0]);
    flare.deriv.prevInput = static_cast<float>(verticalLawState[1]);
    flare.output = static_cast<float>(verticalLawState[2]);
  }
  // The two timers go to places of different types of transfer: verticalLawState[3] travels as a
  // double, monitorValues[1] as a float. CarryFlasher is a template on the timer for this reason.
  CarryFlasher(toRecord, altAlertLightFlasher, lawFlagsF[0], verticalLawState[3]);
  CarryFlasher(toRecord, altAlertPulseFlasher, lawFlagsF[1], monitorValues[1]);
  c(L.speedTrimSpeedRef, monitorValues[0]);
  c(L.prevVnavSubMode, lawWord);

  // The take-off speed state is the computer's: its two places in the
  // record carry the same flags.
  c(takeoffSpeedPhase, lawFlagsA[0]);
  c(takeoffClimbLatched, lawFlagsA[1]);
  c(L.altHoldDirect, lawFlagsA[2]);
  c(L.altHoldReentered, lawFlagsA[3]);
  c(L.largeDeviationLatch, lawFlagsA[4]);
  c(L.glideslopeCapture, lawFlagsA[5]);
  c(L.flareTouchdown, lawFlagB);
  c(L.courseGuard, lawFlagC);
  c(L.cwsWheelActive, lawFlagsE[0]);
  // This is the second place of takeoffClimbLatched, after lawFlagsA[1]. On a restore the later
  // line wins, so lawFlagsE[1] decides if the two differ.
  c(takeoffClimbLatched, lawFlagsE[1]);
  c(altAlertSensorLatch, lawFlagsE[2]);
}

int CSAPFCC::Snap() {
  // Runs without asking for the direction. On a save it brings the record members up to date
  // before they are transferred; on a restore the transfers below overwrite what it wrote.
  HiddenStateInRecord(true);
  FCC_SNAP(altKnobSettled, SNAP_FLAGS);
  FCC_SNAP(captureWindow, SNAP_DOUBLE);
  // UpdateSpeedTargets compares this with the present altitude to find a crossing of the
  // changeover altitude. A stale value after a restore could switch the target between knots and
  // Mach without a real crossing.
  FCC_SNAP(prevAltitude, SNAP_DOUBLE);
  // Array elements are transferred singly and out of index order, here 2, 3, 0, 4 and 1 with other
  // items between them. A loop over the array would change the layout.
  FCC_SNAP(verticalLawState[2], SNAP_DOUBLE);
  FCC_SNAP(verticalLawState[3], SNAP_DOUBLE);
  FCC_SNAP(altTargetNotReached, SNAP_FLAGS);
  FCC_SNAP(casCopy, SNAP_DOUBLE);
  FCC_SNAP(altCaptureTarget, SNAP_DOUBLE);
  FCC_SNAP(altHoldTarget, SNAP_DOUBLE);
  FCC_SNAP(verticalLawState[0], SNAP_DOUBLE);
  FCC_SNAP(apDisconnectLatch, SNAP_FLAGS);
  FCC_SNAP(fmcSpeedOff, SNAP_FLAGS);
  FCC_SNAP(dualApproach, SNAP_FLAGS);
  FCC_SNAP(apSensorLatch, SNAP_FLAGS);
  FCC_SNAP(prevFlapHandle, SNAP_DOUBLE);
  speedLawRecord.Snap();
  FCC_SNAP(singleChannel, SNAP_FLAGS);
  FCC_SNAP(prevFmcTargetAltitude, SNAP_DOUBLE);
  FCC_SNAP(altCaptureInhibit, SNAP_FLAGS);
  FCC_SNAP(lawFlagsA[4], SNAP_FLAGS);
  FCC_SNAP(lawFlagsA[0], SNAP_FLAGS);
  FCC_SNAP(speedUnitChangedNow, SNAP_FLAGS);
  FCC_SNAP(speedIsMach, SNAP_FLAGS);
  FCC_SNAP(lawFlagsA[5], SNAP_FLAGS);
  FCC_SNAP(machCopy, SNAP_DOUBLE);
  FCC_SNAP(prevPitchMode, SNAP_INT16);
  FCC_SNAP(prevTargetAltitude, SNAP_DOUBLE);
  FCC_SNAP(lawFlagB, SNAP_FLAGS);
  FCC_SNAP(targetHeading, SNAP_DOUBLE);
  FCC_SNAP(targetAltitude, SNAP_DOUBLE);
  // The heading step compares the sign of this difference with the new one to see whether the
  // target was crossed.
  FCC_SNAP(prevHeadingDifference, SNAP_DOUBLE);
  FCC_SNAP(targetCas, SNAP_DOUBLE);
  // UpdateSpeedTargets takes this from targetCas in the frame the go-around engages and uses it
  // later with an engine out, so it cannot be worked out again in the middle of a go-around.
  FCC_SNAP(goAroundSpeed, SNAP_DOUBLE);
  FCC_SNAP(targetMach, SNAP_DOUBLE);
  FCC_SNAP(lawStateA[0], SNAP_DOUBLE);
  FCC_SNAP(targetVerticalSpeed, SNAP_DOUBLE);
  FCC_SNAP(fmcSpeedOn, SNAP_FLAGS);
  FCC_SNAP(turnSign, SNAP_BYTES);
  FCC_SNAP(lawFlagsA[1], SNAP_FLAGS);
  FCC_SNAP(verticalLawState[4], SNAP_DOUBLE);
  FCC_SNAP(vnavLevelSub, SNAP_FLAGS);
  FCC_SNAP(fmcSpeedActive, SNAP_FLAGS);
  FCC_SNAP(vnavPathSub, SNAP_FLAGS);
  FCC_SNAP(lawFlagsA[2], SNAP_FLAGS);
  FCC_SNAP(lawFlagsA[3], SNAP_FLAGS);
  FCC_SNAP(verticalLawState[1], SNAP_DOUBLE);
  FCC_SNAP(vnavSpeedSub, SNAP_FLAGS);
  FCC_SNAP(fdWasOn, SNAP_FLAGS);
  FCC_SNAP(fdWasOn2, SNAP_FLAGS);
  FCC_SNAP(prevTmcSpeedActive, SNAP_FLAGS);
  FCC_SNAP(prevIosTakeoffFlag, SNAP_FLAGS);

  speedTrimTimer53.Snap();
  speedTrimTimer52.Snap();
  deriv36.Snap();
  integ35.Snap();
  // With version 3 the test 3 > 3 fails: the timer keeps what it held and the next item is
  // cwsFlasher.
  if (SnapVersion > 3) targetAltitudeChangeTimer.Snap();
  cwsFlasher.Snap();
  apDisconnectFlasher.Snap();
  deadband50.Snap();
  backlash48.Snap();
  integLim46.Snap();
  integLim47.Snap();
  deadband51.Snap();
  backlash49.Snap();
  rateLimit45.Snap();
  rateLimit44.Snap();
  gsCrossTimer.Snap();
  crossTimer.Snap();
  locCrossTimer.Snap();
  lag31.Snap();
  lag30.Snap();
  follower33.Snap();
  lag29.Snap();
  derivLag34.Snap();
  pid32.Snap();
  integ28.Snap();
  goAroundSpeedDelay.Snap();
  speedTrimTimer54.Snap();
  deriv42.Snap();
  headingIntegrator.Snap();
  approachFlasher.Snap();
  testTimer.Snap();
  monitorTimer59.Snap();
  testEdge.Snap();
  airborneTimer.Snap();
  monitorTimer60.Snap();
  locStableTimer.Snap();
  locDevRate.Snap();
  altKnobSettleTimer.Snap();
  lowSpeedConfirmDelay.Snap();
  onGroundTimer.Snap();

  // The output record sits whole in the middle of the sequence. Its members that share a name with
  // the computer's, such as singleChannel and speedIsMach, are separate copies and are transferred
  // separately.
  output.Snap();

  deriv26.Snap();
  lag25.Snap();
  deriv27.Snap();
  lag23.Snap();
  integLim24.Snap();
  fader19.Snap();
  rateLimit16.Snap();
  rollRateLag.Snap();
  deriv15.Snap();
  rateLimit17.Snap();
  derivLag18.Snap();
  pitchRateLeadLag.Snap();
  lag22.Snap();
  washout21.Snap();
  lag14.Snap();
  lowSpeedArmDelay.Snap();
  fader12.Snap();
  follower11.Snap();
  elevatorLag.Snap();
  modes.altCaptureMode.Snap();
  modes.altHoldMode.Snap();
  modes.approachMode.Snap();
  modes.spareA.Snap();
  modes.spareB.Snap();
  modes.cwsPitchMode.Snap();
  modes.cwsRollMode.Snap();
  modes.flareMode.Snap();
  modes.levelChangeMode.Snap();
  modes.spareE.Snap();
  modes.spareC.Snap();
  modes.goAroundMode.Snap();
  modes.trackHoldMode.Snap();
  modes.glideslopeMode.Snap();
  modes.wingsLevelMode.Snap();
  modes.hdgSelMode.Snap();
  modes.lnavMode.Snap();
  modes.locMode.Snap();
  modes.spareD.Snap();
  modes.takeoffMode.Snap();
  modes.vnavMode.Snap();
  modes.vorMode.Snap();
  modes.vsMode.Snap();
  locConfirmTimer.Snap();
  gsConfirmTimer.Snap();
  fader40.Snap();
  derivLag41.Snap();
  pid39.Snap();
  vorCaptureDelay.Snap();
  rateLimitLag37.Snap();
  deriv38.Snap();

  FCC_SNAP(lateValueB, SNAP_DOUBLE);
  FCC_SNAP(prevAltitudeError, SNAP_DOUBLE);
  FCC_SNAP(fdOnlyRateGain, SNAP_DOUBLE);
  FCC_SNAP(fdOnlyLagGain, SNAP_DOUBLE);
  FCC_SNAP(sensorsInvalid, SNAP_FLAGS);
  FCC_SNAP(altAlertApproaching, SNAP_FLAGS);
  FCC_SNAP(altAlertLeaving, SNAP_FLAGS);
  FCC_SNAP(prevCws, SNAP_FLAGS);
  FCC_SNAP(locStable, SNAP_FLAGS);
  FCC_SNAP(prevCmd, SNAP_FLAGS);
  FCC_SNAP(lowSpeedConfirmed, SNAP_FLAGS);
  FCC_SNAP(masterHold, SNAP_FLAGS);
  FCC_SNAP(masterMemory, SNAP_FLAGS);
  FCC_SNAP(cwsRollWarnLatch, SNAP_FLAGS);
  FCC_SNAP(lawFlagsF[0], SNAP_FLAGS);
  FCC_SNAP(cmdMemory, SNAP_FLAGS);
  FCC_SNAP(lawFlagsE[1], SNAP_FLAGS);
  FCC_SNAP(prevEngineOut, SNAP_FLAGS);
  FCC_SNAP(cwsPitchWarnLatch, SNAP_FLAGS);
  FCC_SNAP(fdOnlyBars, SNAP_FLAGS);
  FCC_SNAP(outputsCleared2, SNAP_FLAGS);
  FCC_SNAP(flapOverspeedLatch, SNAP_FLAGS);
  FCC_SNAP(lawFlagG, SNAP_FLAGS);
  FCC_SNAP(lawFlagsF[1], SNAP_FLAGS);
  FCC_SNAP(gearSpeedLatch, SNAP_FLAGS);
  FCC_SNAP(flapSpeedLatch, SNAP_FLAGS);
  FCC_SNAP(gsExcessive, SNAP_FLAGS);
  FCC_SNAP(locConfirmed, SNAP_FLAGS);
  FCC_SNAP(gsConfirmed, SNAP_FLAGS);
  FCC_SNAP(approachArmed, SNAP_FLAGS);
  FCC_SNAP(approachActive, SNAP_FLAGS);
  FCC_SNAP(lawFlagC, SNAP_FLAGS);
  FCC_SNAP(lawFlagsE[0], SNAP_FLAGS);
  FCC_SNAP(locCaptureOk, SNAP_FLAGS);
  FCC_SNAP(approachMonitor, SNAP_FLAGS);
  FCC_SNAP(lawFlagsE[2], SNAP_FLAGS);
  FCC_SNAP(dualApproachNow, SNAP_FLAGS);
  FCC_SNAP(lowSpeedLatch2, SNAP_FLAGS);
  FCC_SNAP(gsWithin, SNAP_FLAGS);
  FCC_SNAP(locWithin, SNAP_FLAGS);
  // This latch sets and resets at different margins. Between them the present speed does not tell
  // its state, so it has to be stored; the same holds for the overspeed, gear and flap latches.
  FCC_SNAP(vmoMmoLatch, SNAP_FLAGS);
  FCC_SNAP(overspeedLatch, SNAP_FLAGS);
  FCC_SNAP(overspeedActive, SNAP_FLAGS);
  FCC_SNAP(lowSpeedLatch, SNAP_FLAGS);
  FCC_SNAP(verticalModeChanged, SNAP_FLAGS);
  FCC_SNAP(outputsCleared, SNAP_FLAGS);
  FCC_SNAP(lateralModeChanged, SNAP_FLAGS);
  FCC_SNAP(speedTrimCmdB, SNAP_DOUBLE);
  FCC_SNAP(speedTrimCmdA, SNAP_DOUBLE);
  FCC_SNAP(autoTrimCmdB, SNAP_DOUBLE);
  FCC_SNAP(autoTrimCmdA, SNAP_DOUBLE);
  // On a restore the value read here does not last: the closing HiddenStateInRecord(false) writes
  // lawFlagsA[0] over it.
  FCC_SNAP(takeoffSpeedPhase, SNAP_FLAGS);
  FCC_SNAP(vorCaptureOk, SNAP_FLAGS);
  // FCC_SNAP expands to a single call, so the unbraced condition covers all of it.
  if (SnapVersion > 3) FCC_SNAP(vorOverStation, SNAP_FLAGS);
  FCC_SNAP(dualState, SNAP_BYTES);
  // The turn side is held until the heading comes within the deadband or crosses the target, so a
  // turn under way keeps its direction after a restore.
  FCC_SNAP(turnDirection, SNAP_BYTES);
  FCC_SNAP(lawStateD[0], SNAP_DOUBLE);
  FCC_SNAP(lawStateD[1], SNAP_DOUBLE);
  FCC_SNAP(lawStateC[8], SNAP_DOUBLE);
  FCC_SNAP(lawStateC[7], SNAP_DOUBLE);
  FCC_SNAP(lawStateB, SNAP_DOUBLE);
  FCC_SNAP(invDt, SNAP_DOUBLE);
  FCC_SNAP(lawStateC[11], SNAP_DOUBLE);
  FCC_SNAP(lawStateC[9], SNAP_DOUBLE);
  FCC_SNAP(lawStateC[10], SNAP_DOUBLE);
  FCC_SNAP(stopwatch, SNAP_DOUBLE);
  FCC_SNAP(dt, SNAP_DOUBLE);
  FCC_SNAP(prevDt, SNAP_DOUBLE);
  FCC_SNAP(flapLimitSpeed, SNAP_DOUBLE);
  FCC_SNAP(lawStateC[6], SNAP_DOUBLE);
  FCC_SNAP(trimState[2], SNAP_DOUBLE);
  FCC_SNAP(trimState[3], SNAP_DOUBLE);
  FCC_SNAP(flapTableSpeed, SNAP_DOUBLE);
  FCC_SNAP(lawStateD[2], SNAP_DOUBLE);
  FCC_SNAP(prevGsDeviation, SNAP_DOUBLE);
  FCC_SNAP(lawStateA[1], SNAP_DOUBLE);
  // Stored apart from targetCas because the flap and gear limits at the end of UpdateSpeedTargets
  // lower the target but not the displayed speed.
  FCC_SNAP(displayCas, SNAP_DOUBLE);
  FCC_SNAP(displayMach, SNAP_DOUBLE);
  FCC_SNAP(lawStateC[4], SNAP_DOUBLE);
  FCC_SNAP(lawStateC[5], SNAP_DOUBLE);
  FCC_SNAP(lawStateC[3], SNAP_DOUBLE);
  FCC_SNAP(monitorValues[0], SNAP_FLOAT);
  FCC_SNAP(monitorValues[1], SNAP_FLOAT);
  FCC_SNAP(lawStateC[0], SNAP_DOUBLE);
  FCC_SNAP(lawStateC[2], SNAP_DOUBLE);
  FCC_SNAP(lawStateC[1], SNAP_DOUBLE);
  FCC_SNAP(trimState[0], SNAP_DOUBLE);
  FCC_SNAP(trimState[1], SNAP_DOUBLE);
  FCC_SNAP(vorCrossTrack, SNAP_DOUBLE);
  FCC_SNAP(lawWord, SNAP_INT32);
  FCC_SNAP(prevRollMode, SNAP_INT16);
  // Must follow the last transfer, since lawWord and trimState arrive late in the sequence. On a
  // restore this is the step that puts the values read into the laws; on a save it hands back what
  // the first call copied out.
  HiddenStateInRecord(false);
  return 1;
}
