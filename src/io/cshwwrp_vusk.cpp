/*
 * Turns button presses and knob clicks from the I/O block into a mode, gain and tilt for each
 * half, and publishes them per channel. Step finds the fresh presses, StepHalf applies them to one
 * half, and Publish resolves transfer between the halves. Gain and tilt clicks are counts in the
 * block that the model clears once used.
 */
#include "io/cshwwrp_vusk.h"

#include <algorithm>

#include "snap/snap_transfer.h"

namespace {

CSHWWRP_VUSK* instance = nullptr;

}  // namespace

CSHWWRP_VUSK::CSHWWRP_VUSK(CIO_WRP_VUSK* ioBlock, const char* name, XEQPreFrameCallback callback,
                           int rateType, int phase)
    : CXEQ(name, callback, rateType, phase), CSnapParticipant(name), block(ioBlock) {
  for (CEDGE& e : edges) e.Init(0);
  instance = this;
}

CSHWWRP_VUSK::~CSHWWRP_VUSK() {
  if (instance == this) instance = nullptr;
}

void CSHWWRP_VUSKreadInputs() {
  if (!instance) return;
  instance->powered = 1;
  instance->constant = 100;
}

// Publish runs for every kind, even when there is no block to step from.
int CSHWWRP_VUSK::Run(int kind, double) {
  if (kind == XEQ_INITIALIZE) {
    Reset();
  } else if (kind == XEQ_RUN) {
    Step();
  }
  return Publish();
}

// Only mode and gain are set; the tilt stays as it was.
int CSHWWRP_VUSK::Reset() {
  for (Half& h : half) {
    h.mode = kWrpWx;
    h.gain = kWrpGainMax;
  }
  return 1;
}

void CSHWWRP_VUSK::StepHalf(int side, const uint8_t fired[5], uint8_t testFired) {
  Half& h = half[side];
  CIO_WRP_VUSK& b = *block;
  // Gain clicks made in transfer do not wait like the tilt's: Step clears them at the end of the
  // frame.
  if (h.mode == kWrpTfr) {
    // In transfer only its own TFR button acts; tilt clicks wait.
    if (fired[4]) h.mode = kWrpWxT;
    return;
  }
  // Precedence: WX+T, MAP, IDNT, TFR, WX, TEST.
  const struct {
    uint8_t fired;
    int32_t mode;
  } order[] = {{fired[0], kWrpWxT}, {fired[2], kWrpMap}, {fired[3], kWrpIdnt},
               {fired[4], kWrpTfr}, {fired[1], kWrpWx},  {testFired, kWrpTest}};
  // The first fired entry wins, so MAP and WX pressed in the same frame give MAP.
  for (const auto& o : order) {
    if (o.fired) {
      h.mode = o.mode;
      break;
    }
  }
  if (b.gainSteps[side] != 0) {
    // Three clicks down from 100 give 70. Clicks past a limit are not remembered: from 100, two up
    // and later one down give 90.
    h.gain += kWrpGainStep * b.gainSteps[side];
    if (h.gain > kWrpGainMax) h.gain = kWrpGainMax;
    if (h.gain < kWrpGainMin) h.gain = kWrpGainMin;
  }
  h.uncalibrated = h.gain < kWrpGainCalibrated;
  if (b.tiltSteps[side] != 0) {
    // Wide: a flood of clicks must not wrap the tilt.
    const int64_t tilt = static_cast<int64_t>(h.tilt) + b.tiltSteps[side];
    // A tilt of 12 with 5 clicks up stops at 15.
    h.tilt = static_cast<int32_t>(std::clamp<int64_t>(tilt, -kWrpTiltLimit, kWrpTiltLimit));
    b.tiltSteps[side] = 0;
  }
}

int CSHWWRP_VUSK::Step() {
  if (!block) return 1;
  CIO_WRP_VUSK& b = *block;
  b.constant = constant;
  uint8_t fired[11];
  // The edges are updated with or without power, so a press made while unpowered is used up then
  // and not acted on later. Slots 0-4 are the left buttons, 5-9 the right, 10 the TEST button both
  // halves share.
  for (int i = 0; i < 5; ++i) fired[i] = edges[i].Update(b.left[i]);
  for (int i = 0; i < 5; ++i) fired[5 + i] = edges[5 + i].Update(b.right[i]);
  fired[10] = edges[10].Update(b.test);
  if (powered) {
    StepHalf(0, fired, fired[10]);
    StepHalf(1, fired + 5, fired[10]);
    b.uncalibratedLamp[0] = half[0].uncalibrated;
    b.uncalibratedLamp[1] = half[1].uncalibrated;
  } else {
    // Gain, tilt and their flag survive the loss of power; only the mode and the lamps change.
    half[0].mode = half[1].mode = kWrpWxT;
    b.uncalibratedLamp[0] = b.uncalibratedLamp[1] = 0;
  }
  b.gainSteps[0] = b.gainSteps[1] = 0;
  return 1;
}

int CSHWWRP_VUSK::Publish() {
  for (int channel = 0; channel < 2; ++channel) {
    const Half& own = half[channel];
    // Looks across once only: with both halves in TFR, each channel publishes kWrpTfr with the
    // other half's gain and tilt.
    const Half& h = own.mode == kWrpTfr ? half[1 - channel] : own;
    output.wxrMode[channel] = h.mode;
    output.side[channel].gain = h.gain;
    // Inverted: 1 means the gain is at its calibrated value.
    output.side[channel].wxrSwitchFlag = h.uncalibrated ? 0 : 1;
    output.side[channel].wxrSetting = h.tilt;
  }
  return 1;
}

int CSHWWRP_VUSK::Snap() {
  for (CEDGE& e : edges) e.Snap();
  for (Half& h : half) {
    SNAPtransfer(&h.mode, SNAP_INT32, 4);
    SNAPtransfer(&h.gain, SNAP_DOUBLE, 8);
    SNAPtransfer(&h.uncalibrated, SNAP_FLAGS, 1);
    SNAPtransfer(&h.tilt, SNAP_INT32, 4);
  }
  return 1;
}
