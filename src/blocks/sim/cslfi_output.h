#pragma once
// Contract of the shared performance tables' block (module-data slot 4),
// owned by CSLFI. It is empty: the tables themselves are published in
// PerformanceModelGlobals; the slot only tells readers the module exists.
// The options that choose the data are the whole trainer's: every model of
// the airframe reads the same keys.
#include "exec/config_reader.h"
#include "exec/module_data_table.h"

// Options that choose the data (read from OptionsDat at start-up).
constexpr const char* kPerformanceSection = "PERFORMANCE";
constexpr const char* kEngineDataSetKey = "ENGINE_DATA_SET";     // 0 standard, other alternative
constexpr const char* kAirframeVariantKey = "AIRFRAME_VARIANT";  // 700 or 800
constexpr int kDefaultAirframeVariant = 800;

// The airframe the whole trainer flies, PERFORMANCE / AIRFRAME_VARIANT: the
// one reading every module makes, so an absent key means one airframe too.
inline int ReadAirframeVariant(ConfigReader& options) {
  int variant = kDefaultAirframeVariant;
  options.GetIntDef(kPerformanceSection, kAirframeVariantKey, &variant, kDefaultAirframeVariant);
  return variant;
}

struct CSLFIOutput {};

template <>
struct ModuleSlot<kSlotCSLFI> {
  using Output = CSLFIOutput;
};
