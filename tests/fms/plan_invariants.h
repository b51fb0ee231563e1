#pragma once
// What every plan must hold after any edit: a head first, links both ways,
// one end marker last, no free slot inside, its counts, a fix behind every
// fix reference, and the pool's used slots exactly the legs of the four
// plans. Shared by the tests and the fuzz target.
#include <string>
#include <vector>

#include "fms/cfplmgr.h"

inline std::vector<std::string> PlanFaults(const CFPLMGR& mgr, const FlightPlanSet& set) {
  std::vector<std::string> faults;
  size_t listed = 0;
  for (size_t k = 0; k < kFplPlanCount; ++k) {
    const FlightPlan& p = set.plans[k];
    const std::string name = "plan " + std::to_string(k) + ": ";
    const FlightPlanLeg* l = mgr.Head(&p);
    if (!l) {
      faults.push_back(name + "no head");
      continue;
    }
    if (l->kind != kLegHead) faults.push_back(name + "first leg is not a head");
    if (!l->prev.IsNull()) faults.push_back(name + "head has a predecessor");
    size_t n = 0, ends = 0;
    for (; l && n <= kFplPoolLegs; l = mgr.Next(l), ++n) {
      if (l->kind == kLegFree) faults.push_back(name + "free slot in the list");
      if (n > 0 && l->kind == kLegHead) faults.push_back(name + "second head");
      ends += l->kind == kLegEnd;
      if (!l->fix.IsNull() && !mgr.FixOf(l)) faults.push_back(name + "fix reference without a fix");
      if (const FlightPlanLeg* next = mgr.Next(l)) {
        if (mgr.Prev(next) != l) faults.push_back(name + "links differ at leg " + std::to_string(n));
      } else if (l->kind != kLegEnd) {
        faults.push_back(name + "last leg is not the end marker");
      }
    }
    if (n > kFplPoolLegs) faults.push_back(name + "list does not end");
    if (ends != 1) faults.push_back(name + std::to_string(ends) + " end markers");
    if (p.legCountCache != mgr.CountLegs(&p)) faults.push_back(name + "leg count");
    if (p.lineCountCache != mgr.CountRouteLines(&p)) faults.push_back(name + "line count");
    listed += n;
  }
  if (listed != kFplPoolLegs - mgr.FreeLegCount()) faults.push_back("pool slots used outside the plans");
  return faults;
}
