// Lateral sequencing, lateral guidance and the lateral path in snapshots:
// each record in its fixed order, leg references by their pool slot. A
// restore reads into a copy of the record and applies it only when the
// whole record was read with every number finite, every count and index
// within its array and every leg in the pool; otherwise the object keeps its state and the record is reported
// refused.
#include <cmath>

#include "fms/guidance/cfmlnav.h"
#include "fms/guidance/cfmpath.h"
#include "fms/guidance/cfmseq.h"
#include "snap/snap_transfer.h"

namespace {

// Each Snap() copies the live state into a staged record, passes it field by field through
// SNAPtransfer, and on a restore copies it back once RecordRead::Accept agrees. One sequence of
// calls serves both saving and restoring, so that sequence is the record's layout: moving, adding
// or dropping a call changes what older files mean. Legs are held as pointers in CFMSEQ and
// CFMLNAV, and are turned into pool references before the transfer and back into pointers after
// it. Fields that came with later layouts stand behind tests of SnapVersion.
constexpr int kLegHint = 'l';

// The byte count comes from the field itself, so an array goes over whole, and changing a member's
// type or array length changes the record's layout. The field must be the object or array itself:
// for a pointer, sizeof would give the size of the pointer.
#define REC_SNAP(field, kind) SNAPtransfer(static_cast<void*>(&(field)), kind, sizeof(field))

// With SNAP_LINK the third argument is the leg hint, not a byte count as in REC_SNAP.
void Link(Ref32<FlightPlanLeg>& ref) { SNAPtransfer(&ref, SNAP_LINK, kLegHint); }

// Reading a record: whether what was read may be applied.
class RecordRead {
 public:
  // Notes the running count of non-finite reads at this moment, so a RecordRead must be made
  // before the first transfer of its record. If the count is 2 here and 3 in Accept, one number of
  // this record was not finite; bad numbers in earlier records do not count against it.
  RecordRead() : restoring_(SNAPrestoring()), nonFinite_(SNAPnonFiniteReads()) {}
  bool Restoring() const { return restoring_; }
  // True when the record may be applied; reports it refused otherwise.
  bool Accept(const char* name, bool inRange) const {
    // A failed transfer ends here without a refusal report. Only a record that was read through
    // but holds a non-finite number or a value out of range is reported by name.
    if (SNAPfailed()) return false;
    if (SNAPnonFiniteReads() == nonFinite_ && inRange) return true;
    SNAPreportRefused(name);
    return false;
  }

 private:
  bool restoring_;
  uint32_t nonFinite_;
};

// A null reference passes, because having no leg is a valid state. A reference that is not null
// needs a manager that can resolve it, so without a manager only null references are accepted.
bool InPool(const CFPLMGR* mgr, Ref32<FlightPlanLeg> ref) { return ref.IsNull() || (mgr && mgr->Leg(ref)); }

// The path entry records, member by member.
void SnapHoldPathRecord(HoldPathRecord& r) {
  // The order of these lines, not the # numbers, fixes the layout: #7 goes first and #1 only near
  // the end. Sorting the lines by number would make existing files read into the wrong members.
  REC_SNAP(r.segIsArc, SNAP_BYTES);        // #7
  REC_SNAP(r.segCentreLat, SNAP_FLOAT);    // #5
  REC_SNAP(r.segCentreLon, SNAP_FLOAT);    // #6
  REC_SNAP(r.segEndCourse, SNAP_FLOAT);    // #12
  REC_SNAP(r.segStartCourse, SNAP_FLOAT);  // #11
  REC_SNAP(r.segLength, SNAP_FLOAT);       // #14
  REC_SNAP(r.segEndLat, SNAP_FLOAT);       // #3
  REC_SNAP(r.segEndLon, SNAP_FLOAT);       // #4
  REC_SNAP(r.segmentCount, SNAP_BYTES);    // #8
  REC_SNAP(r.segRadius, SNAP_FLOAT);       // #9
  REC_SNAP(r.recordCleared, SNAP_BYTES);   // #13
  REC_SNAP(r.segStartLat, SNAP_FLOAT);     // #1
  REC_SNAP(r.segStartLon, SNAP_FLOAT);     // #2
  REC_SNAP(r.segDirection, SNAP_BYTES);    // #10
}

void SnapPathState(PathStateRecord& s) {
  REC_SNAP(s.entryCourse, SNAP_FLOAT);            // #1
  REC_SNAP(s.entryDistanceCheck, SNAP_BYTES);     // #15
  REC_SNAP(s.entryTurnDirection, SNAP_BYTES);     // #4
  REC_SNAP(s.patternInboundCourse, SNAP_FLOAT);   // #6
  REC_SNAP(s.patternTurnAngle, SNAP_FLOAT);       // #12
  REC_SNAP(s.patternOutboundCourse, SNAP_FLOAT);  // #7
  REC_SNAP(s.patternLegLength, SNAP_FLOAT);       // #10
  REC_SNAP(s.entryFromFar, SNAP_BYTES);           // #14
  REC_SNAP(s.entryStraightDistance, SNAP_FLOAT);  // #9
  REC_SNAP(s.entryTurnRadius, SNAP_FLOAT);        // #2
  // Still transferred, so that the members after it keep their place in the record.
  REC_SNAP(s.unused5, SNAP_BYTES);                // #5
  REC_SNAP(s.segmentIndex, SNAP_INT32);           // #13
  REC_SNAP(s.patternTurnSign, SNAP_INT32);        // #8
  REC_SNAP(s.holdIsCurrentLeg, SNAP_BYTES);       // #3
  REC_SNAP(s.patternRadius, SNAP_FLOAT);          // #11
}

// The turn flown onto the leg, whole, in the record's order.
void SnapTurnPath(TurnPathRecord& t) {
  Link(t.owner);
  REC_SNAP(t.ownerEndLat, SNAP_FLOAT);
  REC_SNAP(t.ownerEndLon, SNAP_FLOAT);
  // This count and the piece number after it are read as they stand; CFMPATH::Snap checks them
  // before the turn is applied.
  REC_SNAP(t.pieceCount, SNAP_BYTES);
  REC_SNAP(t.piece, SNAP_BYTES);
  REC_SNAP(t.swept, SNAP_FLOAT);
  REC_SNAP(t.lastBearing, SNAP_FLOAT);
  REC_SNAP(t.feedForward, SNAP_FLOAT);
  REC_SNAP(t.pieceIsArc, SNAP_BYTES);
  REC_SNAP(t.pieceStartLat, SNAP_FLOAT);
  REC_SNAP(t.pieceStartLon, SNAP_FLOAT);
  REC_SNAP(t.pieceEndLat, SNAP_FLOAT);
  REC_SNAP(t.pieceEndLon, SNAP_FLOAT);
  REC_SNAP(t.pieceStartCourse, SNAP_FLOAT);
  REC_SNAP(t.pieceCourse, SNAP_FLOAT);
  REC_SNAP(t.pieceCentreLat, SNAP_FLOAT);
  REC_SNAP(t.pieceCentreLon, SNAP_FLOAT);
  REC_SNAP(t.pieceRadius, SNAP_FLOAT);
  REC_SNAP(t.pieceSign, SNAP_FLOAT);
  REC_SNAP(t.pieceAngle, SNAP_FLOAT);
  REC_SNAP(t.pieceLength, SNAP_FLOAT);
}

// Works on the staged copy for both directions and checks nothing itself. A new member cannot go
// in the middle without shifting everything after it for older files; the turn path shows the
// pattern, at the end and behind a version test.
void SnapPathRecord(PathRecord& p) {
  REC_SNAP(p.holdEntryRunning, SNAP_BYTES);                       // #69
  REC_SNAP(p.holdLegActive, SNAP_BYTES);                          // #70
  Link(p.pathLeg);                                                // #13
  REC_SNAP(p.crossTrackError, SNAP_FLOAT);                        // #20
  REC_SNAP(p.bankLimit, SNAP_FLOAT);                              // #51
  REC_SNAP(p.bearingToReference, SNAP_FLOAT);                     // #19
  REC_SNAP(p.unused25, SNAP_BYTES);                               // #25
  REC_SNAP(p.captureState, SNAP_BYTES);                           // #16
  REC_SNAP(p.commandedCourse, SNAP_FLOAT);                        // #30
  REC_SNAP(p.steeringCommand, SNAP_FLOAT);                        // #23
  REC_SNAP(p.reversalPointLat, SNAP_FLOAT);                       // #28
  REC_SNAP(p.reversalPointLon, SNAP_FLOAT);                       // #29
  REC_SNAP(p.currentLateralCommand, SNAP_FLOAT);                  // #9
  REC_SNAP(p.simpleEntryDistance, SNAP_FLOAT);                    // #68
  REC_SNAP(p.desiredTrack, SNAP_FLOAT);                           // #22
  // The circle centre goes over as doubles, while the other coordinates in this record are floats.
  // The kind has to agree with the member's type, since the size is taken from the member.
  REC_SNAP(p.circleCentreLat, SNAP_DOUBLE);                       // #49
  REC_SNAP(p.circleCentreLon, SNAP_DOUBLE);                       // #50
  REC_SNAP(p.circleDeviation, SNAP_FLOAT);                        // #48
  REC_SNAP(p.circleCheck, SNAP_BYTES);                            // #47
  REC_SNAP(p.engaged, SNAP_BYTES);                                // #17
  REC_SNAP(p.engagedLastFrame, SNAP_BYTES);                       // #18
  REC_SNAP(p.fixTurnCentreLat, SNAP_FLOAT);                       // #37
  REC_SNAP(p.farTurnCentreLat, SNAP_FLOAT);                       // #39
  REC_SNAP(p.fixTurnCentreLon, SNAP_FLOAT);                       // #38
  REC_SNAP(p.farTurnCentreLon, SNAP_FLOAT);                       // #40
  REC_SNAP(p.holdState, SNAP_BYTES);                              // #55
  REC_SNAP(p.lastInterceptCrossTrack, SNAP_FLOAT);                // #65
  REC_SNAP(p.holdInboundCourse, SNAP_FLOAT);                      // #62
  SnapPathState(p.holdPath);                                      // #74
  // Every element goes over, whether or not it is in use, so the size of pathRecords is part of
  // the layout.
  for (HoldPathRecord& r : p.pathRecords) SnapHoldPathRecord(r);  // #73
  REC_SNAP(p.holdExitReady, SNAP_BYTES);                          // #71
  REC_SNAP(p.holdCircuitInbound, SNAP_BYTES);                     // #60
  REC_SNAP(p.holdTurnRadius, SNAP_FLOAT);                         // #63
  REC_SNAP(p.holdEntryCourse, SNAP_FLOAT);                        // #64
  REC_SNAP(p.holdEntryMark, SNAP_BYTES);                          // #58
  REC_SNAP(p.holdTurnDirection, SNAP_BYTES);                      // #56
  REC_SNAP(p.holdInboundLeg, SNAP_BYTES);                         // #59
  REC_SNAP(p.holdEntrySector, SNAP_BYTES);                        // #57
  REC_SNAP(p.holdTurning, SNAP_BYTES);                            // #34
  REC_SNAP(p.holdTurnStart, SNAP_BYTES);                          // #35
  REC_SNAP(p.newLeg, SNAP_BYTES);                                 // #24
  REC_SNAP(p.steeringMode, SNAP_BYTES);                           // #11
  REC_SNAP(p.entryFirstTurn, SNAP_BYTES);                         // #8
  REC_SNAP(p.courseLockSet, SNAP_BYTES);                          // #2
  REC_SNAP(p.lastLegCourse, SNAP_FLOAT);                          // #3
  REC_SNAP(p.lastHoldCourse, SNAP_FLOAT);                         // #5
  REC_SNAP(p.lastHoldLength, SNAP_FLOAT);                         // #6
  REC_SNAP(p.lastHoldSector, SNAP_BYTES);                         // #7
  REC_SNAP(p.holdEntryDone, SNAP_BYTES);                          // #54
  REC_SNAP(p.optionFlag, SNAP_BYTES);                             // #72
  REC_SNAP(p.trackBankBias, SNAP_FLOAT);                          // #1
  REC_SNAP(p.lastHoldDirection, SNAP_BYTES);                      // #4
  REC_SNAP(p.unused53, SNAP_FLOAT);                               // #53
  // Like pathLeg, this is only a reference read from the file until CFMPATH::Snap has checked it
  // against the pool.
  Link(p.nextLeg);                                                // #14
  REC_SNAP(p.disengageRequest, SNAP_BYTES);                       // #46
  REC_SNAP(p.offsetActive, SNAP_BYTES);                           // #44
  REC_SNAP(p.offsetActiveLastFrame, SNAP_BYTES);                  // #45
  REC_SNAP(p.offsetPointLat, SNAP_FLOAT);                         // #42
  REC_SNAP(p.offsetPointLon, SNAP_FLOAT);                         // #43
  REC_SNAP(p.offsetDistance, SNAP_FLOAT);                         // #41
  REC_SNAP(p.pathPhase, SNAP_BYTES);                              // #12
  REC_SNAP(p.holdLegDistance, SNAP_FLOAT);                        // #76
  REC_SNAP(p.lastHoldLegLength, SNAP_FLOAT);                      // #33
  REC_SNAP(p.reversalPhase, SNAP_BYTES);                          // #75
  REC_SNAP(p.reversalTurnSign, SNAP_FLOAT);                       // #61
  REC_SNAP(p.holdTurnPointLat, SNAP_FLOAT);                       // #31
  REC_SNAP(p.holdTurnPointLon, SNAP_FLOAT);                       // #32
  REC_SNAP(p.frameTime, SNAP_FLOAT);                              // #10
  REC_SNAP(p.reversalRemaining, SNAP_FLOAT);                      // #36
  REC_SNAP(p.reversalFixLat, SNAP_FLOAT);                         // #26
  REC_SNAP(p.reversalFixLon, SNAP_FLOAT);                         // #27
  REC_SNAP(p.geometryValid, SNAP_BYTES);                          // #15
  REC_SNAP(p.trackAngleError, SNAP_FLOAT);                        // #21
  REC_SNAP(p.legStartGroundSpeed, SNAP_FLOAT);                    // #66
  REC_SNAP(p.legStartTrueAirspeed, SNAP_FLOAT);                   // #67
  REC_SNAP(p.captureCrossTrackLimit, SNAP_FLOAT);                 // #52
  // Files of version 10 and older hold no turn: the path takes up the next
  // one it meets, as it does when a turn is given up.
  if (SnapVersion > 10)
    SnapTurnPath(p.turnPath);
  else if (SNAPrestoring())
    p.turnPath = {};
}

}  // namespace

// Only the PathRecord base is copied out and assigned back, so what CFMPATH itself adds to it is
// untouched by a restore.
int CFMPATH::Snap() {
  const RecordRead read;
  PathRecord stage = *this;
  SnapPathRecord(stage);
  // The turn's piece count and the piece flown index its three-piece arrays.
  const TurnPathRecord& turn = stage.turnPath;
  // The piece may equal the count but not pass it: piece 2 of 2 is accepted, piece 3 of 2 is
  // refused. With three-piece arrays, a count of 4 is refused whatever the piece is. The count is
  // tested against the arrays first, which bounds the piece as well.
  const bool turnWhole = turn.pieceCount <= kTurnPathPieces && turn.piece <= turn.pieceCount;
  // While saving, Restoring() is false, so Accept is not called, nothing is reported and the
  // object is not written to.
  if (read.Restoring() && read.Accept("CFMPATH", InPool(mgr, stage.pathLeg) && InPool(mgr, stage.nextLeg) &&
                                                     InPool(mgr, turn.owner) && turnWhole))
    static_cast<PathRecord&>(*this) = stage;
  // The result is 1 after a save, an applied restore and a refused one alike; a caller learns of a
  // refusal through SNAPreportRefused, not from here.
  return 1;
}

// The live members are gathered in a local struct and written back one by one after the check, so
// a refused record changes none of them.
int CFMSEQ::Snap() {
  const RecordRead read;
  // The initializer below fills this struct by position, so a field added here needs its value at
  // the same place there. The struct's order does not affect the file; the transfer calls set
  // that.
  struct {
    double timers[4];         // s: start, second start, third start, open leg
    double lastDistanceToGo;  // NM
    // The object holds a pointer, which means nothing in a later run, so the record carries the
    // pool reference from RefOf instead.
    Ref32<FlightPlanLeg> buildCursor;
    uint8_t buildRoute;
    int32_t rebuildActive, pendingRoute;
  } r{{startTimer, secondStartTimer, thirdStartTimer, openLegTimer},
      lastDistanceToGo,
      mgr ? mgr->RefOf(buildCursor) : Ref32<FlightPlanLeg>{},
      buildRoute,
      rebuildActive,
      pendingRoute};
  Link(r.buildCursor);                                      // #6
  REC_SNAP(r.rebuildActive, SNAP_INT32);                    // #8
  REC_SNAP(r.pendingRoute, SNAP_INT32);                     // #9
  REC_SNAP(r.buildRoute, SNAP_BYTES);                       // #7
  REC_SNAP(r.lastDistanceToGo, SNAP_DOUBLE);                // #5
  REC_SNAP(r.timers[0], SNAP_DOUBLE);                       // #1
  REC_SNAP(r.timers[1], SNAP_DOUBLE);                       // #2
  REC_SNAP(r.timers[2], SNAP_DOUBLE);                       // #3
  // Files of version 3 and older have no fourth timer. The slot then keeps the live openLegTimer
  // it was initialized with, and the assignment further down puts the same value back.
  if (SnapVersion > 3) REC_SNAP(r.timers[3], SNAP_DOUBLE);  // #4
  // A save ends here as well as a refused restore; the assignments below run only for an accepted
  // record.
  if (!read.Restoring() || !read.Accept("CFMSEQ", InPool(mgr, r.buildCursor))) return 1;
  startTimer = r.timers[0];
  secondStartTimer = r.timers[1];
  thirdStartTimer = r.timers[2];
  openLegTimer = r.timers[3];
  lastDistanceToGo = r.lastDistanceToGo;
  // Resolved only after InPool has accepted the reference. Without a manager just a null reference
  // gets this far, so the cursor becomes null.
  buildCursor = mgr ? mgr->Leg(r.buildCursor) : nullptr;
  buildRoute = r.buildRoute;
  rebuildActive = r.rebuildActive;
  pendingRoute = r.pendingRoute;
  return 1;
}

int CFMLNAV::Snap() {
  const RecordRead read;
  // The whole object is copied, not a record base, so members that are not transferred, mgr among
  // them, come back unchanged when the stage is assigned.
  CFMLNAV stage = *this;
  // Taken from the live pointer so that a save writes the present leg; a restore overwrites it in
  // Link below.
  Ref32<FlightPlanLeg> leg = mgr ? mgr->RefOf(activeLeg) : Ref32<FlightPlanLeg>{};
  REC_SNAP(stage.unused9, SNAP_BYTES);             // #9
  REC_SNAP(stage.unused8, SNAP_BYTES);             // #8
  REC_SNAP(stage.procTurnDistance, SNAP_FLOAT);    // #14
  // The turn points go over element by element because their parts are not adjacent in the record:
  // A[1] follows only after several other fields.
  REC_SNAP(stage.turnPointA[0], SNAP_FLOAT);       // #15
  REC_SNAP(stage.holdInboundSeen, SNAP_BYTES);     // #23
  REC_SNAP(stage.unused20, SNAP_FLOAT);            // #20
  Link(leg);                                       // #4
  REC_SNAP(stage.lnavArmed, SNAP_BYTES);           // #22
  REC_SNAP(stage.unused10, SNAP_BYTES);            // #10
  REC_SNAP(stage.unused13, SNAP_BYTES);            // #13
  REC_SNAP(stage.turnPointA[1], SNAP_FLOAT);       // #16
  // B[1] goes before B[0]. Swapping these two lines would exchange the values on a restore, and
  // Accept would not notice, since both would still be finite.
  REC_SNAP(stage.turnPointB[1], SNAP_FLOAT);       // #18
  REC_SNAP(stage.turnPointB[0], SNAP_FLOAT);       // #17
  REC_SNAP(stage.offsetDistance, SNAP_FLOAT);      // #19
  REC_SNAP(stage.lastNavaidDistance, SNAP_FLOAT);  // #12
  REC_SNAP(stage.lastRadialError, SNAP_FLOAT);     // #11
  REC_SNAP(stage.unused5, SNAP_FLOAT);             // #5
  REC_SNAP(stage.arrivalFixPassed, SNAP_BYTES);    // #21
  REC_SNAP(stage.turnInProgress, SNAP_BYTES);      // #6
  REC_SNAP(stage.lastFccLateralMode, SNAP_BYTES);  // #7
  // For files of version 3 and older these three flags keep the values the stage copied from the
  // live object.
  if (SnapVersion > 3) {
    REC_SNAP(stage.holdExitArmedLastFrame, SNAP_BYTES);  // #2
    REC_SNAP(stage.unused3, SNAP_BYTES);                 // #3
    REC_SNAP(stage.captureMessagePosted, SNAP_BYTES);    // #1
  }
  if (!read.Restoring() || !read.Accept("CFMLNAV", InPool(mgr, leg))) return 1;
  // Must come before the assignment: until here the stage still holds the old leg pointer, and the
  // restored leg exists only as the local reference.
  stage.activeLeg = mgr ? mgr->Leg(leg) : nullptr;
  *this = stage;
  return 1;
}
