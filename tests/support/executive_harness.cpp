/*
 * Saves the global module-data slots on construction and puts them back on destruction, and runs
 * frame passes through CXEQ::Execute until one returns zero.
 */
#include "support/executive_harness.h"

ExecutiveHarness::ExecutiveHarness() : m_exec(std::make_unique<CXEQ>()) {
  for (size_t i = 0; i < kModuleDataSlots; ++i) m_savedSlots[i] = ModuleDataTable[i];
}

ExecutiveHarness::~ExecutiveHarness() {
  for (size_t i = 0; i < kModuleDataSlots; ++i) ModuleDataTable[i] = m_savedSlots[i];
}

int ExecutiveHarness::RunFrames(int n, double dt) {
  for (int i = 0; i < n; ++i) {
    if (!CXEQ::Execute(XEQ_RUN, dt, 0)) return 0;
  }
  return 1;
}
