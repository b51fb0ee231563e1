#pragma once
// A small executive for module tests: owns a registry, points module-data
// slots at test-owned blocks, and runs the passes. Declare the harness before
// the modules under test so that they leave the registry first.
#include <array>
#include <memory>

#include "exec/cxeq.h"
#include "exec/module_data_table.h"

class ExecutiveHarness {
 public:
  static constexpr double kFrame = 0.1;  // s

  ExecutiveHarness();
  ~ExecutiveHarness();
  ExecutiveHarness(const ExecutiveHarness&) = delete;
  ExecutiveHarness& operator=(const ExecutiveHarness&) = delete;

  // Points a slot at a block of the slot's type (its producer's contract
  // header) for the life of the harness; null empties the slot.
  template <ModuleDataSlot Slot>
  void SetSlot(const ModuleOutput<Slot>* block) {
    ModuleDataTable[Slot] = block;
  }

  int Initialise(double dt = kFrame) { return CXEQ::Execute(XEQ_INITIALIZE, dt, 0); }
  // Runs n frame passes; stops at and returns 0 from a failed pass.
  int RunFrames(int n, double dt = kFrame);
  int Terminate(double dt = kFrame) { return CXEQ::Execute(XEQ_TERMINATE, dt, 0); }

 private:
  std::unique_ptr<CXEQ> m_exec;
  std::array<const void*, kModuleDataSlots> m_savedSlots{};
};
