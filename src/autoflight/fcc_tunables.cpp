// The tunable table of the flight-control computers and its reader.
#include "autoflight/fcc_tunables.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "exec/config_reader.h"

namespace {

using K = FccTunableKind;

// The stored offset lets one loop fill fields of different types. The kind must match the field's
// type, because the reader copies 1, 4 or 8 bytes by kind and a wrong one would overwrite
// neighbouring fields.
#define FCC_KEY(key, kind, field, def, lo, hi, unit) \
  { kFccSection, key, kind, offsetof(FccTunables, field), def, lo, hi, unit }

// The defaults here repeat the initialisers in FccTunables, and FccReadTunables lets these win, so
// change both together. airframeVariant has no row; it is read separately.
const FccTunableKey kTable[] = {
    FCC_KEY("TAKEOFF_CLIMB_LIMIT", K::kFlag, takeoffClimbLimitOption, 0, 0, 1, "flag"),
    FCC_KEY("HDG_SEL_IN_TAKEOFF", K::kFlag, hdgSelInTakeoffOption, 0, 0, 1, "flag"),
    FCC_KEY("TRACK_HOLD_MODE", K::kInt, trackHoldOption, 2, 0, 2, "code"),
    FCC_KEY("CWS_REVERSION_LIGHT", K::kFlag, cwsReversionLightOption, 0, 0, 1, "flag"),
    FCC_KEY("INITIAL_ALTITUDE", K::kInt, initialAltitude, 0, -2000, 50000, "ft"),
    FCC_KEY("VNAV_CAPTURE", K::kFlag, vnavCaptureOption, 0, 0, 1, "flag"),
    FCC_KEY("VNAV_LEVEL_CODE", K::kFlag, vnavLevelCodeOption, 0, 0, 1, "flag"),
    FCC_KEY("VNAV_BUTTON", K::kFlag, vnavButtonOption, 0, 0, 1, "flag"),
    FCC_KEY("FORCE_OVERRIDE", K::kFlag, forceOverrideOption, 0, 0, 1, "flag"),
    FCC_KEY("FD_ROTATION_SPEED", K::kInt, fdRotationSpeed, 84, 40, 200, "kt"),
    FCC_KEY("SPEED_ALERT", K::kFlag, speedAlertOption, 0, 0, 1, "flag"),
    FCC_KEY("LOW_SPEED_PROTECTION", K::kFlag, lowSpeedProtectionOption, 0, 0, 1, "flag"),
    FCC_KEY("FD_LAG_BARS", K::kFlag, fdLagBars, 0, 0, 1, "flag"),
    FCC_KEY("ROLL_RATE_LAG_TAU", K::kDouble, rollRateLagTau, 0.5, 0.05, 20.0, "s"),
    FCC_KEY("HEADING_INTEG_LIMIT", K::kDouble, headingIntegLimit, 5.0, 0.0, 30.0, "deg"),
    FCC_KEY("CAPTURE_ACCELERATION", K::kDouble, captureAcceleration, 0.015, 0.001, 0.5, "g"),
    FCC_KEY("ELEVATOR_LAG_TAU", K::kDouble, elevatorLagTau, 0.5, 0.05, 20.0, "s"),
    FCC_KEY("PITCH_RATE_LEAD_TAU", K::kDouble, pitchRateLeadTau, 1.0, 0.0, 20.0, "s"),
    FCC_KEY("PITCH_RATE_LAG_TAU", K::kDouble, pitchRateLagTau, 0.5, 0.05, 20.0, "s"),
    FCC_KEY("CAPTURE_LEAD_GAIN", K::kDouble, captureLeadGain, 0.1, 0.0, 2.0, "s/deg"),
};

#undef FCC_KEY

}  // namespace

const FccTunableKey* FccTunableTable(size_t* n) {
  *n = std::size(kTable);
  return kTable;
}

// These are the same nine codes as kVariant in flap_speed_table.cpp; a new variant has to be added
// in both places.
bool FccKnownVariant(int variant) {
  for (int v : {300, 400, 401, 500, 600, 700, 701, 800, 900})
    if (v == variant) return true;
  return false;
}

void FccReadTunables(ConfigReader& config, FccTunables* tunables) {
  *tunables = FccTunables{};
  auto* base = reinterpret_cast<unsigned char*>(tunables);
  for (const FccTunableKey& row : kTable) {
    double value = row.defaultValue;
    if (row.kind == K::kDouble) {
      config.GetDouble(row.section, row.key, &value);
    } else {
      int number = static_cast<int>(row.defaultValue);
      config.GetInt(row.section, row.key, &number);
      value = number;
    }
    // A value out of range falls back to the default and is not clamped: an INITIAL_ALTITUDE of
    // 60000 becomes 0, not 50000. The finite test is needed because a NaN fails both comparisons
    // and would slip through.
    if (!std::isfinite(value) || value < row.lowest || value > row.highest) value = row.defaultValue;
    unsigned char* field = base + row.offset;
    if (row.kind == K::kFlag) {
      const uint8_t flag = value == 1.0 ? 1 : 0;
      std::memcpy(field, &flag, 1);
    } else if (row.kind == K::kInt) {
      const int32_t number = static_cast<int32_t>(value);
      std::memcpy(field, &number, 4);
    } else {
      // The field is reached as bytes at an offset, so memcpy is used instead of a cast pointer,
      // which would break the aliasing rules.
      std::memcpy(field, &value, 8);
    }
  }
  tunables->airframeVariant = ReadAirframeVariant(config);
  // The fallback comes after the read, so later code sees a code that the flap-speed table holds.
  if (!FccKnownVariant(tunables->airframeVariant)) tunables->airframeVariant = kFccFallbackVariant;
}
