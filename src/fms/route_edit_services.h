#pragma once
// What route editing needs of the CDU pages: the departure/arrival support
// and the duplicate-identifier lookup. The pages implement this interface
// and hand it to CROUTEEDIT, so the FMC library never links against the
// pages while the pages call route editing. Without the pages these
// services are not available: a caller learns that and gives up, it never
// gets a made-up answer.
#include <cstddef>

#include "ndb/records.h"

struct FlightPlan;

// One record that an identifier names, with its kind letter.
struct IdentCandidate {
  const NdbRecord* record;
  char kind;
};

class RouteEditServices {
 public:
  virtual ~RouteEditServices() = default;
  // Departure/arrival support notes the departure or arrival a company
  // route selected at the airport (it lists the runways the procedure
  // serves). False when the support is not available.
  virtual bool NoteDeparture(const NdbAirport* airport, const NdbProcedure* procedure) = 0;
  virtual bool NoteArrival(const NdbAirport* airport, const NdbProcedure* procedure) = 0;
  // Every record the identifier names among the pilot-defined waypoints and
  // the database, of the kind letter (0 any), at most max of them into out;
  // their count. -1 when the lookup is not available.
  virtual int IdentCandidates(const char* ident, char kind, IdentCandidate* out, size_t max) = 0;
};

// The services of an FMC without CDU pages: none is available.
class NoRouteEditServices : public RouteEditServices {
 public:
  bool NoteDeparture(const NdbAirport*, const NdbProcedure*) override { return false; }
  bool NoteArrival(const NdbAirport*, const NdbProcedure*) override { return false; }
  int IdentCandidates(const char*, char, IdentCandidate*, size_t) override { return -1; }
};
