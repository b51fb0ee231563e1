// Snapshot records of the control elements and the double data word. Each
// record is one fixed sequence of transfers used for saving and restoring; it
// carries an element's configuration as well as its state, in an order of
// its own (not the field order).
#include "lib/control_elements.h"
#include "lib/control_tables.h"
#include "lib/data_words.h"
#include "snap/snap_transfer.h"

// The order of the calls is the record's format. Swapping these two equally sized floats would
// still fit an existing record but restore each bound into the other.
int CLIMIT::Snap() {
  SNAPtransfer(&lower, SNAP_FLOAT, 4);
  SNAPtransfer(&upper, SNAP_FLOAT, 4);
  return 1;
}

int CLAG::Snap() {
  SNAPtransfer(&dt, SNAP_FLOAT, 4);
  // The reserved fields hold their place in the record: without them k and output would be read 6
  // bytes too early.
  SNAPtransfer(&reserved16, SNAP_INT16, 2);
  SNAPtransfer(&reservedF, SNAP_FLOAT, 4);
  SNAPtransfer(&k, SNAP_FLOAT, 4);
  SNAPtransfer(&output, SNAP_FLOAT, 4);
  return 1;
}

int CLEADLAG::Snap() {
  SNAPtransfer(&dt, SNAP_FLOAT, 4);
  SNAPtransfer(&reserved16, SNAP_INT16, 2);
  SNAPtransfer(&reservedF, SNAP_FLOAT, 4);
  SNAPtransfer(&prevInput, SNAP_FLOAT, 4);
  SNAPtransfer(&prevOutput, SNAP_FLOAT, 4);
  SNAPtransfer(&lead, SNAP_FLOAT, 4);
  SNAPtransfer(&lag, SNAP_FLOAT, 4);
  return 1;
}

int CDERIV::Snap() {
  SNAPtransfer(&inverseDt, SNAP_FLOAT, 4);
  SNAPtransfer(&prevInput, SNAP_FLOAT, 4);
  return 1;
}

int CDERIVLAG::Snap() {
  // Nested records are written inline, so a change to the record of either member also changes
  // this one.
  deriv.Snap();
  lag.Snap();
  return 1;
}

int CINTEG::Snap() {
  SNAPtransfer(&k, SNAP_FLOAT, 4);
  SNAPtransfer(&holdFlag, SNAP_INT16, 2);
  SNAPtransfer(&holdValue, SNAP_FLOAT, 4);
  SNAPtransfer(&state, SNAP_FLOAT, 4);
  return 1;
}

int CINTEGLIM::Snap() {
  integ.Snap();
  // Upper comes before lower here, the reverse of CLIMIT, so the two sequences cannot be
  // interchanged.
  SNAPtransfer(&upper, SNAP_FLOAT, 4);
  SNAPtransfer(&lower, SNAP_FLOAT, 4);
  return 1;
}

int CRATELIMIT::Snap() {
  SNAPtransfer(&wrap, SNAP_INT16, 2);
  SNAPtransfer(&dt, SNAP_FLOAT, 4);
  SNAPtransfer(&lastInput, SNAP_FLOAT, 4);
  // The reserved member still contributes its whole record, and step and output follow it.
  reserved.Snap();
  step.Snap();
  SNAPtransfer(&output, SNAP_FLOAT, 4);
  return 1;
}

int CRATELIMITLAG::Snap() {
  lagStage.Snap();
  rateStage.Snap();
  return 1;
}

int CFOLLOWER::Snap() {
  SNAPtransfer(&wrap, SNAP_INT16, 2);
  SNAPtransfer(&lastInput, SNAP_FLOAT, 4);
  integ.Snap();
  errorLimit.Snap();
  SNAPtransfer(&output, SNAP_FLOAT, 4);
  return 1;
}

int CDEADBAND::Snap() {
  SNAPtransfer(&output, SNAP_FLOAT, 4);
  SNAPtransfer(&width, SNAP_FLOAT, 4);
  return 1;
}

int CPID::Snap() {
  SNAPtransfer(&output, SNAP_FLOAT, 4);
  deriv.Snap();
  integral.Snap();
  // The gains run kd, ki, kp after both nested records; all three are floats, so a mix-up would
  // show only as wrong gains after a restore.
  SNAPtransfer(&kd, SNAP_FLOAT, 4);
  SNAPtransfer(&ki, SNAP_FLOAT, 4);
  SNAPtransfer(&kp, SNAP_FLOAT, 4);
  return 1;
}

int CFADER::Snap() {
  SNAPtransfer(&mode, SNAP_INT16, 2);
  SNAPtransfer(&weight, SNAP_FLOAT, 4);
  SNAPtransfer(&step, SNAP_FLOAT, 4);
  SNAPtransfer(&on, SNAP_INT16, 2);
  return 1;
}

int CEDGE::Snap() {
  // The flag takes one byte and the mode two, so type and size must change together with the
  // field.
  SNAPtransfer(&previous, SNAP_FLAGS, 1);
  SNAPtransfer(&mode, SNAP_INT16, 2);
  return 1;
}

int CTIMER::Snap() {
  SNAPtransfer(&output, SNAP_FLAGS, 1);
  SNAPtransfer(&dt, SNAP_FLOAT, 4);
  SNAPtransfer(&ramp, SNAP_FLOAT, 4);
  // The off value precedes the on value, as it does for the times in CFLASHER.
  SNAPtransfer(&offStep, SNAP_FLOAT, 4);
  SNAPtransfer(&onStep, SNAP_FLOAT, 4);
  return 1;
}

int CFLASHER::Snap() {
  SNAPtransfer(&phase, SNAP_INT16, 2);
  SNAPtransfer(&timer, SNAP_FLOAT, 4);
  SNAPtransfer(&dt, SNAP_FLOAT, 4);
  // Both the remaining count and the configured flashes are 32-bit integers among floats of the
  // same size, so only the type code tells them apart.
  SNAPtransfer(&remaining, SNAP_INT32, 4);
  SNAPtransfer(&flashes, SNAP_INT32, 4);
  SNAPtransfer(&offTime, SNAP_FLOAT, 4);
  SNAPtransfer(&onTime, SNAP_FLOAT, 4);
  SNAPtransfer(&idleReload, SNAP_FLOAT, 4);
  SNAPtransfer(&output, SNAP_FLAGS, 1);
  return 1;
}

int CDELAYPULSE::Snap() {
  delay.Snap();
  pulse.Snap();
  edge.Snap();
  return 1;
}

// Value and status are transferred raw, 8 and 2 bytes, which is the whole packed word. A number
// held under a non-normal status therefore survives a restore, although GetValue reports it as 0.
int CDWDOUBLE::Snap() {
  SNAPtransfer(&value, SNAP_DOUBLE, 8);
  SNAPtransfer(&ssm, SNAP_INT16, 2);
  return 1;
}
