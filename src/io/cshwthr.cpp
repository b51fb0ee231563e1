// The throttle quadrant's model: input stage, reset, frame step with the
// automatic drive, publish and snapshot record.
#include "io/cshwthr.h"

#include <cmath>

#include "blocks/autoflight/csaptmc_output.h"
#include "blocks/ios/cios_output.h"
#include "exec/config_file.h"
#include "snap/snap_transfer.h"

namespace {

// The one quadrant model the argument-free callback serves; a later construction takes it over.
CSHWTHR* instance = nullptr;

}  // namespace

CSHWTHR::CSHWTHR(CIO_THR* ioBlock, const char* name, XEQPreFrameCallback callback, int rateType, int phase)
    : CXEQ(name, callback, rateType, phase), CSnapParticipant(name), block(ioBlock) {
  instance = this;
  // The step time is zero here; Reset supplies the frame's dt.
  for (CINTEGLIM& d : drive) d.Init(0.0f, 0.0f, static_cast<float>(kThrottleMaxAngle));
}

CSHWTHR::~CSHWTHR() {
  if (instance == this) instance = nullptr;
}

void CSHWTHRreadInputs() {
  if (instance) instance->ReadInputs();
}

void CSHWTHR::ReadInputs() {
  if (XEQStartupFlag) {
    int sync = 0;
    OptionsDat.GetIntDef(kThrottleOptionSection, kThrottleSyncKey, &sync, 0);
    // Any non-zero option counts as 1. It is read at startup only, and Reset passes it to the
    // block.
    in.syncOption = sync != 0 ? 1 : 0;
  }
  const auto* ios = ModuleData<kSlotCIOS>();
  // Without the CIOS block nothing inhibits the drive.
  in.inhibit = ios && (ios->freeze || ios->simSwitch560) ? 1 : 0;
  const auto* tmc = ModuleData<kSlotCSAPTMC>();
  in.engaged = tmc ? tmc->servoActive : 0;
  // A NaN or infinity would stay in the integrators for good, so it counts as no movement, as does
  // a missing thrust-management block.
  in.rateCommand = tmc && std::isfinite(tmc->leverRateCommand) ? tmc->leverRateCommand : 0.0;
}

int CSHWTHR::Run(int kind, double dt) {
  // When dt differs from the last call's, including the first non-zero dt against the initial 0.0,
  // both drives start over from the levers' present angles before the kind is handled.
  if (block && dt != lastDt)
    for (int i = 0; i < 2; ++i) drive[i].ResetClamped(static_cast<float>(block->leverAngle[i]));
  int result = 1;
  if (kind == XEQ_INITIALIZE) {
    result = Reset(dt);
  } else if (kind == XEQ_RUN) {
    result = Step();
  }
  if (result == 1) result = Publish();
  lastDt = dt;
  return result;
}

int CSHWTHR::Reset(double dt) {
  // The drive's limits are the levers' forward range: an angle beyond it
  // has no thrust percent of its own.
  for (CINTEGLIM& d : drive) d.Init(static_cast<float>(dt), 0.0f, static_cast<float>(kThrottleMaxAngle));
  lastDt = dt;
  if (!block) return 1;
  block->syncOption = in.syncOption;
  // From the levers where they stand: a drive engaged in the first frame
  // would otherwise pull them back to idle.
  for (int i = 0; i < 2; ++i) drive[i].ResetClamped(static_cast<float>(block->leverAngle[i]));
  return 1;
}

// Works out an angle for each lever in driveOutput and leaves leverAngle itself alone.
int CSHWTHR::Step() {
  if (!block) return 1;
  CIO_THR& b = *block;
  for (int i = 0; i < 2; ++i) {
    b.automatic[i] = in.engaged && !in.inhibit ? 1 : 0;
    b.rateCommand[i] = in.rateCommand;
    if (!b.automatic[i] || b.manualOverride[i]) {
      // While a lever is not driven, or is held by hand, its drive follows it, so engaging or
      // letting go continues from where the lever stands. The override counts per lever: the other
      // one can go on being driven.
      b.driveOutput[i] = drive[i].ResetClamped(static_cast<float>(b.leverAngle[i]));
    } else {
      // A steady 4 deg/s over frames of 0.05 s moves the angle 0.2 deg a frame.
      b.driveOutput[i] = drive[i].Update(static_cast<float>(b.rateCommand[i]));
    }
  }
  // A lever held by hand may part from the other as far as it likes, so the split check needs both
  // driven.
  const bool bothDriven = b.automatic[0] && b.automatic[1] && !b.manualOverride[0] && !b.manualOverride[1];
  if (bothDriven && std::fabs(b.driveOutput[0] - b.driveOutput[1]) > kThrottleSplitLimit) {
    // Parted drives meet at their mean.
    const float mean = static_cast<float>((b.driveOutput[0] + b.driveOutput[1]) / 2.0);
    // The drives are set as well as the outputs, or the next Update would go on from the parted
    // angles. 20 and 23 deg both become 21.5; 20 and 22 are left, as the limit itself is allowed.
    for (int i = 0; i < 2; ++i) b.driveOutput[i] = drive[i].ResetClamped(mean);
  }
  return 1;
}

// Publishes where the levers are, not where the drive wants them. Without a block the last output
// stands.
int CSHWTHR::Publish() {
  if (!block) return 1;
  CIO_THR& b = *block;
  Output& o = output;
  for (int i = 0; i < 2; ++i) {
    const double angle = b.leverAngle[i];
    o.leverAngle[i] = angle;
    o.leverPercent[i] = b.LeverPercent(i);
    o.switchA[i] = b.switchA[i];
    o.switchB[i] = b.switchB[i];
    // The thresholds are exclusive: 30 deg sets T1 and T2 but not T3, and exactly 5 deg sets none.
    o.aboveT1[i] = angle > kThrottleAngleT1 ? 1 : 0;
    o.aboveT2[i] = angle > kThrottleAngleT2 ? 1 : 0;
    o.aboveT3[i] = angle > kThrottleAngleT3 ? 1 : 0;
    // Written as a negation so that a NaN percent counts as idle; exactly 1.0 is idle too.
    o.idle[i] = !(o.leverPercent[i] > kThrottleIdlePercent) ? 1 : 0;
  }
  return 1;
}

int CSHWTHR::Snap() {
  for (CINTEGLIM& d : drive) d.Snap();
  Output& o = output;
  SNAPtransfer(o.switchB, SNAP_FLAGS, 2);
  SNAPtransfer(o.aboveT1, SNAP_FLAGS, 2);
  SNAPtransfer(o.aboveT2, SNAP_FLAGS, 2);
  SNAPtransfer(o.aboveT3, SNAP_FLAGS, 2);
  SNAPtransfer(o.switchA, SNAP_FLAGS, 2);
  SNAPtransfer(o.idle, SNAP_FLAGS, 2);
  // 16 bytes are both levers' doubles.
  SNAPtransfer(o.leverPercent, SNAP_DOUBLE, 16);
  SNAPtransfer(o.leverAngle, SNAP_DOUBLE, 16);
  return 1;
}
