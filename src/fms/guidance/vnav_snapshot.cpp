// Vertical guidance and its vertical-speed laws in snapshots: 297 bytes of
// its own, its two leg references and the speed law's state record, in the
// record's fixed order; the laws' 24 bytes. Members that no computation
// names are kept in spare fields so that a restore gives back what was
// saved; the FMC pointer is not saved. A restore reads into a copy and
// applies it only when the whole record was read with every number finite
// and every leg in the pool; otherwise the object keeps its state and the
// record is reported refused.
#include "fms/guidance/cfmvnav.h"
#include "snap/snap_format.h"
#include "snap/snap_transfer.h"

#define VNAV_SNAP(field, kind) SNAPtransfer(static_cast<void*>(&(field)), kind, sizeof(field))

namespace {

// A leg as a pool reference; the FMC's snapshot resolves it by index.
// False when a reference read does not name a leg of the pool.
bool SnapLegLink(const CFPLMGR* mgr, FlightPlanLeg** leg) {
  Ref32<FlightPlanLeg> ref = mgr ? mgr->RefOf(*leg) : Ref32<FlightPlanLeg>{};
  SNAPtransfer(&ref, SNAP_LINK, 'l');
  *leg = mgr ? mgr->Leg(ref) : nullptr;
  return ref.IsNull() || *leg != nullptr;
}

// Runs a record's transfers: straight on a save, into a copy on a restore,
// the copy taken over only when it is whole.
template <class Object, class Transfers>
int SnapStaged(Object& object, const char* name, Transfers transfers) {
  if (!SNAPrestoring()) {
    transfers(object);
    return 1;
  }
  const uint32_t nonFinite = SNAPnonFiniteReads();
  Object copy = object;
  const bool legsWhole = transfers(copy);
  if (SNAPfailed()) return 1;
  if (SNAPnonFiniteReads() != nonFinite || !legsWhole) {
    SNAPreportRefused(name);
    return 1;
  }
  object = copy;
  return 1;
}

}  // namespace

int CFMVSPD::Snap() {
  return SnapStaged(*this, "CFMVSPD", [](CFMVSPD& v) {
    VNAV_SNAP(v.pathTarget, SNAP_FLOAT);          // #2
    VNAV_SNAP(v.pathIntegrator, SNAP_FLOAT);      // #1
    VNAV_SNAP(v.rateLawOutput, SNAP_DOUBLE);      // #4
    VNAV_SNAP(v.previousDeviation, SNAP_DOUBLE);  // #3
    return true;
  });
}

// The flag byte and twelve doubles of the speed law's state: its seven
// parameters, the two filter states, the correction and two spares.
void CFMVNAV::SnapPitchLaw() {
  THRaccelState& s = pitchLawState;
  double* v[12] = {&s.gain1,          &s.gain2,      &s.outputGain,     &s.correctionLimit,
                   &s.correctionGain, &s.spare1,     &s.spare2,         &s.filter1,
                   &s.filter2,        &s.correction, &pitchLawSpare[0], &pitchLawSpare[1]};
  VNAV_SNAP(pitchLawCode, SNAP_BYTES);  // #13
  for (int k : {5, 4, 3, 11, 1, 2, 8, 9, 10, 12, 6, 7})
    SNAPtransfer(static_cast<void*>(v[k - 1]), SNAP_DOUBLE, 8);
}

int CFMVNAV::Snap() {
  return SnapStaged(*this, "CFMVNAV", [](CFMVNAV& v) { return v.SnapRecord(); });
}

bool CFMVNAV::SnapRecord() {
  bool legsWhole = true;
  VNAV_SNAP(snapFloats[20], SNAP_FLOAT);                  // #102
  VNAV_SNAP(targetSpeed, SNAP_FLOAT);                     // #43
  VNAV_SNAP(speedWindowOpen, SNAP_BYTES);                 // #55
  legsWhole &= SnapLegLink(mgr, &altitudeConstraintLeg);  // #34
  VNAV_SNAP(restrictionHeight, SNAP_FLOAT);               // #37
  VNAV_SNAP(levelOffAtMcp, SNAP_BYTES);                   // #39
  VNAV_SNAP(holdAltitude, SNAP_FLOAT);                    // #62
  VNAV_SNAP(snapFloats[2], SNAP_FLOAT);                   // #73
  VNAV_SNAP(snapFloats[3], SNAP_FLOAT);                   // #74
  VNAV_SNAP(snapFloats[6], SNAP_FLOAT);                   // #83
  VNAV_SNAP(snapFloats[4], SNAP_FLOAT);                   // #75
  VNAV_SNAP(snapFloats[5], SNAP_FLOAT);                   // #82
  VNAV_SNAP(climbConstraintDistance, SNAP_FLOAT);         // #51
  VNAV_SNAP(constraintSpeed, SNAP_FLOAT);                 // #15
  VNAV_SNAP(targetAltitude, SNAP_FLOAT);                  // #13
  VNAV_SNAP(cruiseAltitude, SNAP_FLOAT);                  // #18
  VNAV_SNAP(cruiseAltitudeSaved, SNAP_FLOAT);             // #19
  VNAV_SNAP(otherConstraintAltitude, SNAP_FLOAT);         // #20
  VNAV_SNAP(mcpAltitude, SNAP_FLOAT);                     // #21
  VNAV_SNAP(flightPhase, SNAP_BYTES);                     // #12
  VNAV_SNAP(mcpAltitudePrevious, SNAP_FLOAT);             // #22
  VNAV_SNAP(mcpAltitudeRaw, SNAP_FLOAT);                  // #23
  VNAV_SNAP(verticalSpeedCommand, SNAP_FLOAT);            // #14
  VNAV_SNAP(speedRestriction, SNAP_FLOAT);                // #17
  VNAV_SNAP(nextAltitudeConstraint, SNAP_FLOAT);          // #16
  VNAV_SNAP(capturingCruise, SNAP_BYTES);                 // #33
  if (SnapVersion > 7) {
    VNAV_SNAP(snapFloats[0], SNAP_FLOAT);  // #67
    VNAV_SNAP(snapFloats[1], SNAP_FLOAT);  // #68
  }
  VNAV_SNAP(entryIndex, SNAP_INT32);                   // #81
  VNAV_SNAP(altitudeTargetReason, SNAP_BYTES);         // #32
  VNAV_SNAP(descentTargetExists, SNAP_BYTES);          // #64
  VNAV_SNAP(speedExcessAlert, SNAP_BYTES);             // #65
  VNAV_SNAP(restrictionAltitude, SNAP_FLOAT);          // #40
  VNAV_SNAP(snapBytes[3], SNAP_BYTES);                 // #93
  VNAV_SNAP(snapFloats[18], SNAP_FLOAT);               // #99
  VNAV_SNAP(snapBytes[4], SNAP_BYTES);                 // #95
  SnapPitchLaw();                                      // #103
  VNAV_SNAP(segmentFlag, SNAP_BYTES);                  // #78
  VNAV_SNAP(snapFloats[15], SNAP_FLOAT);               // #94
  VNAV_SNAP(snapFloats[17], SNAP_FLOAT);               // #98
  VNAV_SNAP(snapFloats[19], SNAP_FLOAT);               // #100
  VNAV_SNAP(snapFloats[21], SNAP_FLOAT);               // #104
  VNAV_SNAP(snapFloats[11], SNAP_FLOAT);               // #89
  VNAV_SNAP(snapFloats[9], SNAP_FLOAT);                // #87
  VNAV_SNAP(mcpSpeedMode, SNAP_BYTES);                 // #25
  VNAV_SNAP(targetMach, SNAP_FLOAT);                   // #44
  VNAV_SNAP(snapBytes[6], SNAP_BYTES);                 // #101
  VNAV_SNAP(earlyDescent, SNAP_BYTES);                 // #57
  VNAV_SNAP(nearConstraint, SNAP_FLOAT);               // #54
  VNAV_SNAP(descentLateralOk, SNAP_BYTES);             // #58
  VNAV_SNAP(pathOutsideBand, SNAP_BYTES);              // #63
  VNAV_SNAP(phaseAtFrameStart, SNAP_BYTES);            // #24
  VNAV_SNAP(climbConstraintMargin, SNAP_FLOAT);        // #49
  VNAV_SNAP(climbSpeedKept, SNAP_FLOAT);               // #48
  VNAV_SNAP(approachSpeedKept, SNAP_FLOAT);            // #47
  VNAV_SNAP(dragRequired, SNAP_INT32);                 // #41
  VNAV_SNAP(speedTargetReason, SNAP_BYTES);            // #30
  VNAV_SNAP(snapFloats[13], SNAP_FLOAT);               // #91
  VNAV_SNAP(snapFloats[12], SNAP_FLOAT);               // #90
  VNAV_SNAP(snapFloats[8], SNAP_FLOAT);                // #86
  VNAV_SNAP(snapFloats[14], SNAP_FLOAT);               // #92
  VNAV_SNAP(snapBytes[2], SNAP_BYTES);                 // #84
  VNAV_SNAP(snapFloats[7], SNAP_FLOAT);                // #85
  VNAV_SNAP(steepMessagePosted, SNAP_BYTES);           // #76
  VNAV_SNAP(descentType, SNAP_BYTES);                  // #28
  VNAV_SNAP(snapBytes[1], SNAP_BYTES);                 // #80
  VNAV_SNAP(pathDeviation, SNAP_FLOAT);                // #52
  VNAV_SNAP(snapFloats[10], SNAP_FLOAT);               // #88
  VNAV_SNAP(pathGradient, SNAP_FLOAT);                 // #53
  VNAV_SNAP(pitchMode, SNAP_BYTES);                    // #26
  VNAV_SNAP(takeoffSpeed, SNAP_FLOAT);                 // #46
  legsWhole &= SnapLegLink(mgr, &speedConstraintLeg);  // #35
  VNAV_SNAP(decelerationFlag, SNAP_BYTES);             // #77
  VNAV_SNAP(mcpSettleTimer, SNAP_FLOAT);               // #36
  VNAV_SNAP(constraintWaypointName, SNAP_BYTES);       // #42
  VNAV_SNAP(entryInUse, SNAP_BYTES);                   // #61
  VNAV_SNAP(captureLatched, SNAP_BYTES);               // #38
  VNAV_SNAP(dragMessagePosted, SNAP_BYTES);            // #66
  VNAV_SNAP(holdSpeedUsed, SNAP_BYTES);                // #60
  VNAV_SNAP(fallbackThrustHeld, SNAP_BYTES);           // #59
  VNAV_SNAP(altitudeConstraintValid, SNAP_BYTES);      // #31
  VNAV_SNAP(speedBeforeLimits, SNAP_FLOAT);            // #45
  VNAV_SNAP(altitudeIntervened, SNAP_BYTES);           // #56
  VNAV_SNAP(finalLevelOff, SNAP_BYTES);                // #50
  VNAV_SNAP(holdTime, SNAP_FLOAT);                     // #70
  VNAV_SNAP(holdDistance, SNAP_FLOAT);                 // #69
  // #97 and #79: the climb constraint VNAV levelled at and whether the
  // previous climb frame was level at the MCP altitude.
  VNAV_SNAP(constraintLevel_, SNAP_FLOAT);
  uint8_t levelSeen = levelSeen_ ? 1 : 0;
  VNAV_SNAP(levelSeen, SNAP_BYTES);
  levelSeen_ = levelSeen != 0;
  VNAV_SNAP(previousVerticalSpeed, SNAP_FLOAT);  // #71
  VNAV_SNAP(cruiseRelation, SNAP_BYTES);         // #29
  VNAV_SNAP(previousCas, SNAP_FLOAT);            // #72
  VNAV_SNAP(thrustMode, SNAP_BYTES);             // #27
  VNAV_SNAP(snapBytes[5], SNAP_BYTES);           // #96
  if (SnapVersion > 3) {
    VNAV_SNAP(climbLawReset, SNAP_BYTES);          // #2
    VNAV_SNAP(descentLawReset, SNAP_BYTES);        // #4
    VNAV_SNAP(spare5, SNAP_BYTES);                 // #5
    VNAV_SNAP(levelLawReset, SNAP_BYTES);          // #3
    VNAV_SNAP(spare9, SNAP_DOUBLE);                // #9
    VNAV_SNAP(overspeedTimer, SNAP_FLOAT);         // #6
    VNAV_SNAP(distanceStep, SNAP_FLOAT);           // #11
    VNAV_SNAP(overspeedLastCas, SNAP_FLOAT);       // #7
    VNAV_SNAP(filteredDistanceToEnd, SNAP_FLOAT);  // #10
    VNAV_SNAP(outputLatch, SNAP_FLOAT);            // #1
    VNAV_SNAP(spare8, SNAP_INT32);                 // #8
  }
  return legsWhole;
}
