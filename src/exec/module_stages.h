#pragma once
// The common shape of a module's Run: the executive's pass kind picks
// terminate, initialise or step, and a stage that succeeds (returns 1) is
// followed by the module's post-step, which publishes its block. Other pass
// kinds leave the module alone.
#include "exec/cxeq.h"

template <class Module, class StepFn>
int RunModuleStages(Module& module, int kind, StepFn step) {
  int result;
  switch (kind) {
    case XEQ_TERMINATE:
      result = module.Terminate();
      break;
    case XEQ_INITIALIZE:
      result = module.Init();
      break;
    case XEQ_RUN:
      result = step();
      break;
    default:
      return 1;
  }
  return result == 1 ? module.PostStep() : result;
}
