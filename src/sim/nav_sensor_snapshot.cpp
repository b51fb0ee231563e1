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
#include "sim/sim_snap_record.h"
#include "snap/snap_transfer.h"

namespace {

// Fields of packed records are passed by address only.
#define NAV_SNAP(field, kind) SNAPtransfer(static_cast<void*>(&(field)), kind, sizeof(field))
// A module's own field, in its record.
#define NAV_FIELD(field, kind) record.Field(static_cast<void*>(&(field)), kind, sizeof(field))

// A database record pointer as a link: 'D' a VHF navaid, 'I' an ILS.
template <class T>
void Link(SimSnapRecord& record, T*& station, int hint) {
  record.Keep(&station, sizeof station);
  Ref32<T> ref{NDBrecordRef(station)};
  SNAPtransfer(&ref, SNAP_LINK, hint);
  if (SNAPrestoring()) station = NDBresolve(ref);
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
  SimSnapRecord record("CSNVIRU", unit_ + 1);
  record.Member(output);
  NAV_FIELD(powered, SNAP_FLAGS);
  NAV_FIELD(latitudeLatched, SNAP_FLAGS);
  NAV_FIELD(longitudeLatched, SNAP_FLAGS);
  NAV_FIELD(bothLatched, SNAP_FLAGS);
  NAV_FIELD(selfTestPending, SNAP_FLAGS);
  NAV_FIELD(positionMismatch, SNAP_FLAGS);
  NAV_FIELD(moving, SNAP_FLAGS);
  NAV_FIELD(alignFlashRequest, SNAP_FLAGS);
  NAV_FIELD(instantLatch, SNAP_FLAGS);
  NAV_FIELD(flashPhase, SNAP_FLAGS);
  NAV_FIELD(statusBytes, SNAP_FLAGS);
  NAV_FIELD(alignTimer, SNAP_FLOAT);
  NAV_FIELD(alignTimeRequired, SNAP_FLOAT);
  NAV_FIELD(motionHoldTimer, SNAP_FLOAT);
  NAV_FIELD(flasher, SNAP_FLOAT);
  NAV_FIELD(previousTrueTrack, SNAP_FLOAT);
  NAV_FIELD(latchedLatitude, SNAP_DOUBLE);
  NAV_FIELD(latchedLongitude, SNAP_DOUBLE);
  NAV_FIELD(acceptedLatitude, SNAP_DOUBLE);
  NAV_FIELD(acceptedLongitude, SNAP_DOUBLE);
  NAV_FIELD(referenceLatitude, SNAP_DOUBLE);
  NAV_FIELD(referenceLongitude, SNAP_DOUBLE);
  NAV_FIELD(offsetLatitude, SNAP_DOUBLE);
  NAV_FIELD(offsetLongitude, SNAP_DOUBLE);
  NAV_FIELD(navLatitude, SNAP_DOUBLE);
  NAV_FIELD(navLongitude, SNAP_DOUBLE);
  NAV_FIELD(alignState, SNAP_INT16);
  NAV_FIELD(positionCheck, SNAP_INT16);
  NAV_FIELD(previousMode, SNAP_INT16);
  NAV_FIELD(statusBits, SNAP_INT16);
  NAV_FIELD(minutesToAlign, SNAP_INT16);
  return record.Finish();
}

int CSNVGPS::Snap() {
  SimSnapRecord record("CSNVGPS", unit_ + 1);
  record.Member(output);
  NAV_FIELD(northVelocity, SNAP_DOUBLE);
  NAV_FIELD(eastVelocity, SNAP_DOUBLE);
  NAV_FIELD(receiverStatus, SNAP_INT32);
  return record.Finish();
}

int CSNVLRRA::Snap() {
  SimSnapRecord record("CSNVLRRA", unit_ + 1);
  record.Member(output);
  return record.Finish();
}

int CSNVMKR::Snap() {
  SimSnapRecord record("CSNVMKR");
  record.Member(output);
  NAV_FIELD(keyingTimer, SNAP_DOUBLE);
  if (SnapVersion > 3) NAV_FIELD(lastMarker, SNAP_INT16);
  return record.Finish();
}

int CSNVADF::Snap() {
  SimSnapRecord record("CSNVADF", side_ + 1);
  record.Member(output);
  NAV_FIELD(working, SNAP_FLAGS);
  NAV_FIELD(testTimer, SNAP_DOUBLE);
  NAV_FIELD(beaconFailed, SNAP_FLAGS);
  return record.Finish();
}

int CSNVDME::Snap() {
  SimSnapRecord record("CSNVDME", side_ + 1);
  Link(record, found, 'D');
  record.Member(output);
  if (SnapVersion > 3) NAV_FIELD(dmeFailed, SNAP_FLAGS);
  NAV_FIELD(previousChannel, SNAP_INT32);
  NAV_FIELD(tuningTimer, SNAP_DOUBLE);
  NAV_FIELD(dmeLatitude, SNAP_DOUBLE);
  NAV_FIELD(dmeLongitude, SNAP_DOUBLE);
  NAV_FIELD(elevation, SNAP_DOUBLE);
  NAV_FIELD(bias, SNAP_DOUBLE);
  if (SnapVersion > 3) NAV_FIELD(storedIdent, SNAP_BYTES);
  NAV_FIELD(dt, SNAP_DOUBLE);
  return record.Finish();
}

int CSNVVHF::Snap() {
  SimSnapRecord record("CSNVVHF", side_ + 1);
  Link(record, distanceStation, 'D');
  Link(record, ils, 'I');
  Link(record, bearingStation, 'D');
  record.Member(output);
  NAV_FIELD(powered, SNAP_FLAGS);
  NAV_FIELD(in.dmeFailed, SNAP_FLAGS);
  NAV_FIELD(tuningTimer, SNAP_DOUBLE);
  NAV_FIELD(coneTimer, SNAP_DOUBLE);
  if (SnapVersion > 2) NAV_FIELD(dt, SNAP_DOUBLE);
  NAV_FIELD(rate, SNAP_DOUBLE);
  record.Member(identTimer);
  NAV_FIELD(workingChannel, SNAP_INT32);
  NAV_FIELD(previousChannel, SNAP_INT32);
  return record.Finish();
}

int CSWRD::Snap() {
  if (SnapVersion <= 5) return 1;
  SimSnapRecord record("CSWRD", side_ + 1);
  record.Member(output);
  NAV_FIELD(generated, SNAP_FLAGS);
  NAV_FIELD(in, SNAP_BYTES);
  NAV_FIELD(cellLatitude, SNAP_DOUBLE);
  NAV_FIELD(cellLongitude, SNAP_DOUBLE);
  NAV_FIELD(tiltTangent, SNAP_DOUBLE);
  NAV_FIELD(cellPoints, SNAP_INT32);
  return record.Finish();
}
