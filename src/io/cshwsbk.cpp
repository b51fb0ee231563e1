// The speed-brake lever's model: input stage, frame step with the automatic
// speed brake, publish and snapshot record.
#include "blocks/fms/fmc_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/sim/csenv_output.h"
#include "io/cshwlevers.h"
#include "snap/snap_transfer.h"

namespace {

CSHWSBK* instance = nullptr;

}  // namespace

CSHWSBK::CSHWSBK(CIO_SBK* ioBlock, const char* name, XEQPreFrameCallback callback, int rateType, int phase)
    : CXEQ(name, callback, rateType, phase), CSnapParticipant(name), block(ioBlock) {
  instance = this;
}

CSHWSBK::~CSHWSBK() {
  if (instance == this) instance = nullptr;
}

void CSHWSBKreadInputs() {
  if (instance) instance->ReadInputs();
}

void CSHWSBK::ReadInputs() {
  const auto* ios = ModuleData<kSlotCIOS>();
  in.automatic = ios ? ios->panelCommand : 0;
  if (const auto* env = ModuleData<kSlotCSENV>()) in.onGround = env->onGround;
  if (const auto* flp = ModuleData<kSlotCSHWFLP>()) in.flapDegrees = flp->handle;
  if (const auto* fmc = ModuleData<kSlotCSFMFMC>()) in.performanceValue = fmc->takeoffTrim;
  in.constant = kLeverBlockConstant;
}

int CSHWSBK::Run(int kind, double) {
  int result = 1;
  if (kind == XEQ_RUN) result = Step();
  if (result == 1) result = Publish();
  return result;
}

int CSHWSBK::Step() {
  if (!block) return 1;
  CIO_SBK& b = *block;
  b.constant = in.constant;
  b.moveRequest = 0;
  if (in.automatic) {
    const bool atLeastArmed = b.leverPosition >= kSpeedBrakeB1;
    if (!atLeastArmed && previousFlap < kSpeedBrakeArmFlap && in.flapDegrees >= kSpeedBrakeArmFlap &&
        !in.onGround) {
      b.targetPosition = kSpeedBrakeArmed;
      b.moveRequest = 1;
    } else if (atLeastArmed && in.flapDegrees < kSpeedBrakeArmFlap) {
      b.targetPosition = kSpeedBrakeRetracted;
      b.moveRequest = 1;
    }
    // With the flaps out an armed or extended lever stays where it is: it
    // was armed for the landing, and retracting it would undo that.
    if (b.moveRequest) b.leverPosition = b.targetPosition;
  }
  previousFlap = in.flapDegrees;
  b.performanceValue = in.performanceValue;
  return 1;
}

int CSHWSBK::Publish() {
  if (block) output.leverPosition = block->leverPosition;
  return 1;
}

int CSHWSBK::Snap() {
  SNAPtransfer(&output.leverPosition, SNAP_DOUBLE, 8);
  if (SnapVersion > 3) SNAPtransfer(&previousFlap, SNAP_INT32, 4);
  return 1;
}
