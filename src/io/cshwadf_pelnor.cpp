// The ADF control panel's model: input stage, reset, frame step, publish and
// snapshot record.
#include "io/cshwadf_pelnor.h"

#include <cmath>

#include "exec/config_file.h"
#include "snap/snap_transfer.h"

namespace {

CSHWADF_PELNOR* instance = nullptr;

// 0 .. m-1 of a value that may be negative.
int64_t Wrap(int64_t v, int64_t m) { return ((v % m) + m) % m; }

// A mode of the options outside OFF, ANT, ADF would show no switch
// position: it starts at OFF.
int32_t Mode(int v) { return v >= kAdfModeOff && v <= kAdfModeAdf ? v : kAdfModeOff; }

}  // namespace

CSHWADF_PELNOR::CSHWADF_PELNOR(CIO_ADF_PELNOR* ioBlock, const char* name, XEQPreFrameCallback callback,
                               int rateType, int phase)
    : CXEQ(name, callback, rateType, phase), CSnapParticipant(name), block(ioBlock) {
  instance = this;
}

CSHWADF_PELNOR::~CSHWADF_PELNOR() {
  if (instance == this) instance = nullptr;
}

void CSHWADF_PELNORreadInputs() {
  if (instance) instance->ReadInputs();
}

void CSHWADF_PELNOR::ReadInputs() {
  if (XEQStartupFlag) {
    int l = 0, r = 0, spare = 0;
    OptionsDat.GetIntDef(kAdfOptionSection, kAdfLeftModeKey, &l, 0);
    OptionsDat.GetIntDef(kAdfOptionSection, kAdfRightModeKey, &r, 0);
    OptionsDat.GetIntDef(kAdfOptionSection, kAdfSpareFlagKey, &spare, 0);
    in.initialMode[0] = Mode(l);
    in.initialMode[1] = Mode(r);
    in.spareFlag = spare == 1 ? 1 : 0;
  }
  in.powered = 1;
  in.otherFlag = 0;
  in.spareInteger = 100;
  in.spareReal = 100.0f;
}

int CSHWADF_PELNOR::Run(int kind, double) {
  int result = 1;
  if (kind == XEQ_INITIALIZE) {
    result = Reset();
  } else if (kind == XEQ_RUN) {
    result = Step();
  }
  if (result == 1) result = Publish();
  return result;
}

int CSHWADF_PELNOR::Reset() {
  frequency[0] = frequency[1] = kAdfUntuned;
  if (!block) return 1;
  for (auto& side : block->digits)
    for (uint8_t& d : side) d = kAdfDigitBlank;
  block->initialMode[0] = in.initialMode[0];
  block->initialMode[1] = in.initialMode[1];
  return 1;
}

int32_t CSHWADF_PELNOR::Turn(int32_t f, int32_t outer, int32_t middle, int32_t inner) {
  // Not tuned yet: the knobs turn from the bottom of the band, which the
  // window shows, not from the mark below it.
  if (f < kAdfLowest) f = kAdfLowest;
  int64_t v = f;
  if (inner != 0) {
    // The inner knob wraps within its 10 kHz decade, on the 0.5 kHz steps.
    const int64_t decade = v - Wrap(v, 100);
    const int64_t within = Wrap(v, 100) + int64_t{kAdfInnerStep} * inner;
    const int64_t step = Wrap(within, 100);
    v = decade + (step + kAdfInnerStep / 2) / kAdfInnerStep * kAdfInnerStep % 100;
  }
  if (middle != 0) {
    // The middle knob wraps within the hundred of the frequency before the
    // inner knob turned it (the inner knob keeps it there).
    const int64_t hundred = f - Wrap(f, 1000);
    v = hundred + Wrap(v - hundred + int64_t{kAdfMiddleStep} * middle, 1000);
  }
  if (outer != 0) {
    // More turns than the band holds end at its stops anyway.
    const int64_t span = (kAdfHighest - kAdfLowest) / kAdfOuterStep + 1;
    const int64_t n = outer > span ? span : outer < -span ? -span : outer;
    v += kAdfOuterStep * n;
  }
  if (v < kAdfLowest) v = kAdfLowest;
  if (v > kAdfHighest) v = kAdfHighest;
  return static_cast<int32_t>(v);
}

int CSHWADF_PELNOR::Step() {
  if (!block) return 1;
  CIO_ADF_PELNOR& b = *block;
  for (int s = 0; s < 2; ++s) {
    frequency[s] = Turn(frequency[s], b.outerCount[s], b.middleCount[s], b.innerCount[s]);
    b.outerCount[s] = b.middleCount[s] = b.innerCount[s] = 0;
  }
  for (int s = 0; s < 2; ++s) {
    const int32_t f = frequency[s];
    uint8_t* d = b.digits[s];
    d[0] = f > 9999 ? static_cast<uint8_t>((f / 10000) % 10) : kAdfDigitBlank;
    d[1] = static_cast<uint8_t>((f / 1000) % 10);
    d[2] = static_cast<uint8_t>((f / 100) % 10);
    d[3] = static_cast<uint8_t>((f / 10) % 10);
    d[4] = static_cast<uint8_t>(f % 10);
    b.point[s] = 1;
    b.adfFlag[s] = b.mode[s] == kAdfModeAdf ? 1 : 0;
    b.antFlag[s] = b.mode[s] == kAdfModeAnt ? 1 : 0;
  }
  b.spareInteger = in.spareInteger;
  b.spareReal = in.spareReal;
  return 1;
}

int CSHWADF_PELNOR::Publish() {
  Output& o = output;
  o.adf1Frequency = frequency[0] / 10.0;
  o.adf2Frequency = frequency[1] / 10.0;
  if (block) {
    o.adf1Mode = block->mode[0];
    o.adf2Mode = block->mode[1];
    o.toneSwitch = block->toneSwitch;
    o.adf1Test = block->testButton[0];
    o.adf2Test = block->testButton[1];
  }
  o.spareFlag = in.spareFlag;
  return 1;
}

int CSHWADF_PELNOR::Snap() {
  // Files before version 4 hold no record of this panel.
  if (SnapVersion <= 3) return 1;
  Output& o = output;
  SNAPtransfer(&o.adf1Test, SNAP_FLAGS, 2);
  SNAPtransfer(&o.spareFlag, SNAP_FLAGS, 1);
  SNAPtransfer(&o.adf1Frequency, SNAP_DOUBLE, 16);
  SNAPtransfer(&o.adf1Mode, SNAP_INT32, 8);
  SNAPtransfer(&o.toneSwitch, SNAP_INT32, 4);
  // The record holds the tuned frequencies only as published: the model's
  // own come back from there, or a restore would lose them at the next step.
  frequency[0] = static_cast<int32_t>(std::lround(o.adf1Frequency * 10.0));
  frequency[1] = static_cast<int32_t>(std::lround(o.adf2Frequency * 10.0));
  return 1;
}
