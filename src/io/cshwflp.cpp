// The flap lever's model: input stage, frame step with the automatic
// schedule, publish and snapshot record.
#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "io/cshwlevers.h"
#include "snap/snap_transfer.h"

namespace {

CSHWFLP* instance = nullptr;

}  // namespace

double FlapLeadingEdgeValue(int32_t degrees) {
  // Every extended flap beyond 5 deg has the leading edge fully out: flaps 40
  // selected straight from UP must not publish it retracted.
  if (degrees <= 0) return 0.0;
  // Flaps 1 to 5 publish 0.5 and flaps 10 publish 1.0.
  return degrees <= 5 ? 0.5 : 1.0;
}

CSHWFLP::CSHWFLP(CIO_FLP* ioBlock, const char* name, XEQPreFrameCallback callback, int rateType, int phase)
    : CXEQ(name, callback, rateType, phase), CSnapParticipant(name), block(ioBlock) {
  instance = this;
}

CSHWFLP::~CSHWFLP() {
  if (instance == this) instance = nullptr;
}

void CSHWFLPreadInputs() {
  if (instance) instance->ReadInputs();
}

// Values from an absent source either fall back to a default or keep the last reading: the ground
// flag and the performance value are kept, while airspeed, reference and flap limits are set anew
// each frame.
void CSHWFLP::ReadInputs() {
  if (XEQStartupFlag) in.maximumFlap = kFlapMaximum;
  in.constant = kLeverBlockConstant;
  if (const auto* ios = ModuleData<kSlotCIOS>()) {
    in.automatic = ios->panelCommand;
    in.takeoffHold = (ios->aeroCommandA || ios->aeroCommandB) ? 1 : 0;
  } else {
    in.automatic = in.takeoffHold = 0;
  }
  if (const auto* env = ModuleData<kSlotCSENV>()) in.onGround = env->onGround;
  const auto* fcc1 = ModuleData<kSlotCSAPFCC1>();
  const auto* fcc2 = ModuleData<kSlotCSAPFCC2>();
  // FCC 2 counts only while its B side is engaged; otherwise FCC 1 is used, and without that one
  // there is no go-around.
  const CSAPFCCOutput* fcc = fcc2 && fcc2->engagedB ? fcc2 : fcc1;
  in.goAround = fcc && fcc->pitchMode == kFccGoAroundMode ? 1 : 0;
  in.airspeed = 0.0;
  if (const auto* adc = ModuleData<kSlotCSNVADC1>()) in.airspeed = adc->calibratedAirspeed;
  // Written as a negated comparison so that a NaN airspeed also fails it and the aerodynamic
  // model's value is taken instead.
  if (!(in.airspeed >= kLeverValidAirspeed)) {
    const auto* aero = ModuleData<kSlotCSAERO>();
    in.airspeed = aero ? aero->calibratedAirspeed : 0.0;
  }
  in.reference = kFlapDefaultReference;
  in.takeoffFlap = kDefaultTakeoffFlap;
  in.landingFlap = 0;
  if (const auto* fmc = ModuleData<kSlotCSFMFMC>()) {
    // The cast drops the fraction, so 138.7 becomes 138; a speed too low to be valid leaves the
    // default reference in place.
    const double r = static_cast<int32_t>(fmc->refSpeed);
    if (r >= kLeverValidAirspeed) in.reference = r;
    in.performanceValue = fmc->takeoffTrim;
    in.takeoffFlap = LeverTakeoffFlap(fmc->takeoffFlap);
    in.landingFlap = fmc->landingFlap;
  }
}

int CSHWFLP::Run(int kind, double) {
  int result = 1;
  if (kind == XEQ_RUN) result = Step();
  if (result == 1) result = Publish();
  return result;
}

// Takes the detent of the first margin that the airspeed exceeds, or the last detent if it exceeds
// none. The caps that follow only ever lower the command, so the smallest applicable one wins.
// Step has already checked the block.
void CSHWFLP::Schedule() {
  int32_t detent = kFlapScheduleDetents[7];
  for (int i = 0; i < 7; ++i) {
    if (in.airspeed > in.reference + kFlapScheduleMargins[i]) {
      detent = kFlapScheduleDetents[i];
      break;
    }
  }
  if (detent != block->leverDetent) commandedFlap = kFlapDegrees[detent];
  if (in.takeoffHold && commandedFlap > in.takeoffFlap) commandedFlap = in.takeoffFlap;
  if (in.goAround && commandedFlap > kFlapGoAroundLimit) commandedFlap = kFlapGoAroundLimit;
  // A landing flap of 0 never exceeds the takeoff flap and so sets no cap. With takeoff flap 5 and
  // landing flap 30, a command of 40 becomes 30.
  if (in.landingFlap > in.takeoffFlap && commandedFlap > in.landingFlap) commandedFlap = in.landingFlap;
}

// Without automatic, the command follows the lever. On the ground with neither the takeoff hold
// nor taxi speed, no branch applies and the last command stands.
int CSHWFLP::Step() {
  if (!block) return 1;
  CIO_FLP& b = *block;
  if (!in.automatic) {
    commandedFlap = FlapDegreesOf(b.leverDetent, commandedFlap);
  } else if (in.takeoffHold && in.onGround) {
    if (commandedFlap != in.takeoffFlap) commandedFlap = in.takeoffFlap;
  } else if (!in.takeoffHold && in.onGround && in.airspeed < kLeverTaxiLimit) {
    commandedFlap = 0;
  } else if (!in.onGround) {
    Schedule();
  }
  b.performanceValue = in.performanceValue;
  b.constant = in.constant;
  return 1;
}

int CSHWFLP::Publish() {
  if (!block) return 1;
  CIO_FLP& b = *block;
  b.automatic = in.automatic;
  const int32_t commanded = FlapDetentOf(commandedFlap);
  // A command that matches no detent gives a negative result, and the block then keeps its last
  // commanded detent.
  if (commanded >= 0) b.commandedDetent = commanded;
  const int32_t degrees = FlapDegreesOf(b.leverDetent, output.handle);
  output.handle = degrees;
  // The published position follows the lever, not the command: 30 degrees of a maximum of 40 give
  // 0.75. The test avoids dividing by a maximum that is still 0.
  output.leverFraction = in.maximumFlap >= 1 ? static_cast<double>(degrees) / in.maximumFlap : 0.0;
  output.position = FlapLeadingEdgeValue(degrees);
  output.touched = b.touched;
  output.spare = b.spare;
  return 1;
}

int CSHWFLP::Snap() {
  Output& o = output;
  SNAPtransfer(&o.touched, SNAP_FLAGS, 1);
  SNAPtransfer(&o.spare, SNAP_FLAGS, 1);
  SNAPtransfer(&o.leverFraction, SNAP_DOUBLE, 8);
  SNAPtransfer(&o.position, SNAP_DOUBLE, 8);
  SNAPtransfer(&o.handle, SNAP_INT32, 4);
  SNAPtransfer(&in.automatic, SNAP_FLAGS, 1);
  SNAPtransfer(&in.performanceValue, SNAP_DOUBLE, 8);
  // Saved because Step can leave the command untouched for many frames; the maximum flap is saved
  // because ReadInputs sets it only during startup.
  SNAPtransfer(&commandedFlap, SNAP_INT32, 4);
  SNAPtransfer(&in.maximumFlap, SNAP_INT32, 4);
  return 1;
}
