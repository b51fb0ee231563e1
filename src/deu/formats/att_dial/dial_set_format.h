#pragma once
// CDEUFMT_DIALSET: the dial set, a format the unit holds, steps and routes
// but never gives a display unit. Nothing fills its inputs and nothing
// enables its instruments, so a unit routed to it shows its view cleared.
#include "deu/common/deu_format.h"

class CDEUFMT_DIALSET : public CDEUFMT {
 public:
  int Initialise(double dt) override;
  int Update(double) override { return 1; }
  int Draw() override;
  int Terminate() override { return 1; }

  double designWidth = 0.0, designHeight = 0.0;
};
