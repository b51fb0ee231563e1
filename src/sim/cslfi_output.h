#pragma once
// Contract of the shared performance tables' block (module-data slot 4),
// owned by CSLFI. It is empty: the tables themselves are published in
// PerformanceModelGlobals; the slot only tells readers the module exists.
#include "exec/module_data_table.h"

struct CSLFIOutput {};

template <>
struct ModuleSlot<kSlotCSLFI> {
  using Output = CSLFIOutput;
};
