#include "io/cio_du.h"

#include "snap/snap_transfer.h"

CIO_DU::CIO_DU(const char* registrationName) : CSnapParticipant(registrationName) {}

int CIO_DU::Snap() {
  // The channel's own record holds nothing.
  SNAPtransfer(&spare, SNAP_INT16, sizeof spare);
  return 1;
}
