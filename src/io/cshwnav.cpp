// A navigation control panel's model: input stage, reset, frame step,
// publish and snapshot record.
#include "io/cshwnav.h"

#include <cmath>
#include <cstdio>

#include "exec/config_file.h"
#include "snap/snap_transfer.h"

namespace {

// The pre-frame callbacks take no arguments, so they find their model here: slot 0 for NAV 1, slot
// 1 for NAV 2, null while there is none.
CSHWNAV* instances[2] = {};

// Any callback other than CSHWNAVreadInputs2 counts as side 0.
int SideOf(XEQPreFrameCallback callback) { return callback == CSHWNAVreadInputs2 ? 1 : 0; }

// 0 .. 99 of a value that may be negative.
int32_t Wrap100(int64_t v) { return static_cast<int32_t>(((v % 100) + 100) % 100); }

}  // namespace

CSHWNAV::CSHWNAV(CIO_NAV* ioBlock, const char* name, XEQPreFrameCallback callback, int rateType, int phase)
    : CXEQ(name, callback, rateType, phase), CSnapParticipant(name), block(ioBlock) {
  instances[SideOf(callback)] = this;
}

// Clears only a slot that still points here, so a newer model registered for the same side keeps
// its slot.
CSHWNAV::~CSHWNAV() {
  for (CSHWNAV*& i : instances)
    if (i == this) i = nullptr;
}

void CSHWNAVreadInputs1() {
  if (instances[0]) instances[0]->ReadInputs(0);
}

void CSHWNAVreadInputs2() {
  if (instances[1]) instances[1]->ReadInputs(1);
}

// The options are read only while XEQStartupFlag is set and stay in the inputs until Reset turns
// them into channels; the other inputs are rewritten on every call.
void CSHWNAV::ReadInputs(int side) {
  if (XEQStartupFlag) {
    const char* section = kNavOptionSections[side == 1 ? 1 : 0];
    OptionsDat.GetDoubleDef(section, kNavActiveKey, &in.initialActive, kNavDefaultFrequency);
    OptionsDat.GetDoubleDef(section, kNavStandbyKey, &in.initialStandby, kNavDefaultFrequency);
  }
  in.powered = 1;
  in.spareFlag = 0;
  in.spareInteger = 100;
  in.spareReal = 0.0f;
}

// 10895 / 10 is 1089, odd, so it is ILS; 10800 gives 1080 and is not; 11210 has an odd tenths
// digit but lies above the limit.
bool CSHWNAV::IsIls(int32_t f) { return f < kNavIlsBelow && (f / 10) % 2 == 1; }

int32_t CSHWNAV::Channel(double f) {
  // An option outside the band (or no number) would tune nothing the knobs
  // can reach: it starts at the default instead.
  if (!(f >= kNavLowest && f <= kNavHighest)) f = kNavDefaultFrequency;
  // The range check comes first because casting NaN or a huge double to an integer is undefined.
  // Then 10893.7 becomes 10893 and drops to the 10890 step.
  const auto whole = static_cast<int32_t>(f);
  return whole - whole % kNavInnerStep;
}

// A kind other than initialize or run changes no state and just publishes again.
int CSHWNAV::Run(int kind, double dt) {
  int result = 1;
  if (kind == XEQ_INITIALIZE) {
    result = Reset();
  } else if (kind == XEQ_RUN) {
    result = Step(dt);
  }
  if (result == 1) result = Publish();
  return result;
}

int CSHWNAV::Reset() {
  active = Channel(in.initialActive);
  standby = Channel(in.initialStandby);
  savedActive = active;
  savedStandby = standby;
  // Equal to active, so that ShowTestPattern does not take the first frame for the end of a test
  // and restore a pair.
  lastShownActive = active;
  transferEdge.Init(0);
  testTimer = vorTestTimer = -1.0;
  ilsPhase1 = ilsPhase2 = 0;
  testHeld = 0;
  if (block) WriteWindows();
  return 1;
}

// The order matters. StepTest needs lastShownActive from the previous frame, and the pattern goes
// on after the transfer and the knobs: input in the frame TEST goes down still reaches the saved
// pair, while later input during the test only touches the pattern and is lost.
int CSHWNAV::Step(double dt) {
  if (!block) return 1;
  CIO_NAV& b = *block;
  testHeld = b.testButton ? 1 : 0;
  StepTest(dt);
  if (transferEdge.Update(b.transferButton)) {
    const int32_t a = active;
    active = standby;
    standby = a;
  }
  TurnKnobs();
  ShowTestPattern();
  WriteWindows();
  spareInteger = in.spareInteger;
  b.spareInteger = in.spareInteger;
  b.spareReal = in.spareReal;
  return 1;
}

void CSHWNAV::StepTest(double dt) {
  if (!testHeld) {
    testTimer = vorTestTimer = -1.0;
    ilsPhase1 = ilsPhase2 = 0;
    return;
  }
  // The first held frame starts at 0.0 without adding dt. With dt 0.5 the timer reads 0.0, 0.5 and
  // so on, and stays at 10.0 once there.
  if (testTimer < 0.0) {
    testTimer = 0.0;
  } else if (testTimer < kNavTestEnd) {
    testTimer += dt;
  }
  // From the second frame of the press the active window holds the test
  // pattern: the frequency under test is the one saved behind it.
  const int32_t tested = lastShownActive == kNavTestPattern ? savedActive : active;
  if (IsIls(tested)) {
    vorTestTimer = -1.0;
    ilsPhase1 = testTimer < kNavIlsPhase1End ? 1 : 0;
    // From 6 s on both phases are off, though the timer runs on to its end.
    ilsPhase2 = testTimer >= kNavIlsPhase1End && testTimer < kNavIlsPhase2End ? 1 : 0;
  } else {
    vorTestTimer = testTimer;
  }
}

void CSHWNAV::TurnKnobs() {
  CIO_NAV& b = *block;
  if (b.innerCount != 0) {
    // The inner knob turns the hundredths within their MHz: 108.95 up one
    // gives 108.00, 108.00 down one 108.95.
    const int64_t mhz = standby / 100;
    // The sum is taken in 64 bits so that a large click count cannot overflow before it wraps.
    standby =
        static_cast<int32_t>(mhz * 100 + Wrap100(standby % 100 + int64_t{kNavInnerStep} * b.innerCount));
  }
  if (b.outerCount != 0) {
    // Whole turns of the band add nothing; what is left wraps below.
    const int64_t band = (kNavHighest / 100 - kNavLowest / 100 + 1);
    standby = static_cast<int32_t>(standby + kNavOuterStep * (b.outerCount % band));
  }
  // Leaving the band lands on its far end, not on a carried remainder: 11750 up one MHz is 11850
  // and becomes 10800; 10850 down one is 10750 and becomes 11795.
  if (standby > kNavHighest) standby = kNavLowest;
  if (standby < kNavLowest) standby = kNavHighest;
  // Cleared so that the same clicks are not applied again next frame.
  b.innerCount = 0;
  b.outerCount = 0;
}

void CSHWNAV::ShowTestPattern() {
  if (testHeld) {
    // True only in the first frame of a press; saving again later would overwrite the real pair
    // with the pattern.
    if (active != kNavTestPattern) {
      savedActive = active;
      savedStandby = standby;
    }
    active = standby = kNavTestPattern;
  } else if (lastShownActive == kNavTestPattern) {
    active = savedActive;
    standby = savedStandby;
  }
  lastShownActive = active;
}

void CSHWNAV::WriteWindows() {
  CIO_NAV& b = *block;
  char text[16];
  // The remainder caps the number at five digits and the width pads shorter ones with blanks on
  // the left.
  std::snprintf(text, sizeof text, "%5d", static_cast<int>(active % 100000));
  for (int i = 0; i < kNavWindowChars; ++i) b.activeWindow[i] = text[i];
  std::snprintf(text, sizeof text, "%5d", static_cast<int>(standby % 100000));
  for (int i = 0; i < kNavWindowChars; ++i) b.standbyWindow[i] = text[i];
  b.activePoint = b.standbyPoint = 1;
}

// Receivers stay tuned during a test: with 18888 in the windows and 10895 saved, 108.95 is
// published. Works without a block too, from the model's own state.
int CSHWNAV::Publish() {
  Output& o = output;
  o.spareFlag = 0;
  o.testHeld = testHeld;
  o.vorTestRunning = vorTestTimer >= 0.0 ? 1 : 0;
  o.vorTestTimer = vorTestTimer;
  o.ilsTestPhase1 = ilsPhase1;
  o.ilsTestPhase2 = ilsPhase2;
  o.spareInteger = 0;
  const bool pattern = active == kNavTestPattern;
  o.frequency = (pattern ? savedActive : active) / 100.0;
  o.standbyFrequency = (pattern ? savedStandby : standby) / 100.0;
  return 1;
}

void CSHWNAV::SnapOutput() {
  Output& o = output;
  SNAPtransfer(&o.testHeld, SNAP_FLAGS, 1);
  SNAPtransfer(&o.ilsTestPhase2, SNAP_FLAGS, 1);
  SNAPtransfer(&o.ilsTestPhase1, SNAP_FLAGS, 1);
  SNAPtransfer(&o.vorTestRunning, SNAP_FLAGS, 1);
  SNAPtransfer(&o.spareFlag, SNAP_FLAGS, 1);
  SNAPtransfer(&o.frequency, SNAP_DOUBLE, 8);
  SNAPtransfer(&o.standbyFrequency, SNAP_DOUBLE, 8);
  // Present only in records above version 1, as is testTimer in Snap; the fields after it move up
  // by 8 bytes in older ones.
  if (SnapVersion > 1) SNAPtransfer(&o.vorTestTimer, SNAP_DOUBLE, 8);
  SNAPtransfer(&o.spareInteger, SNAP_INT32, 4);
}

int CSHWNAV::Snap() {
  SnapOutput();
  SNAPtransfer(&ilsPhase1, SNAP_FLAGS, 1);
  SNAPtransfer(&ilsPhase2, SNAP_FLAGS, 1);
  if (SnapVersion > 1) SNAPtransfer(&testTimer, SNAP_DOUBLE, 8);
  SNAPtransfer(&active, SNAP_INT32, 4);
  SNAPtransfer(&savedActive, SNAP_INT32, 4);
  // Needed with the saved pair: a record made during a test can still bring the real frequencies
  // back when TEST is released.
  SNAPtransfer(&lastShownActive, SNAP_INT32, 4);
  SNAPtransfer(&spareInteger, SNAP_INT32, 4);
  SNAPtransfer(&standby, SNAP_INT32, 4);
  SNAPtransfer(&savedStandby, SNAP_INT32, 4);
  return 1;
}
