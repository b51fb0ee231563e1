// The FMC in snapshots: its own fields, both CDU engines, the four plans and
// the leg pool, and the clock. References to legs and plans are stored by
// their index ('l', 't'); references into the navigation database as record
// keys, resolved in whatever database is loaded at the restore.
#include <cstring>

#include "fms/csfmfmc.h"
#include "snap/nav_links.h"
#include "snap/snap_file.h"
#include "snap/snap_transfer.h"

namespace {

// The FMC whose Snap is running; its hooks resolve the FMC's own records.
CSFMFMC* snapContext = nullptr;
SnapHooks outerHooks;

constexpr int kHintLeg = 'l';
constexpr int kHintPlan = 't';
constexpr int kHintAirport = 'A';
constexpr int kHintRunway = 'G';
constexpr int kHintProcedure = 'P';
constexpr int kHintTransition = 'q';
constexpr int kHintProcLeg = 'x';
constexpr int kHintAny = '_';

uint8_t* Key() { return reinterpret_cast<uint8_t*>(&SNAPkeyBuffer()); }

bool MakeKey(uint32_t ref) {
  uint8_t* key = Key();
  if (!snapContext) return outerHooks.makeLinkKey ? outerHooks.makeLinkKey(ref) : false;
  if (key[0] == kHintLeg) {
    const uint16_t index = ref >= 1 && ref <= kFplPoolLegs ? static_cast<uint16_t>(ref - 1) : kFplPoolLegs;
    std::memcpy(key + 1, &index, sizeof index);
    return true;
  }
  if (key[0] == kHintPlan) {
    key[1] = ref >= 1 && ref <= kFplPlanCount ? static_cast<uint8_t>(ref - 1) : kFplPlanCount;
    return true;
  }
  return outerHooks.makeLinkKey ? outerHooks.makeLinkKey(ref) : false;
}

uint32_t ResolveKey() {
  const uint8_t* key = Key();
  if (snapContext && key[0] == kHintLeg) {
    uint16_t index = key[1];
    if (SNAPheader().legIndex16) std::memcpy(&index, key + 1, sizeof index);
    if (index < kFplPoolLegs) return index + 1u;
  } else if (snapContext && key[0] == kHintPlan) {
    if (key[1] < kFplPlanCount) return key[1] + 1u;
  }
  // Everything else, and a leg or plan index out of range, goes to the
  // database links, which find it or report it as not found.
  return outerHooks.resolveLink ? outerHooks.resolveLink() : 0;
}

template <class T>
void Plain(T& field, int kind) {
  SNAPtransfer(&field, kind, sizeof field);
}
template <class T>
void Link(Ref32<T>& ref, int hint) {
  SNAPtransfer(&ref, SNAP_LINK, hint);
}

void SnapEntry(PlanPredictionEntry& e) {
  Plain(e.value16, SNAP_FLOAT);
  Plain(e.value4, SNAP_FLOAT);
  Plain(e.value33, SNAP_FLOAT);
  Plain(e.value29, SNAP_FLOAT);
  Plain(e.reserved54, SNAP_FLOAT);
  Plain(e.value24, SNAP_FLOAT);
  Plain(e.value8, SNAP_FLOAT);
  Link(e.leg, kHintLeg);
  Plain(e.value12, SNAP_FLOAT);
  Plain(e.pointKind, SNAP_BYTES);
  Plain(e.value20, SNAP_FLOAT);
  Plain(e.value37, SNAP_FLOAT);
  Plain(e.value41, SNAP_FLOAT);
  Plain(e.entryLocked, SNAP_BYTES);
  Plain(e.value49, SNAP_FLOAT);
  Plain(e.value45, SNAP_FLOAT);
}

void SnapGroupFloats(PredTotalsGroup& g) {
  Plain(g.value1, SNAP_FLOAT);
  Plain(g.value2, SNAP_FLOAT);
}

void SnapPredictions(FlightPlan& p) {
  PredTotals& t = p.predTotals;
  PlanSummary& s = p.summary;
  Plain(t.groupC5, SNAP_FLOAT);  // #20
  Plain(t.groupC1, SNAP_FLOAT);  // #16-17
  Plain(t.groupC2, SNAP_FLOAT);
  Plain(t.groupC4, SNAP_INT32);  // #19
  Plain(t.groupC3, SNAP_INT32);  // #18
  for (PlanPredictionEntry& e : p.predictions) SnapEntry(e);
  Plain(t.int3, SNAP_INT32);         // #33
  Plain(t.bytes[0], SNAP_BYTES);     // #34
  Plain(t.kept, SNAP_FLOAT);         // #32
  Plain(t.int2, SNAP_INT32);         // #31
  Plain(t.int1, SNAP_INT32);         // #30
  Plain(t.totalAfterD, SNAP_FLOAT);  // #29
  Plain(t.groupD.value4, SNAP_FLOAT);
  Plain(t.groupC6, SNAP_FLOAT);  // #21-22
  Plain(t.groupC7, SNAP_FLOAT);
  Plain(p.predictionsValid, SNAP_BYTES);              // #1
  Plain(s.value7, SNAP_FLOAT);                        // #39
  Link(s.leg, kHintLeg);                              // #41
  Plain(s.value8, SNAP_FLOAT);                        // #40
  Plain(t.groupD.value3, SNAP_FLOAT);                 // #27
  SnapGroupFloats(t.groupD);                          // #23-24
  Plain(t.groupD.count2, SNAP_INT32);                 // #26
  Plain(t.groupD.count1, SNAP_INT32);                 // #25
  Plain(t.groupA.value3, SNAP_FLOAT);                 // #7
  SnapGroupFloats(t.groupA);                          // #3-4
  Plain(t.groupA.count2, SNAP_INT32);                 // #6
  Plain(t.groupA.count1, SNAP_INT32);                 // #5
  Plain(t.groupA.value4, SNAP_FLOAT);                 // #8
  Plain(t.groupB.value3, SNAP_FLOAT);                 // #13
  SnapGroupFloats(t.groupB);                          // #9-10
  Plain(t.groupB.count2, SNAP_INT32);                 // #12
  Plain(t.groupB.count1, SNAP_INT32);                 // #11
  Plain(t.groupB.value4, SNAP_FLOAT);                 // #14
  Plain(t.valueB, SNAP_FLOAT);                        // #15
  Plain(t.bytes[1], SNAP_BYTES);                      // #35
  Plain(s.value5, SNAP_FLOAT);                        // #37
  SNAPtransfer(s.first, SNAP_FLOAT, sizeof s.first);  // #36
  Plain(s.value6, SNAP_FLOAT);                        // #38
}

void SnapTotals(FlightPlan& p) {
  float* r = p.results;  // #2-#21 over the 25 floats, #10 being six of them
  auto at = [&](int member) -> float* {
    // Member m of the results: #2-#9 floats 0-7, #10 floats 8-13, #11-#21 floats 14-24.
    if (member <= 9) return r + (member - 2);
    if (member == 10) return r + 8;
    return r + (member - 11) + 14;
  };
  auto f = [&](int m) { SNAPtransfer(at(m), SNAP_FLOAT, 4); };
  f(2), f(3), f(7), f(6), f(5), f(4), f(8);
  SNAPtransfer(at(10), SNAP_FLOAT, 24);
  f(9), f(11), f(12), f(16), f(15), f(14), f(13), f(19);
  Plain(p.resultsValid, SNAP_BYTES);
  f(21), f(20), f(17), f(18);
}

void SnapPlan(FlightPlan& p) {
  // Second selection part (#8).
  Link(p.approach, kHintProcedure);
  Link(p.approachFinal, kHintTransition);
  Link(p.approachTransition, kHintTransition);
  Link(p.arrivalAirport, kHintAirport);
  Plain(p.reserved84, SNAP_BYTES);
  Plain(p.arrivalValue2, SNAP_FLOAT);
  Plain(p.arrivalValue1, SNAP_FLOAT);
  Plain(p.arrivalChanged, SNAP_WORD32);
  Link(p.arrivalRunway, kHintRunway);
  Link(p.arrivalRunwayTransition, kHintTransition);
  Link(p.arrival, kHintProcedure);
  Link(p.arrivalCommonRoute, kHintTransition);
  Link(p.arrivalRunwayFix, kHintRunway);
  Link(p.arrivalEnrouteTransition, kHintTransition);
  Plain(p.flags139, SNAP_BYTES);                    // #23
  Plain(p.changeWord4, SNAP_INT16);                 // #18
  SNAPtransfer(&p.runwayTurnFlag, SNAP_BYTES, 11);  // #11, with the 10 bytes after it
  // First selection part (#7).
  Plain(p.reserved39, SNAP_BYTES);
  Plain(p.word15, SNAP_WORD32);
  Link(p.depRunway, kHintRunway);
  Link(p.depRunwayTransition, kHintTransition);
  Link(p.departure, kHintProcedure);
  Link(p.depCommonRoute, kHintTransition);
  Link(p.depEnrouteTransition, kHintTransition);
  Link(p.destination, kHintAirport);              // #6
  Plain(p.reserved6, SNAP_BYTES);                 // #4
  SNAPtransfer(p.reserved93, SNAP_FLOAT, 4);      // #9
  SNAPtransfer(p.reserved93 + 4, SNAP_BYTES, 9);  // #10
  Plain(p.mapChange1, SNAP_INT16);                // #19
  Link(p.head, kHintLeg);                         // #14
  Plain(p.mapChange4, SNAP_INT16);                // #22
  Plain(p.changeFlags, SNAP_WORD32);              // #2
  Plain(p.legCountCache, SNAP_BYTES);             // #12
  Plain(p.lineCountCache, SNAP_BYTES);            // #13
  Link(p.origin, kHintAirport);                   // #5
  Plain(p.reserved5, SNAP_BYTES);                 // #3
  SnapTotals(p);                                  // #27
  Plain(p.changeWord2, SNAP_INT16);               // #16
  Plain(p.flags140, SNAP_BYTES);                  // #24
  SnapPredictions(p);                             // #26
  Plain(p.flags141, SNAP_BYTES);                  // #25
  Plain(p.mapChange2, SNAP_INT16);                // #20
  Plain(p.routeChange, SNAP_INT16);               // #15
  Plain(p.mapChange3, SNAP_INT16);                // #21
  Plain(p.changeWord3, SNAP_INT16);               // #17
  Plain(p.status, SNAP_BYTES);                    // #1
}

void SnapLegPath(FlightPlanLeg& l) {
  Plain(l.pathValue3, SNAP_FLOAT);  // #19
  Plain(l.turnEndLat, SNAP_FLOAT);  // #17-18
  Plain(l.turnEndLon, SNAP_FLOAT);
  Plain(l.trueCourseOut, SNAP_FLOAT);  // #4-5
  Plain(l.magneticCourse, SNAP_FLOAT);
  Plain(l.trueCourseIn, SNAP_FLOAT);  // #3
  Plain(l.reserved50, SNAP_FLOAT);    // #8-9
  Plain(l.distance, SNAP_FLOAT);
  Plain(l.magVar, SNAP_FLOAT);      // #6
  Plain(l.turnLetter, SNAP_BYTES);  // #25-28
  Plain(l.reserved116[0], SNAP_BYTES);
  Plain(l.reserved116[1], SNAP_BYTES);
  Plain(l.arcTurnLetter, SNAP_BYTES);
  SNAPtransfer(l.turnBlock, SNAP_FLOAT, sizeof l.turnBlock);  // #21-24
  Plain(l.pathType, SNAP_BYTES);                              // #2
  Plain(l.holdValue, SNAP_FLOAT);                             // #20
  Plain(l.pathValue2, SNAP_FLOAT);                            // #12-14
  Plain(l.firstLat, SNAP_FLOAT);
  Plain(l.firstLon, SNAP_FLOAT);
  Plain(l.legFlags, SNAP_WORD32);      // #7
  Plain(l.turnDirection, SNAP_BYTES);  // #10
  Plain(l.pathLat, SNAP_FLOAT);        // #15-16
  Plain(l.pathLon, SNAP_FLOAT);
  Plain(l.pathValue1, SNAP_FLOAT);  // #11
  Plain(l.pathState, SNAP_BYTES);   // #1
}

void SnapLegPrediction(FlightPlanLeg& l) {
  Plain(l.altitude, SNAP_FLOAT);  // #9-10
  Plain(l.altitude2, SNAP_FLOAT);
  Plain(l.reserved142[2], SNAP_BYTES);  // #14
  Plain(l.lastPrediction, SNAP_FLOAT);  // #35
  Plain(l.reserved142[0], SNAP_BYTES);  // #12-13
  Plain(l.reserved142[1], SNAP_BYTES);
  Plain(l.altConstraintType, SNAP_BYTES);  // #11
  Plain(l.altState, SNAP_BYTES);           // #8
  Plain(l.predValues[1], SNAP_FLOAT);      // #18-19
  Plain(l.predValues[2], SNAP_FLOAT);
  Plain(l.reserved231, SNAP_FLOAT);                       // #32
  if (SnapVersion > 6) Plain(l.reserved119, SNAP_INT32);  // #1
  Plain(l.pathAngle, SNAP_FLOAT);                         // #34
  Plain(l.angleState, SNAP_BYTES);                        // #33
  Plain(l.predValue, SNAP_FLOAT);                         // #31
  Plain(l.predValues[0], SNAP_FLOAT);                     // #17
  Plain(l.predAltitude, SNAP_FLOAT);                      // #21
  Plain(l.predStates[0], SNAP_BYTES);                     // #3-4
  Plain(l.predStates[1], SNAP_BYTES);
  Plain(l.speed, SNAP_FLOAT);                       // #6
  Plain(l.reserved131, SNAP_BYTES);                 // #7
  Plain(l.speedState, SNAP_BYTES);                  // #5
  Plain(l.targetValue, SNAP_FLOAT);                 // #16
  Plain(l.targetFlag, SNAP_BYTES);                  // #15
  Plain(l.predFlag, SNAP_BYTES);                    // #2
  Plain(l.crosswind, SNAP_FLOAT);                   // #20
  Plain(l.windDerived[0], SNAP_FLOAT);              // #29
  Plain(l.windDirection, SNAP_FLOAT);               // #26
  SNAPtransfer(l.predValues2, SNAP_FLOAT, 16);      // #23
  SNAPtransfer(l.predValues2 + 4, SNAP_FLOAT, 16);  // #24
  SNAPtransfer(l.predStates2, SNAP_BYTES, 4);       // #22
  Plain(l.windSpeed, SNAP_FLOAT);                   // #27
  Plain(l.windDerived[1], SNAP_FLOAT);              // #30
  Plain(l.valuesLocked, SNAP_BYTES);                // #25
  Plain(l.reserved215, SNAP_FLOAT);                 // #28
}

void SnapLeg(FlightPlanLeg& l) {
  SnapLegPath(l);
  Plain(l.editFlags, SNAP_WORD32);
  Link(l.next, kHintLeg);
  Link(l.prev, kHintLeg);
  SnapLegPrediction(l);
  Plain(l.predictionRefs, SNAP_BYTES);
  Link(l.procLeg, kHintProcLeg);
  Link(l.fix, kHintAny);
  Plain(l.fixKind, SNAP_BYTES);
  Plain(l.kind, SNAP_BYTES);
  Link(l.via, kHintAny);
  Plain(l.viaKind, SNAP_BYTES);
}

void SnapPlanSet(FlightPlanSet& s) {
  Link(s.legPool, kHintLeg);
  for (FlightPlan& p : s.plans) SnapPlan(p);
  Link(s.planRefs[1], kHintPlan);
  Link(s.planRefs[2], kHintPlan);
  Link(s.planRefs[0], kHintPlan);
  Link(s.planRefs[3], kHintPlan);
}

void SnapManager(CFPLMGR& m) {
  // The pilot-waypoint members of the manager join this record with them.
  Plain(m.reserved2, SNAP_INT32);
  Plain(m.reserved1, SNAP_INT32);
  for (FlightPlanLeg& l : m.legs) SnapLeg(l);
  SNAPtransfer(m.reserved3, SNAP_INT32, 4);
  Plain(m.legCount, SNAP_INT16);
  Plain(m.planCount, SNAP_INT16);
}

}  // namespace

int CSFMFMC::Snap() {
  snapContext = this;
  outerHooks = SNAPhooks();
  SnapHooks hooks = outerHooks;
  hooks.makeLinkKey = &MakeKey;
  hooks.resolveLink = &ResolveKey;
  SNAPsetHooks(hooks);

  // The FMC's own fields.
  SNAPtransfer(overrideFlags, SNAP_FLAGS, sizeof overrideFlags);
  Plain(powerTimer, SNAP_FLOAT);
  Plain(isUp, SNAP_FLAGS);
  Plain(resetPending, SNAP_FLAGS);
  Plain(firstPass, SNAP_FLAGS);
  Plain(frameTime, SNAP_FLOAT);
  Plain(lastFrameTime, SNAP_FLOAT);
  Plain(leftCduWasPowered, SNAP_FLAGS);
  Plain(rightCduWasPowered, SNAP_FLAGS);
  Plain(isRunning, SNAP_INT32);
  Plain(justCameUp, SNAP_INT32);
  Plain(prevFailed, SNAP_INT32);
  Plain(prevPowered, SNAP_INT32);
  Plain(cduCount, SNAP_INT16);
  Plain(endOfFlightTimer, SNAP_FLOAT);
  Plain(onGround, SNAP_BYTES);
  Plain(referenceLat, SNAP_FLOAT);
  Plain(referenceLon, SNAP_FLOAT);
  Plain(pastRouteFraction, SNAP_BYTES);
  Plain(pastRouteFractionPrev, SNAP_BYTES);
  Plain(beyondReference1, SNAP_BYTES);
  Plain(beyondReference2, SNAP_BYTES);
  Plain(grossWeight, SNAP_FLOAT);
  Plain(fuelWeight, SNAP_FLOAT);
  Plain(weightEntry.weight, SNAP_FLOAT);
  Plain(weightEntry.entered, SNAP_BYTES);

  // Member objects.
  leftCdu.Snap();
  rightCdu.Snap();
  SnapPlanSet(planSet);
  SnapManager(planManager);

  SNAPtransfer(&clock.secondsOfDay, SNAP_INT32, 4);
  SNAPtransfer(&clock.day, SNAP_INT32, 4);
  SNAPtransfer(&clock.hour, SNAP_INT32, 4);
  SNAPtransfer(&clock.minute, SNAP_INT32, 4);
  SNAPtransfer(&clock.month, SNAP_INT32, 4);
  SNAPtransfer(&clock.second, SNAP_INT32, 4);
  SNAPtransfer(&clock.year, SNAP_INT32, 4);
  SNAPtransfer(&clock.spare, SNAP_INT32, 4);
  Plain(clockSeconds, SNAP_DOUBLE);

  SNAPsetHooks(outerHooks);
  snapContext = nullptr;
  return 1;
}
