// The snapshot record of the performance-initialisation object (pages 2 and
// 43): the weights, fuel, reserves, index, cruise altitude, wind,
// temperatures and transition altitude as entered and as executed, and the
// page's completion flags, in the record's own order (docs/snapshots.md).
// Two floats and one integer of the record have no value in this object and
// are written as 0.
#include "fms/pages/perf_init_page.h"
#include "snap/snap_transfer.h"

namespace {

void Byte(uint8_t& v) { SNAPtransfer(&v, SNAP_BYTES, 1); }
void Int(int32_t& v) { SNAPtransfer(&v, SNAP_INT32, 4); }
void Word(int32_t& v) { SNAPtransfer(&v, SNAP_WORD32, 4); }
void Float(float& v) { SNAPtransfer(&v, SNAP_FLOAT, 4); }
void Double(double& v) { SNAPtransfer(&v, SNAP_DOUBLE, 8); }

}  // namespace

int CPAGE02::Snap() {
  float spare[2] = {};
  int32_t spareWord = 0;
  // A flag the object keeps as a byte in a 32-bit member of the record.
  int32_t completePrev = perfInitCompletePrev;

  Int(perfIndexEntry);            // #12
  Word(maxAltitudeShown);         // #14
  Float(weightPairValue);         // #3
  Int(cruiseWind[0]);             // #25: its #1
  Byte(perfInitModified);         //      #3
  Int(cruiseWind[1]);             //      #2
  Byte(perfInitExecuted);         //      #4
  Byte(transitionEntered);        // #7
  Float(fuelQuantityScaled);      // #5
  Float(spare[0]);                // #26
  Float(zeroFuelWeight);          // #6
  Float(grossWeight);             // #1
  Byte(fuelEntered);              // #4
  Float(cruiseIsaDeviationF);     // #17
  Float(cruiseTemperatureF);      // #18
  Int(perfIndexEntryActive);      // #13
  Word(spareWord);                // #15
  Float(grossWeightActive);       // #2
  Float(cruiseIsaDeviationC);     // #11
  Float(fuelReserve);             // #9
  Float(fuelReserveActive);       // #10
  Float(spare[1]);                // #23
  Int(cruiseAltitude);            // #24
  Double(cruiseTemperatureC);     // #19
  Float(pageTransitionAltitude);  // #20
  Float(fuelHoldTimer);           // #21
  Byte(perfInitComplete);         // #22
  Word(completePrev);             // #16
  Float(zeroFuelWeightActive);    // #8
  perfInitCompletePrev = completePrev != 0 ? 1 : 0;
  return 1;
}
