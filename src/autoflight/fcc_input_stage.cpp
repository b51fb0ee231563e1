// The input stage of the flight-control computers: the pre-frame callback's
// copy of the other modules' blocks into the input block. A null slot leaves
// the values it would have given as they were.
#include <cmath>

#include "autoflight/csapfcc.h"
#include "autoflight/fcc_constants.h"
#include "blocks/autoflight/csaptmc_output.h"
#include "blocks/autoflight/csswc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/io/cshwflp_output.h"
#include "blocks/io/cshwgear_output.h"
#include "blocks/io/cshwmcp_output.h"
#include "blocks/io/cshwthr_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/ios/failure_items.h"
#include "blocks/ios/named_item_table.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "blocks/sim/csnviru_output.h"
#include "blocks/sim/csnvlrra_output.h"
#include "blocks/sim/csnvvhf_output.h"
#include "exec/config_file.h"
#include "exec/module_data_table.h"

namespace {

// The names of each computer's two failure items at the instructor station.
constexpr const char* kFailureItemNames[2][2] = {
    {FailureItemName(FailureItem::kFccAFail), FailureItemName(FailureItem::kFccASpeedTrimFail)},
    {FailureItemName(FailureItem::kFccBFail), FailureItemName(FailureItem::kFccBSpeedTrimFail)}};

const CSNVADCOutput* AirData(int side) {
  return side == 0 ? ModuleData<kSlotCSNVADC1>() : ModuleData<kSlotCSNVADC2>();
}
const CSNVIRUOutput* Iru(int side) {
  return side == 0 ? ModuleData<kSlotCSNVIRU1>() : ModuleData<kSlotCSNVIRU2>();
}
const CSNVVHFOutput* Vhf(int side) {
  return side == 0 ? ModuleData<kSlotCSNVVHF1>() : ModuleData<kSlotCSNVVHF2>();
}
const CSNVLRRAOutput* RadioAltimeter(int side) {
  return side == 0 ? ModuleData<kSlotCSNVLRRA1>() : ModuleData<kSlotCSNVLRRA2>();
}

// Vertical speed has its own no-value marker, hence the separate test. An unpowered unit is
// invalid whatever its values say.
bool IruValid(const CSNVIRUOutput& iru) {
  return iru.powered && !FccIsNoVs(iru.verticalSpeed) && !FccIsNoValue(iru.magneticHeading) &&
         !FccIsNoValue(iru.bankAngle);
}

}  // namespace

void FCCreadTunables(CSAPFCC& fcc) { FccReadTunables(OptionsDat, &fcc.in.tunables); }

void FCCreadSpare(CSAPFCC&) {}

// Gathers one frame of inputs for this computer. The order matters: the panel is read before the
// inertial data and the stall warning before the gear lever, so those two steps work with last
// frame's vertical speed and lever position.
void CSAPFCC::ReadInputs() {
  FccInputBlock& i = in;
  if (XEQStartupFlag) {
    FCCreadTunables(*this);
    // The failure items are looked up by name once, in the start-up call. Later frames use the
    // stored results.
    for (int k = 0; k < 2; ++k) failureItems[k] = SensorFindItem(kFailureItemNames[side_][k]);
  }
  i.failureItem1Active = SensorItemActive(failureItems[0]);
  i.failureItem2Active = SensorItemActive(failureItems[1]);

  // The exclusive or swaps the sides: 0 gives 1 and 1 gives 0.
  otherFcc = Instance(side_ ^ 1);
  lampSourceSide = 0;
  output.side = static_cast<int8_t>(side_);

  FCCreadMcp(*this);
  FCCreadAirData(*this);
  FCCreadFmc(*this);
  FCCreadIru(*this);
  FCCreadIls(*this);
  FCCreadVor(*this);
  FCCreadTmc(*this);
  FCCreadStallWarning(*this);
  FCCreadAircraftState(*this);

  if (const auto* mcp = ModuleData<kSlotCSHWMCP>()) {
    // The panel's buttons are named A and B, while the rest of the code thinks in own and other.
    // For side 1 button B is the own one, so each pair is read crosswise.
    const bool a = side_ == 0;
    i.fdSwitch = a ? mcp->fdSwitchA : mcp->fdSwitchB;
    i.cmdOwnPress = i.edges[kButtonCmdOwn].Step(a ? mcp->cmdButtonA : mcp->cmdButtonB);
    i.cmdOtherPress = i.edges[kButtonCmdOther].Step(a ? mcp->cmdButtonB : mcp->cmdButtonA);
    i.cwsOwnPress = i.edges[kButtonCwsOwn].Step(a ? mcp->cwsButtonA : mcp->cwsButtonB);
    i.cwsOtherPress = i.edges[kButtonCwsOther].Step(a ? mcp->cwsButtonB : mcp->cwsButtonA);
  } else {
    // Presses must be cleared without a panel, or the last one would be seen again in every frame.
    // The switch position fdSwitch keeps its value.
    i.cmdOwnPress = i.cmdOtherPress = i.cwsOwnPress = i.cwsOtherPress = 0;
  }

  if (const auto* flp = ModuleData<kSlotCSHWFLP>()) {
    i.flapPosition = flp->position;
    // Read after FCCreadAircraftState has copied flapDetent, which leaves flapHandle one frame
    // behind this value.
    i.flapDetent = flp->handle;
    i.flapsUp = flp->handle <= kFccFlapsUpDetent;
  }

  if (const auto* ra = RadioAltimeter(side_)) i.radioAltitude = ra->radioAltitude;
  FCCreadSpare(*this);
}

// Copies the panel's selected values and turns its buttons into presses for the mode logic. What a
// press means can depend on the present modes: the VNAV and level change buttons may come out as a
// different request.
void FCCreadMcp(CSAPFCC& fcc) {
  FccInputBlock& i = fcc.in;
  const CSHWMCPOutput* mcp = ModuleData<kSlotCSHWMCP>();
  if (!mcp) {
    // No panel: nothing is pressed, and the values keep what they had.
    i.spdIntvPress = i.vnavPress = i.lnavPress = i.vorLocPress = i.appPress = i.hdgSelPress = i.lvlChgPress =
        i.altHoldPress = i.vsPress = i.n1Press = i.coPress = 0;
    i.vsKnobMoved = i.speedKnobMoved = i.headingKnobMoved = i.altKnobMoved = 0;
    return;
  }
  i.mcpPowered = mcp->powered;
  i.mcpMach = mcp->selectedMach;
  i.mcpSpeed = mcp->selectedSpeed;
  i.mcpHeading = mcp->selectedHeading;
  i.mcpVerticalSpeed = mcp->selectedVerticalSpeed;
  i.mcpAltitude = mcp->selectedAltitude;
  i.mcpBankLimit = mcp->selectedBankLimit;
  i.apDisengageBar = mcp->disengageBar;

  i.spdIntvPress = i.edges[kButtonSpdIntv].Step(mcp->spdIntvButton);
  // Cleared before the branches because these three can be raised by another button too, and the
  // lines below add to them. On the glideslope and localizer they simply stay zero.
  i.lvlChgPress = i.altHoldPress = i.vsPress = 0;
  if (fcc.output.pitchMode == kPitchGlideslope && fcc.output.rollMode == kRollLocVor) {
    // On the glideslope and localizer no mode button reaches the mode logic.
    i.vnavPress = i.lnavPress = i.vorLocPress = i.appPress = i.hdgSelPress = i.n1Press = i.coPress = 0;
  } else {
    i.lnavPress = i.edges[kButtonLnav].Step(mcp->lnavButton);
    const uint8_t vnavEdge = i.edges[kButtonVnav].Step(mcp->switch71);
    // With the option set, pressing VNAV while it is engaged leaves it: for altitude hold when the
    // aircraft is nearly level, for level change otherwise. VNAV itself then sees no press.
    if (fcc.modes.vnavMode.engaged && i.tunables.vnavButtonOption) {
      if (std::fabs(i.verticalSpeed) < kFccVnavLevelVerticalSpeed)
        i.altHoldPress = vnavEdge;
      else
        i.lvlChgPress = vnavEdge;
      i.vnavPress = 0;
    } else {
      i.vnavPress = vnavEdge;
    }
    const uint8_t lvlChgEdge = i.edges[kButtonLvlChg].Step(mcp->lvlChgButton);
    // With the option set, a second press of level change asks for vertical speed instead.
    if (fcc.output.pitchMode == kPitchLevelChange && i.tunables.vnavButtonOption) {
      i.vsPress = lvlChgEdge;
      i.lvlChgPress = 0;
    } else {
      // Keeps a level change request that came from the VNAV button above; a plain assignment
      // would lose it.
      i.lvlChgPress = i.lvlChgPress || lvlChgEdge;
    }
    i.altHoldPress = i.altHoldPress || i.edges[kButtonAltHold].Step(mcp->altHoldButton);
    i.vsPress = i.vsPress || i.edges[kButtonVs].Step(mcp->vsButton);
    i.n1Press = i.edges[kButtonN1].Step(mcp->switch61);
    i.appPress = i.edges[kButtonApp].Step(mcp->appButton);
    i.vorLocPress = i.edges[kButtonVorLoc].Step(mcp->vorLocButton);
    i.hdgSelPress = i.edges[kButtonHdgSel].Step(mcp->hdgSelButton);
    i.coPress = i.edges[kButtonCo].Step(mcp->changeoverButton);
  }
  const int32_t knobs = mcp->knobWord;
  // Each knob has its own bit in the word, so several can be reported as moved in the same frame.
  i.vsKnobMoved = (knobs & kMcpVerticalSpeedKnob) != 0;
  i.speedKnobMoved = (knobs & kMcpSpeedKnob) != 0;
  i.headingKnobMoved = (knobs & kMcpHeadingKnob) != 0;
  i.altKnobMoved = (knobs & kMcpAltitudeKnob) != 0;
}

// Without an air data block everything stays as it was, the validity flag included. This differs
// from the inertial data, where a missing block makes the side invalid.
void FCCreadAirData(CSAPFCC& fcc) {
  const CSNVADCOutput* adc = AirData(fcc.Side());
  if (!adc) return;
  FccInputBlock& i = fcc.in;
  i.maxOperatingSpeed = adc->maxOperatingSpeed;
  i.maxOperatingMach = adc->maxOperatingMach;
  i.altitude = adc->altitude;
  i.pressureAltitude = adc->pressureAltitude;
  i.cas = adc->calibratedAirspeed;
  i.tas = adc->trueAirspeed;
  i.mach = adc->machNumber;
  i.airDataTerm = adc->staticPressureScaled;
  // Tests the airspeed just copied, so it has to follow that assignment. A unit that reports no
  // failure is still invalid when its airspeed holds the no-value marker.
  i.adcValid = !adc->failed && !FccIsNoValue(i.cas);
}

void FCCreadFmc(CSAPFCC& fcc) {
  const FmcOutputBlock* fmc = ModuleData<kSlotCSFMFMC>();
  if (!fmc) return;
  FccInputBlock& i = fcc.in;
  i.fmcTargetAltitude = fmc->guidance54977[3];
  i.fmcReferenceAltitude = fmc->guidance54977[4];
  // The cast makes the flag signed, so a byte of 255 reads as -1 and counts as not valid, as zero
  // does. The other casts compared with zero work the same way.
  i.fmcVnavValid = static_cast<int8_t>(fmc->vnavValid) > 0;
  i.fmcTargetSpeed = fmc->vnavTargetSpeed;
  i.fmcPhaseCode = fmc->vnavPhaseOut;
  i.fmcVerticalValid = static_cast<int8_t>(fmc->vnavVerticalSpeedValid) > 0;
  i.fmcLnavValid = static_cast<int8_t>(fmc->lnavEngaged) > 0;
  i.fmcVnavMode = fmc->autoflightFlags53524[1];
  i.fmcPathFlag = static_cast<int32_t>(fmc->vnavPathActive);
  i.fmcLevelState = static_cast<int8_t>(fmc->vnavCaptureState);
  i.fmcVnavSubMode = fmc->vnavAnnunciation;
  i.fmcPathDeviation = fmc->vnavDeviation;
  i.fmcVerticalSpeed = fmc->vnavVerticalSpeed;
  i.fmcTurnRateCommand = fmc->lnavSteeringCommand;
  i.fmcSpeedTrimRef = fmc->guidance52738[3];
  i.fmcAltitudeFlag = fmc->vnavWaitingForPredictions;
  // One missing coordinate is enough to make the limits invalid.
  i.fmcLimitsValid = !FccIsNoValue(fmc->predPoint8Lat) && !FccIsNoValue(fmc->predPoint8Lon);
  i.fmcRunning = fmc->fmcRunning > 0;
}

// Takes the values from the own side's unit but judges both. If the own block is missing, the old
// values stay while ownIruValid goes to zero, so users must look at the flag before the numbers.
void FCCreadIru(CSAPFCC& fcc) {
  FccInputBlock& i = fcc.in;
  const CSNVIRUOutput* own = Iru(fcc.Side());
  const CSNVIRUOutput* other = Iru(fcc.Side() ^ 1);
  if (own) {
    i.verticalSpeed = own->verticalSpeed;
    i.heading = own->magneticHeading;
    i.headingStandby = own->trueHeading;
    i.trackB = own->magneticTrack;
    i.bankAngle = own->bankAngle;
    i.rollRate = own->rollRate;
    i.pitchAngle = own->pitchAttitude;
    i.pitchRate = own->pitchRate;
    i.yawRate = own->spareValueA;
    i.groundSpeed = own->groundSpeed;
    i.track = own->trueTrack;
    i.normalAccel = own->airspeedRate;
    i.pitchRateB = own->spareValueF;
  }
  i.ownIruValid = own && IruValid(*own);
  i.otherIruValid = other && IruValid(*other);
  // Both units must be good: EngagementStep drops the autopilot and the flight-director bars go
  // out of view when either one fails.
  i.irusValid = i.ownIruValid && i.otherIruValid;
}

void FCCreadIls(CSAPFCC& fcc) {
  const CSNVVHFOutput* vhf = Vhf(fcc.Side());
  FccInputBlock& i = fcc.in;
  if (!vhf) {
    i.gsValid = i.locValid = 0;
    // A deviation of zero would look like being exactly on the beam, so missing signals get a
    // failure marker instead.
    i.gsDeviation = kFccVsFailed;
    i.locBearingOffset = kFccFailed;
    return;
  }
  // The marker test is needed besides the status, since a receiver may report status 5 while the
  // deviation holds no value.
  i.gsValid = static_cast<int8_t>(vhf->glideslopeStatus) == 5 && !FccIsNoVs(vhf->glideslopeDeviation);
  i.gsDeviation = i.gsValid ? vhf->glideslopeDeviation : kFccVsFailed;
  // The frequency must match the one stored in the previous frame. A retune past
  // kFccFrequencyChange is therefore invalid for one frame and can become valid in the next, so a
  // deviation from the old station is not taken for the new one.
  i.locValid = vhf->navStatus == 5 && std::fabs(vhf->frequency - i.ilsFrequency) < kFccFrequencyChange &&
               vhf->ilsTuned && !FccIsNoVs(vhf->deviation);
  if (i.locValid) {
    // Without an environment block the variation counts as zero and the bearing goes through
    // unchanged.
    double magVar = 0.0;
    if (const auto* env = ModuleData<kSlotCSENV>()) magVar = env->magneticVariation;
    i.locDeviation = -vhf->deviation / kFccLocDeviationScale;
    i.ilsDistance = vhf->stationDistance;
    // The bearing is corrected with the environment's variation and the course with the station's
    // own. Both are wrapped to one turn before being compared: 350 plus 15 becomes 5.
    i.ilsBearing = FccWrap360(vhf->bearing + magVar);
    i.locCourse = FccWrap360(vhf->localizerCourse + vhf->stationMagVar);
    i.locBearingOffset = FccAngleBetween(i.ilsBearing, i.locCourse);
  } else {
    i.locBearingOffset = kFccFailed;
  }
  // Must come after the validity test, which needs the previous frequency. Storing zero when no
  // ILS is tuned also gives a newly tuned one its invalid first frame.
  i.ilsFrequency = vhf->ilsTuned ? vhf->frequency : 0.0;
}

void FCCreadVor(CSAPFCC& fcc) {
  const CSNVVHFOutput* vhf = Vhf(fcc.Side());
  FccInputBlock& i = fcc.in;
  if (!vhf) {
    i.vorValid = 0;
    return;
  }
  // A VOR is usable only with distance, bearing and selected course all present and no ILS tuned.
  // As with the localizer, a changed frequency fails for one frame.
  i.vorValid = vhf->navStatus != 0 && vhf->dmeDistance != kFccDmeFailed &&
               vhf->dmeDistance != kFccDmeNoData && !FccIsNoValue(vhf->bearing) &&
               vhf->selectedCourse != kFccFailed && !vhf->ilsTuned &&
               std::fabs(vhf->frequency - i.vorFrequency) < kFccFrequencyChange;
  // Stored before the early return below. If it were skipped for an invalid signal, the old
  // frequency would stay for comparison and a new station could not become valid.
  i.vorFrequency = vhf->ilsTuned ? 0.0 : vhf->frequency;
  if (!i.vorValid) return;
  double magVar = 0.0;
  if (const auto* env = ModuleData<kSlotCSENV>()) magVar = env->magneticVariation;
  // Starts from the last course, so a missing panel keeps it instead of falling to zero.
  double course = i.vorCourse;
  if (const auto* mcp = ModuleData<kSlotCSHWMCP>())
    course = FccWrap360((fcc.Side() == 0 ? mcp->captainCourse : mcp->firstOfficerCourse) + magVar);
  i.vorDistance = vhf->stationDistance;
  i.vorBearing = FccWrap360(vhf->bearing + magVar);
  i.vorCourse = course;
  double d = FccWrap180(i.vorBearing - i.vorCourse);
  // Past the limit the aircraft is on the other side of the station, and the deviation is taken
  // from the reciprocal course. With bearing 200 and course 10, d is -170; if that exceeds the
  // limit, the reciprocal gives -10 and the stored deviation is 10.
  if (std::fabs(d) > kFccVorDeviationLimit) d = -FccWrap180(i.vorBearing + 180.0 - i.vorCourse);
  i.vorDeviation = -d;
}

void FCCreadTmc(CSAPFCC& fcc) {
  const CSAPTMCOutput* tmc = ModuleData<kSlotCSAPTMC>();
  if (!tmc) return;
  FccInputBlock& i = fcc.in;
  i.tmcArmedOnlyEntry = tmc->armedOnlyEntry;
  i.tmcArmed = tmc->flag1;
  i.tmcReduction = tmc->flag6;
  // Three flags come from the one mode code, so the mode logic can test them without knowing the
  // codes.
  i.tmcGoAround = tmc->IsModeCode(kTmcModeGoAround);
  i.tmcSpeedMode = tmc->IsModeCode(kTmcModeSpeed);
  i.tmcThrustMode = tmc->IsModeCode(kTmcModeThrust);
  i.tmcLowSpeedAlert = tmc->lowSpeedProtectionAlert;
  i.tmcSpeedActive = tmc->speedModeActive;
}

void FCCreadStallWarning(CSAPFCC& fcc) {
  const CSSWCOutput* swc1 = ModuleData<kSlotCSSWC1>();
  // Both computers prefer unit 1 and turn to unit 2 when the first is absent or not valid, so the
  // speeds and pitch margin do not depend on the side.
  const CSSWCOutput* swc = swc1 && swc1->valid ? swc1 : ModuleData<kSlotCSSWC2>();
  FccInputBlock& i = fcc.in;
  if (swc) {
    i.swcMaxSpeed = swc->maxSpeed;
    i.swcMinManeuverSpeed = swc->minManeuverSpeed;
    i.swcPitchMargin = swc->pitchLimit;
    i.swcFlapSpeed = swc->referenceSpeed;
  }
  // Runs even without a stall warning block. The lever position is the one FCCreadAircraftState
  // stored last frame, so the limit follows a lever movement one frame later.
  i.gearLimitSpeed = i.gearLeverUp ? kFccGearLimitUp : kFccGearLimitDown;
}

// Collects what comes from the aircraft, its engines and controls and the instructor station. Each
// block is tested by itself, so a missing one leaves the others' values fresh.
void FCCreadAircraftState(CSAPFCC& fcc) {
  FccInputBlock& i = fcc.in;
  if (const auto* env = ModuleData<kSlotCSENV>()) {
    i.latitude = env->latitude;
    i.longitude = env->longitude;
    i.onGround = env->onGround;
    i.onGround2 = env->touchdownEvent;
    i.heightAboveTerrain = env->heightAboveGround;
    i.isaDeviation = env->isaDeviation;
    i.weightReference = env->grossWeight;
  }
  if (const auto* aero = ModuleData<kSlotCSAERO>()) {
    i.aeroTermA = aero->angleOfAttack;
    i.aeroTermB = aero->dragFactor;
  }
  const CSHWTHROutput* thr = ModuleData<kSlotCSHWTHR>();
  // The same scale is applied to the sum of both levers here and to the sum of both fan speeds
  // below, so changing it affects both tests.
  if (thr) i.leversForward = (thr->leverAngle[0] + thr->leverAngle[1]) * kFccLeverScale > kFccLeversForward;
  if (const auto* eng = ModuleData<kSlotCSENG>()) {
    i.engineN1A = eng->fanSpeed[0];
    i.engineN1B = eng->fanSpeed[1];
    i.engineTerm = eng->totalFuelFlow;
    double n1Limit = 0.0;
    if (const auto* tmc = ModuleData<kSlotCSAPTMC>()) n1Limit = tmc->n1Limit;
    // Only running engines count for the thrust comparison. With one shut down, the other is
    // compared with the limit by itself, since an average would be pulled down by the stopped
    // engine. With none running, tracking is off.
    const bool runningA = i.engineN1A > kFccEngineRunningN1, runningB = i.engineN1B > kFccEngineRunningN1;
    if (runningA && runningB)
      i.n1Tracking = std::fabs((i.engineN1A + i.engineN1B) * kFccLeverScale - n1Limit) < kFccN1TrackingBand;
    else if (runningA || runningB)
      i.n1Tracking = std::fabs((runningA ? i.engineN1A : i.engineN1B) - n1Limit) < kFccN1TrackingBand;
    else
      i.n1Tracking = 0;
  }
  i.powered = 1;
  // Set from the start-up call through the first frame's.
  i.firstFrame = XEQStartupFlag || fcc.startupCallSeen;
  // Updated after its use above, which stretches the flag by one call: the start-up call sets
  // firstFrame, the next call still finds this set, and the one after that clears firstFrame.
  // Until then the autopilot is held out and the bars stay unavailable.
  fcc.startupCallSeen = XEQStartupFlag != 0;
  // Keeps the detent from the previous frame, because ReadInputs reads the new one after this
  // method returns.
  i.flapHandle = i.flapDetent;
  if (const auto* gear = ModuleData<kSlotCSHWGEAR>()) {
    // Renumbers the lever: 0 stays 0, 2 becomes 1, and every other position becomes 2.
    i.gearLeverCode = gear->leverPosition == 0 ? 0 : (gear->leverPosition == 2 ? 1 : 2);
    i.gearLeverUp = gear->gearUp;
  }
  if (const auto* ios = ModuleData<kSlotCIOS>()) {
    i.iosResetFlag = ios->simSwitch876;
    i.iosFreeze = ios->freeze;
    i.iosReposition = ios->reposition;
    i.iosReposition2 = ios->reposition;
    i.iosTakeoffFlag = ios->aeroCommandB;
  }
  // The instructor station's take-off command counts as the levers' TO/GA switches.
  const CIOSOutput* station = ModuleData<kSlotCIOS>();
  // Either source may be missing, so each pointer is tested before it is read.
  const bool toga = (thr && (thr->switchA[0] || thr->switchA[1])) || (station && station->autoflightCommand);
  // Both sources share one detector, so a second one joining while the first is held is not a new
  // press.
  i.togaPress = i.edges[kButtonToga].Step(toga);
  i.wheelForceA = i.wheelForceLagA.Step(0.0f);
  i.wheelForceB = i.wheelForceLagB.Step(0.0f);
  if (const auto* eng = ModuleData<kSlotCSENG>()) i.engineOut = eng->engineOut;
}
