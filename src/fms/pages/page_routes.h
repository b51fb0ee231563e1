#pragma once
// Which of the FMC's routes a page works on: the one its CDU shows and the
// active one.
#include "fms/page_context.h"

class CSFMFMC;
struct FlightPlan;

// Route 1 or 2, as the CDU's route pages chose it; null before a choice.
FlightPlan* ShownRoute(const PageContext& c);
// The active route among routes 1 and 2, with or without a change waiting
// for EXEC; 0 none.
int ActiveRoute(const CSFMFMC& fmc);
// The active route among routes 1 and 2 while no change waits for EXEC on
// it; 0 none.
int ActiveUnchangedRoute(const CSFMFMC& fmc);
