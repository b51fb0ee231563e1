// The FMC in snapshots: its own fields, both CDU engines, the four plans and
// the leg pool, and the clock. References to legs and plans are stored by
// their index ('l', 't'); references into the navigation database as record
// keys, resolved in whatever database is loaded at the restore. A restore
// reads the FMC's records into a staging copy and applies it only when the
// whole record was read and its plans are whole, so a refused restore leaves
// the FMC as it was.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "fms/cdu/cdu_snapshot.h"
#include "fms/csfmfmc.h"
#include "fms/fmc_texts.h"
#include "lib/great_circle.h"
#include "ndb/nav_links.h"
#include "snap/snap_file.h"
#include "snap/snap_transfer.h"

namespace {

// The direct-to record's position as a restore read it.
struct DirectToStage {
  // Turns true when ResolveKey meets a direct-to key during a staged restore. While it is false,
  // FmcRecordStage::ApplyTo leaves the live record's position alone.
  bool read = false;
  float latitude = kFplNone999;   // deg
  float longitude = kFplNone999;  // deg
};

// The FMC whose Snap is running; its hooks resolve the FMC's own records:
// pilot waypoints in the manager being saved or restored into, the
// direct-to position into its stage (or, with none, into the record).
CSFMFMC* snapContext = nullptr;
// MakeKey and ResolveKey use this without a null test once snapContext is set, so Snap must point
// it at a manager before the first link is transferred. It moves between the live manager and the
// stage's, because a slot number only has meaning in the manager that holds the slot.
const CFPLMGR* snapManager = nullptr;
// Set only while a restore reads into the stage. When it is null, ResolveKey writes the position
// straight into the live record, as putting back the copy in memory needs.
DirectToStage* directStage = nullptr;
// The hooks in force before Snap ran. References and keys that the FMC's own hooks do not handle
// are passed on to them, and Snap reinstates them at its end.
SnapHooks outerHooks;

// A hint stands in the key's first byte when MakeKey is called. For legs and plans it stays there
// as the key's kind, so ResolveKey tests the same two letters and changing one changes the stored
// form.
constexpr int kHintLeg = 'l';
constexpr int kHintPlan = 't';
constexpr int kHintAirport = 'A';
constexpr int kHintRunway = 'G';
constexpr int kHintProcedure = 'P';
constexpr int kHintTransition = 'q';
constexpr int kHintProcLeg = 'x';
constexpr int kHintAny = '_';

// One buffer serves both directions: MakeKey leaves its key here and ResolveKey reads it from
// here, so a key lasts only until the next link.
uint8_t* Key() { return reinterpret_cast<uint8_t*>(&SNAPkeyBuffer()); }

// The direct-to record's key carries its position where database keys carry
// theirs.
constexpr size_t kKeyLatitude = 29;
// The latitude float fills bytes 29 to 32, so the longitude starts at 33 and ends at 36.
// KeyFromRecord and RecordFromKey use the same two offsets.
constexpr size_t kKeyLongitude = 33;

// Turns a reference into a key by trying the FMC's own cases in turn: the direct-to record, an
// occupied pilot slot, then the leg and plan hints. What is left is handed to the outer hook, with
// the hint still in the buffer.
bool MakeKey(uint32_t ref) {
  uint8_t* key = Key();
  if (!snapContext) return outerHooks.makeLinkKey ? outerHooks.makeLinkKey(ref) : false;
  if (ref == kPositionFixRef) {
    std::memset(key, 0, kSnapLinkKeySize);
    key[0] = kKeyDirect;
    // Without a direct-to record the key is still made, with the no-value marker as both
    // coordinates.
    const NdbRecord* r = snapContext->planManager.positionFix;
    const float lat = r ? r->latitude : kFplNone999;
    const float lon = r ? r->longitude : kFplNone999;
    // The copy is limited to 8 bytes, so the identifier stays within key bytes 1 to 8 even if the
    // record's field is longer.
    if (r) std::memcpy(key + 1, r->ident, std::min(sizeof r->ident, size_t{8}));
    std::memcpy(key + kKeyLatitude, &lat, sizeof lat);
    std::memcpy(key + kKeyLongitude, &lon, sizeof lon);
    return true;
  }
  // A pilot waypoint is stored by its slot, whatever the hint said.
  if (ref >= kPilotFixRefBase && snapManager->PilotWaypointAt(ref - kPilotFixRefBase)) {
    std::memset(key, 0, kSnapLinkKeySize);
    key[0] = kKeyTemp;
    // Only the distance from kPilotFixRefBase is kept: base + 3 is stored as 3, and ResolveKey
    // adds the base again. The slot has one byte in the key.
    key[1] = static_cast<uint8_t>(ref - kPilotFixRefBase);
    return true;
  }
  if (key[0] == kHintLeg) {
    // References count from 1 and stored indices from 0, so reference 1 becomes index 0. A null or
    // out-of-range reference becomes kFplPoolLegs, one past the last index, which ResolveKey does
    // not accept as a leg.
    const uint16_t index = ref >= 1 && ref <= kFplPoolLegs ? static_cast<uint16_t>(ref - 1) : kFplPoolLegs;
    std::memcpy(key + 1, &index, sizeof index);
    return true;
  }
  if (key[0] == kHintPlan) {
    // The same scheme as for legs, in a single byte: reference 1 is stored as 0, and a null
    // reference as kFplPlanCount.
    key[1] = ref >= 1 && ref <= kFplPlanCount ? static_cast<uint8_t>(ref - 1) : kFplPlanCount;
    return true;
  }
  return outerHooks.makeLinkKey ? outerHooks.makeLinkKey(ref) : false;
}

// The reverse of MakeKey: the key's first byte selects the case, and the result is a reference. A
// branch that finds nothing does not return but falls through to the outer hook at the end.
uint32_t ResolveKey() {
  const uint8_t* key = Key();
  if (snapContext && key[0] == kHintLeg) {
    // Without legIndex16 in the header the index is the single byte after the letter, which
    // reaches 255 at most. With it the index has two bytes, so that 300, for example, can be
    // stored.
    uint16_t index = key[1];
    if (SNAPheader().legIndex16) std::memcpy(&index, key + 1, sizeof index);
    // Only the range is tested, not the leg itself, because plans and leg links are resolved
    // before the whole pool has been read. Index 0 gives reference 1 again.
    if (index < kFplPoolLegs) return index + 1u;
  } else if (snapContext && key[0] == kHintPlan) {
    if (key[1] < kFplPlanCount) return key[1] + 1u;
  } else if (snapContext && key[0] == kKeyDirect) {
    // The direct-to record takes its position back; without one (no leg
    // page) the link is reported as not found.
    if (NdbRecord* r = const_cast<NdbRecord*>(snapContext->planManager.positionFix)) {
      float lat = kFplNone999, lon = kFplNone999;
      // The floats lie at odd offsets in the key, so they are copied out bytewise instead of being
      // read through a float pointer.
      std::memcpy(&lat, key + kKeyLatitude, sizeof lat);
      std::memcpy(&lon, key + kKeyLongitude, sizeof lon);
      // Both coordinates are dropped if either is out of range: latitude 95 with longitude 10
      // leaves no position at all. A NaN fails these comparisons too and is treated the same way.
      const bool valid = std::fabs(lat) <= 90.0f && std::fabs(lon) <= 180.0f;
      DirectToStage read{true, valid ? lat : kFplNone999, valid ? lon : kFplNone999};
      // With a stage the position waits for ApplyTo, so a restore that is refused later has not
      // moved the live direct-to point.
      if (directStage) {
        *directStage = read;
      } else {
        r->latitude = read.latitude;
        r->longitude = read.longitude;
      }
      // The link counts as found even if the position was not valid. The reference is then kept
      // and the record has no position.
      return kPositionFixRef;
    }
  } else if (snapContext &&
             (key[0] == kKeyTemp || key[0] == kKeyCond || key[0] == kKeyPbd || key[0] == kKeyLatLon)) {
    // This finds a point only if its slot is already filled, which is why the pilot waypoints are
    // transferred before anything that links to them. The four kinds share one test because for
    // each of them the slot number in key[1] is enough.
    if (snapManager->PilotWaypointAt(key[1])) return kPilotFixRefBase + key[1];
  }
  // Everything else, and a leg or plan index out of range, goes to the
  // database links, which find it or report it as not found.
  return outerHooks.resolveLink ? outerHooks.resolveLink() : 0;
}

// Fields of packed records are passed by address only, never bound to a
// reference of their type.
#define FMC_SNAP(field, kind) SNAPtransfer(static_cast<void*>(&(field)), kind, sizeof(field))
// For SNAP_LINK the third argument carries the hint, not a byte count as it does for the other
// kinds.
template <class T>
void Link(Ref32<T>& ref, int hint) {
  SNAPtransfer(&ref, SNAP_LINK, hint);
}

// The same calls write on a save and read on a restore, so their order is the stored layout.
// Moving, adding or dropping a line here, or in the other Snap functions, makes existing snapshots
// read wrongly from that point on.
void SnapEntry(PlanPredictionEntry& e) {
  FMC_SNAP(e.value16, SNAP_FLOAT);
  FMC_SNAP(e.value4, SNAP_FLOAT);
  FMC_SNAP(e.value33, SNAP_FLOAT);
  FMC_SNAP(e.value29, SNAP_FLOAT);
  FMC_SNAP(e.reserved54, SNAP_FLOAT);
  FMC_SNAP(e.value24, SNAP_FLOAT);
  FMC_SNAP(e.value8, SNAP_FLOAT);
  Link(e.leg, kHintLeg);
  FMC_SNAP(e.value12, SNAP_FLOAT);
  FMC_SNAP(e.pointKind, SNAP_BYTES);
  FMC_SNAP(e.value20, SNAP_FLOAT);
  FMC_SNAP(e.value37, SNAP_FLOAT);
  FMC_SNAP(e.value41, SNAP_FLOAT);
  FMC_SNAP(e.entryLocked, SNAP_BYTES);
  FMC_SNAP(e.value49, SNAP_FLOAT);
  FMC_SNAP(e.value45, SNAP_FLOAT);
}

// Covers only the first two floats of a group. The counts and the other values stand elsewhere in
// the stored order, so SnapPredictions transfers them one by one.
void SnapGroupFloats(PredTotalsGroup& g) {
  FMC_SNAP(g.value1, SNAP_FLOAT);
  FMC_SNAP(g.value2, SNAP_FLOAT);
}

void SnapPredictions(FlightPlan& p) {
  PredTotals& t = p.predTotals;
  PlanSummary& s = p.summary;
  FMC_SNAP(t.groupC5, SNAP_FLOAT);  // #20
  FMC_SNAP(t.groupC1, SNAP_FLOAT);  // #16-17
  FMC_SNAP(t.groupC2, SNAP_FLOAT);
  FMC_SNAP(t.groupC4, SNAP_INT32);  // #19
  FMC_SNAP(t.groupC3, SNAP_INT32);  // #18
  // The whole array goes through, used entries or not, so no count has to be stored or checked
  // before the entries.
  for (PlanPredictionEntry& e : p.predictions) SnapEntry(e);
  FMC_SNAP(t.int3, SNAP_INT32);         // #33
  FMC_SNAP(t.bytes[0], SNAP_BYTES);     // #34
  FMC_SNAP(t.kept, SNAP_FLOAT);         // #32
  FMC_SNAP(t.int2, SNAP_INT32);         // #31
  FMC_SNAP(t.int1, SNAP_INT32);         // #30
  FMC_SNAP(t.totalAfterD, SNAP_FLOAT);  // #29
  FMC_SNAP(t.groupD.value4, SNAP_FLOAT);
  FMC_SNAP(t.groupC6, SNAP_FLOAT);  // #21-22
  FMC_SNAP(t.groupC7, SNAP_FLOAT);
  FMC_SNAP(p.predictionsValid, SNAP_BYTES);                           // #1
  FMC_SNAP(s.targetCas, SNAP_FLOAT);                                  // #39
  Link(s.targetLeg, kHintLeg);                                        // #41
  FMC_SNAP(s.targetMach, SNAP_FLOAT);                                 // #40
  FMC_SNAP(t.groupD.value3, SNAP_FLOAT);                              // #27
  SnapGroupFloats(t.groupD);                                          // #23-24
  FMC_SNAP(t.groupD.count2, SNAP_INT32);                              // #26
  FMC_SNAP(t.groupD.count1, SNAP_INT32);                              // #25
  FMC_SNAP(t.groupA.value3, SNAP_FLOAT);                              // #7
  SnapGroupFloats(t.groupA);                                          // #3-4
  FMC_SNAP(t.groupA.count2, SNAP_INT32);                              // #6
  FMC_SNAP(t.groupA.count1, SNAP_INT32);                              // #5
  FMC_SNAP(t.groupA.value4, SNAP_FLOAT);                              // #8
  FMC_SNAP(t.groupB.value3, SNAP_FLOAT);                              // #13
  SnapGroupFloats(t.groupB);                                          // #9-10
  FMC_SNAP(t.groupB.count2, SNAP_INT32);                              // #12
  FMC_SNAP(t.groupB.count1, SNAP_INT32);                              // #11
  FMC_SNAP(t.groupB.value4, SNAP_FLOAT);                              // #14
  FMC_SNAP(t.valueB, SNAP_FLOAT);                                     // #15
  FMC_SNAP(t.bytes[1], SNAP_BYTES);                                   // #35
  FMC_SNAP(s.value5, SNAP_FLOAT);                                     // #37
  SNAPtransfer(s.windAltitudes, SNAP_FLOAT, sizeof s.windAltitudes);  // #36
  FMC_SNAP(s.value6, SNAP_FLOAT);                                     // #38
}

void SnapTotals(FlightPlan& p) {
  float* r = p.results;  // #2-#21 over the 25 floats, #10 being six of them
  // Turns a member number into the address of its first float, because the stored order is given
  // in member numbers while the results are one flat array.
  auto at = [&](int member) -> float* {
    // Member m of the results: #2-#9 floats 0-7, #10 floats 8-13, #11-#21 floats 14-24.
    if (member <= 9) return r + (member - 2);
    // Member 10 is six floats long, so from member 11 on the numbers and the float indices no
    // longer run in step.
    if (member == 10) return r + 8;
    // Member 11 gives float 14 and member 21 gives float 24, the last of the 25.
    return r + (member - 11) + 14;
  };
  // Transfers exactly one float, so it must not be used for member 10, which has its own call with
  // 24 bytes.
  auto f = [&](int m) { SNAPtransfer(at(m), SNAP_FLOAT, 4); };
  // The comma operator runs these calls from left to right, so the stored order is floats 0, 1, 5,
  // 4, 3, 2, 6.
  f(2), f(3), f(7), f(6), f(5), f(4), f(8);
  SNAPtransfer(at(10), SNAP_FLOAT, 24);
  // Continues with floats 7, 14, 15, 19, 18, 17, 16 and 22. Floats 24, 23, 20 and 21 follow after
  // the valid flag, which completes the 25 with none sent twice.
  f(9), f(11), f(12), f(16), f(15), f(14), f(13), f(19);
  FMC_SNAP(p.resultsValid, SNAP_BYTES);
  f(21), f(20), f(17), f(18);
}

// Transfers one plan's selections, counters and predictions. Its legs are not stored here: the
// plan holds only the link to its head, and the legs go with the pool in SnapManager.
void SnapPlan(FlightPlan& p) {
  // Second selection part (#8).
  Link(p.approach, kHintProcedure);
  Link(p.approachFinal, kHintTransition);
  Link(p.approachTransition, kHintTransition);
  Link(p.arrivalAirport, kHintAirport);
  FMC_SNAP(p.reserved84, SNAP_BYTES);
  FMC_SNAP(p.arrivalValue2, SNAP_FLOAT);
  FMC_SNAP(p.arrivalValue1, SNAP_FLOAT);
  FMC_SNAP(p.arrivalChanged, SNAP_WORD32);
  Link(p.arrivalRunway, kHintRunway);
  Link(p.arrivalRunwayTransition, kHintTransition);
  Link(p.arrival, kHintProcedure);
  Link(p.arrivalCommonRoute, kHintTransition);
  Link(p.arrivalRunwayFix, kHintRunway);
  Link(p.arrivalEnrouteTransition, kHintTransition);
  FMC_SNAP(p.flags139, SNAP_BYTES);                 // #23
  FMC_SNAP(p.changeWord4, SNAP_INT16);              // #18
  // The length runs past the flag itself, so the 10 bytes must stay directly behind it in
  // FlightPlan. A field inserted there would be stored in their place.
  SNAPtransfer(&p.runwayTurnFlag, SNAP_BYTES, 11);  // #11, with the 10 bytes after it
  // First selection part (#7).
  FMC_SNAP(p.reserved39, SNAP_BYTES);
  FMC_SNAP(p.word15, SNAP_WORD32);
  Link(p.depRunway, kHintRunway);
  Link(p.depRunwayTransition, kHintTransition);
  Link(p.departure, kHintProcedure);
  Link(p.depCommonRoute, kHintTransition);
  Link(p.depEnrouteTransition, kHintTransition);
  Link(p.destination, kHintAirport);          // #6
  FMC_SNAP(p.reserved6, SNAP_BYTES);          // #4
  FMC_SNAP(p.distanceRemaining, SNAP_FLOAT);  // #9
  SNAPtransfer(p.reserved97, SNAP_BYTES, 9);  // #10
  FMC_SNAP(p.mapChange1, SNAP_INT16);         // #19
  // Resolved to an index in the pool before the pool's legs are read. Whether a proper head stands
  // there is checked afterwards by PlansWhole.
  Link(p.head, kHintLeg);                     // #14
  FMC_SNAP(p.mapChange4, SNAP_INT16);         // #22
  FMC_SNAP(p.changeFlags, SNAP_WORD32);       // #2
  FMC_SNAP(p.legCountCache, SNAP_BYTES);      // #12
  FMC_SNAP(p.lineCountCache, SNAP_BYTES);     // #13
  Link(p.origin, kHintAirport);               // #5
  FMC_SNAP(p.reserved5, SNAP_BYTES);          // #3
  SnapTotals(p);                              // #27
  FMC_SNAP(p.changeWord2, SNAP_INT16);        // #16
  FMC_SNAP(p.flags140, SNAP_BYTES);           // #24
  SnapPredictions(p);                         // #26
  FMC_SNAP(p.flags141, SNAP_BYTES);           // #25
  FMC_SNAP(p.mapChange2, SNAP_INT16);         // #20
  FMC_SNAP(p.routeChange, SNAP_INT16);        // #15
  FMC_SNAP(p.mapChange3, SNAP_INT16);         // #21
  FMC_SNAP(p.changeWord3, SNAP_INT16);        // #17
  FMC_SNAP(p.status, SNAP_BYTES);             // #1
}

void SnapLegPath(FlightPlanLeg& l) {
  FMC_SNAP(l.pathValue3, SNAP_FLOAT);  // #19
  FMC_SNAP(l.turnEndLat, SNAP_FLOAT);  // #17-18
  FMC_SNAP(l.turnEndLon, SNAP_FLOAT);
  FMC_SNAP(l.trueCourseOut, SNAP_FLOAT);  // #4-5
  FMC_SNAP(l.magneticCourse, SNAP_FLOAT);
  FMC_SNAP(l.trueCourseIn, SNAP_FLOAT);  // #3
  FMC_SNAP(l.reserved50, SNAP_FLOAT);    // #8-9
  FMC_SNAP(l.distance, SNAP_FLOAT);
  FMC_SNAP(l.magVar, SNAP_FLOAT);      // #6
  FMC_SNAP(l.turnLetter, SNAP_BYTES);  // #25-28
  FMC_SNAP(l.reserved116[0], SNAP_BYTES);
  FMC_SNAP(l.reserved116[1], SNAP_BYTES);
  FMC_SNAP(l.arcTurnLetter, SNAP_BYTES);
  SNAPtransfer(l.turnBlock, SNAP_FLOAT, sizeof l.turnBlock);  // #21-24
  FMC_SNAP(l.pathType, SNAP_BYTES);                           // #2
  FMC_SNAP(l.holdValue, SNAP_FLOAT);                          // #20
  FMC_SNAP(l.pathValue2, SNAP_FLOAT);                         // #12-14
  FMC_SNAP(l.firstLat, SNAP_FLOAT);
  FMC_SNAP(l.firstLon, SNAP_FLOAT);
  FMC_SNAP(l.legFlags, SNAP_WORD32);      // #7
  FMC_SNAP(l.turnDirection, SNAP_BYTES);  // #10
  FMC_SNAP(l.pathLat, SNAP_FLOAT);        // #15-16
  FMC_SNAP(l.pathLon, SNAP_FLOAT);
  FMC_SNAP(l.pathValue1, SNAP_FLOAT);  // #11
  FMC_SNAP(l.pathState, SNAP_BYTES);   // #1
}

void SnapLegPrediction(FlightPlanLeg& l) {
  FMC_SNAP(l.altitude, SNAP_FLOAT);  // #9-10
  FMC_SNAP(l.altitude2, SNAP_FLOAT);
  FMC_SNAP(l.reserved142[2], SNAP_BYTES);  // #14
  FMC_SNAP(l.lastPrediction, SNAP_FLOAT);  // #35
  FMC_SNAP(l.reserved142[0], SNAP_BYTES);  // #12-13
  FMC_SNAP(l.reserved142[1], SNAP_BYTES);
  FMC_SNAP(l.altConstraintType, SNAP_BYTES);  // #11
  FMC_SNAP(l.altState, SNAP_BYTES);           // #8
  FMC_SNAP(l.predValues[1], SNAP_FLOAT);      // #18-19
  FMC_SNAP(l.predValues[2], SNAP_FLOAT);
  FMC_SNAP(l.reserved231, SNAP_FLOAT);                       // #32
  // Snapshots up to version 6 have no such value. On a restore of one, nothing is read here and
  // the field keeps what the staged copy took from the running FMC.
  if (SnapVersion > 6) FMC_SNAP(l.reserved119, SNAP_INT32);  // #1
  FMC_SNAP(l.pathAngle, SNAP_FLOAT);                         // #34
  FMC_SNAP(l.angleState, SNAP_BYTES);                        // #33
  FMC_SNAP(l.predValue, SNAP_FLOAT);                         // #31
  FMC_SNAP(l.predValues[0], SNAP_FLOAT);                     // #17
  FMC_SNAP(l.predAltitude, SNAP_FLOAT);                      // #21
  FMC_SNAP(l.predStates[0], SNAP_BYTES);                     // #3-4
  FMC_SNAP(l.predStates[1], SNAP_BYTES);
  FMC_SNAP(l.speed, SNAP_FLOAT);                    // #6
  FMC_SNAP(l.reserved131, SNAP_BYTES);              // #7
  FMC_SNAP(l.speedState, SNAP_BYTES);               // #5
  FMC_SNAP(l.targetValue, SNAP_FLOAT);              // #16
  FMC_SNAP(l.targetFlag, SNAP_BYTES);               // #15
  FMC_SNAP(l.predFlag, SNAP_BYTES);                 // #2
  FMC_SNAP(l.crosswind, SNAP_FLOAT);                // #20
  FMC_SNAP(l.windDerived[0], SNAP_FLOAT);           // #29
  FMC_SNAP(l.windDirection, SNAP_FLOAT);            // #26
  // The eight floats go as two runs of four, bytes 0 to 15 and then 16 to 31. The + 4 in the
  // second call counts floats, not bytes.
  SNAPtransfer(l.predValues2, SNAP_FLOAT, 16);      // #23
  SNAPtransfer(l.predValues2 + 4, SNAP_FLOAT, 16);  // #24
  SNAPtransfer(l.predStates2, SNAP_BYTES, 4);       // #22
  FMC_SNAP(l.windSpeed, SNAP_FLOAT);                // #27
  FMC_SNAP(l.windDerived[1], SNAP_FLOAT);           // #30
  FMC_SNAP(l.valuesLocked, SNAP_BYTES);             // #25
  FMC_SNAP(l.reserved215, SNAP_FLOAT);              // #28
}

// Transfers one leg of the pool: its path, its list links, its predictions and its references to
// the fix, the procedure leg and the route it came by. next and prev are stored as pool indices,
// so the list keeps its shape wherever the pool lies in memory.
void SnapLeg(FlightPlanLeg& l) {
  SnapLegPath(l);
  FMC_SNAP(l.editFlags, SNAP_WORD32);
  Link(l.next, kHintLeg);
  Link(l.prev, kHintLeg);
  SnapLegPrediction(l);
  FMC_SNAP(l.predictionRefs, SNAP_BYTES);
  Link(l.procLeg, kHintProcLeg);
  // A fix may be a pilot waypoint, the direct-to record or a database record. MakeKey tells the
  // first two by the reference itself, so no particular hint is needed.
  Link(l.fix, kHintAny);
  FMC_SNAP(l.fixKind, SNAP_BYTES);
  FMC_SNAP(l.kind, SNAP_BYTES);
  Link(l.via, kHintAny);
  FMC_SNAP(l.viaKind, SNAP_BYTES);
}

void SnapPlanSet(FlightPlanSet& s) {
  Link(s.legPool, kHintLeg);
  for (FlightPlan& p : s.plans) SnapPlan(p);
  // The references are stored in the order 1, 2, 0, 3. A loop over the array would change the
  // layout.
  Link(s.planRefs[1], kHintPlan);
  Link(s.planRefs[2], kHintPlan);
  Link(s.planRefs[0], kHintPlan);
  Link(s.planRefs[3], kHintPlan);
}

void SnapManager(CFPLMGR& m) {
  FMC_SNAP(m.reserved12, SNAP_BYTES);  // #12
  FMC_SNAP(m.reserved10, SNAP_BYTES);  // #10
  FMC_SNAP(m.reserved2, SNAP_INT32);   // #4
  FMC_SNAP(m.reserved1, SNAP_INT32);   // #3
  FMC_SNAP(m.reserved11, SNAP_INT32);  // #11
  // All legs of the pool are transferred, free ones included, and in pool order. The leg indices
  // stored in links rely on this: the leg at position n must come back at position n.
  for (FlightPlanLeg& l : m.legs) SnapLeg(l);
  SNAPtransfer(m.reserved3, SNAP_INT32, 4);  // #5
  // The counts come after the legs and do not steer any loop here. A restore only compares them
  // with this FMC's fixed sizes, in PlansWhole.
  FMC_SNAP(m.legCount, SNAP_INT16);
  FMC_SNAP(m.planCount, SNAP_INT16);
  // The manager's plan pointer goes as plan 0; a restore keeps its own.
  Ref32<FlightPlan> plans = m.plans ? Ref32<FlightPlan>::FromIndex(0) : Ref32<FlightPlan>{};
  // The link must be read on a restore even though its result stays in this local variable, or
  // everything behind it would be read from the wrong place.
  Link(plans, kHintPlan);                                                           // #13
  FMC_SNAP(m.pilotTable.nameCounterA, SNAP_BYTES);                                  // #8
  FMC_SNAP(m.pilotTable.nameCounterB, SNAP_BYTES);                                  // #9
  // Only the table's counters and marks go here. Its slots were transferred by SnapPilotWaypoints
  // at the start of the record.
  SNAPtransfer(m.pilotTable.usedMarks, SNAP_BYTES, sizeof m.pilotTable.usedMarks);  // #7
}

// The bytes of each database kind that a pilot waypoint of that kind keeps.
struct KindBytes {
  // Counted from the first byte of the PilotWaypoint, so {9, 4} means bytes 9 to 12. The tables
  // below depend on the record's exact layout and must be changed along with it.
  uint8_t offset;
  uint8_t size;
};
// Bytes 1 to 16, in three pieces, for each kind that HasKindPart accepts. The kind's own pieces
// follow.
constexpr KindBytes kHeadBytes[] = {{1, 8}, {9, 4}, {13, 4}};
// Returns a reference to a table that lasts for the whole run, so the caller may loop over it
// directly. A kind without a table gets the empty one, not an error.
const std::vector<KindBytes>& KindPartOf(uint8_t kind) {
  static const std::vector<KindBytes> none;
  static const std::vector<KindBytes> airport = {{25, 4}, {29, 4}, {33, 4}, {37, 4}, {41, 4}};
  static const std::vector<KindBytes> adf = {{25, 4}, {29, 6}, {35, 4}};
  // Covers bytes 25 to 34 and 48 to 55. The bytes from 35 to 47 are not stored, so a restore
  // leaves them as the new record has them.
  static const std::vector<KindBytes> vhf = {{25, 4}, {29, 6}, {48, 4}, {52, 4}};
  static const std::vector<KindBytes> waypoint = {{25, 4}};
  static const std::vector<KindBytes> runway = {{18, 4}, {22, 4}, {26, 4}};
  static const std::vector<KindBytes> ils = {{25, 4}, {29, 6}, {35, 4}, {39, 4}, {43, 4},
                                             {47, 4}, {51, 4}, {55, 4}, {59, 1}};
  switch (kind) {
    case kNdbAirport:
      return airport;
    case kNdbAdf:
      return adf;
    case kNdbVhf:
      return vhf;
    case kNdbWaypoint:
      return waypoint;
    case kNdbRunway:
      return runway;
    case kNdbIls:
      return ils;
    default:
      return none;
  }
}
// A gate is accepted here but has no table in KindPartOf, so it stores the head bytes and nothing
// more. Kinds not listed stop before the head bytes.
bool HasKindPart(uint8_t kind) {
  return kind == kNdbAirport || kind == kNdbAdf || kind == kNdbVhf || kind == kNdbWaypoint ||
         kind == kNdbRunway || kind == kNdbIls || kind == kNdbGate;
}
// Separates the points stored as a key from those stored as raw record bytes. Saving and restoring
// must give the same answer for a slot, because the two forms differ in length.
bool IsKeyKind(uint8_t kind) {
  return kind == kPilotTemporary || kind == kPilotPlaceBearing || kind == kPilotLatLon;
}

// Key bytes of a place/bearing/distance point beyond its identifier and
// position (the rest of the key carries nothing).
constexpr size_t kKeyRefIdent = 37;
constexpr size_t kKeyBearing = 45;
constexpr size_t kKeyDistance = 49;
// The four fields follow each other without a gap: identifier 37 to 44, bearing 45 to 48, distance
// 49 to 52, variation 53 to 56.
constexpr size_t kKeyMagVar = 53;

void KeyFromRecord(const PilotWaypoint& w, uint8_t* key) {
  // The whole key is written to the snapshot, so bytes the kind does not use must be cleared and
  // not left undefined.
  std::memset(key, 0, kSnapLinkKeySize);
  key[0] = w.kind;
  std::memcpy(key + 1, w.ident, 8);
  std::memcpy(key + 29, &w.latitude, 4);
  std::memcpy(key + 33, &w.longitude, 4);
  if (w.kind == kPilotPlaceBearing) {
    const PilotPlaceBearingPart* k = PlaceBearingPart(&w);
    std::memcpy(key + kKeyRefIdent, k->refIdent, 8);
    std::memcpy(key + kKeyBearing, &k->bearing, 4);
    std::memcpy(key + kKeyDistance, &k->distance, 4);
    std::memcpy(key + kKeyMagVar, &k->magVar, 4);
  }
}

// Fills a record from the key that KeyFromRecord lays out. Which fields are read depends on
// w->kind, not on the key's first byte, so the record must already have its kind.
void RecordFromKey(const uint8_t* key, PilotWaypoint* w) {
  std::memcpy(w->ident, key + 1, 8);
  // All 8 bytes come from the snapshot and may lack a terminator. Setting the last one limits the
  // identifier to 7 characters.
  w->ident[7] = '\0';
  std::memcpy(&w->latitude, key + 29, 4);
  std::memcpy(&w->longitude, key + 33, 4);
  if (w->kind != kPilotPlaceBearing) return;
  PilotPlaceBearingPart* k = PlaceBearingPart(w);
  std::memcpy(k->refIdent, key + kKeyRefIdent, 8);
  k->refIdent[7] = '\0';
  std::memcpy(&k->bearing, key + kKeyBearing, 4);
  std::memcpy(&k->distance, key + kKeyDistance, 4);
  std::memcpy(&k->magVar, key + kKeyMagVar, 4);
  // The record holds the reference identifier and the distance a second time outside its
  // place/bearing part. The key carries them once, so both places are filled from it.
  std::memcpy(w->refIdent, k->refIdent, 8);
  w->distance = k->distance;
  // A variation without a value counts as 0, so the bearing is then used as it is. The true
  // bearing is not stored but worked out here: 355 with a variation of 10 sums to 365, which is
  // why the sum is normalised.
  const float magVar = k->magVar == kFplNone999 ? 0.0f : k->magVar;
  w->trueBearing = static_cast<float>(AVMnormCourse(k->bearing + magVar));
}

// Transfers a record as raw bytes: 105 to 120 for each kind that comes here, then the head and the
// kind's own pieces. The kind is a parameter because the scratch record of a failed allocation has
// none set.
void SnapRecordParts(PilotWaypoint* w, uint8_t kind) {
  auto* bytes = reinterpret_cast<uint8_t*>(w);
  SNAPtransfer(bytes + 105, SNAP_BYTES, 8);
  SNAPtransfer(bytes + 113, SNAP_BYTES, 4);
  SNAPtransfer(bytes + 117, SNAP_BYTES, 4);
  if (!HasKindPart(kind)) return;
  for (const KindBytes& k : kHeadBytes) SNAPtransfer(bytes + k.offset, SNAP_BYTES, k.size);
  for (const KindBytes& k : KindPartOf(kind)) SNAPtransfer(bytes + k.offset, SNAP_BYTES, k.size);
  // The identifier's bytes are taken over unchecked, so its end is set here before anyone reads it
  // as a string.
  w->ident[7] = '\0';
}

// The pilot-waypoint table: per slot its kind byte, then 255 for an empty
// slot, a record key for the FMC's own points, or the record's kind byte
// and the bytes of its kind.
void SnapPilotWaypoints(CFPLMGR& m) {
  const bool restoring = SNAPrestoring();
  // Starts from an empty table, so a slot that the snapshot marks as empty does not keep the point
  // it held in the copy of the running FMC.
  if (restoring) m.FreePilotWaypoints();
  for (size_t slot = 0; slot < kPilotWaypointSlots; ++slot) {
    PilotWaypointEntry& entry = m.pilotTable.slots[slot];
    // On a restore there is no record yet, so the key's first byte stays at the empty marker until
    // the transfer below reads the real one.
    PilotWaypoint* w = restoring ? nullptr : m.PilotWaypointAt(slot);
    uint8_t slotKind = entry.kind;
    SNAPtransfer(&slotKind, SNAP_BYTES, 1);
    uint8_t key[kSnapLinkKeySize] = {};
    key[0] = kKeyNone;
    if (w && IsKeyKind(w->kind))
      KeyFromRecord(*w, key);
    else if (w)
      key[0] = w->kind;
    // This byte goes alone because it tells the reader whether nothing, a full key or raw record
    // bytes follow.
    SNAPtransfer(key, SNAP_BYTES, 1);
    if (key[0] == kKeyNone) continue;
    // With kKeyTempDatabase the first byte does not name the record's kind, and the slot's kind
    // byte read before it does. Otherwise the first byte is the kind.
    const uint8_t kind = key[0] == kKeyTempDatabase ? slotKind : key[0];
    if (restoring) {
      w = m.AllocPilotWaypointAt(kind, slot);
      // Set after the allocation, so the slot ends with the stored kind byte whatever the
      // allocation put there.
      if (w) m.pilotTable.slots[slot].kind = slotKind;
    }
    PilotWaypoint scratch{};  // where an unknown kind's bytes go
    // If no record could be allocated, its bytes must still be read, or the next slot would start
    // in the middle of this one.
    PilotWaypoint* target = w ? w : &scratch;
    if (IsKeyKind(kind)) {
      SNAPtransfer(key + 1, SNAP_BYTES, kSnapLinkKeySize - 1);
      // On a save the key was filled before its first byte went out, so only a restore has
      // something left to do with it.
      if (restoring) RecordFromKey(key, target);
    } else {
      SnapRecordParts(target, kind);
    }
  }
}

// The FMC's own fields, as one record a restore reads into a copy.
struct OwnFields {
  uint8_t overrideFlags[4];
  float powerTimer;  // s
  uint8_t isUp, resetPending, firstPass;
  float frameTime, lastFrameTime;  // s
  uint8_t leftCduWasPowered, rightCduWasPowered;
  int32_t isRunning, justCameUp, prevFailed, prevPowered;
  int16_t cduCount;
  float endOfFlightTimer;  // s
  uint8_t onGround;
  float referenceLat, referenceLon;  // deg
  uint8_t pastRouteFraction, pastRouteFractionPrev, beyondReference1, beyondReference2;
  float grossWeight, fuelWeight;
  FmcWeightEntry weightEntry;
  int32_t cduActivity, elapsedStart;
  float flapHandlePrev;
  uint8_t departureFlapSchedule, flapsRetracting;
  float prevActiveLegDistance;  // NM

  // Takes the current values, so a save has them to write. A new field has to be added here, in
  // ApplyTo and in Transfer alike, or it is lost on one of the ways.
  explicit OwnFields(const CSFMFMC& f)
      : powerTimer(f.powerTimer),
        isUp(f.isUp),
        resetPending(f.resetPending),
        firstPass(f.firstPass),
        frameTime(f.frameTime),
        lastFrameTime(f.lastFrameTime),
        leftCduWasPowered(f.leftCduWasPowered),
        rightCduWasPowered(f.rightCduWasPowered),
        isRunning(f.isRunning),
        justCameUp(f.justCameUp),
        prevFailed(f.prevFailed),
        prevPowered(f.prevPowered),
        cduCount(f.cduCount),
        endOfFlightTimer(f.endOfFlightTimer),
        onGround(f.onGround),
        referenceLat(f.referenceLat),
        referenceLon(f.referenceLon),
        pastRouteFraction(f.pastRouteFraction),
        pastRouteFractionPrev(f.pastRouteFractionPrev),
        beyondReference1(f.beyondReference1),
        beyondReference2(f.beyondReference2),
        grossWeight(f.grossWeight),
        fuelWeight(f.fuelWeight),
        weightEntry(f.weightEntry),
        cduActivity(f.cduActivity),
        elapsedStart(f.elapsedStart),
        flapHandlePrev(f.flapHandlePrev),
        departureFlapSchedule(f.departureFlapSchedule),
        flapsRetracting(f.flapsRetracting),
        prevActiveLegDistance(f.prevActiveLegDistance) {
    std::memcpy(overrideFlags, f.overrideFlags, sizeof overrideFlags);
  }

  void ApplyTo(CSFMFMC& f) const {
    std::memcpy(f.overrideFlags, overrideFlags, sizeof overrideFlags);
    f.powerTimer = powerTimer;
    f.isUp = isUp;
    f.resetPending = resetPending;
    f.firstPass = firstPass;
    f.frameTime = frameTime;
    f.lastFrameTime = lastFrameTime;
    f.leftCduWasPowered = leftCduWasPowered;
    f.rightCduWasPowered = rightCduWasPowered;
    f.isRunning = isRunning;
    f.justCameUp = justCameUp;
    f.prevFailed = prevFailed;
    f.prevPowered = prevPowered;
    f.cduCount = cduCount;
    f.endOfFlightTimer = endOfFlightTimer;
    f.onGround = onGround;
    f.referenceLat = referenceLat;
    f.referenceLon = referenceLon;
    f.pastRouteFraction = pastRouteFraction;
    f.pastRouteFractionPrev = pastRouteFractionPrev;
    f.beyondReference1 = beyondReference1;
    f.beyondReference2 = beyondReference2;
    f.grossWeight = grossWeight;
    f.fuelWeight = fuelWeight;
    f.weightEntry = weightEntry;
    f.cduActivity = cduActivity;
    f.elapsedStart = elapsedStart;
    f.flapHandlePrev = flapHandlePrev;
    f.departureFlapSchedule = departureFlapSchedule;
    f.flapsRetracting = flapsRetracting;
    f.prevActiveLegDistance = prevActiveLegDistance;
  }

  void Transfer() {
    SNAPtransfer(overrideFlags, SNAP_FLAGS, sizeof overrideFlags);
    FMC_SNAP(powerTimer, SNAP_FLOAT);
    FMC_SNAP(isUp, SNAP_FLAGS);
    FMC_SNAP(resetPending, SNAP_FLAGS);
    FMC_SNAP(firstPass, SNAP_FLAGS);
    FMC_SNAP(frameTime, SNAP_FLOAT);
    FMC_SNAP(lastFrameTime, SNAP_FLOAT);
    FMC_SNAP(leftCduWasPowered, SNAP_FLAGS);
    FMC_SNAP(rightCduWasPowered, SNAP_FLAGS);
    FMC_SNAP(isRunning, SNAP_INT32);
    FMC_SNAP(justCameUp, SNAP_INT32);
    FMC_SNAP(prevFailed, SNAP_INT32);
    FMC_SNAP(prevPowered, SNAP_INT32);
    FMC_SNAP(cduCount, SNAP_INT16);
    FMC_SNAP(endOfFlightTimer, SNAP_FLOAT);
    FMC_SNAP(onGround, SNAP_BYTES);
    FMC_SNAP(referenceLat, SNAP_FLOAT);
    FMC_SNAP(referenceLon, SNAP_FLOAT);
    FMC_SNAP(pastRouteFraction, SNAP_BYTES);
    FMC_SNAP(pastRouteFractionPrev, SNAP_BYTES);
    FMC_SNAP(beyondReference1, SNAP_BYTES);
    FMC_SNAP(beyondReference2, SNAP_BYTES);
    FMC_SNAP(grossWeight, SNAP_FLOAT);
    FMC_SNAP(fuelWeight, SNAP_FLOAT);
    // The entry goes member by member, so that no padding of the struct gets into the record.
    FMC_SNAP(weightEntry.weight, SNAP_FLOAT);
    FMC_SNAP(weightEntry.entered, SNAP_BYTES);

    FMC_SNAP(cduActivity, SNAP_INT32);
    FMC_SNAP(elapsedStart, SNAP_INT32);
    FMC_SNAP(flapHandlePrev, SNAP_FLOAT);
    FMC_SNAP(departureFlapSchedule, SNAP_BYTES);
    FMC_SNAP(flapsRetracting, SNAP_BYTES);
    FMC_SNAP(prevActiveLegDistance, SNAP_FLOAT);
  }
};

// Eight 4-byte integers and then the running seconds as a double. The spare value must go through
// like the others, since FmcRecordStage packs the route images' state into it.
void SnapClock(FmcClock& clock, double& seconds) {
  SNAPtransfer(&clock.secondsOfDay, SNAP_INT32, 4);
  SNAPtransfer(&clock.day, SNAP_INT32, 4);
  SNAPtransfer(&clock.hour, SNAP_INT32, 4);
  SNAPtransfer(&clock.minute, SNAP_INT32, 4);
  SNAPtransfer(&clock.month, SNAP_INT32, 4);
  SNAPtransfer(&clock.second, SNAP_INT32, 4);
  SNAPtransfer(&clock.year, SNAP_INT32, 4);
  SNAPtransfer(&clock.spare, SNAP_INT32, 4);
  SNAPtransfer(&seconds, SNAP_DOUBLE, sizeof seconds);
}

// Everything of the FMC's record but the page manager and the guidance
// objects, as copies: a save writes them, a restore reads into them and
// applies them only on success. The page manager, whose page objects
// transfer themselves, and the guidance objects are read in place and put
// back from a copy in memory when the restore fails.
struct FmcRecordStage {
  OwnFields own;
  CduSnapRecord leftCdu;
  CduSnapRecord rightCdu;
  CFMPOS position;
  FmcOutputBlock output;
  FlightPlanSet planSet;
  CFPLMGR manager;
  FmcClock clock;
  double clockSeconds;
  // Not transferred by itself: ResolveKey fills it through directStage when a link to the
  // direct-to record is read.
  DirectToStage directTo;

  explicit FmcRecordStage(const CSFMFMC& f)
      : own(f),
        leftCdu(f.leftCdu.SnapState()),
        rightCdu(f.rightCdu.SnapState()),
        position(f.position),
        output(f.output),
        planSet(f.planSet),
        manager(f.planManager),
        clock(f.clock),
        clockSeconds(f.clockSeconds) {
    // The clock's spare value carries what the route images' update keeps
    // from its last frame: the autoflight mode it saw (a change to mode 10
    // redraws the images) and whether the missed approach was drawn.
    const FmcRouteUpdateState& r = f.routeState;
    // The mode takes the low 16 bits and the missed approach flag the bit above them. Mode 10 with
    // the missed approach drawn gives 0x1000A, from which ApplyTo takes 10 and 1 again.
    clock.spare = static_cast<int32_t>(r.prevAutoflightMode | (r.showMissedApproach ? 0x10000u : 0u));
  }

  // The FMC's record in its fixed order; an object the FMC does not have yet
  // transfers nothing in its turn.
  void Transfer(CSFMFMC& f) {
    const FmcGuidanceObjects& g = f.guidanceObjects;
    // Must come first: links further on may name a pilot slot, and ResolveKey accepts one only if
    // the staged manager already has a record there.
    SnapPilotWaypoints(manager);
    own.Transfer();
    leftCdu.Transfer();
    rightCdu.Transfer();
    g.sequencing->Snap();
    g.lateral->Snap();
    position.Snap();
    output.Snap();
    // Works on the FMC itself and not on a copy, as the guidance objects do. From here on a failed
    // restore has to be undone from the copy that Snap keeps in memory.
    f.pageManager.Snap();
    g.performance->Snap();
    g.predictions->Snap();
    SnapPlanSet(planSet);
    g.vertical->Snap();
    g.path->Snap();
    g.verticalSpeed->Snap();
    g.legCalc->Snap();
    SnapManager(manager);
    SnapClock(clock, clockSeconds);
  }

  // Called only after the whole record was read and PlansWhole agreed, because nothing here can be
  // undone.
  void ApplyTo(CSFMFMC& f) const {
    own.ApplyTo(f);
    f.leftCdu.TakeSnapState(leftCdu);
    f.rightCdu.TakeSnapState(rightCdu);
    f.position = position;
    f.output = output;
    f.planSet = planSet;
    f.planManager = manager;
    f.clock = clock;
    f.clockSeconds = clockSeconds;
    const auto routeBits = static_cast<uint32_t>(clock.spare);
    f.routeState.prevAutoflightMode = static_cast<uint16_t>(routeBits & 0xFFFFu);
    f.routeState.showMissedApproach = (routeBits & 0x10000u) ? 1 : 0;
    // Taken from planManager after its assignment above, so r is the record the restored manager
    // points to. If no direct-to key was read, its position is not touched.
    if (NdbRecord* r = const_cast<NdbRecord*>(f.planManager.positionFix); r && directTo.read) {
      r->latitude = directTo.latitude;
      r->longitude = directTo.longitude;
    }
    // Comes last because the guidance objects read their own state while the FMC still had its old
    // plans. Only now do plans, position and clock belong to the same snapshot.
    for (FmcGuidanceObject* o : f.GuidanceObjectsInInitOrder()) o->BlockRestored();
  }
};

// The records a restore reads in place: the page manager's and the guidance
// objects'.
void SnapInPlace(CSFMFMC& f) {
  f.pageManager.Snap();
  // The order differs from the snapshot record's, which does no harm: these bytes stay in memory
  // and are read back by this same function.
  for (FmcGuidanceObject* o : f.GuidanceObjectsInInitOrder()) o->Snap();
}

// Whether the restored plans are lists the FMC can walk: the pool and plan
// counts of the FMC, every plan's list from its head to one end marker with
// matching back links, and no leg in two places.
bool PlansWhole(const CFPLMGR& m, const FlightPlanSet& set) {
  // The pool arrays have fixed sizes, so a snapshot with other counts cannot be laid over them.
  if (m.legCount != kFplPoolLegs || m.planCount != kFplPlanCount) return false;
  // Shared by all plans and not cleared between them, so a leg that stands in two plans is found
  // as well as one that stands twice in the same plan.
  bool seen[kFplPoolLegs] = {};
  for (const FlightPlan& p : set.plans) {
    if (p.head.IsNull()) continue;  // a plan the pool had no legs for
    const FlightPlanLeg* prev = nullptr;
    const FlightPlanLeg* l = m.Leg(p.head);
    if (!l || l->kind != kLegHead) return false;
    for (size_t n = 0;; ++n) {
      const size_t i = m.IndexOf(l);
      // The head must have no leg before it, and each further leg must point back to the one just
      // left. A loop such as 4, 7, 4 ends here at the second 4, which is already marked, so the
      // walk cannot run on without end.
      if (n > kFplPoolLegs || i >= kFplPoolLegs || seen[i] || m.Prev(l) != prev) return false;
      seen[i] = true;
      // A free leg, a kind above the end marker or a second head inside the list makes the plan
      // unusable.
      if (l->kind == kLegFree || l->kind > kLegEnd || (n > 0 && l->kind == kLegHead)) return false;
      if (l->kind == kLegEnd) {
        if (!l->next.IsNull()) return false;
        break;
      }
      prev = l;
      l = m.Next(l);
      // A list that stops before its end marker is refused too.
      if (!l) return false;
    }
  }
  return true;
}

}  // namespace

// One function for both directions, chosen by SNAPrestoring. It works through the globals above,
// so two calls must not overlap. The result is 1 even for a refused restore, and callers learn of
// a failure from SNAPfailed.
int CSFMFMC::Snap() {
  snapContext = this;
  outerHooks = SNAPhooks();
  // Copies the outer set and replaces two entries, so its other members stay in force while the
  // FMC is transferred.
  SnapHooks hooks = outerHooks;
  hooks.makeLinkKey = &MakeKey;
  hooks.resolveLink = &ResolveKey;
  SNAPsetHooks(hooks);

  auto stage = std::make_unique<FmcRecordStage>(*this);
  if (!SNAPrestoring()) {
    // The references to save are looked up in the staged manager, which is the one whose waypoint
    // table is being written.
    snapManager = &stage->manager;
    stage->Transfer(*this);
  } else {
    // The page manager's and the guidance objects' state as it is now, for a
    // restore that fails.
    snapManager = &planManager;
    std::vector<uint8_t> pages;
    // Must be taken before the stage's Transfer, which overwrites the page manager and the
    // guidance objects. Their links still refer to the live manager at this moment.
    const bool pagesKept = SNAPsaveToMemory([this] { SnapInPlace(*this); }, &pages);
    snapManager = &stage->manager;
    directStage = &stage->directTo;
    stage->Transfer(*this);
    // Cleared before the copy in memory can be put back, so that its direct-to position goes to
    // the live record and not to the discarded stage.
    directStage = nullptr;
    bool good = !SNAPfailed();
    // Checked only if the reading succeeded, so an earlier failure keeps its own reason.
    if (good && !PlansWhole(stage->manager, stage->planSet)) {
      SNAPrefuse(kFmcTextSnapPlansDamaged);
      good = false;
    }
    if (good) {
      stage->ApplyTo(*this);
    } else if (pagesKept) {
      // The kept copy was written with the live manager's slots, so its keys must be resolved
      // there and not in the refused stage.
      snapManager = &planManager;
      SNAPrestoreFromMemory(pages, [this] { SnapInPlace(*this); });
    }
  }

  // The stage is freed on return, and this pointer must not outlive it. Clearing snapContext below
  // then makes both hooks pass everything on to the outer ones.
  snapManager = nullptr;
  SNAPsetHooks(outerHooks);
  snapContext = nullptr;
  return 1;
}
