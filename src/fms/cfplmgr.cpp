// The plan manager as a whole: a fresh pool and name counters.
#include "fms/cfplmgr.h"

FlightPlanLeg* CFPLMGR::Init(uint16_t legs_, uint16_t plans_) {
  ResetNameCounters();
  return InitPool(legs_, plans_);
}
