// The performance object in snapshots: 404 bytes of its own and its follower
// element's record, in the record's fixed order. The FMC pointer and the
// tables are not saved: the tables are rebuilt by the FMC's initialisation
// and keep their contents across a restore.
#include "fms/guidance/cfmperf.h"
#include "snap/snap_transfer.h"

// Saves or restores the performance results through one list of transfers that serves both
// directions, so the writing and reading orders cannot drift apart. The mode logic's state has no
// places of its own in the record: it is copied into spare members before the list runs and copied
// back afterwards. Nothing in the stream names a field, so the position, kind and size of each
// transfer are the format. The inputs and outputs structures are not part of it. The macro takes
// the size from the member's declaration, so changing a member's type changes the record.
#define PERF_SNAP(field, kind) SNAPtransfer(static_cast<void*>(&(field)), kind, sizeof(field))

namespace {

// The thrust-limit mode logic's state and the unused record members that
// carry it (docs/snapshots.md): to the record before the transfers, back
// after them.
void CarryModeLogic(bool toRecord, PerfModeLogic& s, int32_t (&ints)[4], float (&floats)[14],
                    uint8_t (&bytes)[5]) {
  // Five bytes, two integers and two floats are carried; ints[2], ints[3] and floats[2] to
  // floats[13] are left as they are. The two branches must mirror each other slot by slot, because
  // a slot's meaning is fixed only by its index here.
  if (toRecord) {
    ints[0] = s.resetCountdown;
    ints[1] = s.prevFccModeLogic;
    bytes[0] = s.justReset;
    bytes[1] = s.takeoffArmed;
    bytes[2] = s.prevFlapValueBLow;
    // Of each timer only the output and the ramp travel; whatever else a timer holds stays as it
    // is in the object.
    bytes[3] = s.takeoffTimer.output;
    bytes[4] = s.airborneTimer.output;
    floats[0] = s.takeoffTimer.ramp;
    floats[1] = s.airborneTimer.ramp;
  } else {
    s.resetCountdown = ints[0];
    s.prevFccModeLogic = ints[1];
    // The comparison turns a nonzero byte into true, so a stored 2 restores as true and writes
    // back as 1. A record with zeros in these slots restores a countdown of 0 and both flags
    // false.
    s.justReset = bytes[0] != 0;
    s.takeoffArmed = bytes[1] != 0;
    s.prevFlapValueBLow = bytes[2];
    s.takeoffTimer.output = bytes[3];
    s.airborneTimer.output = bytes[4];
    s.takeoffTimer.ramp = floats[0];
    s.airborneTimer.ramp = floats[1];
  }
}

}  // namespace

// The plain members add up to 404 bytes: 93 four-byte values (372), one double (8), 16 single
// bytes and the 8-byte array unused88. A member added, dropped or resized shifts everything behind
// it, so such a change needs a version test like the one for holdingSpeed.
int CFMPERF::Snap() {
  // Runs in both directions without asking which one it is. When saving, it puts the live state
  // into the slots; when restoring, the transfers below overwrite what it put there.
  CarryModeLogic(true, logic, unused19, unused31, unused100);
  // The numbers at the line ends are places in the class's member list, not in the stream, which
  // starts with #109. Sorting these lines by number would change the format.
  PERF_SNAP(lowAltitudeFlag, SNAP_BYTES);          // #109
  PERF_SNAP(unused45, SNAP_BYTES);                 // #45
  PERF_SNAP(unused29, SNAP_FLOAT);                 // #29
  PERF_SNAP(minSpeedScaled, SNAP_FLOAT);           // #106
  PERF_SNAP(unused46[2], SNAP_FLOAT);              // #48
  PERF_SNAP(unused46[1], SNAP_FLOAT);              // #47
  PERF_SNAP(unused54[0], SNAP_BYTES);              // #54
  PERF_SNAP(assumedTempC, SNAP_FLOAT);             // #111
  PERF_SNAP(prevAssumedTempC, SNAP_FLOAT);         // #112
  PERF_SNAP(unused92[2], SNAP_FLOAT);              // #94
  PERF_SNAP(unused31[6], SNAP_FLOAT);              // #37
  PERF_SNAP(unused31[7], SNAP_FLOAT);              // #38
  PERF_SNAP(unused31[5], SNAP_FLOAT);              // #36
  PERF_SNAP(resetClimbModeFlag, SNAP_BYTES);       // #53
  PERF_SNAP(unused92[3], SNAP_FLOAT);              // #95
  PERF_SNAP(unused31[8], SNAP_FLOAT);              // #39
  PERF_SNAP(unused46[0], SNAP_FLOAT);              // #46
  PERF_SNAP(prevTakeoffDerateSelect, SNAP_BYTES);  // #51
  PERF_SNAP(unused92[0], SNAP_FLOAT);              // #92
  PERF_SNAP(econClimbCas, SNAP_INT32);             // #56
  PERF_SNAP(econClimbMach, SNAP_FLOAT);            // #59
  PERF_SNAP(econCruiseCas, SNAP_INT32);            // #60
  PERF_SNAP(econCruiseMach, SNAP_FLOAT);           // #62
  PERF_SNAP(econDescentCas, SNAP_INT32);           // #65
  PERF_SNAP(econDescentMach, SNAP_FLOAT);          // #66
  PERF_SNAP(fixedClimbCas, SNAP_INT32);            // #57
  PERF_SNAP(fixedCruiseCasA, SNAP_INT32);          // #58
  PERF_SNAP(fixedCruiseCasC, SNAP_INT32);          // #91
  PERF_SNAP(limitCas, SNAP_INT32);                 // #69
  PERF_SNAP(weightSpeedB, SNAP_INT32);             // #72
  PERF_SNAP(maxAltitude, SNAP_INT32);              // #73
  PERF_SNAP(weightSpeedA, SNAP_INT32);             // #70
  PERF_SNAP(climbMachB, SNAP_FLOAT);               // #71
  PERF_SNAP(fixedCruiseMach, SNAP_FLOAT);          // #61
  PERF_SNAP(unused89[1], SNAP_WORD32);             // #90
  PERF_SNAP(fixedCruiseCasB, SNAP_INT32);          // #67
  PERF_SNAP(climbMachA, SNAP_FLOAT);               // #68
  PERF_SNAP(unused82[1], SNAP_WORD32);             // #83
  // The whole array goes as one 8-byte transfer; the other arrays go element by element because
  // their elements lie scattered through the record.
  PERF_SNAP(unused88, SNAP_BYTES);                 // #88
  PERF_SNAP(unused46[3], SNAP_FLOAT);              // #49
  PERF_SNAP(unused31[4], SNAP_FLOAT);              // #35
  // Carries prevFlapValueBLow, the first of the mode logic's slots to be reached.
  PERF_SNAP(unused100[2], SNAP_BYTES);             // #102
  PERF_SNAP(unused31[12], SNAP_FLOAT);             // #43
  PERF_SNAP(unused31[13], SNAP_FLOAT);             // #44
  PERF_SNAP(unused31[10], SNAP_FLOAT);             // #41
  PERF_SNAP(unused31[11], SNAP_FLOAT);             // #42
  PERF_SNAP(goAroundFactor, SNAP_FLOAT);           // #110
  PERF_SNAP(minSpeedLatch, SNAP_BYTES);            // #107
  PERF_SNAP(unused92[4], SNAP_FLOAT);              // #96
  PERF_SNAP(unused78[2], SNAP_FLOAT);              // #80
  PERF_SNAP(unused78[3], SNAP_FLOAT);              // #81
  PERF_SNAP(lrcCas, SNAP_INT32);                   // #64
  PERF_SNAP(lrcMach, SNAP_FLOAT);                  // #63
  PERF_SNAP(unused92[6], SNAP_FLOAT);              // #98
  PERF_SNAP(unused82[0], SNAP_WORD32);             // #82
  PERF_SNAP(unused82[2], SNAP_WORD32);             // #84
  PERF_SNAP(unused85, SNAP_BYTES);                 // #85
  PERF_SNAP(tripAltitude, SNAP_INT32);             // #76
  if (SnapVersion > 3) {
    // Version 4 and later hold the speed here as a float.
    PERF_SNAP(holdingSpeed, SNAP_FLOAT);  // #77
  } else {
    // No member is passed, so holdingSpeed is not set from the old integer. The four bytes still
    // have to be accounted for, or fixedAltitude and all that follows would be read from the wrong
    // place.
    SNAPtransfer(nullptr, SNAP_INT32, 4);  // an integer older files hold there
  }
  PERF_SNAP(fixedAltitude, SNAP_INT32);          // #74
  PERF_SNAP(unused78[1], SNAP_FLOAT);            // #79
  PERF_SNAP(optimumAltitude, SNAP_INT32);        // #75
  PERF_SNAP(unused78[0], SNAP_FLOAT);            // #78
  // The record's only double: sizeof makes this 8 bytes although the kind is the float one.
  // Declared as a float it would shrink the record from 404 to 400 bytes.
  PERF_SNAP(unused30, SNAP_FLOAT);               // #30
  PERF_SNAP(unused31[9], SNAP_FLOAT);            // #40
  PERF_SNAP(unused86, SNAP_WORD32);              // #86
  PERF_SNAP(fixedAltitudeCopy, SNAP_INT32);      // #87
  PERF_SNAP(unused92[7], SNAP_FLOAT);            // #99
  PERF_SNAP(unused100[1], SNAP_BYTES);           // #101
  PERF_SNAP(unused54[1], SNAP_BYTES);            // #55
  PERF_SNAP(minSpeedLatchValue, SNAP_INT32);     // #108
  PERF_SNAP(prevThrustModeRequest, SNAP_BYTES);  // #50
  PERF_SNAP(prevFccMode, SNAP_BYTES);            // #52
  PERF_SNAP(unused31[2], SNAP_FLOAT);            // #33
  PERF_SNAP(unused31[3], SNAP_FLOAT);            // #34
  // Carries the take-off timer's ramp; the next line carries the airborne timer's.
  PERF_SNAP(unused31[0], SNAP_FLOAT);            // #31
  PERF_SNAP(unused31[1], SNAP_FLOAT);            // #32
  PERF_SNAP(unused92[5], SNAP_FLOAT);            // #97
  PERF_SNAP(unused89[0], SNAP_WORD32);           // #89
  // Carries resetCountdown; unused19[1], two lines down, carries prevFccModeLogic.
  PERF_SNAP(unused19[0], SNAP_INT32);            // #19
  PERF_SNAP(prevHeightAboveGround, SNAP_FLOAT);  // #23
  PERF_SNAP(unused19[1], SNAP_INT32);            // #20
  PERF_SNAP(prevPressureAltitude, SNAP_FLOAT);   // #24
  PERF_SNAP(unused19[2], SNAP_INT32);            // #21
  PERF_SNAP(unused25[0], SNAP_FLOAT);            // #25
  PERF_SNAP(climbN1Reduced, SNAP_FLOAT);         // #18
  PERF_SNAP(unused16[1], SNAP_INT32);            // #17
  PERF_SNAP(flapManeuverSpeed[2], SNAP_INT32);   // #6
  PERF_SNAP(flapManeuverSpeed[3], SNAP_INT32);   // #7
  PERF_SNAP(flapManeuverSpeed[6], SNAP_INT32);   // #10
  PERF_SNAP(flapManeuverSpeed[7], SNAP_INT32);   // #11
  PERF_SNAP(flapManeuverSpeed[4], SNAP_INT32);   // #8
  PERF_SNAP(takeoffV1, SNAP_INT32);              // #12
  PERF_SNAP(takeoffV2, SNAP_INT32);              // #13
  // Transferred although nothing writes this element, since its four bytes are part of the layout.
  PERF_SNAP(flapManeuverSpeed[5], SNAP_INT32);   // #9
  PERF_SNAP(takeoffVr, SNAP_INT32);              // #14
  PERF_SNAP(unused19[3], SNAP_INT32);            // #22
  PERF_SNAP(unused25[1], SNAP_FLOAT);            // #26
  PERF_SNAP(vref15, SNAP_INT32);                 // #1
  PERF_SNAP(vref30, SNAP_INT32);                 // #2
  PERF_SNAP(vref40, SNAP_INT32);                 // #3
  PERF_SNAP(flapManeuverSpeed[0], SNAP_INT32);   // #4
  PERF_SNAP(flapManeuverSpeed[1], SNAP_INT32);   // #5
  PERF_SNAP(minSpeedBase, SNAP_FLOAT);           // #105
  PERF_SNAP(unused28, SNAP_BYTES);               // #28
  PERF_SNAP(unused16[0], SNAP_INT32);            // #16
  PERF_SNAP(unused92[1], SNAP_FLOAT);            // #93
  PERF_SNAP(unused25[2], SNAP_FLOAT);            // #27
  PERF_SNAP(unused100[4], SNAP_BYTES);           // #104
  PERF_SNAP(unused100[0], SNAP_BYTES);           // #100
  // Carries the take-off timer's output and is the last mode-logic slot in the stream.
  PERF_SNAP(unused100[3], SNAP_BYTES);           // #103
  // The follower's own record comes after all plain members, despite its number 15.
  follower.Snap();                               // #15
  // Must stay behind the last carried slot: placed earlier, it would copy slots the restore has
  // not yet filled. When saving, it only writes the same values back.
  CarryModeLogic(false, logic, unused19, unused31, unused100);
  return 1;
}
