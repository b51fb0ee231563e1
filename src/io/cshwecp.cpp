// The EFIS control panel's model: input stage, reset, frame step, publish and
// snapshot record.
#include "io/cshwecp.h"

#include <algorithm>
#include <cstring>

#include "blocks/ios/cios_output.h"
#include "blocks/ios/named_item_table.h"
#include "exec/config_file.h"
#include "exec/fixed_text.h"
#include "exec/module_data_table.h"
#include "snap/snap_transfer.h"

namespace {

CSHWECP* instance = nullptr;
// Kept outside the class but set again by the constructor, so a newly built panel reads its
// options and looks up its failure item afresh.
uint8_t readInputsFirstCall = 1;

float Bound(float v, float least, float most) { return std::clamp(v, least, most); }

}  // namespace

CSHWECP::CSHWECP(CIO_ECP* ioBlock, const char* name, XEQPreFrameCallback callback, int rateType, int phase)
    : CXEQ(name, callback, rateType, phase), CSnapParticipant(name), block(ioBlock) {
  for (CEDGE& e : edges) e.Init(0);
  TextCopy(options.tooltip, kEcpDefaultTooltip);
  instance = this;
  readInputsFirstCall = 1;
}

CSHWECP::~CSHWECP() {
  // A newer panel may have registered itself since; only the current one may clear the pointer.
  if (instance == this) instance = nullptr;
}

CSHWECP* CSHWECP::Instance() { return instance; }

void CSHWECPreadInputs() {
  if (instance) instance->ReadInputs();
}

// Runs as the pre-frame callback and fills only the options and the input record. Options reach
// the I/O block later: the initial selector positions, the baro unit and the tooltip in Reset, the
// ADF flags in each Step.
void CSHWECP::ReadInputs() {
  const CIOSOutput* ios = ModuleData<kSlotCIOS>();
  if (readInputsFirstCall) {
    // Only the value 1 counts as yes; a missing key, 0 or 2 gives 0.
    auto yes = [](const char* key) {
      int value = 0;
      OptionsDat.GetIntDef(kEcpOptionSection, key, &value, 0);
      return static_cast<uint8_t>(value == 1 ? 1 : 0);
    };
    auto number = [](const char* key, int def) {
      int value = def;
      OptionsDat.GetIntDef(kEcpOptionSection, key, &value, def);
      return static_cast<int32_t>(value);
    };
    options.adf1Inop = yes(kEcpAdf1InopKey);
    options.adf2Inop = yes(kEcpAdf2InopKey);
    options.baroHpa = yes(kEcpBaroHpaKey);
    options.leftSwitch = number(kEcpLeftSwitchKey, 0);
    options.rightSwitch = number(kEcpRightSwitchKey, 0);
    options.range = number(kEcpRangeKey, 5);
    options.minimumsBaro = number(kEcpMinimumsBaroKey, 1);
    OptionsDat.GetStringDef(kEcpOptionSection, kPanelTooltipKey, options.tooltip, kEcpTooltipChars,
                            kEcpDefaultTooltip);
    options.tooltip[kEcpTooltipChars - 1] = '\0';
    failureItem = NamedItemTable::FindByName(ios, kEcpFailureItem);
    readInputsFirstCall = 0;
  }
  in.tooltipFlag = ios ? ios->displayUnitSwitch : 0;
  in.on = 1;
  in.failed = NamedItemTable::IsActive(ios, failureItem) ? 1 : 0;
  in.level = 100;
}

// Initialization publishes too, so readers get the reset state before the first step has run.
int CSHWECP::Run(int kind, double dt) {
  int result = 1;
  if (kind == XEQ_INITIALIZE) {
    result = Reset();
  } else if (kind == XEQ_RUN) {
    result = Step(dt);
  }
  if (result == 1) result = Publish();
  return result;
}

int CSHWECP::Reset() {
  if (block) {
    block->initialLeftSwitch = options.leftSwitch;
    block->initialRightSwitch = options.rightSwitch;
    block->initialRange = options.range;
    block->initialMinimumsBaro = options.minimumsBaro;
  }
  // Clearing the previous power state makes the next powered step look like a power-up, which
  // starts the self-test again.
  previousOn = 0;
  for (CEDGE& e : edges) e.Init(0);
  // Index 3 is the fourth range, so Step finds range 4 (40 nm) if no lower range is set in the
  // block.
  if (block) block->range[3] = 1;
  terr = 0;
  firstPower = 1;
  minimumsChanged = 0;
  if (block) {
    block->baroHpa = options.baroHpa;
    TextCopy(block->tooltipText, options.tooltip);
  }
  return 1;
}

// Called on every normal step, also with no clicks, because the STD switch-over and the unit
// conversions happen here. The unit in use is the master and the other values are derived from it.
// While STD is on, clicks move only the preselection; when it goes off, the preselection becomes
// the setting.
void CSHWECP::TurnBaro(int32_t n) {
  // Under STD the first turn after power-up starts the preselection at standard.
  const bool first = baroStd && n != 0 && !preselectStarted;
  if (first) preselectStarted = 1;
  if (units == 0) {
    if (baroStd) {
      inHg = kEcpStdInHg;
      // The first turn only lands on standard and its clicks are not counted: 3 clicks give 29.92,
      // and 2 more in a later step give 29.94.
      preInHg = first ? kEcpStdInHg
                      : Bound(preInHg + static_cast<float>(n) * kEcpInHgStep, kEcpMinInHg, kEcpMaxInHg);
      preselectActive = 1;
    } else {
      inHg = Bound(inHg + static_cast<float>(n) * kEcpInHgStep, kEcpMinInHg, kEcpMaxInHg);
      // First step after STD: the preselection replaces the value just worked out, so clicks of
      // this same step are dropped. Without a turn under STD it still holds the earlier setting,
      // for example 30.10, because the two are kept equal outside STD.
      if (preselectActive) {
        inHg = preInHg;
      } else {
        preInHg = inHg;
      }
      preselectActive = 0;
    }
    hPa = inHg * kEcpHpaPerInHg;
    kPa = hPa / kEcpHpaPerKpa;
    preHpa = preInHg * kEcpHpaPerInHg;
    preKpa = preHpa / kEcpHpaPerKpa;
  } else {
    if (baroStd) {
      kPa = kEcpStdKpa;
      hPa = kEcpStdHpa;
      // Same scheme in whole hPa steps: the first turn gives 1013.25, and 2 further clicks give
      // 1015.25.
      preHpa =
          first ? kEcpStdHpa : Bound(preHpa + static_cast<float>(n) * kEcpHpaStep, kEcpMinHpa, kEcpMaxHpa);
      preKpa = preHpa / kEcpHpaPerKpa;
      preselectActive = 1;
    } else {
      hPa = Bound(hPa + static_cast<float>(n) * kEcpHpaStep, kEcpMinHpa, kEcpMaxHpa);
      kPa = hPa / kEcpHpaPerKpa;
      if (preselectActive) {
        kPa = preKpa;
        hPa = preHpa;
      } else {
        preKpa = kPa;
        preHpa = hPa;
      }
      preselectActive = 0;
    }
    inHg = hPa / kEcpHpaPerInHg;
    preInHg = preHpa / kEcpHpaPerInHg;
  }
}

void CSHWECP::TurnMinimums(int32_t n) {
  // The self-test leaves its marker value in both minimums. It is replaced by 200 ft even when the
  // knob has not moved, so the marker never enters the arithmetic below.
  if (radioMinimums == kEcpMinimumsTest) radioMinimums = kEcpMinimumsStart;
  if (baroMinimums == kEcpMinimumsTest) baroMinimums = kEcpMinimumsStart;
  if (n != 0) {
    // Wide arithmetic: a flood of clicks must not wrap the minimum.
    const int64_t change = static_cast<int64_t>(n) * (n > kEcpFastClicks ? 10 : 1);
    if (minimumsBaro) {
      baroMinimums = static_cast<int32_t>(
          std::clamp<int64_t>(baroMinimums + change, kEcpBaroMinimumsMin, kEcpBaroMinimumsMax));
    } else {
      radioMinimums =
          static_cast<int32_t>(std::clamp<int64_t>(radioMinimums + change, 0, kEcpRadioMinimumsMax));
    }
    // Stays set until the next Reset; the count below, in contrast, is that of the latest step.
    minimumsChanged = 1;
  }
  radioMinimumsReal = static_cast<float>(radioMinimums);
  baroMinimumsReal = static_cast<float>(baroMinimums);
  minimumsCount = n;
}

// Picks one of four states in a fixed order: off or failed, power-up, self-test, normal. Buttons
// and selectors are evaluated only in the normal state. Without an I/O block nothing advances.
int CSHWECP::Step(double dt) {
  if (!block) return 1;
  CIO_ECP& b = *block;
  b.adf1Inop = options.adf1Inop;
  b.adf2Inop = options.adf2Inop;
  if (in.on == 0 || in.failed == 1) {
    mode = 0;
    range = 0;
    inHg = hPa = kPa = preInHg = preHpa = preKpa = kEcpBaroOff;
    baroStd = tfc = pos = terr = wxr = sta = wpt = arpt = data = ctr = 0;
    radioMinimums = baroMinimums = kEcpMinimumsOff;
    radioMinimumsReal = baroMinimumsReal = static_cast<float>(kEcpMinimumsOff);
    leftPointer = rightPointer = 0;
    // Forgetting the power state here means that recovery from a failure goes through the
    // self-test like a fresh power-up.
    previousOn = 0;
    timer = 0;
    firstPower = 1;
  } else if (in.on != previousOn) {
    // Starts at dt, not 0, because SelfTesting reads a zero timer as no test. With a dt of 0.25
    // the timer reaches 2.0 after seven more steps and still counts as testing; the eighth takes
    // it to 2.25 and ends the test.
    timer = static_cast<float>(dt);
    inHg = hPa = kPa = preInHg = preHpa = preKpa = kEcpBaroTest;
    radioMinimums = baroMinimums = kEcpMinimumsTest;
    radioMinimumsReal = baroMinimumsReal = static_cast<float>(kEcpMinimumsTest);
    previousOn = in.on;
  } else if (SelfTesting()) {
    // The lower bound keeps a negative dt from taking the timer below zero, which SelfTesting
    // would still count as testing.
    timer = std::max(0.0f, timer + static_cast<float>(dt));
  } else {
    // The first normal step replaces the self-test markers with standard pressure before the knob
    // is applied to them.
    if (firstPower) {
      inHg = preInHg = kEcpStdInHg;
      hPa = preHpa = kEcpStdHpa;
      kPa = preKpa = kEcpStdKpa;
      preselectActive = preselectStarted = 0;
      firstPower = 0;
    }
    units = b.baroHpa ? 1 : 0;
    // STD is toggled before the knob is handled, so clicks in the same step already follow the new
    // state. Each press toggles once, however long the button is held.
    if (edges[kEcpBaroStd].Update(b.baroStdButton)) baroStd = !baroStd;
    if (edges[kEcpCtr].Update(b.ctrButton)) ctr = !ctr;
    TurnBaro(b.baroCount);
    minimumsBaro = b.minimumsBaro ? 1 : 0;
    TurnMinimums(b.minimumsCount);
    // Set only in the step that sees the press, unlike the toggles, which hold their state.
    minsRstPulse = edges[kEcpMinsRst].Update(b.minsRstButton);
    struct Toggle {
      EcpButton edge;
      uint8_t CioEcpFields::*button;
      uint8_t CSHWECP::*flag;
    };
    // Pairs each edge detector with its button in the block and its flag in the model through
    // member pointers. A further plain toggle needs one row here; STD and CTR stay outside because
    // they are handled before the knobs.
    static constexpr Toggle kToggles[] = {
        {kEcpFpv, &CioEcpFields::fpvButton, &CSHWECP::fpv},
        {kEcpMtrs, &CioEcpFields::mtrsButton, &CSHWECP::mtrs},
        {kEcpWxr, &CioEcpFields::wxrButton, &CSHWECP::wxr},
        {kEcpTfc, &CioEcpFields::tfcButton, &CSHWECP::tfc},
        {kEcpSta, &CioEcpFields::staButton, &CSHWECP::sta},
        {kEcpWpt, &CioEcpFields::wptButton, &CSHWECP::wpt},
        {kEcpArpt, &CioEcpFields::arptButton, &CSHWECP::arpt},
        {kEcpData, &CioEcpFields::dataButton, &CSHWECP::data},
        {kEcpPos, &CioEcpFields::posButton, &CSHWECP::pos},
        {kEcpTerr, &CioEcpFields::terrButton, &CSHWECP::terr},
    };
    for (const Toggle& t : kToggles) {
      if (edges[t.edge].Update(b.*t.button)) this->*t.flag = !(this->*t.flag);
    }
    // With several contacts set, VOR wins over ADF and ADF over OFF. With none set the pointer
    // keeps its last position.
    auto pointer = [](int16_t& p, uint8_t vorOn, uint8_t adfOn, uint8_t offOn) {
      if (vorOn) {
        p = 1;
      } else if (adfOn) {
        p = 2;
      } else if (offOn) {
        p = 0;
      }
    };
    pointer(leftPointer, b.leftVor, b.leftAdf, b.leftOff);
    pointer(rightPointer, b.rightVor, b.rightAdf, b.rightOff);
    // The order decides if more than one contact is set: APP first, PLN last. No contact leaves
    // the mode as it was.
    if (b.app) {
      mode = 1;
    } else if (b.vor) {
      mode = 2;
    } else if (b.map) {
      mode = 3;
    } else if (b.pln) {
      mode = 4;
    }
    // The lowest set contact wins, and with none set the last range stays.
    for (int i = 0; i < kEcpRanges; ++i) {
      if (b.range[i]) {
        range = i + 1;
        break;
      }
    }
    timer = 0;
  }
  // Clicks are consumed in every state. Those made while the panel is off or testing are dropped
  // and cannot pile up into a jump on the first normal step.
  b.minimumsCount = 0;
  b.baroCount = 0;
  b.level = in.level;
  b.tooltipFlag = in.tooltipFlag;
  return 1;
}

int CSHWECP::Publish() {
  Output& o = output;
  const bool testing = SelfTesting();
  // 0 is off, 2 self-test and 3 normal; a failure also gives 0, because Step clears the previous
  // power state.
  const int32_t status = previousOn == 0 ? 0 : testing ? 2 : 3;
  o.baroStd = baroStd;
  o.tfc = tfc;
  o.pos = pos;
  o.terr = terr;
  o.minimumsBaro = minimumsBaro;
  o.leftPointer = leftPointer;
  o.rightPointer = rightPointer;
  o.modeMap = mode == 3;
  o.modeVor = mode == 2;
  o.modeApp = mode == 1;
  o.selector = mode == 4;
  o.vorCentred = mode == 2 && ctr;
  o.appCentred = mode == 1 && ctr;
  o.operating = in.on && !in.failed && !testing;
  o.spare23 = 0;
  o.pointers = leftPointer != 0 || rightPointer != 0;
  o.sta = sta;
  o.wpt = wpt;
  o.arpt = arpt;
  std::memset(o.spare28, 0, sizeof o.spare28);
  o.ctr = ctr;
  o.statusA = status;
  o.spare37 = 0;
  o.data = data;
  o.spare40 = 0;
  o.wxr = wxr;
  o.testComplete = in.on && !testing;
  // Seven flags only: range 8 (640 nm) leaves all of them clear and shows just in the full range
  // array below.
  for (int i = 0; i < 7; ++i) o.rangeTo320[i] = range == i + 1;
  o.statusB = status;
  o.inHgUnits = units == 0;
  o.hPaUnits = units == 1;
  o.mtrs = o.mtrsAgain = mtrs;
  o.fpv = fpv;
  o.wxrAgain = wxr;
  for (int i = 0; i < kEcpRanges; ++i) o.range[i] = range == i + 1;
  o.statusC = static_cast<int16_t>(in.on == 0 || in.failed ? 0 : testing ? 2 : 3);
  o.baroKpa = kPa;
  o.baroSetting = inHg;
  o.baroHpa = hPa;
  o.preselectInHg = preInHg;
  o.preselectKpa = preKpa;
  o.preselectHpa = preHpa;
  o.preselectStarted = preselectStarted;
  o.radioMinimums = radioMinimums;
  o.baroMinimums = baroMinimums;
  o.radioMinimumsReal = radioMinimumsReal;
  o.baroMinimumsReal = baroMinimumsReal;
  o.minimumsChanged = minimumsChanged;
  o.minimumsCount = minimumsCount;
  o.units = units;
  o.minsRstPulse = minsRstPulse;
  return 1;
}

// The order and sizes of these transfers are the record's layout, so saving and restoring depend
// on them staying as they are. Options and inputs are not part of it.
int CSHWECP::Snap() {
  auto flag = [](uint8_t* b) { SNAPtransfer(b, SNAP_FLAGS, 1); };
  auto integer = [](void* n) { SNAPtransfer(n, SNAP_INT32, 4); };
  auto real = [](float* f) { SNAPtransfer(f, SNAP_FLOAT, 4); };
  flag(&previousOn);
  real(&timer);
  flag(&firstPower);
  for (float* f : {&inHg, &hPa, &kPa, &preInHg, &preHpa, &preKpa}) real(f);
  integer(&units);
  for (uint8_t* b : {&baroStd, &preselectActive, &preselectStarted}) flag(b);
  integer(&radioMinimums);
  integer(&baroMinimums);
  real(&radioMinimumsReal);
  real(&baroMinimumsReal);
  integer(&minimumsBaro);
  flag(&minimumsChanged);
  integer(&minimumsCount);
  flag(&minsRstPulse);
  for (uint8_t* b : {&ctr, &tfc, &pos, &terr, &wxr, &sta, &wpt, &arpt, &data, &mtrs, &fpv}) flag(b);
  SNAPtransfer(&leftPointer, SNAP_INT16, 2);
  SNAPtransfer(&rightPointer, SNAP_INT16, 2);
  integer(&mode);
  integer(&range);
  for (CEDGE& e : edges) e.Snap();
  // The published block: restored as saved so its readers see the same values
  // before the next step.
  SNAPtransfer(&output, SNAP_BYTES, sizeof output);
  return 1;
}
