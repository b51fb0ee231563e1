// The position solution in snapshots: 125 bytes of its own and 25 navaid
// entries, whose stations are stored as database record keys. The chosen
// pair transfers its floats before the station, the candidates and the
// single-station choice the second float first.
#include "fms/cfmpos.h"
#include "snap/snap_transfer.h"

namespace {

#define POS_SNAP(field, kind) SNAPtransfer(static_cast<void*>(&(field)), kind, sizeof(field))
constexpr int kHintVhf = 'D';

void SnapPairEntry(FmcNavaidEntry& e) {
  POS_SNAP(e.value1, SNAP_FLOAT);
  POS_SNAP(e.value2, SNAP_FLOAT);
  SNAPtransfer(&e.station, SNAP_LINK, kHintVhf);
}

void SnapCandidate(FmcNavaidEntry& e) {
  POS_SNAP(e.value2, SNAP_FLOAT);
  POS_SNAP(e.value1, SNAP_FLOAT);
  SNAPtransfer(&e.station, SNAP_LINK, kHintVhf);
}

}  // namespace

int CFMPOS::Snap() {
  POS_SNAP(filterGain, SNAP_DOUBLE);     // #21
  POS_SNAP(stepLat, SNAP_DOUBLE);        // #13
  POS_SNAP(stepLon, SNAP_DOUBLE);        // #14
  POS_SNAP(errLat, SNAP_DOUBLE);         // #15
  POS_SNAP(errLon, SNAP_DOUBLE);         // #16
  POS_SNAP(callCounter, SNAP_INT32);     // #5
  POS_SNAP(corrLat, SNAP_DOUBLE);        // #17
  POS_SNAP(corrLon, SNAP_DOUBLE);        // #18
  POS_SNAP(candidateCount, SNAP_INT32);  // #4
  POS_SNAP(inertialLat, SNAP_DOUBLE);    // #11
  POS_SNAP(inertialLon, SNAP_DOUBLE);    // #12
  POS_SNAP(prevIruMode, SNAP_BYTES);     // #22
  POS_SNAP(pairCount, SNAP_BYTES);       // #8
  POS_SNAP(navMode, SNAP_BYTES);         // #7
  POS_SNAP(prevCorrLat, SNAP_DOUBLE);    // #19
  POS_SNAP(prevCorrLon, SNAP_DOUBLE);    // #20
  POS_SNAP(radioLat, SNAP_DOUBLE);       // #9
  POS_SNAP(radioLon, SNAP_DOUBLE);       // #10
  SnapPairEntry(dmeA);                   // #3
  SnapPairEntry(dmeB);
  uint8_t flags[2] = {radioUpdateA, radioUpdateB};  // #6, the two flags as one member
  SNAPtransfer(flags, SNAP_BYTES, 2);
  radioUpdateA = flags[0];
  radioUpdateB = flags[1];
  POS_SNAP(spare, SNAP_INT16);                            // #25-26
  POS_SNAP(pairIndex, SNAP_INT16);                        // #23-24
  for (FmcNavaidEntry& e : candidates) SnapCandidate(e);  // #1
  SnapCandidate(vorDme);                                  // #2
  return 1;
}
