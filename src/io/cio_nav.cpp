/*
 * Transfers a navigation panel's block to or from a snapshot, in a fixed order that differs from
 * the fields' order in memory; each window text goes as kNavWindowChars bytes without a
 * terminator.
 */
#include "io/cio_nav.h"

#include "snap/snap_transfer.h"

CIO_NAV::CIO_NAV(const char* registrationName) : CSnapParticipant(registrationName) {}

int CIO_NAV::Snap() {
  SNAPtransfer(&testButton, SNAP_FLAGS, 1);
  SNAPtransfer(&transferButton, SNAP_FLAGS, 1);
  SNAPtransfer(&innerCount, SNAP_INT32, 4);
  SNAPtransfer(&outerCount, SNAP_INT32, 4);
  SNAPtransfer(&activePoint, SNAP_FLAGS, 1);
  SNAPtransfer(&standbyPoint, SNAP_FLAGS, 1);
  SNAPtransfer(&spareReal, SNAP_FLOAT, 4);
  SNAPtransfer(&spareInteger, SNAP_INT32, 4);
  SNAPtransfer(activeWindow, SNAP_BYTES, kNavWindowChars);
  SNAPtransfer(standbyWindow, SNAP_BYTES, kNavWindowChars);
  return 1;
}
