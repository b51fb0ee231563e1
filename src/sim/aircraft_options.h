#pragma once
// The tunables of the aerodynamics and environment modules, read from
// "options.dat" at start-up. Every field starts at its default and keeps it
// when its key is absent or empty. The keys live in one table
// (aircraft_options.cpp), listed in docs/settings.md.
#include <cstddef>
#include <cstdint>

class ConfigReader;

// The aircraft's state at start-up (both modules), the aerodynamics and the
// environment.
constexpr const char* kInitialSection = "INITIAL";
constexpr const char* kAeroSection = "AERODYNAMICS";
constexpr const char* kEnvSection = "ENVIRONMENT";

struct AeroOptions {
  double initialHeading = 0.0;      // deg; true heading at start = heading + variation
  double initialVariation = 0.0;    // deg
  double maxRollRate = 5.0;         // deg/s
  double rollGain = 0.2;            // per s
  double maxPitchRate = 5.0;        // deg/s
  double pitchGain = 0.5;           // per s
  double gearDrag = 0.05;           // drag coefficient per unit of gear term
  double flapDrag = 0.05;           // drag coefficient per unit of flap lever fraction
  double speedBrakeDrag = 0.04;     // drag coefficient per unit of speed-brake term
  double groundDeceleration = 8.0;  // kt/s
  double accelerationLimit = 1.5;   // kt/s
  double maxAirspeed = 365.0;       // kt
  double noseDownLimit = 35.0;      // deg
};

struct EnvOptions {
  double initialLatitude = 0.0;            // deg
  double initialLongitude = 0.0;           // deg
  double initialFuel = 20000.0;            // lb
  double initialZeroFuelWeight = 60000.0;  // lb
  double initialElevation = 0.0;           // ft
  double minZeroFuelWeight = 60000.0;      // lb
  double maxZeroFuelWeight = 300000.0;     // lb
  double minFuel = 0.0;                    // lb
  double maxFuel = 200000.0;               // lb
  int32_t engineCount = 2;
  int32_t engineDataSet = 0;         // 0 the table set, other the alternative model
  double accelerationLimit = 1.5;    // kt/s
  double decelerationLimit = 1.5;    // kt/s
  double liftReferenceArea = 100.0;  // m^2
  double weightFactorIntercept = 1.0;
  double weightFactorSlope = 0.000003;  // per lb
  double lowerBandWeight = 50000.0;     // lb
  double upperBandWeight = 200000.0;    // lb
  double referenceWeight = 180000.0;    // lb
};

enum class AircraftOptionOwner : uint8_t { kAero, kEnv };
enum class AircraftOptionKind : uint8_t { kDouble, kInt };

// One row of the option table: a key and the field it sets.
struct AircraftOptionKey {
  AircraftOptionOwner owner;
  const char* section;
  const char* key;
  AircraftOptionKind kind;
  size_t offset;  // of the field in AeroOptions or EnvOptions
  const char* defaultText;
  const char* meaning;
};

// The table, in reading order; count in *n.
const AircraftOptionKey* AircraftOptionTable(size_t* n);

// Set every field to its default, then read the owner's keys of the table.
void AeroReadOptions(ConfigReader& config, AeroOptions* options);
void EnvReadOptions(ConfigReader& config, EnvOptions* options);
