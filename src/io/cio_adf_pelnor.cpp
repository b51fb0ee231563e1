/*
 * Passes the panel's state item by item through SNAPtransfer; the order and sizes of these calls
 * are the layout of its snapshot record.
 */
#include "io/cio_adf_pelnor.h"

#include "snap/snap_transfer.h"

CIO_ADF_PELNOR::CIO_ADF_PELNOR(const char* registrationName) : CSnapParticipant(registrationName) {}

int CIO_ADF_PELNOR::Snap() {
  // Files before version 4 hold no record of this panel.
  if (SnapVersion <= 3) return 1;
  auto flags = [](uint8_t* b, int n) { SNAPtransfer(b, SNAP_FLAGS, n); };
  // n counts integers while SNAPtransfer is given bytes: n = 2 passes 8.
  auto ints = [](void* v, int n) { SNAPtransfer(v, SNAP_INT32, 4 * n); };
  flags(testButton, 2);
  ints(&mode[0], 1);
  ints(&innerCount[0], 1);
  ints(&middleCount[0], 1);
  ints(&outerCount[0], 1);
  ints(&mode[1], 1);
  ints(&innerCount[1], 1);
  ints(&middleCount[1], 1);
  ints(&outerCount[1], 1);
  ints(&toneSwitch, 1);
  ints(initialMode, 2);
  flags(&point[0], 1);
  flags(&adfFlag[0], 1);
  flags(&antFlag[0], 1);
  flags(&adfFlag[1], 1);
  flags(&antFlag[1], 1);
  // Comes after both adfFlag and antFlag pairs, apart from point[0]; regrouping them would change
  // the record's layout.
  flags(&point[1], 1);
  SNAPtransfer(&spareReal, SNAP_FLOAT, 4);
  ints(&spareInteger, 1);
  SNAPtransfer(digits[0], SNAP_BYTES, kAdfDigits);
  SNAPtransfer(digits[1], SNAP_BYTES, kAdfDigits);
  return 1;
}
