// The thrust-management computer's input stage: the tunables at the first
// call, then a copy of what the laws need from the other modules' blocks.
#include <cmath>
#include <cstdio>

#include "autoflight/csaptmc.h"
#include "autoflight/tmc_constants.h"
#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/autoflight/csswc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/io/cshwflp_output.h"
#include "blocks/io/cshwmcp_output.h"
#include "blocks/io/cshwthr_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "blocks/sim/csnviru_output.h"
#include "blocks/sim/csnvlrra_output.h"
#include "exec/config_file.h"
#include "exec/main_window.h"
#include "exec/module_data_table.h"
#include "lib/control_law_helpers.h"
#include "platform/message_box.h"

namespace {

constexpr const char* kSection = "AUTOTHROTTLE";

// The comparison is exact because markers are fixed codes, not measurements; a NaN equals neither
// and so does not count as a marker.
bool IsMarker(double v, double a, double b) { return v == a || v == b; }

}  // namespace

// The block is first reset to its defaults, then each read is handed the address of the value to
// replace, so a second call starts afresh instead of building on the first.
void TmcReadTunables(ConfigReader& config, TmcTunables* t) {
  *t = TmcTunables{};
  int flag = 0;
  config.GetInt(kSection, "REDUCTION", &flag);
  // Just the value 1 switches the option on; 0, 2 or -1 leave it off.
  t->reductionOption = flag == 1;
  // Cleared again so that the REDUCTION value cannot carry over into SPEED_LAW_B.
  flag = 0;
  config.GetInt(kSection, "SPEED_LAW_B", &flag);
  t->speedLawB = flag == 1;
  // A missing, unreadable or non-positive hold speed keeps the default: 0
  // would latch HOLD at the first roll and block the take-off thrust.
  double hold = kTmcDefaultHoldSpeed;
  config.GetDouble(kSection, "HOLD_SPEED", &hold);
  // The finite test is needed beside the sign test, since positive infinity would pass the latter.
  if (std::isfinite(hold) && hold > 0.0) t->holdSpeed = hold;
  const char* gains[6] = {"SPEED_K1", "SPEED_K2", "SPEED_K3", "SPEED_K4", "SPEED_K5", "SPEED_K6"};
  // The keys count from 1 and the array from 0: SPEED_K1 fills k[0], SPEED_K6 fills k[5].
  for (int i = 0; i < 6; ++i) config.GetDouble(kSection, gains[i], &t->k[i]);
  config.GetDouble(kSection, "N1_ERROR_GAIN", &t->n1ErrorGain);
  TmcTunableSet* sets[2] = {&t->set1, &t->set2};
  const char* prefixes[2] = {"SET1_", "SET2_"};
  for (int s = 0; s < 2; ++s) {
    // Fields and names are paired by position, so both lists must keep the same order. With s = 1
    // and i = 3 the key is SET2_GAIN1 and the value lands in set2.gain1.
    double* fields[5] = {&sets[s]->lead, &sets[s]->lag, &sets[s]->tau, &sets[s]->gain1, &sets[s]->gain2};
    const char* names[5] = {"LEAD", "LAG", "TAU", "GAIN1", "GAIN2"};
    for (int i = 0; i < 5; ++i) {
      char key[32];
      std::snprintf(key, sizeof key, "%s%s", prefixes[s], names[i]);
      config.GetDouble(kSection, key, fields[i]);
    }
  }
}

// Copies one frame of inputs into the member block. Where a source block is absent, the plain
// copies guarded by its test are skipped and keep what they held, whereas the flags computed
// outside such tests fall to 0.
void CSAPTMC::ReadInputs() {
  TmcInputs& i = in;
  i.firstFrame = 0;
  if (!firstCallDone) {
    TmcReadTunables(OptionsDat, &tunables);
    // Without the reduction flag the flight-control computers never engage
    // VNAV: say so once, at the start.
    if (!tunables.reductionOption)
      XEQMessageBox(kTmcNoReductionText, kTmcCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
    i.firstFrame = 1;
    firstCallDone = 1;
  }

  const CSHWMCPOutput* mcp = ModuleData<kSlotCSHWMCP>();
  i.panelPower = mcp && mcp->powered;

  const CSAPFCCOutput* fcc1 = ModuleData<kSlotCSAPFCC1>();
  const CSAPFCCOutput* fcc2 = ModuleData<kSlotCSAPFCC2>();
  // The second computer is used only when it alone is master. With both or neither as master the
  // first is taken, even if its block is absent and the pointer is null.
  const bool second = fcc2 && fcc2->master && !(fcc1 && fcc1->master);
  const CSAPFCCOutput* fcc = second ? fcc2 : fcc1;

  // The altimeter is taken from the same side as the chosen flight-control computer.
  const CSNVLRRAOutput* lrra = second ? ModuleData<kSlotCSNVLRRA2>() : ModuleData<kSlotCSNVLRRA1>();
  // The marker of -10000 ft would satisfy a plain "below 400 ft" test, so a user of this value has
  // to check for it first.
  i.radioAltitude = lrra ? lrra->radioAltitude : kTmcNoRadioAltitude;
  // Above the altimeter's range the aircraft is high, not low.
  if (i.radioAltitude == kLrraAboveRange) i.radioAltitude = kTmcRadioAltitudeAboveRange;

  if (const auto* env = ModuleData<kSlotCSENV>()) {
    i.weightReference = env->grossWeight;
    i.isaDeviation = env->isaDeviation;
    i.onGround = env->onGround;
    i.onGround2 = env->touchdownEvent;
  }
  uint8_t iosToga = 0;
  if (const auto* ios = ModuleData<kSlotCIOS>()) {
    i.freeze = ios->freeze;
    i.reposition = ios->reposition;
    iosToga = ios->autoflightCommand;
  }
  const CSHWTHROutput* thr = ModuleData<kSlotCSHWTHR>();
  // The switches and the instructor's command are merged before the edge detector, so a second
  // source closing while the first is held does not change its input.
  const uint8_t toga = (thr && (thr->switchA[0] || thr->switchA[1])) || iosToga;
  i.togaPress = togaEdge.Update(toga);

  if (fcc) {
    i.pitchMode = fcc->pitchMode;
    i.armedPitchMode = fcc->armedPitchMode;
    i.lowSpeedHold = fcc->lowSpeedHold;
    i.targetAltitudeInt = fcc->targetAltitudeInt;
    i.targetSpeedInt = fcc->targetSpeedInt;
    i.targetMach = fcc->targetMach;
    i.verticalPath = THRfccModeInGroup(*fcc);
    i.autoSpeedActive = fcc->autoSpeedActive;
    i.speedIsMach = fcc->speedIsMach;
    i.fdOnlyBars = fcc->fdOnlyBars;
    i.fccThrustRequest = fcc->pitchModeChangedNow;
    i.climbTerm = fcc->fpaRate;
    i.overspeedProtection = fcc->overspeedProtection;
  }

  i.disconnectPress = disconnectEdge.Update(thr && (thr->switchB[0] || thr->switchB[1]));
  // This must follow the disconnect update above, as it reads that result: a press makes the arm
  // switch read as off within the same frame.
  i.armSwitch = mcp && mcp->atArmSwitch && !i.disconnectPress;
  if (thr) {
    i.lever1 = thr->leverAngle[0];
    i.lever2 = thr->leverAngle[1];
  }
  if (const auto* flp = ModuleData<kSlotCSHWFLP>()) {
    i.flapLever = flp->handle;
    i.flapAngle = flp->leverFraction;
  }
  // The N1 button passes through an edge detector, while the speed button below is copied as its
  // momentary level.
  i.n1Press = n1Edge.Update(mcp && mcp->n1Button);
  i.speedPress = mcp && mcp->speedButton;

  if (const auto* adc = ModuleData<kSlotCSNVADC1>()) {
    i.pressureAltitude = adc->pressureAltitude;
    i.altitude = adc->altitude;
    i.airspeed = adc->calibratedAirspeed;
    i.mach = adc->machNumber;
    i.airDataCheck1 = adc->value82;
    i.airDataCheck2 = adc->value66;
    // Validity needs both a clear failure flag and an airspeed that is neither marker code.
    i.airDataValid = !adc->failed && !IsMarker(i.airspeed, -999.0, -888.0);
  } else {
    // The last air data stay in place here, so this flag is what tells that they are no longer
    // current.
    i.airDataValid = 0;
  }

  const CSNVIRUOutput* iru1 = ModuleData<kSlotCSNVIRU1>();
  const CSNVIRUOutput* iru2 = ModuleData<kSlotCSNVIRU2>();
  if (iru1) {
    i.groundSpeed = iru1->groundSpeed;
    i.acceleration = iru1->airspeedRate;
    i.verticalSpeed = iru1->verticalSpeed;
    i.roll = iru1->bankAngle;
  }
  // The values come from the first unit alone, yet both units must be present and powered. The
  // null tests stand first so that the later terms can dereference the pointers.
  i.inertialValid =
      iru1 && iru2 && iru1->powered && iru2->powered && !IsMarker(iru1->verticalSpeed, -99999.0, -88888.0) &&
      !IsMarker(iru1->magneticHeading, -999.0, -888.0) && !IsMarker(iru1->bankAngle, -999.0, -888.0);

  if (const auto* fmc = ModuleData<kSlotCSFMFMC>()) {
    // One request code is split into two flags; a code that is neither idle nor speed clears both.
    i.fmcIdleRequest = fmc->vnavThrustModeRequest == kVnavThrustIdle;
    i.fmcSpeedRequest = fmc->vnavThrustModeRequest == kVnavThrustSpeed;
    i.fmcN1Limit = fmc->activeN1Limit[0];
    i.fmcAltN1Limit = fmc->continuousN1[0];
    i.fmcGroundArm = fmc->guidanceFlag55000;
    i.fmcThrustRequest = fmc->reductionCrossed;
    i.fmcTargetAltitude = fmc->vnavTargetAltitude;
    i.fmcN1LimitValid = fmc->fmcRunning != 0;
    // Modes 1, 2 and 3 inhibit; 0 and 4 do not.
    i.fmcThrustInhibit = fmc->thrustModeActive >= 1 && fmc->thrustModeActive <= 3;
  }

  if (const auto* swc = ModuleData<kSlotCSSWC1>()) {
    i.swHighSpeed = swc->maxSpeed;
    i.swLowSpeedRef = swc->minManeuverSpeed;
  }
  if (const auto* eng = ModuleData<kSlotCSENG>()) {
    i.n1Engine1 = eng->fanSpeed[0];
    i.n1Engine2 = eng->fanSpeed[1];
  }
}
