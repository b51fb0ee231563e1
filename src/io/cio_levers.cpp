/*
 * Converts between flap detents and degrees, and transfers the flap, gear and speed-brake blocks
 * to or from snapshots. Each record has a fixed order that differs from the order of the fields in
 * memory.
 */
#include "io/cio_levers.h"

#include "snap/snap_transfer.h"

// Only an exact value matches: 25 gives detent 6, while 12 gives -1.
int32_t FlapDetentOf(int32_t degrees) {
  for (int i = 0; i < kFlapDetents; ++i)
    if (kFlapDegrees[i] == degrees) return i;
  return -1;
}

int32_t FlapDegreesOf(int32_t detent, int32_t fallback) {
  return detent >= 0 && detent < kFlapDetents ? kFlapDegrees[detent] : fallback;
}

CIO_FLP::CIO_FLP(const char* registrationName) : CSnapParticipant(registrationName) {}

int CIO_FLP::Snap() {
  SNAPtransfer(&spare, SNAP_FLAGS, 1);
  SNAPtransfer(&touched, SNAP_FLAGS, 1);
  SNAPtransfer(&leverDetent, SNAP_INT32, 4);
  SNAPtransfer(&automatic, SNAP_FLAGS, 1);
  // Records up to version 3 hold no performanceValue; it must be skipped for them, or the fields
  // after it would be taken from the wrong place.
  if (SnapVersion > 3) SNAPtransfer(&performanceValue, SNAP_DOUBLE, 8);
  SNAPtransfer(&constant, SNAP_INT32, 4);
  SNAPtransfer(&commandedDetent, SNAP_INT32, 4);
  return 1;
}

CIO_GEAR::CIO_GEAR(const char* registrationName) : CSnapParticipant(registrationName) {}

int CIO_GEAR::Snap() {
  SNAPtransfer(&touched, SNAP_FLAGS, 1);
  SNAPtransfer(&lever, SNAP_INT32, 4);
  SNAPtransfer(&automatic, SNAP_FLAGS, 1);
  // Lamp groups in the record's order (groups numbered from 1), each lit,
  // powered, middle byte; the lever lock sits between the two halves.
  auto lamp = [](CioGearLamp& l) {
    SNAPtransfer(&l.lit, SNAP_FLAGS, 1);
    SNAPtransfer(&l.powered, SNAP_FLAGS, 1);
    SNAPtransfer(&l.middle, SNAP_FLAGS, 1);
  };
  // Groups count from 1 and the array from 0, so this half is lamps[3], lamps[1] and lamps[5].
  for (int group : {4, 2, 6}) lamp(lamps[group - 1]);
  SNAPtransfer(&leverLock, SNAP_FLAGS, 1);
  for (int group : {3, 1, 5}) lamp(lamps[group - 1]);
  SNAPtransfer(&modelValue, SNAP_FLOAT, 4);
  SNAPtransfer(&spareFloat, SNAP_FLOAT, 4);
  SNAPtransfer(&shownLever, SNAP_INT32, 4);
  return 1;
}

CIO_SBK::CIO_SBK(const char* registrationName) : CSnapParticipant(registrationName) {}

int CIO_SBK::Snap() {
  SNAPtransfer(&leverPosition, SNAP_DOUBLE, 8);
  SNAPtransfer(&moveRequest, SNAP_FLAGS, 1);
  SNAPtransfer(&targetPosition, SNAP_DOUBLE, 8);
  if (SnapVersion > 3) SNAPtransfer(&performanceValue, SNAP_DOUBLE, 8);
  SNAPtransfer(&constant, SNAP_INT32, 4);
  return 1;
}
