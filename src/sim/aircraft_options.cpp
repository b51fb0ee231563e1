// The option table of the aerodynamics and environment modules and its
// readers.
#include "sim/aircraft_options.h"

#include <iterator>

#include "exec/config_reader.h"
#include "sim/cslfi.h"

namespace {

using O = AircraftOptionOwner;
using K = AircraftOptionKind;

// Binds each option key in the configuration to the struct field it fills, so that one table
// drives the reading for two modules. Each row carries an owner, a value kind and a byte offset.
// The public readers reset their struct to its defaults and then call one shared loop, which walks
// the table, skips the other module's rows and hands the address of each field to the config
// reader. A new option therefore needs a struct field and a row here, and the row's default text
// must be kept equal to the field's initialiser by hand.
#define AERO_KEY(section, key, field, def, meaning) \
  { O::kAero, section, key, K::kDouble, offsetof(AeroOptions, field), def, meaning }
// Unlike the aerodynamics rows, these name their kind, because EnvOptions mixes doubles with
// 32-bit integers. The kind must match the field's type: engineCount marked as kDouble would be
// written as eight bytes and spill into engineDataSet beside it.
#define ENV_KEY(section, key, kind, field, def, meaning) \
  { O::kEnv, section, key, kind, offsetof(EnvOptions, field), def, meaning }

// Both the section and the key identify a row: ACCELERATION_LIMIT stands under the aerodynamics
// and the environment sections and sets a different field in each. The default texts are not
// applied when options are read; the values in force for absent keys come from the struct
// initialisers.
const AircraftOptionKey kTable[] = {
    AERO_KEY(kInitialSection, "INITIAL_HEADING", initialHeading, "0.0",
             "deg, heading at start; the true heading is INITIAL_HEADING + INITIAL_VARIATION"),
    AERO_KEY(kInitialSection, "INITIAL_VARIATION", initialVariation, "0.0",
             "deg east, added to INITIAL_HEADING (the variation there for a magnetic heading, else 0)"),
    ENV_KEY(kInitialSection, "INITIAL_LAT", K::kDouble, initialLatitude, "0.0", "deg, latitude at start"),
    ENV_KEY(kInitialSection, "INITIAL_LON", K::kDouble, initialLongitude, "0.0", "deg, longitude at start"),
    ENV_KEY(kInitialSection, "INITIAL_FUEL", K::kDouble, initialFuel, "20000.0", "lb, fuel at start"),
    ENV_KEY(kInitialSection, "INITIAL_ZERO_FUEL_WEIGHT", K::kDouble, initialZeroFuelWeight, "60000.0",
            "lb, zero-fuel weight at start"),
    ENV_KEY(kInitialSection, "INITIAL_ELEVATION", K::kDouble, initialElevation, "0.0",
            "ft, ground elevation and altitude at start"),
    AERO_KEY(kAeroSection, "MAX_ROLL_RATE", maxRollRate, "5.0", "deg/s, fastest change of bank"),
    AERO_KEY(kAeroSection, "ROLL_GAIN", rollGain, "0.2", "per s, bank rate per degree of bank error"),
    AERO_KEY(kAeroSection, "MAX_PITCH_RATE", maxPitchRate, "5.0", "deg/s, fastest change of pitch"),
    AERO_KEY(kAeroSection, "PITCH_GAIN", pitchGain, "0.5", "per s, pitch rate per degree of pitch error"),
    AERO_KEY(kAeroSection, "GEAR_DRAG", gearDrag, "0.05", "drag coefficient added with the gear down"),
    AERO_KEY(kAeroSection, "FLAP_DRAG", flapDrag, "0.05", "drag coefficient added with full flap"),
    AERO_KEY(kAeroSection, "SPEED_BRAKE_DRAG", speedBrakeDrag, "0.04",
             "drag coefficient added per unit of the speed-brake lever position / 10"),
    AERO_KEY(kAeroSection, "GROUND_DECELERATION", groundDeceleration, "8.0",
             "kt/s, deceleration on the ground with the brakes set or no thrust"),
    AERO_KEY(kAeroSection, "ACCELERATION_LIMIT", accelerationLimit, "1.5",
             "kt/s, fastest change of airspeed without thrust"),
    AERO_KEY(kAeroSection, "MAX_AIRSPEED", maxAirspeed, "365.0", "kt, highest calibrated airspeed"),
    AERO_KEY(kAeroSection, "NOSE_DOWN_LIMIT", noseDownLimit, "35.0", "deg, lowest pitch (nose down)"),
    ENV_KEY(kEnvSection, "MIN_ZERO_FUEL_WEIGHT", K::kDouble, minZeroFuelWeight, "60000.0",
            "lb, lowest zero-fuel weight"),
    ENV_KEY(kEnvSection, "MAX_ZERO_FUEL_WEIGHT", K::kDouble, maxZeroFuelWeight, "300000.0",
            "lb, highest zero-fuel weight"),
    ENV_KEY(kEnvSection, "MIN_FUEL", K::kDouble, minFuel, "0.0", "lb, least fuel"),
    ENV_KEY(kEnvSection, "MAX_FUEL", K::kDouble, maxFuel, "200000.0", "lb, most fuel"),
    ENV_KEY(kEnvSection, "ENGINE_COUNT", K::kInt, engineCount, "2",
            "engines; total fuel flow = engine count x the fuel flow of one"),
    ENV_KEY(kEnvSection, "ACCELERATION_LIMIT", K::kDouble, accelerationLimit, "1.5",
            "kt/s, acceleration of the FMC's predictions"),
    ENV_KEY(kEnvSection, "DECELERATION_LIMIT", K::kDouble, decelerationLimit, "1.5",
            "kt/s, deceleration of the FMC's leg calculations"),
    ENV_KEY(kEnvSection, "LIFT_REFERENCE_AREA", K::kDouble, liftReferenceArea, "100.0",
            "m^2, wing reference area of the lift equation"),
    ENV_KEY(kEnvSection, "WEIGHT_FACTOR_INTERCEPT", K::kDouble, weightFactorIntercept, "1.0",
            "weight factor of the performance tables at the reference weight"),
    ENV_KEY(kEnvSection, "WEIGHT_FACTOR_SLOPE", K::kDouble, weightFactorSlope, "0.000003",
            "per lb, change of the weight factor with weight (the factor stays within 0.5 to 1.5)"),
    ENV_KEY(kEnvSection, "LOWER_BAND_WEIGHT", K::kDouble, lowerBandWeight, "50000.0",
            "lb, lower weight of the table bands"),
    ENV_KEY(kEnvSection, "UPPER_BAND_WEIGHT", K::kDouble, upperBandWeight, "200000.0",
            "lb, upper weight of the table bands"),
    ENV_KEY(kEnvSection, "REFERENCE_WEIGHT", K::kDouble, referenceWeight, "180000.0",
            "lb, weight at which the weight factor is the intercept"),
    ENV_KEY(kPerformanceSection, kEngineDataSetKey, K::kInt, engineDataSet, "0",
            "the engine data that the performance tables were built from (see performance-tables.md)"),
};

#undef AERO_KEY
#undef ENV_KEY

// The untyped pointer must address the struct that belongs to the owner, since the offsets have a
// meaning only there and nothing checks the pairing.
void Read(ConfigReader& config, AircraftOptionOwner owner, void* options) {
  auto* base = static_cast<unsigned char*>(options);
  for (const AircraftOptionKey& row : kTable) {
    // The INITIAL section is shared by both owners, so the section alone can't select the rows.
    // INITIAL_HEADING and INITIAL_LAT both have offset 0, each in its own struct; without this
    // test the latitude would overwrite the heading in AeroOptions.
    if (row.owner != owner) continue;
    if (row.kind == K::kInt)
      config.GetInt(row.section, row.key, reinterpret_cast<int*>(base + row.offset));
    else
      config.GetDouble(row.section, row.key, reinterpret_cast<double*>(base + row.offset));
  }
}

}  // namespace

// Gives callers the default texts and meanings too, which the readers here don't use. The count
// pointer is written unconditionally, so it must not be null.
const AircraftOptionKey* AircraftOptionTable(size_t* n) {
  *n = std::size(kTable);
  return kTable;
}

// The reset comes first, so a repeated read also drops a value whose key has since been removed.
// CSAERO::Init builds the starting true heading from two of these fields, so they must be read
// before it runs.
void AeroReadOptions(ConfigReader& config, AeroOptions* options) {
  *options = AeroOptions{};
  Read(config, O::kAero, options);
}

void EnvReadOptions(ConfigReader& config, EnvOptions* options) {
  *options = EnvOptions{};
  // The owner and the struct type must change together here.
  Read(config, O::kEnv, options);
}
