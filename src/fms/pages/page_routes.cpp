// Which of the FMC's routes a page works on.
#include "fms/pages/page_routes.h"

#include "fms/csfmfmc.h"
#include "fms/page_manager.h"

FlightPlan* ShownRoute(const PageContext& c) {
  const int k = c.state.routeIndex;
  return k == 1 || k == 2 ? &c.fmc.planSet.plans[k] : nullptr;
}

int ActiveRoute(const CSFMFMC& fmc) {
  // Route 1 is tried first and wins if both qualify.
  for (int k : {1, 2})
    if (fmc.planSet.plans[k].status == kRouteActive || fmc.planSet.plans[k].status == kRouteModified)
      return k;
  return 0;
}

int ActiveUnchangedRoute(const CSFMFMC& fmc) {
  for (int k : {1, 2}) {
    const FlightPlan& p = fmc.planSet.plans[k];
    // Bit 0 set in either change word rules the route out, and route 2 is still tried after route
    // 1; a word of 2 passes, since 2 & 1 is 0.
    if (p.status == kRouteActive && !(p.changeWord3 & 1) && !(p.changeWord4 & 1)) return k;
  }
  return 0;
}
