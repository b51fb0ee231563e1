// The mode control panel's model: input stage, reset, frame step and publish.
#include "io/cshwmcp.h"

#include <cmath>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/autoflight/csaptmc_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "exec/config_file.h"
#include "exec/module_data_table.h"

namespace {

// The pre-frame callback takes no argument, so it reaches the model through this pointer. The
// constructor sets it and the destructor clears it.
CSHWMCP* instance = nullptr;
// The input stage reads the options on its first call; a new model starts the
// flag again.
uint8_t readInputsFirstCall = 1;

// Bits of the master computer's lamp word for the ten mode lamps, in McpLamp order.
constexpr uint32_t kModeLampBits[kMcpModeLamps] = {kLampN1,     kLampSpeed,  kLampLnav, kLampVnav,
                                                   kLampLvlChg, kLampHdgSel, kLampVs,   kLampAltHld,
                                                   kLampVorLoc, kLampApp};

// Ties a button byte of the I/O block to its event bit through a member pointer, so that Step can
// collect and clear the buttons by walking one table.
struct ButtonBit {
  uint8_t CioMcpFields::*button;
  uint32_t bits;
};
// The CMD and CWS buttons are arrays, whose elements a member pointer cannot name, so Step handles
// those four by hand. A button added here is collected and cleared without further code, but
// Publish still needs a line for its output byte.
constexpr ButtonBit kButtonBits[] = {
    {&CioMcpFields::n1Button, kMcpSwN1},
    {&CioMcpFields::speedButton, kMcpSwSpeed},
    {&CioMcpFields::vnavButton, kMcpSwVnav},
    {&CioMcpFields::lvlChgButton, kMcpSwLvlChg},
    {&CioMcpFields::vsButton, kMcpSwVs},
    {&CioMcpFields::altHldButton, kMcpSwAltHld},
    {&CioMcpFields::lnavButton, kMcpSwLnav},
    {&CioMcpFields::hdgSelButton, kMcpSwHdgSel},
    {&CioMcpFields::appButton, kMcpSwApp},
    {&CioMcpFields::vorLocButton, kMcpSwVorLoc},
    {&CioMcpFields::changeoverButton, kMcpSwChangeover},
    {&CioMcpFields::spdIntvButton, kMcpSwSpdIntv},
    {&CioMcpFields::altIntvButton, kMcpSwAltIntv},
};

uint8_t Bit(uint32_t word, uint32_t bit) { return (word & bit) ? 1 : 0; }

// The master computer: computer 2 only when its master flag is set and
// computer 1's is not.
bool SecondIsMaster(const uint8_t master[2]) { return master[1] && !master[0]; }

}  // namespace

CSHWMCP::CSHWMCP(CIO_MCP* ioBlock, const char* name, XEQPreFrameCallback callback, int rateType, int phase)
    : CXEQ(name, callback, rateType, phase), CSnapParticipant(name), block(ioBlock) {
  in.passThrough[0].InitZero();
  in.passThrough[1].InitZero();
  instance = this;
  // The options live in the model's own inputs, so a new model has to read them again.
  readInputsFirstCall = 1;
}

CSHWMCP::~CSHWMCP() {
  // Destroying an older model leaves a newer one registered. Once the registered model goes, the
  // callback does nothing until another is constructed.
  if (instance == this) instance = nullptr;
}

CSHWMCP* CSHWMCP::Instance() { return instance; }

void CSHWMCPreadInputs() {
  if (instance) instance->ReadInputs();
}

void CSHWMCP::ReadInputs() {
  // The options are read once per model; a later change in the file has no effect on a running
  // one.
  if (readInputsFirstCall) {
    const char* keys[5] = {kMcpSpdIntvFittedKey, kMcpAltIntvFittedKey, kMcpCwsACoveredKey, kMcpCwsBCoveredKey,
                           kMcpAtArmFreeKey};
    for (int i = 0; i < 5; ++i) {
      int value = 0;
      OptionsDat.GetIntDef(kMcpOptionSection, keys[i], &value, 0);
      in.options[i] = value == 1 ? 1 : 0;
    }
    readInputsFirstCall = 0;
  }
  for (uint8_t& p : in.power) p = 1;

  const CSAPTMCOutput* tmc = ModuleData<kSlotCSAPTMC>();
  in.atArmHold = tmc ? tmc->engaged : 0;

  const CSAPFCCOutput* fcc1 = ModuleData<kSlotCSAPFCC1>();
  const CSAPFCCOutput* fcc2 = ModuleData<kSlotCSAPFCC2>();
  // A missing computer counts as not master, so when SecondIsMaster picks computer 2 its block is
  // known to exist.
  in.fccMaster[0] = fcc1 ? fcc1->master : 0;
  in.fccMaster[1] = fcc2 ? fcc2->master : 0;
  // Computer 1 is the choice when both flags or neither are set. If computer 1 is missing and
  // computer 2 is not master, this is null and the panel runs on its own targets, although
  // computer 2 is there.
  const CSAPFCCOutput* master = SecondIsMaster(in.fccMaster) ? fcc2 : fcc1;
  if (master) {
    in.machMode = master->speedIsMach;
    in.machTarget = static_cast<float>(master->targetMach);
    in.iasTarget = master->targetSpeedInt;
    in.speedBlank = master->autoSpeedActive;
    in.headingTarget = master->targetHeadingInt;
    in.vsWindowOpen = master->vsWindowOpen;
    in.vsTarget = static_cast<float>(master->targetVerticalSpeed);
    in.altitudeTarget = master->targetAltitudeInt;
    const uint32_t lamps = master->mcpLamps;
    for (int i = 0; i < kMcpModeLamps; ++i) in.modeLamps[i] = Bit(lamps, kModeLampBits[i]);
  } else {
    // Without flight-control computers the panel keeps its own targets.
    in.machMode = machMode;
    // Feeding the model's own state back makes step 5 of Step a copy onto itself, so knob changes
    // add up from frame to frame.
    in.machTarget = selectedMach;
    in.iasTarget = selectedIas;
    in.speedBlank = 0;
    in.headingTarget = selectedHeading;
    in.vsWindowOpen = 0;
    in.vsTarget = static_cast<float>(selectedVs);
    in.altitudeTarget = selectedAltitude;
    for (uint8_t& l : in.modeLamps) l = 0;
  }
  // The CMD and CWS lamps come from each side's own computer whichever is master, so both sides
  // can be lit together.
  in.cmdLamps[0] = fcc1 ? Bit(fcc1->mcpLamps, kLampCmdA) : 0;
  in.cwsLamps[0] = fcc1 ? Bit(fcc1->mcpLamps, kLampCwsA) : 0;
  in.cmdLamps[1] = fcc2 ? Bit(fcc2->mcpLamps, kLampCmdB) : 0;
  in.cwsLamps[1] = fcc2 ? Bit(fcc2->mcpLamps, kLampCwsB) : 0;

  // A missing air-data computer gives no ceiling: the defaults apply.
  const CSNVADCOutput* adc = ModuleData<kSlotCSNVADC1>();
  // The marker -999 lies below the speed knob's floors, so MachCeiling and IasCeiling reject it
  // and return 0.82 and 340 kt.
  in.machCeilingSource = adc ? static_cast<float>(adc->maxOperatingMach) : -999.0f;
  in.iasCeilingSource = adc ? static_cast<float>(adc->maxOperatingSpeed) : -999.0f;

  const CSAPFCCOutput* fccs[2] = {fcc1, fcc2};
  for (int i = 0; i < 2; ++i) {
    in.passThrough[i].value = fccs[i] ? fccs[i]->flapDetent : 0.0;
    in.passThrough[i].ssm = 0;
  }
  in.spareInteger = kMcpSpareInteger;
}

// A kind other than initialize or run changes no state and only publishes. Reset and Step both
// return 1, so Publish follows either of them.
int CSHWMCP::Run(int kind, double) {
  int result = 1;
  if (kind == XEQ_INITIALIZE) {
    result = Reset();
  } else if (kind == XEQ_RUN) {
    result = Step();
  }
  if (result == 1) result = Publish();
  return result;
}

int CSHWMCP::Reset() {
  courseL = courseR = 0;
  selectedIas = kMcpResetIas;
  selectedMach = kMcpResetMach;
  selectedHeading = 0;
  selectedAltitude = kMcpResetAltitude;
  selectedVs = 0;
  courseLBlank = iasBlank = machBlank = headingBlank = altitudeBlank = courseRBlank = 0;
  vsBlank = 1;
  machMode = 0;
  bankLimit = kMcpResetBankLimit;
  switchEvents = 0;
  knobEvents = 0;
  if (block) {
    // These options reach the block only here, so the input stage must have run before the reset;
    // otherwise the block gets zeros. The A/T ARM option is written in every Step instead.
    block->spdIntvFitted = in.options[0];
    block->altIntvFitted = in.options[1];
    block->cwsCovered[0] = in.options[2];
    block->cwsCovered[1] = in.options[3];
  }
  return 1;
}

// Without a block the step changes nothing and still returns 1, so Run goes on to publish the
// state it holds.
int CSHWMCP::Step() {
  if (!block) return 1;
  CIO_MCP& b = *block;
  // 1. Spares and the A/T ARM option.
  spareInteger = in.spareInteger;
  spareReal = 0.0f;
  b.spareInteger = spareInteger;
  b.spareReal = spareReal;
  b.atArmFree = in.options[4];

  // 2. The level switches.
  fdLeftSwitch = b.fdLeftSwitch;
  fdRightSwitch = b.fdRightSwitch;
  atArmSwitch = b.atArmSwitch;

  // 3. The buttons of this frame.
  for (const ButtonBit& bb : kButtonBits) {
    // Only the value 1 counts as a press. Bits are added to the word, not assigned, because
    // Publish is what clears it.
    if (b.*bb.button == 1) switchEvents |= bb.bits;
  }
  if (b.cmdButton[0] == 1) switchEvents |= kMcpSwCmdA;
  if (b.cmdButton[1] == 1) switchEvents |= kMcpSwCmdB;
  if (b.cwsButton[0] == 1) switchEvents |= kMcpSwCwsA;
  if (b.cwsButton[1] == 1) switchEvents |= kMcpSwCwsB;

  // 4. Lamps.
  uint8_t* modeLamps[kMcpModeLamps] = {&n1Lamp,     &speedLamp, &lnavLamp,   &vnavLamp,   &lvlChgLamp,
                                       &hdgSelLamp, &vsLamp,    &altHldLamp, &vorLocLamp, &appLamp};
  uint8_t* blockLamps[kMcpModeLamps] = {&b.n1Lamp,     &b.speedLamp,  &b.lnavLamp, &b.vnavLamp,
                                        &b.lvlChgLamp, &b.hdgSelLamp, &b.vsLamp,   &b.altHldLamp,
                                        &b.vorLocLamp, &b.appLamp};
  lampWord = 0;
  for (int i = 0; i < kMcpModeLamps; ++i) {
    *modeLamps[i] = in.modeLamps[i];
    *blockLamps[i] = in.modeLamps[i];
    if (in.modeLamps[i]) lampWord |= kModeLampBits[i];
  }
  cmdALamp = b.cmdLamp[0] = in.cmdLamps[0];
  cmdBLamp = b.cmdLamp[1] = in.cmdLamps[1];
  cwsALamp = b.cwsLamp[0] = in.cwsLamps[0];
  cwsBLamp = b.cwsLamp[1] = in.cwsLamps[1];
  lampWord |= (cmdALamp ? kLampCmdA : 0) | (cmdBLamp ? kLampCmdB : 0) | (cwsALamp ? kLampCwsA : 0) |
              (cwsBLamp ? kLampCwsB : 0);
  fdLeftMasterLamp = b.fdLeftMasterLamp = in.fccMaster[0];
  fdRightMasterLamp = b.fdRightMasterLamp = in.fccMaster[1];
  atArmHold = b.atArmHold = in.atArmHold;
  // This lamp follows the switch itself, not a computer's lamp word.
  b.atArmLamp = b.atArmSwitch;

  // 5. Targets of the master computer.
  machMode = in.machMode;
  // The targets are loaded before the knobs are applied, so a count is relative to the computer's
  // value: 250 kt with a count of 3 publishes 253. If the computer still reports 250 in the next
  // frame, the selection returns to 250.
  selectedMach = in.machTarget;
  selectedIas = in.iasTarget;
  iasBlank = machBlank = in.speedBlank;
  selectedHeading = in.headingTarget;
  vsBlank = in.vsWindowOpen ? 0 : 1;
  // Converting a NaN or a value outside the int range is undefined, so such a target becomes 0.
  // Others lose their fraction: -1250.7 gives -1250.
  selectedVs =
      std::isfinite(in.vsTarget) && std::fabs(in.vsTarget) < 1e9f ? static_cast<int32_t>(in.vsTarget) : 0;
  selectedAltitude = in.altitudeTarget;

  // 6. Knob counts.
  courseLCount = b.courseLCount;
  // The counts are copied to members because step 9 zeroes them in the block.
  courseRCount = b.courseRCount;
  speedCount = b.speedCount;
  headingCount = b.headingCount;
  altitudeCount = b.altitudeCount;
  vsCount = b.vsCount;
  if (courseLCount) TurnCourse(courseL, courseLCount);
  if (courseRCount) TurnCourse(courseR, courseRCount);
  // A zero count must not reach the knob rules: TurnSpeed would take it as a downward turn and
  // record a knob event. A blank window does not stop a turn from changing its target.
  if (speedCount) TurnSpeed(speedCount);
  if (headingCount) TurnHeading(headingCount);
  if (altitudeCount) TurnAltitude(altitudeCount);
  if (vsCount) TurnVerticalSpeed(vsCount);

  // 7. Windows.
  WriteWindows();

  // 8. Bank limit: the last set position wins; none set keeps it.
  for (int i = 0; i < kMcpBankPositions; ++i) {
    if (b.bank[i]) bankLimit = kMcpBankAngles[i];
  }

  // 9. Consume the counts and the buttons.
  b.courseLCount = b.courseRCount = b.speedCount = b.headingCount = b.altitudeCount = b.vsCount = 0;
  // Clearing makes a press count for one step only; a byte left at 1 would raise its event again
  // in the next frame.
  for (const ButtonBit& bb : kButtonBits) b.*bb.button = 0;
  b.cmdButton[0] = b.cmdButton[1] = b.cwsButton[0] = b.cwsButton[1] = 0;
  return 1;
}

int CSHWMCP::Publish() {
  Output& o = output;
  const uint32_t sw = switchEvents;
  const int32_t knobs = knobEvents;
  o.powered = 1;
  o.switchEvents = sw;
  o.knobWord = knobs;
  o.spare9 = 0;
  o.captainCourse = courseL;
  o.firstOfficerCourse = courseR;
  o.selectedSpeed = selectedIas;
  o.selectedMach = selectedMach;
  o.selectedHeading = selectedHeading;
  o.selectedVerticalSpeed = selectedVs;
  o.selectedAltitude = selectedAltitude;
  o.selectedBankLimit = bankLimit;
  o.changeoverButton = Bit(sw, kMcpSwChangeover);
  // The level switches are read straight from the block, so they are current even on a pass
  // without a Step, and 0 when there is no block.
  o.atArmSwitch = block ? block->atArmSwitch : 0;
  o.fdSwitchA = block ? block->fdLeftSwitch : 0;
  o.fdSwitchB = block ? block->fdRightSwitch : 0;
  o.n1Button = Bit(sw, 1u << 0);
  o.speedButton = Bit(sw, kMcpSwSpeed);
  // The mask keeps both direction bits of one knob. With knobs at 0x05, the speed word is 0x01 and
  // the heading word 0x04.
  o.headingKnobWord = static_cast<uint32_t>(knobs & kMcpHeadingKnob);
  o.vnavButton = Bit(sw, kMcpSwVnav);
  o.lnavButton = Bit(sw, kMcpSwLnav);
  o.vorLocButton = Bit(sw, kMcpSwVorLoc);
  o.appButton = Bit(sw, kMcpSwApp);
  o.hdgSelButton = Bit(sw, kMcpSwHdgSel);
  o.lvlChgButton = Bit(sw, kMcpSwLvlChg);
  o.spdIntvButton = Bit(sw, 1u << 16);
  o.speedKnobWord = knobs & kMcpSpeedKnob;
  o.altIntvButton = Bit(sw, kMcpSwAltIntv);
  o.altitudeKnobWord = static_cast<uint32_t>(knobs & kMcpAltitudeKnob);
  o.altHoldButton = Bit(sw, kMcpSwAltHld);
  o.vsButton = Bit(sw, kMcpSwVs);
  o.vsKnobWord = knobs & kMcpVerticalSpeedKnob;
  o.cmdButtonA = Bit(sw, kMcpSwCmdA);
  o.cmdButtonB = Bit(sw, kMcpSwCmdB);
  o.cwsButtonA = Bit(sw, kMcpSwCwsA);
  o.cwsButtonB = Bit(sw, kMcpSwCwsB);
  o.disengageBar = block ? block->disengageBar : 0;
  // The flap value follows the same master rule as the targets in ReadInputs.
  const CDWDOUBLE& through = in.passThrough[SecondIsMaster(in.fccMaster) ? 1 : 0];
  o.selectedValue = through.value;
  o.selector = SSM_NO;
  publishedSwitchEvents = sw;
  // Events are cleared only after every output byte has been derived, so each is published once;
  // publishedSwitchEvents keeps the last word.
  switchEvents = 0;
  knobEvents = 0;
  return 1;
}
