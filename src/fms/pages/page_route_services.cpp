// The pages' answers to route editing.
#include "fms/pages/page_route_services.h"

#include "fms/csfmfmc.h"
#include "fms/pages/departure_arrival.h"
#include "fms/pages/ident_lookup.h"

bool PageRouteServices::NoteDeparture(const NdbAirport* airport, const NdbProcedure* procedure) {
  CDEPARR* d = DepArr(context.fmc);
  // False means only that this FMC has no departure/arrival object; what the listing finds does
  // not change the answer.
  if (!d) return false;
  d->ListDepartureRunways(context, airport, procedure);
  return true;
}

bool PageRouteServices::NoteArrival(const NdbAirport* airport, const NdbProcedure* procedure) {
  CDEPARR* d = DepArr(context.fmc);
  if (!d) return false;
  d->ListArrivalRunways(context, airport, procedure);
  return true;
}

int PageRouteServices::IdentCandidates(const char* ident, char kind, IdentCandidate* out, size_t max) {
  CPAGE19* lookup = IdentLookup(context.fmc);
  CduPageState* s = &context.state;
  // No lookup object gives -1 and leaves the lists untouched, while 0 means no candidate was
  // copied.
  if (!lookup) return -1;
  char found = 0;
  const NdbRecord* record = nullptr;
  const uint8_t result = lookup->FindIdentCandidates(context, ident, kind, nullptr, 0, &found, &record);
  int count = 0;
  if (result == kIdentUnique && record && max > 0) {
    out[count++] = {record, found};
  } else if (result == kIdentSeveral) {
    // Column 0 of each row holds a candidate, and the first row without a record ends the list.
    // With max 2 and three rows filled, two are copied.
    for (int i = 0; i < kCduIdentCandidates && static_cast<size_t>(count) < max; ++i) {
      const NdbRecord* r = context.fmc.planManager.Record(s->identCandidates[i][0]);
      if (!r) break;
      out[count++] = {r, static_cast<char>(s->identCandidateKinds[i][0])};
    }
  }
  // Clearing has to follow the copy above, which reads its candidates from these lists.
  for (int i = 0; i < kCduIdentCandidates; ++i) {
    for (int n = 0; n < 2; ++n) {
      s->identCandidates[i][n] = {};
      s->identCandidateKinds[i][n] = 0;
    }
  }
  for (int n = 0; n < 2; ++n) {
    s->identResult[n] = {};
    s->identResultKind[n] = 0;
  }
  return count;
}

// Members are built in declaration order, so services and context exist before edit takes them; c
// must outlive the editor, as services keeps a reference to it.
PageRouteEditor::PageRouteEditor(const PageContext& c, int plan)
    : served(&c.cdu),
      services(c),
      context{static_cast<uint8_t>(plan), nullptr, 0},
      edit(c.fmc.planManager, context, &services) {
  // This points into the editor itself, which therefore has to stay where it was built.
  edit.servedCdu = &served;
}
