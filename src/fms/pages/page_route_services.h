#pragma once
// What route editing asks of the CDU pages, answered by the pages of one FMC
// on the CDU of one call: the departure/arrival support notes the runways a
// company route's procedure serves, and the identifier lookup names every
// record of an identifier. Pages hand this to the CROUTEEDIT they build.
#include <cstddef>

#include "fms/page_context.h"
#include "fms/route_edit.h"
#include "fms/route_edit_services.h"

class PageRouteServices : public RouteEditServices {
 public:
  explicit PageRouteServices(const PageContext& c) : context(c) {}
  bool NoteDeparture(const NdbAirport* airport, const NdbProcedure* procedure) override;
  bool NoteArrival(const NdbAirport* airport, const NdbProcedure* procedure) override;
  // The lookup's candidates; the lookup lists of the call's CDU are left empty,
  // so page 19 never offers a choice nobody asked for.
  int IdentCandidates(const char* ident, char kind, IdentCandidate* out, size_t max) override;

  const PageContext& context;
};

// Route editing on one plan of the FMC with the pages' services.
struct PageRouteEditor {
  PageRouteEditor(const PageContext& c, int plan);
  SMcdu* served;  // the CDU of the call
  PageRouteServices services;
  RouteEditContext context;
  CROUTEEDIT edit;
};
