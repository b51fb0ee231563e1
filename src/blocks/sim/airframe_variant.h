#pragma once
// The airframe the whole trainer flies: one key of "options.dat", one
// default and one reading, shared by every model of the aircraft (the
// performance tables, the FMC, the flight-control and stall-warning
// computers, the display unit), so an absent key means one airframe too.
#include "exec/config_reader.h"

constexpr const char* kPerformanceSection = "PERFORMANCE";
constexpr const char* kAirframeVariantKey = "AIRFRAME_VARIANT";  // 300 ... 900
constexpr int kDefaultAirframeVariant = 800;

inline int ReadAirframeVariant(ConfigReader& options) {
  int variant = kDefaultAirframeVariant;  // kept when the key is absent or empty
  options.GetInt(kPerformanceSection, kAirframeVariantKey, &variant);
  return variant;
}
