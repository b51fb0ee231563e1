// Page objects in snapshots: the climb and cruise pages (each layout has
// three records in the page manager's: the page's working set, its active
// set and a third set nothing reads), the legs, route and progress pages.
// The speed and restriction lines the pages hand the page engine are written
// as drawn and drawn anew after a restore; members the pages have no use
// for are written empty and passed over on a restore.
#include <cstring>

#include "exec/ref32.h"
#include "fms/flight_plan.h"
#include "fms/page_constants.h"
#include "fms/pages/climb_page.h"
#include "fms/pages/cruise_page.h"
#include "fms/pages/legs_page.h"
#include "fms/pages/page_record_transfer.h"
#include "fms/pages/progress_page.h"
#include "fms/pages/route_page.h"
#include "fms/pages/speed_records.h"
#include "snap/snap_transfer.h"

namespace {

constexpr int32_t kNoSpeed = -999;  // kt

#define REC_SNAP(field, kind) SNAPtransfer(static_cast<void*>(&(field)), kind, sizeof(field))

// The speed line's record: the speed truncated, the Mach, plain attributes.
void SnapShownSpeed(float speed, float mach) {
  SpeedRecord record = {};
  const int32_t s = speed != kNoValue ? static_cast<int32_t>(speed) : kNoSpeed;
  std::memcpy(record, &s, 4);
  std::memcpy(record + 4, &mach, 4);
  record[8] = record[9] = 1;
  SnapSpeedRecord(record);
}

// The restriction line's record: a speed below an altitude, plain.
void SnapShownRestriction(int32_t altitude, float speed) {
  ConstraintRecord record = {};
  const int32_t none = kNoAltitude;
  std::memcpy(record, &altitude, 4);
  std::memcpy(record + 4, &speed, 4);
  record[9] = record[10] = record[11] = 1;
  std::memcpy(record + 12, &none, 4);
  SnapConstraintRecord(record);
}

}  // namespace

void SnapClimbValues(ClimbValues& v, float& lastSelectedAltitude, int8_t& phaseBefore) {
  uint8_t spareByte = 0;
  int32_t altitude;
  float restrictionSpeed;
  CPAGE11::ShownRestriction(v, &altitude, &restrictionSpeed);
  REC_SNAP(v.targetSpeed, SNAP_FLOAT);               // #6
  REC_SNAP(v.editedRoute, SNAP_BYTES);               // #24
  REC_SNAP(v.titleKind, SNAP_BYTES);                 // #2
  REC_SNAP(v.cruiseAltitude, SNAP_WORD32);           // #3
  REC_SNAP(v.cruiseAltitudeState, SNAP_BYTES);       // #4
  REC_SNAP(v.econSpeed, SNAP_FLOAT);                 // #8
  REC_SNAP(v.econMach, SNAP_FLOAT);                  // #9
  REC_SNAP(v.sideSpeed, SNAP_FLOAT);                 // #14
  REC_SNAP(v.sideMode, SNAP_BYTES);                  // #16
  REC_SNAP(v.sideMach, SNAP_FLOAT);                  // #15
  REC_SNAP(v.targetMach, SNAP_FLOAT);                // #7
  REC_SNAP(v.modeSpeed, SNAP_FLOAT);                 // #17
  REC_SNAP(v.modeMach, SNAP_FLOAT);                  // #18
  REC_SNAP(v.modified, SNAP_WORD32);                 // #25
  REC_SNAP(lastSelectedAltitude, SNAP_FLOAT);        // #1
  REC_SNAP(v.timeSpeed, SNAP_FLOAT);                 // #12
  REC_SNAP(v.timeMach, SNAP_FLOAT);                  // #13
  SnapShownRestriction(altitude, restrictionSpeed);  // #27
  SnapShownSpeed(v.targetSpeed, v.targetMach);       // #26
  REC_SNAP(v.selectedSpeed, SNAP_FLOAT);             // #10
  REC_SNAP(v.selectedMach, SNAP_FLOAT);              // #11
  REC_SNAP(v.speedMode, SNAP_BYTES);                 // #5
  REC_SNAP(v.restrictionAltitude, SNAP_FLOAT);       // #22
  REC_SNAP(v.restrictionSpeed, SNAP_INT32);          // #23
  REC_SNAP(v.limitAltitude, SNAP_FLOAT);             // #19
  REC_SNAP(v.limitSpeed, SNAP_INT32);                // #20
  // #21: the flight phase of the previous frame, which decides when the
  // speed limit comes back.
  spareByte = static_cast<uint8_t>(phaseBefore);
  REC_SNAP(spareByte, SNAP_BYTES);
  phaseBefore = static_cast<int8_t>(spareByte);
}

int CPAGE11::Snap() {
  SnapClimbValues(working, lastSelectedAltitude, phaseBefore);
  return 1;
}

void SnapCruiseValues(CruiseValues& v, float& lastSelectedAltitude, int8_t& phaseBefore,
                      uint8_t& directionBefore) {
  float spareFloat = kNoValue, spareFloat2 = kNoValue;
  uint32_t spareWord = 0;
  uint8_t spareByte = 0;
  int32_t phase = phaseBefore;
  uint32_t direction = directionBefore;
  int32_t restrictionAltitude =
      v.restrictionAltitude != kNoAltitudeF ? static_cast<int32_t>(v.restrictionAltitude) : kNoAltitude;
  const float restrictionSpeed =
      v.restrictionSpeed != kNoSpeed ? static_cast<float>(v.restrictionSpeed) : kNoValue;
  uint8_t windBytes[2] = {};
  REC_SNAP(v.targetSpeed, SNAP_FLOAT);                          // #8
  REC_SNAP(v.cruiseAltitude, SNAP_WORD32);                      // #3
  REC_SNAP(v.cruiseAltitudeState, SNAP_BYTES);                  // #4
  SNAPtransfer(&spareByte, SNAP_BYTES, 1);                      // #2
  REC_SNAP(v.econSpeed, SNAP_FLOAT);                            // #9
  REC_SNAP(v.econMach, SNAP_FLOAT);                             // #10
  REC_SNAP(v.sideSpeed, SNAP_FLOAT);                            // #19
  REC_SNAP(v.sideMode, SNAP_BYTES);                             // #21
  REC_SNAP(v.sideMach, SNAP_FLOAT);                             // #20
  REC_SNAP(v.mode5Speed, SNAP_FLOAT);                           // #13
  REC_SNAP(v.mode5Mach, SNAP_FLOAT);                            // #14
  REC_SNAP(v.targetMach, SNAP_FLOAT);                           // #7
  REC_SNAP(v.climbModeSpeed, SNAP_FLOAT);                       // #17
  REC_SNAP(v.climbModeMach, SNAP_FLOAT);                        // #18
  REC_SNAP(v.modified, SNAP_WORD32);                            // #32
  REC_SNAP(lastSelectedAltitude, SNAP_FLOAT);                   // #1
  REC_SNAP(v.timeSpeed, SNAP_FLOAT);                            // #15
  REC_SNAP(v.timeMach, SNAP_FLOAT);                             // #16
  SnapShownRestriction(restrictionAltitude, restrictionSpeed);  // #34
  // #35: the entered wind, direction and speed, with two bytes of no use.
  SNAPtransfer(static_cast<void*>(&v.enteredWind[0]), SNAP_INT32, 4);
  SNAPtransfer(&windBytes[0], SNAP_BYTES, 1);
  SNAPtransfer(static_cast<void*>(&v.enteredWind[1]), SNAP_INT32, 4);
  SNAPtransfer(&windBytes[1], SNAP_BYTES, 1);
  SnapShownSpeed(v.targetSpeed, v.targetMach);  // #33
  REC_SNAP(v.stepState, SNAP_BYTES);            // #22
  REC_SNAP(v.stepAltitude, SNAP_WORD32);        // #23
  REC_SNAP(spareFloat, SNAP_FLOAT);             // #25
  // #24: the flight phase of the previous frame.
  REC_SNAP(phase, SNAP_INT32);
  REC_SNAP(v.selectedSpeed, SNAP_FLOAT);        // #11
  REC_SNAP(v.selectedMach, SNAP_FLOAT);         // #12
  REC_SNAP(v.speedMode, SNAP_BYTES);            // #6
  REC_SNAP(v.restrictionAltitude, SNAP_FLOAT);  // #30
  REC_SNAP(v.restrictionSpeed, SNAP_INT32);     // #31
  REC_SNAP(spareFloat2, SNAP_FLOAT);            // #5
  REC_SNAP(spareWord, SNAP_WORD32);             // #26
  REC_SNAP(v.windState, SNAP_BYTES);            // #27
  REC_SNAP(direction, SNAP_WORD32);             // #28: the vertical direction of the previous frame
  REC_SNAP(v.editedRoute, SNAP_BYTES);          // #29
  phaseBefore = static_cast<int8_t>(phase);
  directionBefore = static_cast<uint8_t>(direction);
}

int CPAGE05::Snap() {
  SnapCruiseValues(working, lastSelectedAltitude, phaseBefore, directionBefore);
  return 1;
}

int CPAGE07::Snap() {
  // The present-position fix a direct-to starts the route at: its position
  // comes back; its kind and identifier are the page's own and stay.
  NdbRecord& p = presentPositionFix;
  uint8_t kind = p.kind;
  char ident[sizeof p.ident];
  std::memcpy(ident, p.ident, sizeof ident);
  PageSnapSpare(SNAP_BYTES, 1);       // #16: #5
  PageSnapSpare(SNAP_BYTES, 3);       // #7
  REC_SNAP(ident, SNAP_BYTES);        // #2
  REC_SNAP(p.latitude, SNAP_FLOAT);   // #3
  REC_SNAP(p.longitude, SNAP_FLOAT);  // #4
  REC_SNAP(kind, SNAP_BYTES);         // #1
  int32_t spareInt = 0;
  REC_SNAP(spareInt, SNAP_INT32);     // #6
  REC_SNAP(abeamPrompt, SNAP_BYTES);  // #9
  REC_SNAP(lastFccMode, SNAP_INT32);  // #8
  PageSnapSpare(SNAP_BYTES, 1);       // #15: the route page keeps its own activation state
  REC_SNAP(navLimit, SNAP_FLOAT);     // #10
  REC_SNAP(navActual, SNAP_FLOAT);    // #11
  if (SnapVersion > 3) REC_SNAP(navLimitDefault, SNAP_FLOAT);  // #12
  REC_SNAP(navLimitEntered, SNAP_BYTES);                       // #13
  if (SnapVersion > 7) REC_SNAP(navLimitVariant, SNAP_BYTES);  // #14
  REC_SNAP(keepPageOnShow, SNAP_BYTES);                        // #6
  PageSnapSpare(SNAP_BYTES, 1);                                // #1
  PageSnapNoLink('l');                                         // #4
  PageSnapNoLink('l');                                         // #5
  REC_SNAP(holdLineCopied, SNAP_BYTES);                        // #7
  PageSnapSpare(SNAP_BYTES, 2);                                // #2-3
  return 1;
}

int CPAGE08::Snap() {
  SNAPtransfer(routeFileName, SNAP_BYTES, 10);  // #3
  REC_SNAP(routeFileState, SNAP_BYTES);         // #2
  REC_SNAP(offsetAlertPosted, SNAP_BYTES);      // #1
  return 1;
}

int CPAGE64::Snap() {
  // The waypoint last passed, with its altitude, time and fuel.
  PageSnapSpare(SNAP_BYTES, 8);          // #11
  PageSnapSpare(SNAP_BYTES, 2);          // #1-2
  PageSnapSpare(SNAP_BYTES, 1);          // #8
  PageSnapSpare(SNAP_BYTES, 1);          // #3
  PageSnapNoLink('_');                   // #9
  REC_SNAP(last.altitude, SNAP_WORD32);  // #5
  REC_SNAP(last.time, SNAP_INT32);       // #6
  REC_SNAP(last.fuel, SNAP_FLOAT);       // #7
  REC_SNAP(last.ident, SNAP_BYTES);      // #4
  PageSnapNoLink('l');                   // #10
  return 1;
}
