// The predictions in snapshots: 628 bytes of their own, eight references,
// the 20 working points and the vertical profile's records, in the record's
// fixed order (route 0's vertical profile, kept by vertical guidance, in
// its places). Leg references are stored as pool indices and the pending
// plan as a plan index, through the FMC's snapshot links.
#include "fms/cfplmgr.h"
#include "fms/guidance/cfmpred.h"
#include "fms/guidance/vertical_profile.h"
#include "snap/snap_transfer.h"

namespace {
// Taking sizeof here ties the record's layout to each field's declared type, and an array such as
// x.pairs[0] goes over whole in one call. The cast to void* hands over a plain address, with no
// typed pointer to a packed member.
#define PRED_SNAP(field, kind) SNAPtransfer(static_cast<void*>(&(field)), kind, sizeof(field))
// With SNAP_LINK the third argument is one of these letters, naming the kind of object referred
// to, and not a byte count as in the other transfers.
constexpr int kHintLeg = 'l';
constexpr int kHintPlan = 't';

// Fields of packed points are passed by address only.
void SnapPoint(PlanPredictionEntry& e) {
  // The order of these calls is the order in the record and differs from the order the field names
  // suggest. Moving a line would make existing snapshots restore values into the wrong fields.
  PRED_SNAP(e.value16, SNAP_FLOAT);
  PRED_SNAP(e.value4, SNAP_FLOAT);
  PRED_SNAP(e.value33, SNAP_FLOAT);
  PRED_SNAP(e.value29, SNAP_FLOAT);
  PRED_SNAP(e.reserved54, SNAP_FLOAT);
  PRED_SNAP(e.value24, SNAP_FLOAT);
  PRED_SNAP(e.value8, SNAP_FLOAT);
  PRED_SNAP(e.value12, SNAP_FLOAT);
  // The point already holds a reference, so it is transferred directly, without the conversion
  // that Snap makes for the working pointers.
  SNAPtransfer(&e.leg, SNAP_LINK, kHintLeg);
  PRED_SNAP(e.pointKind, SNAP_BYTES);
  PRED_SNAP(e.value20, SNAP_FLOAT);
  PRED_SNAP(e.value37, SNAP_FLOAT);
  PRED_SNAP(e.value41, SNAP_FLOAT);
  PRED_SNAP(e.entryLocked, SNAP_BYTES);
  PRED_SNAP(e.value49, SNAP_FLOAT);
  PRED_SNAP(e.value45, SNAP_FLOAT);
}

// One point of the vertical profile: 44 bytes and a leg reference. Without
// a profile the points are saved empty and read past.
void SnapProfilePoint(ProfilePoint* p) {
  if (p) {
    p->Snap();
    return;
  }
  // An empty reference to save; on restoring it takes up the stored link and is dropped on return.
  Ref32<FlightPlanLeg> leg;
  // A null address with a count keeps the place in the record. The counts have to add up to what a
  // real point transfers: 8 + 4 + 16 + 8 + 4 + 4 = 44 bytes, besides the link. If they differed,
  // every field after the point would be read from the wrong place.
  SNAPtransfer(nullptr, SNAP_DOUBLE, 8);
  SNAPtransfer(nullptr, SNAP_INT32, 4);
  SNAPtransfer(nullptr, SNAP_DOUBLE, 16);
  SNAPtransfer(&leg, SNAP_LINK, kHintLeg);
  SNAPtransfer(nullptr, SNAP_DOUBLE, 8);
  SNAPtransfer(nullptr, SNAP_INT32, 4);
  SNAPtransfer(nullptr, SNAP_INT32, 4);
}

// One descent path segment: 113 bytes (105 before version 4), saved empty
// and read past likewise without a profile.
void SnapPathSegment(DescentPathSegment* p) {
  if (p) {
    p->Snap();
    return;
  }
  // The sizes add up to 1 + 32 + 8 + 72 = 113 bytes, or 105 without the versioned double. They
  // must change together with what DescentPathSegment::Snap transfers.
  SNAPtransfer(nullptr, SNAP_FLAGS, 1);
  SNAPtransfer(nullptr, SNAP_DOUBLE, 8 * 4);
  // Older records lack this double, so reading it for version 3 or below would shift the rest of
  // the record by 8 bytes.
  if (SnapVersion > 3) SNAPtransfer(nullptr, SNAP_DOUBLE, 8);
  SNAPtransfer(nullptr, SNAP_DOUBLE, 8 * 9);
}
}  // namespace

// Serves both saving and restoring with one sequence of transfers, so the two directions can't
// drift apart. Pointers are turned into references first and resolved again at the end. The result
// is 1 in either direction; a failed transfer shows through SNAPfailed.
int CFMPRED::Snap() {
  // Working pointers as references while they are transferred.
  auto ref = [&](FlightPlanLeg* leg) { return plans_ ? plans_->RefOf(leg) : Ref32<FlightPlanLeg>{}; };
  // Filled from the current pointers in both directions. On saving these are the values written;
  // on restoring the transfers below replace them.
  Ref32<FlightPlanLeg> current = ref(currentLeg), speedLeg = ref(speedLimitLeg);
  Ref32<FlightPlanLeg> limitLegs[2] = {ref(altitudeLimitLeg), ref(prevAltitudeLimitLeg)};
  Ref32<FlightPlan> pending;
  // The stored plan index counts from 1, so that 0 is left for no plan: &planArray_[0] is saved as
  // 1. A pointer that matches no plan in the array is saved as none.
  for (int k = 0; k < static_cast<int>(kFplPlanCount) && planArray_; ++k)
    if (pendingPlan == &planArray_[k]) pending = Ref32<FlightPlan>{static_cast<uint32_t>(k + 1)};
  SnapSpare& x = snapSpare;

  PRED_SNAP(fuel, SNAP_FLOAT);                              // #10
  PRED_SNAP(pathAngle, SNAP_FLOAT);                         // #23
  PRED_SNAP(keepDescent, SNAP_BYTES);                       // #29
  SNAPtransfer(&limitLegs[0], SNAP_LINK, kHintLeg);         // #21
  SNAPtransfer(&limitLegs[1], SNAP_LINK, kHintLeg);         // #22
  PRED_SNAP(speedTargetAltitude, SNAP_FLOAT);               // #26
  PRED_SNAP(speedTarget, SNAP_FLOAT);                       // #25
  for (PlanPredictionEntry& e : work) SnapPoint(e);         // #48
  PRED_SNAP(descentPointIndex, SNAP_BYTES);                 // #47
  PRED_SNAP(altSegment[1], SNAP_FLOAT);                     // #32
  PRED_SNAP(topTime, SNAP_FLOAT);                           // #43
  PRED_SNAP(speedSegment[4], SNAP_FLOAT);                   // #39
  PRED_SNAP(cruiseDistanceUsed, SNAP_FLOAT);                // #40
  PRED_SNAP(speedSegment[3], SNAP_FLOAT);                   // #38
  PRED_SNAP(meetPathAltitude, SNAP_FLOAT);                  // #42
  PRED_SNAP(stepSaving, SNAP_FLOAT);                        // #41
  PRED_SNAP(altitudeLimit, SNAP_FLOAT);                     // #17
  PRED_SNAP(descentStarted, SNAP_BYTES);                    // #45
  PRED_SNAP(legTimesDone, SNAP_BYTES);                      // #46
  PRED_SNAP(message54Latch, SNAP_BYTES);                    // #49
  PRED_SNAP(predWeight, SNAP_FLOAT);                        // #14
  PRED_SNAP(carriedDistance, SNAP_FLOAT);                   // #15
  PRED_SNAP(legRate, SNAP_FLOAT);                           // #13
  PRED_SNAP(pathGradient, SNAP_FLOAT);                      // #24
  PRED_SNAP(legTime, SNAP_FLOAT);                           // #12
  PRED_SNAP(speedSegment[2], SNAP_FLOAT);                   // #37
  PRED_SNAP(speedSegment[0], SNAP_FLOAT);                   // #35
  PRED_SNAP(altSegment[3], SNAP_FLOAT);                     // #34
  PRED_SNAP(speedSegment[1], SNAP_FLOAT);                   // #36
  // The profile is optional, but its places in the record are not: a null pointer makes the helper
  // transfer a blank of the same length.
  SnapProfilePoint(profile_ ? &profile_->spare : nullptr);  // #74
  PRED_SNAP(prevAltitudeLimit, SNAP_FLOAT);                 // #27
  SNAPtransfer(&x.legs[0], SNAP_LINK, kHintLeg);            // #28
  PRED_SNAP(altitude, SNAP_FLOAT);                          // #8
  SNAPtransfer(&current, SNAP_LINK, kHintLeg);              // #18
  PRED_SNAP(speed, SNAP_FLOAT);                             // #9
  // Both branches move four bytes, so the fields that follow lie at the same place with or without
  // a profile.
  if (profile_)
    PRED_SNAP(profile_->segmentCount, SNAP_INT32);  // #76
  else
    SNAPtransfer(nullptr, SNAP_INT32, 4);
  PRED_SNAP(phaseIndex, SNAP_BYTES);              // #6
  PRED_SNAP(refreshClock, SNAP_FLOAT);            // #7
  PRED_SNAP(rta.earliestTime, SNAP_FLOAT);        // #56
  PRED_SNAP(rta.timeError, SNAP_FLOAT);           // #53
  PRED_SNAP(rotationSpeed, SNAP_FLOAT);           // #58
  PRED_SNAP(rta.latestTime, SNAP_FLOAT);          // #57
  PRED_SNAP(rta.departureTime, SNAP_FLOAT);       // #54
  PRED_SNAP(rta.predictedTime, SNAP_FLOAT);       // #55
  SNAPtransfer(&pending, SNAP_LINK, kHintPlan);   // #19
  PRED_SNAP(altSegment[0], SNAP_FLOAT);           // #33
  PRED_SNAP(rta.targetDistance, SNAP_FLOAT);      // #52
  PRED_SNAP(x.floats[6], SNAP_FLOAT);             // #72
  PRED_SNAP(x.floats[5], SNAP_FLOAT);             // #71
  PRED_SNAP(meetLevels, SNAP_BYTES);              // #59
  PRED_SNAP(clockRef, SNAP_FLOAT);                // #11
  PRED_SNAP(meetSearch, SNAP_BYTES);              // #51
  PRED_SNAP(altSegment[2], SNAP_FLOAT);           // #31
  PRED_SNAP(crossoverAltitude, SNAP_FLOAT);       // #30
  SNAPtransfer(&speedLeg, SNAP_LINK, kHintLeg);   // #20
  PRED_SNAP(x.record, SNAP_FLOAT);                // #70
  PRED_SNAP(x.pairs[0], SNAP_FLOAT);              // #64
  PRED_SNAP(x.pairs[1], SNAP_FLOAT);              // #65
  SNAPtransfer(&x.legs[1], SNAP_LINK, kHintLeg);  // #63
  SNAPtransfer(&x.legs[2], SNAP_LINK, kHintLeg);
  PRED_SNAP(x.bytes[2], SNAP_BYTES);    // #62
  PRED_SNAP(x.values[0], SNAP_FLOAT);   // #60
  PRED_SNAP(topFuel, SNAP_FLOAT);       // #67
  PRED_SNAP(x.values[1], SNAP_FLOAT);   // #61
  PRED_SNAP(x.floats[4], SNAP_FLOAT);   // #69
  PRED_SNAP(x.floats[3], SNAP_FLOAT);   // #68
  PRED_SNAP(x.bytes[3], SNAP_BYTES);    // #66
  PRED_SNAP(x.floats[7], SNAP_FLOAT);   // #50
  PRED_SNAP(angleFromLeg, SNAP_BYTES);  // #44
  // All the slots are transferred whatever segmentCount says, which keeps the record's length
  // independent of how much of the path is filled.
  for (int i = 0; i < kPathSegments; ++i)
    SnapPathSegment(profile_ ? &profile_->segments[i] : nullptr);  // #75
  for (int i = 0; i < kProfilePoints; ++i)
    SnapProfilePoint(profile_ ? &profile_->profile[i] : nullptr);  // #73
  PRED_SNAP(cruiseAltitude, SNAP_FLOAT);                           // #16
  PRED_SNAP(wasOnGround, SNAP_BYTES);                              // #5
  PRED_SNAP(carriedGradient, SNAP_FLOAT);                          // #2
  PRED_SNAP(stepAdviceTimer, SNAP_INT32);                          // #4
  PRED_SNAP(refreshTimer, SNAP_FLOAT);                             // #3
  PRED_SNAP(x.word, SNAP_INT32);                                   // #1

  // Legs are looked up only after the whole record has been read without failure. After a failure
  // the working pointers stay as they were, although plain fields read before it have already been
  // overwritten.
  if (SNAPrestoring() && !SNAPfailed() && plans_) {
    currentLeg = plans_->Leg(current), speedLimitLeg = plans_->Leg(speedLeg);
    altitudeLimitLeg = plans_->Leg(limitLegs[0]), prevAltitudeLimitLeg = plans_->Leg(limitLegs[1]);
    // Turns the index from 1 back into an array position: 1 gives planArray_[0]. An empty
    // reference, or one above kFplPlanCount, gives no pending plan, so a bad record can't point
    // past the array.
    pendingPlan =
        pending && planArray_ && pending.value <= kFplPlanCount ? &planArray_[pending.value - 1] : nullptr;
  }
  return 1;
}
