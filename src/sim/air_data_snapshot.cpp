// The pitot-static systems and air-data computers in snapshots: each record
// is the module's own values and its published block, in a fixed transfer
// order. The same sequence saves and restores.
#include "sim/csnvadc.h"
#include "sim/csnvpitot.h"
#include "snap/sim_snap_record.h"
#include "snap/snap_transfer.h"

namespace {

// Fields of packed records are passed by address only.
#define SIM_SNAP(field, kind) SNAPtransfer(static_cast<void*>(&(field)), kind, sizeof(field))
// A module's own field, in its record.
#define SIM_FIELD(field, kind) record.Field(static_cast<void*>(&(field)), kind, sizeof(field))

}  // namespace

// The spare values are transferred too: leaving one out would shift all that follow it when an
// existing snapshot is read.
int CSNVPITOTOutput::Snap() {
  SIM_SNAP(spareValueA, SNAP_DOUBLE);
  SIM_SNAP(spareValueB, SNAP_DOUBLE);
  SIM_SNAP(alternateStatic, SNAP_DOUBLE);
  SIM_SNAP(alternatePitot, SNAP_DOUBLE);
  SIM_SNAP(staticPressure, SNAP_DOUBLE);
  SIM_SNAP(pitotPressure, SNAP_DOUBLE);
  return 1;
}

int CSNVPITOT::Snap() {
  SimSnapRecord record("CSNVPITOT", unit);
  // The published block goes ahead of the module's own values, and must stay there for existing
  // snapshots to line up.
  record.Member(output);
  // Members 1 to 15: the two inputs, the rate, dt and the reserved values.
  double* const m[15] = {&in.staticPressureIn, &in.dynamicPressureIn, &rate,        &dt,
                         &reserved[0],         &reserved[1],          &reserved[2], &reserved[3],
                         &reserved[4],         &reserved[5],          &reserved[6], &reserved[7],
                         &reserved[8],         &reserved[9],          &reserved[10]};
  // The numbers count from 1, hence the -1: member 10 is m[9], which is reserved[5], and member 4,
  // dt, goes last. Each of the 15 members appears exactly once; a missing or repeated one would
  // change the record's length.
  for (int member : {10, 11, 8, 9, 1, 2, 14, 12, 5, 15, 13, 6, 3, 7, 4})
    record.Field(m[member - 1], SNAP_DOUBLE, sizeof(double));
  return record.Finish();
}

// Flags go first, then the doubles, then one integer word. The SnapVersion tests keep older
// layouts readable: at version 5, for instance, the fields tested with > 1 are present and the one
// tested with > 6 is not.
int CSNVADCOutput::Snap() {
  SIM_SNAP(spareFlagE, SNAP_FLAGS);
  SIM_SNAP(failed, SNAP_FLAGS);
  SIM_SNAP(spareFlagA, SNAP_FLAGS);
  SIM_SNAP(spareFlagF, SNAP_FLAGS);
  SIM_SNAP(spareFlagB, SNAP_FLAGS);
  SIM_SNAP(spareFlagG, SNAP_FLAGS);
  SIM_SNAP(spareFlagC, SNAP_FLAGS);
  SIM_SNAP(spareFlagD, SNAP_FLAGS);
  SIM_SNAP(overspeed, SNAP_FLAGS);
  SIM_SNAP(calibratedAirspeedValid, SNAP_FLAGS);
  SIM_SNAP(spareFlagL, SNAP_FLAGS);
  SIM_SNAP(spareFlagM, SNAP_FLAGS);
  SIM_SNAP(spareFlagH, SNAP_FLAGS);
  SIM_SNAP(spareFlagI, SNAP_FLAGS);
  SIM_SNAP(ownBaroAltitudeValid, SNAP_FLAGS);
  SIM_SNAP(crossBaroAltitudeValid, SNAP_FLAGS);
  // At version 1 these two are skipped, so a restore leaves them at the values they already had.
  if (SnapVersion > 1) {
    SIM_SNAP(spareFlagK, SNAP_FLAGS);
    SIM_SNAP(spareFlagJ, SNAP_FLAGS);
  }
  SIM_SNAP(operating, SNAP_FLAGS);
  SIM_SNAP(pressureAltitude, SNAP_DOUBLE);
  SIM_SNAP(baroAltitude, SNAP_DOUBLE);
  SIM_SNAP(machNumber, SNAP_DOUBLE);
  SIM_SNAP(calibratedAirspeed, SNAP_DOUBLE);
  SIM_SNAP(maxOperatingMach, SNAP_DOUBLE);
  SIM_SNAP(maxOperatingSpeed, SNAP_DOUBLE);
  SIM_SNAP(trueAirspeed, SNAP_DOUBLE);
  SIM_SNAP(totalAirTemperature, SNAP_DOUBLE);
  SIM_SNAP(verticalSpeed, SNAP_DOUBLE);
  SIM_SNAP(staticAirTemperature, SNAP_DOUBLE);
  SIM_SNAP(staticPressureScaled, SNAP_DOUBLE);
  SIM_SNAP(baroAltitude2, SNAP_DOUBLE);
  SIM_SNAP(angleOfAttack, SNAP_DOUBLE);
  SIM_SNAP(angleOfAttack2, SNAP_DOUBLE);
  SIM_SNAP(angleOfAttack3, SNAP_DOUBLE);
  SIM_SNAP(baroSettingHpa, SNAP_DOUBLE);
  SIM_SNAP(baroSettingInHg, SNAP_DOUBLE);
  SIM_SNAP(baroSetting2Hpa, SNAP_DOUBLE);
  SIM_SNAP(baroSetting2InHg, SNAP_DOUBLE);
  SIM_SNAP(pitotPressure, SNAP_DOUBLE);
  // This value shares its version limit with the two flags above, though it sits among the
  // doubles.
  if (SnapVersion > 1) SIM_SNAP(spareValueD, SNAP_DOUBLE);
  SIM_SNAP(calibratedAirspeed2, SNAP_DOUBLE);
  SIM_SNAP(ownBaroAltitude, SNAP_DOUBLE);
  SIM_SNAP(crossBaroAltitude, SNAP_DOUBLE);
  SIM_SNAP(isaDeviation, SNAP_DOUBLE);
  SIM_SNAP(flightPathAngle, SNAP_DOUBLE);
  SIM_SNAP(spareValueA, SNAP_DOUBLE);
  SIM_SNAP(referenceSpeed, SNAP_DOUBLE);
  SIM_SNAP(spareValueB, SNAP_DOUBLE);
  if (SnapVersion > 6) SIM_SNAP(spareValueC, SNAP_DOUBLE);
  SIM_SNAP(minimumSpeed, SNAP_DOUBLE);
  SIM_SNAP(spareWord, SNAP_INT32);
  return 1;
}

// The module's own fields follow a different order from their numbering, so the member notes tie
// array elements to it: reservedFlagsA[i] is member 5 + i, and reservedValuesA[i] is member 35 +
// i. A new field needs a version test of its own, or older snapshots no longer line up.
int CSNVADC::Snap() {
  SimSnapRecord record("CSNVADC", unit);
  record.Member(reservedTimer);
  record.Member(output);
  SIM_FIELD(reservedFlagsA[2], SNAP_FLAGS);  // member 7
  SIM_FIELD(reservedFlagC, SNAP_FLAGS);
  SIM_FIELD(reservedFlagsB[0], SNAP_FLAGS);
  SIM_FIELD(reservedFlagsB[1], SNAP_FLAGS);
  SIM_FIELD(reservedFlagsA[0], SNAP_FLAGS);  // member 5
  SIM_FIELD(reservedFlagsA[6], SNAP_FLAGS);  // member 11
  SIM_FIELD(reservedFlagsA[1], SNAP_FLAGS);  // member 6
  SIM_FIELD(operating, SNAP_FLAGS);
  SIM_FIELD(reservedFlagsA[7], SNAP_FLAGS);  // member 12
  SIM_FIELD(reservedFlagsB[2], SNAP_FLAGS);
  if (SnapVersion > 1) SIM_FIELD(reservedFlagD, SNAP_FLAGS);
  SIM_FIELD(reservedFlagsA[3], SNAP_FLAGS);  // members 8 to 10
  SIM_FIELD(reservedFlagsA[4], SNAP_FLAGS);
  SIM_FIELD(reservedFlagsA[5], SNAP_FLAGS);
  SIM_FIELD(reservedFlagsA[8], SNAP_FLAGS);  // member 13
  // Both integrators are absent from version 1 as a pair, each moved as a nested member rather
  // than a plain field.
  if (SnapVersion > 1) {
    record.Member(reservedIntegrators[0]);
    record.Member(reservedIntegrators[1]);
  }
  for (double& copy : angleOfAttack) SIM_FIELD(copy, SNAP_DOUBLE);  // members 27 to 29
  if (SnapVersion > 1) SIM_FIELD(reservedValuesA[2], SNAP_DOUBLE);  // member 37
  SIM_FIELD(reservedValuesB[0], SNAP_DOUBLE);
  SIM_FIELD(verticalSpeed, SNAP_DOUBLE);
  SIM_FIELD(baroSettingInHg, SNAP_DOUBLE);
  SIM_FIELD(baroSettingHpa, SNAP_DOUBLE);
  SIM_FIELD(baroSetting2InHg, SNAP_DOUBLE);
  SIM_FIELD(baroSetting2Hpa, SNAP_DOUBLE);
  SIM_FIELD(rate, SNAP_DOUBLE);
  SIM_FIELD(reservedValuesA[1], SNAP_DOUBLE);  // member 36
  SIM_FIELD(calibratedAirspeed, SNAP_DOUBLE);
  SIM_FIELD(dt, SNAP_DOUBLE);
  // Present from version 8 on; restoring an older snapshot leaves previousDt untouched.
  if (SnapVersion > 7) SIM_FIELD(previousDt, SNAP_DOUBLE);
  SIM_FIELD(reservedValuesA[0], SNAP_DOUBLE);                       // member 35
  if (SnapVersion > 1) SIM_FIELD(reservedValuesA[3], SNAP_DOUBLE);  // member 38
  SIM_FIELD(maxOperatingMach, SNAP_DOUBLE);
  SIM_FIELD(machNumber, SNAP_DOUBLE);
  if (SnapVersion > 1) {
    SIM_FIELD(reservedValuesA[4], SNAP_DOUBLE);  // members 39 and 40
    SIM_FIELD(reservedValuesA[5], SNAP_DOUBLE);
  }
  SIM_FIELD(indicatedStaticTemperature, SNAP_DOUBLE);
  SIM_FIELD(convertedStaticPressure, SNAP_DOUBLE);
  // This is state, not just a result: ComputeAirData moves it gradually toward the measured
  // temperature, so without it the reading would start from a wrong value after a restore.
  SIM_FIELD(indicatedTotalTemperature, SNAP_DOUBLE);
  SIM_FIELD(isaDeviation, SNAP_DOUBLE);
  SIM_FIELD(reservedValuesB[1], SNAP_DOUBLE);
  SIM_FIELD(trueAirspeed, SNAP_DOUBLE);
  SIM_FIELD(maxOperatingSpeed, SNAP_DOUBLE);
  // Has the same version limit as spareValueC in the published block.
  if (SnapVersion > 6) SIM_FIELD(reservedValueC, SNAP_DOUBLE);
  // The module holds these altitudes as float, while the published block has its altitudes as
  // double; the kind has to agree with the field's own size.
  SIM_FIELD(baroAltitude, SNAP_FLOAT);
  SIM_FIELD(baroAltitude2, SNAP_FLOAT);
  SIM_FIELD(pressureAltitude, SNAP_FLOAT);
  // The next vertical speed is the difference from this altitude times rate times 60. If it were
  // not restored, a mismatch of 100 ft at a rate of 20 would show as 120000 ft/min.
  SIM_FIELD(previousPressureAltitude, SNAP_FLOAT);
  SIM_FIELD(failureItem, SNAP_INT32);
  // The record's own result is passed on, unlike the published blocks, which return 1 in every
  // case.
  return record.Finish();
}
