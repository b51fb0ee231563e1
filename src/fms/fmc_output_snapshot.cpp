// The FMC's published block in snapshots. Member numbers count the block's
// saved fields in position order; the transfers run in the record's own
// order. The 120 bytes after the first station pair are not saved.
#include <cstddef>

#include "blocks/fms/fmc_output.h"
#include "snap/snap_transfer.h"

namespace {

// Fields of packed records are passed by address only; the size check keeps
// each transfer on its field.
#define OUT_SNAP(field, kind, size)                         \
  do {                                                      \
    static_assert(sizeof(field) == size);                   \
    SNAPtransfer(static_cast<void*>(&(field)), kind, size); \
  } while (0)

// Overload for a member that is one record. With the array overload below, the block can use the
// same call for single records and lists; given an array, the compiler picks the array form as the
// more specialised. The value returned by Snap is dropped.
template <class Record>
void SnapRecords(Record& r) {
  r.Snap();
}
// Walks the whole declared length from index 0 up and consults no stored count, so the amount of
// data per list is fixed at compile time. Changing a list's length changes the size of the
// snapshot and moves what follows it. It handles one dimension only, since each element must
// itself have a Snap method.
template <class Record, size_t N>
void SnapRecords(Record (&records)[N]) {
  for (Record& r : records) r.Snap();
}

}  // namespace

// A transfer gets an address, a kind and a size, but nothing that names the field. The order of
// the calls is thus all that ties a value in the snapshot to its field, here and in the other
// records. The static_assert catches a changed size, but not two fields of equal size swapped,
// such as value1 and value2. One buffer takes 4 + 800 + 8 + 8 = 820 bytes.
int FmcOutputBuffer::Snap() {
  OUT_SNAP(count, SNAP_INT32, 4);    // #4
  OUT_SNAP(data, SNAP_BYTES, 800);   // #3
  OUT_SNAP(value1, SNAP_DOUBLE, 8);  // #1
  OUT_SNAP(value2, SNAP_DOUBLE, 8);  // #2
  return 1;
}

// 6 + 4 + 4 + 1 + 3 = 18 bytes per navaid. classCode is first in memory but goes fourth: the
// number gives the position, not the turn.
int FmcNearbyNavaid::Snap() {
  OUT_SNAP(ident, SNAP_BYTES, 6);      // #4
  OUT_SNAP(latitude, SNAP_FLOAT, 4);   // #2
  OUT_SNAP(longitude, SNAP_FLOAT, 4);  // #3
  OUT_SNAP(classCode, SNAP_BYTES, 1);  // #1
  OUT_SNAP(classText, SNAP_BYTES, 3);  // #5
  return 1;
}

// 14 bytes per airport. FmcFlaggedAirport calls this too, so a field added here also lengthens the
// flagged records.
int FmcNearbyAirport::Snap() {
  OUT_SNAP(ident, SNAP_BYTES, 6);      // #3
  OUT_SNAP(latitude, SNAP_FLOAT, 4);   // #1
  OUT_SNAP(longitude, SNAP_FLOAT, 4);  // #2
  return 1;
}

int FmcFlaggedAirport::Snap() {
  // Nests the airport's own 14 bytes ahead of the flag, 15 in all, so both kinds of airport record
  // share one field order.
  airport.Snap();                 // #1
  OUT_SNAP(flag, SNAP_BYTES, 1);  // #2
  return 1;
}

// 29 bytes: two names of 6, four floats and one flag byte. Latitude and longitude are not adjacent
// in the transfer; length goes between them, although it lies behind both in memory.
int FmcRunwayRecord::Snap() {
  OUT_SNAP(airportIdent, SNAP_BYTES, 6);  // #6
  OUT_SNAP(course, SNAP_FLOAT, 4);        // #3
  OUT_SNAP(runwayName, SNAP_BYTES, 6);    // #5
  OUT_SNAP(latitude, SNAP_FLOAT, 4);      // #1
  OUT_SNAP(length, SNAP_FLOAT, 4);        // #4
  OUT_SNAP(longitude, SNAP_FLOAT, 4);     // #2
  OUT_SNAP(airportOnly, SNAP_BYTES, 1);   // #7
  return 1;
}

// 67 bytes per route entry: thirteen floats, seven single bytes and the 8-byte fixIdent. Adding
// the sizes in number order puts reserved59 at byte 59 and predictedTime, the last field, at 63.
int FmcMapRouteEntry::Snap() {
  OUT_SNAP(altitude1, SNAP_FLOAT, 4);      // #17
  OUT_SNAP(altitude2, SNAP_FLOAT, 4);      // #18
  OUT_SNAP(altitudeType, SNAP_BYTES, 1);   // #19
  OUT_SNAP(point2Lat, SNAP_FLOAT, 4);      // #4
  OUT_SNAP(point2Lon, SNAP_FLOAT, 4);      // #5
  // course2 goes before course1. Putting them in index order would still compile, as both are
  // 4-byte floats, but would exchange the two courses when an existing snapshot is read.
  OUT_SNAP(course2, SNAP_FLOAT, 4);        // #7
  OUT_SNAP(course1, SNAP_FLOAT, 4);        // #6
  OUT_SNAP(predictedTime, SNAP_FLOAT, 4);  // #21
  // Moved although it is reserved: its 4 bytes hold a place between predictedTime and legFlags,
  // and leaving them out would shift the rest of the entry.
  OUT_SNAP(reserved59, SNAP_FLOAT, 4);     // #20
  OUT_SNAP(legFlags, SNAP_BYTES, 1);       // #12
  OUT_SNAP(turnRadius, SNAP_FLOAT, 4);     // #8
  OUT_SNAP(point1Lat, SNAP_FLOAT, 4);      // #2
  OUT_SNAP(point1Lon, SNAP_FLOAT, 4);      // #3
  OUT_SNAP(pathCode, SNAP_BYTES, 1);       // #10
  OUT_SNAP(pathCode2, SNAP_BYTES, 1);      // #11
  OUT_SNAP(turnLetter, SNAP_BYTES, 1);     // #9
  OUT_SNAP(routeStatus, SNAP_BYTES, 1);    // #1
  OUT_SNAP(fixIdent, SNAP_BYTES, 8);       // #16
  OUT_SNAP(fixLat, SNAP_FLOAT, 4);         // #14
  OUT_SNAP(fixLon, SNAP_FLOAT, 4);         // #15
  OUT_SNAP(fixSymbol, SNAP_BYTES, 1);      // #13
  return 1;
}

int FmcNearbyWaypoint::Snap() {
  OUT_SNAP(ident, SNAP_BYTES, 8);      // #3
  OUT_SNAP(latitude, SNAP_FLOAT, 4);   // #1
  OUT_SNAP(longitude, SNAP_FLOAT, 4);  // #2
  return 1;
}

// The waypoint layout plus one code byte, 17 bytes. The code is first in memory and last in the
// transfer.
int FmcPointEntry::Snap() {
  OUT_SNAP(ident, SNAP_BYTES, 8);      // #4
  OUT_SNAP(latitude, SNAP_FLOAT, 4);   // #2
  OUT_SNAP(longitude, SNAP_FLOAT, 4);  // #3
  OUT_SNAP(code, SNAP_BYTES, 1);       // #1
  return 1;
}

// 51 bytes. values1 and values2 are arrays of four floats, each moved in one call, so the 16 is
// the size of the array and not of an element. They lie behind code in memory but lead the
// transfer.
int FmcFixPoint::Snap() {
  OUT_SNAP(values1, SNAP_FLOAT, 16);   // #5
  OUT_SNAP(values2, SNAP_FLOAT, 16);   // #6
  OUT_SNAP(ident, SNAP_BYTES, 6);      // #1
  OUT_SNAP(latitude, SNAP_FLOAT, 4);   // #2
  OUT_SNAP(longitude, SNAP_FLOAT, 4);  // #3
  OUT_SNAP(codes, SNAP_BYTES, 4);      // #7
  OUT_SNAP(code, SNAP_BYTES, 1);       // #4
  return 1;
}

// 60 bytes per station. Added in number order, ident's 8 bytes and tuningLetter's 1 put spare9 at
// byte 9; carried on, the sum reaches spare31 at 31 and spare59 at 59. That sum is a quick check
// after changing a field's size or number.
int FmcStationRecord::Snap() {
  OUT_SNAP(spare9, SNAP_FLOAT, 4);        // #3
  OUT_SNAP(magVar, SNAP_FLOAT, 4);        // #14
  OUT_SNAP(spare31[0], SNAP_FLOAT, 4);    // #8
  OUT_SNAP(spare31[1], SNAP_FLOAT, 4);    // #9
  OUT_SNAP(navaidValue, SNAP_FLOAT, 4);   // #13
  OUT_SNAP(frequency, SNAP_FLOAT, 4);     // #4
  OUT_SNAP(latitude2, SNAP_FLOAT, 4);     // #10
  OUT_SNAP(longitude2, SNAP_FLOAT, 4);    // #11
  OUT_SNAP(ident, SNAP_BYTES, 8);         // #1
  OUT_SNAP(latitude, SNAP_FLOAT, 4);      // #6
  OUT_SNAP(longitude, SNAP_FLOAT, 4);     // #7
  OUT_SNAP(tuningLetter, SNAP_BYTES, 1);  // #2
  OUT_SNAP(spare59, SNAP_BYTES, 1);       // #15
  OUT_SNAP(course, SNAP_FLOAT, 4);        // #12
  OUT_SNAP(classText, SNAP_BYTES, 6);     // #5
  return 1;
}

// Moves the block in a fixed order that jumps about in memory: the first call is #256. Elements of
// one array are often far apart, so separate calls must not be folded into loops or sorted by
// number. A new field needs a SnapVersion test of its own, or snapshots without it would be read
// out of step. The result is 1 whatever the transfers do.
int FmcOutputBlock::Snap() {
  OUT_SNAP(guidance54977to54985[1], SNAP_FLOAT, 4);               // #256
  OUT_SNAP(thrustModeSelected, SNAP_BYTES, 1);                    // #218
  OUT_SNAP(activeWaypointName, SNAP_BYTES, 8);                    // #169
  OUT_SNAP(activeLegCourses[0], SNAP_FLOAT, 4);                   // #172
  OUT_SNAP(activeLegCourses[1], SNAP_FLOAT, 4);                   // #173
  OUT_SNAP(activeWaypointDistance, SNAP_FLOAT, 4);                // #170
  OUT_SNAP(activeWaypointTime, SNAP_INT32, 4);                    // #171
  OUT_SNAP(guidance54945[6], SNAP_FLOAT, 4);                      // #253
  // SNAP_FLOAT with 8 bytes is a pair of floats moved in one call, as for the other N1 limits
  // below.
  OUT_SNAP(activeN1Limit, SNAP_FLOAT, 8);                         // #235
  SnapRecords(stations53315);                                     // #131
  OUT_SNAP(guidanceWords52946[0], SNAP_INT32, 4);                 // #126
  // Stands between the two elements of guidanceWords52946, which is why those cannot be merged
  // into one 8-byte call.
  OUT_SNAP(guidanceFlags52943[2], SNAP_BYTES, 1);                 // #125
  OUT_SNAP(guidanceWords52946[1], SNAP_INT32, 4);                 // #127
  OUT_SNAP(originLat, SNAP_FLOAT, 4);                             // #108
  OUT_SNAP(originLon, SNAP_FLOAT, 4);                             // #109
  OUT_SNAP(originMagVar, SNAP_FLOAT, 4);                          // #110
  OUT_SNAP(guidanceFlag54806, SNAP_BYTES, 1);                     // #221
  // A snapshot of version 5 or below has no arrival ident, so the call is skipped and the field
  // keeps what it held; the next value in such a snapshot is vnavWaitingForPredictions. The
  // do/while (0) in OUT_SNAP lets it stand as the body of an if without braces.
  if (SnapVersion > 5) OUT_SNAP(arrAirportIdent, SNAP_BYTES, 8);  // #138
  // One-byte fields use two kinds, SNAP_FLAGS here and SNAP_BYTES for many others. The size check
  // cannot tell them apart, so keep the field's kind when copying a call.
  OUT_SNAP(vnavWaitingForPredictions, SNAP_FLAGS, 1);             // #139
  // Last in position though twentieth in turn: one byte at 55049, behind output55045, which ends
  // the block at 55050 bytes.
  OUT_SNAP(vnavFlagOut, SNAP_FLAGS, 1);                           // #276
  OUT_SNAP(groundSpeedFlag, SNAP_FLAGS, 1);                       // #91
  OUT_SNAP(arrivalSide, SNAP_FLAGS, 1);                           // #135
  OUT_SNAP(assumedTempActive[0], SNAP_FLAGS, 1);                  // #238
  OUT_SNAP(assumedTempActive[1], SNAP_FLAGS, 1);                  // #239
  OUT_SNAP(assumedTempActive[2], SNAP_FLAGS, 1);                  // #240
  OUT_SNAP(reductionCrossed, SNAP_FLAGS, 1);                      // #168
  // Two buffers of 820 bytes, 1640 together, at the start of the block. The seven 4-byte values of
  // page58Settings follow in memory, and 1640 + 28 = 1668 is the offset of timeHhmm. Their name
  // does not make them optional: without them the values after them would be read from the wrong
  // place.
  SnapRecords(unusedBuffers[0]);                                  // #1
  SnapRecords(unusedBuffers[1]);                                  // #2
  // Elements of guidance54945 alternate with the climb limits: [1] before climbN1Derate1, [2]
  // before climbN1Derate2, [0] before climbN1. The other five elements are spread over other
  // places.
  OUT_SNAP(guidance54945[1], SNAP_FLOAT, 4);                      // #248
  OUT_SNAP(climbN1Derate1, SNAP_FLOAT, 8);                        // #228
  OUT_SNAP(guidance54945[2], SNAP_FLOAT, 4);                      // #249
  OUT_SNAP(climbN1Derate2, SNAP_FLOAT, 8);                        // #229
  OUT_SNAP(guidance54945[0], SNAP_FLOAT, 4);                      // #247
  OUT_SNAP(climbN1, SNAP_FLOAT, 8);                               // #227
  OUT_SNAP(guidance54977to54985[0], SNAP_FLOAT, 4);               // #255
  OUT_SNAP(vnavTargetSpeed, SNAP_FLOAT, 4);                       // #145
  OUT_SNAP(vnavValid, SNAP_BYTES, 1);                             // #142
  OUT_SNAP(lnavSteeringCommand, SNAP_FLOAT, 4);                   // #147
  OUT_SNAP(lnavEngaged, SNAP_BYTES, 1);                           // #144
  OUT_SNAP(vnavVerticalSpeed, SNAP_FLOAT, 4);                     // #146
  OUT_SNAP(vnavVerticalSpeedValid, SNAP_BYTES, 1);                // #143
  OUT_SNAP(bankLimitDefault, SNAP_FLOAT, 4);                      // #166
  OUT_SNAP(guidance54945[3], SNAP_FLOAT, 4);                      // #250
  OUT_SNAP(guidance54945[7], SNAP_FLOAT, 4);                      // #254
  OUT_SNAP(cruiseN1, SNAP_FLOAT, 8);                              // #230
  // An int32_t in the block, yet moved as SNAP_WORD32. The 4-byte check would accept SNAP_INT32 as
  // well, so it gives no warning if the kind is altered. A cleared clock, -1, is carried like any
  // other value.
  OUT_SNAP(timeHhmm, SNAP_WORD32, 4);                             // #10
  // Version 8 is the first to carry this pair; versions 6 and 7 have the arrival ident but not
  // these. Element 1 goes before element 0, and each call needs its own test.
  if (SnapVersion > 7) OUT_SNAP(output52818[1], SNAP_DOUBLE, 8);  // #93
  if (SnapVersion > 7) OUT_SNAP(output52818[0], SNAP_DOUBLE, 8);  // #92
  OUT_SNAP(thrustModeActive, SNAP_BYTES, 1);                      // #219
  OUT_SNAP(elapsedTime, SNAP_INT16, 2);                           // #11
  OUT_SNAP(guidance54977to54985[2], SNAP_FLOAT, 4);               // #257
  OUT_SNAP(pageValueOut, SNAP_FLOAT, 4);                          // #274
  OUT_SNAP(output55001[0], SNAP_FLOAT, 4);                        // #264
  // page58Settings is not moved as one struct: output55001[4] and landingElevation stand between
  // values[1] and values[2], and the four ints follow much later.
  OUT_SNAP(page58Settings.values[0], SNAP_FLOAT, 4);              // #3
  OUT_SNAP(page58Settings.values[1], SNAP_FLOAT, 4);              // #4
  OUT_SNAP(output55001[4], SNAP_FLOAT, 4);                        // #268
  OUT_SNAP(landingElevation, SNAP_FLOAT, 4);                      // #269
  OUT_SNAP(page58Settings.values[2], SNAP_FLOAT, 4);              // #5
  OUT_SNAP(output55001[1], SNAP_FLOAT, 4);                        // #265
  OUT_SNAP(output55001[3], SNAP_FLOAT, 4);                        // #267
  OUT_SNAP(output55001[2], SNAP_FLOAT, 4);                        // #266
  OUT_SNAP(output55025[0], SNAP_FLOAT, 4);                        // #270
  OUT_SNAP(output55025[1], SNAP_FLOAT, 4);                        // #271
  OUT_SNAP(speedMarkCodes[0], SNAP_BYTES, 1);                     // #84
  OUT_SNAP(speedMarkCodes[1], SNAP_BYTES, 1);                     // #85
  OUT_SNAP(speedMarkCodes[2], SNAP_BYTES, 1);                     // #86
  OUT_SNAP(refElevation, SNAP_FLOAT, 4);                          // #163
  OUT_SNAP(vnavPhaseOut, SNAP_BYTES, 1);                          // #153
  OUT_SNAP(magneticVariation, SNAP_FLOAT, 4);                     // #161
  OUT_SNAP(fmcLat, SNAP_FLOAT, 4);                                // #157
  // The position goes in both precisions, float and double. Neither is rebuilt from the other
  // here, so both calls are needed to keep the two in step.
  OUT_SNAP(fmcLatD, SNAP_DOUBLE, 8);                              // #159
  OUT_SNAP(fmcLon, SNAP_FLOAT, 4);                                // #158
  OUT_SNAP(fmcLonD, SNAP_DOUBLE, 8);                              // #160
  OUT_SNAP(envValueOut, SNAP_FLOAT, 4);                           // #162
  OUT_SNAP(guidance54945[5], SNAP_FLOAT, 4);                      // #252
  OUT_SNAP(goAroundN1, SNAP_FLOAT, 8);                            // #233
  OUT_SNAP(guidance52902[0], SNAP_FLOAT, 4);                      // #111
  OUT_SNAP(guidance52902[1], SNAP_FLOAT, 4);                      // #112
  // guidance52738 is scattered: [6] here, then [4], [3], [1], [0], [2] and [5]. Its seven floats
  // end at 52738 + 28 = 52766, where guidanceWord52766 starts; that word, refSpeed and minSpeedB,
  // 12 bytes, lead to rotationSpeed at 52778.
  OUT_SNAP(guidance52738[6], SNAP_FLOAT, 4);                      // #75
  OUT_SNAP(irsHeading, SNAP_FLOAT, 4);                            // #122
  OUT_SNAP(irsHeadingSet, SNAP_BYTES, 3);                         // #121
  OUT_SNAP(minSpeedB, SNAP_FLOAT, 4);                             // #78
  OUT_SNAP(displayWordB, SNAP_INT32, 4);                          // #16
  OUT_SNAP(fmcRunning, SNAP_INT32, 4);                            // #15
  OUT_SNAP(output55033, SNAP_INT32, 4);                           // #272
  OUT_SNAP(page58Settings.ints[0], SNAP_INT32, 4);                // #6
  OUT_SNAP(page58Settings.ints[1], SNAP_INT32, 4);                // #7
  OUT_SNAP(page58Settings.ints[2], SNAP_INT32, 4);                // #8
  OUT_SNAP(page58Settings.ints[3], SNAP_INT32, 4);                // #9
  OUT_SNAP(output55045, SNAP_INT32, 4);                           // #275
  OUT_SNAP(thrustModeWord, SNAP_INT32, 4);                        // #237
  OUT_SNAP(vnavAnnunciation, SNAP_INT32, 4);                      // #155
  OUT_SNAP(vnavPathActive, SNAP_INT32, 4);                        // #156
  // These 60 bytes run from 53435 to 53495, where display53495 starts; its two bytes in turn lead
  // to display53497.
  SnapRecords(station53435);                                      // #132
  OUT_SNAP(display53495, SNAP_BYTES, 2);                          // #133
  // Goes as SNAP_WORD32, like timeHhmm, while its neighbour in memory, output55033, goes as
  // SNAP_INT32.
  OUT_SNAP(output55037, SNAP_WORD32, 4);                          // #273
  OUT_SNAP(arrRunwayName, SNAP_BYTES, 8);                         // #137
  OUT_SNAP(depRunwayName, SNAP_BYTES, 8);                         // #136
  OUT_SNAP(autoflightFlags53541[1], SNAP_BYTES, 1);               // #149
  OUT_SNAP(guidanceFlag52954, SNAP_BYTES, 1);                     // #128
  // Two doubles in one call, 2 x 8 = 16 bytes. Both latitudes go before both longitudes, so the
  // values are not in latitude and longitude pairs.
  OUT_SNAP(mapCentreLat, SNAP_DOUBLE, 16);                        // #19
  OUT_SNAP(mapCentreLon, SNAP_DOUBLE, 16);                        // #20
  OUT_SNAP(takeoffN1Plain, SNAP_FLOAT, 8);                        // #224
  OUT_SNAP(displayFlagA, SNAP_BYTES, 1);                          // #18
  OUT_SNAP(display1692, SNAP_BYTES, 1);                           // #17
  OUT_SNAP(spareN1, SNAP_FLOAT, 8);                               // #232
  OUT_SNAP(guidance54945[4], SNAP_FLOAT, 4);                      // #251
  OUT_SNAP(continuousN1, SNAP_FLOAT, 8);                          // #231
  OUT_SNAP(refSpeed, SNAP_FLOAT, 4);                              // #77
  OUT_SNAP(guidance52738[4], SNAP_FLOAT, 4);                      // #73
  OUT_SNAP(display53497, SNAP_BYTES, 1);                          // #134
  // The route images go in the order 0, 4, 3, 1, 2, and their runways do not keep one place:
  // behind the count for image 0, ahead of it for images 1 and 2, with none for 3 and 4. A loop
  // over the images would change this layout.
  SnapRecords(routeImages[0]);                                    // #48
  // The count can follow its image because SnapRecords does not need it to know how much to move.
  OUT_SNAP(routeImageCounts[0], SNAP_INT16, 2);                   // #40
  SnapRecords(activeRunways);                                     // #39
  SnapRecords(routeImages[4]);                                    // #52
  OUT_SNAP(routeImageCounts[4], SNAP_INT16, 2);                   // #44
  SnapRecords(routeImages[3]);                                    // #51
  OUT_SNAP(routeImageCounts[3], SNAP_INT16, 2);                   // #43
  SnapRecords(routeImages[1]);                                    // #49
  SnapRecords(route1Runways);                                     // #37
  OUT_SNAP(routeImageCounts[1], SNAP_INT16, 2);                   // #41
  SnapRecords(routeImages[2]);                                    // #50
  SnapRecords(route2Runways);                                     // #38
  OUT_SNAP(routeImageCounts[2], SNAP_INT16, 2);                   // #42
  OUT_SNAP(guidance52726[0], SNAP_FLOAT, 4);                      // #63
  OUT_SNAP(guidance52726[1], SNAP_FLOAT, 4);                      // #64
  SnapRecords(navaidList2636);                                    // #32
  // The ten displayFlags go in pairs, i + 5 and then i, each pair behind a list: 8 and 3 here, 9
  // and 4 behind airportList3696, 7 and 2 behind nearbyAirports, 5 and 0 behind nearbyNavaids, 6
  // and 1 behind nearbyWaypoints.
  OUT_SNAP(displayFlags[8], SNAP_BYTES, 1);                       // #29
  OUT_SNAP(displayFlags[3], SNAP_BYTES, 1);                       // #24
  OUT_SNAP(rangeToAltitude, SNAP_FLOAT, 4);                       // #62
  // Four pairs of floats in the order 2, 3, 0, 1, with their neighbouring flag after them. The 4 x
  // 8 = 32 bytes span 54678 to 54710, where guidanceFlag54710 starts.
  OUT_SNAP(output54678[2], SNAP_FLOAT, 8);                        // #193
  OUT_SNAP(output54678[3], SNAP_FLOAT, 8);                        // #194
  OUT_SNAP(output54678[0], SNAP_FLOAT, 8);                        // #191
  OUT_SNAP(output54678[1], SNAP_FLOAT, 8);                        // #192
  OUT_SNAP(guidanceFlag54677, SNAP_BYTES, 1);                     // #190
  SnapRecords(airportList3696);                                   // #34
  OUT_SNAP(displayFlags[9], SNAP_BYTES, 1);                       // #30
  OUT_SNAP(displayFlags[4], SNAP_BYTES, 1);                       // #25
  SnapRecords(nearbyAirports);                                    // #33
  OUT_SNAP(displayFlags[7], SNAP_BYTES, 1);                       // #28
  OUT_SNAP(displayFlags[2], SNAP_BYTES, 1);                       // #23
  OUT_SNAP(guidance54744[0], SNAP_FLOAT, 4);                      // #201
  // Same shape as output54678 but another order: 2, 0, 1, then the flag byte, and only then 3. Its
  // 32 bytes end at 54743, the place of guidance54743.
  OUT_SNAP(output54711[2], SNAP_FLOAT, 8);                        // #198
  OUT_SNAP(output54711[0], SNAP_FLOAT, 8);                        // #196
  OUT_SNAP(output54711[1], SNAP_FLOAT, 8);                        // #197
  OUT_SNAP(guidanceFlag54710, SNAP_BYTES, 1);                     // #195
  OUT_SNAP(output54711[3], SNAP_FLOAT, 8);                        // #199
  OUT_SNAP(predKind2Lat, SNAP_FLOAT, 4);                          // #183
  OUT_SNAP(predKind2Lon, SNAP_FLOAT, 4);                          // #184
  OUT_SNAP(guidance54743, SNAP_BYTES, 1);                         // #200
  OUT_SNAP(guidance54744[1], SNAP_FLOAT, 4);                      // #202
  OUT_SNAP(predPoint8Lat, SNAP_FLOAT, 4);                         // #181
  OUT_SNAP(predPoint8Lon, SNAP_FLOAT, 4);                         // #182
  SnapRecords(fixPoints);                                         // #61
  // displayFlagsC does not follow the i + 5 pairing of displayFlags: 3 goes with fixPoints, 4 and
  // 1 with pointList52348, 2 and 0 with pointList50138.
  OUT_SNAP(displayFlagsC[3], SNAP_BYTES, 1);                      // #56
  SnapRecords(nearbyNavaids);                                     // #31
  OUT_SNAP(displayFlags[5], SNAP_BYTES, 1);                       // #26
  OUT_SNAP(displayFlags[0], SNAP_BYTES, 1);                       // #21
  OUT_SNAP(guidance54752[0], SNAP_FLOAT, 4);                      // #203
  OUT_SNAP(guidance54752[1], SNAP_FLOAT, 4);                      // #204
  SnapRecords(pointList52348);                                    // #60
  OUT_SNAP(displayFlagsC[4], SNAP_BYTES, 1);                      // #57
  OUT_SNAP(displayFlagsC[1], SNAP_BYTES, 1);                      // #54
  // The three flags go 1, 2, 0, well apart from the images and counts moved earlier.
  OUT_SNAP(routeImageFlags[1], SNAP_BYTES, 1);                    // #46
  OUT_SNAP(routeImageFlags[2], SNAP_BYTES, 1);                    // #47
  OUT_SNAP(routeImageFlags[0], SNAP_BYTES, 1);                    // #45
  SnapRecords(pointList50138);                                    // #59
  OUT_SNAP(displayFlagsC[2], SNAP_BYTES, 1);                      // #55
  OUT_SNAP(displayFlagsC[0], SNAP_BYTES, 1);                      // #53
  OUT_SNAP(displayFlagsB[1], SNAP_BYTES, 1);                      // #36
  OUT_SNAP(displayFlagsB[0], SNAP_BYTES, 1);                      // #35
  // 200 bytes are 50 floats, moved in full however many of them are in use.
  OUT_SNAP(routePredictionOutputA, SNAP_FLOAT, 200);              // #179
  OUT_SNAP(routePredictionOutputB, SNAP_FLOAT, 200);              // #180
  OUT_SNAP(predKind1Lat, SNAP_FLOAT, 4);                          // #185
  OUT_SNAP(predKind1Lon, SNAP_FLOAT, 4);                          // #186
  // Three arrays of 50 floats in the order 2, 0, 1. Together they take 600 bytes, and 54077 + 600
  // = 54677 is the place of guidanceFlag54677.
  OUT_SNAP(output54077[2], SNAP_FLOAT, 200);                      // #189
  OUT_SNAP(output54077[0], SNAP_FLOAT, 200);                      // #187
  OUT_SNAP(output54077[1], SNAP_FLOAT, 200);                      // #188
  OUT_SNAP(predPoint0Value, SNAP_FLOAT, 4);                       // #176
  OUT_SNAP(predPoint0Lat, SNAP_FLOAT, 4);                         // #174
  OUT_SNAP(predPoint0Lon, SNAP_FLOAT, 4);                         // #175
  OUT_SNAP(predPoint1Lat, SNAP_FLOAT, 4);                         // #177
  OUT_SNAP(predPoint1Lon, SNAP_FLOAT, 4);                         // #178
  // The gap between timeHhmm, which ends at 1672, and fmcRunning at 1684 is filled by elapsedTime,
  // the two display values and displayWordA: 2 + 4 + 4 + 2 = 12 bytes.
  OUT_SNAP(displayValueA, SNAP_FLOAT, 4);                         // #12
  OUT_SNAP(displayValueB, SNAP_FLOAT, 4);                         // #13
  SnapRecords(nearbyWaypoints);                                   // #58
  OUT_SNAP(displayFlags[6], SNAP_BYTES, 1);                       // #27
  OUT_SNAP(displayFlags[1], SNAP_BYTES, 1);                       // #22
  OUT_SNAP(refElevationSet, SNAP_BYTES, 1);                       // #164
  // The active waypoint's values go whether or not activeWptValid is set. A test on it would make
  // the length of the snapshot depend on the state of the flight, and the flag itself comes only
  // after the altitude.
  OUT_SNAP(activeWptAltitude, SNAP_FLOAT, 4);                     // #214
  OUT_SNAP(activeWptValid, SNAP_BYTES, 1);                        // #209
  OUT_SNAP(activeWptSpeed, SNAP_FLOAT, 4);                        // #215
  OUT_SNAP(activeLegDistance, SNAP_FLOAT, 4);                     // #217
  OUT_SNAP(activeWptPredValue, SNAP_FLOAT, 4);                    // #216
  OUT_SNAP(activeLegMagCourse, SNAP_FLOAT, 4);                    // #212
  OUT_SNAP(activeWptLat, SNAP_FLOAT, 4);                          // #210
  OUT_SNAP(activeWptLon, SNAP_FLOAT, 4);                          // #211
  OUT_SNAP(activeWptMagVar, SNAP_FLOAT, 4);                       // #213
  OUT_SNAP(irsLatitude, SNAP_FLOAT, 4);                           // #119
  OUT_SNAP(irsLongitude, SNAP_FLOAT, 4);                          // #120
  OUT_SNAP(positionFlag52927, SNAP_BYTES, 1);                     // #118
  OUT_SNAP(guidanceFlags52734[0], SNAP_BYTES, 1);                 // #65
  OUT_SNAP(guidanceFlag55000, SNAP_FLAGS, 1);                     // #263
  OUT_SNAP(output53607, SNAP_BYTES, 1);                           // #167
  OUT_SNAP(guidanceFlags52943[1], SNAP_BYTES, 1);                 // #124
  OUT_SNAP(irsPositionSet, SNAP_BYTES, 1);                        // #117
  OUT_SNAP(guidanceFlag54998, SNAP_BYTES, 1);                     // #261
  OUT_SNAP(refRunwayValue2, SNAP_FLOAT, 4);                       // #115
  OUT_SNAP(refRunwayLat, SNAP_FLOAT, 4);                          // #113
  OUT_SNAP(refRunwayLon, SNAP_FLOAT, 4);                          // #114
  OUT_SNAP(positionWord, SNAP_FLOAT, 4);                          // #116
  OUT_SNAP(waypointAlert, SNAP_BYTES, 1);                         // #262
  OUT_SNAP(thrustRefTemperature, SNAP_FLOAT, 4);                  // #222
  OUT_SNAP(climbSubMode, SNAP_BYTES, 1);                          // #220
  OUT_SNAP(autoflightFlags53541[0], SNAP_BYTES, 1);               // #148
  OUT_SNAP(guidance52738[3], SNAP_FLOAT, 4);                      // #72
  OUT_SNAP(takeoffTrim, SNAP_FLOAT, 4);                           // #83
  OUT_SNAP(displayWordA, SNAP_INT16, 2);                          // #14
  // From 54930 on, a float and a byte alternate three times, 5 bytes a group, up to guidance54945.
  // The group at 54935 goes first, ahead of takeoffN1Derate1, then the one at 54940, ahead of
  // takeoffN1Derate2; the one at 54930 comes last.
  OUT_SNAP(guidance54935, SNAP_FLOAT, 4);                         // #243
  OUT_SNAP(guidance54939, SNAP_BYTES, 1);                         // #244
  OUT_SNAP(takeoffN1Derate1, SNAP_FLOAT, 8);                      // #225
  OUT_SNAP(guidance54940, SNAP_FLOAT, 4);                         // #245
  OUT_SNAP(guidance54944, SNAP_BYTES, 1);                         // #246
  OUT_SNAP(takeoffN1Derate2, SNAP_FLOAT, 8);                      // #226
  OUT_SNAP(fixedDerateN1, SNAP_FLOAT, 8);                         // #236
  OUT_SNAP(guidance54930, SNAP_FLOAT, 4);                         // #241
  OUT_SNAP(guidance54934, SNAP_BYTES, 1);                         // #242
  OUT_SNAP(guidanceFlags52943[0], SNAP_BYTES, 1);                 // #123
  OUT_SNAP(takeoffN1, SNAP_FLOAT, 8);                             // #223
  OUT_SNAP(output52813, SNAP_FLOAT, 4);                           // #90
  OUT_SNAP(transitionAltitude, SNAP_FLOAT, 4);                    // #165
  OUT_SNAP(guidance54760, SNAP_BYTES, 1);                         // #205
  OUT_SNAP(guidance54761, SNAP_FLOAT, 4);                         // #206
  OUT_SNAP(guidanceFlag54997, SNAP_BYTES, 1);                     // #260
  SnapRecords(tunedDme);                                          // #129
  OUT_SNAP(weightN1, SNAP_FLOAT, 8);                              // #234
  // Each of the three take-off speeds is followed by a byte of guidanceFlags52734: [1] after
  // v2Entry, [3] after v1Entry and [2] after rotationSpeed, much further down.
  OUT_SNAP(v2Entry, SNAP_INT32, 4);                               // #80
  OUT_SNAP(guidanceFlags52734[1], SNAP_BYTES, 1);                 // #66
  OUT_SNAP(v1Entry, SNAP_INT32, 4);                               // #81
  OUT_SNAP(guidanceFlags52734[3], SNAP_BYTES, 1);                 // #68
  OUT_SNAP(vnavDeviation, SNAP_FLOAT, 4);                         // #152
  OUT_SNAP(vnavDeviationValid, SNAP_BYTES, 1);                    // #151
  // perfSpeeds has fourteen elements: 5 goes here, then 6, 9, 10, 7, 11, 12, 8 and 13 behind the
  // speed marks, and 0 to 4 near the end. Only that last run is in index order without gaps.
  OUT_SNAP(perfSpeeds[5], SNAP_INT32, 4);                         // #99
  OUT_SNAP(speedMarkSpeeds[0], SNAP_FLOAT, 4);                    // #87
  OUT_SNAP(speedMarkSpeeds[1], SNAP_FLOAT, 4);                    // #88
  OUT_SNAP(speedMarkSpeeds[2], SNAP_FLOAT, 4);                    // #89
  OUT_SNAP(perfSpeeds[6], SNAP_INT32, 4);                         // #100
  OUT_SNAP(perfSpeeds[9], SNAP_INT32, 4);                         // #103
  OUT_SNAP(perfSpeeds[10], SNAP_INT32, 4);                        // #104
  OUT_SNAP(perfSpeeds[7], SNAP_INT32, 4);                         // #101
  OUT_SNAP(perfSpeeds[11], SNAP_INT32, 4);                        // #105
  OUT_SNAP(perfSpeeds[12], SNAP_INT32, 4);                        // #106
  OUT_SNAP(perfSpeeds[8], SNAP_INT32, 4);                         // #102
  OUT_SNAP(perfSpeeds[13], SNAP_INT32, 4);                        // #107
  OUT_SNAP(guidance52738[1], SNAP_FLOAT, 4);                      // #70
  OUT_SNAP(minSpeedA, SNAP_FLOAT, 4);                             // #82
  OUT_SNAP(guidance52738[0], SNAP_FLOAT, 4);                      // #69
  OUT_SNAP(autoflight53543, SNAP_FLOAT, 4);                       // #150
  // The three floats from 54977 end at 54989, and these two altitudes fill the 8 bytes up to
  // guidanceFlag54997.
  OUT_SNAP(vnavTargetAltitude, SNAP_FLOAT, 4);                    // #258
  OUT_SNAP(vnavCruiseAltitude, SNAP_FLOAT, 4);                    // #259
  OUT_SNAP(vnavCaptureState, SNAP_BYTES, 1);                      // #154
  OUT_SNAP(vnavPitchModeRequest, SNAP_BYTES, 1);                  // #141
  OUT_SNAP(vnavThrustModeRequest, SNAP_BYTES, 1);                 // #140
  SnapRecords(tunedNav);                                          // #130
  // Carried as it stands, including the values below 1 that mean no speed is computed.
  OUT_SNAP(rotationSpeed, SNAP_INT32, 4);                         // #79
  OUT_SNAP(guidanceFlags52734[2], SNAP_BYTES, 1);                 // #67
  OUT_SNAP(guidance52738[2], SNAP_FLOAT, 4);                      // #71
  OUT_SNAP(perfSpeeds[0], SNAP_INT32, 4);                         // #94
  OUT_SNAP(perfSpeeds[1], SNAP_INT32, 4);                         // #95
  OUT_SNAP(perfSpeeds[2], SNAP_INT32, 4);                         // #96
  OUT_SNAP(perfSpeeds[3], SNAP_INT32, 4);                         // #97
  OUT_SNAP(perfSpeeds[4], SNAP_INT32, 4);                         // #98
  OUT_SNAP(guidance52738[5], SNAP_FLOAT, 4);                      // #74
  OUT_SNAP(guidanceWord52766, SNAP_FLOAT, 4);                     // #76
  // The error goes even when crossTrackValid is 0, so a reader of the block must still test the
  // flag after a snapshot.
  OUT_SNAP(crossTrackError, SNAP_FLOAT, 4);                       // #208
  OUT_SNAP(crossTrackValid, SNAP_BYTES, 1);                       // #207
  return 1;
}
