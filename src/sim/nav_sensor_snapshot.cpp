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
#include "sim/nav_channels.h"
#include "snap/sim_snap_record.h"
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
  // Built from the current pointer in both directions. On a save this is the value that goes out;
  // on a restore it only holds the place until the transfer fills it.
  Ref32<T> ref{NDBrecordRef(station)};
  // For this kind the last argument is the hint letter, not a byte count as in the transfers made
  // through the macros.
  SNAPtransfer(&ref, SNAP_LINK, hint);
  // Only a restore changes the pointer, and only after the link has been read: an address from the
  // saving run means nothing in this one. On a save the station stays as it was.
  if (SNAPrestoring()) station = NDBresolve(ref);
}

}  // namespace

// Saving and restoring run through this same list, so the sequence of calls is itself the format.
// Moving, adding or dropping a line shifts every later field against files already written. A new
// field therefore needs a version test such as those in CSNVVHFOutput::Snap.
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
  // Relies on the 32 floats lying next to each other in the block with no other member or padding
  // between them: the last one, i = 31, is taken 124 bytes after latitude. Inserting a member of
  // another type in that run would send wrong bytes without a compile error. The address is worked
  // out from the start of the block, so no float pointer into a packed record is formed.
  for (size_t i = 0; i < 32; ++i) SNAPtransfer(values + i * sizeof(float), SNAP_FLOAT, sizeof(float));
  NAV_SNAP(minutesToAlign, SNAP_INT16);
  NAV_SNAP(alignState, SNAP_INT16);
  NAV_SNAP(statusBits, SNAP_INT16);
  return 1;
}

// Twenty doubles go first, then seventeen 32-bit integers, then one 32-bit word. Inside each group
// the order follows neither the names nor the array indices: spareValues goes as 2, 3, 0, 1 with
// other fields between. The arrays therefore can't be turned into loops without changing the
// format.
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
  // The status flags travel one by one in the order 6, 5, 3, 0, 1, 4, 2, with statusSixFlag ahead
  // of them as a separate field.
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

// The five threshold flags are also out of numeric order (5, 1, 3, 2, 4). They share one kind and
// size, so sorting them would still restore without complaint but exchange their values.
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
  // The macro takes sizeof the member itself, so a text field travels at its full declared size,
  // whatever the length of the text in it. Changing that size changes the record.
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
  // Each channel sends its four fields together before the next one starts, so both the number of
  // channels and the order within a channel are part of the format.
  for (DmeChannel& c : channels) {
    NAV_SNAP(c.ilsFrequency, SNAP_FLAGS);
    NAV_SNAP(c.distance, SNAP_DOUBLE);
    NAV_SNAP(c.frequency, SNAP_DOUBLE);
    NAV_SNAP(c.ident, SNAP_BYTES);
  }
  return 1;
}

int CSNVVHFOutput::Snap() {
  // The station record (#1): the block up to its navaid status.
  NAV_SNAP(fixLatitude, SNAP_DOUBLE);  // #4-5
  NAV_SNAP(fixLongitude, SNAP_DOUBLE);
  NAV_SNAP(stationLatitude, SNAP_DOUBLE);  // #2-3
  NAV_SNAP(stationLongitude, SNAP_DOUBLE);
  NAV_SNAP(ilsTuned, SNAP_FLAGS);  // #17
  // A version 1 record has no such byte. Reading it there would take the bytes of bearing instead
  // and put every later field out of step. When the test fails the member is not touched here and
  // keeps the value it had.
  if (SnapVersion > 1) NAV_SNAP(navaidStatus, SNAP_BYTES);
  NAV_SNAP(bearing, SNAP_FLOAT);
  NAV_SNAP(selectedCourse, SNAP_FLOAT);
  NAV_SNAP(fixStatus, SNAP_DOUBLE);
  NAV_SNAP(stationMagVar, SNAP_FLOAT);
  NAV_SNAP(deviation, SNAP_FLOAT);
  NAV_SNAP(dmeDistance, SNAP_FLOAT);
  NAV_SNAP(localizerCourse, SNAP_FLOAT);
  // Also absent from version 1. After such a restore trueCourse holds its earlier value until
  // ComputeOutputs runs, which sets it on every path.
  if (SnapVersion > 1) NAV_SNAP(trueCourse, SNAP_FLOAT);
  NAV_SNAP(frequency, SNAP_FLOAT);
  NAV_SNAP(stationDistance, SNAP_FLOAT);
  NAV_SNAP(glideslopeStatus, SNAP_BYTES);
  NAV_SNAP(glideslopeDeviation, SNAP_FLOAT);
  NAV_SNAP(ident, SNAP_BYTES);
  NAV_SNAP(navStatus, SNAP_BYTES);
  NAV_SNAP(toFrom, SNAP_BYTES);
  NAV_SNAP(valid, SNAP_BYTES);
  NAV_SNAP(stationClass, SNAP_BYTES);
  return 1;
}

// One entry of the marker table; CSNVMKR::Snap hands the entries to its record one after another,
// so this field order repeats for each of them.
int MarkerEntry::Snap() {
  NAV_SNAP(name, SNAP_BYTES);
  NAV_SNAP(latitude, SNAP_FLOAT);
  NAV_SNAP(longitude, SNAP_FLOAT);
  NAV_SNAP(region, SNAP_BYTES);
  NAV_SNAP(type, SNAP_BYTES);
  return 1;
}

int CSWRDOutput::Snap() {
  // The sixteen one-byte flags in transfer order, mixing three groups of members. The loop below
  // passes a size of 1 for each, so a flag widened beyond a byte would no longer fit this table.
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

// The modules' own records. Each lists its saved members in their numbered
// order (the members that files of every version hold in their places, some
// of them never used), then transfers them in the record's order.

int CSNVIRU::Snap() {
  // Units count from 0 in the module and from 1 in the record names: unit_ 0 is saved as number 1.
  SimSnapRecord record("CSNVIRU", unit_ + 1);
  // Short names for the reserved arrays, used in the table below. Their indices don't keep a fixed
  // distance from the member numbers: f[28] is member 75, but f[29] is member 77, because b[4]
  // sits between them.
  float* const f = reservedFloats;
  uint8_t* const b = reservedFlags;
  // Position in this table is what the numbers passed to Members refer to, counted from 1: 31
  // means moving, held in m[30]. An entry inserted in the middle would renumber all those behind
  // it and make the lists below pick the wrong members.
  const SimSnapMember m[] = {
      SIM_MEMBER(alignTimer, SNAP_FLOAT),  // 1
      SIM_MEMBER(alignTimeRequired, SNAP_FLOAT),
      SIM_MEMBER(powered, SNAP_FLAGS),
      SIM_MEMBER(motionHoldTimer, SNAP_FLOAT),
      SIM_MEMBER(flasher, SNAP_FLOAT),  // 5
      SIM_MEMBER(alignState, SNAP_INT16),
      SIM_MEMBER(positionCheck, SNAP_INT16),
      SIM_MEMBER(latchedLatitude, SNAP_DOUBLE),
      SIM_MEMBER(latchedLongitude, SNAP_DOUBLE),
      SIM_MEMBER(acceptedLatitude, SNAP_DOUBLE),  // 10
      SIM_MEMBER(previousTrueTrack, SNAP_FLOAT),
      SIM_MEMBER(acceptedLongitude, SNAP_DOUBLE),
      SIM_MEMBER(referenceLatitude, SNAP_DOUBLE),
      SIM_MEMBER(referenceLongitude, SNAP_DOUBLE),
      SIM_MEMBER(offsetLatitude, SNAP_DOUBLE),  // 15
      SIM_MEMBER(offsetLongitude, SNAP_DOUBLE),
      SIM_MEMBER(dt, SNAP_FLOAT),
      SIM_MEMBER(rate, SNAP_FLOAT),
      SIM_MEMBER(magneticHeading, SNAP_FLOAT),
      SIM_MEMBER(latitudeLatched, SNAP_FLAGS),  // 20
      SIM_MEMBER(longitudeLatched, SNAP_FLAGS),
      SIM_MEMBER(windSpeed, SNAP_FLOAT),
      SIM_MEMBER(bothLatched, SNAP_FLAGS),
      SIM_MEMBER(selfTestPending, SNAP_FLAGS),
      SIM_MEMBER(previousMode, SNAP_INT16),  // 25
      SIM_MEMBER(statusBits, SNAP_INT16),
      SIM_MEMBER(navLatitude, SNAP_DOUBLE),
      SIM_MEMBER(navLongitude, SNAP_DOUBLE),
      SIM_MEMBER(windDirection, SNAP_FLOAT),
      SIM_MEMBER(positionMismatch, SNAP_FLAGS),  // 30
      SIM_MEMBER(moving, SNAP_FLAGS),
      SIM_MEMBER(alignFlashRequest, SNAP_FLAGS),
      SIM_MEMBER(instantLatch, SNAP_FLAGS),
      SIM_MEMBER(flashPhase, SNAP_FLAGS),
      SIM_MEMBER(b[0], SNAP_FLAGS),  // 35
      SIM_MEMBER(b[1], SNAP_FLAGS),
      SIM_MEMBER(b[2], SNAP_FLAGS),
      SIM_MEMBER(b[3], SNAP_FLAGS),
      SIM_MEMBER(minutesToAlign, SNAP_INT16),
      SIM_MEMBER(presentLatitude, SNAP_DOUBLE),  // 40
      SIM_MEMBER(presentLongitude, SNAP_DOUBLE),
      SIM_MEMBER(flightPathAngle, SNAP_FLOAT),
      SIM_MEMBER(trackRate, SNAP_FLOAT),
      SIM_MEMBER(driftAngle, SNAP_FLOAT),
      SIM_MEMBER(alongTrackAccel, SNAP_FLOAT),  // 45
      SIM_MEMBER(pitchAccelTerm, SNAP_FLOAT),
      SIM_MEMBER(f[0], SNAP_FLOAT),
      SIM_MEMBER(f[1], SNAP_FLOAT),
      SIM_MEMBER(f[2], SNAP_FLOAT),
      SIM_MEMBER(f[3], SNAP_FLOAT),  // 50
      SIM_MEMBER(f[4], SNAP_FLOAT),
      SIM_MEMBER(f[5], SNAP_FLOAT),
      SIM_MEMBER(f[6], SNAP_FLOAT),
      SIM_MEMBER(f[7], SNAP_FLOAT),
      SIM_MEMBER(f[8], SNAP_FLOAT),  // 55
      SIM_MEMBER(f[9], SNAP_FLOAT),
      SIM_MEMBER(f[10], SNAP_FLOAT),
      SIM_MEMBER(f[11], SNAP_FLOAT),
      SIM_MEMBER(f[12], SNAP_FLOAT),
      SIM_MEMBER(f[13], SNAP_FLOAT),  // 60
      SIM_MEMBER(f[14], SNAP_FLOAT),
      SIM_MEMBER(f[15], SNAP_FLOAT),
      SIM_MEMBER(f[16], SNAP_FLOAT),
      SIM_MEMBER(f[17], SNAP_FLOAT),
      SIM_MEMBER(f[18], SNAP_FLOAT),  // 65
      SIM_MEMBER(f[19], SNAP_FLOAT),
      SIM_MEMBER(f[20], SNAP_FLOAT),
      SIM_MEMBER(f[21], SNAP_FLOAT),
      SIM_MEMBER(f[22], SNAP_FLOAT),
      SIM_MEMBER(f[23], SNAP_FLOAT),  // 70
      SIM_MEMBER(f[24], SNAP_FLOAT),
      SIM_MEMBER(f[25], SNAP_FLOAT),
      SIM_MEMBER(f[26], SNAP_FLOAT),
      SIM_MEMBER(f[27], SNAP_FLOAT),
      SIM_MEMBER(f[28], SNAP_FLOAT),  // 75
      SIM_MEMBER(b[4], SNAP_FLAGS),
      SIM_MEMBER(f[29], SNAP_FLOAT),
      SIM_MEMBER(statusBytes, SNAP_FLAGS),  // with the spare byte behind it
      SIM_MEMBER(f[30], SNAP_FLOAT),
      SIM_MEMBER(f[31], SNAP_FLOAT),  // 80
      SIM_MEMBER(f[32], SNAP_FLOAT),
      SIM_MEMBER(f[33], SNAP_FLOAT),
      SIM_MEMBER(f[34], SNAP_FLOAT),
      SIM_MEMBER(f[35], SNAP_FLOAT),
      SIM_MEMBER(b[5], SNAP_FLAGS),  // 85
      SIM_MEMBER(b[6], SNAP_FLAGS),
      SIM_MEMBER(b[7], SNAP_FLAGS),
      SIM_MEMBER(b[8], SNAP_FLAGS),
      SIM_MEMBER(f[36], SNAP_FLOAT),
  };
  // Catches an entry added or lost, which would shift the numbers. It can't notice two entries
  // exchanged, since the count stays 89.
  static_assert(sizeof m / sizeof m[0] == 89);
  // The published block goes first although its number comes after all those of the table.
  record.Member(output);  // 90
  // This list and the two that follow together name each number from 1 to 89 exactly once. Keep
  // that true when editing: a number left out is a member not transferred, and a repeated one
  // lengthens the record.
  record.Members(m, {31, 38, 35, 30, 33, 37, 23, 88, 32});
  // Member 78 has a call of its own because the spare byte has to come directly behind it. The
  // spare byte has no number, so it can't be placed from inside a list.
  record.Members(m, {78});
  record.Field(&statusSpare, SNAP_FLAGS, 1);
  record.Members(m, {76, 86, 87, 36, 21, 24, 34, 85, 3,  20, 4,  70, 1,  71, 50, 2,  56, 18, 75, 22,
                     52, 51, 42, 17, 49, 45, 69, 13, 14, 15, 62, 16, 61, 63, 55, 74, 89, 11, 10, 79,
                     80, 81, 12, 82, 83, 84, 53, 58, 66, 64, 68, 40, 41, 54, 59, 67, 29, 27, 28, 8,
                     9,  19, 5,  65, 48, 43, 44, 72, 57, 73, 47, 46, 60, 77, 39, 25, 7,  26, 6});
  return record.Finish();
}

int CSNVGPS::Snap() {
  SimSnapRecord record("CSNVGPS", unit_ + 1);
  const SimSnapMember m[] = {
      SIM_MEMBER(reservedPairs[0], SNAP_DOUBLE),  // 1
      SIM_MEMBER(reservedPairs[1], SNAP_DOUBLE),
      SIM_MEMBER(reservedPairs[2], SNAP_DOUBLE),
      SIM_MEMBER(receiverStatus, SNAP_INT32),
      SIM_MEMBER(countA, SNAP_INT32),  // 5
      SIM_MEMBER(countB, SNAP_INT32),
      SIM_MEMBER(figureA, SNAP_DOUBLE),
      SIM_MEMBER(figureB, SNAP_DOUBLE),
      SIM_MEMBER(figureC, SNAP_DOUBLE),
      SIM_MEMBER(northVelocity, SNAP_DOUBLE),  // 10
      SIM_MEMBER(eastVelocity, SNAP_DOUBLE),
      SIM_MEMBER(figureD, SNAP_DOUBLE),
      SIM_MEMBER(figureE, SNAP_DOUBLE),
      SIM_MEMBER(figureF, SNAP_DOUBLE),
      SIM_MEMBER(reservedValues[0], SNAP_DOUBLE),  // 15
      SIM_MEMBER(reservedValues[1], SNAP_DOUBLE),
      SIM_MEMBER(reservedValues[2], SNAP_DOUBLE),
      SIM_MEMBER(reservedValues[3], SNAP_DOUBLE),
      SIM_MEMBER(reservedValues[4], SNAP_DOUBLE),
      SIM_MEMBER(reservedValues[5], SNAP_DOUBLE),  // 20
      SIM_MEMBER(reservedValues[6], SNAP_DOUBLE),
      SIM_MEMBER(reservedWord, SNAP_WORD32),
      SIM_MEMBER(reservedValue, SNAP_DOUBLE),
      SIM_MEMBER(reservedCounts[0], SNAP_INT32),
      SIM_MEMBER(reservedCounts[1], SNAP_INT32),  // 25
      SIM_MEMBER(reservedCounts[2], SNAP_INT32),
      SIM_MEMBER(reservedCounts[3], SNAP_INT32),
      SIM_MEMBER(reservedCounts[4], SNAP_INT32),
      SIM_MEMBER(reservedCounts[5], SNAP_INT32),
      SIM_MEMBER(reservedTail[0], SNAP_DOUBLE),  // 30
      SIM_MEMBER(reservedTail[1], SNAP_DOUBLE),
      SIM_MEMBER(reservedTail[2], SNAP_DOUBLE),
      SIM_MEMBER(reservedTail[3], SNAP_DOUBLE),
  };
  static_assert(sizeof m / sizeof m[0] == 33);
  record.Member(output);  // 34
  // Each of the 33 numbers occurs once: the doubles first, then the 32-bit integers 4, 5, 6, 29,
  // 24, 25, 28, 26, 27, and last the reserved word, number 22.
  record.Members(m, {21, 32, 33, 23, 30, 31, 11, 19, 7, 9,  20, 15, 3,  1,  2,  17, 13,
                     18, 14, 10, 16, 8,  12, 4,  5,  6, 29, 24, 25, 28, 26, 27, 22});
  return record.Finish();
}

int CSNVLRRA::Snap() {
  SimSnapRecord record("CSNVLRRA", unit_ + 1);
  record.Member(output);  // 1
  return record.Finish();
}

int CSNVMKR::Snap() {
  // No number is passed here, unlike the other modules' records, which add 1 to their unit or
  // side.
  SimSnapRecord record("CSNVMKR");
  const SimSnapMember m[] = {
      SIM_MEMBER(dt, SNAP_FLOAT),  // 1
      SIM_MEMBER(reservedFloat, SNAP_FLOAT),
      SIM_MEMBER(failureItem, SNAP_INT32),
      SIM_MEMBER(reservedValue, SNAP_DOUBLE),
      SIM_MEMBER(in.powerA, SNAP_FLAGS),  // 5
      {nullptr, 0, 0},                    // 6: the marker entries, below
      SIM_MEMBER(keyingTimer, SNAP_DOUBLE),
      SIM_MEMBER(in.latitude, SNAP_DOUBLE),
      SIM_MEMBER(in.longitude, SNAP_DOUBLE),
      SIM_MEMBER(in.powerB, SNAP_FLAGS),  // 10
  };
  // The count of 10 includes the empty entry that stands for number 6. Without it keyingTimer and
  // the entries behind it would each move down by one. Number 6 must stay out of the lists below,
  // as its entry has a null address.
  static_assert(sizeof m / sizeof m[0] == 10);
  record.Member(output);  // 11
  record.Members(m, {5, 10, 7, 8});
  // Member 4 lies between latitude (8) and longitude (9) in the record, and only from version 4
  // on. That is why the list is cut in two here.
  if (SnapVersion > 3) record.Members(m, {4});
  record.Members(m, {9, 1, 2});
  // These take the place of number 6 in the record, between members 2 and 3 and not between 5 and
  // 7.
  for (MarkerEntry& e : entries) record.Member(e);
  record.Members(m, {3});
  return record.Finish();
}

int CSNVADF::Snap() {
  SimSnapRecord record("CSNVADF", side_ + 1);
  const SimSnapMember m[] = {
      SIM_MEMBER(rate, SNAP_DOUBLE),  // 1
      SIM_MEMBER(dt, SNAP_DOUBLE),        SIM_MEMBER(working, SNAP_FLAGS),
      SIM_MEMBER(testTimer, SNAP_DOUBLE), SIM_MEMBER(reservedValue, SNAP_DOUBLE),  // 5
  };
  static_assert(sizeof m / sizeof m[0] == 5);
  record.Member(output);  // 6
  // The power state, number 3, goes ahead of the rate and time step, so the order of the table is
  // not the order in the record.
  record.Members(m, {3, 1, 2, 4, 5});
  return record.Finish();
}

int CSNVDME::Snap() {
  SimSnapRecord record("CSNVDME", side_ + 1);
  const SimSnapMember m[] = {
      SIM_MEMBER(in.powerA, SNAP_FLAGS),  // 1
      SIM_MEMBER(in.powerB, SNAP_FLAGS),
      SIM_MEMBER(dmeLatitude, SNAP_DOUBLE),
      SIM_MEMBER(dmeLongitude, SNAP_DOUBLE),
      SIM_MEMBER(elevation, SNAP_DOUBLE),  // 5
      SIM_MEMBER(bias, SNAP_DOUBLE),
      SIM_MEMBER(dmeFailed, SNAP_FLAGS),
      SIM_MEMBER(storedIdent, SNAP_BYTES),
      SIM_MEMBER(tuningTimer, SNAP_DOUBLE),
      SIM_MEMBER(dt, SNAP_DOUBLE),  // 10
      SIM_MEMBER(previousFrequency, SNAP_DOUBLE),
      SIM_MEMBER(reservedChannelValues[0], SNAP_DOUBLE),
      SIM_MEMBER(reservedChannelValues[1], SNAP_DOUBLE),
      SIM_MEMBER(reservedChannelValues[2], SNAP_DOUBLE),
  };
  static_assert(sizeof m / sizeof m[0] == 14);
  // The link to the tuned station goes ahead of the published block and of all the numbered
  // members.
  Link(record, found, 'D');  // 15
  record.Member(output);     // 16
  // Five members exist only from version 4 on: 7, 8, 12, 13 and 14. Each is tested at its own
  // place in the sequence, so a version 3 record gives the other nine in the order 1, 2, 6, 5, 9,
  // 3, 4, 11, 10. Gathering the tests into one block would change the order for newer records.
  if (SnapVersion > 3) record.Members(m, {7});
  record.Members(m, {1, 2});
  if (SnapVersion > 3) record.Members(m, {8});
  record.Members(m, {6, 5, 9});
  if (SnapVersion > 3) record.Members(m, {14});
  record.Members(m, {3, 4});
  if (SnapVersion > 3) record.Members(m, {12, 13});
  record.Members(m, {11, 10});
  return record.Finish();
}

int CSNVVHF::Snap() {
  SimSnapRecord record("CSNVVHF", side_ + 1);
  // The channels travel as frequencies.
  workingFrequency = NavChannelMhz(workingChannel);
  // Both conversions must come before the transfer, or a save would write the frequencies left
  // over from the last snapshot. This one is narrowed to float because its member travels as
  // SNAP_FLOAT.
  previousFrequency = static_cast<float>(NavChannelMhz(previousChannel));
  const SimSnapMember m[] = {
      SIM_MEMBER(rate, SNAP_DOUBLE),  // 1
      SIM_MEMBER(reservedValues[0], SNAP_DOUBLE),
      SIM_MEMBER(powered, SNAP_FLAGS),
      SIM_MEMBER(in.dmeFailed, SNAP_FLAGS),
      SIM_MEMBER(in.selectedFrequency, SNAP_DOUBLE),  // 5
      SIM_MEMBER(workingFrequency, SNAP_DOUBLE),
      SIM_MEMBER(tuningTimer, SNAP_DOUBLE),
      SIM_MEMBER(reservedValues[1], SNAP_DOUBLE),
      SIM_MEMBER(coneTimer, SNAP_DOUBLE),
      SIM_MEMBER(previousFrequency, SNAP_FLOAT),  // 10
      SIM_MEMBER(in.selectedCourse, SNAP_FLOAT),
      SIM_MEMBER(reservedValues[2], SNAP_DOUBLE),
      SIM_MEMBER(reservedValues[3], SNAP_DOUBLE),
      SIM_MEMBER(dt, SNAP_DOUBLE),
  };
  static_assert(sizeof m / sizeof m[0] == 14);
  // The three links go in the order 17, 15, 16. The hint has to match the pointer's kind: 'I' for
  // the ILS, 'D' for the two navaids.
  Link(record, distanceStation, 'D');  // 17
  Link(record, ils, 'I');              // 15
  Link(record, bearingStation, 'D');   // 16
  record.Member(output);               // 19
  record.Members(m, {4, 3, 1, 2, 5, 6, 7, 8});
  // The time step, member 14, is present from version 3 on and has its place between members 8 and
  // 12.
  if (SnapVersion > 2) record.Members(m, {14});
  record.Members(m, {12, 13, 9});
  // Handed over by itself because it is not in the table of 14; its place is between members 9 and
  // 10.
  record.Member(identTimer);  // 18
  record.Members(m, {10, 11});
  // The result is held back so that the channels can be worked out again before returning.
  const int result = record.Finish();
  // On a restore this turns the frequencies just read into channels. It runs on a save as well, so
  // NavChannel has to give back the very channel NavChannelMhz started from, for previousChannel
  // even after the narrowing to float. Otherwise taking a snapshot would retune the running
  // receiver.
  workingChannel = NavChannel(workingFrequency);
  previousChannel = NavChannel(previousFrequency);
  return result;
}

int CSWRD::Snap() {
  // Returns before the record is opened, so with an older version nothing is transferred and the
  // module keeps its present state. The 1 is the same value the blocks' own Snap methods return.
  if (SnapVersion <= 5) return 1;  // saved from version 6 on
  SimSnapRecord record("CSWRD", side_ + 1);
  // Here the index does run evenly with the number: v[i] is member i + 10, from v[0] as 10 to
  // v[17] as 27.
  double* const v = reservedValues;
  const SimSnapMember m[] = {
      SIM_MEMBER(generated, SNAP_FLAGS),  // 1
      SIM_MEMBER(in.displayRange, SNAP_DOUBLE),
      SIM_MEMBER(in.secondRange, SNAP_DOUBLE),
      SIM_MEMBER(in.tilt, SNAP_DOUBLE),
      SIM_MEMBER(in.altitude, SNAP_DOUBLE),  // 5
      SIM_MEMBER(in.latitude, SNAP_DOUBLE),
      SIM_MEMBER(in.longitude, SNAP_DOUBLE),
      SIM_MEMBER(in.heading, SNAP_DOUBLE),
      SIM_MEMBER(tiltTangent, SNAP_DOUBLE),
      SIM_MEMBER(v[0], SNAP_DOUBLE),  // 10
      SIM_MEMBER(v[1], SNAP_DOUBLE),
      SIM_MEMBER(v[2], SNAP_DOUBLE),
      SIM_MEMBER(v[3], SNAP_DOUBLE),
      SIM_MEMBER(v[4], SNAP_DOUBLE),
      SIM_MEMBER(v[5], SNAP_DOUBLE),  // 15
      SIM_MEMBER(v[6], SNAP_DOUBLE),
      SIM_MEMBER(v[7], SNAP_DOUBLE),
      SIM_MEMBER(v[8], SNAP_DOUBLE),
      SIM_MEMBER(v[9], SNAP_DOUBLE),
      SIM_MEMBER(v[10], SNAP_DOUBLE),  // 20
      SIM_MEMBER(v[11], SNAP_DOUBLE),
      SIM_MEMBER(v[12], SNAP_DOUBLE),
      SIM_MEMBER(v[13], SNAP_DOUBLE),
      SIM_MEMBER(v[14], SNAP_DOUBLE),
      SIM_MEMBER(v[15], SNAP_DOUBLE),  // 25
      SIM_MEMBER(v[16], SNAP_DOUBLE),
      SIM_MEMBER(v[17], SNAP_DOUBLE),
      SIM_MEMBER(in.panelType, SNAP_INT32),
      SIM_MEMBER(in.operatingStatus, SNAP_INT32),
      SIM_MEMBER(cellPoints, SNAP_INT32),  // 30
      SIM_MEMBER(cellLatitude, SNAP_DOUBLE),
      SIM_MEMBER(cellLongitude, SNAP_DOUBLE),
  };
  static_assert(sizeof m / sizeof m[0] == 32);
  record.Member(output);  // 33
  // All 32 numbers occur once: the flag, then the doubles, then the three integers 28, 29 and 30.
  // The reserved values are scattered among the inputs, so their places must be kept even though
  // they are only reserved.
  record.Members(m, {1, 17, 16, 18, 10, 12, 19, 22, 26, 5,  6,  23, 27, 15, 14, 20,
                     9, 11, 21, 2,  13, 24, 25, 3,  4,  31, 32, 7,  8,  28, 29, 30});
  return record.Finish();
}
