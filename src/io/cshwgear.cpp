// The gear lever's model: input stage, frame step with the automatic gear,
// publish and snapshot record.
#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/sim/csenv_output.h"
#include "io/cshwlevers.h"
#include "snap/snap_transfer.h"

namespace {

CSHWGEAR* instance = nullptr;

}  // namespace

CSHWGEAR::CSHWGEAR(CIO_GEAR* ioBlock, const char* name, XEQPreFrameCallback callback, int rateType, int phase)
    : CXEQ(name, callback, rateType, phase), CSnapParticipant(name), block(ioBlock) {
  instance = this;
}

CSHWGEAR::~CSHWGEAR() {
  if (instance == this) instance = nullptr;
}

void CSHWGEARreadInputs() {
  if (instance) instance->ReadInputs();
}

void CSHWGEAR::ReadInputs() {
  const auto* ios = ModuleData<kSlotCIOS>();
  in.automatic = ios ? ios->panelCommand : 0;
  if (const auto* env = ModuleData<kSlotCSENV>()) {
    in.onGround = env->onGround;
    in.height = env->heightAboveGround;
  }
  const auto* fcc1 = ModuleData<kSlotCSAPFCC1>();
  const auto* fcc2 = ModuleData<kSlotCSAPFCC2>();
  in.goAround =
      (fcc1 && fcc1->pitchMode == kFccGoAroundMode) || (fcc2 && fcc2->pitchMode == kFccGoAroundMode);
  const auto* fmc = ModuleData<kSlotCSFMFMC>();
  in.takeoffFlap = fmc ? LeverTakeoffFlap(fmc->takeoffFlap) : kDefaultTakeoffFlap;
  if (const auto* flp = ModuleData<kSlotCSHWFLP>()) in.flapDegrees = flp->handle;
}

int CSHWGEAR::Run(int kind, double) {
  int result = 1;
  if (kind == XEQ_RUN) result = Step();
  if (result == 1) result = Publish();
  return result;
}

int CSHWGEAR::Step() {
  if (!block) return 1;
  CIO_GEAR& b = *block;
  b.leverLock = in.leverLock;
  b.automatic = in.automatic;
  if (in.automatic) {
    // Go-around raises the gear only in the air: on the ground it would
    // retract the gear under the aircraft.
    const bool climbing = in.height > kGearUpHeight && in.flapDegrees <= in.takeoffFlap;
    if (!gearUp && !in.onGround && (climbing || in.goAround)) {
      gearUp = 1;
      b.shownLever = kGearLeverUp;
    }
    if (gearUp && !in.goAround && (in.flapDegrees > in.takeoffFlap || in.onGround)) {
      gearUp = 0;
      b.shownLever = kGearLeverDown;
    }
    if (gearUp && in.flapDegrees < kLeverTaxiLimit) b.shownLever = kGearLeverOff;
  } else {
    if (b.lever == kGearLeverDown) gearUp = 0;
    if (b.lever == kGearLeverUp) gearUp = 1;
    b.shownLever = b.lever;
  }
  output.leverPosition = b.lever;
  output.gearUp = gearUp;
  output.gearUpValue = gearUp ? 1.0 : 0.0;
  static constexpr bool kOnPowerA[6] = {true, false, true, false, true, false};
  for (int g = 0; g < 6; ++g) {
    const uint8_t power = kOnPowerA[g] ? in.lampPowerA : in.lampPowerB;
    b.lamps[g].lit = (in.lampCondition[g] || in.lampTest) && power ? 1 : 0;
    b.lamps[g].powered = power;
  }
  b.modelValue = static_cast<float>(in.value);
  return 1;
}

int CSHWGEAR::Publish() {
  if (block) output.touched = block->touched;
  return 1;
}

int CSHWGEAR::Snap() {
  Output& o = output;
  SNAPtransfer(&o.gearUp, SNAP_FLAGS, 1);
  SNAPtransfer(&o.touched, SNAP_FLAGS, 1);
  SNAPtransfer(&o.gearUpValue, SNAP_DOUBLE, 8);
  SNAPtransfer(&o.leverPosition, SNAP_INT32, 4);
  // The record holds the gear only as published: the model's own comes back
  // from there, or the next step would put the gear where it was before.
  gearUp = o.gearUp ? 1 : 0;
  return 1;
}
