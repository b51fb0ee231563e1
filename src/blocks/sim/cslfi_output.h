#pragma once
// Contract of the shared performance tables' block (module-data slot 4),
// owned by CSLFI. It is empty: the tables themselves are published in
// PerformanceModelGlobals; the slot only tells readers the module exists.
// The options that choose the data are the whole trainer's: every model of
// the airframe reads the same keys.
#include "blocks/sim/airframe_variant.h"
#include "exec/module_data_table.h"

// Options that choose the data (read from OptionsDat at start-up).
constexpr const char* kEngineDataSetKey = "ENGINE_DATA_SET";  // 0 standard, other alternative

struct CSLFIOutput {};

template <>
struct ModuleSlot<kSlotCSLFI> {
  using Output = CSLFIOutput;
};
