#include "io/cio_wrp_vusk.h"

#include "snap/snap_transfer.h"

CIO_WRP_VUSK::CIO_WRP_VUSK(const char* registrationName) : CSnapParticipant(registrationName) {}

int CIO_WRP_VUSK::Snap() {
  // Files before version 6 hold nothing for this block.
  if (SnapVersion < 6) return 1;
  auto flag = [](uint8_t& b) { SNAPtransfer(&b, SNAP_FLAGS, 1); };
  auto count = [](void* n) { SNAPtransfer(n, SNAP_INT32, 4); };
  // IDNT, MAP, TEST, TFR, WX, WX+T; left before right.
  flag(left[3]);
  flag(right[3]);
  flag(left[2]);
  flag(right[2]);
  flag(test);
  flag(left[4]);
  flag(right[4]);
  flag(left[1]);
  flag(right[1]);
  flag(left[0]);
  flag(right[0]);
  count(&gainSteps[0]);
  count(&gainSteps[1]);
  count(&tiltSteps[0]);
  count(&tiltSteps[1]);
  flag(uncalibratedLamp[0]);
  flag(uncalibratedLamp[1]);
  count(&constant);
  return 1;
}
