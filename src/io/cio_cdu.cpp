/*
 * Snapshot record of the CDU mailbox: its order differs from the block's layout, and version 1
 * records leave powered out, so it keeps its value.
 */
#include "io/cio_cdu.h"

#include "snap/snap_transfer.h"

CIO_CDU::CIO_CDU(const char* registrationName) : CSnapParticipant(registrationName) {}

int CIO_CDU::Snap() {
  if (SnapVersion > 1) SNAPtransfer(&powered, SNAP_FLAGS, sizeof powered);
  SNAPtransfer(&keyCode, SNAP_INT32, sizeof keyCode);
  SNAPtransfer(stream, SNAP_BYTES, sizeof stream);
  SNAPtransfer(&analog1, SNAP_FLOAT, sizeof analog1);
  SNAPtransfer(&analog2, SNAP_FLOAT, sizeof analog2);
  SNAPtransfer(&streamLength, SNAP_INT32, sizeof streamLength);
  return 1;
}
