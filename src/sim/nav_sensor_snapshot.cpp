// The navigation sensors in snapshots: each published block's record field
// by field in its fixed transfer order, then the module's own state. The
// receivers' station references travel as navigation links and are found
// again in the database loaded at restore time.
#include "exec/ref32.h"
#include "ndb/record_refs.h"
#include "sim/csnvadf.h"
#include "sim/csnvdme.h"
#include "sim/csnvgps.h"
#include "sim/csnviru.h"
#include "sim/csnvlrra.h"
#include "sim/csnvmkr.h"
#include "sim/csnvvhf.h"
#include "sim/cswrd.h"
#include "snap/snap_transfer.h"

namespace {

// Fields of packed records are passed by address only.
#define NAV_SNAP(field, kind) SNAPtransfer(static_cast<void*>(&(field)), kind, sizeof(field))

// A database record pointer as a link: 'D' a VHF navaid, 'I' an ILS.
template <class T>
void Link(T*& record, int hint) {
  Ref32<T> ref{NDBrecordRef(record)};
  SNAPtransfer(&ref, SNAP_LINK, hint);
  if (SNAPrestoring()) record = NDBresolve(ref);
}

}  // namespace

int CSNVIRUOutput::Snap() {
  NAV_SNAP(spareFlagB, SNAP_FLAGS);
  NAV_SNAP(failed, SNAP_FLAGS);
  NAV_SNAP(alignOrMismatch, SNAP_FLAGS);
  NAV_SNAP(spareFlagA, SNAP_FLAGS);
  NAV_SNAP(sourceCLost, SNAP_FLAGS);
  NAV_SNAP(moving, SNAP_FLAGS);
  NAV_SNAP(spareFlagC, SNAP_FLAGS);
  NAV_SNAP(spareFlagD, SNAP_FLAGS);
  NAV_SNAP(sourceBLamp, SNAP_FLAGS);
  NAV_SNAP(dataValid, SNAP_FLAGS);
  NAV_SNAP(statusBytes, SNAP_FLAGS);
  NAV_SNAP(spareFlagE, SNAP_FLAGS);
  NAV_SNAP(alignFlashRequest, SNAP_FLAGS);
  NAV_SNAP(poweredOn, SNAP_FLAGS);
  NAV_SNAP(powered, SNAP_FLAGS);
  NAV_SNAP(enteredLatitude, SNAP_FLOAT);
  NAV_SNAP(enteredLongitude, SNAP_FLOAT);
  NAV_SNAP(enteredHeading, SNAP_FLOAT);
  // The 32 floats from latitude to spareValueH, one by one.
  auto* values = reinterpret_cast<uint8_t*>(this) + offsetof(CSNVIRUOutput, latitude);
  for (size_t i = 0; i < 32; ++i) SNAPtransfer(values + i * sizeof(float), SNAP_FLOAT, sizeof(float));
  NAV_SNAP(minutesToAlign, SNAP_INT16);
  NAV_SNAP(alignState, SNAP_INT16);
  NAV_SNAP(statusBits, SNAP_INT16);
  return 1;
}

int CSNVGPSOutput::Snap() {
  NAV_SNAP(spareValues[2], SNAP_DOUBLE);
  NAV_SNAP(spareValues[3], SNAP_DOUBLE);
  NAV_SNAP(altitude, SNAP_DOUBLE);
  NAV_SNAP(spareValueC, SNAP_DOUBLE);
  NAV_SNAP(spareValues[0], SNAP_DOUBLE);
  NAV_SNAP(spareValues[1], SNAP_DOUBLE);
  NAV_SNAP(eastVelocity, SNAP_DOUBLE);
  NAV_SNAP(groundSpeed, SNAP_DOUBLE);
  NAV_SNAP(figureA, SNAP_DOUBLE);
  NAV_SNAP(figureC, SNAP_DOUBLE);
  NAV_SNAP(spareValueB, SNAP_DOUBLE);
  NAV_SNAP(figureF, SNAP_DOUBLE);
  NAV_SNAP(latitude, SNAP_DOUBLE);
  NAV_SNAP(figureD, SNAP_DOUBLE);
  NAV_SNAP(longitude, SNAP_DOUBLE);
  NAV_SNAP(figureE, SNAP_DOUBLE);
  NAV_SNAP(northVelocity, SNAP_DOUBLE);
  NAV_SNAP(magneticTrack, SNAP_DOUBLE);
  NAV_SNAP(figureB, SNAP_DOUBLE);
  NAV_SNAP(spareValueA, SNAP_DOUBLE);
  NAV_SNAP(statusSixFlag, SNAP_INT32);
  NAV_SNAP(statusFlags[6], SNAP_INT32);
  NAV_SNAP(statusFlags[5], SNAP_INT32);
  NAV_SNAP(statusFlags[3], SNAP_INT32);
  NAV_SNAP(statusFlags[0], SNAP_INT32);
  NAV_SNAP(statusFlags[1], SNAP_INT32);
  NAV_SNAP(statusFlags[4], SNAP_INT32);
  NAV_SNAP(statusFlags[2], SNAP_INT32);
  NAV_SNAP(receiverStatus, SNAP_INT32);
  NAV_SNAP(countA, SNAP_INT32);
  NAV_SNAP(countB, SNAP_INT32);
  NAV_SNAP(spareWords[5], SNAP_INT32);
  NAV_SNAP(spareWords[0], SNAP_INT32);
  NAV_SNAP(spareWords[1], SNAP_INT32);
  NAV_SNAP(spareWords[4], SNAP_INT32);
  NAV_SNAP(spareWords[2], SNAP_INT32);
  NAV_SNAP(spareWords[3], SNAP_INT32);
  NAV_SNAP(spareWordA, SNAP_WORD32);
  return 1;
}

int CSNVLRRAOutput::Snap() {
  NAV_SNAP(belowThreshold5, SNAP_FLAGS);
  NAV_SNAP(belowThreshold1, SNAP_FLAGS);
  NAV_SNAP(belowThreshold3, SNAP_FLAGS);
  NAV_SNAP(belowThreshold2, SNAP_FLAGS);
  NAV_SNAP(belowThreshold4, SNAP_FLAGS);
  NAV_SNAP(operating, SNAP_FLAGS);
  NAV_SNAP(radioAltitude, SNAP_DOUBLE);
  return 1;
}

int CSNVMKROutput::Snap() {
  NAV_SNAP(innerLamp, SNAP_FLAGS);
  NAV_SNAP(middleLamp, SNAP_FLAGS);
  NAV_SNAP(outerLamp, SNAP_FLAGS);
  NAV_SNAP(valid, SNAP_FLAGS);
  return 1;
}

int CSNVADFOutput::Snap() {
  NAV_SNAP(bearing, SNAP_FLOAT);
  NAV_SNAP(distance, SNAP_DOUBLE);
  NAV_SNAP(stationLatitude, SNAP_DOUBLE);
  NAV_SNAP(stationLongitude, SNAP_DOUBLE);
  NAV_SNAP(frequency, SNAP_FLOAT);
  NAV_SNAP(ident, SNAP_BYTES);
  NAV_SNAP(valid, SNAP_BYTES);
  return 1;
}

int CSNVDMEOutput::Snap() {
  NAV_SNAP(reserved, SNAP_FLAGS);
  NAV_SNAP(valid, SNAP_FLAGS);
  NAV_SNAP(distance, SNAP_DOUBLE);
  NAV_SNAP(groundSpeed, SNAP_DOUBLE);
  NAV_SNAP(timeToStation, SNAP_DOUBLE);
  for (DmeChannel& c : channels) {
    NAV_SNAP(c.ilsFrequency, SNAP_FLAGS);
    NAV_SNAP(c.distance, SNAP_DOUBLE);
    NAV_SNAP(c.frequency, SNAP_DOUBLE);
    NAV_SNAP(c.ident, SNAP_BYTES);
  }
  return 1;
}

int CSNVVHFOutput::Snap() {
  NAV_SNAP(ident, SNAP_BYTES);
  NAV_SNAP(frequency, SNAP_FLOAT);
  NAV_SNAP(valid, SNAP_FLAGS);
  NAV_SNAP(bearing, SNAP_FLOAT);
  NAV_SNAP(selectedCourse, SNAP_FLOAT);
  NAV_SNAP(localizerCourse, SNAP_FLOAT);
  NAV_SNAP(trueCourse, SNAP_FLOAT);
  NAV_SNAP(deviation, SNAP_FLOAT);
  NAV_SNAP(dmeDistance, SNAP_FLOAT);
  NAV_SNAP(stationDistance, SNAP_FLOAT);
  NAV_SNAP(glideslopeDeviation, SNAP_FLOAT);
  NAV_SNAP(stationClass, SNAP_BYTES);
  NAV_SNAP(navStatus, SNAP_FLAGS);
  NAV_SNAP(glideslopeStatus, SNAP_FLAGS);
  NAV_SNAP(toFrom, SNAP_FLAGS);
  NAV_SNAP(stationMagVar, SNAP_FLOAT);
  NAV_SNAP(ilsTuned, SNAP_FLAGS);
  NAV_SNAP(fixStatus, SNAP_DOUBLE);
  NAV_SNAP(navaidStatus, SNAP_FLAGS);
  NAV_SNAP(stationLatitude, SNAP_DOUBLE);
  NAV_SNAP(stationLongitude, SNAP_DOUBLE);
  NAV_SNAP(fixLatitude, SNAP_DOUBLE);
  NAV_SNAP(fixLongitude, SNAP_DOUBLE);
  return 1;
}

int CSWRDOutput::Snap() {
  uint8_t* flags[] = {&spareBytes[4], &spareBytes[7], &spareBytes[5], &modeIs3,
                      &modeIs2,       &spareBytes[3], &spareFlags[0], &spareBytes[6],
                      &modeIs5,       &spareFlags[1], &spareBytes[0], &spareFlags[2],
                      &spareBytes[1], &spareBytes[2], &modeIs1,       &modeIs0};
  for (uint8_t* f : flags) SNAPtransfer(f, SNAP_FLAGS, 1);
  NAV_SNAP(tilt, SNAP_DOUBLE);
  NAV_SNAP(cellPointBearing, SNAP_DOUBLE);
  NAV_SNAP(range, SNAP_DOUBLE);
  NAV_SNAP(secondRange, SNAP_DOUBLE);
  NAV_SNAP(cellPointRange, SNAP_DOUBLE);
  NAV_SNAP(spareB, SNAP_DOUBLE);
  NAV_SNAP(spareC, SNAP_DOUBLE);
  NAV_SNAP(spareA, SNAP_DOUBLE);
  NAV_SNAP(spareD, SNAP_DOUBLE);
  NAV_SNAP(spareE, SNAP_DOUBLE);
  NAV_SNAP(operatingStatus, SNAP_INT32);
  NAV_SNAP(cellPointCount, SNAP_INT32);
  return 1;
}

int CSNVIRU::Snap() {
  output.Snap();
  NAV_SNAP(powered, SNAP_FLAGS);
  NAV_SNAP(latitudeLatched, SNAP_FLAGS);
  NAV_SNAP(longitudeLatched, SNAP_FLAGS);
  NAV_SNAP(bothLatched, SNAP_FLAGS);
  NAV_SNAP(selfTestPending, SNAP_FLAGS);
  NAV_SNAP(positionMismatch, SNAP_FLAGS);
  NAV_SNAP(moving, SNAP_FLAGS);
  NAV_SNAP(alignFlashRequest, SNAP_FLAGS);
  NAV_SNAP(instantLatch, SNAP_FLAGS);
  NAV_SNAP(flashPhase, SNAP_FLAGS);
  NAV_SNAP(statusBytes, SNAP_FLAGS);
  NAV_SNAP(alignTimer, SNAP_FLOAT);
  NAV_SNAP(alignTimeRequired, SNAP_FLOAT);
  NAV_SNAP(motionHoldTimer, SNAP_FLOAT);
  NAV_SNAP(flasher, SNAP_FLOAT);
  NAV_SNAP(previousTrueTrack, SNAP_FLOAT);
  NAV_SNAP(latchedLatitude, SNAP_DOUBLE);
  NAV_SNAP(latchedLongitude, SNAP_DOUBLE);
  NAV_SNAP(acceptedLatitude, SNAP_DOUBLE);
  NAV_SNAP(acceptedLongitude, SNAP_DOUBLE);
  NAV_SNAP(referenceLatitude, SNAP_DOUBLE);
  NAV_SNAP(referenceLongitude, SNAP_DOUBLE);
  NAV_SNAP(offsetLatitude, SNAP_DOUBLE);
  NAV_SNAP(offsetLongitude, SNAP_DOUBLE);
  NAV_SNAP(navLatitude, SNAP_DOUBLE);
  NAV_SNAP(navLongitude, SNAP_DOUBLE);
  NAV_SNAP(alignState, SNAP_INT16);
  NAV_SNAP(positionCheck, SNAP_INT16);
  NAV_SNAP(previousMode, SNAP_INT16);
  NAV_SNAP(statusBits, SNAP_INT16);
  NAV_SNAP(minutesToAlign, SNAP_INT16);
  return 1;
}

int CSNVGPS::Snap() {
  output.Snap();
  NAV_SNAP(northVelocity, SNAP_DOUBLE);
  NAV_SNAP(eastVelocity, SNAP_DOUBLE);
  NAV_SNAP(receiverStatus, SNAP_INT32);
  return 1;
}

int CSNVLRRA::Snap() { return output.Snap(); }

int CSNVMKR::Snap() {
  output.Snap();
  NAV_SNAP(keyingTimer, SNAP_DOUBLE);
  if (SnapVersion > 3) NAV_SNAP(lastMarker, SNAP_INT16);
  return 1;
}

int CSNVADF::Snap() {
  output.Snap();
  NAV_SNAP(working, SNAP_FLAGS);
  NAV_SNAP(testTimer, SNAP_DOUBLE);
  NAV_SNAP(beaconFailed, SNAP_FLAGS);
  return 1;
}

int CSNVDME::Snap() {
  Link(found, 'D');
  output.Snap();
  if (SnapVersion > 3) NAV_SNAP(dmeFailed, SNAP_FLAGS);
  NAV_SNAP(previousChannel, SNAP_INT32);
  NAV_SNAP(tuningTimer, SNAP_DOUBLE);
  NAV_SNAP(dmeLatitude, SNAP_DOUBLE);
  NAV_SNAP(dmeLongitude, SNAP_DOUBLE);
  NAV_SNAP(elevation, SNAP_DOUBLE);
  NAV_SNAP(bias, SNAP_DOUBLE);
  if (SnapVersion > 3) NAV_SNAP(storedIdent, SNAP_BYTES);
  NAV_SNAP(dt, SNAP_DOUBLE);
  return 1;
}

int CSNVVHF::Snap() {
  Link(distanceStation, 'D');
  Link(ils, 'I');
  Link(bearingStation, 'D');
  output.Snap();
  NAV_SNAP(powered, SNAP_FLAGS);
  NAV_SNAP(in.dmeFailed, SNAP_FLAGS);
  NAV_SNAP(tuningTimer, SNAP_DOUBLE);
  NAV_SNAP(coneTimer, SNAP_DOUBLE);
  if (SnapVersion > 2) NAV_SNAP(dt, SNAP_DOUBLE);
  NAV_SNAP(rate, SNAP_DOUBLE);
  identTimer.Snap();
  NAV_SNAP(workingChannel, SNAP_INT32);
  NAV_SNAP(previousChannel, SNAP_INT32);
  return 1;
}

int CSWRD::Snap() {
  if (SnapVersion <= 5) return 1;
  output.Snap();
  NAV_SNAP(generated, SNAP_FLAGS);
  NAV_SNAP(in, SNAP_BYTES);
  NAV_SNAP(cellLatitude, SNAP_DOUBLE);
  NAV_SNAP(cellLongitude, SNAP_DOUBLE);
  NAV_SNAP(tiltTangent, SNAP_DOUBLE);
  NAV_SNAP(cellPoints, SNAP_INT32);
  return 1;
}
