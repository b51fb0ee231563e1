#include "fms/pages/speed_records.h"

#include "snap/snap_transfer.h"

void SnapSpeedRecord(SpeedRecord& record) {
  SNAPtransfer(record + 0, SNAP_INT32, 4);  // speed
  SNAPtransfer(record + 8, SNAP_BYTES, 1);  // speed attribute
  SNAPtransfer(record + 4, SNAP_FLOAT, 4);  // Mach
  SNAPtransfer(record + 9, SNAP_BYTES, 1);  // Mach attribute
  SNAPtransfer(record + 10, SNAP_BYTES, 1);
}

void SnapConstraintRecord(ConstraintRecord& record) {
  SNAPtransfer(record + 0, SNAP_WORD32, 4);   // altitude
  SNAPtransfer(record + 12, SNAP_WORD32, 4);  // second altitude
  SNAPtransfer(record + 10, SNAP_BYTES, 1);   // altitude attribute
  SNAPtransfer(record + 9, SNAP_BYTES, 1);    // constraint kind
  SNAPtransfer(record + 4, SNAP_FLOAT, 4);    // speed
  SNAPtransfer(record + 8, SNAP_BYTES, 1);
  SNAPtransfer(record + 11, SNAP_BYTES, 1);  // speed attribute
}
