// The FMC's input stage: its options on the first call, then every frame the
// values of the other modules' blocks, with the no-value markers where a
// block is absent or reports no data.
#include <bit>
#include <cstring>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/autoflight/csaptmc_output.h"
#include "blocks/autoflight/csswc_output.h"
#include "blocks/io/cshwcdu_output.h"
#include "blocks/io/cshwecp_output.h"
#include "blocks/io/cshwflp_output.h"
#include "blocks/io/cshwgear_output.h"
#include "blocks/io/cshwmcp_output.h"
#include "blocks/io/cshwnav_output.h"
#include "blocks/ios/named_item_table.h"
#include "blocks/ndb/cndb_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "blocks/sim/csnvgps_output.h"
#include "blocks/sim/csnviru_output.h"
#include "blocks/sim/csnvvhf_output.h"
#include "blocks/snap/csnap_output.h"
#include "exec/config_file.h"
#include "exec/fixed_text.h"
#include "exec/module_data_table.h"
#include "fms/csfmfmc.h"
#include "fms/fmc_input_sources.h"
#include "fms/page_constants.h"

// Gathers one frame's worth of simulator state into the FMC's input record `in`, reading each
// source through its module block pointer, which may be null. A first-call branch loads the
// options and turns failure names into item numbers; every later frame tests those numbers
// directly. The rest runs as one straight pass whose order matters: environment and aerodynamic
// values are stored first because the air-data fallbacks read them back from `in`, and power flags
// are set before the failure items clear them.
extern ConfigFile OptionsDat;

int32_t FmcFindNamedItem(const CIOSOutput* ios, const char* name) {
  return NamedItemTable::FindByName(ios, name);
}

bool FmcNamedItemActive(const CIOSOutput* ios, int32_t n) { return NamedItemTable::IsActive(ios, n); }

// An absent block is handled in one of three ways. Environment, aerodynamic, thrust-computer and
// flight-control mode fields keep what an earlier frame stored; positions, speeds and weights
// mostly go to a no-value marker; switches and keys mostly go to 0. Keep a field's way when
// changing it, since readers of `in` can't see whether the block was there.
void CSFMFMC::ReadInputs() {
  const auto* ios = ModuleData<kSlotCIOS>();
  if (inputsFirstCall) {
    FmcReadOptions(OptionsDat, &options);
    in.firstCallDone = 1;
    // The numbers are stored by position, so the order of kFmcFailureItemNames is fixed by the
    // tests at the end of this method: 0 the whole FMC, 1 the left CDU, 2 the right CDU, 3 the
    // page failure. They are not looked up again while inputsFirstCall stays 0.
    for (int i = 0; i < 4; ++i) failureItems[i] = FmcFindNamedItem(ios, kFmcFailureItemNames[i]);
    inputsFirstCall = 0;
  }

  const auto* ndb = ModuleData<kSlotCNDB>();
  // True just while the countdown reads exactly 1; at 2 or 0 it is false, so the flag marks one
  // step of the database switch rather than its whole length.
  in.databaseChanged = ndb && (ndb->switchCountdown) == 1;
  in.pagePulse = 0;

  // The engaged flight-control computer: 1, else 2, else 1.
  const auto* fcc1 = ModuleData<kSlotCSAPFCC1>();
  const auto* fcc2 = ModuleData<kSlotCSAPFCC2>();
  const CSAPFCCOutput* fcc = fcc1;
  // Computer 2 is taken only when it is engaged and computer 1 is absent or has neither channel
  // engaged. With both engaged, computer 1 wins; with neither, the pointer stays at computer 1,
  // which may be null, hence the test that follows.
  if (!(fcc1 && (fcc1->engagedA || fcc1->engagedB)) && fcc2 && (fcc2->engagedA || fcc2->engagedB)) fcc = fcc2;
  if (fcc) {
    in.fccArmedPitchMode = static_cast<uint16_t>(fcc->armedPitchMode);
    in.fccPitchMode = static_cast<uint16_t>(fcc->pitchMode);
    in.fccArmedRollMode = static_cast<uint16_t>(fcc->armedRollMode);
    in.fccRollMode = static_cast<uint16_t>(fcc->rollMode);
    in.fccBankLimit = static_cast<float>(fcc->bankLimit);
    in.fccTurnRate = static_cast<float>(fcc->turnRateOut);
    in.fccSelectedAltitude = static_cast<float>(fcc->targetAltitudeInt);
    in.fccAutoSpeedActive = fcc->autoSpeedActive;
  }
  // Taken from either computer, independent of the one chosen above, so VNAV can read engaged
  // while the modes come from the other unit.
  in.vnavEngaged = (fcc1 && fcc1->vnavEngaged) || (fcc2 && fcc2->vnavEngaged);
  // The pilot has the speed while the FMC's speed is not the computer's
  // automatic one: with VNAV engaged that is a speed intervention.
  in.speedIntervention = fcc && !fcc->autoSpeedActive ? 1 : 0;
  in.speedIsMach = fcc ? fcc->speedIsMach : 0;

  const auto* env = ModuleData<kSlotCSENV>();
  if (env) {
    in.envIsaDeviation = static_cast<float>((env->isaDeviation));
    in.latitude = (env->latitude);
    in.longitude = (env->longitude);
    in.onGround = env->onGround;
    in.touchdownEvent = env->touchdownEvent;
    in.magneticVariation = static_cast<float>(env->magneticVariation);
    in.totalAirTemperature = static_cast<float>(env->totalAirTemperature);
    in.staticAirTemperature = static_cast<float>(env->staticAirTemperature);
    in.groundElevation = static_cast<float>(env->groundElevation);
    in.sensorAltitude = static_cast<float>(env->sensorAltitude);
    in.heightAboveGround = static_cast<float>(env->heightAboveGround);
  }
  if (const auto* aero = ModuleData<kSlotCSAERO>()) {
    in.bankAngle = static_cast<float>(aero->bankAngle);
    in.groundSpeed = static_cast<float>(aero->groundSpeed);
    in.calibratedAirspeed = static_cast<float>(aero->calibratedAirspeed);
    in.machNumber = static_cast<float>(aero->machNumber);
    in.trueAirspeed = static_cast<float>(aero->trueAirspeed);
    in.trueTrack = static_cast<float>(aero->trueTrack);
    in.trueHeading = static_cast<float>(aero->trueHeading);
    in.magneticHeading = static_cast<float>(aero->magneticHeading);
    in.verticalSpeed = static_cast<float>(aero->verticalSpeed);
    in.dragFactor = aero->dragFactor;
  }

  // Power is assumed anew every frame; the failure tests at the end take it away again. Without
  // this reset a cleared failure would leave the units dark.
  in.powered = in.leftCduPowered = in.rightCduPowered = 1;
  const auto* ecp = ModuleData<kSlotCSHWECP>();
  auto& fd = in.fixedDiscretes;
  fd.ecpSelector = ecp ? ecp->selector : 0;
  fd.zero = 0;
  in.stepEnable[0] = fd.ecpSelector;
  in.stepEnable[1] = fd.zero;

  auto gps = [](const CSNVGPSOutput* g, int32_t& valid, double& lat, double& lon) {
    valid = 0;
    lat = lon = kFplNone999;
    if (!g) return;
    // Validity and the two coordinates rest on separate status flags, so a unit can read valid
    // while its latitude or longitude is still -999. Test the coordinate itself before using it.
    valid = (g->statusSixFlag) == 0;
    if (!(g->statusFlags[0])) lat = (g->latitude);
    if (!(g->statusFlags[1])) lon = (g->longitude);
  };
  gps(ModuleData<kSlotCSNVGPS1>(), in.gpsValid1, in.gpsLat1, in.gpsLon1);
  gps(ModuleData<kSlotCSNVGPS2>(), in.gpsValid2, in.gpsLat2, in.gpsLon2);

  if (const auto* mcp = ModuleData<kSlotCSHWMCP>()) {
    in.mcpN1Button = mcp->n1Button;
    in.mcpSelectedAltitude = static_cast<float>(mcp->selectedAltitude);
    // The panel's value counts only with the selector at 3; at any other position 0 is stored,
    // which is also what the floor comparison further down then sees.
    in.mcpSelectedValue = (mcp->selector) == 3 ? static_cast<float>((mcp->selectedValue)) : 0.0f;
    in.mcpSpeed = mcp->selectedSpeed;
    in.mcpMach = mcp->selectedMach;
    in.altitudeIntervention = mcp->altIntvButton;
  } else {
    in.altitudeIntervention = 0;
    in.mcpSelectedValue = 0.0f;
    in.mcpSelectedAltitude = kNoAltitudeF;
    in.mcpSpeed = -999;
    in.mcpMach = -999.0f;
  }
  // The speed targets' flap limits, from stall-warning computer 1 as the
  // flight-control computers take theirs: its speed for the flap setting and
  // its Mach limit. A unit that is not valid publishes -999 in both.
  if (const auto* swc = ModuleData<kSlotCSSWC1>()) {
    in.flapLimitSpeed = swc->referenceSpeed;
    in.flapLimitMach = swc->machLimitC;
  } else {
    in.flapLimitSpeed = in.flapLimitMach = kFplNone999;
  }
  if (const auto* tmc = ModuleData<kSlotCSAPTMC>()) {
    in.tmcArmed = tmc->flag1;
  }
  const auto* eng = ModuleData<kSlotCSENG>();
  // The fuel on board, not the flow: the FMC keeps it as its fuel weight;
  // without engines no fuel is sensed.
  in.fuelQuantity = eng ? static_cast<float>(eng->fuelQuantity) : static_cast<float>(kFmcNoWeight);
  in.totalFuelFlow = eng ? static_cast<float>(eng->totalFuelFlow) : 0.0f;

  const auto* adc1 = ModuleData<kSlotCSNVADC1>();
  const auto* adc2 = ModuleData<kSlotCSNVADC2>();
  in.adcStatus1 = adc1 ? adc1->status : 0;
  in.adcStatus2 = adc2 ? adc2->status : 0;
  // Markers go in first so that a missing computer 1 leaves them standing. Computer 2 contributes
  // its status and no values.
  in.adcAltitude = -10000.0f;
  in.maxOperatingSpeed = in.maxOperatingMach = kFplNone999;
  in.adcSpeed1 = in.adcSpeed2 = kFplNone999;
  in.airDataTemperature = kFplNone99999;
  if (adc1) {
    in.maxOperatingSpeed = static_cast<float>(adc1->maxOperatingSpeed);
    in.maxOperatingMach = static_cast<float>(adc1->maxOperatingMach);
    in.adcAltitude = static_cast<float>((adc1->altitude));
    in.adcSpeed1 = static_cast<float>((adc1->speedA));
    in.adcSpeed2 = static_cast<float>((adc1->speedB));
    in.airDataTemperature = static_cast<float>(adc1->staticAirTemperature);
  }
  // The exact comparison works because -10000 is representable in a float and is stored, not
  // computed. It catches both a missing computer and one that publishes the marker. The
  // replacement was copied from the environment block earlier in this call.
  if (in.adcAltitude == -10000.0f) in.adcAltitude = in.sensorAltitude;
  if (in.adcSpeed1 < kFmcAdcSpeedFloor) in.adcSpeed1 = in.calibratedAirspeed;
  // Both speeds share one floor, but the second falls back to Mach, not to airspeed, so the two
  // fields are not interchangeable.
  if (in.adcSpeed2 < kFmcAdcSpeedFloor) in.adcSpeed2 = in.machNumber;

  for (int u = 0; u < 2; ++u) {
    const auto* iru = u == 0 ? ModuleData<kSlotCSNVIRU1>() : ModuleData<kSlotCSNVIRU2>();
    // Set before the null test so that an absent unit shows no position; its ground speed and
    // alignment fields are left as they were.
    in.iruLat[u] = in.iruLon[u] = kFplNone999;
    if (!iru) continue;
    const float lat = (iru->latitude), lon = (iru->longitude);
    // The unit's own no-value code is translated to -999, the marker used in the rest of `in`. The
    // aligning code is not translated and passes through as a latitude, which is why hasPosition
    // tests for it as well.
    in.iruLat[u] = lat == kFmcIruNoValue ? kFplNone999 : lat;
    in.iruLon[u] = lon == kFmcIruNoValue ? kFplNone999 : lon;
    in.iruGroundSpeed[u] = iru->groundSpeed;
    in.iruAlignState[u] = static_cast<uint16_t>(iru->alignState);
    in.iruAlignRequest[u] = iru->alignFlashRequest;
    // Wind comes from the first unit alone, even when selectedIru later points to the second.
    if (u == 0) {
      in.iruWindDirection = iru->windDirection;
      in.iruWindSpeed = iru->windSpeed;
    }
  }
  const auto hasPosition = [&](int u) {
    return in.iruLat[u] != kFplNone999 && in.iruLat[u] != kFmcIruAligning;
  };
  // A zero-based index: 1 only if the first unit lacks a position and the second has one. When
  // neither has one it stays 0, so the selection by itself does not prove a usable position.
  in.selectedIru = !hasPosition(0) && hasPosition(1) ? 1 : 0;
  for (int u = 0; u < 2; ++u) {
    const auto* nav = u == 0 ? ModuleData<kSlotCSHWNAV1>() : ModuleData<kSlotCSHWNAV2>();
    in.navPanelFrequency[u] = nav ? static_cast<float>(nav->frequency) : 0.0f;
    in.receiverAvailable[u] = 1;
  }

  // One ILS identifier serves both receivers: receiver 2 writes last.
  for (int u = 0; u < 2; ++u) {
    const auto* vhf = u == 0 ? ModuleData<kSlotCSNVVHF1>() : ModuleData<kSlotCSNVVHF2>();
    int32_t& vorValid = u == 0 ? in.vorValid1 : in.vorValid2;
    char* vorIdent = u == 0 ? in.vorIdent1 : in.vorIdent2;
    char* vorName = u == 0 ? in.vorName1 : in.vorName2;
    // A receiver serves either as VOR or as ILS in a frame, and the side not in use gets its
    // markers. True here also implies that vhf is not null, which the ILS branch below relies on.
    const bool ils = vhf && vhf->ilsTuned;
    if (!vhf || ils) {
      vorValid = 0;
      in.vorBearing[u] = kFplNone999;
      in.vorDistance[u] = kFplNone1;
      // The size is taken from the member array because vorIdent is a pointer, whose sizeof would
      // be the pointer's width. The same bound serves both receivers, so their buffers must stay
      // equal in size.
      TextCopy(vorIdent, sizeof in.vorIdent1, kFmcNoStation);
      TextCopy(vorName, sizeof in.vorName1, kFmcNoName);
    } else {
      vorValid = vhf->valid != 0;
      in.vorBearing[u] = vhf->bearing;
      in.vorDistance[u] = vhf->dmeDistance;
      TextCopy(vorIdent, sizeof in.vorIdent1, TextView(vhf->ident));
      TextCopy(vorName, sizeof in.vorName1, TextView(vhf->stationClass));
    }
    if (ils) {
      in.ilsReceived[u] = vhf->valid;
      in.ilsBearing[u] = vhf->bearing;
      in.ilsDistance[u] = vhf->dmeDistance;
      TextCopy(in.ilsIdent, sizeof in.ilsIdent, TextView(vhf->ident));
    } else {
      in.ilsReceived[u] = 0;
      in.ilsBearing[u] = kFplNone999;
      in.ilsDistance[u] = kFplNone1;
      TextCopy(in.ilsIdent, sizeof in.ilsIdent, kFmcNoIls);
    }
  }

  // Judged by the first engine's fan speed alone; no engine block reads as not running.
  in.enginesRunning = eng && eng->fanSpeed[0] > kFmcEnginesRunning;
  in.iosFlagA = ios ? ios->autoflightCommand : 0;
  in.sensedWeight = env ? static_cast<float>(env->grossWeight) : static_cast<float>(kFmcNoWeight);
  in.databaseWord = ndb ? (ndb->nearbyState) : 0;
  const auto* flp = ModuleData<kSlotCSHWFLP>();
  in.flapHandle = flp ? (flp->handle) : 0;
  in.flapPosition = flp ? static_cast<float>((flp->position)) : 0.0f;
  const auto* gear = ModuleData<kSlotCSHWGEAR>();
  // 0 needs a gear block that reports the gear not up; a missing block reads 1, the same as gear
  // up.
  in.gearUp = gear && !gear->gearUp ? 0.0f : 1.0f;
  in.flapBelowFloor = in.flapPosition < kFmcFlapFloor;
  // Uses the value stored above, so a selector away from 3 or a missing panel is compared as 0.
  in.mcpBelowFloor = in.mcpSelectedValue < kFmcMcpValueFloor;
  for (int e = 0; e < 2; ++e) {
    in.bleedConfigA[e] = kFmcBleedConfigA;
    in.bleedConfigB[e] = kFmcBleedConfigB;
  }
  const auto* cdu = ModuleData<kSlotCSHWCDU>();
  // Keeps the low byte of the key code: 0x0141 becomes 0x41. The right CDU has no key source here
  // and reads 0.
  in.leftCduKey = cdu ? static_cast<uint8_t>(cdu->keyCode & 0xFF) : 0;
  in.rightCduKey = 0;
  const auto* snap = ModuleData<kSlotCSNAP>();
  in.snapRestored = snap ? snap->restored : 0;
  in.iosTempDeviation = ios ? static_cast<float>((ios->weatherInt)) : 0.0f;
  in.iosFreeze = ios ? ios->freeze : 0;
  in.iosReset = ios ? ios->simSwitch876 : 0;
  in.iosReposition = in.iosReposition2 = ios ? ios->reposition : 0;
  in.iosFlagB = ios ? ios->aeroCommandB : 0;

  // Must stay after the power flags are set. A whole-FMC failure clears `powered` but not the CDU
  // flags, which have their own items.
  in.failed = FmcNamedItemActive(ios, failureItems[0]);
  in.pageFailureActive = FmcNamedItemActive(ios, failureItems[3]);
  if (FmcNamedItemActive(ios, failureItems[1])) in.leftCduPowered = 0;
  if (FmcNamedItemActive(ios, failureItems[2])) in.rightCduPowered = 0;
  if (in.failed) in.powered = 0;
}
