#pragma once
// The blocks the flight is read from, by name: what the displays, the
// tests and the tools read instead of any module's own state.
#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/autoflight/csaptmc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csenv_output.h"
#include "exec/module_data_table.h"

namespace flight {

// The flight-control computer in command: the second only when it alone is
// master.
inline const CSAPFCCOutput& MasterFcc() {
  const CSAPFCCOutput* a = ModuleData<kSlotCSAPFCC1>();
  const CSAPFCCOutput* b = ModuleData<kSlotCSAPFCC2>();
  return b->master && !a->master ? *b : *a;
}
inline const CSAPTMCOutput& Tmc() { return *ModuleData<kSlotCSAPTMC>(); }
inline const CSAEROOutput& Aero() { return *ModuleData<kSlotCSAERO>(); }
inline const CSENVOutput& Env() { return *ModuleData<kSlotCSENV>(); }
inline const CSENGOutput& Eng() { return *ModuleData<kSlotCSENG>(); }
inline const FmcOutputBlock& Fmc() { return *ModuleData<kSlotCSFMFMC>(); }

}  // namespace flight
