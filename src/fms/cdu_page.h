#pragma once
// A page object of the page manager: the state a CDU page keeps for the life
// of the FMC. The page manager owns the objects and calls the handlers bound
// to them (pages/page_table.cpp); values other pages, the page manager or the
// FMC read go through the page services (page_services.h).
#include "fms/flight_plan.h"
#include "fms/page_constants.h"
#include "fms/page_services.h"

class CduPage {
 public:
  CduPage() = default;
  CduPage(const CduPage&) = delete;
  CduPage& operator=(const CduPage&) = delete;
  virtual ~CduPage() = default;

  // The object's snapshot record (docs/snapshots.md); empty by default.
  virtual int Snap() { return 1; }
};
