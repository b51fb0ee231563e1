#pragma once
// The tunables of the flight-control computers, read from "options.dat" in
// the start-up pass. Each has a default and a range: a key that is absent,
// empty or out of range gives the default, so no lag runs on a zero time
// constant and no option takes a value it has no meaning for. The keys live
// in one table (fcc_tunables.cpp), listed in docs/settings.md.
#include <cstddef>
#include <cstdint>

#include "blocks/sim/airframe_variant.h"
#include "lib/control_law_helpers.h"

class ConfigReader;

constexpr const char* kFccSection = "AUTOFLIGHT";
// The airframe variant is the whole aircraft's one value
// (ReadAirframeVariant); a code the flap-speed table does not know takes
// this variant's speeds.
constexpr int kFccFallbackVariant = 300;

struct FccTunables {
  int32_t airframeVariant = kDefaultAirframeVariant;  // selects the flap limit speeds
  uint8_t takeoffClimbLimitOption = 0;
  uint8_t hdgSelInTakeoffOption = 0;
  int32_t trackHoldOption = 2;  // 0 heading law, 1 wings level, 2 track hold
  uint8_t cwsReversionLightOption = 0;
  int32_t initialAltitude = 0;  // ft
  uint8_t vnavCaptureOption = 0;
  uint8_t vnavLevelCodeOption = 0;
  uint8_t vnavButtonOption = 0;
  uint8_t forceOverrideOption = 0;
  int32_t fdRotationSpeed = 84;  // kt
  uint8_t speedAlertOption = 0;
  uint8_t lowSpeedProtectionOption = 0;
  uint8_t fdLagBars = 0;
  double rollRateLagTau = 0.5;                           // s
  double headingIntegLimit = 5.0;                        // deg
  double captureAcceleration = kThrCaptureAcceleration;  // g, the square-root capture command's too
  double elevatorLagTau = 0.5;                           // s
  double pitchRateLeadTau = 1.0;                         // s
  double pitchRateLagTau = 0.5;                          // s
  double captureLeadGain = 0.1;                          // s per degree of bank
};

enum class FccTunableKind : uint8_t { kFlag, kInt, kDouble };

// One row of the table: a key, its field, default and range (inclusive).
struct FccTunableKey {
  const char* section;
  const char* key;
  FccTunableKind kind;
  size_t offset;  // of the field in FccTunables
  double defaultValue;
  double lowest;
  double highest;
  const char* unit;
};

// The table, in reading order; count in *n.
const FccTunableKey* FccTunableTable(size_t* n);

// Every field from its key, or its default when the key is absent, empty or
// out of range. A flag is set exactly when its value is 1.
void FccReadTunables(ConfigReader& config, FccTunables* tunables);

// True for an airframe variant the flap-speed table holds.
bool FccKnownVariant(int variant);
