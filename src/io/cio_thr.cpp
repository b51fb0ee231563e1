/*
 * Converts each thrust lever between its angle, the only stored form, and thrust percent through
 * two calibration tables, and transfers the block to or from a snapshot.
 */
#include "io/cio_thr.h"

#include <cmath>

#include "snap/snap_transfer.h"

namespace {

int Lever(int i) { return i <= 0 ? 0 : 1; }

}  // namespace

CIO_THR::CIO_THR(const char* registrationName) : CSnapParticipant(registrationName) {
  // Both ends repeat a point so the tables stay flat beyond them.
  angleToPercent.Init(6, -111, -30, -110, -30, 0, 0, 0.01f, 0, 70, 100, 71, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                      0, 0, 0, 0, 0, 0, 0, 0);
  // The inverse table: 100 percent gives 70 deg and -30 percent gives -110 deg.
  percentToAngle.Init(6, -31, -110, -30, -110, -0.1f, 0, 0, 0, 100, 70, 101, 70, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                      0, 0, 0, 0, 0, 0, 0, 0);
}

double CIO_THR::LeverPercent(int i) {
  return angleToPercent.Lookup(static_cast<float>(leverAngle[Lever(i)]));
}

// A NaN or infinite percent leaves the angle as it was, yet the index is still returned.
int CIO_THR::SetLeverPercent(double percent, int i) {
  const int lever = Lever(i);
  if (std::isfinite(percent)) leverAngle[lever] = percentToAngle.Lookup(static_cast<float>(percent));
  return lever;
}

// Limits the sum before storing it: from 98 percent a step of 5 gives 103, stored as 100, and a
// sum below 0 becomes 0.
void CIO_THR::AdjustLeverPercent(double step, int i) {
  double x = LeverPercent(i) + step;
  if (x < kThrottleLowestPercent) x = 0.0;
  if (x > kThrottleHighestPercent) x = 100.0;
  SetLeverPercent(x, i);
}

int CIO_THR::Snap() {
  SNAPtransfer(switchB, SNAP_FLAGS, 2);
  SNAPtransfer(manualOverride, SNAP_FLAGS, 2);
  SNAPtransfer(switchA, SNAP_FLAGS, 2);
  SNAPtransfer(leverAngle, SNAP_DOUBLE, 16);
  SNAPtransfer(automatic, SNAP_FLAGS, 2);
  if (SnapVersion > 3) SNAPtransfer(&syncOption, SNAP_FLAGS, 1);
  SNAPtransfer(driveOutput, SNAP_DOUBLE, 16);
  SNAPtransfer(rateCommand, SNAP_DOUBLE, 16);
  return 1;
}
