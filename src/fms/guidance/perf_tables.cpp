/*
 * Turns a table number into its name and into the data array that suits the aircraft. The
 * airframe, engine and thrust rating are first reduced to a set of flags, and the array lookup
 * then reads only those flags, so the choice has to be made before any array is fetched. With each
 * array comes its form, three- or four-dimensional, which decides the kind of table to build from
 * it. Nothing here keeps state or hands over ownership, as the arrays are constant data.
 */
#include "fms/guidance/perf_tables.h"

#include "fms/guidance/perf_constants.h"
#include "fms/guidance/perf_table_data.h"

namespace {

// Indexed by PerfTable, so the order has to follow that enum exactly. A name left out would still
// compile: the later names would shift by one and the last entry would be null.
constexpr const char* kNames[kPerfTableCount] = {
    "Flap reference speed",
    "Minimum speed",
    "Econ climb CAS",
    "Econ climb Mach",
    "Econ cruise speed",
    "Long-range cruise",
    "Econ descent CAS",
    "Econ descent Mach",
    "Holding speed",
    "Optimum altitude",
    "Trip altitude",
    "Optimum altitude by cruise Mach",
    "Maximum altitude",
    "Maximum altitude by Mach",
    "Optimum altitude by Mach",
    "Take-off trim",
    "V1",
    "VR",
    "V2",
    "V1 temperature correction",
    "VR temperature correction",
    "V2 temperature correction",
    "V1 slope correction",
    "V1 wind correction",
    "Take-off N1",
    "Climb N1",
    "Go-around N1",
    "Reduced climb N1",
    "Cruise N1",
    "Continuous N1",
    "Take-off bleed correction",
    "Climb bleed correction",
    "Go-around bleed correction",
    "Continuous bleed correction",
    "Minimum assumed temperature",
    "Maximum assumed temperature",
    "Assumed temperature N1 reduction",
};

}  // namespace

// A number outside the catalogue, such as -1 or kPerfTableCount, gives an empty string rather than
// null, so the result can be printed directly.
const char* PerfTableName(int table) { return table >= 0 && table < kPerfTableCount ? kNames[table] : ""; }

// Only the first thrust rating is read. Airframe 700 with engine 700 and a rating of 20.0 sets
// setB, cruise3D, alternativeSpeeds and wideTakeoff together; a rating of 20.1 clears
// alternativeSpeeds alone.
PerfTableChoice PerfChooseTables(int airframeVariant, int engineVariant, const double thrustRating[7]) {
  PerfTableChoice c{};
  c.setB = airframeVariant >= 600;
  c.cruise3D = airframeVariant == 700;
  c.alternativeSpeeds = airframeVariant == 700 && engineVariant >= 700 && thrustRating[0] <= 20.0;
  c.wideTakeoff = engineVariant >= 700;
  // Reads setB to pick the rating to compare with, so setB has to be assigned before this line.
  c.continuousFirst = thrustRating[0] >= (c.setB ? kPerfContinuousRatingB : kPerfContinuousRatingA);
  return c;
}

// The form flag is written without a null test, so the caller has to supply it. It starts as
// four-dimensional and the three-dimensional cases clear it; a new three-dimensional table must do
// the same, or its array would be taken for the wrong kind.
const LFIarray* PerfTableArray(int table, const PerfTableChoice& c, bool* fourD) {
  *fourD = true;
  const bool alt = c.alternativeSpeeds;
  switch (table) {
    case kTableFlapRef:
      return kPerfFlapRefSpeeds;
    case kTableMinSpeed:
      return kPerfMinSpeed;
    case kTableEconClimbCas:
      return c.setB ? kPerfEconClimbCasB : kPerfEconClimbCasA;
    case kTableEconClimbMach:
      return c.setB ? kPerfEconClimbMachB : kPerfEconClimbMachA;
    case kTableEconCruise:
      return c.setB ? kPerfEconCruiseB : kPerfEconCruiseA;
    case kTableLrcMach:
      *fourD = false;
      return c.setB ? kPerfLrcMachB : kPerfLrcMachA;
    case kTableEconDescentCas:
      return c.setB ? kPerfEconDescentCasB : kPerfEconDescentCasA;
    case kTableEconDescentMach:
      return c.setB ? kPerfEconDescentMachB : kPerfEconDescentMachA;
    case kTableHoldingSpeed:
      *fourD = false;
      return c.setB ? kPerfHoldingSpeedB : kPerfHoldingSpeedA;
    case kTableOptAltCostIndex:
      return kPerfOptAltCostIndex;
    case kTableTripAltitude:
      *fourD = false;
      return kPerfTripAltitude;
    case kTableOptAltCruiseMach:
      return kPerfOptAltCruiseMach;
    case kTableMaxAltitude:
      return kPerfMaxAltitude;
    case kTableMaxAltMach:
      return kPerfMaxAltMach;
    case kTableOptAltMach:
      return kPerfOptAltMach;
    case kTableTakeoffTrim:
      return kPerfTakeoffTrim;
    case kTableV1Base:
      // One flag switches all eight take-off speed tables, from the V1 base to the V1 wind
      // correction, so base speeds and corrections come from the same set.
      return alt ? kPerfV1Alt : kPerfV1Std;
    case kTableVrBase:
      return alt ? kPerfVrAlt : kPerfVrStd;
    case kTableV2Base:
      return alt ? kPerfV2Alt : kPerfV2Std;
    case kTableV1Temperature:
      return alt ? kPerfV1TempAlt : kPerfV1TempStd;
    case kTableVrTemperature:
      return alt ? kPerfVrTempAlt : kPerfVrTempStd;
    case kTableV2Temperature:
      return alt ? kPerfV2TempAlt : kPerfV2TempStd;
    case kTableV1Slope:
      return alt ? kPerfV1SlopeAlt : kPerfV1SlopeStd;
    case kTableV1Wind:
      return alt ? kPerfV1WindAlt : kPerfV1WindStd;
    case kTableTakeoffN1:
      return c.wideTakeoff ? kPerfTakeoffN1Wide : kPerfTakeoffN1Narrow;
    case kTableClimbN1:
      return kPerfClimbN1;
    case kTableGoAroundN1:
      return c.setB ? kPerfGoAroundN1B : kPerfGoAroundN1A;
    case kTableReducedClimbN1:
      return kPerfReducedClimbN1;
    case kTableCruiseN1:
      // The only table whose form depends on the choice. Airframe 700 also has setB, so this test
      // has to come before the one on the set.
      if (c.cruise3D) {
        *fourD = false;
        return kPerfCruiseN1700;
      }
      return c.setB ? kPerfCruiseN1B : kPerfCruiseN1A;
    case kTableContinuousN1:
      if (c.setB) return c.continuousFirst ? kPerfContinuousN1B1 : kPerfContinuousN1B2;
      return c.continuousFirst ? kPerfContinuousN1A1 : kPerfContinuousN1A2;
    case kTableTakeoffBleed:
      return c.wideTakeoff ? kPerfTakeoffBleedWide : kPerfTakeoffBleedNarrow;
    case kTableClimbBleed:
      *fourD = false;
      return kPerfClimbBleed;
    case kTableGoAroundBleed:
      *fourD = false;
      return kPerfGoAroundBleed;
    case kTableContinuousBleed:
      *fourD = false;
      // Set A has a single array at every rating, while set B follows the same flag as its
      // continuous N1, which keeps the correction paired with its base table.
      if (!c.setB) return kPerfContinuousBleedA;
      return c.continuousFirst ? kPerfContinuousBleedB1 : kPerfContinuousBleedB2;
    case kTableMinAssumedTemp:
      *fourD = false;
      return kPerfMinAssumedTemp;
    case kTableMaxAssumedTemp:
      return kPerfMaxAssumedTemp;
    case kTableAssumedTempN1:
      return kPerfAssumedTempN1;
    // Numbers outside the catalogue end here with a null array, which the caller has to test for
    // before building.
    default:
      *fourD = false;
      return nullptr;
  }
}
