// The snapshot records of the take-off reference object (pages 27, 44 and
// 32) and of the thrust-limit object (pages 31 and 42). Each record keeps
// its members' kinds and sizes in the record's own order
// (docs/snapshots.md); values the objects hold in another width (flags
// kept as bytes where the record has integers) go through a copy of the
// record's width, and values that live in the FMC's performance entries
// are transferred from there.
#include "fms/pages/takeoff_ref_page.h"
#include "fms/pages/thrust_limit_pages.h"
#include "snap/snap_transfer.h"

namespace {

void Bytes(uint8_t& v) { SNAPtransfer(&v, SNAP_BYTES, 1); }
void Bytes(char& v) { SNAPtransfer(&v, SNAP_BYTES, 1); }
void Int(int32_t& v) { SNAPtransfer(&v, SNAP_INT32, 4); }
void Float(float& v) { SNAPtransfer(&v, SNAP_FLOAT, 4); }
void Double(double& v) { SNAPtransfer(&v, SNAP_DOUBLE, 8); }
void RunwayLink(Ref32<NdbRunway>& r) { SNAPtransfer(static_cast<void*>(&r), SNAP_LINK, 'G'); }

// A flag the object keeps as a byte in an integer member of the record.
void FlagAsInt(uint8_t& flag) {
  int32_t v = flag;
  Int(v);
  flag = v != 0 ? 1 : 0;
}

}  // namespace

int CPAGE27::Snap() {
  FmcPerformanceEntries spareEntries;
  FmcPerformanceEntries& e = entries ? *entries : spareEntries;
  // Three floats of the record have no value in this object; their places
  // stay.
  float spare[3] = {};
  // The entry unit is the thrust-limit object's unit letter, which its own
  // record restores.
  uint8_t entryFahrenheit = e.assumedTempUnit == 'F' ? 1 : 0;

  Bytes(windowKept);                      // #60
  Bytes(windowToggle);                    // #54
  Bytes(positionCode);                    // #21
  Bytes(performanceCode);                 // #22
  Int(lowerHeight);                       // #56
  Bytes(lowerState);                      // #55
  Int(upperHeight);                       // #58
  Bytes(upperState);                      // #57
  Bytes(routeCode);                       // #23
  Bytes(runwayCode);                      // #24
  Int(takeoffOat.fahrenheit);             // #9
  Float(liftoffTimer);                    // #8
  Bytes(takeoffOat.unit);                 // #11
  Float(tableInput);                      // #32
  Bytes(tableInputState);                 // #33
  Bytes(windowOffered);                   // #59
  Int(takeoffOat.celsius);                // #10
  Int(flaps);                             // #16
  Bytes(headingState);                    // #36
  Bytes(previousOnGroundShown);           // #53
  FlagAsInt(previousOnGround);            // #6
  Int(previousAssumedC);                  // #4
  FlagAsInt(speedsNotice);                // #7
  Int(drawnSpeeds[0]);                    // #1
  Int(drawnSpeeds[2]);                    // #2
  Int(drawnSpeeds[1]);                    // #3
  Float(spare[2]);                        // #52
  Float(spare[0]);                        // #50
  Float(spare[1]);                        // #51
  RunwayLink(rememberedRunway);           // #26
  Bytes(preflightStatus);                 // #43
  Bytes(preflightComplete);               // #25
  Bytes(takeoffOat.state);                // #29
  Bytes(computedToggle);                  // #28
  Bytes(positionUpdateRequest);           // #47
  Float(windDirection);                   // #40
  Float(windSpeed);                       // #41
  Bytes(runwayCondition);                 // #42
  Float(runwayHeading);                   // #35
  if (SnapVersion > 6) Int(runwayValue);  // #45
  Bytes(e.takeoffDerateSelect);           // #27
  Bytes(assumedState);                    // #15
  Bytes(entryFahrenheit);                 // #14
  Int(assumedC);                          // #13
  Double(originTemperature);              // #5
  Int(assumedF);                          // #12
  Float(slope);                           // #37
  Bytes(slopeDown);                       // #38
  Bytes(slopeState);                      // #39
  Int(runwayOffset);                      // #44
  Bytes(modificationFlag);                // #46
  Float(takeoffWeight);                   // #30
  Bytes(weightState);                     // #31
  Float(height);                          // #48
  Bytes(heightState);                     // #49
  Float(tableResult);                     // #34
  Int(speeds[0]);                         // #17
  Int(speeds[2]);                         // #19
  Int(speeds[1]);                         // #18
  Bytes(speedsPending);                   // #20
  // The temperature the last refresh saw is the one restored, so that the
  // restore itself is no change of temperature.
  if (SNAPrestoring()) takeoffOat.previousCelsius = takeoffOat.celsius, publishedFromBlock = true;
  return 1;
}

int CPAGE31::Snap() {
  FmcPerformanceEntries spareEntries;
  FmcPerformanceEntries& e = entries ? *entries : spareEntries;
  Bytes(altitudeEntered);                          // #1
  Bytes(e.climbDerateFlag);                        // #7
  Float(e.assumedTemperature);                     // #6
  if (SnapVersion > 7) Bytes(e.climbModeRequest);  // #4
  Bytes(e.assumedTempUnit);                        // #5
  Bytes(assumedChanged);                           // #8
  Bytes(e.thrustModeRequest);                      // #3
  Float(altitude);                                 // #2
  return 1;
}
