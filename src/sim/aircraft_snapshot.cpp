// The aircraft models in snapshots: each record is the published block's
// record, field by field in its fixed transfer order, then a short run of the
// module's own values. The same sequence saves and restores.
#include "sim/csaero.h"
#include "sim/cseng.h"
#include "sim/csenv.h"
#include "snap/sim_snap_record.h"
#include "snap/snap_transfer.h"

namespace {

// Fields of packed records are passed by address only.
#define SIM_SNAP(field, kind) SNAPtransfer(static_cast<void*>(&(field)), kind, sizeof(field))
// A module's own field, in its record.
#define SIM_FIELD(field, kind) record.Field(static_cast<void*>(&(field)), kind, sizeof(field))

}  // namespace

// Transfers the published blocks and private state of the aerodynamics, engine and environment
// modules to or from a snapshot. Each module's Snap opens a named record, passes its output block
// through that block's own Snap, adds the private fields and finishes the record. The sequence of
// calls is itself the format, with no field names in it, so moving, dropping or resizing a field,
// even a spare one, shifts all that follows. Fields that some snapshot versions lack are guarded
// by SnapVersion at their place in the sequence.
int CSAEROOutput::Snap() {
  SIM_SNAP(stoppedEvent, SNAP_FLAGS);
  SIM_SNAP(angleOfAttack, SNAP_DOUBLE);
  SIM_SNAP(spare4, SNAP_DOUBLE);
  SIM_SNAP(spare3, SNAP_DOUBLE);
  SIM_SNAP(spare5, SNAP_DOUBLE);
  SIM_SNAP(calibratedAirspeed, SNAP_DOUBLE);
  SIM_SNAP(airspeedRate, SNAP_DOUBLE);
  SIM_SNAP(spare1, SNAP_DOUBLE);
  SIM_SNAP(dragFactor, SNAP_DOUBLE);
  SIM_SNAP(flightPathAngle, SNAP_DOUBLE);
  SIM_SNAP(groundSpeed, SNAP_DOUBLE);
  // The two triples alternate element by element, A0 B0 A1 B1 A2 B2, so whole-array transfers
  // would change the order of the record.
  SIM_SNAP(spareTripleA[0], SNAP_DOUBLE);
  SIM_SNAP(spareTripleB[0], SNAP_DOUBLE);
  SIM_SNAP(spareTripleA[1], SNAP_DOUBLE);
  SIM_SNAP(spareTripleB[1], SNAP_DOUBLE);
  SIM_SNAP(spareTripleA[2], SNAP_DOUBLE);
  SIM_SNAP(spareTripleB[2], SNAP_DOUBLE);
  SIM_SNAP(magneticHeading, SNAP_DOUBLE);
  SIM_SNAP(trueHeading, SNAP_DOUBLE);
  SIM_SNAP(machNumber, SNAP_DOUBLE);
  SIM_SNAP(pitchAttitude, SNAP_DOUBLE);
  SIM_SNAP(pitchRate, SNAP_DOUBLE);
  SIM_SNAP(bankAngle, SNAP_DOUBLE);
  SIM_SNAP(rollRate, SNAP_DOUBLE);
  SIM_SNAP(trueAirspeed, SNAP_DOUBLE);
  SIM_SNAP(magneticTrack, SNAP_DOUBLE);
  SIM_SNAP(trueTrack, SNAP_DOUBLE);
  SIM_SNAP(turnRadius, SNAP_DOUBLE);
  SIM_SNAP(verticalSpeed, SNAP_DOUBLE);
  SIM_SNAP(spare2, SNAP_DOUBLE);
  return 1;
}

// The private fields carry what the output block lacks, such as the airspeed that PostStep stored
// at the end of the last Run. Inputs and options stay out: ReadInputs copies the inputs again from
// the other modules' blocks, and the options come from the configuration.
int CSAERO::Snap() {
  SimSnapRecord record("CSAERO");
  record.Member(output);
  SIM_FIELD(touchdownLatch, SNAP_FLAGS);
  SIM_FIELD(previousAirspeed, SNAP_DOUBLE);
  SIM_FIELD(dt, SNAP_DOUBLE);
  SIM_FIELD(headwind, SNAP_DOUBLE);
  return record.Finish();
}

int CSENGOutput::Snap() {
  SIM_SNAP(spareWordD, SNAP_FLAGS);
  SIM_SNAP(spareWordE, SNAP_FLAGS);
  SIM_SNAP(runningAtIdle, SNAP_FLAGS);
  SIM_SNAP(engineRunning, SNAP_FLAGS);
  SIM_SNAP(engineOut, SNAP_FLAGS);
  SIM_SNAP(spareWordA, SNAP_FLAGS);
  SIM_SNAP(spareWordB, SNAP_FLAGS);
  SIM_SNAP(spareWordC, SNAP_FLAGS);
  SIM_SNAP(decelerationRoll, SNAP_FLAGS);
  // The macro passes sizeof the whole field, so an array goes over in one transfer with all its
  // elements. Changing an array's length therefore changes the record.
  SIM_SNAP(spareArrayB, SNAP_DOUBLE);
  SIM_SNAP(fuelUsed, SNAP_DOUBLE);
  SIM_SNAP(fuelFlow, SNAP_DOUBLE);
  SIM_SNAP(fuelQuantity, SNAP_DOUBLE);
  SIM_SNAP(fanSpeed, SNAP_DOUBLE);
  SIM_SNAP(spareArrayF, SNAP_DOUBLE);
  SIM_SNAP(spareArrayA, SNAP_DOUBLE);
  SIM_SNAP(spareArrayC, SNAP_DOUBLE);
  SIM_SNAP(spareArrayE, SNAP_DOUBLE);
  SIM_SNAP(spareArrayD, SNAP_DOUBLE);
  SIM_SNAP(totalFuelUsed, SNAP_DOUBLE);
  SIM_SNAP(totalFuelFlow, SNAP_DOUBLE);
  SIM_SNAP(leverFollow, SNAP_DOUBLE);
  SIM_SNAP(spareArrayG, SNAP_DOUBLE);
  return 1;
}

int CSENG::Snap() {
  SimSnapRecord record("CSENG");
  record.Member(output);
  // The mode can't be worked out again from the output block: Step keeps the old mode when no
  // engine is running and no run is requested. It is transferred as a 32-bit integer, so its
  // storage must stay four bytes.
  SIM_FIELD(mode, SNAP_INT32);
  return record.Finish();
}

int CSENVOutput::Snap() {
  SIM_SNAP(liftoffEvent, SNAP_FLAGS);
  SIM_SNAP(onGround, SNAP_FLAGS);
  SIM_SNAP(touchdownEvent, SNAP_FLAGS);
  SIM_SNAP(altitude, SNAP_DOUBLE);
  SIM_SNAP(sensorAltitude, SNAP_DOUBLE);
  SIM_SNAP(heightAboveGround, SNAP_DOUBLE);
  // With SnapVersion at 1 this transfer is skipped and the field keeps the value it already holds.
  // The test must stay at this place, between the height and the static pressure, for both layouts
  // to line up.
  if (SnapVersion > 1) SIM_SNAP(airDensity, SNAP_DOUBLE);
  SIM_SNAP(staticPressure, SNAP_DOUBLE);
  SIM_SNAP(staticAirTemperature, SNAP_DOUBLE);
  SIM_SNAP(spareFuel, SNAP_DOUBLE);
  SIM_SNAP(spareLimitB, SNAP_DOUBLE);
  SIM_SNAP(spareLimitA, SNAP_DOUBLE);
  SIM_SNAP(densityRatio, SNAP_DOUBLE);
  SIM_SNAP(dynamicPressure, SNAP_DOUBLE);
  SIM_SNAP(groundElevation, SNAP_DOUBLE);
  SIM_SNAP(tankQuantity, SNAP_DOUBLE);
  SIM_SNAP(fuelQuantity, SNAP_DOUBLE);
  SIM_SNAP(maxFuelQuantity, SNAP_DOUBLE);
  SIM_SNAP(minFuelQuantity, SNAP_DOUBLE);
  SIM_SNAP(grossWeight, SNAP_DOUBLE);
  SIM_SNAP(maxGrossWeight, SNAP_DOUBLE);
  SIM_SNAP(minGrossWeight, SNAP_DOUBLE);
  // The headings, like the tracks further down, belong to the layout from version 2 on; at version
  // 1 the latitude follows the minimum gross weight directly.
  if (SnapVersion > 1) {
    SIM_SNAP(magneticHeading, SNAP_DOUBLE);
    SIM_SNAP(trueHeading, SNAP_DOUBLE);
  }
  SIM_SNAP(latitude, SNAP_DOUBLE);
  SIM_SNAP(longitude, SNAP_DOUBLE);
  SIM_SNAP(magneticVariation, SNAP_DOUBLE);
  SIM_SNAP(isaDeviation, SNAP_DOUBLE);
  SIM_SNAP(pressureRatio, SNAP_DOUBLE);
  SIM_SNAP(seaLevelPressure, SNAP_DOUBLE);
  SIM_SNAP(seaLevelSoundSpeed, SNAP_DOUBLE);
  SIM_SNAP(seaLevelTemperature, SNAP_DOUBLE);
  SIM_SNAP(outsideAirTemperature, SNAP_DOUBLE);
  SIM_SNAP(temperatureRatio, SNAP_DOUBLE);
  SIM_SNAP(totalAirTemperature, SNAP_DOUBLE);
  if (SnapVersion > 1) {
    SIM_SNAP(magneticTrack, SNAP_DOUBLE);
    SIM_SNAP(trueTrack, SNAP_DOUBLE);
  }
  SIM_SNAP(windDirection, SNAP_DOUBLE);
  SIM_SNAP(windSpeed, SNAP_DOUBLE);
  SIM_SNAP(zeroFuelWeight, SNAP_DOUBLE);
  SIM_SNAP(maxZeroFuelWeight, SNAP_DOUBLE);
  SIM_SNAP(minZeroFuelWeight, SNAP_DOUBLE);
  SIM_SNAP(spareInt, SNAP_INT32);
  return 1;
}

int CSENV::Snap() {
  SimSnapRecord record("CSENV");
  record.Member(output);
  SIM_FIELD(previousOnGround, SNAP_FLAGS);
  SIM_FIELD(dt, SNAP_DOUBLE);
  SIM_FIELD(altitudeState, SNAP_DOUBLE);
  SIM_FIELD(maxAltitude, SNAP_DOUBLE);
  SIM_FIELD(trackRate, SNAP_DOUBLE);
  // Added behind the other private fields, so a record of version 1 to 3 simply ends after
  // trackRate. At version 3, for example, the headings and tracks above are transferred but this
  // field is left as it was.
  if (SnapVersion > 3) SIM_FIELD(previousTrueTrack, SNAP_DOUBLE);
  return record.Finish();
}
